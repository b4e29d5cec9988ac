#include "analysis/frmstatistic.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "analysis/frmcompare.h"
#include "analysis/frmgraph.h"
#include "core/classscope.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

QString q(const std::string& s) { return fromclass(s); }

}  // namespace

frmstatistic::frmstatistic(int slot, QWidget* parent) : PortalDialog(parent), ClassWatcher(slot)
{
    setObjectName("frmstatistic");
    setWindowTitle("Statistics Portal");

    fltitle = new QGroupBox("TITLES", this);
    fltitle->setObjectName("fltitle");
    lsttitles = new ListBox(fltitle);
    lsttitles->setObjectName("lsttitles");
    auto* fl = new QVBoxLayout(fltitle);
    fl->addWidget(lsttitles);

    stat = new QGroupBox("STATISTICS", this);
    stat->setObjectName("stat");
    auto* grid = new QGridLayout(stat);
    static const char* headings[13][2] = {
        {"lbt", "Title"}, {"lbcode", "Code"}, {"ltype", "Type"},
        {"lbpresnt", "# Present for Test"}, {"lbabs", "# Absent"}, {"lbpassed", "# Passed"},
        {"lbperpassed", "% Passed"}, {"lbfailed", "# Failed"}, {"lbpercfailed", "% Failed"},
        {"lbLowest", "Lowest"}, {"lbhighest", "Highest"}, {"Label2", " Standard Deviation"},
        {"lbavg", "Average"}};
    for (int i = 0; i < 13; ++i) {
        auto* h = new QLabel(headings[i][1], stat);
        h->setObjectName(headings[i][0]);
        labelarray[i] = new QLabel(stat);
        labelarray[i]->setObjectName(QStringLiteral("labelarray%1").arg(i));
        labelarray[i]->setTextFormat(Qt::PlainText);  // titles and codes as typed, "<i>" included
        labelarray[i]->setMinimumWidth(160);
        labelarray[i]->setFrameShape(QFrame::Panel);
        labelarray[i]->setFrameShadow(QFrame::Sunken);
        grid->addWidget(h, i, 0);
        grid->addWidget(labelarray[i], i, 1);
    }
    Label1 = new QLabel("Lowest passing grade ", this);
    Label1->setObjectName("Label1");
    lpassv = new QLabel(this);
    lpassv->setObjectName("lpassv");

    // Built in the order they stand, which Tab follows.
    continue_ = new QPushButton("C&ontinue", this);
    continue_->setObjectName("continue");
    compare = new QPushButton("Com&pare Classes", this);
    compare->setObjectName("compare");
    cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cancel");

    auto* pass = new QHBoxLayout;
    pass->addWidget(Label1);
    pass->addWidget(lpassv, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(stat);
    right->addLayout(pass);
    auto* top = new QHBoxLayout;
    top->addWidget(fltitle, 1);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(continue_);
    buttons->addWidget(compare);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);

    connect(lsttitles, &ListBox::Click, this, &frmstatistic::lsttitles_Click);
    connect(continue_, &QPushButton::clicked, this, &frmstatistic::continue_Click);
    connect(cancel, &QPushButton::clicked, this, &frmstatistic::cancel_Click);
    connect(compare, &QPushButton::clicked, this, &frmstatistic::compare_Click);

    filltitles();
    curindex = 0;
    clearlabel();
}

void frmstatistic::filltitles()
{
    const ClassRec& c = watchedclass();
    titles_.clear();
    lsttitles->clear();
    for (int k = 1; k <= titlesize(c); ++k) {
        titles_.push_back(titlerow(c, k));
        lsttitles->AddItem(q(std::string(rtrim(c.titles[static_cast<std::size_t>(k)].title))),
                           static_cast<int>(titles_.size()) - 1);
    }
    // The list and the result labels are wide enough for the longest title.
    if (lsttitles->count() > 0) {
        const int widest = lsttitles->sizeHintForColumn(0);
        lsttitles->widentoentries();
        for (QLabel* l : labelarray) {
            l->setMinimumWidth(std::max(160, widest + 2 * l->frameWidth() + 4));
        }
    }
}

int frmstatistic::chosentitle() const
{
    return chosen_ != 0 && watching() ? findtitle(watchedclass(), chosen_) : 0;
}

