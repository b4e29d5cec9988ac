// The password window: its five pages and their messages, the menu commands that open it, and
// the password asked for when a protected class (current or older layout) is opened.
#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLineEdit>

#include "core/classfile.h"
#include "core/convert.h"
#include "core/password.h"
#include "mainwindow/frmpassword.h"
#include "mainwindow/install.h"
#include "support/oldfixturewriter.h"
#include "support/typeletters.h"
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

const std::string owl = "\xEE\xD6\xCD";  // "Owl" scrambled

// The password window alone, on slot 1 holding a class.
class PasswordWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        emptytable();
        curclass = 1;
        classes[1] = twtest::smallclass();
        classes[1].inuse = 10;
        classes[1].filepath = "/nowhere/C.TLK";
    }

    // The window chooses its page from the global opcode when it is built, so opcode is set first.
    // The caller owns the returned window, and it lives until the end of the test's scope.
    std::unique_ptr<frmpassword> show(Integer code)
    {
        opcode = code;
        auto dlg = std::make_unique<frmpassword>();
        dlg->show();
        return dlg;
    }
    // Returns the index of the one frame that is not hidden, or -1 if none is. If two frames show,
    // the check fails but the loop goes on and reports the last one. isHidden reads each frame's
    // own flag, so the answer holds even after the window itself has closed.
    static int page(const frmpassword& d)
    {
        int shown = -1;
        for (int i = 0; i < 5; ++i) {
            if (!d.framecontrol[i]->isHidden()) {
                EXPECT_EQ(shown, -1) << "two pages shown";
                shown = i;
            }
        }
        return shown;
    }
    static void type(frmpassword& d, int box, const QString& text)
    {
        // The box is cleared first, so each call replaces its text rather than adding to it.
        d.textcontrol[box]->clear();
        // keyClicks sends real key events, so the box's length limit applies just as it does when
        // a teacher types.
        QTest::keyClicks(d.textcontrol[box], text);
    }
    // Collects the texts of the message boxes in the order they were shown, so a test can compare
    // the whole sequence at once.
    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const ShownBox& b : boxes.shown) {
            out.push_back(b.text);
        }
        return out;
    }

    // Records every message box the window shows and hands out any answers queued with answer().
    // Each test gets a fresh one, because it is a member of the fixture.
    ScriptedMsgBox boxes;
};

TEST_F(PasswordWindow, PagesCaptionsLabelsAndLimits)
{
    struct Case {
        Integer opcode;
        const char* caption;
        const char* label;
        int limit;
    };
    // Opcodes 17 to 21 select pages 0 to 4. A limit of 32767 is QLineEdit's default maxLength,
    // which means no limit was set. The Enter Password page has no label control at all.
    const Case cases[] = {
        {17, "New Password", "Enter your case sensitive password  (up to 10 characters)", 10},
        {18, "Confirm Password", "Re-enter your password", 32767},
        {19, "Change Password", "Please enter your old password", 10},
        {20, "Enter Password", nullptr, 32767},
        {21, "Delete Password", "Please enter your old password", 32767},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        auto d = show(k.opcode);
        // For example, opcode 20 gives page 3, framecontrol3 and textcontrol3.
        const int i = k.opcode - 17;
        EXPECT_EQ(d->objectName(), "frmpassword");
        EXPECT_EQ(d->windowTitle(), "Password Window");
        EXPECT_EQ(page(*d), i);
        EXPECT_EQ(d->framecontrol[i]->objectName(), QString("framecontrol%1").arg(i));
        EXPECT_EQ(d->framecontrol[i]->title(), k.caption);
        if (k.label) {
            ASSERT_TRUE(d->labelcontrol[i]);
            EXPECT_EQ(d->labelcontrol[i]->text(), k.label);
        } else {
            EXPECT_FALSE(d->labelcontrol[i]);
        }
        // Looks the box up by object name to show that the exposed textcontrol pointer is that
        // same widget.
        QLineEdit* box = d->findChild<QLineEdit*>(QString("textcontrol%1").arg(i));
        ASSERT_EQ(box, d->textcontrol[i]);
        // Pasting past the limit keeps exactly the limit.
        twtest::pasteinto(box, QString(k.limit + 1, QLatin1Char('p')));
        // A box without a limit takes a paste of 32768 characters and keeps 32767.
        EXPECT_EQ(box->text().size(), k.limit);
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        EXPECT_EQ(d->findChild<QPushButton*>("ok")->text(), "&OK");
        EXPECT_EQ(d->findChild<QPushButton*>("cancelbt")->text(), "&Cancel");
    }
}

