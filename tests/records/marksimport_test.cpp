// A file of marks imported from the class window's menu as a teacher does it: the layout chosen
// with the keyboard in the text file portal, the file in the Open dialog, and Enter Grades
// showing what the file gave, or not opening when the file names no student of the class.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "core/textimport.h"
#include "mainwindow/frmtxt.h"
#include "mainwindow/windowtest.h"
#include "platform/flexgrid.h"
#include "records/frmmarks.h"
#include "records/install.h"
#include "support/keyboard.h"
#include "support/utf16.h"

namespace {

using namespace tw;
using twtest::WindowTest;

class MarksImport : public WindowTest {
protected:
    std::vector<Qt::Key> keys;  // pressed in the text file portal before Enter
    std::vector<QString> grid;  // Enter Grades' marks as it opened (rows in name order)
    std::vector<QString> notes; // the boxes shown until then
    // What is done in Enter Grades after its marks are noted; by default it is cancelled.
    std::function<void(frmMarks&)> inportal;
    std::unique_ptr<ScriptedModal> modal;

    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        openers.insert("frmMarks");
        opener("frmtxt", [] { showfrmtxt(); });
        nameid = 68;
        modal = std::make_unique<ScriptedModal>([this](QDialog& d) { drive(d); });
    }
    void TearDown() override
    {
        modal.reset();
        WindowTest::TearDown();
    }

    void drive(QDialog& d)
    {
        if (d.objectName() == "frmtxt") {
            ASSERT_TRUE(twtest::activate(&d));
            for (Qt::Key k : keys) {
                twtest::press(k);
            }
            twtest::press(Qt::Key_Return);
            EXPECT_FALSE(d.isVisible()) << "the portal asked for more";
            return;
        }
        auto* f = qobject_cast<frmMarks*>(&d);
        ASSERT_TRUE(f);
        grid.clear();
        notes = texts();
        for (int r = 1; r < f->Grid1->Rows(); ++r) {
            grid.push_back(f->Grid1->TextMatrix(r, 2));
        }
        if (inportal) {
            inportal(*f);
        }
        if (d.isVisible()) {
            boxes.answer(mb::Yes);
            click(d, "cancel");
        }
    }

    // Baker, Ann (300); Adams, Bob (200); Cole, Cy (100): rows Adams, Baker, Cole.
    Form1* open()
    {
        start();
        return openfile(writeclass("M.TLK", twtest::smallclass()));
    }

    // Imports `file` with the menu item: by ID ("mnugradesid") or by name ("mnugradesname").
    void import(Form1* w, const char* item, const std::string& file)
    {
        boxes.shown.clear();
        modal->shown.clear();
        grid.clear();
        notes.clear();
        dialogs.files.push_back(QString::fromStdString(file));
        w->command(item);
    }
};

