// The print options portal in its three forms and the printer margins portal, headless.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/settings.h"
#include "mainwindow/portals.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/settingsstore.h"
#include "platform/updown.h"
#include "reportengine/frmmargins.h"
#include "reportengine/install.h"
#include "reportengine/printmsg.h"
#include "reportengine/printprogress.h"
#include "reporttest.h"
#include "support/keyboard.h"
#include "support/tempdir.h"

using namespace tw;

namespace {

// Looks up a named descendant of type T and returns it, null when absent. EXPECT_NE rather than
// ASSERT_NE is used because gtest's ASSERT macros can only appear in functions returning void. A
// lookup that fails still records a failure that names the widget.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Clicks the named button with the left mouse button. The lookup goes through child, so a
// misspelled name fails the test with that name instead of silently clicking nothing.
void click(QWidget& w, const char* name) { QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton); }

}  // namespace

// Each case sets the file path of class 1 and builds the prompt. Text1 should hold the file's base
// name without ".TLK", with either "\\" or "/" as separators: "C:\\Classes\\Algebra2.TLK" gives
// "Algebra2". An empty path proposes "", and so does "a.TL", whose extension differs.
TEST(PrintMsg, TitlePromptProposesTheClassFileName)
{
    struct Case {
        const char* path;
        const char* proposed;
    };
    const Case cases[] = {
        {"C:\\Classes\\Algebra2.TLK", "Algebra2"},
        {"/home/t/classes/Algebra2.TLK", "Algebra2"},
        {"", ""},
        {"a.TL", ""},
    };
    reporttest::putclass(1);
    for (const Case& c : cases) {
        classes[1].filepath = c.path;
        // runstate is set to 1 before each construction so the check below can see the dialog set
        // it back to 0.
        curindex = 0;
        runstate = 1;
        printmsg dlg;
        EXPECT_EQ(dlg.Text1->text(), c.proposed) << c.path;
        EXPECT_EQ(runstate, 0) << "loading resets the run state";
        EXPECT_EQ(dlg.windowTitle(), " Print");
    }
}

