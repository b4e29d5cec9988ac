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
#include "mainwindow/fronttest.h"
#include "platform/listbox.h"
#include "reportui/frmprintall.h"

namespace {

using namespace tw;
using namespace twtest;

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

class BesideClass : public OneFrontTest {
protected:
    void SetUp() override
    {
        OneFrontTest::SetUp();
        installportals();
        record();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != frame.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                w->close();
            }
        }
        QApplication::processEvents();
        OneFrontTest::TearDown();
        installportals();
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

    // A command of the class window's menus, as its menu item runs it.
    static void menu(Form1* f, const char* item)
    {
        QAction* a = f->item(QString::fromLatin1(item));
        ASSERT_TRUE(a) << item;
        a->trigger();
        QApplication::processEvents();
    }

    // The class in front is `expected`, current and acted on.
    void actsonfront(const std::string& step, Form1* expected)
    {
        SCOPED_TRACE(step);
        ASSERT_TRUE(activate(frame.get()));
        ASSERT_EQ(frame->front(), expected) << "another class came to the front";
        OneFrontTest::actsonfront(step);
    }
};

TEST_F(BesideClass, WindowsOfClassAActWhileBIsInFront)
{
    const std::vector<Form1*> windows = openclasses({classof("Abel"), classof("Bode")});
    Form1* a = windows[0];
    Form1* b = windows[1];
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
