/*
 * Builds a window that gathers two or more open classes into one combined report, lets the teacher
 * choose grade titles and summary periods per class, and then previews or prints it. The
 * constructor lays out the widgets and calls listclasses, which lists each open class with one
 * ListedClass watcher per entry. Ticking an entry gives that class the first free panel of the
 * six, and fillpanel fills the panel's title and period lists. The watchers call classclosed and
 * classfollow, which keep the list and the panels in step with the classes. Preview and Print
 * first run prepare (testclass, storechoices, mergestudents and an optional student pick), then
 * count builds the ReportRun; the listing_ flag keeps programmatic list edits from being read as
 * ticks.
 */
#include "analysis/frmmulti.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/text.h"
#include "mainwindow/portals.h"
#include "platform/beside.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/pathtext.h"
#include "platform/textguard.h"
#include "platform/printtarget.h"
#include "platform/textcodec.h"
#include "records/frmstudents.h"
#include "reportengine/run.h"

namespace tw {

namespace {

// Keeps one portal at a time: the function-local QPointer becomes null once the window is deleted
// (it deletes on close), so openfrmmulti then builds a new one.
QPointer<frmmulti>& opened()
{
    static QPointer<frmmulti> w;
    return w;
}

// The class file's name as the list shows it: in capitals from the character after the last
// folder separator on; empty for a class never saved.
QString listname(const ClassRec& c)
{
    return filenametext(c.filepath).toUpper();
}

// The same without its last four characters (the extension), for the panels.
QString panelname(const ClassRec& c)
{
    return filetitletext(c.filepath).toUpper();
}

// Every entry in Listfiles and in the panel lists goes through this, so each starts with an
// unticked check box.
void makecheckable(ListBox* list, int index)
{
    QListWidgetItem* it = list->item(index);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
}

// An index with no item, such as one past the end, counts as unticked.
bool ticked(const ListBox* list, int index)
{
    const QListWidgetItem* it = list->item(index);
    return it && it->checkState() == Qt::Checked;
}

// The rows of a panel list's ticked entries.
std::vector<RowKey> tickedrows(const ListBox* list, const std::vector<RowKey>& keys)
{
    std::vector<RowKey> rows;
    // Bounded by both the list and keys, so a list and a key vector out of step never index past
    // either.
    for (int i = 0; i < list->ListCount() && i < static_cast<int>(keys.size()); ++i) {
        if (ticked(list, i)) {
            rows.push_back(keys[static_cast<std::size_t>(i)]);
        }
    }
    return rows;
}

// The ticked rows where they stand now, their count first: one deleted since is left out.
std::vector<Integer> chosenrows(const ListBox* list, const std::vector<RowKey>& keys, const ClassRec& c,
                                int (*find)(const ClassRec&, RowKey))
{
    // Element 0 is reserved for the count and set after the loop. Example: ticked keys that find
    // maps to 2, 0 and 5 give {2, 2, 5}; the key that maps to 0 is a deleted row and is dropped.
    std::vector<Integer> chosen{0};
    for (const RowKey key : tickedrows(list, keys)) {
        if (const int n = find(c, key); n > 0) {
            chosen.push_back(static_cast<Integer>(n));
        }
    }
    chosen[0] = static_cast<Integer>(chosen.size() - 1);
    return chosen;
}

// The titles or periods a panel list is to show: their rows and texts, in the class's order.
struct PanelRows {
    std::vector<RowKey> keys;
    std::vector<QString> texts;
};

// Whether a panel list shows these rows with these texts.
bool shows(const ListBox* list, const std::vector<RowKey>& keys, const PanelRows& rows)
{
    // Compares the key vectors first, then the entry count, then each text in order; any
    // difference means a refill.
    if (keys != rows.keys || list->ListCount() != static_cast<int>(rows.texts.size())) {
        return false;
    }
    for (int i = 0; i < list->ListCount(); ++i) {
        if (list->List(i) != rows.texts[static_cast<std::size_t>(i)]) {
            return false;
        }
    }
    return true;
}

// Fills a panel list with these rows, each tick put back on the entry that holds its row now.
void fillrows(ListBox* list, std::vector<RowKey>& keys, const PanelRows& rows)
{
    // Ticks are read by row key before the clear, so they follow their rows rather than their
    // positions. Example: ticked keys {A, C} with the new order C, B, A tick entries 0 and 2.
    const std::vector<RowKey> had = tickedrows(list, keys);
    list->clear();
    // The keys are replaced before any item is added, so keys[i] always describes entry i.
    keys = rows.keys;
    for (std::size_t i = 0; i < rows.keys.size(); ++i) {
        const int at = list->AddItem(rows.texts[i]);
        makecheckable(list, at);
        frmmulti::tick(list, at, std::find(had.begin(), had.end(), rows.keys[i]) != had.end());
    }
}

// A listed class: it leaves the list when it closes, and its lists follow it when it changes.
class ListedClass : public ClassWatch {
public:
    // The close callback goes to ClassWatch; the change callback is kept here and called from the
    // classchanged override with the watched slot.
    ListedClass(int slot, std::function<void(ClassWatch&)> onclose, std::function<void(int)> onchange)
        : ClassWatch(slot, std::move(onclose)), onchange_(std::move(onchange))
    {
    }
    void classchanged() override
    {
        if (onchange_) {
            onchange_(watchedslot());
        }
    }

private:
    std::function<void(int)> onchange_;
};

}  // namespace

frmmulti::~frmmulti() = default;

// nameid_ copies the global display mode at opening; the merge, the count and the print all use
// this copy, not the current global.
frmmulti::frmmulti(QWidget* owner) : QWidget(owner, Qt::Window), nameid_(nameid)
{
    setObjectName("frmmulti");
    setWindowTitle("Combined Classes Report Portal");
    // Closing deletes the window, which is what clears the QPointer in opened().
    setAttribute(Qt::WA_DeleteOnClose, true);
    auto check = [this](const char* name, const char* text) {
        auto* b = new QCheckBox(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto list = [this](const QString& name) {
        auto* l = new ListBox(this);
        l->setObjectName(name);
        return l;
    };

    Frame1 = new QGroupBox("Choose Classes to Include in Printout", this);
    Frame1->setObjectName("Frame1");
    Listfiles = list("Listfiles");
    Listfiles->setMinimumHeight(110);
    (new QVBoxLayout(Frame1))->addWidget(Listfiles);

    Frame2 = new QGroupBox("Combined Classes Report Options", this);
    Frame2->setObjectName("Frame2");
    grades = check("grades", "Grades");
    avgerage = check("avgerage", "Overall Average");
    attandance = check("attandance", "Attendance");
    comment = check("comment", "Overall Comment");
    classname = check("classname", "Class Description");
    teachcomment = check("teachcomment", "Teacher's Comment");
    teachname = check("teachname", "Teacher's Name");
    parent = check("parent", "Parent's Signature");
    allcomment = new QGroupBox(this);
    allcomment->setObjectName("allcomment");
    allcomments = new QLineEdit(allcomment);
    guardtext(allcomments, storedmax, Keeper::report);
    allcomments->setObjectName("allcomments");
    {
        auto* l = new QVBoxLayout(allcomment);
        l->addWidget(new QLabel("Please enter your comment which will", allcomment));
        l->addWidget(new QLabel("appear on all student printouts", allcomment));
        l->addWidget(allcomments);
    }
    {
        auto* g = new QGridLayout(Frame2);
        g->addWidget(new QLabel("Check which options to include in your report.", Frame2), 0, 0, 1, 2);
        g->addWidget(grades, 1, 0);
        g->addWidget(avgerage, 1, 1);
        g->addWidget(attandance, 2, 0);
        g->addWidget(comment, 2, 1);
        g->addWidget(classname, 3, 0);
        g->addWidget(teachcomment, 3, 1);
        g->addWidget(teachname, 4, 0);
        g->addWidget(parent, 4, 1);
        g->addWidget(allcomment, 5, 0, 1, 2);
    }
    allstud = new QRadioButton("All Students", this);
    allstud->setObjectName("allstud");
    allstud->setChecked(true);
    somestud = new QRadioButton("Select Some Students", this);
    somestud->setObjectName("somestud");
    List3 = list("List3");
    List3->hide();  // only the student picker shows its lines
    preview = new QPushButton("Print P&review", this);
    preview->setObjectName("preview");
    print = new QPushButton("&Print", this);
    print->setObjectName("print");
    cmdCancel = new QPushButton("E&xit", this);
    cmdCancel->setObjectName("cmdCancel");

    // Six panels for grade titles and six for summary periods, two rows of three.
    auto panelframe = [this, &list](const char* name, const char* caption,
                                    std::array<QLabel*, panels + 1>& labels,
                                    std::array<ListBox*, panels + 1>& lists, const char* labelname,
                                    const char* listname) {
        auto* f = new QGroupBox(QString::fromLatin1(caption), this);
        f->setObjectName(QString::fromLatin1(name));
        auto* g = new QGridLayout(f);
        // Panels are numbered 1..6, and index 0 of each array goes unused, matching panelslot and
        // panelitem.
        for (int k = 1; k <= panels; ++k) {
            labels[k] = new QLabel(f);
            labels[k]->setObjectName(QStringLiteral("%1%2").arg(labelname).arg(k));
            labels[k]->setTextFormat(Qt::PlainText);  // a class file's name as named, "<b>" included
            lists[k] = list(QStringLiteral("%1%2").arg(listname).arg(k));
            lists[k]->setParent(f);
            lists[k]->setMinimumSize(150, 90);
            for (QWidget* w : std::initializer_list<QWidget*>{labels[k], lists[k]}) {
                QSizePolicy keep = w->sizePolicy();
                keep.setRetainSizeWhenHidden(true);  // a free panel keeps its place
                w->setSizePolicy(keep);
            }
            auto* box = new QVBoxLayout;
            box->addWidget(labels[k]);
            box->addWidget(lists[k], 1);
            // (k - 1) / 3 gives the row and (k - 1) % 3 the column: k = 5 goes to row 1, column 1.
            g->addLayout(box, (k - 1) / 3, (k - 1) % 3);
        }
        return f;
    };
    Frame3 = panelframe("Frame3", "Grades", labelclass, List1, "labelclass", "List1");
    Frame4 = panelframe("Frame4", "Attendance", attlabel, List2, "attlabel", "List2");

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    left->addWidget(allstud);
    left->addWidget(somestud);
    left->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addWidget(print);
    buttons->addWidget(cmdCancel);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame3);
    right->addWidget(Frame4);
    right->addStretch(1);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(right, 1);

    // Hidden controls keep their room, so the window never grows off the screen when they show.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame3, Frame4, avgerage, allcomment}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
        w->hide();
    }

    // itemChanged fires on text changes as well as tick changes. panelticks_ holds the tick last
    // handled, so only a real tick change reaches classticked, with a 1-based position. listing_
    // mutes the handler during fills, renames and removals.
    connect(Listfiles, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!listing_) {
            const int i = Listfiles->row(it);
            const bool on = it->checkState() == Qt::Checked;
            // Only a change of the tick counts, not of the text.
            if (i >= 0 && i < static_cast<int>(panelticks_.size()) && panelticks_[i] != on) {
                panelticks_[i] = on;
                classticked(i + 1, on);
            }
        }
    });
    connect(grades, &QCheckBox::clicked, this, [this] {
        Frame3->setVisible(Frame3->isHidden());
        avgerage->setVisible(avgerage->isHidden());
    });
    connect(attandance, &QCheckBox::clicked, this,
            [this] { Frame4->setVisible(Frame4->isHidden()); });
    connect(comment, &QCheckBox::clicked, this,
            [this] { allcomment->setVisible(comment->isChecked()); });
    connect(preview, &QPushButton::clicked, this, &frmmulti::preview_Click);
    connect(print, &QPushButton::clicked, this, &frmmulti::print_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmmulti::cmdCancel_Click);

    // All panels start free (slot 0, no list position) before any class is listed.
    panelslot.fill(0);
    panelitem.fill(0);
    listclasses();
    adjustSize();
}

