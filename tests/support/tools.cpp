/*
 * Checks that a program the tests need is on the PATH; when it is not, the failure names the
 * package from a fixed table that brings it.
 */
#include "tools.h"

#include <QStandardPaths>
#include <algorithm>
#include <iterator>

namespace twtest {

namespace {

// Each program the tests look for, and the Debian package that brings it.
struct Tool {
    const char* name;
    const char* package;
};
// A tool is looked up by its exact, case-sensitive name.
constexpr Tool tools[] = {
    {"python3", "python3"},
    {"pdftotext", "poppler-utils"},
    {"pdffonts", "poppler-utils"},
    {"Xvfb", "xvfb"},
    {"xdotool", "xdotool"},
    {"openbox", "openbox"},
};

}  // namespace

::testing::AssertionResult installed(const QString& tool)
{
    if (!QStandardPaths::findExecutable(tool).isEmpty()) {
        return ::testing::AssertionSuccess();
    }
    // A tool missing from the table still fails, with a message saying the table lacks it instead
    // of naming a package to install.
    const auto known = std::find_if(std::begin(tools), std::end(tools), [&](const Tool& t) { return tool == t.name; });
    if (known == std::end(tools)) {
        return ::testing::AssertionFailure() << tool.toStdString()
                                             << " is not installed, and tests/support/tools.cpp names no package for it";
    }
    return ::testing::AssertionFailure() << tool.toStdString() << " is not installed (scripts/setup.sh installs it with "
                                         << known->package << ")";
}

}  // namespace twtest
