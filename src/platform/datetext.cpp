#include "platform/datetext.h"

#include <QDate>
#include <QLocale>
#include <QVarLengthArray>
#include <utility>

#include "platform/locale.h"

namespace tw {

bool directionmark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C;
}

namespace {

// A direction mark, or the '?' a class file holds where one was.
bool markorlost(QChar c)
{
    return directionmark(c) || c == QLatin1Char('?');
}

bool digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool separatorchar(QStringView t)
{
    return t.size() == 1 && (t[0] == QLatin1Char('/') || t[0] == QLatin1Char('.') || t[0] == QLatin1Char('-'));
}

// Whether a month and a day are a day of that year: 29 February only of a leap year.
bool dayandmonth(int year, int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= QDate(year, month, 1).daysInMonth();
}

}  // namespace

DateForm dateform(const QString& format)
{
    DateForm form;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) &&
                   !form.order.contains(c)) {
            form.order.append(c);
        }
    }
    if (form.order.size() != 3) {
        form.order = QStringLiteral("Mdy");
    }
    // The texts around the parts, as the form writes them.
    const QString sample = QDate(2000, 11, 22).toString(format);
    int from = 0;
    int n = 0;
    for (qsizetype i = 0; i < sample.size() && n < 3;) {
        if (!digit(sample.at(i))) {
            ++i;
            continue;
        }
        form.around.append(sample.mid(from, i - from));
        while (i < sample.size() && digit(sample.at(i))) {
            ++i;
        }
        from = static_cast<int>(i);
        ++n;
    }
    while (form.around.size() < 3) {
        form.around.append(QStringLiteral("/"));
    }
    form.around.append(sample.mid(from));
    return form;
}

const DateForm& userdateform()
{
    static QString format;
    static DateForm form;
    const QString now = shortdateformat();
    if (form.order.isEmpty() || now != format) {
        format = now;
        form = dateform(now);
    }
    return form;
}

DateSplit splitdatetext(QStringView text)
{
    DateSplit s;
    s.text = text;
    for (qsizetype i = 0; i < text.size();) {
        if (!digit(text[i])) {
            ++i;
            continue;
        }
        DateSplit::Run r;
        r.start = i;
        for (; i < text.size() && digit(text[i]); ++i) {
            if (++r.digits <= 9) {
                r.value = r.value * 10 + (text[i].unicode() - u'0');
            }
        }
        r.end = i;
        if (s.count < 3) {
            s.runs[static_cast<std::size_t>(s.count)] = r;
        }
        ++s.count;
        s.lastend = r.end;
    }
    return s;
}

namespace {

// A stretch of a date text without its marks, kept without a heap for the few characters a
// separator has.
class Unmarked {
public:
    explicit Unmarked(QStringView v)
    {
        for (const QChar c : v) {
            if (!markorlost(c)) {
                kept_.append(c);
            }
        }
    }
    QStringView trimmed() const { return QStringView(kept_.constData(), kept_.size()).trimmed(); }
    bool empty() const { return kept_.isEmpty(); }
    QString text() const { return QString(kept_.constData(), kept_.size()); }

private:
    QVarLengthArray<QChar, 24> kept_;
};

}  // namespace

QString DateSplit::before() const
{
    return Unmarked(text.first(count > 0 ? runs[0].start : text.size())).text();
}

QString DateSplit::between(int gap) const
{
    const Run& a = runs[static_cast<std::size_t>(gap)];
    return Unmarked(text.sliced(a.end, runs[static_cast<std::size_t>(gap + 1)].start - a.end)).text();
}

QString DateSplit::after() const
{
    return Unmarked(text.sliced(count > 0 ? lastend : text.size())).text();
}

bool DateSplit::nothingbefore() const
{
    return Unmarked(text.first(count > 0 ? runs[0].start : text.size())).trimmed().isEmpty();
}

bool DateSplit::separated(int gap, QStringView own) const
{
    const Run& a = runs[static_cast<std::size_t>(gap)];
    const Unmarked g(text.sliced(a.end, runs[static_cast<std::size_t>(gap + 1)].start - a.end));
    const QStringView t = g.trimmed();
    if (t.isEmpty()) {
        return !g.empty();  // blanks alone
    }
    if (separatorchar(t)) {
        return true;
    }
    const QStringView o = own.trimmed();
    return !o.isEmpty() && t == o;
}

