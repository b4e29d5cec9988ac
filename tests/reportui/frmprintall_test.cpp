// The report selection portal: opening tabs and name modes, disabled options, twin boxes, month
// arrows, the option record, Preview into the preview window, closing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "app/programstart.h"
#include "mainwindow/portals.h"
#include "platform/msgbox.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "platform/textcodec.h"
#include "reportui/install.h"
#include "support/tempdir.h"
#include "support/keyboard.h"
#include "support/ownrun.h"
#include "support/tabwalk.h"
#include "uitest.h"

using namespace tw;
using uitest::openedportal;

namespace {

class Portal : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        reporttest::putclass(4);
    }
    void TearDown() override
    {
        if (frmprintpre* p = openpreview()) {
            p->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A class with grade titles, two periods and attendance days from Nov 2026 to Feb 2027.
    void fullclass()
    {
        ClassRec c = twtest::makeclass(4, 2, 0, 2, 0, 3);
        c.ndays = 2;
        c.days.resize(3);
        c.days[1].daydate = QDate(1899, 12, 30).daysTo(QDate(2026, 11, 2));
        c.days[2].daydate = QDate(1899, 12, 30).daysTo(QDate(2027, 2, 26));
        c.inuse = 10;
        classes[1] = c;
    }
    ScriptedMsgBox boxes;
};

QStringList headings(QTreeWidget* t)
{
    QStringList out;
    for (int i = 0; i < t->columnCount(); ++i) {
        out << t->headerItem()->text(i);
    }
    return out;
}

}  // namespace

TEST_F(Portal, OpensOnTheTabAndNameModeAndExitRestoresTheMode)
{
    struct Case {
        Integer printmode, nameid;
        int tab;
        const char* option;
        Integer whileopen;
        QStringList columns;
    };
    const Case cases[] = {
        {2, 82, 1, "rollid", 73, {"  ID", "       Name"}},
        {1, 57, 0, "rollname", 57, {"       Name"}},
        {3, 68, 2, "rollboth", 68, {"       Name", "  ID"}},
        {4, 73, 3, "rollid", 73, {"  ID"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printmode);
        printmode = c.printmode;
        nameid = c.nameid;
        auto* w = new frmprintall;
        EXPECT_EQ(w->windowTitle(), "Printer Portal");
        EXPECT_EQ(w->TabStrip1->currentIndex(), c.tab);
        EXPECT_EQ(printmode, c.tab + 1);
        EXPECT_TRUE(w->findChild<QRadioButton*>(c.option)->isChecked());
        EXPECT_EQ(nameid, c.whileopen);
        EXPECT_EQ(headings(w->lstName), c.columns);
        EXPECT_EQ(w->lstName->topLevelItemCount(), 4);
        w->cancel->click();
        EXPECT_EQ(nameid, c.nameid);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The report selection portal as the first window of a run started as the program runs (main's
// own run, not the test program's start), nothing built before it: Down from "Daily Attendance by
// month", none chosen yet (a class without grade titles), chooses the option it moves to, as in
// every window. Run alone by the test below.
TEST_F(Portal, DISABLED_TheFirstWindowAfterStartChoosesTheOptionAnArrowMovesTo)
{
    ASSERT_TRUE(twtest::programstartrun()) << "the test program's main started the application itself";
    bool built = false;
    bool checked = false;
    const auto check = [&checked](frmprintall* w) {
        ASSERT_TRUE(twtest::activate(w));
        ASSERT_EQ(w->TabStrip1->currentIndex(), 0);
        for (QRadioButton* o : w->framecontrol[0]->findChildren<QRadioButton*>()) {
            ASSERT_FALSE(o->isChecked()) << o->objectName().toStdString();
        }
        w->allatt->setFocus(Qt::TabFocusReason);
        twtest::press(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), w->attfullone) << twtest::focusname();
        EXPECT_TRUE(w->attfullone->isChecked());
        EXPECT_EQ(w->choice().option, 9);
        checked = true;
    };
    const int code = runprogram([&]() -> std::unique_ptr<QWidget> {
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window was built before";
        ClassRec c = twtest::makeclass(4, 0, 2, 2, 0, 3);
        c.days[1].daydate = QDate(1899, 12, 30).daysTo(QDate(2026, 11, 2));
        c.days[2].daydate = QDate(1899, 12, 30).daysTo(QDate(2027, 2, 26));
        c.inuse = 10;
        classes[1] = c;
        printmode = 1;
        frmprintall* w = openedportal();
        if (!w) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(1); });  // no window would end the run
            return nullptr;
        }
        built = true;
        w->setAttribute(Qt::WA_DeleteOnClose, false);  // the run keeps it
        QTimer::singleShot(0, w, [w, &check] {
            check(w);
            w->close();
            QCoreApplication::exit(0);
        });
        return std::unique_ptr<QWidget>(w);
    });
    EXPECT_TRUE(built) << "the report selection portal did not open";
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(checked) << "the checks stopped early";
}

