// E-mailing a previewed page of the combined-classes report: the e-mail portal offers the
// student of the page mailed, by the display mode, with the address as stored, reads the text of
// that student, keeps the two together whatever page the preview shows next, and removes the
// user's temporary file when it closes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "analysis/frmmulti.h"
#include "analysis/install.h"
#include "core/globals.h"
#include "core/marks.h"
#include "mainwindow/portals.h"
#include "platform/files.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "reportengine/reporttest.h"
#include "reportui/frmprintpre.h"
#include "reportui/install.h"
#include "support/tempdir.h"
#include "tools/frmsendmail.h"
#include "tools/install.h"

using namespace tw;

namespace {

// The files in the folder of the user's temporary file: the file itself and anything beside it.
int leftovers(const std::string& folder)
{
    return static_cast<int>(QDir(QString::fromStdString(folder))
                                .entryList(QDir::Files | QDir::Hidden | QDir::System)
                                .size());
}

// Two classes sharing three students (IDs in other letter cases in the second), e-mail
// addresses with blanks around them.
void putclasses()
{
    emptytable();
    letternames();
    for (int slot = 1; slot <= 2; ++slot) {
        ClassRec c = twtest::makeclass(3, 2, 0, 1, 0, static_cast<unsigned>(slot));
        const char* last[] = {"", "Abbot", "Baker", "Cole"};
        const char* ids[] = {"", "a1", "b2", "c3"};
        for (int i = 1; i <= 3; ++i) {
            StudentRec& s = c.students[static_cast<std::size_t>(i)];
            s.lastname = last[i];
            s.firstname = "Ann";
            s.id = slot == 1 ? ids[i] : QString(ids[i]).toUpper().toStdString();
            s.email = " " + std::string(last[i]) + "@home.example ";
        }
        c.filepath = "/data/Class" + std::to_string(slot) + ".TLK";
        c.inuse = 10;
        classes[static_cast<std::size_t>(slot)] = c;
    }
    curclass = 1;
}

template <class W>
W* child(QWidget* w, const char* name)
{
    W* c = w->findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The combined report of both classes through the portal, shown in the preview.
frmprintpre* preview()
{
    openportal("frmmulti");
    frmmulti* w = openedfrmmulti();
    frmmulti::tick(w->Listfiles, 0, true);
    frmmulti::tick(w->Listfiles, 1, true);
    for (int k = 1; k <= 2; ++k) {
        for (int i = 0; i < w->List1[k]->ListCount(); ++i) {
            frmmulti::tick(w->List1[k], i, true);
        }
    }
    w->grades->click();
    w->teachname->click();
    ScriptedModal prompt([](QDialog& d) {
        if (auto* b = d.findChild<QPushButton*>("continue")) {
            b->click();
        }
    });
    w->preview->click();
    return openpreview();
}

class CombinedMail : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        installanalysisportals();
        installreportuiportals();
        installtoolsportals();
        mailfrom = "teacher@school.example";
        mailserver = "127.0.0.1";
        putclasses();
        tempfolder = parentdir(makeprivatetempfile());
        ASSERT_TRUE(direxists(tempfolder));
        before = leftovers(tempfolder);
    }
    void TearDown() override
    {
        if (frmSendMail* f = openfrmsendmail()) {
            f->close();
        }
        if (frmprintpre* p = openpreview()) {
            p->close();
        }
        if (frmmulti* w = openedfrmmulti()) {
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        filename.clear();
        EXPECT_EQ(leftovers(tempfolder), before);
    }
    ScriptedMsgBox boxes;
    std::string tempfolder;
    int before = 0;
};

}  // namespace

