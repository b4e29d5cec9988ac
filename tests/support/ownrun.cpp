/*
 * Reruns one named test in a child process of this same test executable and judges the result by
 * exit status, exit code and GoogleTest's summary line. Output is merged into one channel so that
 * any failure can quote it. programstartenv() sets the marker variable, which programstartrun()
 * reads back inside that child.
 */
#include "support/ownrun.h"

#include <QCoreApplication>
#include <QProcess>

namespace twtest {

namespace {
const char* const programstart = "TALLWICK_TEST_PROGRAMSTART";
}

QProcessEnvironment programstartenv()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(programstart, "1");
    return env;
}

bool programstartrun() { return qEnvironmentVariableIsSet(programstart); }

::testing::AssertionResult passesinitsownrun(const QString& test, const QProcessEnvironment& env, int timeoutms)
{
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The filter picks out the single test, and --gtest_also_run_disabled_tests lets a DISABLED_
    // test run when it is named.
    run.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=" + test, "--gtest_also_run_disabled_tests"});
    if (!run.waitForStarted(10000)) {
        return ::testing::AssertionFailure() << test.toStdString() << " did not start: " << run.errorString().toStdString();
    }
    const bool done = run.waitForFinished(timeoutms);
    if (!done) {
        // A run past the timeout is killed and briefly waited on, so that its output so far can
        // still go into the failure.
        run.kill();
        run.waitForFinished(5000);
    }
    const QByteArray out = run.readAll();
    if (!done) {
        return ::testing::AssertionFailure() << test.toStdString() << " did not end within " << timeoutms
                                             << " ms:\n" << out.toStdString();
    }
    // A zero exit alone does not pass: the summary must report one test passed, so a filter that
    // matches nothing fails.
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 || !out.contains("[  PASSED  ] 1 test")) {
        return ::testing::AssertionFailure() << test.toStdString() << " failed in its own run:\n" << out.toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace twtest