TEST(FirstWindow, TheReportSelectionPortalBuiltFirstAfterStartTakesTheArrowRule)
{
    EXPECT_TRUE(twtest::passesinitsownrun(
        QStringLiteral("Portal.DISABLED_TheFirstWindowAfterStartChoosesTheOptionAnArrowMovesTo"),
        twtest::programstartenv()));
}

TEST_F(Portal, AClassWithOnlyStudentsCanRunTheRosterTabOnly)
{
    printmode = 1;
    frmprintall w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    const bool enabled[] = {false, false, true, false};
    for (int tab : {2, 0, 3, 1}) {
        w.TabStrip1->setCurrentIndex(tab);
        EXPECT_EQ(w.preview->isEnabled(), enabled[tab]) << tab;
        EXPECT_EQ(w.prints->isEnabled(), enabled[tab]) << tab;
    }
    for (QRadioButton* o : {w.allgrades, w.missing, w.rollbook, w.allatt, w.oneatt, w.attfullone,
                            w.allattsumm, w.sumatt, w.allgrades1}) {
        EXPECT_FALSE(o->isEnabled()) << o->objectName().toStdString();
    }
    EXPECT_TRUE(w.fullclass->isEnabled());
}

// The overall comment prints in windows-1252: a letter it lacks is refused as it is typed.
TEST_F(Portal, TheOverallCommentRefusesALetterTheReportLacks)
{
    fullclass();
    printmode = 1;
    frmprintall w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(twtest::activate(&w));
    w.TabStrip1->setCurrentIndex(1);  // the tab that shows the printout's options
    w.overallcomment->click();
    ASSERT_TRUE(w.overall->isVisible());
    w.overall->setFocus();
    twtest::type(QStringLiteral(u"\u0141\u00f3d\u017a"));
    EXPECT_EQ(w.overall->text(), QStringLiteral(u"\u00f3d"));
    EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"\u017a\" cannot be kept in a report."));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Portal, TwinBoxesAndMonthArrows)
{
    fullclass();
    printmode = 1;
    frmprintall w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.comments->click();
    EXPECT_TRUE(w.comment1->isChecked());
    w.comment1->click();
    EXPECT_FALSE(w.comments->isChecked());
    w.attendance1->click();
    EXPECT_TRUE(w.attendance->isChecked());
    // The range is the class's: Nov 2026 to Feb 2027.
    EXPECT_EQ(w.strtyear->text(), "2026");
    EXPECT_EQ(w.enyear->text(), "2027");
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_TRUE(w.Command2->isEnabled());
    w.Command2->click();
    w.Command2->click();
    EXPECT_EQ(w.frommonth, 1);
    EXPECT_EQ(w.fromyear, 2027);
    EXPECT_EQ(w.strtyear->text(), "2027");
    w.Command2->click();
    EXPECT_FALSE(w.Command2->isEnabled());  // the last month
    const ReportChoice c = w.choice();
    EXPECT_EQ(c.frommonth, 2);
    EXPECT_EQ(c.fromyear, 2027);
    EXPECT_EQ(c.tomonth, 2);
    EXPECT_EQ(c.toyear, 2027);
}