void frmstatistic::followtitles()
{
    if (!watching()) {
        return;
    }
    const ClassRec& c = watchedclass();
    bool same = titlesize(c) == static_cast<int>(titles_.size());
    for (int k = 1; same && k <= titlesize(c); ++k) {
        same = titlerow(c, k) == titles_[static_cast<std::size_t>(k - 1)] &&
               lsttitles->List(k - 1) == q(std::string(rtrim(c.titles[static_cast<std::size_t>(k)].title)));
    }
    const int now = chosentitle();
    if (!same) {
        // The list refilled and its choice put back without a click: a follow chooses nothing.
        const QSignalBlocker quiet(lsttitles);
        filltitles();
        lsttitles->setListIndex(now - 1);  // none when its title is gone
    }
    if (now == 0) {
        // The title whose statistics showed is gone: so are they.
        chosen_ = 0;
        clearlabel();
        lpassv->clear();
        return;
    }
    showstats(now);  // its marks, maximum and type as they are now
}

void frmstatistic::classchanged()
{
    followtitles();
}

void frmstatistic::clearlabel()
{
    for (QLabel* l : labelarray) {
        l->clear();
    }
}

void frmstatistic::computestats()
{
    clearlabel();
    if (!watching()) {
        return;
    }
    if (chosen_ == 0 && titlesize(watchedclass()) > 0) {
        chosen_ = titlerow(watchedclass(), 1);
    }
    const int t = chosentitle();
    if (t == 0) {
        return;
    }
    curindex = static_cast<Integer>(t);
    showstats(t);
}

void frmstatistic::showstats(int t)
{
    if (t == 0 || !watching()) {
        clearlabel();
        return;
    }
    OnClass on(watchedslot());
    const TitleStats s = tw::computestats(watchedclass(), t);
    const QString pass = q(shownnumber(s.lpassv));
    // Title, code and type as typed; the counts and values in the teacher's number form; all
    // empty when they could not be computed.
    std::array<QString, 13> texts;
    for (std::size_t i = 0; s.ok && i < texts.size(); ++i) {
        texts[i] = q(i < 3 ? s.labels[i] : shownnumber(s.labels[i]));
    }
    bool same = lpassv->text() == pass;
    for (std::size_t i = 0; same && i < texts.size(); ++i) {
        same = labelarray[i]->text() == texts[i];
    }
    if (same) {
        return;  // as shown already: a follow that changed none of it redraws nothing
    }
    lpassv->setText(pass);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        labelarray[i]->setText(texts[i]);
    }
}

void frmstatistic::lsttitles_Click()
{
    // Each entry carries its own title number, so two titles with the same text each show
    // their own statistics.
    int row = lsttitles->ListIndex();
    if (row < 0) {
        return;
    }
    const int entry = lsttitles->ItemData(row);
    if (entry < 0 || entry >= static_cast<int>(titles_.size())) {
        return;
    }
    chosen_ = titles_[static_cast<std::size_t>(entry)];
    computestats();
}

void frmstatistic::continue_Click()
{
    followtitles();
    if (const int t = chosentitle(); t > 0) {
        curindex = static_cast<Integer>(t);
        handedover_ = true;
        setAttribute(Qt::WA_DeleteOnClose);
        hide();
        const int ranges = ranges_;
        ranges_ = 2;  // only the one graph after a range switch is forced
        opengraph(watchedslot(), t, this, ranges);
        return;
    }
    MsgBox("You must choose a Testing Instrument", mb::OKOnly, noteteacher);
}

void frmstatistic::cancel_Click()
{
    curindex = 0;
    chosen_ = 0;
    close();
}

void frmstatistic::compare_Click()
{
    int open = 0, withgrades = 0;
    for (int s = 1; s <= maxopen; ++s) {
        if (classes[static_cast<std::size_t>(s)].inuse == 10) {
            ++open;
            if (classes[static_cast<std::size_t>(s)].ntitles > 0) {
                ++withgrades;
            }
        }
    }
    if (withgrades < 2) {
        MsgBox("You must first open at least two class files with data for comparison.",
               mb::Information, noteteacher);
        return;
    }
    if (withgrades < open) {
        MsgBox("If any class is open without grades you must first enter grades for that class.",
               mb::Information, noteteacher);
        return;
    }
    frmcompare cmp(this);
    showmodal(cmp);
    if (cmp.exitall()) {
        close();
    }
}

void frmstatistic::showagain(int ranges)
{
    ranges_ = ranges;
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void frmstatistic::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Shown again after the graph portal's range switch: go straight on to a new graph portal.
    if (handedover_ && ranges_ <= 1) {
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && ranges_ <= 1) {
                continue_Click();
            }
        });
    }
}

void openfrmstatistic()
{
    QPointer<QWidget> opener = QApplication::activeWindow();
    auto* w = new frmstatistic(workslot(), opener);
    showmodal(*w);
    if (!w->handedover()) {
        delete w;
        // The keyboard goes back to the window the portal came from (closed by the comparison's
        // Exit too, the portal would leave no window active).
        if (opener) {
            opener->activateWindow();
        }
    }
}

}  // namespace tw
