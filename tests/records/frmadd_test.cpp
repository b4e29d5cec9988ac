// The add portal as a state machine: sequences of Next, Previous, Exit, Cancel, tab switches
// and From Clipbd, and the class each sequence leaves behind.
#include <QPlainTextEdit>
#include <QTabBar>
#include <memory>

#include "studentportaltest.h"
#include "support/keyboard.h"
#include "records/frmadd.h"
#include "records/studentboxes.h"

namespace {

using namespace tw;
using namespace studenttest;

// The block of "Dee, Dora" (ID 555, or 200 for the clashing one) with two marks, three days
// and one period.
std::string deeblock(const char* id)
{
    // Builds a one-student class and gives back that student's block as the class file writes it.
    // Each list is indexed from 1, so slot 0 holds a blank: grades {"", "91", "B"} are the two
    // marks, and dailycodes has a blank at 0 and then the three days.
    ClassRec c = twtest::makeclass(1, 2, 3, 1, 0);
    StudentRec& s = c.students[1];
    s.lastname = "Dee";
    s.firstname = "Dora";
    s.id = id;
    s.comment = "Moved in";
    s.grades = {"", "91", "B"};
    s.dailycodes = {" ", "A", "L", " "};
    s.absences = {"", "2    "};
    s.lates = {"", "1"};
    s.periodcounts = {"", " 1/ 1/ 0/ 0/"};
    return writestudentblock(c, 1, true);
}

// Turns a block name from a script or table into clipboard text. "good" and "dup" differ only in
// the ID; 200 is an ID the class already holds. Any other name, including the empty one the tables
// use, gives an empty text, so that portal opens with nothing on the clipboard.
QString board(const std::string& which)
{
    if (which == "good") {
        return fromclass(deeblock("555"));
    }
    if (which == "dup") {
        return fromclass(deeblock("200"));
    }
    if (which == "broken") {
        // Drops the block's last eight characters, so the block reaches the clipboard incomplete
        // and the ClipBroken row expects the "broken" note.
        std::string b = deeblock("555");
        return fromclass(b.substr(0, b.size() - 8));
    }
    if (which == "foreign") {
        // Text that is not a student block; the ClipForeign row expects the "foreign" note for it.
        return QStringLiteral("8z\rQuiz 1\r");
    }
    return QString();
}

class AddPortal : public StudentPortalTest {
protected:
    // Owns the portal under test. Each open() replaces it, and the earlier dialog is deleted along
    // with its state.
    std::unique_ptr<frmAdd> dlg;

    void open()
    {
        // The tests put text on the clipboard before calling this and check the From Clipbd button
        // straight after, so the clipboard has to be set first.
        dlg = std::make_unique<frmAdd>();
        dlg->show();
    }

    // Looks the child up by its object name. A name the dialog lacks gives null, and the callers
    // use the result without checking.
    LimitBox* box(const char* name) { return dlg->findChild<LimitBox*>(QString::fromLatin1(name)); }
    QPlainTextEdit* comments() { return dlg->findChild<QPlainTextEdit*>(QStringLiteral("comments")); }
    QTabBar* tabs() { return dlg->findChild<QTabBar*>(QStringLiteral("TabStrip1")); }

    // Runs a script: "L=text" replaces a box's text by typing (L last, F first, I ID, C comment,
    // P parent, M e-mail), "yes"/"no" queue the answer of the next question, "@x" puts block x
    // on the clipboard, the rest press buttons, keys and tabs.
    void run(const std::string& script)
    {
        // Splits the script at each '|' and runs each part in turn. For "L=Young|next", the first
        // part ends at the bar at 7 and pos moves to 8. No bar follows, so the second part runs to
        // the end, and pos becomes 13, past the size of 12, which ends the loop.
        std::size_t pos = 0;
        // The loop runs while pos is at most the size, not below it, so the part after the last
        // bar still runs. An empty script yields a single empty part, which is skipped.
        while (pos <= script.size()) {
            std::size_t bar = script.find('|', pos);
            if (bar == std::string::npos) {
                bar = script.size();
            }
            const std::string t = script.substr(pos, bar - pos);
            pos = bar + 1;
            // Skips the empty parts left by "||" or by a bar at the end.
            if (t.empty()) {
                continue;
            }
            step(t);
        }
    }

