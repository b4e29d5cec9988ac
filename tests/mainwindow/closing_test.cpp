// A class closes with the windows that work on it, and a window that holds typed entries not yet
// in its class asks its own question first, once: No keeps it, its class and the frame open, and
// stops the closing; Yes drops the entries and the closing goes on to the class's save question.
// The window here is a stand-in of the test's own, asking through the real message box.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/classwatch.h"
#include "mainwindow/install.h"
#include "windowtest.h"

namespace {

using namespace tw;
using namespace twtest;

const QString typedquestion = "Typed entries are not yet in the class. Drop them?";
const QString savequestion = "Data has been changed. Save File?  ";

// What the stand-in windows saw.
struct Seen {
    int asked = 0;   // its question shown
    int closed = 0;  // closed with its class or with the program
};

// A window that stays open beside a class (0: of no class), with typed entries or none.
class Typed : public ClassWatcher {
public:
    Typed(int slot, bool typed, Seen& seen) : ClassWatcher(slot), typed_(typed), seen_(seen) {}

    bool mayclose() override
    {
        if (!typed_) {
            return true;
        }
        ++seen_.asked;
        if (MsgBox(typedquestion, mb::YesNo | mb::Question, QString::fromLatin1(noteteacher)) != mb::Yes) {
            return false;
        }
        typed_ = false;
        return true;
    }
    void closenow() override
    {
        ++seen_.closed;
        delete this;  // a real window goes away; it is no longer asked
    }

private:
    bool typed_;
    Seen& seen_;
};

// A window that holds its typed entries until it goes, whatever was answered (as the register
// does): asked twice, it asks twice. Each question notes the classes open and the current one.
class Holding : public ClassWatcher {
public:
    struct Question {
        int open;
        int current;
    };
    Holding(int slot, std::vector<Question>& asked) : ClassWatcher(slot), asked_(asked) {}

    bool mayclose() override
    {
        int open = 0;
        for (int s = 1; s <= maxopen; ++s) {
            open += classes[s].inuse == 10;
        }
        asked_.push_back({open, curclass});
        return MsgBox(typedquestion, mb::YesNo | mb::Question, QString::fromLatin1(noteteacher)) == mb::Yes;
    }
    void closenow() override { delete this; }

private:
    std::vector<Question>& asked_;
};

class ClosingTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installmainwindowportals();
    }
    void TearDown() override
    {
        // The stand-ins left open go before the next test's classes.
        for (int s = 0; s <= maxopen; ++s) {
            closeclasswindows(s);
        }
        WindowTest::TearDown();
    }

    Form1* a = nullptr;
    Form1* b = nullptr;
    std::string apath, bpath;

    // A (slot 1, changed) and B (slot 2, unchanged) open, A brought back to the front.
    void openab(const ClassRec& first = smallclass())
    {
        start();
        ASSERT_TRUE(activate(frame.get()));
        apath = writeclass("A.TLK", first);
        bpath = writeclass("B.TLK", smallclass());
        ASSERT_TRUE(openfile(apath));
        ASSERT_TRUE(openfile(bpath));
        a = classwin[0];
        b = classwin[1];
        ASSERT_TRUE(a && b);
        windowbykeys("A.TLK");
        ASSERT_EQ(frame->front(), a);
        ASSERT_EQ(curclass, 1);
        classes[1].changed = -1;
    }

    bool isopen(const Form1* w, int slot) const
    {
        return classwin[slot - 1] == w && classes[slot].inuse == 10 && w->subwindow()->isVisible();
    }
};