TEST_F(Portal, TheOptionRecordFollowsTheControls)
{
    fullclass();
    printmode = 2;
    frmprintall w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(w.allgrades1->isChecked());
    w.lstName->topLevelItem(2)->setCheckState(0, Qt::Checked);
    w.school->click();
    w.overallcomment->click();
    w.overall->setText("Well done");
    ReportChoice c = w.choice();
    EXPECT_EQ(c.tab, 2);
    EXPECT_EQ(c.option, 13);
    ASSERT_EQ(c.chosen.size(), 1u);
    EXPECT_EQ(c.chosen[0], studentkey(classes[1], 3));
    EXPECT_TRUE(c.options.school);
    EXPECT_TRUE(c.options.overallcomment);
    EXPECT_EQ(c.options.overall, "Well done");
    // Computed Average, Full Class: a tick is taken away again.
    w.TabStrip1->setCurrentIndex(3);
    EXPECT_TRUE(w.fullclass->isChecked());
    w.lstName->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(w.lstName->topLevelItem(1)->checkState(0), Qt::Unchecked);
    c = w.choice();
    EXPECT_EQ(c.option, 11);
    EXPECT_TRUE(c.chosen.empty());
    // Full Class tab: One Grade with the second title selected.
    w.TabStrip1->setCurrentIndex(0);
    w.onegrade->click();
    EXPECT_TRUE(w.lsttitle->isVisible() || !w.isVisible());
    w.lsttitle->setCurrentRow(1);
    c = w.choice();
    EXPECT_EQ(c.option, 10);
    EXPECT_EQ(c.titleindex, 2);
    EXPECT_EQ(c.gradeorder, GradeOrder::None);
    // The rest of what the layouts read: the ranking, the roll book's options, the types.
    w.highlow->click();
    EXPECT_EQ(w.choice().gradeorder, GradeOrder::HighLow);
    w.rollbookTitle->click();
    w.all_date->click();
    w.rollname->click();
    ASSERT_GT(w.List4->count(), 0);
    w.List4->item(0)->setSelected(true);
    w.List3->item(0)->setSelected(true);
    c = w.choice();
    EXPECT_EQ(c.option, 4);
    EXPECT_TRUE(c.rollbookTitle);
    EXPECT_EQ(c.rollorder, RollOrder::DateAll);
    EXPECT_EQ(c.rollnameid, 57);
    // The full type lists take the types chosen in the chooser lists (choosetype1).
    const Text chosen = toclass(w.List4->item(0)->text());
    ASSERT_EQ(c.ttypelist.size(), 1u);
    EXPECT_EQ(c.ttypelist[0].substr(2), chosen.substr(2));
    EXPECT_FALSE(w.ttypelist->findItems(fromclass(c.ttypelist[0]), Qt::MatchExactly).isEmpty());
    EXPECT_EQ(c.List2, c.ttypelist);
    EXPECT_FALSE(c.missing);
    w.missing->click();
    EXPECT_TRUE(w.choice().missing);
}

TEST_F(Portal, PreviewOpensThePreviewAndASecondPreviewReplacesTheRun)
{
    installreportuiportals();
    reporttest::putclass(120);
    printmode = 3;
    frmprintall* w = openedportal();
    ASSERT_NE(w, nullptr);
    ScriptedModal prompt(uitest::continueprompt());
    // From the keyboard: Alt+O shows the roster tab, Alt+R presses Preview.
    w->TabStrip1->setCurrentIndex(0);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(w->TabStrip1->currentIndex(), 2);
    EXPECT_EQ(openpreview(), nullptr);
    QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
    // A button's accelerator clicks it after its pressed look has shown.
    EXPECT_TRUE(QTest::qWaitFor([] { return openpreview() != nullptr; }, 2000));
    EXPECT_EQ(w->TabStrip1->currentIndex(), 2);
    frmprintpre* pre = openpreview();
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->shownpage(), 1);
    const int rosterpages = pre->pages();
    EXPECT_GE(rosterpages, 2);
    EXPECT_EQ(pagecount, rosterpages);
    // Class Information: one page, in the same preview window.
    w->Option4->click();
    w->preview->click();
    EXPECT_EQ(openpreview(), pre);
    EXPECT_EQ(pre->pages(), 1);
    EXPECT_EQ(pre->pagenum->count(), 1);
    // One Student Supplementary Info. with nobody selected: refused, the preview stays as it was.
    w->Option3->click();
    w->preview->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Choose the NAME of the student whose record you wish to print.");
    EXPECT_EQ(pre->pages(), 1);
    w->close();
}

