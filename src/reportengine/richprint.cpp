#include "reportengine/richprint.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "core/globals.h"
#include "platform/richtext.h"

namespace tw {

std::vector<RichLine> layoutrich(const QTextDocument& doc, double width)
{
    std::vector<RichLine> lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        std::vector<RichLine> more = breakparagraph(b, width);
        lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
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
    if (target.failed()) {
        // No printer and no file: the command ends here, nothing drawn and nothing asked again.
        target.KillDoc();
        target.setfont(keep);
        target.setScaleOrigin(callers.scaleleft, callers.scaletop);
        return 0;
    }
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
