// The item-weights portal with its companion windows: typing, Equal, the clipboard block, the
// drop options, the checks and routes of Continue.
#include "gradingwin/frmdropgrade.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmtotals.h"
#include "gradingwin/frmweights.h"
#include "gradingwintest.h"
#include "platform/locale.h"
#include "support/germanlocale.h"
#include "support/keyboard.h"
#include "support/keystrokes.h"
#include "reportengine/install.h"
#include "support/pdfwords.h"
#include "support/tools.h"

namespace {

using namespace tw;
using namespace twtest;

class WeightsTest : public GradingWinTest {
protected:
    frmweights* openweights(const ClassRec& c)
    {
        Form1* w = open(c);
        EXPECT_TRUE(w);
        w->command("mnuindweights");
        auto* p = find<frmweights>("frmweights");
        EXPECT_TRUE(p);
        return p;
    }
    static ClassRec threeplusextra()
    {
        return gradedclass({{"T ", 100, "40"}, {"Q ", 100, "40"}, {"X ", 100, "5"}, {"T ", 100, "20"}},
                           {{"80", "90", "100", "70"}}, snap(0));
    }
};

TEST_F(WeightsTest, OpensFromTheMenuWithTheClassTitles)
{
    frmweights* p = openweights(threeplusextra());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), "Weights Portal - Individual Items");
    EXPECT_EQ(curmethod, 0);
    EXPECT_EQ(column(p->grdgrade, 0), (std::vector<QString>{"Item 1", "Item 2", "Item 3", "Item 4"}));
    EXPECT_EQ(column(p->grdgrade, 2), (std::vector<QString>{"40", "40", "5", "20"}));
    EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"40", "40", "5", "20"}));
    EXPECT_EQ(p->totals->text(), "100");
    EXPECT_EQ(p->extra->text(), "5");
    // The type totals window was loaded hidden and is kept current.
    ASSERT_TRUE(p->totalswindow());
    EXPECT_FALSE(p->totalswindow()->isVisible());
    EXPECT_EQ(p->totalswindow()->typegrid->TextMatrix(0, 2), "Weight");
    EXPECT_EQ(p->totalswindow()->typegrid->TextMatrix(12, 2), "60");  // T
    click(p->types);
    EXPECT_TRUE(p->totalswindow()->isVisible());
}

// The totals window deletes itself when its OK closes it; Types makes it again, current, as
// often as the teacher asks, with the heading of the editor that opened it.
TEST_F(WeightsTest, TypesOpensTheTotalsAgainAfterOk)
{
    frmweights* p = openweights(threeplusextra());
    ASSERT_TRUE(p);
    for (int round = 1; round <= 3; ++round) {
        // Another editor opened meanwhile must not change this window's heading.
        curmethod = 2;
        click(p->types);
        frmtotals* t = p->totalswindow();
        ASSERT_TRUE(t) << round;
        EXPECT_TRUE(t->isVisible()) << round;
        EXPECT_EQ(t->typegrid->TextMatrix(0, 2), "Weight") << round;
        EXPECT_EQ(t->typegrid->TextMatrix(12, 2), round == 1 ? "60" : "45") << round;  // T
        p->grdgrade->setRow(1);  // the next cell's first key replaces its text
        type(p->grdgrade, 4, "5");
        EXPECT_EQ(t->typegrid->TextMatrix(12, 2), "45") << round;
        t->ok->click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(findportal("frmtotals")) << round;
    }
}

TEST_F(WeightsTest, TypingReplacesThenAppendsInUpperCase)
{
    frmweights* p = openweights(threeplusextra());
    ASSERT_TRUE(p);
    classes[curclass].itemstate = 0;
    type(p->grdgrade, 1, "25");
    EXPECT_EQ(p->grdgrade->TextMatrix(1, 3), "25");
    EXPECT_EQ(classes[curclass].itemstate, 1);
    EXPECT_EQ(p->totals->text(), "85");
    QTest::keyClick(p->grdgrade, Qt::Key_Backspace);
    QTest::keyClick(p->grdgrade, Qt::Key_Backspace);
    QTest::keyClick(p->grdgrade, Qt::Key_Backspace);
    EXPECT_EQ(p->grdgrade->TextMatrix(1, 3), "");
    QTest::keyClicks(p->grdgrade, "12a");
    EXPECT_EQ(p->grdgrade->TextMatrix(1, 3), "12A");
    EXPECT_EQ(p->totals->text(), "72");
    // Moving down arms the next key to replace.
    QTest::keyClick(p->grdgrade, Qt::Key_Down);
    QTest::keyClicks(p->grdgrade, "a");
    EXPECT_EQ(p->grdgrade->TextMatrix(2, 3), "A");
    EXPECT_EQ(p->totals->text(), "32");
    // The extra-credit row counts apart.
    type(p->grdgrade, 3, "9");
    EXPECT_EQ(p->extra->text(), "9");
}

