// A locale a test sets for a scope: the user's locale (and, if given, a short date format of its
// own) until the scope ends, however it ends, a failed ASSERT too; then the system's again, so a
// failure never leaves its locale to the tests that run after it in the same program.
#pragma once

#include <QLocale>
#include <QString>

#include "platform/locale.h"

namespace twtest {

class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale, const QString& format = QString())
    {
        tw::setuserlocale(locale);
        tw::setshortdateformat(format);  // empty: the locale's own
    }
    // Only a short date format of its own, on the system's locale.
    explicit LocaleGuard(const QString& format) { tw::setshortdateformat(format); }
    ~LocaleGuard() { tw::resetuserlocale(); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;
};

}  // namespace twtest
