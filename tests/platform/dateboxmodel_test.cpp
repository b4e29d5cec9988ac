// The date box against a small model of its rule: seeded random sequences of what a teacher does
// in a date box (a click on a part, Home, End, Ctrl+A, Tab out and Shift+Tab back, digits,
// separators, Backspace, undo and redo by their keys and by the box's menu, a paste, another
// window and back, a date the program puts in), sent as real key and mouse events to a real box in a small
// window, in each form. After each action the box shows the model's text and part picked, and after each sequence
// (left with Tab) it holds the model's date and has raised the model's notes. Apart from the
// model, a date typed whole after a way in, Home, Ctrl+A, an undo or redo step or a date the
// program put in is checked to be that date. A failure prints
// its seed and its sequence. TALLWICK_DATEBOX_ACTIONS sets how many actions each form runs (a long
// run: 100000), TALLWICK_DATEBOX_SEED another seed for each form's run.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "platform/datebox.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "support/dateboxtest.h"

namespace {

using tw::DateBox;

// The rule of the box, told apart from the box: three parts of digits in the order of the form.
class Model {
public:
    Model(const QString& format, const QDate& date, const QDate& first, const QDate& last)
        : format_(format), first_(first), last_(last), date_(date), held_(date)
    {
        const QString sample = QDate(2000, 11, 22).toString(format);
        QString between;
        for (QChar c : sample) {
            if (c.isDigit()) {
                if (kinds_.size() < 3 && (kinds_.isEmpty() || !between.isNull())) {
                    texts_.append(between);
                    between = QString();
                    kinds_.append(QChar());
                    values_.append(QString());
                }
                values_.last().append(c);
            } else {
                between = between.isNull() ? QString(c) : between + c;
            }
        }
        texts_.append(between.isNull() ? QString() : between);
        for (int i = 0; i < 3; ++i) {
            kinds_[i] = values_[i] == "22" ? QChar('d') : values_[i] == "11" ? QChar('M') : QChar('y');
        }
        putin(date);
    }

    QString text() const
    {
        QString t;
        for (int i = 0; i < 3; ++i) {
            t += texts_[i] + parts_[i];
        }
        return t + texts_[3];
    }
    QDate date() const { return date_; }
    int notes() const { return notes_; }
    QString lastnote() const { return lastnote_; }
    bool empty(int part) const { return parts_[part].isEmpty(); }
    // Where a part's digits are in the text, and how many.
    int start(int part) const
    {
        int at = 0;
        for (int i = 0; i < part; ++i) {
            at += static_cast<int>(texts_[i].size() + parts_[i].size());
        }
        return at + static_cast<int>(texts_[part].size());
    }
    int length(int part) const { return static_cast<int>(parts_[part].size()); }
    QChar separator() const { return texts_[1].isEmpty() ? QChar('/') : texts_[1].at(0); }
    QChar kind(int part) const { return kinds_[part]; }  // 'd', 'M' or 'y'

