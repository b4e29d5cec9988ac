// The seating chart left behind while its class changes in the class window: when the class
// window's command ends, the chart and the list of students without a seat show the class as it
// is now (each student by who they are, names in the display mode of the chart's opening), so the
// name the teacher then presses and drags is the one shown under the pointer, and the one seated
// and saved.
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "mainwindow/windowtest.h"
#include "platform/listbox.h"
#include "records/install.h"
#include "support/classcommands.h"
#include "support/entryclicks.h"
#include "tools/frmseating.h"
#include "tools/install.h"

namespace {

using namespace tw;

// Six students, by name Abbott ... Fairweather; their IDs in another order.
ClassRec sixclass()
{
    ClassRec c = twtest::makeclass(6, 1, 0, 0, 0);
    const char* last[] = {"", "Fairweather", "Castellanos", "Abbott", "Eberhardt", "Brightwater", "Dunmore"};
    const char* first[] = {"", "Fay", "Ines", "Ray", "Eva", "Mae", "Pavel"};
    const char* ids[] = {"", "70110", "70160", "70130", "70120", "70150", "70140"};
    for (int s = 1; s <= 6; ++s) {
        c.students[s].lastname = last[s];
        c.students[s].firstname = first[s];
        c.students[s].id = ids[s];
    }
    c.changed = 0;
    return c;
}

// The drag a press and a move on the list start, as the window system then hands its data to
// the window under the pointer: the drag object the list makes is caught as it is made (a child
// still being built, known for a drag once built).
struct DragCatcher : QObject {
    explicit DragCatcher(QWidget* from) { from->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ChildAdded) {
            children.push_back(static_cast<QChildEvent*>(e)->child());
        }
        return false;
    }
    QDrag* drag() const
    {
        for (const QPointer<QObject>& c : children) {
            if (auto* d = qobject_cast<QDrag*>(c.data())) {
                return d;
            }
        }
        return nullptr;
    }
    std::vector<QPointer<QObject>> children;
};

class SeatingBehind : public twtest::WindowTest {
protected:
    Form1* w = nullptr;
    std::string path;

    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        installtoolsportals();
        for (const char* n : {"frmAdd", "frmEdit", "frmdelete", "frmseating"}) {
            openers.insert(n);
        }
        start();
    }

    // Tools > Seating Chart of the class, shown by name with IDs: a chart of two rows of desks
    // with one seat each, laid out by the Individual Method (nobody seated), saved.
    QPointer<frmseating> openchart(const std::string& file)
    {
        path = writeclass(file, sixclass());
        w = openfile(path);
        EXPECT_TRUE(w);
        if (!w) {
            return nullptr;
        }
        w->command(QStringLiteral("mnunamefirst"));
        w->item(QStringLiteral("mnuSeating"))->trigger();
        QPointer<frmseating> s = twtest::shownwindow<frmseating>();
        EXPECT_TRUE(s);
        if (!s) {
            return s;
        }
        s->column->setCurrentIndex(1);
        s->continfo->click();
        s->seatsrow->setCurrentIndex(0);
        s->okinfo->click();
        s->indiv->setChecked(true);
        s->chartok->click();
        boxes.answer(mb::Yes);
        s->save->click();
        return s;
    }

    static std::vector<QString> listed(const frmseating& s) { return twtest::entries(s.students); }

    // The teacher presses the name `name` where the list shows it now (the press first brings
    // the chart forward), drags it and lets it go over the seat (row, col).
    void drag(frmseating& s, const QString& name, int row, int col)
    {
        int at = -1;
        for (int i = 0; i < s.students->ListCount(); ++i) {
            if (s.students->List(i) == name) {
                at = i;
            }
        }
        ASSERT_GE(at, 0) << name.toStdString() << " is not listed";
        QWidget* list = s.students->viewport();
        const QPoint point = s.students->visualItemRect(s.students->item(at)).center();
        ASSERT_TRUE(twtest::activate(&s));
        DragCatcher catcher(s.students);
        QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseMove(list, point + QPoint(0, QApplication::startDragDistance() + 4));
        QDrag* started = catcher.drag();
        ASSERT_TRUE(started) << "the press and move started no drag";
        QMimeData* mime = started->mimeData();
        ASSERT_TRUE(mime);
        const auto [target, where] = s.Grid1->cellpoint(row, col);
        QDragEnterEvent enter(where, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(where), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, point);
    }
};

