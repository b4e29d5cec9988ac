#include "reportui/frmprintall.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

#include "core/classscope.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/settings.h"
#include "core/sorting.h"
#include "core/text.h"
#include "grading/categories.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "platform/datebox.h"
#include "platform/help.h"
#include "platform/locale.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "platform/textguard.h"
#include "platform/textcodec.h"
#include "reportui/frmprintpre.h"
#include "reportui/workgrid.h"

namespace tw {

namespace {

QRadioButton* option(QWidget* parent, QLayout* lay, const char* name, const char* caption)
{
    auto* b = new QRadioButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    lay->addWidget(b);
    return b;
}

QCheckBox* check(QWidget* parent, QLayout* lay, const char* name, const char* caption)
{
    auto* b = new QCheckBox(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    lay->addWidget(b);
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption)
{
    auto* g = new QGroupBox(QString::fromLatin1(caption), parent);
    g->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(g);
    return g;
}

QListWidget* list(QWidget* parent, const char* name, bool multi)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (multi) {
        l->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    return l;
}

QPushButton* button(QWidget* parent, QLayout* lay, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    lay->addWidget(b);
    return b;
}

QString nameof(const StudentRec& s)
{
    return fromclass(trim(s.lastname)) + ", " + fromclass(trim(s.firstname));
}

QDate asdate(Date d) { return tw::qdate(d); }

// An entry of a list that holds things of the class by identity: its key and the text shown.
struct Row {
    qulonglong key;
    QString text;
};

qulonglong keyof(const QListWidgetItem* it) { return it->data(Qt::UserRole).toULongLong(); }

// The list holds `rows`, in their order; the entries chosen before stay chosen by their key (one
// gone is chosen no more). A list that holds them already is left as it is.
void relist(QListWidget* l, const std::vector<Row>& rows)
{
    bool same = l->count() == static_cast<int>(rows.size());
    for (int i = 0; same && i < l->count(); ++i) {
        same = keyof(l->item(i)) == rows[static_cast<std::size_t>(i)].key &&
               l->item(i)->text() == rows[static_cast<std::size_t>(i)].text;
    }
    if (same) {
        return;
    }
    std::vector<qulonglong> chosen;
    for (const QListWidgetItem* it : l->selectedItems()) {
        chosen.push_back(keyof(it));
    }
    const bool hascurrent = l->currentItem() != nullptr;
    const qulonglong current = hascurrent ? keyof(l->currentItem()) : 0;
    QSignalBlocker block(l);
    l->clear();
    for (const Row& r : rows) {
        auto* it = new QListWidgetItem(r.text, l);
        it->setData(Qt::UserRole, r.key);
        if (hascurrent && r.key == current) {
            l->setCurrentItem(it, QItemSelectionModel::NoUpdate);
        }
        it->setSelected(std::find(chosen.begin(), chosen.end(), r.key) != chosen.end());
    }
}

// The place in its class (1..) of the entry chosen in a list of titles or periods: 0 when none is
// chosen or it is no longer in the class.
Integer chosenplace(const QListWidget* l, const std::function<int(RowKey)>& find)
{
    const QListWidgetItem* it = l->currentItem();
    return it && it->isSelected() ? static_cast<Integer>(find(keyof(it))) : Integer(0);
}

}  // namespace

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