    void step(const std::string& t)
    {
        // A part such as "F=Kim" sets a box. Everything after the '=' is typed, blanks included,
        // so "I= 200 " types the blanks too.
        if (t.size() >= 2 && t[1] == '=') {
            const QString text = QString::fromStdString(t.substr(2));
            if (t[0] == 'C') {
                comments()->selectAll();
                // selectAll makes the typing replace the box's text. With no text, Backspace
                // deletes the selection instead, so "C=" empties the box.
                text.isEmpty() ? QTest::keyClick(comments(), Qt::Key_Backspace) : QTest::keyClicks(comments(), text);
                return;
            }
            const char* names[] = {"lastname", "firstname", "id", "parent", "email"};
            const std::string keys = "LFIPM";
            // The letter's place in "LFIPM" picks the object name: 'I' is at 2, which gives "id",
            // and 'M' is at 4, which gives "email".
            LimitBox* b = box(names[keys.find(t[0])]);
            b->selectAll();
            text.isEmpty() ? QTest::keyClick(b, Qt::Key_Backspace) : QTest::keyClicks(b, text);
            return;
        }
        if (t[0] == '@') {
            // Lets a script change the clipboard after the portal has opened. ClipForeign opens on
            // the good block and then swaps in the foreign text before reading.
            clip.text = board(t.substr(1));
        } else if (t == "yes") {
            // This only queues the answer, so it has to come before the step that asks the
            // question, as in "yes|cancel".
            boxes.answer(mb::Yes);
        } else if (t == "no") {
            boxes.answer(mb::No);
        } else if (t == "next") {
            button(*dlg, "nextt")->click();
        } else if (t == "prev") {
            button(*dlg, "PREVIOUS")->click();
        } else if (t == "exit") {
            button(*dlg, "Exitt0")->click();
        } else if (t == "exit2") {
            button(*dlg, "Exitt1")->click();
        } else if (t == "cancel") {
            button(*dlg, "cancel")->click();
        } else if (t == "esc") {
            QTest::keyClick(dlg.get(), Qt::Key_Escape);
        } else if (t == "close") {
            dlg->close();
        } else if (t == "clip") {
            button(*dlg, "addclip")->click();
        } else if (t == "cont") {
            button(*dlg, "cont")->click();
        } else if (t == "tab1" || t == "tab2" || t == "tab3") {
            // The fourth character picks the tab, from 0 to 2: "tab2" gives '2' - '1', which is 1.
            tabs()->setCurrentIndex(t[3] - '1');
        } else {
            ADD_FAILURE() << "unknown step " << t;
        }
    }
};

// One row of the table: a script run against the three-student class and what it must leave
// behind.
struct Sequence {
    const char* name;
    const char* atopen;  // the clipboard when the portal opens
    const char* script;
    // Students are written as Last/First/ID, joined by ';' in the class's stored order, so an
    // unsorted roster shows up as a different string.
    const char* roster;  // what the class holds afterwards
    // The short names of the message boxes shown, in order and joined by commas, such as
    // "unique,full". Empty means no box was shown.
    const char* shown;   // the boxes shown
    bool open;           // the portal is still open
    // Compared with the class's changed field. Across the rows, -1 goes with a student stored or
    // edited and 0 with nothing stored.
    Integer changed;
};

// The roster as the portal finds it, out of name order. "sorted" is the same three students
// ordered by last name, as an Exit that stores leaves them.
constexpr const char* before = "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100";
constexpr const char* sorted = "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100";

// The rows show the rules the portal keeps. Next appends without sorting. Exit sorts only when it
// stores a filled entry. A failed check leaves the class as it was and the portal open. A student
// already stored survives a later Cancel.
const Sequence sequences[] = {
    {"ExitOnTheFreshEntryDoesNotSort", "", "L=Young|F=Kim|I=7|next|exit",
     "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100;Young/Kim/7", "", false, -1},
    {"ExitWithAFilledEntrySorts", "", "L=Young|F=Kim|I=7|exit",
     "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100;Young/Kim/7", "", false, -1},
    {"NextAppendsWithoutSorting", "", "L=Able|F=Kim|I=7|next", "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100;Able/Kim/7",
     "", true, -1},
    {"TwoInARow", "", "L=Young|F=Kim|I=7|next|L=Zed|F=Al|I=8|next|exit",
     "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100;Young/Kim/7;Zed/Al/8", "", false, -1},
    {"MissingFirstName", "", "L=Young|I=7|next", before, "full", true, 0},
    {"LastNameOfBlanks", "", "L=   |F=Kim|I=7|next", before, "full", true, 0},
    {"IdOfBlanks", "", "L=Young|F=Kim|I=  |exit", before, "full", true, 0},
    {"DuplicateId", "", "L=Young|F=Kim|I=200|next", before, "unique", true, 0},
    {"DuplicateIdWithBlanks", "", "L=Young|F=Kim|I= 200 |next", before, "unique", true, 0},
    {"DuplicateThenChanged", "", "L=Young|F=Kim|I=200|next|I=201|exit",
     "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100;Young/Kim/201", "unique", false, -1},
    {"IdsDifferingInCase", "", "L=Young|F=Kim|I=ab|next|L=Zed|F=Al|I=AB|next|L=Ann|F=X|I=ab |next",
     "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100;Young/Kim/ab;Zed/Al/AB", "unique", true, -1},
    {"TrailingBlanksDropped", "", "L=Young  |F=Kim |I=7 |next",
     "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100;Young/Kim/7", "", true, -1},
    {"PreviousAtOnceStoresNothing", "", "prev|next|exit", before, "", false, 0},
    {"PreviousFromFilledEntry", "", "L=Young|F=Kim|I=7|prev|exit",
     "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100;Young/Kim/7", "", false, -1},
    {"EditThroughPrevious", "", "prev|L=Coleman|next|exit", "Baker/Ann/300;Adams/Bob/200;Coleman/Cy/100", "",
     false, -1},
    {"PreviousStopsAtTheFirst", "", "prev|prev|prev|prev|L=Bakers|next|next|next|exit",
     "Bakers/Ann/300;Adams/Bob/200;Cole/Cy/100", "", false, -1},
    {"PreviousThenDuplicateId", "", "prev|I=300|next", before, "unique", true, 0},
    {"EmptiedStoredStudentIsNotStored", "", "prev|L=|F=|I=|prev|exit", sorted, "", false, 0},
    {"CommentOnlyCancelsQuietly", "", "C=hello|cancel", before, "", false, 0},
    {"CancelAnsweredNo", "", "L=Young|no|cancel", before, "cancel?", true, 0},
    {"CancelAnsweredYes", "", "L=Young|yes|cancel", before, "cancel?", false, 0},
    {"EscapeIsCancel", "", "L=Young|yes|esc", before, "cancel?", false, 0},
    {"CloseBoxIsCancel", "", "L=Young|yes|close", before, "cancel?", false, 0},
    {"StoredStudentSurvivesCancel", "", "L=Young|F=Kim|I=7|next|L=Zed|yes|cancel",
     "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100;Young/Kim/7", "cancel?", false, -1},
    {"TabNeedsNameAndId", "", "L=Young|F=Kim|tab2", before, "full", true, 0},
    {"TabsThenContinue", "", "L=Young|F=Kim|I=7|tab2|P=  Pat  |tab3|cont|exit",
     "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100;Young/Kim/7", "", false, -1},
    {"ExitFromSecondPage", "", "L=Young|F=Kim|I=7|tab2|exit2",
     "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100;Young/Kim/7", "", false, -1},
    {"ExitWithMissingField", "", "L=Young|exit", before, "full", true, 0},
    {"ExitWithDuplicate", "", "L=Young|F=Kim|I=100|exit", before, "unique", true, 0},
    {"ExitOnEmptyEntryDropsOtherBoxes", "", "C=note|M=x@y|exit", before, "", false, 0},
    {"ClipReadThenExit", "good", "clip|exit", "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100;Dee/Dora/555", "", false,
     -1},
    {"ClipReadThenCancel", "good", "clip|yes|cancel", before, "cancel?", false, 0},
    {"ClipStoredSurvivesCancel", "good", "clip|next|L=Zed|yes|cancel",
     "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100;Dee/Dora/555", "cancel?", false, -1},
    {"ClipAfterCompleteEntry", "good", "L=Young|F=Kim|I=7|clip|exit",
     "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100;Dee/Dora/555;Young/Kim/7", "", false, -1},
    {"ClipAfterIncompleteEntry", "good", "L=Young|clip", before, "full", true, 0},
    {"ClipFromAStoredStudent", "good", "prev|prev|clip|exit", "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100;Dee/Dora/555",
     "", false, -1},
    {"ClipTwice", "good", "clip|next|clip", "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100;Dee/Dora/555", "already", true,
     -1},
    {"ClipWithDuplicateId", "dup", "clip", before, "unique", true, 0},
    {"ClipDuplicateThenNewId", "dup", "clip|I=201|exit", "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100;Dee/Dora/201",
     "unique", false, -1},
    {"ClipBroken", "broken", "clip|exit", before, "broken", false, 0},
    {"ClipForeign", "good", "@foreign|clip", before, "foreign", true, 0},
    {"ClipGivenUpCanBeReadAgain", "good", "clip|L=|F=|I=|prev|clip|exit",
     "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100;Dee/Dora/555", "", false, -1},
};

// Makes Google Test name a failing row by its name instead of printing the struct's bytes.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

// Joins the portal fixture to the parameter, so each row starts with a fresh class and empty
// message boxes.
class AddPortalSequences : public AddPortal, public ::testing::WithParamInterface<Sequence> {};

TEST_P(AddPortalSequences, LeavesTheClass)
{
    const Sequence& s = GetParam();
    // Sets the clipboard before open(), because the portal reads it when it opens.
    clip.text = board(s.atopen);
    open();
    run(s.script);
    EXPECT_EQ(roster(cls()), s.roster);
    EXPECT_EQ(shortnames(boxes), s.shown);
    EXPECT_EQ(dlg->isVisible(), s.open);
    EXPECT_EQ(cls().changed, s.changed);
    // Every stored student has a name and an ID, and no ID is there twice.
    for (int i = 1; i <= cls().nstudents; ++i) {
        const StudentRec& st = cls().students[i];
        EXPECT_FALSE(blankfield(st.lastname) || blankfield(st.firstname) || blankfield(st.id)) << i;
        // Passing the student's own index should keep the student from being counted as clashing
        // with itself, so any clash found here is a second holder of the ID.
        EXPECT_EQ(idclashes(cls(), st.id, i).size(), 0u) << i;
    }
}

// Each instance takes the row's name, so the names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, AddPortalSequences, ::testing::ValuesIn(sequences),
                         [](const ::testing::TestParamInfo<Sequence>& i) { return std::string(i.param.name); });

