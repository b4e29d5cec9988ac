// The Transfer Grade Between Classes portal left open while its class window changes the titles:
// its list shows the titles as they are now before it comes back, the choice stays on its title,
// and the title clicked as the portal comes forward is the one put on the clipboard.
#include <QPointer>
#include <functional>

#include "platform/clipboard.h"
#include "platform/listbox.h"
#include "records/frmdgrade.h"
#include "records/install.h"
#include "support/classcommands.h"
#include "support/entryclicks.h"
#include "mainwindow/windowtest.h"

namespace {

using namespace tw;
using namespace twtest;

class TransferFollows : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        for (const char* n : {"frmdGrade", "frmEmarks"}) {
            openers.insert(n);
        }
        Clipboard::Clear();
    }

    static ClassRec three()
    {
        ClassRec c = makeclass(3, 3, 0, 0, 0);
        const char* titles[] = {"Quiz 1", "Lab 2", "Test 3"};
        const char* codes[] = {"Q1", "L2", "T3"};
        for (int t = 1; t <= 3; ++t) {
            c.titles[static_cast<std::size_t>(t)].title = titles[t - 1];
            c.titles[static_cast<std::size_t>(t)].code = codes[t - 1];
            for (int s = 1; s <= 3; ++s) {
                c.students[static_cast<std::size_t>(s)].grades[static_cast<std::size_t>(t)] =
                    std::to_string(10 * t + s);
            }
        }
        return c;
    }
};

// Each change behind the portal, with Test 3 chosen: the list follows at once, the choice stays
// on Test 3, and a click on the entry shown as the target transfers that title and its marks.
TEST_F(TransferFollows, TheTitleClickedBehindAChangeIsTheTitleTransferred)
{
    struct Case {
        const char* what;
        std::function<void(Form1*)> change;
        std::vector<QString> listed;  // the entries' titles after the change
        const char* chosen;           // where the choice stands after it
        const char* target;           // the title clicked
        const char* block;            // the clipboard's block begins so
    };
    const Case cases[] = {
        {"Quiz 1 deleted", [this](Form1* w) { deletegrade(w, boxes, "Quiz 1"); },
         {"Lab 2\tL2", "Test 3\tT3"}, "Test 3", "Lab 2", "8z\rLab 2\rL2\r"},
        {"Lab 2 moved up", [](Form1* w) { movegrade(w, "Lab 2", 1); },
         {"Lab 2\tL2", "Quiz 1\tQ1", "Test 3\tT3"}, "Test 3", "Lab 2", "8z\rLab 2\rL2\r"},
        {"Test 3 moved to the top", [](Form1* w) { movegrade(w, "Test 3", 2); },
         {"Test 3\tT3", "Quiz 1\tQ1", "Lab 2\tL2"}, "Test 3", "Quiz 1", "8z\rQuiz 1\rQ1\r"},
        {"Quiz 1 renamed", [](Form1* w) { editgrade(w, "Quiz 1", "Title", "Quiz One"); },
         {"Quiz One\tQ1", "Lab 2\tL2", "Test 3\tT3"}, "Test 3", "Quiz One", "8z\rQuiz One\rQ1\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        Form1* w = openfile(writeclass("A.TLK", three()));
        ASSERT_TRUE(w);
        w->command("mnuTransfergrade");
        QPointer<frmdGrade> t = frame->findChild<frmdGrade*>();
        ASSERT_TRUE(t);
        t->List1->setCurrentRow(2);  // Test 3
        ASSERT_TRUE(activate(frame.get()));
        c.change(w);
        QApplication::processEvents();

        // Behind, before any click.
        ASSERT_TRUE(t);
        EXPECT_EQ(entries(t->List1), c.listed);
        EXPECT_EQ(t->List1->currentRow(), entryof(t->List1, QString::fromLatin1(c.chosen)));

        // Brought forward by a click on the target's entry, then Transfer.
        ASSERT_TRUE(clickentry(t, t->List1, QString::fromLatin1(c.target)));
        boxes.answer(mb::OK);
        t->transfer->click();
        EXPECT_EQ(texts().back(), QStringLiteral("Transfer %1 to the clipboard? (The Grade will still remain in the "
                                                 "current class.)")
                                      .arg(QString::fromLatin1(c.target)));
        EXPECT_TRUE(Clipboard::GetText().startsWith(QString::fromLatin1(c.block))) << Clipboard::GetText().toStdString();
        Clipboard::Clear();
        boxes.shown.clear();
        closeotherwindows();
        frame.reset();
    }
}

}  // namespace