    // Full Class
    framecontrol[0] = frame(this, "framecontrol", "Choose Option");
    {
        QLayout* l = framecontrol[0]->layout();
        allgrades = option(framecontrol[0], l, "allgrades", "All Grades");
        missing = option(framecontrol[0], l, "missing", "Missing Grades");
        rollbook = option(framecontrol[0], l, "rollbook", "Roll Book");
        rollbookTitle = option(framecontrol[0], l, "rollbookTitle", "Roll Book-Full Titles");
        allatt = option(framecontrol[0], l, "allatt", "Daily Attendance by month");
        attfullone = option(framecontrol[0], l, "attfullone", "One Summary Attendance");
        onegrade = option(framecontrol[0], l, "onegrade", "One Grade");
        allattsumm = option(framecontrol[0], l, "allattsumm", "All Summary Attendance");
    }
    Title = frame(this, "Title", "");
    lstatt = list(Title, "lstatt", false);
    lsttitle = list(Title, "lsttitle", false);
    Title->layout()->addWidget(lstatt);
    Title->layout()->addWidget(lsttitle);
    FrameAtt = frame(this, "FrameAtt", "Monthly Attendance");
    {
        auto* l = FrameAtt->layout();
        l->addWidget(new QLabel("What is the first month you want to print attendance for?", FrameAtt));
        auto* r1 = new QHBoxLayout;
        Command1 = button(FrameAtt, r1, "Command1", "<");
        startmonth = new QLineEdit(FrameAtt);
        startmonth->setObjectName("startmonth");
        strtyear = new QLineEdit(FrameAtt);
        strtyear->setObjectName("strtyear");
        r1->addWidget(startmonth);
        r1->addWidget(strtyear);
        Command2 = button(FrameAtt, r1, "Command2", ">");
        static_cast<QVBoxLayout*>(l)->addLayout(r1);
        l->addWidget(new QLabel("What is the last month you want to print attendance for?", FrameAtt));
        auto* r2 = new QHBoxLayout;
        Command3 = button(FrameAtt, r2, "Command3", "<");
        endmonth = new QLineEdit(FrameAtt);
        endmonth->setObjectName("endmonth");
        enyear = new QLineEdit(FrameAtt);
        enyear->setObjectName("enyear");
        r2->addWidget(endmonth);
        r2->addWidget(enyear);
        Command4 = button(FrameAtt, r2, "Command4", ">");
        static_cast<QVBoxLayout*>(l)->addLayout(r2);
        for (QLineEdit* e : {startmonth, strtyear, endmonth, enyear}) {
            e->setReadOnly(true);
        }
    }
    sort = frame(this, "sort", "Roll Book Print Options");
    sorttype = frame(sort, "sorttype", "Sort Option");
    sort->layout()->addWidget(sorttype);
    {
        QLayout* l = sorttype->layout();
        sort_None = option(sorttype, l, "sort_None", "None");
        all_date = option(sorttype, l, "all_date", "By Date - ALL");
        some_date = option(sorttype, l, "some_date", "By Date - Select");
        all_type = option(sorttype, l, "all_type", "By Type - All");
        some_type = option(sorttype, l, "some_type", "By Type - Select");
    }
    ttype = frame(sort, "ttype", "Types");
    List4 = list(ttype, "List4", true);
    ttype->layout()->addWidget(List4);
    sort->layout()->addWidget(ttype);
    date_range = frame(sort, "date_range", "Date Range");
    datestart = new DateBox(date_range);
    datestart->setObjectName("datestart");
    dateend = new DateBox(date_range);
    dateend->setObjectName("dateend");
    date_range->layout()->addWidget(datestart);
    date_range->layout()->addWidget(dateend);
    sort->layout()->addWidget(date_range);
    Frame4 = frame(this, "Frame4", "");
    printcode = check(Frame4, Frame4->layout(), "printcode", "Print Code Details");
    attcom = frame(this, "attcom", "");
    attendance = check(attcom, attcom->layout(), "attendance", "Att. Summary  (Total Abs/Late)");
    comments = check(attcom, attcom->layout(), "comments", "Comments");
    sortgrade = frame(this, "sortgrade", "Sort Options");
    highlow = option(sortgrade, sortgrade->layout(), "highlow", "Rank - High to Low");
    lowhigh = option(sortgrade, sortgrade->layout(), "lowhigh", "Rank - Low to High");
    none = option(sortgrade, sortgrade->layout(), "none", "None");
    none->setChecked(true);
    left->addWidget(framecontrol[0]);
    for (QWidget* w : {static_cast<QWidget*>(Title), static_cast<QWidget*>(FrameAtt),
                       static_cast<QWidget*>(sort), static_cast<QWidget*>(Frame4),
                       static_cast<QWidget*>(attcom), static_cast<QWidget*>(sortgrade)}) {
        left->addWidget(w);
    }

