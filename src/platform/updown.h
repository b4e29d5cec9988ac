// The spinner: a pair of arrows that step a value by its step within its range, the value shown
// by the window beside it. It takes no typing and no keyboard, so Tab passes it by.
#pragma once

#include <QWidget>

class QToolButton;

namespace tw {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int value() const { return value_; }
    // Kept within the range; valueChanged when it changes.
    void setValue(int value);
    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    void setSingleStep(int step) { step_ = step; }
    int singleStep() const { return step_; }
    void stepUp() { setValue(value_ + step_); }
    void stepDown() { setValue(value_ - step_); }

    QToolButton* up = nullptr;
    QToolButton* down = nullptr;

signals:
    void valueChanged(int value);

private:
    int value_ = 0;
    int min_ = 0;
    int max_ = 100;
    int step_ = 1;
};

}  // namespace tw
