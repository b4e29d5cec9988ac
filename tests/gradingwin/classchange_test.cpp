// The weight and points editors while the class changes in other windows: each row follows its own
// title, each window works on its own class whichever is in front, and a class that closes asks
// an editor holding typed values first.
#include "core/classwatch.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/frmweights.h"
#include "gradingwintest.h"
#include "platform/listbox.h"
#include "records/frmdgrade.h"
#include "records/install.h"

namespace {

using namespace tw;
using namespace twtest;

const char* const cancelquestion = "Data has been changed. Are you sure you want to CANCEL?";

class ClassChangeTest : public GradingWinTest {
protected:
    void SetUp() override
    {
        GradingWinTest::SetUp();
        installrecordsportals();
        openers.insert("frmdGrade");
    }

    // RMQ 20.5, WL 19.5, PTT 30, VP 20, WCQ 10 and MV (extra credit) 2.25, under item weights.
    static ClassRec six()
    {
        ClassRec c = gradedclass({{"Q ", 100, "20.5"},
                                  {"L ", 100, "19.5"},
                                  {"T ", 100, "30"},
                                  {"P ", 100, "20"},
                                  {"Q ", 100, "10"},
                                  {"X ", 100, "2.25"}},
                                 {{"80", "90", "70", "60", "50", "100"}, {"70", "60", "50", "40", "30", "20"}},
                                 snap(0));
        const char* names[] = {"RMQ", "WL", "PTT", "VP", "WCQ", "MV"};
        for (int t = 1; t <= 6; ++t) {
            c.titles[static_cast<std::size_t>(t)].title = names[t - 1];
        }
        c.weightmethod = 0;
        return c;
    }

    // Records > Delete Grades (or Edit Order of Grade Title), driven through its list and buttons.
    void deletetitle(Form1* w, int row)
    {
        ScriptedModal modal([&](QDialog& d) {
            auto* f = dynamic_cast<frmdGrade*>(&d);
            ASSERT_TRUE(f);
            f->List1->setCurrentRow(row - 1);
            boxes.answer(mb::OK);
            f->deletebt->click();
            f->exitbt->click();
        });
        w->command("mnuDMarks");
    }
    void movedown(Form1* w, int row)
    {
        ScriptedModal modal([&](QDialog& d) {
            auto* f = dynamic_cast<frmdGrade*>(&d);
            ASSERT_TRUE(f);
            f->List1->setCurrentRow(row - 1);
            f->down->click();
            f->exitbt->click();
        });
        w->command("mnureorder");
    }

    static std::vector<std::string> titles(const ClassRec& c)
    {
        std::vector<std::string> out;
        for (int t = 1; t <= c.ntitles; ++t) {
            out.push_back(std::string(trim(c.titles[static_cast<std::size_t>(t)].title)));
        }
        return out;
    }
    static std::vector<QString> weightsof(const ClassRec& c)
    {
        std::vector<QString> out;
        for (int t = 1; t <= c.ntitles; ++t) {
            out.push_back(shown(c.titles[static_cast<std::size_t>(t)].weight));
        }
        return out;
    }
};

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
        if (k.remove) {
            deletetitle(w, k.row);
        } else {
            movedown(w, k.row);
        }
        boxes.shown.clear();
        // The first click after the change shows the rows as they now are and does nothing else.
        click(p->exit);
        ASSERT_TRUE(alive);
        EXPECT_EQ(column(p->grdgrade, 0), k.rows);
        EXPECT_EQ(column(p->grdgrade, 3), k.weights);
        if (*k.note) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromLatin1(k.note))) << boxes.shown[0].text.toStdString();
            EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(noteteacher));
        } else {
            EXPECT_TRUE(boxes.shown.empty());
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
    deletetitle(w, 1);
    boxes.shown.clear();
    click(p->exit);  // shows the rows as they now are
    EXPECT_EQ(column(p->grdgrade, 0), (std::vector<QString>{"WL", "PTT", "VP", "WCQ", "MV"}));
    EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"Y", "Y", "Y", "Y", "Y"}));
    EXPECT_EQ(p->totals->text(), "400");
    EXPECT_EQ(p->extra->text(), "100");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("RMQ: N")) << boxes.shown[0].text.toStdString();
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

}  // namespace
