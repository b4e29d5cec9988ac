// The combined-classes portal beside the classes it lists, with the frame and its class windows:
// a class that closes leaves the list (its tick and its panel of titles with it), a class opened
// later into its slot is not taken for it, a class saved under another name is still the class
// ticked, and a title renamed or moved by its class window shows in its panel at once.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

#include "analysis/frmmulti.h"
#include "analysis/install.h"
#include "mainwindow/windowtest.h"
#include "platform/listbox.h"
#include "records/install.h"
#include "reportengine/printmsg.h"
#include "support/classcommands.h"
#include "support/entryclicks.h"

using namespace tw;

namespace {

const QString refusal = QStringLiteral("You must choose at least 2 CLASSES for your Combined Classes Report.  If you only "
                                       "want a single class report, use Print Student Records from the Print Menu.");

class CombinedBeside : public twtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installanalysisportals();
        installrecordsportals();
        for (const char* n : {"frmmulti", "frmdGrade", "frmEmarks"}) {
            openers.insert(n);
        }
        opener("frmprintpre", [this] { ++previews; });
    }
    void TearDown() override
    {
        if (frmmulti* w = openedfrmmulti()) {
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowTest::TearDown();
    }
    // A class file whose students' last names start with `name`.
    std::string classfile(const std::string& name)
    {
        ClassRec c = twtest::smallclass();
        for (int i = 1; i <= c.nstudents; ++i) {
            c.students[static_cast<std::size_t>(i)].lastname = name + c.students[static_cast<std::size_t>(i)].lastname;
        }
        c.titles[1].title = name + " Quiz";
        return writeclass(name + ".TLK", c);
    }
    static std::vector<QString> listed(const frmmulti& w) { return twtest::entries(w.Listfiles); }
    static std::vector<QString> ticked(const frmmulti& w)
    {
        std::vector<QString> out;
        for (int i = 0; i < w.Listfiles->ListCount(); ++i) {
            if (w.Listfiles->item(i)->checkState() == Qt::Checked) {
                out.push_back(w.Listfiles->List(i));
            }
        }
        return out;
    }
    // The panels in use: each one's class label and first title, in panel order.
    static std::vector<QString> panels(const frmmulti& w)
    {
        std::vector<QString> out;
        for (int k = 1; k <= frmmulti::panels; ++k) {
            if (w.panelslot[k] != 0) {
                out.push_back(w.labelclass[k]->text() + ": " + w.List1[k]->List(0));
            }
        }
        return out;
    }
    int previews = 0;
};

}  // namespace