    // Individual Student(s)
    framecontrol[1] = frame(this, "framecontrol", "Choose Option");
    {
        QLayout* l = framecontrol[1]->layout();
        allgrades1 = option(framecontrol[1], l, "allgrades1", "All Grades");
        missing1 = option(framecontrol[1], l, "missing1", "Missing Grades");
        oneatt = option(framecontrol[1], l, "oneatt", "Daily Attendance");
        gradesummary = option(framecontrol[1], l, "gradesummary", "Summary of Grades");
        sumatt = option(framecontrol[1], l, "sumatt", "Summary Attendance");
    }
    left->addWidget(framecontrol[1]);
    // Class Roster/Supp. Info.
    framecontrol[2] = frame(this, "framecontrol", "Choose One Option");
    {
        QLayout* l = framecontrol[2]->layout();
        Option1 = option(framecontrol[2], l, "Option1", "Student Roster");
        Option5 = option(framecontrol[2], l, "Option5", "Student Roster Grid Form");
        Option2 = option(framecontrol[2], l, "Option2", "Full Class Supplementary Info.");
        Option3 = option(framecontrol[2], l, "Option3", "One Student Supplementary Info.");
        Option4 = option(framecontrol[2], l, "Option4", "Class Information");
    }
    left->addWidget(framecontrol[2]);
    // Computed Average
    framecontrol[3] = frame(this, "framecontrol", "Choose One");
    {
        QLayout* l = framecontrol[3]->layout();
        fullclass = option(framecontrol[3], l, "fullclass", "Full Class");
        labelclass = new QLabel("One Student", framecontrol[3]);
        labelclass->setObjectName("labelclass");
        l->addWidget(labelclass);
        onestudent = option(framecontrol[3], l, "onestudent", "All Grades");
        sumgrades = option(framecontrol[3], l, "sumgrades", "Summary of Grades");
    }
    left->addWidget(framecontrol[3]);
    for (int i = 0; i < 4; ++i) {
        framecontrol[i]->setProperty("index", i);
    }

    // Shared by tabs 2 and 4
    frame2and4 = frame(this, "frame2and4", "");
    Frame3 = frame(frame2and4, "Frame3", "Show on Printout");
    frame2and4->layout()->addWidget(Frame3);
    {
        QLayout* l = Frame3->layout();
        school = check(Frame3, l, "school", "School");
        teacher = check(Frame3, l, "teacher", "Teacher");
        attendance1 = check(Frame3, l, "attendance1", "Att. Summary");
        comment1 = check(Frame3, l, "comment1", "Comments");
        parentsig = check(Frame3, l, "parentsig", "Parent Sig.");
        overallcomment = check(Frame3, l, "overallcomment", "OverAll Comment");
        overall = new QLineEdit(Frame3);
        overall->setObjectName("overall");
        guardtext(overall, storedmax, Keeper::report);
        overall->hide();
        l->addWidget(overall);
    }
    onesort = frame(frame2and4, "onesort", "Sort Options");
    sort1 = option(onesort, onesort->layout(), "sort1", "None");
    sort2 = option(onesort, onesort->layout(), "sort2", "By Type - All");
    sort3 = option(onesort, onesort->layout(), "sort3", "By Type - Some");
    frame2and4->layout()->addWidget(onesort);
    ttype1 = frame(frame2and4, "ttype1", "Types");
    List3 = list(ttype1, "List3", true);
    ttype1->layout()->addWidget(List3);
    frame2and4->layout()->addWidget(ttype1);
    left->addWidget(frame2and4);
    left->addStretch(1);

    nameframe = frame(this, "nameframe", "");
    lstName = new QTreeWidget(nameframe);
    lstName->setObjectName("lstName");
    lstName->setRootIsDecorated(false);
    lstName->installEventFilter(this);
    nameframe->layout()->addWidget(lstName);
    right->addWidget(nameframe, 1);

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
    ttypelist = list(this, "ttypelist", true);
    textdate = new QLineEdit(this);
    textdate->setObjectName("textdate");
    for (QWidget* w : {static_cast<QWidget*>(List2), static_cast<QWidget*>(ttypelist),
                       static_cast<QWidget*>(textdate)}) {
        w->hide();
    }

