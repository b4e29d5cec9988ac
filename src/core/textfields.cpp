/*
 * Splits imported text into lines and fields for the text file layouts. splitlines cuts the text
 * at every line end, fixedfield slices columns, and nextfield peels one delimited field at a time
 * off a shrinking view, which splitdelimited repeats for a whole line. quoteinfield lets a quoted
 * line be refused before its fields are used. csvfields reads comma-separated values as one stream
 * that runs across lines. The views returned point into the caller's text, so that text must
 * outlive them.
 */
#include "core/textfields.h"

#include "core/text.h"

namespace tw {

std::vector<std::string_view> splitlines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            continue;
        }
        // The line ends before the CR or LF at i. For "a\r\nb\rc" the lines are "a", "b" and "c".
        // A final "\n" adds no empty line after it.
        lines.push_back(text.substr(start, i - start));
        // A CR followed by LF is one line end: skipping the LF here keeps it from closing an empty
        // second line.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

bool blankline(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view fixedfield(std::string_view line, int first, int width)
{
    // A column below 1 reads from the first character. For line "abc", first 2 and width 5 give
    // "bc", because substr stops at the line's end.
    if (first < 1) {
        first = 1;
    }
    const auto from = static_cast<std::size_t>(first - 1);
    if (from >= line.size()) {
        return {};
    }
    return width < 0 ? line.substr(from) : line.substr(from, static_cast<std::size_t>(width));
}

namespace {

bool quote(char delimiter) { return delimiter == '\'' || delimiter == '"'; }

}  // namespace

bool nextfield(std::string_view& rest, char delimiter, std::string_view& field)
{
    if (rest.empty() || delimiter == 0) {
        return false;
    }
    std::size_t p = rest.find(delimiter);
    if (!quote(delimiter)) {
        // Separated fields keep their blanks and may be empty: "x,,y" gives "x", "" and "y". A
        // trailing delimiter leaves rest empty, so "x," yields no final empty field.
        if (p == std::string_view::npos) {
            field = rest;
            rest = {};
        } else {
            field = rest.substr(0, p);
            rest.remove_prefix(p + 1);
        }
        return true;
    }
    if (p == std::string_view::npos) {
        rest = {};  // what stands after the last quoted field (separators) is no field
        return false;
    }
    // p is the opening quote and e its closing one. For "'A', 'B'" the first call gives "A" and
    // leaves ", 'B'". The next call skips ", " while searching for the opening quote.
    std::size_t e = rest.find(delimiter, p + 1);
    if (e == std::string_view::npos) {
        field = trim(rest.substr(p + 1));
        rest = {};
        return true;
    }
    field = trim(rest.substr(p + 1, e - p - 1));
    rest.remove_prefix(e + 1);
    return true;
}

bool quoteinfield(std::string_view line, char quote)
{
    std::size_t open = line.find(quote);
    while (open != std::string_view::npos) {
        const std::size_t close = line.find(quote, open + 1);
        if (close == std::string_view::npos) {
            return true;
        }
        // The next opening quote bounds the gap to check after this field's closing quote. For
        // 'O'Neil','Ann' the quote after O closes the first field, and "Neil" stands in that gap,
        // so the line is refused.
        open = line.find(quote, close + 1);
        const std::size_t upto = open == std::string_view::npos ? line.size() : open;
        if (line.substr(close + 1, upto - close - 1).find_first_not_of(" \t,;") != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> splitdelimited(std::string_view line, char delimiter, int maxfields)
{
    std::vector<std::string> fields;
    const bool separated = delimiter != 0 && !quote(delimiter);  // Tab or comma
    std::string_view rest = line, field;
    while (maxfields <= 0 || static_cast<int>(fields.size()) < maxfields) {
        // Checked before nextfield, so that with one field left the whole rest is taken. "a\tb\tc"
        // with maxfields 2 gives "a" and "b\tc". The quoted layouts simply stop at maxfields.
        if (separated && !rest.empty() && static_cast<int>(fields.size()) + 1 == maxfields) {
            fields.emplace_back(rest);  // the last field allowed holds the rest of the line
            break;
        }
        if (!nextfield(rest, delimiter, field)) {
            break;
        }
        fields.emplace_back(field);
    }
    return fields;
}

std::vector<std::string> csvfields(std::string_view text, std::vector<std::size_t>* starts)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool aftercomma = false;  // a comma was read and no field has followed it yet
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto lineend = [](char c) { return c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && blank(text[i])) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        if (lineend(text[i])) {
            // "a,\nb" gives "a", "" and "b": the comma's empty field is kept only because
            // aftercomma shows that no field followed it.
            if (aftercomma) {
                if (starts) {
                    starts->push_back(i);
                }
                fields.emplace_back();
                aftercomma = false;
            }
            ++i;
            continue;
        }
        aftercomma = false;
        if (starts) {
            starts->push_back(i);
        }
        if (text[i] == '"') {
            std::size_t close = text.find('"', i + 1);
            // An unclosed quote takes the rest of the text as its field, line ends included.
            // Setting i to n + 1 then ends every loop.
            if (close == std::string_view::npos) {
                close = n;
            }
            fields.emplace_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
            // Anything after the closing quote up to the separator is not part of the field.
            while (i < n && text[i] != ',' && !lineend(text[i])) {
                ++i;
            }
        } else {
            std::size_t start = i;
            while (i < n && text[i] != ',' && !lineend(text[i])) {
                ++i;
            }
            std::string_view f = text.substr(start, i - start);
            std::size_t last = f.find_last_not_of(" \t");
            fields.emplace_back(last == std::string_view::npos ? std::string_view() : f.substr(0, last + 1));
        }
        if (i < n && text[i] == ',') {
            aftercomma = true;
            ++i;
        }
    }
    // A comma at the very end of the text still leaves its empty field, whose start is n.
    if (aftercomma) {
        if (starts) {
            starts->push_back(n);
        }
        fields.emplace_back();
    }
    return fields;
}

}  // namespace tw