    // A date the program puts in.
    void putin(const QDate& date)
    {
        date_ = qBound(first_, date, last_);
        parts_ = digitsof(date_);
        held_ = date_;
        undo_.clear();
        redo_.clear();
        fresh();
    }
    // The keyboard comes in by Tab or Shift+Tab.
    void comein()
    {
        held_ = date_;
        fresh();
    }
    void fresh()
    {
        state_ = Fresh;
        part_ = 0;
        auto_ = false;
        last_run_ = -1;
    }
    void pick(int part)
    {
        state_ = Picked;
        part_ = part;
        auto_ = false;
        last_run_ = -1;
    }
    void digit(int n)
    {
        const QString d = QString::number(n);
        if (state_ == Fresh) {
            part_ = 0;
            state_ = Picked;
        }
        auto_ = false;
        if (state_ == Picked) {
            begin();
            parts_[part_] = d;
        } else if (takes(part_, parts_[part_] + d)) {
            if (last_run_ != part_) {
                begin();
            }
            parts_[part_] += d;
        } else if (part_ < 2) {
            part_ += 1;
            begin();
            parts_[part_] = d;
        } else {
            return;
        }
        state_ = Typing;
        last_run_ = part_;
        const QString& p = parts_[part_];
        const bool whole = p.size() == width(part_) || !takes(part_, p + "0");
        if (whole) {
            auto_ = true;
            if (part_ < 2) {
                part_ += 1;
                state_ = Picked;
            }
        }
        done();
    }
    void separate()
    {
        if (state_ == Fresh) {
            pick(1);
        } else if (auto_) {
            auto_ = false;
        } else if (part_ < 2) {
            pick(part_ + 1);
        }
    }
    void backspace()
    {
        if (state_ == Fresh) {
            part_ = 0;
        }
        auto_ = false;
        if (state_ != Typing || last_run_ != part_) {
            begin();
            parts_[part_] = QString();
        } else if (!parts_[part_].isEmpty()) {
            parts_[part_].chop(1);
        } else if (part_ > 0) {
            part_ -= 1;
            begin();
            parts_[part_].chop(1);
        }
        state_ = Typing;
        last_run_ = part_;
        done();
    }
    // A text pasted: a whole date (three runs of digits) replaces the date, digits alone go in as
    // typed, anything else changes nothing.
    void paste(const QString& text)
    {
        const QString t = text.trimmed();
        QStringList runs;
        QString run;
        for (QChar c : t + ' ') {
            if (c.isDigit()) {
                run += c;
            } else if (!run.isEmpty()) {
                runs.append(run);
                run.clear();
            }
        }
        if (runs.size() == 3) {
            begin();
            for (int i = 0; i < 3; ++i) {
                parts_[i] = runs[i].left(width(i));
            }
            fresh();
            done();
        } else if (runs.size() == 1 && runs[0] == t) {
            for (QChar c : t) {
                digit(c.digitValue());
            }
        }
    }
    // What the box shows picked: the part whose digits the next digit replaces (selected), or
    // the cursor after the digits it goes on into.
    int selectionstart() const { return state_ == Typing || parts_[at()].isEmpty() ? -1 : start(at()); }
    QString selected() const { return selectionstart() < 0 ? QString() : parts_[at()]; }
    int cursor() const { return state_ == Typing ? start(at()) + length(at()) : start(at()) + (selectionstart() < 0 ? 0 : length(at())); }
    void undo() { step(undo_, redo_); }
    void redo() { step(redo_, undo_); }
    bool canundo() const { return !undo_.isEmpty(); }
    bool canredo() const { return !redo_.isEmpty(); }
    // Leaving: true when the date stands, false when it is refused (the box keeps the keyboard).
    bool leave()
    {
        if (text() == digitsoftext(date_)) {
            return true;
        }
        int y = 0, m = 0, d = 0;
        bool no = false;
        for (int i = 0; i < 3; ++i) {
            const QString& p = parts_[i];
            no = no || p.isEmpty();
            if (kinds_[i] == 'y') {
                no = no || p.size() == 3;
                y = p.toInt();
                if (p.size() <= 2) {
                    y += y < 30 ? 2000 : 1900;
                }
            } else if (kinds_[i] == 'M') {
                m = p.toInt();
            } else {
                d = p.toInt();
            }
        }
        no = no || m < 1 || m > 12 || d < 1 || y < 1;
        if (!no) {
            const QDate got(y, m, qMin(d, QDate(y, m, 1).daysInMonth()));
            if (got >= first_ && got <= last_) {
                // The steps stay: undo walks back also once the box was left and come back to.
                date_ = got;
                held_ = got;
                parts_ = digitsof(got);
                fresh();
                return true;
            }
            lastnote_ = "The date must lie between " + first_.toString(format_) + " and " + last_.toString(format_) + ".";
        } else {
            lastnote_ = "There is no such date.";
        }
        ++notes_;
        putin(held_);
        return false;
    }

private:
    enum State { Fresh, Picked, Typing };

    int at() const { return state_ == Fresh ? 0 : part_; }

    QStringList digitsof(const QDate& d) const
    {
        QStringList out;
        QString run;
        for (QChar c : d.toString(format_) + ' ') {
            if (c.isDigit()) {
                run += c;
            } else if (!run.isEmpty()) {
                out.append(run);
                run.clear();
            }
        }
        return out;
    }
    QString digitsoftext(const QDate& d) const { return d.toString(format_); }
    int width(int part) const { return kinds_[part] == 'y' ? 4 : 2; }
    bool takes(int part, const QString& p) const
    {
        if (p.size() > width(part)) {
            return false;
        }
        return kinds_[part] == 'y' || p.toInt() <= (kinds_[part] == 'd' ? 31 : 12);
    }
    void begin()
    {
        run_from_ = parts_;
        run_step_ = false;
    }
    void done()
    {
        if (!run_step_ && parts_ != run_from_) {
            run_step_ = true;
            if (undo_.isEmpty() || undo_.last() != run_from_) {
                undo_.append(run_from_);
            }
            redo_.clear();
        }
        follow();
    }
    void follow()
    {
        int y = -1, m = 0, d = 0;
        for (int i = 0; i < 3; ++i) {
            if (parts_[i].isEmpty()) {
                return;
            }
            if (kinds_[i] == 'y') {
                y = parts_[i].size() == 4 ? parts_[i].toInt() : -1;
            } else if (kinds_[i] == 'M') {
                m = parts_[i].toInt();
            } else {
                d = parts_[i].toInt();
            }
        }
        const QDate got(y, m, d);
        if (y > 0 && got.isValid() && got >= first_ && got <= last_) {
            date_ = got;
        }
    }
    void step(QList<QStringList>& from, QList<QStringList>& to)
    {
        if (from.isEmpty()) {
            return;
        }
        to.append(parts_);
        parts_ = from.takeLast();
        fresh();
        follow();
    }

