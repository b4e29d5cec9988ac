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

}  // namespace

QLocale userlocale()
{
    return localeoverride() ? *localeoverride() : QLocale::system();
}

QString shortdateformat()
{
    if (!formatoverride().isEmpty()) {
        return formatoverride();
    }
    // The system's short date is numeric everywhere but in a locale that spells the month (the
    // "C" locale's "d MMM yyyy"): there the numeric form every date reader here understands.
    const QString f = userlocale().dateFormat(QLocale::ShortFormat);
    return f.contains(QLatin1String("MMM")) ? QStringLiteral("M/d/yyyy") : f;
}

QChar shortdateorder()
{
    QString f = shortdateformat();
    return f.isEmpty() ? QChar() : f.at(0).toUpper();
}

QString monthname(int month, bool abbreviated)
{
    if (month < 1 || month > 12) {
        return QString();
    }
    return userlocale().monthName(month, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString weekdayname(int weekday, bool abbreviated)
{
    if (weekday < 1 || weekday > 7) {
        return QString();
    }
    int qtday = weekday == 1 ? 7 : weekday - 1;  // Qt counts from Monday
    return userlocale().dayName(qtday, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

void setuserlocale(const QLocale& locale) { localeoverride() = locale; }
void setshortdateformat(const QString& format) { formatoverride() = format; }

void resetuserlocale()
{
    localeoverride().reset();
    formatoverride().clear();
}

}  // namespace tw
