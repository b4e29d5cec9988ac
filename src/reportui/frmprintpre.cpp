#include "reportui/frmprintpre.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/classscope.h"
#include "core/classwatch.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "mainwindow/fitwindow.h"
#include "mainwindow/portals.h"
#include "platform/beside.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "reportengine/printmsg.h"
#include "reportengine/run.h"
#include "reportui/previewlogic.h"
#include "reportui/reportexport.h"

namespace tw {

namespace {

constexpr double twipsperpixel = 15.0;

QPointer<frmprintpre>& openwindow()
{
    static QPointer<frmprintpre> p;
    return p;
}

int px(double twips) { return static_cast<int>(std::lround(twips / twipsperpixel)); }

int roundeven16(double v) { return static_cast<int>(std::nearbyint(v)); }

double margintop_twips()
{
    std::string m = trim(margintop).empty() ? std::string("-500") : margintop;
    return -leadingnumber(m) * twipsperinch / 1000.0;
}

}  // namespace

void PagePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, image);
}

frmprintpre::frmprintpre(std::shared_ptr<const ReportRun> run)
    : QWidget(nullptr, Qt::Window), run_(std::move(run))
{
    slot_ = run_ ? run_->snap.slot : 0;
    code_ = run_ ? run_->snap.reportcode : Integer(0);
    setObjectName("frmprintpre");
    setWindowTitle("Print Preview Portal");
    setAttribute(Qt::WA_DeleteOnClose, true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* bar = new QHBoxLayout;
    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName("Toolbar2");
    Toolbar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct Tool {
        const char* key;
        const char* text;
        const char* tip;
    };
    const Tool tools[] = {
        {"one", "+", "Zoom In"},          {"two", "-", "Zoom Out"},
        {"three", "|<", "First Page"},    {"four", "<", "Previous page"},
        {"five", ">", "Next page"},       {"six", ">|", "Last Page"},
        {"seven", "Print", "Print"},      {"eight", "E-Mail", "E-Mail"},
        {"nine", "Text", "Save to Text Fiile"}, {"ten", "HTML", "Save to HTML"},
        {"eleven", "Help", "Help"},       {"twelve", "Exit", "Exit Preview"},
    };
    for (const Tool& t : tools) {
        QAction* a = Toolbar2->addAction(QString::fromLatin1(t.text));
        a->setObjectName(QString::fromLatin1(t.key));
        a->setToolTip(QString::fromLatin1(t.tip));
        const QString k = QString::fromLatin1(t.key);
        connect(a, &QAction::triggered, this, [this, k] { toolclick(k); });
        // Reachable with Tab and pressed with Space, for a teacher without a mouse.
        if (QWidget* b = Toolbar2->widgetForAction(a)) {
            b->setFocusPolicy(Qt::TabFocus);
        }
        if (k == "seven") {
            a->setShortcut(QKeySequence::Print);
        }
    }
    bar->addWidget(Toolbar2);
    size = new QComboBox(this);
    size->setObjectName("size");
    pagenum = new QComboBox(this);
    pagenum->setObjectName("pagenum");
    bar->addWidget(size);
    bar->addWidget(pagenum);
    bar->addStretch(1);
    lay->addLayout(bar);

    auto* middle = new QHBoxLayout;
    viewport = new QWidget(this);
    viewport->setObjectName("viewport");
    viewport->setAutoFillBackground(true);
    QPalette pal = viewport->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    viewport->setPalette(pal);
    picture1 = new PagePicture(viewport);
    picture1->setObjectName("picture1");
    vBar = new QScrollBar(Qt::Vertical, this);
    vBar->setObjectName("vBar");
    vBar->setSingleStep(200);
    vBar->setPageStep(600);
    middle->addWidget(viewport, 1);
    middle->addWidget(vBar);
    lay->addLayout(middle, 1);
    hbar = new QScrollBar(Qt::Horizontal, this);
    hbar->setObjectName("hbar");
    hbar->setSingleStep(200);
    hbar->setPageStep(600);
    lay->addWidget(hbar);
    sBar = new QWidget(this);
    sBar->setObjectName("sBar");
    auto* s = new QHBoxLayout(sBar);
    s->setContentsMargins(6, 2, 6, 2);
    Label1 = new QLabel("Page Number", sBar);
    Label1->setObjectName("Label1");
    Pagen = new QLabel(sBar);
    Pagen->setObjectName("Pagen");
    Label3 = new QLabel("of", sBar);
    Label3->setObjectName("Label3");
    Pagel = new QLabel(sBar);
    Pagel->setObjectName("Pagel");
    for (QLabel* l : {Label1, Pagen, Label3, Pagel}) {
        s->addWidget(l);
    }
    s->addStretch(1);
    lay->addWidget(sBar);

    connect(size, &QComboBox::currentIndexChanged, this, [this] { chosen(); });
    connect(pagenum, &QComboBox::currentIndexChanged, this, [this] {
        Pagen->setText(pagenum->currentText().mid(4));
        chosen();
    });
    // The entry already shown, chosen again from a box's list, changes nothing to redraw; the
    // keyboard goes to the page all the same, as after any choice from the list.
    for (QComboBox* box : {size, pagenum}) {
        connect(box, &QComboBox::activated, this, [this] {
            if (!boxstep_ && !loading) {
                picture1->setFocus();
            }
        });
    }
    // The Save frame, over the page, hidden until a save asks which students to write.
    Frame1 = new QGroupBox(QStringLiteral("Save"), viewport);
    Frame1->setObjectName("Frame1");
    Frame1->setAutoFillBackground(true);
    {
        // A panel of its own over the grey page area.
        QPalette own = Frame1->palette();
        own.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        Frame1->setPalette(own);
    }
    all = new QRadioButton(QStringLiteral("All selected students"), Frame1);
    all->setObjectName("all");
    current = new QRadioButton(QStringLiteral("Current student only"), Frame1);
    current->setObjectName("current");
    Command5 = new QPushButton(QStringLiteral("Con&tinue"), Frame1);
    Command5->setObjectName("Command5");
    Command7 = new QPushButton(QStringLiteral("&Cancel"), Frame1);
    Command7->setObjectName("Command7");
    auto* f = new QVBoxLayout(Frame1);
    f->addWidget(all);
    f->addWidget(current);
    auto* fb = new QHBoxLayout;
    fb->addWidget(Command5);
    fb->addWidget(Command7);
    f->addLayout(fb);
    Frame1->adjustSize();
    Frame1->hide();
    connect(Command5, &QPushButton::clicked, this, &frmprintpre::Command5_Click);
    connect(Command7, &QPushButton::clicked, this, &frmprintpre::Command7_Click);

    connect(vBar, &QScrollBar::valueChanged, this, [this] { vscroll(); });
    connect(hbar, &QScrollBar::valueChanged, this, [this] { hscroll(); });
    filter(this);
    keepprinter();
    watchclasses();
    load();
}

void frmprintpre::keepprinter()
{
    before_ = PrinterState{0, oldorient, QString::fromStdString(oldfontname), oldfontsize.toDouble()};
    left_ = PrinterState::save();
}

frmprintpre::~frmprintpre() = default;

void frmprintpre::watchclasses()
{
    watches_.clear();
    if (!run_) {
        return;
    }
    // A combined-classes run shows the classes it merged; any other its own class.
    std::vector<int> watched;
    if (code_ == 30) {
        watched.assign(run_->snap.classslots.begin(), run_->snap.classslots.end());
    }
    if (watched.empty()) {
        watched.push_back(slot_);
    }
    for (int s : watched) {
        if (s >= 1 && s <= maxopen) {
            watches_.push_back(std::make_unique<ClassWatch>(s, [preview = QPointer<frmprintpre>(this)](ClassWatch&) {
                if (preview) {
                    preview->closenow();
                }
            }));
        }
    }
}

bool frmprintpre::watching() const
{
    if (watches_.empty()) {
        return false;
    }
    for (const auto& w : watches_) {
        if (!w->watching()) {
            return false;
        }
    }
    return true;
}

void frmprintpre::closenow()
{
    closing_ = true;
    close();
}

void frmprintpre::filter(QWidget* w)
{
    w->installEventFilter(this);
    for (QWidget* c : w->findChildren<QWidget*>()) {
        c->installEventFilter(this);
    }
}

void frmprintpre::load()
{
    loading = true;
    topmargin_ = margintop_twips();
    if (QScreen* scr = QGuiApplication::primaryScreen()) {
        // As wide as the screen and nine tenths as high, its frame on the screen too.
        const QRect g = scr->availableGeometry();
        setGeometry(fitrect(QSize(g.width(), static_cast<int>(g.height() * 0.9)), minimumSizeHint(), g, QRect()));
    }
    // The page picture is the sheet the run lays its pages on (its paper and orientation, the
    // monthly grid's across the sheet), in its proportions at every zoom: what falls off the
    // sheet falls off the picture as it does off the paper.
    const PageGeometry sheet = run_ ? run_->snap.geometry : printer().geometry();
    baseheight = roundeven16(sheet.sheetheight);
    basewidth = roundeven16(sheet.sheetwidth);
    basevmax = static_cast<int>(std::min(sheet.sheetheight, 32767.0));
    basehmax = std::max(basewidth - 4000, 0);
    vBar->setMaximum(basevmax);
    hbar->setMaximum(basehmax);
    startup();
}

void frmprintpre::setrun(std::shared_ptr<const ReportRun> run)
{
    run_ = std::move(run);
    slot_ = run_ ? run_->snap.slot : 0;
    code_ = run_ ? run_->snap.reportcode : Integer(0);
    keepprinter();
    watchclasses();
    vBar->setValue(0);
    hbar->setValue(0);
    load();
}

void frmprintpre::makesize()
{
    size->clear();
    size->addItems(zoomentries());
    size->setCurrentIndex(2);
}

void frmprintpre::makepage()
{
    pagenum->clear();
    pagenum->addItems(pageentries(pages()));
    pagenum->setCurrentIndex(0);
}

void frmprintpre::startup()
{
    loading = true;
    previewing = -1;
    makesize();
    makepage();
    Pagel->setText(QStringLiteral(" %1").arg(pages()));
    loading = false;
    showscreen();
}

double frmprintpre::zoom() const { return zoomfactor(size->currentIndex()); }

int frmprintpre::shownpage() const { return pagenum->currentIndex() + 1; }

int frmprintpre::pages() const { return run_ ? run_->pagecount() : 0; }

void frmprintpre::chosen()
{
    if (loading) {
        return;
    }
    Toolbar2->setEnabled(false);
    showscreen();
    // A box stepped by its own Up and Down keeps the keyboard for the next step, as any box; a
    // page or zoom chosen from the box's list (with the mouse or the keys), with the toolbar or
    // with the window's keys leaves the keyboard on the page, where Up and Down scroll.
    if (!boxstep_) {
        picture1->setFocus();
    }
    Toolbar2->setEnabled(!held_);
}

void frmprintpre::showscreen()
{
    const double z = zoom();
    pictwidth = z * basewidth;
    pictheight = z * baseheight;
    const int vmax = roundeven16(z * basevmax + 4000);
    const int hmax = roundeven16(z * basehmax);
    if (z == 1.4) {
        vBar->setMaximum(32767);
    } else if (vmax <= 32767) {
        vBar->setMaximum(vmax);
    }
    if (hmax <= 32767) {
        hbar->setMaximum(hmax);
    }
    picture1->resize(px(pictwidth), px(pictheight));
    hscroll();
    vscroll();
    showpage();
}

void frmprintpre::showpage()
{
    if (hooks.busy) {
        hooks.busy(true);
    }
    const double devpertwip = zoom() / twipsperpixel;
    QImage img(picture1->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    if (run_ && shownpage() >= 1) {
        // A page on screen is drawn whole: a Cancel left by a print (of this run or another)
        // stops that print, not this picture.
        const Integer keep = runstate;
        runstate = 1;
        QPainter painter(&img);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        PainterTarget target(painter, devpertwip);
        printpage(*run_, target, static_cast<Integer>(shownpage()));
        if (runstate == 1) {
            runstate = keep;  // unless a print cancelled meanwhile
        }
    }
    picture1->image = std::move(img);
    picture1->update();
    if (hooks.busy) {
        hooks.busy(false);
    }
}

void frmprintpre::vscroll()
{
    const int v = vBar->value();
    const double top = v == 0 ? topmargin_ : -v / 2.0;
    picture1->move(picture1->x(), px(top));
}

void frmprintpre::hscroll()
{
    const int v = hbar->value();
    double left = viewport->width() / 2.0 - picture1->width() / 2.0 - px(v / 2.0);
    if (left < 0 && v == 0) {
        left = 0;
    }
    picture1->move(static_cast<int>(left), picture1->y());
}

void frmprintpre::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!loading) {
        hscroll();
    }
    placeframe();
}

