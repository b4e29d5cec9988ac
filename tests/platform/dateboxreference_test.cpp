// The date box against a plain line edit: the same random sequences of real keys, clicks, menu
// items and window changes go to a date box and to a QLineEdit beside it, and the test applies
// to the plain one only what a teacher is told the box adds (the ways in select the whole text,
// a click selects a part, a separator typed at a separator steps over it, a whole date typed in
// one go becomes the text, Up and Down step a part, leaving reads the text). After every action
// the two show the same text, cursor and selection; after leaving, the box holds the date that a
// reader written here from those words reads, or a note came and the box shows the date before.
// A whole date is typed before most leaves, in the shapes a teacher types, so that most leaves
// read a date and the accepted path is walked as hard as the refused one.
// TALLWICK_DATEBOX_ACTIONS and TALLWICK_DATEBOX_SEED make a run long or replay one;
// TALLWICK_DATEBOX_TRACE prints both texts after each action.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

#include "platform/datebox.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "support/dateboxtest.h"
#include "support/keyboard.h"

namespace {

using tw::DateBox;

// The parts' order of a form: 'd', 'M' and 'y' as they stand in it.
QString orderof(const QString& format)
{
    QString order;
    for (QChar c : format) {
        if ((c == 'd' || c == 'M' || c == 'y') && !order.contains(c)) {
            order += c;
        }
    }
    return order;
}

// What a teacher's text means, by the rule given to the teacher: three runs of digits split by
// one of / . - (blanks around it or not) or blanks, in the form's order, a separator after the
// last or not, or six or eight digits alone, or a day and a month alone (a separator after them
// or not) of the year of the date held; a year of one or two digits is 1930-2029, of three none,
// and only years 100 to 9999 are dates; a day past the month's end is its last day.
std::optional<QDate> readbyrule(const QString& text, const QString& format, int heldyear)
{
    QString order = orderof(format);
    const QString t = text.trimmed();
    QStringList parts;
    static const QRegularExpression three(
        QStringLiteral("^([0-9]+)(?: *[/.\\-] *| +)([0-9]+)(?: *[/.\\-] *| +)([0-9]+)(?: *[/.\\-])?$"));
    static const QRegularExpression two(QStringLiteral("^([0-9]+)(?: *[/.\\-] *| +)([0-9]+)(?: *[/.\\-])?$"));
    static const QRegularExpression alone(QStringLiteral("^([0-9]{6}|[0-9]{8})$"));
    if (const auto m = three.match(t); m.hasMatch()) {
        parts = {m.captured(1), m.captured(2), m.captured(3)};
    } else if (const auto m2 = two.match(t); m2.hasMatch()) {
        parts = {m2.captured(1), m2.captured(2), QString()};
        order.remove('y');
        order += 'y';
    } else if (alone.match(t).hasMatch()) {
        int at = 0;
        for (QChar p : order) {
            const int n = p == 'y' && t.size() == 8 ? 4 : 2;
            parts << t.mid(at, n);
            at += n;
        }
    } else {
        return std::nullopt;
    }
    int y = 0, m = 0, d = 0;
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts[i];
        if (order[i] == 'y' && p.isEmpty()) {
            y = heldyear;  // of the date held, whatever its digits
        } else if (order[i] == 'y') {
            if (p.size() == 3 || p.size() > 4) {
                return std::nullopt;
            }
            y = p.size() <= 2 ? (p.toInt() < 30 ? 2000 : 1900) + p.toInt() : p.toInt();
        } else if (p.size() > 2) {
            return std::nullopt;
        } else {
            (order[i] == 'M' ? m : d) = p.toInt();
        }
    }
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) {
        return std::nullopt;
    }
    return QDate(y, m, std::min(d, QDate(y, m, 1).daysInMonth()));
}

