#include "tools/frmsendmail.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <limits>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/text.h"
#include "mainwindow/mdiform1.h"
#include "platform/commondialog.h"
#include "platform/beside.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/textguard.h"
#include "platform/socket.h"
#include "platform/textcodec.h"
#include "records/students.h"
#include "reportui/frmprintpre.h"
#include "reportui/reportexport.h"
#include "tools/encoders.h"
#include "tools/smtp.h"

namespace tw {

namespace {

QPointer<frmSendMail>& current()
{
    static QPointer<frmSendMail> f;
    return f;
}

QString trimmed(const Text& t)
{
    return fromclass(t).trimmed();
}

// The message with its lines in the form the file keeps: CR LF endings.
QByteArray crlf(const QString& text)
{
    QString t = text;
    t.replace("\r\n", "\n");
    t.replace('\n', "\r\n");
    const std::string b = toclass(t);
    return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
}

QByteArray rtfof(const QString& text)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs20 ";
    QString t = text;
    t.replace("\r\n", "\n");
    for (const QChar ch : t) {
        const ushort u = ch.unicode();
        if (ch == '\n') out += "\\par\r\n";
        else if (ch == '\\' || ch == '{' || ch == '}') { out += '\\'; out += static_cast<char>(u); }
        else if (u < 128) out += static_cast<char>(u);
        else out += "\\u" + QByteArray::number(static_cast<short>(u)) + "?";
    }
    out += "}\r\n";
    return out;
}

}  // namespace

