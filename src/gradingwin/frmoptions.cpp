/*
 * Shows a read-only summary of the current class's grading: the method, the weights or points by
 * title and by type, the drop-lowest options, the rounding table and, for point methods, the point
 * totals. The constructor builds the frames and grids and then calls load. Load tallies per-type
 * item counts, weight sums and points from the class titles, then picks which grids and frames
 * show from weightmethod (0, 1, 2 or 3). Follow reloads only when the class's grading state
 * differs from the snapshot load took. Each button first finishes this portal and then opens an
 * editor, the averages or printing.
 */
#include "gradingwin/frmoptions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/marks.h"
#include "core/text.h"
#include "grading/categories.h"
#include "gradingwin/openers.h"
#include "mainwindow/portals.h"
#include "platform/flexgrid.h"
#include "platform/textcodec.h"

namespace tw {

namespace {
// The parent owns the grid through Qt's parent-child ownership; only the object name is set here,
// from a Latin-1 literal.
FlexGrid* newgrid(QWidget* parent, const char* name)
{
    auto* g = new FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// Columns are numbered in list order from 0, and each pair is a width and a header put in row 0.
// For example, {{3000,"  TITLES"},{530,"Type"}} gives column 0 a width of 3000 and column 1 a
// width of 530.
void heads(FlexGridModel& g, std::initializer_list<std::pair<int, const char*>> cols)
{
    int k = 0;
    for (auto [w, h] : cols) {
        g.setColWidth(k, w);
        g.setTextMatrix(0, k, QString::fromLatin1(h));
        ++k;
    }
}

// True only when title i has a count flag whose trimmed text is exactly "1". An index past the end
// of countflags gives false, so such titles add no points.
bool counted(const ClassRec& c, int i)
{
    return static_cast<std::size_t>(i) < c.countflags.size() &&
           trim(numtext(c.countflags[static_cast<std::size_t>(i)])) == "1";
}
}  // namespace

frmoptions::frmoptions(Opened with)
    : GradingPortal("frmoptions", QStringLiteral("Current Weights and Rounding Summary Portal"), with)
{
    methodFrame = frame("methodFrame", QStringLiteral("Method Used to Make Up Grades"));
    method = label("method");
    (new QVBoxLayout(methodFrame))->addWidget(method);
    Weightsframe = frame("Weightsframe", QStringLiteral("Current Weights Summary"));
    typegrid = newgrid(Weightsframe, "typegrid");
    amountgrid = newgrid(Weightsframe, "amountgrid");
    auto* hw = new QHBoxLayout(Weightsframe);
    hw->addWidget(typegrid, 3);
    hw->addWidget(amountgrid, 2);
    lowestFrame = frame("lowestFrame", QStringLiteral("Current Drop Lowest Grade Summary"));
    // Builds one drop-option frame holding a single label that starts as "Not Selected"; lowframe
    // replaces these texts for methods 0 and 1.
    auto mk = [this](QGroupBox*& f, const char* fname, const QString& cap, QLabel*& l, const char* lname) {
        f = frame(fname, cap);
        l = label(lname, QStringLiteral("Not Selected"));
        (new QVBoxLayout(f))->addWidget(l);
    };
    mk(lowsingle, "lowsingle", QStringLiteral("Single Lowest Grade"), ls, "ls");
    mk(lowtypeframe, "lowtypeframe", QStringLiteral("Lowest by Type"), dlt, "dlt");
    mk(dropabsframe, "dropabsframe", QStringLiteral("\"ABS\"/\"EXC\" as lowest"), dropabs, "dropabs");
    mk(rediistframe, "rediistframe", QStringLiteral("Disallow Weights Redist."), dis, "dis");
    auto* hl = new QHBoxLayout(lowestFrame);
    for (QGroupBox* f : {lowsingle, lowtypeframe, dropabsframe, rediistframe}) {
        hl->addWidget(f);
    }
    Rounding = frame("Rounding", QStringLiteral("Current Rounding Summary"));
    roundoff = frame("roundoff", QStringLiteral("Rounding"));
    round = label("round");
    (new QVBoxLayout(roundoff))->addWidget(round);
    grdgrade = newgrid(Rounding, "grdgrade");
    auto* vr = new QVBoxLayout(Rounding);
    vr->addWidget(roundoff);
    vr->addWidget(grdgrade, 1);
    totalframe = frame("totalframe", QStringLiteral("Total Points"));
    totals = label("totals");
    extra = label("extra");
    auto* gt = new QGridLayout(totalframe);
    gt->addWidget(new QLabel(QStringLiteral("Excluding Extra Credit"), totalframe), 0, 0);
    gt->addWidget(totals, 0, 1);
    gt->addWidget(new QLabel(QStringLiteral("Extra Credit"), totalframe), 1, 0);
    gt->addWidget(extra, 1, 1);
    // Hidden at first; load shows it only for the point methods 2 and 3.
    totalframe->hide();
    Change1 = button("Change1", QStringLiteral("Change &Weights"));
    Change2 = button("Change2", QStringLiteral("Change &Rounding"));
    continue_ = button("continue", QStringLiteral("&Continue"));
    exit = button("exit", QStringLiteral("C&ancel"));
    continue_->setDefault(true);
    // Each wrapped handler runs inside guarded, and only when bind() succeeds, with an OnClass for
    // slot() alive for the call, so the handler's cls() refers to this portal's class.
    auto act = [this](QPushButton* b, void (frmoptions::*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] {
            guarded([&] {
                if (bind()) {
                    OnClass on(slot());
                    (this->*fn)();
                }
            });
        });
    };
    act(Change1, &frmoptions::Change1_Click);
    act(Change2, &frmoptions::Change2_Click);
    act(continue_, &frmoptions::continue_Click);
    // Cancel only finishes: it needs no bind because it reads nothing from the class.
    connect(exit, &QPushButton::clicked, this, [this] { finish(); });

