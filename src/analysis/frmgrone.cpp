/*
 * Builds the student progress portal, made of a chart, a row of chart buttons and a hidden panel
 * for choosing grade types. The constructor finds the student by row key, fills the type list and
 * draws every title. Grade Types shows the panel and disables the chart buttons; Graph hides the
 * panel again and draws either all titles or only the selected types. Line and Bar change only the
 * kind of the current chart model, so they keep whichever points were drawn last. lasttext_ is
 * shared by studenttext and both drawing paths, so a student who has left the class keeps the last
 * name shown.
 */
#include "analysis/frmgrone.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/progress.h"
#include "core/classscope.h"
#include "core/globals.h"
#include "core/marks.h"
#include "platform/chart.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "platform/textcodec.h"

namespace tw {

frmgrone::frmgrone(int slot, int student, QWidget* parent)
    : PortalDialog(parent), ClassWatcher(slot), nameid_(nameid)
{
    setObjectName("frmgrone");
    Graph1 = new Chart(this);
    Graph1->setObjectName("Graph1");
    Graph1->setMinimumSize(560, 400);

    // The parent is passed in so each button belongs to its own frame.
    auto button = [](QWidget* parent, const char* name, const char* caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        return b;
    };
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    linegr = button(Frame1, "linegr", "&Line Graph");
    bar = button(Frame1, "bar", "&Bar Graph");
    prints = button(Frame1, "prints", "&Print");
    data = button(Frame1, "data", "&Grade Types");
    auto* f1 = new QHBoxLayout(Frame1);
    for (QPushButton* b : {linegr, bar, prints, data}) {
        f1->addWidget(b);
    }
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    continue_ = button(Frame2, "continue", "&Continue");
    (new QHBoxLayout(Frame2))->addWidget(continue_);

    gradetype = new QGroupBox("Grade Types", this);
    gradetype->setObjectName("gradetype");
    all = new QRadioButton("Graph &All Grades", gradetype);
    all->setObjectName("all");
    some = new QRadioButton("Graph &Some Types", gradetype);
    some->setObjectName("some");
    graph = button(gradetype, "graph", "&Graph");
    types = new QGroupBox("&Types", gradetype);
    types->setObjectName("types");
    ttypelist = new QListWidget(types);
    ttypelist->setObjectName("ttypelist");
    ttypelist->setSelectionMode(QAbstractItemView::MultiSelection);
    (new QVBoxLayout(types))->addWidget(ttypelist);
    auto* gl = new QVBoxLayout(gradetype);
    gl->addWidget(all);
    gl->addWidget(some);
    gl->addWidget(types);
    gl->addWidget(graph);
    gradetype->hide();
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->hide();

    auto* mid = new QHBoxLayout;
    mid->addWidget(Graph1, 1);
    mid->addWidget(gradetype);
    auto* row = new QHBoxLayout;
    row->addWidget(Frame1);
    row->addStretch(1);
    row->addWidget(Frame2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(mid, 1);
    lay->addLayout(row);
    // The panel of types as it is filled (the option, the types it enables, then Graph, which
    // reads them), before the chart buttons below it and Continue.
    taborder({all, some, ttypelist, graph, linegr, bar, prints, data, continue_});

    connect(data, &QPushButton::clicked, this, &frmgrone::data_Click);
    // Each radio toggle fires for both buttons, so each handler acts only on the button being
    // turned on.
    connect(all, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            ttypelist->setEnabled(false);
        }
    });
    connect(some, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            ttypelist->setEnabled(true);
        }
    });
    connect(graph, &QPushButton::clicked, this, &frmgrone::graph_Click);
    connect(linegr, &QPushButton::clicked, this, &frmgrone::linegr_Click);
    connect(bar, &QPushButton::clicked, this, &frmgrone::bar_Click);
    connect(prints, &QPushButton::clicked, this, &frmgrone::prints_Click);
    // Continue accepts, which ends the modal run started by openfrmgrone.
    connect(continue_, &QPushButton::clicked, this, &QDialog::accept);

    // Set up once: a later activation keeps the teacher's choice of types and chart.
    OnClass on(watchedslot());
    const ClassRec& c = watchedclass();
    // A student outside 1..rostersize leaves student_ at 0, so student() returns 0 and studenttext
    // falls back to lasttext_, which is still empty here.
    if (watching() && student >= 1 && student <= rostersize(c)) {
        student_ = studentrow(c, student);
    }
    lasttext_ = studenttext();
    letternames();
    filltypes(ttypelist);
    // The width is fitted only when the list has entries.
    if (ttypelist->count() > 0) {
        // Every type's name shows whole.
        ttypelist->setMinimumWidth(ttypelist->sizeHintForColumn(0) +
                                   ttypelist->verticalScrollBar()->sizeHint().width() +
                                   2 * ttypelist->frameWidth() + 4);
    }
    setWindowTitle("Student Progress Portal for " + fromclass(lasttext_));
    graphall();
}

