#include "analysis/frmcompare.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/stats.h"
#include "core/globals.h"
#include "core/text.h"
#include "core/types.h"
#include "mainwindow/fitwindow.h"
#include "platform/chart.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/pathtext.h"
#include "platform/textcodec.h"
#include "reportengine/run.h"

namespace tw {

namespace {

QString q(const std::string& s) { return fromclass(s); }

// Labels show the table's "\n\r" line ends as plain line breaks; the printout reads them back
// through caption().
QString shown(QString t)
{
    t.replace("\n\r", "\n");
    return t;
}

QString shown(const std::string& s) { return shown(q(s)); }

// The path with places to wrap (not shown) after each folder separator and, in a folder or file
// name too long for one line of `width` pixels, after each of its characters: the name then runs
// on to the next line whole, where a label would cut it at its edge (and two long names that
// differ only at their ends would read the same).
QString wrappable(const QString& path, const QFontMetrics& fm, int width)
{
    const QChar zw(0x200B);
    QString out;
    auto part = [&](const QString& name) {
        if (fm.horizontalAdvance(name) <= width) {
            out += name;
            return;
        }
        QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, name);
        qsizetype from = 0;
        for (qsizetype to = chars.toNextBoundary(); to > 0; to = chars.toNextBoundary()) {
            out += name.mid(from, to - from);
            if (to < name.size()) {
                out += zw;
            }
            from = to;
        }
    };
    qsizetype from = 0;
    for (qsizetype k = 0; k < path.size(); ++k) {
        if (path[k] == QLatin1Char('/') || path[k] == QLatin1Char('\\')) {
            part(path.mid(from, k + 1 - from));
            out += zw;
            from = k + 1;
        }
    }
    part(path.mid(from));
    return out;
}

const QColor swatches[5] = {Qt::blue, Qt::green, Qt::cyan, Qt::red, Qt::magenta};

}  // namespace

QString frmcompare::caption(const QLabel* l) { return l ? l->text() : QString(); }

