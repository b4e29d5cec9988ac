#include "platform/settingsstore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace tw {

namespace {

QString& folderoverride()
{
    static QString f;
    return f;
}

QString inipath(const QString& app)
{
    return settingsfolder() + "/" + app + ".ini";
}

// The stored key that names section/key in any letter case: the spelling asked for when it is
// there, else the first stored one that matches; empty when there is none.
QString storedkey(const QSettings& s, const QString& section, const QString& key)
{
    const QString wanted = section + "/" + key;
    if (s.contains(wanted)) {
        return wanted;
    }
    for (const QString& k : s.allKeys()) {
        if (k.compare(wanted, Qt::CaseInsensitive) == 0) {
            return k;
        }
    }
    return QString();
}

}  // namespace

QString settingsfolder()
{
    if (!folderoverride().isEmpty()) {
        return folderoverride();
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tallwick";
}

void setsettingsfolder(const QString& folder)
{
    folderoverride() = folder;
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& def)
{
    QSettings s(inipath(app), QSettings::IniFormat);
    const QString k = storedkey(s, section, key);
    return k.isEmpty() ? def : s.value(k, def).toString();
}

bool HasSetting(const QString& app, const QString& section, const QString& key)
{
    QSettings s(inipath(app), QSettings::IniFormat);
    return !storedkey(s, section, key).isEmpty();
}

bool SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    QDir().mkpath(settingsfolder());
    QSettings s(inipath(app), QSettings::IniFormat);
    // One value per key whatever its letter case: a differently spelled entry gives way to the
    // spelling written now.
    const QString wanted = section + "/" + key;
    for (const QString& k : s.allKeys()) {
        if (k != wanted && k.compare(wanted, Qt::CaseInsensitive) == 0) {
            s.remove(k);
        }
    }
    s.setValue(wanted, value);
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace tw
