// Windows of reports and statistics keep what they were opened with: opened on class A, they go
// on working on A and showing what they showed while class B is brought to the front, another
// window sets its own values, or the teacher chooses another display mode in a class window.
// What a portal shows is what it prints.
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>

#include "analysis/frmgraph.h"
#include "analysis/frmstatistic.h"
#include "gradingwin/frmpercents.h"
#include "app/programstart.h"
#include "mainwindow/fronttest.h"
#include "mainwindow/portals.h"
#include "platform/listbox.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "support/pdfwords.h"
#include "uitest.h"

namespace {

using namespace tw;
using namespace twtest;

class KeepsOpening : public OneFrontTest {
protected:
    void SetUp() override
    {
        OneFrontTest::SetUp();
        installportals();
        record();
        pdf = data.file("printed.pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
    }
    void TearDown() override
    {
        closeotherwindows();
        OneFrontTest::TearDown();
        installportals();
    }

    // Students Baker (ID 300), Adams (200), Cole (100); title 1 "Quiz One" a quiz, title 2 "Lab
    // One" of type 14, which A names "Lab Report~LR" and B leaves as it is.
    static ClassRec classof(bool labs)
    {
        ClassRec c = smallclass();
        c.titles[1].title = "Quiz One";
        c.titles[1].itemtype = "Q ";
        c.titles[2].title = "Lab One";
        c.titles[2].itemtype = labs ? "LR" : "Q ";
        c.customcats[1] = labs ? "Lab Report~LR" : "";
        return c;
    }

    static void menu(Form1* f, const char* item)
    {
        QAction* a = f->item(QString::fromLatin1(item));
        ASSERT_TRUE(a) << item;
        a->trigger();
        QApplication::processEvents();
    }

    // The class window `caption` in front, as the teacher brings it there from the frame.
    void front(const char* caption)
    {
        ASSERT_TRUE(activate(frame.get()));
        windowbykeys(QString::fromLatin1(caption));
    }

    static QStringList texts(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) {
            out << l->item(i)->text();
        }
        return out;
    }

    // Print with the title prompt's Continue; the printed text, or empty with nothing printed.
    QString print(frmprintall* p) { return uitest::printedtext(p->prints, pdf); }

    std::string pdf;
};

// A's portal lists A's own type "Lab Report" and keeps it chosen after B came to the front and
// the portal was clicked again; the report printed holds the lab only.
TEST_F(KeepsOpening, PrinterPortalListsItsOwnClassTypesAfterAnotherClassCameToTheFront)
{
    const std::vector<Form1*> windows = openclasses({classof(true), classof(false)});
    ASSERT_TRUE(windows[0] && windows[1]);
    const QString lab = "LR    -  Lab Report";
    front("A.TLK");
    menu(windows[0], "mnuVPrinter");  // Individual Student(s)
    frmprintall* p = shownwindow<frmprintall>();
    ASSERT_TRUE(p);
    ASSERT_TRUE(activate(p));
    p->allgrades1->click();
    p->sort3->click();  // By Type - Some
    ASSERT_TRUE(texts(p->List3).contains(lab)) << texts(p->List3).join('|').toStdString();
    QListWidgetItem* lr = p->List3->findItems(lab, Qt::MatchExactly).value(0);
    ASSERT_TRUE(lr);
    p->List3->setFocus(Qt::TabFocusReason);
    p->List3->setCurrentItem(lr, QItemSelectionModel::NoUpdate);
    QTest::keyClick(p->List3, Qt::Key_Space);
    ASSERT_TRUE(lr->isSelected());
    QTreeWidgetItem* baker = p->lstName->findItems(" Baker, Ann", Qt::MatchExactly).value(0);
    ASSERT_TRUE(baker);
    p->lstName->setFocus(Qt::TabFocusReason);
    p->lstName->setCurrentItem(baker);
    QTest::keyClick(p->lstName, Qt::Key_Space);
    ASSERT_EQ(baker->checkState(0), Qt::Checked);

    front("B.TLK");
    ASSERT_EQ(curclass, windows[1]->slot());
    ASSERT_TRUE(activate(p));  // the teacher clicks the portal
    EXPECT_EQ(texts(p->List3), (QStringList{"Q    -  Quiz", lab})) << "the list is not A's";
    QListWidgetItem* still = p->List3->findItems(lab, Qt::MatchExactly).value(0);
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->isSelected()) << "the choice of Lab Report was dropped";

    boxes.shown.clear();
    const QString printed = print(p);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(printed.contains("Lab One")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Quiz One")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("All Grades for Baker, Ann")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Adams")) << printed.toStdString();
}