TEST_F(ClosingTest, ATypedWindowOfTheClassAsksFirstOnceAndNoStopsTheClosing)
{
    struct Route {
        const char* name;
        std::function<void()> go;
        bool closesb;  // B closes too when the closing goes on
        bool ends;     // and the program with it
    };
    const Route routes[] = {
        {"File > Close", [this] { menukeys(Qt::Key_F, {Qt::Key_C}); }, false, false},
        {"File > Close All", [this] { menukeys(Qt::Key_F, {Qt::Key_E}); }, true, false},
        {"File > Exit", [this] { menukeys(Qt::Key_F, {Qt::Key_X}); }, true, true},
        {"the class window's close box", [this] { a->subwindow()->close(); }, false, false},
        {"the frame's close", [this] { frame->close(); }, true, true},
    };
    for (const Route& r : routes) {
        for (int answer : {mb::No, mb::Yes}) {
            SCOPED_TRACE(std::string(r.name) + (answer == mb::Yes ? ", Yes" : ", No"));
            openab();
            Seen seena, seenb, seenfree;
            new Typed(1, true, seena);
            new Typed(2, false, seenb);
            new Typed(0, false, seenfree);  // a window of no class, with nothing typed
            boxes.shown.clear();
            boxes.answer(answer);
            if (answer == mb::Yes) {
                boxes.answer(mb::No);  // A's save question: the changes not written
            }
            r.go();
            EXPECT_EQ(seena.asked, 1);
            if (answer == mb::No) {
                ASSERT_EQ(boxes.shown.size(), 1u) << "no question after the window kept its entries";
                EXPECT_EQ(boxes.shown[0].text, typedquestion);
                EXPECT_TRUE(isopen(a, 1)) << "A closed";
                EXPECT_TRUE(isopen(b, 2)) << "B closed";
                EXPECT_TRUE(frame->isVisible());
                EXPECT_EQ(seena.closed, 0);
                EXPECT_EQ(seenb.closed, 0);
                EXPECT_EQ(curclass, 1);
                EXPECT_EQ(frame->front(), a);
                EXPECT_EQ(classes[1].changed, -1);
                // Cleared for the next case: nothing is asked on the way out.
                boxes.answer(mb::Yes);
                boxes.answer(mb::No);
                frame->close();
                ASSERT_EQ(inuse(), 0);
            } else {
                ASSERT_EQ(boxes.shown.size(), 2u);
                EXPECT_EQ(boxes.shown[0].text, typedquestion);
                EXPECT_EQ(boxes.shown[1].text, savequestion + "A.TLK");
                EXPECT_EQ(seena.closed, 1) << "A's window stayed open without its class";
                EXPECT_FALSE(classwin[0]);
                EXPECT_EQ(classes[1].inuse, 0);
                EXPECT_EQ(seenb.closed, r.closesb ? 1 : 0);
                EXPECT_EQ(isopen(b, 2), !r.closesb);
                EXPECT_EQ(frame->isVisible(), !r.ends);
                EXPECT_EQ(seenfree.closed, r.ends ? 1 : 0) << "a window of no class, the program ending";
                if (!r.closesb) {
                    EXPECT_EQ(curclass, 2);
                    EXPECT_EQ(frame->front(), b);
                }
                if (!r.ends) {
                    frame->close();
                    EXPECT_EQ(seenfree.closed, 1);
                }
                ASSERT_EQ(inuse(), 0);
            }
            frame.reset();
        }
    }
}

