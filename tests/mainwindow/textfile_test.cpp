// The text file portal and the class window's text exchange: exports from the File menu, the
// roster import into a new or the current class, and the hand-over of a file of marks to the
// grade entry portal.
#include <QDirIterator>
#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>
#include <deque>

#include "core/textexport.h"
#include "mainwindow/frmtxt.h"
#include "platform/random.h"
#include "support/keyboard.h"
#include "support/utf16.h"
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

QRadioButton* radio(QDialog& d, const char* name)
{
    auto* b = d.findChild<QRadioButton*>(name);
    EXPECT_TRUE(b) << name;
    return b;
}

void press(QDialog& d, const char* name)
{
    auto* b = d.findChild<QAbstractButton*>(name);
    ASSERT_TRUE(b) << name;
    b->click();
}

bool questionpage(QDialog& d)
{
    return d.findChild<QGroupBox*>("txt")->isVisibleTo(&d);
}

class TextFileTest : public WindowTest {
protected:
    // Clicks the text file portal gets: the layout page's (a layout code, 0 for Cancel, -1 to
    // close it with its close box) and the question page's (an option name, "" to close it).
    Integer layout = 40;
    std::string answer = "newclass";
    std::vector<Integer> pages;  // opcode each time the portal opened
    std::deque<Integer> layouts;  // the layout page's clicks of the next openings, before `layout`
    std::unique_ptr<ScriptedModal> modal;

    void SetUp() override
    {
        WindowTest::SetUp();
        opener("frmtxt", [] { showfrmtxt(); });
        modal = std::make_unique<ScriptedModal>([this](QDialog& d) { drive(d); });
    }
    void TearDown() override
    {
        modal.reset();
        WindowTest::TearDown();
    }

    void drive(QDialog& d)
    {
        if (d.objectName() != "frmtxt") {
            return;
        }
        pages.push_back(opcode);
        if (questionpage(d)) {
            if (!answer.empty()) {
                press(d, answer.c_str());
                press(d, "ok");
            }
            return;
        }
        Integer chosen = layout;
        if (!layouts.empty()) {
            chosen = layouts.front();
            layouts.pop_front();
        }
        const std::pair<Integer, const char*> options[] = {
            {64, "Tabs"}, {50, "singles"}, {60, "doubles"}, {70, "commas"}};
        for (auto [code, name] : options) {
            if (chosen == code) {
                press(d, "delimited");
                press(d, name);
            }
        }
        if (chosen == 0) {
            press(d, "cancel");
        } else if (chosen > 0) {
            press(d, "continue");
        }
    }

    Form1* openclass(const ClassRec& c, const std::string& name = "A.TLK")
    {
        start();
        Form1* w = openfile(writeclass(name, c));
        dialogs.opens.clear();  // the class file's own Open
        return w;
    }

    std::string txt(const std::string& name) { return data.file(name); }
};

// ---- the portal ----------------------------------------------------------------------------

TEST_F(TextFileTest, LayoutPageHandsBackTheChosenLayout)
{
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        bool close;  // with the close box instead of Continue
        Integer actioncode;
        Integer opcode;
    };
    const Case cases[] = {
        {"formatted columns", {}, false, 40, 451},
        {"tab", {"delimited", "Tabs"}, false, 64, 451},
        {"single quote", {"delimited", "singles"}, false, 50, 451},
        {"double quote", {"delimited", "doubles"}, false, 60, 451},
        {"comma", {"delimited", "commas"}, false, 70, 451},
        {"the options are off until delimited", {"commas"}, false, 40, 451},
        // The delimiter that shows chosen is the one used.
        {"comma, columns, delimited again", {"delimited", "commas", "columns", "delimited"}, false, 70, 451},
        {"comma, columns", {"delimited", "commas", "columns"}, false, 40, 451},
        {"cancel", {"delimited", "commas", "cancel"}, false, 70, 0},
        {"close box", {"delimited", "commas"}, true, 70, 0},
    };
    for (const Case& k : cases) {
        modal.reset();
        opcode = 451;
        actioncode = 0;
        bool shown = false;
        ScriptedModal m([&](QDialog& d) {
            shown = true;
            EXPECT_EQ(d.windowTitle(), "Text File Portal");
            EXPECT_FALSE(questionpage(d));
            EXPECT_EQ(actioncode, 40) << k.what;  // set when the portal loads
            EXPECT_TRUE(radio(d, "columns")->isChecked());
            EXPECT_FALSE(radio(d, "commas")->isEnabled());
            for (const char* c : k.clicks) {
                press(d, c);
            }
            if (!k.close && d.isVisible()) {
                press(d, "continue");
            }
        });
        showfrmtxt();
        EXPECT_TRUE(shown) << k.what;
        EXPECT_EQ(actioncode, k.actioncode) << k.what;
        EXPECT_EQ(opcode, k.opcode) << k.what;
    }
    EXPECT_TRUE(boxes.shown.empty());
    // Comma, then columns, then delimited: comma shows chosen again and counts again.
    modal.reset();
    opcode = 541;
    ScriptedModal m([&](QDialog& d) {
        for (const char* c : {"delimited", "commas", "columns"}) {
            press(d, c);
        }
        EXPECT_TRUE(radio(d, "commas")->isChecked());
        EXPECT_FALSE(radio(d, "commas")->isEnabled());
        EXPECT_EQ(actioncode, 40);
        press(d, "delimited");
        EXPECT_TRUE(radio(d, "commas")->isEnabled());
        EXPECT_EQ(actioncode, 70);
        press(d, "continue");
    });
    showfrmtxt();
    EXPECT_EQ(m.shown, std::vector<QString>{"frmtxt"});
    EXPECT_EQ(actioncode, 70);
    EXPECT_EQ(opcode, 541);
}

