// Each grading window keeps what it was opened with: the method an editor sets up, where the
// summary's Continue leads, its class's students. Between its opening and its Continue the teacher
// opens another class, opens and cancels an editor on it, or cancels the wizard; what the window
// stores, and the window it leads to, stay those of its own opening.
#include <QFile>

#include "gradingwin/frmoptions.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmroundoff.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/frmtotals.h"
#include "gradingwin/frmweights.h"
#include "gradingwintest.h"
#include "mainwindow/frmwizard.h"
#include "mainwindow/install.h"
#include "platform/listbox.h"
#include "records/install.h"
#include "support/keyboard.h"

namespace {

using namespace tw;
using namespace twtest;

// What the teacher does between the editor's opening on A and its Continue.
enum class Between {
    openB,    // opens class B, graded by another method
    cancelB,  // on B (open before), opens an editor of another method and cancels it
    wizard,   // File > New > Use the Wizard, cancelled
};

struct EditorCase {
    const char* name;
    const char* menu;           // A's Make Up Grades item
    std::string asnapshot;      // A's scheme before
    std::string bsnapshot;      // B's scheme
    std::function<void(Form1* b)> cancelonb;  // opens an editor on B and cancels it
    Between between;
    const char* question;       // the save question Continue asks
    Integer method;             // A's method after Continue
    std::string snapshot;       // A's scheme after Continue, in memory and in its file
};

std::string repeat(const char* s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

class OpenedWith : public GradingWinTest {
protected:
    void SetUp() override
    {
        GradingWinTest::SetUp();
        installmainwindowportals();
        installrecordsportals();
        for (const char* n : {"frmpassword", "frmWizard", "frmclassinfo", "printerfont", "printersetup", "frmtxt",
                              "frmAdd", "frmEdit", "frmdelete", "frmstudents", "frmMarks", "frmdGrade",
                              "frmEmarks", "frmEMarksS", "frmMgrade", "frminfo", "frmsingles", "FRMROLLBOOK"}) {
            openers.insert(n);
        }
    }

public:
    // The shown grading window of that name on a slot's class.
    static GradingPortal* on(const char* name, int slot)
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* g = qobject_cast<GradingPortal*>(w);
            if (g && g->isVisible() && g->objectName() == QLatin1String(name) && g->slot() == slot) {
                return g;
            }
        }
        return nullptr;
    }

    static int shown(const char* name)
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            n += w->isVisible() && w->objectName() == QLatin1String(name);
        }
        return n;
    }

    // The wizard opened from a class window's File > New and cancelled.
    void cancelwizard(Form1* w)
    {
        ScriptedModal modal([](QDialog& d) {
            auto* z = qobject_cast<frmWizard*>(&d);
            ASSERT_TRUE(z);
            z->cmdCancel->click();
        });
        w->command("mnuwizard");
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmWizard"});
    }

    // An editor opened from B's menu and left by its Cancel.
    static void cancelmenueditor(Form1* b, const char* menu, const char* editor)
    {
        b->command(menu);
        GradingPortal* e = on(editor, b->slot());
        ASSERT_TRUE(e) << editor << " did not open on B";
        auto* cancel = e->findChild<QPushButton*>("cancel");
        ASSERT_TRUE(cancel);
        cancel->click();
        QApplication::processEvents();
        EXPECT_FALSE(on(editor, b->slot()));
    }
};

// ---- the grading method ---------------------------------------------------------------------------

class EditorMethod : public OpenedWith, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(EditorMethod, ContinueStoresTheMethodOfItsOpeningAndGoesOnToRounding)
{
    const EditorCase& k = GetParam();
    ClassRec ca = gradedclass({{"T ", 100, "60"}, {"Q ", 50, "40"}}, {{"80", "40"}, {"70", "45"}}, k.asnapshot);
    ca.oldpercents = "0\r0\r0\r0\r0\r0\r0\r0\r0\r60\r0\r40";
    ClassRec cb = gradedclass({{"T ", 100, "50"}, {"Q ", 100, "50"}}, {{"90", "90"}}, k.bsnapshot);
    cb.oldpercents = "0\r0\r0\r0\r0\r0\r0\r0\r0\r50\r0\r50";
    Form1* a = open(ca, "A.TLK");
    ASSERT_TRUE(a);
    const int aslot = a->slot();
    Form1* b = nullptr;
    if (k.between != Between::openB) {
        b = open(cb, "B.TLK");
        ASSERT_TRUE(b);
    }
    const std::string apath = data.file("A.TLK");
    const std::string bpath = data.file("B.TLK");