TEST_F(WeightsTest, EqualSharesAmongTheCountedRows)
{
    struct Case {
        int rows;
        const char* share;
        const char* last;
    } cases[] = {{3, "33.333", "33.334"}, {7, "14.286", "14.284"}, {64, "1.562", "1.594"}};
    for (const Case& k : cases) {
        std::vector<TitleSpec> titles(static_cast<std::size_t>(k.rows), TitleSpec{"T "});
        titles.insert(titles.begin() + 1, TitleSpec{"X ", 100, "7"});
        frmweights* p = openweights(gradedclass(titles, {{}}, snap(0)));
        ASSERT_TRUE(p);
        click(p->equal);
        std::vector<QString> col = column(p->grdgrade, 3);
        EXPECT_EQ(col[1], "7") << "extra credit keeps its entry";
        EXPECT_EQ(col[0], k.share);
        EXPECT_EQ(col.back(), k.last);
        EXPECT_EQ(col[col.size() - 2], k.rows > 2 ? k.share : "7");
        EXPECT_EQ(p->totals->text(), "100");
        EXPECT_EQ(p->extra->text(), "7");
        // Continue accepts it (answer No to the save question).
        boxes.answer(mb::No);
        ScriptedModal modal;
        click(p->exit);
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"}) << k.rows;
        Form1* w = classwin[curclass - 1];
        w->closewindow();
    }
}

TEST_F(WeightsTest, ClipboardBlockRoundTripAndRefusals)
{
    frmweights* p = openweights(gradedclass({{"T ", 100, "40"}, {"T ", 100, "40"}, {"Q ", 100, "20"}},
                                            {{}}, snap(0)));
    ASSERT_TRUE(p);
    click(p->paste);
    EXPECT_EQ(Clipboard::GetText(), "5z\r40\r40\r20");
    click(p->clearwt);
    EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"0", "0", "0"}));
    click(p->frombd);
    EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"40", "40", "20"}));
    EXPECT_EQ(p->totals->text(), "100");
    // A short block leaves the rest at 0; a foreign tag is refused with the column cleared.
    Clipboard::SetText("5z\r55");
    click(p->frombd);
    EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"55", "0", "0"}));
    for (const char* foreign : {"4z\rY\rN\rY", "6z\r40\r40\r20", "12z\r1\r"}) {
        boxes.shown.clear();
        Clipboard::SetText(foreign);
        click(p->frombd);
        ASSERT_EQ(boxes.shown.size(), 1u) << foreign;
        EXPECT_EQ(boxes.shown[0].text.toStdString(), clipmessage);
        EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"0", "0", "0"}));
    }
}

TEST_F(WeightsTest, TotalCheckAtTheEdges)
{
    struct Case {
        const char* first;
        bool accepted;
    } cases[] = {{"59.9999", false}, {"60", true}, {"60.0001", false}};
    for (const Case& k : cases) {
        frmweights* p = openweights(gradedclass({{"T ", 100, "60"}, {"T ", 100, "40"}, {"X ", 100, "30"}},
                                                {{}}, snap(0)));
        ASSERT_TRUE(p);
        boxes.shown.clear();
        boxes.answers.clear();
        type(p->grdgrade, 1, k.first);
        if (k.accepted) {
            boxes.answer(mb::No);  // the save question
        }
        ScriptedModal modal;
        click(p->exit);
        if (k.accepted) {
            EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
        } else {
            EXPECT_TRUE(modal.shown.empty()) << k.first;
            ASSERT_FALSE(boxes.shown.empty());
            EXPECT_EQ(boxes.shown[0].text, "The weights, excluding 'Extra Credit', must equal 100");
            EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher ");
            EXPECT_TRUE(p->isVisible());
            p->close();
        }
        classwin[curclass - 1]->closewindow();
    }
}