// Continue with Delimited Data and no delimiter chosen asks for one and keeps the portal open,
// the keyboard on the delimiters; whatever else the teacher does then is as before.
TEST_F(TextFileTest, DelimitedDataWithoutADelimiterAsksForOne)
{
    const char* asked = "You must choose Tab, Single Quote, Double Quote or Comma for Delimited Data.";
    struct Case {
        const char* what;
        std::vector<const char*> after;  // clicks after the question
        Integer actioncode;
        Integer opcode;
    };
    const Case cases[] = {
        {"then Comma", {"commas", "continue"}, 70, 451},
        {"then Formatted Columns", {"columns", "continue"}, 40, 451},
        {"then Cancel", {"cancel"}, 40, 0},
    };
    for (const Case& k : cases) {
        modal.reset();
        boxes.shown.clear();
        opcode = 451;
        ScriptedModal m([&](QDialog& d) {
            ASSERT_TRUE(twtest::activate(&d));
            press(d, "delimited");
            press(d, "continue");
            EXPECT_TRUE(d.isVisible()) << k.what;
            ASSERT_EQ(boxes.shown.size(), 1u) << k.what;
            EXPECT_EQ(boxes.shown[0].text, asked);
            EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
            EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly);
            EXPECT_EQ(QApplication::focusWidget(), radio(d, "Tabs")) << twtest::focusname();
            for (const char* c : k.after) {
                press(d, c);
            }
        });
        showfrmtxt();
        EXPECT_EQ(m.shown, std::vector<QString>{"frmtxt"}) << k.what;
        EXPECT_EQ(actioncode, k.actioncode) << k.what;
        EXPECT_EQ(opcode, k.opcode) << k.what;
        EXPECT_EQ(boxes.shown.size(), 1u) << k.what;
    }
}

// The layout chosen by keyboard alone: an arrow key chooses "Delimited Data" and the keyboard
// stays there; Tab goes on to the delimiters, none chosen yet, at "Tab", where an arrow chooses
// the delimiter it moves to and Space the one that has the focus. Enter before a delimiter is
// chosen asks for one, and the keyboard is on the delimiters then.
TEST_F(TextFileTest, LayoutChosenByKeyboard)
{
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;  // after the portal opens on "Formatted Columns"
        const char* focus;          // where the keyboard is then
        Integer actioncode;         // 0: the portal asks for a delimiter at Enter and stays
    };
    const Qt::Key down = Qt::Key_Down, tab = Qt::Key_Tab, space = Qt::Key_Space;
    const Case cases[] = {
        {"Down, Tab, Space: tab", {down, tab, space}, "Tabs", 64},
        {"Down, Tab, Down: single quote", {down, tab, down}, "singles", 50},
        {"Down, Tab, Down, Down: double quote", {down, tab, down, down}, "doubles", 60},
        {"Down, Tab, Down, Down, Down: comma", {down, tab, down, down, down}, "commas", 70},
        {"Down, Tab, Down, Up: back to tab", {down, tab, down, Qt::Key_Up}, "Tabs", 64},
        {"Down, Tab, Space, Tab: on to Continue", {down, tab, space, tab}, "continue", 64},
        {"Down, Tab, Space, Shift+Tab: back to Delimited Data", {down, tab, space, Qt::Key_Backtab}, "delimited", 64},
        {"Down, Up: formatted columns", {down, Qt::Key_Up}, "columns", 40},
        {"Down alone: no delimiter chosen", {down}, "delimited", 0},
        {"Down, Tab: none chosen yet", {down, tab}, "Tabs", 0},
        {"Down, Tab, Tab: Continue, none chosen", {down, tab, tab}, "continue", 0},
    };
    for (const Case& k : cases) {
        modal.reset();
        boxes.shown.clear();
        opcode = 451;
        actioncode = 0;
        ScriptedModal m([&](QDialog& d) {
            ASSERT_TRUE(twtest::activate(&d));
            EXPECT_EQ(QApplication::focusWidget(), radio(d, "columns")) << twtest::focusname();
            for (Qt::Key key : k.keys) {
                twtest::press(key);
            }
            EXPECT_EQ(twtest::focusname(), k.focus) << k.what;
            twtest::press(Qt::Key_Return);  // Continue is the portal's default button
            EXPECT_EQ(d.isVisible(), k.actioncode == 0) << k.what;
            if (d.isVisible()) {
                EXPECT_EQ(QApplication::focusWidget(), radio(d, "Tabs")) << twtest::focusname();
                twtest::press(Qt::Key_Down);  // the keyboard is on Tab: Down chooses Single Quote
                twtest::press(Qt::Key_Return);
            }
        });
        showfrmtxt();
        EXPECT_EQ(m.shown, std::vector<QString>{"frmtxt"}) << k.what;
        EXPECT_EQ(actioncode, k.actioncode == 0 ? 50 : k.actioncode) << k.what;
        EXPECT_EQ(opcode, 451) << k.what;
        EXPECT_EQ(boxes.shown.size(), k.actioncode == 0 ? 1u : 0u) << k.what;
    }
    // "Delimited Data" clicked with the mouse: Tab goes on to the delimiters as well.
    modal.reset();
    ScriptedModal mouse([&](QDialog& d) {
        ASSERT_TRUE(twtest::activate(&d));
        QTest::mouseClick(radio(d, "delimited"), Qt::LeftButton);
        QCoreApplication::processEvents();
        twtest::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), radio(d, "Tabs")) << twtest::focusname();
        twtest::press(Qt::Key_Down);
        twtest::press(Qt::Key_Space);
        twtest::press(Qt::Key_Enter);
    });
    showfrmtxt();
    EXPECT_EQ(actioncode, 50);
    EXPECT_EQ(opcode, 451);
    // The question page: Enter answers with the option the arrows chose.
    ScriptedModal question([&](QDialog& d) {
        ASSERT_TRUE(twtest::activate(&d));
        EXPECT_EQ(QApplication::focusWidget(), radio(d, "cncel")) << twtest::focusname();
        twtest::press(Qt::Key_Down);
        twtest::press(Qt::Key_Return);
    });
    opcode = 10;
    showfrmtxt();
    EXPECT_EQ(opcode, 36);
}

