// The report text files: lines in fixed character columns, CR LF line ends, windows-1252 text.
// Pure logic; the writers of every report build their file with it.
#pragma once

#include <QStringView>
#include <string>
#include <string_view>

#include "core/types.h"

namespace tw {

class TextWriter {
public:
    // A line width after which lines wrap (0: none).
    void setwidth(int width) { width_ = width; }
    // Moves to column n (from 1) of this line, or of the next line when already past it.
    void tab(int n);
    void print(std::string_view text);
    // A number as printed: a blank (or the minus sign) before it and a blank after it.
    void printnum(long long v);
    void endline();
    void line(std::string_view text) { print(text); endline(); }
    void at(int n, std::string_view text) { tab(n); print(text); }  // tab(n), then the text
    int column() const { return col_; }  // where the next character goes, from 1
    const std::string& bytes() const { return out_; }

private:
    void put(char c);
    std::string out_;
    int col_ = 1;
    int width_ = 0;
};

// The number forms of the layouts: printed as a number (" 5 ", "-2 ") and as digits ("5").
std::string printednumber(long long v);
// Its shortest decimal form with the user's decimal sign, on the page as in the text file:
// " 87.5 ", "-0.25 " (" 87,5 " under de_DE).
std::string printednumber(Currency v);
std::string digits(long long v);

// A class text inside an HTML file: "&", "<", ">" and both quotes as entities, so that the
// teacher's text reads back as typed.
std::string htmltext(std::string_view text);
// A text of the locale inside the HTML file, which is windows-1252: as a class text, and each
// character windows-1252 lacks as a character reference ("&#1055;"), so that the page shows the
// locale's own letters.
std::string htmltext(QStringView text);

// Writes a report file; on failure shows "File Error: " and why (OK, no icon, "Note to the
// Teacher") unless quiet. True when the whole file was written.
bool savereportfile(const std::string& path, const std::string& bytes, bool quiet = false);

}  // namespace tw