bool DateSplit::endsas(const QStringList& endings) const
{
    const Unmarked a(text.sliced(count > 0 ? lastend : text.size()));
    const QStringView t = a.trimmed();
    return t.isEmpty() || separatorchar(t) || endings.contains(t);
}

std::optional<DatePlaces> placedate(const DateSplit& s, QStringView order)
{
    int year = -1;
    for (int i = 0; i < 3; ++i) {
        if (s.runs[static_cast<std::size_t>(i)].digits >= 3) {
            if (year >= 0) {
                return std::nullopt;
            }
            year = i;
        }
    }
    const bool monthfirst = order.indexOf(QLatin1Char('M')) < order.indexOf(QLatin1Char('d'));
    const auto around = [&](int y) {
        DatePlaces p;
        p.year = y;
        const int a = y == 0 ? 1 : 0, b = y == 2 ? 1 : 2;
        // After a year first, the month comes first in every form.
        const bool mfirst = y == 0 || monthfirst;
        p.month = mfirst ? a : b;
        p.day = mfirst ? b : a;
        return p;
    };
    // The year the run at `i` stands for: a two-digit year is 1930 to 2029.
    const auto yearat = [&](int i) {
        const DateSplit::Run& y = s.runs[static_cast<std::size_t>(i)];
        return y.digits <= 2 ? fullyear(y.value) : y.value;
    };
    const auto fitsin = [&](const DatePlaces& p, int y) {
        return dayandmonth(y, s.runs[static_cast<std::size_t>(p.month)].value,
                           s.runs[static_cast<std::size_t>(p.day)].value);
    };
    const auto fits = [&](const DatePlaces& p) { return fitsin(p, yearat(p.year)); };
    // Where the user's order leaves no day and month but the other order does, the other.
    const auto settle = [&](DatePlaces p) {
        if (!fits(p) && p.year != 0) {
            std::swap(p.month, p.day);
            if (!fits(p)) {
                std::swap(p.month, p.day);
            }
        }
        return p;
    };
    if (year >= 0) {
        return settle(around(year));
    }
    // Whether a day and a month of the year `y` are left around a year at p.year: after a year
    // first only month then day, before a year last in either order (an older class's
    // month-first dates under a day-first form).
    const auto leaves = [&](const DatePlaces& p, int y) {
        return fitsin(p, y) || (p.year == 2 && fitsin(DatePlaces{p.year, p.day, p.month}, y));
    };
    // A two-digit year where the form puts it if a day and a month of that year are left there,
    // else at the other end if they are there. A text that is no date either way (29 February of
    // no leap year) keeps the year where the form puts it if a day and a month of a leap year are
    // left there, so that the roll book cuts it as the teacher wrote it.
    const int own = order.startsWith(QLatin1Char('y')) ? 0 : 2;
    const DatePlaces there = around(own), other = around(2 - own);
    const bool left = leaves(there, yearat(own)) || (!leaves(other, yearat(2 - own)) && leaves(there, 2000));
    return settle(left ? there : other);
}

std::optional<QDate> readdatetext(QStringView text, QStringView order)
{
    const DateSplit s = splitdatetext(text);
    if (s.count != 3 || !s.nothingbefore() || !s.separated(0) || !s.separated(1) ||
        !s.endsas(localeendings())) {
        return std::nullopt;
    }
    const std::optional<DatePlaces> at = placedate(s, order);
    if (!at || at->year == 1) {
        return std::nullopt;
    }
    const auto run = [&](int i) { return s.runs[static_cast<std::size_t>(i)]; };
    if (run(0).digits > 4 || run(1).digits > 4 || run(2).digits > 4 || run(at->year).digits == 3 ||
        run(at->month).digits > 2 || run(at->day).digits > 2) {
        return std::nullopt;
    }
    const int y = run(at->year).digits <= 2 ? fullyear(run(at->year).value) : run(at->year).value;
    const QDate date(y, run(at->month).value, run(at->day).value);
    if (!date.isValid() || y < firstyear || y > lastyear) {
        return std::nullopt;
    }
    return date;
}

const QStringList& localeendings()
{
    static const QStringList endings = [] {
        QStringList all;
        const QDate sample(2000, 11, 22);
        for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QString shown = sample.toString(l.dateFormat(QLocale::ShortFormat));
            const DateSplit s = splitdatetext(shown);
            const QString end = s.after().trimmed();
            if (s.count == 3 && !end.isEmpty() && !all.contains(end)) {
                all.append(end);
            }
        }
        return all;
    }();
    return endings;
}

}  // namespace tw
