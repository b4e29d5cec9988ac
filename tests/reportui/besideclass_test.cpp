// Windows that stay open beside their class: each opened from the menu of class A, then class B
// brought to the front, the window's controls used; after every step the class in front is the
// current class, and a grid double-click, Add Student and Ctrl+S act on it, while the controls of
// A's windows act on A. Closing A closes them.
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
#include "gradingwin/frmpercents.h"
#include "platform/listbox.h"
#include "reportui/frmprintall.h"
#include "support/pdfwords.h"

namespace {

using namespace tw;
using namespace twtest;

class BesideClass : public OneFrontTest {
protected:
    void SetUp() override
    {
        OneFrontTest::SetUp();
        installportals();
        record();
        printer().setoutputfile(QString::fromStdString(data.file("printed.pdf")));
    }
    void TearDown() override
    {
        closeotherwindows();
        OneFrontTest::TearDown();
        installportals();
    }

    // A's and B's letter values and types differ, so a window acting on the other class shows.
    static ClassRec classof(const std::string& first, int aminus, const char* secondtype)
    {
        ClassRec c = smallclass();
        c.students[1].lastname = first;
        c.titles[1].maxscore = 100;  // marks 91, 92, 93
        c.titles[2].itemtype = secondtype;
        c.lettervalues[3] = aminus;  // the least mark of A-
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
    // A: 91..93 are A-, the titles a quiz and an exam; B: they are B+, both titles quizzes.
    const std::vector<Form1*> windows = openclasses({classof("Abel", 90, "E "), classof("Bode", 94, "Q ")});
    Form1* a = windows[0];
    Form1* b = windows[1];
    ASSERT_TRUE(a && b);
    const int aslot = a->slot();
    const int bslot = b->slot();
    const std::string pdf = data.file("printed.pdf");

    struct Step {
        const char* what;
        std::function<void()> open;  // with A in front, from A's menus
        std::function<void()> use;   // with B in front: the window's own controls
    };
    const Step steps[] = {
        {"the register",
         [&] { menu(a, "mnuAttend"); },
         [&] {
             frmAtt* r = shownwindow<frmAtt>();
             ASSERT_TRUE(r);
             r->Grid1->setSelection(1, 2, 1, 2);
             QTest::keyClick(r->Grid1, 'a');
             r->Command2->click();
             r->Command1->click();
             // Print: A's students, with the code typed for Abel.
             QFile::remove(QString::fromStdString(pdf));
             r->mnuPrint->trigger();
             const QString text = pdftext(pdf);
             EXPECT_TRUE(text.contains("Abel")) << text.toStdString();
             EXPECT_FALSE(text.contains("Bode")) << text.toStdString();
         }},
        {"the weights by type",
         [&] { menu(a, "mnupercent"); },
         [&] {
             auto* p = shownwindow<frmpercents>();
             ASSERT_TRUE(p);
             classes[aslot].typestate = 0;
             classes[bslot].typestate = 0;
             QTest::mouseClick(p->equal, Qt::LeftButton);
             // A's two types share the weight; B has quizzes alone.
             std::map<QString, QString> weights;
             for (int r = 1; r <= p->typegrid->Rows() - 1; ++r) {
                 if (p->typegrid->TextMatrix(r, 5) != "0") {
                     weights[p->typegrid->TextMatrix(r, 2).trimmed()] = p->typegrid->TextMatrix(r, 5);
                 }
             }
             EXPECT_EQ(weights, (std::map<QString, QString>{{"E", "50"}, {"Q", "50"}}));
             EXPECT_EQ(p->totals->text(), "100");
             EXPECT_EQ(classes[aslot].typestate, 1) << "Equal marked another class's weights changed";
             EXPECT_EQ(classes[bslot].typestate, 0) << "Equal marked B's weights changed";
         }},
        {"the averages window",
         [&] { openportal("frmscrnavg"); },  // as its menus reach it, with A in front
         [&] {
             auto* w = shownwindow<frmscrnavg>();
             ASSERT_TRUE(w);
             w->lstName->setListIndex(1);
             w->lstName->setListIndex(0);
         }},
        {"the graph portal",
         [&] {
             ScriptedModal modal([](QDialog& d) {
                 auto* s = qobject_cast<frmstatistic*>(&d);
                 ASSERT_TRUE(s);
                 s->lsttitles->setListIndex(0);  // the marks 91, 92 and 93
                 s->continue_->click();
             });
             menu(a, "mnuStatistic");
         },
         [&] {
             auto* g = shownwindow<frmgraph>();
             ASSERT_TRUE(g);
             g->pie->click();
             g->bar->click();
             g->Change->click();
             QApplication::processEvents();
             QApplication::processEvents();
             // The letter ranges of the marks 91, 92 and 93 by A's letter values: all three A.
             auto* l = shownwindow<frmgraph>();
             ASSERT_TRUE(l);
             ASSERT_EQ(l->nranges, 5);
             EXPECT_EQ(l->distcount, (RangeCounts{0, 3, 0, 0, 0, 0, 0, 0, 0, 0})) << l->disttext();
         }},
        {"the Printer Portal",
         [&] { menu(a, "mnuroster"); },
         [&] {
             auto* p = shownwindow<frmprintall>();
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
    // Closing A asks the register (codes typed) and the weights (Equal), and closes every window
    // opened on A.
    boxes.answer(mb::Yes);  // drop the register's typed code
    boxes.answer(mb::Yes);  // and the weights
    ASSERT_TRUE(activate(frame.get()));
    windowbykeys("A.TLK");
    menukeys(Qt::Key_F, {Qt::Key_C});
    QApplication::processEvents();
    EXPECT_EQ(classes[aslot].inuse, 0) << "A stayed open";
    EXPECT_EQ(shownwindow<frmAtt>(), nullptr);
    EXPECT_EQ(shownwindow<frmscrnavg>(), nullptr);
    EXPECT_EQ(shownwindow<frmgraph>(), nullptr);
    EXPECT_EQ(shownwindow<frmstatistic>(), nullptr);
    EXPECT_EQ(shownwindow<frmprintall>(), nullptr);
    EXPECT_EQ(shownwindow<frmpercents>(), nullptr);
    EXPECT_EQ(frame->front(), b);
    EXPECT_EQ(curclass, b->slot());
}

}  // namespace
