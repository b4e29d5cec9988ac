/*
 * Lets the teacher change the class's own codes and descriptions of the modifiable grade types,
 * shown beside the fixed basic types. Form_Load copies the class's codes, list captions and
 * descriptions into three arrays indexed by type number, fills both lists from them and leaves
 * nothing chosen. Choosing a row in the modifiable list sets selcat and shows that type's original
 * values. A click or typing key in either box then disables the list, and a typing key also sets
 * pending. Another or Exit stores the boxes through savecat, under OnClass on the class slot taken
 * at load; Defaults resets every category and refills.
 */
#include "gradingwin/frmcategories.h"

#include "core/classscope.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/globals.h"
#include "grading/categories.h"
#include "grading/categorystore.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"

namespace tw {

frmcategories::frmcategories(QWidget* parent) : PortalDialog(parent)
{
    setObjectName(QStringLiteral("frmcategories"));
    setWindowTitle(QStringLiteral("Modify Grade Type Categories Portal"));

    auto* basicframe = new QGroupBox(QStringLiteral("Basic Categories - Fixed"), this);
    listbasic = new QListWidget(basicframe);
    listbasic->setObjectName(QStringLiteral("listbasic"));
    // The basic list only shows the fixed types: nothing in it can be selected and Tab never stops
    // there.
    listbasic->setSelectionMode(QAbstractItemView::NoSelection);
    listbasic->setFocusPolicy(Qt::NoFocus);
    (new QVBoxLayout(basicframe))->addWidget(listbasic);

    auto* catframe = new QGroupBox(QStringLiteral("Modifable Categories"), this);
    listcat = new QListWidget(catframe);
    listcat->setObjectName(QStringLiteral("listcat"));
    (new QVBoxLayout(catframe))->addWidget(listcat);

    auto* oldframe = new QGroupBox(QStringLiteral("Original Values"), this);
    oldcode = new QLabel(oldframe);
    oldcode->setObjectName(QStringLiteral("oldcode"));
    olddesc = new QLabel(oldframe);
    olddesc->setObjectName(QStringLiteral("olddesc"));
    for (QLabel* l : {oldcode, olddesc}) {
        l->setTextFormat(Qt::PlainText);  // as typed, "<i>" included
    }
    auto* oldform = new QFormLayout(oldframe);
    oldform->addRow(QStringLiteral("Code:"), oldcode);
    oldform->addRow(QStringLiteral("Description:"), olddesc);

    catcode = new QLineEdit(this);
    catcode->setObjectName(QStringLiteral("catcode"));
    catcode->setMaxLength(2);
    catdesc = new QLineEdit(this);
    catdesc->setObjectName(QStringLiteral("catdesc"));
    catdesc->setMaxLength(15);
    // The stored text splits the description from the code at the first "~".
    catdesc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^~]*")), catdesc));
    guardtext(catcode);
    guardtext(catdesc);
    auto* codelabel = new QLabel(QStringLiteral("1 or 2 Character C&ode"), this);
    codelabel->setBuddy(catcode);
    auto* desclabel = new QLabel(QStringLiteral("Descri&ption (max length 15 characters)"), this);
    desclabel->setBuddy(catdesc);

    another = new QPushButton(QStringLiteral("&Another"), this);
    another->setObjectName(QStringLiteral("another"));
    defaults = new QPushButton(QStringLiteral("&Defaults"), this);
    defaults->setObjectName(QStringLiteral("defaults"));
    exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("exit"));
    cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    enterpressesnodefault();  // Enter in a box presses no button

    auto* entry = new QVBoxLayout;
    entry->addWidget(oldframe);
    entry->addWidget(desclabel);
    entry->addWidget(catdesc);
    entry->addWidget(codelabel);
    entry->addWidget(catcode);
    entry->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(basicframe, 0, 0);
    grid->addWidget(catframe, 0, 1);
    grid->addLayout(entry, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {another, defaults, exit, cancel}) {
        buttons->addWidget(b);
    }
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);
    resize(760, 420);

    // Tab runs from the modifiable list to the description, then the code, then the buttons; the
    // basic list takes no focus, so it is left out.
    setTabOrder(listcat, catdesc);
    setTabOrder(catdesc, catcode);
    setTabOrder(catcode, another);
    setTabOrder(another, defaults);
    setTabOrder(defaults, exit);
    setTabOrder(exit, cancel);

    // Selecting chooses (the list's focus alone does not); a click or Enter also goes on to
    // the description.
    connect(listcat, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing and refilling the list in fillcatlist can raise this signal, and filling_ keeps
        // it from choosing a category then; an emptied selection chooses nothing either.
        if (!filling_ && !listcat->selectedItems().isEmpty()) {
            listcat_Click();
        }
    });
    auto gotodesc = [this] {
        // Focus moves on only once a modifiable type is chosen; selcat stays 0 until then, which
        // is below firstcustom.
        if (selcat >= firstcustom) {
            catdesc->setFocus();
        }
    };
    connect(listcat, &QListWidget::itemClicked, this, gotodesc);
    connect(listcat, &QListWidget::itemActivated, this, gotodesc);
    catcode->installEventFilter(this);
    catdesc->installEventFilter(this);
    connect(another, &QPushButton::clicked, this, [this] { another_Click(); });
    connect(defaults, &QPushButton::clicked, this, [this] { defaults_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { exit_Click(); });
    connect(cancel, &QPushButton::clicked, this, &frmcategories::reject);
    // Filling runs last, once every widget it writes to exists.
    Form_Load();
}

