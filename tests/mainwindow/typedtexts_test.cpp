// The class information portal and the new-class wizard keep what the class file holds: a
// character windows-1252 lacks, or a key past a box's limit, is refused as it is typed, and a
// box without a limit of its own takes no more than the file keeps.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <memory>

#include "core/classfile.h"
#include "mainwindow/frmclassinfo.h"
#include "mainwindow/frmwizard.h"
#include "mainwindow/termdate.h"
#include "platform/textguard.h"
#include "support/ownlimit.h"
#include "support/keyboard.h"
#include "windowtest.h"

namespace {

using namespace tw;

class TypedClassTexts : public twtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        emptytable();
        curclass = 2;
        classes[2].inuse = 10;
        classes[2].school = "Hill";
    }
    void TearDown() override
    {
        emptytable();
        WindowTest::TearDown();
    }
};

TEST_F(TypedClassTexts, ClassInformationRefusesLettersTheFileLacks)
{
    frmclassinfo p;
    ASSERT_TRUE(twtest::activate(&p));
    p.school->clear();
    p.school->setFocus();
    twtest::type(QStringLiteral(u"Szkoła"));
    EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"ł\" cannot be kept in a class file."));
    twtest::type(QStringLiteral(u" Łąka"));
    EXPECT_EQ(p.school->text(), "Szkoa ka");
    EXPECT_TRUE(boxes.shown.empty()) << "a typed key is refused without a note";
    p.exit->click();
    EXPECT_EQ(classes[2].school, "Szkoa ka");  // as the box showed it, without "?"
}

TEST_F(TypedClassTexts, WizardBoxesAreGuarded)
{
    frmWizard w;
    auto* email = w.findChild<QLineEdit*>(QStringLiteral("email"));
    auto* last = w.findChild<QLineEdit*>(QStringLiteral("Lname"));
    ASSERT_TRUE(email && last);
    ASSERT_TRUE(twtest::activate(&w));
    email->show();
    email->setFocus();
    twtest::paste(QString(70000, QLatin1Char('e')));
    EXPECT_EQ(email->text().size(), storedmax);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "A class file keeps at most 65,535 characters in one text. "
                                   "4,465 characters were left out.");
    last->show();
    last->setFocus();
    twtest::type(QStringLiteral(u"Nguyễn"));
    EXPECT_EQ(last->text(), "Nguyn");
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// Typing on past a box's limit, then Tab and the next boxes, as a teacher types without looking:
// the keys past the limit are refused as a full box refuses them, without a note that would
// take the keys after them, and every later key reaches the box it was meant for.
TEST_F(TypedClassTexts, NoKeyIsLostPastTheRoomsLimit)
{
    frmclassinfo p;
    ASSERT_TRUE(twtest::activate(&p));
    p.room->clear();
    p.room->setFocus(Qt::TabFocusReason);
    twtest::type(QStringLiteral("Room 1234"));
    EXPECT_EQ(twtest::hint(), "This box holds at most 6 characters.");
    twtest::press(Qt::Key_Tab);
    twtest::type(QStringLiteral("P3"));
    twtest::press(Qt::Key_Tab);
    twtest::type(QStringLiteral("Ms. Ray"));
    EXPECT_EQ(p.room->text(), "Room 1");
    EXPECT_EQ(p.timed->text(), "P3");
    EXPECT_EQ(p.teacher->text(), "Ms. Ray");
    EXPECT_EQ(QApplication::focusWidget(), p.teacher);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TypedClassTexts, NoKeyIsLostPastTheWizardsDescription)
{
    frmWizard w;
    ASSERT_TRUE(twtest::activate(&w));
    while (w.page() < 2) {
        w.cmdNext->click();
    }
    ASSERT_EQ(QApplication::focusWidget(), w.description);
    twtest::type(QStringLiteral("Algebra I, third period, spring term"));
    twtest::press(Qt::Key_Return);  // Next
    ASSERT_EQ(w.page(), 3);
    ASSERT_EQ(QApplication::focusWidget(), w.school);
    twtest::type(QStringLiteral("Hill School of the Upper Valley District"));
    twtest::press(Qt::Key_Tab);
    twtest::type(QStringLiteral("Ms. Ray"));
    EXPECT_EQ(w.description->text(), "Algebra I, third period, sprin");
    EXPECT_EQ(w.school->text(), "Hill School of the Upper Valle");
    EXPECT_EQ(w.teacher->text(), "Ms. Ray");
    EXPECT_TRUE(boxes.shown.empty());
}

