// Shared set-up of the report engine tests: a known printer, margins and class.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/classfile.h"
#include "core/globals.h"
#include "core/records.h"
#include "core/scheme.h"
#include "core/settings.h"
#include "core/sorting.h"
#include "core/text.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "reportengine/run.h"
#include "reportengine/schemeprints.h"
#include "support/fixturewriter.h"
#include "support/pdfwords.h"

namespace reporttest {

// Letter paper, portrait, Times New Roman 12, half-inch margins, nothing on the header but the
// date, and a fresh page map.
inline void resetprinting()
{
    tw::printer().reset();
    tw::printer().setPaperSize(tw::paperletter);
    tw::printer().setFontName("Times New Roman");
    tw::printer().setFontSize(12);
    tw::margintop = tw::marginleft = tw::marginbottom = tw::marginright = "-500";
    tw::printoptions = tw::PrintOptions{};
    tw::printmode = 3;
    tw::msgtext.clear();
    tw::runstate = 1;
    tw::curindex = 0;
    tw::pagecount = 0;
    tw::setcurrentrun(nullptr);
}

// resetprinting, then the paper, the printer's font and the left and right margins (as the
// margins portal stores them) a case asks for.
inline void printwith(int paper, const char* font, double size, const char* left = "-500",
                      const char* right = nullptr, int orientation = tw::orientportrait)
{
    resetprinting();
    tw::printer().setPaperSize(paper);
    tw::printer().setOrientation(orientation);
    tw::printer().setFontName(font);
    tw::printer().setFontSize(size);
    tw::marginleft = left;
    tw::marginright = right ? right : left;
}

// A class of n students "Student001, Ann" ... with IDs "1001" ... in slot 1, in display order.
inline void putclass(int n)
{
    tw::ClassRec c = twtest::makeclass(n, 0, 0, 0, 0, 3);
    for (int i = 1; i <= n; ++i) {
        char last[24], id[16];
        std::snprintf(last, sizeof last, "Student%03d", i);
        std::snprintf(id, sizeof id, "%d", 1000 + i);
        c.students[i].lastname = last;
        c.students[i].firstname = "Ann";
        c.students[i].id = id;
    }
    c.school = "Lakeside Middle School";
    c.teacher = "Ms. Dana Whitfield";
    tw::emptytable();
    tw::curclass = 1;
    tw::classes[1] = c;
    tw::classes[1].inuse = 10;
    tw::nameid = 68;
}

// Opens a class file into slot 1 as the program does; false when it cannot be read.
inline bool openclass(const std::string& path)
{
    tw::emptytable();
    tw::curclass = 1;
    tw::clearclass();
    tw::classes[1].filepath = path;
    tw::classes[1].inuse = 10;
    tw::readclass();
    return !tw::classes[1].filepath.empty();
}

inline const char* const typecycle[] = {"HW", "Q ", "T ", "L ", "P ", "E ", "CA", "FE", "ME", "R "};

// A graded class in slot 1: students "Student001, Ann" (IDs 1001, ...) in display order, `titles`
// grade titles "Title k" with codes "Ck" of the types of `types` in turn (maximum 10, weight 1),
// marks "k" (or special marks now and then), `periods` summary periods entered by hand.
inline void gradedclass(int students, int titles, int periods = 0, int method = 2, int types = 10)
{
    reporttest::putclass(students);
    tw::ClassRec& c = tw::classes[1];
    c.ntitles = static_cast<tw::Integer>(titles);
    c.titles.assign(static_cast<std::size_t>(titles) + 1, tw::GradeTitleRec{});
    for (int k = 1; k <= titles; ++k) {
        tw::GradeTitleRec& t = c.titles[static_cast<std::size_t>(k)];
        t.title = "Title " + std::to_string(k);
        t.code = "C" + std::to_string(k);
        t.itemtype = typecycle[(k - 1) % types];
        t.itemdate = "09/10/2026";
        t.maxscore = 10;
        t.weight = 1;
        t.countin = "Y";
    }
    c.nperiods = static_cast<tw::Integer>(periods);
    c.periods.assign(static_cast<std::size_t>(periods) + 1, tw::AttPeriodRec{});
    for (int k = 1; k <= periods; ++k) {
        c.periods[static_cast<std::size_t>(k)].title = "Period " + std::to_string(k);
        c.periods[static_cast<std::size_t>(k)].code = "P" + std::to_string(k);
        c.periods[static_cast<std::size_t>(k)].kind = 1;
    }
    for (int i = 1; i <= students; ++i) {
        tw::StudentRec& s = c.students[static_cast<std::size_t>(i)];
        s.grades.assign(static_cast<std::size_t>(titles) + 1, "");
        for (int k = 1; k <= titles; ++k) {
            s.grades[static_cast<std::size_t>(k)] = (i + k) % 11 == 0 ? "ABS" : std::to_string((i + k) % 11);
        }
        s.absences.assign(static_cast<std::size_t>(periods) + 1, "1    ");
        s.lates.assign(static_cast<std::size_t>(periods) + 1, "2");
        s.periodcounts.assign(static_cast<std::size_t>(periods) + 1, " 0/ 0/ 0/ 0/");
        s.comment = "A comment long enough to take a line of its own on the page.";
    }
    c.weightmethod = static_cast<tw::Integer>(method);
    tw::afterload();
}

// A per-student report counted for the given students on one run, as the dispatcher does.
inline std::shared_ptr<tw::ReportRun> perstudent(tw::Integer code, const tw::RunChoice& choice,
                                                  std::vector<int> students)
{
    tw::reportcode = code;
    tw::MeasureTarget hidden;
    tw::pagesetup(hidden, false, tw::printer().Width(), tw::printer().Height());
    auto run = tw::beginrun(code, choice);
    tw::Integer page = 1;
    for (int s : students) {
        tw::countpart(*run, static_cast<tw::Integer>(s), static_cast<tw::Integer>(s), page);
    }
    tw::endcount(run);
    return run;
}

// The roll book (report 3) of a graded class with "Print Code Details", its work grid as the
// selection portal builds it: codes, an empty sort-key row, a row per student (mode 68).
inline std::shared_ptr<tw::ReportRun> rollbookrun(int students, int titles)
{
    gradedclass(students, titles);
    tw::RunChoice choice;
    choice.options.printcode = true;
    choice.rollorder = tw::RollOrder::None;
    tw::WorkGrid& g = choice.grid;
    g.resize(students + 2, titles + 1);
    for (int c = 1; c <= titles; ++c) {
        g.set(0, c, "C" + std::to_string(c));
        g.set(1, c, "  ");
    }
    for (int s = 1; s <= students; ++s) {
        const tw::StudentRec& st = tw::classes[1].students[static_cast<std::size_t>(s)];
        g.set(s + 1, 0, tw::Text(tw::rtrim(st.lastname)) + ", " + tw::Text(tw::rtrim(st.firstname)) + " &" + st.id);
        for (int c = 1; c <= titles; ++c) {
            g.set(s + 1, c, st.grades[static_cast<std::size_t>(c)]);
        }
    }
    tw::reportcode = 3;
    tw::MeasureTarget hidden;
    tw::pagesetup(hidden, false, tw::printer().Width(), tw::printer().Height());
    auto run = tw::beginrun(3, choice);
    tw::countrun(run);
    return run;
}

// Presses Continue on the title prompt of a printout.
inline void continueprompt(QDialog& d)
{
    QTest::mouseClick(d.findChild<QPushButton*>("continue"), Qt::LeftButton);
}

// A grading-scheme printout (printweights, printpoints, printpercents) of an editor's grid whose
// cells are `cell`, in the printer's font, its page set up as the editors set it up.
using Scheme = void (*)(tw::PrintTarget&, const tw::GridCells&);
inline tw::RecordingTarget schemeprinted(Scheme print, const tw::GridCells& cell)
{
    tw::MeasureTarget page;
    tw::pagesetup(page, false, tw::printer().Width(), tw::printer().Height());
    tw::RecordingTarget t;
    t.setfont(tw::printer().font());
    tw::ScriptedModal modal(continueprompt);
    print(t, cell);
    return t;
}

// The texts drawn, in order.
inline std::vector<QString> texts(const tw::RecordingTarget& t)
{
    std::vector<QString> out;
    for (const auto& op : t.ops) {
        if (op.kind == tw::RecordingTarget::TextOp) {
            out.push_back(op.text);
        }
    }
    return out;
}

// The footer "Page n" among the words of a printed PDF, searched from word `from` on; its index
// in `words`, or words.size() when it is not there.
inline std::size_t pdffooter(const std::vector<twtest::PdfWord>& words, int n, std::size_t from = 0)
{
    for (std::size_t i = from; i + 1 < words.size(); ++i) {
        if (words[i].text == "Page" && words[i + 1].text == QString::number(n)) {
            return i;
        }
    }
    return words.size();
}

// The printed footer of page n stands on the line where the counting put it.
inline void expectfooterascounted(const tw::ReportRun& run, int n, const twtest::PdfWord& footer)
{
    const double counted =
        run.snap.geometry.sheety(run.pages[static_cast<std::size_t>(n)].footery) / tw::twipsperpoint;
    const double line = tw::printer().TextHeight("A") / tw::twipsperpoint;
    EXPECT_GE(footer.ymin, counted - 0.1) << "page " << n;
    EXPECT_LE(footer.ymax, counted + line + 0.1) << "page " << n;
}

// Every footer of a PDF file printed from the run, read back in order, each on the line where the
// counting put it; and every page's footer there.
inline void expectfootersascounted(const tw::ReportRun& run, const std::string& pdf)
{
    const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf);
    int next = 1;
    for (std::size_t i = pdffooter(words, next); i < words.size(); i = pdffooter(words, next, i + 1)) {
        expectfooterascounted(run, next, words[i]);
        ++next;
    }
    EXPECT_EQ(next, run.pagecount() + 1) << "every footer read back";
}

// The text of every page of a PDF file, one after the other.
inline QString pdftext(const std::string& pdf)
{
    QString text;
    for (const QString& page : twtest::pdfpages(pdf)) {
        text += page;
    }
    return text;
}

}  // namespace reporttest
