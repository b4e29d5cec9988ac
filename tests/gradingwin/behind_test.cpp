// The grading editors behind their class window: when a command there changes the class, each
// editor shows the class as it is now at once, so the click that brings it forward lands on the
// title the teacher saw, and what is typed there is stored on that title. A later menu command
// that asks for an open editor hands it its own method and where its Continue leads; a window an
// editor opens shows above it.
#include <QPointer>
#include <QTest>

#include "grading/categories.h"
#include "gradingwin/frmcategories.h"
#include "gradingwin/frmdropgrade.h"
#include "gradingwin/frmoptions.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmweights.h"
#include "support/classcommands.h"
#include "titlechanges.h"

namespace {

using namespace tw;
using namespace twtest;

// A class of 24 students whose ID order is not their name order, and four science titles:
// RMQ 0, PTT 0, VP 50 and WCQ 10 (a total of 60, so that 40 more on one title makes 100).
ClassRec science(Integer method)
{
    ClassRec c = gradedclass({{"Q ", 100, "0"}, {"T ", 100, "0"}, {"P ", 100, "50"}, {"Q ", 100, "10"}},
                             std::vector<std::vector<std::string>>(24), method >= 2 ? pointsnapshot(method)
                                                                                     : snap(method));
    const char* names[] = {"Rocks and Minerals Quiz", "Plate Tectonics Test", "Volcano Project",
                           "Water Cycle Quiz"};
    c.itemweights.resize(5);
    for (int t = 1; t <= 4; ++t) {
        c.titles[static_cast<std::size_t>(t)].title = names[t - 1];
        c.itemweights[static_cast<std::size_t>(t)] = c.titles[static_cast<std::size_t>(t)].weight;
    }
    for (int s = 1; s <= 24; ++s) {
        StudentRec& st = c.students[static_cast<std::size_t>(s)];
        st.lastname = "Kid" + std::string(s < 10 ? "0" : "") + std::to_string(s);
        st.firstname = "Ann";
        st.id = std::to_string(700 - 7 * ((s * 5) % 24));  // another order than the names'
    }
    c.weightmethod = method;
    return c;
}

class BehindTest : public TitleChangeTest {
protected:
    // The class window in front, the editor behind it.
    void behind() { ASSERT_TRUE(activate(frame.get())); }

    // What the teacher sees in an editor's grid: the titles, one a row.
    static std::vector<std::string> shownrows(FlexGrid* g)
    {
        std::vector<std::string> out;
        for (int r = 1; r < g->Rows(); ++r) {
            out.push_back(g->TextMatrix(r, 0).trimmed().toStdString());
        }
        return out;
    }