// Letters underlined on the portal's tabs and buttons; each belongs to one caption only.
std::map<QChar, QStringList> accelerators(QWidget* w)
{
    std::map<QChar, QStringList> out;
    auto take = [&](const QString& caption) {
        const qsizetype at = caption.indexOf('&');
        if (at >= 0 && at + 1 < caption.size() && caption[at + 1] != '&') {
            out[caption[at + 1].toUpper()] << caption;
        }
    };
    for (auto* b : w->findChildren<QAbstractButton*>()) take(b->text());
    for (auto* t : w->findChildren<QTabBar*>()) {
        for (int i = 0; i < t->count(); ++i) take(t->tabText(i));
    }
    return out;
}

// Every accelerator does what its caption says, on every tab: Alt+R is Preview, never a tab.
TEST_F(Portal, EachAcceleratorBelongsToOneCaption)
{
    installreportuiportals();
    fullclass();
    printmode = 1;
    frmprintall* w = openedportal();
    ASSERT_NE(w, nullptr);
    for (const auto& [letter, captions] : accelerators(w)) {
        EXPECT_EQ(captions.size(), 1) << letter.toLatin1() << ": " << captions.join(", ").toStdString();
    }
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ScriptedModal prompt(uitest::continueprompt());
    struct Case { Qt::Key key; int tab; };
    for (const Case c : {Case{Qt::Key_S, 1}, Case{Qt::Key_C, 3}, Case{Qt::Key_O, 2}, Case{Qt::Key_F, 0}}) {
        QTest::keyClick(w, c.key, Qt::AltModifier);
        EXPECT_EQ(w->TabStrip1->currentIndex(), c.tab) << char(c.key);
    }
    // On the Full Class tab, with All Grades chosen, Alt+R previews it and leaves the tab alone.
    ASSERT_TRUE(w->preview->isEnabled());
    QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return openpreview() != nullptr; }, 2000));
    EXPECT_EQ(w->TabStrip1->currentIndex(), 0);
    EXPECT_TRUE(w->allgrades->isChecked());
    w->close();
}

// A preview left open while the teacher goes on in the portal and the class: its pages and the
// text file saved from it stay those of its run.
TEST_F(Portal, AnOpenPreviewKeepsItsRunWhateverChangesAfter)
{
    installreportuiportals();
    reporttest::putclass(90);
    for (int i = 1; i <= 90; ++i) {
        classes[1].students[i].grades.assign(2, "");
    }
    classes[1].ntitles = 1;
    classes[1].titles.resize(2);
    printmode = 3;
    frmprintall* w = openedportal();
    ASSERT_NE(w, nullptr);
    ScriptedModal prompt(uitest::continueprompt());
    w->rollboth->click();
    w->Option1->click();
    w->preview->click();
    frmprintpre* pre = openpreview();
    ASSERT_NE(pre, nullptr);
    ASSERT_GE(pre->pages(), 2);
    pre->toolclick("five");
    ASSERT_EQ(pre->shownpage(), 2);
    const QImage before = pre->picture1->image;
    twtest::TempDir tmp;
    ASSERT_TRUE(writereport(*pre->run(), tmp.file("before.txt"), static_cast<Integer>(pre->shownpage())));
    // Other boxes of the portal, a renamed student, a mark entered.
    w->rollid->click();
    w->school->click();
    w->teacher->click();
    const Integer row = pagefirst[2];
    classes[1].students[row].lastname = "Renamed";
    classes[1].students[1].lastname = "Aaron";
    classes[1].students[row].grades[1] = "88";
    pre->showscreen();
    EXPECT_EQ(pre->picture1->image, before);
    ASSERT_TRUE(writereport(*pre->run(), tmp.file("after.txt"), static_cast<Integer>(pre->shownpage())));
    const std::string file = twtest::slurp(tmp.file("after.txt"));
    EXPECT_EQ(file, twtest::slurp(tmp.file("before.txt")));
    EXPECT_EQ(file.find("Renamed"), std::string::npos);
    EXPECT_NE(file.find(QString::asprintf("Student%03d, Ann", row).toStdString()), std::string::npos);
    // A new run reads the class and the portal as they are now.
    w->preview->click();
    EXPECT_EQ(openpreview(), pre);
    ASSERT_TRUE(writereport(*pre->run(), tmp.file("new.txt"), 1));
    const std::string now = twtest::slurp(tmp.file("new.txt"));
    EXPECT_EQ(now.find("Student001, Ann"), std::string::npos) << "IDs only now";
    EXPECT_EQ(now.find("Renamed"), std::string::npos);
    EXPECT_NE(now.find(QString::number(1000 + row).toStdString()), std::string::npos);
    w->close();
}

