// The edit portal: choosing students, the checks before a store, what is stored, the closing
// question, and the comment's copy and paste.
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <memory>

#include "platform/listbox.h"
#include "studentportaltest.h"
#include "records/frmedit.h"
#include "records/studentboxes.h"

namespace {

using namespace tw;
using namespace studenttest;

class EditPortal : public StudentPortalTest {
protected:
    std::unique_ptr<frmEdit> dlg;

    void open()
    {
        dlg = std::make_unique<frmEdit>();
        dlg->show();
    }

    LimitBox* box(const char* name) { return dlg->findChild<LimitBox*>(QString::fromLatin1(name)); }
    QPlainTextEdit* comment() { return dlg->findChild<QPlainTextEdit*>(QStringLiteral("comment")); }
    ListBox* list() { return dlg->findChild<ListBox*>(QStringLiteral("List1")); }
    QTabBar* tabs() { return dlg->findChild<QTabBar*>(QStringLiteral("TabStrip1")); }

    // Sends a synthetic FocusIn straight to the widget without moving the real focus, so the
    // portal's focus handling runs as on a mouse click by default.
    static void focusin(QWidget* w, Qt::FocusReason why = Qt::MouseFocusReason)
    {
        QFocusEvent in(QEvent::FocusIn, why);
        QCoreApplication::sendEvent(w, &in);
    }
    static void focusout(QWidget* w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    }

    // A click on list entry `row`: the list gets the focus first, then the entry is selected.
    void pick(int row)
    {
        focusin(list());
        list()->setListIndex(row);
    }

    // "L=text" replaces a box by typing (L, F, I, M e-mail, P parent) and leaves it; "pickN"
    // clicks student N in the list; "yes"/"no" answer the next question; the rest are buttons.
    void run(const std::string& script)
    {
        std::size_t pos = 0;
        while (pos < script.size()) {
            std::size_t bar = script.find('|', pos);
            if (bar == std::string::npos) {
                bar = script.size();
            }
            step(script.substr(pos, bar - pos));
            pos = bar + 1;
        }
    }

