#include "core/dates.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/text.h"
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

// The marks some forms put beside a separator to keep the text's direction (U+200E, U+200F,
// U+061C), in UTF-8, and the '?' they become in a class file's bytes.
std::size_t directionmark(std::string_view text, std::size_t i)
{
    const std::string_view at = text.substr(i);
    if (at.starts_with("\xE2\x80\x8E") || at.starts_with("\xE2\x80\x8F")) {
        return 3;
    }
    return at.starts_with("\xD8\x9C") ? 2 : 0;
}

// Where the text the short-date form writes after a date's last part begins.
qsizetype endingat(const QString& shown)
{
    qsizetype end = shown.size();
    while (end > 0 && !shown.at(end - 1).isDigit()) {
        --end;
    }
    return end;
}

// What the short-date form writes after its last part (bg_BG's "г.", hu_HU's ".").
bool ownending(std::string_view rest)
{
    rest = trim(rest);
    if (rest.empty()) {
        return true;
    }
    const QString sample = QDate(2000, 11, 22).toString(shortdateformat());
    const QString own = sample.mid(endingat(sample)).trimmed();
    // As written (a title date), or in a class file's bytes: a letter it cannot hold turned
    // into '?' or left out (a term date's box keeps only what the file holds).
    QString kept;
    for (const QChar c : own) {
        if (inclass(c)) {
            kept += c;
        }
    }
    return !own.isEmpty() &&
           (rest == own.toStdString() || rest == toclass(own) || rest == toclass(kept.trimmed()));
}

}  // namespace

bool textdate(std::string_view text, Date& out)
{
    text = trim(text);
    std::array<int, 3> part{};
    std::array<int, 3> digits{};
    int n = 0;
    std::size_t i = 0;
    auto skipmarks = [&] {
        for (std::size_t m; (m = directionmark(text, i)) > 0;) {
            i += m;
        }
    };
    while (i < text.size() && n < 3) {
        skipmarks();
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
        skipmarks();
        if (n < 3 && i < text.size()) {
            // A separator, with the space some forms write after it ("31. 10. 1999").
            char sep = text[i];
            if (sep != '/' && sep != '-' && sep != '.' && sep != ' ') {
                return false;
            }
            ++i;
            while (i < text.size() && text[i] == ' ') {
                ++i;
            }
            if (i == text.size()) {
                return false;
            }
        }
    }
    // After the year or the day, only the form's own ending.
    if (!ownending(text.substr(i))) {
        return false;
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
    if (!date.isValid() || y < firstyear || y > lastyear) {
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

QString classdatetext(const QDate& d)
{
    QString t = d.toString(shortdateformat()).trimmed();
    t.remove(QChar(0x200E)).remove(QChar(0x200F)).remove(QChar(0x061C));
    if (!std::all_of(t.begin(), t.end(), inclass)) {
        t.truncate(endingat(t));
    }
    return t;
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
