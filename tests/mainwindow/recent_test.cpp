// The recent-file list: its order, its captions and the menus of the frame and class windows.
#include "support/keyboard.h"
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

using List = std::array<std::string, 5>;

List current()
{
    return {recentfiles[0], recentfiles[1], recentfiles[2], recentfiles[3], recentfiles[4]};
}

void setlist(const List& l)
{
    for (int i = 0; i < 5; ++i) {
        recentfiles[i] = l[i];
    }
    recentfiles[5].clear();
}

struct AddCase {
    const char* name;
    List before;
    std::string path;
    List after;
};

TEST(RecentFiles, AddPutsTheFileOnTop)
{
    const AddCase cases[] = {
        {"entry 3 moves to the top", {"/a", "/b", "/c", "/d", "/e"}, "/d", {"/d", "/a", "/b", "/c", "/e"}},
        {"a sixth file drops the oldest", {"/a", "/b", "/c", "/d", "/e"}, "/f", {"/f", "/a", "/b", "/c", "/d"}},
        {"the top stays the top", {"/a", "/b", "", "", ""}, "/a", {"/a", "/b", "", "", ""}},
        {"blanks around it do not count", {"/a", " /b ", "", "", ""}, "  /b", {"/b", "/a", "", "", ""}},
        // Linux file names differ by case: both are kept.
        {"letter case is kept", {"/x/A.TLK", "", "", "", ""}, "/x/a.tlk", {"/x/a.tlk", "/x/A.TLK", "", "", ""}},
        {"into an empty list", {"", "", "", "", ""}, "/a", {"/a", "", "", "", ""}},
        {"a duplicate: the last match moves", {"/a", "/b", "/a", "", ""}, "/a", {"/a", "/a", "/b", "", ""}}};
    for (const AddCase& k : cases) {
        setlist(k.before);
        curclass = 1;
        classes[1].filepath = k.path;
        mruadd();
        EXPECT_EQ(current(), k.after) << k.name;
    }
    classes[1].filepath.clear();
}

TEST(RecentFiles, UpdateTakesTheFileOut)
{
    setlist({"/a", "/b", "/c", "/d", "/e"});
    filename = "/b";
    mruupdate();
    EXPECT_EQ(current(), (List{"/a", "/c", "/d", "/e", ""}));
    filename = "/zzz";
    mruupdate();
    EXPECT_EQ(current(), (List{"/a", "/c", "/d", "/e", ""}));
    filename = " /e ";
    mruupdate();
    EXPECT_EQ(current(), (List{"/a", "/c", "/d", "", ""}));
}

TEST(RecentFiles, Captions)
{
    const std::pair<std::string, QString> cases[] = {
        // The digit is the access key; every "&" of the path is shown as one.
        {"/home/teacher/data/tallwick/Sample8.TLK", "&1. /home/ ... /Sample8.TLK"},
        {"/12345678901234.TLK", "&1. /12345678901234.TLK"},        // 20 characters: whole
        {"/data/Algebra One.TLK", "&1. /data/Algebra One.TLK"},     // 21, one folder: nothing to cut
        {"/a/very long name of a class file.TLK", "&1. /a/very long name of a class file.TLK"},
        {"/home/t/R&D/Physics.TLK", "&1. /home/ ... /Physics.TLK"},
        {"/home/R&D classes/x.TLK", "&1. /home/ ... /x.TLK"},
        {"/srv/A&B/very/deep/x.TLK", "&1. /srv/ ... /x.TLK"},
        {"/home/teacher/R&D.TLK", "&1. /home/ ... /R&&D.TLK"}};   // "&" shown, not an access key
    for (const auto& [path, caption] : cases) {
        recentfiles[0] = path;
        EXPECT_EQ(recentcaption(0), caption) << path;
    }
    recentfiles[3] = "/b.TLK";
    EXPECT_EQ(recentcaption(3), "&4. /b.TLK");
    setlist({"", "", "", "", ""});
}

