/*
 * Lets the teacher pick a report, its scope and its print options for one class, then previews or
 * prints it. The constructor builds four tabs of option frames, a student list, the name display
 * options and the buttons, and load then fills them from the watched class. Preview and Print copy
 * the controls into a ReportChoice through choice() and hand it to previewrun or printchoice
 * inside sorting(), which tells the class's windows when the roster order changed. The window
 * shares the globals nameid, printmode and printoptions with the rest of the program. ownmode_
 * records which display mode the portal set itself, so that closeEvent puts back savednameid only
 * over that mode.
 */
#include "reportui/frmprintall.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/sorting.h"
#include "core/text.h"
#include "grading/categories.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "platform/datebox.h"
#include "platform/help.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "platform/textcodec.h"
#include "records/students.h"
#include "reportui/frmprintpre.h"
#include "reportui/workgrid.h"
#include "reportui/frmprintall_parts.h"

namespace tw {

using namespace printparts;

// build must run before load, because load checks, fills and hides the controls that build
// creates. With WA_DeleteOnClose set, closing destroys the window, so closeEvent is the last point
// at which the display mode and the roster order can be put back.
frmprintall::frmprintall(QWidget* parent) : QWidget(parent, Qt::Window), ClassWatcher(workslot())
{
    setObjectName("frmprintall");
    setWindowTitle("Printer Portal");
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    load();
}

void frmprintall::build()
{
    auto* top = new QVBoxLayout(this);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    // "P&review" keeps Alt+R, so the roster tab takes the next letter of its word.
    for (const char* t : {"&Full Class", "Individual &Student(s)", "Class R&oster/Supp. Info.",
                          "&Computed Average"}) {
        TabStrip1->addTab(QString::fromLatin1(t));
    }
    top->addWidget(TabStrip1);
    auto* body = new QHBoxLayout;
    top->addLayout(body);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);

    buildfull(left);
    buildstudents(left);
    buildroster(left);
    buildaverage(left);
    // buildfull through buildaverage must each fill their framecontrol slot before this loop runs,
    // or the loop dereferences a null frame. The "index" property records each frame's tab
    // position.
    for (int i = 0; i < 4; ++i) {
        framecontrol[i]->setProperty("index", i);
    }

    buildlist(left, right);

    framebuttons = frame(this, "framebuttons", "");
    {
        QLayout* l = framebuttons->layout();
        preview = button(framebuttons, l, "preview", "P&review");
        prints = button(framebuttons, l, "prints", "&Print");
        choose = button(framebuttons, l, "choose", "Choose All");
        clear = button(framebuttons, l, "clear", "Clear List");
        cancel = button(framebuttons, l, "cancel", "E&xit");
    }
    roll = frame(this, "roll", "Show on Printout");
    rollid = option(roll, roll->layout(), "rollid", "ID only");
    rollidname = option(roll, roll->layout(), "rollidname", "ID 1st with Name");
    rollname = option(roll, roll->layout(), "rollname", "Name only");
    rollboth = option(roll, roll->layout(), "rollboth", "Name 1st with ID");
    right->addWidget(roll);
    right->addWidget(framebuttons);
    right->addStretch(0);
    // The name options stand between the student list and the buttons, though built after them.
    taborder({lstName, rollid, rollidname, rollname, rollboth, preview, prints, choose, clear, cancel});

    // Work controls, never shown.
    List2 = list(this, "List2", true);
    // The hidden lists hold every type caption. choice() pairs them with the visible choosers'
    // selections to build the full type lists that the layouts read.
    ttypelist = list(this, "ttypelist", true);
    textdate = new QLineEdit(this);
    textdate->setObjectName("textdate");
    for (QWidget* w : {static_cast<QWidget*>(List2), static_cast<QWidget*>(ttypelist),
                       static_cast<QWidget*>(textdate)}) {
        w->hide();
    }