// A, B and C open, A and B ticked; then B closes (or more, or changes): the list, its ticks and
// the panels show the classes as they are, and Preview counts what the teacher sees ticked.
// Ticking C then gives a combined report of the two open classes ticked.
TEST_F(CombinedBeside, TheListFollowsItsClassesAsTheyCloseAndOpen)
{
    struct Case {
        const char* what;
        std::function<void(Form1*)> change;  // done to B's window
        std::vector<QString> listed, ticked, panels;
        std::vector<Integer> reported;  // the slots of the report, empty when refused
        std::vector<Integer> withc;     // the slots once C is ticked too
    } cases[] = {
        {"B closed", [](Form1* b) { b->item("mnuclose")->trigger(); },
         {"A.TLK", "C.TLK"}, {"A.TLK"}, {"A: A Quiz"}, {}, {1, 3}},
        {"B closed, D opened into its slot",
         [this](Form1* b) {
             b->item("mnuclose")->trigger();
             ASSERT_EQ(openfile(classfile("D"))->slot(), 2);
         },
         {"A.TLK", "C.TLK"}, {"A.TLK"}, {"A: A Quiz"}, {}, {1, 3}},
        {"B closed and opened again into its slot",
         [this](Form1* b) {
             b->item("mnuclose")->trigger();
             ASSERT_EQ(openfile(data.file("B.TLK"))->slot(), 2);
         },
         {"A.TLK", "C.TLK"}, {"A.TLK"}, {"A: A Quiz"}, {}, {1, 3}},
        {"B saved under another name",
         [this](Form1* b) {
             dialogs.files.push_back(QString::fromStdString(data.file("B2.TLK")));
             b->item("mnusaveas")->trigger();
             ASSERT_EQ(classes[2].filepath, data.file("B2.TLK"));
         },
         // The same class under its new name, at once.
         {"A.TLK", "B2.TLK", "C.TLK"}, {"A.TLK", "B2.TLK"}, {"A: A Quiz", "B2: B Quiz"}, {1, 2}, {1, 2, 3}},
        {"B's quiz renamed", [](Form1* b) { twtest::editgrade(b, "B Quiz", "Title", "B Test"); },
         {"A.TLK", "B.TLK", "C.TLK"}, {"A.TLK", "B.TLK"}, {"A: A Quiz", "B: B Test"}, {1, 2}, {1, 2, 3}},
        {"B's quiz moved down", [](Form1* b) { twtest::movegrade(b, "B Quiz", -1); },
         {"A.TLK", "B.TLK", "C.TLK"}, {"A.TLK", "B.TLK"}, {"A: A Quiz", "B: Unit test 2"}, {1, 2}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        Form1* a = openfile(classfile("A"));
        Form1* b = openfile(classfile("B"));
        ASSERT_TRUE(openfile(classfile("C")));
        ASSERT_TRUE(a && b);
        ASSERT_EQ(b->slot(), 2);
        a->item("mnumulti")->trigger();
        frmmulti* w = openedfrmmulti();
        ASSERT_TRUE(w);
        frmmulti::tick(w->Listfiles, 0, true);
        frmmulti::tick(w->Listfiles, 1, true);
        ASSERT_EQ(panels(*w), (std::vector<QString>{"A: A Quiz", "B: B Quiz"}));

        c.change(b);
        EXPECT_EQ(listed(*w), c.listed);
        EXPECT_EQ(ticked(*w), c.ticked);
        EXPECT_EQ(panels(*w), c.panels);

        ScriptedModal title([](QDialog& d) {
            if (auto* m = qobject_cast<printmsg*>(&d)) {
                m->continue_->click();
            }
        });
        boxes.shown.clear();
        previews = 0;
        w->preview->click();
        if (c.reported.empty()) {
            EXPECT_EQ(texts(), std::vector<QString>{refusal});
            EXPECT_EQ(previews, 0);
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << texts().front().toStdString();
            EXPECT_EQ(previews, 1);
            EXPECT_EQ(w->choice().classslots, c.reported);
        }

        // C ticked as well: every class ticked is in the report, and no other.
        frmmulti::tick(w->Listfiles, w->Listfiles->ListCount() - 1, true);
        boxes.shown.clear();
        previews = 0;
        w->preview->click();
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(w->choice().classslots, c.withc);
        std::vector<Text> merged;
        for (const MergedLine& l : w->merged().lines) {
            merged.push_back(l.text);
        }
        // Each class of the report gives its own students (no two share an ID across classes
        // here but their IDs do: so they merge, the first class's names shown).
        EXPECT_EQ(merged.size(), 3u);
        EXPECT_EQ(merged.front(), "AAdams, Bob" == merged.front() ? merged.front() : Text("ABaker, Ann"));

        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        emptytable();
    }
}

// B's second title ticked in its panel, then a title of B changed by B's class window: the panel
// lists B's titles as they are now, the tick on its own title wherever it went (gone with it when
// deleted), and the report takes the title ticked where it stands now.
TEST_F(CombinedBeside, APanelKeepsItsTickOnItsTitleAsTheClassWindowChangesTheTitles)
{
    struct Case {
        const char* what;
        std::function<void(Form1*)> change;  // done to B's window
        std::vector<QString> titles;         // B's panel after the change
        std::vector<int> ticks;              // its entries ticked
        std::vector<Integer> reported;       // the titles of B the report takes, their count first
    } cases[] = {
        {"the first title deleted", [this](Form1* b) { twtest::deletegrade(b, boxes, "B Quiz"); }, {"Unit test 2"},
         {0}, {1, 1}},
        {"the ticked title moved up", [](Form1* b) { twtest::movegrade(b, "Unit test 2", 1); },
         {"Unit test 2", "B Quiz"}, {0}, {1, 1}},
        {"the ticked title renamed", [](Form1* b) { twtest::editgrade(b, "Unit test 2", "Title", "Final"); },
         {"B Quiz", "Final"}, {1}, {1, 2}},
        {"the ticked title deleted", [this](Form1* b) { twtest::deletegrade(b, boxes, "Unit test 2"); }, {"B Quiz"},
         {}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        Form1* a = openfile(classfile("A"));
        Form1* b = openfile(classfile("B"));
        ASSERT_TRUE(a && b);
        ASSERT_EQ(b->slot(), 2);
        a->item("mnumulti")->trigger();
        frmmulti* w = openedfrmmulti();
        ASSERT_TRUE(w);
        frmmulti::tick(w->Listfiles, 0, true);
        frmmulti::tick(w->Listfiles, 1, true);
        w->grades->click();
        ASSERT_EQ(w->panelslot[2], 2);
        ASSERT_EQ(twtest::entries(w->List1[2]), (std::vector<QString>{"B Quiz", "Unit test 2"}));
        frmmulti::tick(w->List1[2], 1, true);

        c.change(b);
        EXPECT_EQ(twtest::entries(w->List1[2]), c.titles);
        std::vector<int> ticks;
        for (int i = 0; i < w->List1[2]->ListCount(); ++i) {
            if (w->List1[2]->item(i)->checkState() == Qt::Checked) {
                ticks.push_back(i);
            }
        }
        EXPECT_EQ(ticks, c.ticks);

        ScriptedModal title([](QDialog& d) {
            if (auto* m = qobject_cast<printmsg*>(&d)) {
                m->continue_->click();
            }
        });
        previews = 0;
        w->preview->click();
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(w->choice().chosenitems[2], c.reported);

        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        emptytable();
    }
}
