// The printer as a drawing target measured in twips. This slice holds what the start-up and the
// printer font need (font, orientation, paper size, text width); the report engine extends the
// same interface with positions, text output, lines, pictures and pages.
#pragma once

#include <QString>

class QPaintDevice;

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
// Height of one line of the font in twips (ascent + descent + leading), measured the same way.
double measuretextheight(const FontSpec& font);

// The common part of every drawing target (printer, picture box, recording target).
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

    // Width and height of a text in twips in the current font.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QStringLiteral("N")) const;

protected:
    FontSpec font_;
};

// The current printer. Holds its settings as plain state; nothing here opens a print device,
// so it works (and never blocks) with no printer installed or no display.
class Printer : public PrintTarget {
public:
    Printer();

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

private:
    int orientation_ = orientportrait;
    int papersize_ = paperletter;
    QString devicename_;

public:
    // What the printer set-up chose beyond paper and orientation, for the print job to apply
    // (codes as in platform/printersetup.h).
    struct JobSettings {
        int copies = 1;
        int duplex = 1;
        int quality = 0;
        int colormode = 2;
        int paperbin = 0;
        bool operator==(const JobSettings&) const = default;
    };
    JobSettings job;
};

// The process-wide printer object.
Printer& printer();

}  // namespace tw