    QString format_;
    QDate first_, last_, date_, held_;
    QList<QChar> kinds_;
    QStringList values_, texts_;
    QStringList parts_;
    State state_ = Fresh;
    int part_ = 0;
    bool auto_ = false;
    int last_run_ = -1;
    QStringList run_from_;
    bool run_step_ = false;
    QList<QStringList> undo_, redo_;
    int notes_ = 0;
    QString lastnote_;
};

// The small window: a box between two others, and another window to go to.
struct Window {
    QWidget w;
    QLineEdit* before = new QLineEdit(&w);
    DateBox* box;
    QLineEdit* after = new QLineEdit(&w);
    QWidget elsewhere;

    Window(const QDate& date, const QDate& first, const QDate& last) : box(new DateBox(&w))
    {
        box->setrange(first, last);
        box->setDate(date);
        auto* l = new QVBoxLayout(&w);
        l->addWidget(before);
        l->addWidget(box);
        l->addWidget(after);
        before->setObjectName("before");
        box->setObjectName("box");
        after->setObjectName("after");
        w.resize(360, 140);
        elsewhere.setWindowTitle("elsewhere");
    }
};

// A click on the middle of the digits from `start`, `length` long, of the box's text.
void clickat(DateBox* box, int start, int length)
{
    auto* edit = box->findChild<QLineEdit*>();
    const QString text = edit->text();
    const QFontMetrics fm(edit->font());
    const int left = edit->contentsRect().left() + edit->textMargins().left() + 2;
    const int x = left + fm.horizontalAdvance(text.left(start)) + fm.horizontalAdvance(text.mid(start, length)) / 2;
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    QCoreApplication::processEvents();
}

long actionsperform()
{
    const char* n = std::getenv("TALLWICK_DATEBOX_ACTIONS");
    return n && std::atol(n) > 0 ? std::atol(n) : 20000;
}

std::uint32_t seedfor(std::uint32_t form)
{
    const char* n = std::getenv("TALLWICK_DATEBOX_SEED");
    return form + (n ? static_cast<std::uint32_t>(std::strtoul(n, nullptr, 10)) : 0u);
}

struct Form {
    QLocale locale;
    std::uint32_t seed;
};

class DateBoxModel : public testing::TestWithParam<Form> {
protected:
    void TearDown() override { tw::resetuserlocale(); }
};

TEST_P(DateBoxModel, RandomSequencesDoWhatTheModelSays)
{
    tw::setuserlocale(GetParam().locale);
    const QString format = tw::shortdateformat();
    const QDate first(1995, 1, 1), last(2035, 12, 31);
    const QDate start(2026, 4, 30);
    Window win(start, first, last);
    Model model(format, start, first, last);
    tw::ScriptedMsgBox notes;
    ASSERT_TRUE(twtest::activate(&win.w));
    auto* edit = win.box->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);