    a->command(k.menu);
    auto* editor = on(k.menu == std::string("mnuindweights") ? "frmweights"
                      : k.menu == std::string("mnupercent")  ? "frmpercents"
                                                             : "frmpoints",
                      aslot);
    ASSERT_TRUE(editor) << "the editor did not open on A";

    switch (k.between) {
    case Between::openB:
        b = open(cb, "B.TLK");
        ASSERT_TRUE(b);
        break;
    case Between::cancelB:
        k.cancelonb(b);
        break;
    case Between::wizard:
        cancelwizard(b);
        break;
    }
    ASSERT_FALSE(HasFailure());
    const int bslot = b->slot();
    const Integer bmethod = classes[bslot].weightmethod;
    const std::string bfile = slurp(bpath);

    // Back in A's editor: the weights filled in (the points as they are), then Continue.
    ASSERT_TRUE(activate(frame.get()));
    ASSERT_TRUE(activate(editor));
    if (auto* w = dynamic_cast<frmweights*>(editor)) {
        QTest::mouseClick(w->equal, Qt::LeftButton);
    } else if (auto* p = dynamic_cast<frmpercents*>(editor)) {
        QTest::mouseClick(p->equal, Qt::LeftButton);
    }
    boxes.answer(mb::Yes);
    std::vector<QString> modals;
    bool normalform = false;
    {
        ScriptedModal modal([&](QDialog& d) {
            if (auto* r = dynamic_cast<frmroundoff*>(&d)) {
                EXPECT_EQ(r->slot(), aslot);
                normalform = r->framecontinue->isVisibleTo(r) && !r->frameprint->isVisibleTo(r);
            }
            // Whatever opened is left: Cancel, or the summary's own way out.
            auto* out = d.findChild<QPushButton*>("cancel");
            (out ? out : d.findChild<QPushButton*>("exit"))->click();
        });
        QTest::mouseClick(editor->findChild<QPushButton*>("exit"), Qt::LeftButton);
        modals = modal.shown;
    }

    EXPECT_EQ(texts(), std::vector<QString>{QString::fromLatin1(k.question)});
    EXPECT_EQ(modals, std::vector<QString>{"frmroundoff"});
    EXPECT_TRUE(normalform) << "Rounding opened as from the summary";
    const ClassRec& c = classes[aslot];
    EXPECT_EQ(c.weightmethod, k.method);
    EXPECT_EQ(c.weightsnapshot, k.snapshot);
    const ClassRec stored = readback(apath);
    EXPECT_EQ(stored.weightsnapshot, k.snapshot);
    // The weights or points are saved: their state says so.
    EXPECT_EQ(k.method == 1 ? c.typestate : c.itemstate, 2);
    if (k.method == 2) {
        EXPECT_EQ(stored.titles[1].countin, "Y");
        EXPECT_EQ(stored.titles[2].countin, "Y");
    }
    // B as it was.
    EXPECT_EQ(classes[bslot].weightmethod, bmethod);
    EXPECT_EQ(slurp(bpath), bfile);
}

const std::string itemsnap = " 0, 0, 0,0, 0" + repeat(", 0", 26);
const std::string typesnap = " 1, 0, 0, 0, 0" + repeat(", 0", 26);
const std::string pointssnap = " 2,0,0,0,0" + repeat(",0", 26);

void cancelpercents(Form1* b);
void cancelpoints(Form1* b);
void cancelsummaryweights(Form1* b);