void frmmulti::tick(ListBox* list, int index, bool on)
{
    if (QListWidgetItem* it = list->item(index)) {
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void frmmulti::listclasses()
{
    // Set so that adding and making entries checkable below is not taken for ticks.
    listing_ = true;
    // Every panel's lists and labels are hidden here; panels only show once classticked assigns
    // them.
    for (int k = 1; k <= panels; ++k) {
        for (QWidget* w : std::initializer_list<QWidget*>{List1[k], List2[k], attlabel[k], labelclass[k]}) {
            w->hide();
        }
    }
    Frame1->show();
    Listfiles->clear();
    listslot.clear();
    listed_.clear();
    for (int s = 1; s <= maxopen; ++s) {
        const ClassRec& c = classes[static_cast<std::size_t>(s)];
        // Only slots whose inuse equals 10 are listed.
        if (c.inuse != 10) {
            continue;
        }
        listslot.push_back(s);
        // Its class closes: the class leaves the list (this watch with it).
        listed_.push_back(std::make_unique<ListedClass>(
            s, [this](ClassWatch& gone) { classclosed(&gone); }, [this](int slot) { classfollow(slot); }));
        // The slot goes in as item data, and the index AddItem returns is the one made checkable.
        makecheckable(Listfiles, Listfiles->AddItem(listname(c), s));
    }
    // One false per entry, matching the unticked items just added.
    panelticks_.assign(listslot.size(), false);
    listing_ = false;
}

// Finds the watcher for the slot and reports whether it still watches; a slot not listed gives
// false. Callers check this before reading classes[slot], since the slot may now hold another
// class.
bool frmmulti::alive(int slot) const
{
    for (const auto& l : listed_) {
        if (l->watchedslot() == slot) {
            return l->watching();
        }
    }
    return false;
}

void frmmulti::classclosed(const ClassWatch* gone)
{
    const auto it = std::find_if(listed_.begin(), listed_.end(),
                                 [gone](const std::unique_ptr<ClassWatch>& l) { return l.get() == gone; });
    if (it == listed_.end()) {
        return;
    }
    // The 1-based list position, the same numbering used by panelitem and classticked.
    const int i = static_cast<int>(it - listed_.begin()) + 1;
    // Runs before the entry is removed, while panelitem values still match the old positions.
    classticked(i, false);  // its panel goes, titles and periods with it
    listing_ = true;
    // takeItem hands the item over, so it is deleted here.
    delete Listfiles->takeItem(i - 1);
    listing_ = false;
    listslot.erase(listslot.begin() + (i - 1));
    panelticks_.erase(panelticks_.begin() + (i - 1));
    // Example: panels hold entries 2 and 4, and entry 2 closes. Its panel was already reset to 0,
    // and 4 becomes 3; zeros stay because 0 > i never holds.
    for (int& item : panelitem) {
        if (item > i) {
            --item;  // the entries after it move up one place
        }
    }
    listed_.erase(it);  // the watcher that reported it: nothing of it is used after this
}

void frmmulti::classticked(int i, bool on)
{
    const int listedcount = Listfiles->ListCount();
    if (!on) {
        // Every panel: a class that left the list may have left a ticked class in a panel past
        // the number now listed.
        for (int k = 1; k <= panels; ++k) {
            if (panelitem[k] == i) {
                List2[k]->clear();
                List1[k]->clear();
                paneltitles_[k].clear();
                panelperiods_[k].clear();
                attlabel[k]->clear();
                labelclass[k]->clear();
                panelslot[k] = 0;
                panelitem[k] = 0;
                for (QWidget* w : std::initializer_list<QWidget*>{List1[k], List2[k], attlabel[k], labelclass[k]}) {
                    w->hide();
                }
                break;
            }
        }
        return;
    }
    int k = 1;
    // Looks for a free panel among the first min(listed count, 6). Example: with four classes
    // listed and panels 1 to 4 in use, k reaches 5 and the tick stays on with no panel; likewise a
    // seventh tick among eight listed classes gets none.
    while (k <= std::min(listedcount, panels) && panelslot[k] != 0) {
        ++k;
    }
    if (k > std::min(listedcount, panels)) {
        return;
    }
    // i is 1-based, so i - 1 indexes listslot.
    const int slot = listslot[static_cast<std::size_t>(i - 1)];
    const ClassRec& c = classes[static_cast<std::size_t>(slot)];
    for (QWidget* w : std::initializer_list<QWidget*>{List1[k], List2[k], attlabel[k], labelclass[k]}) {
        w->show();
    }
    panelslot[k] = slot;
    panelitem[k] = i;
    fillpanel(k, c);
}

void frmmulti::fillpanel(int k, const ClassRec& c)
{
    PanelRows titles, periods;
    // Title and period rows start at 1. Each loop stops at the class's count or at the vector's
    // end, whichever comes first.
    for (int t = 1; t <= c.ntitles && static_cast<std::size_t>(t) < c.titles.size(); ++t) {
        titles.keys.push_back(titlerow(c, t));
        titles.texts.push_back(fromclass(trim(c.titles[static_cast<std::size_t>(t)].title)));
    }
    for (int p = 1; p <= c.nperiods && static_cast<std::size_t>(p) < c.periods.size(); ++p) {
        periods.keys.push_back(periodrow(c, p));
        periods.texts.push_back(fromclass(trim(c.periods[static_cast<std::size_t>(p)].title)));
    }
    const QString name = panelname(c);
    // When names, keys and texts already match, nothing is refilled, so ticks and scroll positions
    // stay as the teacher left them.
    if (labelclass[k]->text() == name && attlabel[k]->text() == name && shows(List1[k], paneltitles_[k], titles) &&
        shows(List2[k], panelperiods_[k], periods)) {
        return;  // the panel shows its class as it is
    }
    labelclass[k]->setText(name);
    attlabel[k]->setText(name);
    fillrows(List1[k], paneltitles_[k], titles);
    fillrows(List2[k], panelperiods_[k], periods);
}

void frmmulti::classfollow(int slot)
{
    // A closed class's slot may now hold a different class, so changes only count while its
    // watcher still watches.
    if (!alive(slot)) {
        return;
    }
    const ClassRec& c = classes[static_cast<std::size_t>(slot)];
    // Every entry for the slot is renamed with listing_ set, so the itemChanged handler ignores
    // the new text.
    for (std::size_t i = 0; i < listslot.size(); ++i) {
        if (listslot[i] == slot) {
            listing_ = true;  // a new text is no new tick
            Listfiles->item(static_cast<int>(i))->setText(listname(c));
            listing_ = false;
        }
    }
    for (int k = 1; k <= panels; ++k) {
        if (panelslot[k] == slot) {
            fillpanel(k, c);
        }
    }
}

void frmmulti::testclass()
{
    // Only ticked entries whose class is still watched count toward the two needed.
    int n = 0;
    for (int i = 0; i < Listfiles->ListCount(); ++i) {
        // A class closed since the portal listed it is no longer there to report on.
        if (ticked(Listfiles, i) && alive(listslot[static_cast<std::size_t>(i)])) {
            ++n;
        }
    }
    // runstate 2 tells prepare, preview_Click and print_Click to stop.
    if (n < 2) {
        runstate = 2;
        MsgBox("You must choose at least 2 CLASSES for your Combined Classes Report.  If you only "
               "want a single class report, use Print Student Records from the Print Menu.",
               mb::OKOnly | mb::Critical, noteteacher);
    }
}

void frmmulti::storechoices()
{
    // classcount is every listed entry, ticked or not.
    classcount = Listfiles->ListCount();
    for (int k = 1; k <= panels; ++k) {
        const int s = panelslot[k];
        if (s != 0 && alive(s)) {
            const ClassRec& c = classes[static_cast<std::size_t>(s)];
            // Stored per class slot in the chosenrows form (count first), and only for panels
            // whose class is still open.
            choice_.chosenitems[static_cast<std::size_t>(s)] = chosenrows(List1[k], paneltitles_[k], c, findtitle);
            choice_.chosenperiods[static_cast<std::size_t>(s)] = chosenrows(List2[k], panelperiods_[k], c, findperiod);
        }
    }
}

void frmmulti::mergestudents()
{
    // Slots are gathered in panel order 1..6, not list order; the first becomes the run's class
    // through runslot.
    std::vector<int> classslots;
    for (int k = 1; k <= panels; ++k) {
        if (panelslot[k] != 0 && alive(panelslot[k])) {
            classslots.push_back(panelslot[k]);
        }
    }
    merged_ = tw::mergestudents(classslots, nameid_);
    List3->clear();
    for (const MergedLine& l : merged_.lines) {
        // Each line's number rides as item data and reaches the picker with its text.
        List3->AddItem(fromclass(l.text), l.number);
    }
    entrycount = merged_.entrycount();
    choice_.classslots.assign(classslots.begin(), classslots.end());
}

void frmmulti::prepare()
{
    // runstate is set to 1 first, because testclass only ever sets it to 2.
    runstate = 1;
    reportcode = 30;
    testclass();
    if (runstate == 2) {
        return;
    }
    storechoices();
    mergestudents();
    if (somestud->isChecked()) {
        // A picker of its own: the word processor's choice stays as the teacher left it.
        std::vector<PickEntry> lines;
        for (int i = 0; i < List3->ListCount(); ++i) {
            lines.push_back({List3->List(i), List3->ItemData(i)});
        }
        runstate = 1;
        // answer[0] is the count and the rest are item data. Example: {2, 7, 9} keeps 7 and 9; {5,
        // 7} is clamped to n = 1 and keeps 7.
        const std::vector<Integer> answer = pickentries(std::move(lines), this);
        const int m = answer.empty() ? 0 : answer[0];
        if (m == 0) {
            MsgBox("Choose the NAME of the student whose record you wish to print.",
                   mb::OKOnly | mb::Critical, noteteacher);
            runstate = 2;
            return;
        }
        const int n = std::min<int>(m, static_cast<int>(answer.size()) - 1);
        keepentries(merged_, std::vector<int>(answer.begin() + 1, answer.begin() + 1 + n));
        entrycount = merged_.entrycount();
    }
    Printer& p = printer();
    // Saved before printing; print_Click puts the size back, and the orientation too when the
    // saved value is positive.
    oldfontsize = Currency::fromDouble(p.FontSize());
    oldfontname = p.FontName().toStdString();
    oldorient = static_cast<Integer>(p.Orientation());
    runstate = 1;
    // The title proposed is the report's own class's, not the class in front's.
    OnClass on(runslot());
    WithNames names(nameid_);
    startprint();
}

int frmmulti::runslot() const
{
    // The run's own class is the first class of the report, never the class in front.
    return choice_.classslots.empty() ? 0 : static_cast<int>(choice_.classslots.front());
}

std::shared_ptr<ReportRun> frmmulti::count()
{
    OnClass on(runslot());
    WithNames names(nameid_);
    Printer& p = printer();
    MeasureTarget picpreview;
    pagesetup(picpreview, false, p.Width(), p.Height());
    // The options are read from the check boxes at each count, so changes made after a preview
    // apply to the next run.
    choice_.reportlist = merged_.reportlist;
    CombinedOptions& o = choice_.combined;
    o.teachname = teachname->isChecked();
    o.classname = classname->isChecked();
    o.grades = grades->isChecked();
    o.attandance = attandance->isChecked();
    o.teachcomment = teachcomment->isChecked();
    o.comment = comment->isChecked();
    o.avgerage = avgerage->isChecked();
    o.parent = parent->isChecked();
    o.allcomments = toclass(allcomments->text());
    reportcode = 30;
    std::shared_ptr<ReportRun> run = beginrun(30, choice_);
    // The number of entries goes before the counting run, in element 0 of the page values.
    run->arg1 = {static_cast<Integer>(entrycount), 0};
    Integer page = 1;
    // Counts entries 1 through entrycount, with page numbering starting at 1.
    countpart(*run, 1, static_cast<Integer>(entrycount), page);
    endcount(run);
    return run;
}

void frmmulti::preview_Click()
{
    prepare();
    if (runstate == 2) {
        return;
    }
    previewing = -1;
    studentsout = 0;
    opcode = 91;
    run_ = count();
    // The preview opens only when the count produced at least one page.
    if (run_->pagecount() > 0) {
        openportal("frmprintpre");  // the preview of the run counted last
    }
}

void frmmulti::print_Click()
{
    prepare();
    if (runstate == 2) {
        return;
    }
    opcode = 91;
    run_ = count();
    if (run_->pagecount() > 0) {
        OnClass on(runslot());
        WithNames names(nameid_);
        // Prints the counted run from page 1 to its last page.
        printrun(*run_, 1, run_->pagecount());
    }
    Printer& p = printer();
    p.setFontSize(oldfontsize.toDouble());
    if (oldorient > 0) {
        p.setOrientation(oldorient);
    }
}

void frmmulti::cmdCancel_Click()
{
    // The window closes only on Yes; No leaves the portal and its choices as they are.
    if (MsgBox("Do you want to exit the Combined Classes Report Portal?", mb::YesNo, noteteacher) ==
        mb::Yes) {
        close();
    }
}

void frmmulti::keyPressEvent(QKeyEvent* e)
{
    // Only a bare Escape is routed through the Exit question; every other key goes to QWidget.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void openfrmmulti()
{
    QPointer<frmmulti>& w = opened();
    // A portal already open is reused with its ticks and options as they stand.
    if (!w) {
        w = new frmmulti;
    }
    // Kept with the frame, reachable whatever class is in front (its menu item is not there for
    // a class without titles).
    showbeside(w);
}

// Gives null when no portal is open, since the QPointer was cleared.
frmmulti* openedfrmmulti() { return opened(); }

}  // namespace tw