TEST_F(PasswordWindow, NewPasswordIsConfirmedThenStoredScrambledAndTrimmed)
{
    // changed starts at 0 so that the -1 checked below can only come from storing the password.
    classes[1].changed = 0;
    auto d = show(17);
    // The blanks are typed on purpose. The confirmation compares the raw texts, but the stored
    // password is the trimmed "Owl", scrambled.
    type(*d, 0, "  Owl ");
    d->ok->click();
    // OK on the first page only moves to the confirmation page. Nothing is stored yet.
    EXPECT_EQ(opcode, 18);
    EXPECT_EQ(page(*d), 1);
    EXPECT_EQ(d->textcontrol[0]->text(), "  Owl ");  // kept for the comparison
    type(*d, 1, "  Owl ");
    d->ok->click();
    // A matching confirmation sets opcode to 50, hides the window and sets passflag to 1.
    EXPECT_EQ(opcode, 50);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(classes[1].password, owl);
    EXPECT_EQ(classes[1].passflag, 1);
    EXPECT_EQ(classes[1].changed, -1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PasswordWindow, NewPasswordRefusals)
{
    struct Case {
        const char* name;
        QString first;
        QString second;  // empty: the first is refused
        QString message;
        QString cut;  // the note about what the box left out, if any
    };
    // Only the eleven-character case adds this note. The want vector below puts it before the
    // mismatch message.
    const QString cutone =
        "This box holds at most 10 characters. 1 character was left out.";
    const Case cases[] = {
        {"blank", "   ", "", "Enter a Password or 'Cancel' for no password", {}},
        {"nothing", "", "", "Enter a Password or 'Cancel' for no password", {}},
        {"case of one letter", "Owl", "OwL", "Passwords do not match. Re-enter", {}},
        {"a trailing blank", "Owl", "Owl ", "Passwords do not match. Re-enter", {}},
        {"longer than the box took", "abcdefghijk", "abcdefghijk", "Passwords do not match. Re-enter", cutone},
        {"could never be entered again", QString("ab") + QChar(0x81), "", msgunusablepassword, {}},
        {"begins with a blank when scrambled", QChar(0x81) + QString("ab"), "", msgunusablepassword, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        boxes.shown.clear();
        // Resets the stored password and flag on each pass, so the checks at the end show the
        // refused entry stored nothing.
        classes[1].password.clear();
        classes[1].passflag = 0;
        auto d = show(17);
        d->textcontrol[0]->setText(k.first);  // as pasted: a control character cannot be typed
        d->ok->click();
        // An empty second entry means the refusal came on the first page, so the confirmation step
        // is skipped.
        if (!k.second.isEmpty()) {
            ASSERT_EQ(opcode, 18);
            type(*d, 1, k.second);
            d->ok->click();
        }
        std::vector<QString> want{k.message};
        if (!k.cut.isEmpty()) {
            want.insert(want.begin(), k.cut);
        }
        EXPECT_EQ(texts(), want);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().title, "Note to the Teacher");
        EXPECT_EQ(boxes.shown.back().flags, mb::OKOnly);
        EXPECT_EQ(opcode, 17);  // back on, or still on, the new-password page
        EXPECT_EQ(page(*d), 0);
        EXPECT_TRUE(d->isVisible());
        // After a refusal the confirmation box is left empty as well.
        EXPECT_TRUE(d->textcontrol[1]->text().isEmpty());
        EXPECT_TRUE(classes[1].password.empty());
        EXPECT_EQ(classes[1].passflag, 0);
    }
}

TEST_F(PasswordWindow, ChangeAsksForTheOldPasswordFirst)
{
    // Opens with a password already stored, so the change page has something to check against.
    classes[1].password = owl;
    classes[1].passflag = 1;
    auto d = show(19);
    // These are wrong by letter case, empty, and one letter too many. Each gets the same message
    // and leaves the window on page 2.
    for (const char* wrong : {"owl", "", "Owls"}) {
        type(*d, 2, wrong);
        d->ok->click();
    }
    EXPECT_EQ(texts(), std::vector<QString>(3, "Password incorrect - please re-enter."));
    EXPECT_EQ(opcode, 19);
    EXPECT_EQ(page(*d), 2);
    // Blanks around the right password are accepted. The window then returns to the new-password
    // page with opcode 17 and clears the old-password box.
    type(*d, 2, " Owl ");
    d->ok->click();
    EXPECT_EQ(opcode, 17);
    EXPECT_EQ(page(*d), 0);
    EXPECT_TRUE(d->textcontrol[2]->text().isEmpty());
    type(*d, 0, "Cara");
    d->ok->click();
    type(*d, 1, "Cara");
    d->ok->click();
    EXPECT_EQ(opcode, 50);
    // The stored form of "Cara" after it was entered twice.
    EXPECT_EQ(classes[1].password, "\xE2\xC0\xD3\xC0");
}

TEST_F(PasswordWindow, EnterPasswordAtOpen)
{
    // The older layout stores the same scrambled letters followed by seven blanks. Both forms must
    // accept the same trimmed entry.
    for (const std::string& stored : {owl, owl + "       "}) {  // current layout, older layout
        SCOPED_TRACE(stored.size());
        boxes.shown.clear();
        classes[1].password = stored;
        auto d = show(20);
        // These are wrong by letter case, empty, blanks only, and a blank inside the word. Each
        // keeps opcode 20 and leaves the window open.
        for (const char* wrong : {"OWL", "", "   ", "Ow l"}) {
            type(*d, 3, wrong);
            d->ok->click();
            EXPECT_EQ(opcode, 20);
            EXPECT_TRUE(d->isVisible());
        }
        EXPECT_EQ(texts(), std::vector<QString>(4, "Password incorrect. Please re-enter."));
        type(*d, 3, "  Owl  ");
        d->ok->click();
        // The right password sets opcode 15, hides the window and leaves the slot in use.
        EXPECT_EQ(opcode, 15);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(classes[1].inuse, 10);
    }
}

TEST_F(PasswordWindow, CancelAtOpenFreesTheSlot)
{
    classes[1].password = owl;
    auto d = show(20);
    type(*d, 3, "Owl");
    // Cancel while a class is being opened hides the window, empties the slot's in-use value and
    // its file path, and shows no message.
    d->cancelbt->click();
    EXPECT_EQ(opcode, 20);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(classes[1].inuse, 0);
    EXPECT_TRUE(classes[1].filepath.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PasswordWindow, DeleteChecksTheOldPassword)
{
    classes[1].password = owl;
    classes[1].passflag = 1;
    classes[1].changed = 0;
    auto d = show(21);
    type(*d, 4, "owl");
    d->ok->click();
    // A wrong entry on the delete page gets the same message as on the change page and keeps the
    // password.
    EXPECT_EQ(texts(), std::vector<QString>{"Password incorrect - please re-enter."});
    EXPECT_EQ(classes[1].password, owl);
    type(*d, 4, "Owl");
    d->ok->click();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "Your password has been deleted");
    EXPECT_EQ(boxes.shown[1].title, "Note to the teacher");
    EXPECT_EQ(opcode, 50);
    EXPECT_TRUE(classes[1].password.empty());
    EXPECT_EQ(classes[1].passflag, 0);
    // Deleting clears the password and passflag but leaves changed as it was, unlike setting a
    // password, which sets changed to -1.
    EXPECT_EQ(classes[1].changed, 0);  // left as it was
}

TEST_F(PasswordWindow, CancelOnTheNewPasswordPages)
{
    struct Case {
        const char* name;
        Integer opcode;
        QString typed;
        int answer;  // to "Are you sure you want to cancel?"
        bool asked;
        bool closes;
    };
    // The question is asked only on pages 17 and 18, and only when the box holds more than blanks.
    // The change page closes at once even with text typed. No leaves the window open.
    const Case cases[] = {
        {"nothing typed", 17, "", 0, false, true},
        {"blanks only", 17, "  ", 0, false, true},
        {"typed, yes", 17, "Owl", mb::Yes, true, true},
        {"typed, no", 17, "Owl", mb::No, true, false},
        {"confirm page, no", 18, "Owl", mb::No, true, false},
        {"change page", 19, "Owl", 0, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        boxes.shown.clear();
        // An answer is queued only for the cases that expect a question; 0 means no box is
        // expected.
        if (k.answer) {
            boxes.answer(k.answer);
        }
        auto d = show(k.opcode);
        // The box typed into is the one for the page, so opcode 18 uses textcontrol[1].
        type(*d, k.opcode - 17, k.typed);
        d->cancelbt->click();
        if (k.asked) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, "Are you sure you want to cancel?");
            EXPECT_EQ(boxes.shown[0].flags, mb::YesNo);
            EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
        EXPECT_EQ(d->isVisible(), !k.closes);
        // No cancel changes opcode, and none frees the slot.
        EXPECT_EQ(opcode, k.opcode);  // nothing changed
        EXPECT_EQ(classes[1].inuse, 10);
    }
}

// ---- through the menus and the open path, with the frame ---------------------------------------

class PasswordFlow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The real portals are installed, and frmpassword is added to the openers, so the menu
        // commands and the open path show the real password window.
        installmainwindowportals();
        openers.insert("frmpassword");  // removed again after the test
    }
    void TearDown() override
    {
        // The password portal hook is cleared before the base teardown, so later tests start
        // without it.
        hooks.passwordportal = nullptr;
        WindowTest::TearDown();
    }
    // Answers the password window page by page with the entries given (empty: Cancel).
    void script(std::vector<QString> entries)
    {
        modal.reset();  // one script at a time: they stack
        // Runs when the dialog is shown modally. Before each entry it records the current opcode
        // in pages. The loop stops once the window hides, so later entries are never used.
        modal = std::make_unique<ScriptedModal>([this, entries](QDialog& dlg) {
            auto& d = static_cast<frmpassword&>(dlg);
            for (const QString& e : entries) {
                if (!d.isVisible()) {
                    break;
                }
                pages.push_back(opcode);
                if (e.isEmpty()) {
                    d.cancelbt->click();
                    continue;
                }
                // The box is chosen from the current page (opcode minus 17), so one script can
                // follow the window from page to page.
                d.textcontrol[opcode - 17]->clear();
                QTest::keyClicks(d.textcontrol[opcode - 17], e);
                d.ok->click();
            }
        });
    }
    std::unique_ptr<ScriptedModal> modal;
    std::vector<Integer> pages;
};