// The frame's shut-down asks a window of no class (a letter typed) first: its No leaves every
// window open and asks nothing more; its Yes goes on to the classes, in turn.
TEST_F(ClosingTest, AWindowOfNoClassAsksFirstWhenTheProgramCloses)
{
    const std::function<void()> routes[] = {
        [this] { frame->close(); },
        [this] { menukeys(Qt::Key_F, {Qt::Key_X}); },
    };
    for (int route = 0; route < 2; ++route) {
        for (int answer : {mb::No, mb::Yes}) {
            SCOPED_TRACE(std::string(route == 0 ? "frame's close" : "File > Exit") +
                         (answer == mb::Yes ? ", Yes" : ", No"));
            openab();
            classes[1].changed = 0;
            classes[2].changed = -1;  // B is asked about now
            Seen seenfree, seena;
            new Typed(0, true, seenfree);
            new Typed(1, false, seena);
            boxes.shown.clear();
            boxes.answer(answer);
            if (answer == mb::Yes) {
                boxes.answer(mb::No);
            }
            routes[route]();
            EXPECT_EQ(seenfree.asked, 1);
            if (answer == mb::No) {
                ASSERT_EQ(boxes.shown.size(), 1u);
                EXPECT_TRUE(frame->isVisible());
                EXPECT_EQ(seenfree.closed, 0);
                EXPECT_TRUE(isopen(b, 2));
                // Asked before Exit closed its own class: that stays too.
                EXPECT_TRUE(isopen(a, 1));
                EXPECT_EQ(seena.closed, 0);
                boxes.answer(mb::Yes);
                boxes.answer(mb::No);
                frame->close();
            } else {
                ASSERT_EQ(boxes.shown.size(), 2u);
                EXPECT_EQ(boxes.shown[1].text, savequestion + "B.TLK");
                EXPECT_FALSE(frame->isVisible());
                EXPECT_EQ(seenfree.closed, 1);
                EXPECT_EQ(seena.closed, 1);
            }
            EXPECT_EQ(inuse(), 0);
            frame.reset();
        }
    }
}

// A save question cancelled in Close All keeps that class and the others still close (each class
// answers for itself); a window that keeps typed entries stops the whole command.
TEST_F(ClosingTest, CloseAllGoesOnPastACancelledSaveQuestionOnly)
{
    openab();
    Seen seenb;
    new Typed(2, false, seenb);
    classes[2].changed = -1;
    classes[1].changed = 0;
    boxes.shown.clear();
    boxes.answer(mb::Cancel);  // B's save question
    menukeys(Qt::Key_F, {Qt::Key_E});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, savequestion + "B.TLK");
    EXPECT_TRUE(isopen(b, 2));
    EXPECT_FALSE(classwin[0]) << "A stayed open";
    EXPECT_EQ(seenb.closed, 0);
    EXPECT_EQ(curclass, 2);
    boxes.answer(mb::No);
    frame->close();
    EXPECT_EQ(seenb.closed, 1);
}

// Exit from a class window, the frame's close and Close All: a window of B with typed entries asks
// before A, the first class, closes (A's save question comes after it), with B in front; No keeps
// both classes. Agreed once, it is not asked again as B then closes.
TEST_F(ClosingTest, EveryTypedWindowAsksBeforeTheFirstClassCloses)
{
    struct Route {
        const char* name;
        std::function<void()> go;  // with A in front
        bool ends;
    };
    const Route routes[] = {
        {"File > Exit from A", [this] { menukeys(Qt::Key_F, {Qt::Key_X}); }, true},
        {"the frame's close box", [this] { frame->close(); }, true},
        {"File > Close All", [this] { menukeys(Qt::Key_F, {Qt::Key_E}); }, false},
    };
    for (const Route& r : routes) {
        for (int answer : {mb::No, mb::Yes}) {
            SCOPED_TRACE(std::string(r.name) + (answer == mb::Yes ? ", Yes" : ", No"));
            openab();  // A changed and in front
            std::vector<Holding::Question> asked;
            new Holding(2, asked);
            boxes.shown.clear();
            boxes.answer(answer);
            if (answer == mb::Yes) {
                boxes.answer(mb::No);  // A's save question: the changes not written
            }
            r.go();
            ASSERT_EQ(asked.size(), 1u) << "asked again as its class closed";
            EXPECT_EQ(asked[0].open, 2) << "a class closed before the window asked";
            EXPECT_EQ(asked[0].current, 2) << "asked with another class in front";
            ASSERT_FALSE(boxes.shown.empty());
            EXPECT_EQ(boxes.shown[0].text, typedquestion);
            if (answer == mb::No) {
                EXPECT_EQ(boxes.shown.size(), 1u);
                EXPECT_TRUE(isopen(a, 1)) << "A closed";
                EXPECT_TRUE(isopen(b, 2)) << "B closed";
                EXPECT_TRUE(frame->isVisible());
                EXPECT_EQ(classes[1].changed, -1);
                boxes.answer(mb::Yes);
                boxes.answer(mb::No);
                frame->close();
            } else {
                ASSERT_EQ(boxes.shown.size(), 2u);
                EXPECT_EQ(boxes.shown[1].text, savequestion + "A.TLK");
                EXPECT_EQ(frame->isVisible(), !r.ends);
                EXPECT_EQ(inuse(), 0);
                if (!r.ends) {
                    frame->close();
                }
            }
            EXPECT_EQ(inuse(), 0);
            frame.reset();
        }
    }
}

