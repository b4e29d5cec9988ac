// One event filter of the whole application, installed once: the keyboard's rules that hold in
// every window.
#pragma once

#include <QCoreApplication>
#include <QPointer>

namespace tw {

template <class Filter>
void installapplicationfilter()
{
    static QPointer<Filter> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new Filter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

}  // namespace tw
