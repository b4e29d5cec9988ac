// The on-screen averages, the save-grade portal, the letter values portal, and the whole road
// from item weights through rounding to the averages on screen.
#include <QLayout>
#include <QListWidget>

#include "core/dates.h"
#include "grading/averages.h"
#include "grading/rounding.h"
#include "gradingwin/frmgradesave.h"
#include "gradingwin/frmletter.h"
#include "gradingwin/frmroundoff.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/frmweights.h"
#include "gradingwin/openers.h"
#include "gradingwintest.h"
#include "platform/clock.h"
#include "platform/listbox.h"
#include "platform/locale.h"
#include "platform/textcodec.h"
#include "support/keyboard.h"
#include "support/localeguard.h"
#include "support/labeltext.h"

namespace {

using namespace tw;
using namespace twtest;

class AveragesTest : public GradingWinTest {
protected:
    frmscrnavg* averages(const ClassRec& c, const std::string& name = "G.TLK")
    {
        Form1* w = open(c, name);
        EXPECT_TRUE(w);
        openscrnavg();
        return find<frmscrnavg>("frmscrnavg");
    }
    // Closes the averages, says Yes to saving them and saves them under `title` and `code`: the
    // windows shown on the way.
    std::vector<QString> savegrade(frmscrnavg* a, const char* title, const char* code)
    {
        boxes.answer(mb::Yes);
        ScriptedModal modal([&](QDialog& d) {
            auto* g = dynamic_cast<frmgradesave*>(&d);
            ASSERT_TRUE(g);
            QTest::keyClicks(g->Title, title);
            QTest::keyClicks(g->code, code);
            click(g->save);
        });
        a->close();
        return modal.shown;
    }
};

TEST_F(AveragesTest, WeightsAndPointsAsShown)
{
    frmscrnavg* a = averages(gradedclass({{"T ", 100, "50"}, {"Q ", 100, "50"}}, {{"80", "91"}, {"70", "70"}}, snap(0)));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->windowTitle(), "Grades Portal");
    EXPECT_EQ(a->average->text(), "");
    EXPECT_EQ(classes[curclass].students[1].grades[0], "-");
    click(a->nextt);
    EXPECT_EQ(a->avg->text(), "Exact Average");
    EXPECT_EQ(a->average->text(), "85.5");
    EXPECT_EQ(a->suggrade->text(), " 85 (B/SAT/3.0)     ");
    EXPECT_EQ(a->grdgrade->TextMatrix(1, 1), "80");
    EXPECT_EQ(classes[curclass].students[1].grades[0], "85");
    EXPECT_EQ(classes[curclass].students[2].grades[0], "-");
    a->close();

    frmscrnavg* b = averages(gradedclass({{"T ", 100}}, {{"86"}}, pointsnapshot(2)), "P.TLK");
    ASSERT_TRUE(b);
    click(b->nextt);
    EXPECT_EQ(b->avg->text(), "Points/Average");
    EXPECT_EQ(b->average->text(), "86.00/ 100  86.00");
    EXPECT_EQ(b->suggrade->text(), "85 (B/SAT/3.0)");  // the row's standard grade, trimmed
}

// A student's name and ID show as typed, even where they look like markup.
TEST_F(AveragesTest, NamesThatLookLikeMarkupShowAsTyped)
{
    ClassRec c = gradedclass({{"T ", 100}}, {{"80"}}, snap(0));
    c.students[1].lastname = "<i>Smith";
    c.students[1].firstname = "<b>Ann</b>";
    c.students[1].id = "&lt;7&gt;";
    frmscrnavg* a = averages(c);
    ASSERT_TRUE(a);
    click(a->nextt);
    EXPECT_EQ(labelshows(a->Lname), "<i>Smith");
    EXPECT_EQ(labelshows(a->fname), "<b>Ann</b>");
    EXPECT_EQ(labelshows(a->id), "&lt;7&gt;");
}

