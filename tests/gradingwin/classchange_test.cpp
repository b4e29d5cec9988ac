// The weight and points editors while the class changes in other windows: each row follows its own
// title, each window works on its own class whichever is in front, and a class that closes asks
// an editor holding typed values first.
#include <QComboBox>
#include <algorithm>

#include "core/classwatch.h"
#include "grading/categories.h"
#include "gradingwin/frmdropgrade.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmroundoff.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/frmweights.h"
#include "titlechanges.h"
#include "platform/listbox.h"
#include "records/frmdgrade.h"
#include "records/frmemarks.h"
#include "records/install.h"
#include "support/keyboard.h"

namespace {

using namespace tw;
using namespace twtest;

const char* const cancelquestion = "Data has been changed. Are you sure you want to CANCEL?";

using ClassChangeTest = TitleChangeTest;

// The weights editor left open while titles are deleted or moved in Records: its rows follow
// their titles, a value typed for a deleted title is dropped with a word, and Continue stores each
// weight on its own title.
TEST_F(ClassChangeTest, WeightRowsFollowTheirTitles)
{
    struct Case {
        const char* name;
        int typedrow;        // 0: nothing typed before the change
        const char* typed;
        bool remove;         // delete `row`, else move it down one
        int row;
        std::vector<QString> rows;     // the editor's titles after the change
        std::vector<QString> weights;  // their New Wts.
        const char* note;              // the word on values dropped ("" none)
        int fixrow;
        const char* fix;               // typed into fixrow so that the total is 100
        std::vector<QString> saved;    // the weights in the file, title by title
    } cases[] = {
        {"WL deleted, nothing typed", 0, "", true, 2, {"RMQ", "PTT", "VP", "WCQ", "MV"},
         {"20.5", "30", "20", "10", "2.25"}, "", 1, "40", {"40", "30", "20", "10", "2.25"}},
        {"WL deleted after 25 typed for it", 2, "25", true, 2, {"RMQ", "PTT", "VP", "WCQ", "MV"},
         {"20.5", "30", "20", "10", "2.25"}, "WL: 25", 1, "40", {"40", "30", "20", "10", "2.25"}},
        {"PTT typed, WL deleted", 3, "35", true, 2, {"RMQ", "PTT", "VP", "WCQ", "MV"},
         {"20.5", "35", "20", "10", "2.25"}, "", 1, "35", {"35", "35", "20", "10", "2.25"}},
        {"RMQ moved below WL", 2, "24.5", false, 1, {"WL", "RMQ", "PTT", "VP", "WCQ", "MV"},
         {"24.5", "20.5", "30", "20", "10", "2.25"}, "", 2, "15.5", {"24.5", "15.5", "30", "20", "10", "2.25"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Form1* w = open(six(), std::string("W") + std::to_string(&k - cases) + ".TLK");
        ASSERT_TRUE(w);
        const int slot = w->slot();
        w->command("mnuindweights");
        auto* p = find<frmweights>("frmweights");
        ASSERT_TRUE(p);
        QPointer<frmweights> alive(p);
        if (k.typedrow) {
            type(p->grdgrade, k.typedrow, k.typed);
        }
        boxes.shown.clear();
        const std::string title = titles(classes[slot])[static_cast<std::size_t>(k.row - 1)];
        if (k.remove) {
            deletegrade(w, boxes, title.c_str());
        } else {
            movegrade(w, title.c_str(), -1);
        }
        // The rows follow as the command ends, while the editor is still behind.
        ASSERT_TRUE(alive);
        EXPECT_EQ(column(p->grdgrade, 0), k.rows);
        EXPECT_EQ(column(p->grdgrade, 3), k.weights);
        const std::vector<ShownBox> dropped = droppednotes();
        if (*k.note) {
            ASSERT_EQ(dropped.size(), 1u);
            EXPECT_TRUE(dropped[0].text.contains(QString::fromLatin1(k.note))) << dropped[0].text.toStdString();
            EXPECT_EQ(dropped[0].title, QString::fromLatin1(noteteacher));
        } else {
            EXPECT_TRUE(dropped.empty());
        }
        type(p->grdgrade, k.fixrow, k.fix);
        EXPECT_EQ(p->totals->text(), "100");
        boxes.shown.clear();
        boxes.answer(mb::Yes);  // save the weights
        ScriptedModal rounding;  // the rounding portal Continue leads to is left at once
        click(p->exit);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].text, "Do you want to save these weights?");
        const ClassRec file = readback(classes[slot].filepath);
        std::vector<std::string> want;
        for (const QString& r : k.rows) {
            want.push_back(r.toStdString());
        }
        EXPECT_EQ(titles(file), want);
        EXPECT_EQ(weightsof(file), k.saved);
        EXPECT_EQ(weightsof(classes[slot]), k.saved);
    }
}

// The points editor: a title set to N and then deleted takes its N with it; the next title keeps
// its own choice.
TEST_F(ClassChangeTest, PointsRowsFollowTheirTitles)
{
    ClassRec c = six();
    c.weightmethod = 2;
    c.weightsnapshot = snap(2);
    Form1* w = open(c, "P.TLK");
    ASSERT_TRUE(w);
    const int slot = w->slot();
    w->command("mnupoints");
    auto* p = find<frmpoints>("frmpoints");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->totals->text(), "500");
    p->grdgrade->setCol(3);
    type(p->grdgrade, 1, "N");
    EXPECT_EQ(p->grdgrade->TextMatrix(1, 3), "N");
    EXPECT_EQ(p->totals->text(), "400");
    boxes.shown.clear();
    deletegrade(w, boxes, "RMQ");
    // Followed as Delete Grades ends, behind the class window.
    EXPECT_EQ(column(p->grdgrade, 0), (std::vector<QString>{"WL", "PTT", "VP", "WCQ", "MV"}));
    EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"Y", "Y", "Y", "Y", "Y"}));
    EXPECT_EQ(p->totals->text(), "400");
    EXPECT_EQ(p->extra->text(), "100");
    const std::vector<ShownBox> dropped = droppednotes();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(dropped[0].text.contains("RMQ: N")) << dropped[0].text.toStdString();
    type(p->grdgrade, 3, "N");  // VP
    boxes.answer(mb::Yes);
    ScriptedModal rounding;
    click(p->exit);
    const ClassRec file = readback(classes[slot].filepath);
    std::vector<std::string> counted;
    for (int t = 1; t <= file.ntitles; ++t) {
        counted.push_back(std::string(trim(file.titles[static_cast<std::size_t>(t)].countin)));
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"Y", "Y", "N", "Y", "Y"}));
    EXPECT_EQ(classes[slot].countflags[3], Currency(2));
    EXPECT_EQ(classes[slot].countflags[2], Currency(1));
}