bool frmprintpre::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        datafolderflag = 1;
        if (key(o, k)) {
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

bool frmprintpre::key(QObject* o, QKeyEvent* e)
{
    const int k = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();
    switch (k) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_F1:
        showhelp(QString::fromStdString(helpfile), code_ == 11 || code_ == 12 ? 540 : 440);
        return true;
    default:
        break;
    }
    // While a save is asked or built nothing pages, zooms or scrolls: the Save frame's own
    // controls take the keys as in any window.
    if (held_) {
        return false;
    }
    // Up and Down step a closed page or zoom box, as in any window (Alt+Down opens its list):
    // the box takes the key here, so that the step it makes is known for its own.
    if ((k == Qt::Key_Up || k == Qt::Key_Down) && (o == size || o == pagenum)) {
        const QScopedValueRollback<bool> stepping(boxstep_, true);
        o->event(e);
        return true;
    }
    auto stepbar = [](QScrollBar* b, int d) {
        b->setValue(std::clamp(b->value() + d, b->minimum(), b->maximum()));
    };
    switch (k) {
    case Qt::Key_Home:
        vBar->setValue(vBar->minimum());
        return true;
    case Qt::Key_End:
        vBar->setValue(vBar->maximum());
        return true;
    case Qt::Key_Up:
        stepbar(vBar, -vBar->pageStep());
        return true;
    case Qt::Key_Down:
        stepbar(vBar, vBar->pageStep());
        return true;
    case Qt::Key_Left:
        stepbar(hbar, -hbar->pageStep());
        return true;
    case Qt::Key_Right:
        stepbar(hbar, hbar->pageStep());
        return true;
    case Qt::Key_PageUp:
        if (pagenum->currentIndex() > 0) {
            pagenum->setCurrentIndex(pagenum->currentIndex() - 1);
        }
        return true;
    case Qt::Key_PageDown:
        if (pagenum->currentIndex() < pagenum->count() - 1) {
            pagenum->setCurrentIndex(pagenum->currentIndex() + 1);
        }
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (!(m & Qt::KeypadModifier)) {
            return false;
        }
        if (k == Qt::Key_Plus && size->currentIndex() < size->count() - 1) {
            size->setCurrentIndex(size->currentIndex() + 1);
        } else if (k == Qt::Key_Minus && size->currentIndex() > 0) {
            size->setCurrentIndex(size->currentIndex() - 1);
        }
        return true;
    default:
        return false;
    }
}

