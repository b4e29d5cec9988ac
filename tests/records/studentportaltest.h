// Shared set-up of the student portal tests: a class in slot 1, scripted boxes and clipboard.
#pragma once

#include <QPushButton>
#include <QTest>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "support/qstringprint.h"
#include "core/globals.h"
#include "core/records.h"
#include "platform/clipboard.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "records/studentblock.h"
#include "records/students.h"
#include "support/fixturewriter.h"

namespace studenttest {

// Students "Baker, Ann" (300), "Adams, Bob" (200), "Cole, Cy" (100) in that (unsorted) order,
// two grade titles, three days, one period.
inline tw::ClassRec threeclass()
{
    // Names and IDs replace the generated ones. maxlastlen 5 matches "Baker" and "Adams", and
    // maxfirstlen 3 matches "Ann" and "Bob". changed is cleared.
    tw::ClassRec c = twtest::makeclass(3, 2, 3, 1, 0);
    const char* last[] = {"", "Baker", "Adams", "Cole"};
    const char* first[] = {"", "Ann", "Bob", "Cy"};
    const char* ids[] = {"", "300", "200", "100"};
    for (int i = 1; i <= 3; ++i) {
        c.students[i].lastname = last[i];
        c.students[i].firstname = first[i];
        c.students[i].id = ids[i];
        c.students[i].comment = "";
    }
    c.maxlastlen = 5;
    c.maxfirstlen = 3;
    c.changed = 0;
    c.inuse = 10;
    return c;
}

// "last/first/id" of every student in roster order, joined by ";".
inline std::string roster(const tw::ClassRec& c)
{
    // For threeclass the result is "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100". An empty roster
    // gives "".
    std::string out;
    for (int i = 1; i <= c.nstudents; ++i) {
        if (i > 1) {
            out += ';';
        }
        out += c.students[i].lastname + "/" + c.students[i].firstname + "/" + c.students[i].id;
    }
    return out;
}

// Short names of the boxes shown, in order, joined by ",".
inline std::string shortnames(const tw::ScriptedMsgBox& boxes)
{
    // Message prefixes with short names. Two "Are you sure" prefixes share "cancel?".
    const std::pair<const char*, const char*> known[] = {
        {"You must fill in FULL name", "full"},
        {"Each student's ID must be unique", "unique"},
        {"Data has been entered. Are you sure", "cancel?"},
        {"Data has been changed. Are you sure", "cancel?"},
        {"You have already read", "already"},
        {"Can not read from Clipboard.", "broken"},
        {"There are no appropriate fields", "foreign"},
        {"Please select a student", "select"},
        {"You must select a student to delete", "choose"},
        {"You must first select the comment", "nocomment"},
        {"Delete ", "delete?"},
        {"NOTE: The Clipboard can hold only", "clip?"},
        {"The student could not be put on the clipboard", "clipfailed"},
    };
    std::string out;
    for (const tw::ShownBox& b : boxes.shown) {
        // A text no prefix matches is reported as "?" followed by the whole text. Otherwise the
        // first matching prefix in table order wins.
        std::string name = "?" + b.text.toStdString();
        for (const auto& [start, key] : known) {
            if (b.text.startsWith(QString::fromLatin1(start))) {
                name = key;
                break;
            }
        }
        // A comma separates names, for example "full,unique".
        out += (out.empty() ? "" : ",") + name;
    }
    return out;
}

class StudentPortalTest : public ::testing::Test {
protected:
    tw::ScriptedMsgBox boxes;
    tw::Clipboard::Scripted clip;

    void SetUp() override
    {
        // The table is emptied first so no class from an earlier test remains. Then threeclass is
        // put in slot 1 and made current.
        tw::emptytable();
        tw::classes[1] = threeclass();
        tw::curclass = 1;
        tw::curindex = 0;
        tw::nameid = 68;
    }

    // Emptied again so this test's class cannot leak into the next.
    void TearDown() override { tw::emptytable(); }

    tw::ClassRec& cls() { return tw::classes[1]; }

    static QPushButton* button(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, so a missing button fails the test yet returns null; callers
        // must check it.
        EXPECT_TRUE(b) << name;
        return b;
    }
};

}  // namespace studenttest
