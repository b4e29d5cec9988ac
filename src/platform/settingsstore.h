// Per-user settings by application name, section and key. Section and key names compare
// without regard to letter case.
#pragma once

#include <QString>

namespace tw {

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& def = QString());
// Returns false when the value could not be written.
bool SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);
// True when the application name holds the key at all.
bool HasSetting(const QString& app, const QString& section, const QString& key);

// The folder that holds the settings files; tests point it at a temporary folder.
QString settingsfolder();
void setsettingsfolder(const QString& folder);

}  // namespace tw
