// What a chart shows, as plain data: kind, title, point labels, legends and data sets. Logic
// builds it without a window; platform/chart.h draws it.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace tw {

enum class ChartKind { Bar, Line, Pie };

struct ChartSet {
    QString name;                // legend entry of the set (may be empty)
    std::vector<double> values;  // one per point
    bool operator==(const ChartSet&) const = default;
};

struct ChartModel {
    ChartKind kind = ChartKind::Bar;
    QString title;                 // above the chart
    QString rangetitle;            // along the axis of the points
    QString valuetitle;            // along the axis of the values
    std::vector<QString> labels;   // point labels (bars, lines)
    std::vector<QString> legends;  // slice legends (pie)
    std::vector<ChartSet> sets;    // a pie shows the first set
    std::vector<QColor> colors;    // colour of set i (bars, lines); default colours when empty
    int points() const;            // points of the longest set
    bool operator==(const ChartModel&) const = default;
};

}  // namespace tw
