// Windows that stay open beside their class: each opened from the menu of class A, then class B
// brought to the front, the window's controls used; after every step the class in front is the
// current class, and a grid double-click, Add Student and Ctrl+S act on it. Closing A closes them.
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <QPointer>
#include <functional>

#include "analysis/frmgraph.h"
#include "analysis/frmmulti.h"
#include "analysis/frmstatistic.h"
#include "app/programstart.h"
#include "attendance/attendance.h"
#include "attendance/frmatt.h"
#include "gradingwin/frmscrnavg.h"
#include "mainwindow/portals.h"
#include "mainwindow/windowtest.h"
#include "platform/listbox.h"
#include "reportui/frmprintall.h"

namespace {

using namespace tw;
using namespace twtest;

struct Opened {
    std::string portal;
    int slot = 0;
    int current = 0;
};

template <class W>
W* shown()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<W*>(w); t && w->isVisible()) {
            return t;
        }
    }
    return nullptr;
}

class BesideClass : public WindowTest {
protected:
    std::vector<Opened> opened;
    int marks = 0;

    void SetUp() override
    {
        WindowTest::SetUp();
        installportals();
        for (const char* n : {"frmAdd", "frmEdit"}) {
            opener(n, [this, n] { opened.push_back({n, workslot(), curclass}); });
        }
        setportalopenerat("frmEmarks", [this](int) { opened.push_back({"frmEmarks", workslot(), curclass}); });
    }
    void TearDown() override
    {
        setportalopenerat("frmEmarks", {});
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != frame.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                w->close();
            }
        }
        QApplication::processEvents();
        installportals();
        WindowTest::TearDown();
    }

    static ClassRec classof(const std::string& first)
    {
        ClassRec c = smallclass();
        c.students[1].lastname = first;
        makedays(c, MonthRange{9, 2004, 9, 2004});
        for (int s = 1; s <= c.nstudents; ++s) {
            c.students[static_cast<std::size_t>(s)].dailycodes.assign(static_cast<std::size_t>(c.ndays) + 1, nodaycode);
        }
        return c;
    }

    Form1* windowof(const QString& caption)
    {
        for (int s = 1; s <= maxopen; ++s) {
            if (classwin[s - 1] && classes[s].inuse == 10 && classwin[s - 1]->caption() == caption) {
                return classwin[s - 1];
            }
        }
        ADD_FAILURE() << "no class window " << caption.toStdString();
        return nullptr;
    }

    void openedon(const std::string& portal, int slot)
    {
        ASSERT_EQ(opened.size(), 1u) << "opened " << opened.size() << " portals for " << portal;
        EXPECT_EQ(opened[0].portal, portal);
        EXPECT_EQ(opened[0].slot, slot) << portal << " opened on another class";
        EXPECT_EQ(opened[0].current, slot) << portal << " opened while another class was current";
        opened.clear();
    }

    // A command of the class window's menus, as its menu item runs it.
    static void menu(Form1* f, const char* item)
    {
        QAction* a = f->item(QString::fromLatin1(item));
        ASSERT_TRUE(a) << item;
        a->trigger();
        QApplication::processEvents();
    }

    // The class in front is current, and the grid, Add Student and Ctrl+S act on it.
    void actsonfront(const std::string& step, Form1* expected)
    {
        SCOPED_TRACE(step);
        ASSERT_TRUE(activate(frame.get()));
        Form1* f = frame->front();
        ASSERT_EQ(f, expected) << "another class came to the front";
        const int s = f->slot();
        EXPECT_EQ(curclass, s);
        EXPECT_EQ(workslot(), s);
        opened.clear();
        auto [target, pos] = f->Grid1->cellpoint(2, 2);
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(target, Qt::LeftButton, {}, pos);
        openedon("frmEmarks", s);
        menukeys(Qt::Key_R, {Qt::Key_A});
        openedon("frmAdd", s);
        const std::string room = "R" + std::to_string(++marks);
        classes[s].room = room;
        classes[s].changed = -1;
        press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(classes[s].changed, 0) << "Ctrl+S saved another class";
        EXPECT_EQ(readback(classes[s].filepath).room, room);
        EXPECT_EQ(curclass, s);
    }
};

