// The program's end and Close All ask every window that holds typed entries before the first
// class closes: a letter in the word processor, a seating chart, a register with a code typed. The
// question comes with its class in front and every class still open; keeping the entries keeps
// every class and window open, dropping them lets the closing go on with no second question.
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <functional>

#include "app/programstart.h"
#include "attendance/attendance.h"
#include "attendance/frmatt.h"
#include "mainwindow/windowtest.h"
#include "platform/richtext.h"
#include "tools/frmseating.h"
#include "tools/frmwrdproc.h"

namespace {

using namespace tw;
using namespace twtest;

const QString letterquestion = "Data has been changed. Save File?  ";
const QString chartquestion = "Data has been modified. Are you sure you want to CANCEL?";
const QString registerquestion = "Data has been entered. Are you sure you want to CANCEL?";

class ClosingAll : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installportals();
    }
    void TearDown() override
    {
        boxes.asking = nullptr;
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowTest::TearDown();
    }

    // A, B and C open in slots 1 to 3, each with a month of days for the register.
    void openabc()
    {
        start();
        ASSERT_TRUE(activate(frame.get()));
        for (const char* name : {"A.TLK", "B.TLK", "C.TLK"}) {
            ClassRec c = smallclass();
            makedays(c, MonthRange{9, 2004, 9, 2004});
            for (int s = 1; s <= c.nstudents; ++s) {
                c.students[static_cast<std::size_t>(s)].dailycodes.assign(static_cast<std::size_t>(c.ndays) + 1, nodaycode);
            }
            ASSERT_TRUE(openfile(writeclass(name, c)));
        }
        ASSERT_EQ(inuse(), 3);
        for (int s = 1; s <= 3; ++s) {
            ASSERT_TRUE(classwin[s - 1]);
            ASSERT_EQ(classwin[s - 1]->caption(), QString(QChar('A' + s - 1)) + ".TLK");
        }
    }

    // The class of slot s in front, by the Window menu.
    void tofront(int slot)
    {
        ASSERT_TRUE(activate(frame.get()));
        windowbykeys(classwin[slot - 1]->caption());
        ASSERT_EQ(frame->front(), classwin[slot - 1]);
    }

    // Tools > Word Processing from the class in front, a letter typed.
    QPointer<QWidget> letter()
    {
        frontmenu("mnuwordproc");
        frmwrdproc* w = shownwindow<frmwrdproc>();
        EXPECT_TRUE(w) << "no word processor";
        if (!w) {
            return nullptr;
        }
        EXPECT_TRUE(activate(w));
        w->RichTextBox1->setFocus();
        type(QStringLiteral("Dear parents"));
        EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("Dear parents"));
        return w;
    }

    // Tools > Seating Chart from the class in front, a new chart of two rows made.
    QPointer<QWidget> chart()
    {
        frontmenu("mnuSeating");
        frmseating* w = shownwindow<frmseating>();
        EXPECT_TRUE(w) << "no seating chart";
        if (!w) {
            return nullptr;
        }
        if (!w->seats->isVisible()) {
            w->newchart->click();
        }
        w->column->setCurrentIndex(1);
        w->continfo->click();
        w->seatsrow->setCurrentIndex(1);
        w->okinfo->click();
        w->alpha->click();
        w->chartok->click();
        EXPECT_TRUE(w->modified());
        return w;
    }

    // Enter > Daily Attendance from the class in front, a code typed for the first student.
    QPointer<QWidget> registercode()
    {
        frontmenu("mnuAttend");
        frmAtt* w = shownwindow<frmAtt>();
        EXPECT_TRUE(w) << "no register";
        if (!w) {
            return nullptr;
        }
        EXPECT_TRUE(activate(w));
        w->Grid1->setFocus();
        w->Grid1->setSelection(1, 2, 1, 2);
        QTest::keyClick(w->Grid1, 'a');
        return w;
    }
};