// A spreadsheet's "Unicode Text" (UTF-16 with its byte order mark, either byte order) comes in
// as its marks, by ID and by name, through the portal chosen by keyboard; so does a comma file
// whose delimiter the arrow keys chose.
TEST_F(MarksImport, UnicodeTextAndCommaFilesBringTheirMarks)
{
    Form1* w = open();
    // Down chooses Delimited Data, Tab goes on to the delimiters at Tab.
    const std::vector<Qt::Key> tab = {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Space};
    const std::vector<Qt::Key> comma = {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down};
    struct Case {
        const char* name;
        const char* item;
        std::vector<Qt::Key> keys;
        std::string bytes;
        std::vector<QString> grid;
    } cases[] = {
        {"by ID, little-endian", "mnugradesid", tab, twtest::utf16("300\t91\r\n100\tb+\r\n\r\n"), {"NEW", "91", "b+"}},
        {"by name, big-endian", "mnugradesname", tab,
         twtest::utf16("Baker Ann\t88\r\nCole Cy\t\xC2\xBD\r\n", twtest::Endian::big), {"NEW", "88", QString::fromUtf8("½")}},
        {"by ID, comma chosen with the arrows", "mnugradesid", comma, "300,91\r\n100,77\r\n", {"NEW", "91", "77"}},
        {"by name, comma chosen with the arrows", "mnugradesname", comma, "Adams Bob,60\r\n", {"60", "NEW", "NEW"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        keys = k.keys;
        twtest::spit(data.file("marks.txt"), k.bytes);
        import(w, k.item, data.file("marks.txt"));
        EXPECT_EQ(modal->shown, (std::vector<QString>{"frmtxt", "frmMarks"}));
        EXPECT_EQ(grid, k.grid);
        EXPECT_TRUE(notes.empty()) << notes.front().toStdString();
    }
    // Saved as UTF-16 without its mark: named for what it is, and nothing comes in.
    keys = tab;
    int error = 0;  // while Enter Grades is open: the class window's activation clears it after
    inportal = [&](frmMarks&) { error = fileerror; };
    twtest::spit(data.file("marks.txt"), twtest::utf16("300\t91\r\n", twtest::Endian::little, false));
    import(w, "mnugradesid", data.file("marks.txt"));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text.toStdString(), "File Error: The file " + data.file("marks.txt") +
                                                     " was saved as UTF-16; save it as UTF-8 or ANSI text. Nothing "
                                                     "was imported.");
    EXPECT_EQ(grid, (std::vector<QString>{"NEW", "NEW", "NEW"}));
    EXPECT_EQ(error, errunmarkedutf16);
    EXPECT_EQ(classes[1].ntitles, 2);
}

// A quiz's marks by name, comma-separated, imported from the class window's File menu with the
// keyboard: a last name of two or three words with a comma after it finds its student, a line
// of a student the class lacks is skipped and named once, after the import, and the student the
// file leaves out keeps "NEW" in the grid and in the title stored by Exit.
TEST_F(MarksImport, MarksByNameComeInAndALineOfNobodyIsNamedOnce)
{
    tw::ClassRec c = twtest::makeclass(5, 0, 0, 0, 0);
    const char* last[] = {"", "Abernathy", "Castellanos", "Van Dyke", "De la Cruz", "Eberly"};
    const char* first[] = {"", "Lena", "Mira", "Jo", "Ana", "Tom"};
    for (int i = 1; i <= 5; ++i) {
        c.students[i].lastname = last[i];
        c.students[i].firstname = first[i];
        c.students[i].id = std::to_string(i);
    }
    start();
    Form1* w = openfile(writeclass("Quiz.TLK", c));
    const int slot = w->slot();
    const std::string file = data.file("quiz.txt");
    twtest::spit(file, "Abernathy, Lena,88\r\nCastellanos Mira,77\r\nVan Dyke, Jo,50\r\nDe la Cruz, Ana,91\r\n"
                       "Dunn Di,60\r\n");
    keys = {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down};  // Delimited Data, comma
    std::vector<QString> rows;
    inportal = [&](frmMarks& f) {
        for (int r = 1; r < f.Grid1->Rows(); ++r) {
            rows.push_back(f.Grid1->TextMatrix(r, 0));
        }
        ASSERT_TRUE(twtest::activate(&f));
        EXPECT_EQ(QApplication::focusWidget(), f.Title) << twtest::focusname();
        QTest::keyClicks(QApplication::focusWidget(), "Quiz 1");
        twtest::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.code) << twtest::focusname();
        QTest::keyClicks(QApplication::focusWidget(), "Q1");
        QTest::mouseClick(f.exit, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible()) << "Exit stored the title";
    };
    boxes.shown.clear();
    dialogs.files.push_back(QString::fromStdString(file));
    // Alt+F, L opens Load Text File (Import); its third item imports by name.
    ASSERT_TRUE(twtest::activate(frame.get()));
    twtest::press(Qt::Key_F, Qt::AltModifier);
    twtest::press(Qt::Key_L);
    twtest::press(Qt::Key_Down);
    twtest::press(Qt::Key_Down);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "no menu open";
    ASSERT_TRUE(menu->activeAction());
    EXPECT_EQ(menu->activeAction()->objectName(), "mnugradesname");
    twtest::press(Qt::Key_Return);

    EXPECT_EQ(modal->shown, (std::vector<QString>{"frmtxt", "frmMarks"}));
    EXPECT_EQ(rows, (std::vector<QString>{" 1 Abernathy, Lena", " 2 Castellanos, Mira", " 3 De la Cruz, Ana",
                                          " 4 Eberly, Tom", " 5 Van Dyke, Jo"}));
    EXPECT_EQ(grid, (std::vector<QString>{"88", "77", "91", "NEW", "50"}));
    const QString note = QString::fromStdString("This line of " + file + " matches no student of this class; its "
                                                "mark was not imported:\n\nLine 5: Dunn Di,60");
    EXPECT_EQ(notes, std::vector<QString>{note}) << "named before the teacher works in the grid";
    ASSERT_EQ(boxes.shown.size(), 1u) << "named once, nothing asked at Exit";
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");

    const tw::ClassRec& after = classes[static_cast<std::size_t>(slot)];
    ASSERT_EQ(after.ntitles, 1);
    EXPECT_EQ(after.titles[1].title, "Quiz 1");
    // The class keeps its students in the order it shows them; each is found by its name.
    const char* marks[] = {"", "88", "77", "50", "91", "NEW"};
    for (int i = 1; i <= 5; ++i) {
        int found = 0;
        for (int k = 1; k <= after.nstudents; ++k) {
            found = after.students[static_cast<std::size_t>(k)].lastname == last[i] ? k : found;
        }
        ASSERT_GT(found, 0) << last[i];
        EXPECT_EQ(after.students[static_cast<std::size_t>(found)].grades[1], marks[i]) << last[i];
    }
    EXPECT_NE(after.changed, 0);
    EXPECT_EQ(opcode, 0);
}