    // Behaviour
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { tabclick(); });
    for (QRadioButton* o : {allgrades, missing, rollbook, rollbookTitle, allatt, attfullone,
                            onegrade, allattsumm}) {
        connect(o, &QRadioButton::clicked, this, [this, o] { fullclick(o); });
    }
    for (QRadioButton* o : {allgrades1, missing1, oneatt, gradesummary, sumatt}) {
        connect(o, &QRadioButton::clicked, this, [this, o] { studentclick(o); });
    }
    for (QRadioButton* o : {Option1, Option5, Option2, Option3, Option4}) {
        connect(o, &QRadioButton::clicked, this, [this, o] { rosterclick(o); });
    }
    for (QRadioButton* o : {fullclass, onestudent, sumgrades}) {
        connect(o, &QRadioButton::clicked, this, [this, o] { averageclick(o); });
    }
    for (QRadioButton* o : {sort_None, all_date, some_date, all_type, some_type}) {
        connect(o, &QRadioButton::clicked, this, [this, o] { sorttypeclick(o); });
    }
    for (QRadioButton* o : {sort1, sort2}) {
        connect(o, &QRadioButton::clicked, this, [this] {
            ttype1->hide();
            List3->setEnabled(false);
        });
    }
    connect(sort3, &QRadioButton::clicked, this, [this] {
        ttype1->show();
        ttype1->setEnabled(true);
        List3->setEnabled(true);
    });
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
    connect(overallcomment, &QCheckBox::toggled, overall, &QWidget::setVisible);
    // The twin boxes are one setting each.
    auto twin = [this](QCheckBox* a, QCheckBox* b) {
        connect(a, &QCheckBox::clicked, b, [a, b] { b->setChecked(a->isChecked()); });
        connect(b, &QCheckBox::clicked, a, [a, b] { a->setChecked(b->isChecked()); });
    };
    twin(attendance, attendance1);
    twin(comments, comment1);
    connect(Command1, &QPushButton::clicked, this, [this] {
        stepmonth(frommonth, fromyear, -1);
        showmonths();
        startarrows();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        stepmonth(frommonth, fromyear, 1);
        showmonths();
        startarrows();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        stepmonth(tomonth, toyear, -1);
        showmonths();
        endarrows();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        stepmonth(tomonth, toyear, 1);
        showmonths();
        endarrows();
    });
    connect(lstName, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (averagestab() && fullclass->isChecked()) {
            clearticks();
            preview->setFocus();
            return;
        }
        // Ticking an item's box also highlights it.
        if (hasbox(item)) {
            lstName->setCurrentItem(item);
        }
    });
    connect(lstName, &QTreeWidget::itemClicked, this, [this] {
        if (averagestab() && fullclass->isChecked()) {
            clearticks();
            preview->setFocus();
        }
    });
    connect(choose, &QPushButton::clicked, this, [this] { setticks(Qt::Checked); });
    connect(clear, &QPushButton::clicked, this, [this] { clearticks(); });
    connect(preview, &QPushButton::clicked, this, [this] { onpreview(); });
    connect(prints, &QPushButton::clicked, this, [this] { onprint(); });
    connect(cancel, &QPushButton::clicked, this, [this] { onexit(); });
    markwayout(cancel);
    resize(820, 620);
}

// ---- opening ---------------------------------------------------------------------------------

void frmprintall::load()
{
    OnClass on(watchedslot());  // the letter tables and the class's own type names
    ClassRec& c = watchedclass();
    Form1* win = watchedslot() >= 1 && watchedslot() <= maxopen ? classwin[watchedslot() - 1].data() : nullptr;
    QAction* avg = win ? win->item("mnuprtgrade") : nullptr;
    if (avg && !avg->isEnabled()) {
        TabStrip1->removeTab(3);
    }
    savednameid = nameid;
    loadingflag = true;
    const int tab = printmode >= 1 && printmode <= 3 ? printmode - 1 : 3;
    if (tab < TabStrip1->count()) {
        if (TabStrip1->currentIndex() == tab) {
            tabclick();
        } else {
            TabStrip1->setCurrentIndex(tab);
        }
    } else {
        tabclick();
    }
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
        for (int i = 1; i <= c.nstudents; ++i) {
            if (!c.students[i].grades.empty()) {
                c.students[i].grades[0].clear();
            }
        }
        if (c.lettervalues.size() > 1 && c.lettervalues[1] == Currency(0)) {
            classvalues();
        }
        loadtitles();
        usedtypes(List3);
        usedtypes(List4);
    }
    alltypes(List2);
    alltypes(ttypelist);
    if (c.nperiods > 0) {
        fillatt();
    }
    if (c.ndays > 0) {
        QDate f = asdate(c.days[1].daydate), l = asdate(c.days[c.ndays].daydate);
        firstmonth = frommonth = static_cast<Integer>(f.month());
        firstyear = fromyear = static_cast<Integer>(f.year());
        lastmonth = tomonth = static_cast<Integer>(l.month());
        lastyear = toyear = static_cast<Integer>(l.year());
        showmonths();
        startarrows();
        endarrows();
        fromdate = QDate(fromyear, frommonth, 1);
        todate = QDate(toyear, tomonth, 1);
    } else {
        for (QPushButton* b : {Command1, Command2, Command3, Command4}) {
            b->setEnabled(false);
        }
    }
    if (c.ntitles == 0) {
        resetfull();
        for (QRadioButton* o : {allgrades, onegrade, missing, rollbook, rollbookTitle, allgrades1,
                                missing1, gradesummary}) {
            o->setEnabled(false);
        }
        onesort->hide();
        ttype1->hide();
    }
    if (c.nperiods == 0) {
        for (QRadioButton* o : {attfullone, allattsumm, sumatt}) {
            o->setEnabled(false);
        }
    }
    if (c.ndays == 0) {
        allatt->setEnabled(false);
        oneatt->setEnabled(false);
    }
    setbuttons();
}

