// Printing a rich-text letter: the editor wraps its lines at the printer's line width, and the
// letter prints page by page inside the margins, measured by the one measurer every target
// uses, so the lines break on paper as they are laid out here.
#pragma once

#include <QString>
#include <vector>

#include "platform/printtarget.h"
#include "platform/richtext.h"

class QTextDocument;

namespace tw {

class RichTextBox;

// Breaks the document into lines no wider than `width` twips.
std::vector<RichLine> layoutrich(const QTextDocument& doc, double width);

// Sets the box to wrap at the printer's line width between the margins; returns that width.
int rtftarget(RichTextBox& box, int left, int right, const PrintTarget& target = printer());

// Prints the document inside the margins (twips from the sheet's edges) and ends the job.
// Returns the number of pages printed; 0 when the job was refused (no printer and no file),
// which is then ended. Stops when not even one line fits on a page, and with `watchcancel`
// when the teacher cancelled in the progress window (runstate 2).
int printrtf(const QTextDocument& doc, int left, int top, int right, int bottom,
             PrintTarget& target = printer(), bool watchcancel = false);

}  // namespace tw
