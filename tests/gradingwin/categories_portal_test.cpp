// The category portal: choosing first, the checks of savecat, the store that keeps titles in
// their type, Another, Exit, Cancel and Defaults.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "gradingwin/frmcategories.h"
#include "gradingwin/install.h"
#include "mainwindow/windowtest.h"
#include "support/keyboard.h"
#include "support/labeltext.h"

namespace {

using namespace tw;
using twtest::WindowTest;

const QString choosefirst = "You must first select a Modifiable Grade Type Category to change.";
const QString mustenter = "You must enter a description and code for the type.";
const QString duplicate = "You can't use a letter code already assigned to a another category.";
const QString selectnext = "Please select a Modifiable Grade Type Category to change.";
const QString cancelq = "Data has been changed. Are you sure you want to CANCEL?";
const QString defaultsq = "This will reset ALL values to the original defaults. You will lose ANY "
                          "changes you have made. Continue?";

class CategoryTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        freshclass();
    }
    // Class 2, current, with titles of types M1, Q and S9 and no category of its own.
    static void freshclass()
    {
        emptytable();
        ClassRec c = twtest::makeclass(2, 5, 0, 0, 0);
        const char* types[] = {"", "M1", "Q ", "M1", "S9", "  "};
        for (int t = 1; t <= 5; ++t) {
            c.titles[static_cast<std::size_t>(t)].itemtype = types[t];
        }
        c.customcats = {};
        c.changed = 0;
        c.inuse = 10;
        classes[2] = c;
        curclass = 2;
    }
    void TearDown() override
    {
        emptytable();
        WindowTest::TearDown();
    }

    static std::vector<Text> itemtypes()
    {
        std::vector<Text> out;
        for (int t = 1; t <= classes[2].ntitles; ++t) {
            out.push_back(classes[2].titles[static_cast<std::size_t>(t)].itemtype);
        }
        return out;
    }

    // Chooses type t (14..25) and types a description and a code.
    static void edit(frmcategories& p, int t, const QString& desc, const QString& code)
    {
        p.listcat->setCurrentRow(t - 14);
        QTest::keyClicks(p.catdesc, desc);
        QTest::keyClicks(p.catcode, code);
    }
};

TEST_F(CategoryTest, ListsTheTypes)
{
    classes[2].customcats[1] = "Lab Safety~LS";
    frmcategories p;
    p.show();
    EXPECT_EQ(p.windowTitle(), "Modify Grade Type Categories Portal");
    ASSERT_EQ(p.listbasic->count(), 13);
    EXPECT_EQ(p.listbasic->item(0)->text(), "A    -  Averaged Grade");
    EXPECT_EQ(p.listbasic->item(5)->text(), "HW  - Homework");
    EXPECT_EQ(p.listbasic->item(12)->text(), "X    -  Extra Credit");
    ASSERT_EQ(p.listcat->count(), 12);
    EXPECT_EQ(p.listcat->item(0)->text(), "LS    -  Lab Safety");
    EXPECT_EQ(p.listcat->item(11)->text(), "S9  -  Subject 9");
    EXPECT_TRUE(p.listcat->selectedItems().isEmpty());
    p.listcat->setCurrentRow(0);
    EXPECT_EQ(p.selcat, 14);
    EXPECT_EQ(p.oldcode->text(), "LS");
    EXPECT_EQ(p.olddesc->text(), "Lab Safety");
    p.listcat->setCurrentRow(3);
    EXPECT_EQ(p.selcat, 17);
    EXPECT_EQ(p.olddesc->text(), "Subject 1          ");
}

// A description that looks like markup shows as typed.
TEST_F(CategoryTest, OriginalValuesThatLookLikeMarkupShowAsTyped)
{
    classes[2].customcats[1] = "<b>Lab</b>~LB";
    frmcategories p;
    p.listcat->setCurrentRow(0);
    EXPECT_EQ(twtest::labelshows(p.oldcode), "LB");
    EXPECT_EQ(twtest::labelshows(p.olddesc), "<b>Lab</b>");
}