// A comment longer than its box shows from its first word for every student shown, by Next, by
// Previous, by a click in the list and by the arrow keys in it, under weights and under points,
// also when Tab or Shift+Tab passes through its box.
TEST_F(AveragesTest, ALongCommentShowsFromItsFirstWord)
{
    const std::string comments[] = {
        "Tr\xe8s bon travail \x96 participe bien en classe, rend ses devoirs \xe0 temps et aide les autres \xe9l\xe8ves",
        "Absent twice",
        "\xc9l\xe8ve s\xe9rieuse, progr\xe8s r\xe9guliers en alg\xe8" "bre comme en g\xe9om\xe9trie; encore un effort en calcul mental",
    };
    int n = 0;
    for (const std::string& snapshot : {snap(0), pointsnapshot(2)}) {
        SCOPED_TRACE(snapshot == snap(0) ? "weights" : "points");
        ClassRec c = gradedclass({{"T ", 100, "100"}}, {{"90"}, {"80"}, {"70"}}, snapshot);
        for (int i = 0; i < 3; ++i) {
            c.students[static_cast<std::size_t>(i + 1)].comment = comments[i];
        }
        frmscrnavg* a = averages(c, "C" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(a);
        ASSERT_TRUE(activate(a));
        auto showsfromstart = [&](int student, const char* how) {
            SCOPED_TRACE(how);
            const QString want = fromclass(comments[student - 1]);
            ASSERT_EQ(a->shownindex(), student);
            EXPECT_EQ(a->comments->text(), want);
            EXPECT_EQ(a->comments->cursorPosition(), 0);
            a->comments->grab();  // laid out and scrolled as on the screen
            const int cursorx = a->comments->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
            EXPECT_LE(cursorx, a->comments->contentsRect().left() + 6) << "the text is scrolled by " << cursorx;
        };
        const int wide = QFontMetrics(a->comments->font()).horizontalAdvance(fromclass(comments[0]));
        ASSERT_GT(wide, a->comments->contentsRect().width()) << "the comment fits its box: no test";
        click(a->nextt);
        showsfromstart(1, "Next");
        click(a->nextt);
        showsfromstart(2, "Next");
        click(a->nextt);
        showsfromstart(3, "Next");
        click(a->PREVIOUS);
        click(a->PREVIOUS);
        showsfromstart(1, "Previous");
        a->lstName->setFocus();
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        showsfromstart(3, "Down in the list");
        QTest::mouseClick(a->lstName->viewport(), Qt::LeftButton, {},
                          a->lstName->visualItemRect(a->lstName->item(0)).center());
        showsfromstart(1, "a click in the list");
        // Tab from the list into the comment, on to the grades, and Shift+Tab back into the
        // comment: it takes the keyboard without scrolling to its end, and shows from its first
        // word when the keyboard has passed on.
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), a->comments) << focusname();
        EXPECT_FALSE(a->comments->hasSelectedText());
        showsfromstart(1, "Tab from the list");
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), a->grdgrade) << focusname();
        showsfromstart(1, "Tab on to the grades");
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), a->comments) << focusname();
        showsfromstart(1, "Shift+Tab from the grades");
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), a->lstName) << focusname();
        showsfromstart(1, "Shift+Tab on to the list");
        a->close();
    }
}

// Tab goes on through the whole window and round again: the list, the comment, the grades,
// the attendance, Previous, Next and Exit; Shift+Tab comes back the same way. In the comment
// the keyboard reads a long comment to its end (End) and back (Home), and the keys that move
// leave the comment as it is; Space on Next shows the next student.
TEST_F(AveragesTest, TabGoesOnThroughTheWindowAndTheCommentReadsToItsEnd)
{
    const std::string comment = "Works steadily in class, hands in every assignment on time and "
                                "helps the others in the group work without being asked";
    ClassRec c = gradedclass({{"T ", 100, "100"}}, {{"90"}, {"80"}}, snap(0));
    c.students[1].comment = comment;
    frmscrnavg* a = averages(c);
    ASSERT_TRUE(a);
    ASSERT_TRUE(activate(a));
    click(a->nextt);
    ASSERT_EQ(QApplication::focusWidget(), a->lstName) << focusname();
    const std::vector<QWidget*> path = {a->lstName, a->comments, a->grdgrade, a->grdatt,
                                        a->PREVIOUS, a->nextt, a->exit, a->lstName};
    for (std::size_t i = 1; i < path.size(); ++i) {
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), path[i]) << "Tab " << i << ": " << focusname();
    }
    for (std::size_t i = path.size() - 1; i-- > 0;) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), path[i]) << "Shift+Tab to " << i << ": " << focusname();
    }
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), a->comments) << focusname();
    EXPECT_EQ(a->comments->cursorPosition(), 0);
    press(Qt::Key_End);
    EXPECT_EQ(a->comments->cursorPosition(), a->comments->text().size());
    a->comments->grab();
    const QRect end = a->comments->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(a->comments->contentsRect().contains(end.center())) << "the end of the comment is not shown";
    press(Qt::Key_Home);
    EXPECT_EQ(a->comments->cursorPosition(), 0);
    typekeys("x");
    EXPECT_EQ(a->comments->text(), fromclass(comment));
    EXPECT_EQ(classes[curclass].students[1].comment, comment);
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), a->nextt) << focusname();
    press(Qt::Key_Space);
    EXPECT_EQ(a->shownindex(), 2);
    a->close();
}