TEST_F(AddPortal, OpensOnAFreshEntryWithItsCaptionAndHelp)
{
    // A clipboard that starts as this text leaves From Clipbd enabled, as the check below expects.
    clip.text = QStringLiteral("3z and more");
    open();
    EXPECT_EQ(dlg->windowTitle(), "Add Student Portal");
    EXPECT_EQ(dlg->entrypos(), 3);
    EXPECT_FALSE(dlg->onstored());
    EXPECT_EQ(dlg->helpcontext(), 210);
    EXPECT_TRUE(button(*dlg, "addclip")->isEnabled());
    EXPECT_EQ(box("lastname")->limit(), 29);
    EXPECT_EQ(box("firstname")->limit(), 29);
    EXPECT_EQ(box("id")->limit(), 12);

    // Replaces the whole class record before the second opening, so this opening sees a class with
    // no students.
    cls() = ClassRec{};
    cls().inuse = 10;
    // With this clipboard text in the empty class, From Clipbd is expected to be disabled.
    clip.text = QStringLiteral("8z");
    open();
    EXPECT_EQ(dlg->helpcontext(), 105);  // a class without students yet
    EXPECT_FALSE(button(*dlg, "addclip")->isEnabled());
}

TEST_F(AddPortal, NamesTogetherHoldThirtyCharacters)
{
    open();
    // Fills the last name with 30 characters, which leaves the first name room for only one.
    QTest::keyClicks(box("lastname"), QString(30, 'L'));
    EXPECT_EQ(box("lastname")->text().size(), 30);
    QTest::keyClicks(box("firstname"), QStringLiteral("Kim"));
    EXPECT_EQ(box("firstname")->text(), "K");
    EXPECT_EQ(box("firstname")->limit(), 1);
    // Blanks around the other name do not count against the room.
    box("lastname")->selectAll();
    QTest::keyClicks(box("lastname"), QStringLiteral("  Li  "));
    box("firstname")->selectAll();
    // Forty characters are typed, and the box keeps 28 of them instead of refusing the rest, so
    // its limit follows the trimmed two-letter last name.
    QTest::keyClicks(box("firstname"), QString(40, 'f'));
    EXPECT_EQ(box("firstname")->text().size(), 28);
}

