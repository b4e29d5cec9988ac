// A frame with every window of the program reachable from its menus, as it runs; every window but
// the frame is closed (and deleted) after each test.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "app/programstart.h"
#include "mainwindow/windowtest.h"

namespace twtest {

class ProgramTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        tw::installportals();
    }
    void TearDown() override
    {
        closeotherwindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowTest::TearDown();
    }
};

}  // namespace twtest
