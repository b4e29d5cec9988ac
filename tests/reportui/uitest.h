// Shared by the report selection and preview tests: an engine that records what a run asks of
// it, and the title prompt answered by script.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

#include "platform/portal.h"
#include "platform/printtarget.h"
#include "reportengine/reporttest.h"
#include "reportui/dispatch.h"

namespace uitest {

// Each count call is recorded with the state the dispatch set up for it; every report has
// `pagesper` pages per counting run. Drawing a page writes "page N" on the target.
class RecordingEngine : public tw::RunEngine {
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
    std::set<tw::Integer> notbuilt;
    int pagesper = 2;
    int cancelat = 0;  // the page during which the teacher cancels (0: never)
    int pages = 0;

    bool built(tw::Integer code) const override { return !notbuilt.count(code); }
    void begin() override
    {
        pages = 0;
        calls.clear();
    }
    void count(tw::Integer code, tw::Integer first, tw::Integer last, tw::Integer& page) override
    {
        tw::Printer& p = tw::printer();
        calls.push_back({code, first, last, page, tw::curindex, p.Orientation(), p.FontSize(),
                         p.FontName()});
        page = static_cast<tw::Integer>(page + pagesper);
        pages += pagesper;
    }
    int pagecount() const override { return pages; }
    void drawpage(tw::PrintTarget& t, int page) override
    {
        drawn.push_back(page);
        t.Print(QStringLiteral("page %1").arg(page));
        if (page == cancelat) {
            tw::runstate = 2;
        }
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