TEST_F(AddPortal, StoresSupplementaryInformationTrimmedAndRaisesTheMaxima)
{
    open();
    QTest::keyClicks(box("lastname"), QStringLiteral("Youngblood  "));
    QTest::keyClicks(box("firstname"), QStringLiteral("Kim"));
    QTest::keyClicks(box("id"), QStringLiteral("7"));
    // The comment gets leading blanks, a Return and trailing blanks. It is expected back trimmed
    // at both ends, with the line break stored as "\r\n".
    QTest::keyClicks(comments(), QStringLiteral("  line one"));
    QTest::keyClick(comments(), Qt::Key_Return);
    QTest::keyClicks(comments(), QStringLiteral("line two  "));
    tabs()->setCurrentIndex(1);
    QTest::keyClicks(box("parent"), QStringLiteral("  Pat Young "));
    QTest::keyClicks(box("email"), QStringLiteral(" k@y.org"));
    tabs()->setCurrentIndex(2);
    // "ILL" and "62701-12345" are each one character too long for their boxes, so the last
    // character is refused.
    QTest::keyClicks(box("state"), QStringLiteral("ILL"));
    QTest::keyClicks(box("zip"), QStringLiteral("62701-12345"));
    // Continue, then Next, stores the student that the three tabs filled in.
    button(*dlg, "cont")->click();
    button(*dlg, "nextt")->click();
    ASSERT_EQ(cls().nstudents, 4);
    const StudentRec& s = cls().students[4];
    EXPECT_EQ(s.lastname, "Youngblood");
    EXPECT_EQ(s.parent, "Pat Young");
    EXPECT_EQ(s.email, "k@y.org");
    EXPECT_EQ(s.state, "IL");           // the box holds two
    EXPECT_EQ(s.zip, "62701-1234");     // and ten
    EXPECT_EQ(s.comment, "line one\r\nline two");
    // A new student starts with "NEW" for each of the class's two marks.
    EXPECT_EQ(s.grades, (std::vector<Text>{"", "NEW", "NEW"}));
    EXPECT_EQ(s.dailycodes[1], " ");
    EXPECT_EQ(s.absences[1], "0    ");
    EXPECT_EQ(cls().maxlastlen, 10);    // longer than 5 with its blanks, stored trimmed
    EXPECT_EQ(cls().maxfirstlen, 3);
    EXPECT_EQ(box("lastname")->text(), "");  // a fresh entry
}