frmcompare::frmcompare(QWidget* parent) : PortalDialog(parent)
{
    setObjectName("frmcompare");
    setWindowTitle("Compare Statistics Portal");
    auto button = [](QWidget* parent, const QString& name, const char* caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        return b;
    };
    auto label = [](QWidget* parent, const QString& name, const QString& text = QString()) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);  // file names and titles as named, "<b>" included
        return l;
    };

    // Stage 1
    framefiles = new QGroupBox(this);
    framefiles->setObjectName("framefiles");
    Label1 = label(framefiles, "Label1", "Choose at Least TWO Classes to Compare");
    Listfiles = new ListBox(framefiles);
    Listfiles->setObjectName("Listfiles");
    Listfiles->setSelectionMode(QAbstractItemView::MultiSelection);
    continue1 = button(framefiles, "continue1", "C&ontinue");
    exit[0] = button(framefiles, "exit0", "&Cancel");
    auto* l1 = new QVBoxLayout(framefiles);
    l1->addWidget(Label1);
    l1->addWidget(Listfiles);
    auto* b1 = new QHBoxLayout;
    b1->addWidget(continue1);
    b1->addWidget(exit[0]);
    l1->addLayout(b1);

    // Stage 2
    framegrades = new QGroupBox(this);
    framegrades->setObjectName("framegrades");
    auto* l2 = new QGridLayout(framegrades);
    for (int k = 0; k < 5; ++k) {
        Frame1[k] = new QGroupBox(framegrades);
        Frame1[k]->setObjectName(QStringLiteral("Frame1_%1").arg(k));
        labelclass[k] = label(Frame1[k], QStringLiteral("labelclass%1").arg(k));
        // A long path wraps (at blanks and folder separators) instead of widening the window.
        labelclass[k]->setWordWrap(true);
        labelclass[k]->setFixedWidth(labelclass[k]->fontMetrics().averageCharWidth() * 40);
        Combo1[k] = new QComboBox(Frame1[k]);
        Combo1[k]->setObjectName(QStringLiteral("Combo1_%1").arg(k));
        auto* fl = new QVBoxLayout(Frame1[k]);
        fl->addWidget(labelclass[k]);
        fl->addWidget(Combo1[k]);
        l2->addWidget(Frame1[k], k / 3, k % 3);
        Frame1[k]->hide();
    }
    continue2 = button(framegrades, "continue2", "C&ontinue");
    exit[1] = button(framegrades, "exit1", "&Cancel");
    l2->addWidget(continue2, 2, 0);
    l2->addWidget(exit[1], 2, 1);

    // Stage 3
    framestat = new QGroupBox(this);
    framestat->setObjectName("framestat");
    auto* l3 = new QGridLayout(framestat);
    for (int k = 0; k < 6; ++k) {
        panel[k] = new QGroupBox(framestat);
        panel[k]->setObjectName(QStringLiteral("panel%1").arg(k));
        auto* pl = new QVBoxLayout(panel[k]);
        const std::pair<std::array<QLabel*, 6>*, const char*> all[] = {
            {&class_, "class"},     {&present, "present"},     {&absent, "absent"},
            {&passed, "passed"},    {&failed, "failed"},       {&passedper, "passedper"},
            {&failedpre, "failedpre"}, {&lowest, "lowest"},    {&highest, "highest"},
            {&average, "average"},  {&std, "std"}};
        for (const auto& [arr, name] : all) {
            (*arr)[k] = label(panel[k], QStringLiteral("%1%2").arg(name).arg(k));
            pl->addWidget((*arr)[k]);
        }
        l3->addWidget(panel[k], k / 3, k % 3);
        panel[k]->hide();
    }
    continue3 = button(framestat, "continue3", "C&ontinue");
    exit[2] = button(framestat, "exit2", "&Cancel");
    l3->addWidget(continue3, 2, 0);
    l3->addWidget(exit[2], 2, 1);

    // Stage 4
    framegraph = new QGroupBox(this);
    framegraph->setObjectName("framegraph");
    graphpanel = new QGroupBox(framegraph);
    graphpanel->setObjectName("graphpanel");
    Graph1 = new Chart(graphpanel);
    Graph1->setObjectName("Graph1");
    // Wide enough for the nine range labels under the axis.
    Graph1->setMinimumSize(600, 320);
    (new QVBoxLayout(graphpanel))->addWidget(Graph1);
    dist = new QGroupBox(framegraph);
    dist->setObjectName("dist");
    table = label(dist, "table", "DISTRIBUTION OF GRADES");
    tablelabel = label(dist, "tablelabel");
    auto* dl = new QGridLayout(dist);
    dl->addWidget(table, 0, 0, 1, 7);
    dl->addWidget(tablelabel, 1, 0);
    for (int k = 0; k < 6; ++k) {
        grades[k] = label(dist, QStringLiteral("grades%1").arg(k));
        grades[k]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        dl->addWidget(grades[k], 1, k + 1);
        grades[k]->setVisible(k == 5);
    }
    tablelabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dl->setRowStretch(2, 1);  // the table keeps to the top of its frame
    auto* key = new QVBoxLayout;
    key->addSpacing(18);
    for (int k = 0; k < 5; ++k) {
        Image1[k] = label(framegraph, QStringLiteral("Image1_%1").arg(k));
        QPixmap px(15, 15);
        px.fill(swatches[k]);
        Image1[k]->setPixmap(px);
        Image1[k]->hide();
        key->addWidget(Image1[k]);
    }
    key->addStretch(1);
    openclasses = label(framegraph, "openclasses");
    openclass = label(framegraph, "openclass");
    linegr = button(framegraph, "linegr", "&Line Graph");
    bar = button(framegraph, "bar", "&Bar Graph");
    printdist = button(framegraph, "printdist", "Print &Dist.");
    printgr = button(framegraph, "printgr", "Print &Graph");
    continue_ = button(framegraph, "continue", "E&xit");
    auto* l4 = new QGridLayout(framegraph);
    l4->addWidget(graphpanel, 0, 0, 1, 3);
    l4->addWidget(dist, 0, 3);
    l4->addLayout(key, 1, 0);
    l4->addWidget(openclasses, 1, 1);
    l4->addWidget(openclass, 1, 2);
    auto* b4 = new QHBoxLayout;
    for (QPushButton* b : {linegr, bar, printdist, printgr, continue_}) {
        b4->addWidget(b);
    }
    l4->addLayout(b4, 2, 0, 1, 4);

    auto* lay = new QVBoxLayout(this);
    for (QGroupBox* f : {framefiles, framegrades, framestat, framegraph}) {
        lay->addWidget(f);
        f->setVisible(f == framefiles);
    }

    connect(continue1, &QPushButton::clicked, this, &frmcompare::continue1_Click);
    connect(continue2, &QPushButton::clicked, this, &frmcompare::continue2_Click);
    connect(continue3, &QPushButton::clicked, this, &frmcompare::continue3_Click);
    for (QPushButton* b : exit) {
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    }
    connect(linegr, &QPushButton::clicked, this, &frmcompare::linegr_Click);
    connect(bar, &QPushButton::clicked, this, &frmcompare::bar_Click);
    connect(printdist, &QPushButton::clicked, this, &frmcompare::printdist_Click);
    connect(printgr, &QPushButton::clicked, this, &frmcompare::printgr_Click);
    connect(continue_, &QPushButton::clicked, this, &frmcompare::continue_Click);

    // Load: one entry per open class.
    for (int s = 1; s <= maxopen; ++s) {
        if (classes[static_cast<std::size_t>(s)].inuse == 10) {
            listslot.push_back(s);
            Listfiles->AddItem(pathtext(listentry(classes[static_cast<std::size_t>(s)].filepath)), s);
        }
    }
    Listfiles->setFocus();  // the keyboard starts on the class list
    if (listslot.size() < 2) {
        MsgBox("You must first open at least two class files for comparison.", mb::Information,
               noteteacher);
    }
}