frmSendMail::frmSendMail(QWidget* parent) : PortalDialog(parent), ClassWatcher(workslot())
{
    setObjectName("frmSendMail");
    setWindowTitle("E-mail Portal");
    setWindowFlag(Qt::Window);
    auto named = [](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    txtHost = named(new QLineEdit, "txtHost");
    txtPort = named(new QLineEdit, "txtPort");
    txtSender = named(new QLineEdit, "txtSender");
    txtRecipient = named(new QLineEdit, "txtRecipient");
    Combo1 = named(new QComboBox, "Combo1");
    txtSubject = named(new QLineEdit, "txtSubject");
    attachFile = named(new QLineEdit, "attachFile");
    FileAdd = named(new QToolButton, "FileAdd");
    FileAdd->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    FileAdd->setToolTip("Attach a file");
    txtMessage = named(new QTextEdit, "txtMessage");
    txtMessage->setAcceptRichText(false);
    // The mail goes out as windows-1252: a letter it lacks is refused with a note, not sent as "?".
    guardtext(txtSubject, storedmax, Keeper::mail);
    guardtext(txtMessage, std::numeric_limits<qsizetype>::max() / 4, Keeper::mail);
    txtMessage->setFont(QFont("Courier New", 10));
    txtmessage1 = named(new QPlainTextEdit, "txtmessage1");
    txtmessage1->hide();
    auth = named(new QCheckBox("Authentication Needed"), "auth");
    loginauth = named(new QFrame, "loginauth");
    txtusername = named(new QLineEdit, "txtusername");
    txtpassword = named(new QLineEdit, "txtpassword");
    txtpassword->setEchoMode(QLineEdit::Password);
    status = named(new QLabel, "status");
    cmdSend = named(new QPushButton("&Send message"), "cmdSend");
    connectbutton = named(new QPushButton("&Connect Using Dail-Up"), "connect");
    disconnectbutton = named(new QPushButton("&Disconnect Dail-Up Connection"), "disconnect");
    save = named(new QPushButton("Save &Message"), "save");
    insert = named(new QPushButton("Insert Recipient &Font Information"), "insert");
    cmdClose = named(new QPushButton("&Exit"), "cmdClose");
    enterpressesnodefault();  // Enter in a box presses no button

    auto label = [](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label("Outgoing Mail (SMTP) Server", txtHost), 0, 0);
    grid->addWidget(txtHost, 0, 1);
    grid->addWidget(label("Port", txtPort), 0, 2);
    txtPort->setMaximumWidth(70);
    grid->addWidget(txtPort, 0, 3);
    auto* portnote = new QLabel("The program uses standard SMTP port 25. If your server requires a different "
                                "port (e.g., 587),  enter that designation here.");
    portnote->setWordWrap(true);
    grid->addWidget(portnote, 1, 0, 1, 4);
    grid->addWidget(label("From (E-mail Address)", txtSender), 2, 0);
    grid->addWidget(txtSender, 2, 1, 1, 3);
    grid->addWidget(label("To (E-mail Address)", txtRecipient), 3, 0);
    grid->addWidget(txtRecipient, 3, 1);
    grid->addWidget(label("E-mail Name List", Combo1), 3, 2);
    grid->addWidget(Combo1, 3, 3);
    grid->addWidget(label("Subject:", txtSubject), 4, 0);
    grid->addWidget(txtSubject, 4, 1, 1, 3);
    grid->addWidget(label("Attachment (File Name)", attachFile), 5, 0);
    auto* attachrow = new QHBoxLayout;
    attachrow->addWidget(attachFile);
    attachrow->addWidget(FileAdd);
    grid->addLayout(attachrow, 5, 1, 1, 3);

    auto* loginrow = new QGridLayout(loginauth);
    loginrow->setContentsMargins(0, 0, 0, 0);
    loginrow->addWidget(label("User Name", txtusername), 0, 0);
    loginrow->addWidget(txtusername, 0, 1);
    loginrow->addWidget(label("Password", txtpassword), 0, 2);
    loginrow->addWidget(txtpassword, 0, 3);
    auto* authrow = new QHBoxLayout;
    authrow->addWidget(auth);
    authrow->addWidget(loginauth, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSend, connectbutton, disconnectbutton, save, insert, cmdClose}) {
        buttons->addWidget(b);
    }
    auto* statusrow = new QHBoxLayout;
    statusrow->addWidget(new QLabel("Status"));
    statusrow->addWidget(status, 1);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(authrow);
    top->addWidget(label("Message", txtMessage));
    top->addWidget(txtMessage, 1);
    top->addWidget(txtmessage1);
    top->addLayout(statusrow);
    top->addLayout(buttons);
    resize(760, 600);

    Winsock1 = std::make_unique<Socket>(mailtimeoutseconds() * 1000);
    smtp_ = std::make_unique<SmtpConversation>(*Winsock1, mailtimeoutseconds());
    smtp_->onstatus = [this](const QString& s) { status->setText(s); };
    smtp_->onended = [this] { updatesend(); };

    connect(cmdSend, &QPushButton::clicked, this, &frmSendMail::cmdSend_Click);
    connect(connectbutton, &QPushButton::clicked, this, &frmSendMail::connect_Click);
    connect(disconnectbutton, &QPushButton::clicked, this, &frmSendMail::disconnect_Click);
    connect(save, &QPushButton::clicked, this, &frmSendMail::save_Click);
    connect(insert, &QPushButton::clicked, this, &frmSendMail::insert_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(FileAdd, &QToolButton::clicked, this, &frmSendMail::FileAdd_Click);
    connect(auth, &QCheckBox::clicked, this, &frmSendMail::auth_Click);
    connect(Combo1, &QComboBox::activated, this, &frmSendMail::Combo1_Click);
    load();
}

frmSendMail::~frmSendMail()
{
    smtp_.reset();
    Winsock1.reset();
}

int frmSendMail::smtpstate() const
{
    return smtp_->state();
}

QString frmSendMail::recipientname(const StudentRec& s) const
{
    const QString name = trimmed(s.lastname) + ", " + trimmed(s.firstname);
    if (nameid_ == 73) return trimmed(s.id);
    if (nameid_ == 68) return name + " " + trimmed(s.id);
    return name;
}

void frmSendMail::load()
{
    loginauth->hide();
    connectbutton->show();
    disconnectbutton->hide();
    hungup_ = false;
    updatesend();
    txtSender->setText(fromclass(mailfrom));
    txtHost->setText(fromclass(mailserver));
    txtPort->setText(fromclass(mailport));
    if (txtPort->text().trimmed().isEmpty()) {
        txtPort->setText("25");
    }
    takemessage();
    // The keyboard starts where the activation puts it. Shown, the window tells the box it starts
    // in that it has the keyboard before the window is active; a box the activation then passed
    // over would never be told it lost it, and its caret would blink on beside the one typed in.
    QWidget* start = txtHost->text().trimmed().isEmpty() ? txtHost : nullptr;
    if (QWidget* a = activationbox()) {
        start = a;
    }
    if (start) {
        start->setFocus();
    }
}

void frmSendMail::takemessage()
{
    // Everything of the hand-over is read here, once: the report, the student and the display
    // mode are the portal's own until another message is handed over.
    nameid_ = nameid;
    combined_ = reportcode == 30;
    student_ = StudentKey{};
    students_.clear();
    {
        const QSignalBlocker block(Combo1);
        Combo1->clear();
    }
    txtRecipient->clear();
    if (combined_) {
        // The combined-classes report: the one student of the page the preview shows as the
        // report is handed over; the message is that student's report, and stays addressed to them.
        frmprintpre* preview = openpreview();
        if (preview && preview->run() && preview->watching() && watching()) {
            const ReportRun& run = *preview->run();
            const Integer page = static_cast<Integer>(preview->shownpage());
            const StudentRec* counted = combinedpagestudent(run, page);
            const ClassRec& c = watchedclass();
            if (counted && combinedpageslot(run, page) == watchedslot()) {
                if (const int k = findstudent(c, counted->row.key()); k > 0) {
                    student_ = studentkey(c, k);
                }
            }
        }
        if (const StudentRec* s = combinedstudent()) {
            Combo1->addItem(combinedname(*s));
            Combo1->setCurrentIndex(0);
            txtRecipient->setText(fromclass(s->email));
        }
    } else if (watching()) {
        // Every student of the portal's class, with an address or not: the teacher may type one.
        const ClassRec& c = watchedclass();
        students_ = studentkeys(c);
        for (std::size_t i = 0; i < students_.size(); ++i) {
            const StudentRec& s = c.students[i + 1];
            Combo1->addItem(recipientname(s));
            if (static_cast<Integer>(i + 1) == curindex) {
                txtRecipient->setText(fromclass(s.email));
            }
        }
    }
    if (!combined_) {
        const bool listed = curindex >= 1 && curindex <= static_cast<Integer>(students_.size());
        Combo1->setCurrentIndex(listed ? static_cast<int>(curindex - 1) : -1);
    }
    messagefiles_.push_back(filename);
    txtMessage->clear();
    QFile f(QString::fromLocal8Bit(filename));
    if (!filename.empty() && f.open(QIODevice::ReadOnly)) {
        const QByteArray b = f.readAll();
        txtMessage->setPlainText(fromclass(std::string_view(b.constData(), static_cast<std::size_t>(b.size()))));
    }
    shownmessage_ = txtMessage->toPlainText();
}

bool frmSendMail::holdsown() const
{
    return holdstyped() || !attachFile->text().isEmpty();
}

bool frmSendMail::takehandover()
{
    if (holdsown()) {
        // The message the teacher worked on is not dropped without a word; No keeps it with its
        // own student.
        show();
        raise();
        activateWindow();
        if (MsgBox(QStringLiteral("Data has been changed. Are you sure you want to CANCEL?"), mb::YesNo | mb::Question,
                   QStringLiteral("CANCEL")) != mb::Yes) {
            // The file handed over is still removed when the portal closes.
            messagefiles_.push_back(filename);
            return false;
        }
    }
    // The portal now serves the class the new message was handed over with.
    watch(workslot());
    txtSubject->clear();
    attachFile->clear();
    if (!smtp_->active()) {
        status->clear();
    }
    takemessage();
    if (QWidget* a = activationbox()) {
        a->setFocus();
    }
    return true;
}

QWidget* frmSendMail::activationbox() const
{
    QWidget* to = nullptr;
    if (!txtHost->text().isEmpty()) to = txtRecipient;
    if (!txtRecipient->text().isEmpty()) to = txtSubject;
    return to;
}

bool frmSendMail::event(QEvent* e)
{
    // Its names follow the class when the class changes, never here: the name clicked is the name
    // it showed. Brought forward by a click, the box clicked keeps the keyboard.
    if (e->type() == QEvent::WindowActivate && QGuiApplication::mouseButtons() == Qt::NoButton) {
        if (QWidget* a = activationbox()) {
            a->setFocus();
        }
    }
    return QDialog::event(e);
}

const StudentRec* frmSendMail::combinedstudent() const
{
    if (!watching() || student_.row == 0) {
        return nullptr;
    }
    // The student as the class holds them now.
    const ClassRec& c = watchedclass();
    const int k = findstudent(c, student_);
    return k > 0 ? &c.students[static_cast<std::size_t>(k)] : nullptr;
}

void frmSendMail::follow()
{
    if (!watching()) {
        return;
    }
    if (combined_) {
        if (const StudentRec* s = combinedstudent(); s && Combo1->count() == 1) {
            Combo1->setItemText(0, combinedname(*s));
        }
        return;
    }
    const ClassRec& c = watchedclass();
    const std::vector<StudentKey> keys = studentkeys(c);
    QStringList names;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        names << recipientname(c.students[i + 1]);
    }
    bool same = keys == students_ && Combo1->count() == names.size();
    for (int i = 0; same && i < names.size(); ++i) {
        same = Combo1->itemText(i) == names[i];
    }
    if (same) {
        return;
    }
    const int at = Combo1->currentIndex();
    const StudentKey chosen = at >= 0 && at < static_cast<int>(students_.size())
                                  ? students_[static_cast<std::size_t>(at)] : StudentKey{};
    QSignalBlocker block(Combo1);
    Combo1->clear();
    Combo1->addItems(names);
    students_ = keys;
    const auto it = std::find(keys.begin(), keys.end(), chosen);
    Combo1->setCurrentIndex(chosen.row != 0 && it != keys.end() ? static_cast<int>(it - keys.begin()) : -1);
}

