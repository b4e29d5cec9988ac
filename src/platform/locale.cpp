#include "platform/locale.h"

#include <optional>

namespace tw {

namespace {

std::optional<QLocale>& localeoverride()
{
    static std::optional<QLocale> l;
    return l;
}

QString& formatoverride()
{
    static QString f;
    return f;
}

// The short date form as last worked out, until a test sets another locale or form: the date
// readers ask for it for every date they read.
std::optional<QString>& formatcache()
{
    static std::optional<QString> f;
    return f;
}

}  // namespace

QLocale userlocale()
{
    return localeoverride() ? *localeoverride() : QLocale::system();
}

char decimalpoint()
{
    const QString sep = userlocale().decimalPoint();
    return sep.size() == 1 && sep.at(0).unicode() < 128 ? sep.at(0).toLatin1() : '.';
}

QString systemshortdateformat()
{
    if (!formatoverride().isEmpty()) {
        return formatoverride();
    }
    // The system's short date is numeric everywhere but in a locale that spells the month (the
    // "C" locale's "d MMM yyyy"): there the numeric form every date reader here understands.
    const QString f = userlocale().dateFormat(QLocale::ShortFormat);
    return f.contains(QLatin1String("MMM")) ? QStringLiteral("M/d/yyyy") : f;
}

QString shortdateformat()
{
    if (formatcache()) {
        return *formatcache();
    }
    // A two-digit year ("15.12.26") cannot tell 2030 from 1930: widen it. Text in quotes is
    // literal ("''" is a quote), so a "yy" there stays.
    const QString f = systemshortdateformat();
    QString out;
    out.reserve(f.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar ch = f.at(i);
        if (ch == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && ch == QLatin1Char('y')) {
            qsizetype n = 0;
            while (i + n < f.size() && f.at(i + n) == QLatin1Char('y')) {
                ++n;
            }
            out += n == 2 ? QStringLiteral("yyyy") : f.mid(i, n);
            i += n;
            continue;
        }
        out += ch;
        ++i;
    }
    formatcache() = out;
    return out;
}

QChar shortdateorder()
{
    QString f = systemshortdateformat();  // widening the year keeps the first letter
    return f.isEmpty() ? QChar() : f.at(0).toUpper();
}

int fullyear(int shortyear)
{
    return shortyear + (shortyear < 30 ? 2000 : 1900);
}

QString monthname(int month, bool abbreviated)
{
    return monthname(userlocale(), month, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString weekdayname(int weekday, bool abbreviated)
{
    return weekdayname(userlocale(), weekday, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString monthname(const QLocale& locale, int month, QLocale::FormatType form)
{
    return month < 1 || month > 12 ? QString() : locale.standaloneMonthName(month, form);
}

QString weekdayname(const QLocale& locale, int weekday, QLocale::FormatType form)
{
    if (weekday < 1 || weekday > 7) {
        return QString();
    }
    return locale.dayName(weekday == 1 ? 7 : weekday - 1, form);  // Qt counts from Monday
}

void setuserlocale(const QLocale& locale)
{
    localeoverride() = locale;
    formatcache().reset();
}

void setshortdateformat(const QString& format)
{
    formatoverride() = format;
    formatcache().reset();
}

void resetuserlocale()
{
    localeoverride().reset();
    formatoverride().clear();
    formatcache().reset();
}

}  // namespace tw
