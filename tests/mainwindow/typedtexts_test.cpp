// The class information portal and the new-class wizard keep what the class file holds: a
// character windows-1252 lacks is refused as it is typed, with a note, and a box without a
// limit of its own takes no more than the file keeps.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "mainwindow/frmclassinfo.h"
#include "mainwindow/frmwizard.h"
#include "mainwindow/termdate.h"
#include "platform/textguard.h"
#include "support/typeletters.h"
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
    p.show();
    p.school->clear();
    twtest::typeletters(p.school, QStringLiteral(u"Szkoła Łąka"));
    twtest::typeletters(p.start->text(), QStringLiteral(u"1 września"));
    EXPECT_EQ(p.school->text(), "Szkoa ka");
    EXPECT_EQ(p.start->text()->text(), "1 wrzenia");
    ASSERT_EQ(boxes.shown.size(), 4u);  // one note for each refused key
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral(u"\"ł\"")));
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    p.exit->click();
    EXPECT_EQ(classes[2].school, "Szkoa ka");  // as the box showed it, without "?"
}

TEST_F(TypedClassTexts, WizardBoxesAreGuarded)
{
    frmWizard w;
    auto* email = w.findChild<QLineEdit*>(QStringLiteral("email"));
    auto* last = w.findChild<QLineEdit*>(QStringLiteral("Lname"));
    ASSERT_TRUE(email && last);
    w.show();
    email->show();
    QGuiApplication::clipboard()->setText(QString(70000, QLatin1Char('e')));
    email->setFocus();
    QTest::keyClick(email, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(email->text().size(), storedmax);
    twtest::typeletters(last, QStringLiteral(u"Nguyễn"));
    EXPECT_EQ(last->text(), "Nguyn");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("4,465 characters were left out")));
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral(u"\"ễ\"")));
}

}  // namespace