bool frmSendMail::holdstyped() const
{
    return !txtSubject->text().isEmpty() || txtMessage->toPlainText() != shownmessage_;
}

bool frmSendMail::mayclose()
{
    if (closed_ || !isVisible() || !holdstyped()) {
        return true;
    }
    // Asked with the message in sight.
    raise();
    activateWindow();
    return MsgBox(QStringLiteral("Data has been changed. Are you sure you want to CANCEL?"), mb::YesNo | mb::Question,
                  QStringLiteral("CANCEL")) == mb::Yes;
}

void frmSendMail::closenow()
{
    done(Rejected);
}

QString frmSendMail::combinedname(const StudentRec& s) const
{
    const QString name = fromclass(rtrim(s.lastname)) + ", " + fromclass(rtrim(s.firstname));
    if (nameid_ == 73) return fromclass(s.id);
    if (nameid_ == 57) return name;
    return name + " " + fromclass(s.id);
}

void frmSendMail::Combo1_Click(int index)
{
    if (combined_) {
        // The one entry: the student whose report the message is, wherever the preview is now.
        const StudentRec* s = index == 0 ? combinedstudent() : nullptr;
        txtRecipient->setText(s ? trimmed(s->email) : QString());
        return;
    }
    if (index < 0 || index >= static_cast<int>(students_.size()) || !watching()) {
        return;
    }
    // The student listed there, wherever a change of the roster has put them since; none when
    // they are no longer in the class.
    const ClassRec& c = watchedclass();
    const int k = findstudent(c, students_[static_cast<std::size_t>(index)]);
    txtRecipient->setText(k > 0 ? trimmed(c.students[static_cast<std::size_t>(k)].email) : QString());
}