// A class closing asks an editor that holds typed values its question; No keeps the editor, what
// was typed and the class; Yes drops them and the editor closes with its class.
TEST_F(ClassChangeTest, AClosingClassAsksTheEditorsFirst)
{
    struct Case {
        const char* name;
        const char* editor;
        bool typed;
        int answer;  // to the question, when asked
        bool mayclose;
    } cases[] = {
        {"weights, nothing typed", "mnuindweights", false, 0, true},
        {"weights typed, No", "mnuindweights", true, mb::No, false},
        {"weights typed, Yes", "mnuindweights", true, mb::Yes, true},
        {"points typed, No", "mnupoints", true, mb::No, false},
        {"points typed, Yes", "mnupoints", true, mb::Yes, true},
        {"type weights, nothing typed", "mnupercent", false, 0, true},
        {"type weights typed, No", "mnupercent", true, mb::No, false},
        {"type weights typed, Yes", "mnupercent", true, mb::Yes, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Form1* w = open(six(), std::string("C") + std::to_string(&k - cases) + ".TLK");
        ASSERT_TRUE(w);
        const int slot = w->slot();
        w->command(k.editor);
        FlexGrid* g = nullptr;
        QPointer<GradingPortal> p;
        int row = 2, col = 3;  // the cell typed in
        if (auto* e = find<frmweights>("frmweights")) {
            g = e->grdgrade;
            p = e;
        } else if (auto* e2 = find<frmpoints>("frmpoints")) {
            g = e2->grdgrade;
            g->setCol(3);
            p = e2;
        } else if (auto* e3 = find<frmpercents>("frmpercents")) {
            g = e3->typegrid;
            p = e3;
            col = 5;
            for (row = 1; row < g->Rows() && g->TextMatrix(row, 3) == "0"; ++row) {
            }
            ASSERT_LT(row, g->Rows()) << "no type in use";
            g->setCol(col);
        }
        ASSERT_TRUE(p);
        if (k.typed) {
            type(g, row, std::string(k.editor) == "mnupoints" ? "N" : "7");
        }
        const QString typedtext = g->TextMatrix(row, col);
        boxes.shown.clear();
        if (k.answer) {
            boxes.answer(k.answer);
        }
        // Another class's closing does not ask.
        EXPECT_TRUE(maycloseclass(slot == 1 ? 2 : 1));
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(maycloseclass(slot), k.mayclose);
        if (k.answer) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, cancelquestion);
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
        if (!k.mayclose) {
            ASSERT_TRUE(p);
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(g->TextMatrix(row, col), typedtext);
            // The teacher then types nothing more and lets the class go.
            boxes.answer(mb::Yes);
            EXPECT_TRUE(maycloseclass(slot));
        }
        boxes.shown.clear();
        closeclasswindows(slot);
        EXPECT_TRUE(boxes.shown.empty()) << "closing with the class asks nothing";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(p) << "the editor closed with its class";
        EXPECT_FALSE(findportal("frmtotals"));
        EXPECT_FALSE(findportal("frmoptions")) << "nothing is led to";
        EXPECT_FALSE(findportal("frmroundoff"));
    }
}

