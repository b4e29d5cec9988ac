// The user's locale: the short-date order and the names of months and weekdays.
#pragma once

#include <QLocale>
#include <QString>

namespace tw {

// The user's locale (or the one a test set).
QLocale userlocale();

// The user's decimal sign as one 8-bit character ('.' when it is anything wider).
char decimalpoint();

// The short date form the program writes dates in (Qt's letters: d, M, y), always numeric: the
// user's own with a four-digit year, so that every date reads back as the same day.
QString shortdateformat();
// The user's short date format as the system gives it (or as a test set it), always numeric; it
// may have a two-digit year, which shortdateformat widens.
QString systemshortdateformat();
// Its first character in upper case: 'D' day first, 'M' month first, 'Y' year first (or
// whatever other character the format begins with).
QChar shortdateorder();

// The year a date written or typed with a one- or two-digit year means: 30 to 99 are 1930 to
// 1999, 0 to 29 are 2000 to 2029.
int fullyear(int shortyear);
// The years a date may hold: those the class's date reader reads back, and a date box takes.
constexpr int firstyear = 100;
constexpr int lastyear = 9999;

// Month 1..12 and weekday 1..7 (1 = Sunday) names in the user's language, or in a locale's; a
// month's name as it stands alone ("сентябрь", not the "сентября" of a date).
QString monthname(int month, bool abbreviated = false);
QString weekdayname(int weekday, bool abbreviated = false);
QString monthname(const QLocale& locale, int month, QLocale::FormatType form);
QString weekdayname(const QLocale& locale, int weekday, QLocale::FormatType form);

// Tests: replace the user's locale and/or only its short date format. An empty format means
// "the locale's own"; resetuserlocale() goes back to the system's locale.
void setuserlocale(const QLocale& locale);
void setshortdateformat(const QString& format);
void resetuserlocale();

}  // namespace tw
