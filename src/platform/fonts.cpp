#include "platform/fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace tw {

namespace {

struct Substitute {
    const char* name;    // the name the layouts ask for
    const char* family;  // the metric-compatible family we ship with
    const char* stem;    // file name stem under the font folder
};

const Substitute substitutes[] = {
    {"Times New Roman", "Liberation Serif", "LiberationSerif"},
    {"Arial", "Liberation Sans", "LiberationSans"},
    {"Courier New", "Liberation Mono", "LiberationMono"},
};

const char* const fontfolder = "/usr/share/fonts/truetype/liberation2/";
const char* const styles[] = {"-Regular", "-Bold", "-Italic", "-BoldItalic"};

}  // namespace

bool registerfonts()
{
    static bool done = false;
    static bool ok = false;
    if (done) {
        return ok;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return false;  // no font database yet; try again once there is one
    }
    done = true;
    ok = true;
    for (const Substitute& s : substitutes) {
        if (!QFontDatabase::hasFamily(s.family)) {
            for (const char* style : styles) {
                QString file = QString(fontfolder) + s.stem + style + ".ttf";
                if (QFile::exists(file)) {
                    QFontDatabase::addApplicationFont(file);
                }
            }
        }
        QFont::insertSubstitution(s.name, s.family);
        ok = ok && QFontDatabase::hasFamily(s.family);
    }
    return ok;
}

QString fontfamilyfor(const QString& name)
{
    for (const Substitute& s : substitutes) {
        if (name.compare(s.name, Qt::CaseInsensitive) == 0) {
            if (QFontDatabase::hasFamily(name)) {
                return name;  // the real font is installed
            }
            if (QFontDatabase::hasFamily(s.family)) {
                return s.family;
            }
        }
    }
    return name;
}

}  // namespace tw
