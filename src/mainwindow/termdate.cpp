#include "mainwindow/termdate.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/dates.h"
#include "platform/datebox.h"
#include "platform/keylocks.h"
#include "platform/locale.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"

namespace tw {

QString termdatetext(const QDate& d)
{
    return classdatetext(d);
}

TermDate::TermDate(QWidget* box, const QString& textname, const QString& pickername, int limit)
    : QObject(box)
{
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    text_ = new QLineEdit(box);
    text_->setObjectName(textname);
    text_->setMaxLength(limit);
    guardtext(text_);
    picker_ = new DateBox(QDate::currentDate(), box);
    picker_->setObjectName(pickername);
    picker_->hide();
    layout->addWidget(text_);
    layout->addWidget(picker_);
    text_->installEventFilter(this);
    picker_->installEventFilter(this);
    connect(picker_, &DateBox::dateChanged, this, [this](const QDate& d) {
        if (!filling_) {
            takedate(d);
        }
    });
    // A date typed is a date set, even the one shown; a text refused and put back is none.
    connect(picker_, &DateBox::taken, this, [this](const QDate& d) { takedate(d); });
    // A day chosen in the calendar is picked even when it is the day already shown.
    QCalendarWidget* calendar = picker_->calendarWidget();
    connect(calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) { takedate(d); });
    connect(calendar, &QCalendarWidget::activated, this, [this](const QDate& d) { takedate(d); });
}

DateBox* TermDate::picker() const { return picker_; }

void TermDate::show(const QString& stored)
{
    fill(stored, nullptr);
}

void TermDate::show(const QString& stored, const ClassDates& dates)
{
    fill(stored, &dates);
}

void TermDate::fill(const QString& stored, const ClassDates* dates)
{
    dates_.reset();
    if (dates) {
        dates_ = *dates;
    }
    filling_ = true;
    passing_ = false;
    picker_->setDate(QDate::currentDate());
    QString t = stored;
    while (t.endsWith(QLatin1Char(' '))) {
        t.chop(1);
    }
    text_->setText(t);
    const QDate d = dates_ ? dates_->date(toclass(t)) : readdate(toclass(t));
    if (d.isValid()) {
        picker_->setDate(d);
        picker_->show();
        text_->hide();
    } else {
        totext();
    }
    if (label_) {
        label_->setBuddy(d.isValid() ? static_cast<QWidget*>(picker_) : text_);
    }
    filling_ = false;
}

void TermDate::setlabel(QLabel* label)
{
    label_ = label;
    label_->setBuddy(text_->isHidden() ? static_cast<QWidget*>(picker_) : text_);
}

QString TermDate::value() const { return text_->text(); }

void TermDate::topicker(Qt::FocusReason reason)
{
    // The picker takes the focus before the box hides, or hiding would pass the focus on to
    // the next box (the other term date).
    filling_ = true;
    picker_->setDate(QDate::currentDate());
    filling_ = false;
    passing_ = true;
    picker_->show();
    // The click landed on the text box, so the picker never sees it: a way in like any other,
    // the whole text selected.
    picker_->setFocus(reason == Qt::MouseFocusReason ? Qt::OtherFocusReason : reason);
    text_->hide();
    if (label_) {
        label_->setBuddy(picker_);
    }
}

void TermDate::totext()
{
    passing_ = false;
    text_->show();
    picker_->hide();
    if (label_) {
        label_->setBuddy(text_);
    }
}

void TermDate::takedate(const QDate& d)
{
    passing_ = false;
    text_->setText(dates_ ? fromclass(dates_->text(d)) : termdatetext(d));
    emit worked();
}

bool TermDate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_) {
        if (event->type() == QEvent::FocusIn && text_->isVisible()) {
            topicker(static_cast<QFocusEvent*>(event)->reason());
            // The picker has the keyboard now: the box must not go on to take this focus for
            // itself, or it would blink a text cursor from then on, shown again without the
            // keyboard once the picker is passed over.
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Passed through without a date set: the stored text shows again, as it will be kept.
        // A text typed stays for the picker to read (a refused one keeps the keyboard there).
        if (passing_ && !picker_->pending() && !awayandback(static_cast<QFocusEvent*>(event)->reason())) {
            totext();
        }
    }
    return false;
}

}  // namespace tw
