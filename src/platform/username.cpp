#include "platform/username.h"

#include <QString>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tw {

std::string loginname()
{
    QString name;
    for (const char* var : {"LOGNAME", "USER"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            name = QString::fromLocal8Bit(v);
            break;
        }
    }
    if (name.isEmpty()) {
        long n = sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buf(n > 0 ? static_cast<std::size_t>(n) : 16384);
        passwd pw{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
            found->pw_name) {
            name = QString::fromLocal8Bit(found->pw_name);
        }
    }
    // The name is asked for into a buffer of 200 characters: a longer one does not fit at all,
    // and a cut-off name would name another user's folder.
    if (name.size() > 199) {
        return std::string();
    }
    return name.toStdString();
}

}  // namespace tw