// Before a category is chosen the boxes take nothing: the first click or key raises the note
// once, the keys after it are refused where they are typed (a word beside the box, no note that
// would take the next key), and nothing becomes pending. Once a category is chosen every key
// goes in; after Another, with none chosen again, the note comes again, once.
TEST_F(CategoryTest, BeforeChoosingTheNoteComesOnceAndNothingIsTyped)
{
    struct Case {
        const char* what;
        const char* box;  // where the teacher types
        int tabs;         // Tab keys from the list to it
        bool click;       // a click into the box first
    };
    const Case cases[] = {
        {"keys in the description", "catdesc", 1, false},
        {"keys in the code", "catcode", 2, false},
        {"a click into the description, then keys", "catdesc", 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        freshclass();
        boxes.shown.clear();
        frmcategories p;
        ASSERT_TRUE(twtest::activate(&p));
        auto* box = p.findChild<QLineEdit*>(QString::fromLatin1(k.box));
        ASSERT_TRUE(box);
        ASSERT_EQ(twtest::focusname(), "listcat");
        for (int t = 0; t < k.tabs; ++t) {
            twtest::press(Qt::Key_Tab);
        }
        if (k.click) {
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_EQ(texts(), (std::vector<QString>{choosefirst}));
        }
        ASSERT_EQ(twtest::focusname(), k.box);
        twtest::typekeys("Lab");
        twtest::paste("Art");
        twtest::press(Qt::Key_Backspace);
        EXPECT_EQ(texts(), (std::vector<QString>{choosefirst}));
        EXPECT_EQ(boxes.shown[0].title, "Note to the teacher");
        EXPECT_EQ(twtest::hint(), choosefirst);
        EXPECT_EQ(twtest::focusname(), k.box);
        EXPECT_EQ(p.catdesc->text(), "");
        EXPECT_EQ(p.catcode->text(), "");
        EXPECT_EQ(p.pending, 0);
        EXPECT_TRUE(p.listcat->isEnabled());

        // Chosen with the keyboard, every key goes in, with no note.
        p.listcat->setFocus(Qt::BacktabFocusReason);
        twtest::press(Qt::Key_Down);
        twtest::press(Qt::Key_Return);
        const int t = p.selcat;
        ASSERT_TRUE(t >= 14 && t <= 25) << "Down chose no category";
        ASSERT_EQ(twtest::focusname(), "catdesc");
        twtest::typekeys("Lab");
        twtest::press(Qt::Key_Tab);
        twtest::typekeys("lb");
        EXPECT_EQ(p.catdesc->text(), "Lab");
        EXPECT_EQ(p.catcode->text(), "lb");
        EXPECT_EQ(p.pending, 1);
        EXPECT_FALSE(p.listcat->isEnabled());
        EXPECT_EQ(texts(), (std::vector<QString>{choosefirst}));
        twtest::pressaccess(Qt::Key_A);
        EXPECT_EQ(classes[2].customcats[static_cast<std::size_t>(t - 13)], "Lab~LB");
        EXPECT_EQ(texts(), (std::vector<QString>{choosefirst, selectnext}));

        // None chosen again: the note once more, and the keys stay out.
        ASSERT_EQ(twtest::focusname(), "listcat");
        twtest::press(Qt::Key_Tab);
        twtest::typekeys("Mo");
        EXPECT_EQ(texts(), (std::vector<QString>{choosefirst, selectnext, choosefirst}));
        EXPECT_EQ(p.catdesc->text(), "");
        EXPECT_EQ(p.pending, 0);
        twtest::pressaccess(Qt::Key_X);
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(classes[2].changed, -1);
    }
}

// Exit with nothing typed, after the note, leaves the class as it was.
TEST_F(CategoryTest, ExitAfterTheNoteChangesNothing)
{
    frmcategories p;
    ASSERT_TRUE(twtest::activate(&p));
    twtest::press(Qt::Key_Tab);
    twtest::typekeys("ab");
    EXPECT_EQ(texts(), (std::vector<QString>{choosefirst}));
    p.exit->click();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(classes[2].changed, 0);
    EXPECT_EQ(classes[2].customcats, (std::array<Text, 14>{}));
}

// Keys the guard refused changed nothing: Cancel asks no question.
TEST_F(CategoryTest, RefusedKeysAreNoChange)
{
    frmcategories p;
    ASSERT_TRUE(twtest::activate(&p));
    p.listcat->setCurrentRow(0);
    p.catdesc->setFocus();
    twtest::type(QStringLiteral(u"ŁŻ"));
    p.catcode->setText(QStringLiteral("LB"));
    p.catcode->setFocus();
    twtest::type(QStringLiteral("X"));  // two characters at most
    EXPECT_EQ(p.catdesc->text(), "");
    EXPECT_EQ(p.catcode->text(), "LB");
    EXPECT_EQ(p.pending, 0);
    p.cancel->click();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(p.isVisible());
    // A key that went in is a change, as before.
    frmcategories q;
    ASSERT_TRUE(twtest::activate(&q));
    q.listcat->setCurrentRow(0);
    q.catdesc->setFocus();
    twtest::type(QStringLiteral(u"Łab"));
    EXPECT_EQ(q.catdesc->text(), "ab");
    EXPECT_EQ(q.pending, 1);
    boxes.answer(mb::Yes);
    q.cancel->click();
    EXPECT_EQ(texts(), (std::vector<QString>{cancelq}));
}

TEST_F(CategoryTest, SavecatRefusals)
{
    struct Case {
        int type;
        const char* desc;
        const char* code;
        QString message;  // empty: stored
        const char* title;
    };
    const Case cases[] = {
        {14, "", "LS", mustenter, "Note to the Teacher."},
        {14, "Lab", "", mustenter, "Note to the Teacher."},
        {14, "   ", "LS", mustenter, "Note to the Teacher."},
        {14, "Lab", "  ", mustenter, "Note to the Teacher."},
        {14, "Lab", "q", duplicate, "Note to the Teacher"},   // "Q " in another case, no blank
        {14, "Lab", " Q", duplicate, "Note to the Teacher"},
        {14, "Lab", "m2", duplicate, "Note to the Teacher"},
        {25, "Lab", "hw", duplicate, "Note to the Teacher"},
        {14, "Lab", "m1", QString(), ""},                    // its own code may stay
        {15, "Art", "Z", QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desc) + "|" + c.code);
        SetUp();
        boxes.shown.clear();
        frmcategories p;
        p.show();
        edit(p, c.type, c.desc, c.code);
        EXPECT_FALSE(p.listcat->isEnabled());
        p.exit->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_FALSE(p.isVisible());
            EXPECT_EQ(classes[2].changed, -1);
        } else {
            ASSERT_EQ(texts(), std::vector<QString>{c.message});
            EXPECT_EQ(boxes.shown[0].title, c.title);
            EXPECT_EQ(p.saveresult, 3);
            EXPECT_EQ(p.pending, 1);
            EXPECT_TRUE(p.isVisible());
            EXPECT_EQ(p.catdesc->text(), c.desc);
            EXPECT_EQ(classes[2].customcats, (std::array<Text, 14>{}));
            EXPECT_EQ(itemtypes(), (std::vector<Text>{"M1", "Q ", "M1", "S9", "  "}));
        }
    }
}