// Each change is made in the class window while the chart is behind; then a name is dragged from
// the list onto seat (1, 1), the chart saved (and the class's other changes with it).
TEST_F(SeatingBehind, TheNameDraggedIsTheOneShownUnderThePointer)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<QString> list;  // shown behind, before any click
        QString dragged;
        std::string seated;         // in the class file afterwards, by last name
    };
    const Case cases[] = {
        {"Roster > Delete Student of Castellanos",
         [this] { twtest::deletestudent(w, boxes, "Castellanos"); },
         {"Abbott, Ray", "Brightwater, Mae", "Dunmore, Pavel", "Eberhardt, Eva", "Fairweather, Fay"},
         "Eberhardt, Eva", "Eberhardt"},
        {"Roster > Add Student",
         [this] { twtest::addstudent(w, "Aaron", "Al", "70100"); },
         {"Abbott, Ray", "Brightwater, Mae", "Castellanos, Ines", "Dunmore, Pavel", "Eberhardt, Eva",
          "Fairweather, Fay", "Aaron, Al"},
         "Aaron, Al", "Aaron"},
        {"Roster > Edit: Castellanos renamed Zeller",
         [this] { twtest::renamestudent(w, "Castellanos", "Zeller"); },
         {"Abbott, Ray", "Brightwater, Mae", "Zeller, Ines", "Dunmore, Pavel", "Eberhardt, Eva", "Fairweather, Fay"},
         "Zeller, Ines", "Zeller"},
        {"Sort Roster > By ID > Display Without Name, then Delete Student of Abbott",
         [this] {
             w->command(QStringLiteral("mnuid"));
             twtest::deletestudent(w, boxes, "70130");
         },
         {"Brightwater, Mae", "Castellanos, Ines", "Dunmore, Pavel", "Eberhardt, Eva", "Fairweather, Fay"},
         "Brightwater, Mae", "Brightwater"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        boxes.answers.clear();
        boxes.shown.clear();
        QPointer<frmseating> s = openchart("Seats" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(s);
        ASSERT_EQ(listed(*s), (std::vector<QString>{"Abbott, Ray", "Brightwater, Mae", "Castellanos, Ines",
                                                    "Dunmore, Pavel", "Eberhardt, Eva", "Fairweather, Fay"}));
        frame->showclass(w);
        ASSERT_TRUE(twtest::activate(frame.get()));
        k.change();
        ASSERT_TRUE(twtest::activate(frame.get()));
        ASSERT_TRUE(s);
        EXPECT_EQ(listed(*s), k.list);
        drag(*s, k.dragged, 1, 1);
        EXPECT_EQ(s->Grid1->TextMatrix(1, 1), k.dragged);
        boxes.answers.clear();
        boxes.answer(mb::Yes);  // save the chart
        boxes.answer(mb::Yes);  // and the class's other changes
        s->save->click();
        const ClassRec back = readback(path);
        const ClassRec& held = classes[static_cast<std::size_t>(w->slot())];
        for (const ClassRec* c : {&held, &back}) {
            SCOPED_TRACE(c == &back ? "the class file" : "the class");
            ASSERT_EQ(c->ncharts, 1);
            for (int i = 1; i <= c->nstudents; ++i) {
                const StudentRec& st = c->students[static_cast<std::size_t>(i)];
                const bool seated = st.lastname == k.seated;
                EXPECT_EQ(st.seatrow[1], seated ? 1 : noseat) << st.lastname;
                EXPECT_EQ(st.seatcol[1], seated ? 1 : noseat) << st.lastname;
            }
        }
        s->exit->click();
        boxes.answer(mb::No);
        ASSERT_TRUE(w->closewindow());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