TEST_F(WeightsTest, ContinueYesSavesSnapshotAndFile)
{
    ClassRec c = threeplusextra();
    c.weightsnapshot.clear();  // no scheme yet
    frmweights* p = openweights(c);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->totals->text(), "0");  // no scheme: no weights in use yet
    click(p->oldwt);
    EXPECT_EQ(p->totals->text(), "100");
    click(p->dropyn);  // no droppable title: refused with the notice
    EXPECT_FALSE(p->dropyn->isChecked());
    boxes.answer(mb::Yes);
    ScriptedModal modal;
    click(p->exit);
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
    const ClassRec& k = classes[curclass];
    EXPECT_EQ(k.weightmethod, 0);
    EXPECT_EQ(k.itemstate, 2);
    EXPECT_EQ(k.weightsnapshot, snap(0));
    ClassRec disk;
    decodeclass(slurp(k.filepath), disk);
    EXPECT_EQ(disk.weightsnapshot, snap(0));
    EXPECT_EQ(disk.titles[3].weight, Currency(5));
}

TEST_F(WeightsTest, FailedSaveLeavesTheWeightsUnsaved)
{
    frmweights* p = openweights(threeplusextra());
    ASSERT_TRUE(p);
    type(p->grdgrade, 4, "20");  // changed
    classes[curclass].filepath = data.path() + "/missing/folder/G.TLK";
    boxes.answer(mb::Yes);
    ScriptedModal modal;
    click(p->exit);
    EXPECT_EQ(classes[curclass].itemstate, 1);
    EXPECT_EQ(classes[curclass].changed, -1);
    EXPECT_NE(fileerror, 0);
}

TEST_F(WeightsTest, ContinueNoKeepsTheWeightsInMemoryAndAsksAgain)
{
    frmweights* p = openweights(threeplusextra());
    ASSERT_TRUE(p);
    type(p->grdgrade, 1, "30");
    type(p->grdgrade, 4, "30");
    std::string before = slurp(classes[curclass].filepath);
    boxes.answer(mb::No);
    ScriptedModal modal;
    click(p->exit);
    const ClassRec& k = classes[curclass];
    EXPECT_EQ(k.itemweights[1], Currency(30));
    EXPECT_EQ(k.titles[1].weight, Currency(40));
    EXPECT_EQ(k.itemstate, 1);
    EXPECT_EQ(slurp(k.filepath), before);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "Do you want to save these weights?");
}

TEST_F(WeightsTest, DropByTypeWindowAndItsCheck)
{
    ClassRec c = gradedclass({{"T ", 100, "50", "Y"}, {"Q ", 100, "25", "Y"}, {"Q ", 100, "25", "Y"},
                              {"E ", 100, "0"}},
                             {{}}, snap(0));
    frmweights* p = openweights(c);
    ASSERT_TRUE(p);
    click(p->droptype);
    frmdropgrade* d = p->dropwindow();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(p->labs->isEnabled());
    // Two droppable types in type order: Q (10) then T (12), with their counts.
    ASSERT_EQ(d->typegrid->Rows(), 3);
    EXPECT_EQ(d->typegrid->TextMatrix(1, 1), "Q ");
    EXPECT_EQ(d->typegrid->TextMatrix(1, 2), "2");
    EXPECT_EQ(d->typegrid->TextMatrix(2, 1), "T ");
    EXPECT_EQ(column(d->typegrid, 3), (std::vector<QString>{"N", "N"}));
    // Continue without a "Y": the message, the window again and every drop flag 0.
    ScriptedModal modal;
    click(p->exit);
    EXPECT_TRUE(modal.shown.empty());
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.startsWith("You chose to drop lowest grade by type"));
    d = p->dropwindow();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    for (Currency f : classes[curclass].dropflags) {
        EXPECT_EQ(f, Currency());
    }
    // A key toggles the row; a second one toggles it back; then Continue stores the type.
    type(d->typegrid, 2, "y");
    EXPECT_EQ(d->typegrid->TextMatrix(2, 3), "Y");
    type(d->typegrid, 1, "x");
    type(d->typegrid, 1, " ");
    EXPECT_EQ(column(d->typegrid, 3), (std::vector<QString>{"N", "Y"}));
    boxes.answer(mb::Yes);
    click(p->exit);
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
    EXPECT_EQ(classes[curclass].dropflags[12], Currency(2));
    EXPECT_EQ(classes[curclass].droptype, -1);
    EXPECT_EQ(classes[curclass].weightsnapshot.substr(0, 14), " 0, 0, 0,0, 1,");
}

