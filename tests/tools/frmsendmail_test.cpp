// The E-mail Portal: loading, the required boxes, insert, save, attachment, close, and a message
// sent from the window to a local server.
#include <algorithm>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>

#include "support/qstringprint.h"
#include "core/classwatch.h"
#include "core/classscope.h"
#include "core/globals.h"
#include "core/settings.h"
#include "mainwindow/portals.h"
#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "platform/socket.h"
#include "records/students.h"
#include "python.h"
#include "scriptedserver.h"
#include "mailwords.h"
#include "slowserver.h"
#include "support/idle.h"
#include "support/filedialog.h"
#include "support/keyboard.h"
#include "support/mailserver.h"
#include "support/realboxes.h"
#include "support/lostacks.h"
#include "support/typeletters.h"
#include "support/tempdir.h"
#include "support/wayout.h"
#include "support/tools.h"
#include "tools/frmsendmail.h"
#include "tools/install.h"
#include "tools/smtp.h"

using namespace tw;

namespace {

StudentRec student(const char* last, const char* first, const char* id, const char* email)
{
    StudentRec s;
    s.lastname = last;
    s.firstname = first;
    s.id = id;
    s.email = email;
    return s;
}

// A class of four students (one without an address) in slot 1, and the temporary file.
struct MailFixture {
    twtest::TempDir dir;
    std::string temp = dir.file("tempfile");

    MailFixture()
    {
        ClassRec c;
        c.students = {StudentRec{}, student("Abbot  ", "Ann ", "A1", "ann@home.example  "),
                      student("Baker", "Bob", "B2", ""), student("Cole", "Cy", "C3", " cy@home.example"),
                      student("Dunn", "Di", "D4", "di@home.example")};
        c.nstudents = 4;
        c.inuse = 10;  // open: the portal goes with it
        classes[1] = c;
        curclass = 1;
        curindex = 3;
        nameid = 57;
        reportcode = 16;
        mailfrom = "teacher@school.example";
        mailserver = "127.0.0.1";
        mailport = "";
        twtest::spit(temp, "Dear parent,\r\n.\r\nRegards\r\n");
        filename = temp;
    }
    ~MailFixture()
    {
        if (frmSendMail* f = openfrmsendmail()) {
            f->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        filename.clear();
        classes[1].inuse = 0;
    }
};

template <class W>
W* child(QWidget* w, const char* name)
{
    W* c = w->findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A file of `bytes` bytes of every value, marks.bin of the fixture's folder: its path.
std::string attach(const MailFixture& fx, int bytes)
{
    const std::string marks = fx.dir.file("marks.bin");
    std::string data;
    for (int i = 0; i < bytes; ++i) data.push_back(static_cast<char>((i * 37 + i / 11) & 255));
    twtest::spit(marks, data);
    return marks;
}

// A mail server's greeting.
void greet(QTcpSocket& s)
{
    s.write("220 ready\r\n");
}

// A mail server's answers, each line as it comes: every command taken; the end of the message
// answered after `answerms` (never when negative); DATA never answered unless `datagoes`.
twtest::ScriptedServer::Step smtpanswers(int answerms, bool datagoes = true)
{
    auto inmessage = std::make_shared<bool>(false);
    return [=](QTcpSocket& s, const QByteArray& line) {
        if (*inmessage) {
            if (line == ".\r\n") {
                *inmessage = false;
                if (answerms >= 0) {
                    QTimer::singleShot(answerms, &s, [&s] { s.write("250 queued\r\n"); });
                }
            }
        } else if (line.startsWith("DATA")) {
            if (datagoes) {
                *inmessage = true;
                s.write("354 go ahead\r\n");
            }
        } else {
            s.write(line.startsWith("QUIT") ? "221 bye\r\n" : "250 ok\r\n");
        }
    };
}

// A mail server's answers with its own answer to the message's end (`atend`) and, when given,
// to MAIL FROM (`atmail`).
twtest::ScriptedServer::Step answersat(const QByteArray& atend, const QByteArray& atmail = {})
{
    auto inmessage = std::make_shared<bool>(false);
    return [=](QTcpSocket& s, const QByteArray& line) {
        if (*inmessage) {
            if (line == ".\r\n") {
                *inmessage = false;
                s.write(atend);
            }
        } else if (line.startsWith("MAIL") && !atmail.isEmpty()) {
            s.write(atmail);
        } else if (line.startsWith("DATA")) {
            *inmessage = true;
            s.write("354 go ahead\r\n");
        } else {
            s.write(line.startsWith("QUIT") ? "221 bye\r\n" : "250 ok\r\n");
        }
    };
}

frmSendMail* openportal()
{
    installtoolsportals();
    tw::openportal("frmSendMail");
    return openfrmsendmail();
}

}  // namespace

TEST(frmSendMail, LoadsSettingsRecipientsAndMessage)
{
    struct Case {
        Integer nameid;
        QStringList names;
    } cases[] = {
        // Every student, Baker without an address too.
        {57, {"Abbot, Ann", "Baker, Bob", "Cole, Cy", "Dunn, Di"}},
        {68, {"Abbot, Ann A1", "Baker, Bob B2", "Cole, Cy C3", "Dunn, Di D4"}},
        {73, {"A1", "B2", "C3", "D4"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.nameid);
        MailFixture fx;
        nameid = k.nameid;
        frmSendMail* f = openportal();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "E-mail Portal");
        EXPECT_EQ(child<QLineEdit>(f, "txtPort")->text(), "25");
        EXPECT_EQ(child<QLineEdit>(f, "txtHost")->text(), "127.0.0.1");
        EXPECT_EQ(child<QLineEdit>(f, "txtSender")->text(), "teacher@school.example");
        auto* combo = child<QComboBox>(f, "Combo1");
        QStringList names;
        for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
        EXPECT_EQ(names, k.names);
        // Student 3 preselected, the address as stored.
        EXPECT_EQ(combo->currentIndex(), 2);
        EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), " cy@home.example");
        EXPECT_EQ(child<QTextEdit>(f, "txtMessage")->toPlainText(), "Dear parent,\n.\nRegards\n");
        EXPECT_TRUE(child<QWidget>(f, "loginauth")->isHidden());
        EXPECT_TRUE(child<QWidget>(f, "disconnect")->isHidden());
        // A chosen entry gives the trimmed address; one without an address empties the box.
        combo->setCurrentIndex(0);
        f->Combo1_Click(0);
        EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), "ann@home.example");
        combo->setCurrentIndex(1);
        f->Combo1_Click(1);
        EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), "");
        f->Combo1_Click(3);
        EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), "di@home.example");
        // A second request brings the same window forward; with a subject typed it asks before
        // it takes the new message: No keeps the message, its subject and its recipient.
        child<QLineEdit>(f, "txtSubject")->setText("kept");
        ScriptedMsgBox boxes;
        boxes.answer(mb::No);
        tw::openportal("frmSendMail");
        EXPECT_EQ(openfrmsendmail(), f);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Data has been changed. Are you sure you want to CANCEL?");
        EXPECT_EQ(child<QLineEdit>(f, "txtSubject")->text(), "kept");
        EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), "di@home.example");
        // Yes: the message handed over and its student, the subject gone.
        boxes.answer(mb::Yes);
        twtest::spit(fx.temp, "Dear Dunn family,\r\n");
        curindex = 4;
        tw::openportal("frmSendMail");
        EXPECT_EQ(openfrmsendmail(), f);
        EXPECT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(child<QLineEdit>(f, "txtSubject")->text(), "");
        EXPECT_EQ(combo->currentIndex(), 3);
        EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), "di@home.example");
        EXPECT_EQ(child<QTextEdit>(f, "txtMessage")->toPlainText(), "Dear Dunn family,\n");
    }
}

