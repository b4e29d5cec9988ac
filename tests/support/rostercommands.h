// The class window's roster commands as a teacher runs them: the menu item, then its portal
// driven by a scripted handler (a student chosen by name, the boxes typed into, its buttons
// clicked), so that the command ends as it does for the teacher and the class's windows follow.
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "mainwindow/form1.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"

namespace twtest::roster {

// The entry of a portal's student list that names `last` (-1: none does).
inline int entryof(QDialog& d, const std::string& last)
{
    auto* list = d.findChild<tw::ListBox*>(QStringLiteral("List1"));
    for (int i = 0; list && i < list->ListCount(); ++i) {
        if (list->List(i).contains(QString::fromStdString(last))) {
            return i;
        }
    }
    return -1;
}

inline void press(QDialog& d, const char* button)
{
    auto* b = d.findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(b) << button;
    b->click();
}

// Roster > Delete Student of the student `last`, its question answered OK, then Exit.
inline void deletestudent(tw::Form1& w, tw::ScriptedMsgBox& boxes, const std::string& last)
{
    tw::ScriptedModal modal([&](QDialog& d) {
        const int at = entryof(d, last);
        ASSERT_GE(at, 0) << last << " is not listed";
        d.findChild<tw::ListBox*>(QStringLiteral("List1"))->setListIndex(at);
        boxes.answer(tw::mb::OK);
        press(d, "delete");
        press(d, "exit");
    });
    w.command(QStringLiteral("mnuDelete"));
    ASSERT_EQ(modal.shown, std::vector<QString>{"frmdelete"});
}

// Roster > Add Student: the last name, first name and ID typed, Exit.
inline void addstudent(tw::Form1& w, const char* last, const char* first, const char* id)
{
    tw::ScriptedModal modal([&](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("lastname")), QString::fromLatin1(last));
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("firstname")), QString::fromLatin1(first));
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("id")), QString::fromLatin1(id));
        press(d, "Exitt0");
    });
    w.command(QStringLiteral("mnuAdd"));
    ASSERT_EQ(modal.shown, std::vector<QString>{"frmAdd"});
}

// Roster > Add Student > From Clipbd of the student block on the clipboard, Exit.
inline void fromclipboard(tw::Form1& w)
{
    tw::ScriptedModal modal([&](QDialog& d) {
        press(d, "addclip");
        press(d, "Exitt0");
    });
    w.command(QStringLiteral("mnuAdd"));
    ASSERT_EQ(modal.shown, std::vector<QString>{"frmAdd"});
}

// Roster > Edit: the student `last` chosen in the list, the last name typed over with `to`, Exit.
inline void renamestudent(tw::Form1& w, const std::string& last, const char* to)
{
    tw::ScriptedModal modal([&](QDialog& d) {
        const int at = entryof(d, last);
        ASSERT_GE(at, 0) << last << " is not listed";
        auto* list = d.findChild<tw::ListBox*>(QStringLiteral("List1"));
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(list, &in);
        list->setListIndex(at);
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("lastname"));
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(to));
        press(d, "exit0");
    });
    w.command(QStringLiteral("mnuEdit"));
    ASSERT_EQ(modal.shown, std::vector<QString>{"frmEdit"});
}

}  // namespace twtest::roster