    // The editor brought forward by a press on the cell of the row that shows `title` (where it
    // was when the teacher pointed: activation first, then the press), then `keys` typed.
    static void pressandtype(QWidget* editor, FlexGrid* g, int col, const std::string& title, const QString& keys)
    {
        int row = 0;
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, 0).trimmed().toStdString() == title) {
                row = r;
            }
        }
        ASSERT_GE(row, 1) << "no row shows " << title;
        const auto [cell, at] = g->cellpoint(row, col);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(activate(editor));
        QTest::mouseClick(cell, Qt::LeftButton, {}, at);
        ASSERT_EQ(QApplication::focusWidget(), g) << focusname();
        typekeys(keys);
        EXPECT_EQ(g->TextMatrix(row, 0).trimmed().toStdString(), title) << "the rows moved under the pointer";
    }

    // The editor of `item` opened from its menu on a class file of its own, the class window
    // brought to the front and the class changed there: behind, the editor shows the class's
    // titles as they are now. Null (and the test failed) when it is not so.
    template <class T>
    QPointer<T> editorbehind(const std::string& file, Integer method, const char* item, const char* name, Form1*& w,
                             const std::function<void(BehindTest&, Form1*)>& change)
    {
        w = open(science(method), file);
        EXPECT_TRUE(w);
        if (!w) {
            return nullptr;
        }
        menu(w, item);
        QPointer<T> p = find<T>(name);
        EXPECT_TRUE(p);
        EXPECT_TRUE(activate(frame.get())) << "the class window comes in front";
        change(*this, w);
        EXPECT_TRUE(p) << "the editor stays open";
        if (!p) {
            return nullptr;
        }
        EXPECT_EQ(shownrows(p->grdgrade), titles(classes[w->slot()])) << "behind, the rows are the class's titles now";
        return p;
    }

    // Continue with Yes to its save question, asked at the first Continue, on to the rounding
    // portal (which is left at once).
    void continuesaving(QAbstractButton* exit, const char* question)
    {
        boxes.shown.clear();
        boxes.answer(mb::Yes);
        ScriptedModal rounding;
        click(exit);
        ASSERT_FALSE(boxes.shown.empty()) << "the first Continue stores";
        EXPECT_EQ(boxes.shown[0].text, question);
        EXPECT_EQ(rounding.shown, std::vector<QString>{"frmroundoff"});
    }

    // A change of the class from its class window while an editor is behind, and the title the
    // teacher then points at (by the name shown after the change).
    struct Change {
        const char* name;
        std::function<void(BehindTest&, Form1*)> make;
        const char* target;
    };
    static std::vector<Change> changes()
    {
        return {
            {"Rocks and Minerals Quiz deleted with Delete Grades",
             [](BehindTest& t, Form1* w) { deletegrade(w, t.boxes, "Rocks and Minerals Quiz"); }, "Plate Tectonics Test"},
            {"Water Cycle Quiz moved to the top with Edit Order",
             [](BehindTest&, Form1* w) { movegrade(w, "Water Cycle Quiz", 3); }, "Plate Tectonics Test"},
            {"Plate Tectonics Test moved down with Edit Order",
             [](BehindTest&, Form1* w) { movegrade(w, "Plate Tectonics Test", -1); }, "Plate Tectonics Test"},
            {"Rocks and Minerals Quiz made extra credit",
             [](BehindTest&, Form1* w) { edittype(w, "Rocks and Minerals Quiz", "X    -  Extra Credit"); },
             "Plate Tectonics Test"},
            {"Plate Tectonics Test renamed",
             [](BehindTest&, Form1* w) { editgrade(w, "Plate Tectonics Test", "Title", "Plate Tectonics Exam"); },
             "Plate Tectonics Exam"},
            {"the maximum of Plate Tectonics Test changed",
             [](BehindTest&, Form1* w) { editgrade(w, "Plate Tectonics Test", "mvalue", "150"); },
             "Plate Tectonics Test"},
            {"the roster sorted by ID", [](BehindTest&, Form1* w) { menu(w, "mnuidfirst"); },
             "Plate Tectonics Test"},
        };
    }
};

// Assign Weights to Individual Items behind its class window: after each change the rows are
// the class's titles as they are now, before the editor comes back; 40 typed into the row shown
// as the target title is stored on it at the first Continue (the class and its file), and on no
// other title.
TEST_F(BehindTest, ItemWeightsTypedBehindAChangeLandOnTheTitleShown)
{
    int n = 0;
    for (const Change& k : changes()) {
        SCOPED_TRACE(k.name);
        Form1* w = nullptr;
        QPointer<frmweights> p =
            editorbehind<frmweights>("IW" + std::to_string(++n) + ".TLK", 0, "mnuindweights", "frmweights", w, k.make);
        ASSERT_TRUE(p);
        const int slot = w->slot();
        pressandtype(p, p->grdgrade, 3, k.target, QStringLiteral("40"));
        EXPECT_EQ(p->totals->text(), "100");
        continuesaving(p->exit, "Do you want to save these weights?");
        const ClassRec file = readback(classes[slot].filepath);
        for (const ClassRec* c : {static_cast<const ClassRec*>(&classes[slot]), &file}) {
            SCOPED_TRACE(c == &file ? "the file" : "the class");
            for (int t = 1; t <= c->ntitles; ++t) {
                const std::string name(trim(c->titles[static_cast<std::size_t>(t)].title));
                const char* want = name == k.target ? "40"
                                   : name == "Volcano Project" ? "50"
                                   : name == "Water Cycle Quiz" ? "10"
                                                                : "0";
                EXPECT_EQ(shown(c->titles[static_cast<std::size_t>(t)].weight), want) << name;
            }
        }
        w->closewindow();
    }
}

