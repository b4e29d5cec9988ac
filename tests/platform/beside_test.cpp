// Where a window kept above the frame goes at its first showing: below the frame's menus, no
// taller than the room there (unless its layout needs more), on the screen.
#include <gtest/gtest.h>

#include "platform/beside.h"

namespace {

using tw::besiderect;

TEST(Beside, AWindowGoesBelowTheFramesMenusAndFitsTheRoomThere)
{
    // A screen of 1024 x 768 whose free area starts below a 24-pixel panel; a title bar takes 32
    // pixels above a window's own area and a border 8 around it.
    const QRect avail(0, 24, 1024, 744);
    struct Case {
        const char* what;
        QRect at;
        QSize minimum;
        int menusbottom;
        QRect expected;
    };
    const Case cases[] = {
        {"below the menus already: where it stands", QRect(100, 200, 400, 300), QSize(), 80, QRect(100, 200, 400, 300)},
        {"over the menus: just below them", QRect(100, 40, 400, 300), QSize(), 80, QRect(100, 112, 400, 300)},
        {"too tall for the room below: made shorter", QRect(12, 0, 1000, 700), QSize(300, 200), 80,
         QRect(12, 112, 1000, 648)},
        {"its layout needs more than the room: as tall as it needs, below the menus", QRect(12, 0, 600, 700),
         QSize(300, 690), 80, QRect(12, 112, 600, 690)},
        {"menus above the screen's free area: below the panel", QRect(100, 0, 400, 300), QSize(), 10,
         QRect(100, 56, 400, 300)},
        {"wider than the screen: as wide as the screen, at its left", QRect(-50, 300, 1200, 300), QSize(), 80,
         QRect(8, 300, 1008, 300)},
        {"past the screen's bottom: moved up, still below the menus", QRect(100, 600, 400, 300), QSize(), 80,
         QRect(100, 460, 400, 300)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(besiderect(k.at, k.minimum, k.menusbottom, avail), k.expected);
    }
}

}  // namespace
