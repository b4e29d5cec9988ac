// Option buttons and the arrow keys: an arrow that moves the keyboard to another option of its
// group chooses it, as a click does, in a group where none is chosen yet as in one where one is.
#include <QGroupBox>
#include <QHBoxLayout>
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
