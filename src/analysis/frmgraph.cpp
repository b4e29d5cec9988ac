/*
 * Builds the graph portal and computes its data once in the constructor. It finds the grade title
 * by its row key, picks letter or numeric ranges, fills the range names and counts, and draws a
 * bar chart. The counts live in distcount and the text block in disttext_. buildchart redraws from
 * distcount in the kind held by kind_, so the chart buttons and classchanged all share that state.
 * Another and the range switch hand control back to the statistics portal, E&xit closes both
 * portals, and the two print handlers write the distribution with the statistics lines or paint
 * the chart image.
 */
#include "analysis/frmgraph.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/frmstatistic.h"
#include "core/classscope.h"
#include "core/globals.h"
#include "core/text.h"
#include "core/types.h"
#include "platform/beside.h"
#include "platform/chart.h"
#include "platform/textcodec.h"
#include "reportengine/printprogress.h"
#include "reportengine/run.h"

namespace tw {

namespace {

// Values stored in kind_ and mapped to ChartKind in buildchart; kindbar is 0, which matches
// kind_'s starting value.
enum { kindbar, kindline, kindpie };

// The text block keeps its lines separated by carriage returns; turning them into newlines lets
// the QLabel break its lines.
QString blocktext(const std::string& s)
{
    QString t = fromclass(s);
    t.replace('\r', '\n');
    return t;
}

}  // namespace

frmgraph::frmgraph(int slot, int index, frmstatistic* stat, int ranges, QWidget* parent)
    : PortalDialog(parent), ClassWatcher(slot), stat_(stat)
{
    setObjectName("frmgraph");
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    dist = new QLabel(Frame1);
    dist->setObjectName("dist");
    dist->setFont(QFont("Courier New", 10));
    dist->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* fl = new QVBoxLayout(Frame1);
    fl->addWidget(dist);
    Graph1 = new Chart(this);
    Graph1->setObjectName("Graph1");
    Graph1->setMinimumSize(640, 400);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    // Built in the order they stand, which Tab follows.
    bar = button("bar", "&Bar Graph");
    linegr = button("linegr", "&Line Graph");
    pie = button("pie", "&Pie Chart");
    printdist = button("printdist", "Print &Dist.");
    printgr = button("printgr", "Print &Graph");
    Change = button("Change", "Use Letter Range");
    another = button("another", "&Another");
    continue_ = button("continue", "E&xit");
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Label1 = new QLabel(Frame2);
    Label1->setObjectName("Label1");
    Frame2->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Graph1, 1);
    auto* row = new QHBoxLayout;
    // The row is filled in the same order the buttons were created, so the layout matches the Tab
    // order.
    for (QPushButton* b : {bar, linegr, pie, printdist, printgr, Change, another, continue_}) {
        row->addWidget(b);
    }
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(row);

    connect(bar, &QPushButton::clicked, this, &frmgraph::bar_Click);
    connect(linegr, &QPushButton::clicked, this, &frmgraph::linegr_Click);
    connect(pie, &QPushButton::clicked, this, &frmgraph::pie_Click);
    connect(another, &QPushButton::clicked, this, &frmgraph::another_Click);
    connect(Change, &QPushButton::clicked, this, &frmgraph::Change_Click);
    connect(continue_, &QPushButton::clicked, this, &frmgraph::continue_Click);
    connect(printdist, &QPushButton::clicked, this, &frmgraph::printdist_Click);
    connect(printgr, &QPushButton::clicked, this, &frmgraph::printgr_Click);