TEST(frmSendMail, PreselectionWithAndWithoutAnAddress)
{
    struct Case {
        Integer curindex;
        int chosen;
    } cases[] = {{2, 1}, {0, -1}, {9, -1}};  // Baker has no address; 0 and 9 are nobody
    for (const auto& k : cases) {
        SCOPED_TRACE(k.curindex);
        MailFixture fx;
        curindex = k.curindex;
        mailport = "587";
        frmSendMail* f = openportal();
        EXPECT_EQ(child<QComboBox>(f, "Combo1")->count(), 4);
        EXPECT_EQ(child<QComboBox>(f, "Combo1")->currentIndex(), k.chosen);
        EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), "");
        EXPECT_EQ(child<QLineEdit>(f, "txtPort")->text(), "587");
    }
}

// The portal stays open while the roster changes under it (a student added before the ones
// listed, one deleted): a name chosen in the E-mail Name List with the keyboard gives that
// student's address, never the address of whoever now stands in the place the name was listed
// at, and a student no longer there gives none (the box empties rather than keeping another's).
TEST(frmSendMail, ANameChosenAfterTheRosterChangedGivesThatStudentsAddress)
{
    struct Case {
        const char* what;
        std::function<void(ClassRec&)> change;
        const char* address;  // Dunn's, last in the list, chosen with End
    } cases[] = {
        {"a student added before",
         [](ClassRec& c) {
             c.students.insert(c.students.begin() + 1, student("Aaron", "Al", "A0", "al@home.example"));
             ++c.nstudents;
         },
         "di@home.example"},
        {"a student before deleted", [](ClassRec& c) { removestudent(c, 1); }, "di@home.example"},
        {"the student deleted", [](ClassRec& c) { removestudent(c, 4); }, ""},
        {"the student renamed and given another ID",
         [](ClassRec& c) {
             c.students[4].lastname = "Dunn-Kent";
             c.students[4].id = "D5";
         },
         "di@home.example"},
        {"the roster sorted the other way", [](ClassRec& c) { std::reverse(c.students.begin() + 1, c.students.end()); },
         "di@home.example"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MailFixture fx;
        frmSendMail* f = openportal();
        ASSERT_TRUE(f);
        ASSERT_TRUE(twtest::activate(f));
        auto* names = child<QComboBox>(f, "Combo1");
        auto* recipient = child<QLineEdit>(f, "txtRecipient");
        ASSERT_EQ(names->currentText(), "Cole, Cy");
        k.change(classes[1]);
        names->setFocus(Qt::TabFocusReason);
        QTest::keyClick(names, Qt::Key_End);
        EXPECT_EQ(names->currentText(), "Dunn, Di");
        EXPECT_EQ(recipient->text(), QString::fromLatin1(k.address));
    }
}

// When a command of the class window ends that changed the roster behind it, the name list is
// the class as it is now, in its order, with the name chosen before still chosen (none when it
// was deleted); coming back to the front then changes nothing.
TEST(frmSendMail, BehindItsNamesFollowTheClassAsItIs)
{
    struct Case {
        const char* what;
        std::function<void(ClassRec&)> change;
        QStringList names;
        const char* chosen;  // Cole was chosen at the opening
    } cases[] = {
        {"the chosen student renamed", [](ClassRec& c) { c.students[3].lastname = "Cole-Hart"; },
         {"Abbot, Ann", "Baker, Bob", "Cole-Hart, Cy", "Dunn, Di"}, "Cole-Hart, Cy"},
        {"another student deleted", [](ClassRec& c) { removestudent(c, 2); }, {"Abbot, Ann", "Cole, Cy", "Dunn, Di"},
         "Cole, Cy"},
        {"the chosen student deleted", [](ClassRec& c) { removestudent(c, 3); },
         {"Abbot, Ann", "Baker, Bob", "Dunn, Di"}, ""},
        {"a student added first",
         [](ClassRec& c) {
             c.students.insert(c.students.begin() + 1, student("Aaron", "Al", "A0", "al@home.example"));
             ++c.nstudents;
         },
         {"Aaron, Al", "Abbot, Ann", "Baker, Bob", "Cole, Cy", "Dunn, Di"}, "Cole, Cy"},
        {"the roster sorted the other way", [](ClassRec& c) { std::reverse(c.students.begin() + 1, c.students.end()); },
         {"Dunn, Di", "Cole, Cy", "Baker, Bob", "Abbot, Ann"}, "Cole, Cy"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MailFixture fx;
        frmSendMail* f = openportal();
        ASSERT_TRUE(f);
        ASSERT_TRUE(twtest::activate(f));
        auto* names = child<QComboBox>(f, "Combo1");
        ASSERT_EQ(names->currentText(), "Cole, Cy");
        QWidget other;
        ASSERT_TRUE(twtest::activate(&other));
        k.change(classes[1]);
        announceclasschange(1);
        auto listed = [&] {
            QStringList out;
            for (int i = 0; i < names->count(); ++i) {
                out << names->itemText(i);
            }
            return out;
        };
        EXPECT_EQ(listed(), k.names);
        EXPECT_EQ(names->currentText(), QString::fromLatin1(k.chosen));
        ASSERT_TRUE(twtest::activate(f));
        EXPECT_EQ(listed(), k.names);
        EXPECT_EQ(names->currentText(), QString::fromLatin1(k.chosen));
    }
}

// A change no command of the class window has ended yet is not taken up when the portal comes
// forward: the list the teacher clicks into is the list shown.
TEST(frmSendMail, ComingForwardLeavesItsNamesAsShown)
{
    MailFixture fx;
    frmSendMail* f = openportal();
    ASSERT_TRUE(f);
    ASSERT_TRUE(twtest::activate(f));
    auto* names = child<QComboBox>(f, "Combo1");
    QWidget other;
    ASSERT_TRUE(twtest::activate(&other));
    removestudent(classes[1], 1);
    ASSERT_TRUE(twtest::activate(f));
    EXPECT_EQ(names->itemText(0), "Abbot, Ann");
    EXPECT_EQ(names->count(), 4);
}

// Opened from a window that hands its own class in (the word processor's letter chosen from
// another class than the one in front): the portal lists that class and offers its student,
// while the class in front stays current.
TEST(frmSendMail, ItListsTheClassHandedInNotTheClassInFront)
{
    MailFixture fx;
    ClassRec front;
    front.students = {StudentRec{}, student("Front", "Fay", "F1", "fay@front.example")};
    front.nstudents = 1;
    front.inuse = 10;
    classes[1].inuse = 10;
    classes[2] = front;
    curclass = 2;
    curindex = 4;
    frmSendMail* f = nullptr;
    {
        OnClass on(1);
        f = openportal();
    }
    ASSERT_TRUE(f);
    EXPECT_EQ(curclass, 2);
    auto* names = child<QComboBox>(f, "Combo1");
    ASSERT_EQ(names->count(), 4);
    EXPECT_EQ(names->itemText(0), "Abbot, Ann");
    EXPECT_EQ(names->currentText(), "Dunn, Di");
    EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), "di@home.example");
    classes[2] = ClassRec{};
}