// A file that names no student of the class (empty, blank lines only, no ID or name of the
// class) says so and opens no Enter Grades; the class is left as it was.
TEST_F(MarksImport, AFileThatNamesNoStudentOpensNoEnterGrades)
{
    Form1* w = open();
    keys = {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Space};  // Tab
    struct Case {
        const char* name;
        const char* item;
        std::string bytes;
    } cases[] = {
        {"an empty file", "mnugradesid", ""},
        {"blank lines only", "mnugradesid", "\r\n   \r\n\r\n"},
        {"no ID of the class", "mnugradesid", "999\t91\r\n1000\t80\r\n"},
        {"IDs given as names", "mnugradesname", "Baker Ann 300\t91\r\n"},
        {"no name of the class", "mnugradesname", "Dunn Di\t60\r\nbaker Ann\t70\r\n"},
        {"an empty Unicode Text file", "mnugradesname", twtest::utf16("")},
    };
    const std::string file = data.file("none.txt");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        twtest::spit(file, k.bytes);
        import(w, k.item, file);
        EXPECT_EQ(modal->shown, std::vector<QString>{"frmtxt"});
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.toStdString(),
                  "No line of " + file + " names a student of this class. Nothing was imported.");
        EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
        EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        EXPECT_EQ(classes[1].ntitles, 2);
        EXPECT_EQ(classes[1].changed, 0);
        EXPECT_EQ(opcode, 0);
    }
}

// Another takes the next title from another file: one that names no student is told of, and
// the portal stays open for a title typed, its marks blank, nothing counted as entered.
TEST_F(MarksImport, AnotherFileThatNamesNoStudentLeavesATitleToType)
{
    Form1* w = open();
    keys = {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Space};
    twtest::spit(data.file("first.txt"), "300\t91\r\n");
    twtest::spit(data.file("second.txt"), "999\t70\r\n");
    std::vector<QString> after, notes;
    int entered = -1;
    inportal = [&](frmMarks& f) {
        ASSERT_TRUE(twtest::activate(&f));
        f.Title->setText("Scanned");
        f.code->setText("S");
        dialogs.files.push_back(QString::fromStdString(data.file("second.txt")));
        f.another->click();
        notes = texts();
        for (int r = 1; r < f.Grid1->Rows(); ++r) {
            after.push_back(f.Grid1->TextMatrix(r, 2));
        }
        entered = f.entered;
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.Title) << twtest::focusname();
        boxes.shown.clear();
        click(f, "cancel");  // nothing entered since: no question
        EXPECT_TRUE(boxes.shown.empty());
    };
    import(w, "mnugradesid", data.file("first.txt"));
    EXPECT_EQ(grid, (std::vector<QString>{"NEW", "91", "NEW"}));
    EXPECT_EQ(notes, std::vector<QString>{QString::fromStdString(
                         "No line of " + data.file("second.txt") +
                         " names a student of this class. Nothing was imported.")});
    EXPECT_EQ(after, (std::vector<QString>{"", "", ""}));
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(classes[1].ntitles, 3);  // the first file's title was stored by Another
    EXPECT_EQ(opcode, 0);
}

}  // namespace