// In the drop window a Y typed stays Y, and Continue stores it without the "didn't specify any
// type(s)" message. Backspace and the other keys that type nothing turn no row and clear no drop
// flag (Enter turns one as a typed character does: EnterTurnsADropRowOnceAPressHoweverLongItIsHeld).
TEST_F(WeightsTest, OnlyATypedCharacterTurnsADropRow)
{
    frmweights* p = openweights(gradedclass({{"T ", 100, "50", "Y"}, {"Q ", 100, "50", "Y"}}, {{}}, snap(0)));
    ASSERT_TRUE(p);
    classes[curclass].dropflags[10] = Currency(2);  // Q already dropped
    click(p->droptype);
    frmdropgrade* d = p->dropwindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(twtest::activate(d));
    classes[curclass].typestate = 0;
    d->typegrid->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(column(d->typegrid, 3), (std::vector<QString>{"Y", "N"}));
    for (const twtest::Keystroke& k : twtest::keysthattypenothing()) {
        if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) {
            continue;
        }
        d->typegrid->setSelection(2, 3, 2, 3);
        twtest::press(k);
        EXPECT_EQ(column(d->typegrid, 3), (std::vector<QString>{"Y", "N"})) << k.name;
        EXPECT_EQ(classes[curclass].dropflags[10], Currency(2)) << k.name;
        EXPECT_EQ(classes[curclass].typestate, 0) << k.name;
        EXPECT_TRUE(d->isVisible()) << k.name;
    }
    d->typegrid->setSelection(2, 3, 2, 3);
    twtest::type(QStringLiteral("Y"));
    EXPECT_EQ(d->typegrid->TextMatrix(2, 3), "Y");
    EXPECT_EQ(classes[curclass].typestate, 1);
    boxes.answer(mb::Yes);
    ScriptedModal modal;
    click(p->exit);
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
    for (const ShownBox& b : boxes.shown) {
        EXPECT_FALSE(b.text.startsWith("You chose to drop lowest grade by type")) << b.text.toStdString();
    }
    EXPECT_EQ(classes[curclass].dropflags[10], Currency(2));
    EXPECT_EQ(classes[curclass].dropflags[12], Currency(2));
}

// In the drop window Enter of either keyboard turns the Drop cell as a typed character does, once
// a press however long it is held; the keyboard stays in the grid and the window stays open, and
// Continue stores what Enter left.
TEST_F(WeightsTest, EnterTurnsADropRowOnceAPressHoweverLongItIsHeld)
{
    frmweights* p = openweights(gradedclass({{"T ", 100, "50", "Y"}, {"Q ", 100, "50", "Y"}}, {{}}, snap(0)));
    ASSERT_TRUE(p);
    click(p->droptype);
    frmdropgrade* d = p->dropwindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(twtest::activate(d));
    d->typegrid->setFocus(Qt::TabFocusReason);
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int repeats;
        int row;  // 1 Q, 2 T
    };
    const Case cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, 0, 1},
        {"Enter held", Qt::Key_Return, Qt::NoModifier, 5, 1},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, 0, 2},
        {"the keypad's Enter held", Qt::Key_Enter, Qt::KeypadModifier, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->typegrid->setSelection(c.row, 3, c.row, 3);
        ASSERT_EQ(column(d->typegrid, 3), (std::vector<QString>{"N", "N"}));
        for (const char* after : {"Y", "N"}) {
            classes[curclass].typestate = 0;
            twtest::keydown(c.key, c.mods);
            twtest::keyrepeats(c.key, c.repeats, c.mods);
            twtest::keyup(c.key, c.mods);
            EXPECT_EQ(d->typegrid->TextMatrix(c.row, 3), after);
            EXPECT_EQ(d->typegrid->TextMatrix(3 - c.row, 3), "N") << "the other row";
            EXPECT_EQ(classes[curclass].typestate, 1);
            EXPECT_EQ(QApplication::focusWidget(), d->typegrid) << twtest::focusname();
            EXPECT_TRUE(d->isVisible());
        }
    }
    d->typegrid->setSelection(2, 3, 2, 3);
    twtest::press(Qt::Key_Return);
    ASSERT_EQ(column(d->typegrid, 3), (std::vector<QString>{"N", "Y"}));
    boxes.answer(mb::No);
    ScriptedModal modal;
    click(p->exit);
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
    EXPECT_EQ(classes[curclass].dropflags[10], Currency());
    EXPECT_EQ(classes[curclass].dropflags[12], Currency(2));
}