// The portal open with class A's message; a report of class B handed over (from B's preview, B
// in front), taken as it is or after the question on what was typed: the portal then lists B's
// students, offers B's student of the report with that student's address, and the message it
// sends goes to that student, with B's report, through a real mail server.
TEST(frmSendMail, AReportOfAnotherClassHandedOverListsThatClassAndGoesToItsStudent)
{
    const struct Case {
        const char* what;
        bool typed;  // the teacher typed into A's message first (and drops it on Yes)
    } cases[] = {
        {"nothing typed into A's message", false},
        {"A's message typed into, then Yes", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MailFixture fx;
        twtest::MailServer server;
        ASSERT_TRUE(server.up());
        mailport = server.portname();
        struct Gone {
            ~Gone() { classes[2] = ClassRec{}; }
        } gone;
        ClassRec b;
        b.students = {StudentRec{}, student("Evans", "Eve", "E5", "eve@other.example"),
                      student("Fox", "Fred", "F6", "fred@other.example"),
                      student("Gray", "Gus", "G7", "gus@other.example")};
        b.nstudents = 3;
        b.inuse = 10;
        classes[2] = b;

        frmSendMail* f = openportal();  // A's report, Cole's
        ASSERT_TRUE(f);
        ASSERT_TRUE(twtest::activate(f));
        auto* names = child<QComboBox>(f, "Combo1");
        auto* recipient = child<QLineEdit>(f, "txtRecipient");
        auto* message = child<QTextEdit>(f, "txtMessage");
        ASSERT_EQ(names->currentText(), "Cole, Cy");
        ScriptedMsgBox boxes;
        if (k.typed) {
            message->setFocus();
            QTest::keyClicks(message, "PS ");
            boxes.answer(mb::Yes);
        }

        // B's report of Fox, from B's preview with B in front.
        const std::string breport = fx.dir.file("breport");
        twtest::spit(breport, "Report for Fox, Fred\r\n");
        filename = breport;
        curclass = 2;
        curindex = 2;
        {
            OnClass on(2);
            tw::openportal("frmSendMail");
        }
        ASSERT_EQ(openfrmsendmail(), f) << "one portal";
        EXPECT_EQ(boxes.shown.size(), k.typed ? 1u : 0u) << "the question on what was typed";
        QStringList listed;
        for (int i = 0; i < names->count(); ++i) {
            listed << names->itemText(i);
        }
        EXPECT_EQ(listed, (QStringList{"Evans, Eve", "Fox, Fred", "Gray, Gus"}));
        EXPECT_EQ(names->currentText(), "Fox, Fred");
        EXPECT_EQ(recipient->text(), "fred@other.example");
        EXPECT_EQ(message->toPlainText(), "Report for Fox, Fred\n");
        // Another of B's students chosen, then Fox again: B's addresses.
        names->setCurrentIndex(2);
        f->Combo1_Click(2);
        EXPECT_EQ(recipient->text(), "gus@other.example");
        names->setCurrentIndex(1);
        f->Combo1_Click(1);
        EXPECT_EQ(recipient->text(), "fred@other.example");

        child<QLineEdit>(f, "txtSubject")->setText("Report");
        boxes.shown.clear();
        child<QPushButton>(f, "cmdSend")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }, 15000)) << "no word of the sending";
        EXPECT_EQ(boxes.shown[0].text, "Message sent successfuly.");
        const std::vector<twtest::MailServer::Message> got = server.messages();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].to, QStringList{"fred@other.example"});
        EXPECT_TRUE(got[0].content.contains("\r\n\r\nReport for Fox, Fred\r\n")) << got[0].content.toStdString();
        EXPECT_FALSE(got[0].content.contains("Dear parent")) << got[0].content.toStdString();
        EXPECT_FALSE(got[0].content.contains("PS ")) << got[0].content.toStdString();
    }
}

// The names are shown in the display mode of the message handed over: a mode chosen in a class
// window meanwhile changes nothing in the open portal; the next message handed over brings its own.
TEST(frmSendMail, ItsNamesKeepTheDisplayModeOfItsMessage)
{
    MailFixture fx;
    nameid = 57;
    frmSendMail* f = openportal();
    ASSERT_TRUE(f);
    ASSERT_TRUE(twtest::activate(f));
    auto* names = child<QComboBox>(f, "Combo1");
    ASSERT_EQ(names->itemText(0), "Abbot, Ann");
    QWidget other;
    ASSERT_TRUE(twtest::activate(&other));
    nameid = 73;  // Display IDs chosen in a class window
    ASSERT_TRUE(twtest::activate(f));
    EXPECT_EQ(names->itemText(0), "Abbot, Ann");
    EXPECT_EQ(names->currentText(), "Cole, Cy");
    tw::openportal("frmSendMail");  // a new message, nothing typed in the one held
    EXPECT_EQ(openfrmsendmail(), f);
    EXPECT_EQ(names->itemText(0), "A1");
    EXPECT_EQ(names->currentText(), "C3");
}

// Brought forward from the keyboard, the cursor goes to the subject (host and recipient filled
// in); brought forward by a click into a box, that box keeps the keyboard and takes the typing.
TEST(frmSendMail, ComingForwardByAClickLeavesTheKeyboardInTheBoxClicked)
{
    MailFixture fx;
    frmSendMail* f = openportal();
    ASSERT_TRUE(f);
    ASSERT_TRUE(twtest::activate(f));
    auto* recipient = child<QLineEdit>(f, "txtRecipient");
    auto* subject = child<QLineEdit>(f, "txtSubject");
    auto* message = child<QTextEdit>(f, "txtMessage");
    ASSERT_FALSE(recipient->text().isEmpty());
    QWidget other;
    ASSERT_TRUE(twtest::activate(&other));
    ASSERT_TRUE(twtest::activate(f));
    EXPECT_EQ(QApplication::focusWidget(), subject) << twtest::focusname();

    ASSERT_TRUE(twtest::activate(&other));
    // The window manager hands the press over first, then the window comes forward.
    QWidget* inside = message->viewport();
    QTest::mousePress(inside, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(twtest::activate(f));
    QTest::mouseRelease(inside, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(QApplication::focusWidget(), message) << twtest::focusname();
    QTest::keyClicks(QApplication::focusWidget(), "Hi");
    EXPECT_TRUE(message->toPlainText().contains("Hi"));
    EXPECT_TRUE(subject->text().isEmpty());
}

TEST(frmSendMail, RequiredBoxesInOrder)
{
    struct Case {
        const char* empty;
        bool auth;
        const char* message;
    } cases[] = {
        {"txtHost", false, "You must fill in the Outgoing Mail (SMTP) Sever Box. "},
        {"txtSender", false, "You must fill in the From Address Box."},
        {"txtRecipient", false, "You must fill in the To Address Box."},
        {"txtusername", true, "You must fill in the User Name Box."},
        {"txtpassword", true, "You must fill in the Password Box."},
        {"txtusername", false, nullptr},  // not needed without the tick
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.empty);
        MailFixture fx;
        mailserver = "";  // nothing may reach a server here
        frmSendMail* f = openportal();
        for (const char* box : {"txtHost", "txtSender", "txtRecipient", "txtusername", "txtpassword"}) {
            child<QLineEdit>(f, box)->setText("  ");  // blanks pass
        }
        child<QLineEdit>(f, k.empty)->clear();
        child<QCheckBox>(f, "auth")->setChecked(k.auth);
        ScriptedMsgBox boxes;
        opcode = 0;
        f->checkfields();
        if (k.message) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, k.message);
            EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
            EXPECT_EQ(opcode, 201);
            f->cmdSend_Click();  // refused again, nothing connects
            EXPECT_EQ(boxes.shown.size(), 2u);
            EXPECT_EQ(f->smtpstate(), 0);
        } else {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(opcode, 0);
        }
    }
}

