// The printer, the page picture and the recording target as one drawing interface in twips.
// Every target measures text with the one resolution-independent measurer below, so a counting
// run on a measuring page breaks lines and pages exactly where the printer will.
#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

class QPaintDevice;
class QPainter;
class QFont;
class QImage;

namespace tw {

inline constexpr int twipsperinch = 1440;
inline constexpr int twipsperpoint = 20;

// Orientation codes (as the printer set-up reports them).
inline constexpr int orientportrait = 1;
inline constexpr int orientlandscape = 2;
// Paper size codes (the printer set-up's numbering); the ones we name.
inline constexpr int paperletter = 1;
inline constexpr int paperlegal = 5;
inline constexpr int papera4 = 9;

struct FontSpec {
    QString name = "Times New Roman";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// The one text measurer every target uses: the font is laid out at a fixed large pixel size
// with hinting off and the advance scaled to twips, so neither the device's resolution nor a
// zoom changes a width. `device` is accepted only to make that explicit; it is not consulted.
double measuretextwidth(const QString& text, const FontSpec& font,
                        const QPaintDevice* device = nullptr);
// Measures class texts (windows-1252 bytes) in one font in twips, the same way without making a
// Unicode text of each, the face looked up once: a layout that measures every student's ID or
// every mark of a class.
class ClassTextMeasure {
public:
    explicit ClassTextMeasure(const FontSpec& font);
    double width(std::string_view bytes) const;

private:
    void* face_;  // the face's advances, filled as its bytes are first measured
    double scale_;
};
// Height of one line of the font in twips (ascent + descent + leading), measured the same way.
double measuretextheight(const FontSpec& font);
// The width of one tab column in twips: the font's average character, the lowercase letters
// and the space weighted by how often text holds them.
double measurecolumnwidth(const FontSpec& font);
// The font the measurer lays text out with, and the factor from its pixels to twips; a painter
// draws with exactly these so that what is drawn is what was measured.
QFont measuringfont(const FontSpec& font);
double measuringscale(const FontSpec& font);  // twips per measuring pixel
double measuringascent(const FontSpec& font);  // twips from a line's top to its baseline

// Sheet size in twips for a paper code and orientation (unknown codes: letter).
void sheetsize(int papercode, int orientation, double& width, double& height);

// Where a target's coordinates lie on the sheet, in twips. The printable area starts at
// (printleft, printtop) of the sheet and has the coordinate (scaleleft, scaletop) there.
struct PageGeometry {
    double sheetwidth = 12240, sheetheight = 15840;  // Width, Height: the whole sheet
    double printleft = 0, printtop = 0;              // the unprintable strips
    double printwidth = 12240, printheight = 15840;  // ScaleWidth, ScaleHeight
    double scaleleft = 0, scaletop = 0;              // ScaleLeft, ScaleTop
    double sheetx(double x) const { return printleft + x - scaleleft; }
    double sheety(double y) const { return printtop + y - scaletop; }
    bool operator==(const PageGeometry&) const = default;
};

// The common part of every drawing target (printer, page picture, measuring and recording).
class PrintTarget {
public:
    virtual ~PrintTarget() = default;

    QString FontName() const { return font_.name; }
    virtual void setFontName(const QString& name);
    double FontSize() const { return font_.size; }
    virtual void setFontSize(double points);
    bool FontBold() const { return font_.bold; }
    virtual void setFontBold(bool on);
    bool FontItalic() const { return font_.italic; }
    virtual void setFontItalic(bool on);
    bool FontUnderline() const { return font_.underline; }
    virtual void setFontUnderline(bool on);
    const FontSpec& font() const { return font_; }
    void setfont(const FontSpec& f);
    unsigned ForeColor() const { return forecolor_; }  // 0xRRGGBB
    void setForeColor(unsigned rgb) { forecolor_ = rgb; }

    // Width and height of a text in twips in the current font.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QStringLiteral("N")) const;

    // ---- drawing (all in twips, in the target's coordinates) ----
    double CurrentX() const { return x_; }
    double CurrentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    // Prints a text at the current position; with newline the position moves to the start of
    // the next line, otherwise the next output continues after the text on the same line.
    void Print(const QString& text, bool newline = true);
    void EndLine() { Print(QString(), true); }
    // Prints a text turned 90 degrees counter-clockwise in the current font: it runs upward
    // from (CurrentX, CurrentY), the top of its line on x (the glyphs stand to the right of x).
    // Its length is TextWidth(text), as printed level. The position does not move.
    void PrintRotated(const QString& text);
    // Moves to tab column n (from 1) of this line, or of the next line when what was printed
    // on it already reaches past the column (blanks at the end of a text print nothing).
    void Tab(int n);
    double columnwidth() const;
    // The width of a blank in the current font.
    double blankwidth() const;
    // The x of tab column n (from 1).
    double tabx(int n) const { return (std::max(n, 1) - 1) * columnwidth(); }

