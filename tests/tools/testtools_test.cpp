// The tests' own check for the programs they need: a missing one is named with the package to
// install.
#include <gtest/gtest.h>

#include <QByteArray>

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