// startprint shows the prompt modally, and the script acts on it. Only "continue" gives runstate 1
// with msgtext set to the box text. Cancel, the close box and a dialog left open all give runstate
// 2 and leave msgtext as it was.
TEST(PrintMsg, TitlePromptAnswers)
{
    reporttest::putclass(1);
    classes[1].filepath = "/x/Algebra2.TLK";
    struct Case {
        const char* name;
        std::function<void(QDialog&)> act;
        Integer state;
        const char* title;
    };
    const Case cases[] = {
        {"continue with the proposed title", [](QDialog& d) { click(d, "continue"); }, 1, "Algebra2"},
        {"a cleared title",
         [](QDialog& d) {
             child<QLineEdit>(d, "Text1")->clear();
             click(d, "continue");
         },
         1, ""},
        {"cancel", [](QDialog& d) { click(d, "exit"); }, 2, "unchanged"},
        {"close box", [](QDialog& d) { d.close(); }, 2, "unchanged"},
        {"left open", [](QDialog&) {}, 2, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // msgtext is set to a sentinel so the cases that do not accept can show it was never
        // written.
        msgtext = "unchanged";
        curindex = 0;
        // The callback runs while the modal prompt is up. In the "left open" case it does nothing,
        // so the prompt ends without any answer, and that is expected to count like cancel.
        ScriptedModal modal([&](QDialog& d) {
            EXPECT_TRUE(child<QGroupBox>(d, "message")->isVisible());
            c.act(d);
        });
        startprint();
        EXPECT_EQ(runstate, c.state);
        EXPECT_EQ(msgtext, c.title);
    }
}

// The title prints in windows-1252: the prompt refuses what a report cannot print, with a word,
// and the title reaches the printout as the box shows it, never as "?".
TEST(PrintMsg, TheTitlePromptKeepsWhatAReportPrints)
{
    // Case one types " Ελ" after End: the space is kept, both Greek letters are refused, and the
    // hint beside the box names λ, with no message box. Case two takes its default from a Greek
    // file name: the proposal keeps only " 2", "B" is typed after it, and one note lists the seven
    // refused letters. Case three pastes past the length limit; its null title selects the else
    // branch.
    reporttest::putclass(1);
    struct Case {
        const char* name;
        const char* path;
        std::function<void()> keys;  // typed into the prompt, to the widget that has the focus
        const char* note;            // the one note shown, if any
        QString hint;                // the words beside the box after the keys
        const char* title;           // windows-1252, as stored for the printout
    };
    // Used only by the paste case, where the pasted text begins with it.
    const QString greek = QStringLiteral(u"Ελληνικά");
    const Case cases[] = {
        {"a title typed in letters a report lacks", "/d/Algebra2.TLK",
         [&] {
             twtest::press(Qt::Key_End);
             twtest::type(QStringLiteral(u" Ελ"));
         },
         nullptr, QStringLiteral(u"The character \"λ\" cannot be kept in a report."), "Algebra2 "},
        {"a default from a Greek file name", "/d/\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC 2.TLK",
         [] {
             twtest::press(Qt::Key_End);
             twtest::type(QStringLiteral("B"));
         },
         "The characters \"\u0395\", \"\u03bb\", \"\u03b7\", \"\u03bd\", \"\u03b9\", \"\u03ba\", \"\u03ac\" cannot be kept "
         "in a report and were left out.",
         QString(), " 2B"},
        {"a pasted title", "/d/A.TLK",
         [&] { twtest::paste(greek + QStringLiteral(" Quiz") + QString(70000, QLatin1Char('q'))); }, nullptr,
         QString(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        classes[1].filepath = c.path;
        msgtext = "unchanged";
        curindex = 0;
        ScriptedMsgBox boxes;
        QString hint;
        ScriptedModal modal([&](QDialog& d) {
            // The keys go to whichever widget has focus, so the prompt must be active with Text1
            // focused before anything is typed.
            ASSERT_TRUE(twtest::activate(&d));
            ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(d, "Text1"));
            c.keys();
            // The hint is read before continue is clicked, because clicking continue closes the
            // dialog.
            hint = twtest::hint();
            click(d, "continue");
        });
        startprint();
        EXPECT_EQ(runstate, 1);
        // A null title marks the paste case, whose expected text depends on storedmax.
        if (c.title) {
            EXPECT_EQ(msgtext, c.title);
            EXPECT_EQ(hint, c.hint);
            ASSERT_EQ(boxes.shown.size(), c.note ? 1u : 0u);
            if (c.note) {
                // The check uses startsWith, so the note may carry more text after the expected
                // words.
                EXPECT_TRUE(boxes.shown[0].text.startsWith(QString::fromUtf8(c.note))) << boxes.shown[0].text.toStdString();
            }
        } else {
            // A paste: the letters left out and the 70,000 characters cut, in one note.
            EXPECT_EQ(msgtext, " Quiz" + std::string(storedmax - 5, 'q'));
            // Worked count for the paste: 8 Greek letters are dropped, which leaves 5 + 70,000 =
            // 70,005 characters. 70,005 − 65,535 = 4,470 are cut, and the title is " Quiz"
            // followed by storedmax − 5 q's. Both losses are reported in a single note.
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("cannot be kept in a report")));
            EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral(
                "A report keeps at most 65,535 characters in one text. 4,470 characters were left out.")))
                << boxes.shown[0].text.toStdString();
        }
    }
}

// The dialog reads the shared printer: a font size of 11.99 shows as "12", and the device name
// shows as set. The constructor's 7 and 3 appear as the last page of the range and as the single
// page. curindex is -89 before each construction, the same starting value the answers test uses.
TEST(PrintMsg, PrintDialogShowsThePrinterAndPages)
{
    reporttest::resetprinting();
    printer().setFontSize(11.99);
    printer().setDeviceName("Office Laser");
    curindex = -89;
    printmsg dlg(nullptr, 7, 3);
    EXPECT_TRUE(dlg.printdialog());
    EXPECT_EQ(dlg.PrinterName->text(), "Office Laser");
    EXPECT_EQ(dlg.FontNameV->text(), "Times New Roman");
    EXPECT_EQ(dlg.FontSizeV->text(), "12");
    EXPECT_EQ(dlg.Orient->text(), "Portrait");
    EXPECT_EQ(dlg.PaperSize->text(), "8.5 x 11 inches");
    EXPECT_EQ(dlg.Singlepage->text(), "3");
    EXPECT_EQ(dlg.Fpage->text(), "1");
    EXPECT_EQ(dlg.Topage->text(), "7");
    EXPECT_EQ(dlg.numcopy->text(), "1");

    // Codes 5 and 9 have paper texts. Code 8 has none, so both the label and the value are
    // expected to be hidden rather than show an empty size.
    const std::pair<int, const char*> papers[] = {{5, "8.5 x 14 inches"}, {9, "A4"}, {8, nullptr}};
    for (const auto& [code, text] : papers) {
        printer().setPaperSize(code);
        curindex = -89;
        printmsg d;
        if (text) {
            EXPECT_EQ(d.PaperSize->text(), text);
        }
        EXPECT_EQ(d.Label8->isHidden(), text == nullptr) << code;
        EXPECT_EQ(d.PaperSize->isHidden(), text == nullptr) << code;
    }
    printer().setOrientation(orientlandscape);
    curindex = -89;
    printmsg land;
    EXPECT_EQ(land.Orient->text(), "Landscape");
    // printer() is shared between tests, so its paper, orientation and font changes are undone
    // here.
    printer().reset();
}