// Earned points that end in exactly half a cent show rounded away from zero, every time, in the
// user's decimal separator; the percentage after them too.
TEST_F(AveragesTest, EarnedPointsShowTwoDecimalsFromTheExactValue)
{
    struct Case {
        const char* mark1;
        const char* mark2;
        QLocale locale;
        const char* shown;
    } cases[] = {
        {"26.075", "0", QLocale(QLocale::English, QLocale::UnitedStates), "26.08/ 200  13.04"},
        {"100", "38.985", QLocale(QLocale::English, QLocale::UnitedStates), "138.99/ 200  69.49"},
        {"100", "38.9849", QLocale(QLocale::English, QLocale::UnitedStates), "138.98/ 200  69.49"},
        {"26.075", "0", QLocale(QLocale::German, QLocale::Germany), "26,08/ 200  13,04"},
    };
    int n = 0;
    for (const Case& k : cases) {
        LocaleGuard keep(k.locale);
        frmscrnavg* a = averages(gradedclass({{"T ", 100}, {"Q ", 100}}, {{k.mark1, k.mark2}}, pointsnapshot(2)),
                                 "P" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(a);
        click(a->nextt);
        EXPECT_EQ(a->average->text(), QString::fromLatin1(k.shown)) << k.mark1 << " " << k.mark2;
        a->close();
        classwin[curclass - 1]->closewindow();
    }
}

// The student list is the shared list box: one tab stop past the longest names (56 dialog
// units in mode 82), the lines of the display mode, and one narrow column in modes 73 and 57.
TEST_F(AveragesTest, StudentListTabStopAndColumns)
{
    struct Case {
        Integer mode;
        std::vector<QString> lines;
        int tabstop;
        bool single;
    } cases[] = {
        {68, {"Adams, Bob\t200  ", "Baker, Ann\t300", "Cole, Cy\t100"}, 10 + 8 + 72, false},
        {82, {" 100\tCole, Cy", " 200\tAdams, Bob", " 300\tBaker, Ann"}, 56, false},
        {73, {" 100", " 200  ", " 300"}, 10 + 8 + 72, true},
        {57, {"Adams, Bob", "Baker, Ann", "Cole, Cy"}, 10 + 8 + 72, true},
    };
    int twocolumns = 0;
    int n = 0;
    for (const Case& k : cases) {
        ClassRec c = smallclass();
        c.students[2].id = "200  ";
        c.maxlastlen = 10;
        c.maxfirstlen = 8;
        nameid = k.mode;
        frmscrnavg* a = averages(c, "L" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(a);
        auto* list = qobject_cast<ListBox*>(a->lstName);
        ASSERT_TRUE(list) << k.mode;
        EXPECT_EQ(list->TabStops(), std::vector<int>{k.tabstop}) << k.mode;
        std::vector<QString> lines;
        for (int i = 0; i < list->count(); ++i) {
            lines.push_back(list->item(i)->text());
        }
        EXPECT_EQ(lines, k.lines) << k.mode;
        // Every line shows whole, without a horizontal scroll bar.
        a->layout()->activate();
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_LE(list->sizeHintForIndex(list->model()->index(i, 0)).width(), list->viewport()->width())
                << k.mode << " line " << i;
        }
        // The second column starts at the tab stop.
        if (!k.single) {
            twocolumns = std::max(twocolumns, list->width());
            EXPECT_GE(list->viewport()->width(), list->unitpixels(k.tabstop)) << k.mode;
        } else {
            EXPECT_LT(list->width(), twocolumns) << k.mode;
        }
        a->close();
        classwin[curclass - 1]->closewindow();
    }
    nameid = 68;
}

TEST_F(AveragesTest, PreviousAndNextStopAtTheEnds)
{
    frmscrnavg* a = averages(gradedclass({{"T ", 100, "100"}}, {{"90"}, {"80"}, {"70"}}, snap(0)));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->lstName->count(), 3);
    click(a->PREVIOUS);
    EXPECT_EQ(a->shownindex(), 0);
    click(a->nextt);
    EXPECT_EQ(a->shownindex(), 1);
    click(a->PREVIOUS);
    EXPECT_EQ(a->shownindex(), 1);
    click(a->nextt);
    click(a->nextt);
    click(a->nextt);
    EXPECT_EQ(a->shownindex(), 3);
    EXPECT_EQ(a->lstName->currentRow(), 2);
    EXPECT_EQ(a->average->text(), "70");
}

