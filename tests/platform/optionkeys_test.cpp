// Option buttons and the arrow keys: an arrow that moves the keyboard to another option of its
// group chooses it, as a click does, in a group where none is chosen yet as in one where one is.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/portal.h"
#include "support/keyboard.h"

namespace {

using namespace tw;

// A window with three groups of options: "a", "b", "c" in a column with none chosen ("b" perhaps
// off), "x", "y" with "x" chosen, and "p", "q" in a row with none chosen. Each click on an
// option is counted, as a window acts on it.
class Options : public PortalDialog {
public:
    Options()
    {
        auto* lay = new QVBoxLayout(this);
        auto* first = new QGroupBox("First", this);
        auto* fl = new QVBoxLayout(first);
        for (const char* name : {"a", "b", "c"}) {
            fl->addWidget(option(first, name));
        }
        auto* second = new QGroupBox("Second", this);
        auto* sl = new QVBoxLayout(second);
        for (const char* name : {"x", "y"}) {
            sl->addWidget(option(second, name));
        }
        auto* third = new QGroupBox("Third", this);
        auto* tl = new QHBoxLayout(third);
        for (const char* name : {"p", "q"}) {
            tl->addWidget(option(third, name));
        }
        lay->addWidget(first);
        lay->addWidget(second);
        lay->addWidget(third);
        find("x")->setChecked(true);
    }
    QRadioButton* find(const char* name) const { return findChild<QRadioButton*>(name); }
    // The chosen option of each group ("" none), in order.
    std::string chosen() const
    {
        std::string s;
        for (const char* name : {"a", "b", "c", "x", "y", "p", "q"}) {
            if (find(name)->isChecked()) s += name;
        }
        return s;
    }
    std::string clicks;

private:
    QRadioButton* option(QWidget* group, const char* name)
    {
        auto* b = new QRadioButton(name, group);
        b->setObjectName(name);
        connect(b, &QRadioButton::clicked, this, [this, name] { clicks += name; });
        return b;
    }
};

TEST(OptionKeys, AnArrowChoosesTheOptionItMovesTo)
{
    struct Case {
        const char* what;
        const char* from;            // the option the keyboard is put on, none chosen in its group
        std::vector<Qt::Key> keys;
        bool boff;                   // "b" is off
        const char* chosen;          // after the keys
        const char* clicks;
        const char* focus;
    } cases[] = {
        {"Down", "a", {Qt::Key_Down}, false, "bx", "b", "b"},
        // The arrows move as the options stand: in a column, across it moves nowhere.
        {"Right in a column", "a", {Qt::Key_Right}, false, "x", "", "a"},
        {"Right in a row", "p", {Qt::Key_Right}, false, "xq", "q", "q"},
        {"Right, Left in a row", "p", {Qt::Key_Right, Qt::Key_Left}, false, "xp", "qp", "p"},
        {"Down, Down", "a", {Qt::Key_Down, Qt::Key_Down}, false, "cx", "bc", "c"},
        {"Down, Down, Up", "a", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, false, "bx", "bcb", "b"},
        {"Up from the middle", "b", {Qt::Key_Up}, false, "ax", "a", "a"},
        {"Down passes an option that is off", "a", {Qt::Key_Down}, true, "cx", "c", "c"},
        {"Down at the last leaves the group alone", "c", {Qt::Key_Down}, false, "x", "", "c"},
        {"Space chooses where the keyboard is", "b", {Qt::Key_Space}, false, "bx", "b", "b"},
        {"a group with one chosen: Down", "x", {Qt::Key_Down}, false, "y", "y", "y"},
        {"a group with one chosen: Down, Up", "x", {Qt::Key_Down, Qt::Key_Up}, false, "x", "yx", "x"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Options w;
        w.find("b")->setEnabled(!k.boff);
        ASSERT_TRUE(twtest::activate(&w));
        w.find(k.from)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w.find(k.from)) << twtest::focusname();
        for (Qt::Key key : k.keys) {
            twtest::press(key);
        }
        EXPECT_EQ(w.chosen(), k.chosen);
        EXPECT_EQ(w.clicks, k.clicks);
        EXPECT_EQ(QApplication::focusWidget(), w.find(k.focus)) << twtest::focusname();
    }
}

// Tab into a group with none chosen chooses nothing: only an arrow or Space does.
TEST(OptionKeys, TabChoosesNothing)
{
    Options w;
    ASSERT_TRUE(twtest::activate(&w));
    for (int i = 0; i < 6 && QApplication::focusWidget() != w.find("a"); ++i) {
        twtest::press(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), w.find("a")) << twtest::focusname();
    EXPECT_EQ(w.chosen(), "x");
    EXPECT_EQ(w.clicks, "");
}

}  // namespace

