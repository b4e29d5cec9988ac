// The register left behind while its class changes in the class window: the class window's
// command ends, the register shows the class as it is now (its rows in roster order, its names in
// the display mode of its opening), and the click that brings it forward lands on the student it
// showed under the pointer. Codes typed before and not stored stay with their students and days;
// Exit stores them, and the class file written by the class window holds them.
#include <QLineEdit>
#include <functional>
#include <map>
#include <QPushButton>

#include "attendance/attendance.h"
#include "attendance/frmatt.h"
#include "attendance/install.h"
#include "mainwindow/windowtest.h"
#include "platform/clipboard.h"
#include "records/install.h"
#include "records/studentblock.h"
#include "support/classcommands.h"
#include "support/windowmanager.h"
#include "support/xserver.h"

namespace {

using namespace tw;

// Names and IDs in different orders: by name Abbott, Brightwater, Castellanos, Dunmore,
// Eberhardt; by ID Brightwater, Dunmore, Castellanos, Eberhardt, Abbott. Days of September and
// October 2025, no code on any.
ClassRec fiveclass()
{
    ClassRec c = twtest::makeclass(5, 1, 0, 0, 0);
    const char* last[] = {"", "Castellanos", "Abbott", "Eberhardt", "Brightwater", "Dunmore"};
    const char* first[] = {"", "Ines", "Ray", "Eva", "Mae", "Pavel"};
    const char* ids[] = {"", "70130", "70150", "70140", "70110", "70120"};
    for (int s = 1; s <= 5; ++s) {
        c.students[s].lastname = last[s];
        c.students[s].firstname = first[s];
        c.students[s].id = ids[s];
        c.students[s].dailycodes.assign(1, nodaycode);
    }
    makedays(c, MonthRange{9, 2025, 10, 2025});
    c.changed = 0;
    return c;
}

// The day of the class's day list that is `day` October 2025.
int october(const ClassRec& c, int day)
{
    for (int j = 1; j <= c.ndays; ++j) {
        if (c.days[static_cast<std::size_t>(j)].daydate == dateof(2025, 10, day)) {
            return j;
        }
    }
    return 0;
}

// Days 1 to 3 of October of each student of `c`, by last name: "E A" and the like.
std::map<std::string, std::string> octobercodes(const ClassRec& c)
{
    std::map<std::string, std::string> out;
    for (int s = 1; s <= c.nstudents; ++s) {
        std::string codes;
        for (int day = 1; day <= 3; ++day) {
            const auto& daily = c.students[static_cast<std::size_t>(s)].dailycodes;
            const int j = october(c, day);
            codes += j > 0 && j < static_cast<int>(daily.size()) && !daily[static_cast<std::size_t>(j)].empty()
                         ? daily[static_cast<std::size_t>(j)]
                         : std::string(" ");
        }
        out[c.students[static_cast<std::size_t>(s)].lastname] = codes;
    }
    return out;
}

std::vector<std::string> lastnames(const ClassRec& c)
{
    std::vector<std::string> out;
    for (int s = 1; s <= c.nstudents; ++s) {
        out.push_back(c.students[static_cast<std::size_t>(s)].lastname);
    }
    return out;
}

class RegisterBehind : public twtest::WindowTest {
protected:
    Clipboard::Scripted clip;
    Form1* w = nullptr;
    int slot = 0;
    std::string path;

    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        installattendanceportals();
        for (const char* n : {"frmAdd", "frmEdit", "frmdelete", "frmAtt", "frmAtsum", "frmEatt", "frmDatt"}) {
            openers.insert(n);
        }
    }

    ClassRec& cls() { return classes[static_cast<std::size_t>(slot)]; }

    // The class opened from its file, shown by name with IDs, and its register opened from the
    // class window's Records > Enter Records > Daily Attendance.
    frmAtt* openregister(const std::string& file)
    {
        if (!frame) {
            start();
        }
        path = writeclass(file, fiveclass());
        w = openfile(path);
        EXPECT_TRUE(w);
        if (!w) {
            return nullptr;
        }
        slot = w->slot();
        w->command(QStringLiteral("mnunamefirst"));
        w->item(QStringLiteral("mnuAttend"))->trigger();
        frmAtt* r = tw::openregister();
        EXPECT_TRUE(r);
        return r;
    }

    // The name row `i` of the register shows, in its name column whichever it is.
    static QString shownname(const frmAtt& r, int i)
    {
        const QString first = r.Grid1->TextMatrix(i, 0);
        return first.contains(QLatin1Char(',')) ? first : r.Grid1->TextMatrix(i, 1);
    }

