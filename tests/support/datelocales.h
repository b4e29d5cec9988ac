// Shared by the date tests: locales whose short dates differ in order, separators and year
// digits, and day numbers worked out with Qt's calendar rather than the program's date code.
#pragma once

#include <QDate>
#include <QLocale>
#include <vector>

namespace twtest {

// de_DE and en_US have a two-digit year in their short date, en_GB and fr_FR day first with
// four digits, ja_JP year first; "C" spells the month.
inline std::vector<QLocale> datelocales()
{
    return {QLocale(QLocale::German, QLocale::Germany),
            QLocale(QLocale::English, QLocale::UnitedStates),
            QLocale(QLocale::English, QLocale::UnitedKingdom),
            QLocale(QLocale::French, QLocale::France),
            QLocale(QLocale::Japanese, QLocale::Japan),
            QLocale::c()};
}

// Days from 1899-12-30.
inline double daynumber(int year, int month, int day)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

}  // namespace twtest