// Tab goes through each tab of the portal as the teacher fills it: the report, what shapes it,
// the students, how names show on the printout ("Show on Printout"), then the buttons in the order
// they stand; Shift+Tab the same way back.
TEST_F(Portal, TabWalksEachTabInTheOrderItIsFilledTheButtonsLast)
{
    struct Case {
        Integer printmode;
        std::function<void(frmprintall&)> choose;  // the teacher's choices before the walk
        std::vector<std::string> stops;            // with Tab from the tabs, back to them
    };
    const Case cases[] = {
        {1, nullptr, {"allgrades", "printcode", "attendance", "comments", "rollboth", "preview", "prints", "cancel"}},
        {1, [](frmprintall& w) { w.allatt->click(); },
         {"allatt", "startmonth", "strtyear", "Command2", "Command3", "endmonth", "enyear", "rollboth",
          "preview", "prints", "cancel"}},
        {1, [](frmprintall& w) { w.rollbook->click(); w.some_date->click(); },
         {"rollbook", "some_date", "datestart", "dateend", "printcode", "rollboth", "preview", "prints", "cancel"}},
        {1, [](frmprintall& w) { w.onegrade->click(); },
         {"onegrade", "lsttitle", "none", "rollboth", "preview", "prints", "cancel"}},
        {2, nullptr,
         {"allgrades1", "school", "teacher", "attendance1", "comment1", "parentsig", "overallcomment", "sort1",
          "lstName", "rollboth", "preview", "prints", "choose", "clear", "cancel"}},
        {2, [](frmprintall& w) { w.overallcomment->click(); },
         {"allgrades1", "school", "teacher", "attendance1", "comment1", "parentsig", "overallcomment", "overall",
          "sort1", "lstName", "rollboth", "preview", "prints", "choose", "clear", "cancel"}},
        {3, nullptr, {"Option1", "rollboth", "preview", "prints", "cancel"}},
        {4, nullptr,
         {"fullclass", "school", "teacher", "attendance1", "comment1", "lstName", "rollboth", "preview", "prints",
          "cancel"}},
    };
    fullclass();
    for (const Case& k : cases) {
        printmode = k.printmode;
        nameid = 68;
        auto* w = new frmprintall;
        ASSERT_TRUE(twtest::activate(w));
        if (k.choose) {
            k.choose(*w);
        }
        std::vector<std::string> stops = k.stops;
        stops.push_back("TabStrip1");
        SCOPED_TRACE(testing::Message() << "tab " << k.printmode << ", walked from " << stops.front());
        w->TabStrip1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, stops.size()), stops);
        std::vector<std::string> back(stops.rbegin() + 1, stops.rend());
        back.push_back("TabStrip1");
        EXPECT_EQ(twtest::tabstops(Qt::Key_Backtab, back.size()), back);
        // The buttons come last, as they stand in the window.
        std::vector<QWidget*> buttons;
        for (QPushButton* b : w->framebuttons->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->isEnabled()) {
                buttons.push_back(b);
            }
        }
        ASSERT_GE(stops.size(), buttons.size() + 1);
        EXPECT_EQ(std::vector<std::string>(stops.end() - 1 - static_cast<std::ptrdiff_t>(buttons.size()), stops.end() - 1),
                  twtest::standingorder(buttons));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// The texts a page of the preview's run draws.
std::vector<QString> pagetexts(const ReportRun& run, Integer page)
{
    RecordingTarget t;
    printpage(run, t, page);
    return reporttest::texts(t);
}

bool drawsname(const std::vector<QString>& texts, const QString& name)
{
    return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(name); });
}

}  // namespace