// Tab walks the layout page as the teacher fills it: the method, the delimiters once Delimited
// Data is chosen (at the one chosen, else at "Tab"), Continue, Cancel, and round again.
TEST_F(TextFileTest, TabWalksTheLayoutPage)
{
    struct Case {
        const char* what;
        std::vector<const char*> clicks;  // before the walk, with the mouse
        Qt::Key key;
        std::vector<std::string> stops;   // from "Formatted Columns" or the method chosen
    };
    const Case cases[] = {
        {"formatted columns", {}, Qt::Key_Tab, {"continue", "cancel", "columns"}},
        {"formatted columns, backwards", {}, Qt::Key_Backtab, {"cancel", "continue", "columns"}},
        {"delimited, none chosen", {"delimited"}, Qt::Key_Tab, {"Tabs", "continue", "cancel", "delimited"}},
        {"delimited, none chosen, backwards", {"delimited"}, Qt::Key_Backtab, {"cancel", "continue", "Tabs", "delimited"}},
        {"delimited, comma", {"delimited", "commas"}, Qt::Key_Tab, {"commas", "continue"}},
        // Formatted Columns and Delimited Data again: the comma is still chosen, and reached.
        {"comma chosen before", {"delimited", "commas", "columns", "delimited"}, Qt::Key_Tab, {"commas", "continue"}},
    };
    for (const Case& k : cases) {
        modal.reset();
        opcode = 451;
        ScriptedModal m([&](QDialog& d) {
            ASSERT_TRUE(twtest::activate(&d));
            for (const char* name : k.clicks) {
                QTest::mouseClick(radio(d, name), Qt::LeftButton);
            }
            QRadioButton* method = radio(d, k.clicks.empty() ? "columns" : "delimited");
            method->setFocus(Qt::MouseFocusReason);
            std::vector<std::string> went;
            for (std::size_t n = 0; n < k.stops.size(); ++n) {
                twtest::press(k.key);
                went.push_back(twtest::focusname());
            }
            EXPECT_EQ(went, k.stops) << k.what;
            press(d, "cancel");
        });
        showfrmtxt();
    }
}

TEST_F(TextFileTest, QuestionPageAnswersNewClassOrAppend)
{
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        bool ok;
        Integer opcode;
    };
    const Case cases[] = {
        {"cancel operation stays selected", {}, true, 10},
        {"start a new class", {"newclass"}, true, 36},
        {"append", {"append"}, true, 35},
        {"back to cancel operation", {"newclass", "cncel"}, true, 10},
        {"close box after an answer", {"append"}, false, 10},
    };
    for (const Case& k : cases) {
        modal.reset();
        opcode = 10;
        actioncode = 70;
        ScriptedModal m([&](QDialog& d) {
            EXPECT_TRUE(questionpage(d));
            EXPECT_FALSE(d.findChild<QGroupBox*>("inport")->isVisibleTo(&d));
            EXPECT_TRUE(radio(d, "cncel")->isChecked());
            for (const char* c : k.clicks) {
                press(d, c);
            }
            if (k.ok) {
                press(d, "ok");
            }
        });
        showfrmtxt();
        EXPECT_EQ(opcode, k.opcode) << k.what;
        EXPECT_EQ(actioncode, 70) << k.what;  // the layout chosen before stays
    }
}

TEST_F(TextFileTest, HelpTopicFollowsTheExchange)
{
    const std::pair<Integer, int> cases[] = {{441, 135}, {451, 135}, {541, 135}, {561, 135},
                                             {511, 875}, {521, 875}, {501, 0}, {10, 0}};
    for (auto [code, topic] : cases) {
        opcode = code;
        frmtxt d;
        EXPECT_EQ(d.helpcontext(), topic) << code;
    }
}

// ---- exports ---------------------------------------------------------------------------------

TEST_F(TextFileTest, ExportWritesTheChosenLayoutToTheChosenFile)
{
    Form1* w = openclass(twtest::smallclass());
    ASSERT_TRUE(w);
    struct Case {
        const char* item;
        Integer layout;
        std::string expected;
    };
    // The class window shows the roster sorted by name: Adams, Baker, Cole.
    const std::string supp = ",12 Elm St,Springfield,IL,62701,Chris,01/02/2012,555-0100,,pat@example.org\r\n";
    const Case cases[] = {
        {"mnuNametext", 64, "200\tAdams, Bob\r\n300\tBaker, Ann\r\n100\tCole, Cy\r\n"},
        {"mnuBio", 70,
         "200,Adams Bob" + supp + "300,Baker Ann" + supp + "100,Cole Cy" + supp},
        {"mnutestingInst", 70,
         ",,,Q1,T1\r\n,,,,\r\n,,,0,0\r\n200,Adams, Bob, 92 ,B+\r\n300,Baker, Ann, 91 ,B+\r\n"
         "100,Cole, Cy, 93 ,B+\r\n"},
        {"mnutestingInstwithout", 50, "'200''Adams, Bob'' 92 ''B+'\r\n'300''Baker, Ann'' 91 ''B+'\r\n"
                                      "'100''Cole, Cy'' 93 ''B+'\r\n"},
    };
    classes[1].titles[1].itemtype.clear();
    classes[1].titles[2].itemtype.clear();
    classes[1].titles[1].maxscore = 0;
    classes[1].titles[2].maxscore = 0;
    for (const Case& k : cases) {
        layout = k.layout;
        dialogs.files.push_back(QString::fromStdString(txt(std::string(k.item) + ".txt")));
        w->command(k.item);
        EXPECT_EQ(twtest::slurp(txt(std::string(k.item) + ".txt")), k.expected) << k.item;
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(classes[1].changed, 0);  // an export changes nothing
    ASSERT_EQ(dialogs.saves.size(), 4u);
    const FileDialogRequest& r = dialogs.saves[0];
    EXPECT_EQ(r.filter, "Text Files (*.txt)|*.TXT");
    EXPECT_EQ(r.defaultext, "TXT");
    EXPECT_EQ(r.initdir.toStdString(), dirfile);
    EXPECT_TRUE(r.filename.isEmpty());
    EXPECT_TRUE(r.overwriteprompt);
    // The default extension is added to a name without one.
    layout = 40;
    dialogs.files.push_back(QString::fromStdString(txt("plain")));
    w->command("mnuNametext");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(txt("plain.TXT"))));
}