TEST_F(CategoryTest, AnotherStoresInUpperCaseAndMovesTheTitles)
{
    frmcategories p;
    p.show();
    edit(p, 14, "Lab Safety", "ls");
    p.another->click();
    EXPECT_EQ(classes[2].customcats[1], "Lab Safety~LS");
    EXPECT_EQ(itemtypes(), (std::vector<Text>{"LS", "Q ", "LS", "S9", "  "}));
    EXPECT_EQ(texts(), std::vector<QString>{selectnext});
    EXPECT_EQ(boxes.shown[0].title, "Note to the teacher");
    EXPECT_EQ(p.listcat->item(0)->text(), "LS    -  Lab Safety");
    EXPECT_TRUE(p.listcat->selectedItems().isEmpty());
    EXPECT_TRUE(p.listcat->isEnabled());
    EXPECT_EQ(p.olddesc->text(), "");
    EXPECT_EQ(p.oldcode->text(), "");
    EXPECT_EQ(p.catdesc->text(), "");
    EXPECT_EQ(p.pending, 0);
    EXPECT_EQ(p.catsaved, 1);
    // The same type again: its titles follow from the custom code; a title keeps a one-letter
    // code with its blank, as Enter Grades keeps it.
    edit(p, 14, "Lab", "k");
    p.another->click();
    EXPECT_EQ(classes[2].customcats[1], "Lab~K");
    EXPECT_EQ(itemtypes(), (std::vector<Text>{"K ", "Q ", "K ", "S9", "  "}));
    EXPECT_EQ(p.listcat->item(0)->text(), "K    -  Lab");
    // Another with nothing typed does nothing.
    boxes.shown.clear();
    p.another->click();
    EXPECT_TRUE(boxes.shown.empty());
    // Cancel keeps what Another stored, and the class is marked changed.
    p.cancel->click();
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(classes[2].customcats[1], "Lab~K");
    EXPECT_EQ(classes[2].changed, -1);
}

