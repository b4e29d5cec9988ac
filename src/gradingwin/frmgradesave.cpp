/*
 * Turns each student's current average into a new grade title, with a second title holding the
 * letter grade when the box is ticked. save_Click checks that both boxes are filled and runs, for
 * every student, the average routine chosen by the class's weight method. It keeps the rounded
 * grade from grades[0] and the letter, appends the titles with addgradeitem and then writes the
 * kept values into each student's grades. The Save click runs inside guarded and under OnClass on
 * the portal's class slot.
 */
#include "gradingwin/frmgradesave.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/dates.h"
#include "core/text.h"
#include "grading/averages.h"
#include "grading/rounding.h"
#include "platform/busy.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"
#include "records/gradetitles.h"

namespace tw {

frmgradesave::frmgradesave() : GradingPortal("frmgradesave", QStringLiteral("Save Grade Portal"))
{
    Title = new QLineEdit(this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setMaxLength(35);
    code = new QLineEdit(this);
    code->setObjectName(QStringLiteral("code"));
    code->setMaxLength(3);
    guardtext(Title);
    guardtext(code);
    Check1 = checkbox("Check1", QStringLiteral("Also include letter grade equivalent"));
    save = button("save", QStringLiteral("&Save"));
    cancel = button("cancel", QStringLiteral("&Cancel"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, [this] {
        // bind() must succeed before the class slot is entered; otherwise the click does nothing.
        guarded([&] {
            if (bind()) {
                OnClass on(slot());
                save_Click();
            }
        });
    });
    connect(cancel, &QPushButton::clicked, this, &GradingPortal::reject);
    auto* lay = new QGridLayout(this);
    auto* tl = label("ttitlel", QStringLiteral("Title"));
    tl->setBuddy(Title);
    auto* cl = label("codel", QStringLiteral("Code"));
    cl->setBuddy(code);
    lay->addWidget(tl, 0, 0);
    lay->addWidget(Title, 0, 1);
    lay->addWidget(cl, 1, 0);
    lay->addWidget(code, 1, 1);
    lay->addWidget(Check1, 2, 0, 1, 2);
    lay->addWidget(save, 3, 0);
    lay->addWidget(cancel, 3, 1);
    Title->clear();
    code->clear();
}

void frmgradesave::addgradeitem()
{
    ClassRec& c = cls();
    // Titles are 1-based, so after the increment ntitles is also the new title's index, and each
    // per-title array grows to ntitles + 1 to hold it.
    ++c.ntitles;
    auto n = static_cast<std::size_t>(c.ntitles);
    c.titles.resize(n + 1);
    c.itemweights.resize(n + 1);
    c.countflags.resize(n + 1);
    GradeTitleRec& t = c.titles[n];
    t = GradeTitleRec{};
    t.countin = "N";
    t.title = toclass(Title->text());
    t.code = toclass(code->text());
    t.maxscore = 100;
    t.lowpass = "65";
    t.dropyn = "N";
    t.itemdate = ClassDates(c).text(currentdatetime().date());
    t.itemtype = "A ";
    c.itemweights[n] = Currency();
    // A weight method above 1 gives the new title count flag 2; otherwise it gets 0.
    c.countflags[n] = c.weightmethod > 1 ? 2 : 0;
}

void frmgradesave::save_Click()
{
    if (Title->text().isEmpty() || code->text().isEmpty()) {
        MsgBox(QStringLiteral("You must fill in both a Title and a 3 character code."),
               mb::OKOnly | mb::Critical, QString::fromLatin1(noteteacher));
        return;
    }
    busycursor(true);
    ClassRec& c = cls();
    // Every average is computed before the new titles exist, so their empty marks never count.
    std::vector<Text> rounded(static_cast<std::size_t>(std::max<int>(c.nstudents, 0)) + 1);
    std::vector<Text> letter(rounded.size());
    // The loop runs on the member curindex, not a local, from 1 up to nstudents or the end of
    // students, whichever comes first.
    for (curindex = 1; curindex <= c.nstudents && curindex < static_cast<int>(c.students.size()); ++curindex) {
        TypeCounts counts{};
        TypeAmounts earned{}, possible{};
        Currency e, p;
        // Weight method 2 averages points, 3 points by type, 1 percents, and any other value
        // weights.
        switch (c.weightmethod) {
        case 2: avgpoints(e, p, counts, earned, possible); break;
        case 3: avgpointtypes(e, p, counts, earned, possible); break;
        case 1: avgpercents(counts, earned, possible); break;
        default: avgweights(counts, earned, possible); break;
        }
        Integer row = 0;
        // row is passed by reference and read just after, to pick the entry of letters kept as the
        // student's letter.
        lettergrade(row);
        auto k = static_cast<std::size_t>(curindex);
        // The rounded average is read from grades[0]; a student with no grades gets an empty text.
        rounded[k] = c.students[k].grades.empty() ? Text() : c.students[k].grades[0];
        letter[k] = Text(trim(letters[static_cast<std::size_t>(row)]));
    }
    bool both = Check1->isChecked();
    addgradeitem();
    if (both) {
        addgradeitem();
        // The second title is the letter one: it keeps the same code, and its title has "-Letter"
        // appended.
        c.titles[static_cast<std::size_t>(c.ntitles)].title = toclass(Title->text()) + "-Letter";
    }
    for (int i = 1; i <= c.nstudents && i < static_cast<int>(c.students.size()); ++i) {
        auto k = static_cast<std::size_t>(i);
        std::vector<Text>& g = c.students[k].grades;
        // Each student's grades grow to ntitles + 1; with both titles and 10 titles before, the
        // average goes to title 11 and the letter to title 12.
        g.resize(static_cast<std::size_t>(c.ntitles) + 1);
        if (both) {
            g[static_cast<std::size_t>(c.ntitles - 1)] = rounded[k];
            g[static_cast<std::size_t>(c.ntitles)] = letter[k];
        } else {
            g[static_cast<std::size_t>(c.ntitles)] = rounded[k];
        }
    }
    busycursor(false);
    if (!savecurrent()) {
        cls().changed = -1;  // the new titles are only in memory (a cancelled Save As, too)
    }
    ClassRec& s = cls();
    if (s.typestate == 2 && (s.weightmethod == 1 || s.weightmethod == 3)) {
        s.typestate = 0;
    }
    if (s.itemstate == 2 && s.weightmethod != 1) {
        s.itemstate = 0;
    }
    // ntitles is read before finish() and written to curindex after it, so curindex ends on the
    // last new title.
    Integer n = s.ntitles;
    finish();
    curindex = n;
}

}  // namespace tw
