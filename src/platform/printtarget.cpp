#include "platform/printtarget.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPdfWriter>
#include <QFile>
#include <QImage>
#include <cmath>
#include <functional>
#include <array>
#include <map>
#include <vector>
#include <tuple>

#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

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
    static bool ready = false;
    if (!ready) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            return false;
        }
        registerfonts();
        ready = true;
    }
    return true;
}

double totwips(qreal pixels, const FontSpec& spec)
{
    return pixels * spec.size * twipsperpoint / measurepixels;
}

// How often each lowercase letter and the space occur in text, out of 1000: the printer's
// average character is these characters' advances so weighted, as fonts' older metric tables
// held it. An average over every glyph counts capitals, figures and symbols a line seldom holds
// and makes each column about a third wider (Arial 10: 5.8 pt against 4.4 pt).
struct LetterWeight {
    char letter;
    int weight;
};
constexpr LetterWeight letterweights[] = {
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14},
    {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20}, {'n', 56},
    {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71}, {'u', 31},
    {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166},
};

// One face at the measuring size: its line metrics and the advance of each character. A text's
// width is the sum of its characters' advances, without kerning (as the drawn text is laid out),
// so a report measures thousands of texts without shaping each one.
struct Face {
    explicit Face(const FontSpec& spec) : fm(measurefont(spec))
    {
        advances.fill(-1);
        height = fm.height() + fm.leading();
        ascent = fm.ascent() + std::max<qreal>(0, fm.leading());
        // From the advances texts are measured with, so a column and a text agree everywhere.
        for (const LetterWeight& w : letterweights) {
            avgchar += w.weight * advance(QLatin1Char(w.letter));
        }
        avgchar /= 1000;
    }
    [[gnu::always_inline]] double advance(QChar c)
    {
        char16_t u = c.unicode();
        if (u < advances.size()) {
            double& a = advances[u];
            if (a < 0) {
                a = fm.horizontalAdvance(c);
            }
            return a;
        }
        auto it = others.find(u);
        if (it == others.end()) {
            it = others.emplace(u, fm.horizontalAdvance(c)).first;
        }
        return it->second;
    }
    // The advance of a byte of class text (windows-1252), the table filled on first use.
    double byteadvance(unsigned char b)
    {
        double& a = bytes[b];
        if (a < 0) [[unlikely]] {
            const char c = static_cast<char>(b);
            const QString u = fromclass(std::string_view(&c, 1));
            a = u.isEmpty() ? 0 : advance(u[0]);
        }
        return a;
    }
    QFontMetricsF fm;
    std::array<double, 256> advances;
    std::array<double, 256> bytes = [] {
        std::array<double, 256> b;
        b.fill(-1);
        return b;
    }();
    std::map<char16_t, double> others;
    double height = 0, ascent = 0, avgchar = 0;
};

// The metrics depend only on the face (the pixel size is fixed), so each is kept once made: a
// program uses few faces, and a measurer of many texts holds on to its face.
Face& facefor(const FontSpec& spec)
{
    struct Entry {
        QString name;
        bool bold, italic, underline;
        std::unique_ptr<Face> face;
    };
    static std::vector<Entry> cache;
    static std::size_t last = 0;
    auto same = [&spec](const Entry& e) {
        return e.bold == spec.bold && e.italic == spec.italic && e.underline == spec.underline &&
               e.name == spec.name;
    };
    if (last < cache.size() && same(cache[last])) {
        return *cache[last].face;
    }
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (same(cache[i])) {
            last = i;
            return *cache[i].face;
        }
    }
    cache.push_back({spec.name, spec.bold, spec.italic, spec.underline, std::make_unique<Face>(spec)});
    last = cache.size() - 1;
    return *cache.back().face;
}