// A weight typed with a decimal comma, as a teacher whose locale writes one types it, is the
// weight written with a full stop: in the item and the type weights, in the C locale and under
// de_DE, the total shows 100 and Continue stores 20.5 and 79.5.
TEST_F(WeightsTest, AWeightTypedWithADecimalCommaIsThatWeight)
{
    struct Case {
        const char* what;
        const char* menu;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"item weights, comma", "mnuindweights", "20,5", "79,5"},
        {"item weights, full stop", "mnuindweights", "20.5", "79.5"},
        {"type weights, comma", "mnupercent", "20,5", "79,5"},
        {"type weights, full stop", "mnupercent", "20.5", "79.5"},
    };
    const Currency first = leadingcurrency("20.5"), second = leadingcurrency("79.5");
    twtest::inbothlocales([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const bool items = c.menu == std::string_view("mnuindweights");
            Form1* w = open(gradedclass({{"T ", 100, "0"}, {"Q ", 100, "0"}}, {{}}, snap(items ? 0 : 1)));
            ASSERT_TRUE(w);
            w->command(c.menu);
            FlexGrid* grid = nullptr;
            QLabel* totals = nullptr;
            QPushButton* cont = nullptr;
            if (items) {
                auto* p = find<frmweights>("frmweights");
                ASSERT_TRUE(p);
                grid = p->grdgrade;
                totals = p->totals;
                cont = p->exit;
            } else {
                auto* p = find<frmpercents>("frmpercents");
                ASSERT_TRUE(p);
                grid = p->typegrid;
                totals = p->totals;
                cont = p->exit;
            }
            // The rows of T and Q: titles 1 and 2, or types 12 and 10.
            const int rowt = items ? 1 : 12, rowq = items ? 2 : 10;
            type(grid, rowt, QString::fromLatin1(c.first));
            type(grid, rowq, QString::fromLatin1(c.second));
            EXPECT_EQ(totals->text(), "100");
            boxes.answer(mb::No);  // the save question
            ScriptedModal modal;
            click(cont);
            EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
            const ClassRec& k = classes[curclass];
            if (items) {
                EXPECT_EQ(k.itemweights[1], first);
                EXPECT_EQ(k.itemweights[2], second);
            } else {
                EXPECT_EQ(k.typeweights[12], first);
                EXPECT_EQ(k.typeweights[10], second);
            }
            classwin[curclass - 1]->closewindow();
        }
    });
}

