// One writer of the current class: the class of the window in front. A walk over the frame and
// the windows of the class window's own menus (class information, password, wizard, text file
// portal, transfer, minimising and the Window menu), and after every step the class in front is
// current and a grid double-click, Add Student and Ctrl+S act on it. A command of a class window
// brings its class to the front before it runs, and works on that class.
#include <QFile>
#include <QLineEdit>
#include <functional>

#include "core/classscope.h"
#include "mainwindow/frmclassinfo.h"
#include "mainwindow/frmpassword.h"
#include "mainwindow/frmwizard.h"
#include "mainwindow/install.h"
#include "fronttest.h"

namespace {

using namespace tw;
using namespace twtest;

ClassRec classof(const std::string& first)
{
    ClassRec c = smallclass();
    c.students[1].lastname = first;  // tells the classes apart in their files
    return c;
}

class OneClassTest : public OneFrontTest {
protected:
    void SetUp() override
    {
        OneFrontTest::SetUp();
        installmainwindowportals();
        for (const char* n : {"frmWizard", "frmclassinfo", "frmpassword", "frmtxt", "printerfont",
                              "printersetup", "frmEmarks"}) {
            openers.insert(n);
        }
    }
    void TearDown() override
    {
        hooks.passwordportal = nullptr;
        OneFrontTest::TearDown();
    }
};

TEST_F(OneClassTest, WalkOverTheFrameAndItsWindows)
{
    start();
    ASSERT_TRUE(activate(frame.get()));
    const std::string apath = writeclass("A.TLK", classof("Abel"));
    const std::string bpath = writeclass("B.TLK", classof("Bode"));
    ASSERT_TRUE(openfile(apath));
    ASSERT_TRUE(openfile(bpath));
    Form1* a = windowof("A.TLK");
    Form1* b = windowof("B.TLK");
    ASSERT_TRUE(a && b);
    actsonfront("A and B opened");
    EXPECT_EQ(frame->front(), b);

    windowbykeys("A.TLK");
    actsonfront("Window > A");
    EXPECT_EQ(frame->front(), a);

    // B's toolbar, A in front: B comes to the front and its command works on B.
    opened.clear();
    b->button("Student")->trigger();
    openedon("frmAdd", b->slot());
    actsonfront("B's Add Student button with A in front");
    EXPECT_EQ(frame->front(), b);

    // Class Information of B: a room typed and kept.
    ScriptedModal info([&](QDialog& d) {
        auto* p = qobject_cast<frmclassinfo*>(&d);
        ASSERT_TRUE(p);
        ASSERT_TRUE(activate(p));
        p->room->setFocus(Qt::TabFocusReason);
        p->room->selectAll();
        typekeys("R9");
        pressaccess(Qt::Key_X);
    });
    menukeys(Qt::Key_F, {Qt::Key_I});
    ASSERT_TRUE(activate(frame.get()));
    EXPECT_EQ(classes[b->slot()].room, "R9");
    EXPECT_EQ(classes[a->slot()].room, readback(apath).room);
    actsonfront("Class Information of B");

    // A password entered on B.
    ScriptedModal password([&](QDialog& d) {
        auto* p = qobject_cast<frmpassword*>(&d);
        ASSERT_TRUE(p);
        ASSERT_TRUE(activate(p));
        typekeys("owl");
        pressaccess(Qt::Key_O);
        typekeys("owl");
        pressaccess(Qt::Key_O);
    });
    menukeys(Qt::Key_F, {Qt::Key_W, Qt::Key_R});
    ASSERT_TRUE(activate(frame.get()));
    EXPECT_EQ(readback(bpath).passflag, 1);
    EXPECT_EQ(readback(apath).passflag, 0);
    actsonfront("password on B");

    // B made an icon: A, the next class shown, comes to the front.
    b->subwindow()->showMinimized();
    actsonfront("B minimised");
    EXPECT_EQ(frame->front(), a);

    // B chosen from the Window menu comes back from its icon.
    windowbykeys("B.TLK");
    actsonfront("Window > B, an icon");
    EXPECT_EQ(frame->front(), b);

    // A new class by the wizard, saved as C.TLK.
    const std::string cpath = data.file("C.TLK");
    dialogs.files.push_back(QString::fromStdString(cpath));
    ScriptedModal wizard([&](QDialog& d) {
        auto* w = qobject_cast<frmWizard*>(&d);
        ASSERT_TRUE(w);
        while (w->page() < 4) {
            w->cmdNext->click();
        }
        w->Lname->setText("Cole");
        w->fname->setText("Cy");
        w->id->setText("100");
        while (w->page() < 8) {
            const int page = w->page();
            w->cmdNext->click();
            ASSERT_NE(w->page(), page);
        }
        w->cmdNext->click();
    });
    menukeys(Qt::Key_F, {Qt::Key_N, Qt::Key_W});
    Form1* c = windowof("C.TLK");
    ASSERT_TRUE(c);
    EXPECT_EQ(classes[c->slot()].students[1].lastname, "Cole");
    EXPECT_EQ(classes[b->slot()].nstudents, 3);
    actsonfront("a new class by the wizard");
    EXPECT_EQ(frame->front(), c);

    // The names of A written through the text file portal, with B and C open.
    windowbykeys("A.TLK");
    actsonfront("Window > A again");
    const std::string names = data.file("names.txt");
    ScriptedModal layout([&](QDialog& d) { click(d, "continue"); });
    dialogs.files.push_back(QString::fromStdString(names));
    menukeys(Qt::Key_F, {Qt::Key_V, Qt::Key_Return});  // Save Text, its first item: Names and ID's
    QFile file(QString::fromStdString(names));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("Abel")) << text.toStdString();
    EXPECT_FALSE(text.contains("Bode"));
    ASSERT_TRUE(activate(frame.get()));
    actsonfront("names of A exported");