void frmcompare::continue1_Click()
{
    const QRect before = geometry();
    for (int k = 0; k < 5; ++k) {
        Frame1[k]->setTitle(QStringLiteral("Class ") + q(statnum(static_cast<long long>(k + 1))));
    }
    chosen.clear();
    for (int j = 0; j < Listfiles->ListCount(); ++j) {
        if (Listfiles->Selected(j) && chosen.size() < 5) {
            chosen.push_back({listslot[static_cast<std::size_t>(j)], 0});
        }
    }
    if (chosen.size() < 2) {
        chosen.clear();
        MsgBox("You must choose at least 2 classes to compare.", mb::Information, noteteacher);
        return;
    }
    framefiles->hide();
    framegrades->show();
    for (int i = 0; i < nchosen(); ++i) {
        const ClassRec& c = classes[static_cast<std::size_t>(chosen[static_cast<std::size_t>(i)].slot)];
        Frame1[i]->show();
        labelclass[i]->setText(wrappable(pathtext(c.filepath), labelclass[i]->fontMetrics(),
                                         labelclass[i]->maximumWidth()));
        // The frame may be wider than the label: its layout would ask for the height of the
        // path at the frame's width, a line short where the path only just wraps.
        labelclass[i]->setMinimumHeight(labelclass[i]->heightForWidth(labelclass[i]->maximumWidth()));
        Combo1[i]->clear();
        for (int k = 1; k <= c.ntitles && k < static_cast<int>(c.titles.size()); ++k) {
            Combo1[i]->addItem(q(std::string(trim(c.titles[static_cast<std::size_t>(k)].title))));
        }
        Combo1[i]->setCurrentIndex(0);
    }
    Combo1[0]->setFocus();
    refitonscreen(this, before);  // the stage at its own size, wholly on the screen
}

void frmcompare::continue2_Click()
{
    const QRect before = geometry();
    framegrades->hide();
    framestat->show();
    for (int i = 0; i < nchosen(); ++i) {
        chosen[static_cast<std::size_t>(i)].title = Combo1[i]->currentIndex() + 1;
        panel[i]->show();
    }
    CompareStats s = comparestats(chosen);
    auto fill = [this](int k, const PanelCaptions& p) {
        class_[k]->setText(p.cls);
        present[k]->setText(q(p.present));
        absent[k]->setText(q(p.absent));
        passed[k]->setText(q(p.passed));
        failed[k]->setText(q(p.failed));
        passedper[k]->setText(q(p.passedper));
        failedpre[k]->setText(q(p.failedpre));
        lowest[k]->setText(q(p.lowest));
        highest[k]->setText(q(p.highest));
        average[k]->setText(q(p.average));
        std[k]->setText(q(p.std));
    };
    for (std::size_t i = 0; i < s.panels.size(); ++i) {
        fill(static_cast<int>(i), s.panels[i]);
    }
    if (s.totalsfilled) {
        fill(5, s.totals);
    }
    panel[5]->show();
    continue3->setFocus();
    refitonscreen(this, before);  // the stage at its own size, wholly on the screen
}