TEST_F(TextFileTest, CancelledExportsWriteNothingAndSayNothing)
{
    Form1* w = openclass(twtest::smallclass());
    for (const char* item : {"mnuNametext", "mnuBio", "mnutestingInst", "mnutestingInstwithout"}) {
        // Cancel in the portal: no save dialog.
        layout = 0;
        w->command(item);
        EXPECT_TRUE(dialogs.saves.empty()) << item;
        // The close box: the same.
        layout = -1;
        w->command(item);
        EXPECT_TRUE(dialogs.saves.empty()) << item;
        // The save dialog cancelled.
        layout = 70;
        dialogs.files.push_back(std::nullopt);
        w->command(item);
        EXPECT_EQ(dialogs.saves.size(), 1u) << item;
        dialogs.saves.clear();
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(QDir(QString::fromStdString(data.path())).entryList({"*.txt", "*.TXT"}).isEmpty());
}

TEST_F(TextFileTest, ExportFailuresAndFieldsThatWillNotReadBack)
{
    ClassRec c = twtest::smallclass();
    c.students[1].lastname = "Baker, Jr";
    Form1* w = openclass(c);
    // A folder that is not there.
    layout = 64;
    dialogs.files.push_back(QString::fromStdString(txt("missing/out.txt")));
    w->command("mnuBio");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Path not found");
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    // A name that is a folder.
    boxes.shown.clear();
    QDir().mkpath(QString::fromStdString(txt("folder.txt")));
    dialogs.files.push_back(QString::fromStdString(txt("folder.txt")));
    w->command("mnutestingInst");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Path/File access error");
    // A comma in a last name in the comma layout: written as it is, with one warning.
    boxes.shown.clear();
    layout = 70;
    dialogs.files.push_back(QString::fromStdString(txt("comma.txt")));
    w->command("mnuNametext");
    EXPECT_NE(twtest::slurp(txt("comma.txt")).find("300,Baker, Jr Ann\r\n"), std::string::npos);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("will not read back the same"));
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    // The Tab layout carries the comma: no warning.
    boxes.shown.clear();
    layout = 64;
    dialogs.files.push_back(QString::fromStdString(txt("tab.txt")));
    w->command("mnuNametext");
    EXPECT_TRUE(boxes.shown.empty());
}

// A field holding the quote of a quoted layout: instead of a file that reads back shifted, the
// export names each such field by its student and field and offers another layout. Yes opens the
// text file portal again and the file is written in the layout chosen there (a quoted one is
// checked again); No, or the portal cancelled, writes nothing and asks for no file.
TEST_F(TextFileTest, AQuoteInAQuotedLayoutsFieldIsNamedAndAnotherLayoutOffered)
{
    ClassRec c = twtest::smallclass();
    c.students[1].lastname = "O'Brien";         // 300, shown first of the three
    c.students[3].address = "4 \"Old\" Mill";   // Cole, Cy
    Form1* w = openclass(c);
    struct Case {
        const char* item;
        Integer code;    // the opcode the portal opens with
        Integer quoted;  // the layout first chosen
        const char* named;
        const char* tabline;  // a line of the file written in the Tab layout
    };
    const Case cases[] = {
        {"mnuBio", 441, 50, "O'Brien, Ann: Last Name", "300\tO'Brien, Ann\t12 Elm St\tSpringfield\t"},
        {"mnuBio", 441, 60, "Cole, Cy: Street Address", "100\tCole, Cy\t4 \"Old\" Mill\t"},
        {"mnuNametext", 451, 50, "O'Brien, Ann: Last Name", "300\tO'Brien, Ann\r\n"},
        {"mnutestingInst", 541, 50, "O'Brien, Ann: Last Name", "300\tO'Brien, Ann\t 91 \tB+\r\n"},
        {"mnutestingInstwithout", 561, 50, "O'Brien, Ann: Last Name", "300\tO'Brien, Ann\t 91 \tB+\r\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.item) + " " + std::to_string(k.quoted));
        const QString quote = k.quoted == 50 ? "In the Single Quote layout a single quote (') ends a field"
                                             : "In the Double Quote layout a double quote (\") ends a field";
        // No: nothing written, no file asked for.
        boxes.shown.clear();
        pages.clear();
        layouts = {k.quoted};
        boxes.answer(mb::No);
        w->command(k.item);
        ASSERT_EQ(boxes.shown.size(), 1u);
        const ShownBox& box = boxes.shown[0];
        EXPECT_TRUE(box.text.startsWith(quote + ", and these fields hold one:\n")) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("\n" + QString::fromLatin1(k.named) + "\n")) << box.text.toStdString();
        // Only the fields that hold this layout's quote.
        EXPECT_EQ(box.text.count(QStringLiteral(": ")), 1) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith("A file in this layout would read back with the fields after them "
                                      "shifted, so it is not written. Do you want to choose another layout?"));
        EXPECT_EQ(box.flags, mb::YesNo | mb::Exclamation);
        EXPECT_EQ(box.title, "Note to the Teacher");
        EXPECT_TRUE(dialogs.saves.empty());
        EXPECT_EQ(pages, (std::vector<Integer>{k.code}));
        // Yes, then the portal cancelled: nothing either.
        boxes.shown.clear();
        pages.clear();
        layouts = {k.quoted, 0};
        boxes.answer(mb::Yes);
        w->command(k.item);
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(pages, (std::vector<Integer>{k.code, k.code}));
        EXPECT_TRUE(dialogs.saves.empty());
        // Yes, the same quoted layout again (asked again), Yes, then Tab: written in Tab, whole.
        boxes.shown.clear();
        pages.clear();
        layouts = {k.quoted, k.quoted, 64};
        boxes.answer(mb::Yes);
        boxes.answer(mb::Yes);
        const std::string path = txt(std::string(k.item) + std::to_string(k.quoted) + ".txt");
        dialogs.files.push_back(QString::fromStdString(path));
        w->command(k.item);
        EXPECT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(pages, (std::vector<Integer>{k.code, k.code, k.code}));
        ASSERT_EQ(dialogs.saves.size(), 1u);
        dialogs.saves.clear();
        const std::string written = twtest::slurp(path);
        EXPECT_NE(written.find(k.tabline), std::string::npos) << written;
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), k.code == 541 ? 6 : 3) << written;
    }
    // A quoted layout none of whose fields holds its quote writes at once.
    boxes.shown.clear();
    layouts = {60};
    dialogs.files.push_back(QString::fromStdString(txt("names60.txt")));
    w->command("mnuNametext");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NE(twtest::slurp(txt("names60.txt")).find("\"300\",\"O'Brien, Ann\"\r\n"), std::string::npos);
    EXPECT_EQ(classes[1].changed, 0);
}