// Use Points behind its class window: `n` typed into the count cell of the row shown as the
// target title turns that title's count off, and only that one, in the class and its file.
TEST_F(BehindTest, PointsTypedBehindAChangeLandOnTheTitleShown)
{
    int n = 0;
    for (const Change& k : changes()) {
        SCOPED_TRACE(k.name);
        Form1* w = nullptr;
        QPointer<frmpoints> p =
            editorbehind<frmpoints>("PT" + std::to_string(++n) + ".TLK", 2, "mnupoints", "frmpoints", w, k.make);
        ASSERT_TRUE(p);
        const int slot = w->slot();
        const ClassRec& now = classes[slot];
        for (int t = 1; t <= now.ntitles; ++t) {
            EXPECT_EQ(p->grdgrade->TextMatrix(t, 2).toInt(), now.titles[static_cast<std::size_t>(t)].maxscore);
        }
        pressandtype(p, p->grdgrade, 3, k.target, QStringLiteral("n"));
        continuesaving(p->exit, "Do you want to save these points");
        const ClassRec file = readback(classes[slot].filepath);
        for (int t = 1; t <= classes[slot].ntitles; ++t) {
            const auto i = static_cast<std::size_t>(t);
            const std::string name(trim(classes[slot].titles[i].title));
            const bool off = name == k.target;
            EXPECT_EQ(classes[slot].countflags[i], Currency(off ? 2 : 1)) << name;
            EXPECT_EQ(std::string(trim(file.titles[i].countin)), off ? "N" : "Y") << name;
        }
        w->closewindow();
    }
}

// An open points portal asked for again by the other points command comes forward, shows the
// method chosen last and stores it on Continue, leading where that method leads.
TEST_F(BehindTest, ThePointsMethodChosenLastIsTheOneStored)
{
    struct Case {
        const char* first;
        const char* last;
        Integer start;         // the class's method before
        const char* showsfirst;
        const char* showslast;
        Integer stored;
        const char* next;      // the modal window Continue leads to
    } cases[] = {
        {"mnupoints", "mnuPointsType", 2, "Use Points", "Use Points and Weights by Type", 3, "frmpercents"},
        {"mnuPointsType", "mnupoints", 3, "Use Points and Weights by Type", "Use Points", 2, "frmroundoff"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.last);
        Form1* w = open(science(k.start), "M" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(w);
        const int slot = w->slot();
        menu(w, k.first);
        QPointer<frmpoints> p = find<frmpoints>("frmpoints");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->method->text(), k.showsfirst);
        behind();
        menu(w, k.last);
        EXPECT_EQ(find<frmpoints>("frmpoints"), p.data()) << "the same window, not a second one";
        int open = 0;
        for (QWidget* t : QApplication::topLevelWidgets()) {
            open += qobject_cast<frmpoints*>(t) && t->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(open, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p; }, 5000)) << "it comes forward";
        EXPECT_EQ(p->method->text(), k.showslast);
        EXPECT_EQ(p->windowTitle(), "Points Portal");
        // A count turned off and on again: the points are changed, so Continue asks to save.
        pressandtype(p, p->grdgrade, 3, "Volcano Project", QStringLiteral("ny"));
        boxes.shown.clear();
        boxes.answer(mb::Yes);
        ScriptedModal next([&](QDialog& d) {
            if (auto* pc = dynamic_cast<frmpercents*>(&d)) {
                EXPECT_TRUE(pc->pointsmode());
            }
        });
        click(p->exit);
        EXPECT_EQ(next.shown, std::vector<QString>{k.next});
        EXPECT_EQ(classes[slot].weightmethod, k.stored);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].text, "Do you want to save these points");
        const ClassRec file = readback(classes[slot].filepath);
        EXPECT_EQ(file.weightsnapshot.substr(0, 2), " " + std::to_string(k.stored));
        w->closewindow();
    }
}