TEST_F(PasswordFlow, SetReopenWithThePasswordAndCancel)
{
    EXPECT_TRUE(hasportalopener("frmpassword"));
    start();
    const std::string path = writeclass("P.TLK", twtest::smallclass());
    Form1* w = openfile(path);
    ASSERT_TRUE(w);
    script({"Owl", "Owl"});
    w->item("mnupassenter")->trigger();
    // Setting a password from the menu goes through page 17 and then page 18.
    EXPECT_EQ(pages, (std::vector<Integer>{17, 18}));
    // With a password set, only change and delete stay enabled.
    EXPECT_FALSE(w->item("mnupassenter")->isEnabled());
    EXPECT_TRUE(w->item("mnupasschange")->isEnabled());
    EXPECT_TRUE(w->item("mnupassdelete")->isEnabled());
    ClassRec disk;
    // The file is decoded straight from disk to show that the password was written at once. That
    // is also why changed is back to 0.
    decodeclass(twtest::slurp(path), disk);  // saved at once
    EXPECT_EQ(disk.password, owl);
    EXPECT_EQ(disk.passflag, 1);
    EXPECT_EQ(classes[1].changed, 0);
    w->mnuclose_Click();
    ASSERT_EQ(inuse(), 0);

    // A wrong password first, then the right one.
    pages.clear();
    boxes.shown.clear();
    script({"owl", "Owl"});
    w = openfile(path);
    ASSERT_TRUE(w);
    // A wrong entry keeps the window on page 20 for the second try, and the one message shown is
    // the open path's own wording.
    EXPECT_EQ(pages, (std::vector<Integer>{20, 20}));
    EXPECT_EQ(texts(), std::vector<QString>{"Password incorrect. Please re-enter."});
    EXPECT_EQ(classes[curclass].filepath, path);
    EXPECT_FALSE(w->item("mnupassenter")->isEnabled());
    w->mnuclose_Click();

    // Cancel: no class, the slot free again.
    script({""});
    // A cancelled open must leave the number of slots in use unchanged, and no slot may keep the
    // path.
    int before = inuse();
    openfile(path);
    EXPECT_EQ(inuse(), before);
    for (int s = 1; s <= maxopen; ++s) {
        EXPECT_NE(classes[s].filepath, path);
    }
}

