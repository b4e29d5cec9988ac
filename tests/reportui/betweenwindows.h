// A walk between windows: each window that stays open beside a class is opened on class A, and
// between its opening and its finishing (Continue, Print, Send, Save) the teacher opens and
// cancels other windows on A and on B, opens and closes another class, cancels the wizard,
// changes the display mode. What the window then stores, prints or sends, the questions it asks
// and the windows it leads to equal what the same window does with nothing done in between.
// Each row runs once undisturbed (its reference) and once per interference, each run on a
// frame of its own with the same class files. Here the walk and its interferences; the rows, by
// window family, in betweenwindows_*_test.cpp.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <functional>

#include "support/qstringprint.h"
#include "analysis/frmgraph.h"
#include "analysis/frmmulti.h"
#include "analysis/frmstatistic.h"
#include "app/programstart.h"
#include "attendance/frmatt.h"
#include "core/settings.h"
#include "gradingwin/frmgradesave.h"
#include "gradingwin/frmoptions.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmroundoff.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/frmweights.h"
#include "mainwindow/frmwizard.h"
#include "mainwindow/windowtest.h"
#include "platform/listbox.h"
#include "platform/richtext.h"
#include "records/frmstudents.h"
#include "reportengine/run.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "support/mailserver.h"
#include "support/pdfwords.h"
#include "tools/frmseating.h"
#include "tools/frmsendmail.h"
#include "tools/frmwrdproc.h"

namespace twtest::between {

using namespace tw;
using namespace twtest;

// What a window did as it finished.
struct Outcome {
    QStringList boxes;            // the questions and notes shown
    QStringList modals;           // the windows shown modally, as the teacher went on through them
    QStringList windows;          // the windows open afterwards, each with its class
    std::string scheme;           // class A's grading method and its states, as held
    std::string stored;           // class A as held, written as its file would be
    std::string file;             // class A's file on disk
    QString printed;              // the text of what was printed
    QString sent;                 // the message the mail server received: its recipients and text
    QString shown;                // what the window showed as it finished
    QString mode;                 // what the finishing did to the display mode
};

// A class record's grading scheme and entries in short, to say how two records differ.
inline std::string gist(const std::string& bytes)
{
    ClassRec c;
    decodeclass(bytes, c);
    std::string s = "scheme [" + c.weightsnapshot + "] drop " +
                    std::to_string(c.dropabs) + "/" + std::to_string(c.dropsingle) + "/" +
                    std::to_string(c.droptype) + " items";
    for (int t = 1; t <= c.ntitles && t < static_cast<int>(c.itemweights.size()); ++t) {
        s += " " + std::to_string(c.itemweights[static_cast<std::size_t>(t)].toDouble());
    }
    s += " types";
    for (int t = 1; t <= 26; ++t) {
        if (c.typeweights[static_cast<std::size_t>(t)] != Currency(0)) {
            s += " " + std::to_string(t) + ":" + std::to_string(c.typeweights[static_cast<std::size_t>(t)].toDouble());
        }
    }
    s += " titles";
    for (int t = 1; t <= c.ntitles; ++t) {
        const GradeTitleRec& g = c.titles[static_cast<std::size_t>(t)];
        s += " " + g.title + "(" + std::to_string(g.weight.toDouble()) + "," + g.countin + ")";
    }
    return s;
}

inline ClassRec decoded(const std::string& bytes)
{
    ClassRec c;
    decodeclass(bytes, c);
    return c;
}

inline std::string samebytes(const std::string& reference, const std::string& here)
{
    if (reference == here) {
        return "";
    }
    std::size_t at = 0;
    while (at < reference.size() && at < here.size() && reference[at] == here[at]) {
        ++at;
    }
    auto around = [at](const std::string& b) {
        std::string out;
        for (std::size_t i = at >= 24 ? at - 24 : 0; i < b.size() && i < at + 40; ++i) {
            const unsigned char ch = static_cast<unsigned char>(b[i]);
            out += ch >= 32 && ch < 127 ? std::string(1, static_cast<char>(ch))
                                        : "\\x" + QString::number(ch, 16).toStdString();
        }
        return out;
    };
    return "first difference at byte " + std::to_string(at) + "\n  reference: " + gist(reference) + "\n    " +
           around(reference) + "\n  here:      " + gist(here) + "\n    " + around(here);
}

// The window `T` shown for the class in `slot`.
template <class T>
inline T* shownon(int slot)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* t = dynamic_cast<T*>(w);
        auto* c = dynamic_cast<ClassWatcher*>(w);
        if (t && c && w->isVisible() && c->watchedslot() == slot) {
            return t;
        }
    }
    return nullptr;
}