void frmprintpre::toolclick(const QString& k)
{
    opcode = 0;
    if (k == "one") {
        if (size->currentIndex() < size->count() - 1) {
            size->setCurrentIndex(size->currentIndex() + 1);
        }
    } else if (k == "two") {
        if (size->currentIndex() > 0) {
            size->setCurrentIndex(size->currentIndex() - 1);
        }
    } else if (k == "three") {
        if (pagenum->currentIndex() > 0) {
            pagenum->setCurrentIndex(0);
        }
    } else if (k == "four") {
        if (pagenum->currentIndex() > 0) {
            pagenum->setCurrentIndex(pagenum->currentIndex() - 1);
        }
    } else if (k == "five") {
        if (pagenum->currentIndex() < pagenum->count() - 1) {
            pagenum->setCurrentIndex(pagenum->currentIndex() + 1);
        }
    } else if (k == "six") {
        if (pagenum->currentIndex() < pagenum->count() - 1) {
            pagenum->setCurrentIndex(pagenum->count() - 1);
        }
    } else if (k == "seven") {
        runstate = 1;
        ShowPrint();
    } else if (k == "eight") {
        if (code_ == 4) {
            MsgBox("The 'E-mail' function is unavailable with the 'Roll Book-Full Titles' print "
                   "option. Choose the 'Roll Book' print option instead.",
                   mb::OKOnly, noteteacher);
        } else {
            opcode = 15;
            emailreport();
        }
    } else if (k == "nine" || k == "ten") {
        const bool html = k == "ten";
        if (code_ == 4) {
            MsgBox(html ? "The 'Save to HTML' function is unavailable with the 'Roll Book-Full "
                          "Titles' print option. Choose the 'Roll Book' print option instead."
                        : "The 'Save to Text File' function is unavailable with the 'Roll "
                          "Book-Full Titles' print option. Choose the 'Roll Book' print option "
                          "instead.",
                   mb::OKOnly, noteteacher);
        } else if (run_ && runstudents(*run_) > 1) {
            pendingsave = html ? 10 : 9;
            askstudents();
        } else if (html) {
            savehtml();
        } else {
            savetext();
        }
    } else if (k == "eleven") {
        showhelp(QString::fromStdString(helpfile), code_ == 11 || code_ == 12 ? 540 : 440);
    } else if (k == "twelve") {
        close();
        return;
    }
    Toolbar2->update();
}

