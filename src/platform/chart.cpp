/*
 * Turns a ChartModel into a Qt Charts chart, used both on screen and for printing. buildchart
 * makes a new QChart from the model: a pie from the first set only, or bars or lines over a
 * category axis with a whole-number value axis. Every title, name and label is passed through
 * astyped first. The Chart widget keeps a copy of its model and builds a fresh chart into its view
 * whenever the model is set. renderchart builds its own chart in a temporary scene and paints it
 * onto a white image.
 */
#include "platform/chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace tw {

// The longest set's length, so shorter sets leave later points empty; with no sets, or only empty
// ones, the result is 0.
int ChartModel::points() const
{
    std::size_t n = 0;
    for (const ChartSet& s : sets) {
        n = std::max(n, s.values.size());
    }
    return static_cast<int>(n);
}

namespace {

QColor setcolor(const ChartModel& m, std::size_t i)
{
    static const QColor defaults[] = {Qt::blue, Qt::green, Qt::cyan, Qt::red, Qt::magenta};
    // Given colours come first; after them the five defaults repeat, so set 7 with two given
    // colours gets defaults[7 % 5], cyan.
    if (i < m.colors.size()) {
        return m.colors[i];
    }
    return defaults[i % 5];
}

// The chart reads every text it shows as markup: a title or a name is given as its markup, so
// that it shows as typed ("Économie & <Co>", two blanks kept).
QString astyped(const QString& text)
{
    QString out = text.toHtmlEscaped();
    // In each run of blanks every second one becomes &nbsp;, so no two plain blanks stay side by
    // side for the markup to collapse: four blanks become blank, &nbsp;, blank, &nbsp;.
    for (qsizetype i = out.indexOf(QLatin1String("  ")); i >= 0; i = out.indexOf(QLatin1String("  "), i)) {
        out.replace(i + 1, 1, QStringLiteral("&nbsp;"));
    }
    // A leading blank would be dropped by the markup, so it becomes &nbsp; too.
    if (out.startsWith(QLatin1Char(' '))) {
        out.replace(0, 1, QStringLiteral("&nbsp;"));
    }
    return out;
}

// A new QChart showing the model; the caller owns it.
QChart* buildchart(const ChartModel& m)
{
    auto* chart = new QChart;
    chart->setTitle(astyped(m.title));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(Qt::white);
    const int n = m.points();
    if (m.kind == ChartKind::Pie) {
        auto* pie = new QPieSeries;
        if (!m.sets.empty()) {
            const ChartSet& s = m.sets.front();
            for (std::size_t i = 0; i < s.values.size(); ++i) {
                // Slices without a legend are numbered from 1.
                QString legend = i < m.legends.size() ? m.legends[i] : QString::number(i + 1);
                QPieSlice* slice = pie->append(astyped(legend), s.values[i]);
                // Hues are spread evenly around the wheel: four slices get 0, 90, 180 and 270.
                slice->setColor(QColor::fromHsv(static_cast<int>(i * 360 / std::max<std::size_t>(s.values.size(), 1)), 160, 230));
                // A zero slice has no area, so its label is hidden.
                slice->setLabelVisible(s.values[i] > 0);
            }
        }
        chart->addSeries(pie);
        chart->legend()->setVisible(true);
        chart->legend()->setAlignment(Qt::AlignRight);
        return chart;
    }
    QStringList cats;
    for (int i = 0; i < n; ++i) {
        // One category for each point of the longest set; a missing label becomes the point's
        // number from 1.
        cats << astyped(static_cast<std::size_t>(i) < m.labels.size() ? m.labels[i] : QString::number(i + 1));
    }
    auto* xaxis = new QBarCategoryAxis;
    xaxis->append(cats);
    xaxis->setTitleText(astyped(m.rangetitle));
    QFont small = xaxis->labelsFont();
    // One point smaller than the axis's own font, but never below 6.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
    xaxis->setLabelsFont(small);
    auto* yaxis = new QValueAxis;
    yaxis->setTitleText(astyped(m.valuetitle));
    yaxis->setLabelFormat("%d");
    double top = 0;
    for (const ChartSet& s : m.sets) {
        for (double v : s.values) {
            top = std::max(top, v);
        }
    }
    // Counts are whole numbers: a tick on every whole number while they are few.
    const double ymax = std::max(1.0, std::ceil(top));
    if (ymax <= 10) {
        yaxis->setRange(0, ymax + 1);
        yaxis->setTickCount(static_cast<int>(ymax) + 2);
    } else {
        yaxis->setRange(0, ymax * 1.1);
        yaxis->applyNiceNumbers();
    }
    chart->addAxis(xaxis, Qt::AlignBottom);
    chart->addAxis(yaxis, Qt::AlignLeft);
    if (m.kind == ChartKind::Bar) {
        auto* bars = new QBarSeries;
        for (std::size_t k = 0; k < m.sets.size(); ++k) {
            auto* set = new QBarSet(astyped(m.sets[k].name));
            for (double v : m.sets[k].values) {
                *set << v;
            }
            set->setColor(setcolor(m, k));
            bars->append(set);
        }
        chart->addSeries(bars);
        bars->attachAxis(xaxis);
        bars->attachAxis(yaxis);
    } else {
        // Lines run over the category axis: point i sits at category i.
        for (std::size_t k = 0; k < m.sets.size(); ++k) {
            auto* line = new QLineSeries;
            line->setName(astyped(m.sets[k].name));
            for (std::size_t i = 0; i < m.sets[k].values.size(); ++i) {
                // The x value is the category's index, so the points line up with the bar labels.
                line->append(static_cast<double>(i), m.sets[k].values[i]);
            }
            QPen pen(setcolor(m, k));
            pen.setWidth(2);
            line->setPen(pen);
            line->setPointsVisible(true);
            chart->addSeries(line);
            line->attachAxis(xaxis);
            line->attachAxis(yaxis);
        }
    }
    // The legend shows only when some set has a name.
    bool named = std::any_of(m.sets.begin(), m.sets.end(), [](const ChartSet& s) { return !s.name.isEmpty(); });
    chart->legend()->setVisible(named);
    return chart;
}

}  // namespace