    // Behaviour
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { tabclick(); });
    // These are the mode values that the name options stand for; showmode and choice() use the
    // same mapping. The handler ignores the toggle that unchecks a button, and it ignores toggles
    // made by showmode (showingmode_), so only the teacher's own choice writes nameid and claims
    // the mode through ownmode_.
    const std::pair<QRadioButton*, Integer> modes[] = {
        {rollid, 73}, {rollidname, 82}, {rollname, 57}, {rollboth, 68}};
    for (auto [o, mode] : modes) {
        connect(o, &QRadioButton::toggled, this, [this, m = mode](bool on) {
            if (on && !showingmode_) {
                nameid = m;
                ownmode_ = m;
            }
        });
    }
    // The twin boxes are one setting each.
    auto twin = [this](QCheckBox* a, QCheckBox* b) {
        // The twins are linked on clicked rather than toggled. setChecked does not emit clicked,
        // so the partner's update never echoes back and starts a loop.
        connect(a, &QCheckBox::clicked, b, [a, b] { b->setChecked(a->isChecked()); });
        connect(b, &QCheckBox::clicked, a, [a, b] { a->setChecked(b->isChecked()); });
    };
    twin(attendance, attendance1);
    twin(comments, comment1);
    connect(choose, &QPushButton::clicked, this, [this] { setticks(Qt::Checked); });
    connect(clear, &QPushButton::clicked, this, [this] { clearticks(); });
    connect(preview, &QPushButton::clicked, this, [this] { onpreview(); });
    connect(prints, &QPushButton::clicked, this, [this] { onprint(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    markwayout(cancel);
    resize(820, 620);
}

// Each entry with a button pointer gets a radio button stored through that pointer, and each entry
// without one gets a label. Only the buttons are connected, and each connection passes its own
// button to the tab's click member.
void frmprintall::optionframe(int tab, const char* caption, QVBoxLayout* left,
                              std::initializer_list<OptionMade> options,
                              void (frmprintall::*click)(QRadioButton*))
{
    QGroupBox* f = framecontrol[tab] = frame(this, "framecontrol", caption);
    QLayout* l = f->layout();
    for (const OptionMade& o : options) {
        if (o.b) {
            *o.b = option(f, l, o.name, o.caption);
        } else {
            auto* label = new QLabel(QString::fromLatin1(o.caption), f);
            label->setObjectName(QString::fromLatin1(o.name));
            l->addWidget(label);
        }
    }
    left->addWidget(f);
    for (const OptionMade& o : options) {
        if (QRadioButton* b = o.b ? *o.b : nullptr) {
            connect(b, &QRadioButton::clicked, this, [this, b, click] { (this->*click)(b); });
        }
    }
}

// ---- opening ---------------------------------------------------------------------------------

void frmprintall::load()
{
    OnClass on(watchedslot());  // the letter tables and the class's own type names
    ClassRec& c = watchedclass();
    // The class window is looked up only for a slot in 1..maxopen. Otherwise win stays null and
    // the Computed Average tab is kept.
    Form1* win = watchedslot() >= 1 && watchedslot() <= maxopen ? classwin[watchedslot() - 1].data() : nullptr;
    QAction* avg = win ? win->item("mnuprtgrade") : nullptr;
    // With the average menu item disabled, the fourth tab is removed. printmode 4 or any other
    // value outside 1..3 then maps to index 3, which the count check below finds out of range, so
    // tabclick runs on whatever tab is current.
    if (avg && !avg->isEnabled()) {
        TabStrip1->removeTab(3);
    }
    savednameid = nameid;
    // While loadingflag is set, tabclick does not move the focus to Preview.
    loadingflag = true;
    const int tab = printmode >= 1 && printmode <= 3 ? printmode - 1 : 3;
    if (tab < TabStrip1->count()) {
        // Setting the index that is already current emits no currentChanged, so tabclick must be
        // called directly here or the tab's frame would never be set up.
        if (TabStrip1->currentIndex() == tab) {
            tabclick();
        } else {
            TabStrip1->setCurrentIndex(tab);
        }
    } else {
        tabclick();
    }
    // 73 or more checks rollid, 57 checks rollname, and any other value checks rollboth. These
    // setChecked calls fire the toggled handler, which writes the checked mode into nameid and
    // ownmode_.
    if (nameid >= 73) {
        rollid->setChecked(true);
    } else if (nameid == 57) {
        rollname->setChecked(true);
    } else {
        rollboth->setChecked(true);
    }
    loadingflag = false;
    fillstudents();
    oldfontsize = Currency::fromDouble(printer().FontSize());
    if (c.ntitles > 0) {
        letternames();
        letterlegends();
        // Students are numbered from 1 to nstudents. Slot 0 of each non-empty grades list is
        // cleared.
        for (int i = 1; i <= c.nstudents; ++i) {
            if (!c.students[i].grades.empty()) {
                c.students[i].grades[0].clear();
            }
        }
        // When the first letter value is zero, classvalues is called before the titles are loaded.
        if (c.lettervalues.size() > 1 && c.lettervalues[1] == Currency(0)) {
            classvalues();
        }
        loadtitles();
        usedtypes();
    }
    alltypes(List2);
    alltypes(ttypelist);
    if (c.nperiods > 0) {
        fillatt();
    }
    followmonths();
    // A class without titles has no grade reports, so the full-class sort and the type frames are
    // hidden.
    if (c.ntitles == 0) {
        resetfull();
        onesort->hide();
        ttype1->hide();
    }
    enableoptions();
}

void frmprintall::classchanged()
{
    if (!watching()) {
        return;
    }
    follow();
    followmonths();
    // The old data flags are copied first, because enableoptions overwrites hasdata_.
    const std::array<bool, 3> had = hasdata_;
    enableoptions();
    // The option chosen is one the class no longer has data for, or data came where there was
    // none: the tab chooses again as it does on opening, the students ticked kept.
    bool stale = false;
    for (const TabOption& o : taboptions(TabStrip1->currentIndex() + 1)) {
        stale = stale || (o.b->isChecked() && !o.b->isEnabled());
    }
    bool gained = false;
    // Example: a class that had no periods (false) now has some (true), so gained becomes true and
    // the tab chooses its default option again.
    for (std::size_t i = 0; i < had.size(); ++i) {
        gained = gained || (!had[i] && hasdata_[i]);
    }
    if (stale || gained) {
        rechoose();
    }
    // showmode runs last, so the name options match nameid after any rechoose.
    showmode();
}

void frmprintall::rechoose()
{
    // Ticks are kept as student keys rather than item positions, because tabclick may refill
    // lstName and shift the positions.
    std::vector<StudentKey> ticked;
    for (int i = 0; i < lstName->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lstName->topLevelItem(i);
        const int k = it->data(0, Qt::UserRole).toInt();
        if (it->checkState(0) == Qt::Checked && k >= 0 && k < static_cast<int>(liststudents_.size())) {
            ticked.push_back(liststudents_[static_cast<std::size_t>(k)]);
        }
    }
    // An option whose data is gone stays chosen no more (the tab may have no other to choose).
    for (const TabOption& o : taboptions(TabStrip1->currentIndex() + 1)) {
        if (o.b->isChecked() && !o.b->isEnabled()) {
            // An auto-exclusive radio button that is checked ignores setChecked(false).
            // Exclusivity is therefore lifted for the moment it takes to uncheck the button.
            o.b->setAutoExclusive(false);
            o.b->setChecked(false);
            o.b->setAutoExclusive(true);
        }
    }
    tabclick();
    // The blocker keeps the re-ticking below from emitting lstName's item signals.
    QSignalBlocker block(lstName);
    for (int i = 0; i < lstName->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lstName->topLevelItem(i);
        const int k = it->data(0, Qt::UserRole).toInt();
        // Only items that have a check box are re-ticked. Keys that are no longer in the list are
        // dropped.
        if (hasbox(it) && k >= 0 && k < static_cast<int>(liststudents_.size()) &&
            std::find(ticked.begin(), ticked.end(), liststudents_[static_cast<std::size_t>(k)]) != ticked.end()) {
            it->setCheckState(0, Qt::Checked);
        }
    }
}

void frmprintall::enableoptions()
{
    const ClassRec& c = watchedclass();
    for (QRadioButton* o : {allgrades, onegrade, missing, rollbook, rollbookTitle, allgrades1, missing1,
                            gradesummary}) {
        o->setEnabled(c.ntitles > 0);
    }
    for (QRadioButton* o : {attfullone, allattsumm, sumatt}) {
        o->setEnabled(c.nperiods > 0);
    }
    allatt->setEnabled(c.ndays > 0);
    oneatt->setEnabled(c.ndays > 0);
    // The flags are stored in the same order (titles, periods, days) that classchanged compares.
    hasdata_ = {c.ntitles > 0, c.nperiods > 0, c.ndays > 0};
    setbuttons();
}

void frmprintall::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        // Each tab sets helptopic, so F1 opens the help for the tab in view.
        showhelp(QString::fromStdString(helpfile), helptopic);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- tabs and options ----------------------------------------------------------------------

void frmprintall::hideframes()
{
    for (QGroupBox* f : framecontrol) {
        f->hide();
    }
    // resetfull runs on every tab change, so full-class sub-frames hidden by one option do not
    // carry over to the next tab.
    resetfull();
    frame2and4->hide();
    nameframe->hide();
    choose->hide();
    clear->hide();
}

void frmprintall::tabclick()
{
    hideframes();
    const ClassRec& c = watchedclass();
    const int tab = TabStrip1->currentIndex() + 1;
    // Each case checks the tab's default option only when the class has the data for it, then runs
    // that option's click handler so the sub-frames follow.
    switch (tab) {
    case 1:
        printmode = 1;
        helptopic = 440;
        if (c.ntitles > 0) {
            allgrades->setChecked(true);
            fullclick(allgrades);
        }
        break;
    case 2:
        helptopic = 440;
        if (c.ndays > 0) {
            oneatt->setChecked(true);
        }
        if (c.ntitles > 0) {
            allgrades1->setChecked(true);
        }
        sort1->setChecked(true);
        // Grades take precedence over attendance. When the class has neither titles nor days, no
        // option is clicked.
        if (allgrades1->isChecked()) {
            studentclick(allgrades1);
        } else if (oneatt->isChecked()) {
            studentclick(oneatt);
        }
        setlistcolour(false);
        printmode = 2;
        fillstudents();
        break;
    case 3:
        helptopic = 250;
        Option1->setChecked(true);
        rosterclick(Option1);
        printmode = 3;
        break;
    // The default case covers tab 4 as well as any index outside 1..3.
    default:
        helptopic = 540;
        fullclass->setChecked(true);
        printmode = 4;
        averageclick(fullclass);
        fillstudents();
        break;
    }
    framecontrol[tab - 1]->show();
    framecontrol[tab - 1]->raise();
    if (tab == 2 || tab == 4) {
        choose->show();
        clear->show();
        choose->setEnabled(true);
        clear->setEnabled(true);
        nameframe->show();
        frame2and4->show();
        // averageclick runs a second time here, after frame2and4 and nameframe are shown, so that
        // what it hides in them is not undone by the show calls above.
        if (tab == 4 && fullclass->isChecked()) {
            averageclick(fullclass);
        }
    }
    setbuttons();
    if (!loadingflag && preview->isEnabled()) {
        preview->setFocus();
    }
    framebuttons->show();
    roll->show();
    // On the roster tab the name options stay in view only for Option1 and Option5.
    if (tab == 3 && !Option1->isChecked() && !Option5->isChecked()) {
        roll->hide();
    }
}

void frmprintall::setbuttons()
{
    const ClassRec& c = watchedclass();
    const bool nothing = c.ntitles == 0 && c.nperiods == 0 && c.ndays == 0;
    // Example: a class with no titles, no periods and no days has Preview and Print disabled on
    // every tab except the roster tab (index 2).
    const bool on = !nothing || TabStrip1->currentIndex() == 2;
    preview->setEnabled(on);
    prints->setEnabled(on);
}

void frmprintall::usedtypes()
{
    OnClass on(watchedslot());
    // The arrays hold 27 entries, and index 0 is left unused, so positions 1..26 line up with the
    // type numbers stored in each row.
    std::array<Text, 27> codes, captions;
    catcodes(std::span<Text>(codes.data() + 1, 26));
    catlist(std::span<Text>(captions.data() + 1, 26));
    const ClassRec& c = watchedclass();
    std::vector<Row> rows;
    for (int t = 1; t <= 26; ++t) {
        for (int k = 1; k <= titlesize(c); ++k) {
            // A type is listed once if any title uses it. The break stops at the first title that
            // matches.
            if (sametype(c.titles[k].itemtype, codes[t])) {
                rows.push_back({static_cast<qulonglong>(t), fromclass(captions[t])});
                break;
            }
        }
    }
    // The two tabs' type choosers list the same types.
    relist(List3, rows);
    relist(List4, rows);
}

void frmprintall::follow()
{
    OnClass on(watchedslot());  // the type names are the portal's class's own
    loadtitles();
    fillatt();
    usedtypes();
    followstudents();
}

void frmprintall::alltypes(QListWidget* l)
{
    OnClass on(watchedslot());
    l->clear();
    std::array<Text, 27> captions;
    catlist(std::span<Text>(captions.data() + 1, 26));
    // Unlike usedtypes, this lists all 26 captions whether or not a title uses them.
    for (int t = 1; t <= 26; ++t) {
        l->addItem(fromclass(captions[t]));
    }
}

// ---- the option record -----------------------------------------------------------------------

std::vector<frmprintall::TabOption> frmprintall::taboptions(int tab) const
{
    // Each code is the report that its option prints. choice() takes the first entry that is both
    // checked and enabled.
    switch (tab) {
    case 1:
        return {{allgrades, 1}, {missing, 2}, {rollbookTitle, 4}, {rollbook, 3}, {allatt, 8},
                {attfullone, 9}, {onegrade, 10}, {allattsumm, 16}};
    case 2:
        return {{allgrades1, 13}, {missing1, 14}, {oneatt, 15}, {gradesummary, 17}, {sumatt, 24}};
    case 3:
        return {{Option1, 19}, {Option2, 20}, {Option3, 21}, {Option4, 22}, {Option5, 23}};
    default:
        return {{fullclass, 11}, {onestudent, 12}, {sumgrades, 18}};
    }
}

ReportChoice frmprintall::choice() const
{
    ReportChoice c;
    c.tab = static_cast<Integer>(TabStrip1->currentIndex() + 1);
    for (const TabOption& o : taboptions(c.tab)) {
        // A checked option that has been disabled for lack of data leaves option at 0.
        if (o.b->isChecked() && o.b->isEnabled()) {
            c.option = o.code;
            break;
        }
    }
    // The title and the period chosen, where they stand in the class now.
    c.periodindex = chosenplace(lstatt, [this](RowKey k) { return findperiod(watchedclass(), k); });
    c.titleindex = chosenplace(lsttitle, [this](RowKey k) { return findtitle(watchedclass(), k); });
    for (int i = 0; i < lstName->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lstName->topLevelItem(i);
        // On the roster tab, students count when they are selected; on the other tabs, when they
        // are ticked. Each item's UserRole holds its position in liststudents_, and items whose
        // position is out of range are skipped.
        const bool on = c.tab == 3 ? it->isSelected() : it->checkState(0) == Qt::Checked;
        const int k = it->data(0, Qt::UserRole).toInt();
        if (on && k >= 0 && k < static_cast<int>(liststudents_.size())) {
            c.chosen.push_back(liststudents_[static_cast<std::size_t>(k)]);
        }
    }
    c.frommonth = frommonth;
    c.fromyear = fromyear;
    c.tomonth = tomonth;
    c.toyear = toyear;
    // On tab 1 the roll book's some_type works with the List4 chooser. On the other tabs sort3
    // works with List3.
    if (c.tab == 1) {
        c.typeselect = some_type->isChecked();
        c.typeschosen = static_cast<int>(List4->selectedItems().size());
    } else {
        c.typeselect = sort3->isChecked();
        c.typeschosen = static_cast<int>(List3->selectedItems().size());
    }
    PrintOptions& o = c.options;
    o.school = school->isChecked();
    o.teacher = teacher->isChecked();
    o.comment1 = comment1->isChecked();
    o.comments = comments->isChecked();
    o.attendance1 = attendance1->isChecked();
    o.attendance = attendance->isChecked();
    o.overallcomment = overallcomment->isChecked();
    o.parentsig = parentsig->isChecked();
    o.printcode = printcode->isChecked();
    o.sort1 = sort1->isChecked();
    o.sort3 = sort3->isChecked();
    o.overall = toclass(overall->text());
    // The rest of what the layouts read, as the controls stand.
    c.missing = missing->isChecked();
    // When no name option is checked, rollnameid is 0.
    c.rollnameid = rollid->isChecked() ? 73 : rollname->isChecked() ? 57
                   : rollboth->isChecked() ? 68 : rollidname->isChecked() ? 82 : 0;
    c.rollorder = all_type->isChecked() ? RollOrder::TypeAll
                  : some_type->isChecked() ? RollOrder::TypeSelect
                  : all_date->isChecked() ? RollOrder::DateAll
                  : some_date->isChecked() ? RollOrder::DateSelect : RollOrder::None;
    // Dates become day counts from 30 Dec 1899. For example, 1 Jan 1900 gives 2.
    const QDate epoch(1899, 12, 30);
    c.datestart = static_cast<Date>(epoch.daysTo(datestart->date()));
    c.dateend = static_cast<Date>(epoch.daysTo(dateend->date()));
    c.rollbookTitle = rollbookTitle->isChecked();
    auto selected = [](const QListWidget* list) {
        std::vector<Text> out;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected()) {
                out.push_back(toclass(list->item(i)->text()));
            }
        }
        return out;
    };
    // The full type lists get the chooser lists' types (choosetype1): the roll book's "By Type -
    // Select" reads ttypelist, the All Grades reports' "By Type - Some" List2.
    auto entries = [](const QListWidget* list) {
        std::vector<Text> out;
        for (int i = 0; i < list->count(); ++i) {
            out.push_back(toclass(list->item(i)->text()));
        }
        return out;
    };
    // ttypelist is paired with the List4 selection and List2 with the List3 selection, matching
    // the comment above.
    c.ttypelist = choosetype1(entries(ttypelist), selected(List4));
    c.List2 = choosetype1(entries(List2), selected(List3));
    c.gradeorder = highlow->isChecked() ? GradeOrder::HighLow
                   : lowhigh->isChecked() ? GradeOrder::LowHigh : GradeOrder::None;
    return c;
}

