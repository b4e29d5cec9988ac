/*
 * Names the application, then installs its three application-wide keyboard filters, which need the
 * application object to exist already.
 */
#include "platform/appstart.h"

#include <QApplication>

#include "platform/altkey.h"
#include "platform/enterkey.h"
#include "platform/optionkeys.h"

namespace tw {

void startapplication()
{
    QApplication::setApplicationName(QStringLiteral("Tallwick"));
    arrowschooseoptions();
    altkeystypenothing();
    enterpressesbuttons();
}

}  // namespace tw
