// Bar, line and pie charts: a typed model of what is shown, drawn with Qt Charts, and the same
// model rendered to a picture for the printer.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/chartmodel.h"

namespace tw {

// Draws the model onto an image of the given size (white background).
QImage renderchart(const ChartModel& model, QSize size);


// The chart control of the portals: holds a model and redraws whenever it is set.
class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    const ChartModel& model() const { return model_; }
    void setmodel(const ChartModel& model);
    // The chart as drawn, as a picture for the printer (the widget's size, or 640 x 480 when it
    // has not been laid out).
    QImage picture() const;

private:
    void redraw();
    ChartModel model_;
    QWidget* view_ = nullptr;
};

}  // namespace tw
