/*
 * Makes the private temporary file and has `write` fill it. When writing fails the file is
 * removed; otherwise it is made readable and writable by its owner alone. Either failure gives an
 * empty path.
 */
#include "platform/tempfile.h"

#include <QString>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/msgbox.h"

namespace tw {

std::string writetempfile(const std::function<bool(const std::string& path)>& write)
{
    FileFailure why;
    const std::string tmp = makeprivatetempfile(&why);
    if (tmp.empty()) {
        fileerrorbox(QString::fromStdString(why.description));
        return std::string();
    }
    if (!write(tmp)) {
        ::unlink(tmp.c_str());
        return std::string();
    }
    ::chmod(tmp.c_str(), 0600);
    return tmp;
}

}  // namespace tw