void frmprintpre::ShowPrint()
{
    // Pages of a class closed since are neither printed, saved nor mailed.
    if (!run_ || !watching()) {
        return;
    }
    Printer& p = printer();
    if (printpaper > 0) {
        p.setPaperSize(printpaper);
    }
    if (printorient > 0) {
        p.setOrientation(printorient);
    }
    // The dialog names the font the pages print in; the pages set the printer's font (and the
    // monthly grid its orientation) as they go, and the teacher's come back after.
    struct Restore {
        Printer& p;
        FontSpec f;
        int orientation;
        ~Restore()
        {
            p.setfont(f);
            p.setOrientation(orientation);
        }
    } restore{p, p.font(), p.Orientation()};
    p.setfont(run_->snap.font);
    if (code_ == 8) {
        p.setOrientation(orientlandscape);  // the monthly grid prints across the sheet
    }
    curindex = -89;
    PrintRange r;
    {
        printmsg dlg(this, pages(), shownpage());
        showmodal(dlg);
        if (curindex == -189) {
            return;
        }
        runstate = 1;
        r = printrange(curindex, dlg.Singlepage->text(), dlg.Fpage->text(), dlg.Topage->text(),
                       dlg.numcopy->text(), pages());
    }
    PrinterSink sink(*run_);
    printcopies(sink, r, code_ == 8);
}