// The font a device draws with: the face at the device's own size for this text, without
// kerning or hinting, so that its glyphs advance as the measurer counted them.
QFont drawingfont(const FontSpec& spec, double devpertwip, const QPaintDevice* device)
{
    QFont f(fontfamilyfor(spec.name));
    double pixels = spec.size * twipsperpoint * devpertwip;
    int dpi = device ? device->logicalDpiY() : 72;
    f.setPointSizeF(std::max(0.01, pixels * 72.0 / (dpi > 0 ? dpi : 72)));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

void drawtextat(QPainter& p, double devpertwip, double sx, double sy, const QString& text,
                const FontSpec& font, unsigned color)
{
    if (text.isEmpty() || font.size <= 0 || !canmeasure()) {
        return;
    }
    // The last few drawing fonts are kept: making one asks the font configuration each time.
    struct Drawn {
        FontSpec spec;
        double devpertwip;
        const QPaintDevice* device;
        QFont font;
    };
    static std::vector<Drawn> fonts;
    const QFont* f = nullptr;
    for (const Drawn& d : fonts) {
        if (d.devpertwip == devpertwip && d.device == p.device() && d.spec == font) {
            f = &d.font;
            break;
        }
    }
    if (!f) {
        if (fonts.size() > 16) {
            fonts.clear();
        }
        fonts.push_back({font, devpertwip, p.device(), drawingfont(font, devpertwip, p.device())});
        f = &fonts.back().font;
    }
    p.setPen(QColor::fromRgb(color));
    if (p.font() != *f) {
        p.setFont(*f);
    }
    p.drawText(QPointF(sx * devpertwip, (sy + measuringascent(font)) * devpertwip), text);
}

// The same text turned 90 degrees counter-clockwise about its line's top-left corner (sx, sy).
void drawrotatedat(QPainter& p, double devpertwip, double sx, double sy, const QString& text,
                   const FontSpec& font, unsigned color)
{
    p.save();
    p.translate(sx * devpertwip, sy * devpertwip);
    p.rotate(-90);
    drawtextat(p, devpertwip, 0, 0, text, font, color);
    p.restore();
}

void drawlineat(QPainter& p, double devpertwip, const PageGeometry& g, double x1, double y1,
                double x2, double y2, unsigned color)
{
    QPen pen(QColor::fromRgb(color));
    pen.setWidthF(std::max(1.0, 10 * devpertwip));  // half a point, at least a pixel
    p.save();
    p.setPen(pen);
    p.drawLine(QPointF(g.sheetx(x1) * devpertwip, g.sheety(y1) * devpertwip),
               QPointF(g.sheetx(x2) * devpertwip, g.sheety(y2) * devpertwip));
    p.restore();
}

QPageSize qtpagesize(int code)
{
    switch (code) {
    case paperlegal: return QPageSize(QPageSize::Legal);
    case papera4: return QPageSize(QPageSize::A4);
    case 8: return QPageSize(QPageSize::A3);
    case 11: return QPageSize(QPageSize::A5);
    case 7: return QPageSize(QPageSize::Executive);
    default: return QPageSize(QPageSize::Letter);
    }
}

}  // namespace

double measuretextwidth(const QString& text, const FontSpec& font, const QPaintDevice* device)
{
    if (text.isEmpty() || font.size <= 0 || !canmeasure()) {
        return 0;
    }
    Face& face = facefor(font);
    double pixels = 0;
    for (QChar c : text) {
        pixels += face.advance(c);
    }
    return totwips(pixels, font);
}

double measuretextheight(const FontSpec& font)
{
    if (font.size <= 0 || !canmeasure()) {
        return 0;
    }
    return totwips(facefor(font).height, font);
}

double measurecolumnwidth(const FontSpec& font)
{
    if (font.size <= 0 || !canmeasure()) {
        return 0;
    }
    return totwips(facefor(font).avgchar, font);
}

QFont measuringfont(const FontSpec& font) { return measurefont(font); }

double measuringscale(const FontSpec& font)
{
    return font.size * twipsperpoint / measurepixels;
}

double measuringascent(const FontSpec& font)
{
    if (font.size <= 0 || !canmeasure()) {
        return 0;
    }
    return totwips(facefor(font).ascent, font);
}

void sheetsize(int papercode, int orientation, double& width, double& height)
{
    // From the size the paper is defined in (inches or millimetres), not rounded points.
    QPageSize size = qtpagesize(papercode);
    double f = size.definitionUnits() == QPageSize::Inch ? twipsperinch
               : size.definitionUnits() == QPageSize::Millimeter ? twipsperinch / 25.4
                                                                 : twipsperpoint;
    QSizeF twips = size.definitionSize() * f;
    width = std::round(twips.width());
    height = std::round(twips.height());
    if (orientation == orientlandscape) {
        std::swap(width, height);
    }
}

// ---- PrintTarget -----------------------------------------------------------------------------

void PrintTarget::setFontName(const QString& name)
{
    if (!name.trimmed().isEmpty()) {
        font_.name = name;
        fontchanged();
    }
}