// An editor opened on one class works on it while another is in front: the class in front stays
// current, and the weights go into the editor's own class.
TEST_F(ClassChangeTest, AnEditorWorksOnItsOwnClassBehindAnother)
{
    Form1* a = open(six(), "A.TLK");
    ASSERT_TRUE(a);
    const int sa = a->slot();
    a->command("mnuindweights");
    auto* p = find<frmweights>("frmweights");
    ASSERT_TRUE(p);
    ClassRec other = six();
    for (GradeTitleRec& t : other.titles) {
        t.weight = Currency();
    }
    Form1* b = open(other, "B.TLK");
    ASSERT_TRUE(b);
    const int sb = b->slot();
    ASSERT_NE(sa, sb);
    ASSERT_EQ(curclass, sb);
    click(p->equal);
    EXPECT_EQ(curclass, sb);
    boxes.answer(mb::Yes);
    ScriptedModal rounding;
    click(p->exit);
    EXPECT_EQ(curclass, sb) << "only the frame makes a class current";
    EXPECT_EQ(weightsof(classes[sa]), (std::vector<QString>{"20", "20", "20", "20", "20", "2.25"}));
    EXPECT_EQ(weightsof(readback(classes[sa].filepath)), weightsof(classes[sa]));
    EXPECT_EQ(weightsof(classes[sb]), (std::vector<QString>{"0", "0", "0", "0", "0", "0"}));
    // The rounding portal Continue led to was opened on A as well.
    ASSERT_FALSE(rounding.shown.empty());
    EXPECT_EQ(rounding.shown.back(), "frmroundoff");
}

