#include "reportengine/printmsg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <vector>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "platform/msgbox.h"
#include "platform/pathtext.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"
#include "reportengine/printprogress.h"

namespace tw {

namespace {

QLabel* label(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    if (name) {
        l->setObjectName(name);
    }
    return l;
}

// The class file's name without folder and extension, or empty for a name of under 5 characters.
QString defaulttitle()
{
    return filetitletext(workclass().filepath);
}

QPointer<printmsg>& progressform()
{
    static QPointer<printmsg> form;
    return form;
}

}  // namespace

printmsg::printmsg(QWidget* parent, int pages, int current) : PortalDialog(parent)
{
    setObjectName("printmsg");
    setWindowTitle(" Print");
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* lay = new QVBoxLayout(this);

    message = new QGroupBox("Title", this);
    message->setObjectName("message");
    auto* ml = new QVBoxLayout(message);
    ml->addWidget(label("If you wish, enter a Title for your printout.", "Label1", message));
    Text1 = new QLineEdit(message);
    Text1->setObjectName("Text1");
    guardtext(Text1, storedmax, Keeper::report);  // the title prints in windows-1252
    ml->addWidget(Text1);
    auto* mb = new QHBoxLayout;
    continue_ = new QPushButton("C&ontinue", message);
    continue_->setObjectName("continue");
    continue_->setDefault(true);
    exit = new QPushButton("&Cancel", message);
    exit->setObjectName("exit");
    mb->addWidget(continue_);
    mb->addWidget(exit);
    ml->addLayout(mb);
    lay->addWidget(message);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* fl = new QVBoxLayout(Frame1);
    QLabel* printing = label("PRINTING", "Label3", Frame1);
    printing->setAlignment(Qt::AlignCenter);
    QFont big = printing->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    printing->setFont(big);
    fl->addWidget(printing);
    fl->addWidget(label(QString(), "Label2", Frame1));
    cancel = new QPushButton("&Cancel", Frame1);
    cancel->setObjectName("cancel");
    fl->addWidget(cancel);
    lay->addWidget(Frame1);

    PrintPageSetUp = new QGroupBox(this);
    PrintPageSetUp->setObjectName("PrintPageSetUp");
    auto* pl = new QVBoxLayout(PrintPageSetUp);
    auto* info = new QGroupBox("Printer Information", PrintPageSetUp);
    info->setObjectName("Frame2");
    auto* il = new QGridLayout(info);
    PrinterName = label(QString(), "PrinterName", info);
    FontNameV = label(QString(), "FontNameV", info);
    FontSizeV = label(QString(), "FontSizeV", info);
    Orient = label(QString(), "Orient", info);
    Label8 = label("Paper Size", "Label8", info);
    PaperSize = label(QString(), "PaperSize", info);
    il->addWidget(label("Printer Name", nullptr, info), 0, 0);
    il->addWidget(PrinterName, 0, 1);
    il->addWidget(label("Font Name", nullptr, info), 1, 0);
    il->addWidget(FontNameV, 1, 1);
    il->addWidget(label("Font Size", nullptr, info), 2, 0);
    il->addWidget(FontSizeV, 2, 1);
    il->addWidget(label("Orientation", nullptr, info), 3, 0);
    il->addWidget(Orient, 3, 1);
    il->addWidget(Label8, 4, 0);
    il->addWidget(PaperSize, 4, 1);
    pl->addWidget(info);
    auto* range = new QGroupBox("Print range", PrintPageSetUp);
    range->setObjectName("range");
    auto* rl = new QGridLayout(range);
    Option1 = new QRadioButton("All Pages", range);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("Single Page", range);
    Option2->setObjectName("Option2");
    Option3 = new QRadioButton("Pages", range);
    Option3->setObjectName("Option3");
    Singlepage = new QLineEdit(range);
    Singlepage->setObjectName("Singlepage");
    Fpage = new QLineEdit(range);
    Fpage->setObjectName("Fpage");
    Topage = new QLineEdit(range);
    Topage->setObjectName("Topage");
    rl->addWidget(Option1, 0, 0);
    rl->addWidget(Option2, 1, 0);
    rl->addWidget(Singlepage, 1, 1);
    rl->addWidget(Option3, 2, 0);
    rl->addWidget(label("from", nullptr, range), 2, 1);
    rl->addWidget(Fpage, 2, 2);
    rl->addWidget(label("to", nullptr, range), 2, 3);
    rl->addWidget(Topage, 2, 4);
    pl->addWidget(range);
    auto* copies = new QGroupBox(PrintPageSetUp);
    copies->setObjectName("Copies");
    auto* cl = new QHBoxLayout(copies);
    cl->addWidget(label("Number of copies", nullptr, copies));
    numcopy = new QLineEdit(copies);
    numcopy->setObjectName("numcopy");
    cl->addWidget(numcopy);
    pl->addWidget(copies);
    auto* pb = new QHBoxLayout;
    PrintOK = new QPushButton("OK", PrintPageSetUp);
    PrintOK->setObjectName("PrintOK");
    printcancel = new QPushButton("Cancel", PrintPageSetUp);
    printcancel->setObjectName("printcancel");
    pb->addWidget(PrintOK);
    pb->addWidget(printcancel);
    pl->addLayout(pb);
    lay->addWidget(PrintPageSetUp);

    message->hide();
    PrintPageSetUp->hide();

    connect(continue_, &QPushButton::clicked, this, [this] { oncontinue(); });
    connect(exit, &QPushButton::clicked, this, [this] { onexit(); });
    connect(cancel, &QPushButton::clicked, this, [this] { oncancelprinting(); });
    connect(Option1, &QRadioButton::clicked, this, [] { curindex = -200; });
    connect(Option2, &QRadioButton::clicked, this, [] { curindex = -230; });
    connect(Option3, &QRadioButton::clicked, this, [] { curindex = -250; });
    connect(PrintOK, &QPushButton::clicked, this, [this] {
        if (!wholeboxes()) {
            return;
        }
        okpressed_ = true;
        hide();
        done(QDialog::Accepted);
    });
    connect(printcancel, &QPushButton::clicked, this, [this] { reject(); });

    if (curindex != -89) {
        // The title prompt and the progress form share the small window.
        resize(3870 / 15, 2580 / 15);
        QCoreApplication::processEvents();
        runstate = 0;
        // The class file's name, as much of it as a report can print: the prompt says what it left out.
        QString title = defaulttitle();
        qsizetype end = title.size();
        titleleftout = fitstored(title, end, storedmax);
        Text1->setText(title);
        return;
    }
    printdialog_ = true;
    Frame1->hide();
    PrintPageSetUp->show();
    PrintPageSetUp->raise();
    Printer& p = printer();
    PrinterName->setText(p.DeviceName());
    FontNameV->setText(p.FontName());
    FontSizeV->setText(QString::number(std::lround(p.FontSize())));
    numcopy->setText("1");
    Orient->setText(p.Orientation() == orientportrait ? "Portrait" : "Landscape");
    switch (p.PaperSize()) {
    case paperletter: PaperSize->setText("8.5 x 11 inches"); break;
    case paperlegal: PaperSize->setText("8.5 x 14 inches"); break;
    case papera4: PaperSize->setText("A4"); break;
    default:
        Label8->hide();
        PaperSize->hide();
        break;
    }
    Fpage->setText("1");
    Topage->setText(QString::number(pages));
    Singlepage->setText(QString::number(current));
    // Enter prints (the title prompt's Continue is this window's default otherwise); Tab follows
    // the boxes as they stand, each range box after its option. The keyboard starts on the range.
    PrintOK->setDefault(true);
    QWidget* order[] = {Option1, Option2, Singlepage, Option3, Fpage, Topage, numcopy, PrintOK, printcancel};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    Option1->setFocus(Qt::TabFocusReason);
}

bool printmsg::event(QEvent* e)
{
    // Read before: a deferred delete frees the window inside QDialog::event.
    const bool activated = printdialog_ && e->type() == QEvent::WindowActivate;
    const bool done = QDialog::event(e);
    if (activated) {
        // A dialog the teacher works by keyboard: its focus is framed from the start, not only
        // after the first Tab (the activation clears that mark).
        setAttribute(Qt::WA_KeyboardFocusChange);
        update();
    }
    return done;
}

bool printmsg::wholeboxes()
{
    // The boxes the answer is read from: the range of the option chosen, and the copies.
    struct Box {
        QLineEdit* box;
        const char* message;
    };
    std::vector<Box> boxes;
    if (curindex == -230) {
        boxes.push_back({Singlepage, msgpagewhole});
    } else if (curindex == -250) {
        boxes.push_back({Fpage, msgpagewhole});
        boxes.push_back({Topage, msgpagewhole});
    }
    boxes.push_back({numcopy, msgcopieswhole});
    for (const Box& b : boxes) {
        const std::optional<int> n = boxwholenumber(b.box->text().toStdString());
        if (!n || (b.box == numcopy && *n > maxcopies)) {
            MsgBox(b.message, mb::OKOnly | mb::Exclamation, noteteacher);
            b.box->setFocus(Qt::OtherFocusReason);
            b.box->selectAll();
            return false;
        }
    }
    return true;
}

void printmsg::oncontinue()
{
    runstate = 1;
    continued_ = true;
    msgtext = toclass(Text1->text());
    message->hide();
    done(QDialog::Accepted);
}

void printmsg::onexit()
{
    runstate = 2;
    message->hide();
    done(QDialog::Rejected);
}

void printmsg::oncancelprinting()
{
    runstate = 2;
    printer().CancelDoc();  // the rest of the page goes nowhere: no second job, no second file asked
    close();
}

void printmsg::done(int r)
{
    // Cancel, Esc and the close box: the print dialog answers -189, the title prompt is a Cancel.
    if (r == Rejected) {
        if (printdialog_ && !okpressed_) {
            curindex = -189;
        } else if (message->isVisible() && !continued_) {
            runstate = 2;
        }
    }
    PortalDialog::done(r);
}

// ---- the forms as the run uses them ----------------------------------------------------------

void titleprompt()
{
    if (curindex == -89) {
        curindex = 0;  // a title prompt is never the print dialog
    }
    printmsg dlg;
    dlg.message->show();
    dlg.message->raise();
    dlg.Frame1->hide();
    dlg.Text1->setFocus();
    tellleftout(dlg.titleleftout, storedmax, Keeper::report);
    showmodal(dlg);
    if (!dlg.continued()) {
        runstate = 2;  // Cancel, or the close box
    }
}

void showprogress()
{
    QPointer<printmsg>& form = progressform();
    if (!form) {
        Integer keep = curindex == -89 ? 0 : curindex;
        Integer saved = curindex;
        curindex = keep;
        form = new printmsg;
        form->setAttribute(Qt::WA_DeleteOnClose, true);
        curindex = saved;
    }
    form->show();
    QCoreApplication::processEvents();
}

void closeprogress()
{
    QPointer<printmsg>& form = progressform();
    if (form) {
        form->close();
        form = nullptr;
    }
    // The command that showed it is over: a job its Cancel dropped (and kept refused while the
    // command drew on) may be asked for again.
    Printer& p = printer();
    if (p.failed() && !p.jobopen()) {
        p.KillDoc();
    }
}

}  // namespace tw