TEST_F(PasswordFlow, ChangeAndDeleteFromTheMenu)
{
    start();
    ClassRec c = twtest::smallclass();
    c.password = owl;
    c.passflag = 1;
    const std::string path = writeclass("P.TLK", c);
    script({"Owl"});
    Form1* w = openfile(path);
    ASSERT_TRUE(w);
    // The script gives the wrong old password, then the right one, then the new password twice.
    script({"nope", "Owl", "Cara", "Cara"});
    w->item("mnupasschange")->trigger();
    EXPECT_EQ(texts().back(), "Password incorrect - please re-enter.");
    ClassRec disk;
    decodeclass(twtest::slurp(path), disk);
    // The file on disk already holds the new password's stored form, so the change was saved at
    // once.
    EXPECT_EQ(disk.password, "\xE2\xC0\xD3\xC0");

    boxes.answer(mb::Yes);
    script({"Cara"});
    w->item("mnupassdelete")->trigger();
    EXPECT_EQ(texts().back(), "Your password has been deleted");
    decodeclass(twtest::slurp(path), disk);
    EXPECT_TRUE(disk.password.empty());
    EXPECT_EQ(disk.passflag, 0);
    // Once deleted, enter is enabled again and delete is disabled.
    EXPECT_TRUE(w->item("mnupassenter")->isEnabled());
    EXPECT_FALSE(w->item("mnupassdelete")->isEnabled());
}

