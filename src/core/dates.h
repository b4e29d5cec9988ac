// The class's dates: texts typed as dates read back as dates, calendar days and months, and the
// texts dates are written in.
#pragma once

#include <QDate>
#include <string>
#include <string_view>

#include "core/types.h"

namespace tw {

struct ClassRec;

// Reads a class's date text (classdate) in any short form a locale writes (readdatetext): a
// separator with a blank after it or not, one after the year, any locale's own ending (hu_HU's
// ".", bg_BG's "г."), the marks of the text's direction or the '?' they became. A year of three
// or four digits stands first or last; a two-digit year stands where the user's form puts it
// if a day and a month are left there (before a year last in either order, after a year first
// month then day), else at the other end; the day and the month in the user's order where that
// is in doubt; a two-digit year is 1930 to 2029. False, and `out`
// untouched, when the text is not a valid date (years 100 to 9999).
bool textdate(std::string_view text, Date& out);
// A class's date text as letters: windows-1252, or UTF-8 where an older save wrote a form's own
// letters so (bg_BG's "г.", the direction marks).
QString classdate(std::string_view text);
// The same reading as a calendar day: the null QDate when the text names none.
QDate readdate(std::string_view text);

// A class's dates (its term and title dates) read in one order, so that a class written under
// another form never reads some of its dates one way and some the other: month first where one
// of its title dates is a day and a month only that way (`9/19/2025` under a day-first form),
// else the teacher's order. A text that is a date only in the other order still reads so. A date the
// program writes into the class is written so that it reads back the same: the teacher's short
// date, or in a class read month first as its dates stand (month/day/year).
class ClassDates {
public:
    explicit ClassDates(const ClassRec& c);
    bool read(std::string_view text, Date& out) const;
    QDate date(std::string_view text) const;
    std::string text(const QDate& d) const;
    std::string text(Date d) const;
    // The order of day, month and year ('d', 'M', 'y') where a date is in doubt.
    const QString& order() const { return order_; }

private:
    QString order_;
    bool swapped_ = false;  // month first against the teacher's day-first form
};

// Moves a month by `by` months (either way), the year following across January and December.
void stepmonth(int& month, int& year, int by);
inline void stepmonth(Integer& month, Integer& year, int by)
{
    int m = month, y = year;
    stepmonth(m, y, by);
    month = static_cast<Integer>(m);
    year = static_cast<Integer>(y);
}

// Whether a date value is a day of years 100 to 9999, the days a class file can hold. NaN,
// infinities and anything outside are not.
bool validdate(Date d);

// Calendar days as the class keeps them (whole days from 1899-12-30). Every conversion below is
// defined for any double: a value that is no valid date is the null QDate, splits into 0/0/0,
// has weekday 0 and an empty text; an impossible day given to dateof() is the empty date 0.
QDate qdate(Date d);
Date dateof(int year, int month, int day);
void splitdate(Date d, int& year, int& month, int& day);
// Whole days from `from` to `to`, toward zero, held within the int range; 0 when either is NaN.
int daysbetween(Date from, Date to);
// The first day of the month after (year, month).
Date nextmonth(int year, int month);
// The day of the week of a date, 1 = Sunday to 7 = Saturday.
int weekday(Date d);
// A date as the user's short date (term dates and the dates the reports list), and in the one
// fixed form of the summary periods' dates, which reads back the same in every locale.
std::string shortdatetext(Date d);
std::string perioddatetext(Date d);
// The user's short date, whole: the form's own text and marks kept (a letter's date).
QString shortdate(const QDate& d);
// The user's short date as a class file keeps it: without the unseen marks of the text's
// direction, and without the form's own text after the date where the file cannot hold its
// letters (bg_BG's "г."), so no letter is lost on the way and the date reads back.
QString classdatetext(const QDate& d);

}  // namespace tw