// Choose All and Clear List tick and clear the boxes of a list that has them and leave the
// highlight where the teacher put it. The roster tab's list has no boxes: there the buttons tick
// nothing and move nothing, and the student highlighted is the one whose contact form shows.
TEST_F(Portal, ChooseAllAndClearListTickOnlyBoxesAndLeaveTheHighlight)
{
    installreportuiportals();
    const char* last[] = {"", "Abernathy", "Brightwater", "Castellanos", "Von Trapp"};
    const char* first[] = {"", "Lena", "Owen", "Mira", "Liesl"};
    ClassRec c = twtest::makeclass(4, 2, 0, 0, 0, 3);
    for (int i = 1; i <= 4; ++i) {
        c.students[i].lastname = last[i];
        c.students[i].firstname = first[i];
        c.students[i].id = std::to_string(100 + i);
    }
    c.inuse = 10;
    classes[1] = c;
    ScriptedModal prompt(uitest::continueprompt());
    struct Case {
        const char* what;
        Integer printmode;
        const char* option;  // clicked before the student
        bool boxes;          // the list shows check boxes
    };
    const Case cases[] = {
        {"Individual Student(s), All Grades", 2, "allgrades1", true},
        {"Computed Average, All Grades", 4, "onestudent", true},
        {"One Student Supplementary Info.", 3, "Option3", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        printmode = k.printmode;
        nameid = 68;
        frmprintall* w = openedportal();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(twtest::activate(w));
        auto* option = w->findChild<QRadioButton*>(k.option);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));  // on its circle
        ASSERT_TRUE(option->isChecked());
        ASSERT_TRUE(w->lstName->isVisible());
        QTreeWidgetItem* owen = w->lstName->topLevelItem(1);
        ASSERT_EQ(owen->text(0), " Brightwater, Owen");
        // The row clicked beside its box: highlighted, not ticked.
        QRect row = w->lstName->visualItemRect(owen);
        QTest::mouseClick(w->lstName->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 80, row.center().y()));
        ASSERT_EQ(w->lstName->selectedItems(), QList<QTreeWidgetItem*>{owen});
        EXPECT_EQ(w->choose->isEnabled(), k.boxes);
        EXPECT_EQ(w->clear->isEnabled(), k.boxes);
        auto ticks = [w] {
            std::vector<int> out;
            for (int i = 0; i < w->lstName->topLevelItemCount(); ++i) {
                const QVariant v = w->lstName->topLevelItem(i)->data(0, Qt::CheckStateRole);
                out.push_back(v.isValid() ? v.toInt() : -1);  // -1: no box shown
            }
            return out;
        };
        const int none = k.boxes ? Qt::Unchecked : -1;
        const int all = k.boxes ? Qt::Checked : -1;
        QTest::mouseClick(w->choose, Qt::LeftButton);
        EXPECT_EQ(ticks(), std::vector<int>(4, all));
        EXPECT_EQ(w->lstName->selectedItems(), QList<QTreeWidgetItem*>{owen});
        EXPECT_EQ(w->lstName->currentItem(), owen);
        EXPECT_EQ(w->choice().chosen.size(), k.boxes ? 4u : 1u);
        QTest::mouseClick(w->clear, Qt::LeftButton);
        EXPECT_EQ(ticks(), std::vector<int>(4, none));
        EXPECT_EQ(w->lstName->selectedItems(), QList<QTreeWidgetItem*>{owen});
        // Space in the list ticks the highlighted student where there are boxes, and only there.
        w->lstName->setFocus(Qt::TabFocusReason);
        twtest::press(Qt::Key_Space);
        std::vector<int> spaced(4, none);
        spaced[1] = k.boxes ? Qt::Checked : -1;
        EXPECT_EQ(ticks(), spaced);
        EXPECT_EQ(w->lstName->selectedItems(), QList<QTreeWidgetItem*>{owen});
        // Preview, pressed from the keyboard, shows the student chosen: only Owen's pages.
        QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return openpreview() != nullptr; }, 2000));
        frmprintpre* pre = openpreview();
        ASSERT_GE(pre->pages(), 1);
        for (int page = 1; page <= pre->pages(); ++page) {
            const std::vector<QString> texts = pagetexts(*pre->run(), static_cast<Integer>(page));
            EXPECT_TRUE(drawsname(texts, "Brightwater, Owen")) << "page " << page;
            EXPECT_FALSE(drawsname(texts, "Von Trapp")) << "page " << page;
            EXPECT_FALSE(drawsname(texts, "Abernathy")) << "page " << page;
        }
        pre->close();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