// Every NAME.TLK in tests/fixtures/export with every NAME.OPCODE.LAYOUT.txt beside it: the
// export of that menu command in that layout must equal the file byte for byte. A
// NAME.OPCODE.LAYOUT.refused.txt holds instead the box (UTF-8) of an export that layout cannot
// carry: No there writes nothing.
TEST_F(TextFileTest, ExportFixtures)
{
    const std::map<Integer, const char*> items = {
        {451, "mnuNametext"}, {441, "mnuBio"}, {541, "mnutestingInst"}, {561, "mnutestingInstwithout"}};
    const QString folder = QStringLiteral(TW_FIXTURES) + "/export";
    const QStringList classfiles = QDir(folder).entryList({"*.TLK"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(classfiles.isEmpty());
    start();
    int checked = 0;
    for (const QString& file : classfiles) {
        const QString name = file.chopped(4);
        Form1* w = openfile((folder + "/" + file).toStdString());
        ASSERT_TRUE(w) << file.toStdString();
        const QStringList expected =
            QDir(folder).entryList({name + ".*.*.txt"}, QDir::Files, QDir::Name);
        EXPECT_FALSE(expected.isEmpty()) << file.toStdString();
        for (const QString& e : expected) {
            const QStringList parts = e.mid(name.size() + 1).chopped(4).split('.');
            const bool refused = parts.size() == 3 && parts[2] == "refused";
            ASSERT_TRUE(parts.size() == 2 || refused) << e.toStdString();
            const Integer code = static_cast<Integer>(parts[0].toInt());
            ASSERT_TRUE(items.count(code)) << e.toStdString();
            layout = static_cast<Integer>(parts[1].toInt());
            const std::string out = txt("out-" + e.toStdString());
            const std::string fixture = twtest::slurp((folder + "/" + e).toStdString());
            boxes.shown.clear();
            if (refused) {
                boxes.answer(mb::No);
            } else {
                dialogs.files.push_back(QString::fromStdString(out));
            }
            w->command(items.at(code));
            if (refused) {
                ASSERT_EQ(boxes.shown.size(), 1u) << e.toStdString();
                EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(fixture).trimmed()) << e.toStdString();
                EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out))) << e.toStdString();
                EXPECT_TRUE(dialogs.saves.empty()) << e.toStdString();
            } else {
                if (quotedlayout(layout)) {
                    EXPECT_TRUE(boxes.shown.empty()) << e.toStdString();  // nothing to name
                }
                EXPECT_EQ(twtest::slurp(out), fixture) << e.toStdString();
            }
            dialogs.saves.clear();
            ++checked;
        }
        w->closewindow();
    }
    EXPECT_GE(checked, 20);
}

// ---- roster import ---------------------------------------------------------------------------

TEST_F(TextFileTest, ImportWithNoClassOpenStartsANewClassWithoutAsking)
{
    start();
    twtest::spit(txt("roster.txt"), "1,Zane Al\r\n2,Baker Ann\r\n\r\n");
    layout = 70;
    dialogs.files.push_back(QString::fromStdString(txt("roster.txt")));
    frame->item("mnuLoadText")->trigger();
    EXPECT_EQ(pages, std::vector<Integer>{501});  // the layout page only
    ASSERT_EQ(dialogs.opens.size(), 1u);
    const FileDialogRequest& r = dialogs.opens[0];
    EXPECT_EQ(r.filter, "DATA FILES (*.txt)|*.TXT");
    EXPECT_EQ(r.defaultext, "TXT");
    EXPECT_FALSE(r.mustexist);
    EXPECT_EQ(r.initdir.toStdString(), dirfile);
    ASSERT_TRUE(classwin[0]);
    Form1* w = classwin[0];
    EXPECT_EQ(w->caption(), "NewClass  1");
    EXPECT_EQ(w->tag(), "1");
    EXPECT_EQ(curclass, 1);
    const ClassRec& c = classes[1];
    EXPECT_EQ(c.inuse, 10);
    EXPECT_TRUE(c.filepath.empty());
    EXPECT_EQ(c.changed, -1);
    ASSERT_EQ(c.nstudents, 2);
    EXPECT_EQ(c.students[1].lastname, "Baker");  // sorted in the display order
    EXPECT_EQ(c.students[2].lastname, "Zane");
    EXPECT_EQ(c.lettervalues[0], Currency(100));  // a prepared new class
    EXPECT_TRUE(w->item("mnuText")->isEnabled());
    EXPECT_EQ(frame->shownmenus(), w->menus());
    EXPECT_EQ(w->Grid1->TextMatrix(2, 0).trimmed(), "1 Baker, Ann");
    EXPECT_TRUE(boxes.shown.empty());
}

