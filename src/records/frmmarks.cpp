/*
 * Enters a new grade title, with its title, code, date, drop flag, passing score, type and
 * maximum, plus one mark per student. savegrade appends it to the class in the slot fixed at
 * construction. Marks arrive by typing, the special-mark buttons, the Fill panel, a clipboard
 * block (a header beginning "7z" or a header with marks beginning "8z"), or a text file import
 * that Form_Load runs when `opcode` names one. `entered` records any entry since the last load or
 * save and decides whether leaving asks first. Another and Exit check the entries and the maximum
 * before saving, and Another reloads the form for the next title.
 */
#include "records/frmmarks.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/classscope.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "core/text.h"
#include "mainwindow/classwin.h"
#include "platform/busy.h"
#include "platform/clipboard.h"
#include "platform/commondialog.h"
#include "platform/datebox.h"
#include "platform/files.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"
#include "records/gradeimport.h"
#include "records/gradetitles.h"
#include "records/markgrid.h"
#include "records/portalparts.h"
#include "records/titleblocks.h"

namespace tw {

namespace {

const char* const msgentry =
    "You must fill in the TITLE and CODE of the grading instrument, and a GRADE for each student.\r"
    "Use TAB to move from one entry to the next.\r"
    "Use ARROW KEYS to move between student names.";
const char* const msgrefuse =
    "There are no appropriate fields to be found on the clipboard. The data on the clipboard may "
    "not be the right type for inserting in the current module.  You need to go back to a "
    "compatible module, then copy the information to the clipboard and try again.";
// Stands for no type: used when saving with an empty type box and when a "7z" block names no type.
const char* const nonecaption = "       (None)      ";

QString note() { return QString::fromLatin1(noteteacher); }

// The cases differ by nameid. The window-width field is read by the constructor, where 0 falls
// back to a default width.
StudentGridLayout gridlayout()
{
    switch (nameid) {
    case 73: return {8800, 4100, 3000, 0, "      ID ", ""};
    case 82: return {0, 0, 1440, 3100, "ID ", "NAME "};
    case 57: return {9600, 4800, 3700, 0, "     NAME", ""};
    default: return {0, 0, 3100, 1440, "NAME", "ID"};
    }
}

// A box holding only spaces counts as empty.
bool emptytrimmed(const QLineEdit* e)
{
    return e->text().trimmed().isEmpty();
}

}  // namespace

frmMarks::frmMarks(QWidget* parent) : PortalDialog(parent), slot_(workslot())
{
    setObjectName(QStringLiteral("frmMarks"));
    setWindowTitle(QStringLiteral("Enter  Grades  Portal"));

    Frame1 = named<QGroupBox>(this, "Frame1", QStringLiteral("Enter"));
    Title = named<QLineEdit>(Frame1, "Title");
    Title->setMaxLength(50);
    code = named<QLineEdit>(Frame1, "code");
    code->setMaxLength(3);
    testdate = named<DateBox>(Frame1, "testdate");
    dropyn = named<QLineEdit>(Frame1, "dropyn");
    lowpass = named<QLineEdit>(Frame1, "lowpass");
    ttypelist = named<QComboBox>(Frame1, "ttypelist");
    auto* f1 = new QFormLayout(Frame1);
    f1->addRow(label(Frame1, "Label1", "Title of  Grade"), Title);
    f1->addRow(label(Frame1, "Label2", "Up to 3 Character Code"), code);
    f1->addRow(label(Frame1, "Label3", "Date"), testdate);
    f1->addRow(label(Frame1, "Label4", "May be dropped when making up  Avg. (Y/N)"), dropyn);
    f1->addRow(label(Frame1, "Label5", "Lowest Passing Score for Grade"), lowpass);
    f1->addRow(label(Frame1, "typeLabel", "Type of Grade"), ttypelist);

    mvalue = named<QLineEdit>(this, "mvalue");
    Grid1 = named<FlexGrid>(this, "Grid1");
    // Column 2 holds the marks. allblank, anyblank, fill, paste, import and savegrade all use it.
    marks = new MarkGrid(Grid1, 2, MarkGrid::Enter, this);
    // Typing and changed cells both count as an entry for mayleave.
    marks->typed = [this] { entered = 1; };
    marks->changed = [this] { entered = 1; };  // also a special mark by its key or button

    Frame2 = named<QGroupBox>(this, "Frame2");
    Command1 = button(Frame2, "Command1", " ABS [F6]");
    Command2 = button(Frame2, "Command2", " NON [F7]");
    Command3 = button(Frame2, "Command3", "CUT [F8]");
    Command4 = button(Frame2, "Command4", "EXC [F9]");
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(label(Frame2, "Label6", "Special  Grade  Function Keys"), 0, 0, 1, 2);
    f2->addWidget(Command1, 1, 0);
    f2->addWidget(Command2, 1, 1);
    f2->addWidget(Command3, 2, 0);
    f2->addWidget(Command4, 2, 1);

    Frame3 = named<QGroupBox>(this, "Frame3");
    copy = button(Frame3, "copy", "Copy &To");
    paste = button(Frame3, "paste", "Paste &From");
    auto* f3 = new QVBoxLayout(Frame3);
    f3->addWidget(label(Frame3, "Label7", " Clip Board   (Title)"));
    f3->addWidget(copy);
    f3->addWidget(paste);

    Frame4 = named<QGroupBox>(this, "Frame4");
    fill = button(Frame4, "fill", "Fi&ll");
    (new QVBoxLayout(Frame4))->addWidget(fill);

    Frame5 = named<QGroupBox>(this, "Frame5");
    another = button(Frame5, "another", "&Another");
    exit = button(Frame5, "exit", "E&xit");
    cancel = button(Frame5, "cancel", "&Cancel");
    pastegrade = button(Frame5, "pastegrade", "Transfer &Grade from Clipboard");
    auto* f5 = new QGridLayout(Frame5);
    f5->addWidget(another, 0, 0);
    f5->addWidget(exit, 0, 1);
    f5->addWidget(cancel, 0, 2);
    f5->addWidget(pastegrade, 1, 0, 1, 3);

    fillframe = named<QGroupBox>(this, "fillframe");
    Option1 = named<QRadioButton>(fillframe, "Option1", QStringLiteral("Fill with ABS"));
    Option2 = named<QRadioButton>(fillframe, "Option2", QStringLiteral("Fill with CUT"));
    Option3 = named<QRadioButton>(fillframe, "Option3", QStringLiteral("Fill with NON"));
    Option4 = named<QRadioButton>(fillframe, "Option4", QStringLiteral("Fill with EXC"));
    Option5 = named<QRadioButton>(fillframe, "Option5", QStringLiteral("Fill with a Value"));
    Text1 = named<QLineEdit>(fillframe, "Text1", QStringLiteral("0"));
    Text1->setMaxLength(5);
    Command5 = button(fillframe, "Command5", "&OK");
    Command6 = button(fillframe, "Command6", "&Cancel");
    auto* ff = new QVBoxLayout(fillframe);
    ff->addWidget(label(fillframe, "Label9", "Fill all EMPTY cells with"));
    for (QWidget* w : {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2),
                       static_cast<QWidget*>(Option3), static_cast<QWidget*>(Option4),
                       static_cast<QWidget*>(Option5), static_cast<QWidget*>(Text1)}) {
        ff->addWidget(w);
    }
    auto* fb = new QHBoxLayout;
    fb->addWidget(Command5);
    fb->addWidget(Command6);
    ff->addLayout(fb);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    auto* mrow = new QFormLayout;
    mrow->addRow(label(this, "Label8", "Maximum Score for  Grade "), mvalue);
    left->addLayout(mrow);
    left->addWidget(Frame2);
    auto* clip = new QHBoxLayout;
    clip->addWidget(Frame3);
    clip->addWidget(Frame4);
    left->addLayout(clip);
    left->addWidget(Frame5);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(Grid1, 1);
    right->addWidget(fillframe);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 0);
    all->addLayout(right, 1);

    wholenumberbox(*mvalue);  // before its guard, which keeps it
    for (QLineEdit* e : {Title, code, dropyn, mvalue, lowpass, Text1}) {
        guardtext(e);
    }
    for (QLineEdit* e : {Title, dropyn, mvalue, lowpass}) {
        e->installEventFilter(this);  // after the guard's, so the drop box sees its keys first
    }
    // The proposed passing score follows a change of the maximum, never a key that only moves.
    connect(mvalue, &QLineEdit::textEdited, this, [this] { proposelowpass(*mvalue, *lowpass); });
    connect(Command1, &QPushButton::clicked, this, [this] { special("ABS"); });
    connect(Command2, &QPushButton::clicked, this, [this] { special("NON"); });
    connect(Command3, &QPushButton::clicked, this, [this] { special("CUT"); });
    connect(Command4, &QPushButton::clicked, this, [this] { special("EXC"); });
    connect(copy, &QPushButton::clicked, this, [this] { copy_Click(); });
    connect(paste, &QPushButton::clicked, this, [this] { paste_Click(); });
    connect(pastegrade, &QPushButton::clicked, this, [this] { pastegrade_Click(); });
    connect(fill, &QPushButton::clicked, this, [this] { fill_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { fillok_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { fillcancel_Click(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { fillok_Click(); });  // Enter is OK
    connect(Option5, &QRadioButton::clicked, this, [this] {
        Text1->show();
        // Once the option is done: chosen with an arrow key, it takes the focus after this click.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The check is repeated because the panel may have closed, or another option been
                // chosen, before the queued call runs.
                if (Option5->isChecked() && Text1->isVisible()) {
                    Text1->setFocus(Qt::OtherFocusReason);
                    Text1->selectAll();  // the value typed replaces the "0"
                }
            },
            Qt::QueuedConnection);
    });
    connect(another, &QPushButton::clicked, this, [this] { another_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { exit_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    markwayout(cancel);
    enterpressesnodefault();  // Enter in a box presses no button

    // The window's width follows the grid's layout by display mode.
    const StudentGridLayout g = gridlayout();
    // The width and the height of 7600 both pass through twipspx. A layout whose width is 0 uses
    // 10400.
    resize(twipspx(g.windowwidth ? g.windowwidth : 10400), twipspx(7600));

    Form_Load();
}

ClassRec& frmMarks::cls() const
{
    return classes[static_cast<std::size_t>(slot_)];
}

void frmMarks::Form_Load(bool import)
{
    OnClass on(slot_);
    // Each paste button is enabled only by a clipboard whose text has its prefix: "8z" for
    // Transfer Grade, "7z" for Paste From.
    paste->setEnabled(false);
    pastegrade->setEnabled(false);
    const std::string clip = toclass(Clipboard::GetText());
    if (beginswith(clip, "8z")) {
        pastegrade->setEnabled(true);
    }
    if (beginswith(clip, "7z")) {
        paste->setEnabled(true);
    }
    fillframe->hide();
    // `entered` is reset before the import, which sets it again when a file yields marks.
    entered = 0;
    marks->reset();

    fillstudentgrid(*Grid1, cls(), nameid, gridlayout());

    filltypelist();
    Title->clear();
    code->clear();
    mvalue->setText(QStringLiteral("100"));
    lowpass->setText(QStringLiteral("65"));
    dropyn->setText(QStringLiteral("N"));
    // The defaults are set before the import, so the import only adds marks and the header keeps
    // these values.
    testdate->setDate(QDate::currentDate());
    if (import && (opcode == importbyid || opcode == importbyname)) {
        importgrades();
    }
    Title->setFocus();  // a new title starts here, also after Another
}

void frmMarks::filltypelist()
{
    filltypebox(*ttypelist);
    // The type codes already used are recorded at load, so savegrade can tell whether the new
    // title brings in a type no title had.
    typecodes = usedtypecodes(cls());
}

void frmMarks::enableframes(bool enabled)
{
    // The mark box, the grid and the Fill panel are not in this list. fill_Click disables the grid
    // separately.
    for (QGroupBox* f : {Frame1, Frame2, Frame3, Frame4, Frame5}) {
        f->setEnabled(enabled);
    }
}

bool frmMarks::allblank() const
{
    for (int r = 1; r < Grid1->Rows(); ++r) {
        if (!Grid1->TextMatrix(r, 2).isEmpty()) {
            return false;
        }
    }
    return true;
}

bool frmMarks::anyblank() const
{
    for (int r = 1; r < Grid1->Rows(); ++r) {
        if (blankmark(toclass(Grid1->TextMatrix(r, 2)))) {
            return true;
        }
    }
    return false;
}

void frmMarks::special(const char* mark)
{
    // The current row is kept in lastrow, which entrymessage later clamps and returns focus to.
    marks->lastrow = Grid1->Row();
    marks->putmark(QString::fromLatin1(mark));
}

bool frmMarks::eventFilter(QObject* watched, QEvent* e)
{
    // Title is outside the MarkGrid, so its typing is counted here.
    if (watched == Title && e->type() == QEvent::KeyPress) {
        entered = 1;
    } else if (watched == dropyn) {
        // Every dropyn event goes to dropevent and is consumed unless it reports passes, so the
        // drop box never reaches selectonentry.
        return dropevent(*dropyn, *e) != DropKey::passes;
    } else if (watched == mvalue && wholenumberevent(*mvalue, *e)) {
        return true;
    }
    if (watched == mvalue || watched == lowpass) {
        selectonentry(*static_cast<QLineEdit*>(watched), *e);
    }
    return QDialog::eventFilter(watched, e);
}

// ---- storing -------------------------------------------------------------------------------------

void frmMarks::entrymessage()
{
    MsgBox(QString::fromLatin1(msgentry), mb::OKOnly | mb::Critical, note());
    // Focus goes to the first missing part in the order title, code, marks, with the row clamped
    // to 1..Rows()-1.
    if (Title->text().isEmpty()) {
        Title->setFocus();
    } else if (code->text().isEmpty()) {
        code->setFocus();
    } else {
        Grid1->setFocus();
        if (marks->hasrows()) {
            Grid1->setRow(std::clamp(marks->lastrow, 1, Grid1->Rows() - 1));
        }
    }
}

bool frmMarks::entriescomplete()
{
    // Whitespace-only title, code, maximum or drop flag counts as missing, as does any blank mark.
    // The passing score is not checked. The message is shown here, so callers only return.
    if (emptytrimmed(Title) || emptytrimmed(code) || emptytrimmed(mvalue) || emptytrimmed(dropyn) ||
        anyblank()) {
        entrymessage();
        return false;
    }
    return true;
}

bool frmMarks::maxscoreok()
{
    switch (checkmaxscore(toclass(mvalue->text()))) {
    case MaxScore::ok:
        return true;
    case MaxScore::notwhole:
        wholenumbernote();
        break;
    case MaxScore::notpositive:
        MsgBox(QString::fromLatin1(msgmaxpositive), mb::OKOnly, note());
        break;
    case MaxScore::toolarge:
        MsgBox(QString::fromLatin1(msgmaxtoolarge), mb::OKOnly, note());
        break;
    }
    // After any refusal the note fits its case, and the cursor goes to the maximum.
    mvalue->setFocus();
    return false;
}

void frmMarks::savegrade()
{
    OnClass on(slot_);
    ClassRec& c = cls();
    GradeTitleRec t;
    t.title = toclass(Title->text());
    t.code = toclass(code->text());
    t.weight = Currency();
    t.maxscore = maxscorevalue(toclass(mvalue->text()));
    t.dropyn = std::string(rtrim(toclass(dropyn->text())));
    t.itemdate = ClassDates(c).text(testdate->date());
    t.lowpass = typednumber(toclass(lowpass->text()));
    QString type = ttypelist->currentText();
    if (type.trimmed().isEmpty()) {
        type = QString::fromLatin1(nonecaption);
    }
    t.itemtype = typecodeof(type);
    // The vector has one slot per grid row, with index 0 unused, so mark r belongs to student r.
    std::vector<Text> m(static_cast<std::size_t>(Grid1->Rows()));
    for (int r = 1; r < Grid1->Rows(); ++r) {
        m[static_cast<std::size_t>(r)] = toclass(Grid1->TextMatrix(r, 2));
    }
    // When appendtitle fails, the message shows and `entered` stays 1.
    if (!appendtitle(c, std::move(t), std::move(m), Currency(), Currency(1))) {
        MsgBox(QStringLiteral("The grade could not be stored; the class is unchanged."),
               mb::OKOnly | mb::Exclamation, note());
        return;
    }
    c.changed = -1;
    entered = 0;
    setmenus(true);
    // The type as the box shows it: no type chosen is a type no title had at load.
    const Text newtype = ttypelist->currentIndex() < 0 ? Text() : typecodeof(ttypelist->currentText());
    // The scheme is invalidated only when addinvalidates finds the new type against the codes
    // recorded at load.
    if (addinvalidates(c, typecodes, newtype)) {
        invalidateschemeof(slot_);
    }
}

void frmMarks::another_Click()
{
    // The entries are checked before the maximum, so a missing entry is reported first.
    if (!entriescomplete() || !maxscoreok()) {
        return;
    }
    savegrade();
    if (opcode == importbyid || opcode == importbyname) {
        // The next title comes from another file; none chosen: the next title is typed.
        FileDialogRequest req;
        req.title = QStringLiteral("Open");
        req.filter = QStringLiteral("Text Files (*.txt)|*.TXT|All Files (*.*)|*.*");
        req.defaultext = QStringLiteral("TXT");
        req.initdir = QString::fromStdString(dirfile);
        req.mustexist = true;
        // Cancelling the dialog gives Form_Load(false): a blank form for a typed title. Choosing a
        // file stores it in `textfile` and imports it.
        std::optional<QString> file = ShowOpen(req);
        if (file) {
            textfile = file->toStdString();
        }
        Form_Load(file.has_value());
        return;
    }
    Form_Load();
}

void frmMarks::exit_Click()
{
    OnClass on(slot_);
    setmenus(true);
    // Nothing counts as entered only when title and code are blank, the drop box is not empty, the
    // maximum is exactly "100" and every mark cell is empty. Then the window closes with no
    // checks. Example: a typed title with no marks runs the checks and is refused.
    const bool nothing = emptytrimmed(Title) && emptytrimmed(code) && !dropyn->text().isEmpty() &&
                         mvalue->text() == QLatin1String("100") && allblank();
    if (!nothing) {
        // Here the maximum is checked before the entries, the reverse of another_Click.
        if (!maxscoreok() || !entriescomplete()) {
            return;
        }
        savegrade();
    }
    close();
}

bool frmMarks::mayleave()
{
    // The test for untouched leaves out the drop flag, the date and the passing score. The
    // question is asked only when the form is not untouched and `entered` is 1.
    const bool untouched = mvalue->text() == QLatin1String("100") && code->text().isEmpty() &&
                           Title->text().isEmpty() && allblank();
    return untouched || entered != 1 ||
           MsgBox(QStringLiteral("Data has been entered. Are you sure you want to CANCEL?"),
                  mb::YesNo | mb::Question, QStringLiteral("CANCEL")) == mb::Yes;
}

// ---- fill ----------------------------------------------------------------------------------------

void frmMarks::fill_Click()
{
    // ABS is chosen and the value box hidden until Option5. The frames and the grid are disabled,
    // so only the panel takes input.
    fillframe->show();
    Option1->setChecked(true);
    Text1->hide();
    enableframes(false);
    Grid1->setEnabled(false);
    Option1->setFocus(Qt::OtherFocusReason);  // the options take the keyboard the button lost
}

void frmMarks::fillok_Click()
{
    QString value;
    if (Option1->isChecked()) {
        value = QString::fromLatin1(markabs);
    } else if (Option2->isChecked()) {
        value = QString::fromLatin1(markcut);
    } else if (Option3->isChecked()) {
        value = QString::fromLatin1(marknon);
    } else if (Option4->isChecked()) {
        value = QString::fromLatin1(markexc);
    } else if (Option5->isChecked()) {
        // A typed value is cut to 5 characters, the same as the box's maximum length.
        value = Text1->text().left(5);
    }
    for (int r = 1; r < Grid1->Rows(); ++r) {
        const QString t = Grid1->TextMatrix(r, 2);
        // Only cells empty or holding one space are filled. Example: Option5 with an empty box
        // gives an empty value, so no cell changes and `entered` is not set.
        if ((t.isEmpty() || t == QLatin1String(" ")) && t != value) {
            Grid1->setTextMatrix(r, 2, value);
            entered = 1;  // marks filled in are entered as typed ones are
        }
    }
    closefill();
}

void frmMarks::fillcancel_Click()
{
    closefill();
}

void frmMarks::keyPressEvent(QKeyEvent* e)
{
    // While Fill is open its Cancel is the one in view (the window's own is disabled), so
    // Escape leaves the Fill, not the window.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && fillframe->isVisible()) {
        fillcancel_Click();
        e->accept();
        return;
    }
    PortalDialog::keyPressEvent(e);
}

void frmMarks::closefill()
{
    enableframes(true);
    Grid1->setEnabled(true);
    // The keyboard goes back to the marks before the box that held it hides, so that it never
    // passes on to the title, which would then show selected to be typed over.
    Grid1->setFocus(Qt::OtherFocusReason);
    fillframe->hide();
}

// ---- clipboard -----------------------------------------------------------------------------------

void frmMarks::copy_Click()
{
    paste->setEnabled(true);
    // After the copy, Paste From is enabled and Transfer Grade disabled.
    pastegrade->setEnabled(false);
    // The header is written from the boxes as shown, with the passing score parsed as a number and
    // the date as text.
    TitleHeader h{toclass(Title->text()), toclass(code->text()),    toclass(mvalue->text()),
                  typednumber(toclass(lowpass->text())), datetext(testdate->date()), toclass(dropyn->text())};
    Clipboard::Clear();
    Clipboard::SetText(fromclass(write7z(h, toclass(ttypelist->currentText()))));
    Title->setFocus();
}

void frmMarks::clipboardfailure()
{
    // The title, code, maximum and passing score go back to their load defaults. The drop flag,
    // date and type are left as they are. Redraw is turned on again because the callers may have
    // turned it off.
    MsgBox(QStringLiteral("Can not read from Clipboard."), mb::OKOnly, note());
    Title->clear();
    code->clear();
    mvalue->setText(QStringLiteral("100"));
    lowpass->setText(QStringLiteral("65"));
    Grid1->grid().setRedraw(true);
}

bool frmMarks::replacetitle()
{
    // The question is asked only when Title holds more than spaces.
    return emptytrimmed(Title) ||
           MsgBox(QStringLiteral("There is already a Title - Replace with Clip Board"),
                  mb::YesNo | mb::Question, QStringLiteral("Note to The Teacher")) == mb::Yes;
}

bool frmMarks::sethead(const TitleHeader& h)
{
    // The boxes are set before the date is read. When the date fails, they stay filled until
    // clipboardfailure resets four of them. The drop flag is set only when the date reads.
    Title->setText(fromclass(h.title));
    code->setText(fromclass(h.code));
    mvalue->setText(fromclass(h.mvalue));
    lowpass->setText(fromclass(shownnumber(h.lowpass)));
    const QDate d = readdate(h.date);
    if (!d.isValid()) {
        return false;
    }
    testdate->setDate(d);
    showdropyn(*dropyn, h.dropyn);
    return true;
}

void frmMarks::paste_Click()
{
    const std::string text = toclass(Clipboard::GetText());
    // An empty clipboard returns silently. Any other text without "7z" gets the refusal message.
    if (trim(text).empty()) {
        return;
    }
    if (!beginswith(text, "7z")) {
        MsgBox(QString::fromLatin1(msgrefuse), mb::OKOnly, note());
        return;
    }
    if (!replacetitle()) {
        return;
    }
    Grid1->grid().setRedraw(false);
    // The marks are cleared before reading, because this block fills only the header and type.
    for (int r = 1; r < Grid1->Rows(); ++r) {
        Grid1->setTextMatrix(r, 2, QString());
    }
    Block7z b = read7z(text);
    if (!b.ok || !sethead(b.header)) {
        clipboardfailure();
        return;
    }
    const QString caption = b.typecaption.empty() ? QString::fromLatin1(nonecaption) : fromclass(b.typecaption);
    // The block's type caption must match an entry of the list exactly, or the paste fails with
    // the header already shown.
    const int i = ttypelist->findText(caption, Qt::MatchExactly);
    if (i < 0) {
        clipboardfailure();
        return;
    }
    ttypelist->setCurrentIndex(i);
    entered = 1;
    Grid1->grid().setRedraw(true);
    if (marks->hasrows()) {
        // Column 2 is chosen, so typing after the paste lands in the marks.
        Grid1->setCol(2);
    }
    Grid1->setFocus();
}

void frmMarks::pastegrade_Click()
{
    // Unlike paste_Click, the replace question comes before the clipboard is read, so it is asked
    // even when the clipboard proves empty or of the wrong kind.
    if (!replacetitle()) {
        return;
    }
    const std::string text = toclass(Clipboard::GetText());
    if (trim(text).empty()) {
        return;
    }
    if (!beginswith(text, "8z")) {
        MsgBox(QString::fromLatin1(msgrefuse), mb::OKOnly, note());
        return;
    }
    OnClass on(slot_);
    Block8z b = read8z(text, cls());
    if (!b.headerread || !sethead(b.header)) {
        clipboardfailure();
        return;
    }
    Grid1->grid().setRedraw(false);
    // The marks are copied before the block's own result is checked, so a failing block still
    // leaves whatever marks were read.
    for (int r = 1; r < Grid1->Rows() && r < static_cast<int>(b.marks.size()); ++r) {
        Grid1->setTextMatrix(r, 2, fromclass(b.marks[static_cast<std::size_t>(r)]));
    }
    if (!b.ok) {
        clipboardfailure();
        return;
    }
    // The first caption whose code (its first three characters, trimmed) is the type line.
    const std::string_view want = trim(b.typeline);
    // The last entry of the list is the fallback when no code matches. Example: a type line " Q "
    // becomes "Q", and a caption starting "Q  " has a trimmed code of "Q" and is chosen.
    int chosen = ttypelist->count() - 1;
    for (int i = 0; i < ttypelist->count(); ++i) {
        if (trim(toclass(ttypelist->itemText(i).left(3))) == want) {
            chosen = i;
            break;
        }
    }
    ttypelist->setCurrentIndex(chosen);
    entered = 1;
    Grid1->grid().setRedraw(true);
    Grid1->setFocus();
}

// ---- text import ---------------------------------------------------------------------------------

void frmMarks::importgrades()
{
    OnClass on(slot_);
    busycursor(true);
    GradeImport in = importgradefile(textfile, opcode, actioncode, cls());
    // A file that names no student is flagged and leaves the grid as loaded. openfrmMarks reads
    // the flag.
    if (in.nothing()) {
        // No title is begun from a file that names no student: the teacher is told why.
        busycursor(false);
        importednothing_ = true;
        MsgBox(QString::fromStdString(in.message), mb::Exclamation, note());
        return;
    }
    entered = 1;
    // Every row starts as nomark, so a student the file does not match holds nomark rather than a
    // blank.
    for (int r = 1; r < Grid1->Rows(); ++r) {
        Grid1->setTextMatrix(r, 2, QString::fromLatin1(nomark));
    }
    Grid1->grid().setRedraw(false);
    for (int r = 1; r < Grid1->Rows() && r < static_cast<int>(in.marks.size()); ++r) {
        Grid1->setTextMatrix(r, 2, fromclass(in.marks[static_cast<std::size_t>(r)]));
    }
    Grid1->grid().setRedraw(true);
    busycursor(false);
    // An error is kept in the shared `fileerror`. Its message is the import's own when given, or
    // else errordescription's text.
    if (in.error != 0) {
        fileerror = static_cast<Integer>(in.error);
        fileerrorbox(QString::fromStdString(in.message.empty() ? errordescription(in.error) : in.message));
    } else if (!in.note.empty()) {
        // The lines that matched nobody, once the marks that did are in the grid.
        MsgBox(QString::fromStdString(in.note), mb::Exclamation, note());
    }
}

void openfrmMarks()
{
    frmMarks f;
    // The constructor has already run the import through Form_Load, so the flag is known before
    // the window is shown.
    if (f.importednothing()) {
        return;  // a file of marks that names no student opens no Enter Grades
    }
    showmodal(f);
}

}  // namespace tw