TEST_F(AveragesTest, StaysWithItsClassWhenAnotherBecomesCurrent)
{
    frmscrnavg* a = averages(gradedclass({{"T ", 100, "100"}}, {{"90"}, {"80"}}, snap(0)));
    ASSERT_TRUE(a);
    int mine = curclass;
    Form1* other = open(gradedclass({{"T ", 100, "100"}}, {{"10"}, {"20"}}, snap(0)), "O.TLK");
    ASSERT_TRUE(other);
    ASSERT_NE(curclass, mine);
    const int front = curclass;
    click(a->nextt);
    EXPECT_EQ(a->average->text(), "90");
    EXPECT_EQ(curclass, front) << "the class in front stays current";
    // Its class closed: the window closes itself at the next action.
    classwin[mine - 1]->closewindow();
    click(a->nextt);
    EXPECT_FALSE(findportal("frmscrnavg"));
}

TEST_F(AveragesTest, ClosingQuestionOnlyWhenTheWeightsWereSaved)
{
    struct Case {
        int method;
        Integer item, type;
        bool asks;
    } cases[] = {{1, 0, 0, false}, {1, 0, 2, true}, {1, 2, 0, false}, {0, 1, 0, true}, {0, 0, 2, false},
                 {3, 0, 1, true}, {2, 2, 0, true}};
    for (const Case& k : cases) {
        ClassRec c = gradedclass({{"T ", 100, "100"}}, {{"90"}}, k.method >= 2 ? pointsnapshot(static_cast<Integer>(k.method)) : snap(k.method));
        frmscrnavg* a = averages(c);
        ASSERT_TRUE(a);
        classes[curclass].itemstate = k.item;
        classes[curclass].typestate = k.type;
        boxes.shown.clear();
        boxes.answers.clear();
        if (k.asks) {
            boxes.answer(mb::No);
        }
        a->close();
        EXPECT_EQ(!boxes.shown.empty(), k.asks) << k.method << " " << k.item << " " << k.type;
        if (k.asks) {
            EXPECT_EQ(boxes.shown[0].text, "Save Rounded Averaged Grades? (Recommended)");
            EXPECT_EQ(boxes.shown[0].title, "Save File");
        }
        EXPECT_TRUE(classwin[curclass - 1]->item("mnuprtgrade")->isEnabled());
        classwin[curclass - 1]->closewindow();
    }
}

