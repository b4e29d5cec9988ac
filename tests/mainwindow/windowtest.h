// A frame started headless on a clean settings store, with scripted boxes, dialogs, modal
// portals and help, and class files written into a temporary data folder.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QApplication>
#include <QPointer>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/classfile.h"
#include "core/classscope.h"
#include "core/globals.h"
#include "core/records.h"
#include "core/settings.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "mainwindow/mdiform1.h"
#include "mainwindow/portals.h"
#include "platform/commondialog.h"
#include "platform/flexgrid.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "platform/settingsstore.h"
#include "support/fixturewriter.h"
#include "support/keyboard.h"
#include "support/tempdir.h"

namespace twtest {

// A small class: students "Baker, Ann" (ID 300), "Adams, Bob" (ID 200), "Cole, Cy" (ID 100) in
// that (unsorted) order, two grade titles, no days or periods.
inline tw::ClassRec smallclass()
{
    tw::ClassRec c = makeclass(3, 2, 0, 0, 0);
    const char* last[] = {"", "Baker", "Adams", "Cole"};
    const char* first[] = {"", "Ann", "Bob", "Cy"};
    const char* ids[] = {"", "300", "200", "100"};
    for (int i = 1; i <= 3; ++i) {
        c.students[i].lastname = last[i];
        c.students[i].firstname = first[i];
        c.students[i].id = ids[i];
        c.students[i].grades[1] = " 9" + std::to_string(i) + " ";
        c.students[i].grades[2] = "B+";
    }
    c.titles[1].code = "Q1";
    c.titles[2].code = "T1";
    return c;
}

// The class windows the Window menu of a class window's menu bar lists as it opens ("&1 A.TLK",
// ...), and in `ticked` those it ticks.
inline QStringList windowmenu(QMenuBar* bar, QStringList* ticked = nullptr)
{
    QMenu* window = nullptr;
    for (QMenu* m : bar->findChildren<QMenu*>()) {
        if (m->objectName() == "mnuWindow") {
            window = m;
        }
    }
    EXPECT_TRUE(window) << "no Window menu";
    QStringList listed;
    if (!window) {
        return listed;
    }
    emit window->aboutToShow();
    for (QAction* x : window->actions()) {
        if (x->property("windowlist").toBool() && !x->isSeparator()) {
            listed << x->text();
            if (ticked && x->isChecked()) {
                *ticked << x->text();
            }
        }
    }
    return listed;
}

// The shown window of type W (the first found), or null.
template <class W>
W* shownwindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<W*>(w); t && w->isVisible()) {
            return t;
        }
    }
    return nullptr;
}

class WindowTest : public ::testing::Test {
protected:
    TempDir data;  // the teacher's data folder
    TempDir prog;  // the program's folder
    tw::ScriptedMsgBox boxes;
    tw::ScriptedDialogs dialogs;
    tw::ScriptedHelp help;
    std::unique_ptr<tw::MDIForm1> frame;
    std::set<std::string> openers;

    void SetUp() override
    {
        QDir(tw::settingsfolder()).removeRecursively();
        tw::setprogramfolder(prog.path());
        tw::setappdatafolder(data.path() + "/appdata");
        tw::printer().reset();
        tw::fileerror = 0;
        tw::opcode = 0;
        tw::actioncode = 0;
        tw::curindex = 0;
        settle(true);
    }

    void TearDown() override
    {
        frame.reset();
        for (const std::string& n : openers) {
            tw::setportalopener(n, {});
        }
        QDir::setCurrent(QDir::tempPath());
        tw::setprogramfolder("");
        tw::setappdatafolder("");
    }

