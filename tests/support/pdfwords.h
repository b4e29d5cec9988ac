// The words of a PDF file with their boxes, as pdftotext -bbox (poppler-utils) reads them: a
// reader that did not write the file.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace twtest {

struct PdfWord {
    QString text;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;  // points from the sheet's top left corner
};

// Every word of every page, in reading order; the first page's size in points. Empty when the
// file cannot be read.
std::vector<PdfWord> pdfwords(const std::string& path, double* width = nullptr,
                              double* height = nullptr);

// The text of each page as pdftotext -layout lays it out; empty when the file cannot be read.
std::vector<QString> pdfpages(const std::string& path);

}  // namespace twtest
