// Charts drawn offscreen: the picture is not blank and the model holds what was set.
#include <QImage>
#include <gtest/gtest.h>

#include "platform/chart.h"
#include "support/charttext.h"

using namespace tw;

namespace {

// True when the image holds pixels of more than one colour.
bool drawn(const QImage& img)
{
    const QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); y += 3) {
        for (int x = 0; x < img.width(); x += 3) {
            if (img.pixel(x, y) != first) {
                return true;
            }
        }
    }
    return false;
}

ChartModel known(ChartKind kind)
{
    ChartModel m;
    m.kind = kind;
    m.title = "MIDTERM";
    m.labels = {"0-54", "55-64", "65-69"};
    m.legends = {"0-54", "55-64", "65-69"};
    m.sets = {{"1", {3, 0, 5}}, {"2", {1, 2, 4}}};
    return m;
}

}  // namespace

TEST(Chart, EveryKindRendersAPicture)
{
    for (ChartKind k : {ChartKind::Bar, ChartKind::Line, ChartKind::Pie}) {
        QImage img = renderchart(known(k), QSize(400, 300));
        EXPECT_EQ(img.size(), QSize(400, 300));
        EXPECT_TRUE(drawn(img)) << static_cast<int>(k);
    }
}

TEST(Chart, ControlKeepsItsModelAndHandsOverItsPicture)
{
    Chart c;
    c.resize(320, 240);
    ChartModel m = known(ChartKind::Bar);
    c.setmodel(m);
    EXPECT_EQ(c.model(), m);
    EXPECT_EQ(c.model().points(), 3);
    EXPECT_EQ(c.model().sets[1].values, (std::vector<double>{1, 2, 4}));
    m.kind = ChartKind::Line;
    c.setmodel(m);
    EXPECT_EQ(c.model().kind, ChartKind::Line);
    QImage pic = c.picture();
    EXPECT_FALSE(pic.isNull());
    EXPECT_TRUE(drawn(pic));
}

// Every text a chart shows is shown as typed: names that look like markup, an ampersand and
// blanks in a row stay as they are, in each kind of chart.
TEST(Chart, TextsShowAsTyped)
{
    Chart c;
    c.resize(640, 480);
    c.show();
    ChartModel m;
    m.title = QStringLiteral(u"Économie & <Co>");
    m.rangetitle = QStringLiteral("Range <b>for</b>  A & B");
    m.valuetitle = QStringLiteral("No.");
    m.labels = {QStringLiteral("<i>low</i>"), QStringLiteral("a&amp;b")};
    m.legends = {QStringLiteral("<u>one</u>"), QStringLiteral("x < y")};
    m.sets = {{QStringLiteral("<b>Set</b>"), {1, 2}}};
    for (ChartKind k : {ChartKind::Bar, ChartKind::Line, ChartKind::Pie}) {
        m.kind = k;
        c.setmodel(m);
        const QStringList shown = twtest::charttexts(&c);
        std::vector<QString> want{m.title};
        if (k == ChartKind::Pie) {
            want.insert(want.end(), m.legends.begin(), m.legends.end());
        } else {
            want.insert(want.end(), {m.rangetitle, m.labels[0], m.labels[1], m.sets[0].name});
        }
        for (const QString& w : want) {
            EXPECT_TRUE(shown.contains(w)) << static_cast<int>(k) << " " << w.toStdString() << " in "
                                           << shown.join('|').toStdString();
        }
    }
}
