// The print preview and the E-mail Portal go with their class: closed with it through the
// frame's File > Close, they never show, print or mail a closed class's pages, nor offer the
// students of a class opened into its place. A combined-classes preview goes with any of its
// classes.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

#include "analysis/frmmulti.h"
#include "app/programstart.h"
#include "mainwindow/fronttest.h"
#include "platform/listbox.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "tools/frmsendmail.h"
#include "uitest.h"

namespace {

using namespace tw;
using namespace twtest;

class CloseWithClass : public OneFrontTest {
protected:
    void SetUp() override
    {
        OneFrontTest::SetUp();
        installportals();
        record();
    }
    void TearDown() override
    {
        closeotherwindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OneFrontTest::TearDown();
        installportals();
    }

    // A small class whose students have addresses of the class's own domain.
    static ClassRec mailclass(const std::string& domain)
    {
        ClassRec c = smallclass();
        for (int s = 1; s <= c.nstudents; ++s) {
            c.students[static_cast<std::size_t>(s)].email = "s" + std::to_string(s) + "@" + domain;
        }
        return c;
    }

    // File > Close on the class window `caption`, brought to the front by the Window menu.
    void closebykeys(const QString& caption)
    {
        ASSERT_TRUE(activate(frame.get()));
        windowbykeys(caption);
        menukeys(Qt::Key_F, {Qt::Key_C});
        QApplication::processEvents();
    }

    static QStringList names(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) {
            out << box->itemText(i);
        }
        return out;
    }
};

// Print Student Records on BIG, a student renamed, Preview (and its E-Mail); File > Close on BIG
// answered No to the save question; NUM opened into the freed slot. Nothing of BIG stays open,
// and nothing offers NUM's students for BIG's report. With a subject typed in the E-mail Portal
// the portal asks first: No keeps BIG and every window open.
TEST_F(CloseWithClass, ThePreviewAndItsMailGoWithTheirClass)
{
    struct Case {
        const char* what;
        bool mail;     // the preview's E-Mail pressed
        bool subject;  // a subject typed in the E-mail Portal
    } cases[] = {
        {"the preview alone", false, false},
        {"the preview and its E-mail Portal", true, false},
        {"an E-mail Portal with a subject typed", true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        start();
        ASSERT_TRUE(activate(frame.get()));
        Form1* big = openfile(writeclass("BIG.TLK", mailclass("big.test")));
        ASSERT_TRUE(big);
        const int slot = big->slot();
        big->item("mnuVPrinter")->trigger();
        QApplication::processEvents();
        auto* portal = shownwindow<frmprintall>();
        ASSERT_TRUE(portal);
        ASSERT_TRUE(activate(portal));
        portal->lstName->setFocus(Qt::TabFocusReason);
        portal->lstName->setCurrentItem(portal->lstName->topLevelItem(0));
        QTest::keyClick(portal->lstName, Qt::Key_Space);
        {
            ScriptedModal prompt(uitest::continueprompt());
            portal->preview->click();
        }
        QPointer<frmprintpre> preview = openpreview();
        ASSERT_TRUE(preview);
        for (int s = 1; s <= classes[slot].nstudents; ++s) {
            if (classes[slot].students[static_cast<std::size_t>(s)].id == "200") {
                classes[slot].students[static_cast<std::size_t>(s)].lastname = "Thrown";  // Adams, Bob
            }
        }
        classes[slot].changed = -1;
        QPointer<frmSendMail> mail;
        if (k.mail) {
            preview->findChild<QAction*>("eight")->trigger();
            mail = openfrmsendmail();
            ASSERT_TRUE(mail);
            EXPECT_TRUE(names(mail->findChild<QComboBox*>("Combo1")).join('|').contains("Thrown, Bob"));
            if (k.subject) {
                ASSERT_TRUE(activate(mail));
                auto* subject = mail->findChild<QLineEdit*>("txtSubject");
                subject->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(subject, "Marks");
                // No: the portal keeps its subject, and BIG stays open with every window.
                boxes.answer(mb::No);
                closebykeys("BIG.TLK");
                EXPECT_EQ(classes[slot].inuse, 10) << "BIG closed over the typed subject";
                EXPECT_TRUE(mail && mail->isVisible());
                EXPECT_TRUE(preview && preview->isVisible());
                ASSERT_FALSE(boxes.shown.empty());
                EXPECT_EQ(boxes.shown.back().text, "Data has been changed. Are you sure you want to CANCEL?");
                boxes.answer(mb::Yes);  // drop the subject
            }
        }
        boxes.answer(mb::No);  // "Data has been changed. Save File?"
        closebykeys("BIG.TLK");
        EXPECT_EQ(classes[slot].inuse, 0) << "BIG stayed open";
        EXPECT_FALSE(preview) << "the preview outlived its class";
        EXPECT_FALSE(mail) << "the E-mail Portal outlived its class";
        EXPECT_EQ(shownwindow<frmprintall>(), nullptr);
        EXPECT_EQ(openpreview(), nullptr);

        Form1* num = openfile(writeclass("NUM.TLK", mailclass("num.test")));
        ASSERT_TRUE(num);
        EXPECT_EQ(num->slot(), slot);
        EXPECT_EQ(openpreview(), nullptr);
        EXPECT_EQ(openfrmsendmail(), nullptr);
        EXPECT_EQ(shownwindow<frmSendMail>(), nullptr);
        frame.reset();
        boxes.shown.clear();
        boxes.answers.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A preview over two classes closes when either of them closes; the other stays open.
TEST_F(CloseWithClass, ACombinedPreviewGoesWithAnyOfItsClasses)
{
    for (const char* closed : {"A.TLK", "B.TLK"}) {
        SCOPED_TRACE(closed);
        const std::vector<Form1*> windows = openclasses({mailclass("a.test"), mailclass("b.test")});
        ASSERT_TRUE(windows[0] && windows[1]);
        const int other = QString(closed) == "A.TLK" ? windows[1]->slot() : windows[0]->slot();
        openportal("frmmulti");
        frmmulti* w = openedfrmmulti();
        ASSERT_TRUE(w);
        frmmulti::tick(w->Listfiles, 0, true);
        frmmulti::tick(w->Listfiles, 1, true);
        for (int p = 1; p <= 2; ++p) {
            for (ListBox* l : {w->List1[p], w->List2[p]}) {
                for (int i = 0; i < l->ListCount(); ++i) {
                    frmmulti::tick(l, i, true);
                }
            }
        }
        w->grades->click();
        {
            ScriptedModal prompt(uitest::continueprompt());
            w->preview->click();
        }
        QPointer<frmprintpre> preview = openpreview();
        ASSERT_TRUE(preview);
        ASSERT_EQ(preview->run()->snap.reportcode, 30);
        closebykeys(closed);
        EXPECT_FALSE(preview) << "the combined preview outlived " << closed;
        EXPECT_EQ(classes[other].inuse, 10);
        if (frmmulti* m = openedfrmmulti()) {
            m->close();
        }
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
