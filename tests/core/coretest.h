// Shared set-up of the core tests: a clean class table and a scripted message box.
#pragma once

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/marks.h"
#include "core/records.h"
#include "platform/msgbox.h"
#include "support/tempdir.h"

namespace twtest {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::emptytable();
        tw::curclass = 1;  // as the frame makes it at start
        tw::hooks = {};
        tw::nameid = 68;
        tw::opcode = 0;
        tw::apppath = dir.path();
        tw::dirfile = dir.path();
        tw::classes[1].inuse = 10;
        tw::clearclass();
        tw::defaultvalues();
        tw::letternames();
        tw::letterlegends();
    }
    void TearDown() override { tw::hooks = {}; }

    tw::ClassRec& cur() { return tw::classes[tw::curclass]; }

    TempDir dir;
    tw::ScriptedMsgBox boxes;
};

}  // namespace twtest