TEST(frmSendMail, InsertSaveAttachAndClose)
{
    MailFixture fx;
    frmSendMail* f = openportal();
    auto* message = child<QTextEdit>(f, "txtMessage");
    message->setPlainText("Body");
    child<QPushButton>(f, "insert")->click();
    child<QPushButton>(f, "insert")->click();
    const QString note = QString(fontnote).replace("\r\n", "\n");
    EXPECT_EQ(message->toPlainText(), note + note + "Body");
    EXPECT_FALSE(message->toPlainText().contains("Outlook"));

    message->setPlainText("Line one\nLine two");
    child<QLineEdit>(f, "txtSubject")->setText("Marks");
    {
        ScriptedDialogs dialogs;
        dialogs.files.push_back(QString::fromStdString(fx.dir.file("saved.txt")));
        dialogs.files.push_back(FileChoice(QString::fromStdString(fx.dir.file("saved.rtf")), 2));
        dialogs.files.push_back(std::nullopt);
        child<QPushButton>(f, "save")->click();
        child<QPushButton>(f, "save")->click();
        child<QPushButton>(f, "save")->click();  // cancelled: nothing written
        ASSERT_EQ(dialogs.saves.size(), 3u);
        EXPECT_EQ(dialogs.saves[0].filter, "Text File (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf");
        EXPECT_EQ(dialogs.saves[0].defaultext, "txt");
    }
    const std::string saved = twtest::slurp(fx.dir.file("saved.txt"));
    EXPECT_EQ(saved.substr(0, 59), "To:  cy@home.example\r\nFrom: teacher@school.example\r\nSubject");
    EXPECT_NE(saved.find("\r\nSubject: Marks\r\nDate: "), std::string::npos);
    EXPECT_NE(saved.find(" +"), std::string::npos);  // the zone
    EXPECT_EQ(saved.substr(saved.size() - 22), "\r\n\r\nLine one\r\nLine two");
    const std::string rtf = twtest::slurp(fx.dir.file("saved.rtf"));
    EXPECT_EQ(rtf.substr(0, 6), "{\\rtf1");
    EXPECT_NE(rtf.find("Line one\\par"), std::string::npos);
    EXPECT_EQ(message->toPlainText(), "Line one\nLine two");

    auto* attach = child<QLineEdit>(f, "attachFile");
    {
        ScriptedDialogs dialogs;
        dialogs.files.push_back(QString("/tmp/chosen.txt"));
        dialogs.files.push_back(std::nullopt);
        f->FileAdd_Click();
        EXPECT_EQ(attach->text(), "/tmp/chosen.txt");
        f->FileAdd_Click();  // cancelled: the attachment stays
        EXPECT_EQ(attach->text(), "/tmp/chosen.txt");
    }

    child<QLineEdit>(f, "txtHost")->setText(" smtp.example:587 ");
    child<QLineEdit>(f, "txtPort")->setText("2525");
    child<QLineEdit>(f, "txtSender")->setText("new@school.example");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(fx.temp)));
    child<QPushButton>(f, "cmdClose")->click();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(fx.temp)));
    EXPECT_EQ(mailserver, " smtp.example:587 ");
    EXPECT_EQ(mailport, "2525");
    EXPECT_EQ(mailfrom, "new@school.example");
}

// Save Message in the real Save dialog, reached with its access key: the type chosen under
// "Files of type" decides how the message is written, and a name typed without an extension
// takes that type's.
TEST(frmSendMail, SaveMessageWritesTheTypeChosenInTheDialog)
{
    struct Case {
        int type;
        const char* typed;
        const char* file;
        bool rtf;
    };
    const Case cases[] = {
        {2, "msg2", "msg2.rtf", true},
        {1, "msg1", "msg1.txt", false},
    };
    MailFixture fx;
    frmSendMail* f = openportal();
    child<QTextEdit>(f, "txtMessage")->setPlainText("Line one\nLine two");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(twtest::activate(f));
        ScriptedDialogs dialogs;
        twtest::RealBoxes real;
        int shown = 0;
        dialogs.drive = [&](QFileDialog& d) {
            ++shown;
            twtest::choosefile(d, c.type, QString::fromStdString(fx.dir.file(c.typed)), twtest::Confirm::Enter);
        };
        twtest::pressaccess(Qt::Key_M);
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(real.texts.empty()) << real.texts.front();
        ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(fx.dir.file(c.file))))
            << QDir(QString::fromStdString(fx.dir.path())).entryList(QDir::Files).join(", ").toStdString();
        const std::string saved = twtest::slurp(fx.dir.file(c.file));
        if (c.rtf) {
            EXPECT_EQ(saved.substr(0, 6), "{\\rtf1");
            EXPECT_NE(saved.find("To:  cy@home.example\\par"), std::string::npos);
            EXPECT_NE(saved.find("Line one\\par"), std::string::npos);
        } else {
            EXPECT_EQ(saved.substr(0, 22), "To:  cy@home.example\r\n");
            EXPECT_EQ(saved.substr(saved.size() - 22), "\r\n\r\nLine one\r\nLine two");
        }
        EXPECT_EQ(child<QTextEdit>(f, "txtMessage")->toPlainText(), "Line one\nLine two");
    }
}

TEST(frmSendMail, SaveReplacesTheFileWholeOrReportsWhyNot)
{
    MailFixture fx;
    frmSendMail* f = openportal();
    child<QTextEdit>(f, "txtMessage")->setPlainText("New text");
    const std::string path = fx.dir.file("kept.txt");
    twtest::spit(path, "The old message, whole");
    // A reader of the old file keeps reading the old file: the new one is written beside it and
    // renamed over it, never truncated and written in place.
    QFile old(QString::fromStdString(path));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    {
        ScriptedDialogs dialogs;
        ScriptedMsgBox boxes;
        dialogs.files.push_back(QString::fromStdString(path));
        child<QPushButton>(f, "save")->click();
        EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_EQ(old.readAll(), "The old message, whole");
    const std::string saved = twtest::slurp(path);
    EXPECT_EQ(saved.substr(0, 4), "To: ");
    EXPECT_EQ(saved.substr(saved.size() - 12), "\r\n\r\nNew text");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tempnamefor(path))));

    QDir().mkpath(QString::fromStdString(fx.dir.file("folder.txt")));
    struct Case {
        std::string path;
        QString why;
    } cases[] = {
        {fx.dir.file("no such folder/message.txt"), "Path not found"},
        {fx.dir.file("folder.txt"), "Path/File access error"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        ScriptedDialogs dialogs;
        ScriptedMsgBox boxes;
        dialogs.files.push_back(QString::fromStdString(k.path));
        child<QPushButton>(f, "save")->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  "The message could not be saved as " + QString::fromStdString(k.path) + "\r\n" + k.why);
        EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        EXPECT_EQ(child<QTextEdit>(f, "txtMessage")->toPlainText(), "New text");
    }
    EXPECT_TRUE(QFileInfo(QString::fromStdString(fx.dir.file("folder.txt"))).isDir());
}

TEST(frmSendMail, UnreadableAttachmentStopsTheMessageBeforeItGoes)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    for (const char* name : {"missing.txt", "a folder"}) {
        SCOPED_TRACE(name);
        MailFixture fx;
        QDir().mkpath(QString::fromStdString(fx.dir.file("a folder")));
        mailport = std::to_string(server.serverPort());
        frmSendMail* f = openportal();
        const QString path = QString::fromStdString(fx.dir.file(name));
        child<QLineEdit>(f, "attachFile")->setText(path);
        ScriptedMsgBox boxes;
        child<QPushButton>(f, "cmdSend")->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "The attached file could not be read, so the message was not sent.\r\n" + path +
                                           "\r\n" + (QString(name) == "a folder" ? "Path/File access error" : "File not found"));
        EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        EXPECT_EQ(child<QLabel>(f, "status")->text(), "E-mail Not Sent");
        ASSERT_TRUE(twtest::rununtilidle());
        EXPECT_FALSE(server.hasPendingConnections());
    }
}

TEST(frmSendMail, DialUpButtons)
{
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        MailFixture fx;
        setautodial([online] { return online; });
        frmSendMail* f = openportal();
        ScriptedMsgBox boxes;
        f->connect_Click();
        auto* status = child<QLabel>(f, "status");
        if (online) {
            EXPECT_EQ(status->text(), "Connected to the Internet");
            EXPECT_TRUE(child<QWidget>(f, "connect")->isHidden());
            EXPECT_FALSE(child<QWidget>(f, "disconnect")->isHidden());
            f->disconnect_Click();
            EXPECT_EQ(status->text(), "Not Connected to the Internet");
            EXPECT_FALSE(child<QWidget>(f, "cmdSend")->isEnabled());
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            EXPECT_EQ(status->text(), "Not Connected to the Internet.");
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].text.startsWith("The program was unable to make an Internet connection. "));
            EXPECT_TRUE(child<QWidget>(f, "disconnect")->isHidden());
        }
        setautodial({});
    }
}

