// A frame with the grading windows installed and a small class built to order.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "core/classfile.h"
#include "core/numbers.h"
#include "grading/schemeedit.h"
#include "gradingwin/gradingportal.h"
#include "gradingwin/install.h"
#include "mainwindow/windowtest.h"
#include "platform/clipboard.h"

namespace twtest {

struct TitleSpec {
    const char* type;
    int maxscore = 100;
    const char* weight = "0";
    const char* drop = "N";
    const char* countin = "Y";
};

// Students 1..n with the given marks (one list per student), titles as given, no days or periods.
inline tw::ClassRec gradedclass(const std::vector<TitleSpec>& titles,
                                const std::vector<std::vector<std::string>>& marks,
                                const std::string& snapshot)
{
    // makeclass gets the student and title counts from the two lists; titles and students are
    // indexed from 1, so list entry i fills slot i + 1.
    tw::ClassRec c = makeclass(static_cast<int>(marks.size()), static_cast<int>(titles.size()), 0, 0, 0);
    c.roundset = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        tw::GradeTitleRec& t = c.titles[i + 1];
        t.title = "Item " + std::to_string(i + 1);
        t.itemtype = titles[i].type;
        t.maxscore = static_cast<tw::Integer>(titles[i].maxscore);
        // The weight is given as text and reaches the record through leadingcurrency, so "20" or
        // "7.5" can be written the same way a teacher would type them.
        t.weight = tw::leadingcurrency(titles[i].weight);
        t.dropyn = titles[i].drop;
        t.countin = titles[i].countin;
    }
    for (std::size_t s = 0; s < marks.size(); ++s) {
        for (std::size_t i = 0; i < marks[s].size(); ++i) {
            // A student's list may be shorter than the titles; the grades past its end keep
            // whatever makeclass put there.
            c.students[s + 1].grades[i + 1] = marks[s][i];
        }
    }
    c.weightsnapshot = snapshot;
    // oldpercents starts empty, and a caller that needs it sets it after this returns, as
    // usualclass does.
    c.oldpercents.clear();
    return c;
}

// Builds a snapshot text: the method, four zero fields, then 26 more ", 0"; snap(1) begins " 1, 0,
// 0,0, 0, 0" and holds 31 fields in all.
inline std::string snap(int method)
{
    std::string s = " " + std::to_string(method) + ", 0, 0,0, 0";
    for (int t = 0; t < 26; ++t) {
        s += ", 0";
    }
    return s;
}

class GradingWinTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The grading portals are installed before their names go into openers, and each name
        // listed here is one a test may open.
        tw::installgradingwinportals();
        for (const char* n : {"frmoptions", "frmroundoff", "frmweights", "frmpercents", "frmpoints",
                              "frmscrnavg", "frmgradesave", "frmletter"}) {
            openers.insert(n);
        }
        // The clipboard is emptied so no test sees text left behind by the one before it.
        tw::Clipboard::Clear();
    }

    void TearDown() override
    {
        // An editor takes the windows it opened (the drop-by-type window) with it.
        QList<QPointer<QWidget>> windows;
        // The portals are gathered first and deleted afterwards, because deleting one can take
        // others with it; a QPointer to one already gone is null, and delete on null does nothing.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<tw::GradingPortal*>(w)) {
                windows << w;
            }
        }
        for (const QPointer<QWidget>& w : windows) {
            delete w.data();
        }
        WindowTest::TearDown();
    }

    tw::Form1* open(const tw::ClassRec& c, const std::string& name = "G.TLK")
    {
        // The frame is started lazily, on the first class a test opens.
        if (!frame) {
            start();
        }
        return openfile(writeclass(name, c));
    }

    template <class T>
    T* find(const char* name)
    {
        // Null when no portal has that name or when it is of another type.
        return dynamic_cast<T*>(tw::findportal(QString::fromLatin1(name)));
    }

    static void type(tw::FlexGrid* g, int row, const QString& keys)
    {
        // Only the row is set, so the keys go to the grid's current column; the points case sets
        // the column first for this reason.
        g->setRow(row);
        QTest::keyClicks(g, keys);
    }

    static void click(QAbstractButton* b) { b->click(); }

    // Rows start at first, 1 by default, which passes over the single header row these grids use.
    static std::vector<QString> column(tw::FlexGrid* g, int col, int first = 1)
    {
        std::vector<QString> out;
        for (int r = first; r < g->Rows(); ++r) {
            out.push_back(g->TextMatrix(r, col));
        }
        return out;
    }
};

}  // namespace twtest
