// The drop-by-type window: per grade type with droppable titles, whether its lowest grade is
// dropped. The editor that opened it reads its grid when it stores its weights.
#pragma once

#include <array>

#include "gradingwin/gradingportal.h"

namespace tw {

class EditGrid;
class FlexGrid;

class frmdropgrade : public GradingPortal {
    Q_OBJECT
public:
    // A dialog of `owner`, the editor that opened it.
    explicit frmdropgrade(QWidget* owner);
    FlexGrid* typegrid;
    QPushButton* ok;

protected:
    // Escape and the close box keep the choices, as OK does.
    bool mayleave() override;
    // The types follow the class's titles as they are now; each keeps the choice made for it.
    bool follow() override;

private:
    void countdrops();
    void filldrop();
    std::array<Text, 27> typecodes, typenames;
    std::array<Currency, 27> candrop{}, dropcount{};
    Integer droptypes = 0;
    EditGrid* edit_;
};

}  // namespace tw
