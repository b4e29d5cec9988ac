// A stored date shown as a text box that turns into a date picker in the same place once the
// teacher goes into it (the term dates of the class information portal and the wizard, a
// title's date in the title editor); a click there is a way in like Tab, the date shown
// selected whole. Only a date the teacher picks, or types and the picker reads, replaces the
// stored text: passing through the picker, or a text refused there, leaves the text as it was.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <optional>

#include "core/dates.h"
#include "platform/datebox.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace tw {

// Term dates are written in the user's short date form, with its four-digit year
// (shortdateformat), so a stored date reads back in the right century.
QString termdatetext(const QDate& d);

class TermDate : public QObject {
    Q_OBJECT
public:
    // Makes the text box `textname` (taking at most `limit` characters, the stored field's) and
    // the picker `pickername` (hidden) inside `box`.
    TermDate(QWidget* box, const QString& textname, const QString& pickername, int limit = 15);

    QLineEdit* text() const { return text_; }
    DateBox* picker() const;

    // The label whose shortcut goes to whichever of the two is shown.
    void setlabel(QLabel* label);

    // Shows a stored date: in the picker when the date reader (the reports') reads it, else as
    // text in the box (a text no reader can read, or no date at all).
    void show(const QString& stored);
    // The same for a date of a class, read in the one order of the class's dates; a date picked
    // is then written in that order too.
    void show(const QString& stored, const ClassDates& dates);
    // The date as it will be stored: the box's text, which the picker fills only when the
    // teacher picks or types a date, so a date never set stays as it was.
    QString value() const;

signals:
    void worked();  // the teacher picked or typed a date

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const QString& stored, const ClassDates* dates);
    void topicker(Qt::FocusReason reason);
    void totext();
    void takedate(const QDate& d);

    QLineEdit* text_;
    DateBox* picker_;
    QLabel* label_ = nullptr;
    bool filling_ = false;
    // The picker stands in for the text box and the teacher has not set a date in it yet.
    bool passing_ = false;
    // The order of the class's dates the stored date was shown in; none: the teacher's.
    std::optional<ClassDates> dates_;
};

}  // namespace tw