TEST(frmSendMail, SendsToALocalServer)
{
    MailFixture fx;
    twtest::MailServer server;
    ASSERT_TRUE(server.up());
    mailserver = "127.0.0.1";
    mailport = server.portname();
    // An attachment whose name holds an accented letter, a subject and a text with them.
    const std::string note = fx.dir.file("notes_\xc3\xa9.txt");
    std::string data;
    for (int i = 0; i < 210; ++i) data.push_back(static_cast<char>(i * 37 & 255));
    twtest::spit(note, data);
    frmSendMail* f = openportal();
    child<QLineEdit>(f, "txtSubject")->setText(QString::fromUtf8("Résumé"));
    child<QTextEdit>(f, "txtMessage")->setPlainText(QString::fromUtf8("Dear Mr Núñez,\n.\nRegards"));
    child<QLineEdit>(f, "attachFile")->setText(QString::fromStdString(note));
    ScriptedMsgBox boxes;
    child<QPushButton>(f, "cmdSend")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }, 15000));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Message sent successfuly.");
    EXPECT_EQ(child<QLabel>(f, "status")->text(), "E-mail sent");
    const std::vector<twtest::MailServer::Message> taken = server.messages();
    ASSERT_EQ(taken.size(), 1u);
    const std::string got = taken[0].file;
    const std::string content = taken[0].content.toStdString();
    EXPECT_EQ(content.substr(0, 46), "From: <teacher@school.example>\r\nTo: < cy@home.");
    // Read back by an independent reader: the subject and text as typed, the attachment named
    // as the file is and decoding to its bytes.
    const QJsonObject mail = twtest::readmail(got);
    EXPECT_EQ(mail["subject"].toString(), QString::fromUtf8("Résumé"));
    const QString text = mail["text"].toString();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Dear Mr Núñez,\r\n.\r\nRegards\r\n\r\nbegin 664 notes_é.txt\r\n")))
        << text.toStdString();
    twtest::spit(fx.dir.file("text"), text.toStdString());
    EXPECT_EQ(twtest::attachmentin(fx.dir.file("text"), note), "True\n");
}

// A large attachment to a server that reads slowly, with a time-out of one second: the portal
// waits while the server takes the message, which takes several time-outs, and reports it sent
// once; the server has it whole.
TEST(frmSendMail, ALargeAttachmentToASlowServerIsSentOnce)
{
    ASSERT_TRUE(twtest::installed("python3"));
    MailFixture fx;
    SaveSetting(appname, "startup", "MAILTIMEOUT", "1");
    const std::string got = fx.dir.file("got.eml");
    twtest::SlowServer server(got, 256 * 1024);
    ASSERT_NE(server.port, 0) << "the slow server did not start";
    mailport = std::to_string(server.port);
    const std::string marks = attach(fx, 700 * 1024);
    frmSendMail* f = openportal();
    child<QLineEdit>(f, "attachFile")->setText(QString::fromStdString(marks));
    ScriptedMsgBox boxes;
    QElapsedTimer clock;
    clock.start();
    child<QPushButton>(f, "cmdSend")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }, 20000));
    EXPECT_GT(clock.elapsed(), 3000);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Message sent successfuly.");
    EXPECT_EQ(child<QLabel>(f, "status")->text(), "E-mail sent");
    EXPECT_EQ(twtest::attachmentin(got, marks), "True\n");
    SaveSetting(appname, "startup", "MAILTIMEOUT", "");
}

// A server that answers the login with a challenge for every line: sent from the window, the
// login answers two of them, refuses the next at once and says so;
// the portal is ready to send again.
TEST(frmSendMail, ALoginThatNeverEndsIsCutOffAtTheThirdChallenge)
{
    MailFixture fx;
    SaveSetting(appname, "startup", "MAILTIMEOUT", "20");
    twtest::ScriptedServer server([](QTcpSocket& s) { s.write("220 hi\r\n"); },
                                  [](QTcpSocket& s, const QByteArray& line) {
                                      s.write(line.startsWith("EHLO") ? "250 AUTH LOGIN\r\n" : "334 VXNlcm5hbWU6\r\n");
                                  });
    mailport = std::to_string(server.port);
    frmSendMail* f = openportal();
    child<QCheckBox>(f, "auth")->click();
    child<QLineEdit>(f, "txtusername")->setText("mrs.teacher");
    child<QLineEdit>(f, "txtpassword")->setText("s3cret");
    ScriptedMsgBox boxes;
    boxes.answer(mb::Yes);  // no encryption offered: send the login anyway
    QElapsedTimer clock;
    clock.start();
    child<QPushButton>(f, "cmdSend")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.shown.size() >= 2; }, 20000));
    EXPECT_LT(clock.elapsed(), 3000);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, msgplainlogin);
    EXPECT_EQ(boxes.shown[1].text, "SMTP Error: 334 VXNlcm5hbWU6\r\n");
    EXPECT_EQ(boxes.shown[1].title, "SMTP Error");
    EXPECT_EQ(child<QLabel>(f, "status")->text(), "E-mail Not Sent");
    EXPECT_EQ(server.received.toStdString(), "EHLO teacher\r\nAUTH LOGIN\r\nbXJzLnRlYWNoZXI=\r\nbXJzLnRlYWNoZXI=\r\n");
    EXPECT_EQ(f->smtpstate(), 1);
    EXPECT_TRUE(child<QPushButton>(f, "cmdSend")->isEnabled());
    SaveSetting(appname, "startup", "MAILTIMEOUT", "");
}

// A server that resets the connection without answering: sent from the window, the teacher is
// told the message was not sent when the server reset it after reading 300 KB of a message with a
// 1 MB attachment, and that it may or may not have been delivered when the server had read all of
// it, its end included (sent again, it could arrive twice), the short letter alone or with the
// attachment. The status line says it is not known to be sent.
TEST(frmSendMail, AServerThatResetsUnansweredMidMessageOrAfterIt)
{
    ASSERT_TRUE(twtest::installed("python3"));
    const QString notsent = QString::fromLatin1(twtest::notsentwords);
    const QString maybe = QString::fromLatin1(twtest::maybesentwords);
    struct Case {
        const char* name;
        int attached;   // the attachment's bytes (0: none)
        int stopafter;  // of the message, read before the reset (0: all of it, its end included)
        QString box;
        const char* status;  // "E-mail Not Sent" only where the message surely did not go
    } cases[] = {
        {"1 MB attached, reset after 300 KB", 1024 * 1024, 300 * 1024, notsent, "E-mail Not Sent"},
        {"1 MB attached, reset after the whole message", 1024 * 1024, 0, maybe, ""},
        {"the letter alone, reset after the whole message", 0, 0, maybe, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MailFixture fx;
        const std::string got = fx.dir.file("got.eml");
        twtest::SlowServer server(got, 16 * 1024 * 1024, k.stopafter, QString(), "reset");
        ASSERT_NE(server.port, 0) << "the slow server did not start";
        mailport = std::to_string(server.port);
        frmSendMail* f = openportal();
        if (k.attached > 0) {
            child<QLineEdit>(f, "attachFile")->setText(QString::fromStdString(attach(fx, k.attached)));
        }
        ScriptedMsgBox boxes;
        child<QPushButton>(f, "cmdSend")->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }, 60000));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.toStdString(), k.box.toStdString());
        EXPECT_EQ(child<QLabel>(f, "status")->text(), k.status);
        ASSERT_TRUE(server.heard("stopped"));
        if (k.stopafter > 0) {
            EXPECT_LT(server.read, k.attached);
        } else {
            EXPECT_GT(server.read, k.attached);  // the whole message, its end included, unanswered
        }
        EXPECT_FALSE(QFile::exists(QString::fromStdString(got)));
        EXPECT_EQ(f->smtpstate(), 5);
    }
}