    // Load: everything is computed once, here.
    const ClassRec& c = watchedclass();
    // An index outside 1..titlesize leaves title_ at 0. titletext then returns lasttitle_, which
    // is still empty here, and classchanged returns at once.
    if (index >= 1 && index <= titlesize(c)) {
        title_ = titlerow(c, index);
    }
    lasttitle_ = titletext();
    setWindowTitle("Graph Portal - " + fromclass(charttitle(lasttitle_)));
    // OnClass holds this portal's slot for the rest of the constructor, which covers chooseranges,
    // fillgp and count.
    OnClass on(watchedslot());
    const int index_ = index;
    nranges = chooseranges(c, index_, ranges);
    // nranges 5 means letter ranges (see tally), so the button offers the other kind: 5 shows "Use
    // Num. Range", and any other count shows "Use Letter Range".
    Change->setText(nranges == 5 ? "Use Num. Range" : "Use Letter Range");
    distname = fillgp(nranges);
    count(index_);
    // Sets kind_ to bar, refreshes lasttitle_ and draws the first chart.
    bar_Click();
}

void frmgraph::count(int index)
{
    distcount = tally(index);
    showcounts();
}

RangeCounts frmgraph::tally(int index) const
{
    const ClassRec& c = watchedclass();
    // Exactly 5 ranges count by letter; any other count counts by number.
    return nranges == 5 ? countletter(c, index) : countnum(c, index);
}

void frmgraph::showcounts()
{
    disttext_ = showdist(lasttitle_, nranges, distcount);
    dist->setText(blocktext(disttext_));
}

void frmgraph::classchanged()
{
    // t is 0 when the class is no longer watched, no title was bound, or the title is gone; the
    // text and chart then keep the last counts.
    const int t = watching() && title_ != 0 ? findtitle(watchedclass(), title_) : 0;
    if (t == 0) {
        return;
    }
    OnClass on(watchedslot());
    const std::string title = titletext();
    const RangeCounts counts = tally(t);
    // A change elsewhere in the class that leaves this title's text and counts alone causes no
    // redraw.
    if (title == lasttitle_ && counts == distcount) {
        return;  // its title and counts as shown
    }
    lasttitle_ = title;
    setWindowTitle("Graph Portal - " + fromclass(charttitle(lasttitle_)));
    distcount = counts;
    showcounts();
    // buildchart reads kind_, so the chart stays the bar, line or pie the teacher last chose.
    buildchart();
}

std::string frmgraph::titletext() const
{
    // Read anew from the bound class, wherever the title stands now; a title no longer there
    // keeps the last text, which its counts were made for.
    if (const int t = watching() && title_ != 0 ? findtitle(watchedclass(), title_) : 0; t > 0) {
        // t indexes titles directly, in the same numbering the constructor checked its index
        // against (1..titlesize).
        return watchedclass().titles[static_cast<std::size_t>(t)].title;
    }
    return lasttitle_;
}

void frmgraph::drawchart(int kind)
{
    kind_ = kind;
    // Refreshing the title here lets a renamed title show on the next chart the teacher asks for.
    lasttitle_ = titletext();
    buildchart();
}

void frmgraph::buildchart()
{
    const int kind = kind_;
    // Any kind other than bar or line draws a pie.
    ChartKind k = kind == kindbar ? ChartKind::Bar : kind == kindline ? ChartKind::Line : ChartKind::Pie;
    Graph1->setmodel(distchart(k, lasttitle_, nranges, distcount));
}

void frmgraph::bar_Click() { drawchart(kindbar); }
void frmgraph::linegr_Click() { drawchart(kindline); }
void frmgraph::pie_Click() { drawchart(kindpie); }

void frmgraph::backtostats(int ranges)
{
    // The pointer is copied to a local before close, and it goes null if the statistics portal has
    // been destroyed, so showagain is only called on one that still exists.
    QPointer<frmstatistic> s = stat_;
    close();
    if (s) {
        s->showagain(ranges);
    }
}

// Another: the statistics portal for a new choice, whatever another window left in the globals.
void frmgraph::another_Click() { backtostats(2); }

// The range switch is handed to this graph's own statistics portal, not through a global.
void frmgraph::Change_Click() { backtostats(nranges == 5 ? 1 : 0); }

// Closes the statistics portal first, when it still exists, and then this one.
void frmgraph::continue_Click()
{
    if (stat_) {
        stat_->close();
    }
    close();
}