namespace {

// A window laid out as a layout chooser: "columns" (chosen) and "delimited" in the group "outer",
// inside it the group "inner" of "t", "s", "d", "c" with none chosen, then the button "go".
class Nested : public PortalDialog {
public:
    Nested()
    {
        auto* lay = new QVBoxLayout(this);
        auto* outer = new QGroupBox("Outer", this);
        outer->setObjectName("outer");
        auto* ol = new QVBoxLayout(outer);
        for (const char* name : {"columns", "delimited"}) {
            ol->addWidget(option(outer, name));
        }
        auto* inner = new QGroupBox(outer);
        inner->setObjectName("inner");
        auto* il = new QVBoxLayout(inner);
        for (const char* name : {"t", "s", "d", "c"}) {
            il->addWidget(option(inner, name));
        }
        ol->addWidget(inner);
        auto* go = new QPushButton("Go", this);
        go->setObjectName("go");
        lay->addWidget(outer);
        lay->addWidget(go);
        find("columns")->setChecked(true);
    }
    QRadioButton* find(const char* name) const { return findChild<QRadioButton*>(name); }

private:
    static QRadioButton* option(QWidget* group, const char* name)
    {
        auto* b = new QRadioButton(name, group);
        b->setObjectName(name);
        return b;
    }
};

struct TabCase {
    const char* what;
    std::vector<const char*> clicks;  // options clicked first, as a teacher does
    std::vector<const char*> off;     // options switched off
    const char* from;                 // where the keyboard is put
    Qt::Key key;                      // pressed once for each stop expected
    std::vector<const char*> stops;   // where the keyboard goes, key by key
};

// The names of the options chosen in a window.
std::string chosenof(const QWidget& w)
{
    std::string s;
    for (QRadioButton* b : w.findChildren<QRadioButton*>()) {
        if (b->isChecked()) s += b->objectName().toStdString() + " ";
    }
    return s;
}

template <class Window>
void walk(const TabCase& k)
{
    SCOPED_TRACE(k.what);
    Window w;
    for (const char* name : k.off) {
        w.find(name)->setEnabled(false);
    }
    for (const char* name : k.clicks) {
        w.find(name)->click();
    }
    ASSERT_TRUE(twtest::activate(&w));
    w.template findChild<QWidget*>(k.from)->setFocus(Qt::OtherFocusReason);
    const std::string chosen = chosenof(w);
    std::vector<std::string> went;
    for (std::size_t n = 0; n < k.stops.size(); ++n) {
        twtest::press(k.key);
        went.push_back(twtest::focusname());
    }
    EXPECT_EQ(went, std::vector<std::string>(k.stops.begin(), k.stops.end()));
    // Tab only moves the keyboard: every option chosen before is chosen still, and no other.
    EXPECT_EQ(chosenof(w), chosen);
}

}  // namespace

// Tab and Shift+Tab stop once at each group of options: on its chosen option, or on its first
// where none is chosen (Qt stopped at each option of such a group in turn).
TEST(OptionKeys, TabStopsOnceAtEachGroup)
{
    const TabCase cases[] = {
        {"none chosen: each group's first", {}, {}, "a", Qt::Key_Tab, {"x", "p", "a", "x"}},
        {"backwards too", {}, {}, "a", Qt::Key_Backtab, {"p", "x", "a"}},
        {"the chosen one", {"y", "c"}, {}, "x", Qt::Key_Tab, {"p", "c", "y"}},
        {"the chosen one, backwards", {"q"}, {}, "a", Qt::Key_Backtab, {"q", "x", "a"}},
        {"the first that is on", {}, {"a"}, "x", Qt::Key_Backtab, {"b", "p", "x"}},
    };
    for (const TabCase& k : cases) {
        walk<Options>(k);
    }
}

// A group inside a group: Qt let the option chosen outside take the inner options out of the Tab
// order, so Tab passed them by even with one of them chosen.
TEST(OptionKeys, TabReachesAGroupInsideAnother)
{
    const TabCase cases[] = {
        {"none chosen inside: its first", {}, {}, "columns", Qt::Key_Tab, {"t", "go", "columns"}},
        {"the other outer option chosen", {"delimited"}, {}, "delimited", Qt::Key_Tab, {"t", "go"}},
        {"backwards from the button", {"delimited"}, {}, "go", Qt::Key_Backtab, {"t", "delimited"}},
        {"the one chosen inside, whatever was chosen outside since",
         {"delimited", "d", "columns", "delimited"}, {}, "delimited", Qt::Key_Tab, {"d", "go"}},
        {"the inner ones off: passed by", {}, {"t", "s", "d", "c"}, "columns", Qt::Key_Tab, {"go", "columns"}},
        {"the first ones off: the first that is on", {}, {"t", "s"}, "columns", Qt::Key_Tab, {"d", "go"}},
    };
    for (const TabCase& k : cases) {
        walk<Nested>(k);
    }
}
