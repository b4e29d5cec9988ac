/*
 * A form-letter word processor: the teacher types a letter in a rich-text editor, drops merge
 * field names into it from a combo box, and then saves, prints or e-mails one merged copy per
 * chosen student. The visible RichTextBox1 holds the form letter. The hidden RichTextBox2 is
 * refilled from the form's RTF for each student, merged, and then printed, saved, or written to a
 * temporary file that is handed to the mail portal. New, Open and closing all go through asksave,
 * then read saveanswer_, saved_ and savecancelled_, and stop when a save was cancelled or failed;
 * letterkind_ decides what the toolbar's Print prints. Label printing takes two steps: PrintLabels
 * shows the addressee question, and Continue or Cancel finishes it. One window exists at a time,
 * kept in a static QPointer that openwordprocessor fills.
 */
#include "tools/frmwrdproc.h"


#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <set>

#include "core/classscope.h"
#include "core/globals.h"
#include "mainwindow/fitwindow.h"
#include "mainwindow/portals.h"
#include "platform/beside.h"
#include "platform/busy.h"
#include "platform/clipboard.h"
#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/help.h"
#include "platform/icons.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "platform/richtext.h"
#include "platform/tempfile.h"
#include "platform/textcodec.h"
#include "records/frmstudents.h"
#include "reportengine/printprogress.h"
#include "reportengine/richprint.h"
#include "tools/frmreplace.h"
#include "tools/letters.h"

