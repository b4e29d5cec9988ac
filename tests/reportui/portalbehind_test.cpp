// The Printer Portal left behind its class window: it shows the class as it is now, so the click
// that brings it forward ticks the student it showed there; the month range printed is the range
// its boxes show after every Print, Preview and return; the printer font the teacher chose while
// a preview was open stays; and every way out of the portal puts back the display mode of its
// opening. All through the real frame, class window and portal, printed to PDF and read back.
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>

#include "app/programstart.h"
#include "attendance/attendance.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/settingsstore.h"
#include "records/students.h"
#include "mainwindow/fronttest.h"
#include "platform/printersetup.h"
#include "platform/textcodec.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "support/checkbox.h"
#include "support/classcommands.h"
#include "support/pdfwords.h"
#include "support/threelocales.h"
#include "support/wayout.h"
#include "uitest.h"

namespace {

using namespace tw;
using namespace twtest;

// Name order and ID order differ: by ID the third student is Petrov, by name Castellanos.
struct Pupil {
    const char *last, *first, *id;
};
const Pupil pupils[] = {
    {"Abernathy", "Lena", "105"}, {"Brightwater", "Owen", "101"}, {"Castellanos", "Mira", "106"},
    {"Eberhardt", "Jonas", "102"}, {"Fairweather", "Ada", "104"}, {"Petrov", "Ivan", "103"},
};

class PortalBehind : public OneFrontTest {
protected:
    void SetUp() override
    {
        OneFrontTest::SetUp();
        installportals();
        record();
        pdf = data.file("printed.pdf");
    }
    void TearDown() override
    {
        closeotherwindows();
        OneFrontTest::TearDown();
        installportals();
    }

    // Six students in name order, two graded titles; attendance days from November 2026 to
    // February 2027.
    static ClassRec sixclass()
    {
        ClassRec c = makeclass(6, 2, 0, 0, 0, 7);
        for (int i = 1; i <= 6; ++i) {
            StudentRec& s = c.students[static_cast<std::size_t>(i)];
            s.lastname = pupils[i - 1].last;
            s.firstname = pupils[i - 1].first;
            s.id = pupils[i - 1].id;
            s.grades[1] = std::to_string(80 + i);
            s.grades[2] = std::to_string(70 + i);
        }
        makedays(c, MonthRange{11, 2026, 2, 2027});
        c.changed = 0;
        return c;
    }

    // The class opened from its file, in front; the portal opened from its menu item.
    frmprintall* portal(const char* item)
    {
        const std::vector<Form1*> w = openclasses({sixclass()});
        EXPECT_TRUE(w.size() == 1 && w[0]);
        if (w.empty() || !w[0]) {
            return nullptr;
        }
        form = w[0];
        EXPECT_TRUE(activate(frame.get()));
        frontmenu(item);
        return shownwindow<frmprintall>();
    }

    // The class window's menu item, with the class window brought forward by the teacher.
    void classmenu(const char* item)
    {
        ASSERT_TRUE(activate(frame.get()));
        frontmenu(item);
    }

    // Everything closed, the classes' slots free again, for the next round.
    void closeall()
    {
        closeotherwindows();
        frame.reset();
        for (int s = 1; s <= maxopen; ++s) {
            classes[static_cast<std::size_t>(s)] = ClassRec();
        }
        settle(true);  // the settings of a first run again
    }

    std::string pdf;
    Form1* form = nullptr;
};

// The row of the student list that shows `last`.
QTreeWidgetItem* rowof(QTreeWidget* list, const QString& last)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0).contains(last) || list->topLevelItem(i)->text(1).contains(last)) {
            return list->topLevelItem(i);
        }
    }
    return nullptr;
}

// The months an attendance printout titles, in the order printed, each once.
QStringList monthsprinted(const QString& text)
{
    static const QRegularExpression title(QStringLiteral("Attendance Summary - (\\S+),\\s*(\\d{4})"));
    QStringList out;
    for (auto it = title.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString month = m.captured(1) + ' ' + m.captured(2);
        if (!out.contains(month)) {
            out << month;
        }
    }
    return out;
}

}  // namespace