void frmSendMail::auth_Click()
{
    loginauth->setVisible(auth->isChecked());
    if (auth->isChecked()) txtusername->setFocus();
}

void frmSendMail::FileAdd_Click()
{
    FileDialogRequest req;
    req.title = "Attachment";
    // A cancel leaves the attachment as it was.
    if (const auto chosen = ShowOpen(req)) {
        attachFile->setText(*chosen);
    }
}

void frmSendMail::updatesend()
{
    const bool ready = !hungup_ && !smtp_->active();
    if (!ready && cmdSend->hasFocus()) {
        // Greyed, Send would hand the keyboard to the next button, and an Enter or Space meant
        // for Send again would press that one: the keyboard waits in the window, on no button
        // (the result's note then brings it where the window's activation puts it).
        parked_ = true;
        setFocus(Qt::OtherFocusReason);
    }
    cmdSend->setEnabled(ready);
    if (ready && parked_) {
        parked_ = false;
        if (focusWidget() == this || !focusWidget()) {
            cmdSend->setFocus(Qt::OtherFocusReason);
        }
    }
}

void frmSendMail::checkfields()
{
    struct Box {
        QLineEdit* box;
        const char* message;
        bool needed;
    } const boxes[] = {
        {txtHost, "You must fill in the Outgoing Mail (SMTP) Sever Box. ", true},
        {txtSender, "You must fill in the From Address Box.", true},
        {txtRecipient, "You must fill in the To Address Box.", true},
        {txtusername, "You must fill in the User Name Box.", auth->isChecked()},
        {txtpassword, "You must fill in the Password Box.", auth->isChecked()},
    };
    for (const Box& b : boxes) {
        if (b.needed && b.box->text().isEmpty()) {
            MsgBox(b.message, mb::OKOnly, noteteacher);
            opcode = 201;
            return;
        }
    }
}