void frmcategories::Form_Load()
{
    // The class slot is taken once here, and fillarrays, savecat and defaults_Click all enter this
    // same slot through OnClass.
    slot_ = workslot();
    pending = 0;
    catsaved = 0;
    fillarrays();
    fillcatlist();
    fillbasiclist();
    // Type 0 means nothing chosen: both labels are empty, so both boxes start read-only.
    showchoice(0);
    listcat->setFocus();
}

void frmcategories::fillarrays()
{
    // The arrays are indexed by type number, so entry t holds type t's code, list caption and
    // description.
    OnClass on(slot_);
    catcodes(codes_);
    catlist(captions_);
    catnames(descriptions_);
}

void frmcategories::fillcatlist()
{
    filling_ = true;
    listcat->clear();
    // Row i of the list is type firstcustom + i, which listcat_Click relies on to turn a selected
    // row back into a type.
    for (int t = firstcustom; t <= lastcustom; ++t) {
        listcat->addItem(fromclass(captions_[static_cast<std::size_t>(t)]));
    }
    // No row is current after a refill, so nothing looks chosen until the teacher picks a row.
    listcat->setCurrentRow(-1);
    filling_ = false;
}

void frmcategories::fillbasiclist()
{
    listbasic->clear();
    // Types 1 up to firstcustom - 1 are the fixed basic ones.
    for (int t = 1; t < firstcustom; ++t) {
        listbasic->addItem(fromclass(captions_[static_cast<std::size_t>(t)]));
    }
}

void frmcategories::listcat_Click()
{
    QList<QListWidgetItem*> chosen = listcat->selectedItems();
    // A row of -1 means the selection emptied; the earlier choice and its shown values then stay.
    int row = chosen.isEmpty() ? -1 : listcat->row(chosen.first());
    if (row < 0) {
        return;
    }
    // Row 0 is type firstcustom; if firstcustom were 14, the third row, row 2, would give type 16.
    selcat = static_cast<Integer>(row + firstcustom);
    showchoice(selcat);
}

void frmcategories::showchoice(Integer t)
{
    const auto k = static_cast<std::size_t>(t);
    // A t of 0 empties both labels without reading the arrays.
    olddesc->setText(t > 0 ? fromclass(descriptions_[k]) : QString());
    oldcode->setText(t > 0 ? fromclass(codes_[k]) : QString());
    // Read-only refuses a paste or a drop as it refuses a key.
    const bool none = olddesc->text().isEmpty();
    // The test is the shown description, so a chosen type whose description is empty also leaves
    // both boxes read-only.
    catdesc->setReadOnly(none);
    catcode->setReadOnly(none);
    // Clearing noted_ lets the next touch before a choice give the note once more.
    noted_ = false;
}

// A click or a key in either box: nothing may be typed before a category is chosen, and the
// choice stays fixed while it is being edited. The note comes once: a note on every key would
// take the next key typed (its OK), and the key that raised it would stay in the box.
bool frmcategories::boxtouched(QLineEdit* box, bool keypress)
{
    // The same test as showchoice: an empty original description counts as no choice.
    if (olddesc->text().isEmpty()) {
        const QString choose = QStringLiteral("You must first select a Modifiable Grade Type Category to change.");
        if (!noted_) {
            noted_ = true;
            MsgBox(choose, mb::OKOnly, QStringLiteral("Note to the teacher"));
            catdesc->clear();
        } else if (keypress) {
            // Refused as a key the guard refuses: a beep and the words beside the box, no note.
            QApplication::beep();
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), choose, box, QRect(), 5000);
        }
        return false;
    }
    // With a choice made, any touch disables the list so the choice cannot change mid-edit;
    // Another and Defaults enable it again.
    listcat->setEnabled(false);
    if (keypress) {
        // Only a typing key marks pending; after a click alone Another does nothing and Cancel
        // asks nothing.
        pending = 1;
    }
    return true;
}

