// The one way out of every portal: Escape, the close box and Cancel ask the window's one
// question, a No keeps the window with what was typed, and the window's tidying runs on every
// way out, Exit included, and never while the window stays.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "platform/portal.h"
#include "support/keyboard.h"
#include "support/wayout.h"

namespace {

using namespace tw;
using namespace twtest;

const QString question = "Data has been entered. Are you sure you want to CANCEL?";

// A window with a box, asking before typed text is dropped, and counting its tidying.
class Asking : public PortalDialog {
public:
    Asking()
    {
        box = new QLineEdit(this);
        cancel = new QPushButton("&Cancel", this);
        exit = new QPushButton("E&xit", this);
        cancel->setAutoDefault(false);
        exit->setAutoDefault(false);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(box);
        lay->addWidget(cancel);
        lay->addWidget(exit);
        connect(cancel, &QPushButton::clicked, this, &Asking::reject);
        connect(exit, &QPushButton::clicked, this, &Asking::accept);
    }
    void done(int r) override
    {
        ++tidied;
        PortalDialog::done(r);
    }
    QLineEdit* box;
    QPushButton* cancel;
    QPushButton* exit;
    int tidied = 0;

protected:
    bool mayleave() override
    {
        return box->text().isEmpty() || MsgBox(question, mb::YesNo, "CANCEL") == mb::Yes;
    }
};

const Way ways[] = {Way::cancel, Way::escape, Way::closebox};

TEST(PortalDialog, EveryWayOutAsksTheSameAndANoKeepsWhatWasTyped)
{
    for (Way way : ways) {
        SCOPED_TRACE(wayname(way));
        ScriptedMsgBox boxes;
        Asking w;
        ASSERT_TRUE(activate(&w));
        w.box->setFocus();
        type("kept");
        nothenyes(&w, way, w.cancel, boxes, {question, mb::YesNo, "CANCEL"}, [&] { return w.box->text(); });
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(w.tidied, 1) << "tidied while the window stayed, or not at all";
    }
}

// Nothing typed: nothing asked, whichever way; Exit never asks and tidies too.
TEST(PortalDialog, NothingToLoseAsksNothing)
{
    for (Way way : ways) {
        SCOPED_TRACE(wayname(way));
        ScriptedMsgBox boxes;
        Asking w;
        ASSERT_TRUE(activate(&w));
        leave(&w, way, w.cancel);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.tidied, 1);
    }
    ScriptedMsgBox boxes;
    Asking w;
    ASSERT_TRUE(activate(&w));
    w.box->setFocus();
    type("stored");
    QTest::mouseClick(w.exit, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.tidied, 1);
}

// A window that deletes itself on closing is deleted by Escape as by the close box, after its
// question and its tidying; a No keeps it.
TEST(PortalDialog, AWindowDeletedOnCloseGoesOnlyWhenTheTeacherAgrees)
{
    for (Way way : ways) {
        SCOPED_TRACE(wayname(way));
        ScriptedMsgBox boxes;
        QPointer<Asking> w = new Asking;
        w->setAttribute(Qt::WA_DeleteOnClose);
        ASSERT_TRUE(activate(w));
        w->box->setFocus();
        type("x");
        boxes.answer(mb::No);
        leave(w, way, w->cancel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        boxes.answer(mb::Yes);
        leave(w, way, w->cancel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w);
        EXPECT_EQ(boxes.shown.size(), 2u);
    }
}

// A hidden window closed by the program that owns it asks nothing, and tidies.
TEST(PortalDialog, AHiddenWindowClosesWithoutAQuestion)
{
    ScriptedMsgBox boxes;
    Asking w;
    w.box->setText("typed");
    w.show();
    w.hide();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(w.tidied, 1);
}

// A modal window that the script leaves open is closed as by its close box: its question is
// asked, and the modal showing ends whatever the answer, as a loop waiting on the window would
// have gone on only after it closed.
TEST(PortalDialog, AScriptedModalLeftOpenIsClosedAfterItsQuestion)
{
    ScriptedMsgBox boxes;
    boxes.answer(mb::No);  // stay: the modal showing ends all the same
    Asking w;
    ScriptedModal modal([](QDialog& d) { static_cast<Asking&>(d).box->setText("typed"); });
    EXPECT_EQ(showmodal(w), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, question);
}

}  // namespace