void frmSendMail::cmdSend_Click()
{
    // A press while a message is under way would reset it and send it again: the server could
    // hold it twice.
    if (smtp_->active()) {
        return;
    }
    opcode = 0;
    checkfields();
    status->clear();
    if (opcode == 201) {
        return;
    }
    txtmessage1->setPlainText(txtMessage->toPlainText());
    MailMessage m;
    m.sender = txtSender->text();
    m.recipient = txtRecipient->text();
    m.subject = txtSubject->text();
    m.auth = auth->isChecked();
    m.username = [this] { return txtusername->text(); };
    m.password = [this] { return txtpassword->text(); };
    m.body = txtmessage1->toPlainText();
    if (!attachFile->text().isEmpty()) {
        // The file by its own name; one that cannot be read stops the message before it goes.
        try {
            m.attachment = uuencode(attachFile->text().toStdString()) + "\r\n";
        } catch (const std::exception& e) {
            MsgBox("The attached file could not be read, so the message was not sent.\r\n" + attachFile->text() +
                       "\r\n" + QString::fromStdString(e.what()),
                   mb::Exclamation, noteteacher);
            status->setText("E-mail Not Sent");
            return;
        }
    }
    QString host;
    quint16 port = 0;
    if (!splithostport(txtHost->text(), txtPort->text(), host, port)) {
        Winsock1->abort();
        MsgBox("The port must be a whole number from 1 to 65535.", mb::OKOnly, noteteacher);
        status->setText("E-mail Not Sent");
        return;
    }
    smtp_->start(host, port, std::move(m));
    updatesend();
}

void frmSendMail::insert_Click()
{
    const bool typed = txtMessage->toPlainText() != shownmessage_;
    txtMessage->setPlainText(QString::fromLatin1(fontnote) + txtMessage->toPlainText());
    if (!typed) {
        shownmessage_ = txtMessage->toPlainText();
    }
}