void frmprintall::changeEvent(QEvent* e)
{
    // Back in front: the lists show the class as it is now, what was chosen in them kept, and
    // the name options the display mode in force.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && watching()) {
        follow();
        showmode();
    }
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && watching() &&
        watchedclass().ndays > 0 && lastcode_ == 8 && fromdate.isValid()) {
        frommonth = static_cast<Integer>(fromdate.month());
        fromyear = static_cast<Integer>(fromdate.year());
        tomonth = static_cast<Integer>(todate.month());
        toyear = static_cast<Integer>(todate.year());
        framebuttons->raise();
    }
    QWidget::changeEvent(e);
}

bool frmprintall::eventFilter(QObject* o, QEvent* e)
{
    // Space in a list without boxes keeps the highlight on the student it is on: the list's own
    // search for the typed blank would move it to the next name, every name starting with one.
    if (o == lstName && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        QTreeWidgetItem* at = lstName->currentItem();
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier && at && !hasbox(at)) {
            at->setSelected(true);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmprintall::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        showhelp(QString::fromStdString(helpfile), helptopic);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        onexit();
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
    resetfull();
    frame2and4->hide();
    nameframe->hide();
    choose->hide();
    clear->hide();
}

void frmprintall::resetfull()
{
    Title->setTitle(QString());
    for (QWidget* w : {static_cast<QWidget*>(Title), static_cast<QWidget*>(sortgrade),
                       static_cast<QWidget*>(sort), static_cast<QWidget*>(FrameAtt),
                       static_cast<QWidget*>(lstatt), static_cast<QWidget*>(lsttitle),
                       static_cast<QWidget*>(attcom), static_cast<QWidget*>(Frame4),
                       static_cast<QWidget*>(choose), static_cast<QWidget*>(clear)}) {
        w->hide();
    }
}

void frmprintall::tabclick()
{
    hideframes();
    const ClassRec& c = watchedclass();
    const int tab = TabStrip1->currentIndex() + 1;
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
    if (tab == 3 && !Option1->isChecked() && !Option5->isChecked()) {
        roll->hide();
    }
}

void frmprintall::setbuttons()
{
    const ClassRec& c = watchedclass();
    const bool nothing = c.ntitles == 0 && c.nperiods == 0 && c.ndays == 0;
    const bool on = !nothing || TabStrip1->currentIndex() == 2;
    preview->setEnabled(on);
    prints->setEnabled(on);
}

void frmprintall::fullclick(QRadioButton* o)
{
    resetfull();
    if (o == allgrades) {
        Title->show();
        attcom->show();
        Frame4->show();
    } else if (o == missing || o == allattsumm) {
        Title->show();
    } else if (o == rollbook || o == rollbookTitle) {
        sort_None->setChecked(true);
        sorttypeclick(sort_None);
        sort->show();
        Frame4->show();
    } else if (o == allatt) {
        FrameAtt->show();
    } else if (o == attfullone) {
        Title->setTitle("Titles");
        Title->show();
        lstatt->show();
    } else if (o == onegrade) {
        Title->setTitle("Titles");
        Title->show();
        sortgrade->show();
        lsttitle->show();
    }
}

void frmprintall::setshow(bool flag)
{
    for (QWidget* w : {static_cast<QWidget*>(attendance1), static_cast<QWidget*>(comment1),
                       static_cast<QWidget*>(overallcomment), static_cast<QWidget*>(ttype1),
                       static_cast<QWidget*>(List3)}) {
        w->setEnabled(flag);
    }
    onesort->setVisible(flag);
    ttype1->setVisible(flag);
    choose->show();
    clear->show();
    choose->setEnabled(true);
    clear->setEnabled(true);
    parentsig->setEnabled(true);
}

void frmprintall::studentclick(QRadioButton* o)
{
    if (o == allgrades1) {
        setshow(true);
        ttype1->hide();
        List3->setEnabled(false);
        sort1->setChecked(true);
    } else if (o == gradesummary) {
        setshow(true);
        ttype1->hide();
        onesort->hide();
    } else if (o == missing1) {
        setshow(false);
        overallcomment->setEnabled(true);
    } else {
        setshow(false);
    }
}

void frmprintall::rosterclick(QRadioButton* o)
{
    nameframe->hide();
    // This tab's list has no boxes (the student highlighted is the one printed): nothing to tick.
    choose->setEnabled(false);
    clear->setEnabled(false);
    if (o == Option1) {
        roll->show();
        choose->show();
        clear->show();
    } else if (o == Option5) {
        roll->show();
    } else if (o == Option2 || o == Option4) {
        roll->hide();
    } else if (o == Option3) {
        roll->hide();
        printmode = 3;
        fillstudents();
        setlistcolour(false);
        lstName->clearSelection();
        nameframe->show();
        nameframe->raise();
    }
}

void frmprintall::averageclick(QRadioButton* o)
{
    if (o == onestudent) {
        setlistcolour(false);
        setshow(true);
        sort1->setChecked(true);
        ttype1->hide();
    } else if (o == sumgrades) {
        setlistcolour(false);
        setshow(false);
        comment1->setEnabled(true);
        attendance1->setEnabled(true);
        overallcomment->setEnabled(true);
    } else if (o == fullclass) {
        setlistcolour(true);
        comment1->setEnabled(true);
        attendance1->setEnabled(true);
        onesort->hide();
        ttype1->hide();
        choose->setEnabled(false);
        clear->setEnabled(false);
        parentsig->setEnabled(false);
        overallcomment->setEnabled(false);
        clearticks();
    }
}

void frmprintall::sorttypeclick(QRadioButton* o)
{
    if (o == sort_None || o == all_date) {
        ttype->hide();
        date_range->hide();
    } else if (o == some_type) {
        date_range->hide();
        ttype->show();
    } else if (o == some_date) {
        ttype->hide();
        date_range->show();
        const ClassRec& c = watchedclass();
        QDate a, b;
        Date da = 0, db = 0;
        if (const ClassDates dates(c); c.ntitles > 0 && dates.read(trim(c.titles[1].itemdate), da) &&
            dates.read(trim(c.titles[c.ntitles].itemdate), db)) {
            a = asdate(da);
            b = asdate(db);
        }
        if (!a.isValid() || !b.isValid()) {
            date_range->hide();
            all_date->setChecked(true);
        } else {
            datestart->setDate(a);
            dateend->setDate(b);
        }
    }
}

void frmprintall::setlistcolour(bool grey)
{
    QPalette pal = lstName->palette();
    pal.setColor(QPalette::Base, grey ? palette().color(QPalette::Button)
                                      : palette().color(QPalette::Base));
    lstName->setPalette(pal);
}

bool frmprintall::hasbox(const QTreeWidgetItem* item)
{
    return (item->flags() & Qt::ItemIsUserCheckable) != 0;
}

void frmprintall::setticks(Qt::CheckState state)
{
    // The highlight stays where the teacher put it; a list without boxes has nothing to tick.
    QSignalBlocker block(lstName);
    for (int i = 0; i < lstName->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lstName->topLevelItem(i);
        if (hasbox(it)) {
            it->setCheckState(0, state);
        }
    }
}

void frmprintall::clearticks() { setticks(Qt::Unchecked); }

// ---- lists ---------------------------------------------------------------------------------

void frmprintall::fillstudents() { fillstudents(TabStrip1->currentIndex() != 2); }

void frmprintall::fillstudents(bool checks)
{
    QSignalBlocker block(lstName);
    const ClassRec& c = watchedclass();
    lstName->clear();
    liststudents_.clear();
    QStringList heads;
    std::vector<int> widths;
    switch (savednameid) {
    case 57: heads = {"       Name"}; widths = {4000}; break;
    case 73: heads = {"  ID"}; widths = {4000}; break;
    case 82: heads = {"  ID", "       Name"}; widths = {1700, 3100}; break;
    default: heads = {"       Name", "  ID"}; widths = {3225, 1475}; break;
    }
    lstName->setColumnCount(static_cast<int>(heads.size()));
    lstName->setHeaderLabels(heads);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        lstName->setColumnWidth(static_cast<int>(i), widths[i] / 15);
    }
    const std::vector<StudentKey> keys = studentkeys(c);  // in one pass over the roster
    for (int i = 1; i <= c.nstudents; ++i) {
        auto* item = new QTreeWidgetItem(lstName, columnsof(c.students[i]));
        item->setData(0, Qt::UserRole, static_cast<int>(liststudents_.size()));
        liststudents_.push_back(keys[static_cast<std::size_t>(i - 1)]);
        if (checks) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);  // an item is tickable by default
        }
    }
}

