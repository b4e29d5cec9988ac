// A date text split into its parts, the one way every reader of dates here splits one: the date
// box reading what the teacher typed, the class's reader of stored dates, and the roll book's cut
// of the year. Each reader keeps its own rules on what the parts may be.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

namespace tw {

// The marks some forms put beside a separator to keep the text's direction (U+200E, U+200F,
// U+061C).
bool directionmark(QChar c);

// The parts of a short-date form in their order ('d', 'M', 'y') and the literal texts around
// them: before the first, between them, after the last.
struct DateForm {
    QString order;
    QStringList around;
};
DateForm dateform(const QString& format);
// The user's short date form (shortdateformat), read once until a test sets another locale.
const DateForm& userdateform();

// The runs of digits of a date text, the texts between them and the text around them. The
// marks some forms put beside a separator to keep the text's direction (U+200E, U+200F,
// U+061C), and the '?' such a mark became in a class file, are no part of those texts. It
// refers to the text split, which must outlive it.
struct DateSplit {
    struct Run {
        qsizetype start = 0, end = 0;  // where the run stands in the text split
        int digits = 0;
        int value = 0;  // its first nine digits
    };
    QStringView text;
    int count = 0;  // the runs found (only the first three are kept)
    std::array<Run, 3> runs{};
    qsizetype lastend = 0;  // where the last run found ends

    // The text before the first run, between run `gap` and the next, and after the last.
    QString before() const;
    QString between(int gap) const;
    QString after() const;
    // Whether there is nothing before the first run but blanks.
    bool nothingbefore() const;
    // Whether the text between run `gap` and the next is a separator: one of '/', '.', '-' with
    // blanks around it or not ("31. 10. 1999"), blanks alone, or `own`.
    bool separated(int gap, QStringView own = {}) const;
    // Whether the text after the last run is nothing, a separator ("4.7.2026.", "7/4/2026/"), or
    // one of `endings` (without their blanks).
    bool endsas(const QStringList& endings) const;
};
DateSplit splitdatetext(QStringView text);

// Which runs of a three-run date are its year, month and day.
struct DatePlaces {
    int year = 2, month = 0, day = 1;
};
// A run of three digits or more is the year, wherever it stands (two such runs: no date).
// Where every run has one or two digits, the year stands where `order` puts it if what is left
// there is a day and a month of that year (after a year first: the month, then the day; before
// a year last: in the order `order` gives them, or else in the other), else at the other end if
// they are there; a text that is no date either way keeps it where `order` puts it if a day and
// a month of a leap year are left there. After a year first come the month and the day; else
// the day and the month stand in the order `order` gives them, unless only the other order
// makes a day and a month of them.
std::optional<DatePlaces> placedate(const DateSplit& split, QStringView order);

// A date as a class keeps it, in any short form a locale writes: three runs of digits split by
// '/', '.', '-' or blanks (a blank after a separator or not), nothing before them, after them
// nothing, a separator or any locale's ending (localeendings); the direction marks, or the '?'
// they became, anywhere between. placedate finds the year, the month and the day (`order`, the
// teacher's form's, where in doubt); a two-digit year is 1930 to 2029. Nothing when that is no
// day of the years firstyear to lastyear.
std::optional<QDate> readdatetext(QStringView text, QStringView order);

// The texts Qt's locales write after a short date's last part (hu_HU's ".", bg_BG's "г."),
// without blanks and direction marks.
const QStringList& localeendings();

}  // namespace tw