// What a date kept in a class means, by the rule given to the teacher: a four-digit year first
// (then the month and the day) or last (then the day and the month in the form's order, or in
// the other where only that makes a day and a month); a two-digit year where the form puts it
// when a day and a month are left there (after it: month, day; before it: either order), else at
// the other end; no day past the month's end.
std::optional<QDate> readbyclassrule(const QString& text, const QString& format)
{
    static const QRegularExpression three(
        QStringLiteral("^([0-9]+)(?: *[/.\\-] *| +)([0-9]+)(?: *[/.\\-] *| +)([0-9]+)(?: *[/.\\-])?$"));
    const auto m = three.match(text.trimmed());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QStringList p = {m.captured(1), m.captured(2), m.captured(3)};
    const bool dayfirst = orderof(format).indexOf('d') < orderof(format).indexOf('M');
    const auto valid = [](int y, const QString& month, const QString& day) -> std::optional<QDate> {
        if (month.size() > 2 || day.size() > 2) {
            return std::nullopt;
        }
        const QDate q(y, month.toInt(), day.toInt());
        return q.isValid() && y >= 100 && y <= 9999 ? std::optional<QDate>(q) : std::nullopt;
    };
    const auto fullyear = [](const QString& y) { return (y.toInt() < 30 ? 2000 : 1900) + y.toInt(); };
    // The year first: the month, then the day.
    const auto first = [&](int y) { return valid(y, p[1], p[2]); };
    // The year last: the form's order, else the other.
    const auto last = [&](int y) {
        const auto own = dayfirst ? valid(y, p[1], p[0]) : valid(y, p[0], p[1]);
        return own ? own : (dayfirst ? valid(y, p[0], p[1]) : valid(y, p[1], p[0]));
    };
    if (p[0].size() == 4 && p[1].size() <= 2 && p[2].size() <= 2) {
        return first(p[0].toInt());
    }
    if (p[2].size() == 4 && p[0].size() <= 2 && p[1].size() <= 2) {
        return last(p[2].toInt());
    }
    if (p[0].size() > 2 || p[1].size() > 2 || p[2].size() > 2) {
        return std::nullopt;
    }
    // Whether a day and a month stand there, in a leap year (the year read decides the rest).
    const auto fits = [&](const QString& month, const QString& day) {
        return QDate(2000, month.toInt(), day.toInt()).isValid();
    };
    const bool yearfirst = orderof(format).startsWith('y');
    const bool lastfits = fits(p[0], p[1]) || fits(p[1], p[0]);
    const bool firstfits = fits(p[1], p[2]);
    if (yearfirst ? firstfits : !lastfits) {
        return first(fullyear(p[0]));
    }
    return last(fullyear(p[2]));
}

// What the box reads: the teacher's own form first, then what a class's date is read as.
std::optional<QDate> readleft(const QString& text, const QString& format, int heldyear)
{
    if (const auto d = readbyrule(text, format, heldyear)) {
        return d;
    }
    return readbyclassrule(text, format);
}

struct Span {
    int start, end;
};
QList<Span> digitspans(const QString& t)
{
    QList<Span> spans;
    for (int i = 0; i < t.size();) {
        if (!t[i].isDigit()) {
            ++i;
            continue;
        }
        const int s = i;
        while (i < t.size() && t[i].isDigit()) {
            ++i;
        }
        spans.append({s, i});
    }
    return spans;
}

bool separatorkey(QChar c) { return QStringLiteral("/.- ").contains(c); }

// The plain line edit and what the test keeps of the rules: the keys typed in one go, the date
// held.
struct Reference {
    QLineEdit* edit;
    QString format;
    QDate held, first, last;
    QString run;