// An editor open from its menu, then Use Current Weights/Rounding Settings > Change Weights: the
// open editor comes forward and its Continue leads back to the summary; opened from the summary
// and then asked for from its menu, its Continue leads on to the rounding portal.
TEST_F(BehindTest, WhereContinueLeadsIsWhatTheLastCommandAsked)
{
    struct Case {
        const char* what;
        Integer method;
        const char* menuitem;
        const char* editor;
        bool summarylast;           // the summary's Change Weights after the menu, else the other way
        std::vector<QString> modal; // what Continue then shows modally
        bool summarymodeless;       // the summary shown modeless after Continue
    } cases[] = {
        {"item weights, the summary last", 0, "mnuindweights", "frmweights", true, {"frmoptions"}, false},
        {"item weights, the menu last", 0, "mnuindweights", "frmweights", false, {"frmroundoff"}, false},
        {"type weights, the summary last", 1, "mnupercent", "frmpercents", true, {"frmoptions"}, false},
        {"type weights, the menu last", 1, "mnupercent", "frmpercents", false, {"frmroundoff"}, false},
        {"points, the summary last", 2, "mnupoints", "frmpoints", true, {}, true},
        {"points, the menu last", 2, "mnupoints", "frmpoints", false, {"frmroundoff"}, false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ClassRec c = science(k.method);
        if (k.method == 1) {
            // Tests weigh 100, as the class's saved percents.
            std::array<Text, 27> codes;
            catcodes(codes);
            for (int t = 1; t <= 26; ++t) {
                c.oldpercents += std::string(t > 1 ? "\r" : "") + (trim(codes[static_cast<std::size_t>(t)]) == "T" ? "100" : "0");
            }
        } else if (k.method == 0) {
            c.titles[2].weight = Currency(40);
            c.itemweights[2] = Currency(40);
        }
        Form1* w = open(c, "L" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(w);
        const int slot = w->slot();
        const auto summary = [&] {
            ScriptedModal modal([&](QDialog& d) {
                if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                    click(o->Change1);
                }
            });
            menu(w, "mnuoptions");
            EXPECT_EQ(modal.shown, std::vector<QString>{"frmoptions"});
        };
        if (k.summarylast) {
            menu(w, k.menuitem);
        } else {
            summary();
        }
        QPointer<QWidget> p = findportal(k.editor);
        ASSERT_TRUE(p);
        behind();
        if (k.summarylast) {
            summary();
        } else {
            menu(w, k.menuitem);
        }
        EXPECT_EQ(findportal(k.editor), p.data()) << "the same window, not a second one";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p; }, 5000)) << "it comes forward";
        boxes.shown.clear();
        for (int a = 0; a < 3; ++a) {
            boxes.answer(mb::No);  // whatever it asks to save
        }
        ScriptedModal next;
        click(p->findChild<QPushButton*>("exit"));
        boxes.answers.clear();
        EXPECT_FALSE(p && p->isVisible()) << "Continue went on";
        EXPECT_EQ(next.shown, k.modal);
        EXPECT_EQ(findportal("frmoptions") != nullptr, k.summarymodeless);
        EXPECT_EQ(classes[slot].weightmethod, k.method);
        if (QWidget* o = findportal("frmoptions")) {
            o->close();
        }
        w->closewindow();
    }
}

// The summary left open behind its class window (shown modeless after the points portal it
// led to) shows the class as it is now: a title deleted leaves its titles and its total points.
TEST_F(BehindTest, TheSummaryBehindShowsTheClassAsItIsNow)
{
    Form1* w = open(science(2), "S.TLK");
    ASSERT_TRUE(w);
    {
        ScriptedModal modal([&](QDialog& d) {
            if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                click(o->Change1);
            }
        });
        menu(w, "mnuoptions");
    }
    auto* p = find<frmpoints>("frmpoints");
    ASSERT_TRUE(p);
    click(p->exit);
    QPointer<frmoptions> o = find<frmoptions>("frmoptions");
    ASSERT_TRUE(o) << "the points portal leads back to the summary, modeless";
    EXPECT_EQ(o->totals->text(), "400");
    behind();
    deletegrade(w, boxes, "Volcano Project");
    ASSERT_TRUE(o);
    std::vector<std::string> rows;
    for (int r = 2; r < o->typegrid->Rows(); ++r) {
        rows.push_back(o->typegrid->TextMatrix(r, 0).trimmed().toStdString());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Rocks and Minerals Quiz", "Plate Tectonics Test", "Water Cycle Quiz"}));
    EXPECT_EQ(o->totals->text(), "300");
    EXPECT_EQ(o->method->text(), "Use Points");
    o->close();
}