    // The register's row that shows the student `last` (0: it shows none).
    static int shownrow(const frmAtt& r, const std::string& last)
    {
        for (int i = 1; i < r.Grid1->Rows() && r.Grid1->grid().RowHeight(i) != 0; ++i) {
            if (shownname(r, i).startsWith(QString::fromStdString(last) + ",")) {
                return i;
            }
        }
        return 0;
    }

    // The students the register shows, top to bottom, by last name.
    static std::vector<std::string> shown(const frmAtt& r)
    {
        std::vector<std::string> out;
        for (int i = 1; i < r.Grid1->Rows() && r.Grid1->grid().RowHeight(i) != 0; ++i) {
            const QString t = shownname(r, i);
            if (t.contains(QLatin1Char(','))) {
                out.push_back(t.left(t.indexOf(QLatin1Char(','))).toStdString());
            }
        }
        return out;
    }

    // The teacher points at day `day` of the row the register shows for `last`, as it shows it
    // now; the press first brings the register forward, then lands there; then the key.
    void typeat(frmAtt& r, const std::string& last, int day, Qt::Key key)
    {
        const int row = shownrow(r, last);
        ASSERT_GE(row, 1) << last << " is not shown";
        const auto [target, point] = r.Grid1->cellpoint(row, day + 1);
        ASSERT_TRUE(twtest::activate(&r));
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
        twtest::press(key);
    }

    // The class window in front again, as the teacher goes back to it.
    void backtoclass()
    {
        frame->showclass(w);
        ASSERT_TRUE(twtest::activate(frame.get()));
    }

    void deletestudent(const std::string& last) { twtest::deletestudent(w, boxes, last); }
    void addstudent(const char* last, const char* first, const char* id) { twtest::addstudent(w, last, first, id); }
    void renamestudent(const std::string& last, const char* to) { twtest::renamestudent(w, last, to); }

    // Roster > Add Student > From Clipbd of a student carried from another class with her codes
    // (S on 2 October).
    void fromclipboard()
    {
        ClassRec other = fiveclass();
        other.students[1].lastname = "Aldridge";
        other.students[1].firstname = "Amy";
        other.students[1].id = "70100";
        other.students[1].dailycodes[static_cast<std::size_t>(october(other, 2))] = "S";
        clip.text = QString::fromLatin1(writestudentblock(other, 1, true));
        twtest::fromclipboard(w);
    }
};