// Clicking an option and then OK sets curindex to -200, -230 or -250. Cancel or the close box sets
// it to -189, whatever option was chosen. OK with no option chosen leaves the starting -89.
TEST(PrintMsg, PrintDialogAnswers)
{
    struct Case {
        const char* name;
        std::vector<const char*> clicks;
        bool close;
        Integer answer;
    };
    const Case cases[] = {
        {"OK alone prints all", {"PrintOK"}, false, -89},
        {"all pages", {"Option1", "PrintOK"}, false, -200},
        {"single page", {"Option2", "PrintOK"}, false, -230},
        {"a range", {"Option3", "PrintOK"}, false, -250},
        {"single page then cancel", {"Option2", "printcancel"}, false, -189},
        {"close box", {"Option3"}, true, -189},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        curindex = -89;
        printmsg dlg(nullptr, 4, 1);
        ScriptedModal modal([&](QDialog& d) {
            for (const char* b : c.clicks) {
                click(d, b);
            }
            if (c.close) {
                d.close();
            }
        });
        showmodal(dlg);
        EXPECT_EQ(curindex, c.answer);
    }
}

// A real job is opened to a PDF in a temp folder. showprogress shows the printmsg form with its
// progress frame visible and the title message hidden. Cancel is expected to set runstate to 2,
// close the job and delete the PDF.
TEST(PrintMsg, ProgressFormCancelStopsThePrinting)
{
    reporttest::resetprinting();
    twtest::TempDir tmp;
    QString pdf = QString::fromStdString(tmp.file("job.pdf"));
    printer().setoutputfile(pdf);
    ASSERT_TRUE(printer().openjob());
    runstate = 1;
    curindex = 5;
    showprogress();
    printmsg* form = nullptr;
    // showprogress returns no handle, so the form is found as the visible top-level window with
    // that object name.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "printmsg" && w->isVisible()) {
            form = qobject_cast<printmsg*>(w);
        }
    }
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Frame1->isVisible());
    EXPECT_FALSE(form->message->isVisible());
    EXPECT_EQ(curindex, 5) << "the progress form leaves the student alone";
    QTest::mouseClick(form->cancel, Qt::LeftButton);
    EXPECT_EQ(runstate, 2);
    EXPECT_FALSE(printer().jobopen());
    EXPECT_FALSE(QFile::exists(pdf)) << "the document is cancelled";
    closeprogress();
}

// ---- margins ---------------------------------------------------------------------------------

namespace {

// Each setting stores minus the margin in thousandths of an inch, and the spinner holds
// hundredths: "-500" shows as " .5" with value 50, "-800" as " .8" with 80. SetUp installs the
// portals so openportal can find frmmargins, and gives every side .5.
class Margins : public ::testing::Test {
protected:
    void SetUp() override
    {
        installreportengineportals();
        margintop = marginleft = marginbottom = marginright = "-500";
    }
    // Runs the portal modally and calls act inside it, then checks that exactly one modal,
    // frmmargins, was shown. An ASSERT inside the lambda only returns from the lambda.
    void open(std::function<void(frmmargins&)> act)
    {
        ScriptedModal modal([&](QDialog& d) {
            auto* m = qobject_cast<frmmargins*>(&d);
            ASSERT_NE(m, nullptr);
            act(*m);
        });
        openportal("frmmargins");
        ASSERT_EQ(modal.shown, std::vector<QString>{"frmmargins"});
    }
    // Types a text into a box and leaves it.
    static void type(QLineEdit* box, const char* text)
    {
        // Selecting all makes the typed text replace the box's contents. The explicit
        // editingFinished makes the leave-the-box check run even if the Tab did not move focus in
        // the headless window.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        Q_EMIT box->editingFinished();
    }
    // Records every message box shown during a test, so a test can check both the count and the
    // text.
    ScriptedMsgBox boxes;
};

}  // namespace

