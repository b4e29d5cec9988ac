// With no printer installed every printout asks for its PDF file once. Cancelling that dialog
// (or naming a file that cannot be written) ends the command: no second dialog, nothing
// written, the job ended so that the next printout asks again.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "analysis/analysistest.h"
#include "analysis/frmcompare.h"
#include "core/globals.h"
#include "platform/commondialog.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "platform/richtext.h"
#include "reportengine/attendtest.h"
#include "reportengine/monthattend.h"
#include "reportengine/printmsg.h"
#include "reportengine/run.h"
#include "reportengine/schemeprints.h"
#include "records/frmstudents.h"
#include "support/tempdir.h"
#include "tools/frmseating.h"
#include "tools/frmwrdproc.h"

using namespace tw;

namespace {

// Clicks Continue at a printout's title prompt.
void continueprompt(QDialog& d)
{
    if (auto* b = d.findChild<QPushButton*>("continue")) {
        b->click();
    }
}

// The word processor with a letter of `lines` lines and every student of a class of `n` chosen.
struct WordProc {
    explicit WordProc(int n, int lines)
    {
        reporttest::putclass(n);
        w = new frmwrdproc;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        QString text;
        for (int k = 1; k <= lines; ++k) {
            text += QStringLiteral("Line %1 of the letter to <First Name>.\n").arg(k);
        }
        w->RichTextBox1->setSelText(text);
        w->RichTextBox1->KeyPress('a');
        frmstudents* p = studentpicker();
        p->load();
        auto* org = p->findChild<ListBox*>(QStringLiteral("orglist"));
        for (int r = 0; r < org->count(); ++r) org->item(r)->setSelected(true);
        p->enter_Click();
    }
    ~WordProc()
    {
        delete w;
        unloadstudentpicker();
    }
    frmwrdproc* w;
};

// The word processor's label and letter commands over every student of a class of `n`.
std::function<void()> printlabelsfor(int n)
{
    return [n] {
        WordProc wp(n, 1);
        wp.w->PrintLabels();
        wp.w->Command1->click();
    };
}

std::function<void()> printlettersto(int n, int lines)
{
    return [n, lines] {
        WordProc wp(n, lines);
        wp.w->PrintStudentLetters();
    };
}

class PrintCancel : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        dirfile = tmp.path();
    }
    void TearDown() override
    {
        printer().reset();
        emptytable();
    }
    QStringList written() const
    {
        return QDir(QString::fromStdString(tmp.path())).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    twtest::TempDir tmp;
    ScriptedMsgBox boxes;
    ScriptedDialogs dialogs;
};

struct Command {
    const char* what;
    std::function<void()> run;
};

}  // namespace

TEST_F(PrintCancel, EveryPrintoutAsksOnceAndEndsTheRefusedJob)
{
    const Command commands[] = {
        {"Print Form Letter of 40 lines",
         [] {
             WordProc wp(3, 40);
             wp.w->PrintFormLetter();
         }},
        {"Print Student Labels for 12 students", printlabelsfor(12)},
        {"Print Student Letters", printlettersto(3, 2)},
        {"the seating chart",
         [] {
             reporttest::putclass(8);
             frmseating w(1);
             w.newchart_Click();
             w.column->setCurrentIndex(1);
             w.continfo_Click();
             w.seatsrow->setCurrentIndex(3);
             w.okinfo_Click();
             w.alpha->setChecked(true);
             w.chartok_Click();
             ScriptedModal modal(continueprompt);
             w.prints_Click();
             classes[1].changed = 0;
         }},
        {"the weights printout",
         [] {
             reporttest::putclass(3);
             ScriptedModal modal(continueprompt);
             printweights(printer(), [](int row, int col) { return QString::number(row * 10 + col); });
         }},
        {"the comparison's distribution",
         [] {
             analysistest::putclass({analysistest::marks({"85", "90"})}, 1, "/d/Math1.TLK");
             analysistest::putclass({analysistest::marks({"60", "70"})}, 2, "/d/Math2.TLK");
             curclass = 1;
             frmcompare w;
             analysistest::comparefirsttwo(w);
             w.printdist->click();
         }},
        {"the register's month",
         [] {
             attendtest::putattendclass(30, 11, 2027, 12, 2027);
             printattendmonth(classes[1], 12, 2027);
         }},
        {"a report",
         [] {
             reporttest::putclass(90);
             auto run = runreport(19);
             EXPECT_FALSE(printrun(*run, 1, run->pagecount()));
         }},
    };
    const std::string fifo = tmp.file("pipe.pdf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const Command& c : commands) {
        for (bool cancel : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (cancel ? ", cancelled" : ", a pipe chosen"));
            reporttest::resetprinting();
            dialogs.saves.clear();
            boxes.shown.clear();
            dialogs.files = {cancel ? std::nullopt : std::optional<QString>(QString::fromStdString(fifo))};
            c.run();
            EXPECT_EQ(dialogs.saves.size(), 1u);
            if (cancel) {
                EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
            } else {
                ASSERT_EQ(boxes.shown.size(), 1u);
                EXPECT_EQ(boxes.shown[0].text, "File Error: Path/File access error");
            }
            EXPECT_EQ(written(), QStringList{"pipe.pdf"});
            // The command ended the refused job: the next printout asks again.
            EXPECT_FALSE(printer().jobopen());
            EXPECT_FALSE(printer().failed());
            dialogs.files = {std::nullopt};
            EXPECT_FALSE(printer().openjob());
            EXPECT_EQ(dialogs.saves.size(), 2u);
            printer().KillDoc();
        }
    }
}

// Cancel on the progress form while labels or student letters are being drawn to a PDF file: the
// file the teacher chose keeps what it held, no partial or temporary file is left, no other file
// is asked for, and the next printout asks again.
TEST_F(PrintCancel, CancelWhileLabelsOrLettersPrintKeepsTheEarlierFile)
{
    const Command commands[] = {
        {"Print Student Labels for 75 students", printlabelsfor(75)},
        {"Print Student Letters of three pages", printlettersto(4, 150)},
    };
    const QString chosen = QString::fromStdString(tmp.file("chosen.pdf"));
    const QString second = QString::fromStdString(tmp.file("second.pdf"));
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        reporttest::resetprinting();
        {
            QFile old(chosen);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("an earlier printout");
        }
        dialogs.saves.clear();
        dialogs.files = {chosen, second};  // the second only for a dialog that should not come
        // Cancel is clicked the first time the progress form lets the teacher in with the
        // first file's job open and drawn into.
        bool clicked = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* form = qobject_cast<printmsg*>(w);
                    form && form->isVisible() && !clicked && printer().jobopen()) {
                    clicked = true;
                    form->cancel->click();
                }
            }
        });
        watch.start(0);
        c.run();
        watch.stop();
        EXPECT_TRUE(clicked);
        EXPECT_EQ(dialogs.saves.size(), 1u);
        EXPECT_FALSE(printer().jobopen());
        EXPECT_EQ(written(), QStringList{"chosen.pdf"});
        QFile kept(chosen);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("an earlier printout"));
        // The next printout asks again.
        EXPECT_FALSE(printer().failed());
        dialogs.files = {std::nullopt};
        EXPECT_FALSE(printer().openjob());
        EXPECT_EQ(dialogs.saves.size(), 2u);
        printer().KillDoc();
    }
}
