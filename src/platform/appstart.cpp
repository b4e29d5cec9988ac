#include "platform/appstart.h"

#include <QApplication>

#include "platform/optionkeys.h"

namespace tw {

void startapplication()
{
    QApplication::setApplicationName(QStringLiteral("Tallwick"));
    arrowschooseoptions();
}

}  // namespace tw
