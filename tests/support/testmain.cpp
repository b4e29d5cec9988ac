// The main of every test program: headless, with the settings, data and home folders in a
// temporary folder so that no test touches a real user's files.
#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/appstart.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "support/ownrun.h"
#include "support/smalldisk.h"

int main(int argc, char** argv)
{
#ifdef TW_SMALLDISKS
    twtest::privatemounts();  // before any thread starts
#endif
    static QTemporaryDir home(QDir::tempPath() + "/tallwick-test-XXXXXX");
    QByteArray h = home.path().toLocal8Bit();
    setenv("HOME", h.constData(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (h + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (h + "/cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (h + "/runtime").constData(), 1);
    QDir().mkpath(home.path() + "/runtime");
    QFile::setPermissions(home.path() + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // As the program starts: the same keyboard in every window. A run that tries the program's
    // own start leaves it to that start.
    if (!twtest::programstartrun()) {
        tw::startapplication();
    }
    tw::setsettingsfolder(home.path() + "/settings");
    // Nobody is at the screen: a note or a dialog the test did not script fails it at once, with
    // its words, and ends the flow that asked, where a real one would wait until CTest gives up.
    tw::setunanswered([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    testing::InitGoogleTest(&argc, argv);
    // Every test starts on the system's locale, whatever the one before it set and however it ended.
    struct ResetLocale : testing::EmptyTestEventListener {
        void OnTestEnd(const testing::TestInfo&) override { tw::resetuserlocale(); }
    };
    testing::UnitTest::GetInstance()->listeners().Append(new ResetLocale);
    return RUN_ALL_TESTS();
}