// The name options show the display mode in force each time the portal comes back to the
// front, the report prints the mode shown, and Exit puts back the mode of the portal's opening
// only over a mode the portal itself set.
TEST_F(KeepsOpening, PrinterPortalShowsAndPrintsTheModeInForceAndExitKeepsTheTeachersChoice)
{
    struct Case {
        const char* what;
        const char* before;     // the class window's mode item before the portal opens
        const char* portal1;    // a name option clicked in the portal first ("" none)
        const char* classwin;   // the class window's mode item chosen while the portal is open
        const char* portal2;    // a name option clicked after the portal came back ("" none)
        const char* shown;      // the name option on when the portal prints
        Integer afterexit;      // the display mode after Exit
    } cases[] = {
        {"Display Without Name chosen in the class window", "mnunamefirst", "", "mnuid", "", "rollid", 73},
        {"the portal's ID only, then Display With Name in the class window", "mnuname", "rollid",
         "mnuidfirst", "", "rollidname", 82},
        {"the portal's Name only, nothing chosen elsewhere", "mnunamefirst", "rollname", "", "", "rollname", 68},
        {"Display With ID in the class window, then the portal's ID only", "mnuname", "", "mnunamefirst",
         "rollid", "rollid", 57},
    };
    const std::vector<Form1*> windows = openclasses({classof(true), classof(false)});
    Form1* a = windows[0];
    ASSERT_TRUE(a && windows[1]);
    // What each option prints in the student's line.
    const std::map<QString, Integer> modeof = {{"rollid", 73}, {"rollidname", 82}, {"rollname", 57}, {"rollboth", 68}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        front("A.TLK");
        menu(a, k.before);
        const Integer opening = std::string(k.before) == "mnuname" ? 57 : 68;
        ASSERT_EQ(nameid, opening);
        menu(a, "mnuView");  // Print Full Class
        frmprintall* p = shownwindow<frmprintall>();
        ASSERT_TRUE(p);
        ASSERT_TRUE(activate(p));
        if (*k.portal1) {
            p->findChild<QRadioButton*>(k.portal1)->click();
        }
        if (*k.classwin) {
            front("A.TLK");
            menu(a, k.classwin);
            ASSERT_TRUE(activate(p));  // back to the portal
        }
        if (*k.portal2) {
            p->findChild<QRadioButton*>(k.portal2)->click();
        }
        auto* shown = p->findChild<QRadioButton*>(k.shown);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isChecked()) << "the portal does not show the mode in force";
        ASSERT_TRUE(p->allgrades->isChecked());
        const QString printed = print(p);
        ASSERT_FALSE(printed.isEmpty()) << "nothing printed";
        switch (modeof.at(k.shown)) {
        case 73:
            EXPECT_TRUE(printed.contains("300")) << printed.toStdString();
            EXPECT_FALSE(printed.contains("Baker")) << printed.toStdString();
            break;
        case 82: EXPECT_TRUE(printed.contains("300 Baker, Ann")) << printed.toStdString(); break;
        case 57:
            EXPECT_TRUE(printed.contains("Baker, Ann")) << printed.toStdString();
            EXPECT_FALSE(printed.contains("300")) << printed.toStdString();
            break;
        default:
            EXPECT_TRUE(printed.contains("Baker, Ann")) << printed.toStdString();
            EXPECT_TRUE(printed.contains("300")) << printed.toStdString();
            EXPECT_FALSE(printed.contains("300 Baker")) << printed.toStdString();
            break;
        }
        // The preview's pages are counted in the same mode.
        {
            ScriptedModal prompt(uitest::continueprompt());
            p->preview->click();
        }
        frmprintpre* pre = openpreview();
        ASSERT_TRUE(pre) << "no preview";
        EXPECT_EQ(pre->run()->snap.nameid, modeof.at(k.shown));
        pre->close();
        ASSERT_TRUE(activate(p));
        EXPECT_TRUE(shown->isChecked());
        p->cancel->click();  // Exit
        QApplication::processEvents();
        EXPECT_EQ(shownwindow<frmprintall>(), nullptr);
        EXPECT_EQ(nameid, k.afterexit);
    }
}