TEST_F(BesideClass, WindowsOfClassAActWhileBIsInFront)
{
    start();
    ASSERT_TRUE(activate(frame.get()));
    ASSERT_TRUE(openfile(writeclass("A.TLK", classof("Abel"))));
    ASSERT_TRUE(openfile(writeclass("B.TLK", classof("Bode"))));
    Form1* a = windowof("A.TLK");
    Form1* b = windowof("B.TLK");
    ASSERT_TRUE(a && b);
    const int aslot = a->slot();

    struct Step {
        const char* what;
        std::function<void()> open;  // with A in front, from A's menus
        std::function<void()> use;   // with B in front: the window's own controls
    };
    const Step steps[] = {
        {"the register",
         [&] { menu(a, "mnuAttend"); },
         [&] {
             frmAtt* r = shown<frmAtt>();
             ASSERT_TRUE(r);
             r->Grid1->setSelection(1, 2, 1, 2);
             QTest::keyClick(r->Grid1, 'a');
             r->Command2->click();
             r->Command1->click();
         }},
        {"the averages window",
         [&] { openportal("frmscrnavg"); },  // as its menus reach it, with A in front
         [&] {
             auto* w = shown<frmscrnavg>();
             ASSERT_TRUE(w);
             w->lstName->setListIndex(1);
             w->lstName->setListIndex(0);
         }},
        {"the graph portal",
         [&] {
             ScriptedModal modal([](QDialog& d) {
                 auto* s = qobject_cast<frmstatistic*>(&d);
                 ASSERT_TRUE(s);
                 s->lsttitles->setListIndex(1);
                 s->continue_->click();
             });
             menu(a, "mnuStatistic");
         },
         [&] {
             auto* g = shown<frmgraph>();
             ASSERT_TRUE(g);
             g->pie->click();
             g->bar->click();
             g->Change->click();
             QApplication::processEvents();
             QApplication::processEvents();
         }},
        {"the Printer Portal",
         [&] { menu(a, "mnuroster"); },
         [&] {
             auto* p = shown<frmprintall>();
             ASSERT_TRUE(p);
             auto* list = p->findChild<QTreeWidget*>("lstName");
             ASSERT_TRUE(list);
             ASSERT_GE(list->topLevelItemCount(), 2);
             list->setCurrentItem(list->topLevelItem(1));
             list->setCurrentItem(list->topLevelItem(0));
             p->TabStrip1->setCurrentIndex(0);
         }},
    };
    std::vector<std::string> open;
    for (const Step& k : steps) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(activate(frame.get()));
        windowbykeys("A.TLK");
        actsonfront(std::string("A in front before ") + k.what, a);
        k.open();
        ASSERT_TRUE(activate(frame.get()));  // the teacher goes back to the frame
        windowbykeys("B.TLK");
        actsonfront(std::string("B brought to the front beside ") + k.what, b);
        k.use();
        actsonfront(std::string("after using ") + k.what, b);
        open.push_back(k.what);
    }
    // Closing A asks the register (codes typed) and closes every window opened on A.
    boxes.answer(mb::Yes);  // drop the register's typed code
    ASSERT_TRUE(activate(frame.get()));
    windowbykeys("A.TLK");
    menukeys(Qt::Key_F, {Qt::Key_C});
    QApplication::processEvents();
    EXPECT_EQ(classes[aslot].inuse, 0) << "A stayed open";
    EXPECT_EQ(shown<frmAtt>(), nullptr);
    EXPECT_EQ(shown<frmscrnavg>(), nullptr);
    EXPECT_EQ(shown<frmgraph>(), nullptr);
    EXPECT_EQ(shown<frmstatistic>(), nullptr);
    EXPECT_EQ(shown<frmprintall>(), nullptr);
    EXPECT_EQ(frame->front(), b);
    EXPECT_EQ(curclass, b->slot());
}

}  // namespace
