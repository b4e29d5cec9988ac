// Shared by the report selection and preview tests: a stand-in layout that runs through the real
// engine and records what a run asks of it, and the title prompt answered by script.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

#include "mainwindow/portals.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "reportengine/reporttest.h"
#include "reportengine/run.h"
#include "reportui/dispatch.h"
#include "reportui/frmprintall.h"
#include "support/pdfwords.h"

namespace uitest {

// Every report code the selection portal runs: its tab and the option button that chooses it.
struct PortalOption {
    int tab;           // the portal's tab, 1..4
    const char* name;  // the option button
};
inline const std::map<tw::Integer, PortalOption> portaloptions = {
    {1, {1, "allgrades"}},   {2, {1, "missing"}},      {3, {1, "rollbook"}},
    {4, {1, "rollbookTitle"}}, {8, {1, "allatt"}},     {9, {1, "attfullone"}},
    {10, {1, "onegrade"}},   {16, {1, "allattsumm"}},  {13, {2, "allgrades1"}},
    {14, {2, "missing1"}},   {15, {2, "oneatt"}},      {17, {2, "gradesummary"}},
    {24, {2, "sumatt"}},     {19, {3, "Option1"}},     {20, {3, "Option2"}},
    {21, {3, "Option3"}},    {22, {3, "Option4"}},     {23, {3, "Option5"}},
    {11, {4, "fullclass"}},  {12, {4, "onestudent"}},  {18, {4, "sumgrades"}},
};

// A layout put in place of report codes (ReportOverride) for the dispatch and preview tests of
// reports not built yet or of a cancel at a chosen page. The engine, the run and its page map
// are the real ones: each counting call lays out `pagesper` pages with their footers and records
// the state the dispatch set up for it; each page drawn writes "page N" and is recorded.
class StandIn {
public:
    struct Call {
        tw::Integer code, first, last, page, curindex;
        int orient;
        double fontsize;
        QString fontname;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    std::vector<int> drawn;
    int pagesper = 2;
    int cancelat = 0;  // the page during which the teacher cancels (0: never)

    // Puts the stand-in in place of `code` while the returned guard lives.
    std::unique_ptr<tw::ReportOverride> replace(tw::Integer code, tw::Replay replay = tw::Replay::Rows)
    {
        tw::ReportDef def;
        def.replay = replay;
        def.page = [this](tw::Pass& p, tw::Integer first, tw::Integer last, tw::Integer& page) {
            if (p.counting) {
                tw::Printer& pr = tw::printer();
                calls.push_back({p.snap.reportcode, first, last, page, tw::curindex,
                                 pr.Orientation(), pr.FontSize(), pr.FontName()});
                p.curindex = first;
                p.studentstart = -1;
                for (int k = 0; k < pagesper; ++k) {
                    p.makeheader("Stand-in", page);
                    p.t.Print(QStringLiteral("page %1").arg(page));
                    p.pagefooter(page, static_cast<tw::Integer>(last + 1));
                }
                return;
            }
            drawn.push_back(page);
            p.makeheader("Stand-in", page);
            p.t.Print(QStringLiteral("page %1").arg(page));
            if (page == cancelat) {
                tw::runstate = 2;
            }
            p.pagefooter(page, last);
        };
        return std::make_unique<tw::ReportOverride>(code, def);
    }
};

inline void click(QDialog& d, const char* name)
{
    if (auto* b = d.findChild<QPushButton*>(name)) {
        b->click();
    }
}

// The selection portal as the class window opens it (its opener installed).
inline tw::frmprintall* openedportal()
{
    tw::openportal("frmprintall");
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<tw::frmprintall*>(t); p && p->isVisible()) {
            return p;
        }
    }
    return nullptr;
}

// The title prompt's Continue.
inline std::function<void(QDialog&)> continueprompt()
{
    return [](QDialog& d) { click(d, "continue"); };
}

// The button pressed (a portal's Print), the title prompt answered Continue: the text printed to
// `pdf`, empty when nothing was printed.
inline QString printedtext(QAbstractButton* button, const std::string& pdf)
{
    const QString file = QString::fromStdString(pdf);
    QFile::remove(file);
    tw::printer().setoutputfile(file);  // each job asks its own file
    tw::ScriptedModal prompt(continueprompt());
    button->click();
    QApplication::processEvents();
    return QFile::exists(file) ? twtest::pdftext(pdf) : QString();
}

// Print, Full Class, Roll Book for every student of class 1, in name option `mode` (73 ID, 57
// name, 68 name and ID, 82 ID and name), in title order or By Date - ALL; then Preview's count.
inline std::shared_ptr<tw::ReportRun> rollbookrun(tw::Integer mode, bool bydate)
{
    tw::printmode = 1;
    tw::frmprintall w;
    w.TabStrip1->setCurrentIndex(0);
    w.rollbook->click();
    (bydate ? w.all_date : w.sort_None)->click();
    const std::map<tw::Integer, QRadioButton*> names = {
        {73, w.rollid}, {57, w.rollname}, {68, w.rollboth}, {82, w.rollidname}};
    names.at(mode)->click();
    tw::ReportChoice choice = w.choice();
    EXPECT_EQ(choice.option, 3);
    EXPECT_EQ(choice.rollnameid, mode);
    EXPECT_EQ(choice.rollorder, bydate ? tw::RollOrder::DateAll : tw::RollOrder::None);
    for (int i = 1; i <= tw::classes[1].nstudents; ++i) {
        choice.chosen.push_back(tw::studentkey(tw::classes[1], i));
    }
    tw::opcode = 91;
    tw::runstate = 1;
    std::shared_ptr<tw::ReportRun> run = tw::countchoice(choice);  // in the mode the portal set
    w.close();
    return run;
}

}  // namespace uitest
