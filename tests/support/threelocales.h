// A check run in the program's C locale, in en_US, and for a teacher in de_DE (decimal comma).
#pragma once

#include <QLocale>
#include <gtest/gtest.h>

#include "support/germanlocale.h"
#include "support/localeguard.h"

namespace twtest {

template <class Check>
void inthreelocales(Check check)
{
    {
        SCOPED_TRACE("C");
        check();
    }
    {
        SCOPED_TRACE("en_US");
        LocaleGuard us(QLocale(QLocale::English, QLocale::UnitedStates));
        check();
    }
    SCOPED_TRACE("de_DE");
    GermanLocale german;
    check();
}

}  // namespace twtest
