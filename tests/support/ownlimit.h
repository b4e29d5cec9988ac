// A box with a limit of its own below what the class file keeps, tried as the teacher does: a
// paste past the limit keeps exactly the limit, with one note giving the box's own limit, and
// typing up to the limit says nothing.
#pragma once

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "support/typeletters.h"

namespace twtest {

inline void checkownlimit(QLineEdit* box, int limit, const tw::ScriptedMsgBox& boxes)
{
    QString fits;
    while (fits.size() < limit) {
        fits += QStringLiteral("1234567890");
    }
    fits.truncate(limit);
    const std::size_t before = boxes.shown.size();
    box->clear();
    pasteinto(box, fits + QStringLiteral("VWXYZ"));
    EXPECT_EQ(box->text(), fits);
    ASSERT_EQ(boxes.shown.size(), before + 1);
    EXPECT_EQ(boxes.shown.back().text,
              QStringLiteral("This box holds at most %1 characters. 5 characters were left out.").arg(limit));
    EXPECT_EQ(boxes.shown.back().title, QString::fromLatin1(tw::noteteacher));
    box->clear();
    QTest::keyClicks(box, fits);
    EXPECT_EQ(box->text(), fits);
    EXPECT_EQ(boxes.shown.size(), before + 1) << "typing up to the limit says nothing";
}

}  // namespace twtest
