#include "platform/printtarget.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>

#include "platform/fonts.h"

namespace tw {

namespace {

// Large enough that rounding of glyph advances to whole pixels is far below a twip at any
// report size; fonts at a pixel size do not depend on the device's resolution.
constexpr int measurepixels = 2048;

QFont measurefont(const FontSpec& spec)
{
    QFont f(fontfamilyfor(spec.name));
    f.setPixelSize(measurepixels);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

bool canmeasure()
{
    // Fonts need the GUI application; without one there is nothing to measure with.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return false;
    }
    registerfonts();
    return true;
}

double totwips(qreal pixels, const FontSpec& spec)
{
    return pixels * spec.size * twipsperpoint / measurepixels;
}

}  // namespace

double measuretextwidth(const QString& text, const FontSpec& font, const QPaintDevice* device)
{
    if (text.isEmpty() || font.size <= 0 || !canmeasure()) {
        return 0;
    }
    QFont f = measurefont(font);
    QFontMetricsF fm = device ? QFontMetricsF(f, device) : QFontMetricsF(f);
    return totwips(fm.horizontalAdvance(text), font);
}

double measuretextheight(const FontSpec& font)
{
    if (font.size <= 0 || !canmeasure()) {
        return 0;
    }
    QFontMetricsF fm(measurefont(font));
    return totwips(fm.height() + fm.leading(), font);
}

void PrintTarget::setFontName(const QString& name)
{
    if (!name.trimmed().isEmpty()) {
        font_.name = name;
    }
}

void PrintTarget::setFontSize(double points)
{
    if (points > 0 && points < 2048) {
        font_.size = points;
    }
}

void PrintTarget::setFontBold(bool on) { font_.bold = on; }
void PrintTarget::setFontItalic(bool on) { font_.italic = on; }
void PrintTarget::setFontUnderline(bool on) { font_.underline = on; }

double PrintTarget::TextWidth(const QString& text) const
{
    return measuretextwidth(text, font_);
}

double PrintTarget::TextHeight(const QString& text) const
{
    // One line per line of the text, as a multi-line text is printed.
    int lines = 1 + static_cast<int>(text.count(QLatin1Char('\n')));
    return measuretextheight(font_) * lines;
}

Printer::Printer() { reset(); }

void Printer::reset()
{
    font_ = FontSpec{};
    orientation_ = orientportrait;
    papersize_ = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? paperletter
                                                                                   : papera4;
    devicename_.clear();
}

bool Printer::setOrientation(int o)
{
    if (o != orientportrait && o != orientlandscape) {
        return false;
    }
    orientation_ = o;
    return true;
}

bool Printer::setPaperSize(int code)
{
    if (code <= 0) {
        return false;
    }
    papersize_ = code;
    return true;
}

Printer& printer()
{
    static Printer p;
    return p;
}

}  // namespace tw