TEST_F(CombinedMail, ThePortalAddressesTheStudentOfItsMessage)
{
    struct Case {
        Integer nameid;
        const char* shown;
    } cases[] = {
        {57, "Baker, Ann"}, {68, "Baker, Ann b2"}, {73, "b2"}, {82, "Baker, Ann b2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nameid);
        nameid = k.nameid;
        frmprintpre* p = preview();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->pages(), 3);
        p->toolclick("five");  // page 2: Baker
        p->toolclick("eight");
        frmSendMail* f = openfrmsendmail();
        ASSERT_NE(f, nullptr);
        auto* combo = child<QComboBox>(f, "Combo1");
        ASSERT_EQ(combo->count(), 1);
        EXPECT_EQ(combo->itemText(0), k.shown);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), " Baker@home.example ");
        // The message is Baker's report alone.
        const QString text = child<QTextEdit>(f, "txtMessage")->toPlainText();
        EXPECT_TRUE(text.contains(k.nameid == 73 ? "Report for b2" : "Report for Baker, Ann")) << text.toStdString();
        EXPECT_FALSE(text.contains("Abbot")) << text.toStdString();
        EXPECT_FALSE(text.contains("=====")) << text.toStdString();
        EXPECT_EQ(leftovers(tempfolder), before + 1);
        // The preview moved on: the one name still stands for the student of the message, and
        // choosing it gives that student's address, trimmed; never the page's student's.
        p->toolclick("six");
        QEvent activate(QEvent::WindowActivate);  // back in front
        QCoreApplication::sendEvent(f, &activate);
        ASSERT_EQ(combo->count(), 1);
        EXPECT_EQ(combo->itemText(0), k.shown);
        f->Combo1_Click(0);
        EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), "Baker@home.example");
        // E-Mail on that page: the portal takes Cole's report, and Cole alone.
        p->toolclick("eight");
        ASSERT_EQ(openfrmsendmail(), f);
        ASSERT_EQ(combo->count(), 1);
        EXPECT_EQ(combo->itemText(0), QString(k.shown).replace("Baker", "Cole").replace("b2", "c3"));
        EXPECT_EQ(child<QLineEdit>(f, "txtRecipient")->text(), " Cole@home.example ");
        const QString cole = child<QTextEdit>(f, "txtMessage")->toPlainText();
        EXPECT_TRUE(cole.contains(k.nameid == 73 ? "Report for c3" : "Report for Cole, Ann")) << cole.toStdString();
        EXPECT_FALSE(cole.contains("Baker")) << cole.toStdString();
        EXPECT_EQ(leftovers(tempfolder), before + 1);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(leftovers(tempfolder), before);  // gone with the portal
        p->close();
        openedfrmmulti()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CombinedMail, AReportHandedOverWhileThePortalIsOpenGoesWithIt)
{
    nameid = 68;
    frmprintpre* p = preview();
    ASSERT_NE(p, nullptr);
    p->toolclick("eight");
    ASSERT_NE(openfrmsendmail(), nullptr);
    const QString first = child<QTextEdit>(openfrmsendmail(), "txtMessage")->toPlainText();
    p->toolclick("five");
    p->toolclick("eight");  // the open portal comes forward with the new page's report
    const QString second = child<QTextEdit>(openfrmsendmail(), "txtMessage")->toPlainText();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second.contains("Report for Baker, Ann")) << second.toStdString();
    // The user's one temporary file, now with the second text: never a file per hand-over.
    EXPECT_EQ(leftovers(tempfolder), before + 1);
    EXPECT_NE(twtest::slurp(filename).find("Report for Baker, Ann"), std::string::npos);
    openfrmsendmail()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(leftovers(tempfolder), before);
}

TEST_F(CombinedMail, AClassOpenedByNameMeanwhileIsNeverRemoved)
{
    nameid = 68;
    frmprintpre* p = preview();
    ASSERT_NE(p, nullptr);
    p->toolclick("eight");
    ASSERT_NE(openfrmsendmail(), nullptr);
    // A recent class opened while the portal is open names its file in the same hand-over value.
    twtest::TempDir dir;
    const std::string cls = dir.file("Keep.TLK");
    twtest::spit(cls, "tk8 a class");
    filename = cls;
    openfrmsendmail()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(twtest::slurp(cls), "tk8 a class");
    EXPECT_EQ(leftovers(tempfolder), before);
}