// A message the portal gives up midway never reaches the server afterwards: the server stops
// taking it for longer than the wait (3 s), answers it early, refuses it, or the teacher leaves
// the portal; the server then reads on to the end of the connection, and never gets the final
// dot, since what still waited to be sent was dropped by a reset. So "not sent" is true and
// sending again delivers the message once. A message the server took and answered ends in
// order, its QUIT read.
TEST(frmSendMail, AMessageGivenUpNeverReachesTheServerAfterwards)
{
    ASSERT_TRUE(twtest::installed("python3"));
    constexpr int kb = 1024, mb = 1024 * 1024;
    const QString stalled = "The mail server stopped taking the message: it took nothing more of it for 3 seconds. "
                            "The connection has been closed, so the message was not sent. You can send it again.";
    const QString toolarge = "552 5.3.4 Message size exceeds fixed limit";
    struct Case {
        const char* name;
        int attached;      // the attachment's bytes; the message is 1.4 times as long
        int stopafter;     // of the message, read before the server stops (0: it reads it all)
        QString early;     // what the server answers then ("" nothing)
        double resume;     // the seconds it then reads nothing
        bool leave;        // the teacher leaves the portal (Exit) meanwhile
        QString box;       // the one box shown ("" none)
        QString status;    // the status line after it, while the portal is open
        const char* end;   // how the connection ended for the server
    } cases[] = {
        {"stalls after 354 for longer than the wait", mb, 1, "", 4.5, false, stalled, "E-mail Not Sent", "reset"},
        {"answers 250 at 300 KB of 1 MB", mb, 300 * kb, "250 queued", 1, false, msganswerbeforemessage,
         "E-mail Not Sent", "reset"},
        {"answers 250 at 9.5 MB of 8 MB", 8 * mb, 95 * mb / 10, "250 queued", 1, false, msganswerbeforemessage,
         "E-mail Not Sent", "reset"},
        {"refuses it at 300 KB of 1 MB", mb, 300 * kb, toolarge, 1, false, "SMTP Error: " + toolarge + "\r\n",
         "E-mail Not Sent", "reset"},
        {"the teacher leaves while it stalls", mb, 1, "", 2, true, "", "", "reset"},
        {"takes it all and answers", mb, 0, "", 0.1, false, msgsent, "E-mail sent", "eof"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MailFixture fx;
        SaveSetting(appname, "startup", "MAILTIMEOUT", "3");
        const std::string got = fx.dir.file("got.eml");
        twtest::SlowServer server(got, 16 * mb, k.stopafter, k.early, QString(), 4096, k.resume);
        ASSERT_NE(server.port, 0) << "the slow server did not start";
        mailport = std::to_string(server.port);
        const std::string marks = attach(fx, k.attached);
        QPointer<frmSendMail> f = openportal();
        ASSERT_TRUE(f);
        child<QLineEdit>(f, "attachFile")->setText(QString::fromStdString(marks));
        ScriptedMsgBox boxes;
        QTest::mouseClick(child<QPushButton>(f, "cmdSend"), Qt::LeftButton);
        if (k.leave) {
            ASSERT_TRUE(server.heard("stopped"));
            // The message piles up in the connection (the portal waits 3 s for the server).
            ASSERT_TRUE(twtest::rununtilidle(500));
            QTest::mouseClick(child<QPushButton>(f, "cmdClose"), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(f) << "the portal stayed";
        }
        ASSERT_TRUE(server.heard("ended", 30000)) << "the connection never ended";
        EXPECT_EQ(server.end.toStdString(), k.end);
        if (k.stopafter > 0) {
            EXPECT_FALSE(server.dot) << "the message arrived whole after it was given up";
            EXPECT_GE(server.taken, k.stopafter);
            EXPECT_FALSE(QFile::exists(QString::fromStdString(got)));
        } else {
            EXPECT_EQ(twtest::attachmentin(got, marks), "True\n");
        }
        if (k.box.isEmpty()) {
            EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text.toStdString(), k.box.toStdString());
        }
        if (!k.leave) {
            ASSERT_TRUE(f);
            EXPECT_EQ(child<QLabel>(f, "status")->text(), k.status);
        }
        SaveSetting(appname, "startup", "MAILTIMEOUT", "");
    }
}

// The E-mail Portal left by Exit, Escape or its close box while a server holds the connection
// without answering: each way ends the connection, removes the message file handed to the
// portal and keeps the server, port and sender typed for the next message.
TEST(frmSendMail, EveryWayOutEndsTheConnectionAndRemovesTheMessage)
{
    using twtest::Way;
    for (Way way : {Way::cancel, Way::escape, Way::closebox}) {
        SCOPED_TRACE(way == Way::cancel ? "Exit" : twtest::wayname(way));
        MailFixture fx;
        twtest::ScriptedServer server({});  // takes the connection and never says a word
        mailport = std::to_string(server.port);
        ScriptedMsgBox boxes;

        QPointer<frmSendMail> f = openportal();
        ASSERT_TRUE(f);
        child<QLineEdit>(f, "txtSender")->setText("new@school.example");
        QTest::mouseClick(child<QPushButton>(f, "cmdSend"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.connections == 1; }, 10000)) << "never connected";
        ASSERT_TRUE(QFile::exists(QString::fromStdString(fx.temp)));

        twtest::leave(f, way, child<QPushButton>(f, "cmdClose"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(f) << "the portal stayed";
        EXPECT_EQ(openfrmsendmail(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.closed == 1; }, 10000)) << "the connection stayed open";
        EXPECT_FALSE(QFile::exists(QString::fromStdString(fx.temp)));
        EXPECT_EQ(mailfrom, "new@school.example");
        EXPECT_EQ(mailport, std::to_string(server.port));
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
    }
}

// The mail goes out as windows-1252: a letter it lacks, typed in the subject or the message, is
// refused as it is typed (a beep and a word beside the box) rather than sent as "?".
TEST(frmSendMail, SubjectAndMessageRefuseALetterTheMailLacks)
{
    MailFixture fx;
    ScriptedMsgBox boxes;
    frmSendMail* f = openportal();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(twtest::activate(f));
    auto* subject = child<QLineEdit>(f, "txtSubject");
    auto* message = child<QTextEdit>(f, "txtMessage");
    subject->setText(QString());
    subject->setFocus();
    twtest::type(QStringLiteral(u"Za\u017c\u00f3\u0142\u0107"));
    EXPECT_EQ(subject->text(), QStringLiteral(u"Za\u00f3"));
    EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"\u0107\" cannot be kept in an e-mail."));
    message->setFocus();
    message->moveCursor(QTextCursor::End);
    twtest::type(QStringLiteral(u"\u0141\u00f3d\u017a"));
    EXPECT_EQ(message->toPlainText(), QStringLiteral(u"Dear parent,\n.\nRegards\n\u00f3d"));
    EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"\u017a\" cannot be kept in an e-mail."));
    EXPECT_TRUE(boxes.shown.empty());
}

// Send pressed again, with the mouse and by its access key, while the server holds the whole
// message and has not yet answered it (it does after 1.5 s): Send is greyed and takes neither
// press, the status still says "Sending e-mail"; the server gets the message once, on one
// connection, and the teacher sees one result. Then Send takes a press again.
TEST(frmSendMail, SendTakesNoPressWhileAMessageIsUnderWay)
{
    MailFixture fx;
    SaveSetting(appname, "startup", "MAILTIMEOUT", "20");
    twtest::ScriptedServer server(greet, smtpanswers(1500));
    mailport = std::to_string(server.port);
    frmSendMail* f = openportal();
    ASSERT_TRUE(twtest::activate(f));
    auto* send = child<QPushButton>(f, "cmdSend");
    auto* status = child<QLabel>(f, "status");
    ScriptedMsgBox boxes;
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.endsWith("\r\n.\r\n"); }, 10000))
        << "the message never arrived";
    ASSERT_TRUE(twtest::rununtilidle(1000));  // short of the server's answer, at 1.5 s
    EXPECT_FALSE(send->isEnabled()) << "Send looks ready while the message waits for its answer";
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_EQ(status->text(), "Sending e-mail");
    twtest::pressaccess(Qt::Key_S);
    EXPECT_EQ(status->text(), "Sending e-mail");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }, 10000)) << "no result";
    // A second message would have reached the server by now, and had its answer.
    ASSERT_TRUE(twtest::rununtilidle());
    ASSERT_EQ(boxes.shown.size(), 1u) << boxes.shown[1].text.toStdString();
    EXPECT_EQ(boxes.shown[0].text, msgsent);
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(server.received.count("\r\n.\r\n"), 1);
    EXPECT_EQ(status->text(), "E-mail sent");
    EXPECT_TRUE(send->isEnabled()) << "Send stays greyed after the result";
    SaveSetting(appname, "startup", "MAILTIMEOUT", "");
}