const EditorCase editorcases[] = {
    // A graded by item weights: Use Points.
    {"PointsAnotherClassOpened", "mnupoints", snap(0), snap(1), {}, Between::openB,
     "Do you want to save these points", 2, pointssnap},
    {"PointsTypeWeightsCancelledOnB", "mnupoints", snap(0), snap(0), cancelpercents, Between::cancelB,
     "Do you want to save these points", 2, pointssnap},
    {"PointsWizardCancelled", "mnupoints", snap(0), snap(0), {}, Between::wizard,
     "Do you want to save these points", 2, pointssnap},
    // A graded by points: Assign Weights by Type.
    {"TypeWeightsAnotherClassOpened", "mnupercent", pointsnapshot(2), snap(0), {}, Between::openB,
     "Do you want to save these weights?", 1, typesnap},
    {"TypeWeightsPointsCancelledOnB", "mnupercent", pointsnapshot(2), snap(0), cancelpoints, Between::cancelB,
     "Do you want to save these weights?", 1, typesnap},
    {"TypeWeightsWizardCancelled", "mnupercent", pointsnapshot(2), snap(0), {}, Between::wizard,
     "Do you want to save these weights?", 1, typesnap},
    // A graded by type weights: Assign Weights to Individual Items.
    {"ItemWeightsClassWithoutSchemeOpened", "mnuindweights", snap(1), "", {}, Between::openB,
     "Do you want to save these weights?", 0, itemsnap},
    {"ItemWeightsSummaryEditorCancelledOnB", "mnuindweights", snap(1), snap(0), cancelsummaryweights,
     Between::cancelB, "Do you want to save these weights?", 0, itemsnap},
    {"ItemWeightsWizardCancelled", "mnuindweights", snap(1), snap(0), {}, Between::wizard,
     "Do you want to save these weights?", 0, itemsnap},
};

void cancelpercents(Form1* b)
{
    OpenedWith::cancelmenueditor(b, "mnupercent", "frmpercents");
}

void cancelpoints(Form1* b)
{
    OpenedWith::cancelmenueditor(b, "mnupoints", "frmpoints");
}

// B's Use Current Weights/Rounding Settings, Change Weights, and the editor cancelled.
void cancelsummaryweights(Form1* b)
{
    ScriptedModal modal([](QDialog& d) {
        if (auto* o = dynamic_cast<frmoptions*>(&d)) {
            o->Change1->click();
        }
    });
    opcode = 82;
    b->command("mnuoptions");
    GradingPortal* e = OpenedWith::on("frmweights", b->slot());
    ASSERT_TRUE(e);
    static_cast<frmweights*>(e)->cancel->click();
    QApplication::processEvents();
}

void PrintTo(const EditorCase& k, std::ostream* os)
{
    *os << k.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorMethod, ::testing::ValuesIn(editorcases),
                         [](const ::testing::TestParamInfo<EditorCase>& i) { return std::string(i.param.name); });

// ---- where the summary's Continue leads -------------------------------------------------------------

struct LeadCase {
    const char* name;
    const char* amenu;   // how the summary on A was opened
    const char* bmenu;   // the summary opened on B meanwhile and left
    const char* change;  // the summary's way to the window left open: Change1 or Change2
    bool printer;        // A's Continue leads to the Printer Portal (else the screen averages)
};

void PrintTo(const LeadCase& k, std::ostream* os)
{
    *os << k.name;
}

class ContinueLeads : public OpenedWith, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(ContinueLeads, ToWhereTheSummaryOfItsOpeningLed)
{
    const LeadCase& k = GetParam();
    Form1* a = open(gradedclass({{"T ", 100, "60"}, {"Q ", 100, "40"}}, {{"80", "90"}}, snap(0)), "A.TLK");
    Form1* b = open(gradedclass({{"T ", 100, "50"}, {"Q ", 100, "50"}}, {{"70", "60"}}, snap(0)), "B.TLK");
    ASSERT_TRUE(a && b);
    const int aslot = a->slot();
    struct Printed {
        Integer mode;
        int slot;
        bool operator==(const Printed&) const = default;
    };
    std::vector<Printed> printed;
    opener("frmprintall", [&] { printed.push_back({printmode, workslot()}); });