    void step(const std::string& t)
    {
        // A box step is recognised by '=' in the second character. The letter's place in "LFIMP"
        // picks the box name, so "I=050" edits "id".
        if (t.size() >= 2 && t[1] == '=') {
            const char* names[] = {"lastname", "firstname", "id", "email", "parent"};
            LimitBox* b = box(names[std::string("LFIMP").find(t[0])]);
            focusin(b);
            b->selectAll();
            const QString text = QString::fromStdString(t.substr(2));
            // keyClicks with an empty string would type nothing, so Backspace removes the selected
            // text and leaves the box empty.
            text.isEmpty() ? QTest::keyClick(b, Qt::Key_Backspace) : QTest::keyClicks(b, text);
            // Leaving the box is what runs the portal's leave handling, for example the name
            // maxima.
            focusout(b);
        } else if (t.rfind("pick", 0) == 0) {
            pick(std::stoi(t.substr(4)) - 1);
        } else if (t == "yes") {
            boxes.answer(mb::Yes);
        } else if (t == "no") {
            boxes.answer(mb::No);
        } else if (t == "next") {
            button(*dlg, "nextt")->click();
        } else if (t == "prev") {
            button(*dlg, "PREVIOUS")->click();
        } else if (t == "exit") {
            button(*dlg, "exit0")->click();
        } else if (t == "cancel") {
            button(*dlg, "cancel")->click();
        } else if (t == "cancel2") {
            button(*dlg, "frame4cancel")->click();
        } else if (t == "tab2") {
            tabs()->setCurrentIndex(1);
        } else if (t == "cont") {
            button(*dlg, "cont")->click();
        } else {
            ADD_FAILURE() << "unknown step " << t;
        }
    }
};

struct EditCase {
    const char* name;
    const char* script;
    // The expected "last/first/id" records in stored order, joined by ';'.
    const char* roster;
    // The expected shortnames of every box shown, comma-joined, or "" for none.
    const char* shown;
    // Whether the portal is still visible at the end.
    bool open;
    Integer changed;
    Integer curindex;  // the student the portal stands on afterwards (while open)
};

// The roster as the fixture class starts, expected wherever the script stores nothing or is
// refused.
constexpr const char* before = "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100";

// Each "yes" or "no" stands before the button whose question it answers, since boxes.answer queues
// the reply. In "DuplicateIdKeepsTheStudent", the "unique" note keeps the portal on student 1
// instead of moving to the picked student 3.
const EditCase editcases[] = {
    {"EmailOnlyExitDoesNotSort", "pick1|M=a@b|exit", before, "", false, -1, 1},
    {"LastNameExitSorts", "pick1|L=Zeta|exit", "Adams/Bob/200;Cole/Cy/100;Zeta/Ann/300", "", false, -1, 1},
    {"IdExitSortsByDisplayMode", "pick3|I=050|exit", "Adams/Bob/200;Baker/Ann/300;Cole/Cy/050", "", false, -1, 3},
    {"TrailingBlankIsStored", "pick1|L=Baker |next", "Baker /Ann/300;Adams/Bob/200;Cole/Cy/100", "", true, -1, 2},
    {"NextOnTheLastStaysThere", "pick3|L=Colt|next", "Baker/Ann/300;Adams/Bob/200;Colt/Cy/100", "", true, -1, 3},
    {"PreviousOnTheFirstStaysThere", "pick1|prev", before, "", true, 0, 1},
    {"NextAndPreviousWalk", "pick1|next|next|prev", before, "", true, 0, 2},
    {"MovingToTheListStores", "pick1|F=Annie|pick3", "Baker/Annie/300;Adams/Bob/200;Cole/Cy/100", "", true, -1, 3},
    {"DuplicateIdKeepsTheStudent", "pick1|I=200|pick3", before, "unique", true, -1, 1},
    {"DuplicateIdWithBlanks", "pick2|I=100 |next", before, "unique", true, -1, 2},
    {"DuplicateThenAccepted", "pick1|I=200|pick3|I=201|pick3", "Baker/Ann/201;Adams/Bob/200;Cole/Cy/100", "unique",
     true, -1, 3},
    {"IdDifferingInCaseIsAccepted", "pick1|I=a1|next|I=A1|next", "Baker/Ann/a1;Adams/Bob/A1;Cole/Cy/100", "", true,
     -1, 3},
    {"MissingFirstNameRefused", "pick1|F=|next", before, "full", true, -1, 1},
    {"NameOfBlanksRefused", "pick1|L=   |next", before, "full", true, -1, 1},
    {"EmptiedStudentRefusedByNext", "pick1|L=|F=|I=|next", before, "full", true, -1, 1},
    {"EmptiedStudentNotStoredByTheList", "pick1|L=|F=|I=|pick2", before, "full", true, -1, 1},
    {"EmptiedStudentDroppedAtExit", "pick1|L=|F=|I=|yes|exit", "Adams/Bob/200;Baker/Ann/300;Cole/Cy/100",
     "cancel?", false, -1, 1},
    {"EmptiedStudentKeptOpenAtExit", "pick1|L=|F=|I=|no|exit", before, "cancel?", true, -1, 1},
    {"ExitWithMissingField", "pick2|I=|exit", before, "full", true, -1, 2},
    {"CancelAfterTypingYes", "pick1|L=Zed|yes|cancel", before, "cancel?", false, -1, 1},
    {"CancelAfterTypingNo", "pick1|L=Zed|no|cancel", before, "cancel?", true, -1, 1},
    {"CancelWithNothingTyped", "pick2|cancel", before, "", false, 0, 2},
    {"CancelOnTheSecondPage", "pick1|tab2|P=Pat|yes|cancel2", before, "cancel?", false, -1, 1},
    {"StoredThenCancelled", "pick1|L=Zed|next|yes|cancel", "Zed/Ann/300;Adams/Bob/200;Cole/Cy/100", "", false, -1,
     2},
    {"TabsRefusedWithNobodyChosen", "tab2", before, "select", true, 0, 0},
    {"TabsThenContinue", "pick2|tab2|P=Pat|cont|exit", before, "", false, -1, 2},
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const EditCase& s, std::ostream* os) { *os << s.name; }

class EditPortalCases : public EditPortal, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditPortalCases, ChecksAndStores)
{
    const EditCase& k = GetParam();
    open();
    run(k.script);
    EXPECT_EQ(roster(cls()), k.roster);
    EXPECT_EQ(shortnames(boxes), k.shown);
    EXPECT_EQ(dlg->isVisible(), k.open);
    EXPECT_EQ(cls().changed, k.changed);
    if (k.open) {
        EXPECT_EQ(curindex, k.curindex);
        // While a student is chosen, the list row follows it: curindex 2 means row 1.
        if (curindex > 0) {
            EXPECT_EQ(list()->ListIndex(), curindex - 1);
        }
    }
    // Whatever the script did, no stored student may have a blank last name, first name or id, or
    // an id that clashes with another student's.
    for (int i = 1; i <= cls().nstudents; ++i) {
        const StudentRec& st = cls().students[i];
        EXPECT_FALSE(blankfield(st.lastname) || blankfield(st.firstname) || blankfield(st.id)) << i;
        EXPECT_EQ(idclashes(cls(), st.id, i).size(), 0u) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, EditPortalCases, ::testing::ValuesIn(editcases),
                         [](const ::testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });

TEST_F(EditPortal, FromTheMenuNothingIsChosenAndNothingCanBeTyped)
{
    open();
    EXPECT_EQ(dlg->windowTitle(), "Edit Portal");
    ASSERT_EQ(list()->ListCount(), 3);
    EXPECT_EQ(list()->List(0), "Baker, Ann\t300");
    EXPECT_EQ(list()->TabStops(), (std::vector<int>{5 + 3 + 95}));
    EXPECT_EQ(list()->ListIndex(), -1);
    for (const char* name : {"lastname", "firstname", "id", "parent", "zip"}) {
        EXPECT_FALSE(box(name)->isEnabled()) << name;
        EXPECT_EQ(box(name)->text(), "") << name;
    }
    for (const char* name : {"nextt", "PREVIOUS", "copy", "paste"}) {
        EXPECT_FALSE(button(*dlg, name)->isEnabled()) << name;
    }
    EXPECT_TRUE(button(*dlg, "exit0")->isEnabled());
    // A focus change by Tab chooses nobody; pick needs setListIndex as well.
    focusin(list(), Qt::TabFocusReason);  // the focus alone chooses nobody
    EXPECT_EQ(curindex, 0);
}

TEST_F(EditPortal, FromTheGridTheStudentIsShown)
{
    // Stored with a CRLF break and trailing blanks; shown with a plain newline and trimmed, as is
    // the city.
    cls().students[2].comment = "Line one\r\nLine two  ";
    cls().students[2].city = "  Dover ";
    curindex = 2;
    open();
    EXPECT_EQ(list()->ListIndex(), 1);
    EXPECT_EQ(box("lastname")->text(), "Adams");
    EXPECT_EQ(box("city")->text(), "Dover");
    EXPECT_EQ(comment()->toPlainText(), "Line one\nLine two");
    EXPECT_TRUE(box("lastname")->isEnabled());
    // Loading a student into the boxes is not an edit.
    EXPECT_FALSE(dlg->edited());

    // Three students, so 9 is out of range and the portal falls back to student 1.
    curindex = 9;  // past the roster: the first student
    open();
    EXPECT_EQ(curindex, 1);
    EXPECT_EQ(box("lastname")->text(), "Baker");
}

TEST_F(EditPortal, StoresTheBoxesAsTheyAre)
{
    curindex = 2;
    open();
    step("P=  Pat Adams ");
    step("M= bob@x.org");
    QTest::keyClicks(comment(), QStringLiteral("new"));
    QTest::keyClick(comment(), Qt::Key_Return);
    QTest::keyClicks(comment(), QStringLiteral("line "));
    button(*dlg, "exit0")->click();
    const StudentRec& s = cls().students[2];
    // Unlike the display, the store keeps leading and trailing blanks, and the comment's Return is
    // stored as CRLF.
    EXPECT_EQ(s.parent, "  Pat Adams ");
    EXPECT_EQ(s.email, " bob@x.org");
    EXPECT_EQ(s.comment, "new\r\nline ");
    EXPECT_EQ(cls().maxlastlen, 5);  // untouched by a store
}

TEST_F(EditPortal, NameMaximaFollowTheBoxWhenItIsLeft)
{
    curindex = 1;
    open();
    // "Bakersfield  " is 13 characters with its two blanks, above the earlier maximum, so the
    // maximum rises when the box is left.
    step("L=Bakersfield  ");
    EXPECT_EQ(cls().maxlastlen, 13);  // blanks included
    step("F=Al");
    EXPECT_EQ(cls().maxfirstlen, 3);  // shorter: unchanged
    // The 30 characters are appended to the 13 already there, and the box stops at 28, which is 30
    // less the 2 of "Al".
    QTest::keyClicks(box("lastname"), QString(30, 'x'));
    EXPECT_EQ(box("lastname")->text().size(), 28);  // 30 minus the other name
    focusin(box("firstname"));
    box("firstname")->selectAll();
    QTest::keyClicks(box("firstname"), QStringLiteral("Alberto"));
    // The first-name limit is 30 less the 28 now in the last-name box, so only the first two typed
    // characters stay.
    EXPECT_EQ(box("firstname")->text(), "Al");  // 30 minus the 28 of the last name
}

TEST_F(EditPortal, PasteAddsAfterTheCommentUnlessTheTeacherWasInIt)
{
    cls().students[1].comment = "Likes maths";
    clip.text = QStringLiteral(" and art");
    curindex = 1;
    open();
    // The comment box has not had focus yet, so the clipboard text goes after its end. The portal
    // counts as edited, and changed is -1 at once.
    button(*dlg, "paste")->click();
    EXPECT_EQ(comment()->toPlainText(), "Likes maths and art");
    EXPECT_TRUE(dlg->edited());
    EXPECT_EQ(cls().changed, -1);

    // Moving to another student and back stores the pasted comment and reloads Baker from the
    // class.
    pick(1);
    pick(0);  // stored when the list was entered, shown again
    EXPECT_EQ(cls().students[1].comment, "Likes maths and art");
    // After the teacher has been in the comment box, paste inserts at the cursor, here position 0.
    focusin(comment());  // the teacher clicks at the start of the comment
    QTextCursor c = comment()->textCursor();
    c.setPosition(0);
    comment()->setTextCursor(c);
    clip.text = QStringLiteral("Still ");
    button(*dlg, "paste")->click();
    EXPECT_EQ(comment()->toPlainText(), "Still Likes maths and art");
}

TEST_F(EditPortal, CopyTakesTheSelectedComment)
{
    cls().students[1].comment = "Good effort";
    curindex = 1;
    clip.text = QStringLiteral("old");
    open();
    // Nothing is selected, so a "nocomment" note appears.
    button(*dlg, "copy")->click();
    EXPECT_EQ(shortnames(boxes), "nocomment");
    EXPECT_EQ(clip.text, "");  // emptied all the same
    QTextCursor c = comment()->textCursor();
    c.setPosition(0);
    // Selects the first four characters, "Good"; this copy shows no further box.
    c.setPosition(4, QTextCursor::KeepAnchor);
    comment()->setTextCursor(c);
    button(*dlg, "copy")->click();
    EXPECT_EQ(clip.text, "Good");
    EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
