// The room a window manager's title bar takes: the caption, in a bold font, beside the window's
// icon and its three buttons. A window narrower than that shows its caption cut.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QWidget>

namespace tw {

// Room a title bar takes beside its caption: the icon, three buttons and their spacing.
inline constexpr int captionreserve = 130;

// The width a window needs for `caption`, drawn in a bold `font`, to show whole.
inline int captionwidth(const QFont& font, const QString& caption)
{
    QFont bold = font;
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(caption) + captionreserve;
}

inline int captionwidth(const QWidget* window)
{
    return captionwidth(window->font(), window->windowTitle());
}

}  // namespace tw