// The last message the server received: its recipients, then its text (the headers that name the
// moment of sending left out).
inline QString received(const MailServer& server)
{
    const std::vector<MailServer::Message> got = server.messages();
    if (got.empty()) {
        return QString();
    }
    QString out = "to:";
    for (const QString& r : got.back().to) {
        out += " " + r;
    }
    for (const QString& line : QString::fromLatin1(got.back().content).split("\r\n")) {
        if (!line.startsWith("Date:") && !line.startsWith("Message-ID:")) {
            out += "\n" + line;
        }
    }
    return out;
}

class BetweenWindows : public WindowTest {
protected:
    struct Row {
        const char* window;
        const char* kind;               // names the window, for the interferences that open it themselves
        std::function<void()> open;     // on A, A in front
        std::function<void()> finish;   // its own finishing, whatever class is in front
        std::function<void(const Outcome&)> sane;  // what the undisturbed run must show
        bool prints = false;
        // It shows the display mode in force when it comes back to the front (and prints it).
        bool followsmode = false;
    };
    struct Between {
        const char* what;
        std::function<void()> run;     // ends with B in front (or B gone)
        std::function<void()> before = {};  // for its reference, done before the window opens
        const char* skip = "";         // the kinds of row whose own window this opens or takes over
        bool mode = false;             // it changes the display mode
    };

    std::string pdf, apath, bpath, cpath;
    int aslot = 0, bslot = 0;
    QPointer<QWidget> under;  // the window walked
    std::vector<std::string> letters;  // files a row printed into, one a letter
    QString sent;                      // what a row sent
    QString shown;                     // what a row's window showed

    void SetUp() override
    {
        WindowTest::SetUp();
        installportals();
        pdf = data.file("printed.pdf");
    }
    void TearDown() override
    {
        endrun();
        WindowTest::TearDown();
    }

    // Class A: graded by item weights; three students (Baker, ID 300, has 88, 70 and 95); a test,
    // a quiz and a title of its own type 14 "Lab Report~LR"; days and a seating chart. B: other
    // students and addresses, graded by type weights, its titles quizzes and homework.
    static ClassRec classa()
    {
        ClassRec c = makeclass(3, 3, 5, 1, 1);
        // In name order, as a class window keeps its roster in the display mode of the start.
        const char* last[] = {"", "Adams", "Baker", "Cole"};
        const char* first[] = {"", "Bob", "Ann", "Cy"};
        const char* ids[] = {"", "200", "300", "100"};
        const char* marks[][3] = {{}, {"76", "91", "64"}, {"88", "70", "95"}, {"59", "83", "77"}};
        const char* types[] = {"", "T ", "Q ", "LR"};
        const char* titles[] = {"", "Unit Test", "Pop Quiz", "Density Lab"};
        for (int i = 1; i <= 3; ++i) {
            StudentRec& s = c.students[static_cast<std::size_t>(i)];
            s.lastname = last[i];
            s.firstname = first[i];
            s.id = ids[i];
            s.email = std::string(last[i]) + "@home.example";
            GradeTitleRec& t = c.titles[static_cast<std::size_t>(i)];
            t.title = titles[i];
            t.itemtype = types[i];
            t.maxscore = 100;
            t.weight = Currency(i == 1 ? 50 : i == 2 ? 30 : 20);
            t.dropyn = "N";
            t.countin = "Y";
            s.grades[0].clear();  // no rounded average shown yet
            for (int k = 1; k <= 3; ++k) {
                s.grades[static_cast<std::size_t>(k)] = marks[i][k - 1];
            }
        }
        for (Text& t : c.customcats) {
            t.clear();
        }
        c.customcats[1] = "Lab Report~LR";
        c.weightmethod = 0;
        c.weightsnapshot = snapshotof(0);
        c.oldpercents.clear();
        c.roundset = 0;
        c.itemstate = 0;
        c.typestate = 0;
        return c;
    }
    static ClassRec classb()
    {
        ClassRec c = classa();
        const char* last[] = {"", "Dunn", "Evans", "Fox"};
        const char* ids[] = {"", "610", "620", "630"};
        for (int i = 1; i <= 3; ++i) {
            c.students[static_cast<std::size_t>(i)].lastname = last[i];
            c.students[static_cast<std::size_t>(i)].id = ids[i];
            c.students[static_cast<std::size_t>(i)].email = std::string(last[i]) + "@home.example";
            c.titles[static_cast<std::size_t>(i)].itemtype = i == 3 ? "HW" : "Q ";
            c.titles[static_cast<std::size_t>(i)].title = "B Quiz " + std::to_string(i);
        }
        c.customcats[1].clear();
        c.weightmethod = 1;
        c.weightsnapshot = snapshotof(1);
        c.oldpercents = "0\r0\r0\r0\r0\r40\r0\r0\r0\r60";
        c.typeweights[6] = Currency(40);
        c.typeweights[10] = Currency(60);
        return c;
    }
    static std::string snapshotof(int method)
    {
        std::string s = " " + std::to_string(method) + ", 0, 0,0, 0";
        for (int t = 0; t < 26; ++t) {
            s += ", 0";
        }
        return s;
    }