TEST_F(AveragesTest, SaveGradeAppendsAfterComputingAndSaves)
{
    // Type weights: A 40, T 60. A new empty "A " title must not pull the A average down.
    ClassRec c = gradedclass({{"A ", 100}, {"T ", 100}}, {{"100", "80"}, {"50", "50"}}, "");
    c.weightsnapshot = snap(1);
    c.oldpercents = "40\r0\r0\r0\r0\r0\r0\r0\r0\r0\r0\r60";
    frmscrnavg* a = averages(c);
    ASSERT_TRUE(a);
    classes[curclass].typestate = 2;
    boxes.answer(mb::Yes);
    ScriptedModal modal([&](QDialog& d) {
        auto* g = dynamic_cast<frmgradesave*>(&d);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->windowTitle(), "Save Grade Portal");
        click(g->save);  // empty: refused
        EXPECT_EQ(boxes.shown.back().text, "You must fill in both a Title and a 3 character code.");
        EXPECT_TRUE(g->isVisible());
        QTest::keyClicks(g->Title, "Quiz average");
        QTest::keyClicks(g->code, "QA");
        g->Check1->setChecked(true);
        click(g->save);
    });
    a->close();
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmgradesave"});
    const ClassRec& k = classes[curclass];
    ASSERT_EQ(k.ntitles, 4);
    EXPECT_EQ(k.titles[3].title, "Quiz average");
    EXPECT_EQ(k.titles[4].title, "Quiz average-Letter");
    EXPECT_EQ(k.titles[3].itemtype, "A ");
    EXPECT_EQ(k.titles[3].countin, "N");
    EXPECT_EQ(k.countflags[3], Currency(0));
    EXPECT_EQ(k.students[1].grades[3], "88");
    EXPECT_EQ(k.students[1].grades[4], "B+");
    EXPECT_EQ(k.students[2].grades[3], "55");  // below 58.5: the F row's standard grade
    EXPECT_EQ(k.students[2].grades[4], "F");
    EXPECT_EQ(k.typestate, 0);
    EXPECT_EQ(curindex, 4);
    ClassRec disk;
    decodeclass(slurp(k.filepath), disk);
    EXPECT_EQ(disk.ntitles, 4);
}

// The saved average's title is dated today as every title date is written: in letters the class
// file holds (no '?' for an Arabic direction mark, no bg_BG "г." lost to one), and reading back as
// today in the teacher's locale, from the file too.
TEST_F(AveragesTest, SaveGradeDatesItsTitleTodayInEveryLocale)
{
    const QLocale locales[] = {QLocale(QLocale::Arabic, QLocale::SaudiArabia),
                               QLocale(QLocale::Bulgarian, QLocale::Bulgaria),
                               QLocale(QLocale::Hungarian, QLocale::Hungary),
                               QLocale(QLocale::English, QLocale::UnitedStates)};
    const QDate today(2027, 1, 5);
    ScriptedClock clock(QDateTime(today, QTime(9, 30)));
    int n = 0;
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        LocaleGuard keep(locale);
        frmscrnavg* a = averages(gradedclass({{"T ", 100, "100"}}, {{"90"}}, snap(0)), "D" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(a);
        classes[curclass].itemstate = 2;
        ASSERT_EQ(savegrade(a, "Average", "AV"), std::vector<QString>{"frmgradesave"});
        const ClassRec& k = classes[curclass];
        ASSERT_EQ(k.ntitles, 2);
        const Text& date = k.titles[2].itemdate;
        EXPECT_EQ(date.find('?'), std::string::npos) << date;
        EXPECT_EQ(toclass(fromclass(date)), date);
        EXPECT_EQ(readdate(date), today) << date;
        ClassRec disk;
        decodeclass(slurp(k.filepath), disk);
        ASSERT_EQ(disk.ntitles, 2);
        EXPECT_EQ(readdate(disk.titles[2].itemdate), today) << disk.titles[2].itemdate;
        classwin[curclass - 1]->closewindow();
    }
}

TEST_F(AveragesTest, SaveGradeOfANeverSavedClassGoesThroughSaveAs)
{
    frmscrnavg* a = averages(gradedclass({{"T ", 100, "100"}}, {{"90"}}, snap(0)));
    ASSERT_TRUE(a);
    classes[curclass].filepath.clear();
    classes[curclass].itemstate = 2;
    std::string path = data.file("NEWNAME.TLK");
    dialogs.files.push_back(QString::fromStdString(path));
    savegrade(a, "Average", "AVG");
    EXPECT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(classes[curclass].filepath, path);
    ClassRec disk;
    decodeclass(slurp(path), disk);
    EXPECT_EQ(disk.ntitles, 2);
    EXPECT_EQ(disk.countflags.size(), 0u);
    EXPECT_EQ(classes[curclass].countflags[2], Currency(0));
}