    // ---- a row of columns: the rule of every printout where a text can pass its column ----
    // The next column of a row at x: the position moves there on this line, or, where what was
    // printed on the line already reaches past x, to a blank past it. So a text printed whole (an
    // ID, a row number) moves what follows it on along its line, and never sends it to a line
    // the next row prints on.
    void Column(double x)
    {
        if (x_ <= x + 0.001) {
            x_ = x;  // nothing printed reaches past x
        } else {
            columnpast(x);
        }
    }
    void TabOnLine(int n) { Column(tabx(n)); }
    // The longest start of `text` that, printed from x, ends at `end` at the latest (the whole
    // text when it does; blanks at its end print nothing and are dropped from a cut text).
    QString cut(const QString& text, double x, double end) const;
    // A title or a name in a column that ends where the next begins: printed from the current
    // position, cut so that a blank stands before `right`.
    void PrintCut(const QString& text, double right, bool newline = false);
    // A line from point to point; the current position becomes its end, as a drawn line leaves it.
    void Line(double x1, double y1, double x2, double y2);
    // Clears the page; the position goes back to the corner.
    void Cls();
    // Draws a picture scaled into the rectangle (twips, in the target's coordinates).
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);

    virtual bool isprinter() const { return false; }
    // True while the print job was refused or could not be opened: nothing is drawn until the
    // caller ends the job (EndDoc or KillDoc). Targets without a job never fail.
    virtual bool failed() const { return false; }
    virtual void NewPage() { Cls(); }
    virtual void EndDoc() {}
    virtual void KillDoc() {}

    // The sheet and the coordinate system.
    virtual PageGeometry geometry() const { return geometry_; }
    virtual void setgeometry(const PageGeometry& g) { geometry_ = g; }
    double Width() const { return geometry().sheetwidth; }
    double Height() const { return geometry().sheetheight; }
    double ScaleWidth() const { return geometry().printwidth; }
    double ScaleHeight() const { return geometry().printheight; }
    double ScaleLeft() const { return geometry().scaleleft; }
    double ScaleTop() const { return geometry().scaletop; }
    void setScaleOrigin(double left, double top);

protected:
    virtual void painttext(double x, double y, const QString& text) {}
    virtual void paintline(double x1, double y1, double x2, double y2) {}
    virtual void paintclear() {}
    virtual void paintpicture(const QImage& picture, double x, double y, double w, double h) {}
    virtual void paintrotated(double x, double y, const QString& text) {}

    FontSpec font_;
    unsigned forecolor_ = 0;
    double x_ = 0, y_ = 0;
    PageGeometry geometry_;

private:
    void columnpast(double x);
    // Print with the text's width known already.
    void printwide(const QString& text, double width, bool newline);
    // How many characters of `text` cut() keeps, and their width.
    qsizetype cutlength(const QString& text, double x, double end, double* width) const;
    // How far this line is printed on: the position, less the blanks the last texts ended with
    // while the position is still where they left it in the same font.
    double printedto() const;
    void fontchanged()
    {
        printend_ = std::numeric_limits<double>::quiet_NaN();
        blank_ = -1;
        line_ = -1;
    }
    // The height of a line in the current font, once measured.
    double lineheight() const;
    mutable double blank_ = -1;  // the blank's width in the current font, once measured
    mutable double line_ = -1;
    qsizetype trailingblanks_ = 0;
    double printend_ = std::numeric_limits<double>::quiet_NaN();
};

// The columns of a table, from the left: x[i] where the layout puts column i, width[i] its
// widest text (0 for a title or a name, which is cut to the column after it instead). Columns
// whose texts fit keep their place. A column that a text printed whole (an ID, a number, a
// heading) reaches into moves on to a blank after it; then a column that would pass `right`
// moves left to end at it, and each column before it, where needed, to end a blank before the
// next, so the columns keep their order (none is moved left of 0).
void fitcolumns(std::vector<double>& x, const std::vector<double>& width, double right, double blank);
void fitcolumns(double* x, const double* width, std::size_t n, double right, double blank);

// Counts and measures, paints nothing: the hidden page of a counting run.
class MeasureTarget : public PrintTarget {};

// Paints on a QPainter whose device shows the whole sheet: a page image or picture for the
// preview, or a printer. `devpertwip` is the device's pixels per twip; a preview zooms by the
// painter's own transform, never by the fonts or the page measures.
class PainterTarget : public PrintTarget {
public:
    PainterTarget(QPainter& painter, double devpertwip);

protected:
    void painttext(double x, double y, const QString& text) override;
    void paintline(double x1, double y1, double x2, double y2) override;
    void paintclear() override;
    void paintpicture(const QImage& picture, double x, double y, double w, double h) override;
    void paintrotated(double x, double y, const QString& text) override;

private:
    QPainter& painter_;
    double devpertwip_;
};

// Records what is drawn, for tests: each text with its position and font, each line, clears.
class RecordingTarget : public PrintTarget {
public:
    enum Kind { TextOp, LineOp, ClearOp, PageOp, PictureOp, RotatedOp };
    struct Op {
        Kind kind = TextOp;
        double x = 0, y = 0, x2 = 0, y2 = 0;
        QString text;
        FontSpec font;
        bool operator==(const Op&) const = default;
    };
    std::vector<Op> ops;
    void NewPage() override;

protected:
    void painttext(double x, double y, const QString& text) override;
    void paintline(double x1, double y1, double x2, double y2) override;
    void paintclear() override;
    void paintpicture(const QImage& picture, double x, double y, double w, double h) override;
    void paintrotated(double x, double y, const QString& text) override;
};

// The current printer. Holds its settings as plain state; the print job opens with the first
// output and goes to the printer named by DeviceName when one is installed, otherwise to a
// PDF file (the name set by setoutputfile, or asked for once when the job opens). The PDF is
// written beside the chosen file and renamed over it when EndDoc completes, so a job that is
// killed, cancelled or fails leaves an earlier file whole. A job refused (no file chosen, or a
// file that cannot be written) stays refused, drawing nothing and asking nothing, until the
// caller ends it with EndDoc or KillDoc.
class Printer : public PrintTarget {
public:
    Printer();
    ~Printer() override;

