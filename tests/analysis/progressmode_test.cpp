// The progress graph names its student in the display mode of its opening: the class window's mode
// changed while it is open, the graph drawn again and printed still names the student as at the
// opening, on screen and on paper (the PDF's picture read back).
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/frmgrone.h"
#include "analysis/install.h"
#include "analysis/progress.h"
#include "mainwindow/windowtest.h"
#include "platform/chart.h"
#include "platform/printtarget.h"
#include "platform/textcodec.h"
#include "support/tools.h"

namespace {

using namespace tw;
using namespace twtest;

// Pixels whose colours differ by more than JPEG's noise in any channel.
int unlike(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        ADD_FAILURE() << "sizes differ: " << a.width() << "x" << a.height() << " and " << b.width() << "x"
                      << b.height();
        return a.width() * a.height();
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int r = 0; r < x.height(); ++r) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            if (std::abs(qRed(p[c]) - qRed(q[c])) > 64 || std::abs(qGreen(p[c]) - qGreen(q[c])) > 64 ||
                std::abs(qBlue(p[c]) - qBlue(q[c])) > 64) {
                ++n;
            }
        }
    }
    return n;
}

class ProgressMode : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installanalysisportals();
        for (const char* n : {"frmstatistic", "frmgrone", "frmmulti", "frmgraph", "frmcompare"}) {
            openers.insert(n);
        }
    }
};

TEST_F(ProgressMode, ItPrintsItsStudentInTheModeOfItsOpening)
{
    ASSERT_TRUE(installed("pdfimages"));
    ClassRec c = smallclass();  // by name: Adams 200, Baker 300, Cole 100
    c.titles[1].maxscore = 100;
    c.titles[2].maxscore = 100;
    for (int s = 1; s <= 3; ++s) {
        c.students[static_cast<std::size_t>(s)].grades[1] = std::to_string(60 + 10 * s);
        c.students[static_cast<std::size_t>(s)].grades[2] = std::to_string(65 + 10 * s);
    }
    start();
    Form1* w = openfile(writeclass("P.TLK", c));
    ASSERT_TRUE(w);
    w->command("mnunamefirst");  // names first, with their IDs
    ASSERT_EQ(nameid, 68);
    const int slot = w->slot();
    int baker = 0;
    for (int s = 1; s <= classes[slot].nstudents; ++s) {
        if (classes[slot].students[static_cast<std::size_t>(s)].lastname == "Baker") {
            baker = s;
        }
    }
    ASSERT_GT(baker, 0);
    const StudentRec she = classes[slot].students[static_cast<std::size_t>(baker)];
    const QString opening = fromclass(studenttext(she, 68));
    const QString later = fromclass(studenttext(she, 82));
    ASSERT_NE(opening, later);

    const std::string pdf = data.file("progress.pdf");
    QImage shown;
    ChartModel drawn;
    bool drove = false;
    ScriptedModal modal([&](QDialog& d) {
        auto* g = qobject_cast<frmgrone*>(&d);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->windowTitle(), "Student Progress Portal for " + opening);
        // The class window sorts by ID and shows IDs first while the graph is open.
        w->command("mnuidfirst");
        ASSERT_EQ(nameid, 82);
        // Drawn again, then printed.
        g->data->click();
        g->all->setChecked(true);
        g->graph->click();
        drawn = g->Graph1->model();
        shown = g->Graph1->picture();
        printer().setoutputfile(QString::fromStdString(pdf));
        g->prints->click();
        drove = true;
        g->continue_->click();
    });
    curindex = static_cast<Integer>(baker);
    openportal("frmgrone");
    ASSERT_TRUE(drove);
    EXPECT_EQ(drawn.title, opening);

    // The picture on paper, read back from the PDF: the chart shown, naming her as at the opening.
    QDir out(QString::fromStdString(data.path()));
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), QString::fromStdString(pdf), out.filePath("pic")});
    ASSERT_TRUE(images.waitForFinished(30000));
    ASSERT_EQ(images.exitCode(), 0) << images.readAllStandardError().toStdString();
    const QStringList pictures = out.entryList({QStringLiteral("pic-*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pictures.size(), 1) << pictures.join(", ").toStdString();
    const QImage printed(out.filePath(pictures.front()));
    ASSERT_FALSE(printed.isNull());
    ChartModel renamed = drawn;
    renamed.title = later;
    const QImage other = renderchart(renamed, shown.size());
    const int asshown = unlike(printed, shown);
    const int asrenamed = unlike(printed, other);
    EXPECT_GT(unlike(shown, other), 20) << "the two names draw alike: the comparison tells nothing";
    EXPECT_LT(asshown * 4, asrenamed) << "printed " << asshown << " pixels off the chart shown, " << asrenamed
                                      << " off the chart with the name in the later mode";
}

}  // namespace