void frmgraph::keyPressEvent(QKeyEvent* e)
{
    // Esc takes the E&xit path so the statistics portal closes as well; every other key gets
    // QDialog's handling.
    if (e->key() == Qt::Key_Escape) {
        continue_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmgraph::printdist_Click()
{
    Printer& p = printer();
    previewing = 0;
    // The hidden page is set up with the printer's width and height rounded to whole units.
    pagesetup(picpreview, false, static_cast<Integer>(std::lround(p.Width())),
              static_cast<Integer>(std::lround(p.Height())));
    {
        OnClass on(watchedslot());  // the title prompt proposes this portal's class
        startprint();
    }
    // Pending events are handled before runstate is read; if it reads 2, the progress closes and
    // nothing is printed.
    QApplication::processEvents();
    if (runstate == 2) {
        closeprogress();
        return;
    }
    const std::string title = ucase(rtrim(titletext()));
    // The first print is a blank line, and p.failed() is checked right after it, before any
    // content is written.
    p.Print(QString());
    if (p.failed()) {
        p.KillDoc();  // no printer and no file: nothing printed, nothing asked again
        closeprogress();
        return;
    }
    p.Print(" Statistics: " + fromclass(title), false);
    p.Tab(14);
    p.Print("Distribution of Grades");
    // Twice the heading's width, rounded; for a heading 1000 wide, w is 2000 and each range's rule
    // runs from 400 to 2000 at the line's current y.
    const double w = roundeven(2 * p.TextWidth("Distribution of Grades"));
    p.Print(QString());
    // Ranges are numbered from 1, and distname and distcount are indexed the same way.
    for (int i = 1; i <= nranges; ++i) {
        p.Tab(10);
        p.Print(fromclass(distname[static_cast<std::size_t>(i)]), false);
        p.Tab(40);
        p.Print(fromclass(numtext(static_cast<long long>(distcount[static_cast<std::size_t>(i)])) + " "));
        const double y = p.CurrentY();
        p.Line(w / 5, y, w, y);
        p.Print(QString());
    }
    p.Print(QString());
    struct Row {
        const char* text;
        int label;  // -1: an empty line
    };
    // Each label is an index into the statistics portal's labelarray; -1 prints an empty line.
    static const Row rows[] = {{"The number of students present was", 3},
                               {"The number of students absent was", 4},
                               {nullptr, -1},
                               {"The number of students who passed was", 5},
                               {"The number of students who failed was", 7},
                               {nullptr, -1},
                               {"The percent of students who passed was", 6},
                               {"The percent of students who failed was", 8},
                               {nullptr, -1},
                               {"The lowest grade was", 9},
                               {"The highest grade was", 10},
                               {"The standard deviation was", 11},
                               {nullptr, -1},
                               {"The class average was ", 12}};
    for (const Row& r : rows) {
        if (r.label < 0) {
            p.Print(QString());
            continue;
        }
        p.Print(r.text, false);
        p.Tab(50);
        // When the statistics portal is gone, each value prints as an empty string.
        p.Print(stat_ ? stat_->labelarray[static_cast<std::size_t>(r.label)]->text() : QString());
    }
    p.EndDoc();
    closeprogress();
    // The hidden page used for the set-up is cleared after the document ends.
    picpreview.Cls();
}

void frmgraph::printgr_Click()
{
    Printer& p = printer();
    QImage img = Graph1->picture();
    // The chart image is placed a quarter of the page in from the left and top, half the page wide
    // and the page height divided by 3.5 tall.
    p.PaintPicture(img, p.Width() / 4, p.Height() / 4, p.Width() / 2, p.Height() / 3.5);
    p.EndDoc();
}

frmgraph* opengraph(int slot, int index, frmstatistic* stat, int ranges)
{
    // The graph is parented to the statistics portal's parent, or to none, not to the statistics
    // portal itself.
    auto* g = new frmgraph(slot, index, stat, ranges, stat ? stat->parentWidget() : nullptr);
    g->setAttribute(Qt::WA_DeleteOnClose);
    showbeside(g);
    return g;
}

}  // namespace tw
