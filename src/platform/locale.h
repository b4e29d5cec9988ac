// The user's locale: the short-date order and the names of months and weekdays.
#pragma once

#include <QLocale>
#include <QString>

namespace tw {

// The user's locale (or the one a test set).
QLocale userlocale();

// The user's short date format (Qt's letters: d, M, y), always numeric.
QString shortdateformat();
// Its first character in upper case: 'D' day first, 'M' month first, 'Y' year first (or
// whatever other character the format begins with).
QChar shortdateorder();

// Month 1..12 and weekday 1..7 (1 = Sunday) names in the user's language.
QString monthname(int month, bool abbreviated = false);
QString weekdayname(int weekday, bool abbreviated = false);

// Tests: replace the user's locale and/or only its short date format. An empty format means
// "the locale's own"; resetuserlocale() goes back to the system's locale.
void setuserlocale(const QLocale& locale);
void setshortdateformat(const QString& format);
void resetuserlocale();

}  // namespace tw
