// Pictures of the program: its own window icon and the toolbar's icons from the desktop's
// freedesktop icon theme.
#pragma once

#include <QIcon>
#include <QString>

namespace tw {

// The program's own icon (a small grade book, drawn here), for every window.
QIcon programicon();

// A named icon of the desktop's icon theme, or of Adwaita (adwaita-icon-theme) when the
// desktop's theme lacks it; when neither has it, a drawn badge with `letter`.
QIcon themeicon(const QString& name, QChar letter);

}  // namespace tw
