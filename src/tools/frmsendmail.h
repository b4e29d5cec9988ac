// The E-mail Portal: sends the report or letter that its opener left in the temporary file to
// one student's address through the school's mail server.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core/classwatch.h"
#include "core/records.h"
#include "platform/portal.h"
#include "records/students.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace tw {

class Socket;
class SmtpConversation;
class frmprintpre;

// Goes with the class it was opened on: its name list is that class as it is now.
class frmSendMail : public PortalDialog, public ClassWatcher {
    Q_OBJECT
public:
    // On the class handed in.
    explicit frmSendMail(QWidget* parent = nullptr);
    ~frmSendMail() override;

    void checkfields();
    void cmdSend_Click();
    void insert_Click();
    void save_Click();
    void FileAdd_Click();
    void connect_Click();
    void disconnect_Click();
    void Combo1_Click(int index);
    int smtpstate() const;
    void done(int r) override;
    // Before its class closes: a subject or message typed asks first.
    bool mayclose() override;
    void closenow() override;
    void classchanged() override { follow(); }

protected:
    bool event(QEvent* e) override;

private:
    void load();
    // The message handed over and its student, read from the opener's hand-over: the temporary
    // file, the report, the student to preselect and the display mode.
    void takemessage();
    // Another message handed over while the portal is open: it takes that message and its
    // student, after asking when the teacher typed into the one it holds; false: kept its own.
    bool takehandover();
    void auth_Click();
    // Where the window's activation puts the keyboard: the recipient once a server is filled in,
    // then the subject once a recipient is; none (it stays where it is) otherwise.
    QWidget* activationbox() const;
    // Send takes a press only while no message is under way and the dial-up is not hung up.
    void updatesend();
    void swapdialup(QPushButton* shown, QPushButton* instead);
    QString recipientname(const StudentRec& s) const;
    // The name list as the class is now, the name chosen kept.
    void follow();
    bool holdstyped() const;
    // The combined-classes report: the student of its message (as the class holds them now) and
    // its display name.
    const StudentRec* combinedstudent() const;
    QString combinedname(const StudentRec& s) const;

    QLineEdit* txtHost;
    QLineEdit* txtPort;
    QLineEdit* txtSender;
    QLineEdit* txtRecipient;
    QComboBox* Combo1;
    QLineEdit* txtSubject;
    QLineEdit* attachFile;
    QToolButton* FileAdd;
    QTextEdit* txtMessage;
    QPlainTextEdit* txtmessage1;
    QCheckBox* auth;
    QFrame* loginauth;
    QLineEdit* txtusername;
    QLineEdit* txtpassword;
    QLabel* status;
    QPushButton* cmdSend;
    QPushButton* connectbutton;
    QPushButton* disconnectbutton;
    QPushButton* save;
    QPushButton* insert;
    QPushButton* cmdClose;

    std::vector<StudentKey> students_;  // Combo1 entry -> student of the portal's class, by identity
    bool combined_ = false;    // addressed to the student of a combined-classes page
    StudentKey student_;       // that student, in the portal's class (none: not found)
    Integer nameid_ = 68;      // the display mode of the names, as at the hand-over
    QString shownmessage_;     // the message as the portal put it in the box (not typed)
    // The temporary files handed over for this portal: the one its message was read from and
    // any handed over while it was open; removed when it closes.
    std::vector<std::string> messagefiles_;
    friend void showfrmsendmail();
    // Whether anything the teacher typed or chose would go with a new message.
    bool holdsown() const;
    std::unique_ptr<Socket> Winsock1;
    std::unique_ptr<SmtpConversation> smtp_;
    bool closed_ = false;
    bool hungup_ = false;  // Disconnect pressed: no sending until Connect
    bool parked_ = false;  // the keyboard taken off Send while it is greyed, to go back to it
};

// Opens the portal modeless, or brings the open one to the front without reloading it.
void showfrmsendmail();
// The open portal, if any (tests).
frmSendMail* openfrmsendmail();

// The note on fixed-width fonts that Insert puts at the top of the message.
inline constexpr const char* fontnote =
    "To view this message as originally formatted, set your e-mail client\r\n"
    "to show the text in a 'fixed-width'\r\n"
    "(non-proportional) font such as Courier New.\r\n";

}  // namespace tw
