#include "attendance/frmeatt.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "attendance/periodgrid.h"
#include "core/globals.h"
#include "core/text.h"
#include "platform/flexgrid.h"
#include "platform/keylocks.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"
#include "reportengine/totalabsent.h"

namespace tw {

frmEatt::frmEatt(int slot, QWidget* parent) : PortalDialog(parent), slot_(slot)
{
    setObjectName(QStringLiteral("frmEatt"));
    setWindowTitle(QStringLiteral("Edit  Summary Attendance Portal"));
    auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        return l;
    };
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // The period highlighted is the one shown, however the highlight moved (mouse, arrows).
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { listmoved(); });
    // A click on the period shown stores its edits, as a click on another one does.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (edited && List1->row(item) + 1 == period) {
            choose(period);
        }
    });
    List1->installEventFilter(this);
    Title = new QLineEdit(this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setMaxLength(35);
    code = new QLineEdit(this);
    code->setObjectName(QStringLiteral("code"));
    code->setMaxLength(3);
    guardtext(Title);
    guardtext(code);
    connect(Title, &QLineEdit::textEdited, this, [this] {
        edited = titletyped = true;
        validation = 1;
    });
    connect(code, &QLineEdit::textEdited, this, [this] {
        edited = true;
        validation = 1;
    });
    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setColMaxLength(2, 5);  // the absences: a field of five characters in the class file
    // A key the cell took is an edit; one it refused (a letter the class file lacks), Tab and
    // Escape changed nothing.
    connect(Grid1, &FlexGrid::CellEdited, this, [this](int row, int col) {
        edited = true;
        validation = 1;
        fitcell(*Grid1, row, col);  // a count typed reads whole
    });
    calmess = new QGroupBox(QStringLiteral("Note to the Teacher"), this);
    calmess->setObjectName(QStringLiteral("calmess"));
    auto* cl = new QVBoxLayout(calmess);
    auto* l4 = new QLabel(QStringLiteral(
        "You can only edit the title and 3 letter codes for calculated attendance at this Portal."), calmess);
    l4->setObjectName(QStringLiteral("Label4"));
    l4->setWordWrap(true);
    cl->addWidget(l4);
    exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("exit"));
    cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    enterpressesnodefault();  // Enter in a box presses no button
    connect(exit, &QPushButton::clicked, this, [this] { exit_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });

    auto* left = new QVBoxLayout;
    left->addWidget(label("Label3", QStringLiteral("Choose From List of Titles of Attendances")));
    left->addWidget(List1, 1);
    auto* fields = new QGridLayout;
    fields->addWidget(label("Label1", QStringLiteral("Title of  Attendance")), 0, 0);
    fields->addWidget(Title, 0, 1);
    fields->addWidget(label("Label2", QStringLiteral("Up to 3 Character Code")), 1, 0);
    fields->addWidget(code, 1, 1);
    left->addLayout(fields);
    left->addWidget(calmess);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    buttons->addWidget(cancel);
    auto* right = new QVBoxLayout;
    right->addWidget(Grid1, 1);
    right->addLayout(buttons);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 2);
    all->addLayout(right, 3);
    resize(960, 540);

    buildperiodgrid(*Grid1, cls(), nameid, PeriodGrid::edit);
    Title->clear();
    code->clear();
    filllist();
    Grid1->hide();
    calmess->hide();
    Title->setEnabled(false);
    code->setEnabled(false);
}

ClassRec& frmEatt::cls() const
{
    return classes[slot_];
}

void frmEatt::listmoved()
{
    // Once the list has done with the key or the click that moved its highlight: a period
    // refused there (its entry incomplete) takes the highlight back at once.
    if (listmoving_) {
        return;
    }
    listmoving_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            listmoving_ = false;
            showhighlighted();
        },
        Qt::QueuedConnection);
}

void frmEatt::showhighlighted()
{
    const QList<QListWidgetItem*> picked = List1->selectedItems();
    if (picked.isEmpty()) {
        if (period >= 1) {
            const QSignalBlocker quiet(List1);
            List1->setCurrentRow(period - 1);  // the highlight stays on the period shown
        }
        return;
    }
    const int p = List1->row(picked.front()) + 1;
    if (p != period) {
        choose(p);
    }
}

void frmEatt::listentered()
{
    if (!leaveperiod()) {
        return;  // the entry message has sent the keyboard to what is missing
    }
    if (titletyped) {
        // The list shows the title just stored, the period shown still highlighted.
        const QSignalBlocker quiet(List1);
        filllist();
        titletyped = false;
        List1->setCurrentRow(period - 1);
    }
}

bool frmEatt::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == List1 && e->type() == QEvent::FocusIn) {
        // The keyboard coming to the list stores the period shown, or refuses it there, before
        // another is chosen, as a press of the mouse on the list does by its click.
        if (bykeys(static_cast<QFocusEvent*>(e)->reason())) {
            listentered();
        }
        return false;
    }
    if (watched != List1 || e->type() != QEvent::KeyPress) {
        return PortalDialog::eventFilter(watched, e);
    }
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (List1->currentRow() >= 0) {
            choose(List1->currentRow() + 1);
        }
        return true;
    }
    // Before any period is chosen the first Up or Down chooses the period the list shows the
    // keyboard on, instead of passing it by.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && List1->selectedItems().isEmpty() && List1->count() > 0) {
        List1->setCurrentRow(std::max(List1->currentRow(), 0));
        return true;
    }
    return false;
}