void frmprintall::usedtypes(QListWidget* l)
{
    OnClass on(watchedslot());
    usedtypecount = 0;
    std::array<Text, 27> codes, captions;
    catcodes(std::span<Text>(codes.data() + 1, 26));
    catlist(std::span<Text>(captions.data() + 1, 26));
    const ClassRec& c = watchedclass();
    std::vector<Row> rows;
    for (int t = 1; t <= 26; ++t) {
        for (int k = 1; k <= titlesize(c); ++k) {
            if (sametype(c.titles[k].itemtype, codes[t])) {
                rows.push_back({static_cast<qulonglong>(t), fromclass(captions[t])});
                ++usedtypecount;
                break;
            }
        }
    }
    relist(l, rows);
}

void frmprintall::loadtitles()
{
    const ClassRec& c = watchedclass();
    std::vector<Row> rows;
    for (int i = 1; i <= titlesize(c); ++i) {
        rows.push_back({titlerow(c, i), fromclass(trim(c.titles[i].title))});
    }
    relist(lsttitle, rows);
}

void frmprintall::fillatt()
{
    const ClassRec& c = watchedclass();
    std::vector<Row> rows;
    for (int i = 1; i <= c.nperiods && i < static_cast<int>(c.periods.size()); ++i) {
        rows.push_back({periodrow(c, i), fromclass(trim(c.periods[i].title))});
    }
    relist(lstatt, rows);
}

