#include "tools.h"

#include <QStandardPaths>

namespace twtest {

::testing::AssertionResult installed(const QString& tool)
{
    if (!QStandardPaths::findExecutable(tool).isEmpty()) {
        return ::testing::AssertionSuccess();
    }
    QString package = tool.toLower();
    if (tool == "pdftotext" || tool == "pdffonts") {
        package = "poppler-utils";
    } else if (tool == "python3") {
        package = "python3-aiosmtpd";
    }
    return ::testing::AssertionFailure() << tool.toStdString() << " is not installed (scripts/setup.sh installs it with "
                                         << package.toStdString() << ")";
}

}  // namespace twtest