    std::mt19937 random(seedfor(GetParam().seed));
    const long total = actionsperform();
    long done = 0;
    for (int sequence = 0; done < total; ++sequence) {
        const std::uint32_t seed = random();
        std::mt19937 r(seed);
        auto choose = [&](int n) { return static_cast<int>(r() % static_cast<std::uint32_t>(n)); };
        std::vector<std::string> walked;
        // The sequence goes on from the box as the sequences before it left it: the run's seed
        // and the sequence's number walk them all again.
        const std::string from = "run seed " + std::to_string(seedfor(GetParam().seed)) + " (TALLWICK_DATEBOX_SEED " +
                                 std::to_string(seedfor(GetParam().seed) - GetParam().seed) + "), sequence " +
                                 std::to_string(sequence) + " from " + model.text().toStdString() +
                                 (model.canundo() ? " with steps to undo" : "");
        auto where = [&] {
            std::string s = "form " + format.toStdString() + ", " + from + ", sequence seed " + std::to_string(seed) + ":";
            for (const std::string& w : walked) {
                s += " [" + w + "]";
            }
            return s;
        };
        // The way in.
        if (choose(2) == 0) {
            win.before->setFocus();
            twtest::press(Qt::Key_Tab);
            walked.push_back("Tab in");
        } else {
            win.after->setFocus();
            twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
            walked.push_back("Shift+Tab in");
        }
        ASSERT_EQ(QApplication::focusWidget(), win.box) << where() << " the keyboard is in " << twtest::focusname();
        model.comein();
        const int length = 1 + choose(14);
        bool all = false;  // the whole text selected by Ctrl+A, and nothing shown anew since
        // Told by the rule alone, apart from the model: after a way in, Home, Ctrl+A, an undo or
        // redo step or a date the program put in, a date typed whole is that date.
        bool whole = true;
        for (int i = 0; i < length; ++i, ++done) {
            const int what = choose(100);
            std::string name;
            bool stepped = false;  // an undo or redo that found a step
            // An undo or redo that finds no step shows nothing anew.
            const bool keepsall = all && ((what >= 72 && what < 77 && !model.canundo()) ||
                                          (what >= 77 && what < 83 && !model.canredo()));
            if (what < 40) {
                const int n = choose(4) == 0 ? choose(10) : (choose(3) == 0 ? 0 : 1 + choose(3));
                name = std::to_string(n);
                twtest::typekeys(QString::number(n));
                model.digit(n);
            } else if (what < 50) {
                const QChar s = choose(2) == 0 ? model.separator() : QString("/.-").at(choose(3));
                name = std::string(1, s.toLatin1());
                twtest::typekeys(QString(s));
                model.separate();
            } else if (what < 56) {
                name = "Backspace";
                twtest::press(Qt::Key_Backspace);
                model.backspace();
            } else if (what < 63) {
                const int part = choose(3);
                if (model.empty(part)) {
                    --i;
                    --done;
                    continue;
                }
                name = "click " + std::to_string(part);
                clickat(win.box, model.start(part), model.length(part));
                model.pick(part);
            } else if (what < 66) {
                name = "Home";
                twtest::press(Qt::Key_Home);
                model.fresh();
            } else if (what < 69) {
                name = "End";
                twtest::press(Qt::Key_End);
                model.pick(2);
            } else if (what < 72) {
                name = "Ctrl+A";
                twtest::press(Qt::Key_A, Qt::ControlModifier);
                model.fresh();
            } else if (what < 77) {
                name = "Ctrl+Z";
                stepped = model.canundo();
                twtest::press(Qt::Key_Z, Qt::ControlModifier);
                model.undo();
            } else if (what < 80) {
                name = "Ctrl+Y";
                stepped = model.canredo();
                twtest::press(Qt::Key_Y, Qt::ControlModifier);
                model.redo();
            } else if (what < 83) {
                name = "Ctrl+Shift+Z";
                stepped = model.canredo();
                twtest::press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                model.redo();
            } else if (what < 86) {
                name = "the menu's Undo";
                const bool can = model.canundo();
                stepped = can;
                twtest::boxmenu(win.box, [&](QMenu& m) {
                    const QAction* undo = twtest::menuitem(m, QLineEdit::tr("&Undo"));
                    ASSERT_TRUE(undo) << "the menu has no Undo";
                    EXPECT_EQ(undo->isEnabled(), can) << where();
                    if (undo->isEnabled()) {
                        twtest::chooseitem(m, QLineEdit::tr("&Undo"));
                    } else {
                        QTest::keyClick(&m, Qt::Key_Escape);
                    }
                });
                model.undo();
            } else if (what < 88) {
                const QDate d(2000 + choose(30), 1 + choose(12), 1 + choose(28));
                const QString texts[] = {d.toString(format), QString::number(1 + choose(12)), "x" + QString::number(choose(9))};
                const QString text = texts[choose(3)];
                name = "paste \"" + text.toStdString() + "\"";
                QGuiApplication::clipboard()->setText(text);
                twtest::press(QKeySequence::Paste);
                model.paste(text);
            } else if (what < 91) {
                name = "another window and back";
                ASSERT_TRUE(twtest::activate(&win.elsewhere)) << where();
                ASSERT_TRUE(twtest::activate(&win.w)) << where();
            } else if (what < 94) {
                const QDate d = choose(3) == 0 ? model.date() : QDate(2000 + choose(30), 1 + choose(12), 1 + choose(28));
                name = "the program puts in " + d.toString(Qt::ISODate).toStdString();
                win.box->setDate(d);
                model.putin(d);
            } else if (what < 97 && whole) {
                // A whole date in the form, its day and month with or without a leading zero, its
                // year of four digits or (where the rule reads it back) of two or one.
                const QDate d = first.addDays(choose(static_cast<int>(first.daysTo(last)) + 1));
                QString typed;
                for (int p = 0; p < 3; ++p) {
                    const QChar kind = model.kind(p);
                    QString t;
                    if (kind == QChar('y')) {
                        const int way = choose(3);
                        t = way == 0 || d.year() > 2029 ? QString::number(d.year())
                            : way == 2 && d.year() >= 2000 && d.year() <= 2009
                                ? QString::number(d.year() - 2000)
                                : QString::number(d.year() % 100).rightJustified(2, QChar('0'));
                    } else {
                        const int v = kind == QChar('d') ? d.day() : d.month();
                        t = choose(2) == 0 ? QString::number(v) : QString::number(v).rightJustified(2, QChar('0'));
                    }
                    typed += t;
                    if (p < 2) {
                        typed += choose(2) == 0 ? model.separator() : QString("/.-").at(choose(3));
                    }
                }
                name = "a whole date \"" + typed.toStdString() + "\" and Tab";
                for (QChar c : typed) {
                    twtest::typekeys(QString(c));
                    if (c.isDigit()) {
                        model.digit(c.digitValue());
                    } else {
                        model.separate();
                    }
                }
                twtest::press(Qt::Key_Tab);
                walked.push_back(name);
                ASSERT_TRUE(model.leave()) << where() << " the model refused " << d.toString(Qt::ISODate).toStdString();
                ASSERT_EQ(QApplication::focusWidget(), win.after) << where() << " the box kept the keyboard";
                ASSERT_EQ(win.box->date().toString(Qt::ISODate).toStdString(), d.toString(Qt::ISODate).toStdString())
                    << where();
                walked.pop_back();
                twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
                model.comein();
            } else {
                name = "Tab out and Shift+Tab back";
                twtest::press(Qt::Key_Tab);
                if (model.leave()) {
                    ASSERT_EQ(QApplication::focusWidget(), win.after) << where() << " [" << name << "]";
                    twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
                    model.comein();
                } else {
                    name = "Tab refused";
                }
            }
            walked.push_back(name);
            if (name.rfind("another window", 0) != 0) {
                whole = name == "Home" || name == "Ctrl+A" || stepped || name.rfind("the program puts in", 0) == 0 ||
                        name.rfind("Tab out", 0) == 0 || name.rfind("a whole date", 0) == 0;
            }
            stepped = false;
            ASSERT_EQ(QApplication::focusWidget(), win.box) << where() << " the keyboard is in " << twtest::focusname();
            ASSERT_EQ(edit->text().toStdString(), model.text().toStdString()) << where();
            all = name == "Ctrl+A" || keepsall;
            if (all) {
                // The whole text is selected; the next digit begins a whole date.
                ASSERT_EQ(edit->selectedText().toStdString(), model.text().toStdString()) << where();
            } else {
                ASSERT_EQ(edit->selectedText().toStdString(), model.selected().toStdString()) << where();
                ASSERT_EQ(edit->selectionStart(), model.selectionstart()) << where();
                ASSERT_EQ(edit->cursorPosition(), model.cursor()) << where();
            }
            ASSERT_EQ(notes.shown.size(), static_cast<std::size_t>(model.notes())) << where();
        }
        twtest::press(Qt::Key_Tab);
        const bool left = model.leave();
        walked.push_back(left ? "Tab out" : "Tab refused");
        ASSERT_EQ(QApplication::focusWidget(), left ? static_cast<QWidget*>(win.after) : win.box) << where();
        ASSERT_EQ(win.box->date().toString(Qt::ISODate).toStdString(), model.date().toString(Qt::ISODate).toStdString())
            << where();
        ASSERT_EQ(notes.shown.size(), static_cast<std::size_t>(model.notes())) << where();
        if (!notes.shown.empty()) {
            ASSERT_EQ(notes.shown.back().text.toStdString(), model.lastnote().toStdString()) << where();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, DateBoxModel,
                         testing::Values(Form{QLocale(QLocale::English, QLocale::UnitedStates), 46001},
                                         Form{QLocale(QLocale::German, QLocale::Germany), 46002},
                                         Form{QLocale(QLocale::English, QLocale::UnitedKingdom), 46003}),
                         [](const testing::TestParamInfo<Form>& i) {
                             return i.param.locale.name().toStdString();
                         });

}  // namespace