TEST_F(AddPortal, TextThatArrivedWithoutAKeyIsCheckedWhenStored)
{
    open();
    QTest::keyClicks(box("lastname"), QStringLiteral("Young"));
    QTest::keyClicks(box("firstname"), QStringLiteral("Kim"));
    box("id")->setText(QStringLiteral("200"));  // put there by the program: no edit signal
    button(*dlg, "nextt")->click();
    EXPECT_EQ(shortnames(boxes), "unique");
    EXPECT_EQ(cls().nstudents, 3);
    // Notes pile up because boxes.shown is never cleared, which is why the next check expects the
    // earlier "unique" before "full".
    box("id")->setText(QStringLiteral("   "));
    button(*dlg, "nextt")->click();
    EXPECT_EQ(shortnames(boxes), "unique,full");
    EXPECT_EQ(cls().nstudents, 3);
    // The third attempt stores. Two refusals and then a store show that each Next checks the box's
    // text as it stands.
    box("id")->setText(QStringLiteral("201"));
    button(*dlg, "nextt")->click();
    ASSERT_EQ(cls().nstudents, 4);
    EXPECT_EQ(cls().students[4].id, "201");
}

TEST_F(AddPortal, DuplicateMessageOncePerClashingStudent)
{
    cls().students[3].id = "200";  // two students already hold the ID
    open();
    QTest::keyClicks(box("lastname"), QStringLiteral("Young"));
    QTest::keyClicks(box("firstname"), QStringLiteral("Kim"));
    QTest::keyClicks(box("id"), QStringLiteral("200"));
    button(*dlg, "nextt")->click();
    // Two students hold ID 200, so one note is shown for each of them.
    EXPECT_EQ(shortnames(boxes), "unique,unique");
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly);
}