// A roster imported with the layout chosen by keyboard alone: Down chooses Delimited Data, Tab
// goes on to the delimiters, Space or an arrow chooses one, Enter continues, and the file is read
// with that delimiter.
TEST_F(TextFileTest, ImportWithTheDelimiterChosenByKeyboard)
{
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;  // after Down and Tab
        const char* file;
    };
    const Case cases[] = {
        {"Space: tab", {Qt::Key_Space}, "1\tZane, Al\r\n2\tBaker, Ann\r\n"},
        {"Down: single quote", {Qt::Key_Down}, "'1','Zane, Al'\r\n'2','Baker, Ann'\r\n"},
        {"Down, Down: double quote", {Qt::Key_Down, Qt::Key_Down}, "\"1\",\"Zane, Al\"\r\n\"2\",\"Baker, Ann\"\r\n"},
        {"Down, Down, Down: comma", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "1,Zane Al\r\n2,Baker Ann\r\n"},
    };
    start();
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string file = txt("roster" + std::to_string(++n) + ".txt");
        twtest::spit(file, k.file);
        modal.reset();
        boxes.shown.clear();
        ScriptedModal m([&](QDialog& d) {
            ASSERT_TRUE(twtest::activate(&d));
            if (questionpage(d)) {  // a class read before is open: this file starts a new one
                twtest::press(Qt::Key_Down);
                twtest::press(Qt::Key_Return);
                return;
            }
            ASSERT_EQ(QApplication::focusWidget(), radio(d, "columns")) << twtest::focusname();
            twtest::press(Qt::Key_Down);
            twtest::press(Qt::Key_Tab);
            for (Qt::Key key : k.keys) {
                twtest::press(key);
            }
            twtest::press(Qt::Key_Return);
            EXPECT_FALSE(d.isVisible()) << "Continue did not go on";
        });
        dialogs.files.push_back(QString::fromStdString(file));
        frame->item("mnuLoadText")->trigger();
        EXPECT_EQ(m.shown.size(), n == 1 ? 1u : 2u);
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
        EXPECT_EQ(curclass, n);
        const ClassRec& c = classes[curclass];
        ASSERT_EQ(c.nstudents, 2);
        EXPECT_EQ(c.students[1].lastname, "Baker");
        EXPECT_EQ(c.students[1].firstname, "Ann");
        EXPECT_EQ(c.students[1].id, "2");
        EXPECT_EQ(c.students[2].lastname, "Zane");
        EXPECT_EQ(c.students[2].firstname, "Al");
    }
}

TEST_F(TextFileTest, ImportIntoAClassWithStudentsAsksFirst)
{
    Form1* w = openclass(twtest::smallclass());
    twtest::spit(txt("more.txt"), "\"400\",\"Aaron, Al\",\"1 Main, Apt 2\"\r\n");
    layout = 60;

    // Cancel Operation: nothing read, no file asked for.
    answer = "cncel";
    w->command("mnuimportnames");
    EXPECT_EQ(pages, (std::vector<Integer>{501, 10}));
    EXPECT_TRUE(dialogs.opens.empty());
    EXPECT_EQ(classes[1].nstudents, 3);
    // Closing the question: the same.
    answer = "";
    w->command("mnuimportnames");
    EXPECT_TRUE(dialogs.opens.empty());
    EXPECT_EQ(inuse(), 1);

    // Append: the students join the current class, sorted, marked changed.
    answer = "append";
    dialogs.files.push_back(QString::fromStdString(txt("more.txt")));
    w->command("mnuimportnames");
    ASSERT_EQ(classes[1].nstudents, 4);
    EXPECT_EQ(classes[1].students[1].lastname, "Aaron");
    EXPECT_EQ(classes[1].students[1].address, "1 Main, Apt 2");
    EXPECT_EQ(classes[1].students[1].grades, (std::vector<Text>{"", "NEW", "NEW"}));
    EXPECT_EQ(classes[1].changed, -1);
    EXPECT_EQ(w->Grid1->TextMatrix(2, 0).trimmed(), "1 Aaron, Al");
    EXPECT_EQ(inuse(), 1);

    // New class: a second window with the file's students only.
    answer = "newclass";
    dialogs.files.push_back(QString::fromStdString(txt("more.txt")));
    w->command("mnuimportnames");
    EXPECT_EQ(inuse(), 2);
    ASSERT_TRUE(classwin[1]);
    EXPECT_EQ(classwin[1]->caption(), "NewClass  2");
    EXPECT_EQ(curclass, 2);
    EXPECT_EQ(classes[2].nstudents, 1);
    EXPECT_EQ(classes[1].nstudents, 4);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TextFileTest, ReplacedIDsAreToldOnce)
{
    Form1* w = openclass(twtest::smallclass());
    // The class's own export appended to it: every ID is already there.
    layout = 64;
    dialogs.files.push_back(QString::fromStdString(txt("own.txt")));
    w->command("mnuNametext");
    ScriptedRandom random;
    random.values = {0.05, 0, 0, 0, 0.06, 0, 0, 0, 0.07, 0, 0, 0};
    answer = "append";
    dialogs.files.push_back(QString::fromStdString(txt("own.txt")));
    w->command("mnuimportnames");
    ASSERT_EQ(classes[1].nstudents, 6);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "These IDs were already in use in the class and were replaced:\n200 -> 5\n300 -> 6\n100 -> 7");
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_EQ(random.drawn, 12);
    std::set<std::string> ids;
    for (int i = 1; i <= 6; ++i) {
        ids.insert(classes[1].students[i].id);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"100", "200", "300", "5", "6", "7"}));
}

