// The programs the set-up installs for the tests (scripts/setup.sh): a test that needs one fails
// when it is missing, naming it, rather than passing without having looked.
#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace twtest {

// The tool found on the PATH; a failure naming it and the package that brings it when it is not.
// Use as ASSERT_TRUE(twtest::installed("pdftotext")).
::testing::AssertionResult installed(const QString& tool);

}  // namespace twtest