// A key the guard refused changed nothing: leaving afterwards asks no question.
TEST_F(TypedClassTexts, RefusedKeysAreNoChange)
{
    frmclassinfo p;
    ASSERT_TRUE(twtest::activate(&p));
    for (QLineEdit* box : {p.description, p.room, p.teacher}) {
        box->setFocus();
        twtest::type(QStringLiteral(u"ŁąŻ"));
    }
    p.room->setText(QStringLiteral("ABCDEF"));  // full: a key past it is refused as well
    p.room->setFocus();
    twtest::type(QStringLiteral("G"));
    EXPECT_EQ(p.room->text(), "ABCDEF");
    p.cancel->click();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(classes[2].changed, 0);
}

// Boxes of the class information portal and the new-class wizard with a limit of their own below what the file keeps, each
// with that limit as it stands when the teacher pastes.
struct OwnLimitBox {
    const char* name;
    bool wizard;  // else the class information portal
    const char* box;
    int limit;
    const char* other = nullptr;  // a box typed into first, that the limit depends on
    const char* othertext = nullptr;
};

void PrintTo(const OwnLimitBox& k, std::ostream* os) { *os << k.name; }

const OwnLimitBox ownlimits[] = {
    {"ClassDescription", false, "description", 30},
    {"ClassRoom", false, "room", 6},
    {"ClassTeacher", false, "teacher", 20},
    {"ClassTermEnd", false, "tempend", 15},
    {"WizardRoom", true, "room", 6},
    {"WizardLastName", true, "Lname", 29},
    {"WizardLastNameBesideAFirstName", true, "Lname", 27, "fname", "Ann"},
    {"WizardID", true, "id", 12},
    {"WizardParent", true, "ptname", 30},
    {"WizardState", true, "state", 2},
    {"WizardAddress", true, "address", 50},
};

class OwnLimits : public TypedClassTexts, public ::testing::WithParamInterface<OwnLimitBox> {};

TEST_P(OwnLimits, APastePastTheLimitKeepsItWithANote)
{
    const OwnLimitBox& k = GetParam();
    std::unique_ptr<QWidget> window;
    if (k.wizard) {
        window = std::make_unique<frmWizard>();
    } else {
        window = std::make_unique<frmclassinfo>();
    }
    window->show();
    auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(k.box));
    ASSERT_TRUE(box) << k.box;
    if (k.other) {
        QTest::keyClicks(window->findChild<QLineEdit*>(QString::fromLatin1(k.other)), QString::fromLatin1(k.othertext));
    }
    twtest::checkownlimit(box, k.limit, boxes);
}

INSTANTIATE_TEST_SUITE_P(Windows, OwnLimits, ::testing::ValuesIn(ownlimits),
                         [](const auto& info) { return std::string(info.param.name); });

// Should a text longer than the file keeps reach the class all the same, Save refuses it: the
// file on disk stays whole, the class stays changed, and closing the window still asks.
TEST_F(TypedClassTexts, SaveRefusesATextTheFileCannotKeep)
{
    emptytable();
    start();
    const std::string path = writeclass("L.TLK", twtest::smallclass());
    const std::string before = twtest::slurp(path);
    Form1* w = openfile(path);
    ASSERT_TRUE(w);
    const int slot = w->slot();
    classes[slot].students[2].comment.assign(maxtextbytes + 1, 'c');
    classes[slot].changed = -1;
    w->item("mnusave")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(
        QStringLiteral("File Error: A text of the student %1, %2 is longer than 65,535 characters")
            .arg(QString::fromStdString(classes[slot].students[2].lastname),
                 QString::fromStdString(classes[slot].students[2].firstname))))
        << boxes.shown[0].text.toStdString();
    EXPECT_EQ(classes[slot].changed, -1);
    EXPECT_EQ(twtest::slurp(path), before);
    boxes.answer(mb::Cancel);
    w->close();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[1].text.startsWith("Data has been changed. Save File?"));
    EXPECT_EQ(classes[slot].inuse, 10) << "the window stays open with its class";
}

}  // namespace
