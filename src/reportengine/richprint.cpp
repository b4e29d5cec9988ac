#include "reportengine/richprint.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "core/globals.h"
#include "platform/richtext.h"

namespace tw {

namespace {

constexpr double tabstop = 720;  // the default tab stop of a letter: half an inch

FontSpec specof(const QTextCharFormat& f, const QFont& deflt)
{
    FontSpec s;
    QStringList fam = f.fontFamilies().toStringList();
    s.name = fam.isEmpty() || fam.first().isEmpty() ? deflt.family() : fam.first();
    s.size = f.fontPointSize() > 0 ? f.fontPointSize() : (deflt.pointSizeF() > 0 ? deflt.pointSizeF() : 12);
    s.bold = f.fontWeight() >= QFont::DemiBold;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    return s;
}

unsigned colorof(const QTextCharFormat& f)
{
    if (!f.hasProperty(QTextFormat::ForegroundBrush)) return 0;
    return static_cast<unsigned>(f.foreground().color().rgb()) & 0xFFFFFFu;
}

class LineBuilder {
public:
    LineBuilder(std::vector<RichLine>& out, double width, Qt::Alignment align)
        : out_(out), width_(width), align_(align) {}

    void word(const QString& text, const FontSpec& font, unsigned color)
    {
        QString core = text;
        while (core.endsWith(' ')) core.chop(1);
        double w = measuretextwidth(core, font);
        if (x_ > 0 && x_ + w > width_ + 0.5) {
            endline();
        }
        if (w > width_ + 0.5 && !core.isEmpty()) {
            // A word wider than the line goes on in pieces, as many letters as fit.
            QString rest = text;
            while (!rest.isEmpty()) {
                int n = 1;
                while (n < rest.size() && x_ + measuretextwidth(rest.left(n + 1), font) <= width_ + 0.5) ++n;
                place(rest.left(n), font, color);
                rest = rest.mid(n);
                if (!rest.isEmpty()) endline();
            }
            return;
        }
        place(text, font, color);
    }

    void tab(const FontSpec& font)
    {
        double next = (std::floor(x_ / tabstop) + 1) * tabstop;
        if (next > width_) {
            endline();
            next = tabstop;
        }
        x_ = next;
        note(font);
        used_ = x_;
    }

    void linebreak(const FontSpec& font)
    {
        note(font);
        endline();
    }

    void endline(const FontSpec* emptyfont = nullptr)
    {
        if (emptyfont) note(*emptyfont);
        double shift = 0;
        if (align_ & Qt::AlignHCenter) shift = std::max(0.0, (width_ - used_) / 2);
        else if (align_ & Qt::AlignRight) shift = std::max(0.0, width_ - used_);
        for (RichPiece& p : line_.pieces) p.x += shift;
        if (line_.height <= 0) line_.height = measuretextheight(FontSpec{});
        out_.push_back(std::move(line_));
        line_ = RichLine{};
        x_ = used_ = 0;
    }

private:
    void place(const QString& text, const FontSpec& font, unsigned color)
    {
        if (text.isEmpty()) return;
        line_.pieces.push_back({x_, text, font, color});
        QString core = text;
        while (core.endsWith(' ')) core.chop(1);
        used_ = x_ + measuretextwidth(core, font);
        x_ += measuretextwidth(text, font);
        note(font);
    }
    void note(const FontSpec& font)
    {
        line_.height = std::max(line_.height, measuretextheight(font));
        line_.ascent = std::max(line_.ascent, measuringascent(font));
    }

    std::vector<RichLine>& out_;
    double width_;
    Qt::Alignment align_;
    RichLine line_;
    double x_ = 0, used_ = 0;
};

}  // namespace

std::vector<RichLine> layoutrich(const QTextDocument& doc, double width)
{
    std::vector<RichLine> lines;
    QFont deflt = doc.defaultFont();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        LineBuilder lb(lines, width, b.blockFormat().alignment());
        FontSpec last = specof(b.charFormat(), deflt);
        bool any = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment fr = it.fragment();
            FontSpec font = specof(fr.charFormat(), deflt);
            unsigned color = colorof(fr.charFormat());
            last = font;
            QString text = fr.text();
            QString word;
            auto flush = [&] {
                if (!word.isEmpty()) lb.word(word, font, color);
                word.clear();
            };
            for (int i = 0; i < text.size(); ++i) {
                QChar c = text.at(i);
                if (c == '\t') {
                    flush();
                    lb.tab(font);
                } else if (c == QChar::LineSeparator || c == '\n') {
                    flush();
                    lb.linebreak(font);
                } else {
                    if (c != ' ' && !word.isEmpty() && word.endsWith(' ')) flush();
                    word += c == QChar::Nbsp ? QChar(' ') : c;
                }
            }
            flush();
            any = true;
        }
        (void)any;
        lb.endline(&last);
    }
    return lines;
}

int rtftarget(RichTextBox& box, int left, int right, const PrintTarget& target)
{
    PageGeometry g = target.geometry();
    double offset = g.printleft;
    int width = static_cast<int>(std::lround((g.sheetwidth - right - offset) - (left - offset)));
    box.setlinewidth(width);
    return width;
}

int printrtf(const QTextDocument& doc, int left, int top, int right, int bottom, PrintTarget& target,
             bool watchcancel)
{
    // The letter draws in its own coordinates, with the origin at the printable area's corner,
    // whatever origin a report's page set-up left; the caller's origin comes back at the end.
    const PageGeometry callers = target.geometry();
    target.setScaleOrigin(0, 0);
    PageGeometry g = target.geometry();
    double offx = g.printleft, offy = g.printtop;
    double x0 = left - offx, y0 = top - offy;
    double x1 = g.sheetwidth - right - offx, y1 = g.sheetheight - bottom - offy;
    std::vector<RichLine> lines = layoutrich(doc, x1 - x0);

    FontSpec keep = target.font();
    unsigned keepcolor = target.ForeColor();
    auto startpage = [&] {
        target.setfont(keep);
        target.Print(" ");  // opens the job and its page
    };
    startpage();
    int pages = 1;
    double y = y0;
    bool onpage = false;
    for (const RichLine& line : lines) {
        if (y + line.height > y1 + 0.5) {
            if (!onpage) {
                break;  // not even one line fits: end the job rather than repeat the page
            }
            QCoreApplication::processEvents();
            if (watchcancel && runstate == 2) {
                target.setScaleOrigin(callers.scaleleft, callers.scaletop);
                return pages;
            }
            target.NewPage();
            startpage();
            ++pages;
            y = y0;
            onpage = false;
            if (y + line.height > y1 + 0.5) break;
        }
        for (const RichPiece& p : line.pieces) {
            target.setfont(p.font);
            target.setForeColor(p.color);
            target.setCurrentX(x0 + p.x);
            target.setCurrentY(y + line.ascent - measuringascent(p.font));
            target.Print(p.text, false);
        }
        y += line.height;
        onpage = true;
    }
    target.setfont(keep);
    target.setForeColor(keepcolor);
    target.EndDoc();
    target.setScaleOrigin(callers.scaleleft, callers.scaletop);
    return pages;
}

}  // namespace tw