TEST_F(TextFileTest, ImportFailuresNeverLeaveAHalfReadNewClass)
{
    start();
    // A file that is not there: the message, and an empty new class window.
    layout = 40;
    dialogs.files.push_back(QString::fromStdString(txt("gone.txt")));
    frame->item("mnuLoadText")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: File not found");
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    ASSERT_TRUE(classwin[0]);
    EXPECT_EQ(classwin[0]->caption(), "NewClass  1");
    EXPECT_EQ(classes[1].nstudents, 0);
    EXPECT_EQ(classes[1].changed, 0);
    classwin[0]->closewindow();
    EXPECT_EQ(inuse(), 0);

    // A file that opens but cannot be read: nothing of it stays in the new class.
    boxes.shown.clear();
    QDir().mkpath(QString::fromStdString(txt("folder.txt")));
    dialogs.files.push_back(QString::fromStdString(txt("folder.txt")));
    frame->item("mnuLoadText")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Path/File access error");
    EXPECT_EQ(classes[curclass].nstudents, 0);
    EXPECT_TRUE(classes[curclass].students.empty());

    // The open dialog cancelled: the slot is free again, no window.
    Form1* w = classwin[curclass - 1];
    w->closewindow();
    boxes.shown.clear();
    dialogs.files.push_back(std::nullopt);
    frame->item("mnuLoadText")->trigger();
    EXPECT_EQ(inuse(), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TextFileTest, AppendFailuresKeepTheClassAndSayHowManyWereAdded)
{
    Form1* w = openclass(twtest::smallclass());
    answer = "append";
    layout = 70;
    // Not there: the message only.
    dialogs.files.push_back(QString::fromStdString(txt("gone.txt")));
    w->command("mnuimportnames");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: File not found");
    EXPECT_EQ(classes[1].nstudents, 3);
    EXPECT_EQ(classes[1].changed, 0);
    // Opened, then failed: and how many were added.
    boxes.shown.clear();
    QDir().mkpath(QString::fromStdString(txt("folder.txt")));
    dialogs.files.push_back(QString::fromStdString(txt("folder.txt")));
    w->command("mnuimportnames");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Path/File access error");
    EXPECT_EQ(boxes.shown[1].text, "0 student(s) were added to the class before the error.");
    EXPECT_EQ(classes[1].nstudents, 3);
    EXPECT_EQ(classes[1].changed, 0);
}

// A line the import cannot take (a field longer than a class file keeps, a quoted layout's line
// with its quote inside a field, which would come in shifted): the teacher is told which line
// stopped the import; what was added before it stays and marks the class changed. Into a new
// class the file is refused whole and the class stays empty.
TEST_F(TextFileTest, ALineRefusedStopsTheImportAtItsNumber)
{
    struct Case {
        Integer layout;
        std::string file;
        const char* said;
    };
    const Case cases[] = {
        {64, "400\tAaron, Al\r\n401\t" + std::string(70000, 'x') + "\r\n402\tBo, B\r\n",
         "File Error: Line 2 holds a field longer than 65,535 characters, more than a class "
         "file can keep. The import stopped at that line."},
        {50, "'500''Aaron, Al''1 Main'\r\n'501''O'Brien, Kid''4 Main St''Troy'\r\n'502''Bo, B'\r\n",
         "File Error: Line 2 holds a single quote (') inside a field, where this layout can only "
         "end the field; its fields would come in shifted. The import stopped at that line."},
        {60, "\"600\",\"Aaron, Al\"\r\n\"601\",\"Baker \"Bo\", Kid\",\"4 Main St\"\r\n\"602\",\"Bo, B\"\r\n",
         "File Error: Line 2 holds a double quote (\") inside a field, where this layout can only "
         "end the field; its fields would come in shifted. The import stopped at that line."},
    };
    Form1* w = openclass(twtest::smallclass());
    int aarons = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.layout);
        classes[w->slot()].changed = 0;
        const int before = classes[w->slot()].nstudents;
        boxes.shown.clear();
        answer = "append";
        layout = k.layout;
        const std::string path = txt("refused" + std::to_string(k.layout) + ".txt");
        twtest::spit(path, k.file);
        dialogs.files.push_back(QString::fromStdString(path));
        w->command("mnuimportnames");
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].text, k.said);
        EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
        EXPECT_EQ(boxes.shown[1].text, "1 student(s) were added to the class before the error.");
        const ClassRec& c = classes[w->slot()];
        ASSERT_EQ(c.nstudents, before + 1);
        // The line before it came in; nothing came in shifted.
        int aaron = 0;
        for (int i = 1; i <= c.nstudents; ++i) {
            aaron += c.students[i].lastname == "Aaron" ? 1 : 0;
            EXPECT_NE(c.students[i].lastname, "O") << i;
            EXPECT_NE(c.students[i].lastname, "Baker \"Bo") << i;
        }
        EXPECT_EQ(aaron, ++aarons);
        EXPECT_EQ(c.changed, -1);
    }
    // Into a new class: refused, the new class left empty.
    boxes.shown.clear();
    answer = "newclass";
    layout = 50;
    dialogs.files.push_back(QString::fromStdString(txt("refused50.txt")));
    w->command("mnuimportnames");
    ASSERT_GE(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, cases[1].said);
    bool empty = false;
    for (int slot = 1; slot <= maxopen; ++slot) {
        empty = empty || (classes[slot].inuse == 10 && slot != w->slot() && classes[slot].nstudents == 0);
    }
    EXPECT_TRUE(empty);
}

