// A recording target that also notes where each text lands on the sheet, through the origin in
// force when it is drawn (a test on positions in the target's own coordinates cannot see an
// origin left behind by someone else).
#pragma once

#include <QPointF>
#include <QString>
#include <map>

#include "platform/printtarget.h"

namespace twtest {

class SheetTarget : public tw::RecordingTarget {
public:
    std::map<QString, QPointF> onsheet;  // the last place of each text, in twips from the corner

protected:
    void painttext(double x, double y, const QString& text) override
    {
        onsheet[text] = QPointF(geometry().sheetx(x), geometry().sheety(y));
        tw::RecordingTarget::painttext(x, y, text);
    }
};

}  // namespace twtest
