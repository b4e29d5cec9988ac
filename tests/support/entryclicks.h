// A list's entries as shown, and the click that brings a window forward on one of them: the
// window comes to the front first, then the press lands on the entry the teacher saw.
#pragma once

#include <QApplication>
#include <QListWidget>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

#include "support/classcommands.h"
#include "support/keyboard.h"

namespace twtest {

// The texts of a list's entries, top to bottom.
inline std::vector<QString> entries(const QListWidget* list)
{
    std::vector<QString> texts;
    for (int i = 0; list && i < list->count(); ++i) {
        texts.push_back(list->item(i)->text());
    }
    return texts;
}

// Brings `window` forward by a click on the entry of `list` that shows `text` (as entryof finds
// it); fails, saying why, when no entry shows it or the window does not come forward.
inline ::testing::AssertionResult clickentry(QWidget* window, QListWidget* list, const QString& text)
{
    const int row = entryof(list, text);
    if (row < 0) {
        return ::testing::AssertionFailure() << text.toStdString() << " is not listed";
    }
    const QPoint at = list->visualItemRect(list->item(row)).center();
    if (!activate(window)) {
        return ::testing::AssertionFailure() << "the window did not come forward";
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    return ::testing::AssertionSuccess();
}

}  // namespace twtest
