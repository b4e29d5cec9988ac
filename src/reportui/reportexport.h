// The export of a previewed report: its text file, its HTML page (the report's own table for the
// roll book and the monthly grid, otherwise its text wrapped line by line into a fixed page)
// and the hand-over of its text to the e-mail portal. Everything reads the run the preview
// shows, never the portal that started it. No window headers here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/records.h"
#include "reportengine/run.h"

namespace tw {

// The text form of the run's report, written by its text writer for the page shown (`page`);
// a code with no text writer writes nothing. False when nothing was written.
bool writetext(const ReportRun& run, const std::string& path, Integer page);

// The students of the run that a save asks about ("All selected students" or "Current student
// only"): the per-student reports' students and the combined report's entries; 0 for a report of
// the whole class.
int runstudents(const ReportRun& run);

// The generic HTML page of a report's text: each line's blanks as "&nbsp" and its &, < and > as
// entities, the lines joined by "<br>", in a fixed head and tail. Built in one pass; `perline` is
// called once per line (the window lets its events run there).
std::string htmlpage(std::string_view text, std::string_view title,
                     const std::function<void()>& perline = {});
// The page's title: the class file's name without its folder and its last four characters (the
// extension); empty for a class never saved.
std::string htmltitle(const std::string& filepath);

// The Save dialogs: the start folder is the data folder once after a key press in the preview
// (`datafolderflag` 1, then 2), otherwise the program's current folder.
bool savetext(const ReportRun& run, Integer page, int& datafolderflag);
// Saves as HTML through the user's temporary file (the report's text, read back and the file
// removed before the Save dialog). A text that cannot be written ends the save with the
// writer's "File Error: " note: nothing is asked or written.
bool savehtml(const ReportRun& run, Integer page, int& datafolderflag,
              const std::function<void()>& perline = {});
// Writes the report's text (opcode as the caller set it) into the user's temporary file, names
// it in `filename` for the e-mail portal, and opens the portal on the report's class, which
// removes the file when it closes. A text that cannot be written opens nothing. The caller (the
// preview, which goes with its classes) mails the pages of open classes only.
bool emailreport(const ReportRun& run, Integer page);

// The class slot of the student of page `page` of a combined-classes run; 0 when none.
int combinedpageslot(const ReportRun& run, Integer page);
// The student of page `page` of a combined-classes run, as the run counted it; null when the
// page has none.
const StudentRec* combinedpagestudent(const ReportRun& run, Integer page);

}  // namespace tw