    // On A: the summary, then Change Weights or Change Rounding.
    {
        ScriptedModal modal([&](QDialog& d) {
            if (dynamic_cast<frmoptions*>(&d)) {
                d.findChild<QPushButton*>(k.change)->click();
            }
        });
        a->command(k.amenu);
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmoptions"});
    }
    GradingPortal* left = on(std::string(k.change) == "Change1" ? "frmweights" : "frmroundoff", aslot);
    ASSERT_TRUE(left);
    // On B: the summary of the other menu, left by Cancel.
    {
        ScriptedModal modal([&](QDialog& d) {
            if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                o->exit->click();
            }
        });
        b->command(k.bmenu);
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmoptions"});
    }
    ASSERT_TRUE(activate(frame.get()));
    ASSERT_TRUE(activate(left));
    if (auto* r = dynamic_cast<frmroundoff*>(left)) {
        // Rounding's Continue: the summary again (modeless), whose Continue goes on.
        QTest::mouseClick(r->continueprint, Qt::LeftButton);
        auto* o = dynamic_cast<frmoptions*>(on("frmoptions", aslot));
        ASSERT_TRUE(o);
        QTest::mouseClick(o->continue_, Qt::LeftButton);
    } else {
        // The item weights' Continue: the summary again (modal), whose Continue goes on.
        ScriptedModal modal([&](QDialog& d) {
            if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                o->continue_->click();
            }
        });
        QTest::mouseClick(left->findChild<QPushButton*>("exit"), Qt::LeftButton);
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmoptions"});
    }
    QApplication::processEvents();
    if (k.printer) {
        EXPECT_EQ(printed, (std::vector<Printed>{{4, aslot}}));
        EXPECT_FALSE(shownwindow<frmscrnavg>());
    } else {
        EXPECT_TRUE(printed.empty());
        EXPECT_TRUE(on("frmscrnavg", aslot));
    }
}

const LeadCase leadcases[] = {
    {"PrintedAveragesByRounding", "mnuprtgrade", "mnuoptions", "Change2", true},
    {"ScreenAveragesByRounding", "mnuoptions", "mnuprtgrade", "Change2", false},
    {"PrintedAveragesByItemWeights", "mnuprtgrade", "mnuoptions", "Change1", true},
    {"ScreenAveragesByItemWeights", "mnuoptions", "mnuprtgrade", "Change1", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ContinueLeads, ::testing::ValuesIn(leadcases),
                         [](const ::testing::TestParamInfo<LeadCase>& i) { return std::string(i.param.name); });

// ---- one editor per class ------------------------------------------------------------------------

struct ForwardCase {
    const char* name;
    std::vector<const char*> menus;  // A's items that open the editor
    const char* editor;
    const char* typed;               // a key typed into row 1 of its grid
    int col;                         // the column it changes
};

void PrintTo(const ForwardCase& k, std::ostream* os)
{
    *os << k.name;
}

class OneEditor : public OpenedWith, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(OneEditor, ChosenAgainWhileOpenOnItsClassItComesForward)
{
    const ForwardCase& k = GetParam();
    Form1* a = open(gradedclass({{"T ", 100, "60"}, {"Q ", 50, "40"}}, {{"80", "40"}}, snap(0)), "A.TLK");
    Form1* b = open(gradedclass({{"T ", 100, "60"}, {"Q ", 50, "40"}}, {{"70", "30"}}, snap(0)), "B.TLK");
    ASSERT_TRUE(a && b);
    a->command(k.menus.front());
    GradingPortal* p = on(k.editor, a->slot());
    ASSERT_TRUE(p);
    ASSERT_TRUE(activate(p));
    auto* g = p->findChild<FlexGrid*>(k.col == 3 && std::string(k.editor) != "frmpercents" ? "grdgrade" : "typegrid");
    ASSERT_TRUE(g);
    type(g, 1, QString::fromLatin1(k.typed));
    const QString typed = g->TextMatrix(1, k.col);
    ASSERT_TRUE(activate(frame.get()));

    for (const char* menu : k.menus) {
        SCOPED_TRACE(menu);
        a->command(menu);
        EXPECT_EQ(shown(k.editor), 1) << "a second editor opened on A";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p; }, 5000))
            << "the open editor did not come forward";
        EXPECT_EQ(g->TextMatrix(1, k.col), typed) << "what was typed is lost";
        ASSERT_TRUE(activate(frame.get()));
    }
    // B's own request opens B's own editor.
    b->command(k.menus.front());
    EXPECT_EQ(shown(k.editor), 2);
    EXPECT_TRUE(on(k.editor, b->slot()));
}

const ForwardCase forwardcases[] = {
    {"PointsPortal", {"mnupoints", "mnuPointsType"}, "frmpoints", " ", 3},
    {"ItemWeights", {"mnuindweights"}, "frmweights", "7", 3},
    {"TypeWeights", {"mnupercent"}, "frmpercents", "7", 5},
};