// An empty setting shows as .5, like the default. Clicking OK writes that side back as "-500",
// while the sides that were set keep their values.
TEST_F(Margins, OpensShowingTheSettings)
{
    marginleft = "-800";
    marginright = "";
    open([](frmmargins& m) {
        EXPECT_EQ(m.windowTitle(), "Printer Margins Portal");
        EXPECT_EQ(m.top.marg->text(), " .5");
        EXPECT_EQ(m.top.updown->value(), 50);
        EXPECT_EQ(m.left.marg->text(), " .8");
        EXPECT_EQ(m.left.updown->value(), 80);
        EXPECT_EQ(m.right.marg->text(), " .5");
        EXPECT_EQ(m.top.marg->objectName(), "topmarg");
        EXPECT_EQ(m.bottom.updown->objectName(), "UpDown4");
        EXPECT_EQ(m.right.margin->objectName(), "rightmargin");
        QTest::mouseClick(m.OKButton, Qt::LeftButton);
    });
    EXPECT_EQ(margintop, "-500");
    EXPECT_EQ(marginleft, "-800");
    EXPECT_EQ(marginright, "-500");
    EXPECT_TRUE(boxes.shown.empty());
}

// The sides have different lower limits: .3 is accepted on the left but refused on the right,
// where .33 is accepted. "2" on top and a lone "." are refused. A refused value gives one OK-only
// message, resets the box to ".5" (no leading space) with margin "50", and keeps "-500". Worked:
// ".33" is stored as "-330".
TEST_F(Margins, TypedMarginsAreCheckedWhenTheBoxIsLeft)
{
    struct Case {
        const char* name;
        const char* side;  // t, l, b, r
        const char* typed;
        bool message;
        const char* stored;
    };
    const Case cases[] = {
        {"point eight", "l", ".8", false, "-800"},
        {"two inches", "t", "2", true, "-500"},
        {"point three on the right", "r", ".3", true, "-500"},
        {"point three on the left", "l", ".3", false, "-300"},
        {"point three three on the right", "r", ".33", false, "-330"},
        {"a lone point", "b", ".", true, "-500"},
        {"one and a half", "b", "1.5", false, "-1500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        margintop = marginleft = marginbottom = marginright = "-500";
        boxes.shown.clear();
        std::string* setting = nullptr;
        open([&](frmmargins& m) {
            frmmargins::Side& s = *c.side == 't' ? m.top : *c.side == 'l' ? m.left
                                : *c.side == 'b' ? m.bottom : m.right;
            // Points at the global setting for the chosen side, so its stored value can be checked
            // after the portal closes.
            setting = s.setting;
            type(s.marg, c.typed);
            EXPECT_EQ(boxes.shown.size(), c.message ? 1u : 0u);
            if (c.message) {
                EXPECT_EQ(boxes.shown[0].text, "Margin out of program range - resetting to .5");
                EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly);
                EXPECT_EQ(s.marg->text(), ".5");
                EXPECT_EQ(s.margin->text(), "50");
            }
            QTest::mouseClick(m.OKButton, Qt::LeftButton);
        });
        EXPECT_EQ(*setting, c.stored);
    }
}

// No message appears while keys are typed; the value is checked on leaving the box. Clicking OK
// still stores ".8" as "-800".
TEST_F(Margins, NoMessageWhileTyping)
{
    open([this](frmmargins& m) {
        m.left.marg->setFocus();
        m.left.marg->selectAll();
        QTest::keyClicks(m.left.marg, ".8");
        EXPECT_TRUE(boxes.shown.empty()) << "no check at each key";
        QTest::mouseClick(m.OKButton, Qt::LeftButton);
    });
    EXPECT_EQ(marginleft, "-800");
    EXPECT_TRUE(boxes.shown.empty());
}

// The spinners step by 10 hundredths and clamp to each side's range. The left side at 150 stays at
// 150 when stepped up. The right side at 40 steps down to 33, its floor, not 30. The top goes from
// 50 to 60, stored as "-600".
TEST_F(Margins, SpinnersStepByTenthsWithinTheirRange)
{
    marginleft = "-1500";
    marginright = "-400";
    open([](frmmargins& m) {
        m.left.updown->stepUp();
        EXPECT_EQ(m.left.updown->value(), 150);
        EXPECT_EQ(m.left.marg->text(), " 1.5");
        m.right.updown->stepDown();
        EXPECT_EQ(m.right.updown->value(), 33);
        EXPECT_EQ(m.right.marg->text(), " .33");
        EXPECT_EQ(m.right.margin->text(), "33");
        m.top.updown->stepUp();
        EXPECT_EQ(m.top.marg->text(), " .6");
        QTest::mouseClick(m.OKButton, Qt::LeftButton);
    });
    EXPECT_EQ(margintop, "-600");
    EXPECT_EQ(marginright, "-330");
    EXPECT_EQ(marginleft, "-1500");
}

