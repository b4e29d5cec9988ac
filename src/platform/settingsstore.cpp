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

QString keypath(const QString& section, const QString& key)
{
    return section.toLower() + "/" + key.toLower();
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
    return s.value(keypath(section, key), def).toString();
}

bool HasSetting(const QString& app, const QString& section, const QString& key)
{
    QSettings s(inipath(app), QSettings::IniFormat);
    return s.contains(keypath(section, key));
}

bool SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    QDir().mkpath(settingsfolder());
    QSettings s(inipath(app), QSettings::IniFormat);
    s.setValue(keypath(section, key), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace tw