    auto* left = new QVBoxLayout;
    left->addWidget(methodFrame);
    left->addWidget(Weightsframe, 1);
    left->addWidget(lowestFrame);
    left->addWidget(totalframe);
    auto* right = new QVBoxLayout;
    right->addWidget(Rounding, 1);
    right->addWidget(Change1);
    right->addWidget(Change2);
    right->addWidget(continue_);
    right->addWidget(exit);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(left, 3);
    lay->addLayout(right, 1);

    load();
    resize(940, 600);
}

// Returns true only when it reloaded. The comparison is with loaded_, which load takes as its last
// step.
bool frmoptions::follow()
{
    // Loaded again only when the class's grading changed: the tables keep their place otherwise.
    if (gradingstate(cls()) == loaded_) {
        return false;
    }
    load();  // nothing typed here: the summary of the class as it is now
    return true;
}

void frmoptions::load()
{
    const ClassRec& c = cls();
    catcodes(typecodes);
    maketypename();
    // The tallies are reset on every load so that a reload does not add onto the previous totals.
    typecount.fill(0);
    typeweightsum.fill(Currency());
    typepoints.fill(Currency());
    lowestFrame->show();
    totalframe->hide();
    method->setText(methodname(c.weightmethod));
    // Titles are numbered from 1, and the loop is bounded by both ntitles and the real size of
    // titles.
    for (int i = 1; i <= c.ntitles && i < static_cast<int>(c.titles.size()); ++i) {
        const GradeTitleRec& g = c.titles[static_cast<std::size_t>(i)];
        // Each title is compared with all 26 type codes, and every matching code gets the title's
        // count, weight and points.
        for (int t = 1; t <= 26; ++t) {
            auto k = static_cast<std::size_t>(t);
            if (!sametype(g.itemtype, typecodes[k])) {
                continue;
            }
            ++typecount[k];
            // Item weights are summed only for method 0, and only when itemweights has an entry
            // for this title.
            if (c.weightmethod == 0 && static_cast<std::size_t>(i) < c.itemweights.size()) {
                typeweightsum[k] += c.itemweights[static_cast<std::size_t>(i)];
            }
            // Points are summed only for methods above 1 and only for counted titles. For example,
            // two counted titles of one type with maxima 50 and 20 give that type 70.
            if (c.weightmethod > 1 && counted(c, i)) {
                typepoints[k] += Currency(g.maxscore);
            }
        }
    }
    showround();
    // Both grids are hidden first, and each case shows only what it fills. A method outside 0 to 3
    // leaves both grids and the drop frame hidden, so only the method and the rounding show.
    amountgrid->hide();
    typegrid->hide();
    switch (c.weightmethod) {
    // Method 0: typegrid lists the titles with their own weights, and amountgrid sums those
    // weights per type.
    case 0:
        showtitles();
        lowframe();
        showgrid();
        amountgrid->show();
        break;
    // Method 1: typegrid holds the per-type percents, and amountgrid stays hidden.
    case 1:
        showtypegrid();
        lowframe();
        amountgrid->hide();
        break;
    // Methods 2 and 3: typegrid lists every title with its count flag, amountgrid totals points
    // per type, and the drop options do not apply.
    case 2:
    case 3:
        makegridpoints();
        lowestFrame->hide();
        showgridpoint();
        amountgrid->show();
        totalframe->show();
        break;
    default:
        lowestFrame->hide();
        break;
    }
    for (FlexGrid* g : {grdgrade, typegrid, amountgrid}) {
        fitcolumns(*g, true);
    }
    loaded_ = gradingstate(c);  // after the loading, which may settle the rounding
}

void frmoptions::maketypename()
{
    catnames(typenames);
}

// Row i shows title i, and row 0 holds the headings. A title that has no itemweights entry shows a
// weight of "0".
void frmoptions::showtitles()
{
    const ClassRec& c = cls();
    typegrid->show();
    FlexGridModel& g = typegrid->grid();
    // Redraw stays off while the cells are filled and is turned back on at the end.
    g.setRedraw(false);
    g.setRows(c.ntitles + 1);
    g.setCols(3);
    g.setFixedRows(1);
    heads(g, {{3000, "  TITLES"}, {530, "Type"}, {570, "Wts."}});
    for (int i = 1; i <= c.ntitles; ++i) {
        const GradeTitleRec& t = c.titles[static_cast<std::size_t>(i)];
        g.setTextMatrix(i, 0, fromclass(t.title));
        g.setTextMatrix(i, 1, fromclass(t.itemtype));
        g.setTextMatrix(i, 2, static_cast<std::size_t>(i) < c.itemweights.size() ? shown(c.itemweights[static_cast<std::size_t>(i)]) : QStringLiteral("0"));
    }
    g.setRedraw(true);
    // The first data row is selected only when at least one title exists.
    if (g.Rows() > 1) {
        typegrid->setRow(1);
    }
}

// Lists only the types with a count above 0, in code order, so the row numbers differ from the
// type numbers. For example, if only types 1 and 4 are used, there are 3 rows and type 4 is in row
// 2. The Drop column exists only when droptype is -1, and it shows Y where that type's dropflags
// is 2.
void frmoptions::showtypegrid()
{
    const ClassRec& c = cls();
    typegrid->show();
    FlexGridModel& g = typegrid->grid();
    bool drop = c.droptype == -1;
    g.setRedraw(false);
    int n = 0;
    for (int t = 1; t <= 26; ++t) {
        n += typecount[static_cast<std::size_t>(t)] > 0;
    }
    g.setRows(n + 1);
    g.setCols(drop ? 5 : 4);
    g.setFixedRows(1);
    // When the Drop column is added, the Percent column is narrowed to make room for it.
    heads(g, {{1450, "NAME of TYPE"}, {575, "Type"}, {850, "# of Items"}, {drop ? 725 : 850, "Percent"}});
    if (drop) {
        g.setColWidth(4, 435);
        g.setTextMatrix(0, 4, QStringLiteral("Drop"));
    }
    int r = 0;
    for (int t = 1; t <= 26; ++t) {
        auto k = static_cast<std::size_t>(t);
        if (typecount[k] == 0) {
            continue;
        }
        ++r;
        g.setTextMatrix(r, 0, fromclass(typenames[k]));
        g.setTextMatrix(r, 1, fromclass(typecodes[k]));
        g.setTextMatrix(r, 2, QString::number(typecount[k]));
        g.setTextMatrix(r, 3, shown(c.typeweights[k]));
        if (drop) {
            g.setTextMatrix(r, 4, c.dropflags[k] == 2 ? QStringLiteral("Y") : QStringLiteral("N"));
        }
    }
    g.setRedraw(true);
    if (g.Rows() > 1) {
        typegrid->setRow(1);
    }
}

// Lays out rows the same way as showtypegrid, but for method 0. The weight shown is the sum of
// that type's item weights that load computed, not a stored percent.
void frmoptions::showgrid()
{
    const ClassRec& c = cls();
    bool drop = c.droptype == -1;
    FlexGridModel& g = amountgrid->grid();
    g.setRedraw(false);
    int n = 0;
    for (int t = 1; t <= 26; ++t) {
        n += typecount[static_cast<std::size_t>(t)] > 0;
    }
    g.setRows(n + 1);
    g.setCols(drop ? 5 : 4);
    g.setFixedRows(1);
    heads(g, {{1450, "NAME of TYPE"}, {drop ? 500 : 565, "Type"}, {500, "Wts."}, {drop ? 350 : 500, "#"}});
    if (drop) {
        g.setColWidth(4, 600);
        g.setTextMatrix(0, 4, QStringLiteral("Drop"));
    }
    int r = 0;
    for (int t = 1; t <= 26; ++t) {
        auto k = static_cast<std::size_t>(t);
        if (typecount[k] == 0) {
            continue;
        }
        ++r;
        g.setTextMatrix(r, 0, fromclass(typenames[k]));
        g.setTextMatrix(r, 1, fromclass(typecodes[k]));
        g.setTextMatrix(r, 2, shown(typeweightsum[k]));
        g.setTextMatrix(r, 3, QString::number(typecount[k]));
        if (drop) {
            g.setTextMatrix(r, 4, c.dropflags[k] == 2 ? QStringLiteral("Y") : QStringLiteral("N"));
        }
    }
    g.setRedraw(true);
    if (g.Rows() > 1) {
        amountgrid->setRow(1);
    }
}

// Uses two fixed heading rows, so title i sits in row i+1. Counted titles of type "X" add to the
// extra credit, and all other counted titles add to the total. For example, counted titles with
// maxima 100 (type H) and 10 (type X) give totals 100 and extra 10.
void frmoptions::makegridpoints()
{
    const ClassRec& c = cls();
    typegrid->show();
    long long total = 0;
    Currency ex;
    FlexGridModel& g = typegrid->grid();
    g.setRedraw(false);
    g.setRows(c.ntitles + 2);
    g.setCols(4);
    g.setFixedRows(2);
    heads(g, {{3000, "  TITLES"}, {500, "Type"}, {450, "Max"}, {900, "Count"}});
    g.setTextMatrix(1, 2, QStringLiteral("Pts."));
    g.setTextMatrix(1, 3, QStringLiteral("in Total"));
    for (int i = 1; i <= c.ntitles; ++i) {
        const GradeTitleRec& t = c.titles[static_cast<std::size_t>(i)];
        bool y = counted(c, i);
        g.setTextMatrix(i + 1, 0, fromclass(t.title));
        g.setTextMatrix(i + 1, 1, fromclass(t.itemtype));
        g.setTextMatrix(i + 1, 2, QString::number(t.maxscore));
        g.setTextMatrix(i + 1, 3, y ? QStringLiteral("Y") : QStringLiteral("N"));
        if (y) {
            if (trim(t.itemtype) == "X") {
                ex += Currency(t.maxscore);
            } else {
                total += t.maxscore;
            }
        }
    }
    g.setRedraw(true);
    // The total is kept in totalpoints as well as shown.
    totalpoints = total;
    totals->setText(QString::number(total));
    extra->setText(shown(ex));
}

// Shows the per-type point totals. Method 3 adds a fourth column with the class's stored type
// weights, and the Total column is narrowed to make room for it.
void frmoptions::showgridpoint()
{
    const ClassRec& c = cls();
    bool m3 = c.weightmethod == 3;
    FlexGridModel& g = amountgrid->grid();
    g.setRedraw(false);
    int n = 0;
    for (int t = 1; t <= 26; ++t) {
        n += typecount[static_cast<std::size_t>(t)] > 0;
    }
    g.setRows(n + 1);
    g.setCols(m3 ? 4 : 3);
    g.setFixedRows(1);
    heads(g, {{1450, "NAME of TYPE"}, {500, "Type"}, {m3 ? 500 : 975, "Total"}});
    if (m3) {
        g.setColWidth(3, 700);
        g.setTextMatrix(0, 3, QStringLiteral("Wts."));
    }
    int r = 0;
    for (int t = 1; t <= 26; ++t) {
        auto k = static_cast<std::size_t>(t);
        if (typecount[k] == 0) {
            continue;
        }
        ++r;
        g.setTextMatrix(r, 0, fromclass(typenames[k]));
        g.setTextMatrix(r, 1, fromclass(typecodes[k]));
        g.setTextMatrix(r, 2, shown(typepoints[k]));
        if (m3) {
            g.setTextMatrix(r, 3, shown(c.typeweights[k]));
        }
    }
    g.setRedraw(true);
    if (g.Rows() > 1) {
        amountgrid->setRow(1);
    }
}

// A flag shows "Selected" only when it is -1, and any other value shows "Not Selected". The
// redistribution frame and its label apply only to method 1.
void frmoptions::lowframe()
{
    const ClassRec& c = cls();
    lowestFrame->show();
    lowtypeframe->show();
    rediistframe->setVisible(c.weightmethod == 1);
    auto sel = [](Integer on) { return on == -1 ? QStringLiteral("Selected") : QStringLiteral("Not Selected"); };
    ls->setText(sel(c.dropsingle));
    dlt->setText(sel(c.droptype));
    dropabs->setText(sel(c.dropabs));
    if (c.weightmethod == 1) {
        dis->setText(sel(c.noredist));
    }
}

// Uses 15 rows: rows 0 and 1 are headings, and rows 2 to 14 hold the 13 letters and default
// values. The letter in row 2 is blank unless finalmode is 3.
void frmoptions::showround()
{
    ClassRec& c = cls();
    FlexGridModel& g = grdgrade->grid();
    g.setRows(15);
    g.setCols(3);
    g.setFixedRows(2);
    g.setColWidth(0, 800);
    g.setColWidth(1, 550);
    g.setColWidth(2, 625);
    g.setTextMatrix(0, 0, QStringLiteral("Letter"));
    g.setTextMatrix(0, 1, QStringLiteral("#"));
    g.setTextMatrix(0, 2, QStringLiteral(" Min."));
    g.setTextMatrix(1, 2, QStringLiteral("Value"));
    g.setRowHeight(2, 240);
    for (int r = 2; r <= 14; ++r) {
        auto k = static_cast<std::size_t>(r - 2);
        g.setTextMatrix(r, 0, (r == 2 && c.finalmode != 3) ? QString() : fromclass(letters[k]));
        g.setTextMatrix(r, 1, shown(defvalues[k]));
    }
    greycolumn(g, 0, 0, 14, c.finalmode == 0);
    greycolumn(g, 1, 0, 14, c.finalmode == 3);
    // A skipround of 2 is settled in the class itself: it becomes 1 (rounding off) for the point
    // methods and 0 otherwise. This write is why load snapshots the grading state only after
    // loading.
    if (c.skipround == 2) {
        c.skipround = c.weightmethod > 1 ? 1 : 0;
    }
    round->setText(c.skipround == 1 ? QStringLiteral("Not Enabled") : QStringLiteral("Enabled"));
    roundhelp();
    // Row 2 is collapsed to height 0 when finalmode is 3 or rounding is off.
    if (c.finalmode == 3 || c.skipround == 1) {
        g.setRowHeight(2, 0);
    }
}

// When rounding is off, lettercutoffs runs before the values are read. A roundset outside 0 to 4
// falls back to set 0, so a roundset of 7 shows set 0. Row r shows roundvalues[s][r-2].
void frmoptions::roundhelp()
{
    ClassRec& c = cls();
    if (c.skipround == 1) {
        lettercutoffs();
    }
    int s = c.roundset >= 0 && c.roundset <= 4 ? c.roundset : 0;
    for (int r = 2; r <= 14; ++r) {
        Single v = c.roundvalues[static_cast<std::size_t>(s)][static_cast<std::size_t>(r - 2)];
        grdgrade->setTextMatrix(r, 2, shown(Currency::fromDouble(static_cast<double>(v))));
    }
}

void frmoptions::Change1_Click()
{
    // The editor leads back here, and on to where this summary leads.
    const Opened back{5, opened().opcode};
    // The method is read before finish, and it chooses the editor. Any other method only closes
    // the summary.
    Integer m = cls().weightmethod;
    finish();
    if (m == 0) {
        openweights(back);
    } else if (m == 1) {
        openpercents(false, back);
    } else if (m == 2 || m == 3) {
        openpoints(back);
    }
}

void frmoptions::Change2_Click()
{
    const Opened back{5, opened().opcode};
    finish();
    openroundoff(false, back);
}

void frmoptions::continue_Click()
{
    finish();
    // Opcode 69 leads to printing all with printmode 4. Every other opcode leads to the averages
    // screen.
    if (opened().opcode == 69) {
        printmode = 4;
        openportal("frmprintall");
    } else {
        openscrnavg();
    }
}

}  // namespace tw