    void replace(const QString& text)
    {
        edit->selectAll();
        edit->insert(text);
    }
    void wayin()
    {
        run.clear();
        edit->selectAll();
    }
    void type(QChar c)
    {
        const QString t = edit->text();
        const int at = edit->cursorPosition();
        if (separatorkey(c) && at < t.size() && separatorkey(t[at])) {
            int s = at;
            while (s < t.size() && !t[s].isDigit()) {
                ++s;
            }
            int e = s;
            while (e < t.size() && t[e].isDigit()) {
                ++e;
            }
            edit->setSelection(s, e - s);
        } else {
            QTest::keyClick(edit, c.toLatin1());
        }
        run += c;
        // Three parts, or more digits alone than any part holds.
        static const QRegularExpression alldigits(QStringLiteral("^[0-9]{5,}$"));
        if ((digitspans(run).size() >= 3 || alldigits.match(run).hasMatch()) && edit->text() != run) {
            replace(run);
        }
    }
    void backspace()
    {
        const bool selection = edit->hasSelectedText();
        QTest::keyClick(edit, Qt::Key_Backspace);
        if (selection) {
            run.clear();
        } else {
            run.chop(1);
        }
    }
    void plainkey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(edit, key, mods);
        run.clear();
    }
    // The part the cursor stands in, stepped, the date's text put in, the part selected.
    void step(int steps)
    {
        run.clear();
        const QString t = edit->text();
        const std::optional<QDate> now = readleft(t, format, held.year());
        if (!now) {
            return;
        }
        const QString order = orderof(format);
        const QList<Span> spans = digitspans(t);
        const int at = edit->cursorPosition();
        int part = 0;
        if (spans.size() == 1) {
            const int n = spans[0].end - spans[0].start;
            int from = spans[0].start;
            for (part = 0; part < 2; ++part) {
                from += order[part] == 'y' && n == 8 ? 4 : 2;
                if (at < from) {
                    break;
                }
            }
        } else {
            for (int i = 0; i < spans.size(); ++i) {
                if (at >= spans[i].start) {
                    part = i;
                }
                if (at <= spans[i].end) {
                    break;
                }
            }
        }
        QDate d = *now;
        if (order[part] == 'y') {
            d = d.addYears(steps);
        } else if (order[part] == 'M') {
            const int m = std::clamp(d.month() + steps, 1, 12);
            d = QDate(d.year(), m, std::min(d.day(), QDate(d.year(), m, 1).daysInMonth()));
        } else {
            d = QDate(d.year(), d.month(), std::clamp(d.day() + steps, 1, d.daysInMonth()));
        }
        d = std::clamp(d, first.isValid() ? first : QDate(100, 1, 1), first.isValid() ? last : QDate(9999, 12, 31));
        const QString shown = d.toString(format);
        if (shown != t) {
            replace(shown);
        }
        const QList<Span> now2 = digitspans(shown);
        edit->setSelection(now2[part].start, now2[part].end - now2[part].start);
    }
    // Leaving (Enter too) reads the text and ends what was typed in one go: the note expected,
    // if any.
    QString leave()
    {
        run.clear();
        const QString t = edit->text();
        if (t == held.toString(format)) {
            return {};
        }
        const std::optional<QDate> d = readleft(t, format, held.year());
        QString note;
        if (!d) {
            note = QStringLiteral("There is no such date.");
        } else if (first.isValid() && (*d < first || *d > last)) {
            note = QStringLiteral("The date must lie between %1 and %2.").arg(first.toString(format), last.toString(format));
        }
        if (!note.isEmpty()) {
            edit->setText(held.toString(format));  // afresh: undo leads back to no text refused
            wayin();
            return note;
        }
        if (t != d->toString(format)) {
            replace(d->toString(format));
        }
        held = *d;
        return {};
    }
};

struct Form {
    const char* format;
    const char* name;
};

class DateBoxReference : public testing::TestWithParam<Form> {
protected:
    void TearDown() override { tw::resetuserlocale(); }
};

