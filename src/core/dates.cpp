#include "core/dates.h"

#include <QDate>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/records.h"
#include "core/text.h"
#include "platform/datetext.h"
#include "platform/locale.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
// Day numbers of 100-01-01 and of the day after 9999-12-31; a fraction is a time of that day.
const double firstday = static_cast<double>(QDate(100, 1, 1).toJulianDay() - epoch);
const double afterlast = static_cast<double>(QDate(10000, 1, 1).toJulianDay() - epoch);

}  // namespace

bool validdate(Date d)
{
    return d >= firstday && d < afterlast;  // false for NaN
}

QDate qdate(Date d)
{
    if (!validdate(d)) {
        return QDate();
    }
    return QDate::fromJulianDay(epoch + static_cast<qint64>(std::floor(d)));
}

namespace {

// Where the text the short-date form writes after a date's last part begins.
qsizetype endingat(const QString& shown)
{
    qsizetype end = shown.size();
    while (end > 0 && !shown.at(end - 1).isDigit()) {
        --end;
    }
    return end;
}

// A short date as a class file keeps it: without the unseen marks of the text's direction, and
// without the form's own text after the date where the file cannot hold its letters.
QString classform(QString t)
{
    t.removeIf(directionmark);
    if (!std::all_of(t.begin(), t.end(), inclass)) {
        t.truncate(endingat(t));
    }
    return t;
}

}  // namespace

QString classdate(std::string_view text)
{
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString t = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
        if (!utf8.hasError()) {
            return t;
        }
    }
    return fromclass(text);
}

namespace {

bool textdate(std::string_view text, Date& out, QStringView order)
{
    const std::optional<QDate> date = readdatetext(classdate(text), order);
    if (!date) {
        return false;
    }
    out = static_cast<Date>(date->toJulianDay() - epoch);
    return true;
}

bool dayfirst(QStringView order)
{
    const qsizetype d = order.indexOf(QLatin1Char('d'));
    return d >= 0 && d < order.indexOf(QLatin1Char('M'));
}

// Whether a date text, read in a day-first order, is a day and a month only month first.
bool onlymonthfirst(std::string_view text, QStringView order)
{
    const QString t = classdate(text);
    if (!readdatetext(t, order)) {
        return false;
    }
    const std::optional<DatePlaces> at = placedate(splitdatetext(t), order);
    return at && at->year != 0 && at->month < at->day;
}

}  // namespace

bool textdate(std::string_view text, Date& out)
{
    return textdate(text, out, userdateform().order);
}

QDate readdate(std::string_view text)
{
    Date d = 0;
    return textdate(text, d) ? qdate(d) : QDate();
}

ClassDates::ClassDates(const ClassRec& c) : order_(userdateform().order)
{
    if (!dayfirst(order_)) {
        return;
    }
    // The title dates decide: the teacher's own term dates of a class begun elsewhere (as the
    // program writes them) would otherwise turn every date of it.
    bool monthfirst = false;
    const int n = std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1);
    for (int t = 1; t <= n && !monthfirst; ++t) {
        monthfirst = onlymonthfirst(c.titles[static_cast<std::size_t>(t)].itemdate, order_);
    }
    if (monthfirst) {
        const qsizetype d = order_.indexOf(QLatin1Char('d')), m = order_.indexOf(QLatin1Char('M'));
        order_[d] = QLatin1Char('M');
        order_[m] = QLatin1Char('d');
        swapped_ = true;
    }
}

std::string ClassDates::text(const QDate& d) const
{
    // In the form such a class's dates stand in, so that a printout lists them alike.
    return swapped_ ? d.toString(QStringLiteral("M/d/yyyy")).toStdString() : toclass(classdatetext(d));
}

std::string ClassDates::text(Date d) const
{
    return text(qdate(d));
}

bool ClassDates::read(std::string_view text, Date& out) const
{
    return textdate(text, out, order_);
}

QDate ClassDates::date(std::string_view text) const
{
    Date d = 0;
    return read(text, d) ? qdate(d) : QDate();
}

Date dateof(int year, int month, int day)
{
    const QDate q(year, month, day);
    return q.isValid() ? static_cast<Date>(q.toJulianDay() - epoch) : 0;
}

void splitdate(Date d, int& year, int& month, int& day)
{
    qdate(d).getDate(&year, &month, &day);
}

int daysbetween(Date from, Date to)
{
    const double n = std::trunc(to - from);
    if (std::isnan(n)) {
        return 0;
    }
    return static_cast<int>(std::clamp(n, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

Date nextmonth(int year, int month)
{
    return month >= 12 ? dateof(year + 1, 1, 1) : dateof(year, month + 1, 1);
}

int weekday(Date d)
{
    const QDate q = qdate(d);
    return q.isValid() ? q.dayOfWeek() % 7 + 1 : 0;
}

QString shortdate(const QDate& d)
{
    return d.toString(shortdateformat()).trimmed();
}

QString classdatetext(const QDate& d)
{
    return classform(shortdate(d));
}

std::string shortdatetext(Date d)
{
    return toclass(classdatetext(qdate(d)));
}

std::string perioddatetext(Date d)
{
    return qdate(d).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

void stepmonth(int& month, int& year, int by)
{
    const int index = year * 12 + (month - 1) + by;
    year = index >= 0 ? index / 12 : (index - 11) / 12;
    month = index - year * 12 + 1;
}

}  // namespace tw
