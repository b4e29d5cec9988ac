// What a chart control shows the teacher: the plain text of every title, axis title, label and
// legend entry drawn in its scene, markup read as the chart reads it.
#pragma once

#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStringList>

#include "platform/chart.h"

namespace twtest {

inline QStringList charttexts(const tw::Chart* chart)
{
    QStringList out;
    const auto* view = chart->findChild<QChartView*>();
    if (!view || !view->scene()) {
        return out;
    }
    for (const QGraphicsItem* item : view->scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item)) {
            if (text->isVisible()) {
                out << text->toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
            }
        }
    }
    return out;
}

}  // namespace twtest