// Print Student Records open behind the class window, the class changed there; the box shown
// beside Castellanos is ticked with the click that brings the portal forward: Castellanos is
// ticked, and his All Grades report alone is printed.
TEST_F(PortalBehind, TheBoxShownBesideAStudentTicksAndPrintsThatStudentAfterAChangeBehind)
{
    struct Case {
        const char* what;
        std::function<void()> change;  // in the class window
    };
    const Case cases[] = {
        {"Sort Roster > By ID > Display With Name", [this] { classmenu("mnuidfirst"); }},
        {"Roster > Delete Student of Brightwater", [this] { deletestudent(form, boxes, "Brightwater"); }},
    };
    inthreelocales([&] {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            frmprintall* p = portal("mnuVPrinter");
            ASSERT_TRUE(p) << "no Printer Portal";
            ASSERT_TRUE(p->allgrades1->isChecked());
            const int slot = p->slot();
            k.change();
            ASSERT_TRUE(classes[slot].nstudents >= 5);
            // What the teacher sees behind: the rows of the class as it is now.
            QTreeWidgetItem* shown = rowof(p->lstName, "Castellanos");
            ASSERT_TRUE(shown) << "the portal lists no Castellanos";
            EXPECT_EQ(p->lstName->topLevelItemCount(), classes[slot].nstudents);
            const QPoint box = checkboxpoint(p->lstName, p->lstName->model()->index(p->lstName->indexOfTopLevelItem(shown), 0));
            // The click: activation first, then the press where the teacher pointed.
            ASSERT_TRUE(activate(p));
            QTest::mouseClick(p->lstName->viewport(), Qt::LeftButton, {}, box);
            const ReportChoice choice = p->choice();
            ASSERT_EQ(choice.chosen.size(), 1u);
            const int ticked = findstudent(classes[slot], choice.chosen[0]);
            ASSERT_GE(ticked, 1);
            EXPECT_EQ(classes[slot].students[static_cast<std::size_t>(ticked)].lastname, "Castellanos");
            const QString printed = uitest::printedtext(p->prints, pdf);
            EXPECT_TRUE(printed.contains("Castellanos")) << printed.toStdString();
            for (const Pupil& other : pupils) {
                if (std::string(other.last) != "Castellanos") {
                    EXPECT_FALSE(printed.contains(other.last)) << other.last << " printed:\n" << printed.toStdString();
                }
            }
            closeall();
        }
    });
}

// The class window's Delete Grades takes every title while a grade report is chosen behind: the
// tab chooses again as on opening, nothing chosen is left that the class has no data for, and
// Print prints what the tab then shows chosen. Titles coming back choose the grade report again.
TEST_F(PortalBehind, AGradeReportChosenBehindGivesWayWhenTheClassLosesItsTitles)
{
    // Print Student Records: All Grades, Castellanos ticked; then Daily Attendance.
    {
        frmprintall* p = portal("mnuVPrinter");
        ASSERT_TRUE(p) << "no Printer Portal";
        ASSERT_TRUE(p->allgrades1->isChecked());
        const int slot = p->slot();
        QTreeWidgetItem* shown = rowof(p->lstName, "Castellanos");
        ASSERT_TRUE(shown);
        shown->setCheckState(0, Qt::Checked);
        deletegrade(form, boxes, "Unit test 1");
        EXPECT_TRUE(p->allgrades1->isChecked()) << "a title is left: the choice stays";
        deletegrade(form, boxes, "Unit test 2");
        ASSERT_EQ(classes[slot].ntitles, 0);
        EXPECT_FALSE(p->allgrades1->isChecked());
        EXPECT_TRUE(p->oneatt->isChecked() && p->oneatt->isEnabled());
        const ReportChoice choice = p->choice();
        EXPECT_EQ(choice.option, 15);
        ASSERT_EQ(choice.chosen.size(), 1u) << "the student ticked stays ticked";
        const int ticked = findstudent(classes[slot], choice.chosen[0]);
        ASSERT_GE(ticked, 1);
        EXPECT_EQ(classes[slot].students[static_cast<std::size_t>(ticked)].lastname, "Castellanos");
        ASSERT_TRUE(activate(p));
        const QString printed = uitest::printedtext(p->prints, pdf);
        EXPECT_TRUE(printed.contains("Castellanos")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("Attendance", Qt::CaseInsensitive)) << printed.toStdString();
        EXPECT_FALSE(printed.contains("Brightwater")) << printed.toStdString();
        closeall();
    }
    // Print All: All Grades; no grade report is left to choose, none stays chosen; its lists
    // hidden. A title comes back (no class-window command adds one from a test: the class is
    // changed and announced as a command ending does): All Grades is chosen again.
    {
        frmprintall* p = portal("mnuView");
        ASSERT_TRUE(p) << "no Printer Portal";
        ASSERT_TRUE(p->allgrades->isChecked());
        ASSERT_FALSE(p->Title->isHidden());
        const int slot = p->slot();
        deletegrade(form, boxes, "Unit test 1");
        deletegrade(form, boxes, "Unit test 2");
        ASSERT_EQ(classes[slot].ntitles, 0);
        for (const QRadioButton* o : p->framecontrol[0]->findChildren<QRadioButton*>()) {
            EXPECT_FALSE(o->isChecked() && !o->isEnabled()) << o->objectName().toStdString();
        }
        EXPECT_EQ(p->choice().option, 0);
        EXPECT_TRUE(p->Title->isHidden());
        ClassRec& c = classes[slot];
        c.titles.resize(2);
        c.titles[1] = sixclass().titles[1];
        c.titles[1].title = "Essay";
        c.titles[1].code = "E9";
        c.ntitles = 1;
        for (int i = 1; i <= c.nstudents; ++i) {
            c.students[static_cast<std::size_t>(i)].grades.resize(3);
            c.students[static_cast<std::size_t>(i)].grades[1] = "90";
        }
        announceclasschange(slot);
        EXPECT_TRUE(p->allgrades->isChecked() && p->allgrades->isEnabled());
        EXPECT_EQ(p->choice().option, 1);
        EXPECT_FALSE(p->Title->isHidden());
        ASSERT_TRUE(activate(p));
        const QString printed = uitest::printedtext(p->prints, pdf);
        EXPECT_TRUE(printed.contains("Full Grades Printout") && printed.contains("E9")) << printed.toStdString();
        closeall();
    }
}