TEST_F(ClosingAll, EveryWindowAsksBeforeTheFirstClassClosesAndKeepingItKeepsEverything)
{
    enum Route { exitfromb, framecloses, closeall };
    struct Case {
        const char* what;
        int windowslot;  // the class whose menu opens the window
        std::function<QPointer<QWidget>()> open;
        QString question;
        int askedfront;  // the class in front at the question (0: not looked at)
        Route route;
        int front;       // the class in front when the route is taken
        int answer;
        bool keeps;      // the answer keeps the window's entries
    };
    const Case cases[] = {
        {"File > Exit from B, a letter changed, Cancel", 1, [this] { return letter(); }, letterquestion, 0, exitfromb, 2,
         mb::Cancel, true},
        {"File > Exit from B, a letter changed, No", 1, [this] { return letter(); }, letterquestion, 0, exitfromb, 2, mb::No,
         false},
        {"the frame's close box (Alt+F4), B's chart changed, No", 2, [this] { return chart(); }, chartquestion, 2, framecloses,
         1, mb::No, true},
        {"the frame's close box (Alt+F4), B's chart changed, Yes", 2, [this] { return chart(); }, chartquestion, 2,
         framecloses, 1, mb::Yes, false},
        {"File > Exit from B, C's register holds a code, No", 3, [this] { return registercode(); }, registerquestion, 3,
         exitfromb, 2, mb::No, true},
        {"File > Exit from B, C's register holds a code, Yes", 3, [this] { return registercode(); }, registerquestion, 3,
         exitfromb, 2, mb::Yes, false},
        {"File > Close All from A, C's register holds a code, No", 3, [this] { return registercode(); }, registerquestion, 3,
         closeall, 1, mb::No, true},
        {"File > Close All from A, C's register holds a code, Yes", 3, [this] { return registercode(); }, registerquestion, 3,
         closeall, 1, mb::Yes, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        openabc();
        tofront(k.windowslot);
        QPointer<QWidget> window = k.open();
        ASSERT_TRUE(window);
        tofront(k.front);
        Form1* askedfront = k.askedfront ? classwin[k.askedfront - 1].data() : nullptr;

        boxes.shown.clear();
        boxes.answers.clear();
        boxes.answer(k.answer);
        int openatquestion = -1;
        Form1* frontatquestion = nullptr;
        bool windowinsight = false;
        boxes.asking = [&](const ShownBox& b) {
            if (b.text.startsWith(k.question)) {
                openatquestion = inuse();
                frontatquestion = frame->front();
                windowinsight = window && window->isVisible() && !window->isMinimized();
            }
        };
        switch (k.route) {
        case exitfromb:
            menukeys(Qt::Key_F, {Qt::Key_X});
            break;
        case framecloses:
            frame->close();
            break;
        case closeall:
            menukeys(Qt::Key_F, {Qt::Key_E});
            break;
        }
        QApplication::processEvents();
        boxes.asking = nullptr;

        ASSERT_EQ(boxes.shown.size(), 1u) << "one question, the window's";
        EXPECT_TRUE(boxes.shown[0].text.startsWith(k.question)) << boxes.shown[0].text.toStdString();
        EXPECT_EQ(openatquestion, 3) << "a class closed before the window asked";
        EXPECT_TRUE(windowinsight) << "asked with the window out of sight";
        if (k.askedfront) {
            EXPECT_EQ(frontatquestion, askedfront) << "asked with another class in front";
        }
        if (k.keeps) {
            EXPECT_EQ(inuse(), 3) << "a class closed";
            for (int s = 1; s <= 3; ++s) {
                EXPECT_TRUE(classwin[s - 1] && classwin[s - 1]->subwindow()->isVisible()) << "slot " << s;
            }
            EXPECT_TRUE(window && window->isVisible()) << "the window with the entries closed";
            EXPECT_TRUE(frame->isVisible()) << "the program ended";
            // Out, the entries dropped, for the next case.
            boxes.answer(k.question == letterquestion ? mb::No : mb::Yes);
            frame->close();
        } else {
            EXPECT_EQ(inuse(), 0);
            EXPECT_EQ(frame->isVisible(), k.route == closeall) << "the program's end";
            if (k.route == closeall) {
                frame->close();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window && window->isVisible()) << "the window outlived the program's end";
        EXPECT_EQ(inuse(), 0);
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

namespace {

// A closing called off (a later window keeps its entries, or Cancel at a class's save question)
// changes nothing: a window that agreed to drop its entries still holds them, still counts as
// changed and asks again at the next closing.
class CalledOff : public ClosingAll {
protected:
    // A, B and C open, with `changed` classes holding changes of their own (their save question
    // is asked).
    void openchanged(std::initializer_list<int> changed)
    {
        openabc();
        for (int s : changed) {
            classes[static_cast<std::size_t>(s)].changed = -1;
        }
    }

    // The register's code at the first student's first day, as the grid shows it.
    static QString registercell(QWidget* w)
    {
        auto* r = qobject_cast<frmAtt*>(w);
        return r ? r->Grid1->TextMatrix(1, 2) : QString();
    }
};

TEST_F(CalledOff, TheFramesCloseBoxCalledOffByALaterWindowKeepsAnEarlierAgreedWindowChanged)
{
    struct Case {
        const char* what;
        bool letter;  // the agreed window: a letter in the word processor (else A's seating chart)
        int answer;   // its answer, dropping its entries
        QString question;
    };
    const Case cases[] = {
        {"a letter, No (not saved)", true, mb::No, letterquestion},
        {"A's seating chart, Yes", false, mb::Yes, chartquestion},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        openabc();
        tofront(1);
        QPointer<QWidget> first = k.letter ? letter() : chart();
        ASSERT_TRUE(first);
        tofront(2);
        QPointer<QWidget> reg = registercode();
        ASSERT_TRUE(reg);
        const QString code = registercell(reg);
        ASSERT_FALSE(code.trimmed().isEmpty()) << "no code typed";
        tofront(3);

        boxes.shown.clear();
        boxes.answers.clear();
        boxes.answer(k.answer);
        boxes.answer(mb::No);  // the register keeps its code: the closing is called off
        frame->close();
        QApplication::processEvents();
        ASSERT_EQ(texts().size(), 2u);
        EXPECT_TRUE(texts()[0].startsWith(k.question)) << texts()[0].toStdString();
        EXPECT_EQ(texts()[1], registerquestion);

        // Everything as it was.
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(inuse(), 3);
        ASSERT_TRUE(first && first->isVisible()) << "the agreed window closed";
        ASSERT_TRUE(reg && reg->isVisible());
        EXPECT_EQ(registercell(reg), code);
        EXPECT_EQ(qobject_cast<frmAtt*>(reg.data())->datachanged, 1);
        if (k.letter) {
            auto* w = qobject_cast<frmwrdproc*>(first.data());
            EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("Dear parents"));
            EXPECT_TRUE(w->changed()) << "the letter's change was forgotten";
            // Its own close box asks again.
            boxes.shown.clear();
            boxes.answer(mb::Cancel);
            w->close();
            QApplication::processEvents();
            ASSERT_EQ(texts().size(), 1u) << "the letter closed with no question";
            EXPECT_TRUE(texts()[0].startsWith(letterquestion));
            EXPECT_TRUE(first && first->isVisible());
        } else {
            auto* w = qobject_cast<frmseating*>(first.data());
            EXPECT_TRUE(w->modified()) << "the chart's change was forgotten";
            // Its Exit asks again, and No leaves the chart unsaved.
            boxes.shown.clear();
            boxes.answer(mb::No);
            w->exit->click();
            QApplication::processEvents();
            ASSERT_EQ(texts().size(), 1u) << "the chart closed with no question";
            EXPECT_EQ(texts()[0], QStringLiteral("Do you want to save your changes?"));
        }
        // The next closing asks every changed window again.
        boxes.shown.clear();
        boxes.answers.clear();
        boxes.answer(k.letter ? mb::No : mb::Yes);  // the letter, or nothing for the chart gone
        boxes.answer(mb::Yes);
        frame->close();
        QApplication::processEvents();
        EXPECT_FALSE(frame->isVisible()) << "the program stayed";
        EXPECT_EQ(inuse(), 0);
        if (k.letter) {
            ASSERT_EQ(texts().size(), 2u);
            EXPECT_TRUE(texts()[0].startsWith(letterquestion));
            EXPECT_EQ(texts()[1], registerquestion);
        } else {
            ASSERT_EQ(texts().size(), 1u);
            EXPECT_EQ(texts()[0], registerquestion);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The program's end called off by Cancel at a class's save question: every class, those before it
// too, and every window that said Yes, stay as they were, asking again at the next closing.
TEST_F(CalledOff, TheProgramsEndCancelledAtAClassKeepsEveryClassAndWindowAsTheyWere)
{
    openchanged({2});
    // A's register, whose class comes before B's: every save question is asked before any class
    // closes, so A and its register are still there when B's is cancelled.
    tofront(1);
    QPointer<QWidget> reg = registercode();
    ASSERT_TRUE(reg);
    const QString code = registercell(reg);
    ASSERT_FALSE(code.trimmed().isEmpty());
    tofront(1);

    boxes.shown.clear();
    boxes.answers.clear();
    boxes.answer(mb::Yes);     // the register's codes may go
    boxes.answer(mb::Cancel);  // B's save question
    frame->close();
    QApplication::processEvents();
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0], registerquestion);
    EXPECT_TRUE(texts()[1].startsWith(letterquestion) && texts()[1].endsWith("B.TLK")) << texts()[1].toStdString();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(inuse(), 3) << "A, B and C stay";
    ASSERT_TRUE(reg && reg->isVisible()) << "A's register closed";
    EXPECT_EQ(registercell(reg), code);
    EXPECT_EQ(qobject_cast<frmAtt*>(reg.data())->datachanged, 1);

    // The next closing asks the register again.
    boxes.shown.clear();
    boxes.answer(mb::Yes);
    boxes.answer(mb::No);
    frame->close();
    QApplication::processEvents();
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0], registerquestion);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(inuse(), 0);
}

// Close All: a window that said Yes to its question is still open, with what was typed in it and
// asking again, when its class's save question is cancelled (that class stays, the others still
// close); a window whose class's question passed closes with it, and never before that question.
TEST_F(CalledOff, CloseAllKeepsTheWindowsOfAClassWhoseSaveQuestionIsCancelled)
{
    struct Case {
        const char* what;
        bool chart;                // a seating chart changed (else the register with a code typed)
        int windowslot;
        std::vector<int> answers;  // after the window's Yes: the save questions of A, B, C
        bool stays;
        int openafter;
    };
    const Case cases[] = {
        {"the register's class B: Cancel", false, 2, {mb::No, mb::Cancel, mb::No}, true, 1},
        {"the register's class A: Cancel", false, 1, {mb::Cancel, mb::No, mb::No}, true, 1},
        {"the chart's class B: Cancel", true, 2, {mb::No, mb::Cancel, mb::No}, true, 1},
        {"B's save question Cancel, the register's class C goes", false, 3, {mb::No, mb::Cancel, mb::No}, false, 1},
        {"every class goes", false, 2, {mb::No, mb::No, mb::No}, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        openchanged({1, 2, 3});
        tofront(k.windowslot);
        const QString caption = classwin[k.windowslot - 1]->caption();
        QPointer<QWidget> window = k.chart ? chart() : registercode();
        ASSERT_TRUE(window);
        const QString code = registercell(window);
        ASSERT_TRUE(k.chart || !code.trimmed().isEmpty());
        const QString question = k.chart ? chartquestion : registerquestion;
        tofront(1);

        boxes.shown.clear();
        boxes.answers.clear();
        boxes.answer(mb::Yes);
        for (int a : k.answers) {
            boxes.answer(a);
        }
        bool atownquestion = false;
        boxes.asking = [&](const ShownBox& b) {
            if (b.text.startsWith(letterquestion) && b.text.endsWith(caption)) {
                atownquestion = window && window->isVisible();
            }
        };
        menukeys(Qt::Key_F, {Qt::Key_E});
        QApplication::processEvents();
        boxes.asking = nullptr;
        ASSERT_EQ(texts().size(), 4u);
        EXPECT_EQ(texts()[0], question);
        EXPECT_TRUE(atownquestion) << "the window closed before its class's save question";
        EXPECT_EQ(inuse(), k.openafter);
        if (k.stays) {
            ASSERT_TRUE(window && window->isVisible()) << "the window closed with its class kept";
            if (k.chart) {
                EXPECT_TRUE(qobject_cast<frmseating*>(window.data())->modified()) << "the chart's change was forgotten";
            } else {
                EXPECT_EQ(registercell(window), code);
                EXPECT_EQ(qobject_cast<frmAtt*>(window.data())->datachanged, 1);
            }
            // Its close box asks again.
            boxes.shown.clear();
            boxes.answer(mb::No);
            window->close();
            QApplication::processEvents();
            ASSERT_EQ(texts().size(), 1u) << "the window closed with no question";
            EXPECT_EQ(texts()[0], question);
            EXPECT_TRUE(window && window->isVisible());
        } else {
            EXPECT_FALSE(window && window->isVisible());
        }
        boxes.shown.clear();
        boxes.answers.clear();
        for (int i = 0; i < 4; ++i) {
            boxes.answer(i == 0 ? mb::Yes : mb::No);
        }
        frame->close();
        QApplication::processEvents();
        EXPECT_EQ(inuse(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