void frmcompare::continue3_Click()
{
    const QRect before = geometry();
    framegraph->show();
    framestat->hide();
    for (int i = 0; i < nchosen(); ++i) {
        grades[i]->show();
        Image1[i]->show();
    }
    distribution = countdist(chosen);
    texts = maketable(chosen, distribution);
    tablelabel->setText(shown(texts.tablelabel));
    for (std::size_t i = 0; i < texts.grades.size(); ++i) {
        int k = i + 1 == texts.grades.size() ? 5 : static_cast<int>(i);
        grades[k]->setText(shown(texts.grades[i]));
    }
    openclasses->setText(shown(texts.openclasses));
    openclass->setText(shown(texts.openclass));
    linegr_Click();
    refitonscreen(this, before);  // the stage at its own size, wholly on the screen
}

void frmcompare::linegr_Click() { Graph1->setmodel(comparechart(ChartKind::Line, texts, distribution)); }
void frmcompare::bar_Click() { Graph1->setmodel(comparechart(ChartKind::Bar, texts, distribution)); }

void frmcompare::continue_Click()
{
    exitall_ = true;
    accept();
}

void frmcompare::printdist_Click()
{
    Printer& p = printer();
    previewing = 0;
    pagesetup(picpreview, false, static_cast<Integer>(std::lround(p.Width())),
              static_cast<Integer>(std::lround(p.Height())));
    const double oldsize = p.FontSize();
    p.setFontSize(10);
    p.Print(QString());
    if (p.failed()) {
        p.KillDoc();  // no printer and no file: nothing printed, nothing asked again
        p.setFontSize(oldsize);
        return;
    }
    p.TabOnLine(25);
    p.Print(" Statistics: Comparison");
    p.Print(QString());
    p.TabOnLine(14);
    p.Print("Distribution of Grades");
    p.Print(QString());
    const std::vector<std::string> names = fillranges();
    const double unit = p.TextWidth(q(names[9])) / 144.0;
    const Currency c0 = Currency::fromDouble(unit * (p.FontSize() < 10 ? 3.5 : 2.0));
    auto col = [&](int plus) { return static_cast<int>(roundeven(c0.toDouble() + plus)); };
    const int n = nchosen();
    auto count = [&](int i, int r) -> std::int64_t {
        return static_cast<std::size_t>(i - 1) < distribution.rangecount.size()
                   ? distribution.rangecount[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(r)]
                   : 0;
    };
    auto total = [&](int r) {
        return q(numtext(static_cast<long long>(distribution.rangetotal[static_cast<std::size_t>(r)])) + " ");
    };
    const double blank = p.TextWidth(QStringLiteral(" "));
    // The table's columns: the ranges, each class's counts, the totals. Each stands at its tab
    // column where the texts before it leave room (a range name wider than c0 columns moves the
    // counts on, on every row alike), and where the last would pass the right margin they move
    // left to end at it.
    std::vector<double> x = {0}, wide = {p.TextWidth("Range")};
    for (int r = 1; r <= 9; ++r) {
        wide[0] = std::max(wide[0], p.TextWidth(q(names[static_cast<std::size_t>(r)])));
    }
    for (int i = 1; i <= n; ++i) {
        x.push_back(p.tabx(col(5 * (i - 1))));
        double w = p.TextWidth(q(numtext(static_cast<long long>(i)) + " "));
        for (int r = 1; r <= 9; ++r) {
            w = std::max(w, p.TextWidth(q(statnum(count(i, r)))));
        }
        wide.push_back(w);
    }
    x.push_back(p.tabx(col(30)));
    wide.push_back(p.TextWidth("Total"));
    for (int r = 1; r <= 9; ++r) {
        wide.back() = std::max(wide.back(), p.TextWidth(total(r)));
    }
    fitcolumns(x, wide, pagewidth, blank);
    p.Print("Range", false);
    for (int i = 1; i <= n; ++i) {
        p.Column(x[static_cast<std::size_t>(i)]);
        p.Print(q(numtext(static_cast<long long>(i)) + " "), false);
    }
    p.Column(x.back());
    p.Print("Total");
    p.Print(QString());
    const double firstrow = p.CurrentY();
    for (int r = 1; r <= 9; ++r) {
        p.Print(q(names[static_cast<std::size_t>(10 - r)]), false);
        for (int i = 1; i <= n; ++i) {
            p.Column(x[static_cast<std::size_t>(i)]);
            p.Print(q(statnum(count(i, r))), false);
        }
        p.Print(QString());
    }
    // The totals go back to the first row: each stands on its range's line.
    p.setCurrentX(0);
    p.setCurrentY(firstrow);
    for (int r = 1; r <= 9; ++r) {
        p.Column(x.back());
        p.Print(total(r));
    }
    p.Print(QString());
    p.Print(QString());
    for (QLabel* list : {openclasses, openclass}) {
        for (const QString& line : caption(list).split('\n')) {
            p.Print(p.cut(line, 0, pagewidth));  // a long file name ends at the margin
        }
    }
    const std::array<QLabel*, 6>* rows[] = {&present, &absent, nullptr, &passed, &failed, nullptr,
                                            &passedper, &failedpre, nullptr, &lowest, &highest,
                                            &this->std, nullptr, &average};
    // The statistics' columns: class i at column 20 (i - 1), the totals at 20 n, each a blank past
    // the widest caption before it and ending inside the right margin. Where a font is so wide
    // that not all of them fit across the page, the columns go in blocks one under the other,
    // each block as many as fit, with its own heading line.
    const int cols = n + 1;
    std::vector<double> sx, swide;
    for (int i = 1; i <= cols; ++i) {
        const std::size_t k = i <= n ? static_cast<std::size_t>(i - 1) : 5;
        sx.push_back(i == 1 ? 0 : p.tabx(20 * (i - 1)));
        double w = p.TextWidth(i <= n ? q(numtext(static_cast<long long>(i)) + " ") : QStringLiteral("Total"));
        for (const auto* row : rows) {
            if (row) {
                w = std::max(w, p.TextWidth(caption((*row)[k])));
            }
        }
        swide.push_back(w);
    }
    for (int from = 0; from < cols;) {
        int to = from;  // the block's columns from..to-1: at least one
        double used = swide[static_cast<std::size_t>(from)];
        while (to + 1 < cols && used + blank + swide[static_cast<std::size_t>(to + 1)] <= pagewidth) {
            ++to;
            used += blank + swide[static_cast<std::size_t>(to)];
        }
        ++to;
        std::vector<double> x(sx.begin() + from, sx.begin() + to);
        std::vector<double> wide(swide.begin() + from, swide.begin() + to);
        for (double& v : x) {
            v -= sx[static_cast<std::size_t>(from)];
        }
        fitcolumns(x, wide, pagewidth, blank);
        // A block stands whole on a page: one that would pass the page's foot begins the next.
        const int lines = (from > 0 ? 1 : 0) + 2 + static_cast<int>(std::size(rows));
        if (p.CurrentY() + lines * p.TextHeight(QStringLiteral("A")) > pagebottom) {
            p.NewPage();
        } else if (from > 0) {
            p.Print(QString());
        }
        auto cell = [&](int i, const QString& text, bool last) {
            p.Column(x[static_cast<std::size_t>(i - from)]);
            p.Print(text, last);
        };
        for (int i = from; i < to; ++i) {
            const QString head = i < n ? q(numtext(static_cast<long long>(i + 1)) + " ") : QStringLiteral("Total");
            cell(i, head, i + 1 == to);
        }
        p.Print(QString());
        for (const auto* row : rows) {
            if (!row) {
                p.Print(QString());
                continue;
            }
            for (int i = from; i < to; ++i) {
                cell(i, caption((*row)[i < n ? static_cast<std::size_t>(i) : 5]), i + 1 == to);
            }
        }
        from = to;
    }
    p.EndDoc();
    p.setFontSize(oldsize);
    picpreview.Cls();
}

void frmcompare::printgr_Click()
{
    Printer& p = printer();
    QImage img = Graph1->picture();
    p.PaintPicture(img, p.Width() / 4, p.Height() / 4, p.Width() / 2, p.Height() / 3.5);
    p.EndDoc();
}

}  // namespace tw
