// The leak checks of the sanitizers' build keep what the system's libraries hold until the
// program ends out of their reports by those libraries' own functions, never by a whole library
// (a leak checker matches any frame of a stack, so a library's name would hide every leak of ours
// allocated under its event loop) and never by a name of the program's own.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString suppressions() { return QStringLiteral(TW_FIXTURES "/../../scripts/lsan.supp"); }

QStringList entries()
{
    QFile f(suppressions());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QStringList out;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith('#')) {
            out << line;
        }
    }
    return out;
}

}  // namespace

// Each entry is a leak of a function of a system library: no library or file name, no wildcard
// that could take in a name of ours, and none of the program's own names.
TEST(LeakChecks, SuppressionsNameLibraryFunctionsOnly)
{
    const QStringList all = entries();
    const QRegularExpression libraryname(QStringLiteral("(^lib|\\.so|/)"));
    const QRegularExpression ours(QStringLiteral("(^|[^A-Za-z])(tw|twtest|testing|main)($|::|[^A-Za-z_])"));
    for (const QString& e : all) {
        SCOPED_TRACE(e.toStdString());
        ASSERT_TRUE(e.startsWith(QStringLiteral("leak:"))) << "not a leak entry";
        const QString name = e.mid(5);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(name.contains(libraryname)) << "a library, not a function";
        EXPECT_FALSE(name.contains('*')) << "a wildcard";
        EXPECT_FALSE(name.contains(ours)) << "a name of the program's own";
        // Short names match within any longer one: a function's name is long enough to be its own.
        EXPECT_GE(name.size(), 6);
    }
}

// Run alone, in a run of its own under the leak checker: 4096 bytes allocated by a slot of a
// timer, under the toolkit's event loop, and never freed.
namespace {
char* volatile leakedhere = nullptr;
[[gnu::noinline]] void leakfourkilobytes()
{
    leakedhere = new char[4096];
    leakedhere[0] = 1;
    leakedhere = nullptr;
}
}  // namespace

TEST(LeakChecks, DISABLED_AnAllocationOfOursUnderATimerIsLost)
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] {
        leakfourkilobytes();
        fired = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&fired] { return fired; }, 10000));
}

#if defined(__SANITIZE_ADDRESS__)
// The leak checker with the build's suppressions reports a leak of ours made under a timer's
// slot; with a whole library suppressed, as the checks once were, the same leak went unseen.
TEST(LeakChecks, ALeakOfOursUnderATimerIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wholelibrary = dir.filePath(QStringLiteral("wholelibrary.supp"));
    {
        QFile f(wholelibrary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("leak:libQt6*\n");
    }
    struct Case {
        const char* what;
        QString supp;
        bool reported;
    };
    const Case cases[] = {
        {"the build's suppressions", suppressions(), true},
        {"a whole library suppressed", wholelibrary, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1"));
        env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + c.supp +
                                                       QStringLiteral(":print_suppressions=0"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=LeakChecks.DISABLED_AnAllocationOfOursUnderATimerIsLost"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(run.waitForStarted(10000));
        ASSERT_TRUE(run.waitForFinished(240000)) << "the run did not end";
        const QByteArray out = run.readAll();
        ASSERT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
        const bool leak = out.contains("Direct leak of 4096 byte(s) in 1 object(s)") &&
                          out.contains("leakfourkilobytes");
        EXPECT_EQ(leak, c.reported) << out.toStdString();
        EXPECT_EQ(run.exitCode() != 0, c.reported) << out.toStdString();
    }
}
#endif