// ---- the export --------------------------------------------------------------------------------

void frmprintpre::placeframe()
{
    if (Frame1) {
        Frame1->move(std::max(0, (viewport->width() - Frame1->width()) / 2), 40);
    }
}

void frmprintpre::controls(bool on)
{
    held_ = !on;
    for (QWidget* w : std::initializer_list<QWidget*>{Toolbar2, size, pagenum}) {
        w->setEnabled(on);
    }
}

void frmprintpre::askstudents()
{
    placeframe();
    Frame1->show();
    Frame1->raise();
    all->setChecked(true);
    controls(false);
    Command5->setFocus();
}

void frmprintpre::Command5_Click()
{
    Frame1->hide();
    controls(true);
    opcode = current->isChecked() ? 15 : 16;
    if (pendingsave == 9) {
        savetext();
    } else if (pendingsave == 10) {
        savehtml();
    }
}

void frmprintpre::Command7_Click()
{
    opcode = 189;
    Frame1->hide();
    controls(true);
}

void frmprintpre::savetext()
{
    if (run_ && watching()) {
        tw::savetext(*run_, static_cast<Integer>(shownpage()), datafolderflag);
    }
}

void frmprintpre::savehtml()
{
    if (!run_ || !watching()) {
        return;
    }
    // The window stays responsive while a long page is built, but starts nothing else meanwhile;
    // the run is held even if a new Preview replaces it.
    const std::shared_ptr<const ReportRun> keep = run_;
    const Integer page = static_cast<Integer>(shownpage());
    QElapsedTimer since;
    since.start();
    QPointer<frmprintpre> self(this);
    controls(false);
    tw::savehtml(*keep, page, datafolderflag, [&since] {
        if (since.elapsed() > 20) {
            QCoreApplication::processEvents();
            since.restart();
        }
    });
    if (self) {
        controls(true);
    }
}