void frmEatt::filllist()
{
    const ClassRec& c = cls();
    const QSignalBlocker quiet(List1);
    List1->clear();
    for (int p = 1; p <= c.nperiods && p < static_cast<int>(c.periods.size()); ++p) {
        QString t = fromclass(trim(c.periods[p].title));
        if (c.periods[p].kind == 2) {
            t += QStringLiteral(" Calculated");
        }
        List1->addItem(t);
    }
}

void frmEatt::loadperiod(int p)
{
    const ClassRec& c = cls();
    period = p;
    Title->setText(fromclass(rtrim(c.periods[p].title)));
    code->setText(fromclass(rtrim(c.periods[p].code)));
    for (int s = 1; s <= c.nstudents && s < static_cast<int>(c.students.size()); ++s) {
        curindex = static_cast<Integer>(s);
        Grid1->setTextMatrix(s, 2, fromclass(totalabsent(c, s, p)));
        const auto& lates = c.students[s].lates;
        Grid1->setTextMatrix(s, 3, p < static_cast<int>(lates.size()) ? fromclass(rtrim(lates[p])) : QString());
    }
    fitcolumns(*Grid1);  // every count reads whole
    if (c.nstudents > 0) {
        Grid1->setRow(1);
    }
    const bool calculated = c.periods[p].kind == 2;
    calmess->setVisible(calculated);
    Grid1->setEditable(!calculated);
    Grid1->show();
    Title->setEnabled(true);
    code->setEnabled(true);
}

bool frmEatt::incomplete() const
{
    auto blank = [](const QString& t) { return t.isEmpty() || t == QLatin1String(" "); };
    if (blank(Title->text()) || blank(code->text())) {
        return true;
    }
    // Only a period typed by hand has counts that can be typed wrong.
    if (period >= 1 && cls().periods[period].kind != 2) {
        return !periodgridcounts(*Grid1, cls().nstudents);
    }
    return false;
}

void frmEatt::entrymessage()
{
    periodentrymessage();
    if (Title->text().isEmpty()) {
        Title->setFocus();
    } else if (code->text().isEmpty()) {
        code->setFocus();
    } else {
        Grid1->setFocus();
        Grid1->setRow(1);
    }
}

bool frmEatt::checkentry()
{
    if (validation == 2) {
        entrymessage();
        return false;
    }
    if (incomplete()) {
        entrymessage();
        validation = 2;
        return false;
    }
    return true;
}

bool frmEatt::leaveperiod()
{
    if (!edited || period < 1) {
        return true;
    }
    if (!checkentry()) {
        return false;
    }
    saveperiod();
    return true;
}

void frmEatt::saveperiod()
{
    ClassRec& c = cls();
    const int p = period;
    if (p < 1 || p > c.nperiods) {
        return;
    }
    if (c.periods[p].kind != 2) {
        for (int s = 1; s <= c.nstudents && s < static_cast<int>(c.students.size()); ++s) {
            StudentRec& st = c.students[s];
            const std::size_t size = static_cast<std::size_t>(p) + 1;
            if (st.absences.size() < size) st.absences.resize(size, noabsences);
            if (st.lates.size() < size) st.lates.resize(size, nolates);
            if (st.periodcounts.size() < size) st.periodcounts.resize(size, noperiodcounts);
            st.absences[p] = fixtext(toclass(Grid1->TextMatrix(s, 2)), 5);
            st.lates[p] = toclass(Grid1->TextMatrix(s, 3));
            st.periodcounts[p] = noperiodcounts;
        }
    }
    c.periods[p].title = toclass(Title->text());
    c.periods[p].code = toclass(code->text());
    c.changed = -1;
    edited = false;
    validation = 1;
}

void frmEatt::choose(int p)
{
    if (p < 1 || p > cls().nperiods) {
        return;
    }
    // An incomplete entry stays on screen: the other period is not shown.
    const QSignalBlocker quiet(List1);
    if (!leaveperiod()) {
        List1->setCurrentRow(period - 1);
        return;
    }
    chosen = true;
    if (titletyped) {
        filllist();
        titletyped = false;
    }
    List1->setCurrentRow(p - 1);
    loadperiod(p);
}

void frmEatt::exit_Click()
{
    if (!chosen && Title->text().isEmpty() && code->text().isEmpty()) {
        closing_ = true;
        close();
        return;
    }
    // An incomplete entry stays on screen, still edited, so that Cancel asks before losing it.
    if (incomplete()) {
        entrymessage();
        return;
    }
    saveperiod();
    {
        const QSignalBlocker quiet(List1);
        List1->clear();
    }
    closing_ = true;
    close();
}

bool frmEatt::mayleave()
{
    if (!closing_ && edited &&
        MsgBox(QStringLiteral("Data has been entered. Are you sure you want to CANCEL?"), mb::YesNo | mb::Question,
               QStringLiteral("CANCEL")) != mb::Yes) {
        return false;
    }
    closing_ = false;
    return true;
}

}  // namespace tw
