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

// Where two renders of one chart differ (the name): the smallest rectangle holding every pixel
// that differs.
QRect differing(const QImage& a, const QImage& b)
{
    QRect box;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int r = 0; r < x.height(); ++r) {
        for (int c = 0; c < x.width(); ++c) {
            if (x.pixel(c, r) != y.pixel(c, r)) {
                box |= QRect(c, r, 1, 1);
            }
        }
    }
    return box;
}

// The sum of the colour differences of two pictures inside `box`: small for a picture and its
// copy through a lossy file, large where one draws other letters.
long long distance(const QImage& a, const QImage& b, const QRect& box)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    long long sum = 0;
    for (int r = box.top(); r <= box.bottom(); ++r) {
        for (int c = box.left(); c <= box.right(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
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
    ASSERT_EQ(printed.size(), shown.size()) << "the picture printed is not the chart shown";
    ChartModel asopened = drawn, renamed = drawn;
    asopened.title = opening;
    renamed.title = later;
    const QImage expected = renderchart(asopened, shown.size());
    const QImage other = renderchart(renamed, shown.size());
    const QRect names = differing(expected, other);
    ASSERT_FALSE(names.isEmpty()) << "the two names draw alike: the comparison tells nothing";
    const long long asopening = distance(printed, expected, names);
    const long long aslater = distance(printed, other, names);
    EXPECT_LT(asopening * 3, aslater) << "where the name stands, the print is " << asopening
                                      << " off the chart naming her as at the opening and " << aslater
                                      << " off the chart naming her in the later mode";
}

}  // namespace
