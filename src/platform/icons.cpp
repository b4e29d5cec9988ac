/*
 * Draws the program's icon and the lettered badges with QPainter, and looks up theme icons. The
 * program icon is built once, at five sizes. The first themeicon call sets up Qt's icon search
 * paths and theme before any lookup.
 */
#include "platform/icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QStringList>

namespace tw {

namespace {

QPixmap gradebook(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 32-unit square scaled to the pixmap, so at size 16 every coordinate is
    // halved.
    p.scale(size / 32.0, size / 32.0);
    // A green cover with a white page ruled into a grid and a red tick.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 4, 4);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 6, 20, 20));
    p.setPen(QPen(QColor(0x90, 0xa4, 0xae), 1));
    // The page runs from 6 to 26, and k = 1..3 rules lines at 11, 16 and 21, splitting it into a 4
    // by 4 grid.
    for (int k = 1; k < 4; ++k) {
        p.drawLine(QPointF(6, 6 + 5 * k), QPointF(26, 6 + 5 * k));
        p.drawLine(QPointF(6 + 5 * k, 6), QPointF(6 + 5 * k, 26));
    }
    p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(10, 17), QPointF(15, 22), QPointF(24, 9)}));
    return pm;
}

QIcon badge(QChar letter)
{
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x37, 0x47, 0x4f));
        p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
        QFont f;
        f.setBold(true);
        // The letter is two thirds of the badge, by integer division: 16 gives 10 pixels, 24 gives
        // 16, and 32 gives 21.
        f.setPixelSize(size * 2 / 3);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(letter));
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

QIcon programicon()
{
    // A static lambda, so the five pixmaps are drawn on the first call only.
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64}) {
            i.addPixmap(gradebook(size));
        }
        return i;
    }();
    return icon;
}

QIcon themeicon(const QString& name, QChar letter)
{
    // Without a desktop (a bare window manager, the offscreen platform) Qt may know no theme
    // and no system icon folder: the system's folders are added and Adwaita stands in.
    static const bool ready = [] {
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& d : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                          QStringLiteral("icons"),
                                                          QStandardPaths::LocateDirectory)) {
            // Folders are appended only when absent, so the existing search order is kept.
            if (!paths.contains(d)) {
                paths << d;
            }
        }
        QIcon::setThemeSearchPaths(paths);
        const QString adwaita = QStringLiteral("Adwaita");
        // Adwaita becomes the theme when there is none, and becomes the fallback when the fallback
        // is empty or only hicolor.
        if (QIcon::themeName().isEmpty()) {
            QIcon::setThemeName(adwaita);
        } else if (QIcon::fallbackThemeName().isEmpty() ||
                   QIcon::fallbackThemeName() == QLatin1String("hicolor")) {
            QIcon::setFallbackThemeName(adwaita);
        }
        return true;
    }();
    (void)ready;
    QIcon icon = QIcon::fromTheme(name);
    // A name that no searched theme has gives a null icon, and the badge takes its place.
    return icon.isNull() ? badge(letter) : icon;
}

}  // namespace tw