// A's graph's Another brings A's statistics portal back for a new choice, and its range switch
// a graph of the other kind of ranges, whatever was opened and left on B between.
TEST_F(KeepsOpening, GraphPortalAnotherAndRangeSwitchAfterWindowsOfAnotherClass)
{
    ClassRec ca = classof(true), cb = classof(false);
    ca.titles[1].title = "Alpha Quiz";
    cb.titles[1].title = "Beta Quiz";
    const std::vector<Form1*> windows = openclasses({ca, cb});
    Form1* a = windows[0];
    Form1* b = windows[1];
    ASSERT_TRUE(a && b);
    struct Case {
        const char* what;
        std::function<void()> between;  // with B in front
        bool change;                     // the range switch (else Another)
    } cases[] = {
        {"nothing between, Another", [] {}, false},
        {"B's Print Full Class left by Exit, Another",
         [&] {
             menu(b, "mnuView");
             frmprintall* p = shownwindow<frmprintall>();
             ASSERT_TRUE(p);
             p->cancel->click();
         },
         false},
        {"B's Print Roster left by Exit, Another",
         [&] {
             menu(b, "mnuroster");
             frmprintall* p = shownwindow<frmprintall>();
             ASSERT_TRUE(p);
             p->cancel->click();
         },
         false},
        {"B's Print Full Class left by Exit, range switch",
         [&] {
             menu(b, "mnuView");
             frmprintall* p = shownwindow<frmprintall>();
             ASSERT_TRUE(p);
             p->cancel->click();
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        front("A.TLK");
        {
            ScriptedModal modal([](QDialog& d) {
                auto* s = qobject_cast<frmstatistic*>(&d);
                ASSERT_TRUE(s);
                s->lsttitles->setListIndex(0);  // Alpha Quiz: 91, 92, 93
                s->continue_->click();
            });
            menu(a, "mnuStatistic");
        }
        frmgraph* g = shownwindow<frmgraph>();
        ASSERT_TRUE(g);
        EXPECT_EQ(g->windowTitle(), "Graph Portal - ALPHA QUIZ");
        const int ranges = g->nranges;
        front("B.TLK");
        k.between();
        QApplication::processEvents();
        ASSERT_TRUE(activate(g));
        (k.change ? g->Change : g->another)->click();
        QApplication::processEvents();
        QApplication::processEvents();
        frmgraph* next = shownwindow<frmgraph>();
        frmstatistic* s = shownwindow<frmstatistic>();
        if (k.change) {
            ASSERT_TRUE(next) << "no graph after the range switch";
            EXPECT_EQ(next->windowTitle(), "Graph Portal - ALPHA QUIZ");
            EXPECT_EQ(next->nranges, ranges == 9 ? 5 : 9);
            EXPECT_EQ(s, nullptr);
            next->continue_->click();  // Exit closes both
        } else {
            EXPECT_EQ(next, nullptr) << "Another brought a new graph";
            ASSERT_TRUE(s) << "Another did not bring the statistics portal";
            EXPECT_EQ(s->slot(), a->slot());
            EXPECT_EQ(s->labelarray[0]->text(), "Alpha Quiz");
            EXPECT_EQ(s->lsttitles->List(0), "Alpha Quiz");
            // A new choice goes on to its graph, of A.
            s->lsttitles->setListIndex(1);
            s->continue_->click();
            QApplication::processEvents();
            frmgraph* other = shownwindow<frmgraph>();
            ASSERT_TRUE(other);
            EXPECT_EQ(other->windowTitle(), "Graph Portal - LAB ONE");
            other->continue_->click();
        }
        QApplication::processEvents();
        EXPECT_EQ(shownwindow<frmgraph>(), nullptr);
        EXPECT_EQ(shownwindow<frmstatistic>(), nullptr);
    }
}

// The weights by type open on A and on B: each one's Print prints its own class's types.
TEST_F(KeepsOpening, EachWeightsByTypePrintsItsOwnClass)
{
    const std::vector<Form1*> windows = openclasses({classof(true), classof(false)});
    ASSERT_TRUE(windows[0] && windows[1]);
    std::map<QString, QPointer<frmpercents>> editors;
    for (const char* caption : {"A.TLK", "B.TLK"}) {
        front(caption);
        std::vector<frmpercents*> before;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* e = qobject_cast<frmpercents*>(w); e && e->isVisible()) {
                before.push_back(e);
            }
        }
        menu(windows[caption[0] == 'A' ? 0 : 1], "mnupercent");
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* e = qobject_cast<frmpercents*>(w);
            if (e && e->isVisible() && std::find(before.begin(), before.end(), e) == before.end()) {
                editors[caption] = e;
            }
        }
        ASSERT_TRUE(editors[caption]) << "no weights by type opened on " << caption;
    }
    for (const char* caption : {"B.TLK", "A.TLK"}) {
        SCOPED_TRACE(caption);
        frmpercents* e = editors[caption];
        ASSERT_TRUE(e);
        ASSERT_TRUE(activate(e));
        auto* print = e->findChild<QPushButton*>("print");
        ASSERT_TRUE(print);
        const QString printed = uitest::printedtext(print, pdf);
        EXPECT_TRUE(printed.contains("Weights Printout by Type")) << printed.toStdString();
        EXPECT_EQ(printed.contains("Lab Report"), caption[0] == 'A') << printed.toStdString();
    }
}

}  // namespace
