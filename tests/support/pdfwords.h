// A PDF file as poppler-utils reads it (pdftotext, pdffonts): a reader that did not write it.
// Each reader fails the test that calls it, at the caller's line, when its tool is not installed,
// when the tool cannot read the file (it ends in error or reports the file damaged, as a cut
// PDF is), and when the file holds no text: a print that went wrong never passes unread.
#pragma once

#include <QString>
#include <source_location>
#include <string>
#include <vector>

namespace twtest {

struct PdfWord {
    QString text;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;  // points from the sheet's top left corner
    int page = 0;                                    // from 1
};

// Every word of every page, in reading order (`pdftotext -bbox`), with its page; the first
// page's size in points.
std::vector<PdfWord> pdfwords(const std::string& path, double* width = nullptr, double* height = nullptr,
                              std::source_location at = std::source_location::current());

// The text of each page as `pdftotext -layout` lays it out.
std::vector<QString> pdfpages(const std::string& path, std::source_location at = std::source_location::current());

// The whole text as `pdftotext -layout` lays it out, pages parted by form feeds.
QString pdftext(const std::string& path, std::source_location at = std::source_location::current());

// The fonts the file uses, as `pdffonts` lists them.
QString pdffonts(const std::string& path, std::source_location at = std::source_location::current());

}  // namespace twtest
