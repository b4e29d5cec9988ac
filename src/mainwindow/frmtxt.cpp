/*
 * Builds one dialog with two pages and shows one of them, chosen by the global opcode when
 * Form_Load runs. When opcode is 10 it shows the question page: its three choices write opcode
 * directly (10, 36 or 35) and its OK only accepts. Otherwise it shows the layout page, where the
 * column and delimiter buttons write actioncode as they are clicked and Continue only checks that
 * delimited data has a delimiter. The answer is left in opcode and actioncode for the caller to
 * read after the modal run.
 */
#include "mainwindow/frmtxt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/settings.h"
#include "mainwindow/mdiform1.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/portal.h"

namespace tw {

namespace {

// These builders give each child a caption and an object name; Form_Load finds the OK and Continue
// buttons by the names given here.
QRadioButton* option(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QRadioButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption)
{
    auto* g = new QGroupBox(QString::fromLatin1(caption), parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

}  // namespace

frmtxt::frmtxt(QWidget* parent) : PortalDialog(parent)
{
    setObjectName(QStringLiteral("frmtxt"));
    setWindowTitle(QStringLiteral("Text File Portal"));

    // The layout page.
    inport = frame(this, "inport", "");
    // Both pages are flat, untitled group boxes in one layout; Form_Load shows one and the other
    // stays hidden.
    inport->setFlat(true);
    QGroupBox* frame4 = frame(inport, "Frame4", "Choose a Method");
    columns = option(frame4, "columns", "Formatted Columns");
    delimited = option(frame4, "delimited", "Delimited Data");
    QGroupBox* method = frame(frame4, "method", "");
    Tabs = option(method, "Tabs", "Tab");
    singles = option(method, "singles", "Single Quote");
    doubles = option(method, "doubles", "Double Quote");
    commas = option(method, "commas", "Comma");
    auto* ml = new QVBoxLayout(method);
    for (QRadioButton* b : {Tabs, singles, doubles, commas}) {
        ml->addWidget(b);
    }
    auto* fl = new QVBoxLayout(frame4);
    fl->addWidget(columns);
    fl->addWidget(delimited);
    auto* indent = new QHBoxLayout;
    indent->addSpacing(24);
    indent->addWidget(method);
    fl->addLayout(indent);
    QPushButton* cont = button(inport, "continue", "&Continue");
    QPushButton* cancel = button(inport, "cancel", "C&ancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cont);
    buttons->addWidget(cancel);
    auto* il = new QVBoxLayout(inport);
    il->addWidget(frame4);
    il->addLayout(buttons);

    // The question page.
    txt = frame(this, "txt", "");
    txt->setFlat(true);
    QGroupBox* frame2 = frame(txt, "Frame2", "Choose An Option");
    cncel = option(frame2, "cncel", "Cancel Operation");
    newclass = option(frame2, "newclass", "Start a New Class");
    append = option(frame2, "append", "Append to Current Class");
    auto* f2 = new QVBoxLayout(frame2);
    for (QRadioButton* b : {cncel, newclass, append}) {
        f2->addWidget(b);
    }
    QPushButton* ok = button(txt, "ok", "&OK");
    auto* tl = new QVBoxLayout(txt);
    tl->addWidget(frame2);
    auto* okrow = new QHBoxLayout;
    okrow->addStretch();
    okrow->addWidget(ok);
    tl->addLayout(okrow);

    auto* top = new QVBoxLayout(this);
    top->addWidget(inport);
    top->addWidget(txt);
    inport->hide();
    txt->hide();

    connect(columns, &QRadioButton::clicked, this, [this] { columns_Click(); });
    connect(delimited, &QRadioButton::clicked, this, [this] { delimited_Click(); });
    // Each delimiter button writes its code into actioncode when clicked, so the chosen layout is
    // already stored when Continue accepts.
    for (auto [b, code] : delimiters()) {
        connect(b, &QRadioButton::clicked, this, [code] { actioncode = code; });
    }
    connect(cont, &QPushButton::clicked, this, [this] { continue_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_Click(); });
    // Going back to "Cancel Operation" takes back an answer given before it.
    connect(cncel, &QRadioButton::clicked, this, [] { opcode = 10; });
    connect(newclass, &QRadioButton::clicked, this, [] { opcode = 36; });
    connect(append, &QRadioButton::clicked, this, [] { opcode = 35; });
    connect(ok, &QPushButton::clicked, this, [this] { ok_Click(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this,
            [this] { showhelp(QString::fromStdString(helpfile), helpcontext_); });

    Form_Load();
}

void frmtxt::Form_Load()
{
    // Opcodes 441, 451, 541 and 561 share help context 135, 511 and 521 share 875, and any other
    // opcode gets 0; F1 passes this value to showhelp.
    switch (opcode) {
    case 441:
    case 451:
    case 541:
    case 561: helpcontext_ = 135; break;
    case 511:
    case 521: helpcontext_ = 875; break;
    default: helpcontext_ = 0; break;
    }
    question_ = opcode == 10;
    // Enter presses the shown page's button (a dialog has one default button: the last set wins).
    findChild<QPushButton*>(question_ ? QStringLiteral("ok") : QStringLiteral("continue"))->setDefault(true);
    if (question_) {
        cncel->setChecked(true);
        txt->show();
        cncel->setFocus();
        return;
    }
    // The layout page always starts at Formatted Columns with the delimiters greyed out and
    // actioncode reset to 40 to match.
    columns->setChecked(true);
    setmethods(false);
    inport->show();
    actioncode = 40;
}

void frmtxt::setmethods(bool enabled)
{
    for (QRadioButton* b : {Tabs, singles, doubles, commas}) {
        b->setEnabled(enabled);
    }
}

// One table pairs each delimiter button with its actioncode and serves both to connect the buttons
// and to read the choice: Comma gives 70, Tab gives 64.
std::array<std::pair<QRadioButton*, Integer>, 4> frmtxt::delimiters() const
{
    return {{{Tabs, 64}, {singles, 50}, {doubles, 60}, {commas, 70}}};
}

Integer frmtxt::chosendelimiter() const
{
    for (auto [b, code] : delimiters()) {
        if (b->isChecked()) {
            return code;
        }
    }
    // No delimiter checked gives 0, which both continue_Click and delimited_Click treat as no
    // choice.
    return 0;
}

void frmtxt::columns_Click()
{
    // Columns sets actioncode back to 40 but leaves any delimiter checked, so choosing Delimited
    // again brings that delimiter back.
    actioncode = 40;
    setmethods(false);
}

void frmtxt::delimited_Click()
{
    setmethods(true);
    // A delimiter that still shows chosen from before is the one used.
    if (const Integer code = chosendelimiter()) {
        actioncode = code;
    }
}

void frmtxt::continue_Click()
{
    // Formatted Columns always passes; Delimited Data passes only with one of the four delimiters
    // checked.
    if (delimited->isChecked() && chosendelimiter() == 0) {
        MsgBox(QStringLiteral("You must choose Tab, Single Quote, Double Quote or Comma for Delimited Data."),
               mb::OKOnly, QString::fromLatin1(noteteacher));
        Tabs->setFocus(Qt::TabFocusReason);
        return;
    }
    accept();
}

void frmtxt::cancel_Click()
{
    // Setting opcode to 0 and accepting, rather than rejecting, keeps done from overwriting
    // opcode.
    opcode = 0;
    accept();
}

void frmtxt::ok_Click()
{
    // The question page's answer is already in opcode from its radio buttons, so OK only closes.
    accept();
}

void frmtxt::done(int r)
{
    if (r == Rejected) {
        // Leaving other than by the buttons: the layout page cancels the exchange, the question
        // page keeps "Cancel Operation".
        opcode = question_ ? 10 : 0;
    }
    PortalDialog::done(r);
}

void showfrmtxt()
{
    frmtxt dlg(MDIForm1::instance());
    showmodal(dlg);
}

}  // namespace tw
