#include "reportengine/frmmargins.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/settings.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "platform/updown.h"

namespace tw {

namespace {

// A margin typed in inches, read by the one rule for a number the teacher types (a comma is the
// decimal point as a full stop is: "1,2" is 1.2 inch); a text that begins with no number reads
// 0, out of range, so that it is refused with the range message rather than dropped.
double readnumber(const QString& t)
{
    return typeddouble(toclass(t.trimmed()));
}

// A stored setting, in the file's form; nothing when it is not a number.
std::optional<double> storednumber(const std::string& t)
{
    bool ok = false;
    const double v = QString::fromStdString(t).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

QString inchestext(double inches)
{
    return QString::fromStdString(shownnumber(plaininches(inches)));
}

std::string plaininches(double inches)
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
    return ((neg ? "-" : " ") + s).toStdString();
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
    if (const std::optional<double> v = storednumber(stored)) {
        s.marg->setText(inchestext(*v / -1000));
        s.updown->setValue(static_cast<int>(roundeven(*v / -10)));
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
        const double v = readnumber(text);
        if (v >= side->low / 100.0 && v <= 1.5) {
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
    double v = readnumber(s.marg->text());
    if (v < s.low / 100.0 || v > 1.5) {
        MsgBox("Margin out of program range - resetting to .5", mb::OKOnly);
        v = 0.5;
        s.marg->setText(QString::fromStdString(shownnumber(".5")));
    }
    setspinner(s, v);
    checking_ = false;
}

void frmmargins::onok()
{
    // Every box is checked first, so each holds a margin within its range when it is stored.
    for (Side* s : {&top, &bottom, &left, &right}) {
        checkmargin(*s);
        *s->setting = shorttext(Currency::fromDouble(readnumber(s->marg->text()) * -1000));
    }
    accept();
}

}  // namespace tw
