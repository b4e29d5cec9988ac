// Shared by the report selection and preview tests: a stand-in layout that runs through the real
// engine and records what a run asks of it, and the title prompt answered by script.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/portal.h"
#include "platform/printtarget.h"
#include "reportengine/reporttest.h"
#include "reportengine/run.h"
#include "reportui/dispatch.h"

namespace uitest {

// A layout put in place of report codes (ReportOverride) for the dispatch and preview tests of
// reports not built yet or of a cancel at a chosen page. The engine, the run and its page map
// are the real ones: each counting call lays out `pagesper` pages with their footers and records
// the state the dispatch set up for it; each page drawn writes "page N" and is recorded.
class StandIn {
public:
    struct Call {
        tw::Integer code, first, last, page, curindex;
        int orient;
        double fontsize;
        QString fontname;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    std::vector<int> drawn;
    int pagesper = 2;
    int cancelat = 0;  // the page during which the teacher cancels (0: never)

    // Puts the stand-in in place of `code` while the returned guard lives.
    std::unique_ptr<tw::ReportOverride> replace(tw::Integer code, tw::Replay replay = tw::Replay::Rows)
    {
        tw::ReportDef def;
        def.replay = replay;
        def.page = [this](tw::Pass& p, tw::Integer first, tw::Integer last, tw::Integer& page) {
            if (p.counting) {
                tw::Printer& pr = tw::printer();
                calls.push_back({p.snap.reportcode, first, last, page, tw::curindex,
                                 pr.Orientation(), pr.FontSize(), pr.FontName()});
                p.curindex = first;
                p.studentstart = -1;
                for (int k = 0; k < pagesper; ++k) {
                    p.makeheader("Stand-in", page);
                    p.t.Print(QStringLiteral("page %1").arg(page));
                    p.pagefooter(page, static_cast<tw::Integer>(last + 1));
                }
                return;
            }
            drawn.push_back(page);
            p.makeheader("Stand-in", page);
            p.t.Print(QStringLiteral("page %1").arg(page));
            if (page == cancelat) {
                tw::runstate = 2;
            }
            p.pagefooter(page, last);
        };
        return std::make_unique<tw::ReportOverride>(code, def);
    }
};

inline void click(QDialog& d, const char* name)
{
    if (auto* b = d.findChild<QPushButton*>(name)) {
        b->click();
    }
}

// The title prompt's Continue.
inline std::function<void(QDialog&)> continueprompt()
{
    return [](QDialog& d) { click(d, "continue"); };
}

}  // namespace uitest