// A spreadsheet's UTF-8 roster, with or without its byte order mark, shows its names as typed; a
// letter the class cannot keep is named with its line, and the students before it stay.
TEST_F(TextFileTest, Utf8RostersShowTheirLettersAndRefuseOnesTheClassLacks)
{
    start();
    twtest::spit(txt("roster.txt"), "\xEF\xBB\xBF" "1\tM\xC3\xBCller, J\xC3\xB6rg\r\n2\tBaker, Ann\r\n");
    layout = 64;
    dialogs.files.push_back(QString::fromStdString(txt("roster.txt")));
    frame->item("mnuLoadText")->trigger();
    ASSERT_TRUE(classwin[0]);
    Form1* w = classwin[0];
    ASSERT_EQ(classes[1].nstudents, 2);
    EXPECT_EQ(classes[1].students[2].lastname, "M\xFCller");
    EXPECT_EQ(w->Grid1->TextMatrix(3, 0).trimmed(), QString::fromUtf8("2 Müller, Jörg"));
    EXPECT_TRUE(boxes.shown.empty());

    twtest::spit(txt("more.txt"), "3\tN\xC3\xBA\xC3\xB1" "ez, Ana\n4\tW\xC5\x82odek, Ewa\n5\tLee, Kim\n");
    answer = "append";
    dialogs.files.push_back(QString::fromStdString(txt("more.txt")));
    w->command("mnuimportnames");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8("File Error: Line 2 holds the character \"ł\", which cannot be "
                                                     "kept in a class file. A class file holds the letters and "
                                                     "signs of the Western European languages only. The import "
                                                     "stopped at that line."));
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    EXPECT_EQ(boxes.shown[1].text, "1 student(s) were added to the class before the error.");
    ASSERT_EQ(classes[1].nstudents, 3);
    EXPECT_EQ(classes[1].changed, -1);
    EXPECT_EQ(w->Grid1->TextMatrix(4, 0).trimmed(), QString::fromUtf8("3 Núñez, Ana"));
}

// A spreadsheet's "Unicode Text" roster (UTF-16 with its mark) opened from the menu shows its
// names as typed; one saved as UTF-16 without its mark is named for what it is, once, and adds
// nobody.
TEST_F(TextFileTest, Utf16RostersShowTheirLettersAndAnUnmarkedOneIsNamed)
{
    start();
    twtest::spit(txt("unicode.txt"), twtest::utf16("1\tM\xC3\xBCller, J\xC3\xB6rg\r\n2\tBaker, Ann\r\n"));
    layout = 64;
    dialogs.files.push_back(QString::fromStdString(txt("unicode.txt")));
    frame->item("mnuLoadText")->trigger();
    ASSERT_TRUE(classwin[0]);
    Form1* w = classwin[0];
    ASSERT_EQ(classes[1].nstudents, 2);
    EXPECT_EQ(w->Grid1->TextMatrix(3, 0).trimmed(), QString::fromUtf8("2 Müller, Jörg"));
    EXPECT_TRUE(boxes.shown.empty());

    twtest::spit(txt("big.txt"), twtest::utf16("3\tN\xC3\xBA\xC3\xB1" "ez, Ana\r\n", twtest::Endian::big));
    answer = "append";
    dialogs.files.push_back(QString::fromStdString(txt("big.txt")));
    w->command("mnuimportnames");
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(classes[1].nstudents, 3);
    EXPECT_EQ(w->Grid1->TextMatrix(4, 0).trimmed(), QString::fromUtf8("3 Núñez, Ana"));

    twtest::spit(txt("unmarked.txt"), twtest::utf16("4\tLee, Kim\r\n", twtest::Endian::little, false));
    dialogs.files.push_back(QString::fromStdString(txt("unmarked.txt")));
    w->command("mnuimportnames");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdString(), "File Error: The file " + txt("unmarked.txt") +
                                                     " was saved as UTF-16; save it as UTF-8 or ANSI text. Nothing "
                                                     "was imported.");
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    EXPECT_EQ(classes[1].nstudents, 3);
}

TEST_F(TextFileTest, NoFreeSlotRefusesANewClass)
{
    start();
    for (int i = 0; i < maxopen; ++i) {
        openfile(writeclass("C" + std::to_string(i) + ".TLK", twtest::smallclass()));
    }
    ASSERT_EQ(inuse(), 5);
    dialogs.opens.clear();
    answer = "newclass";
    classwin[0]->command("mnuimportnames");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "You may only have 5 class(es) open at a time.");
    EXPECT_EQ(boxes.shown[0].flags, mb::Critical);
    EXPECT_TRUE(dialogs.opens.empty());
}

TEST_F(TextFileTest, AMissingDataFolderBecomesTheProgramsFolder)
{
    Form1* w = openclass(twtest::smallclass());
    dirfile = data.file("gone/");
    answer = "append";
    dialogs.files.push_back(std::nullopt);
    w->command("mnuimportnames");
    ASSERT_EQ(dialogs.opens.size(), 1u);
    EXPECT_EQ(dirfile, apppath);
    EXPECT_EQ(dialogs.opens[0].initdir.toStdString(), apppath);
    EXPECT_TRUE(boxes.shown.empty());
}

// ---- testing instruments ---------------------------------------------------------------------

TEST_F(TextFileTest, TestingInstrumentsGoToTheGradeEntryPortal)
{
    Form1* w = openclass(twtest::smallclass());
    struct Seen {
        Integer opcode, actioncode;
        std::string textfile;
    };
    std::vector<Seen> seen;
    opener("frmMarks", [&] { seen.push_back({opcode, actioncode, textfile}); });
    const std::pair<const char*, Integer> items[] = {{"mnugradesid", 511}, {"mnugradesname", 521}};
    for (auto [item, code] : items) {
        seen.clear();
        layout = 64;
        dialogs.files.push_back(QString::fromStdString(txt("marks.txt")));
        w->command(item);
        ASSERT_EQ(seen.size(), 1u) << item;
        EXPECT_EQ(seen[0].opcode, code) << item;
        EXPECT_EQ(seen[0].actioncode, 64) << item;
        EXPECT_EQ(seen[0].textfile, txt("marks.txt")) << item;
        EXPECT_EQ(opcode, 0) << item;
        // The open dialog cancelled, or the portal's Cancel: no grade entry portal.
        seen.clear();
        dialogs.files.push_back(std::nullopt);
        w->command(item);
        layout = 0;
        w->command(item);
        EXPECT_TRUE(seen.empty()) << item;
        EXPECT_EQ(opcode, 0) << item;
        EXPECT_TRUE(textfile.empty()) << item;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
