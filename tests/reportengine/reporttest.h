// Shared set-up of the report engine tests: a known printer, margins and class.
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/classfile.h"
#include "core/globals.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/sorting.h"
#include "platform/printtarget.h"
#include "reportengine/run.h"
#include "support/fixturewriter.h"

namespace reporttest {

// Letter paper, portrait, Times New Roman 12, half-inch margins, nothing on the header but the
// date, and a fresh page map.
inline void resetprinting()
{
    tw::printer().reset();
    tw::printer().setPaperSize(tw::paperletter);
    tw::printer().setFontName("Times New Roman");
    tw::printer().setFontSize(12);
    tw::margintop = tw::marginleft = tw::marginbottom = tw::marginright = "-500";
    tw::printoptions = tw::PrintOptions{};
    tw::printmode = 3;
    tw::msgtext.clear();
    tw::runstate = 1;
    tw::curindex = 0;
    tw::pagecount = 0;
    tw::setcurrentrun(nullptr);
}

// A class of n students "Student001, Ann" ... with IDs "1001" ... in slot 1, in display order.
inline void putclass(int n)
{
    tw::ClassRec c = twtest::makeclass(n, 0, 0, 0, 0, 3);
    for (int i = 1; i <= n; ++i) {
        char last[24], id[16];
        std::snprintf(last, sizeof last, "Student%03d", i);
        std::snprintf(id, sizeof id, "%d", 1000 + i);
        c.students[i].lastname = last;
        c.students[i].firstname = "Ann";
        c.students[i].id = id;
    }
    c.school = "Lakeside Middle School";
    c.teacher = "Ms. Dana Whitfield";
    tw::emptytable();
    tw::curclass = 1;
    tw::classes[1] = c;
    tw::classes[1].inuse = 10;
    tw::nameid = 68;
}

// Opens a class file into slot 1 as the program does; false when it cannot be read.
inline bool openclass(const std::string& path)
{
    tw::emptytable();
    tw::curclass = 1;
    tw::clearclass();
    tw::classes[1].filepath = path;
    tw::classes[1].inuse = 10;
    tw::readclass();
    return !tw::classes[1].filepath.empty();
}

// The texts drawn, in order.
inline std::vector<QString> texts(const tw::RecordingTarget& t)
{
    std::vector<QString> out;
    for (const auto& op : t.ops) {
        if (op.kind == tw::RecordingTarget::TextOp) {
            out.push_back(op.text);
        }
    }
    return out;
}

}  // namespace reporttest