class LetterTest : public GradingWinTest {
protected:
    Form1* withletter(const ClassRec& c, const std::function<void(frmletter&)>& drive)
    {
        Form1* w = open(c);
        EXPECT_TRUE(w);
        if (!w) {
            return nullptr;
        }
        ScriptedModal modal([&](QDialog& d) {
            if (auto* l = dynamic_cast<frmletter*>(&d)) {
                drive(*l);
            }
        });
        w->command("mnuLetter");
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmletter"});
        return w;
    }
    static QString setting() { return GetSetting(appname, "startup", "LetterString"); }
};

TEST_F(LetterTest, ZeroValuesOpenWithTheDefaults)
{
    ClassRec c = gradedclass({{"T "}}, {{}}, snap(0));
    c.lettervalues.fill(Currency());
    SaveSetting(appname, "startup", "LetterString", "343'99'95'91'88'85'80'78'75'70'68'65'60'55'");
    withletter(c, [&](frmletter& l) {
        EXPECT_EQ(l.windowTitle(), "Letter Values Portal");
        EXPECT_FALSE(l.default_->isEnabled());
        EXPECT_FALSE(l.allclass->isChecked());
        EXPECT_EQ(l.grdletter->TextMatrix(1, 0), "A+ ");
        EXPECT_EQ(l.grdletter->TextMatrix(13, 1), "55");
        click(l.exit);
    });
    EXPECT_EQ(classes[curclass].lettervalues[0], Currency(243));
    EXPECT_EQ(classes[curclass].changed, 0);
    // Exit with the box clear leaves the teacher's shared values alone.
    EXPECT_EQ(setting(), "343'99'95'91'88'85'80'78'75'70'68'65'60'55'");
}

TEST_F(LetterTest, TypingTickingAndRefusingNonNumbers)
{
    withletter(gradedclass({{"T "}}, {{}}, snap(0)), [&](frmletter& l) {
        type(l.grdletter, 3, "9");
        QTest::keyClicks(l.grdletter, "1");
        EXPECT_EQ(l.grdletter->TextMatrix(3, 1), "91");
        EXPECT_EQ(classes[curclass].lettervalues[0], Currency(297));
        type(l.grdletter, 4, "x");
        click(l.exit);
        EXPECT_TRUE(l.isVisible());
        EXPECT_TRUE(boxes.shown.back().text.contains("not a number"));
        EXPECT_EQ(classes[curclass].lettervalues[3], Currency(90));
        QTest::keyClick(l.grdletter, Qt::Key_Backspace);
        QTest::keyClicks(l.grdletter, "88.5");
        l.allclass->click();
        click(l.exit);
        EXPECT_FALSE(l.isVisible());
    });
    const ClassRec& k = classes[curclass];
    EXPECT_EQ(k.lettervalues[0], Currency(343));
    EXPECT_EQ(k.lettervalues[3], Currency(91));
    EXPECT_EQ(k.changed, -1);
    EXPECT_EQ(setting(), "343'99'95'91'88.5'85'80'78'75'70'68'65'60'55'");
}

// The shared values go only when the teacher switches sharing off: a box ticked at opening
// and clear at Exit (unticked by hand, or by Defaults) empties the setting; a box never
// ticked leaves it as it was.
TEST_F(LetterTest, UntickingASharedBoxStopsSharing)
{
    const QString shared = "343'99'95'91'88'85'80'78'75'70'68'65'60'55'";
    struct Case {
        const char* name;
        int marker;  // entry 0 at opening
        std::function<void(frmletter&)> act;
        QString setting;  // after Exit
        int after;        // entry 0 after Exit
    } cases[] = {
        {"untick", 343, [](frmletter& l) { l.allclass->click(); }, "", 243},
        {"defaults", 343, [this](frmletter& l) { boxes.answer(mb::Yes); click(l.default_); }, "", 243},
        {"untick and tick again", 343,
         [](frmletter& l) { l.allclass->click(); l.allclass->click(); },
         "343'99'95'90'88'85'80'78'75'70'68'65'60'55'", 343},
        {"left ticked", 343, [](frmletter&) {}, "343'99'95'90'88'85'80'78'75'70'68'65'60'55'", 343},
        {"never ticked", 243, [](frmletter&) {}, shared, 243},
        {"tick and untick", 243, [](frmletter& l) { l.allclass->click(); l.allclass->click(); }, shared, 243},
    };
    for (const Case& k : cases) {
        SaveSetting(appname, "startup", "LetterString", shared);
        ClassRec c = gradedclass({{"T "}}, {{}}, snap(0));
        c.lettervalues[0] = k.marker;
        Form1* w = withletter(c, [&](frmletter& l) {
            EXPECT_EQ(l.allclass->isChecked(), k.marker == 343) << k.name;
            k.act(l);
            click(l.exit);
            EXPECT_FALSE(l.isVisible()) << k.name;
        });
        ASSERT_TRUE(w);
        EXPECT_EQ(setting(), k.setting) << k.name;
        EXPECT_EQ(classes[curclass].lettervalues[0], Currency(k.after)) << k.name;
        classes[curclass].changed = 0;
        w->mnuclose_Click();
    }
}