    int Orientation() const { return orientation_; }
    // Only 1 (portrait) and 2 (landscape) are taken; anything else is refused (false).
    bool setOrientation(int o);
    int PaperSize() const { return papersize_; }
    bool setPaperSize(int code);

    // The name of the printer in use; empty when none is known.
    QString DeviceName() const { return devicename_; }
    void setDeviceName(const QString& name) { devicename_ = name; }

    // Back to a fresh printer (tests).
    void reset();

    bool isprinter() const override { return true; }
    PageGeometry geometry() const override;
    void setgeometry(const PageGeometry& g) override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    // The teacher's Cancel while the job prints: dropped as by KillDoc, it then stays refused, so
    // what the page still draws opens no new job and asks for no file, until the command ends it
    // with EndDoc or KillDoc.
    void CancelDoc();

    // The PDF file of the next job when no printer is installed (empty: ask when it opens).
    void setoutputfile(const QString& path) { outputfile_ = path; }
    QString outputfile() const { return outputfile_; }
    bool jobopen() const { return job_ != nullptr; }
    // True while the open job writes a PDF file rather than going to a printer.
    bool jobtofile() const;
    // True when a job would go to a PDF file: no printer is named, or the named one is gone.
    bool printstofile() const;
    // True from a refused or failed opening of the job, or from CancelDoc, until EndDoc or KillDoc.
    bool failed() const override { return refused_; }
    // Opens the job now (what printing an empty text does); false when it is refused.
    bool openjob();
    // The next job makes `n` times the set-up's copies (setup.copies); EndDoc and KillDoc put it
    // back to 1. A PDF file holds all the copies of its job, collated.
    void setcopiesofjob(int n) { copiesofjob_ = n < 1 ? 1 : n; }

protected:
    void painttext(double x, double y, const QString& text) override;
    void paintline(double x1, double y1, double x2, double y2) override;
    void paintpicture(const QImage& picture, double x, double y, double w, double h) override;
    void paintrotated(double x, double y, const QString& text) override;

private:
    struct Job;
    int orientation_ = orientportrait;
    int papersize_ = paperletter;
    QString devicename_;
    QString outputfile_;
    double scaleleft_ = 0, scaletop_ = 0;
    bool refused_ = false;
    int copiesofjob_ = 1;
    template <class Op>
    void draw(Op op);
    void endjob();
    // The sheet of the last device, paper and orientation asked for (asking a printer is slow).
    mutable PageGeometry sheet_;
    mutable QString sheetkey_;
    std::unique_ptr<Job> job_;

public:
    // What the printer set-up chose beyond paper and orientation, for the print job to apply
    // (codes as in platform/printersetup.h).
    struct Setup {
        int copies = 1;
        int duplex = 1;
        int quality = 0;
        int colormode = 2;
        int paperbin = 0;
        bool operator==(const Setup&) const = default;
    };
    Setup setup;
};

// The process-wide printer object.
Printer& printer();

}  // namespace tw