// The spinner had already changed left to .6, but Cancel discards it.
TEST_F(Margins, CancelKeepsTheSettings)
{
    open([](frmmargins& m) {
        m.left.updown->stepUp();
        QTest::mouseClick(m.CancelButton, Qt::LeftButton);
    });
    EXPECT_EQ(marginleft, "-500");
}

TEST_F(Margins, TheNextRunUsesTheNewMargin)
{
    reporttest::resetprinting();
    open([](frmmargins& m) {
        m.left.marg->setText(".8");
        QTest::mouseClick(m.OKButton, Qt::LeftButton);
    });
    MeasureTarget page;
    pagesetup(page, false, printer().Width(), printer().Height());
    // ScaleLeft is in twips: .8 inch × 1440 = 1152, stored negative. 720 is the default .5 inch
    // right margin. The value was set with setText only and never left, so OK itself applies the
    // box text.
    EXPECT_EQ(printer().ScaleLeft(), -1152);
    EXPECT_EQ(pagewidth, std::lround(printer().ScaleWidth() - 1152 - 720));
}

// The four margins typed from the keyboard alone, Tab between them: each goes into its own
// margin, OK stores all four, and the portal opened again shows them (the spinners with them).
TEST_F(Margins, FourMarginsTypedWithTabBetweenThem)
{
    // Focus starts on the top box. Tab then goes top, bottom, left, right, OK, and Space presses
    // the focused OK.
    open([](frmmargins& m) {
        ASSERT_TRUE(twtest::activate(&m));
        ASSERT_EQ(QApplication::focusWidget(), m.top.marg) << twtest::focusname();
        const char* next[] = {"bottommarg", "leftmarg", "rightmarg", "OKButton"};
        const char* typed[] = {".75", ".75", "1", "1"};
        for (int k = 0; k < 4; ++k) {
            twtest::typekeys(typed[k]);
            twtest::press(Qt::Key_Tab);
            EXPECT_EQ(twtest::focusname(), next[k]) << typed[k];
        }
        twtest::press(Qt::Key_Space);
        EXPECT_FALSE(m.isVisible()) << "OK did not close the portal";
    });
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(margintop, "-750");
    EXPECT_EQ(marginbottom, "-750");
    EXPECT_EQ(marginleft, "-1000");
    EXPECT_EQ(marginright, "-1000");
    // savesettings writes the stored strings under "startup" exactly as they are held in the
    // globals.
    savesettings();
    for (auto [key, stored] : {std::pair{"MARGINTOP", "-750"}, std::pair{"MARGINBOTTOM", "-750"},
                               std::pair{"MARGINLEFT", "-1000"}, std::pair{"MARGINRIGHT", "-1000"}}) {
        EXPECT_EQ(GetSetting(appname, "startup", key, QString()), stored) << key;
    }
    // On reopening, each box shows its inches with a leading space, and each spinner shows the
    // same value × 100.
    open([](frmmargins& m) {
        const std::pair<frmmargins::Side*, const char*> shown[] = {
            {&m.top, " .75"}, {&m.bottom, " .75"}, {&m.left, " 1"}, {&m.right, " 1"}};
        for (auto [side, inches] : shown) {
            SCOPED_TRACE(side->marg->objectName().toStdString());
            EXPECT_EQ(side->marg->text(), inches);
            EXPECT_EQ(side->updown->value(), QString(inches).toDouble() * 100);
        }
        QTest::mouseClick(m.CancelButton, Qt::LeftButton);
    });
}

