// The tests' own check for the programs they need: a missing one is named with the package to
// install.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "python.h"
#include "support/idle.h"
#include "support/mailserver.h"
#include "support/tempdir.h"
#include "support/tools.h"

TEST(TestTools, AMissingToolNamesThePackageThatBringsIt)
{
    struct Case {
        const char* tool;
        std::string failure;
    } cases[] = {
        {"python3", "python3 is not installed (scripts/setup.sh installs it with python3)"},
        {"pdftotext", "pdftotext is not installed (scripts/setup.sh installs it with poppler-utils)"},
        {"pdffonts", "pdffonts is not installed (scripts/setup.sh installs it with poppler-utils)"},
        {"Xvfb", "Xvfb is not installed (scripts/setup.sh installs it with xvfb)"},
        {"xdotool", "xdotool is not installed (scripts/setup.sh installs it with xdotool)"},
        {"no-such-tool", "no-such-tool is not installed, and tests/support/tools.cpp names no package for it"},
    };
    // Found on the PATH as it is...
    EXPECT_TRUE(twtest::installed("python3"));
    // ...and missing from a PATH that holds nothing.
    twtest::TempDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(empty.path()));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tool);
        const ::testing::AssertionResult found = twtest::installed(k.tool);
        EXPECT_FALSE(found);
        EXPECT_EQ(found.message(), k.failure);
    }
    qputenv("PATH", path);
}

// Before a test says that nothing happened, everything that could still make it happen has run:
// what is posted, a timer due soon of any object (a button's access-key click, a QTimer,
// QTimer::singleShot); a timer due later is not waited for, a repeating one is waited for once,
// and a program that never falls idle is a failure that says so.
TEST(TestTools, RunUntilIdleRunsWhatIsPendingAndWhatIsDueSoon)
{
    struct Case {
        const char* what;
        std::function<void(QWidget& window, std::vector<std::string>& ran)> start;
        std::vector<std::string> ran;  // what has run afterwards
        int soonms;
    } cases[] = {
        {"a posted call",
         [](QWidget& w, std::vector<std::string>& ran) {
             QMetaObject::invokeMethod(&w, [&ran] { ran.push_back("posted"); }, Qt::QueuedConnection);
         },
         {"posted"}, 2000},
        {"a single shot in 300 ms, which posts another",
         [](QWidget& w, std::vector<std::string>& ran) {
             QTimer::singleShot(300, &w, [&w, &ran] {
                 ran.push_back("timer");
                 QMetaObject::invokeMethod(&w, [&ran] { ran.push_back("then posted"); }, Qt::QueuedConnection);
             });
         },
         {"timer", "then posted"}, 2000},
        {"a window's own timer in 500 ms",
         [](QWidget& w, std::vector<std::string>& ran) {
             auto* t = new QTimer(&w);
             t->setSingleShot(true);
             QObject::connect(t, &QTimer::timeout, [&ran] { ran.push_back("own timer"); });
             t->start(500);
         },
         {"own timer"}, 2000},
        {"a button clicked by its access key",
         [](QWidget& w, std::vector<std::string>& ran) {
             auto* b = new QPushButton("&Go", &w);
             QObject::connect(b, &QPushButton::clicked, [&ran] { ran.push_back("clicked"); });
             b->animateClick();
         },
         {"clicked"}, 2000},
        {"a timer due later than the bound",
         [](QWidget& w, std::vector<std::string>& ran) {
             auto* t = new QTimer(&w);  // gone with the window, unlike a single shot's
             t->setSingleShot(true);
             QObject::connect(t, &QTimer::timeout, [&ran] { ran.push_back("late"); });
             t->start(1500);
         },
         {}, 500},
        {"a repeating timer, waited for once",
         [](QWidget& w, std::vector<std::string>& ran) {
             auto* t = new QTimer(&w);
             QObject::connect(t, &QTimer::timeout, [&ran] { ran.push_back("tick"); });
             t->start(200);
         },
         {"tick"}, 2000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QWidget window;
        std::vector<std::string> ran;
        k.start(window, ran);
        EXPECT_TRUE(twtest::rununtilidle(k.soonms));
        EXPECT_EQ(ran, k.ran);
    }
    // Never idle: a timer that fires at once, again and again.
    QTimer busy;
    busy.setObjectName("busy");
    QObject::connect(&busy, &QTimer::timeout, [] {});
    busy.start(0);
    const ::testing::AssertionResult idle = twtest::rununtilidle(2000, 300);
    busy.stop();
    EXPECT_FALSE(idle);
    EXPECT_NE(std::string(idle.message()).find("never fell idle within 300 ms"), std::string::npos) << idle.message();
}

// The tests' mail server listens as soon as it is made, on its own port, and keeps each message
// it takes, in order, with its envelope and the login; sent here by Python's own mail client.
TEST(TestTools, TheMailServerKeepsEachMessageWithItsEnvelope)
{
    twtest::MailServer plain, withlogin("s3cret");
    ASSERT_TRUE(plain.up());
    ASSERT_TRUE(withlogin.up());
    EXPECT_NE(plain.port(), withlogin.port());
    const char* script = "import smtplib, sys\n"
                         "for port, login in ((int(sys.argv[1]), False), (int(sys.argv[2]), True)):\n"
                         "    s = smtplib.SMTP('127.0.0.1', port)\n"
                         "    if login: s.login('mrs.teacher', 's3cret')\n"
                         "    s.sendmail('t@school.example', ['a@home.example', 'b@home.example'],\n"
                         "               b'Subject: one\\r\\n\\r\\n.dot\\r\\n')\n"
                         "    s.sendmail('t@school.example', ['c@home.example'], b'Subject: two\\r\\n\\r\\nx\\r\\n')\n"
                         "    s.quit()\n"
                         "print('sent')\n";
    EXPECT_EQ(twtest::runpython(script, {QString::number(plain.port()), QString::number(withlogin.port())}),
              "sent\n");
    for (const twtest::MailServer* server : {&plain, &withlogin}) {
        const std::string login = server == &withlogin ? "mrs.teacher" : "";
        SCOPED_TRACE(login.empty() ? "without a login" : "with a login");
        const std::vector<twtest::MailServer::Message> got = server->messages();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].from, "t@school.example");
        EXPECT_EQ(got[0].to, (QStringList{"a@home.example", "b@home.example"}));
        EXPECT_EQ(got[0].login, login);
        EXPECT_EQ(got[0].content.toStdString(), "Subject: one\r\n\r\n.dot\r\n");
        EXPECT_EQ(twtest::slurp(got[0].file), "Subject: one\r\n\r\n.dot\r\n");
        EXPECT_EQ(got[1].to, QStringList{"c@home.example"});
        EXPECT_EQ(got[1].content.toStdString(), "Subject: two\r\n\r\nx\r\n");
    }
}