void frmprintall::follow()
{
    OnClass on(watchedslot());  // the type names are the portal's class's own
    loadtitles();
    fillatt();
    usedtypes(List3);
    usedtypes(List4);
    followstudents();
}

void frmprintall::followstudents()
{
    const ClassRec& c = watchedclass();
    const std::vector<StudentKey> keys = studentkeys(c);
    bool same = lstName->topLevelItemCount() == static_cast<int>(keys.size());
    for (int i = 0; same && i < lstName->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lstName->topLevelItem(i);
        const int k = it->data(0, Qt::UserRole).toInt();
        same = k >= 0 && k < static_cast<int>(liststudents_.size()) &&
               liststudents_[static_cast<std::size_t>(k)] == keys[static_cast<std::size_t>(i)] &&
               columnsof(c.students[static_cast<std::size_t>(i + 1)]) == textsof(it);
    }
    if (same) {
        return;
    }
    std::vector<StudentKey> ticked, selected;
    StudentKey current;
    for (int i = 0; i < lstName->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lstName->topLevelItem(i);
        const StudentKey k = liststudents_[static_cast<std::size_t>(it->data(0, Qt::UserRole).toInt())];
        if (hasbox(it) && it->checkState(0) == Qt::Checked) {
            ticked.push_back(k);
        }
        if (it->isSelected()) {
            selected.push_back(k);
        }
        if (it == lstName->currentItem()) {
            current = k;
        }
    }
    const bool checks = lstName->topLevelItemCount() == 0 || hasbox(lstName->topLevelItem(0));
    fillstudents(checks);
    QSignalBlocker block(lstName);
    for (int i = 0; i < lstName->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lstName->topLevelItem(i);
        const StudentKey k = keys[static_cast<std::size_t>(i)];
        auto has = [&k](const std::vector<StudentKey>& v) { return std::find(v.begin(), v.end(), k) != v.end(); };
        if (hasbox(it) && has(ticked)) {
            it->setCheckState(0, Qt::Checked);
        }
        if (current.row != 0 && k == current) {
            lstName->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
        }
        it->setSelected(has(selected));
    }
}

QStringList frmprintall::columnsof(const StudentRec& s) const
{
    switch (savednameid) {
    case 57: return {" " + nameof(s)};
    case 73: return {" " + fromclass(s.id)};
    case 82: return {" " + fromclass(trim(s.id)), nameof(s)};
    default: return {" " + nameof(s), fromclass(trim(s.id))};
    }
}

QStringList frmprintall::textsof(const QTreeWidgetItem* it)
{
    QStringList out;
    for (int i = 0; i < it->columnCount(); ++i) {
        out << it->text(i);
    }
    return out;
}

void frmprintall::alltypes(QListWidget* l)
{
    OnClass on(watchedslot());
    l->clear();
    std::array<Text, 27> captions;
    catlist(std::span<Text>(captions.data() + 1, 26));
    for (int t = 1; t <= 26; ++t) {
        l->addItem(fromclass(captions[t]));
    }
}

void frmprintall::showmonths()
{
    startmonth->setText(monthname(frommonth));
    strtyear->setText(QString::number(fromyear));
    endmonth->setText(monthname(tomonth));
    enyear->setText(QString::number(toyear));
}