void frmprintpre::emailreport()
{
    if (run_ && watching()) {
        tw::emailreport(*run_, static_cast<Integer>(shownpage()));
    }
}

void frmprintpre::saveavg()
{
    if (code_ == 11 && !closing_ && watching()) {
        const ClassRec& c = classes[slot_];
        const bool types = c.typestate >= 1 && (c.weightmethod == 1 || c.weightmethod == 3);
        const bool items = c.itemstate >= 1 && c.weightmethod != 1;
        if (types || items) {
            if (MsgBox("Save Rounded Averaged Grades? (Recommended)", mb::YesNo | mb::Question,
                       "Save File") == mb::Yes) {
                OnClass on(slot_);
                openportal("frmgradesave");
            }
        }
    }
    // What the run changed goes back (the monthly grid's Times New Roman 9 and landscape), unless
    // the teacher chose another since: that choice is the printer's now.
    Printer& p = printer();
    if (!before_.fontname.isEmpty() && left_.fontname != before_.fontname && p.FontName() == left_.fontname) {
        p.setFontName(before_.fontname);
    }
    if (before_.fontsize > 0 && left_.fontsize != before_.fontsize && p.FontSize() == left_.fontsize) {
        p.setFontSize(before_.fontsize);
    }
    if (before_.orient > 0 && left_.orient != before_.orient && p.Orientation() == left_.orient) {
        p.setOrientation(before_.orient);
    }
}

void frmprintpre::closeEvent(QCloseEvent* e)
{
    saveavg();
    watches_.clear();
    picture1->image = QImage();
    // A closed preview is on its way out: the next Preview opens a window of its own.
    if (openwindow() == this) {
        openwindow() = nullptr;
    }
    QWidget::closeEvent(e);
}

frmprintpre* showpreview(std::shared_ptr<const ReportRun> run)
{
    QPointer<frmprintpre>& p = openwindow();
    if (p) {
        p->setrun(std::move(run));
    } else {
        p = new frmprintpre(std::move(run));
    }
    // Kept with the frame: a click on the frame or a class window never hides it behind them.
    showbeside(p);
    return p;
}

frmprintpre* openpreview() { return openwindow(); }

}  // namespace tw