void frmSendMail::save_Click()
{
    FileDialogRequest req;
    req.filter = "Text File (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf";
    req.defaultext = "txt";
    int type = 1;
    const auto chosen = ShowSave(req, &type);
    if (!chosen) {
        return;
    }
    const bool rtf = type == 2;  // the second type, Rich Text Format, whatever the name says
    const QString kept = txtMessage->toPlainText();
    const QString header = "To: " + txtRecipient->text() + "\r\nFrom: " + txtSender->text() + "\r\nSubject: " +
                           txtSubject->text() + "\r\nDate: " + maildate(QDateTime::currentDateTime()) + "\r\n\r\n";
    const QString whole = header + kept;
    const QByteArray bytes = rtf ? rtfof(whole) : crlf(whole);
    // Beside the old file and renamed over it: an interrupted save leaves the old file whole.
    const FileFailure f = writefileatomic(chosen->toStdString(),
                                          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    txtMessage->setPlainText(kept);
    if (f.code != 0) {
        MsgBox("The message could not be saved as " + *chosen + "\r\n" + QString::fromStdString(f.description),
               mb::Exclamation, noteteacher);
    }
}

void frmSendMail::swapdialup(QPushButton* shown, QPushButton* instead)
{
    // The pair stands in one place: the keyboard on the one going stays there, on the one
    // coming, instead of passing on to the next button (where a second Enter would press it).
    const bool had = shown->hasFocus();
    instead->show();
    if (had) {
        instead->setFocus(Qt::OtherFocusReason);
    }
    shown->hide();
}

void frmSendMail::connect_Click()
{
    opcode = 0;
    checkfields();
    if (opcode == 201) {
        return;
    }
    txtmessage1->setPlainText(txtMessage->toPlainText());
    status->setText("Connecting to the Internet");
    if (autodial()) {
        swapdialup(connectbutton, disconnectbutton);
        hungup_ = false;
        updatesend();
        status->setText("Connected to the Internet");
    } else {
        status->setText("Not Connected to the Internet.");
        MsgBox("The program was unable to make an Internet connection. \n\nIt is possible that (a) 'Internet "
               "Options - Connections' may be set to NEVER dial a connection, or\n(b) the E-mail connection "
               "may have been CANCELLED by you.",
               mb::OKOnly, noteteacher);
    }
}

void frmSendMail::disconnect_Click()
{
    autodialhangup();
    status->setText("Not Connected to the Internet");
    swapdialup(disconnectbutton, connectbutton);
    hungup_ = true;
    updatesend();
}

void frmSendMail::done(int r)
{
    // Every way out (Exit, Escape, the close box) ends the connection and removes the message
    // files. The connection is reset: what of a message had not left never arrives after the
    // portal has gone.
    SmtpConversation::Note note;
    if (!closed_) {
        closed_ = true;
        note = smtp_->leave();
        // The message files handed to this portal, and only those: `filename` may name a class
        // file opened since.
        for (const std::string& f : messagefiles_) {
            if (!f.empty()) {
                QFile::remove(QString::fromLocal8Bit(f));
            }
        }
        mailfrom = toclass(txtSender->text());
        mailserver = toclass(txtHost->text());
        mailport = toclass(txtPort->text());
        if (current() == this) {
            current() = nullptr;  // a later request opens a fresh window
        }
    }
    PortalDialog::done(r);
    // Told once the portal has gone, without a question.
    if (!note.text.isEmpty()) {
        MsgBox(note.text, note.flags, noteteacher);
    }
}

frmSendMail* openfrmsendmail()
{
    return current().data();
}

void showfrmsendmail()
{
    if (frmSendMail* f = current()) {
        // Another message handed over: the portal takes it with its student (asking first when
        // the teacher worked on the one it holds), or keeps its own with its own student.
        f->takehandover();
        showbeside(f);
        return;
    }
    auto* f = new frmSendMail(MDIForm1::instance());
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setModal(false);
    current() = f;
    showbeside(f);
}

}  // namespace tw