    // Every window but the frame closes, as a teacher would close it.
    void closeotherwindows()
    {
        // A window closing may delete others of the list (the word processor its student picker).
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            windows << w;
        }
        for (const QPointer<QWidget>& w : windows) {
            if (w && w != frame.get() && w->isVisible() && !qobject_cast<QMenu*>(w.data())) {
                w->close();
            }
        }
        QApplication::processEvents();
    }

    // A settings store of this version (no first start) with the data folder set, or none.
    void settle(bool current)
    {
        QDir(tw::settingsfolder()).removeRecursively();
        if (current) {
            tw::SaveSetting(tw::appname, "startup", "VERSION", "8");
            tw::SaveSetting(tw::appname, "startup", "DIRFILE", QString::fromStdString(data.path()));
        }
    }

    tw::MDIForm1& start(const QString& commandline = QString())
    {
        frame = std::make_unique<tw::MDIForm1>(commandline);
        frame->show();
        QApplication::processEvents();
        return *frame;
    }

    std::string writeclass(const std::string& name, const tw::ClassRec& c)
    {
        std::string path = data.file(name);
        spit(path, writetk8(c));
        return path;
    }

    // A class file as the program would read it back.
    static tw::ClassRec readback(const std::string& path)
    {
        tw::ClassRec c;
        tw::decodeclass(twtest::slurp(path), c);
        return c;
    }

    // Clicks the button `name` of a portal.
    static void click(QDialog& d, const char* name)
    {
        auto* b = d.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        b->click();
    }

    // Opens a class file through the frame's File > Open.
    tw::Form1* openfile(const std::string& path)
    {
        dialogs.files.push_back(QString::fromStdString(path));
        frame->mnuOpen_Click();
        return tw::classwin[tw::curclass - 1];
    }

    void opener(const std::string& name, tw::PortalOpener fn)
    {
        openers.insert(name);
        tw::setportalopener(name, std::move(fn));
    }

    // The add-student portal of a new class by program, as a teacher leaves it: one student, Ng,
    // and the class changed.
    void addonestudent()
    {
        opener("frmAdd", [] {
            tw::ClassRec& c = tw::workclass();  // the class being made
            c.students.resize(2);
            c.students[1] = tw::newstudent(c);
            c.students[1].lastname = "Ng";
            c.nstudents = 1;
            c.changed = -1;
        });
    }

    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const tw::ShownBox& b : boxes.shown) {
            out.push_back(b.text);
        }
        return out;
    }

    // Alt and a menu's letter, then the letters of its items, pressed where the keyboard is.
    void menukeys(Qt::Key menu, std::initializer_list<Qt::Key> items)
    {
        press(menu, Qt::AltModifier);
        ASSERT_TRUE(qobject_cast<QMenu*>(QApplication::activePopupWidget())) << "Alt opened no menu";
        for (Qt::Key k : items) {
            press(k);
        }
        EXPECT_FALSE(QApplication::activePopupWidget()) << "a menu stayed open";
    }

    // The entry of the Window menu that lists `caption` ("&2 Eps.TLK" gives 2).
    int windownumber(const QString& caption)
    {
        for (const QString& e : windowmenu(frame->shownmenus())) {
            if (e.endsWith(" " + caption)) {
                return e.mid(1, e.indexOf(' ') - 1).toInt();
            }
        }
        ADD_FAILURE() << "the Window menu lists no " << caption.toStdString();
        return 0;
    }

    // Window, then the class's entry, by keys.
    void windowbykeys(const QString& caption)
    {
        const int n = windownumber(caption);
        ASSERT_GE(n, 1);
        menukeys(Qt::Key_W, {static_cast<Qt::Key>(Qt::Key_0 + n)});
    }

    // A menu item of the class window in front, as its menu runs it.
    void frontmenu(const char* item)
    {
        QAction* a = frame->front() ? frame->front()->item(QString::fromLatin1(item)) : nullptr;
        ASSERT_TRUE(a) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
        QApplication::processEvents();
    }

    static int inuse()
    {
        int n = 0;
        for (int s = 1; s <= tw::maxopen; ++s) {
            n += tw::classes[s].inuse == 10;
        }
        return n;
    }
};

}  // namespace twtest