// ---- the buttons -----------------------------------------------------------------------------

bool frmprintall::bound()
{
    // A portal whose class is gone closes instead of running a report.
    if (!watching()) {
        close();
        return false;
    }
    return true;
}

void frmprintall::onpreview()
{
    if (!bound()) {
        return;
    }
    OnClass on(watchedslot());
    showmode();  // what it shows is what it prints
    const ReportChoice c = choice();
    // The hidden textdate keeps the last month of the range as text.
    textdate->setText(QString::number(c.tomonth));
    printoptions = c.options;
    printmode = c.tab;
    std::shared_ptr<ReportRun> run;
    // The run happens inside sorting, so a roster sorted by the run is announced to the class's
    // windows.
    sorting([&] { run = previewrun(c); });
    if (run) {
        showpreview(run);
    }
}

void frmprintall::onprint()
{
    if (!bound()) {
        return;
    }
    OnClass on(watchedslot());
    showmode();
    const ReportChoice c = choice();
    textdate->setText(QString::number(c.tomonth));
    printoptions = c.options;
    printmode = c.tab;
    sorting([&] { printchoice(c); });
}

void frmprintall::sorting(const std::function<void()>& step)
{
    // The key vectors are compared in order, so a pure reordering of the roster counts as a
    // change.
    const std::vector<StudentKey> before = studentkeys(watchedclass());
    step();
    // A run and the portal's closing sort the roster by the display mode: the class's windows
    // follow the order it now has.
    if (watching() && studentkeys(watchedclass()) != before) {
        announceclasschange(watchedslot());
    }
}

