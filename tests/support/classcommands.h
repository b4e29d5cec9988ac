// The class window's commands that change its class, each run from its menu with its portal
// driven as the teacher drives it: the changes a window left open behind the class window
// follows. Each fails the test, naming what it missed, when an entry is not listed.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <string>
#include <gtest/gtest.h>

#include "attendance/frmatt.h"
#include "mainwindow/form1.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"

namespace twtest {

// The first entry of a list whose text begins with `text`, else the first that holds it (a
// student listed with the ID first); -1 when none does.
inline int entryof(const QListWidget* list, const QString& text)
{
    for (int i = 0; list && i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(text)) {
            return i;
        }
    }
    for (int i = 0; list && i < list->count(); ++i) {
        if (list->item(i)->text().contains(text)) {
            return i;
        }
    }
    return -1;
}

namespace commands {

inline void press(QDialog& d, const char* name)
{
    auto* b = d.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(b) << d.objectName().toStdString() << " has no " << name;
    b->click();
}

// The entry of the portal's list `List1` that begins with (or holds) `text`, chosen as a click
// chooses it: the list takes the focus, then the entry.
inline void choose(QDialog& d, const std::string& text)
{
    auto* list = d.findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_TRUE(list) << d.objectName().toStdString();
    const int row = entryof(list, QString::fromStdString(text));
    ASSERT_GE(row, 0) << d.objectName().toStdString() << " lists no " << text;
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(list, &in);
    if (auto* box = qobject_cast<tw::ListBox*>(list)) {
        box->setListIndex(row);
    } else {
        list->setCurrentRow(row);
    }
}

// A box of the portal typed anew as the teacher does: taken, its text replaced key by key, left.
inline void retype(QDialog& d, const char* box, const char* text)
{
    auto* b = d.findChild<QLineEdit*>(QString::fromLatin1(box));
    ASSERT_TRUE(b) << d.objectName().toStdString() << " has no " << box;
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(b, &in);
    b->selectAll();
    QTest::keyClicks(b, QString::fromLatin1(text));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(b, &out);
}

// Runs the class window's menu item `item`, whose modal portal `drive` drives.
inline void run(tw::Form1* w, const char* item, const std::function<void(QDialog&)>& drive)
{
    tw::ScriptedModal modal(drive);
    w->command(QString::fromLatin1(item));
    ASSERT_FALSE(modal.shown.empty()) << item << " opened no portal";
}

}  // namespace commands

// Roster > Delete Student of the student listed as `last`, the question answered OK.
inline void deletestudent(tw::Form1* w, tw::ScriptedMsgBox& boxes, const std::string& last)
{
    commands::run(w, "mnuDelete", [&](QDialog& d) {
        commands::choose(d, last);
        boxes.answer(tw::mb::OK);
        commands::press(d, "delete");
        commands::press(d, "exit");
    });
}

// Roster > Add Student: one student typed in, Exit.
inline void addstudent(tw::Form1* w, const char* last, const char* first, const char* id)
{
    commands::run(w, "mnuAdd", [&](QDialog& d) {
        commands::retype(d, "lastname", last);
        commands::retype(d, "firstname", first);
        commands::retype(d, "id", id);
        commands::press(d, "Exitt0");
    });
}

// Roster > Add Student > From Clipbd of the student block on the clipboard, Exit.
inline void fromclipboard(tw::Form1* w)
{
    commands::run(w, "mnuAdd", [&](QDialog& d) {
        commands::press(d, "addclip");
        commands::press(d, "Exitt0");
    });
}

// Roster > Edit: the last name of the student listed as `last` typed anew, Exit.
inline void renamestudent(tw::Form1* w, const std::string& last, const char* to)
{
    commands::run(w, "mnuEdit", [&](QDialog& d) {
        commands::choose(d, last);
        commands::retype(d, "lastname", to);
        commands::press(d, "exit0");
    });
}

// Records > Delete Grades of the title listed as `title`, the question answered OK.
inline void deletegrade(tw::Form1* w, tw::ScriptedMsgBox& boxes, const char* title)
{
    commands::run(w, "mnuDMarks", [&](QDialog& d) {
        commands::choose(d, title);
        boxes.answer(tw::mb::OK);
        commands::press(d, "delete");
        commands::press(d, "exitbt");
    });
}

// Records > Edit Order of Grade Title: the title listed as `title` moved up `up` places (down
// when negative).
inline void movegrade(tw::Form1* w, const char* title, int up)
{
    commands::run(w, "mnureorder", [&](QDialog& d) {
        commands::choose(d, title);
        for (int i = 0; i < (up < 0 ? -up : up); ++i) {
            commands::press(d, up > 0 ? "up" : "down");
        }
        commands::press(d, "exitbt");
    });
}

// Records > Edit Grades > By Title of Grade: a box of the title listed as `title` ("Title",
// "mvalue", ...) typed anew, Exit.
inline void editgrade(tw::Form1* w, const char* title, const char* box, const char* text)
{
    commands::run(w, "mnuEMarksT", [&](QDialog& d) {
        commands::choose(d, title);
        commands::retype(d, box, text);
        commands::press(d, "Exitt");
    });
}

// Records > Edit Grades > By Title of Grade: the type of the title listed as `title` chosen in
// the type list by its caption ("X    -  Extra Credit", ...), Exit.
inline void edittype(tw::Form1* w, const char* title, const char* caption)
{
    commands::run(w, "mnuEMarksT", [&](QDialog& d) {
        commands::choose(d, title);
        auto* types = d.findChild<QComboBox*>(QStringLiteral("ttypelist"));
        ASSERT_TRUE(types) << d.objectName().toStdString() << " has no type list";
        const int at = types->findText(QString::fromLatin1(caption));
        ASSERT_GE(at, 0) << "no type " << caption;
        types->setCurrentIndex(at);
        emit types->activated(at);
        commands::press(d, "Exitt");
    });
}

// The register's Date Setting: the first month moved one earlier, then OK (or Cancel).
inline void registerdates(tw::frmAtt& r, bool ok)
{
    tw::ScriptedModal modal([ok](QDialog& d) {
        commands::press(d, "Command1");
        commands::press(d, ok ? "OKButton" : "CancelButton");
    });
    r.mnudate->trigger();
    ASSERT_EQ(modal.shown, std::vector<QString>{"frmatset"});
}

}  // namespace twtest