namespace tw {

namespace {

// The division by 1440.0 when the window is sized shows these are twips, so every rtftarget and
// printrtf margin here is 1440.
constexpr int margin = 1440;  // one inch on every side of a letter
// Description and pattern alternate between the bars; Open and Save As both offer these two kinds.
constexpr const char* letterfilter = "Rich Text Format (*.rtf)|*.rtf|Text File (*.txt)|*.txt";
constexpr const char* wordshelp = "tallwkrq.chm";

// Only the last three characters count, with case ignored: "Invite.Rtf" is RTF and "Invite.txt" is
// plain text.
bool rtfname(const QString& name) { return name.right(3).toUpper() == QLatin1String("RTF"); }

// The caption that this window's message boxes pass as their third argument.
QString notext() { return QString::fromLatin1(noteteacher); }

// A letter file may be written at `path`: none is there, or the teacher lets it be replaced.
bool mayreplace(const QString& path)
{
    // The question comes only when the file exists; No leaves the file alone and returns false.
    return !fileexists(path.toStdString()) ||
           MsgBox(QStringLiteral("The file ") + path + QStringLiteral(" already exists. Replace it?"),
                  mb::YesNo | mb::Question, notext()) == mb::Yes;
}

// A window manager's title bar and borders, until the shown window tells its own.
const QMargins assumedframe(8, 40, 8, 8);

}  // namespace

// Builds the field bar, the hidden addressee question, both editors, the menus and the toolbar,
// then sizes the window to the letter's line width; the busy cursor covers all of this.
frmwrdproc::frmwrdproc(QWidget* parentwidget) : QMainWindow(parentwidget), ClassWatcher(0)
{
    setObjectName(QStringLiteral("frmwrdproc"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    setWindowTitle(QString::fromLatin1(caption));
    busycursor(true);

    auto* central = new QWidget;
    auto* box = new QVBoxLayout(central);
    Frame1 = new QFrame;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* bar = new QHBoxLayout(Frame1);
    bar->setContentsMargins(0, 0, 0, 0);
    ComboFields = new QComboBox;
    ComboFields->setObjectName(QStringLiteral("ComboFields"));
    ComboFields->addItem(QStringLiteral("Field Names"));
    // Index 0 stays the "Field Names" heading, which insertfield ignores, so the merge tags start
    // at index 1.
    for (const MergeTag& t : mergetags) {
        ComboFields->addItem(QString::fromLatin1(t.listed));
    }
    ComboFields->setCurrentIndex(0);
    choosestudent = new QPushButton(QStringLiteral("&Select Students"));
    choosestudent->setObjectName(QStringLiteral("choosestudent"));
    labels = new QPushButton(QStringLiteral("&Print Student Labels"));
    labels->setObjectName(QStringLiteral("labels"));
    bar->addWidget(ComboFields);
    bar->addWidget(choosestudent);
    bar->addWidget(labels);
    bar->addStretch();
    box->addWidget(Frame1);

    // The addressee question of the labels, hidden until asked.
    Frame2 = new QGroupBox;
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* q = new QHBoxLayout(Frame2);
    Label1 = new QLabel(QStringLiteral("Do you want the labels addressed to the student or the parent?"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Frame3 = new QGroupBox;
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* opts = new QHBoxLayout(Frame3);
    student = new QRadioButton(QStringLiteral("&Student "));
    student->setObjectName(QStringLiteral("student"));
    parent = new QRadioButton(QStringLiteral("&Parent "));
    parent->setObjectName(QStringLiteral("parent"));
    opts->addWidget(student);
    opts->addWidget(parent);
    Command1 = new QPushButton(QStringLiteral("&Continue"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("C&ancel"));
    Command2->setObjectName(QStringLiteral("Command2"));
    // Each answer to the question sets these Tags and then returns them to "1", so they read "1"
    // whenever the question is not being answered.
    Command1->setProperty("Tag", QStringLiteral("1"));
    Command2->setProperty("Tag", QStringLiteral("1"));
    q->addWidget(Label1);
    q->addWidget(Frame3);
    q->addWidget(Command1);
    q->addWidget(Command2);
    Frame2->hide();
    box->addWidget(Frame2);

    RichTextBox1 = new RichTextBox;
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    box->addWidget(RichTextBox1, 1);
    // Never placed in the layout: this is the scratch editor where each student's merged copy is
    // built from the form letter.
    RichTextBox2 = new RichTextBox(central);
    RichTextBox2->setObjectName(QStringLiteral("RichTextBox2"));
    RichTextBox2->hide();
    setCentralWidget(central);

    buildmenus();
    buildtoolbar();

    // A fresh window: no student-letter save under way, letterkind_ 10 so Print prints the form
    // letter as typed, and firstdialog_ 1 so the first file dialog opens in dirfile.
    studentletters_ = false;
    letterkind_ = 10;
    firstdialog_ = 1;
    letterpath_.clear();
    // Paste starts enabled only when the clipboard already holds text.
    if (!Clipboard::GetText().isEmpty()) {
        enablepaste();
    }
    openingfont();
    RichTextBox2->setFontName(QStringLiteral("Times New Roman"));
    // The returned width is in twips. For example, 9360 at 96 dpi gives (9360 + 200) * 96 / 1440 =
    // 637 pixels, so the window is 697 wide and 700 high.
    int width = rtftarget(*RichTextBox1, margin, margin);
    rtftarget(*RichTextBox2, margin, margin);
    int px = static_cast<int>((width + 200) * logicalDpiX() / 1440.0);
    // The screen comes from the parent, else from the primary screen; with neither, the window
    // fits inside 1024 by 768.
    QScreen* scr = parentwidget ? parentwidget->screen() : QGuiApplication::primaryScreen();
    setGeometry(fitrect(QSize(px + 60, 700), QSize(), scr ? scr->availableGeometry() : QRect(0, 0, 1024, 768),
                        QRect(), nullptr, assumedframe));
    // The Change signal is connected only below, so nothing in the setup above counts as an edit.
    changed_ = false;
    RichTextBox1->setFocus();  // the teacher types the letter straight away

    connect(RichTextBox1, &RichTextBox::Change, this, [this] { changed_ = true; });
    // Any key typed enables the commands that need a letter.
    connect(RichTextBox1, &RichTextBox::KeyPress, this, [this](int) { enableletter(); });
    connect(RichTextBox1, &RichTextBox::KeyUp, this, &frmwrdproc::editorkeyup);
    // A mouse release enables Cut and Copy exactly when something is selected.
    connect(RichTextBox1, &RichTextBox::MouseUp, this, [this] { enableclip(RichTextBox1->SelLength() > 0); });
    connect(RichTextBox1, &RichTextBox::SelChange, this, &frmwrdproc::selchange);
    // activated fires on every choice by the teacher, even of the same entry, so a field can be
    // inserted twice in a row.
    connect(ComboFields, qOverload<int>(&QComboBox::activated), this, &frmwrdproc::insertfield);
    connect(choosestudent, &QPushButton::clicked, this, [this] { showstudentpickerfor(this); });
    connect(labels, &QPushButton::clicked, this, &frmwrdproc::PrintLabels);
    connect(Command1, &QPushButton::clicked, this, &frmwrdproc::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmwrdproc::Command2_Click);
    busycursor(false);
}

QAction* frmwrdproc::menuitem(const char* name) const
{
    // Actions are found by object name, so the names given in buildmenus are what callers must
    // pass; an unknown name gives null.
    return findChild<QAction*>(QString::fromLatin1(name));
}

void frmwrdproc::openingfont()
{
    // What the teacher types where the letter names no font: shown, saved, printed and pasted so.
    RichTextBox1->setFontName(QStringLiteral("Times New Roman"));
    RichTextBox1->setFontSize(10);
}

void frmwrdproc::buildmenus()
{
    // An item with no method stays unconnected; the Format marks use this and connect themselves.
    auto item = [this](QMenu* menu, const char* name, const char* text, bool enabled, void (frmwrdproc::*fn)()) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(enabled);
        if (fn) {
            connect(a, &QAction::triggered, this, [this, fn] { (this->*fn)(); });
        }
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    item(file, "mnuNew", "&New", true, &frmwrdproc::New);
    item(file, "mnuOpen", "&Open", true, &frmwrdproc::Open);
    file->addSeparator();
    // Save and Save As return bool and so do not fit the item helper's void signature; they are
    // connected at the end through lambdas that drop the result.
    for (auto [name, text] : {std::pair{"mnusave", "&Save Form Letter"}, std::pair{"mnusaveas", "Save &As (Form Letter)"}}) {
        QAction* a = file->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(false);
    }
    file->addSeparator();
    item(file, "mnusavest", "Save S&tudent Letters", false, &frmwrdproc::SaveStudentLetters);
    file->addSeparator();
    item(file, "mnuemail", "E-&Mail Student Letter", false, &frmwrdproc::EmailStudentLetter);
    file->addSeparator();
    item(file, "mnuPrint", "&Print Student Letters", false, &frmwrdproc::PrintStudentLetters);
    item(file, "mnuform", "Print &Form Letter", false, &frmwrdproc::PrintFormLetter);
    file->addSeparator();
    item(file, "mnuExit", "&Exit TKW Word Processor", true, &frmwrdproc::Exit);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    item(edit, "mnuCopy", "&Copy", false, &frmwrdproc::Copy);
    item(edit, "mnuCut", "C&ut", false, &frmwrdproc::Cut);
    item(edit, "mnuPaste", "&Paste", false, &frmwrdproc::Paste);
    item(edit, "mnuSelect", "&Select All", false, &frmwrdproc::SelectAll);
    edit->addSeparator();
    item(edit, "mnuFind", "&Find and Replace", false, &frmwrdproc::Find);
    QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("mnuFormat"));
    item(format, "mnuFont", "&Font", true, &frmwrdproc::Font);
    format->addSeparator();
    // The menu inverts a check mark before it reports the choice: the selection takes the new mark.
    // The marks act on the box itself, not through the window's `this` in a nested lambda, which
    // the sanitizers' type check found pointing at the closure.
    RichTextBox* const box = RichTextBox1;
    // Each mark captures the format menu and the item helper by reference, so it can only run
    // while buildmenus is running.
    auto mark = [&](const char* name, const char* text, void (RichTextBox::*apply)(bool)) {
        QAction* a = item(format, name, text, true, nullptr);
        a->setCheckable(true);
        connect(a, &QAction::triggered, box, [box, apply](bool on) { (box->*apply)(on); });
        return a;
    };
    // The order Bold, Italic, Underline is relied on by Bold(), Italic(), Underline(), selchange's
    // state list and the toolbar's positions 11 to 13.
    marks_ = {mark("mnuBold", "&Bold", &RichTextBox::setSelBold), mark("mnuItalic", "&Italic", &RichTextBox::setSelItalic),
              mark("mnuUnderline", "&Underline", &RichTextBox::setSelUnderline)};
    item(format, "mnuRegeular", "&Regular", true, &frmwrdproc::Regular);
    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    connect(help, &QAction::triggered, this, &frmwrdproc::Help);
    connect(menuitem("mnusave"), &QAction::triggered, this, [this] { Save(); });
    connect(menuitem("mnusaveas"), &QAction::triggered, this, [this] { SaveAs(); });
}

void frmwrdproc::buildtoolbar()
{
    Toolbar2 = addToolBar(QStringLiteral("Toolbar2"));
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Button {
        const char* key;
        const char* tip;
        bool check;
        bool enabled;
        const char* icon;  // the icon theme's name
    };
    static const Button buttons[] = {
        {"New", "Start a new file", false, true, "document-new"},
        {"Open", "Open an existing file", false, true, "document-open"},
        {"Save", "Save a File", false, false, "document-save"},
        {"Print", "Print Student Letters", false, false, "document-print"},
        {"Email", "E-mail Student Letter", false, false, "mail-send"},
        {nullptr, nullptr, false, false, nullptr},
        {"cut", "Cut selected text", false, false, "edit-cut"},
        {"Copy", "Copy selected text", false, false, "edit-copy"},
        {"Paste", "Paste selected text", false, false, "edit-paste"},
        {nullptr, nullptr, false, false, nullptr},
        {"Bold", "Bold text", true, true, "format-text-bold"},
        {"Italic", "Italicize text", true, true, "format-text-italic"},
        {"Underline", "Underline text", true, true, "format-text-underline"},
        {nullptr, nullptr, false, false, nullptr},
        {"Exit", "Exit Tallwick Word Processor", false, true, "application-exit"},
    };
    // Slot 0 is left empty, so the positions used below count from 1: New 1, Open 2, Save 3, Print
    // 4, Email 5, cut 7, Copy 8, Paste 9, Bold 11, Italic 12, Underline 13, Exit 15.
    toolbuttons_.assign(1, nullptr);
    for (const Button& b : buttons) {
        if (!b.key) {
            // Separators take a slot too, which is why 6, 10 and 14 are skipped in the numbering.
            toolbuttons_.push_back(Toolbar2->addSeparator());
            continue;
        }
        // Along with the theme name, the key's first letter is passed upper-cased, e.g. "cut"
        // gives 'C'.
        QAction* a = Toolbar2->addAction(themeicon(QString::fromLatin1(b.icon), QChar(QLatin1Char(b.key[0])).toUpper()),
                                         QString::fromLatin1(b.key));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
        a->setCheckable(b.check);
        a->setEnabled(b.enabled);
        QString key = QString::fromLatin1(b.key);
        connect(a, &QAction::triggered, this, [this, key] { toolbarclick(key); });
        toolbuttons_.push_back(a);
    }
    // B, I and U show the menu's marks: a click inverts the mark, which the button then shows.
    for (int i = 0; i < 3; ++i) {
        // The mark's state, not the button's own click, decides the check; a click runs Bold() and
        // friends, which trigger the mark, and the toggled mark sets the button.
        connect(marks_[static_cast<std::size_t>(i)], &QAction::toggled, button(11 + i), &QAction::setChecked);
    }
    // Save, Print, Email and B/I/U on the toolbar, plus these menu items, wait for a letter;
    // enableletter turns them all on.
    for (int pos : {3, 4, 5, 11, 12, 13}) lettercommands_.push_back(button(pos));
    for (const char* name : {"mnuemail", "mnusave", "mnusaveas", "mnusavest", "mnuPrint", "mnuform", "mnuFind", "mnuSelect"}) {
        lettercommands_.push_back(menuitem(name));
    }
    // Cut and Copy on both the toolbar and the menu follow whether there is a selection.
    clipcommands_ = {button(7), button(8), menuitem("mnuCut"), menuitem("mnuCopy")};
    pastecommands_ = {button(9), menuitem("mnuPaste")};
}

void frmwrdproc::toolbarclick(const QString& key)
{
    // The keys match the toolbar table's strings exactly, including the lower-case "cut".
    if (key == "New") New();
    else if (key == "Open") Open();
    else if (key == "Save") Save();
    else if (key == "Copy") Copy();
    else if (key == "cut") Cut();
    else if (key == "Paste") Paste();
    else if (key == "Bold") Bold();
    else if (key == "Italic") Italic();
    else if (key == "Underline") Underline();
    else if (key == "Exit") Exit();
    else if (key == "Email") EmailStudentLetter();
    else if (key == "Print") {
        // letterkind_ becomes 20 once a file is opened or a field inserted; only a letter still at
        // 10 prints as a single form letter.
        if (letterkind_ != 10) PrintStudentLetters();
        else PrintFormLetter();
    }
}

void frmwrdproc::enableletter()
{
    for (QAction* a : lettercommands_) a->setEnabled(true);
}

void frmwrdproc::enableclip(bool on)
{
    for (QAction* a : clipcommands_) a->setEnabled(on);
}

void frmwrdproc::enablepaste()
{
    for (QAction* a : pastecommands_) a->setEnabled(true);
}

void frmwrdproc::asksave()
{
    // An empty or unchanged letter asks nothing and leaves saveanswer_ as the caller set it.
    // Callers set it to 0 first, so a skipped question reads as "go on".
    if (RichTextBox1->Text().isEmpty() || !changed_) {
        return;
    }
    saveanswer_ = MsgBox(QStringLiteral("Data has been changed. Save File?  ") + letterpath_,
                         mb::YesNoCancel | mb::Question, notext());
    if (saveanswer_ == mb::Yes) {
        Save();
    }
}

void frmwrdproc::New()
{
    // The flags are reset before asking, so only this call's answer and save are read below.
    saveanswer_ = 0;
    saved_ = false;
    asksave();
    // A letter whose save was cancelled or failed stays in the editor.
    if (saveanswer_ == mb::Cancel || (saveanswer_ == mb::Yes && !saved_)) {
        return;
    }
    // A No answer also gets here, so the changed letter is discarded.
    letterkind_ = 10;
    RichTextBox1->setText(QString());
    // The next letter starts in the window's opening font, whatever the last one was in.
    openingfont();
    letterpath_.clear();
    changed_ = false;
    setWindowTitle(QString::fromLatin1(caption));
}

void frmwrdproc::Open()
{
    saveanswer_ = 0;
    saved_ = false;
    asksave();
    if (saveanswer_ == mb::Cancel || (saveanswer_ == mb::Yes && !saved_)) {
        return;
    }
    FileDialogRequest req;
    req.title = QStringLiteral("Open");
    req.filter = QString::fromLatin1(letterfilter);
    req.defaultext = QStringLiteral("RTF");
    req.mustexist = true;
    // Only the first dialog in the window's life is pointed at dirfile; after that, the dialog
    // starts where it would on its own.
    if (firstdialog_ == 1) {
        req.initdir = QString::fromStdString(dirfile);
        firstdialog_ = 2;
    }
    std::optional<QString> chosen = ShowOpen(req);
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    bool asrtf = rtfname(*chosen);
    // Plain text is shown in Courier New; the font is set before loading so the loaded text takes
    // it.
    if (!asrtf) {
        RichTextBox1->setFontName(QStringLiteral("Courier New"));
    }
    QString error;
    if (!RichTextBox1->LoadFile(*chosen, asrtf, &error)) {
        MsgBox(QStringLiteral("Unkown error while opening file ") + *chosen, mb::OKOnly);
        // After a failed load the path is forgotten, so the next Save asks for a name.
        letterpath_.clear();
        return;
    }
    letterpath_ = *chosen;
    // The caret goes to the start of the letter with nothing selected.
    SelectAll();
    RichTextBox1->setSelLength(0);
    RichTextBox1->setSel(0, 0);
    changed_ = false;
    setWindowTitle(QString::fromLatin1(caption) + " " + letterpath_);
    enableletter();
    // An opened letter counts as one with fields, so the toolbar's Print makes student letters
    // from it.
    letterkind_ = 20;
}

bool frmwrdproc::writeletter(const QString& path, bool asrtf)
{
    QString error;
    return RichTextBox1->SaveFile(path, asrtf, &error);
}

bool frmwrdproc::Save()
{
    // A direct Save writes only the form letter, even if a student-letter save set this flag.
    studentletters_ = false;
    if (letterpath_.isEmpty()) {
        return SaveAs();
    }
    // The caret position is kept across the write and put back afterwards, with no selection.
    int caret = RichTextBox1->SelStart();
    // The letter keeps the kind its own name says.
    if (!writeletter(letterpath_, rtfname(letterpath_))) {
        MsgBox(QStringLiteral("Unkown error while saving file ") + letterpath_, mb::OKOnly);
        // A failed write forgets the path, so the next Save goes through Save As.
        letterpath_.clear();
        saved_ = false;
        return false;
    }
    RichTextBox1->setSel(caret, 0);
    changed_ = false;
    saved_ = true;
    return true;
}

bool frmwrdproc::SaveAs()
{
    // Both flags start false, so a dialog that is closed unanswered is told apart from a failed
    // write.
    savecancelled_ = false;
    saved_ = false;
    FileDialogRequest req;
    req.title = QStringLiteral("Save As");
    req.filter = QString::fromLatin1(letterfilter);
    req.defaultext = QStringLiteral("RTF");
    req.overwriteprompt = true;
    if (firstdialog_ == 1) {
        req.initdir = QString::fromStdString(dirfile);
        firstdialog_ = 2;
    }
    if (studentletters_ && !letterpath_.isEmpty()) {
        // The suggested name drops a three-letter extension and adds "_": "C:/x/Invite.rtf"
        // becomes "C:/x/Invite_".
        req.filename = letterpath_.left(letterpath_.size() - 4) + "_";
    }
    std::optional<QString> chosen = ShowSave(req);
    if (!chosen || chosen->isEmpty()) {
        savecancelled_ = true;
        return false;
    }
    // SaveStudentLetters takes the students' file kind from this name, even when the form letter
    // is not rewritten.
    lastchosen_ = *chosen;
    QString target = *chosen;
    bool asrtf = rtfname(target);
    if (studentletters_ && !letterpath_.isEmpty()) {
        // Save As reports success here without writing anything.
        if (!changed_) {
            return true;  // the letters alone are written; the form letter is saved already
        }
        // The form letter goes beside its students' letters: the chosen name stands for
        // "<letter>_" and the dialog's extension, so it loses its last five characters.
        target = target.left(std::max<qsizetype>(target.size() - 5, 0)) +
                 (asrtf ? QStringLiteral(".RTF") : QStringLiteral(".TXT"));
        if (QDir::cleanPath(target).compare(QDir::cleanPath(letterpath_), Qt::CaseInsensitive) == 0) {
            target = letterpath_;  // its own file, in whatever letter case it has
        } else if (!mayreplace(target)) {
            // Another letter of that name is not written over unasked: the dialog asked about
            // the name chosen, not this one.
            savecancelled_ = true;
            return false;
        }
    }
    if (!writeletter(target, asrtf)) {
        MsgBox(QStringLiteral("Unkown error while saving file ") + target, mb::OKOnly);
        // On a failed write letterpath_ is cleared, so SaveStudentLetters stops before writing any
        // student letter.
        letterpath_.clear();
        return false;
    }
    letterpath_ = target;
    setWindowTitle(QString::fromLatin1(caption) + " " + letterpath_);
    changed_ = false;
    saved_ = true;
    return true;
}

RosterChoice frmwrdproc::chosenstudents() const
{
    // When studentpicker gives no picker, the choice is empty: nobody chosen and nobody gone.
    frmstudents* picker = studentpicker(false);
    return picker ? picker->rosterchoice() : RosterChoice{};
}

namespace {
// The chosen students still in their class, taken as they stand now (in class order), so that
// a roster changed while the letters or labels are under way moves none of them; a note names
// those no longer there.
std::vector<StudentRec> takechosen(const RosterChoice& choice)
{
    // The note about students who are gone comes first, before the remaining ones are copied from
    // the class at choice.slot by their present index.
    notegone(choice.gone);
    std::vector<StudentRec> out;
    for (int i : choice.students) {
        out.push_back(classes[static_cast<std::size_t>(choice.slot)].students[static_cast<std::size_t>(i)]);
    }
    return out;
}
}  // namespace

void frmwrdproc::insertfield(int index)
{
    // Index 0 is the heading, and a negative index is no choice.
    if (index <= 0) {
        return;
    }
    RichTextBox1->setSelText(ComboFields->itemText(index));
    // Going back to the heading lets the same field be chosen again and keeps the heading showing.
    ComboFields->setCurrentIndex(0);
    enableletter();
    // A letter with a field prints as student letters from the toolbar.
    letterkind_ = 20;
    RichTextBox1->setFocus();
}

void frmwrdproc::PrintFormLetter()
{
    if (RichTextBox1->Text().isEmpty()) {
        return;
    }
    // The form letter prints as typed, fields unmerged.
    printrtf(*RichTextBox1->document(), margin, margin, margin, margin);
}

void frmwrdproc::PrintStudentLetters()
{
    if (RichTextBox1->Text().isEmpty()) {
        return;
    }
    const RosterChoice choice = chosenstudents();
    // The missing-choice message comes only for a letter of kind 20; with nothing chosen
    // otherwise, the loop below prints nothing.
    if (letterkind_ == 20 && choice.students.empty() && choice.gone.empty()) {
        MsgBox(QStringLiteral("You must first choose the names of students."), mb::OKOnly, notext());
        return;
    }
    const std::vector<StudentRec> chosen = takechosen(choice);
    if (chosen.empty() && !choice.gone.empty()) {
        return;  // every one chosen is gone, as the note said
    }
    // Without a printer every letter is a PDF file: the teacher is asked for each one, with a
    // name made from the student's as the saved letters are named.
    const bool tofile = printer().printstofile();
    // The PDF names start from the letter's own name without its extension ("C:/x/Invite.rtf"
    // gives "C:/x/Invite"), or from "Letter" in dirfile when the letter has no file.
    const QString base = letterpath_.isEmpty() ? QDir(QString::fromStdString(dirfile)).filePath(QStringLiteral("Letter"))
                                               : letterpath_.left(letterpath_.size() - 4);
    // The same set goes to every letterpath call in this command, so two students who give the
    // same name part still get separate names.
    std::set<QString> used;
    // The letter as it stands now, written once for all the students.
    const QByteArray form = RichTextBox1->TextRTF();
    showprogress();
    // runstate is cleared before the loop, which stops as soon as it reads 2.
    runstate = 0;
    for (const StudentRec& s : chosen) {
        // Lets the progress window and its stop take their input between letters.
        QCoreApplication::processEvents();
        if (runstate == 2) {
            break;
        }
        if (tofile) {
            FileDialogRequest req;
            req.title = QStringLiteral("Print to File: letter for ") + fromclass(s.firstname).trimmed() + " " +
                        fromclass(s.lastname).trimmed();
            req.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
            req.defaultext = QStringLiteral("pdf");
            req.overwriteprompt = true;
            req.filename = tw::letterpath(base, letternamepart(s, nameid), QStringLiteral(".pdf"), used);
            std::optional<QString> chosenfile = ShowSave(req);
            if (!chosenfile || chosenfile->isEmpty()) {
                // Closing a student's file dialog without a name ends the remaining letters, not
                // only that one.
                break;
            }
            printer().setoutputfile(*chosenfile);
        }
        // Each student starts from the same saved form, so no merged text carries over from the
        // previous student.
        RichTextBox2->setTextRTF(form);
        mergeletter(*RichTextBox2, s);
        const int printed = printrtf(*RichTextBox2->document(), margin, margin, margin, margin, printer(), true);
        if (tofile) {
            // The output file is cleared after each letter, so later printing goes to the
            // printer's own target again.
            printer().setoutputfile(QString());
        }
        if (printed == 0) {
            break;  // the job was refused: the command ends without a message
        }
    }
    closeprogress();
}

void frmwrdproc::SaveStudentLetters()
{
    if (RichTextBox1->Text().isEmpty()) {
        return;
    }
    const RosterChoice choice = chosenstudents();
    if (choice.students.empty() && choice.gone.empty()) {
        MsgBox(QStringLiteral("You must first choose the names of students."), mb::OKOnly, notext());
        return;
    }
    const std::vector<StudentRec> chosen = takechosen(choice);
    // Unlike printing, an empty list returns here whether or not anyone is gone.
    if (chosen.empty()) {
        return;  // every one chosen is gone, as the note said
    }
    // The flag is up only for this one Save As call, which then suggests the "_" name and writes
    // the form letter beside the student letters.
    studentletters_ = true;
    bool ok = SaveAs();
    studentletters_ = false;
    if (savecancelled_ || !ok || letterpath_.isEmpty()) {
        return;
    }
    // The kind comes from the name picked in the dialog, because the form letter's own path can
    // keep its old extension.
    bool asrtf = rtfname(lastchosen_);
    QString ext = asrtf ? QStringLiteral(".RTF") : QStringLiteral(".TXT");
    QString base = letterpath_.left(letterpath_.size() - 4);
    std::set<QString> used;
    const QByteArray form = RichTextBox1->TextRTF();
    for (const StudentRec& s : chosen) {
        RichTextBox2->setTextRTF(form);
        mergeletter(*RichTextBox2, s);
        QString path = tw::letterpath(base, letternamepart(s, nameid), ext, used);
        // Declining to replace skips only this student's letter.
        if (!mayreplace(path)) {
            continue;
        }
        QString error;
        if (!RichTextBox2->SaveFile(path, asrtf, &error)) {
            MsgBox(QStringLiteral("Unkown error while saving file ") + path, mb::OKOnly);
            // A write error ends the command, and the letters after this one are not written.
            return;
        }
    }
    RichTextBox1->setSelLength(0);
}

void frmwrdproc::EmailStudentLetter()
{
    if (RichTextBox1->Text().isEmpty()) {
        return;
    }
    const RosterChoice choice = chosenstudents();
    // As many as the teacher chose, whether still there or not.
    const std::size_t made = choice.students.size() + choice.gone.size();
    if (made == 0) {
        MsgBox(QStringLiteral("You must first choose the name of a student."), mb::OKOnly, notext());
        return;
    }
    if (made > 1) {
        MsgBox(QStringLiteral("For E-mail, choose the name of only ONE student."), mb::OKOnly, notext());
        return;
    }
    const std::vector<StudentRec> chosen = takechosen(choice);
    if (chosen.empty()) {
        return;
    }
    // The chosen student's letter is built in the scratch editor, so the form letter stays as it
    // is.
    RichTextBox2->setTextRTF(RichTextBox1->TextRTF());
    mergeletter(*RichTextBox2, chosen.front());
    // The user's own temporary file, as for a report's e-mail.
    const std::string path = writetempfile([this](const std::string& tmp) {
        QString error;
        // The merged letter is written as plain text (not RTF).
        if (!RichTextBox2->SaveFile(QFile::decodeName(tmp.c_str()), false, &error)) {
            fileerrorbox(error);
            return false;
        }
        return true;
    });
    // An empty path means the temporary file was not written, and the portal is not opened.
    if (path.empty()) {
        return;
    }
    // The hand-over globals the portal reads: the file, the student's index in the class, and the
    // report code.
    filename = path;
    curindex = static_cast<Integer>(choice.students.front());
    reportcode = 16;  // the letter's code, given only now so an open preview keeps its report
    // The portal offers the class the student was chosen from, whichever class is in front.
    OnClass on(choice.slot);
    openportal("frmSendMail");
}

void frmwrdproc::PrintLabels()
{
    const RosterChoice choice = chosenstudents();
    if (choice.students.empty()) {
        if (choice.gone.empty()) {
            MsgBox(QStringLiteral("You must first choose the names of students."), mb::OKOnly, notext());
        } else {
            notegone(choice.gone);
        }
        return;
    }
    // The question starts from the resting Tags and holds the command until Continue or Cancel is
    // pressed.
    Command1->setProperty("Tag", QStringLiteral("1"));
    Command2->setProperty("Tag", QStringLiteral("1"));
    Frame2->show();
    // The field bar waits with the command: its "&Select Students" and "&Print Student Labels"
    // would otherwise share Alt+S and Alt+P with the question's "&Student" and "&Parent".
    Frame1->setEnabled(false);
    student->setFocus();
    // Continue or Cancel goes on from here.
}

void frmwrdproc::Command2_Click()
{
    // The Tags change and return to "1" within this call, so the question is left at rest.
    Command1->setProperty("Tag", QStringLiteral("10"));
    Command2->setProperty("Tag", QStringLiteral("15"));
    Frame2->hide();
    Frame1->setEnabled(true);
    Command2->setProperty("Tag", QStringLiteral("1"));
    Command1->setProperty("Tag", QStringLiteral("1"));
}

void frmwrdproc::Command1_Click()
{
    // Like Cancel, this hides the question and gives the field bar its keys back before any
    // printing.
    Command1->setProperty("Tag", QStringLiteral("10"));
    Frame2->hide();
    Frame1->setEnabled(true);
    Command1->setProperty("Tag", QStringLiteral("1"));
    // Found again now: the roster may have changed while the question waited.
    const std::vector<StudentRec> chosen = takechosen(chosenstudents());
    if (chosen.empty()) {
        return;
    }
    Printer& p = printer();
    // The printer's font name and size are kept, because the labels use 10-point Arial.
    QString keepname = p.FontName();
    double keepsize = p.FontSize();
    showprogress();
    runstate = 0;
    p.setFontSize(10);
    p.setFontName(QStringLiteral("Arial"));
    // Here parent is the Parent option button: checked addresses the labels to parents, otherwise
    // to students. The callback stops the labels once runstate is 2.
    printlabels(chosen, parent->isChecked(), p, [] {
        QCoreApplication::processEvents();
        return runstate == 2;
    });
    // The teacher's report font comes back.
    p.setFontName(keepname);
    p.setFontSize(keepsize);
    closeprogress();
}

void frmwrdproc::Copy()
{
    // Paste is enabled before copying, because after this the clipboard holds text.
    enablepaste();
    RichTextBox1->copyselection();
    // The copied selection collapses to its start.
    RichTextBox1->setSel(RichTextBox1->SelStart(), 0);
}

void frmwrdproc::Cut()
{
    enablepaste();
    RichTextBox1->copyselection();
    RichTextBox1->textCursor().removeSelectedText();
}

void frmwrdproc::Paste()
{
    RichTextBox1->pasteclipboard();
    enableletter();
}

void frmwrdproc::SelectAll()
{
    // Selecting everything also turns on Cut and Copy.
    RichTextBox1->setSel(0, RichTextBox1->length());
    enableclip(true);
}

void frmwrdproc::Find()
{
    // The find-and-replace dialog works on the form letter itself and runs modal until it closes.
    frmreplace dlg(*RichTextBox1, this);
    showmodal(dlg);
}

void frmwrdproc::Font()
{
    FontChoice given;
    given.name = RichTextBox1->SelFontName();
    given.size = RichTextBox1->SelFontSize();
    const RichTextBox::Look look = RichTextBox1->SelLook();
    // A mixed selection reads as not bold and not italic, so if the teacher leaves those boxes
    // alone, the mixed text keeps its mix.
    given.bold = look.bold.value_or(false);
    given.italic = look.italic.value_or(false);
    const FontChoice f = ShowFont(given);
    // Only what the teacher changed: a selection of several fonts keeps them where left alone.
    // One choice is one step for Undo.
    QTextCursor step = RichTextBox1->textCursor();
    step.beginEditBlock();
    // Each property is applied only if the dialog's value differs from the one handed in.
    if (f.name != given.name) RichTextBox1->setSelFontName(f.name);
    if (f.bold != given.bold) RichTextBox1->setSelBold(f.bold);
    if (f.italic != given.italic) RichTextBox1->setSelItalic(f.italic);
    if (f.size != given.size) RichTextBox1->setSelFontSize(f.size);
    step.endEditBlock();
}

// The toolbar's keys choose the menu's item, whose check mark inverts once.
void frmwrdproc::Bold() { marks_[0]->trigger(); }
void frmwrdproc::Italic() { marks_[1]->trigger(); }
void frmwrdproc::Underline() { marks_[2]->trigger(); }

void frmwrdproc::Regular()
{
    // setChecked does not emit triggered, so the marks do not apply their looks again; toggled
    // still updates the toolbar buttons.
    for (QAction* a : marks_) a->setChecked(false);
    // One step for Undo, as every Format choice.
    QTextCursor step = RichTextBox1->textCursor();
    step.beginEditBlock();
    RichTextBox1->setSelBold(false);
    RichTextBox1->setSelItalic(false);
    RichTextBox1->setSelUnderline(false);
    step.endEditBlock();
}

void frmwrdproc::Help()
{
    QString file = QDir(QString::fromStdString(apppath)).filePath(QString::fromLatin1(wordshelp));
    // Help is shown only when the help file is present in apppath; otherwise the click does
    // nothing.
    if (fileexists(file.toStdString())) {
        showhelp(file, 650);
    }
}

void frmwrdproc::Exit()
{
    // close() runs closeEvent, which can still keep the window open over an unsaved letter.
    unloadstudentpicker();
    close();
}

void frmwrdproc::editorkeyup(int key, int shift)
{
    // Only S and W select by sentence or word stops; any other key just refreshes Cut and Copy.
    if (key != Qt::Key_S && key != Qt::Key_W) {
        enableclip(RichTextBox1->SelLength() > 0);
        return;
    }
    QString stops = QString::fromLatin1(key == Qt::Key_S ? sentencestops : wordstops);
    QString text = RichTextBox1->Text();
    // With shift 2 the selection stretches out to the stops around it; with 3 the caret jumps
    // forward to the next stop after the selection.
    if (shift == 2) {
        auto [s, n] = stretchbetween(text, RichTextBox1->SelStart(), RichTextBox1->SelLength(), stops);
        RichTextBox1->setSel(s, n);
    } else if (shift == 3) {
        RichTextBox1->setSel(forwardto(text, RichTextBox1->SelStart() + RichTextBox1->SelLength(), stops), 0);
    }
    enableclip(RichTextBox1->SelLength() > 0);
}

void frmwrdproc::selchange()
{
    // A look the selection mixes leaves its mark as it was.
    const RichTextBox::Look look = RichTextBox1->SelLook();
    // The order matches marks_: bold, italic, underline.
    const std::optional<bool> states[] = {look.bold, look.italic, look.underline};
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        if (states[i]) marks_[i]->setChecked(*states[i]);
    }
}

bool frmwrdproc::askleave()
{
    saveanswer_ = 0;
    saved_ = false;
    savecancelled_ = false;
    asksave();
    // The window may be left unless Cancel was chosen, or Yes was chosen and the save was
    // cancelled or failed.
    return !(saveanswer_ == mb::Cancel || (saveanswer_ == mb::Yes && (savecancelled_ || !saved_)));
}

void frmwrdproc::closeEvent(QCloseEvent* e)
{
    // A refused leave keeps the window and the student picker open.
    if (!askleave()) {
        e->ignore();
        return;
    }
    unloadstudentpicker();
    e->accept();
}

bool frmwrdproc::mayclose()
{
    // This is the same test as asksave's, so an unchanged letter is let go without raising the
    // window.
    if (RichTextBox1->Text().isEmpty() || !changed_) {
        return true;
    }
    // Asked with the letter in sight, in front of the frame.
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
    // Answered, not forgotten: the closing remembers the answer, and a closing called off later
    // leaves the letter changed, to ask again.
    return askleave();
}

void frmwrdproc::closenow()
{
    // Clearing changed_ makes the closeEvent below let the window go without asking.
    changed_ = false;
    unloadstudentpicker();
    close();
}

namespace {
QPointer<frmwrdproc>& openwindow()
{
    // WA_DeleteOnClose deletes the window when it closes, which nulls this pointer, so the next
    // open builds a new window.
    static QPointer<frmwrdproc> open;
    return open;
}
}  // namespace

frmwrdproc* wordprocessor() { return openwindow(); }

void openwordprocessor()
{
    QPointer<frmwrdproc>& open = openwindow();
    if (!open) {
        // Parented to the window in front but flagged as its own top-level window.
        open = new frmwrdproc(QApplication::activeWindow());
        open->setWindowFlag(Qt::Window, true);
    }
    showbeside(open);
    // Activated once more after the menu that opened it has closed, so the keyboard comes here;
    // and with its own frame known, kept inside the screen.
    QTimer::singleShot(0, open, [w = open.data()] {
        if (QScreen* scr = w->screen()) {
            const QRect avail = scr->availableGeometry();
            if (!avail.contains(w->frameGeometry())) {
                // The frame's width on each side, from the difference between frame and client
                // geometry: client left 108 and frame left 100 give 8.
                QMargins frame(w->geometry().left() - w->frameGeometry().left(), w->geometry().top() - w->frameGeometry().top(),
                               w->frameGeometry().right() - w->geometry().right(), w->frameGeometry().bottom() - w->geometry().bottom());
                w->setGeometry(fitrect(w->size(), QSize(), avail, QRect(), nullptr, frame));
            }
        }
        w->activateWindow();
    });
}

}  // namespace tw