void frmprintall::showmode()
{
    // Once nameid differs from the mode the portal last set, ownmode_ is cleared, and closeEvent
    // then leaves nameid alone.
    if (nameid != ownmode_) {
        ownmode_ = 0;  // chosen elsewhere since: not the portal's to put back
    }
    // Any mode other than 73, 82 or 57 shows rollboth.
    QRadioButton* shown = nameid == 73   ? rollid
                          : nameid == 82 ? rollidname
                          : nameid == 57 ? rollname
                                         : rollboth;
    if (!shown->isChecked()) {
        // With showingmode_ set, the toggled handler does not claim this mode as the portal's own.
        showingmode_ = true;
        shown->setChecked(true);
        showingmode_ = false;
    }
}

void frmprintall::closeEvent(QCloseEvent* e)
{
    // Exit, Escape and the close box are one way out. The mode of the opening comes back only
    // over a mode the portal set itself: a mode chosen in a class window meanwhile is the
    // teacher's and stays. Then the roster follows the mode in force.
    if (ownmode_ != 0 && nameid == ownmode_) {
        nameid = savednameid;
    }
    ownmode_ = 0;
    if (watching()) {
        const int slot = watchedslot();
        OnClass on(slot);
        // closenow sets classclosing_ before closing.
        if (classclosing_) {
            sortstudents();  // the class goes: none of its windows to follow it
        } else {
            sorting([] { sortstudents(); });
            // classwin is indexed from 0 while slots count from 1.
            if (Form1* w = classwin[slot - 1].data()) {
                w->showform3();
            }
        }
    }
    QWidget::closeEvent(e);
}

}  // namespace tw