TEST_F(LetterTest, DefaultsThenCancelKeepsTheDefaults)
{
    ClassRec c = gradedclass({{"T "}}, {{}}, snap(0));
    c.lettervalues[5] = 70;
    withletter(c, [&](frmletter& l) {
        boxes.answer(mb::Yes);
        click(l.default_);
        EXPECT_EQ(l.grdletter->TextMatrix(5, 1), "85");
        boxes.answer(mb::No);
        click(l.cancel);
        EXPECT_TRUE(l.isVisible());
        EXPECT_EQ(boxes.shown.back().text, "Data has been changed. Are you sure you want to CANCEL?");
        boxes.answer(mb::Yes);
        click(l.cancel);
        EXPECT_FALSE(l.isVisible());
    });
    EXPECT_EQ(classes[curclass].lettervalues[0], Currency(100));
    EXPECT_EQ(classes[curclass].lettervalues[5], Currency(85));
}

// The road a teacher takes: item weights set with Equal, Continue (saved) to rounding, Screen to
// the averages; every student's average and letter read from the window equal the engine's.
TEST_F(AveragesTest, EndToEndWeightsRoundingAverages)
{
    ClassRec c = gradedclass({{"T ", 100, "0"}, {"Q ", 50, "0"}, {"E ", 100, "0"}, {"X ", 10, "0"}},
                             {{"88", "41", "B+", "5"}, {"72", "ABS", "65", "0"}, {"95", "50", "A-", "10"},
                              {"59", "30", "C", "NEW"}, {"100", "EXC", "77.5", "2"}},
                             "");
    Form1* w = open(c);
    ASSERT_TRUE(w);
    w->command("mnuindweights");
    auto* p = find<frmweights>("frmweights");
    ASSERT_TRUE(p);
    click(p->equal);
    type(p->grdgrade, 4, "3");  // extra credit on top
    boxes.answer(mb::Yes);
    ScriptedModal modal([&](QDialog& d) {
        if (auto* r = dynamic_cast<frmroundoff*>(&d)) {
            click(r->continue_);
        }
    });
    click(p->exit);
    auto* a = find<frmscrnavg>("frmscrnavg");
    ASSERT_TRUE(a);
    int slot = curclass;
    std::vector<std::pair<QString, QString>> onscreen;
    for (int i = 1; i <= 5; ++i) {
        click(a->nextt);
        onscreen.emplace_back(a->average->text(), a->suggrade->text());
    }
    // The engine on the same class, read back from the file that Continue saved.
    ClassRec saved;
    decodeclass(slurp(classes[slot].filepath), saved);
    EXPECT_EQ(saved.weightsnapshot.substr(0, 2), " 0");
    for (int i = 1; i <= 5; ++i) {
        curclass = static_cast<Integer>(slot);
        curindex = static_cast<Integer>(i);
        TypeCounts n{};
        TypeAmounts e{}, q{};
        studentavg(n, e, q);
        Integer row = 0;
        Text letter = lettergrade(row);
        EXPECT_EQ(onscreen[static_cast<std::size_t>(i - 1)].first.toStdString(), shorttext(curavg)) << i;
        EXPECT_EQ(onscreen[static_cast<std::size_t>(i - 1)].second.toStdString(), letter) << i;
    }
    // Worked by hand: thirds of 88, 82 and 88 make 86.0000 (to four places, with the shares
    // 33.333/33.333/33.334), plus half the extra credit's 3.
    EXPECT_EQ(onscreen[0].first, "87.5");
}

}  // namespace