INSTANTIATE_TEST_SUITE_P(Cases, OneEditor, ::testing::ValuesIn(forwardcases),
                         [](const ::testing::TestParamInfo<ForwardCase>& i) { return std::string(i.param.name); });

// ---- what the points editor hands on ------------------------------------------------------------

// The Points Portal's type totals, made again at a key after the teacher closed them, are of the
// portal's class: A's own type "Lab Report", whichever class is in front.
TEST_F(OpenedWith, PointsTotalsMadeAgainAreOfThePortalsClass)
{
    ClassRec ca = gradedclass({{"LR", 100}, {"Q ", 50}}, {{"80", "40"}}, snap(0));
    ca.customcats[1] = "Lab Report~LR";
    Form1* a = open(ca, "A.TLK");
    ASSERT_TRUE(a);
    a->command("mnupoints");
    auto* p = dynamic_cast<frmpoints*>(on("frmpoints", a->slot()));
    ASSERT_TRUE(p);
    QTest::mouseClick(p->Sumanry, Qt::LeftButton);
    ASSERT_TRUE(p->totalswindow());
    QTest::mouseClick(p->totalswindow()->ok, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(p->totalswindow());
    Form1* b = open(gradedclass({{"T ", 100}}, {{"70"}}, snap(0)), "B.TLK");
    ASSERT_TRUE(b);
    ASSERT_EQ(frame->front(), b);
    type(p->grdgrade, 2, " ");  // Q no longer counts
    QTest::mouseClick(p->Sumanry, Qt::LeftButton);
    frmtotals* t = p->totalswindow();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->slot(), a->slot());
    EXPECT_EQ(t->typegrid->TextMatrix(14, 0).trimmed(), "Lab Report");
    EXPECT_EQ(t->typegrid->TextMatrix(14, 1).trimmed(), "LR");
    EXPECT_EQ(t->typegrid->TextMatrix(14, 2), "100");
}

// A's Grades Portal under points reads A's total possible points, also after B's summary worked out
// B's.
TEST_F(OpenedWith, GradesPortalReadsItsOwnClassTotal)
{
    Form1* a = open(gradedclass({{"T ", 100}, {"Q ", 50}}, {{"80", "40"}}, pointsnapshot(2)), "A.TLK");
    Form1* b = open(gradedclass({{"T ", 200}, {"Q ", 100}}, {{"150", "90"}}, pointsnapshot(2)), "B.TLK");
    ASSERT_TRUE(a && b);
    auto summary = [&](Form1* w, bool cont) {
        ScriptedModal modal([&](QDialog& d) {
            if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                (cont ? o->continue_ : o->exit)->click();
            }
        });
        w->command("mnuoptions");
    };
    summary(a, true);
    auto* g = dynamic_cast<frmscrnavg*>(on("frmscrnavg", a->slot()));
    ASSERT_TRUE(g);
    summary(b, false);
    ASSERT_TRUE(activate(g));
    QTest::mouseClick(g->nextt, Qt::LeftButton);
    // 80 + 40 earned of A's 150 possible (B's is 300).
    EXPECT_EQ(g->average->text().toStdString(), "120.00/ 150  80.00");
}

// ---- the Grades Portal's list ----------------------------------------------------------------------