    // A's roster transferred to a new class, never saved.
    boxes.answer(mb::OK);
    menukeys(Qt::Key_F, {Qt::Key_T});
    Form1* fresh = frame->front();
    ASSERT_TRUE(fresh && fresh != a && fresh != b && fresh != c);
    EXPECT_EQ(classes[fresh->slot()].students[1].lastname, classes[a->slot()].students[1].lastname);
    actsonfront("A's roster transferred");

    // The new class closed: the one before it comes to the front.
    menukeys(Qt::Key_F, {Qt::Key_C});
    actsonfront("the transferred class closed");
    EXPECT_EQ(frame->front(), a);

    menukeys(Qt::Key_F, {Qt::Key_X});
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(inuse(), 0);
}

// Every way a class window runs a command brings its class to the front first and works on it,
// whichever class was in front before.
TEST_F(OneClassTest, ACommandOfAClassWindowBehindBringsItsClassToTheFront)
{
    struct Case {
        const char* name;
        std::function<void(Form1* behind)> run;
        const char* portal;
    };
    const Case cases[] = {
        {"the toolbar's Student button", [](Form1* w) { w->button("Student")->trigger(); }, "frmAdd"},
        {"the menu item Add Student", [](Form1* w) { w->item("mnuAdd")->trigger(); }, "frmAdd"},
        {"the menu item Edit", [](Form1* w) { w->item("mnuEdit")->trigger(); }, "frmEdit"},
        {"the toolbar's Roster button", [](Form1* w) { w->button("Roster")->trigger(); }, "frmEdit"},
    };
    const std::vector<Form1*> open = openclasses({classof("Abel"), classof("Bode")});
    Form1* a = open[0];
    Form1* b = open[1];
    ASSERT_TRUE(a && b);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        windowbykeys("B.TLK");
        ASSERT_EQ(frame->front(), b);
        opened.clear();
        k.run(a);
        openedon(k.portal, a->slot());
        EXPECT_EQ(frame->front(), a) << "A's command left B in front";
        EXPECT_EQ(curclass, a->slot());
        EXPECT_EQ(frame->mdiarea()->activeSubWindow(), a->subwindow());
        EXPECT_EQ(frame->shownmenus(), a->menus());
    }
}

// Minimised class windows follow the same rule.
TEST_F(OneClassTest, AnIconIsNotInFrontWhileAClassWindowShows)
{
    const std::vector<Form1*> open = openclasses({classof("Abel"), classof("Bode"), classof("Cato")});
    Form1* a = open[0];
    Form1* b = open[1];
    Form1* c = open[2];
    ASSERT_TRUE(a && b && c);
    // The front made an icon, twice: each time the class shown last before it comes forward.
    c->subwindow()->showMinimized();
    actsonfront("C minimised");
    EXPECT_EQ(frame->front(), b);
    b->subwindow()->showMinimized();
    actsonfront("B minimised");
    EXPECT_EQ(frame->front(), a);
    // An icon chosen from the Window menu, by keys and by its entry, shows again in front.
    windowbykeys("C.TLK");
    actsonfront("Window > C");
    EXPECT_EQ(frame->front(), c);
    EXPECT_TRUE(b->subwindow()->isMinimized()) << "only the class chosen comes back";
    windowbykeys("B.TLK");
    actsonfront("Window > B");
    EXPECT_EQ(frame->front(), b);
    // A class behind made an icon changes nothing in front.
    a->subwindow()->showMinimized();
    actsonfront("A minimised behind");
    EXPECT_EQ(frame->front(), b);
}

}  // namespace