TEST_F(WindowTest, RecentMenusOfTheFrameAndEveryClassWindowMatchTheList)
{
    std::string a = writeclass("A.TLK", twtest::smallclass());
    std::string b = writeclass("B.TLK", twtest::smallclass());
    SaveSetting(appname, "FileUsed", "File0", QString::fromStdString(b));
    SaveSetting(appname, "FileUsed", "File1", QString::fromStdString(a));
    start();
    EXPECT_TRUE(frame->mnuFileList[0]->isVisible());
    EXPECT_TRUE(frame->mnuFileList[1]->isVisible());
    EXPECT_FALSE(frame->mnuFileList[2]->isVisible());
    EXPECT_EQ(frame->mnuFileList[0]->text(), recentcaption(0));
    // A recent item of the frame opens that file.
    frame->mnuFileList[1]->trigger();
    ASSERT_TRUE(classwin[0]);
    EXPECT_EQ(classes[1].filepath, a);
    EXPECT_EQ(current(), (List{a, b, "", "", ""}));
    // And one of a class window.
    classwin[0]->mnuFileList[1]->trigger();
    ASSERT_TRUE(classwin[1]);
    EXPECT_EQ(classes[2].filepath, b);
    EXPECT_EQ(current(), (List{b, a, "", "", ""}));
    for (int i = 0; i < 5; ++i) {
        for (QAction* item : {frame->mnuFileList[i], classwin[0]->mnuFileList[i], classwin[1]->mnuFileList[i]}) {
            EXPECT_EQ(item->isVisible(), i < 2) << i;
            if (i < 2) {
                EXPECT_EQ(item->text(), recentcaption(i)) << i;
            }
        }
    }
    // Written back at exit in that order.
    frame->close();
    EXPECT_EQ(GetSetting(appname, "FileUsed", "File0").toStdString(), b);
    EXPECT_EQ(GetSetting(appname, "FileUsed", "File1").toStdString(), a);
}

// The recent items answer their digits in the open File menu, of the frame and of a class window,
// and show the caption without the access key's mark.
TEST_F(WindowTest, RecentItemsAnswerTheirDigits)
{
    std::string a = writeclass("A.TLK", twtest::smallclass());
    std::string b = writeclass("B.TLK", twtest::smallclass());
    std::string c = writeclass("C.TLK", twtest::smallclass());
    SaveSetting(appname, "FileUsed", "File0", QString::fromStdString(a));
    SaveSetting(appname, "FileUsed", "File1", QString::fromStdString(b));
    SaveSetting(appname, "FileUsed", "File2", QString::fromStdString(c));
    start();
    ASSERT_TRUE(twtest::activate(frame.get()));
    // Alt+F opens the File menu; the digit chooses its item.
    auto choose = [&](QMenuBar* bar, Qt::Key digit) {
        ASSERT_EQ(frame->shownmenus(), bar);
        twtest::press(Qt::Key_F, Qt::AltModifier);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "Alt+F opened no menu";
        EXPECT_TRUE(bar->actions().contains(menu->menuAction())) << "the File menu of another menu bar";
        EXPECT_EQ(menu->title(), "&File");
        twtest::press(digit);
        EXPECT_FALSE(QApplication::activePopupWidget());
    };
    EXPECT_EQ(frame->mnuFileList[1]->iconText(), recentcaption(1).mid(1));  // "2. " and the path
    EXPECT_TRUE(frame->mnuFileList[1]->iconText().startsWith("2. /"));
    choose(frame->ownmenus(), Qt::Key_2);
    ASSERT_TRUE(classwin[0]);
    EXPECT_EQ(classes[1].filepath, b);
    EXPECT_EQ(current(), (List{b, a, c, "", ""}));
    // From the class window's own File menu.
    ASSERT_TRUE(twtest::activate(frame.get()));
    choose(classwin[0]->menus(), Qt::Key_3);
    ASSERT_TRUE(classwin[1]);
    EXPECT_EQ(classes[2].filepath, c);
    EXPECT_EQ(current(), (List{c, b, a, "", ""}));
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