TEST_F(OpenedWith, GradesPortalListFollowsADeleteAndShowsOnlyTheHighlightedStudent)
{
    ClassRec c = gradedclass({{"T ", 100, "100"}}, {{"91"}, {"82"}, {"73"}}, snap(0));
    const char* last[] = {"Baker", "Adams", "Cole"};
    for (int i = 0; i < 3; ++i) {
        c.students[static_cast<std::size_t>(i + 1)].lastname = last[i];
        c.students[static_cast<std::size_t>(i + 1)].firstname = "Al";
        c.students[static_cast<std::size_t>(i + 1)].id = std::to_string(100 + i);
    }
    nameid = 68;  // names first, then the ID
    Form1* a = open(c, "A.TLK");
    ASSERT_TRUE(a);
    const int aslot = a->slot();
    // Use Current Weights/Rounding Settings, Continue: the Grades Portal.
    {
        ScriptedModal modal([](QDialog& d) {
            if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                o->continue_->click();
            }
        });
        a->command("mnuoptions");
    }
    auto* g = dynamic_cast<frmscrnavg*>(on("frmscrnavg", aslot));
    ASSERT_TRUE(g);
    ASSERT_TRUE(activate(g));

    // The list names each student of the class once, in roster order; what the panel shows is the
    // highlighted student's (name and mark), or nothing when no line is highlighted.
    auto consistent = [&](const std::string& step) {
        SCOPED_TRACE(step);
        const ClassRec& k = classes[aslot];
        ASSERT_EQ(g->lstName->count(), k.nstudents);
        for (int i = 1; i <= k.nstudents; ++i) {
            EXPECT_TRUE(g->lstName->item(i - 1)->text().startsWith(
                QString::fromStdString(k.students[static_cast<std::size_t>(i)].lastname + ",")))
                << "line " << i << ": " << g->lstName->item(i - 1)->text().toStdString();
        }
        const int row = g->lstName->currentRow();
        const bool highlighted = row >= 0 && g->lstName->item(row)->isSelected();
        if (!highlighted) {
            EXPECT_EQ(g->Lname->text(), "") << "a student shown with no line highlighted";
            EXPECT_EQ(g->grdgrade->TextMatrix(1, 1), "");
            return;
        }
        const StudentRec& s = k.students[static_cast<std::size_t>(row + 1)];
        EXPECT_EQ(g->Lname->text().toStdString(), s.lastname);
        EXPECT_EQ(g->grdgrade->TextMatrix(1, 1).toStdString(), s.grades[1]);
    };
    auto clickline = [&](int line) {
        QListWidgetItem* it = g->lstName->item(line);
        ASSERT_TRUE(it);
        QTest::mouseClick(g->lstName->viewport(), Qt::LeftButton, {},
                          g->lstName->visualItemRect(it).center());
        QApplication::processEvents();
    };
    auto deletestudent = [&](int student) {
        ScriptedModal modal([&](QDialog& d) {
            if (d.objectName() == "frmdelete") {
                d.findChild<ListBox*>("List1")->setListIndex(student - 1);
                boxes.answer(mb::OK);
                d.findChild<QPushButton*>("delete")->click();
                d.findChild<QPushButton*>("exit")->click();
            }
        });
        a->command("mnuDelete");
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmdelete"});
    };

    // The list line of a student by last name, and the student's place in the class.
    auto lineof = [&](const char* name) {
        for (int i = 0; i < g->lstName->count(); ++i) {
            if (g->lstName->item(i)->text().startsWith(QString::fromLatin1(name) + ",")) {
                return i;
            }
        }
        return -1;
    };
    auto studentof = [&](const char* name) {
        const ClassRec& k = classes[aslot];
        for (int i = 1; i <= k.nstudents; ++i) {
            if (k.students[static_cast<std::size_t>(i)].lastname == name) {
                return i;
            }
        }
        return 0;
    };

    clickline(lineof("Adams"));
    ASSERT_EQ(g->Lname->text(), "Adams");
    consistent("Adams clicked");

    // Adams deleted under it: back in the portal the list has lost him and the panel with him.
    deletestudent(studentof("Adams"));
    ASSERT_EQ(classes[aslot].nstudents, 2);
    ASSERT_EQ(studentof("Adams"), 0);
    ASSERT_TRUE(activate(frame.get()));
    ASSERT_TRUE(activate(g));
    consistent("back after the delete");
    EXPECT_EQ(g->Lname->text(), "");
    EXPECT_EQ(lineof("Adams"), -1);
    clickline(lineof("Cole"));
    EXPECT_EQ(g->Lname->text(), "Cole");
    consistent("Cole clicked");

    // Baker shown, then deleted, and each line clicked at once (no way back to the portal first):
    // never a line highlighted over another student's marks.
    clickline(lineof("Baker"));
    ASSERT_EQ(g->Lname->text(), "Baker");
    const int bakerline = lineof("Baker");
    deletestudent(studentof("Baker"));
    ASSERT_EQ(classes[aslot].nstudents, 1);
    for (int line : {bakerline, 1 - bakerline, 0}) {
        if (line < g->lstName->count()) {
            clickline(line);
            consistent("a line clicked after Baker's delete");
        }
    }
    EXPECT_EQ(lineof("Baker"), -1);
    clickline(lineof("Cole"));
    EXPECT_EQ(g->Lname->text(), "Cole");
    consistent("Cole clicked again");
}

}  // namespace