int envnumber(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariable(name).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

TEST_P(DateBoxReference, RandomSequencesShowWhatAPlainLineEditShows)
{
    const QString format = QString::fromLatin1(GetParam().format);
    tw::setshortdateformat(format);
    const int actions = envnumber("TALLWICK_DATEBOX_ACTIONS", 6000);
    const QList<quint32> seeds = qEnvironmentVariableIsSet("TALLWICK_DATEBOX_SEED")
                                     ? QList<quint32>{quint32(envnumber("TALLWICK_DATEBOX_SEED", 1))}
                                     : QList<quint32>{7101, 7102, 7103};
    for (const quint32 seed : seeds) {
        const bool ranged = seed % 2 == 0;
        QRandomGenerator random(seed);
        tw::ScriptedMsgBox notes;
        QWidget w, elsewhere;
        auto* before = new QLineEdit(&w);
        auto* box = new DateBox(QDate(2026, 12, 16), &w);
        auto* after = new QLineEdit(&w);
        // The reference, never given the keyboard, in a window of its own: a line edit drops its
        // selection when another of its window selects.
        QLineEdit reference;
        auto* plain = &reference;
        plain->setFocusPolicy(Qt::NoFocus);
        plain->setFont(box->font());
        before->setObjectName("before");
        box->setObjectName("box");
        after->setObjectName("after");
        auto* l = new QVBoxLayout(&w);
        for (QWidget* x : {static_cast<QWidget*>(before), static_cast<QWidget*>(box), static_cast<QWidget*>(after)}) {
            l->addWidget(x);
        }
        w.resize(420, 200);
        Reference ref{plain, format, QDate(2026, 12, 16), {}, {}, {}};
        if (ranged) {
            box->setrange(QDate(2020, 1, 1), QDate(2030, 12, 31));
            ref.first = QDate(2020, 1, 1);
            ref.last = QDate(2030, 12, 31);
        }
        plain->setText(box->text());
        ASSERT_TRUE(twtest::activate(&w));
        before->setFocus();
        twtest::press(Qt::Key_Tab);
        ref.wayin();
        ASSERT_EQ(QApplication::focusWidget(), box);

        std::vector<std::string> done;
        auto where = [&] {
            std::ostringstream s;
            s << "form " << format.toStdString() << ", seed " << seed << ", after " << done.size() << " actions:";
            for (size_t i = done.size() > 40 ? done.size() - 40 : 0; i < done.size(); ++i) {
                s << " [" << done[i] << "]";
            }
            return s.str();
        };
        auto same = [&] {
            if (box->text() != plain->text() || box->selectedText() != plain->selectedText() ||
                box->cursorPosition() != plain->cursorPosition() ||
                (box->hasSelectedText() && box->selectionStart() != plain->selectionStart())) {
                ADD_FAILURE() << where() << "\n  the box shows \"" << box->text().toStdString() << "\" cursor "
                              << box->cursorPosition() << " selected \"" << box->selectedText().toStdString()
                              << "\"\n  a line edit \"" << plain->text().toStdString() << "\" cursor "
                              << plain->cursorPosition() << " selected \"" << plain->selectedText().toStdString() << "\"";
                return false;
            }
            return true;
        };
        // A note expected (or none) after the box was left, and the date it holds.
        auto left = [&](const QString& note) {
            QCoreApplication::processEvents();
            if (note.isEmpty()) {
                if (!notes.shown.empty()) {
                    ADD_FAILURE() << where() << "\n  an unexpected note: " << notes.shown[0].text.toStdString();
                    return false;
                }
            } else if (notes.shown.size() != 1 || notes.shown[0].text != note) {
                ADD_FAILURE() << where() << "\n  expected the note \"" << note.toStdString() << "\", " << notes.shown.size()
                              << " shown";
                return false;
            }
            notes.shown.clear();
            if (box->date() != ref.held) {
                ADD_FAILURE() << where() << "\n  the box holds " << box->date().toString(Qt::ISODate).toStdString()
                              << ", the text read by the rule " << ref.held.toString(Qt::ISODate).toStdString();
                return false;
            }
            return QApplication::focusWidget() == box || (ADD_FAILURE() << where() << " the keyboard is in " << twtest::focusname(), false);
        };
        // A click in the middle of the part `i`, or past the text for -1.
        auto click = [&](int i) {
            const QString t = box->text();
            const QList<Span> spans = digitspans(t);
            const QFontMetrics fm(box->font());
            const int left = box->contentsRect().left() + box->textMargins().left() + 2;
            const bool past = i < 0 || i >= spans.size();
            const int x = past ? left + fm.horizontalAdvance(t) + 12
                               : left + fm.horizontalAdvance(t.left(spans[i].start)) +
                                     fm.horizontalAdvance(t.mid(spans[i].start, spans[i].end - spans[i].start)) / 2;
            // The same click on the plain edit (its own cursor moves and undo steps), then the rule.
            ref.edit->resize(box->size());
            QTest::mouseClick(ref.edit, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
            if (past) {
                ref.edit->selectAll();
            } else {
                ref.edit->setSelection(spans[i].start, spans[i].end - spans[i].start);
            }
            ref.run.clear();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
            QCoreApplication::processEvents();
        };
        auto menu = [&](const QString& caption, const std::function<void()>& onref) {
            bool enabled = false;
            twtest::boxmenu(box, [&](QMenu& m) {
                QAction* item = twtest::menuitem(m, caption);
                ASSERT_TRUE(item) << caption.toStdString();
                enabled = item->isEnabled();
                if (enabled) {
                    twtest::chooseitem(m, caption);
                } else {
                    QTest::keyClick(&m, Qt::Key_Escape);
                }
            });
            if (enabled) {
                onref();
            }
        };
        // A date typed whole before most leaves, in one of the shapes a teacher types, so that
        // most leaves read a date: the form itself, any separators with a short year, a day and
        // a month alone, six or eight digits, parts without their zeros. Some fall outside the
        // range; the whole text is selected first for three in four.
        const QChar formsep = format[format.indexOf(QRegularExpression("[^dMy]"))];
        auto datekeys = [&](const QDate& d) {
            const QString order = orderof(format);
            auto part = [&](QChar p, bool pad, bool shortyear) {
                const int v = p == 'y' ? (shortyear ? d.year() % 100 : d.year()) : p == 'M' ? d.month() : d.day();
                return pad || (p == 'y' && shortyear) ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'))
                                                      : QString::number(v);
            };
            QStringList parts;
            switch (random.bounded(5)) {
            case 0:
                return d.toString(format);
            case 1:
                for (QChar p : order) {
                    parts << part(p, random.bounded(2), true);
                }
                return parts.join(QStringLiteral("/.- ")[random.bounded(4)]);
            case 2:
                for (QChar p : order) {
                    if (p != 'y') {
                        parts << part(p, random.bounded(2), false);
                    }
                }
                return parts.join(formsep) + (random.bounded(2) ? QString(formsep) : QString());
            case 3: {
                const bool eight = random.bounded(2);
                QString all;
                for (QChar p : order) {
                    all += part(p, true, !eight);
                }
                return all;
            }
            default:
                for (QChar p : order) {
                    parts << part(p, false, false);
                }
                return parts.join(formsep);
            }
        };
        auto typewhole = [&]() {
            std::string name;
            if (random.bounded(4)) {
                name = "Ctrl+A, ";
                twtest::press(Qt::Key_A, Qt::ControlModifier);
                ref.plainkey(Qt::Key_A, Qt::ControlModifier);
            }
            const int far = static_cast<int>(random.bounded(10));
            const QDate d = far == 0 ? QDate(1990, 5, 17) : far == 1 ? QDate(2035, 2, 3)
                                                                     : QDate(2020, 1, 1).addDays(random.bounded(4000));
            const QString keys = datekeys(d);
            for (QChar c : keys) {
                twtest::typekeys(QString(c));
                ref.type(c);
            }
            return name + "typed " + keys.toStdString() + ", ";
        };
        int read = 0, refused = 0, leaves = 0;
        const QString digits = QStringLiteral("0123456789");
        const QString seps = QStringLiteral("/.- ");
        const QStringList pastes = {QStringLiteral("7/4/2030"), QStringLiteral("15"), QStringLiteral("2.3.27"),
                                    QStringLiteral("x")};
        for (int n = 0; n < actions && !testing::Test::HasFailure(); ++n) {
            const int pick = static_cast<int>(random.bounded(100));
            std::string name;
            QString note;
            QString shown, heldtext;  // the text a leave read, and the date held before as text
            bool leaving = false;
            if (pick < 40) {
                const QChar c = digits[random.bounded(10)];
                name = std::string(1, c.toLatin1());
                twtest::typekeys(QString(c));
                ref.type(c);
            } else if (pick < 52) {
                const QChar c = random.bounded(4) ? format[qMax(0, format.indexOf(QRegularExpression("[^dMy]")))] : seps[random.bounded(4)];
                name = std::string("'") + c.toLatin1() + "'";
                twtest::typekeys(QString(c));
                ref.type(c);
            } else if (pick < 57) {
                name = "Backspace";
                twtest::press(Qt::Key_Backspace);
                ref.backspace();
            } else if (pick < 65) {
                struct K {
                    const char* name;
                    Qt::Key key;
                    Qt::KeyboardModifiers mods;
                };
                static const K keys[] = {{"Left", Qt::Key_Left, {}},
                                         {"Right", Qt::Key_Right, {}},
                                         {"Home", Qt::Key_Home, {}},
                                         {"End", Qt::Key_End, {}},
                                         {"Delete", Qt::Key_Delete, {}},
                                         {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
                                         {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
                                         {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
                                         {"x", Qt::Key_X, {}}};
                const K& k = keys[random.bounded(int(std::size(keys)))];
                name = k.name;
                twtest::press(k.key, k.mods);
                ref.plainkey(k.key, k.mods);
            } else if (pick < 69) {
                const bool up = random.bounded(2);
                name = up ? "Up" : "Down";
                twtest::press(up ? Qt::Key_Up : Qt::Key_Down);
                ref.step(up ? 1 : -1);
            } else if (pick < 75) {
                const int which = static_cast<int>(random.bounded(3));
                static const char* names[] = {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z"};
                name = names[which];
                twtest::presskeys({names[which]});
                ref.run.clear();
                if (which == 0) {
                    ref.edit->undo();
                } else {
                    ref.edit->redo();
                }
                ref.edit->selectAll();
            } else if (pick < 81) {
                const int part = static_cast<int>(random.bounded(4)) - 1;
                name = part < 0 ? "click past the text" : "click on part " + std::to_string(part);
                click(part);
            } else if (pick < 84) {
                const int which = static_cast<int>(random.bounded(3));
                if (which == 0) {
                    name = "menu Select All";
                    menu(QLineEdit::tr("Select All"), [&] {
                        ref.run.clear();
                        ref.edit->selectAll();
                    });
                } else if (which == 1) {
                    name = "menu Undo";
                    menu(QLineEdit::tr("&Undo"), [&] {
                        ref.run.clear();
                        ref.edit->undo();
                        ref.edit->selectAll();
                    });
                } else {
                    const QString text = pastes[random.bounded(pastes.size())];
                    name = "menu Paste " + text.toStdString();
                    QGuiApplication::clipboard()->setText(text);
                    menu(QLineEdit::tr("&Paste"), [&] {
                        ref.run.clear();
                        ref.edit->paste();
                    });
                }
            } else if (pick < 86) {
                name = "another window and back";
                ASSERT_TRUE(twtest::activate(&elsewhere));
                ASSERT_TRUE(twtest::activate(&w));
            } else if (pick < 88) {
                const QDate d = QDate(2020, 1, 1).addDays(random.bounded(4000));
                name = "put in " + d.toString(Qt::ISODate).toStdString();
                box->setDate(d);
                ref.edit->setText(d.toString(format));
                ref.edit->selectAll();
                ref.held = d;
                ref.run.clear();
            } else if (pick < 93) {
                name = random.bounded(10) < 8 ? typewhole() : std::string();
                name += "Enter";
                leaving = true;
                shown = plain->text();
                heldtext = ref.held.toString(format);
                twtest::press(Qt::Key_Return);
                note = ref.leave();
            } else {
                name = random.bounded(10) < 8 ? typewhole() : std::string();
                name += "Tab out and Shift+Tab back";
                leaving = true;
                shown = plain->text();
                heldtext = ref.held.toString(format);
                twtest::press(Qt::Key_Tab);
                note = ref.leave();
                if (note.isEmpty()) {
                    if (QApplication::focusWidget() != after) {
                        ADD_FAILURE() << where() << " Tab went to " << twtest::focusname();
                        break;
                    }
                    twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
                    ref.wayin();
                }
            }
            done.push_back(name);
            if (qEnvironmentVariableIsSet("TALLWICK_DATEBOX_TRACE")) {
                fprintf(stderr, "%-28s box [%s] %d [%s]  ref [%s] %d [%s]\n", name.c_str(), qPrintable(box->text()),
                        box->cursorPosition(), qPrintable(box->selectedText()), qPrintable(plain->text()),
                        plain->cursorPosition(), qPrintable(plain->selectedText()));
            }
            if (leaving) {
                ++leaves;
                refused += !note.isEmpty();
                read += note.isEmpty() && shown != heldtext;
                if (!left(note)) {
                    break;
                }
            }
            if (!same()) {
                break;
            }
        }
        // The accepted path is walked as hard as the refused one.
        RecordProperty("seed" + std::to_string(seed), std::to_string(leaves) + " leaves, " + std::to_string(read) +
                                                          " dates read, " + std::to_string(refused) + " refused");
        if (!testing::Test::HasFailure()) {
            EXPECT_GT(2 * read, leaves) << "seed " << seed << ": " << leaves << " leaves read " << read
                                        << " dates, refused " << refused;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, DateBoxReference,
                         testing::Values(Form{"M/d/yyyy", "MonthFirst"}, Form{"dd.MM.yyyy", "DayFirstDots"},
                                         Form{"dd/MM/yyyy", "DayFirstSlashes"}, Form{"yyyy-MM-dd", "YearFirst"}),
                         [](const testing::TestParamInfo<Form>& info) { return std::string(info.param.name); });

}  // namespace