// Type weights with a decimal comma, typed now or kept so by an earlier save: Continue and Yes
// write them with a full stop, and the class opened again reads 20.5 and 29.5 (Total 100), so
// that Continue takes them as they stand.
TEST_F(WeightsTest, TypeWeightsWithADecimalCommaAreWrittenWithAFullStopAndReadBack)
{
    struct Case {
        const char* what;
        bool typed;       // typed into the portal; else the file already holds the commas
    };
    const Case cases[] = {
        {"typed with a comma", true},
        {"kept with a comma by an earlier save", false},
    };
    // Types 7 L, 9 P, 10 Q, 12 T: rows 7, 9, 10 and 12 of the type grid.
    auto field = [](const std::string& old, int t) {
        std::string_view rest = old;
        for (int k = 1; k < t; ++k) {
            rest = rest.substr(std::min(rest.size(), rest.find('\r') + 1));
        }
        return std::string(rest.substr(0, rest.find('\r')));
    };
    twtest::inbothlocales([&] {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            ClassRec c = gradedclass({{"L "}, {"P "}, {"Q "}, {"T "}}, {{"90", "80", "70", "60"}}, snap(1));
            if (!k.typed) {
                c.oldpercents = "0\r0\r0\r0\r0\r0\r20,5\r0\r29,5\r25\r0\r25\r0\r0\r0\r0\r0\r0\r0\r0\r0\r0\r0\r0\r0\r0";
            }
            Form1* w = open(c, "W.TLK");
            ASSERT_TRUE(w);
            const std::string path = data.file("W.TLK");
            w->command("mnupercent");
            auto* p = find<frmpercents>("frmpercents");
            ASSERT_TRUE(p);
            if (k.typed) {
                type(p->typegrid, 7, "20,5");
                type(p->typegrid, 9, "29,5");
                type(p->typegrid, 10, "25");
                type(p->typegrid, 12, "25");
            } else {
                EXPECT_EQ(classes[curclass].typeweights[7], leadingcurrency("20.5"));
                EXPECT_EQ(classes[curclass].typeweights[9], leadingcurrency("29.5"));
                click(p->oldwt);
            }
            EXPECT_EQ(p->totals->text(), "100");
            boxes.shown.clear();
            boxes.answer(mb::Yes);  // "Do you want to save these weights?"
            {
                ScriptedModal modal;
                click(p->exit);
                EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
            }
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, "Do you want to save these weights?");
            // The file holds the weights with a full stop.
            const ClassRec back = readback(path);
            EXPECT_EQ(field(back.oldpercents, 7), "20.5");
            EXPECT_EQ(field(back.oldpercents, 9), "29.5");
            EXPECT_EQ(field(back.oldpercents, 10), "25");
            // Opened again: the same weights, a total of 100, and Continue takes them.
            EXPECT_EQ(classes[curclass].changed, 0);
            classwin[curclass - 1]->closewindow();
            Form1* again = openfile(path);
            ASSERT_TRUE(again);
            const ClassRec& r = classes[curclass];
            EXPECT_EQ(r.typeweights[7], leadingcurrency("20.5"));
            EXPECT_EQ(r.typeweights[9], leadingcurrency("29.5"));
            EXPECT_EQ(r.typeweights[10], Currency(25));
            again->command("mnupercent");
            auto* q = find<frmpercents>("frmpercents");
            ASSERT_TRUE(q);
            // Shown in the teacher's number form.
            EXPECT_EQ(q->typegrid->TextMatrix(7, 5), decimalpoint() == ',' ? "20,5" : "20.5");
            EXPECT_EQ(q->totals->text(), "100");
            // Nothing changed since the save: no refusal and no question.
            boxes.shown.clear();
            {
                ScriptedModal modal;
                click(q->exit);
                EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
            }
            EXPECT_TRUE(texts().empty());
            EXPECT_EQ(classes[curclass].typeweights[9], leadingcurrency("29.5"));
            classes[curclass].changed = 0;
            classwin[curclass - 1]->closewindow();
        }
    });
}

TEST_F(WeightsTest, NoDroppableTitleRefusesTheDropWindow)
{
    frmweights* p = openweights(threeplusextra());
    ASSERT_TRUE(p);
    click(p->droptype);
    EXPECT_EQ(auxflag, 71);
    EXPECT_FALSE(p->droptype->isChecked());
    EXPECT_FALSE(p->labs->isEnabled());
    EXPECT_FALSE(findportal("frmdropgrade"));
    ASSERT_EQ(boxes.shown.size(), 1u);
}

TEST_F(WeightsTest, OpeningWithDropAbsShowsItTickedButDisabled)
{
    ClassRec c = threeplusextra();
    c.weightsnapshot = " 0, 1, 0,0, 0";
    for (int t = 0; t < 26; ++t) {
        c.weightsnapshot += ", 0";
    }
    frmweights* p = openweights(c);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->labs->isChecked());
    EXPECT_FALSE(p->labs->isEnabled());
}

}  // namespace

// The editor's Print button reaches the report engine's printout of the editor's own grid.
TEST_F(WeightsTest, PrintWritesTheWeightsPrintout)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    tw::installreportengineportals();
    openers.insert("printweights");
    frmweights* p = openweights(threeplusextra());
    ASSERT_TRUE(p);
    const std::string pdf = data.file("weights.pdf");
    tw::printer().setoutputfile(QString::fromStdString(pdf));
    {
        ScriptedModal modal([](QDialog& d) {
            if (auto* b = d.findChild<QPushButton*>("continue")) {
                QTest::mouseClick(b, Qt::LeftButton);
            }
        });
        click(p->prints);
        EXPECT_EQ(modal.shown, std::vector<QString>{"printmsg"});
    }
    tw::printer().setoutputfile(QString());
    const QString text = pdftext(pdf);
    int at = 0;
    for (const char* want : {"Weights Printout", "OLD WTS.", "NEW WTS.", "Item 1", "Item 4"}) {
        const int found = text.indexOf(QString::fromLatin1(want), at);
        EXPECT_GE(found, 0) << want << "\n" << text.toStdString();
        at = std::max(at, found);
    }
}