// The points editor left open while a title's maximum or type is changed in Edit Grades by Title:
// back in front it shows the title as it is now, its totals are the class's, and what Continue
// hands on to the averages on screen is computed from the class as it is.
TEST_F(ClassChangeTest, PointsShowTheTitlesAsTheyAreNow)
{
    struct Case {
        const char* name;
        int row;
        void (*change)(Form1*);  // Edit Grades by Title on the title of `row`
        const char* type;  // the row's type and maximum shown after the change
        const char* max;
        const char* totals;
        const char* extra;
    } cases[] = {
        {"maximum 100 to 150", 1, [](Form1* w) { editgrade(w, "Plate Tectonics Test", "mvalue", "150"); }, "T ", "150", "200", "5"},
        {"type L to X", 2, [](Form1* w) { edittype(w, "Rock Lab", "X    -  Extra Credit"); }, "X ", "30", "120", "35"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClassRec c = gradedclass({{"T ", 100}, {"L ", 30}, {"Q ", 20}, {"X ", 5}},
                                 {{"95", "27", "18", "4"}, {"70", "20", "10", "0"}}, snap(2));
        const char* names[] = {"Plate Tectonics Test", "Rock Lab", "Quiz", "Bonus"};
        for (int t = 1; t <= 4; ++t) {
            c.titles[static_cast<std::size_t>(t)].title = names[t - 1];
        }
        c.weightmethod = 2;
        Form1* w = open(c, std::string("PT") + std::to_string(&k - cases) + ".TLK");
        ASSERT_TRUE(w);
        const int slot = w->slot();
        w->command("mnupoints");
        auto* p = find<frmpoints>("frmpoints");
        ASSERT_TRUE(p);
        ASSERT_TRUE(activate(p));
        EXPECT_EQ(p->totals->text(), "150");
        k.change(w);
        // Followed as the command ends, behind the class window; coming back changes nothing.
        for (const char* when : {"behind", "back in front"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(p->grdgrade->TextMatrix(k.row, 1), k.type);
            EXPECT_EQ(p->grdgrade->TextMatrix(k.row, 2), k.max);
            EXPECT_EQ(p->totals->text(), k.totals);
            EXPECT_EQ(p->extra->text(), k.extra);
            if (std::string(when) == "behind") {
                backto(p);
            }
        }
        // Continue, then Screen in the rounding portal: the first student's points and average.
        ScriptedModal rounding([&](QDialog& d) {
            if (auto* r = dynamic_cast<frmroundoff*>(&d)) {
                click(r->continue_);
            }
        });
        click(p->exit);
        auto* a = find<frmscrnavg>("frmscrnavg");
        ASSERT_TRUE(a);
        click(a->nextt);
        // The reference: every counted mark earned, out of the counted maxima that are not extra
        // credit, as the class has them now.
        const ClassRec& now = classes[slot];
        long long earned = 0, possible = 0;
        for (int t = 1; t <= now.ntitles; ++t) {
            const GradeTitleRec& ti = now.titles[static_cast<std::size_t>(t)];
            earned += std::stoll(now.students[1].grades[static_cast<std::size_t>(t)]);
            if (trim(ti.itemtype) != "X") {
                possible += ti.maxscore;
            }
        }
        EXPECT_EQ(a->average->text(), QString::asprintf("%lld.00/ %lld  %.2f", earned, possible,
                                                        100.0 * static_cast<double>(earned) /
                                                            static_cast<double>(possible)));
        a->close();
    }
}

// The item-weights editor left open while a project is renamed and made extra credit: back in
// front it shows the new name and type and the totals the class gives, and Continue refuses a
// regular total that is not 100 instead of storing it.
TEST_F(ClassChangeTest, ItemWeightsShowTheTitlesAsTheyAreNow)
{
    Form1* w = open(six(), "IW.TLK");
    ASSERT_TRUE(w);
    const int slot = w->slot();
    w->command("mnuindweights");
    auto* p = find<frmweights>("frmweights");
    ASSERT_TRUE(p);
    ASSERT_TRUE(activate(p));
    EXPECT_EQ(p->totals->text(), "100");
    editgrade(w, "VP", "Title", "Volcano Project");
    edittype(w, "Volcano Project", "X    -  Extra Credit");
    ASSERT_EQ(classes[slot].titles[4].title, "Volcano Project");
    // Followed as the command ends, behind the class window; coming back changes nothing.
    for (const char* when : {"behind", "back in front"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(column(p->grdgrade, 0),
                  (std::vector<QString>{"RMQ", "WL", "PTT", "Volcano Project", "WCQ", "MV"}));
        EXPECT_EQ(column(p->grdgrade, 1), (std::vector<QString>{"Q ", "L ", "T ", "X ", "Q ", "X "}));
        EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"20.5", "19.5", "30", "20", "10", "2.25"}));
        EXPECT_EQ(p->totals->text(), "80");
        EXPECT_EQ(p->extra->text(), "22.25");
        if (std::string(when) == "behind") {
            backto(p);
        }
    }
    boxes.shown.clear();
    click(p->exit);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "The weights, excluding 'Extra Credit', must equal 100");
    EXPECT_TRUE(p->isVisible());
    const ClassRec file = readback(classes[slot].filepath);
    EXPECT_EQ(weightsof(file), (std::vector<QString>{"20.5", "19.5", "30", "20", "10", "2.25"}));
}

