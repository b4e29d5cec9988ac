// The students chosen for letters stay the students chosen while the roster changes under the
// open word processor: the class window's Roster menu adds, deletes and renames students, a
// roster is imported, another class becomes current. Letters saved, printed and e-mailed and
// labels go to the students chosen; one no longer there is left out with a note that names them.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QDropEvent>
#include <QMimeData>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/qstringprint.h"
#include "analysis/frmmulti.h"
#include "analysis/install.h"
#include "core/classscope.h"
#include "mainwindow/classwin.h"
#include "mainwindow/frmtxt.h"
#include "mainwindow/windowtest.h"
#include "platform/flexgrid.h"
#include "platform/listbox.h"
#include "platform/richtext.h"
#include "platform/textcodec.h"
#include "records/frmstudents.h"
#include "records/install.h"
#include "records/studentboxes.h"
#include "support/pdfwords.h"
#include "support/tools.h"
#include "tools/frmseating.h"
#include "tools/frmwrdproc.h"
#include "tools/install.h"

namespace {

using namespace tw;

// Five students in name order: Eberhardt stands fourth, as in the roster the teacher chose from.
ClassRec fiveclass(const char* prefix = "")
{
    ClassRec c = twtest::makeclass(5, 1, 0, 0, 0);
    struct Person {
        const char *last, *first, *id, *address, *city;
    };
    const Person people[] = {{"Baker", "Ann", "300", "1 Elm St", "Salem"},
                             {"Cole", "Cy", "100", "2 Oak Ave", "Troy"},
                             {"Delacroix", "Dan", "500", "3 Pine Rd", "Utica"},
                             {"Eberhardt", "Eva", "400", "4 Ash Ln", "Vale"},
                             {"Ford", "Fay", "600", "5 Fir Ct", "Waco"}};
    for (int i = 1; i <= 5; ++i) {
        const Person& p = people[i - 1];
        StudentRec& s = c.students[static_cast<std::size_t>(i)];
        s.lastname = std::string(prefix) + p.last;
        s.firstname = p.first;
        s.id = std::string(prefix) + p.id;
        s.address = p.address;
        s.city = p.city;
        s.state = "NY";
        s.zip = "12345";
    }
    return c;
}

// The rows of a list whose text begins with `name`.
int rowof(ListBox* list, const QString& name)
{
    for (int i = 0; i < list->ListCount(); ++i) {
        if (list->List(i).startsWith(name)) {
            return i;
        }
    }
    return -1;
}

// The box of a portal, typed into as the teacher does: the box taken, its text replaced, left.
void typeinto(QDialog& d, const char* name, const QString& text)
{
    auto* box = d.findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(box) << name;
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &in);
    box->selectAll();
    QTest::keyClicks(box, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

// A list entry chosen by a click, the list given the keyboard first.
void clickentry(ListBox* list, int row)
{
    ASSERT_GE(row, 0);
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(list, &in);
    list->setListIndex(row);
}

class ChosenStudents : public twtest::WindowTest {
public:
    Form1* win = nullptr;
    int slot = 0;
    QPointer<frmwrdproc> wp;
    // What the modal portals opened by the test do, by their names.
    std::function<void(QDialog&)> drive;
    std::unique_ptr<ScriptedModal> modal;
    // The e-mail portal as it opened: the class current then, the student, the message.
    int mailed = 0;
    Integer mailclass = 0;
    Integer mailindex = 0;
    std::string mailtext;

    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        installtoolsportals();
        for (const char* n : {"frmAdd", "frmEdit", "frmdelete", "frmstudents", "frmwrdproc", "frmSendMail"}) {
            openers.insert(n);
        }
        opener("frmtxt", [] { showfrmtxt(); });
        opener("frmSendMail", [this] {
            ++mailed;
            mailclass = workslot();
            mailindex = curindex;
            mailtext = twtest::slurp(filename);
        });
        modal = std::make_unique<ScriptedModal>([this](QDialog& d) {
            if (drive) {
                drive(d);
            }
        });
    }

    void TearDown() override
    {
        finish();
        modal.reset();
        WindowTest::TearDown();
    }

    // The program started afresh with the class of five open, no letters in its folder.
    void begin()
    {
        QDir folder(QString::fromStdString(data.path()));
        for (const QString& f : folder.entryList({"*.RTF", "*.pdf"}, QDir::Files)) {
            folder.remove(f);
        }
        boxes.shown.clear();
        dialogs.files.clear();
        dialogs.saves.clear();
        mailed = 0;
        start();
        win = openfile(writeclass("A.TLK", fiveclass()));
        ASSERT_TRUE(win);
        slot = win->slot();
        dirfile = data.path();
    }

    void finish()
    {
        if (wp) {
            wp->setAttribute(Qt::WA_DeleteOnClose, false);
            delete wp.data();
        }
        unloadstudentpicker();
        if (frmmulti* report = openedfrmmulti()) {
            report->close();
        }
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Tools > Word Processing, a merge letter typed into it.
    void openletters()
    {
        QAction* item = win->item("mnuwordproc");
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        wp = wordprocessor();
        ASSERT_TRUE(wp);
        QTest::keyClicks(wp->RichTextBox1, QStringLiteral("Dear "));
        wp->ComboFields->setCurrentIndex(1);  // <First Name>
        emit wp->ComboFields->activated(1);
        QTest::keyClicks(wp->RichTextBox1, QStringLiteral(" "));
        wp->ComboFields->setCurrentIndex(2);  // <Last Name>
        emit wp->ComboFields->activated(2);
        ASSERT_EQ(wp->RichTextBox1->Text(), QStringLiteral("Dear <First Name> <Last Name>"));
    }

    // Select Students, each name clicked in the picker's list and moved across, Finished.
    void choose(const std::vector<QString>& names)
    {
        wp->choosestudent->click();
        frmstudents* p = studentpicker(false);
        ASSERT_TRUE(p && p->isVisible());
        auto* org = p->findChild<ListBox*>(QStringLiteral("orglist"));
        for (const QString& name : names) {
            clickentry(org, rowof(org, name));
            p->findChild<QPushButton*>(QStringLiteral("enter"))->click();
        }
        auto* chosen = p->findChild<ListBox*>(QStringLiteral("printlist"));
        ASSERT_EQ(chosen->ListCount(), static_cast<int>(names.size()));
        p->findChild<QPushButton*>(QStringLiteral("finished"))->click();
        ASSERT_FALSE(p->isVisible());
    }

    // Roster > Add Student: one student typed in, Exit.
    void addstudent(const char* last, const char* first, const char* id)
    {
        drive = [&](QDialog& d) {
            ASSERT_EQ(d.objectName(), QStringLiteral("frmAdd"));
            typeinto(d, "lastname", QString::fromLatin1(last));
            typeinto(d, "firstname", QString::fromLatin1(first));
            typeinto(d, "id", QString::fromLatin1(id));
            d.findChild<QPushButton*>(QStringLiteral("Exitt0"))->click();
        };
        win->item("mnuAdd")->trigger();
        drive = nullptr;
    }

    // Roster > Delete Student: the student clicked in the list, Delete, OK, Exit.
    void deletestudent(const char* last)
    {
        drive = [&](QDialog& d) {
            ASSERT_EQ(d.objectName(), QStringLiteral("frmdelete"));
            auto* list = d.findChild<ListBox*>(QStringLiteral("List1"));
            clickentry(list, rowof(list, QString::fromLatin1(last)));
            boxes.answer(mb::OK);
            d.findChild<QPushButton*>(QStringLiteral("delete"))->click();
            d.findChild<QPushButton*>(QStringLiteral("exit"))->click();
        };
        win->item("mnuDelete")->trigger();
        drive = nullptr;
    }

    // Roster > Edit: the student clicked in the list, a new last name typed, Exit.
    void renamestudent(const char* last, const char* to) { editstudent(last, "lastname", to); }
    // Roster > Edit: the student clicked in the list, one box typed anew, Exit.
    void editstudent(const char* last, const char* box, const char* to)
    {
        drive = [&](QDialog& d) {
            ASSERT_EQ(d.objectName(), QStringLiteral("frmEdit"));
            auto* list = d.findChild<ListBox*>(QStringLiteral("List1"));
            clickentry(list, rowof(list, QString::fromLatin1(last)));
            typeinto(d, box, QString::fromLatin1(to));
            d.findChild<QPushButton*>(QStringLiteral("exit0"))->click();
        };
        win->item("mnuEdit")->trigger();
        drive = nullptr;
    }

    // File > Load Text File > Import Names: a roster of one student appended to the class.
    void importstudent()
    {
        const std::string txt = data.file("more.txt");
        twtest::spit(txt, "\"050\",\"Aaron, Al\",\"9 Bay St\"\r\n");
        drive = [](QDialog& d) {
            ASSERT_EQ(d.objectName(), QStringLiteral("frmtxt"));
            auto press = [&d](const char* name) {
                auto* b = d.findChild<QAbstractButton*>(QString::fromLatin1(name));
                ASSERT_TRUE(b) << name;
                b->click();
            };
            if (d.findChild<QWidget*>(QStringLiteral("txt"))->isVisibleTo(&d)) {
                press("append");
                press("ok");
            } else {
                press("delimited");
                press("doubles");
                press("continue");
            }
        };
        dialogs.files.push_back(QString::fromStdString(txt));
        win->item("mnuimportnames")->trigger();
        drive = nullptr;
    }

    // File > Open of another class, which becomes the current one.
    void openanother()
    {
        ASSERT_TRUE(openfile(writeclass("B.TLK", fiveclass("Other"))));
        ASSERT_NE(curclass, slot);
    }

    // The roster of the chosen class, last names in order.
    std::vector<std::string> lastnames() const
    {
        std::vector<std::string> out;
        const ClassRec& c = classes[static_cast<std::size_t>(slot)];
        for (int i = 1; i <= c.nstudents; ++i) {
            out.push_back(c.students[static_cast<std::size_t>(i)].lastname);
        }
        return out;
    }

    // The files of the data folder of the given pattern, by name.
    QStringList files(const QString& pattern) const
    {
        return QDir(QString::fromStdString(data.path())).entryList({pattern}, QDir::Files, QDir::Name);
    }

    // The notes about students left out.
    std::vector<QString> gonenotes() const
    {
        std::vector<QString> out;
        for (const ShownBox& b : boxes.shown) {
            if (b.text.contains(QStringLiteral("no longer in the class"))) {
                EXPECT_EQ(b.title, QString::fromLatin1(noteteacher));
                out.push_back(b.text);
            }
        }
        return out;
    }
};

const QString gonecole =
    QStringLiteral("1 student you chose is no longer in the class (deleted, or the class closed) and is left "
                   "out:\n\nCole, Cy 100");

// File > Save Student Letters after the roster changed: the letter goes to Eberhardt, chosen
// fourth in the list, wherever the change put her, and to nobody else.
TEST_F(ChosenStudents, SavedLettersFollowTheChosenStudentAcrossRosterChanges)
{
    struct Case {
        const char* what;
        std::function<void(ChosenStudents&)> change;
        std::vector<std::string> roster;  // the chosen class afterwards
    };
    const Case cases[] = {
        {"a student added before her", [](ChosenStudents& t) { t.addstudent("Aaron", "Al", "050"); },
         {"Aaron", "Baker", "Cole", "Delacroix", "Eberhardt", "Ford"}},
        {"a student before her deleted", [](ChosenStudents& t) { t.deletestudent("Baker"); },
         {"Cole", "Delacroix", "Eberhardt", "Ford"}},
        {"a student after her renamed before her", [](ChosenStudents& t) { t.renamestudent("Ford", "Abbott"); },
         {"Abbott", "Baker", "Cole", "Delacroix", "Eberhardt"}},
        {"a roster imported", [](ChosenStudents& t) { t.importstudent(); },
         {"Aaron", "Baker", "Cole", "Delacroix", "Eberhardt", "Ford"}},
        {"another class current", [](ChosenStudents& t) { t.openanother(); },
         {"Baker", "Cole", "Delacroix", "Eberhardt", "Ford"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        openletters();
        choose({QStringLiteral("Eberhardt")});
        c.change(*this);
        ASSERT_EQ(lastnames(), c.roster);
        boxes.shown.clear();
        dialogs.files.push_back(QString::fromStdString(data.file("hi.RTF")));
        wp->menuitem("mnusavest")->trigger();
        EXPECT_EQ(files(QStringLiteral("*.RTF")), (QStringList{"hi.RTF", "hi_Eberhardt.RTF"}));
        EXPECT_NE(twtest::slurp(data.file("hi_Eberhardt.RTF")).find("Dear Eva Eberhardt"), std::string::npos);
        EXPECT_TRUE(gonenotes().empty());
        finish();
    }
}

// The chosen student herself edited in Roster > Edit: her last name, first name or ID. She stays
// chosen: the picker shown again lists her among the chosen under her new name, and her letter is
// saved for her as she is now, with no note.
TEST_F(ChosenStudents, AChosenStudentWhoseNameOrIdIsEditedStaysChosen)
{
    struct Case {
        const char* box;
        const char* to;
        const char* listed;  // her entry in the picker's chosen list, to the tab
        const char* file;    // her saved letter
        const char* dear;
    };
    const Case cases[] = {
        {"lastname", "Eberhardt-Kent", "Eberhardt-Kent, Eva", "hi_Eberhardt-Kent.RTF", "Dear Eva Eberhardt-Kent"},
        {"firstname", "Evelyn", "Eberhardt, Evelyn", "hi_Eberhardt.RTF", "Dear Evelyn Eberhardt"},
        {"id", "401", "Eberhardt, Eva", "hi_Eberhardt.RTF", "Dear Eva Eberhardt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        begin();
        openletters();
        choose({QStringLiteral("Cole"), QStringLiteral("Eberhardt")});
        editstudent("Eberhardt", c.box, c.to);
        bool edited = false;
        const ClassRec& cls = classes[static_cast<std::size_t>(slot)];
        for (int i = 1; i <= cls.nstudents; ++i) {
            const StudentRec& st = cls.students[static_cast<std::size_t>(i)];
            const Text& field = std::string(c.box) == "lastname" ? st.lastname
                                : std::string(c.box) == "firstname" ? st.firstname
                                                                    : st.id;
            edited = edited || fromclass(field).trimmed() == QString::fromLatin1(c.to);
        }
        ASSERT_TRUE(edited) << "Roster > Edit did not take the change";
        boxes.shown.clear();
        wp->choosestudent->click();
        frmstudents* p = studentpicker(false);
        ASSERT_TRUE(p && p->isVisible());
        auto* chosen = p->findChild<ListBox*>(QStringLiteral("printlist"));
        std::vector<QString> names;
        for (int i = 0; i < chosen->ListCount(); ++i) {
            names.push_back(chosen->List(i).section(QLatin1Char('\t'), 0, 0));
        }
        EXPECT_EQ(names, (std::vector<QString>{"Cole, Cy", QString::fromLatin1(c.listed)}));
        p->findChild<QPushButton*>(QStringLiteral("finished"))->click();
        dialogs.files.push_back(QString::fromStdString(data.file("hi.RTF")));
        wp->menuitem("mnusavest")->trigger();
        EXPECT_EQ(files(QStringLiteral("*.RTF")), (QStringList{"hi.RTF", "hi_Cole.RTF", QString::fromLatin1(c.file)}));
        EXPECT_NE(twtest::slurp(data.file(c.file)).find(c.dear), std::string::npos);
        EXPECT_TRUE(gonenotes().empty());
        finish();
    }
}

// A seating chart opened on B and used while A is in front (a chart laid out, a name dropped
// into a seat, Save) leaves A the current class; the word processor's Select Students then lists
// A, the class in front, and the chart went into B's file only.
TEST_F(ChosenStudents, ASeatingChartUsedBehindTheFrontLeavesTheCurrentClassAlone)
{
    begin();
    const std::string bfile = writeclass("B.TLK", fiveclass("Other"));
    Form1* b = openfile(bfile);
    ASSERT_TRUE(b);
    ASSERT_EQ(curclass, b->slot());
    QAction* seating = b->item("mnuSeating");
    ASSERT_TRUE(seating && seating->isEnabled());
    seating->trigger();
    QPointer<frmseating> chart;
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<frmseating*>(t); f && f->isVisible()) {
            chart = f;
        }
    }
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->slot(), b->slot());
    frame->mdiarea()->setActiveSubWindow(win->subwindow());
    ASSERT_EQ(curclass, slot);

    chart->column->setCurrentIndex(1);
    chart->continfo->click();
    chart->seatsrow->setCurrentIndex(1);
    chart->okinfo->click();
    chart->indiv->setChecked(true);
    chart->chartok->click();
    EXPECT_EQ(curclass, slot);
    // The first name of the list dropped on seat (1, 1), as the mouse drops it.
    chart->resize(1000, 700);
    frmseating::DragSource from;
    from.fromlist = true;
    from.index = 0;
    QCoreApplication::processEvents();
    auto [target, point] = chart->Grid1->cellpoint(1, 1);
    ASSERT_EQ(target, chart->Grid1->viewport());
    QMimeData mime;
    mime.setData("application/x-tallwick-seat", frmseating::encodesource(from));
    QDragEnterEvent enter(point, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(point), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    ASSERT_EQ(chart->Grid1->TextMatrix(1, 1).left(5), QStringLiteral("Other"));
    EXPECT_EQ(curclass, slot);
    boxes.answer(mb::Yes);
    chart->save->click();
    EXPECT_EQ(curclass, slot);
    EXPECT_EQ(readback(bfile).ncharts, 1);
    EXPECT_EQ(classes[static_cast<std::size_t>(slot)].ncharts, 0);

    openletters();
    wp->choosestudent->click();
    frmstudents* p = studentpicker(false);
    ASSERT_TRUE(p && p->isVisible());
    auto* org = p->findChild<ListBox*>(QStringLiteral("orglist"));
    ASSERT_EQ(org->ListCount(), 5);
    for (int i = 0; i < org->ListCount(); ++i) {
        EXPECT_FALSE(org->List(i).startsWith(QStringLiteral("Other"))) << org->List(i).toStdString();
    }
    chart->closenow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(chart);
}

// Every command that uses the choice, after a student was added before the chosen ones and one
// of them deleted: the one left gets the letter, the label or the e-mail, the one deleted is
// named in a note; with every chosen student gone, the note alone, and nothing is written,
// printed, asked or mailed.
TEST_F(ChosenStudents, EveryCommandReachesTheChosenAndNamesThoseGone)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    enum Command { save, print, labels, email };
    struct Case {
        const char* what;
        Command command;
        std::vector<QString> chosen;
        std::function<void(ChosenStudents&)> change;
        bool reached;          // Eberhardt gets it
        QString note;          // the note about students gone ("" none)
    };
    const QString goneeva =
        QStringLiteral("1 student you chose is no longer in the class (deleted, or the class closed) and is left "
                       "out:\n\nEberhardt, Eva 400");
    auto addanddelete = [](ChosenStudents& t) {
        t.addstudent("Aaron", "Al", "050");
        t.deletestudent("Cole");
    };
    auto deleteeva = [](ChosenStudents& t) { t.deletestudent("Eberhardt"); };
    auto addandswitch = [](ChosenStudents& t) {
        t.addstudent("Aaron", "Al", "050");
        t.openanother();
    };
    const Case cases[] = {
        {"saved letters", save, {"Cole", "Eberhardt"}, addanddelete, true, gonecole},
        {"printed letters", print, {"Cole", "Eberhardt"}, addanddelete, true, gonecole},
        {"labels", labels, {"Cole", "Eberhardt"}, addanddelete, true, gonecole},
        {"e-mail", email, {"Eberhardt"}, addandswitch, true, ""},
        {"saved letters, all gone", save, {"Eberhardt"}, deleteeva, false, goneeva},
        {"printed letters, all gone", print, {"Eberhardt"}, deleteeva, false, goneeva},
        {"labels, all gone", labels, {"Eberhardt"}, deleteeva, false, goneeva},
        {"e-mail, all gone", email, {"Eberhardt"}, deleteeva, false, goneeva},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        openletters();
        choose(c.chosen);
        c.change(*this);
        boxes.shown.clear();
        const Integer current = curclass;
        const QString pdf = QString::fromStdString(data.file("out.pdf"));
        switch (c.command) {
        case save:
            dialogs.files.push_back(QString::fromStdString(data.file("hi.RTF")));
            wp->menuitem("mnusavest")->trigger();
            EXPECT_EQ(files(QStringLiteral("*.RTF")),
                      c.reached ? (QStringList{"hi.RTF", "hi_Eberhardt.RTF"}) : QStringList{});
            break;
        case print:
            dialogs.files.push_back(pdf);
            wp->menuitem("mnuPrint")->trigger();
            ASSERT_EQ(dialogs.saves.size(), c.reached ? 1u : 0u);
            if (c.reached) {
                EXPECT_TRUE(dialogs.saves[0].title.endsWith(QStringLiteral("Eva Eberhardt")))
                    << dialogs.saves[0].title.toStdString();
                EXPECT_TRUE(twtest::pdftext(pdf.toStdString()).contains(QStringLiteral("Dear Eva Eberhardt")));
            }
            break;
        case labels:
            dialogs.files.push_back(pdf);
            wp->labels->click();
            ASSERT_EQ(wp->Frame2->isHidden(), !c.reached) << "the addressee question";
            if (c.reached) {
                wp->student->click();
                wp->Command1->click();
                const QString text = twtest::pdftext(pdf.toStdString());
                EXPECT_TRUE(text.contains(QStringLiteral("Eva Eberhardt"))) << text.toStdString();
                EXPECT_EQ(text.count(QStringLiteral("NY 12345")), 1) << text.toStdString();
            }
            EXPECT_EQ(dialogs.saves.size(), c.reached ? 1u : 0u);
            break;
        case email:
            wp->menuitem("mnuemail")->trigger();
            ASSERT_EQ(mailed, c.reached ? 1 : 0);
            if (c.reached) {
                // The portal offers the class she was chosen from; the current class stays.
                EXPECT_EQ(mailclass, slot);
                EXPECT_EQ(classes[static_cast<std::size_t>(slot)].students[static_cast<std::size_t>(mailindex)].lastname,
                          "Eberhardt");
                EXPECT_EQ(mailtext, "Dear Eva Eberhardt");
                EXPECT_EQ(curclass, current);
            }
            break;
        }
        EXPECT_EQ(gonenotes(), c.note.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.note});
        finish();
    }
}

// Select Students shown again after the roster changed lists the roster as it is now, with the
// students chosen before still in the chosen list; one deleted meanwhile is named in a note.
TEST_F(ChosenStudents, ThePickerShownAgainKeepsTheChoiceOfTheRosterAsItIsNow)
{
    begin();
    openletters();
    choose({QStringLiteral("Cole"), QStringLiteral("Eberhardt")});
    addstudent("Aaron", "Al", "050");
    deletestudent("Cole");
    boxes.shown.clear();
    wp->choosestudent->click();
    frmstudents* p = studentpicker(false);
    ASSERT_TRUE(p && p->isVisible());
    auto texts = [p](const char* name) {
        std::vector<QString> out;
        auto* list = p->findChild<ListBox*>(QString::fromLatin1(name));
        for (int i = 0; i < list->ListCount(); ++i) {
            out.push_back(list->List(i).section(QLatin1Char('\t'), 0, 0));
        }
        return out;
    };
    EXPECT_EQ(texts("orglist"), (std::vector<QString>{"Aaron, Al", "Baker, Ann", "Delacroix, Dan", "Ford, Fay"}));
    EXPECT_EQ(texts("printlist"), (std::vector<QString>{"Eberhardt, Eva"}));
    EXPECT_EQ(gonenotes(), std::vector<QString>{gonecole});
    // Nothing more said at the letters: the choice is what the picker shows.
    boxes.shown.clear();
    p->findChild<QPushButton*>(QStringLiteral("finished"))->click();
    dialogs.files.push_back(QString::fromStdString(data.file("hi.RTF")));
    wp->menuitem("mnusavest")->trigger();
    EXPECT_EQ(files(QStringLiteral("*.RTF")), (QStringList{"hi.RTF", "hi_Eberhardt.RTF"}));
    EXPECT_TRUE(gonenotes().empty());
}

// The class the students were chosen from closed and another class with the same roster opened in
// its slot: that is another class. Letters saved before choosing again go to nobody, with the note
// naming the student chosen in the closed class; Select Students lists the new class with nobody
// chosen and no note.
TEST_F(ChosenStudents, AnotherClassInTheSlotOfAClosedOneStartsWithNoneChosen)
{
    struct Case {
        const char* what;
        bool pickagain;  // Select Students shown for the new class, else Save Student Letters
    } cases[] = {{"letters saved", false}, {"the picker shown again", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        openletters();
        choose({QStringLiteral("Eberhardt")});
        ASSERT_TRUE(win->closewindow());
        win = openfile(writeclass("B.TLK", fiveclass()));
        ASSERT_TRUE(win);
        ASSERT_EQ(win->slot(), slot) << "the new class took another slot";
        boxes.shown.clear();
        if (c.pickagain) {
            wp->choosestudent->click();
            frmstudents* p = studentpicker(false);
            ASSERT_TRUE(p && p->isVisible());
            EXPECT_EQ(p->findChild<ListBox*>(QStringLiteral("printlist"))->ListCount(), 0);
            EXPECT_EQ(p->findChild<ListBox*>(QStringLiteral("orglist"))->ListCount(), 5);
            EXPECT_TRUE(gonenotes().empty());
        } else {
            dialogs.files.push_back(QString::fromStdString(data.file("hi.RTF")));
            wp->menuitem("mnusavest")->trigger();
            EXPECT_TRUE(files(QStringLiteral("*.RTF")).isEmpty()) << files(QStringLiteral("*.RTF")).join(", ").toStdString();
            EXPECT_EQ(gonenotes(), std::vector<QString>{QStringLiteral(
                                       "1 student you chose is no longer in the class (deleted, or the class "
                                       "closed) and is left out:\n\nEberhardt, Eva 400")});
        }
        finish();
    }
}

// The picker goes with the class it lists: left open when that class closes, it leaves the screen
// with it, and the letters then name the students chosen in it as no longer there (or, with none
// chosen, ask for some).
TEST_F(ChosenStudents, ThePickerGoesWithTheClassItLists)
{
    struct Case {
        const char* what;
        std::vector<QString> chosen;
        std::vector<QString> said;  // at Save Student Letters
    } cases[] = {
        {"a student chosen", {QStringLiteral("Eberhardt")},
         {QStringLiteral("1 student you chose is no longer in the class (deleted, or the class closed) and "
                         "is left out:\n\nEberhardt, Eva 400")}},
        {"nobody chosen", {}, {QStringLiteral("You must first choose the names of students.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        openletters();
        wp->choosestudent->click();
        frmstudents* p = studentpicker(false);
        ASSERT_TRUE(p && p->isVisible());
        auto* org = p->findChild<ListBox*>(QStringLiteral("orglist"));
        for (const QString& name : c.chosen) {
            clickentry(org, rowof(org, name));
            p->findChild<QPushButton*>(QStringLiteral("enter"))->click();
        }
        win->item("mnuclose")->trigger();
        ASSERT_EQ(classes[static_cast<std::size_t>(slot)].inuse, 0);
        EXPECT_FALSE(p->isVisible()) << "the picker stayed open on a closed class";
        boxes.shown.clear();
        dialogs.files.push_back(QString::fromStdString(data.file("hi.RTF")));
        wp->menuitem("mnusavest")->trigger();
        EXPECT_EQ(texts(), c.said);
        EXPECT_TRUE(files(QStringLiteral("*_*.RTF")).isEmpty());
        finish();
    }
}

// Print Combined Classes with "Select Some Students" chooses among its own entries in a picker of
// its own: afterwards the letters still go to the students chosen for them, printed and saved,
// and never to the report's numbers read as places in the class.
TEST_F(ChosenStudents, TheCombinedReportsChoiceLeavesTheLettersTheirOwn)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    begin();
    installanalysisportals();
    openers.insert("frmmulti");
    opener("frmprintpre", [] {});
    openletters();
    choose({QStringLiteral("Eberhardt")});
    openanother();
    QString picked;
    drive = [&picked](QDialog& d) {
        if (d.objectName() == QStringLiteral("frmstudents")) {
            auto* org = d.findChild<ListBox*>(QStringLiteral("orglist"));
            ASSERT_GT(org->ListCount(), 0);
            clickentry(org, 0);
            picked = org->List(0);
            d.findChild<QPushButton*>(QStringLiteral("enter"))->click();
            d.findChild<QPushButton*>(QStringLiteral("finished"))->click();
        } else if (auto* b = d.findChild<QPushButton*>(QStringLiteral("continue"))) {
            b->click();  // the printout's title
        }
    };
    QAction* combined = classwin[static_cast<std::size_t>(curclass - 1)]->item("mnumulti");
    ASSERT_TRUE(combined && combined->isEnabled());
    combined->trigger();
    frmmulti* report = openedfrmmulti();
    ASSERT_TRUE(report);
    frmmulti::tick(report->Listfiles, 0, true);
    frmmulti::tick(report->Listfiles, 1, true);
    report->somestud->click();
    report->preview->click();
    drive = nullptr;
    EXPECT_FALSE(picked.isEmpty()) << "the report's picker was not shown";

    EXPECT_FALSE(picked.startsWith(QStringLiteral("Eberhardt"))) << "the report's first entry";

    // Back in the word processor: Print prints Eberhardt's letter, and only hers.
    boxes.shown.clear();
    const QString pdf = QString::fromStdString(data.file("out.pdf"));
    dialogs.files.push_back(pdf);
    wp->menuitem("mnuPrint")->trigger();
    EXPECT_TRUE(texts().empty()) << texts().front().toStdString();
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_TRUE(dialogs.saves[0].title.endsWith(QStringLiteral("Eva Eberhardt"))) << dialogs.saves[0].title.toStdString();
    const QString printed = twtest::pdftext(pdf.toStdString());
    EXPECT_TRUE(printed.contains(QStringLiteral("Dear Eva Eberhardt"))) << printed.toStdString();
    EXPECT_EQ(printed.count(QStringLiteral("Dear ")), 1) << printed.toStdString();
    // Saved, the same one letter.
    dialogs.files.push_back(QString::fromStdString(data.file("hi.RTF")));
    wp->menuitem("mnusavest")->trigger();
    EXPECT_EQ(files(QStringLiteral("*.RTF")), (QStringList{"hi.RTF", "hi_Eberhardt.RTF"}));
}

}  // namespace
