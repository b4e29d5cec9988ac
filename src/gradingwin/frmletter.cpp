/*
 * Edits the numeric values of the thirteen letter grades, one row per letter, with the value
 * column edited as text. The constructor fills the grid from the class's lettervalues, taking
 * classvalues first when entry 0 is 0. An EditGrid edits column 1, and before each change it
 * enables the defaults button and sets pending. Exit checks and stores every value only when
 * something changed, then always passes the new-classes choice to saveletters. Use Default Values
 * reloads the values through classvalues, and Cancel asks before leaving changes behind.
 */
#include "gradingwin/frmletter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/marks.h"
#include "grading/schemeedit.h"
#include "gradingwin/editgrid.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

frmletter::frmletter() : GradingPortal("frmletter", QStringLiteral("Letter Values Portal"))
{
    grdletter = new FlexGrid(this);
    grdletter->setObjectName(QStringLiteral("grdletter"));
    allclass = checkbox("allclass", QStringLiteral("&Use Modified Values For All New Classes"));
    default_ = button("default", QStringLiteral("Use &Default Values"));
    exit = button("exit", QStringLiteral("E&xit"));
    cancel = button("cancel", QStringLiteral("&Cancel"));
    Label1 = label("Label1", QStringLiteral("Letters and their values"));
    Label2 = label("Label2");
    Label2->setWordWrap(true);
    // Ticking or unticking the new-classes box counts as a change, so Cancel asks.
    connect(allclass, &QCheckBox::clicked, this, [this] { pending = true; });
    // act wraps a button's handler in guarded, then bind() and OnClass on the portal's slot, so
    // the handler runs only on a bound class.
    auto act = [this](QPushButton* b, void (frmletter::*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] {
            guarded([&] {
                if (bind()) {
                    OnClass on(slot());
                    (this->*fn)();
                }
            });
        });
    };
    act(default_, &frmletter::default_Click);
    act(exit, &frmletter::exit_Click);
    connect(cancel, &QPushButton::clicked, this, &frmletter::reject);
    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(grdletter, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addStretch();
    right->addWidget(allclass);
    right->addWidget(default_);
    right->addWidget(exit);
    right->addWidget(cancel);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(left);
    lay->addLayout(right, 1);
    grdletter->setMinimumHeight(grdletter->pixels(300 * 14) + 24);
    grdletter->setMinimumWidth(grdletter->pixels(1300) + 24);

    // Column 1, the values, is edited as text without upper-casing.
    edit_ = new EditGrid(grdletter, 1, EditGrid::TextMode, false);
    // Entry 0 of lettervalues is also overwritten before each edit, and only when bind() succeeds.
    edit_->before = [this](int) {
        if (bind()) {
            OnClass on(slot());
            default_->setEnabled(true);
            cls().lettervalues[0] = 297;
            pending = true;
        }
    };

    // Opening.
    Label2->setText(QStringLiteral("At this portal, you can set numeric values for the letter grades you enter as a "
                                   "mark (e.g., as a grade on a book report)."));
    // Rows 1 to 13 hold the letters; row 0 and column 0 are fixed.
    FlexGridModel& g = grdletter->grid();
    g.setRows(14);
    g.setCols(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColWidth(0, 650);
    g.setColWidth(1, 650);
    g.setTextMatrix(0, 0, QStringLiteral("Letter"));
    g.setTextMatrix(0, 1, QStringLiteral("Value"));
    ClassRec& c = cls();
    // An entry 0 of 0 means the class has no values of its own yet: classvalues supplies them and
    // the defaults button starts disabled.
    if (c.lettervalues[0] == 0) {
        classvalues();
        default_->setEnabled(false);
    }
    for (int r = 1; r <= 13; ++r) {
        // Row r shows letters[r]; letters is 1-based like the values.
        g.setTextMatrix(r, 0, fromclass(letters[static_cast<std::size_t>(r)]));
    }
    showvalues();
    fitcolumns(*grdletter, true);
    // The box starts ticked only when entry 0 is 343, and sharedatopen_ keeps that starting state
    // for Exit.
    allclass->setChecked(c.lettervalues[0] == 343);
    sharedatopen_ = allclass->isChecked();
    pending = false;
    grdletter->setRow(1);
    grdletter->setCol(1);
    resize(560, 460);
}

void frmletter::showvalues()
{
    for (int r = 1; r <= 13; ++r) {
        grdletter->setTextMatrix(r, 1, shown(cls().lettervalues[static_cast<std::size_t>(r)]));
    }
}

bool frmletter::storevalues()
{
    // Values go into a copy first, so a bad cell leaves the class's values as they were; entry 0
    // is carried over from the class.
    std::array<Currency, 14> v = cls().lettervalues;
    for (int r = 1; r <= 13; ++r) {
        // lettercell yields nothing for text that is not a number; that row's value cell becomes
        // current and storing stops there.
        std::optional<Currency> x = lettercell(toclass(grdletter->TextMatrix(r, 1)));
        if (!x) {
            grdletter->setRow(r);
            grdletter->setCol(1);
            MsgBox(QStringLiteral("The value of the letter %1 is not a number. Please enter a number for it.")
                       .arg(grdletter->TextMatrix(r, 0).trimmed()),
                   mb::OKOnly | mb::Exclamation, QString::fromLatin1(noteteacher));
            return false;
        }
        v[static_cast<std::size_t>(r)] = *x;
    }
    cls().lettervalues = v;
    return true;
}

void frmletter::default_Click()
{
    if (MsgBox(QStringLiteral("This will reset ALL values to the original defaults. You will lose ANY changes "
                              "you have made. Continue?"),
               mb::YesNo | mb::Critical, QStringLiteral("Note to the Teacher.")) == mb::No) {
        return;
    }
    // Reset counts as a change; entry 0 goes back to 0, the state the constructor treats as no
    // values of the class's own, before classvalues refills them.
    default_->setEnabled(false);
    allclass->setChecked(false);
    pending = true;
    cls().lettervalues[0] = 0;
    classvalues();
    showvalues();
}

void frmletter::exit_Click()
{
    if (pending) {
        // Every cell is checked before anything is stored.
        if (!storevalues()) {
            return;
        }
        cls().changed = -1;
    }
    // saveletters runs on every Exit: the first flag is the box's state, the second is true only
    // when the box was ticked at opening and is unticked now.
    if (!saveletters(allclass->isChecked(), sharedatopen_ && !allclass->isChecked())) {
        MsgBox(QStringLiteral("The values for new classes could not be stored in the settings."),
               mb::OKOnly | mb::Exclamation, QString::fromLatin1(noteteacher));
    }
    finish();
}

bool frmletter::mayleave()
{
    // Without a change Cancel closes at once; otherwise only a No answer keeps the portal open.
    return !pending || MsgBox(QStringLiteral("Data has been changed. Are you sure you want to CANCEL?"), mb::YesNo,
                              QStringLiteral("CANCEL")) != mb::No;
}

}  // namespace tw
