// Help, clipboard and the user's name.
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/clipboard.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/username.h"
#include "support/tempdir.h"

using namespace tw;

namespace {

TEST(Help, OpensThePresentFileElseTellsTheTeacher)
{
    twtest::TempDir tmp;
    QString file = QString::fromStdString(tmp.file("tallwkrq.chm"));
    ScriptedMsgBox boxes;
    ScriptedHelp desktop;

    // Missing: the note says plainly that there is no help file, and nothing goes to the desktop.
    EXPECT_FALSE(showhelp(file));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Tallwick has no help file, so there is no help to show.");
    EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_TRUE(desktop.opened.empty());

    // Present: opened at the topic asked for, no note.
    twtest::spit(file.toStdString(), "help");
    EXPECT_TRUE(showhelp(file, 140));
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0].file, file);
    EXPECT_EQ(desktop.opened[0].context, 140);
    EXPECT_EQ(boxes.shown.size(), 1u);

    // Present but nothing on the system can show it: the note again.
    desktop.opens = false;
    EXPECT_FALSE(showhelp(file));
    EXPECT_EQ(desktop.opened.size(), 2u);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text,
              "Tallwick's help file could not be opened: no program on this computer can show it.");
    EXPECT_EQ(boxes.shown[1].title, "Note to the Teacher");

    // A folder of that name is no help file.
    EXPECT_FALSE(showhelp(QString::fromStdString(tmp.path())));
    EXPECT_EQ(desktop.opened.size(), 2u);
}

TEST(Clipboard, TextRoundTripAndClear)
{
    const QString block = "3z\r 12\rSmith\r";  // the blocks end lines with a bare CR
    ASSERT_TRUE(Clipboard::SetText(block));
    EXPECT_EQ(Clipboard::GetText(), block);
    ASSERT_TRUE(Clipboard::SetText("5z\r 10\r 90"));
    EXPECT_EQ(Clipboard::GetText(), "5z\r 10\r 90");
    Clipboard::Clear();
    EXPECT_EQ(Clipboard::GetText(), "");
}

class LoginName : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* v : {"LOGNAME", "USER"}) {
            const char* s = std::getenv(v);
            saved.push_back(s ? std::optional<std::string>(s) : std::nullopt);
        }
    }
    void TearDown() override
    {
        const char* vars[] = {"LOGNAME", "USER"};
        for (int i = 0; i < 2; ++i) {
            if (saved[i]) {
                setenv(vars[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(vars[i]);
            }
        }
    }
    std::vector<std::optional<std::string>> saved;
};

TEST_F(LoginName, FromTheEnvironmentThenThePasswordDatabase)
{
    setenv("LOGNAME", "TEACHER", 1);
    setenv("USER", "other", 1);
    EXPECT_EQ(loginname(), "TEACHER");
    unsetenv("LOGNAME");
    EXPECT_EQ(loginname(), "other");
    // 199 characters fill the buffer; one more does not fit, and no cut-off name is made up.
    setenv("USER", std::string(199, 'x').c_str(), 1);
    EXPECT_EQ(loginname(), std::string(199, 'x'));
    setenv("USER", std::string(200, 'x').c_str(), 1);
    EXPECT_EQ(loginname(), "");

    unsetenv("USER");
    passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(loginname(), pw->pw_name);
}

}  // namespace