int frmgrone::student() const
{
    return watching() && student_ != 0 ? findstudent(watchedclass(), student_) : 0;
}

std::string frmgrone::studenttext() const
{
    const int s = student();
    // A student still in the class is named afresh in the mode saved at opening.
    return s > 0 ? tw::studenttext(watchedclass().students[static_cast<std::size_t>(s)], nameid_) : lasttext_;
}

void frmgrone::filltypes(QListWidget* list)
{
    OnClass on(watchedslot());
    // The list is cleared first and ntypes is recounted, so ntypes always equals the number of
    // entries.
    list->clear();
    ntypes = 0;
    for (const TypeEntry& t : typesinuse(watchedclass())) {
        list->addItem(fromclass(t.caption));
        ++ntypes;
    }
}

namespace {

ChartModel progressmodel(const ProgressPoints& pts, const std::string& title)
{
    ChartModel m;
    // The model starts as bars; Line and Bar change only this kind later.
    m.kind = ChartKind::Bar;
    m.title = fromclass(title);
    ChartSet set;
    // labels is read in step with values, so it needs at least as many entries as values.
    for (std::size_t i = 0; i < pts.values.size(); ++i) {
        m.labels.push_back(fromclass(pts.labels[i]));
        set.values.push_back(pts.values[i]);
    }
    m.sets.push_back(set);
    return m;
}

}  // namespace

void frmgrone::graphall()
{
    // With the class no longer watched, the chart keeps what it last showed.
    if (!watching()) {
        return;
    }
    OnClass on(watchedslot());
    lasttext_ = studenttext();
    Graph1->setmodel(progressmodel(graphallpoints(watchedclass(), student()), lasttext_));
}

void frmgrone::graphsome()
{
    if (!watching()) {
        return;
    }
    // chosentypes is rebuilt from the current selection on every Graph.
    chosentypes.clear();
    for (int i = 0; i < ttypelist->count(); ++i) {
        if (ttypelist->item(i)->isSelected()) {
            // Only the first two characters of each caption are passed on as the type.
            chosentypes.push_back(toclass(ttypelist->item(i)->text().left(2)));
        }
    }
    OnClass on(watchedslot());
    lasttext_ = studenttext();
    auto pts = graphsomepoints(watchedclass(), student(), chosentypes);
    // An empty result shows the note and leaves the chart as it was.
    if (!pts) {
        MsgBox("There must be at least 2 items that meet your selected criteria to show a graph",
               mb::OKOnly, "Note to the teacher");
        return;
    }
    Graph1->setmodel(progressmodel(*pts, lasttext_));
}

void frmgrone::data_Click()
{
    gradetype->show();
    // The chart buttons and Grade Types stay disabled until Graph closes the panel.
    Frame1->setEnabled(false);
    all->setChecked(true);
    // setChecked emits no toggle when All was already checked, so the list is disabled here
    // directly as well.
    ttypelist->setEnabled(false);
    all->setFocus(Qt::OtherFocusReason);  // the panel's first choice, where the teacher goes on
}

void frmgrone::graph_Click()
{
    Frame1->setEnabled(true);
    // The keyboard goes back to the button that opened the panel, never with the panel hidden.
    data->setFocus(Qt::OtherFocusReason);
    gradetype->hide();
    if (some->isChecked()) {
        graphsome();
    } else {
        graphall();
    }
}

void frmgrone::linegr_Click()
{
    // The current model is copied and only its kind changes, so the points and title stay as they
    // were.
    ChartModel m = Graph1->model();
    m.kind = ChartKind::Line;
    Graph1->setmodel(m);
}

void frmgrone::bar_Click()
{
    ChartModel m = Graph1->model();
    m.kind = ChartKind::Bar;
    Graph1->setmodel(m);
}

void frmgrone::prints_Click()
{
    Printer& p = printer();
    QImage img = Graph1->picture();
    p.PaintPicture(img, p.Width() / 4, p.Height() / 4, p.Width() / 2, p.Height() / 3);
    // failed is checked after the picture has been painted and before the document ends.
    if (p.failed()) {
        p.KillDoc();  // the document could not be opened: the refused job ends here
        return;
    }
    p.EndDoc();
}

void openfrmgrone()
{
    // The dialog is built on the stack for the current class and student curindex, with the active
    // window as its parent, and is destroyed when this function returns.
    frmgrone w(workslot(), curindex, QApplication::activeWindow());
    showmodal(w);
}

}  // namespace tw
