#include "records/frmstudents.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "core/classscope.h"
#include "core/globals.h"
#include "platform/beside.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "records/studentboxes.h"
#include "records/students.h"

namespace tw {

frmstudents::frmstudents(QWidget* parent, bool combined)
    : PortalDialog(parent), ClassWatcher(0), combined_(combined)
{
    setObjectName(QStringLiteral("frmstudents"));
    enterpressesnodefault();  // Enter in a box presses no button
    setWindowTitle(QStringLiteral("Student Portal"));

    auto makelist = [this](const char* name) {
        auto* l = new ListBox(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setSorted(true);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setMinimumWidth(260);
        return l;
    };
    orglist = makelist("orglist");
    printlist = makelist("printlist");
    Label1 = new QLabel(QStringLiteral("Original List"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(orglist);
    Label2 = new QLabel(QStringLiteral("Selected Students to Print"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(printlist);
    Label3 = new QLabel(QStringLiteral("For E-mail, choose only ONE student"), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    auto makebutton = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    enter = makebutton("enter", QString());
    enter->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    enter->setToolTip(QStringLiteral("Move the selected students to the list to print"));
    enter->setAccessibleName(QStringLiteral("Move to Selected Students to Print"));
    remove = makebutton("remove", QString());
    remove->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    remove->setToolTip(QStringLiteral("Move the selected students back"));
    remove->setAccessibleName(QStringLiteral("Move back to Original List"));
    allstudents = makebutton("allstudents", QStringLiteral("Choose All &Students"));
    clear = makebutton("clear", QStringLiteral("&Clear Selected List"));
    finished = makebutton("finished", QStringLiteral("&Finished"));

    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(enter);
    arrows->addWidget(remove);
    arrows->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(orglist, 1, 0);
    grid->addLayout(arrows, 1, 1);
    grid->addWidget(printlist, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label3);
    buttons->addStretch();
    buttons->addWidget(allstudents);
    buttons->addWidget(clear);
    buttons->addWidget(finished);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid, 1);
    all->addLayout(buttons);
    resize(700, 420);
    // Left to right as the teacher uses them: names chosen, moved across (or back), then the
    // chosen list and the buttons below.
    taborder({orglist, enter, remove, printlist, allstudents, clear, finished});

    connect(enter, &QPushButton::clicked, this, &frmstudents::enter_Click);
    connect(remove, &QPushButton::clicked, this, &frmstudents::remove_Click);
    connect(allstudents, &QPushButton::clicked, this, &frmstudents::allstudents_Click);
    connect(clear, &QPushButton::clicked, this, &frmstudents::clear_Click);
    connect(finished, &QPushButton::clicked, this, &frmstudents::finished_Click);
}

void frmstudents::load()
{
    if (combined_) {
        orglist->clear();
        printlist->clear();
        listed_.clear();
        gone_.clear();
        pagearg1_.assign(1, 0);
        Label3->hide();
        orglist->setTabStops({});
        for (const PickEntry& e : entries_) {
            orglist->AddItem(e.text, e.number);
        }
        return;
    }
    // The same class listed again: its choice stays, found by record. Another class opened in the
    // slot since is another class: it starts with none chosen.
    const int slot = workslot();
    const bool same = watchedslot() == slot && watching();
    watch(slot);
    listroster(same);
}

void frmstudents::listroster(bool keepchoice)
{
    std::vector<QString> keepnames;
    std::vector<StudentKey> keep;
    if (keepchoice) {
        keep = chosenkeys(&keepnames);
    }
    orglist->clear();
    printlist->clear();
    listed_.clear();
    gone_.clear();
    pagearg1_.assign(1, 0);
    Label3->show();
    if (!watching()) {
        return;
    }
    const ClassRec& c = watchedclass();
    orglist->setTabStops({nameid == 82 ? 60 : c.maxlastlen + c.maxfirstlen + 80});
    const std::vector<Text> entries = studententries(c, nameid);
    std::vector<StudentKey> keys = studentkeys(c);
    std::vector<char> chosen(entries.size() + 1, 0);
    const std::vector<int> kept = findstudents(c, keep);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (kept[k] > 0) {
            chosen[static_cast<std::size_t>(kept[k])] = 1;
        } else {
            gone_.push_back(keepnames[k]);
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString text = boxtext(entries[i]);
        const int number = static_cast<int>(i) + 1;
        listed_.push_back({std::move(keys[i]), text});
        (chosen[static_cast<std::size_t>(number)] ? printlist : orglist)->AddItem(text, number);
    }
}

std::vector<int> frmstudents::numbers() const
{
    std::vector<int> out;
    for (int i = 0; i < printlist->ListCount(); ++i) {
        out.push_back(printlist->ItemData(i));
    }
    return out;
}

std::vector<StudentKey> frmstudents::chosenkeys(std::vector<QString>* names) const
{
    std::vector<int> numbers = this->numbers();
    std::sort(numbers.begin(), numbers.end());
    std::vector<StudentKey> keys;
    for (int n : numbers) {
        if (n < 1 || n > static_cast<int>(listed_.size())) {
            continue;
        }
        const Listed& l = listed_[static_cast<std::size_t>(n - 1)];
        keys.push_back(l.key);
        if (names) {
            // The entry as one line: its columns a blank apart.
            names->push_back(QString(l.name).replace(QLatin1Char('\t'), QLatin1Char(' ')).trimmed());
        }
    }
    return keys;
}

RosterChoice frmstudents::rosterchoice() const
{
    RosterChoice out;
    if (combined_ || watchedslot() == 0) {
        return out;
    }
    out.slot = watchedslot();
    std::vector<QString> names;
    const std::vector<StudentKey> keys = chosenkeys(&names);
    // A class closed since holds none of them, nor another class opened in its slot.
    const std::vector<int> now = watching() ? findstudents(watchedclass(), keys) : std::vector<int>(keys.size(), 0);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (now[k] > 0) {
            out.students.push_back(now[k]);
        } else {
            out.gone.push_back(names[k]);
        }
    }
    std::sort(out.students.begin(), out.students.end());
    return out;
}

std::vector<int> frmstudents::chosen() const
{
    return combined_ ? numbers() : rosterchoice().students;
}

void notegone(const std::vector<QString>& gone)
{
    if (gone.empty()) {
        return;
    }
    QString text = gone.size() == 1
                       ? QStringLiteral("1 student you chose is no longer in the class (deleted, or the class "
                                        "closed) and is left out:\n")
                       : QString::number(gone.size()) +
                             QStringLiteral(" students you chose are no longer in the class (deleted, or the class "
                                            "closed) and are left out:\n");
    // A long list is cut, so that the note stays on the screen.
    constexpr std::size_t named = 20;
    for (std::size_t i = 0; i < gone.size() && i < named; ++i) {
        text += QLatin1Char('\n') + gone[i];
    }
    if (gone.size() > named) {
        text += QStringLiteral("\nand %1 more").arg(gone.size() - named);
    }
    MsgBox(text, mb::OKOnly | mb::Exclamation, QString::fromLatin1(noteteacher));
}

// Entries move with their texts and numbers; the selected ones from the last to the first.
void frmstudents::move(ListBox& from, ListBox& to, bool selectedonly)
{
    if (selectedonly) {
        for (int i = from.ListCount() - 1; i >= 0; --i) {
            if (from.Selected(i)) {
                to.AddItem(from.List(i), from.ItemData(i));
                from.RemoveItem(i);
            }
        }
        return;
    }
    for (int i = 0; i < from.ListCount(); ++i) {
        to.AddItem(from.List(i), from.ItemData(i));
    }
    from.clear();
}

void frmstudents::enter_Click()
{
    move(*orglist, *printlist, true);
}

void frmstudents::remove_Click()
{
    move(*printlist, *orglist, true);
}

void frmstudents::allstudents_Click()
{
    move(*orglist, *printlist, false);
}

void frmstudents::clear_Click()
{
    move(*printlist, *orglist, false);
}

void frmstudents::finished_Click()
{
    // Roster mode needs nothing here: the choice is read by record, in class order, when used.
    if (combined_) {
        const std::vector<int> chosen = numbers();
        pagearg1_.assign(1, static_cast<Integer>(chosen.size()));
        for (int n : chosen) {
            pagearg1_.push_back(static_cast<Integer>(n));
        }
    }
    accept();  // hidden, still loaded, so that the caller can read the answer
}

void frmstudents::showEvent(QShowEvent* e)
{
    if (!e->spontaneous()) {
        load();
    }
    QDialog::showEvent(e);
}

void frmstudents::done(int r)
{
    if (r == Rejected) {
        // Closed without Finished (Escape or the close box): no student is chosen.
        orglist->clear();
        printlist->clear();
        pagearg1_.assign(1, 0);
    }
    PortalDialog::done(r);
}

void frmstudents::closenow()
{
    // Hidden, not closed: a close would drop the choice, and the letters then could not name
    // the students they leave out.
    hide();
}

namespace {
// The picker stays loaded while hidden, like the word processor that reads it.
QPointer<frmstudents>& picker()
{
    static QPointer<frmstudents> p;
    return p;
}
}  // namespace

frmstudents* studentpicker(bool load)
{
    if (!picker() && load) {
        picker() = new frmstudents;
    }
    return picker();
}

void unloadstudentpicker()
{
    delete picker().data();
}

void showstudentpickerfor(QWidget* owner)
{
    frmstudents* p = studentpicker();
    if (p->isVisible()) {
        p->load();  // shown again while open: a new showing all the same
    }
    // Kept above the window it serves (the word processor), which is kept above the frame.
    showbeside(p, owner);
    notegone(p->takegone());
}

void showstudentpicker()
{
    showstudentpickerfor(nullptr);
}

std::vector<Integer> pickentries(std::vector<PickEntry> entries, QWidget* owner)
{
    frmstudents p(owner, true);
    p.setentries(std::move(entries));
    showmodal(p);
    return p.pagearg1();
}

}  // namespace tw
