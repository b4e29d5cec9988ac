#include "mainwindow/termdate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "platform/datebox.h"
#include "platform/locale.h"
#include "platform/textguard.h"

namespace tw {

QString termdatetext(const QDate& d)
{
    return d.toString(shortdateformat()).trimmed();
}

QDate termdatefrom(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return {};
    }
    QDate d = QDate::fromString(t, shortdateformat());
    if (!d.isValid()) {
        // A two-digit year as the system's short form wrote it before: this century.
        d = QDate::fromString(t, systemshortdateformat());
        if (d.isValid() && d.year() < 2000) {
            d = d.addYears(100);
        }
    }
    return d;
}

TermDate::TermDate(QWidget* box, const QString& textname, const QString& pickername)
    : QObject(box)
{
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    text_ = new QLineEdit(box);
    text_->setObjectName(textname);
    text_->setMaxLength(15);
    guardtext(text_);
    picker_ = new DateBox(QDate::currentDate(), box);
    picker_->setObjectName(pickername);
    picker_->setDisplayFormat(shortdateformat());
    picker_->hide();
    layout->addWidget(text_);
    layout->addWidget(picker_);
    text_->installEventFilter(this);
    picker_->installEventFilter(this);
    if (QLineEdit* inner = picker_->findChild<QLineEdit*>()) {
        inner->installEventFilter(this);
    }
    connect(picker_, &QDateEdit::dateChanged, this, [this] {
        if (!filling_) {
            takedate();
        }
    });
}

void TermDate::show(const QString& stored)
{
    filling_ = true;
    picker_->setDate(QDate::currentDate());
    QString t = stored;
    while (t.endsWith(QLatin1Char(' '))) {
        t.chop(1);
    }
    text_->setText(t);
    QDate d = termdatefrom(t);
    if (d.isValid()) {
        picker_->setDate(d);
        text_->hide();
        picker_->show();
        if (label_) {
            label_->setBuddy(picker_);
        }
    }
    filling_ = false;
}

void TermDate::setlabel(QLabel* label)
{
    label_ = label;
    label_->setBuddy(text_->isHidden() ? static_cast<QWidget*>(picker_) : text_);
}

QString TermDate::value() const { return text_->text(); }

void TermDate::topicker()
{
    // The picker takes the focus before the box hides, or hiding would pass the focus on to
    // the next box (the other term date).
    picker_->show();
    picker_->setFocus(Qt::OtherFocusReason);
    text_->hide();
    if (label_) {
        label_->setBuddy(picker_);
    }
    emit entered();
}

void TermDate::takedate()
{
    text_->setText(termdatetext(picker_->date()));
    emit worked();
}

bool TermDate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_) {
        if (event->type() == QEvent::FocusIn && text_->isVisible()) {
            topicker();
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Moving on from the picker is not working in it.
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape &&
            key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Alt &&
            key != Qt::Key_Shift && key != Qt::Key_Control) {
            takedate();
        }
        break;
    }
    case QEvent::MouseButtonPress:
        takedate();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace tw