TEST_F(AddPortal, RequiredFieldMessageIsCritical)
{
    open();
    button(*dlg, "nextt")->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // An empty entry gets just one critical note, not one for each missing field.
    EXPECT_EQ(boxes.shown[0].text, "You must fill in FULL name and ID.\nPress Tab for next field.");
    EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly | mb::Critical);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
}

TEST_F(AddPortal, ClipboardStudentArrivesWithMarksAttendanceAndPeriods)
{
    clip.text = board("good");
    open();
    // Reading the block fills the boxes but does not store the student. Only the Exit after it
    // adds the fourth student.
    button(*dlg, "addclip")->click();
    EXPECT_EQ(box("lastname")->text(), "Dee");
    EXPECT_EQ(comments()->toPlainText(), "Moved in");
    EXPECT_TRUE(dlg->clipread());
    button(*dlg, "Exitt0")->click();
    ASSERT_EQ(cls().nstudents, 4);
    const StudentRec& s = cls().students[4];  // "Dee" sorts last
    EXPECT_EQ(s.lastname, "Dee");
    EXPECT_EQ(s.comment, "Moved in");
    EXPECT_EQ(s.grades, (std::vector<Text>{"", "91", "B"}));
    EXPECT_EQ(s.dailycodes, (std::vector<Text>{" ", "A", "L", " "}));
    EXPECT_EQ(s.absences[1], "2    ");
    EXPECT_EQ(s.lates[1], "1");
    EXPECT_EQ(s.periodcounts[1], " 1/ 1/ 0/ 0/");
}

// A block whose ID is taken is not added; the entry stored under another ID starts with the
// class's empty marks, days and periods (the block's were read for a student not taken in), and
// the block can be read again in the same opening, clashing again.
TEST_F(AddPortal, ClipboardStudentGetsEmptyMarksWhenItsIdIsChanged)
{
    // Runs both buttons that store. Each pass rebuilds the class and clears the notes, so the
    // second pass starts like the first.
    const std::pair<const char*, const char*> ways[] = {{"next", "nextt"}, {"exit", "Exitt0"}};
    for (const auto& [way, name] : ways) {
        SCOPED_TRACE(way);
        tw::emptytable();
        tw::classes[1] = threeclass();
        boxes.shown.clear();
        clip.text = board("dup");
        open();
        // The block's ID 200 clashes. The boxes are filled anyway, but no block is taken in, and
        // clipread stays false.
        button(*dlg, "addclip")->click();
        EXPECT_EQ(shortnames(boxes), "unique");
        EXPECT_EQ(box("lastname")->text(), "Dee");
        EXPECT_EQ(cls().nstudents, 3);
        EXPECT_FALSE(dlg->clipread());
        box("id")->selectAll();
        QTest::keyClicks(box("id"), QStringLiteral("201"));
        button(*dlg, name)->click();
        ASSERT_EQ(cls().nstudents, 4);
        // Exit sorts and Next does not, so the new student's position differs between the two
        // ways. Searching for ID 201 from 0 finds it in both cases.
        const int at = idclashes(cls(), "201", 0).at(0);
        const StudentRec& s = cls().students[at];
        EXPECT_EQ(s.lastname, "Dee");
        EXPECT_EQ(s.comment, "Moved in");
        EXPECT_EQ(s.grades, (std::vector<Text>{"", "NEW", "NEW"}));
        // Skips slot 0 and compares only the three days, all of them blank.
        EXPECT_EQ(std::vector<Text>(s.dailycodes.begin() + 1, s.dailycodes.end()), (std::vector<Text>{" ", " ", " "}));
        EXPECT_EQ(s.absences[1], "0    ");
        EXPECT_EQ(s.lates[1], "0");
        EXPECT_EQ(s.periodcounts[1], " 0/ 0/ 0/ 0/");
        // Next leaves the portal open and Exit closes it, so only the Next pass can read the block
        // a second time.
        if (dlg->isVisible()) {
            button(*dlg, "addclip")->click();  // the block was never taken in
            EXPECT_EQ(shortnames(boxes), "unique,unique");
            EXPECT_EQ(box("lastname")->text(), "Dee");
            EXPECT_EQ(cls().nstudents, 4);
        }
    }
}