// Alt+S pressed again while the server holds the message unanswered (it answers after 3 s): Send
// is greyed and takes it not, and nothing else may. The keyboard in the Subject, the message or
// the list of names: nothing is typed or chosen, and the next message goes with the subject as
// it was.
TEST(frmSendMail, AltWithALetterWhileAMessageIsUnderWayTypesNothing)
{
    MailFixture fx;
    SaveSetting(appname, "startup", "MAILTIMEOUT", "20");
    twtest::ScriptedServer server(greet, smtpanswers(3000));
    mailport = std::to_string(server.port);
    frmSendMail* f = openportal();
    ASSERT_TRUE(twtest::activate(f));
    auto* send = child<QPushButton>(f, "cmdSend");
    auto* status = child<QLabel>(f, "status");
    auto* subject = child<QLineEdit>(f, "txtSubject");
    auto* message = child<QTextEdit>(f, "txtMessage");
    auto* names = child<QComboBox>(f, "Combo1");
    subject->setText(QStringLiteral("Marks"));
    const QString text = message->toPlainText();
    const int name = names->currentIndex();
    ScriptedMsgBox boxes;
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.endsWith("\r\n.\r\n"); }, 10000))
        << "the message never arrived";
    ASSERT_FALSE(send->isEnabled()) << "Send looks ready while the message waits for its answer";
    const struct {
        QWidget* box;
        Qt::Key key;
        const char* text;
    } presses[] = {{subject, Qt::Key_S, "s"}, {message, Qt::Key_S, "s"}, {names, Qt::Key_A, "a"}};
    for (const auto& p : presses) {
        p.box->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), p.box) << twtest::focusname();
        subject->end(false);
        message->moveCursor(QTextCursor::End);
        twtest::chord({Qt::Key_Alt}, {{p.key, QString::fromLatin1(p.text)}});
        EXPECT_EQ(subject->text(), "Marks");
        EXPECT_EQ(message->toPlainText(), text);
        EXPECT_EQ(names->currentIndex(), name) << names->currentText().toStdString();
    }
    EXPECT_EQ(status->text(), "Sending e-mail");
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.shown.size() == 1; }, 10000)) << "no result";
    EXPECT_EQ(boxes.shown[0].text, msgsent);
    // The next message, as it goes.
    send->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.count("\r\n.\r\n") == 2; }, 10000))
        << "the second message never arrived";
    EXPECT_EQ(server.received.count("Subject:Marks\r\n"), 2) << server.received.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.shown.size() == 2; }, 10000)) << "no second result";
    SaveSetting(appname, "startup", "MAILTIMEOUT", "");
}

// Enter on Send, then Enter again while the server holds the message and has not answered (as
// a teacher presses again): Send is greyed, and the second Enter presses no other button in its
// place (the keyboard had gone on to Connect, which reported "Connected to the Internet" over
// "Sending e-mail", and Space then Disconnect, which left Send greyed after the result). The
// message goes once and Send takes a press again after.
TEST(frmSendMail, EnterAgainWhileAMessageIsUnderWayPressesNoButton)
{
    MailFixture fx;
    SaveSetting(appname, "startup", "MAILTIMEOUT", "20");
    twtest::ScriptedServer server(greet, smtpanswers(1500));
    mailport = std::to_string(server.port);
    frmSendMail* f = openportal();
    ASSERT_TRUE(twtest::activate(f));
    auto* send = child<QPushButton>(f, "cmdSend");
    auto* status = child<QLabel>(f, "status");
    std::vector<std::string> clicked;
    for (QPushButton* b : f->findChildren<QPushButton*>()) {
        const std::string name = b->objectName().toStdString();
        QObject::connect(b, &QPushButton::clicked, f, [&clicked, name] { clicked.push_back(name); });
    }
    ScriptedMsgBox boxes;
    send->setFocus(Qt::TabFocusReason);
    twtest::press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.endsWith("\r\n.\r\n"); }, 10000))
        << "the message never arrived";
    ASSERT_TRUE(twtest::rununtilidle(1000));  // short of the server's answer, at 1.5 s
    twtest::press(Qt::Key_Return);
    twtest::press(Qt::Key_Space);
    EXPECT_EQ(clicked, std::vector<std::string>{"cmdSend"}) << "the keyboard is on " << twtest::focusname();
    EXPECT_EQ(status->text(), "Sending e-mail");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }, 10000)) << "no result";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, msgsent);
    EXPECT_EQ(server.received.count("\r\n.\r\n"), 1);
    EXPECT_EQ(status->text(), "E-mail sent");
    EXPECT_TRUE(send->isEnabled()) << "Send stays greyed after the result";
    SaveSetting(appname, "startup", "MAILTIMEOUT", "");
}

// The Dial-Up pair stands in one place, one shown at a time: Enter on Connect, then Enter on
// Disconnect where the keyboard now is, then on Connect again. Each press is the button shown
// there (the keyboard had gone from Disconnect to Save Message, whose file dialog the next Enter
// opened).
TEST(frmSendMail, EnterOnTheDialUpButtonsPressesTheOneShownInTheirPlace)
{
    MailFixture fx;
    frmSendMail* f = openportal();
    ASSERT_TRUE(twtest::activate(f));
    std::vector<std::string> clicked;
    for (QPushButton* b : f->findChildren<QPushButton*>()) {
        const std::string name = b->objectName().toStdString();
        QObject::connect(b, &QPushButton::clicked, f, [&clicked, name] { clicked.push_back(name); });
    }
    ScriptedMsgBox boxes;
    ScriptedDialogs dialogs;
    dialogs.files = {std::nullopt, std::nullopt, std::nullopt};  // a save dialog opened is cancelled
    child<QPushButton>(f, "connect")->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i) {
        twtest::press(Qt::Key_Return);
    }
    EXPECT_EQ(clicked, (std::vector<std::string>{"connect", "disconnect", "connect"}))
        << "the keyboard is on " << twtest::focusname();
    EXPECT_FALSE(child<QWidget>(f, "disconnect")->isHidden());
    EXPECT_TRUE(child<QWidget>(f, "disconnect")->hasFocus()) << "the keyboard is on " << twtest::focusname();
    EXPECT_TRUE(dialogs.saves.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

// A server that reads the whole message, its end included, and then says nothing; given up at
// the time-out (1 s). Whether its acknowledgements reach the portal or are lost on the way,
// every byte had left, so the server may have it all: the teacher is told it may or may not have
// been delivered, never that it was not sent (sent again, it could arrive twice).
TEST(frmSendMail, AMessageGivenUpAfterItAllLeftMayHaveBeenDelivered)
{
    const QString maybe = "The mail server took the whole message but did not confirm it within 1 second. The "
                          "connection has been closed, so the message may or may not have been delivered. Ask the "
                          "recipient whether it arrived before you send it again.";
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "acknowledgements lost" : "acknowledgements arrive");
        MailFixture fx;
        SaveSetting(appname, "startup", "MAILTIMEOUT", "1");
        twtest::ScriptedServer server(greet, smtpanswers(-1));
        mailport = std::to_string(server.port);
        frmSendMail* f = openportal();
        ScriptedMsgBox boxes;
        QTest::mouseClick(child<QPushButton>(f, "cmdSend"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return twtest::connectionto(server.port) >= 0; }, 10000))
            << "never connected";
        if (lost) {
            ASSERT_TRUE(twtest::loseacks(twtest::connectionto(server.port))) << "no filter on the connection";
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }, 10000)) << "never given up";
        EXPECT_TRUE(server.received.endsWith("\r\n.\r\n")) << "the server does not have the whole message";
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.toStdString(), maybe.toStdString());
        EXPECT_EQ(child<QLabel>(f, "status")->text(), "") << "no word that invites a second copy";
        EXPECT_TRUE(child<QPushButton>(f, "cmdSend")->isEnabled());
        SaveSetting(appname, "startup", "MAILTIMEOUT", "");
    }
}

