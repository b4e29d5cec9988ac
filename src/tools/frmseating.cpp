/*
 * Runs the seating chart window of one class slot, which it follows through ClassWatcher. chart_
 * holds a SeatKey per cell, and listkeys_ holds the students without a seat. The grid draws
 * chart_.seats as grid rows and chart_.rows as grid columns, under one header row and one header
 * column. A new chart goes through steps in order: rows (newchart_Click), seats per row
 * (continfo_Click, then okinfo_Click) and fill method (chartok_Click, then dochart). Between steps
 * the main buttons are off, and pending_ tells a later handler which step or list action asked.
 * Drags between the grid and the list move keys through a private MIME format. Saving stores the
 * chart in the class record and writes the class.
 */
#include "tools/frmseating.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "core/classfile.h"
#include "core/classscope.h"
#include "core/globals.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "platform/beside.h"
#include "platform/flexgrid.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/printtarget.h"
#include "platform/random.h"
#include "platform/textcodec.h"
#include "reportengine/printprogress.h"
#include "reportengine/run.h"

namespace tw {

namespace {

// Drag enter, move and drop on the grid and list are accepted only for data in this format, so
// text dragged from elsewhere is refused.
const char* const mimetype = "application/x-tallwick-seat";

const char* const numbernames[] = {"One",  "Two",   "Three",  "Four",     "Five",
                                   "Six",  "Seven", "Eight",  "Nine",     "Ten",
                                   "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen"};

// " 1  - One" ... "15  - Fifteen".
QString choice(int n)
{
    // n must be 1..15 to index numbernames. The number is right-aligned in two characters, so
    // choice(3) is " 3  - Three" and choice(12) is "12  - Twelve".
    return QStringLiteral("%1  - %2").arg(n, 2).arg(QString::fromLatin1(numbernames[n - 1]));
}

// A choice's number: the whole number in its first two characters.
int numberof(const QString& choice) { return choice.left(2).trimmed().toInt(); }

// The number chosen in a box (0 when none is chosen).
int chosen(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : numberof(box->currentText());
}

// The list of a box of numbered choices. The choices begin with a blank, which a combo's own
// search by first letters never matches: here a digit typed chooses that number, and a second
// digit typed soon after makes a two-digit number when the box offers it (else it stands alone).
// The closed box searches through its list too, so one rule serves both.
class NumberList : public QListView {
public:
    using QListView::QListView;

    // Only a single typed digit gets the number rule; any other search clears the digits kept and
    // goes to the view's own search.
    void keyboardSearch(const QString& search) override
    {
        if (search.size() != 1 || !search.at(0).isDigit()) {
            typed_.clear();
            QListView::keyboardSearch(search);
            return;
        }
        // A digit starts a new number when none is pending, when the pause since the last key
        // passes the platform's keyboard interval, or when two digits are already kept.
        if (!since_.isValid() || since_.elapsed() > QApplication::keyboardInputInterval() || typed_.size() >= 2) {
            typed_.clear();
        }
        since_.start();
        typed_ += search;
        int row = rowof(typed_.toInt());
        // A two-digit number the box lacks falls back to the new digit alone. In a box of 1..11,
        // typing 1 then 2 quickly selects 2, while 1 then 1 selects 11.
        if (row < 0 && typed_.size() > 1) {
            typed_ = search;
            row = rowof(typed_.toInt());
        }
        if (row >= 0) {
            setCurrentIndex(model()->index(row, modelColumn()));
        }
    }

private:
    int rowof(int number) const
    {
        // Number 0 (a typed "0" alone) matches no row, because the loop does not run.
        for (int r = 0; number > 0 && r < model()->rowCount(); ++r) {
            if (numberof(model()->index(r, modelColumn()).data().toString()) == number) {
                return r;
            }
        }
        return -1;
    }

    // The digits typed so far, at most two.
    QString typed_;
    // Started at each digit typed; invalid until the first one.
    QElapsedTimer since_;
};

QComboBox* numberbox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setView(new NumberList(box));
    return box;
}

QString note() { return QString::fromLatin1(noteteacher); }

QPointer<frmseating>& openportalwindow()
{
    // QPointer turns null once the window is deleted, so this always tells whether a seating
    // window still exists.
    static QPointer<frmseating> w;
    return w;
}

}  // namespace