// A class's surnames in name order.
std::string surnames(const ClassRec& c)
{
    std::vector<std::string> names;
    for (int i = 1; i <= c.nstudents; ++i) {
        names.push_back(c.students[static_cast<std::size_t>(i)].lastname);
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) {
        out += (out.empty() ? "" : " ") + n;
    }
    return out;
}

// The program's end called off at B's save question after A's was answered No: A's No held for
// that end only. File > Close on A then asks A's question again; Cancel keeps A with its change,
// Yes writes the change. By the frame's close box and by File > Exit from A.
TEST_F(ClosingTest, ANoAtAnEndCalledOffIsAskedAgainAtTheNextClose)
{
    const struct Route {
        const char* name;
        std::function<void()> end;  // with A in front
    } routes[] = {
        {"the frame's close box", [this] { frame->close(); }},
        {"File > Exit from A", [this] { menukeys(Qt::Key_F, {Qt::Key_X}); }},
    };
    const struct Answer {
        int answer;         // to A's question at File > Close
        bool staysopen;     // A still open afterwards
        const char* onfile; // Baker's surname in A's file afterwards
    } answers[] = {
        {mb::Cancel, true, "Unchanged"},
        {mb::Yes, false, "Renamed"},
    };
    for (const Route& r : routes) {
        for (const Answer& k : answers) {
            SCOPED_TRACE(std::string(r.name) + (k.answer == mb::Yes ? ", then Yes" : ", then Cancel"));
            ClassRec first = smallclass();
            first.students[1].lastname = "Unchanged";  // Baker
            ASSERT_NO_FATAL_FAILURE(openab(first));
            for (StudentRec& s : classes[1].students) {
                if (s.lastname == "Unchanged") {
                    s.lastname = "Renamed";
                }
            }
            classes[2].changed = -1;

            boxes.shown.clear();
            boxes.answers.clear();
            boxes.answer(mb::No);      // A: not written
            boxes.answer(mb::Cancel);  // B: the end called off
            r.end();
            ASSERT_EQ(texts(), (std::vector<QString>{savequestion + "A.TLK", savequestion + "B.TLK"}));
            ASSERT_TRUE(isopen(a, 1)) << "A closed at an end called off";
            ASSERT_TRUE(isopen(b, 2));
            ASSERT_TRUE(frame->isVisible());

            windowbykeys("A.TLK");
            ASSERT_EQ(frame->front(), a);
            boxes.shown.clear();
            boxes.answer(k.answer);
            menukeys(Qt::Key_F, {Qt::Key_C});
            EXPECT_EQ(texts(), std::vector<QString>{savequestion + "A.TLK"}) << "A's question not asked again";
            EXPECT_EQ(isopen(a, 1), k.staysopen);
            if (k.staysopen) {
                EXPECT_EQ(surnames(classes[1]), "Adams Cole Renamed");
                EXPECT_EQ(classes[1].changed, -1);
            }
            EXPECT_EQ(surnames(readback(apath)), std::string("Adams Cole ") + k.onfile);

            boxes.shown.clear();
            boxes.answer(mb::No);
            boxes.answer(mb::No);
            frame->close();
            ASSERT_EQ(inuse(), 0);
            frame.reset();
        }
    }
}

}  // namespace
