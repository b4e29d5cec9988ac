/*
 * Shows each grade type that has at least one title marked droppable, with its name, code, number
 * of such titles and a Y/N drop choice that any typing key or Enter turns. countdrops scans the
 * class's titles per type into candrop and dropcount, and filldrop builds the grid rows from them
 * and the class's dropflags. follow recounts when the class changes and keeps each type's choice
 * by its code. When no title is droppable the constructor warns, sets auxflag and refused_ and
 * builds no grid; closing only hides the window.
 */
#include "gradingwin/frmdropgrade.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/text.h"
#include "grading/categories.h"
#include "gradingwin/editgrid.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

inline constexpr const char* msgnodrop =
    "You haven't specified any grades which could be 'dropped' when making up the final average. "
    "This may be done at the 'Edit Grades by Title' Portal.";

frmdropgrade::frmdropgrade(QWidget* owner)
    : GradingPortal("frmdropgrade", QStringLiteral("Drop Lowest Grade Portal"), {}, owner)
{
    typegrid = new FlexGrid(this);
    typegrid->setObjectName(QStringLiteral("typegrid"));
    ok = button("ok", QStringLiteral("&OK"));
    connect(ok, &QPushButton::clicked, this, [this] { hide(); });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(typegrid);
    lay->addWidget(ok, 0, Qt::AlignHCenter);
    // Column 3 is the Drop column, turned between Y and N by the toggle editor.
    edit_ = new EditGrid(typegrid, 3, EditGrid::ToggleMode);
    edit_->enterturns = true;  // Enter types a character here as any other key does
    // The class's drop flags change only when the editor stores its weights: a cancelled editor
    // leaves them as they were.
    edit_->edited = [this](int) {
        if (bind()) {
            OnClass on(slot());
            cls().typestate = 1;
            cls().itemstate = 1;
        }
    };

    catnames(typenames);
    catcodes(typecodes);
    auxflag = 0;
    countdrops();
    if (droptypes == 0) {
        MsgBox(QString::fromLatin1(msgnodrop), mb::OKOnly, QString::fromLatin1(noteteacher));
        auxflag = 71;
        refused_ = true;
        return;
    }
    filldrop();
    setMinimumWidth(captionwidth());
    resize(std::max(minimumSizeHint().width(), typegrid->pixels(4150) + 60), 320);
}

void frmdropgrade::countdrops()
{
    const ClassRec& c = cls();
    // Both arrays are rebuilt from zero on each call, so a type with no droppable titles left
    // drops out.
    candrop.fill(Currency());
    dropcount.fill(Currency());
    droptypes = 0;
    for (int t = 1; t <= 26; ++t) {
        std::string_view code = trim(typecodes[static_cast<std::size_t>(t)]);
        // Titles are 1-based; the size check keeps i inside titles should ntitles run past it.
        for (int i = 1; i <= c.ntitles && i < static_cast<int>(c.titles.size()); ++i) {
            const GradeTitleRec& g = c.titles[static_cast<std::size_t>(i)];
            if (trim(g.dropyn) == "Y" && sametype(g.itemtype, code)) {
                // A type with droppable titles gets 2 in candrop; for example three Y titles of
                // one type leave candrop 2 and dropcount 3 for it.
                candrop[static_cast<std::size_t>(t)] = 2;
                dropcount[static_cast<std::size_t>(t)] += 1;
            }
        }
        if (candrop[static_cast<std::size_t>(t)] == 2) {
            ++droptypes;
        }
    }
}

bool frmdropgrade::follow()
{
    // Copies are taken before the recount, so the grid is rebuilt only when counts, codes or names
    // differ.
    const std::array<Currency, 27> was = dropcount;
    const std::array<Text, 27> codeswere = typecodes, nameswere = typenames;
    catnames(typenames);  // the class's modifiable types may have changed
    catcodes(typecodes);
    countdrops();
    if (dropcount == was && typecodes == codeswere && typenames == nameswere) {
        return false;
    }
    // The choice shown for each type, by its code.
    std::vector<std::pair<QString, QString>> chosen;
    // Row 0 is the header; column 1 holds a type's code and column 3 its choice.
    for (int r = 1; r < typegrid->Rows(); ++r) {
        chosen.emplace_back(typegrid->TextMatrix(r, 1), typegrid->TextMatrix(r, 3));
    }
    filldrop();
    for (int r = 1; r < typegrid->Rows(); ++r) {
        // A type whose code is gone loses its choice, and a new type keeps the flag filldrop gave
        // it.
        for (const auto& [code, mark] : chosen) {
            if (code == typegrid->TextMatrix(r, 1)) {
                typegrid->setTextMatrix(r, 3, mark);
            }
        }
    }
    return true;
}

bool frmdropgrade::mayleave()
{
    hide();  // as OK: the editor reads the choices when it stores its weights
    return false;
}

void frmdropgrade::filldrop()
{
    FlexGridModel& g = typegrid->grid();
    // One row per droppable type plus the header, so droptypes must already be counted.
    g.setRows(droptypes + 1);
    g.setCols(4);
    g.setFixedRows(1);
    const int widths[] = {1750, 600, 500, 1300};
    const char* heads[] = {"NAME of TYPE", "Type", "#", "Drop"};
    for (int c = 0; c < 4; ++c) {
        g.setColWidth(c, widths[c]);
        g.setTextMatrix(0, c, QString::fromLatin1(heads[c]));
    }
    int r = 0;
    for (int t = 1; t <= 26; ++t) {
        auto k = static_cast<std::size_t>(t);
        // Rows follow type order, skipping types without droppable titles.
        if (candrop[k] != 2) {
            continue;
        }
        ++r;
        g.setTextMatrix(r, 0, fromclass(typenames[k]));
        g.setTextMatrix(r, 1, fromclass(typecodes[k]));
        g.setTextMatrix(r, 2, shown(dropcount[k]));
        // Each choice starts from the class's stored flag, where 2 means drop.
        g.setTextMatrix(r, 3, cls().dropflags[k] == 2 ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    if (droptypes > 0) {
        typegrid->setRow(1);
    }
    fitcolumns(*typegrid, true);
    typegrid->setCol(3);
}

}  // namespace tw