// A modifiable type renamed and given another code in Edit Modifiable Grade Type Categories
// while the type weights and the item weights' totals by type are behind: both show the type's
// new name and code at once, with its titles (which move to the new code) still counted there.
TEST_F(BehindTest, ATypeRenamedBehindTheEditorsShowsItsNewNameAndCode)
{
    openers.insert("frmcategories");
    const auto renamed = [&](Form1* w) {
        ScriptedModal modal([&](QDialog& d) {
            auto* f = dynamic_cast<frmcategories*>(&d);
            ASSERT_TRUE(f);
            f->listcat->setCurrentRow(0);  // the first modifiable type
            QTest::keyClicks(f->catdesc, "Lab Safety");
            QTest::keyClicks(f->catcode, "ls");
            f->exit->click();
        });
        menu(w, "mnucat");
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmcategories"});
    };
    const Text first = "M1";  // the first modifiable type's own code, in a class without types of its own
    // The type weights: the first modifiable type holds the project.
    {
        ClassRec c = science(1);
        c.customcats = {};
        c.titles[3].itemtype = first;
        Form1* w = open(c, "T1.TLK");
        ASSERT_TRUE(w);
        menu(w, "mnupercent");
        QPointer<frmpercents> p = find<frmpercents>("frmpercents");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->typegrid->TextMatrix(firstcustom, 3), "1");
        behind();
        renamed(w);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->typegrid->TextMatrix(firstcustom, 0).trimmed(), "Lab Safety");
        EXPECT_EQ(p->typegrid->TextMatrix(firstcustom, 2).trimmed(), "LS");
        EXPECT_EQ(p->typegrid->TextMatrix(firstcustom, 3), "1");
        p->close();
        boxes.answer(mb::No);  // the class's changed types are not saved
        w->closewindow();
    }
    // The item weights' totals by type: the project's 50 stays beside its type.
    {
        ClassRec c = science(0);
        c.customcats = {};
        c.titles[3].itemtype = first;
        Form1* w = open(c, "T2.TLK");
        ASSERT_TRUE(w);
        menu(w, "mnuindweights");
        QPointer<frmweights> p = find<frmweights>("frmweights");
        ASSERT_TRUE(p);
        click(p->types);
        QPointer<frmtotals> t = p->totalswindow();
        ASSERT_TRUE(t && t->isVisible());
        EXPECT_EQ(t->parentWidget(), p.data()) << "a window of the editor's, kept above it";
        behind();
        renamed(w);
        ASSERT_TRUE(p && t);
        EXPECT_EQ(t->typegrid->TextMatrix(firstcustom, 0).trimmed(), "Lab Safety");
        EXPECT_EQ(t->typegrid->TextMatrix(firstcustom, 1).trimmed(), "LS");
        EXPECT_EQ(t->typegrid->TextMatrix(firstcustom, 2), "50");
        p->close();
        boxes.answer(mb::No);  // the class's changed types are not saved
        w->closewindow();
    }
}

// The drop-by-type window of a class that drops by type opens with its editor, above it: a
// window of the editor's, shown after the editor, while the keyboard stays in the editor.
TEST_F(BehindTest, TheDropWindowOpensAboveItsEditor)
{
    // The order in which windows show.
    struct Shows : QObject {
        std::vector<QString> order;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
                order.push_back(o->objectName());
            }
            return false;
        }
    };
    struct Case {
        const char* menuitem;
        const char* editor;
        Integer method;
    } cases[] = {{"mnuindweights", "frmweights", 0}, {"mnupercent", "frmpercents", 1}};
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.editor);
        ClassRec c = science(k.method);
        c.titles[1].dropyn = "Y";
        c.titles[4].dropyn = "Y";
        c.droptype = -1;
        c.dropflags[10] = 2;  // quizzes
        c.weightsnapshot = weightsnapshot(k.method, false, false, k.method == 1 ? 0 : -1, true, c.dropflags);
        Form1* w = open(c, "D" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(w);
        Shows shows;
        qApp->installEventFilter(&shows);
        menu(w, k.menuitem);
        qApp->removeEventFilter(&shows);
        auto* p = dynamic_cast<WeightEditor*>(findportal(k.editor));
        ASSERT_TRUE(p);
        frmdropgrade* d = p->dropwindow();
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->parentWidget(), p) << "a window of the editor's, which the window system keeps above it";
        EXPECT_EQ(d->windowType(), Qt::Dialog);
        const auto at = [&](const char* name) {
            return std::find(shows.order.begin(), shows.order.end(), QString::fromLatin1(name)) - shows.order.begin();
        };
        EXPECT_LT(at(k.editor), at("frmdropgrade")) << "shown after the editor, so above it";
        EXPECT_LT(at("frmdropgrade"), static_cast<long>(shows.order.size()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p; }, 5000))
            << "the keyboard stays in the editor";
        EXPECT_EQ(column(d->typegrid, 3), (std::vector<QString>{"Y"}));
        p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w->closewindow();
    }
}

}  // namespace