void frmprintall::startarrows()
{
    Command1->setEnabled(!(frommonth == firstmonth && fromyear == firstyear));
    Command2->setEnabled(!(frommonth == lastmonth && fromyear == lastyear));
}

void frmprintall::endarrows()
{
    Command3->setEnabled(!(tomonth == firstmonth && toyear == firstyear));
    Command4->setEnabled(!(tomonth == lastmonth && toyear == lastyear));
}

void frmprintall::oneattend()
{
    curindex = chosenplace(lstatt, [this](RowKey k) { return findperiod(watchedclass(), k); });
}

void frmprintall::onetitle()
{
    curindex = chosenplace(lsttitle, [this](RowKey k) { return findtitle(watchedclass(), k); });
}

// ---- the option record -----------------------------------------------------------------------

ReportChoice frmprintall::choice() const
{
    ReportChoice c;
    c.tab = static_cast<Integer>(TabStrip1->currentIndex() + 1);
    struct Opt {
        QRadioButton* b;
        Integer code;
    };
    const std::vector<Opt> tabs[4] = {
        {{allgrades, 1}, {missing, 2}, {rollbookTitle, 4}, {rollbook, 3}, {allatt, 8},
         {attfullone, 9}, {onegrade, 10}, {allattsumm, 16}},
        {{allgrades1, 13}, {missing1, 14}, {oneatt, 15}, {gradesummary, 17}, {sumatt, 24}},
        {{Option1, 19}, {Option2, 20}, {Option3, 21}, {Option4, 22}, {Option5, 23}},
        {{fullclass, 11}, {onestudent, 12}, {sumgrades, 18}},
    };
    for (const Opt& o : tabs[c.tab - 1]) {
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
    c.rollnameid = rollid->isChecked() ? 73 : rollname->isChecked() ? 57
                   : rollboth->isChecked() ? 68 : rollidname->isChecked() ? 82 : 0;
    c.rollorder = all_type->isChecked() ? RollOrder::TypeAll
                  : some_type->isChecked() ? RollOrder::TypeSelect
                  : all_date->isChecked() ? RollOrder::DateAll
                  : some_date->isChecked() ? RollOrder::DateSelect : RollOrder::None;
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
    c.ttypelist = choosetype1(entries(ttypelist), selected(List4));
    c.List2 = choosetype1(entries(List2), selected(List3));
    c.gradeorder = highlow->isChecked() ? GradeOrder::HighLow
                   : lowhigh->isChecked() ? GradeOrder::LowHigh : GradeOrder::None;
    return c;
}

// ---- the buttons -----------------------------------------------------------------------------

bool frmprintall::bound()
{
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
    textdate->setText(QString::number(c.tomonth));
    printoptions = c.options;
    printmode = c.tab;
    lastcode_ = c.option;
    if (std::shared_ptr<ReportRun> run = previewrun(c)) {
        if (c.option == 8) {
            fromdate = QDate(c.fromyear, c.frommonth, 1);
            todate = QDate(c.toyear, c.tomonth, 1);
        }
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
    lastcode_ = c.option;
    printchoice(c);
}

void frmprintall::onexit()
{
    exiting_ = true;
    // The mode of the opening comes back only over a mode the portal set itself: a mode chosen
    // in a class window meanwhile is the teacher's and stays.
    if (ownmode_ != 0 && nameid == ownmode_) {
        nameid = savednameid;
    }
    close();
}

void frmprintall::showmode()
{
    if (nameid != ownmode_) {
        ownmode_ = 0;  // chosen elsewhere since: not the portal's to put back
    }
    QRadioButton* shown = nameid == 73   ? rollid
                          : nameid == 82 ? rollidname
                          : nameid == 57 ? rollname
                                         : rollboth;
    if (!shown->isChecked()) {
        showingmode_ = true;
        shown->setChecked(true);
        showingmode_ = false;
    }
}

bool frmprintall::averagestab() const { return TabStrip1->count() == 4 && TabStrip1->currentIndex() == 3; }

void frmprintall::closeEvent(QCloseEvent* e)
{
    // Whatever closes the portal, the roster follows the display mode now in force.
    if (watching()) {
        OnClass on(watchedslot());
        sortstudents();
    }
    if (exiting_ && watching()) {
        if (Form1* w = classwin[watchedslot() - 1].data()) {
            w->showform3();
        }
    }
    QWidget::closeEvent(e);
}

}  // namespace tw