void PrintTarget::setFontSize(double points)
{
    if (points > 0 && points < 2048) {
        font_.size = points;
        fontchanged();
    }
}

void PrintTarget::setFontBold(bool on)
{
    font_.bold = on;
    fontchanged();
}

void PrintTarget::setFontItalic(bool on)
{
    font_.italic = on;
    fontchanged();
}

void PrintTarget::setFontUnderline(bool on) { font_.underline = on; }

void PrintTarget::setfont(const FontSpec& f)
{
    font_ = f;
    fontchanged();
}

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

// Print's own work, in Print and PrintCut alike (neither pays a call for it).
[[gnu::always_inline]] inline void PrintTarget::printwide(const QString& text, double width, bool newline)
{
    if (!text.isEmpty()) {
        painttext(x_, y_, text);
        qsizetype blanks = 0;
        while (blanks < text.size() && text[text.size() - 1 - blanks] == QLatin1Char(' ')) {
            ++blanks;
        }
        // Blanks alone follow those the text before them ended with.
        const bool after = blanks == text.size() && x_ == printend_;
        trailingblanks_ = blanks + (after ? trailingblanks_ : 0);
        x_ += width;
        printend_ = x_;
    }
    if (newline) {
        x_ = 0;
        y_ += lineheight();
    }
}

void PrintTarget::Print(const QString& text, bool newline)
{
    printwide(text, text.isEmpty() ? 0 : TextWidth(text), newline);
}

void PrintTarget::PrintRotated(const QString& text)
{
    if (!text.isEmpty()) {
        paintrotated(x_, y_, text);
    }
}

void PrintTarget::columnpast(double x)
{
    const double printed = printedto();
    if (printed <= x + 0.001) {
        x_ = x;
    } else if (x_ <= printed + 0.001) {
        x_ = printed + blankwidth();
    }
}

QString PrintTarget::cut(const QString& text, double x, double end) const
{
    return text.left(cutlength(text, x, end, nullptr));
}

qsizetype PrintTarget::cutlength(const QString& text, double x, double end, double* width) const
{
    // Widths add up character by character (the measurer does not kern).
    qsizetype printed = text.size();
    while (printed > 0 && text[printed - 1] == QLatin1Char(' ')) {
        --printed;
    }
    const double whole = TextWidth(text);
    const double blanks = (text.size() - printed) * blankwidth();
    if (x + whole - blanks <= end + 0.001) {
        if (width) {
            *width = whole;
        }
        return text.size();
    }
    // The characters' advances summed on the face itself, the face looked up once.
    Face& face = facefor(font_);
    double pixels = 0, w = 0;
    qsizetype fits = 0;
    for (qsizetype i = 0; i < printed; ++i) {
        pixels += face.advance(text[i]);
        const double next = totwips(pixels, font_);
        if (x + next > end + 0.001) {
            break;
        }
        w = next;
        fits = i + 1;
    }
    while (fits > 0 && text[fits - 1] == QLatin1Char(' ')) {
        --fits;
        w -= blankwidth();
    }
    if (width) {
        *width = w;
    }
    return fits;
}

void PrintTarget::PrintCut(const QString& text, double right, bool newline)
{
    double width = 0;
    const qsizetype n = cutlength(text, x_, right - blankwidth(), &width);
    printwide(n == text.size() ? text : text.left(n), width, newline);
}

double PrintTarget::columnwidth() const { return measurecolumnwidth(font_); }

double PrintTarget::lineheight() const
{
    if (!(line_ >= 0)) {
        line_ = measuretextheight(font_);
    }
    return line_;
}

double PrintTarget::blankwidth() const
{
    if (!(blank_ >= 0)) {
        blank_ = TextWidth(QStringLiteral(" "));
    }
    return blank_;
}

ClassTextMeasure::ClassTextMeasure(const FontSpec& font)
    : face_(font.size > 0 && canmeasure() ? &facefor(font) : nullptr),
      scale_(font.size * twipsperpoint / measurepixels)
{
}

double ClassTextMeasure::width(std::string_view bytes) const
{
    if (!face_) {
        return 0;
    }
    Face& face = *static_cast<Face*>(face_);
    double pixels = 0;
    for (char c : bytes) {
        pixels += face.byteadvance(static_cast<unsigned char>(c));
    }
    return pixels * scale_;
}