namespace {

using namespace tw;
using namespace twtest;

class SummaryBehindTest : public BehindTest {
protected:
    // The summary opened from its menu, its Change Weights on to the points portal, whose
    // Continue leads back to it, modeless; then the class window comes in front.
    QPointer<frmoptions> summarybehind(Form1* w)
    {
        {
            ScriptedModal modal([&](QDialog& d) {
                if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                    click(o->Change1);
                }
            });
            menu(w, "mnuoptions");
        }
        auto* p = find<frmpoints>("frmpoints");
        EXPECT_TRUE(p);
        if (p) {
            click(p->exit);
        }
        QPointer<frmoptions> o = find<frmoptions>("frmoptions");
        EXPECT_TRUE(o) << "the points portal leads back to the summary, modeless";
        behind();
        return o;
    }
};

// An editor opened from the menus stores another method and its points at Continue: the summary
// left open behind shows them at once, before any click brings it forward.
TEST_F(SummaryBehindTest, TheSummaryShowsWhatAnEditorStored)
{
    Form1* w = open(science(2), "ES.TLK");
    ASSERT_TRUE(w);
    QPointer<frmoptions> o = summarybehind(w);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->method->text(), "Use Points");
    EXPECT_EQ(o->totals->text(), "400");
    menu(w, "mnuPointsType");
    auto* p = find<frmpoints>("frmpoints");
    ASSERT_TRUE(p);
    pressandtype(p, p->grdgrade, 3, "Volcano Project", QStringLiteral("n"));
    boxes.shown.clear();
    boxes.answer(mb::Yes);
    {
        ScriptedModal next;  // the type weights Continue leads to, left at once
        click(p->exit);
        EXPECT_EQ(next.shown, std::vector<QString>{"frmpercents"});
    }
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text, "Do you want to save these points");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->method->text(), "Use Points and Weights by Type");
    EXPECT_EQ(o->totals->text(), "300");
    EXPECT_EQ(column(o->typegrid, 3, 2), (std::vector<QString>{"Y", "Y", "N", "Y"}));
    o->close();
}

// The type weights opened from the summary work with the class's method: when the points portal
// behind them stores points and types, they count only the titles counted in the points and show
// the type frames no more, before any click.
TEST_F(SummaryBehindTest, TypeWeightsFromTheSummaryFollowTheMethodStoredBehind)
{
    ClassRec c = science(1);
    c.titles[4].countin = "N";  // Water Cycle Quiz: not counted in the points
    Form1* w = open(c, "TM.TLK");
    ASSERT_TRUE(w);
    {
        ScriptedModal modal([&](QDialog& d) {
            if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                click(o->Change1);
            }
        });
        menu(w, "mnuoptions");
    }
    QPointer<frmpercents> p = find<frmpercents>("frmpercents");
    ASSERT_TRUE(p);
    const int quiz = 10;
    EXPECT_FALSE(p->pointsmode());
    EXPECT_EQ(p->typegrid->TextMatrix(quiz, 3), "2");
    behind();
    menu(w, "mnuPointsType");
    QPointer<frmpoints> points = find<frmpoints>("frmpoints");
    ASSERT_TRUE(points);
    {
        ScriptedModal next;  // the type weights Continue leads to, left at once
        click(points->exit);
        EXPECT_EQ(next.shown, std::vector<QString>{"frmpercents"});
    }
    ASSERT_EQ(classes[w->slot()].weightmethod, 3);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->pointsmode());
    EXPECT_EQ(p->typegrid->TextMatrix(quiz, 3), "1");
    EXPECT_FALSE(p->Frame3->isVisibleTo(p));
    p->close();
}

// A command of the class window that changes nothing the summary shows (a student added) leaves
// its tables as the teacher left them: the row chosen stays chosen.
TEST_F(SummaryBehindTest, NothingItShowsChangedLeavesTheSummaryAsItWas)
{
    openers.insert("frmAdd");
    Form1* w = open(science(2), "SN.TLK");
    ASSERT_TRUE(w);
    QPointer<frmoptions> o = summarybehind(w);
    ASSERT_TRUE(o);
    ASSERT_GE(o->amountgrid->Rows(), 3);
    const auto [cell, at] = o->amountgrid->cellpoint(2, 0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(activate(o));
    QTest::mouseClick(cell, Qt::LeftButton, {}, at);
    ASSERT_EQ(o->amountgrid->Row(), 2);
    behind();
    addstudent(w, "Aaron", "Ada", "999");
    ASSERT_EQ(classes[w->slot()].nstudents, 25);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->amountgrid->Row(), 2);
    o->close();
}

}  // namespace