TEST_F(CategoryTest, CancelWithAPendingEditAsks)
{
    frmcategories p;
    p.show();
    edit(p, 25, "Music", "mu");
    boxes.answer(mb::No);
    p.cancel->click();
    ASSERT_EQ(texts(), std::vector<QString>{cancelq});
    EXPECT_EQ(boxes.shown[0].flags, mb::YesNo);
    EXPECT_EQ(boxes.shown[0].title, "CANCEL");
    EXPECT_TRUE(p.isVisible());
    boxes.answer(mb::Yes);
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(classes[2].customcats, (std::array<Text, 14>{}));
    EXPECT_EQ(classes[2].changed, 0);
}

TEST_F(CategoryTest, DefaultsAsksThenResetsEveryType)
{
    // Declined: nothing happens.
    {
        frmcategories p;
        p.show();
        boxes.answer(mb::No);
        p.defaults->click();
        ASSERT_EQ(texts(), std::vector<QString>{defaultsq});
        EXPECT_EQ(boxes.shown[0].flags, mb::YesNo | mb::Critical);
        EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher.");
        EXPECT_EQ(classes[2].customcats, (std::array<Text, 14>{}));
        EXPECT_EQ(classes[2].changed, 0);
    }
    // A class never customised: every entry written in the caption form, the lists unchanged.
    {
        frmcategories p;
        p.show();
        std::vector<QString> before;
        for (int i = 0; i < p.listcat->count(); ++i) {
            before.push_back(p.listcat->item(i)->text());
        }
        boxes.answer(mb::Yes);
        p.defaults->click();
        EXPECT_EQ(classes[2].customcats[1], "M1  -  Miscellaneous");
        EXPECT_EQ(classes[2].customcats[12], "S9  -  Subject 9");
        EXPECT_EQ(classes[2].customcats[0], "");
        EXPECT_EQ(classes[2].customcats[13], "");
        EXPECT_EQ(classes[2].changed, -1);
        for (int i = 0; i < p.listcat->count(); ++i) {
            EXPECT_EQ(p.listcat->item(i)->text(), before[static_cast<std::size_t>(i)]);
        }
    }
    // A customised one-letter type: its titles go back to the default code.
    classes[2].changed = 0;
    classes[2].customcats[12] = "Music~Z";
    classes[2].titles[4].itemtype = "Z";
    frmcategories p;
    p.show();
    edit(p, 14, "Half", "h");  // a pending edit is dropped too
    boxes.answer(mb::Yes);
    p.defaults->click();
    EXPECT_EQ(classes[2].customcats[12], "S9  -  Subject 9");
    EXPECT_EQ(itemtypes(), (std::vector<Text>{"M1", "Q ", "M1", "S9", "  "}));
    EXPECT_EQ(p.pending, 0);
    EXPECT_EQ(p.catdesc->text(), "");
    EXPECT_EQ(p.olddesc->text(), "");
    EXPECT_TRUE(p.listcat->isEnabled());
    EXPECT_EQ(p.listcat->item(11)->text(), "S9  -  Subject 9");
    p.exit->click();
    EXPECT_FALSE(p.isVisible());
}