// A block is read as a paste is: letters the class file lacks are left out and a text longer than
// it keeps is cut, with one note, rather than turned into "?" or taken whole.
TEST_F(AddPortal, ClipboardBlockKeepsWhatTheClassFileHolds)
{
    QString text = board("good");
    // Puts a Greek letter in the name, Polish letters in the comment, and a 70,000-character mark
    // in place of 91. That is 70,000 - 65,535 = 4,465 characters over the limit, the count the
    // note reports.
    text.replace(QStringLiteral("\rDee\r"), QStringLiteral(u"\rDeeΔ\r"));
    text.replace(QStringLiteral("Moved in"), QStringLiteral(u"Moved in from Łódź"));
    text.replace(QStringLiteral("\r91\r"), QStringLiteral("\r") + QString(70000, QLatin1Char('9')) + QStringLiteral("\r"));
    clip.text = text;
    open();
    ASSERT_TRUE(twtest::activate(dlg.get()));
    twtest::press(Qt::Key_F, Qt::AltModifier);  // "&From Clipbd", clicked once it has looked pressed
    // Waits up to two seconds, because the click only lands after the button has been drawn
    // pressed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->clipread(); }, 2000));
    EXPECT_EQ(box("lastname")->text(), "Dee");
    // "Ł" and "ź" are dropped and "ó" is kept, since ó is among the letters a class file holds.
    EXPECT_EQ(comments()->toPlainText(), QStringLiteral(u"Moved in from ód"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdString(),
              "The characters \"\u0394\", \"\u0141\", \"\u017a\" cannot be kept in a class file and were left out. A "
              "class file holds the letters and signs of the Western European languages only.\n\nA class file keeps at "
              "most 65,535 characters in one text. 4,465 characters were left out.");
    button(*dlg, "Exitt0")->click();
    ASSERT_EQ(cls().nstudents, 4);
    const StudentRec& s = cls().students[4];
    EXPECT_EQ(s.lastname, "Dee");
    // The ó is stored as the single Latin-1 byte 0xF3. The string is split so that "d" is not read
    // as part of the hex escape.
    EXPECT_EQ(s.comment, "Moved in from \xF3" "d");
    EXPECT_EQ(s.grades[1], std::string(65535, '9'));
    EXPECT_EQ(s.grades[2], "B");
    // Storing the student adds no second note, so the note comes once, when the block is read.
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(AddPortal, DamagedBlockLeavesNoHalfMadeStudent)
{
    std::string b = deeblock("555");
    clip.text = fromclass(b);
    open();
    QTest::keyClicks(comments(), QStringLiteral("typed"));
    // Cuts the block in three places: six characters in, just before its "<END" marker, and three
    // characters short of the end.
    for (std::size_t cut : {std::size_t(6), b.find("<END"), b.size() - 3}) {
        clip.text = fromclass(b.substr(0, cut));
        button(*dlg, "addclip")->click();
        EXPECT_EQ(cls().nstudents, 3);
        // After each failed read the comment box is empty, even the text typed before the first
        // read.
        EXPECT_EQ(comments()->toPlainText(), "");
        EXPECT_FALSE(dlg->clipread());
    }
    // One "broken" note is shown for each cut.
    EXPECT_EQ(shortnames(boxes), "broken,broken,broken");
    clip.text = fromclass(b);  // the whole block still reads afterwards
    // The whole block still reads after three failures, so a failed read leaves From Clipbd
    // usable.
    button(*dlg, "addclip")->click();
    button(*dlg, "nextt")->click();
    EXPECT_EQ(cls().nstudents, 4);
}

}  // namespace