// Tab walks the margins in the order the portal lists them, then OK and Cancel; the spinners,
// arrows for the mouse, are passed by.
TEST_F(Margins, TabWalksTheMarginsThenTheButtons)
{
    // Six presses from the top box come back to it in either direction. The spinners are skipped
    // because their arrows take no keyboard focus.
    struct Case {
        Qt::Key key;
        std::vector<std::string> stops;  // from Top
    } cases[] = {
        {Qt::Key_Tab, {"bottommarg", "leftmarg", "rightmarg", "OKButton", "CancelButton", "topmarg"}},
        {Qt::Key_Backtab, {"CancelButton", "OKButton", "rightmarg", "leftmarg", "bottommarg", "topmarg"}},
    };
    for (const Case& k : cases) {
        open([&](frmmargins& m) {
            ASSERT_TRUE(twtest::activate(&m));
            m.top.marg->setFocus(Qt::TabFocusReason);
            std::vector<std::string> went;
            for (std::size_t n = 0; n < k.stops.size(); ++n) {
                twtest::press(k.key);
                went.push_back(twtest::focusname());
            }
            EXPECT_EQ(went, k.stops);
            QTest::mouseClick(m.CancelButton, Qt::LeftButton);
        });
    }
    // Only Cancel was clicked, so the settings stay at the fixture's "-500".
    EXPECT_EQ(margintop, "-500");
}

// The spinner's arrows, clicked, step their margin by a tenth within its range and show it in
// its box; the keyboard stays where it was.
TEST_F(Margins, TheSpinnersArrowsStepTheMargin)
{
    // The right side starts at .4 and its floor is .33, so both down clicks show " .33". Focus is
    // checked afterwards, because clicking the arrows must not move it.
    marginright = "-400";
    open([](frmmargins& m) {
        ASSERT_TRUE(twtest::activate(&m));
        QWidget* had = QApplication::focusWidget();
        struct Click {
            frmmargins::Side* side;
            bool up;
            const char* shown;
        } clicks[] = {{&m.top, true, " .6"}, {&m.top, true, " .7"}, {&m.top, false, " .6"},
                      {&m.right, false, " .33"}, {&m.right, false, " .33"}};
        for (const Click& c : clicks) {
            QTest::mouseClick(c.up ? c.side->updown->up : c.side->updown->down, Qt::LeftButton);
            EXPECT_EQ(c.side->marg->text(), c.shown);
        }
        EXPECT_EQ(QApplication::focusWidget(), had) << twtest::focusname();
        QTest::mouseClick(m.OKButton, Qt::LeftButton);
    });
    EXPECT_EQ(margintop, "-600");
    EXPECT_EQ(marginright, "-330");
    EXPECT_EQ(marginleft, "-500");
}

// A margin typed and then stepped with its arrows, the keyboard still in its box (the arrows
// take none): they step from the margin typed, not from the one the portal opened with.
TEST_F(Margins, TheArrowsStepFromTheMarginTyped)
{
    // The arrows step from the value typed, not from the value the portal opened with: .75 up
    // gives .85. When the typed value sits at a range limit and cannot move, the box keeps its
    // typed text with no leading space. A typed out-of-range "2" raises no message, and the arrow
    // steps from the previous .5 to .6.
    struct Case {
        const char* name;
        char side;  // t, b, l, r
        const char* typed;
        bool up;
        const char* shown;
        const char* stored;
    } cases[] = {
        {"top typed .75, up", 't', ".75", true, " .85", "-850"},
        {"bottom typed .8, down", 'b', ".8", false, " .7", "-700"},
        {"left typed 1.5, up stays at the top of the range", 'l', "1.5", true, "1.5", "-1500"},
        {"right typed .33, down stays at the bottom of the range", 'r', ".33", false, ".33", "-330"},
        {"top typed 2, out of range: the arrows step from the margin it had", 't', "2", true, " .6", "-600"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        margintop = marginleft = marginbottom = marginright = "-500";
        boxes.shown.clear();
        std::string* setting = nullptr;
        open([&](frmmargins& m) {
            ASSERT_TRUE(twtest::activate(&m));
            frmmargins::Side& s = k.side == 't' ? m.top : k.side == 'l' ? m.left : k.side == 'b' ? m.bottom : m.right;
            setting = s.setting;
            // TabFocusReason puts focus in the box as keyboard navigation would, so the typed keys
            // go there.
            s.marg->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), s.marg) << twtest::focusname();
            twtest::typekeys(k.typed);
            QTest::mouseClick(k.up ? s.updown->up : s.updown->down, Qt::LeftButton);
            EXPECT_EQ(s.marg->text().toStdString(), k.shown);
            EXPECT_EQ(QApplication::focusWidget(), s.marg) << twtest::focusname();
            QTest::mouseClick(m.OKButton, Qt::LeftButton);
        });
        EXPECT_EQ(*setting, k.stored);
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
    }
}