    // A frame of its own with A and B opened from their files (A in front), the program-wide
    // values as a start leaves them.
    void beginrun()
    {
        endrun();
        under = nullptr;
        for (int s = 1; s <= maxopen; ++s) {
            classes[static_cast<std::size_t>(s)] = ClassRec{};
        }
        opcode = 0;
        actioncode = 0;
        curindex = 0;
        curmethod = 0;
        printmode = 0;
        reportcode = 0;
        runstate = 0;
        nameid = 68;
        reportrun.reset();  // as at a start: no run of an earlier frame's classes
        printer().reset();
        printer().setoutputfile(QString::fromStdString(pdf));
        QFile::remove(QString::fromStdString(pdf));
        settle(true);
        apath = writeclass("A.TLK", classa());
        bpath = writeclass("B.TLK", classb());
        ClassRec c = classa();
        c.students[1].lastname = "Gray";
        cpath = writeclass("C.TLK", c);
        start();
        ASSERT_TRUE(activate(frame.get()));
        ASSERT_TRUE(openfile(apath));
        aslot = curclass;
        ASSERT_TRUE(openfile(bpath));
        bslot = curclass;
        ASSERT_NE(aslot, bslot);
        front("A.TLK");
    }
    void endrun()
    {
        if (!frame) {
            return;
        }
        // Whatever is left open goes: what was typed is dropped, nothing more is saved.
        boxes.asking = [this](const ShownBox& b) {
            const bool save = b.text.contains("save", Qt::CaseInsensitive);
            boxes.answer(save ? mb::No : mb::Yes);
        };
        ScriptedModal away([](QDialog& d) { d.reject(); });
        for (int k = 0; k < 3; ++k) {
            closeotherwindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        frame.reset();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.asking = {};
        boxes.answers.clear();
        boxes.shown.clear();
    }

    // The class window of `caption` brought to the front as the teacher does: the frame, then its
    // Window menu entry.
    void front(const char* caption)
    {
        ASSERT_TRUE(activate(frame.get()));
        windowbykeys(QString::fromLatin1(caption));
        ASSERT_TRUE(frame->front());
        ASSERT_EQ(frame->front()->caption(), QString::fromLatin1(caption));
    }

    // The windows open now: each one's kind and the class it serves.
    QStringList openwindows() const
    {
        QStringList out;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == frame.get() || !w->isVisible() || qobject_cast<QMenu*>(w)) {
                continue;
            }
            QString s = QString::fromLatin1(w->metaObject()->className());
            if (auto* c = dynamic_cast<ClassWatcher*>(w)) {
                const int slot = c->watchedslot();
                s += slot == aslot ? " on A" : slot == bslot ? " on B" : " on slot " + QString::number(slot);
            }
            if (auto* p = qobject_cast<frmprintall*>(w)) {
                s += " tab " + QString::number(p->TabStrip1->currentIndex() + 1);
            }
            out << s;
        }
        out.sort();
        return out;
    }

    // The teacher goes on through each modal window a finishing shows, by its Continue.
    static void onward(QDialog& d)
    {
        if (auto* r = dynamic_cast<frmroundoff*>(&d)) {
            (r->framecontinue->isHidden() ? r->continueprint : r->continue_)->click();
        } else if (auto* o = dynamic_cast<frmoptions*>(&d)) {
            o->continue_->click();
        } else if (auto* p = dynamic_cast<frmpercents*>(&d)) {
            p->equal->click();  // the types weighed alike
            p->exit->click();
        } else if (auto* g = dynamic_cast<frmgradesave*>(&d)) {
            QTest::keyClicks(g->Title, "Term Average");
            QTest::keyClicks(g->code, "AVG");
            g->save->click();
        } else if (auto* b = d.findChild<QPushButton*>("continue")) {
            b->click();  // the title prompt
        } else {
            d.reject();
        }
    }

    // One run of a row: the window opened on A, `between` done (none for a reference, where
    // `before` is done before the opening), the window finished.
    Outcome run(const Row& row, const Between* between, bool reference)
    {
        Outcome o;
        beginrun();
        if (HasFatalFailure()) {
            return o;
        }
        if (reference && between && between->before) {
            between->before();
            front("A.TLK");
        }
        row.open();
        if (!under) {
            ADD_FAILURE() << row.window << " did not open";
            return o;
        }
        if (!reference && between) {
            between->run();
        }
        boxes.shown.clear();
        boxes.answers.clear();
        letters.clear();
        sent.clear();
        shown.clear();
        // The teacher saves when asked to.
        boxes.asking = [this](const ShownBox& b) {
            if (b.text.startsWith("Do you want to save") || b.text.startsWith("Do you wish to save") ||
                b.text.startsWith("Save ")) {
                boxes.answer(mb::Yes);
            }
        };
        const Integer modebefore = nameid;
        {
            ScriptedModal modal([&o](QDialog& d) {
                QString name = d.objectName();
                if (auto* r = dynamic_cast<frmroundoff*>(&d); r && r->framecontinue->isHidden()) {
                    name += " (its summary form)";
                }
                o.modals.push_back(name);
                onward(d);
            });
            if (under) {
                // The teacher clicks the window before its button: it comes back to the front.
                EXPECT_TRUE(activate(under->window()));
                row.finish();
            } else {
                ADD_FAILURE() << row.window << " closed before its finishing";
            }
            QApplication::processEvents();
            QApplication::processEvents();
        }
        boxes.asking = {};
        for (const QString& t : texts()) {
            o.boxes << t;
        }
        o.windows = openwindows();
        const ClassRec& a = classes[static_cast<std::size_t>(aslot)];
        o.scheme = "method " + std::to_string(a.weightmethod) + ", drop " + std::to_string(a.dropabs) + "/" +
                   std::to_string(a.dropsingle) + "/" + std::to_string(a.droptype) + ", states " +
                   std::to_string(a.itemstate) + "/" + std::to_string(a.typestate);
        // Each student's mark 0 is the reports' scratch (the last rounded average shown): the
        // Printer Portal empties it as it opens, and a save of rounded averages works it out anew.
        ClassRec held = a;
        for (StudentRec& s : held.students) {
            if (!s.grades.empty()) {
                s.grades[0].clear();
            }
        }
        o.stored = writetk8(held);
        o.file = slurp(apath);
        if (row.prints) {
            o.printed = QFile::exists(QString::fromStdString(pdf)) ? pdftext(pdf) : QStringLiteral("(nothing printed)");
        }
        for (const std::string& f : letters) {
            o.printed += QFile::exists(QString::fromStdString(f)) ? pdftext(f) : QStringLiteral("(no letter)");
        }
        o.sent = sent;
        o.shown = shown;
        o.mode = nameid == modebefore ? QStringLiteral("kept")
                                      : QStringLiteral("from %1 to %2").arg(modebefore).arg(nameid);
        return o;
    }

    void walk(const Row& row)
    {
        const Outcome plain = run(row, nullptr, true);
        {
            SCOPED_TRACE(std::string(row.window) + ", undisturbed");
            row.sane(plain);
        }
        for (const Between& b : betweens()) {
            if (QString::fromLatin1(b.skip).split(' ', Qt::SkipEmptyParts).contains(QString::fromLatin1(row.kind))) {
                continue;
            }
            SCOPED_TRACE(std::string(row.window) + ", with in between: " + b.what);
            // A window keeps the display mode of its opening, but for one that shows the mode in
            // force: its reference has the mode chosen before it opened.
            const Outcome ref = b.mode && row.followsmode ? run(row, &b, true) : plain;
            const Outcome got = run(row, &b, false);
            EXPECT_EQ(got.boxes, ref.boxes) << "the questions asked";
            EXPECT_EQ(got.modals, ref.modals) << "the windows it led through";
            EXPECT_EQ(got.windows, ref.windows) << "the windows open after it finished";
            EXPECT_EQ(got.scheme, ref.scheme) << "class A's grading method";
            EXPECT_EQ(samebytes(ref.stored, got.stored), "") << "class A as held";
            EXPECT_EQ(samebytes(ref.file, got.file), "") << "class A's file";
            EXPECT_EQ(got.printed, ref.printed) << "what was printed";
            EXPECT_EQ(got.sent, ref.sent) << "what was sent";
            EXPECT_EQ(got.shown, ref.shown) << "what it showed";
            EXPECT_EQ(got.mode, ref.mode) << "the display mode afterwards";
        }
    }

    // ---- the interferences ------------------------------------------------------------------

    void menu(const char* item) { frontmenu(item); }

    // Statistics from the class window in front: the title at `title` chosen, Continue.
    void statistics(int title)
    {
        {
            ScriptedModal pick([title](QDialog& d) {
                auto* s = dynamic_cast<frmstatistic*>(&d);
                ASSERT_TRUE(s);
                s->lsttitles->setListIndex(title);
                s->continue_->click();
            });
            menu("mnuStatistic");
        }
        QApplication::processEvents();
    }

    std::vector<Between> betweens()
    {
        return {
            {"B brought to the front", [this] { front("B.TLK"); }},
            {"class C opened and closed",
             [this] {
                 dialogs.files.push_back(QString::fromStdString(cpath));
                 menu("mnuOpen");
                 ASSERT_EQ(frame->front()->caption(), "C.TLK");
                 menu("mnuclose");
                 front("B.TLK");
             }},
            {"class B closed",
             [this] {
                 front("B.TLK");
                 menu("mnuclose");
                 ASSERT_EQ(classes[static_cast<std::size_t>(bslot)].inuse, 0) << "B stayed open";
                 ASSERT_TRUE(activate(frame.get()));
             },
             {},
             "combined"},  // B is one of the classes combined
            {"the wizard cancelled",
             [this] {
                 ScriptedModal cancel([](QDialog& d) {
                     auto* w = dynamic_cast<frmWizard*>(&d);
                     ASSERT_TRUE(w);
                     w->cmdCancel->click();
                 });
                 menu("mnuwizard");
                 EXPECT_EQ(cancel.shown, std::vector<QString>{"frmWizard"});
                 front("B.TLK");
             }},
            {"B: Assign Weights by Type, Cancel",
             [this] {
                 front("B.TLK");
                 menu("mnupercent");
                 auto* p = shownon<frmpercents>(bslot);
                 ASSERT_TRUE(p);
                 p->cancel->click();
                 front("B.TLK");
             }},
            {"B: Use Points, Cancel",
             [this] {
                 front("B.TLK");
                 menu("mnupoints");
                 auto* p = shownon<frmpoints>(bslot);
                 ASSERT_TRUE(p);
                 p->cancel->click();
                 front("B.TLK");
             }},
            {"B: Use Current Weights/Rounding Settings, Change Rounding, Cancel",
             [this] {
                 front("B.TLK");
                 {
                     ScriptedModal change([](QDialog& d) {
                         auto* o = dynamic_cast<frmoptions*>(&d);
                         ASSERT_TRUE(o);
                         o->Change2->click();
                     });
                     menu("mnuoptions");
                 }
                 auto* r = shownon<frmroundoff>(bslot);
                 ASSERT_TRUE(r);
                 r->cancel->click();
                 QApplication::processEvents();
                 // Back in the summary, Cancel there too.
                 if (auto* o = shownon<frmoptions>(bslot)) {
                     o->exit->click();
                 }
                 front("B.TLK");
             }},
            {"B: Use Current Weights/Rounding Settings, Continue, the averages' Next, Exit",
             [this] {
                 front("B.TLK");
                 {
                     ScriptedModal go([](QDialog& d) { onward(d); });
                     menu("mnuoptions");
                 }
                 auto* a = shownon<frmscrnavg>(bslot);
                 ASSERT_TRUE(a);
                 a->nextt->click();
                 a->nextt->click();
                 a->exit->click();
                 front("B.TLK");
             }},
            {"B: Print Computed Averages, Continue, the Printer Portal's Exit",
             [this] {
                 front("B.TLK");
                 {
                     ScriptedModal go([](QDialog& d) { onward(d); });
                     menu("mnuprtgrade");
                 }
                 auto* p = shownon<frmprintall>(bslot);
                 ASSERT_TRUE(p);
                 p->cancel->click();
                 front("B.TLK");
             },
             {},
             "printall"},  // the one Printer Portal goes to B
            {"B: Print Full Class, Preview, the preview closed, Exit",
             [this] {
                 front("B.TLK");
                 menu("mnuView");
                 auto* p = shownon<frmprintall>(bslot);
                 ASSERT_TRUE(p);
                 {
                     ScriptedModal go([](QDialog& d) { onward(d); });
                     p->preview->click();
                 }
                 auto* v = shownwindow<frmprintpre>();
                 ASSERT_TRUE(v) << "no preview";
                 v->close();
                 QApplication::processEvents();
                 p->cancel->click();
                 front("B.TLK");
             },
             {},
             // One Printer Portal and one preview: they go to B.
             "printall preview"},
            {"B: Statistics, a title, the graph's Exit",
             [this] {
                 front("B.TLK");
                 statistics(1);
                 auto* g = shownon<frmgraph>(bslot);
                 ASSERT_TRUE(g);
                 g->continue_->click();
                 front("B.TLK");
             }},
            {"A: Statistics, Cancel",
             [this] {
                 front("A.TLK");
                 {
                     ScriptedModal cancel([](QDialog& d) {
                         auto* s = dynamic_cast<frmstatistic*>(&d);
                         ASSERT_TRUE(s);
                         s->cancel->click();
                     });
                     menu("mnuStatistic");
                 }
                 front("B.TLK");
             },
             {},
             "statistics"},
            {"A: Use Current Weights/Rounding Settings, Cancel",
             [this] {
                 front("A.TLK");
                 {
                     ScriptedModal cancel([](QDialog& d) {
                         auto* o = dynamic_cast<frmoptions*>(&d);
                         ASSERT_TRUE(o);
                         o->exit->click();
                     });
                     menu("mnuoptions");
                     EXPECT_EQ(cancel.shown.size(), 1u);
                 }
                 front("B.TLK");
             }},
            {"A: Daily Attendance, Exit",
             [this] {
                 front("A.TLK");
                 menu("mnuAttend");
                 auto* r = shownon<frmAtt>(aslot);
                 ASSERT_TRUE(r);
                 r->mnuExit->trigger();
                 front("B.TLK");
             },
             {},
             "register"},
            {"A: Print Roster, Exit",
             [this] {
                 front("A.TLK");
                 menu("mnuroster");
                 auto* p = shownon<frmprintall>(aslot);
                 ASSERT_TRUE(p);
                 p->cancel->click();
                 front("B.TLK");
             },
             {},
             "printall"},
            {"the display mode: B's Display Without Name",
             [this] {
                 front("B.TLK");
                 menu("mnuid");
                 ASSERT_EQ(nameid, 73);
                 front("B.TLK");
             },
             [this] {
                 menu("mnuid");
                 ASSERT_EQ(nameid, 73);
             },
             "",
             true},
        };
    }

    // ---- helpers of the rows ---------------------------------------------------------------

    // A grading editor `W` opened on A from its menu `item`, its weights made alike where it has
    // an Equal; finished by its Exit.
    template <class W>
    Row editor(const char* window, const char* item, std::function<void(const Outcome&)> sane)
    {
        return {window, "editor",
                [this, item] {
                    menu(item);
                    under = shownon<W>(aslot);
                    ASSERT_TRUE(under);
                    if constexpr (requires(W* w) { w->equal->click(); }) {
                        walked<W>()->equal->click();
                    }
                },
                [this] {
                    if (auto* w = walked<W>()) {
                        w->exit->click();
                    }
                },
                std::move(sane)};
    }

    template <class T>
    T* walked()
    {
        auto* w = dynamic_cast<T*>(under.data());
        EXPECT_TRUE(w) << "the window walked is gone";
        return w;
    }
    static bool hasbox(const Outcome& o, const QString& text)
    {
        return std::find(o.boxes.begin(), o.boxes.end(), text) != o.boxes.end();
    }
};

}  // namespace twtest::between
