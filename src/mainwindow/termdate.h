// A term date entered as a text box that turns into a date picker in the same place once the
// teacher goes into it (the class information portal and the wizard share it).
#pragma once

#include <QDate>
#include <QObject>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;

namespace tw {

// Term dates are written in the user's short date form, with its four-digit year
// (shortdateformat), so a stored date reads back in the right century.
QString termdatetext(const QDate& d);
// The date a stored text names, or an invalid date when it names none.
QDate termdatefrom(const QString& text);

class TermDate : public QObject {
    Q_OBJECT
public:
    // Makes the text box `textname` and the picker `pickername` (hidden) inside `box`.
    TermDate(QWidget* box, const QString& textname, const QString& pickername);

    QLineEdit* text() const { return text_; }
    QDateEdit* picker() const { return picker_; }

    // The label whose shortcut goes to whichever of the two is shown.
    void setlabel(QLabel* label);

    // Shows a stored date: in the picker when it names a date, else as text in the box.
    void show(const QString& stored);
    // The date as it will be stored: the box's text, which the picker fills only when the
    // teacher works in it, so a date never set stays empty.
    QString value() const;

signals:
    void entered();  // the teacher went into the box (the picker took its place)
    void worked();   // the teacher worked in the picker

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void topicker();
    void takedate();

    QLineEdit* text_;
    QDateEdit* picker_;
    QLabel* label_ = nullptr;
    bool filling_ = false;
};

}  // namespace tw
