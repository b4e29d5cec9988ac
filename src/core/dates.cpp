#include "core/dates.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/text.h"
#include "platform/locale.h"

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

bool textdate(std::string_view text, Date& out)
{
    text = trim(text);
    std::array<int, 3> part{};
    std::array<int, 3> digits{};
    int n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (n == 3) {
            return false;
        }
        int v = 0, d = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (++d > 4) {
                return false;
            }
            v = v * 10 + (text[i] - '0');
            ++i;
        }
        if (d == 0) {
            return false;
        }
        part[n] = v;
        digits[n] = d;
        ++n;
        if (i < text.size()) {
            char sep = text[i];
            if (sep != '/' && sep != '-' && sep != '.') {
                return false;
            }
            ++i;
            if (i == text.size()) {
                return false;
            }
        }
    }
    if (n != 3) {
        return false;
    }
    int y, m, d;
    int ydigits;
    if (digits[0] == 4 || shortdateorder() == QLatin1Char('Y')) {
        y = part[0]; m = part[1]; d = part[2]; ydigits = digits[0];
    } else if (shortdateorder() == QLatin1Char('D')) {
        d = part[0]; m = part[1]; y = part[2]; ydigits = digits[2];
    } else {
        m = part[0]; d = part[1]; y = part[2]; ydigits = digits[2];
    }
    if (ydigits <= 2) {
        y = fullyear(y);
    } else if (ydigits == 3) {
        return false;
    }
    QDate date(y, m, d);
    if (!date.isValid() || y < 100) {
        return false;
    }
    out = static_cast<Date>(date.toJulianDay() - epoch);
    return true;
}

QDate readdate(std::string_view text)
{
    Date d = 0;
    return textdate(text, d) ? qdate(d) : QDate();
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

std::string shortdatetext(Date d)
{
    return qdate(d).toString(shortdateformat()).toStdString();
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