double PrintTarget::printedto() const
{
    if (x_ != printend_ || trailingblanks_ == 0) {
        return x_;
    }
    return x_ - trailingblanks_ * blankwidth();
}

void PrintTarget::Tab(int n)
{
    double x = (std::max(n, 1) - 1) * columnwidth();
    // Only what was printed moves the next column to the next line, not the blanks after it:
    // a row number's closing blank may reach into the column its name starts in.
    if (x_ > x + 0.001 && printedto() > x + 0.001) {
        EndLine();
    }
    x_ = x;
}

void fitcolumns(std::vector<double>& x, const std::vector<double>& width, double right, double blank)
{
    fitcolumns(x.data(), width.data(), std::min(x.size(), width.size()), right, blank);
}

void fitcolumns(double* x, const double* width, std::size_t n, double right, double blank)
{
    for (std::size_t i = 1; i < n; ++i) {
        if (width[i - 1] > 0) {
            x[i] = std::max(x[i], x[i - 1] + width[i - 1] + blank);
        }
    }
    double limit = right;  // where column i may end at the latest
    for (std::size_t i = n; i-- > 0;) {
        if (x[i] + width[i] > limit) {
            x[i] = std::max(0.0, limit - width[i]);
        }
        limit = x[i] - blank;
    }
}

void PrintTarget::Line(double x1, double y1, double x2, double y2)
{
    paintline(x1, y1, x2, y2);
    x_ = x2;
    y_ = y2;
}

void PrintTarget::Cls()
{
    paintclear();
    x_ = 0;
    y_ = 0;
}

void PrintTarget::PaintPicture(const QImage& picture, double x, double y, double width,
                               double height)
{
    paintpicture(picture, x, y, width, height);
}

namespace {

void drawpictureat(QPainter& p, double devpertwip, const PageGeometry& g, const QImage& picture,
                   double x, double y, double w, double h)
{
    QRectF r(g.sheetx(x) * devpertwip, g.sheety(y) * devpertwip, w * devpertwip, h * devpertwip);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, picture);
    p.restore();
}

}  // namespace

void PrintTarget::setScaleOrigin(double left, double top)
{
    PageGeometry g = geometry();
    g.scaleleft = left;
    g.scaletop = top;
    setgeometry(g);
}

// ---- PainterTarget ---------------------------------------------------------------------------

PainterTarget::PainterTarget(QPainter& painter, double devpertwip)
    : painter_(painter), devpertwip_(devpertwip)
{
}

void PainterTarget::painttext(double x, double y, const QString& text)
{
    drawtextat(painter_, devpertwip_, geometry_.sheetx(x), geometry_.sheety(y), text, font_,
               forecolor_);
}

void PainterTarget::paintline(double x1, double y1, double x2, double y2)
{
    drawlineat(painter_, devpertwip_, geometry_, x1, y1, x2, y2, forecolor_);
}

void PainterTarget::paintclear()
{
    QRectF sheet(0, 0, geometry_.sheetwidth * devpertwip_, geometry_.sheetheight * devpertwip_);
    painter_.fillRect(sheet, Qt::white);
}

void PainterTarget::paintpicture(const QImage& picture, double x, double y, double w, double h)
{
    drawpictureat(painter_, devpertwip_, geometry_, picture, x, y, w, h);
}

void PainterTarget::paintrotated(double x, double y, const QString& text)
{
    drawrotatedat(painter_, devpertwip_, geometry_.sheetx(x), geometry_.sheety(y), text, font_,
                  forecolor_);
}

// ---- RecordingTarget -------------------------------------------------------------------------

void RecordingTarget::painttext(double x, double y, const QString& text)
{
    ops.push_back({TextOp, x, y, 0, 0, text, font_});
}

void RecordingTarget::paintline(double x1, double y1, double x2, double y2)
{
    ops.push_back({LineOp, x1, y1, x2, y2, QString(), font_});
}

void RecordingTarget::paintclear() { ops.push_back({ClearOp, 0, 0, 0, 0, QString(), font_}); }

void RecordingTarget::paintpicture(const QImage& picture, double x, double y, double w, double h)
{
    ops.push_back({PictureOp, x, y, x + w, y + h,
                   QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()), font_});
}

void RecordingTarget::paintrotated(double x, double y, const QString& text)
{
    ops.push_back({RotatedOp, x, y, x, y - TextWidth(text), text, font_});
}

