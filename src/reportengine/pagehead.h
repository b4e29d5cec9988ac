// A heading that a block repeats on its continuation pages (a legend, a table): while a
// HeadAddition lives, every page the counting starts begins as it did before and then with the
// block's heading, exactly as the replay of such a page draws it.
#pragma once

#include <functional>
#include <utility>

#include "reportengine/run.h"

namespace tw {

class HeadAddition {
public:
    HeadAddition(Pass& p, std::function<void()> more) : p_(p), outer_(p.pagehead)
    {
        p.pagehead = [outer = outer_, more = std::move(more)](Integer page) {
            if (outer) {
                outer(page);
            }
            more();
        };
    }
    ~HeadAddition() { p_.pagehead = outer_; }
    HeadAddition(const HeadAddition&) = delete;
    HeadAddition& operator=(const HeadAddition&) = delete;

private:
    Pass& p_;
    std::function<void(Integer)> outer_;
};

}  // namespace tw