// A one-letter code is one type whether its titles hold it with the blank Enter Grades gives it
// or without: a new code through Another moves them all, and Defaults takes them all back to
// the type's default code.
TEST_F(CategoryTest, TitlesOfAOneLetterCodeMoveWhicheverFormTheyHold)
{
    struct Case {
        const char* what;
        const char* first;   // title 1's type as the class file held it
        const char* third;   // title 3's
        const char* code;    // typed as type 25's new code
        std::vector<Text> moved;
    };
    const Case cases[] = {
        {"with its blank", "Z ", "Z ", "kb", {"KB", "Q ", "KB", "HW", "  "}},
        {"without it", "Z", "Z", "kb", {"KB", "Q ", "KB", "HW", "  "}},
        {"both forms", "Z ", "Z", "kb", {"KB", "Q ", "KB", "HW", "  "}},
        {"to one letter", "Z", "Z ", "y", {"Y ", "Q ", "Y ", "HW", "  "}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        freshclass();
        classes[2].customcats[12] = "Music~Z";
        classes[2].titles[1].itemtype = k.first;
        classes[2].titles[3].itemtype = k.third;
        classes[2].titles[4].itemtype = "HW";
        {
            frmcategories p;
            p.show();
            edit(p, 25, "Music", k.code);
            p.exit->click();
        }
        EXPECT_EQ(itemtypes(), k.moved);
        // Back to the defaults: every title of the type to S9, whichever form it held.
        classes[2].titles[1].itemtype = k.first;
        classes[2].titles[3].itemtype = k.third;
        classes[2].customcats[12] = "Music~Z";
        frmcategories p;
        p.show();
        boxes.answer(mb::Yes);
        p.defaults->click();
        EXPECT_EQ(itemtypes(), (std::vector<Text>{"S9", "Q ", "S9", "HW", "  "}));
        p.exit->click();
    }
}

TEST_F(CategoryTest, DescriptionTakesNoTilde)
{
    frmcategories p;
    p.show();
    edit(p, 16, "Art~Craft", "ac");
    EXPECT_EQ(p.catdesc->text(), "ArtCraft");
    p.exit->click();
    EXPECT_EQ(classes[2].customcats[3], "ArtCraft~AC");
}

TEST_F(CategoryTest, OpensFromTheClassWindowMenu)
{
    installgradingwinportals();
    openers.insert("frmcategories");
    emptytable();
    start();
    Form1* w = openfile(writeclass("C.TLK", twtest::smallclass()));
    ASSERT_TRUE(w);
    QString caption;
    ScriptedModal modal([&](QDialog& d) {
        caption = d.windowTitle();
        auto* p = qobject_cast<frmcategories*>(&d);
        ASSERT_TRUE(p);
        edit(*p, 17, "Reading", "rd");
        p->exit->click();
    });
    ASSERT_TRUE(w->item("mnucat")->isEnabled());
    w->item("mnucat")->trigger();
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmcategories"});
    EXPECT_EQ(caption, "Modify Grade Type Categories Portal");
    EXPECT_EQ(classes[w->slot()].customcats[4], "Reading~RD");
    EXPECT_EQ(classes[w->slot()].changed, -1);
}

}  // namespace