QImage renderchart(const ChartModel& model, QSize size)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QGraphicsScene scene;
    QChart* chart = buildchart(model);
    scene.addItem(chart);  // the scene owns it
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The whole scene rectangle is drawn onto the whole image.
    scene.render(&p, QRectF(QPointF(0, 0), QSizeF(size)), scene.sceneRect());
    p.end();
    return img;
}

Chart::Chart(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* view = new QChartView(this);
    view->setRenderHint(QPainter::Antialiasing);
    // A chart takes nothing typed: Tab passes it by and no window opens with the keyboard on it.
    view->setFocusPolicy(Qt::NoFocus);
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(view);
    view_ = view;
    // The empty model is drawn at once, so the view shows a blank chart with axes.
    redraw();
}

Chart::~Chart() = default;

void Chart::setmodel(const ChartModel& model)
{
    model_ = model;
    redraw();
}

void Chart::redraw()
{
    // view_ is only ever the QChartView made in the constructor, so the cast holds.
    auto* view = static_cast<QChartView*>(view_);
    QChart* old = view->chart();
    view->setChart(buildchart(model_));
    // The view lets go of the previous chart without deleting it, so it is deleted here, after the
    // new one is in place.
    delete old;
}

QImage Chart::picture() const
{
    QSize s = size();
    // A widget smaller than 50 pixels either way, or one never created, prints at 640 x 480
    // instead.
    if (s.width() < 50 || s.height() < 50 || !testAttribute(Qt::WA_WState_Created)) {
        s = QSize(640, 480);
    }
    return renderchart(model_, s);
}

}  // namespace tw