void RecordingTarget::NewPage()
{
    ops.push_back({PageOp, 0, 0, 0, 0, QString(), font_});
    x_ = 0;
    y_ = 0;
}

// ---- Printer ---------------------------------------------------------------------------------

struct Printer::Job {
    std::unique_ptr<QPrinter> device;  // an installed printer
    // A PDF file: written beside the chosen one and renamed over it when the job ends.
    ReplacingFile file;
    QFile out;
    std::unique_ptr<QPdfWriter> writer;
    QPagedPaintDevice* paged = nullptr;  // the one of the two in use
    QPainter painter;
    double devpertwip = 1;
    // A PDF of more than one copy: what was drawn, to draw again for each further copy.
    int filecopies = 1;
    std::vector<std::function<void(Job&)>> drawn;
};

namespace {

// The installed printer of that name; a null one when none is named or it is gone.
QPrinterInfo namedprinter(const QString& name)
{
    return name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
}

}  // namespace

Printer::Printer() { reset(); }

Printer::~Printer()
{
    if (job_) {
        job_->painter.end();
    }
}

void Printer::reset()
{
    if (job_) {
        job_->painter.end();
        job_.reset();
    }
    setfont(FontSpec{});
    forecolor_ = 0;
    x_ = y_ = 0;
    orientation_ = orientportrait;
    papersize_ = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? paperletter
                                                                                   : papera4;
    devicename_.clear();
    outputfile_.clear();
    scaleleft_ = scaletop_ = 0;
    refused_ = false;
    copiesofjob_ = 1;
    setup = Setup{};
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

PageGeometry Printer::geometry() const
{
    QString key = QStringLiteral("%1|%2|%3").arg(devicename_).arg(papersize_).arg(orientation_);
    if (key == sheetkey_) {
        PageGeometry g = sheet_;
        g.scaleleft = scaleleft_;
        g.scaletop = scaletop_;
        return g;
    }
    PageGeometry g;
    sheetsize(papersize_, orientation_, g.sheetwidth, g.sheetheight);
    g.printwidth = g.sheetwidth;
    g.printheight = g.sheetheight;
    // An installed printer cannot print into its edges; a PDF file can.
    QPrinterInfo info = namedprinter(devicename_);
    if (!info.isNull()) {
        QPrinter probe(info, QPrinter::HighResolution);
        probe.setPageSize(qtpagesize(papersize_));
        probe.setPageOrientation(orientation_ == orientlandscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
        QMarginsF m = probe.pageLayout().minimumMargins();
        double f = probe.pageLayout().units() == QPageLayout::Millimeter ? 72 / 25.4 : 1;
        g.printleft = std::round(m.left() * f * twipsperpoint);
        g.printtop = std::round(m.top() * f * twipsperpoint);
        g.printwidth = g.sheetwidth - g.printleft - std::round(m.right() * f * twipsperpoint);
        g.printheight = g.sheetheight - g.printtop - std::round(m.bottom() * f * twipsperpoint);
    }
    sheet_ = g;
    sheetkey_ = key;
    g.scaleleft = scaleleft_;
    g.scaletop = scaletop_;
    return g;
}

void Printer::setgeometry(const PageGeometry& g)
{
    // The sheet follows the paper and orientation; only the coordinate origin can be set.
    scaleleft_ = g.scaleleft;
    scaletop_ = g.scaletop;
}

bool Printer::jobtofile() const { return job_ && !job_->device; }

bool Printer::printstofile() const
{
    return namedprinter(devicename_).isNull();
}

bool Printer::openjob()
{
    if (job_) {
        return true;
    }
    if (refused_) {
        return false;  // asked once already: the caller ends this job before another is asked
    }
    refused_ = true;  // until the job is open
    auto job = std::make_unique<Job>();
    const int copies = std::max(1, setup.copies) * copiesofjob_;
    const QPageLayout::Orientation orient =
        orientation_ == orientlandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPrinterInfo info = namedprinter(devicename_);
    if (!info.isNull()) {
        job->device = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        job->device->setFullPage(true);
        job->device->setPageSize(qtpagesize(papersize_));
        job->device->setPageOrientation(orient);
        job->device->setPageMargins(QMarginsF(0, 0, 0, 0));
        job->device->setCopyCount(copies);
        job->paged = job->device.get();
    } else {
        QString path = outputfile_;
        if (path.isEmpty()) {
            FileDialogRequest req;
            req.title = "Print to File";
            req.filter = "PDF Files (*.pdf)|*.pdf";
            req.defaultext = "pdf";
            req.overwriteprompt = true;
            std::optional<QString> chosen = ShowSave(req);
            if (!chosen || chosen->isEmpty()) {
                return false;
            }
            path = *chosen;
        }
        // The PDF never goes into the chosen file itself: `out` writes the new file that
        // ReplacingFile made beside it, which EndDoc renames over the name once the job is whole;
        // KillDoc, a failure or a kill leaves the chosen file as it was. The handle stays
        // ReplacingFile's, which flushes and closes it before the rename.
        FileFailure f = job->file.open(QFile::encodeName(path).toStdString());
        if (f.code != 0 || !job->out.open(job->file.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            // A file the teacher chose that cannot be written is named, as the other writers name theirs.
            fileerrorbox(QString::fromStdString(f.code != 0 ? f.description : errordescription(75)));
            return false;
        }
        job->writer = std::make_unique<QPdfWriter>(&job->out);
        job->writer->setResolution(1200);
        job->writer->setPageLayout(QPageLayout(qtpagesize(papersize_), orient, QMarginsF(0, 0, 0, 0)));
        job->paged = job->writer.get();
        job->filecopies = copies;
    }
    if (!job->painter.begin(job->paged)) {
        return false;
    }
    job->devpertwip = job->paged->logicalDpiX() / double(twipsperinch);
    refused_ = false;
    job_ = std::move(job);
    return true;
}

// Draws on the open job, opening it first; a PDF of several copies keeps what it drew.
template <class Op>
void Printer::draw(Op op)
{
    if (!openjob()) {
        return;
    }
    op(*job_);
    if (job_->filecopies > 1) {
        job_->drawn.emplace_back(std::move(op));
    }
}

void Printer::painttext(double x, double y, const QString& text)
{
    PageGeometry g = geometry();
    draw([=, f = font_, c = forecolor_](Job& j) {
        drawtextat(j.painter, j.devpertwip, g.sheetx(x), g.sheety(y), text, f, c);
    });
}

void Printer::paintline(double x1, double y1, double x2, double y2)
{
    PageGeometry g = geometry();
    draw([=, c = forecolor_](Job& j) { drawlineat(j.painter, j.devpertwip, g, x1, y1, x2, y2, c); });
}

void Printer::paintpicture(const QImage& picture, double x, double y, double w, double h)
{
    PageGeometry g = geometry();
    draw([=](Job& j) { drawpictureat(j.painter, j.devpertwip, g, picture, x, y, w, h); });
}

void Printer::paintrotated(double x, double y, const QString& text)
{
    PageGeometry g = geometry();
    draw([=, f = font_, c = forecolor_](Job& j) {
        drawrotatedat(j.painter, j.devpertwip, g.sheetx(x), g.sheety(y), text, f, c);
    });
}

void Printer::NewPage()
{
    draw([](Job& j) { j.paged->newPage(); });
    x_ = 0;
    y_ = 0;
}

void Printer::endjob()
{
    job_.reset();
    outputfile_.clear();
    refused_ = false;
    copiesofjob_ = 1;
    x_ = y_ = 0;
}

void Printer::EndDoc()
{
    if (job_) {
        Job& j = *job_;
        for (int copy = 2; copy <= j.filecopies; ++copy) {
            j.paged->newPage();
            for (const auto& op : j.drawn) {
                op(j);
            }
        }
        j.painter.end();
        if (j.writer) {
            j.writer.reset();
            bool written = j.out.flush() && j.out.error() == QFileDevice::NoError;
            j.out.close();
            // A file not committed goes with the job: the chosen one keeps what it held.
            FileFailure f = written ? j.file.commit() : FileFailure{61, errordescription(61)};
            if (f.code != 0) {
                fileerrorbox(QString::fromStdString(f.description));
            }
        }
    }
    endjob();
}

void Printer::KillDoc()
{
    if (job_) {
        if (job_->device) {
            job_->device->abort();
        }
        job_->painter.end();
        job_->writer.reset();
        job_->out.close();
        job_->file.discard();  // the chosen file keeps what it held
    }
    endjob();
}

void Printer::CancelDoc()
{
    KillDoc();
    refused_ = true;
}

Printer& printer()
{
    static Printer p;
    return p;
}

}  // namespace tw
