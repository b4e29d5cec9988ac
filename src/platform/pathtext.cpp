#include "platform/pathtext.h"

#include <QFile>
#include <QByteArray>

namespace tw {

QString pathtext(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

QString filenametext(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Cut at a separator byte first: in UTF-8 no byte of a longer character can be one.
    return pathtext(leaf);
}

QString filetitletext(std::string_view path)
{
    const QString name = filenametext(path);
    return name.size() > 4 ? name.left(name.size() - 4) : QString();
}

}  // namespace tw