// The class window's commands behind the portal delete a title, rename the other, rename one
// student and delete two: the portal lists the class as it is, the title and students chosen
// before still chosen (those deleted no more), and coming to the front rebuilds nothing.
TEST_F(PortalBehind, BehindItShowsTheClassAsItIsWithTheChoicesKept)
{
    installportals();  // the real Edit portals, not the fixture's recorders
    frmprintall* p = portal("mnuVPrinter");
    ASSERT_TRUE(p) << "no Printer Portal";
    const int slot = p->slot();
    ClassRec& c = classes[slot];
    ASSERT_TRUE(activate(p));
    // Chosen: One Grade of "Unit test 2"; Brightwater and Eberhardt ticked.
    p->TabStrip1->setCurrentIndex(0);
    QTest::mouseClick(p->onegrade, Qt::LeftButton, {}, QPoint(8, p->onegrade->height() / 2));
    ASSERT_TRUE(p->onegrade->isChecked());
    const QList<QListWidgetItem*> title = p->lsttitle->findItems("Unit test 2", Qt::MatchExactly);
    ASSERT_EQ(title.size(), 1);
    QTest::mouseClick(p->lsttitle->viewport(), Qt::LeftButton, {}, p->lsttitle->visualItemRect(title[0]).center());
    ASSERT_TRUE(title[0]->isSelected());
    p->TabStrip1->setCurrentIndex(1);
    const StudentKey owen = studentkey(c, 2);
    for (const char* last : {"Brightwater", "Eberhardt"}) {
        QTreeWidgetItem* row = rowof(p->lstName, last);
        ASSERT_TRUE(row) << last;
        const QPoint box = checkboxpoint(p->lstName, p->lstName->model()->index(p->lstName->indexOfTopLevelItem(row), 0));
        QTest::mouseClick(p->lstName->viewport(), Qt::LeftButton, {}, box);
        ASSERT_EQ(row->checkState(0), Qt::Checked) << last;
    }

    ASSERT_TRUE(activate(frame.get()));
    deletegrade(form, boxes, "Unit test 1");
    editgrade(form, "Unit test 2", "Title", "Quiz Two");
    renamestudent(form, "Brightwater", "Renamed");
    deletestudent(form, boxes, "Eberhardt");
    deletestudent(form, boxes, "Abernathy");
    ASSERT_EQ(c.ntitles, 1);
    ASSERT_EQ(c.nstudents, 4);

    QStringList titles;
    for (int i = 0; i < p->lsttitle->count(); ++i) {
        titles << p->lsttitle->item(i)->text();
    }
    EXPECT_EQ(titles, QStringList{"Quiz Two"});
    ASSERT_EQ(p->lstName->topLevelItemCount(), c.nstudents);
    QStringList ticked;
    for (int i = 0; i < p->lstName->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = p->lstName->topLevelItem(i);
        const StudentRec& s = c.students[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(it->text(0).trimmed(), fromclass(trim(s.lastname)) + ", " + fromclass(trim(s.firstname)));
        if (it->checkState(0) == Qt::Checked) {
            ticked << it->text(0).trimmed();
        }
    }
    EXPECT_EQ(ticked, QStringList{"Renamed, Owen"});
    // The title chosen, renamed and moved up, is the one a run takes.
    const ReportChoice choice = p->choice();
    ASSERT_GE(choice.titleindex, 1);
    EXPECT_EQ(trim(c.titles[static_cast<std::size_t>(choice.titleindex)].title), "Quiz Two");
    EXPECT_EQ(choice.chosen, std::vector<StudentKey>{owen});

    // Coming to the front rebuilds nothing: a change no command announced (so none told the
    // portal of it) is not shown by the activation alone.
    c.titles[1].title = "Unannounced";
    ASSERT_TRUE(activate(p));
    QCoreApplication::processEvents();
    ASSERT_EQ(p->lsttitle->count(), 1);
    EXPECT_EQ(p->lsttitle->item(0)->text(), "Quiz Two") << "rebuilt as it came to the front";
}

// Daily Attendance by month: the range printed is the range the boxes show, after every Print,
// Preview and return to the portal, and the arrows step from the range shown.
TEST_F(PortalBehind, TheMonthRangePrintedIsTheRangeShown)
{
    frmprintall* p = portal("mnuView");
    ASSERT_TRUE(p) << "no Printer Portal";
    ASSERT_TRUE(activate(p));
    QTest::mouseClick(p->allatt, Qt::LeftButton, {}, QPoint(8, p->allatt->height() / 2));
    ASSERT_TRUE(p->allatt->isChecked());
    auto shown = [p] {
        return p->startmonth->text() + ' ' + p->strtyear->text() + " - " + p->endmonth->text() + ' ' + p->enyear->text();
    };
    ASSERT_EQ(shown(), "November 2026 - February 2027");
    auto press = [](QPushButton* arrow, int times) {
        for (int i = 0; i < times; ++i) {
            QTest::mouseClick(arrow, Qt::LeftButton);
        }
    };
    press(p->Command2, 2);  // the first month forward to January
    press(p->Command3, 1);  // the last month back to January
    ASSERT_EQ(shown(), "January 2027 - January 2027");
    const QStringList january{"January 2027"};
    EXPECT_EQ(monthsprinted(uitest::printedtext(p->prints, pdf)), january);
    EXPECT_EQ(monthsprinted(uitest::printedtext(p->prints, pdf)), january) << "printed again at once";

    // A preview of January; the arrows moved back to November - February.
    {
        ScriptedModal prompt(uitest::continueprompt());
        p->preview->click();
    }
    ASSERT_TRUE(openpreview());
    EXPECT_EQ(openpreview()->run()->snap.frommonth, 1);
    EXPECT_EQ(openpreview()->run()->snap.tomonth, 1);
    ASSERT_TRUE(activate(p));
    press(p->Command1, 2);
    press(p->Command4, 1);
    ASSERT_EQ(shown(), "November 2026 - February 2027");
    // A class window clicked, then the portal again.
    ASSERT_TRUE(activate(frame.get()));
    ASSERT_TRUE(activate(p));
    EXPECT_EQ(shown(), "November 2026 - February 2027");
    const QStringList whole{"November 2026", "December 2026", "January 2027", "February 2027"};
    EXPECT_EQ(monthsprinted(uitest::printedtext(p->prints, pdf)), whole);
    // Away and back once more: the first month steps on from the one shown.
    ASSERT_TRUE(activate(frame.get()));
    ASSERT_TRUE(activate(p));
    press(p->Command2, 1);
    ASSERT_EQ(shown(), "December 2026 - February 2027");
    EXPECT_EQ(monthsprinted(uitest::printedtext(p->prints, pdf)), whole.mid(1));
}

// A preview open, File > Printer Font set to another font: closing the preview, or the program's
// end closing it, leaves the teacher's font; the settings written at the end keep it, and the
// next printout is in it.
TEST_F(PortalBehind, APrinterFontChosenWhileAPreviewIsOpenStays)
{
    for (const bool closedfirst : {true, false}) {
        SCOPED_TRACE(closedfirst ? "the preview closed with Esc" : "the preview closed by the program's end");
        frmprintall* p = portal("mnuView");
        ASSERT_TRUE(p) << "no Printer Portal";
        const QString before = printer().FontName();
        ASSERT_NE(before, "Arial");
        ASSERT_TRUE(activate(p));
        {
            ScriptedModal prompt(uitest::continueprompt());
            p->preview->click();
        }
        frmprintpre* pre = openpreview();
        ASSERT_TRUE(pre);
        {
            ScriptedPrinterSetup setup;
            setup.fonts.push_back(ChosenFont{"Arial", 12});
            classmenu("mnuFont");
            ASSERT_EQ(setup.fontrequests.size(), 1u);
        }
        ASSERT_EQ(printer().FontName(), "Arial");
        if (closedfirst) {
            ASSERT_TRUE(activate(pre));
            press(Qt::Key_Escape);
            ASSERT_EQ(openpreview(), nullptr) << "Esc left the preview open";
            EXPECT_EQ(printer().FontName(), "Arial");
            EXPECT_EQ(printer().FontSize(), 12);
            // The next printout is in the teacher's font (Arial prints in its metric twin).
            const QString fonts = (uitest::printedtext(p->prints, pdf), pdffonts(pdf));
            EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
            EXPECT_FALSE(fonts.contains("LiberationSerif")) << fonts.toStdString();
        }
        frame->close();
        QCoreApplication::processEvents();
        ASSERT_FALSE(frame->isVisible()) << "the program did not end";
        EXPECT_EQ(GetSetting(QString::fromLatin1(appname), "startup", "FONT"), "Arial");
        EXPECT_EQ(GetSetting(QString::fromLatin1(appname), "startup", "SIZE"), "12");
        closeall();
    }
}

// Print Roster, "ID only" chosen in the portal: Exit, Escape and the close box each put back the
// mode of the opening and sort the roster by it, unless the teacher chose another mode in the
// class window meanwhile, which stays.
TEST_F(PortalBehind, EveryWayOutPutsBackTheModeOfItsOpening)
{
    struct Case {
        const char* what;
        const char* classitem;  // chosen in the class window while the portal is open ("" none)
        Integer after;          // the mode after the portal closed
    };
    const Case cases[] = {
        {"ID only chosen in the portal", "", 68},
        {"then By Name > Display Without ID in the class window", "mnuname", 57},
        {"then By ID > Display With Name in the class window", "mnuidfirst", 82},
    };
    for (const Way way : {Way::cancel, Way::escape, Way::closebox}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(wayname(way)) + ", " + k.what);
            nameid = 68;
            frmprintall* p = portal("mnuroster");
            ASSERT_TRUE(p) << "no Printer Portal";
            const int slot = p->slot();
            ASSERT_TRUE(activate(p));
            QTest::mouseClick(p->rollid, Qt::LeftButton, {}, QPoint(8, p->rollid->height() / 2));
            ASSERT_EQ(nameid, 73);
            if (*k.classitem) {
                classmenu(k.classitem);
            }
            leave(p, way, p->cancel);
            EXPECT_FALSE(shownwindow<frmprintall>()) << "the portal stayed open";
            EXPECT_EQ(nameid, k.after);
            // The roster and the class window show the mode in force.
            std::vector<std::string> order;
            for (int i = 1; i <= classes[slot].nstudents; ++i) {
                order.push_back(classes[slot].students[static_cast<std::size_t>(i)].lastname);
            }
            const std::vector<std::string> byname{"Abernathy", "Brightwater", "Castellanos", "Eberhardt",
                                                  "Fairweather", "Petrov"};
            const std::vector<std::string> byid{"Brightwater", "Eberhardt", "Petrov", "Fairweather",
                                                "Abernathy", "Castellanos"};
            EXPECT_EQ(order, k.after < 73 ? byname : byid);
            ASSERT_TRUE(activate(frame.get()));
            EXPECT_TRUE(form->Grid1->TextMatrix(2, 0).contains(k.after < 73 ? "Abernathy" : "101") ||
                        form->Grid1->TextMatrix(2, 1).contains(k.after < 73 ? "Abernathy" : "101"))
                << form->Grid1->TextMatrix(2, 0).toStdString() << " | " << form->Grid1->TextMatrix(2, 1).toStdString();
            closeall();
        }
    }
}
