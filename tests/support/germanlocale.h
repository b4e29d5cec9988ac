// The program as it runs for a teacher whose environment says de_DE.UTF-8: the C library's locale,
// which Qt sets from the environment at start-up (strtod and printf follow it), and the program's
// user locale (decimal comma, full stop as the digit grouping). The German locale is compiled into
// the build tree by tests/CMakeLists.txt (localedef, from the set-up's package "locales"), since a
// system may have none generated; a test that cannot have it fails.
#pragma once

#include <QLocale>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale.h>
#include <string>

#include "platform/locale.h"

namespace twtest {

class GermanLocale {
public:
    GermanLocale()
    {
        const char* was = std::setlocale(LC_ALL, nullptr);
        saved_ = was ? was : "C";
        const char* all = std::getenv("LC_ALL");
        hadall_ = all != nullptr;
        all_ = all ? all : "";
        setenv("LOCPATH", TW_TEST_LOCALES, 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        // As QCoreApplication does when it starts.
        const bool set = std::setlocale(LC_ALL, "") != nullptr;
        active_ = set && std::string(std::localeconv()->decimal_point) == ",";
        EXPECT_TRUE(active_) << "no German locale in " << TW_TEST_LOCALES
                             << " (localedef of the package locales)";
        tw::setuserlocale(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanLocale()
    {
        if (hadall_) {
            setenv("LC_ALL", all_.c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
        unsetenv("LOCPATH");
        std::setlocale(LC_ALL, saved_.c_str());
        tw::resetuserlocale();
    }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;
    bool active() const { return active_; }

private:
    std::string saved_, all_;
    bool hadall_ = false, active_ = false;
};

// Runs `check` as the program runs in the C locale, then again under de_DE.
template <class Check>
void inbothlocales(Check check)
{
    {
        SCOPED_TRACE("C locale");
        check();
    }
    SCOPED_TRACE("de_DE");
    GermanLocale german;
    check();
}

}  // namespace twtest