// A table over the class window's changes. Before each, codes are typed and not stored: A on
// 2 October for Dunmore, L on 3 October for Eberhardt. After it, with the register behind, the
// teacher clicks 1 October on the row it shows for a student and types E.
TEST_F(RegisterBehind, TheClickBringingItForwardActsOnTheStudentItShowed)
{
    struct Case {
        const char* what;
        std::function<void(frmAtt&)> change;
        std::string target;                            // the student clicked, as shown
        std::vector<std::string> order;                // the students the register shows after
        std::map<std::string, std::string> stored;     // 1 to 3 October of each after Exit
        bool note;                                     // codes typed for a deleted student named
    };
    const Case cases[] = {
        {"Roster > Add Student", [this](frmAtt&) { addstudent("Aaron", "Al", "70105"); },
         "Brightwater",
         {"Aaron", "Abbott", "Brightwater", "Castellanos", "Dunmore", "Eberhardt"},
         {{"Aaron", "   "}, {"Abbott", "   "}, {"Brightwater", "E  "}, {"Castellanos", "   "},
          {"Dunmore", " A "}, {"Eberhardt", "  L"}},
         false},
        {"Roster > Delete Student of one above those typed", [this](frmAtt&) { deletestudent("Brightwater"); },
         "Castellanos",
         {"Abbott", "Castellanos", "Dunmore", "Eberhardt"},
         {{"Abbott", "   "}, {"Castellanos", "E  "}, {"Dunmore", " A "}, {"Eberhardt", "  L"}},
         false},
        {"Roster > Delete Student of one with a code typed", [this](frmAtt&) { deletestudent("Dunmore"); },
         "Eberhardt",
         {"Abbott", "Brightwater", "Castellanos", "Eberhardt"},
         {{"Abbott", "   "}, {"Brightwater", "   "}, {"Castellanos", "   "}, {"Eberhardt", "E L"}},
         true},
        {"Roster > Edit: Castellanos renamed Zeller", [this](frmAtt&) { renamestudent("Castellanos", "Zeller"); },
         "Dunmore",
         {"Abbott", "Brightwater", "Dunmore", "Eberhardt", "Zeller"},
         {{"Abbott", "   "}, {"Brightwater", "   "}, {"Zeller", "   "}, {"Dunmore", "EA "}, {"Eberhardt", "  L"}},
         false},
        {"Sort Roster > By ID > Display With Name",
         [this](frmAtt&) { w->command(QStringLiteral("mnuidfirst")); },
         "Castellanos",
         {"Brightwater", "Dunmore", "Castellanos", "Eberhardt", "Abbott"},
         {{"Abbott", "   "}, {"Brightwater", "   "}, {"Castellanos", "E  "}, {"Dunmore", " A "}, {"Eberhardt", "  L"}},
         false},
        {"Sort Roster > By ID > Display Without Name",
         [this](frmAtt&) { w->command(QStringLiteral("mnuid")); },
         "Abbott",
         {"Brightwater", "Dunmore", "Castellanos", "Eberhardt", "Abbott"},
         {{"Abbott", "E  "}, {"Brightwater", "   "}, {"Castellanos", "   "}, {"Dunmore", " A "}, {"Eberhardt", "  L"}},
         false},
        {"Roster > Add Student > From Clipbd", [this](frmAtt&) { fromclipboard(); },
         "Aldridge",
         {"Abbott", "Aldridge", "Brightwater", "Castellanos", "Dunmore", "Eberhardt"},
         {{"Abbott", "   "}, {"Aldridge", "ES "}, {"Brightwater", "   "}, {"Castellanos", "   "},
          {"Dunmore", " A "}, {"Eberhardt", "  L"}},
         false},
        {"the register's Date Setting, then Sort Roster > By ID",
         [this](frmAtt& r) {
             twtest::registerdates(r, true);  // the first month one earlier (August)
             backtoclass();
             w->command(QStringLiteral("mnuidfirst"));
         },
         "Dunmore",
         {"Brightwater", "Dunmore", "Castellanos", "Eberhardt", "Abbott"},
         {{"Abbott", "   "}, {"Brightwater", "   "}, {"Castellanos", "   "}, {"Dunmore", "EA "}, {"Eberhardt", "  L"}},
         false},
        {"Sort Roster > By ID > Display With Name, then Delete Student of Brightwater",
         [this](frmAtt&) {
             w->command(QStringLiteral("mnuidfirst"));
             deletestudent("Brightwater");
         },
         "Castellanos",
         {"Dunmore", "Castellanos", "Eberhardt", "Abbott"},
         {{"Abbott", "   "}, {"Castellanos", "E  "}, {"Dunmore", " A "}, {"Eberhardt", "  L"}},
         false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        boxes.shown.clear();
        frmAtt* r = openregister("Behind" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(r);
        QPointer<frmAtt> alive(r);
        ASSERT_EQ(shown(*r), (std::vector<std::string>{"Abbott", "Brightwater", "Castellanos", "Dunmore", "Eberhardt"}));
        typeat(*r, "Dunmore", 2, Qt::Key_A);
        typeat(*r, "Eberhardt", 3, Qt::Key_L);
        backtoclass();
        k.change(*r);
        backtoclass();
        ASSERT_TRUE(alive);
        // Behind, before any click: the class as it is now, names as the register opened.
        EXPECT_EQ(shown(*r), k.order);
        EXPECT_EQ(shown(*r), lastnames(cls()));
        EXPECT_EQ(r->Grid1->TextMatrix(0, 0), "   NAME");
        EXPECT_EQ(r->Grid1->TextMatrix(0, 1), "      ID");
        if (const int dunmore = shownrow(*r, "Dunmore")) {
            EXPECT_EQ(r->Grid1->TextMatrix(dunmore, 3), "A") << "the code typed for Dunmore";
        }
        if (const int eberhardt = shownrow(*r, "Eberhardt")) {
            EXPECT_EQ(r->Grid1->TextMatrix(eberhardt, 4), "L") << "the code typed for Eberhardt";
        }
        typeat(*r, k.target, 1, Qt::Key_E);
        r->mnuExit->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(alive && alive->isVisible());
        EXPECT_EQ(octobercodes(cls()), k.stored);
        bool named = false;
        for (const ShownBox& b : boxes.shown) {
            named = named || (b.text.contains(QStringLiteral("were deleted from the class while the register was open")) &&
                              b.text.contains(QStringLiteral("Dunmore, Pavel")));
        }
        EXPECT_EQ(named, k.note);
        w->command(QStringLiteral("mnusave"));
        EXPECT_EQ(octobercodes(readback(path)), k.stored) << "the class file";
        ASSERT_TRUE(w->closewindow());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The day chosen in the register stays with its student when the roster moves behind it: a key
// typed when the register comes forward by the keyboard, without a click, lands on that student.
TEST_F(RegisterBehind, TheDayChosenStaysWithItsStudent)
{
    frmAtt* r = openregister("Chosen.TLK");
    ASSERT_TRUE(r);
    typeat(*r, "Castellanos", 1, Qt::Key_C);
    backtoclass();
    w->command(QStringLiteral("mnuidfirst"));
    w->item(QStringLiteral("mnuAttend"))->trigger();  // the open register comes forward
    ASSERT_EQ(tw::openregister(), r);
    ASSERT_TRUE(twtest::activate(r));
    EXPECT_EQ(r->Grid1->Row(), shownrow(*r, "Castellanos"));
    EXPECT_EQ(r->Grid1->Col(), 2);
    twtest::press(Qt::Key_N);
    r->mnuExit->trigger();
    EXPECT_EQ(octobercodes(cls())["Castellanos"], "N  ");
    EXPECT_EQ(octobercodes(cls())["Dunmore"], "   ");
    // A chosen student deleted: no day is chosen, and a key stores nothing.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(tw::openregister(), nullptr);
    w->item(QStringLiteral("mnuAttend"))->trigger();
    r = tw::openregister();
    ASSERT_TRUE(r);
    typeat(*r, "Abbott", 2, Qt::Key_A);
    backtoclass();
    deletestudent("Abbott");
    ASSERT_TRUE(twtest::activate(r));
    EXPECT_FALSE(r->Grid1->hascurrent());
    twtest::press(Qt::Key_L);
    r->mnuExit->trigger();
    const auto codes = octobercodes(cls());
    for (const auto& [last, c] : codes) {
        EXPECT_EQ(c.find('L'), std::string::npos) << last;
    }
}

// Run only by the next test, in a program of its own on a virtual X server with a window manager:
// the worst case with the real pointer and keyboard. Names and IDs in different orders, the
// register open, the class window's Sort Roster > By ID > Display With Name, then Delete Student
// of Brightwater; the teacher clicks 1 October on the row the register shows for Castellanos
// and types e: the click first brings the register forward, and the E is Castellanos's.
TEST_F(RegisterBehind, DISABLED_RealClickOnTheRowShownAfterADeleteBehind)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    twtest::WindowManager manager;
    ASSERT_TRUE(manager.up());
    frmAtt* r = openregister("Real.TLK");
    ASSERT_TRUE(r);
    ASSERT_TRUE(manager.framed(r));
    r->resize(700, 400);  // the class window stays in reach beside it
    w->command(QStringLiteral("mnuidfirst"));
    deletestudent("Brightwater");
    // The teacher clicks the class window where the register leaves it uncovered: it comes
    // forward, the register behind it.
    QPoint away;
    for (int y = frame->height() - 8; away.isNull() && y > 0; y -= 16) {
        for (int x = 8; away.isNull() && x < frame->width(); x += 16) {
            const QPoint p = frame->mapToGlobal(QPoint(x, y));
            if (!r->frameGeometry().contains(p) && frame->childAt(x, y)) {
                away = p;
            }
        }
    }
    ASSERT_FALSE(away.isNull()) << "the register covers the whole frame";
    ASSERT_TRUE(twtest::ranonserver(QStringLiteral("xdotool"),
                                    {"mousemove", QString::number(away.x()), QString::number(away.y()), "click", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == frame.get(); }, 10000))
        << "the class window never came forward: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : std::string("none"));
    const int row = shownrow(*r, "Castellanos");
    ASSERT_EQ(row, 2) << "the register does not show the class as it is now";
    const auto [target, point] = r->Grid1->cellpoint(row, 2);
    const QPoint screen = target->mapToGlobal(point);
    ASSERT_TRUE(twtest::ranonserver(QStringLiteral("xdotool"),
                                    {"mousemove", QString::number(screen.x()), QString::number(screen.y()), "click", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == r && r->Grid1->hascurrent(); }, 10000))
        << "the click never reached the register";
    ASSERT_TRUE(twtest::ranonserver(QStringLiteral("xdotool"), {"key", "e"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r->Grid1->TextMatrix(r->Grid1->Row(), 2).trimmed().isEmpty(); }, 10000))
        << "the key never came";
    EXPECT_EQ(r->Grid1->Row(), row);
    EXPECT_EQ(r->Grid1->TextMatrix(row, 2), "E");
    r->mnuExit->trigger();
    const std::map<std::string, std::string> stored = {
        {"Abbott", "   "}, {"Castellanos", "E  "}, {"Dunmore", "   "}, {"Eberhardt", "   "}};
    EXPECT_EQ(octobercodes(cls()), stored);
    w->command(QStringLiteral("mnusave"));
    EXPECT_EQ(octobercodes(readback(path)), stored) << "the class file";
}

TEST(RegisterBehindX11Server, RealClickOnTheRowShownAfterADeleteBehind)
{
    EXPECT_TRUE(twtest::passesonxserver(QStringLiteral("RegisterBehind.DISABLED_RealClickOnTheRowShownAfterADeleteBehind")));
}

}  // namespace
