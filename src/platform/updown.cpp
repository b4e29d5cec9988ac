/*
 * Builds the spinner's two stacked, auto-repeating arrow buttons and keeps the value clamped to
 * the range; every step goes through setValue, which emits valueChanged only on a real change.
 */
#include "platform/updown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace tw {

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    const int h = fontMetrics().height() / 2 + 4;
    for (auto [button, arrow, name] : {std::tuple{&up, Qt::UpArrow, "up"}, std::tuple{&down, Qt::DownArrow, "down"}}) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(arrow);
        b->setAutoRepeat(true);  // held down, it goes on stepping
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(fontMetrics().height() + 6, h);
        lay->addWidget(b);
        *button = b;
    }
    connect(up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setValue(int value)
{
    value = std::clamp(value, min_, max_);
    if (value != value_) {
        value_ = value;
        emit valueChanged(value_);
    }
}

void UpDown::setRange(int minimum, int maximum)
{
    min_ = minimum;
    // A maximum below the minimum is raised to it, as std::clamp needs low not above high; a value
    // of 50 under setRange(0, 10) then becomes 10 and signals.
    max_ = std::max(minimum, maximum);
    setValue(value_);
}

}  // namespace tw