// The type-weights editor left open while the only project is deleted: back in front Project
// has no items, Equal shares the 100 over the types that still have titles, and nothing is
// stored on Project.
TEST_F(ClassChangeTest, TypeWeightsCountTheTitlesAsTheyAreNow)
{
    std::array<Text, 27> codes;
    catcodes(codes);
    auto row = [&](const char* code) {
        for (int t = 1; t <= 26; ++t) {
            if (trim(codes[static_cast<std::size_t>(t)]) == code) {
                return t;
            }
        }
        ADD_FAILURE() << "no type " << code;
        return 0;
    };
    ClassRec c = six();
    c.weightmethod = 1;
    c.weightsnapshot = snap(1);
    for (const char* code : {"Q", "L", "T", "P"}) {
        c.typeweights[static_cast<std::size_t>(row(code))] = Currency(25);
    }
    Form1* w = open(c, "TW.TLK");
    ASSERT_TRUE(w);
    const int slot = w->slot();
    w->command("mnupercent");
    auto* p = find<frmpercents>("frmpercents");
    ASSERT_TRUE(p);
    ASSERT_TRUE(activate(p));
    const int project = row("P");
    EXPECT_EQ(p->typegrid->TextMatrix(project, 3), "1");
    deletegrade(w, boxes, "VP");  // the only project
    // Counted again as Delete Grades ends, behind the class window.
    EXPECT_EQ(p->typegrid->TextMatrix(project, 3), "0");
    EXPECT_EQ(p->typegrid->TextMatrix(project, 1), "");
    backto(p);
    click(p->equal);
    // 100 shared in whole percents over quizzes, labs and tests; the last of them in the
    // grid's order takes what is left.
    std::vector<int> used = {row("Q"), row("L"), row("T")};
    std::sort(used.begin(), used.end());
    for (int t = 1; t <= 26; ++t) {
        SCOPED_TRACE(t);
        const char* want = t == used[2] ? "34" : (t == used[0] || t == used[1]) ? "33" : "0";
        EXPECT_EQ(p->typegrid->TextMatrix(t, 5), want);
    }
    EXPECT_EQ(p->totals->text(), "100");
    boxes.answer(mb::Yes);
    {
        ScriptedModal rounding;
        click(p->exit);
    }
    EXPECT_EQ(classes[slot].typeweights[static_cast<std::size_t>(project)], Currency());
    // Opened again: the total is the 100 Continue stored.
    w->command("mnupercent");
    auto* again = find<frmpercents>("frmpercents");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->typegrid->TextMatrix(project, 5), "0");
    EXPECT_EQ(again->totals->text(), "100");
}

// The drop-by-type window behind the item-weights editor while a quiz stops being droppable:
// Continue reads the types that may be dropped as they are now, each with its own choice.
TEST_F(ClassChangeTest, DropTypesAreTheDroppableTitlesAsTheyAreNow)
{
    ClassRec c = gradedclass({{"T ", 100, "50", "Y"}, {"Q ", 100, "25", "Y"}, {"Q ", 100, "25", "N"},
                              {"E ", 100, "0"}},
                             {{"80", "70", "60", "50"}}, snap(0));
    Form1* w = open(c, "DT.TLK");
    ASSERT_TRUE(w);
    const int slot = w->slot();
    w->command("mnuindweights");
    auto* p = find<frmweights>("frmweights");
    ASSERT_TRUE(p);
    click(p->droptype);
    frmdropgrade* d = p->dropwindow();
    ASSERT_TRUE(d);
    ASSERT_EQ(column(d->typegrid, 1), (std::vector<QString>{"Q ", "T "}));
    type(d->typegrid, 1, "y");
    type(d->typegrid, 2, "y");
    EXPECT_EQ(column(d->typegrid, 3), (std::vector<QString>{"Y", "Y"}));
    ASSERT_TRUE(activate(p));
    editgrade(w, "Item 2", "dropyn", "N");
    ASSERT_EQ(trim(classes[slot].titles[2].dropyn), "N");
    // The drop window follows as the command ends: quizzes have nothing to drop any more.
    EXPECT_EQ(column(d->typegrid, 1), (std::vector<QString>{"T "}));
    EXPECT_EQ(column(d->typegrid, 3), (std::vector<QString>{"Y"}));
    backto(p);
    boxes.answer(mb::Yes);
    ScriptedModal rounding;
    click(p->exit);
    EXPECT_EQ(rounding.shown, std::vector<QString>{"frmroundoff"});
    // Quizzes (type 10) have no title to drop any more; tests (12) keep their Y.
    EXPECT_EQ(classes[slot].dropflags[10], Currency());
    EXPECT_EQ(classes[slot].dropflags[12], Currency(2));
}

}  // namespace
