#include "reportengine/frmmargins.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/numbers.h"
#include "core/settings.h"
#include "platform/msgbox.h"
#include "platform/updown.h"

namespace tw {

namespace {

// A text read as a number, when it is one ("." counts as 0).
bool readnumber(QString t, double& v)
{
    t = t.trimmed();
    if (t == ".") {
        t = "0.";
    }
    bool ok = false;
    v = t.toDouble(&ok);
    return ok;
}

}  // namespace

QString inchestext(double inches)
{
    QString s = QString::number(inches, 'f', 4);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) {
        s.chop(1);
    }
    bool neg = s.startsWith('-');
    if (neg) {
        s.remove(0, 1);
    }
    if (s.startsWith("0.")) {
        s.remove(0, 1);
    }
    return (neg ? "-" : " ") + s;
}

frmmargins::frmmargins(QWidget* parent) : PortalDialog(parent)
{
    setObjectName("frmmargins");
    setWindowTitle("Printer Margins Portal");
    auto* lay = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Margins [inches]", this);
    frame->setObjectName("margin");
    auto* g = new QGridLayout(frame);
    build(top, "&Top", "topmarg", "UpDown1", "topmargin", &margintop, 20, 0, g);
    build(bottom, "&Bottom", "bottommarg", "UpDown4", "bottommargin", &marginbottom, 20, 1, g);
    build(left, "&Left", "leftmarg", "UpDown2", "leftmargin", &marginleft, 20, 2, g);
    build(right, "&Right", "rightmarg", "UpDown3", "rightmargin", &marginright, 33, 3, g);
    lay->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    lay->addLayout(buttons);
    // The keyboard starts in Top with its margin selected, so that what is typed replaces it as
    // in each box Tab reaches.
    top.marg->setFocus();
    top.marg->selectAll();
    connect(OKButton, &QPushButton::clicked, this, [this] { onok(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void frmmargins::build(Side& s, const char* caption, const char* box, const char* spinner,
                       const char* companion, std::string* setting, int low, int row,
                       QGridLayout* g)
{
    s.setting = setting;
    s.low = low;
    auto* cap = new QLabel(caption, this);
    s.marg = new QLineEdit(this);
    s.marg->setObjectName(box);
    cap->setBuddy(s.marg);
    s.updown = new UpDown(this);
    s.updown->setObjectName(spinner);
    s.updown->setRange(low, 150);
    s.updown->setSingleStep(10);
    s.margin = new QLineEdit(this);
    s.margin->setObjectName(companion);
    s.margin->hide();
    g->addWidget(cap, row, 0);
    g->addWidget(s.marg, row, 1);
    g->addWidget(s.updown, row, 2);

    // The stored value, shown in inches; the spinner in hundredths. A setting that is not a
    // number leaves the box as it is.
    s.updown->blockSignals(true);
    s.updown->setValue(50);
    s.margin->setText("50");
    std::string stored = setting->empty() ? "-500" : *setting;
    double v = 0;
    if (readnumber(QString::fromStdString(stored), v)) {
        s.marg->setText(inchestext(v / -1000));
        s.updown->setValue(static_cast<int>(roundeven(v / -10)));
        s.margin->setText(QString::number(s.updown->value()));
    }
    s.updown->blockSignals(false);

    Side* side = &s;
    connect(s.updown, &UpDown::valueChanged, this, [side](int value) {
        side->margin->setText(QString::number(value));
        side->marg->setText(inchestext(value / 100.0));
    });
    // Checked when the box is left, so that an entry such as ".8" can be typed.
    connect(s.marg, &QLineEdit::editingFinished, this, [this, side] { checkmargin(*side); });
    // The arrows take no keyboard, so clicking one never leaves the box: a margin typed within
    // the range is where they step from.
    connect(s.marg, &QLineEdit::textEdited, this, [side](const QString& text) {
        double v = 0;
        if (readnumber(text, v) && v >= side->low / 100.0 && v <= 1.5) {
            setspinner(*side, v);
        }
    });
}

void frmmargins::setspinner(Side& s, double inches)
{
    const int hundredths = static_cast<int>(roundeven(inches * 100));
    s.margin->setText(QString::number(hundredths));
    s.updown->blockSignals(true);
    s.updown->setValue(hundredths);
    s.updown->blockSignals(false);
}

void frmmargins::checkmargin(Side& s)
{
    if (checking_) {
        return;
    }
    checking_ = true;
    QString t = s.marg->text().trimmed();
    if (t == ".") {
        t = "0.";
    }
    double v = 0;
    if (readnumber(t, v)) {
        if (v < s.low / 100.0 || v > 1.5) {
            MsgBox("Margin out of program range - resetting to .5", mb::OKOnly);
            t = ".5";
            v = 0.5;
            s.marg->setText(t);
        }
        setspinner(s, v);
    }
    checking_ = false;
}

void frmmargins::onok()
{
    for (Side* s : {&top, &bottom, &left, &right}) {
        checkmargin(*s);
        double v = 0;
        if (readnumber(s->marg->text(), v)) {
            *s->setting = shorttext(Currency::fromDouble(v * -1000));
        }
    }
    accept();
}

}  // namespace tw