// The portal left by Exit, Escape or its close box while a message is under way closes without a
// question. Where every byte of the message had left (the server holds it unanswered, its
// acknowledgements arriving or lost, or its own buffers hold the letter it stopped reading),
// one note says that it may or may not have been delivered.
// Where the message had not left whole (the server waits at DATA, or has stopped reading a long
// message), the reset keeps the rest from the server: it cannot arrive, and nothing is said.
TEST(frmSendMail, LeavingWhileTheMessageIsOutSaysItMayHaveBeenDelivered)
{
    using twtest::Way;
    const QString maybe = QString::fromLatin1(twtest::maybesentwords);
    struct Case {
        const char* name;
        bool datagoes;  // the server answers DATA
        bool lost;      // its acknowledgements are lost
        int attached;   // bytes of attachment (0: none)
        bool stops;     // the server stops reading at the message
        bool note;
    } cases[] = {
        {"the whole message out, unanswered", true, false, 0, false, true},
        {"the whole message out, its acknowledgements lost", true, true, 0, false, true},
        {"the server stopped reading, the letter all in its buffers", true, false, 0, true, true},
        {"nothing of the message sent: DATA unanswered", false, false, 0, false, false},
        {"the server stopped reading 4 MB before its end", true, false, 4 * 1024 * 1024, true, false},
    };
    for (const Case& k : cases) {
        for (Way way : {Way::cancel, Way::escape, Way::closebox}) {
            SCOPED_TRACE(std::string(k.name) + ", left by " + (way == Way::cancel ? "Exit" : twtest::wayname(way)));
            MailFixture fx;
            SaveSetting(appname, "startup", "MAILTIMEOUT", "20");
            const twtest::ScriptedServer::Step answers = smtpanswers(-1, k.datagoes);
            twtest::ScriptedServer* at = nullptr;
            twtest::ScriptedServer server(greet, [&, answers](QTcpSocket& s, const QByteArray& line) {
                answers(s, line);
                if (k.stops && line.startsWith("DATA")) at->stopreading(s);
            });
            at = &server;
            mailport = std::to_string(server.port);
            QPointer<frmSendMail> f = openportal();
            ASSERT_TRUE(f);
            if (k.attached > 0) {
                child<QLineEdit>(f, "attachFile")->setText(QString::fromStdString(attach(fx, k.attached)));
            }
            ScriptedMsgBox boxes;
            QTest::mouseClick(child<QPushButton>(f, "cmdSend"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return twtest::connectionto(server.port) >= 0; }, 10000))
                << "never connected";
            if (k.lost) {
                ASSERT_TRUE(twtest::loseacks(twtest::connectionto(server.port))) << "no filter on the connection";
            }
            // What the server has read last: the message's end, or DATA.
            const QByteArray last = k.datagoes && !k.stops ? "\r\n.\r\n" : "DATA\r\n";
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.endsWith(last); }, 10000))
                << "the conversation never came to the message";
            ASSERT_TRUE(twtest::rununtilidle());  // what leaves has left
            ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
            twtest::leave(f, way, child<QPushButton>(f, "cmdClose"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(f) << "the portal stayed";
            if (k.note) {
                ASSERT_EQ(boxes.shown.size(), 1u);
                EXPECT_EQ(boxes.shown[0].text.toStdString(), maybe.toStdString());
                EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
            } else {
                EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
            }
            EXPECT_EQ(twtest::connectionto(server.port), -1) << "the portal's connection stayed open";
            SaveSetting(appname, "startup", "MAILTIMEOUT", "");
        }
    }
}

// A server that reads the whole message, its end included, and answers it with junk, a flood of
// "250-" lines or mixed codes holds the message: the portal says, as after a silence there, that
// it may or may not have been delivered (sent again, it could arrive twice), never "SMTP Error"
// and "not sent"; the status line is that of a silence, the connection ends and Send takes a
// press again. A well-formed 250 or 554 is the server's word, and junk to MAIL FROM a plain
// SMTP error: nothing of the message is there.
TEST(frmSendMail, NoReplyToTheMessagesEndMayHaveBeenDelivered)
{
    QByteArray flood;
    for (int i = 0; i < 600; ++i) flood += "250-PIPELINING\r\n";
    const QByteArray junk("\0\xffhello there\r\n", 15);
    struct Case {
        const char* name;
        QByteArray atend, atmail;
        QString box, title, status;
        bool message;  // the server holds the whole message
    } cases[] = {
        {"junk", junk, {}, twtest::noreplywords, "Note to the Teacher", "", true},
        {"a flood of 250- lines", flood, {}, twtest::noreplywords, "Note to the Teacher", "", true},
        {"mixed codes", "250-ok\r\n554 no\r\n", {}, twtest::noreplywords, "Note to the Teacher", "", true},
        {"250 ok", "250 ok\r\n", {}, msgsent, "Note to the Teacher", "E-mail sent", true},
        {"554 no", "554 no\r\n", {}, "SMTP Error: 554 no\r\n", "SMTP Error", "E-mail Not Sent", true},
        {"junk to MAIL FROM", {}, junk, "SMTP Error: " + QString::fromLatin1(junk), "SMTP Error", "E-mail Not Sent",
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MailFixture fx;
        SaveSetting(appname, "startup", "MAILTIMEOUT", "20");
        twtest::ScriptedServer server(greet, answersat(k.atend, k.atmail));
        mailport = std::to_string(server.port);
        QPointer<frmSendMail> f = openportal();
        ASSERT_TRUE(f);
        ScriptedMsgBox boxes;
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(child<QPushButton>(f, "cmdSend"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }, 20000)) << "never ended";
        EXPECT_LT(clock.elapsed(), 5000);  // at once, not at the time-out
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.toStdString(), k.box.toStdString());
        EXPECT_EQ(boxes.shown[0].title, k.title);
        EXPECT_EQ(child<QLabel>(f, "status")->text(), k.status);
        EXPECT_EQ(server.received.contains("\r\nRegards\r\n") && server.received.contains("\r\n.\r\n"), k.message)
            << server.received.toStdString();
        EXPECT_EQ(server.received.contains("QUIT"), k.status == "E-mail sent");
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.closed == 1; }, 5000)) << "the connection stayed open";
        EXPECT_TRUE(child<QPushButton>(f, "cmdSend")->isEnabled());
        SaveSetting(appname, "startup", "MAILTIMEOUT", "");
    }
}

// The box with the keyboard is the only one whose caret blinks. The portal opens with the
// keyboard where its rule puts it (the recipient once a server is filled in, then the subject
// once a recipient is; the server box when none is filled in); a box passed over on the way, the
// empty server box, shows no caret while the teacher types in the one that has the keyboard.
TEST(frmSendMail, OnlyTheBoxWithTheKeyboardShowsACaret)
{
    struct Case {
        const char* what;
        const char* server;
        Integer curindex;  // 3 has an address, 0 is nobody
        const char* typedinto;
    } cases[] = {
        {"no server, a recipient chosen", "", 3, "txtSubject"},
        {"a server, no recipient", "127.0.0.1", 0, "txtRecipient"},
        {"no server, no recipient", "", 0, "txtHost"},
        {"a server and a recipient", "127.0.0.1", 3, "txtSubject"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailFixture fx;
        mailserver = c.server;
        curindex = c.curindex;
        frmSendMail* f = openportal();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(twtest::activate(f));
        auto* into = child<QLineEdit>(f, c.typedinto);
        const QString before = into->text();
        twtest::typekeys("Hi");
        EXPECT_EQ(into->text(), before + "Hi");
        // Each box's pictures over one and a half blinks of a caret: they change in a box whose
        // caret blinks, and stay the same in one that shows none.
        std::vector<QWidget*> boxes;
        for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
            if (e->isVisible()) boxes.push_back(e);
        }
        boxes.push_back(child<QTextEdit>(f, "txtMessage"));
        std::vector<QImage> first;
        for (QWidget* b : boxes) first.push_back(b->grab().toImage());
        std::set<std::string> blinking;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3 * QApplication::cursorFlashTime() / 2) {
            QTest::qWait(50);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (boxes[i]->grab().toImage() != first[i]) blinking.insert(boxes[i]->objectName().toStdString());
            }
        }
        EXPECT_EQ(blinking, std::set<std::string>{c.typedinto});
    }
}