TEST_F(PasswordFlow, ProtectedOlderFileAsksAndConverts)
{
    start();
    twtest::OldClass o = twtest::makeoldclass(7, 3, 2, 0, 0, 0);
    o.password = owl;
    o.passflag = 1;
    const std::string path = data.file("OLD.TLK");
    twtest::spit(path, twtest::writeold(o));
    // Cancel hides the window, so the "x" is never typed.
    script({"", "x"});
    openfile(path);
    EXPECT_EQ(inuse(), 0);  // cancelled
    script({"owl", "Owl"});
    Form1* w = openfile(path);
    ASSERT_TRUE(w);
    // boxes is not cleared between the two opens, so front is the first box shown in this test:
    // the conversion notice.
    EXPECT_EQ(texts().front().toStdString(), msgconverting);
    EXPECT_EQ(texts().back(), "Password incorrect. Please re-enter.");
    EXPECT_EQ(classes[curclass].formattag, "tk7");
    EXPECT_EQ(classes[curclass].nstudents, 3);
    EXPECT_EQ(w->Grid1->TextMatrix(2, 0), " 1 Abbott, Ann");
}

TEST_F(PasswordFlow, DamagedOlderFileLeavesNoWindowAndNoSlot)
{
    start();
    const std::string a = writeclass("A.TLK", twtest::smallclass());
    openfile(a);
    const Integer before = curclass;
    std::string bytes = twtest::writeold(twtest::makeoldclass(7, 3, 2, 0, 0, 0));
    // Cutting ten bytes off the end makes the reader run past the end of the file.
    bytes.resize(bytes.size() - 10);
    const std::string path = data.file("BAD.TLK");
    twtest::spit(path, bytes);
    boxes.shown.clear();
    openfile(path);
    // The failed open leaves only the first class in use and current, opens no second window, and
    // leaves the file's bytes untouched.
    EXPECT_EQ(inuse(), 1);
    EXPECT_EQ(curclass, before);
    EXPECT_FALSE(classwin[1]);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "File Error: Input past end of file");
    EXPECT_EQ(twtest::slurp(path), bytes);
}

}  // namespace