// nameid_ takes the current display mode once; names are shown in that mode for the life of the
// window.
frmseating::frmseating(int slot, QWidget* parent) : PortalDialog(parent), ClassWatcher(slot), nameid_(nameid)
{
    setObjectName(QStringLiteral("frmseating"));
    enterpressesnodefault();  // Enter in a box presses no button
    setWindowTitle(QStringLiteral("Seating Chart Portal"));

    auto button = [this](QWidget* parent, const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto group = [this](QWidget* parent, const char* name, const char* caption) {
        auto* g = new QGroupBox(QString::fromLatin1(caption), parent);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };

    Frame7 = group(this, "Frame7", "");
    Grid1 = new FlexGrid(Frame7);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // Both viewports accept drops and pass their events through eventFilter, which does the press,
    // drag, drop and resize handling for them.
    Grid1->viewport()->setAcceptDrops(true);
    Grid1->viewport()->installEventFilter(this);
    auto* f7 = new QVBoxLayout(Frame7);
    f7->addWidget(Grid1);

    students = new ListBox(this);
    students->setObjectName(QStringLiteral("students"));
    students->viewport()->setAcceptDrops(true);
    students->viewport()->installEventFilter(this);
    students->setMinimumWidth(200);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* listlabel = new QLabel(QStringLiteral("Students without a seat"), this);
    listlabel->setBuddy(students);

    buttonsframe = group(this, "buttonsframe", "");
    show_ = button(buttonsframe, "show", "Se&lect ");
    prints = button(buttonsframe, "prints", "&Print");
    save = button(buttonsframe, "save", "&Save");
    delete_ = button(buttonsframe, "delete", "&Delete");
    newchart = button(buttonsframe, "newchart", "&New ");
    exit = button(buttonsframe, "exit", "E&xit");
    auto* bl = new QHBoxLayout(buttonsframe);
    // These six buttons share buttonsframe, so setbuttons turns them all on or off together.
    for (QPushButton* b : {show_, prints, save, delete_, newchart, exit}) {
        bl->addWidget(b);
    }

    // The layout dialog: rows first, then seats per row.
    seats = group(this, "seats", "Benchwell Layout");
    Frame1 = group(seats, "Frame1", "Rows");
    auto* rowslabel = new QLabel(
        QStringLiteral("Enter number of rows (horizontal). The maximum number of rows for this "
                       "chart is 13"),
        Frame1);
    rowslabel->setWordWrap(true);
    column = numberbox(Frame1, "column");
    rowslabel->setBuddy(column);
    continfo = button(Frame1, "continfo", "C&ontinue");
    cancelinfo = button(Frame1, "cancelinfo", "&Cancel");
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(rowslabel, 0, 0, 1, 2);
    f1->addWidget(column, 1, 0, 1, 2);
    f1->addWidget(continfo, 2, 0);
    f1->addWidget(cancelinfo, 2, 1);
    rows = group(seats, "rows", "Seats Per Row");
    auto* seatslabel = new QLabel(QStringLiteral("Enter number of seats per row (vertical). "), rows);
    seatslabel->setWordWrap(true);
    seatsrow = numberbox(rows, "seatsrow");
    seatslabel->setBuddy(seatsrow);
    okinfo = button(rows, "okinfo", "C&ontinue");
    cancelinfo1 = button(rows, "cancelinfo1", "&Cancel");
    auto* rl = new QGridLayout(rows);
    rl->addWidget(seatslabel, 0, 0, 1, 2);
    rl->addWidget(seatsrow, 1, 0, 1, 2);
    rl->addWidget(okinfo, 2, 0);
    rl->addWidget(cancelinfo1, 2, 1);
    auto* sl = new QVBoxLayout(seats);
    sl->addWidget(Frame1);
    sl->addWidget(rows);

    // The fill options.
    chartmethod = group(this, "chartmethod", "");
    auto* optlabel = new QLabel(QStringLiteral("Seating Options"), chartmethod);
    indiv = new QRadioButton(QStringLiteral("Individual Method"), chartmethod);
    indiv->setObjectName(QStringLiteral("indiv"));
    randord = new QRadioButton(QStringLiteral("Random Order"), chartmethod);
    randord->setObjectName(QStringLiteral("randord"));
    alpha = new QRadioButton(QStringLiteral("As Sorted "), chartmethod);
    alpha->setObjectName(QStringLiteral("alpha"));
    // Sorted is the fill method when the teacher changes nothing.
    alpha->setChecked(true);
    chartok = button(chartmethod, "chartok", "&Ok");
    auto* ml = new QVBoxLayout(chartmethod);
    for (QWidget* w : std::initializer_list<QWidget*>{optlabel, indiv, randord, alpha, chartok}) {
        ml->addWidget(w);
    }

    // The chart list.
    charts = group(this, "charts", "");
    Listchart = new ListBox(charts);
    Listchart->setObjectName(QStringLiteral("Listchart"));
    ok = button(charts, "ok", "&Ok");
    cancelchart = button(charts, "cancelchart", "&Cancel");
    auto* cl = new QGridLayout(charts);
    cl->addWidget(Listchart, 0, 0, 1, 2);
    cl->addWidget(ok, 1, 0);
    cl->addWidget(cancelchart, 1, 1);

    // Hidden labels used only as the picture a drag shows: draglabel for drags from the list,
    // draglabel1 for drags from the grid.
    draglabel = new QLabel(this);
    draglabel->setObjectName(QStringLiteral("draglabel"));
    draglabel->hide();
    draglabel1 = new QLabel(this);
    draglabel1->setObjectName(QStringLiteral("draglabel1"));
    draglabel1->hide();

    auto* side = new QVBoxLayout;
    side->addWidget(listlabel);
    side->addWidget(students, 1);
    side->addWidget(seats);
    side->addWidget(chartmethod);
    side->addWidget(charts);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Label3);
    left->addWidget(Frame7, 1);
    top->addLayout(left, 1);
    top->addLayout(side);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addWidget(buttonsframe);
    resize(1000, 700);

    connect(newchart, &QPushButton::clicked, this, [this] { newchart_Click(); });
    connect(continfo, &QPushButton::clicked, this, [this] { continfo_Click(); });
    connect(okinfo, &QPushButton::clicked, this, [this] { okinfo_Click(); });
    connect(cancelinfo, &QPushButton::clicked, this, [this] { cancelinfo_Click(); });
    connect(cancelinfo1, &QPushButton::clicked, this, [this] { cancelinfo_Click(); });
    connect(show_, &QPushButton::clicked, this, [this] { show_Click(); });
    connect(delete_, &QPushButton::clicked, this, [this] { delete_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { ok_Click(); });
    connect(cancelchart, &QPushButton::clicked, this, [this] { cancelchart_Click(); });
    connect(save, &QPushButton::clicked, this, [this] { save_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { exit_Click(); });
    connect(chartok, &QPushButton::clicked, this, [this] { chartok_Click(); });
    connect(prints, &QPushButton::clicked, this, [this] { prints_Click(); });

    // load() runs last because it needs the widgets above; with no saved chart it opens the new
    // chart steps at once.
    load();
}

ClassRec& frmseating::cls()
{
    return watchedclass();
}

bool frmseating::lost()
{
    // Each handler calls this first. When the class has stopped being watched the window closes
    // without asking, and true tells the handler to stop.
    if (watching()) {
        return false;
    }
    closenow();
    return true;
}

namespace {
// Each student of the class by seat key: its display text, found once for a whole redraw.
std::unordered_map<SeatKey, QString> shownnames(const ClassRec& c, Integer mode)
{
    // Roster entries are numbered from 1, as everywhere in this file.
    std::unordered_map<SeatKey, QString> out;
    const int n = rostersize(c);
    for (int i = 1; i <= n; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        out.emplace(seatkey(s), fromclass(displaykey(s, mode)));
    }
    return out;
}
}  // namespace

// Brings chart_ and listkeys_ in line with the class. Seats and list entries of students who left
// are cleared first. Then, only while a chart is shown, each student held nowhere is added to the
// end of the list in roster order.
void frmseating::follow()
{
    const ClassRec& c = cls();
    std::unordered_set<SeatKey> inclass;
    const int n = rostersize(c);
    for (int i = 1; i <= n; ++i) {
        inclass.insert(seatkey(c.students[static_cast<std::size_t>(i)]));
    }
    std::unordered_set<SeatKey> held;
    // held collects the keys already seated, so a student who sits somewhere is never also listed.
    for (SeatKey& k : chart_.cells) {
        if (k != noone && !inclass.count(k)) {
            k = noone;
        } else if (k != noone) {
            held.insert(k);
        }
    }
    std::erase_if(listkeys_, [&](SeatKey k) { return !inclass.count(k); });
    // A new chart's layout and fill make the list from the class anew; no chart shown, no list.
    if (curchart_ < 1 || seats->isVisibleTo(this) || chartmethod->isVisibleTo(this)) {
        return;
    }
    held.insert(listkeys_.begin(), listkeys_.end());
    for (int i = 1; i <= n; ++i) {
        const SeatKey k = seatkey(c.students[static_cast<std::size_t>(i)]);
        if (!held.count(k)) {
            listkeys_.push_back(k);
        }
    }
}

// Redraws after a class change only when the cells, the list or any shown name changed. The
// current cell, the scroll position and the chosen student survive the redraw.
void frmseating::classchanged()
{
    if (!watching()) {
        return;
    }
    const int row = Grid1->Row(), col = Grid1->Col();
    const bool cell = Grid1->hascurrent();
    const int at = students->ListIndex();
    // The chosen student is kept by key, not index, because follow() can remove earlier entries
    // and shift the rows.
    const SeatKey chosen = at >= 0 && at < static_cast<int>(listkeys_.size()) ? listkeys_[static_cast<std::size_t>(at)] : noone;
    const std::vector<SeatKey> cellsbefore = chart_.cells, listbefore = listkeys_;
    follow();
    if (drawn_ && chart_.cells == cellsbefore && listkeys_ == listbefore && shownnames(cls(), nameid_) == drawnnames_) {
        return;  // nothing it shows changed
    }
    const int across = Grid1->horizontalScrollBar()->value(), down = Grid1->verticalScrollBar()->value();
    sizegrid();  // the cells as wide as the longest name now needs
    refresh();
    Grid1->horizontalScrollBar()->setValue(across);
    Grid1->verticalScrollBar()->setValue(down);
    // The old cell is chosen again only if it still lies inside the chart, which may now be
    // smaller.
    if (cell && row >= 1 && row <= chart_.seats && col >= 1 && col <= chart_.rows) {
        Grid1->setSelection(row, col, row, col);
    }
    const auto still = std::find(listkeys_.begin(), listkeys_.end(), chosen);
    if (chosen != noone && still != listkeys_.end()) {
        students->setListIndex(static_cast<int>(still - listkeys_.begin()));
    }
}

// Draws the grid and the list from the window's chart and list.
void frmseating::refresh()
{
    // The names drawn are kept so classchanged can tell whether a later change altered anything
    // shown.
    drawnnames_ = shownnames(cls(), nameid_);
    drawn_ = true;
    const std::unordered_map<SeatKey, QString>& names = drawnnames_;
    auto shownas = [&names](SeatKey k) {
        auto it = names.find(k);
        // A key with no student in the class draws as an empty cell or list row.
        return it == names.end() ? QString() : it->second;
    };
    FlexGridModel& g = Grid1->grid();
    // Redraw stays off while every cell is written, and each cell is drawn once.
    g.setRedraw(false);
    for (int r = 1; r <= chart_.seats; ++r) {
        for (int c = 1; c <= chart_.rows; ++c) {
            g.setTextMatrix(r, c, shownas(chart_.at(r, c)));
        }
    }
    g.setRedraw(true);
    students->clear();
    for (SeatKey k : listkeys_) {
        students->AddItem(shownas(k));
    }
}

void frmseating::emptygrid()
{
    Grid1->grid().Clear();
    // Forgetting what was drawn makes the next classchanged redraw even if the keys look the same.
    drawnnames_.clear();
    drawn_ = false;
    sizegrid();
}

void frmseating::setbuttons(bool enabled) { buttonsframe->setEnabled(enabled); }

void frmseating::load()
{
    const ClassRec& c = cls();
    // The last chart (number ncharts) is the one shown; curchart_ is 0 when the class has none.
    curchart_ = c.ncharts;
    save->setEnabled(false);
    prints->setEnabled(false);
    chartmethod->hide();
    seats->hide();
    charts->hide();
    setbuttons(true);
    newchart_ = false;
    modified_ = false;
    if (c.ncharts == 0) {
        // With no saved chart, an empty 6 by 6 chart fills a 7 by 7 grid, one extra row and column
        // for the headers.
        chart_ = SeatChart(6, 6);
        listkeys_.clear();
        Grid1->setRows(7);
        Grid1->setCols(7);
        sizegrid();
        refresh();
        Label3->setText(QStringLiteral("Chart ") + QString::number(curchart_));
        // pending_ 5 comes from cancelling the layout steps. It keeps load from reopening those
        // steps at once, so Cancel with no saved chart leaves an empty chart.
        if (pending_ != 5) {
            newchart_Click();
        }
    } else {
        prints->setEnabled(true);
        showchart(c.ncharts);
    }
}

void frmseating::showchart(int n)
{
    std::vector<int> unseated;
    // chartof also returns the roster numbers of the students it left unseated, and those become
    // the list.
    chart_ = chartof(cls(), n, &unseated);
    listkeys_.clear();
    for (int i : unseated) {
        listkeys_.push_back(seatkey(cls().students[static_cast<std::size_t>(i)]));
    }
    Grid1->grid().Clear();
    Grid1->setRows(chart_.seats + 1);
    Grid1->setCols(chart_.rows + 1);
    sizegrid();
    Label3->setText(QStringLiteral("Chart ") + QString::number(n));
    refresh();
}

void frmseating::liststudents()
{
    listkeys_.clear();
    const ClassRec& c = cls();
    for (int i = 1; i <= c.nstudents && i < static_cast<int>(c.students.size()); ++i) {
        listkeys_.push_back(seatkey(c.students[static_cast<std::size_t>(i)]));
    }
    refresh();
}

void frmseating::sizegrid()
{
    FlexGridModel& g = Grid1->grid();
    // Sizes are worked in twips (1440 to an inch); pertwip is pixels per twip. At 96 pixels an
    // inch pertwip is about 0.067, so an 800-pixel viewport is 12000 twips.
    const double pertwip = Grid1->pixels(1440) / 1440.0;
    const int width = static_cast<int>(Grid1->viewport()->width() / pertwip);
    const int height = static_cast<int>(Grid1->viewport()->height() / pertwip);
    const int nseats = std::max(chart_.seats, 1);
    const int nrows = std::max(chart_.rows, 1);
    // A cell never gets smaller than the longest name of the class needs: the grid scrolls
    // instead.
    int widest = 0;
    const ClassRec& c = cls();
    for (int i = 1; i <= c.nstudents && i < static_cast<int>(c.students.size()); ++i) {
        widest = std::max(widest, Grid1->fontMetrics().horizontalAdvance(fromclass(displaykey(c.students[i], nameid_))));
    }
    // The room, less 400 twips, is shared out among the cells, with floors of 450 twips of height
    // and 1450 of width. With 12000 twips across and 6 rows, each column gets (12000 - 400) / 6 =
    // 1933, unless the longest name needs more.
    const int rowheight = std::max((height - 400) / nseats, 450);
    const int colwidth = std::max({(width - 400) / nrows, 1450, static_cast<int>((widest + 12) / pertwip) + 1});
    g.setRedraw(false);
    // Grid row 0 and column 0 hold the numbers and stay fixed while the cells scroll.
    g.setFixedRows(g.Rows() > 0 ? 1 : 0);
    g.setFixedCols(g.Cols() > 0 ? 1 : 0);
    g.setColWidth(0, 250);
    g.setRowHeight(0, 250);
    for (int c = 1; c < g.Cols(); ++c) {
        g.setTextMatrix(0, c, QString::number(c));
        g.setColWidth(c, colwidth);
        g.setColAlignment(c, Qt::AlignCenter);
    }
    for (int r = 1; r < g.Rows(); ++r) {
        // Seat numbers count up from the bottom: in a 7-row grid, row 1 is labelled 6 and row 6 is
        // labelled 1, which is why the view scrolls to the last row.
        g.setTextMatrix(r, 0, QString::number(g.Rows() - r));
        g.setRowHeight(r, rowheight);
    }
    g.setRedraw(true);
    if (g.Rows() > 1) {
        static_cast<QAbstractItemView*>(Grid1)->scrollTo(g.index(g.Rows() - 1, 1));  // seat 1 in view
    }
}

void frmseating::storechart()
{
    ClassRec& c = cls();
    // tw::storechart returns the number the chart was stored as, which becomes the current chart;
    // after that the chart counts as already stored, not new.
    int k = tw::storechart(c, curchart_, newchart_, chart_);
    newchart_ = false;
    curchart_ = k;
}

void frmseating::listcharts()
{
    Listchart->clear();
    for (int k = 1; k <= cls().ncharts; ++k) {
        // List row i names chart i + 1, which is how ok_Click turns the chosen row into a chart
        // number.
        Listchart->AddItem(QStringLiteral("Chart ") + QString::fromStdString(numtext(static_cast<long long>(k))));
    }
}

void frmseating::fillrows()
{
    column->clear();
    for (int n = 1; n <= maxchartrows; ++n) {
        column->addItem(choice(n));
    }
    // No row count is chosen at first, so Continue does nothing until the teacher picks one.
    column->setCurrentIndex(-1);
}

void frmseating::fillseatsrow()
{
    seatsrow->clear();
    for (int n = 1; n <= 11; ++n) {
        seatsrow->addItem(choice(n));
    }
    seatsrow->setCurrentIndex(-1);
}

void frmseating::fillseats()
{
    fillseatsrow();
    rows->show();
    // Only the step shown takes the keyboard: the rows step stays in sight with its choice, out
    // of the Tab order, and its Continue no longer answers Alt+O.
    Frame1->setEnabled(false);
    // Fewer than 12 rows allow up to 15 seats per row; 12 or more allow at most 11.
    if (chosen(column) < 12) {
        for (int n = 12; n <= 15; ++n) {
            seatsrow->addItem(choice(n));
        }
    }
    seatsrow->setFocus();
}

// ---- new chart ------------------------------------------------------------------------------

void frmseating::newchart_Click()
{
    if (lost()) {
        return;
    }
    // Unsaved changes are given up only on OK; after that the chart no longer counts as changed.
    if (modified_) {
        if (MsgBox(QStringLiteral("If you continue without first saving you will lose changes to "
                                  "current chart"),
                   mb::OKCancel, QStringLiteral("Note to the teacher")) == mb::Cancel) {
            return;
        }
        modified_ = false;
    }
    listkeys_.clear();
    // The empty chart keeps the old layout size until the steps choose a new one.
    chart_ = SeatChart(chart_.seats, chart_.rows);
    refresh();
    // A new chart takes the number after the last stored chart, and save_Click stores it under
    // that number.
    curchart_ = cls().ncharts + 1;
    Label3->setText(QStringLiteral("Chart ") + QString::number(curchart_));
    charts->hide();
    chartmethod->hide();
    seats->show();
    Frame1->show();
    Frame1->setEnabled(true);
    rows->hide();
    // The main buttons stay off until the steps end: chartok_Click or cancelinfo_Click turn them
    // back on.
    setbuttons(false);
    fillrows();
    column->setFocus();
}

void frmseating::continfo_Click()
{
    if (chosen(column) > 0) {
        fillseats();
    }
}

void frmseating::okinfo_Click()
{
    if (lost()) {
        return;
    }
    // The step stays open until a seats-per-row number is chosen.
    if (seatsrow->currentIndex() < 0) {
        return;
    }
    seats->hide();
    const int r = chosen(column);
    const int s = chosen(seatsrow);
    // A missing row count ends the steps as Cancel would.
    if (r == 0 || s == 0) {
        cancelinfo_Click();
        return;
    }
    chart_ = SeatChart(s, r);
    listkeys_.clear();
    Grid1->grid().Clear();
    Grid1->setRows(s + 1);
    Grid1->setCols(r + 1);
    // The chart is now new and unsaved: Save stores it as a new chart, and leaving asks first.
    newchart_ = true;
    modified_ = true;
    sizegrid();
    refresh();
    save->setEnabled(true);
    chart();
}

void frmseating::cancelinfo_Click()
{
    if (lost()) {
        return;
    }
    seats->hide();
    setbuttons(true);
    // pending_ 5 makes load() go back to the last saved chart, or an empty one, without opening
    // the steps again. load also clears the changed state, so the unfinished chart is dropped.
    pending_ = 5;
    load();
}

// ---- choosing and deleting --------------------------------------------------------------------

void frmseating::show_Click()
{
    if (lost()) {
        return;
    }
    if (cls().ncharts <= 0) {
        return;
    }
    if (modified_) {
        if (MsgBox(QStringLiteral("If you continue without first saving you will lose changes to "
                                  "current chart"),
                   mb::OKCancel, QStringLiteral("Note to the teacher")) == mb::Cancel) {
            return;
        }
        modified_ = false;
    }
    charts->setTitle(QStringLiteral("Select a Chart to Display"));
    charts->show();
    charts->raise();
    setbuttons(false);
    listcharts();
    Listchart->setFocus();
    // pending_ 10 makes ok_Click show the chart chosen; show_Click and delete_Click share the
    // chart list and differ only by title and this code.
    pending_ = 10;
}

void frmseating::delete_Click()
{
    if (lost()) {
        return;
    }
    if (cls().ncharts <= 0) {
        return;
    }
    if (modified_) {
        if (MsgBox(QStringLiteral("If you continue without first saving you will lose changes to "
                                  "current chart"),
                   mb::OKCancel, QStringLiteral("Note to the teacher")) == mb::Cancel) {
            return;
        }
        modified_ = false;
    }
    charts->setTitle(QStringLiteral("Choose a Chart to Delete"));
    charts->show();
    charts->raise();
    setbuttons(false);
    listcharts();
    Listchart->setFocus();
    // pending_ 20 makes ok_Click delete the chart chosen, after asking.
    pending_ = 20;
}

void frmseating::ok_Click()
{
    if (lost()) {
        return;
    }
    // No row chosen gives k = 0, and the click does nothing.
    const int k = Listchart->ListIndex() + 1;
    if (k < 1) {
        return;
    }
    if (pending_ == 10) {
        cancelchart_Click();
        curchart_ = k;
        newchart_ = false;
        showchart(k);
        prints->setEnabled(true);
        return;
    }
    if (pending_ == 20) {
        msgtext = "You have chosen to Delete Chart " + numtext(static_cast<long long>(k)) +
                  ".  Are you sure?";
        if (MsgBox(fromclass(msgtext), mb::YesNo, QStringLiteral("Delete Portal")) == mb::Yes) {
            ClassRec& c = cls();
            // Whether the class had other unsaved changes is read before the deletion marks the
            // class changed, so writeclass can ask about saving them too.
            const bool others = c.changed == -1;
            c.changed = -1;
            deletechart(c, k);
            Grid1->grid().Clear();
            writeclass(others);
        }
        // The display goes to chart 1 whatever the answer; with no charts left it goes to an empty
        // chart 0 with printing off.
        newchart_ = false;
        if (cls().ncharts > 0) {
            curchart_ = 1;
            showchart(1);
        } else {
            curchart_ = 0;
            chart_ = SeatChart(chart_.seats, chart_.rows);
            listkeys_.clear();
            emptygrid();
            refresh();
            Label3->setText(QStringLiteral("Chart 0"));
            prints->setEnabled(false);
        }
        cancelchart_Click();
    }
}

void frmseating::cancelchart_Click()
{
    charts->hide();
    setbuttons(true);
}

// ---- drag and drop ------------------------------------------------------------------------------

QByteArray frmseating::encodesource(const DragSource& s)
{
    // A list drag encodes as "list 3" and a grid drag as "grid 2 4" (grid row, then grid column).
    return s.fromlist ? QByteArray("list ") + QByteArray::number(s.index)
                      : QByteArray("grid ") + QByteArray::number(s.row) + ' ' + QByteArray::number(s.col);
}

bool frmseating::decodesource(const QByteArray& data, DragSource& s)
{
    // Anything but those two shapes, or a part that is not a whole number, fails the decode and
    // the drop is refused.
    const QList<QByteArray> parts = data.split(' ');
    bool okay = false;
    if (parts.size() == 2 && parts[0] == "list") {
        s = DragSource{};
        s.fromlist = true;
        s.index = parts[1].toInt(&okay);
        return okay;
    }
    if (parts.size() == 3 && parts[0] == "grid") {
        bool ok2 = false;
        s = DragSource{};
        s.row = parts[1].toInt(&okay);
        s.col = parts[2].toInt(&ok2);
        return okay && ok2;
    }
    return false;
}

void frmseating::dropongrid(const DragSource& source, int row, int col)
{
    if (lost()) {
        return;
    }
    // A drop outside the cells, where the caller passes -1, lands on the current cell; with no
    // current cell inside the chart it does nothing.
    if (row < 1 || row > chart_.seats || col < 1 || col > chart_.rows) {
        row = Grid1->Row();  // outside the cells: the current cell is the target
        col = Grid1->Col();
        if (row < 1 || row > chart_.seats || col < 1 || col > chart_.rows) {
            return;
        }
    }
    modified_ = true;
    save->setEnabled(true);
    prints->setEnabled(true);
    SeatKey& target = chart_.at(row, col);
    if (source.fromlist) {
        if (source.index < 0 || source.index >= static_cast<int>(listkeys_.size())) {
            Grid1->setSelection(row, col, row, col);
            return;
        }
        SeatKey key = listkeys_[static_cast<std::size_t>(source.index)];
        listkeys_.erase(listkeys_.begin() + source.index);
        // A student dropped onto an occupied seat sends the one sitting there to the end of the
        // list.
        if (target != noone) {
            listkeys_.push_back(target);
        }
        target = key;
    } else {
        if (source.row < 1 || source.row > chart_.seats || source.col < 1 || source.col > chart_.rows) {
            return;
        }
        // Swapping the two cells moves the student, and leaves the source empty when the target
        // was empty.
        std::swap(target, chart_.at(source.row, source.col));
    }
    refresh();
    Grid1->setSelection(row, col, row, col);  // after the redraw, which resets the current cell
}

void frmseating::droponlist(const DragSource& source)
{
    if (lost()) {
        return;
    }
    // Only seats dragged from the grid can be dropped on the list; a list-to-list drag changes
    // nothing.
    if (source.fromlist || source.row < 1 || source.row > chart_.seats || source.col < 1 ||
        source.col > chart_.rows) {
        return;
    }
    SeatKey& cell = chart_.at(source.row, source.col);
    if (cell != noone) {
        listkeys_.push_back(cell);
        cell = noone;
    }
    modified_ = true;
    save->setEnabled(true);
    refresh();
}

void frmseating::startdrag(QWidget* from, const DragSource& s, const QString& text)
{
    QLabel* image = s.fromlist ? draglabel : draglabel1;
    image->setText(text);
    image->setFrameShape(QFrame::Box);
    image->adjustSize();
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(mimetype), encodesource(s));
    mime->setText(text);
    auto* drag = new QDrag(from);
    drag->setMimeData(mime);
    drag->setPixmap(image->grab());
    // exec runs until the drop ends, and the drop is handled by the target viewport's Drop event
    // while it runs.
    drag->exec(Qt::MoveAction);
}

bool frmseating::eventFilter(QObject* watched, QEvent* e)
{
    const bool ongrid = watched == Grid1->viewport();
    const bool onlist = watched == students->viewport();
    if (!ongrid && !onlist) {
        return PortalDialog::eventFilter(watched, e);
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        pressed_ = false;
        // A press can start a drag only with the left button while the main buttons are on, so no
        // drag starts while a step or the chart list is open.
        if (m->button() != Qt::LeftButton || !buttonsframe->isEnabled()) {
            break;
        }
        presspos_ = m->position().toPoint();
        if (ongrid) {
            QModelIndex i = Grid1->indexAt(presspos_);
            // Only a seated cell inside the chart can start a drag; headers and empty seats
            // cannot.
            if (i.isValid() && i.row() >= 1 && i.column() >= 1 && i.row() <= chart_.seats &&
                i.column() <= chart_.rows && chart_.at(i.row(), i.column()) != noone) {
                press_ = DragSource{false, -1, i.row(), i.column()};
                pressed_ = true;
            }
        } else {
            QListWidgetItem* item = students->itemAt(presspos_);
            if (item) {
                press_ = DragSource{true, students->row(item), 0, 0};
                pressed_ = true;
            }
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        // The drag starts once the mouse has moved the platform's drag distance (the Manhattan
        // length) from the press, and the move is consumed.
        if (pressed_ && (m->buttons() & Qt::LeftButton) &&
            (m->position().toPoint() - presspos_).manhattanLength() >= QApplication::startDragDistance()) {
            pressed_ = false;
            const DragSource s = press_;
            QString text = s.fromlist ? students->List(s.index) : Grid1->TextMatrix(s.row, s.col);
            startdrag(ongrid ? static_cast<QWidget*>(Grid1) : students, s, text);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        pressed_ = false;
        break;
    case QEvent::Resize:
        if (ongrid && !sizing_) {
            // sizegrid can change the scroll bars, and that resizes the viewport again; the flag
            // stops that second resize from sizing the grid once more.
            sizing_ = true;  // a scroll bar coming or going resizes the viewport once more
            sizegrid();
            sizing_ = false;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDragMoveEvent*>(e);
        if (d->mimeData()->hasFormat(QString::fromLatin1(mimetype))) {
            d->acceptProposedAction();
        } else {
            d->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        DragSource s;
        if (!decodesource(d->mimeData()->data(QString::fromLatin1(mimetype)), s)) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        if (ongrid) {
            QModelIndex i = Grid1->indexAt(d->position().toPoint());
            dropongrid(s, i.isValid() ? i.row() : -1, i.isValid() ? i.column() : -1);
        } else {
            droponlist(s);
        }
        return true;
    }
    default:
        break;
    }
    return PortalDialog::eventFilter(watched, e);
}

// ---- fill and print ------------------------------------------------------------------------------

void frmseating::chart()
{
    charts->hide();
    seats->hide();
    chartmethod->show();
    chartmethod->raise();
    chartok->setFocus();
}

void frmseating::chartok_Click()
{
    if (lost()) {
        return;
    }
    chartmethod->hide();
    dochart();
    setbuttons(true);
}

void frmseating::dochart()
{
    // Random wins over Individual, and Sorted applies when neither is checked.
    const FillMethod m = randord->isChecked() ? FillMethod::random
                         : indiv->isChecked() ? FillMethod::individual
                                              : FillMethod::sorted;
    std::vector<int> unseated;
    // fillchart builds a fresh chart of the current size, and the roster numbers it returns
    // unseated become the list.
    chart_ = fillchart(cls(), chart_.seats, chart_.rows, m, [] { return rnd(); }, unseated);
    listkeys_.clear();
    for (int i : unseated) {
        listkeys_.push_back(seatkey(cls().students[static_cast<std::size_t>(i)]));
    }
    prints->setEnabled(true);
    refresh();
}

void frmseating::prints_Click()
{
    if (lost()) {
        return;
    }
    Printer& p = printer();
    const int oldorientation = p.Orientation();
    const int oldpaper = p.PaperSize();
    // Every exit from here on puts the printer's orientation and paper size back as they were.
    auto giveback = [&] {
        p.setOrientation(oldorientation);
        p.setPaperSize(oldpaper);
    };
    p.setOrientation(orientportrait);
    p.setPaperSize(paperletter);
    // The number of rows decides the orientation, and whether legal paper is needed.
    const ChartPaper paper = chartpaper(chart_.rows);
    p.setOrientation(paper.orientation);
    if (paper.legal) {
        if (MsgBox(QStringLiteral("Please provide your printer with 8.5\" by 14\" paper"),
                   mb::OKCancel, note()) == mb::Cancel) {
            giveback();
            return;
        }
        p.setPaperSize(paperlegal);
    }
    runstate = 1;
    {
        OnClass on(watchedslot());  // the title prompt proposes the chart's class
        startprint();
    }
    QCoreApplication::processEvents();
    // runstate 2 after startprint and the events it left pending means the print was called off.
    if (runstate == 2) {
        giveback();
        return;
    }
    // The chart as printed: every cell with its headers, the names as shown.
    std::vector<std::vector<QString>> texts(static_cast<std::size_t>(chart_.seats) + 1,
                                            std::vector<QString>(static_cast<std::size_t>(chart_.rows) + 1));
    for (int r = 0; r <= chart_.seats; ++r) {
        for (int c = 0; c <= chart_.rows; ++c) {
            texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = Grid1->TextMatrix(r, c);
        }
    }
    closeprogress();
    // The printer's margins as every printout has them: (0, 0) at the top and left margins, the
    // chart kept within the right and bottom ones.
    MeasureTarget page;
    pagesetup(page, false, p.Width(), p.Height());
    // The chart may run four text lines below the page bottom that pagesetup gives.
    const double fourlines = std::lround(p.TextHeight("A") * 4);
    if (p.openjob()) {
        p.setCurrentX(0);
        p.setCurrentY(0);
        drawchart(p, texts, pagewidth, pagebottom + fourlines);
        p.EndDoc();
    } else {
        // A job that fails to open is killed, and nothing prints.
        p.KillDoc();
    }
    giveback();
}

// ---- saving and leaving ---------------------------------------------------------------------------

void frmseating::writeclass(bool others)
{
    OnClass on(watchedslot());  // the chart's own class is written, whichever class is in front
    ClassRec& c = cls();
    // When the class had other unsaved changes, writing the file would save them too, so the
    // teacher is asked first.
    if (others &&
        MsgBox(QStringLiteral("This class has other changes that are not saved yet. Writing the "
                              "seating chart to the class file also saves them. Save the class now?"),
               mb::YesNo | mb::Question, note()) != mb::Yes) {
        c.changed = -1;  // the chart is kept in memory and written with the class's next save
        return;
    }
    fileerror = 0;
    if (!c.filepath.empty()) {
        saveclass();
        // The class counts as saved only when the write reported no error; fileerror is cleared
        // afterward either way.
        if (fileerror == 0) {
            c.changed = 0;
        }
    } else if (Form1* w = classwindow(watchedslot())) {
        w->saveas();  // the Save As dialog, the caption and the write of the class window
    }
    fileerror = 0;
}

void frmseating::save_Click()
{
    if (lost()) {
        return;
    }
    // curchart_ is at least 1 whenever a chart is shown or a new one is laid out.
    if (curchart_ < 1) {
        return;
    }
    if (MsgBox(QStringLiteral("Do you wish to save these changes to your seating chart?"), mb::YesNo,
               note()) != mb::Yes) {
        return;
    }
    // Read before storechart marks the class changed, so only changes made before this save count
    // as others.
    const bool others = cls().changed == -1;
    storechart();
    cls().changed = -1;
    writeclass(others);
    modified_ = false;
    save->setEnabled(false);
}

void frmseating::exit_Click()
{
    if (lost()) {
        return;
    }
    if (modified_) {
        // Cleared before asking, so answering No closes the window and drops the changes.
        modified_ = false;
        if (MsgBox(QStringLiteral("Do you want to save your changes?"), mb::YesNo, note()) == mb::Yes) {
            const bool others = cls().changed == -1;
            storechart();
            cls().changed = -1;
            writeclass(others);
        }
    }
    accept();
}

namespace {
// Whether the teacher lets a changed chart go unsaved.
bool dropquestion()
{
    // Yes means the changes may be dropped; No keeps the window open.
    return MsgBox(QStringLiteral("Data has been modified. Are you sure you want to CANCEL?"), mb::YesNo | mb::Question,
                  QStringLiteral("CANCEL")) == mb::Yes;
}
}  // namespace

bool frmseating::mayclose()
{
    if (!modified_) {
        return true;
    }
    // The question comes with the chart it is about in sight.
    if (isVisible()) {
        // A minimized window is restored first, so the question never comes with the chart out of
        // sight.
        if (isMinimized()) {
            showNormal();
        }
        raise();
        activateWindow();
    }
    // Only asked: the chart stays changed until the closing happens, so a closing called off
    // later (another window, a class's Cancel) leaves it to ask again.
    return dropquestion();
}

void frmseating::closenow()
{
    // The changed state is cleared first, so closing asks no question.
    modified_ = false;
    seats->hide();
    chartmethod->hide();
    charts->hide();
    done(QDialog::Rejected);
}

// Unlike mayclose, a Yes here drops the changed state at once.
bool frmseating::mayleave()
{
    if (modified_ && !dropquestion()) {
        return false;
    }
    modified_ = false;
    return true;
}

void showseating()
{
    // Only one seating window exists at a time; it is reused for its own class and replaced for
    // another.
    QPointer<frmseating>& w = openportalwindow();
    const int slot = workslot();
    if (w && !w->watching()) {
        w->closenow();  // its class has gone: nothing of it is kept
    } else if (w && w->slot() != slot) {
        // close() may be refused, for example by the unsaved-changes question. The window can also
        // be deleted by closing, which is why w is checked again.
        w->close();
        if (w && w->isVisible()) {
            return;  // the teacher kept the other class's chart open
        }
    }
    if (w && !w->isVisible()) {
        w = nullptr;  // closed: it deletes itself
    }
    if (!w) {
        // The new window is a child of whatever window is active, and deletes itself when closed.
        w = new frmseating(slot, QApplication::activeWindow());
        w->setAttribute(Qt::WA_DeleteOnClose, true);
    }
    // Kept above the frame, below its menus, whatever window was active as it opened.
    showbeside(w);
}

}  // namespace tw