bool frmcategories::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == catcode || watched == catdesc) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The result is not used here, so the press still reaches the box whether or not it
            // was refused.
            boxtouched(static_cast<QLineEdit*>(watched), false);
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Typing keys only: moving on with Tab, Enter or Esc is not typing.
            bool typing = k->key() == Qt::Key_Backspace ||
                          (!k->text().isEmpty() && k->text().at(0).isPrint());
            if (typing && !boxtouched(static_cast<QLineEdit*>(watched), true)) {
                // Returning true swallows the refused key, so it never reaches the box.
                return true;
            }
        }
    }
    return PortalDialog::eventFilter(watched, event);
}

void frmcategories::savecat()
{
    OnClass on(slot_);
    const Text desc = toclass(catdesc->text());
    const Text code = toclass(catcode->text());
    // checkcat judges the chosen type's new description and code; a refusal leaves saveresult at
    // 3, so Another and Exit stop before refilling or closing.
    switch (checkcat(selcat, desc, code)) {
    case CatCheck::empty:
        MsgBox(QStringLiteral("You must enter a description and code for the type."), mb::OKOnly,
               QStringLiteral("Note to the Teacher."));
        saveresult = 3;
        return;
    case CatCheck::duplicate:
        MsgBox(QStringLiteral("You can't use a letter code already assigned to a another category."),
               mb::OKOnly, QString::fromLatin1(noteteacher));
        catcode->setFocus();
        saveresult = 3;
        return;
    case CatCheck::ok:
        break;
    }
    Text stored = storecat(selcat, desc, code);
    // The code box then shows the code as storecat returned it.
    catcode->setText(fromclass(stored));
    // The titles were re-coded already: the class has changed whatever follows.
    classes[slot_].changed = -1;
    stored_ = true;
    saveresult = 0;
}

void frmcategories::another_Click()
{
    // Without a typed key since the last store, Another does nothing at all, not even the prompt.
    if (pending != 1) {
        return;
    }
    savecat();
    if (saveresult == 3) {
        return;
    }
    // The arrays and list are read again so the stored caption shows; then the boxes empty, the
    // list is freed and nothing is chosen.
    fillarrays();
    fillcatlist();
    catdesc->clear();
    catcode->clear();
    pending = 0;
    catsaved = 1;
    listcat->setEnabled(true);
    MsgBox(QStringLiteral("Please select a Modifiable Grade Type Category to change."), mb::OKOnly,
           QStringLiteral("Note to the teacher"));
    selcat = 0;
    showchoice(0);
    listcat->setFocus();
}

void frmcategories::defaults_Click()
{
    int a = MsgBox(QStringLiteral("This will reset ALL values to the original defaults. You will "
                                  "lose ANY changes you have made. Continue?"),
                   mb::YesNo | mb::Critical, QStringLiteral("Note to the Teacher."));
    // Only a Yes answer goes on.
    if (a != mb::Yes) {
        return;
    }
    OnClass on(slot_);
    resetcats();
    fillarrays();
    fillcatlist();
    selcat = 0;
    showchoice(0);
    catdesc->clear();
    catcode->clear();
    // Whatever was typed is thrown away with the old values, so nothing is left to store or to ask
    // about on Cancel.
    pending = 0;
    // Nothing is chosen any more, so the list must be free to choose again.
    listcat->setEnabled(true);
    listcat->setFocus();
}

void frmcategories::exit_Click()
{
    if (pending == 1) {
        // catsaved is set before the store is tried, so it stays 1 even when the store is refused
        // and the portal stays open.
        catsaved = 1;
        savecat();
        if (saveresult == 3) {
            return;
        }
    }
    pending = 0;
    if (catsaved == 1) {
        // The class is marked changed whenever Another or Exit stored a category.
        classes[slot_].changed = -1;
    }
    accept();
}

bool frmcategories::mayleave()
{
    // Only unstored typing makes leaving ask; answering No keeps the portal open, and categories
    // already stored stay stored either way.
    if (pending == 1) {
        int a = MsgBox(QStringLiteral("Data has been changed. Are you sure you want to CANCEL?"),
                       mb::YesNo, QStringLiteral("CANCEL"));
        if (a == mb::No) {
            return false;
        }
    }
    return true;
}

void showcategories()
{
    // The dialog lives on the stack, owned by the active window, for as long as showmodal runs.
    frmcategories dlg(QApplication::activeWindow());
    showmodal(dlg);
}

}  // namespace tw
