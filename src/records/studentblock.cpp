/*
 * Writes one student as a clipboard block and reads it back. The block is the tag line, then the
 * names and ID, then nine optional fields with "=" for blanks. Next comes the comment, closed by
 * the end-field marker, then the three class counts and that many mark, daily-code and period
 * lines, each line ended by a carriage return. LineReader walks the text with one moving position,
 * so the read must follow the written order exactly. readstudentblock fills a local block and
 * hands it out only once everything has been read. cutstudentblock and applystudentblock then
 * shorten it and copy it into a 1-based student record.
 */
#include "records/studentblock.h"

#include <algorithm>

#include "core/text.h"

namespace tw {

namespace {

constexpr char cr = '\r';
constexpr std::string_view markhead = "<END FIELD";

// Out-of-range positions give the default, so a student whose vectors are shorter than the class
// counts still writes one line per count.
const Text& at(const std::vector<Text>& v, int k, const Text& none)
{
    return k >= 0 && k < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(k)] : none;
}

// The optional fields travel as "=" when they hold nothing but blanks.
void optional(std::string& out, const Text& v)
{
    out += trim(v).empty() ? Text("=") : v;
    out += cr;
}

// The leading blank does no harm: number() trims the line before checking its digits.
void count(std::string& out, int n)
{
    out += ' ';
    out += std::to_string(n);
    out += cr;
}

class LineReader {
public:
    explicit LineReader(std::string_view t) : t_(t) {}

    // The next line without its carriage return; false when the return is missing.
    bool line(std::string_view& out)
    {
        // A last line with no carriage return after it counts as missing, so a text that was cut
        // short reads as broken.
        std::size_t e = t_.find(cr, pos_);
        if (e == std::string_view::npos) {
            return false;
        }
        out = t_.substr(pos_, e - pos_);
        pos_ = e + 1;
        return true;
    }

    bool line(Text& out)
    {
        std::string_view v;
        if (!line(v)) {
            return false;
        }
        out.assign(v);
        return true;
    }

    // Everything up to the marker; the marker and the carriage return after it are dropped.
    bool upto(std::string_view marker, std::string_view& out)
    {
        // The marker must be followed at once by a carriage return. For example, "<END FIELD>x"
        // fails even though the marker is found.
        std::size_t e = t_.find(marker, pos_);
        if (e == std::string_view::npos) {
            return false;
        }
        out = t_.substr(pos_, e - pos_);
        pos_ = e + marker.size();
        if (pos_ >= t_.size() || t_[pos_] != cr) {
            return false;
        }
        ++pos_;
        return true;
    }

    bool number(int& out)
    {
        std::string_view v;
        if (!line(v)) {
            return false;
        }
        // Five digits at most keeps stoi from overflowing. For example, "99999" passes the digit
        // check but fails the 32767 bound.
        v = trim(v);
        if (v.empty() || v.size() > 5 ||
            !std::all_of(v.begin(), v.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
            return false;
        }
        out = std::stoi(std::string(v));
        return out <= 32767;  // the counts of a class are 16-bit
    }

private:
    std::string_view t_;
    std::size_t pos_ = 0;
};

}  // namespace

// Each "<END FIELD" followed by a run of "~" and then ">" gets one more "~". For example, "a<END
// FIELD>b" becomes "a<END FIELD~>b". Because of this, upto() only ever stops at the real marker. A
// "<END FIELD" not closed by ">" is copied unchanged.
Text escapecomment(std::string_view comment)
{
    Text out;
    out.reserve(comment.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t at = comment.find(markhead, pos);
        if (at == std::string_view::npos) {
            out.append(comment.substr(pos));
            return out;
        }
        std::size_t k = at + markhead.size();
        while (k < comment.size() && comment[k] == '~') {
            ++k;
        }
        // Copies up to the end of the "~" run. The ">" itself is copied by the next pass, after
        // the added "~".
        out.append(comment.substr(pos, k - pos));
        if (k < comment.size() && comment[k] == '>') {
            out += '~';  // "<END FIELD" + n "~" + ">" becomes n + 1 "~"
        }
        pos = k;
    }
}

Text unescapecomment(std::string_view text)
{
    Text out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t at = text.find(markhead, pos);
        if (at == std::string_view::npos) {
            out.append(text.substr(pos));
            return out;
        }
        std::size_t k = at + markhead.size();
        while (k < text.size() && text[k] == '~') {
            ++k;
        }
        // An escape needs at least one "~" before the ">". For example, "<END FIELD~~>" loses its
        // last "~" and becomes "<END FIELD~>", while a bare "<END FIELD>" is left as it is.
        const bool escaped = k > at + markhead.size() && k < text.size() && text[k] == '>';
        out.append(text.substr(pos, k - pos - (escaped ? 1 : 0)));
        pos = k;
    }
}

std::string writestudentblock(const ClassRec& c, int index, bool all)
{
    // at() throws on an index outside the roster rather than reading past it.
    const StudentRec& s = c.students.at(static_cast<std::size_t>(index));
    std::string out;
    out += studenttag;
    out += cr;
    // Names and ID go out as they are, even when blank. Only the reader's "=" rule applies to the
    // nine fields that follow.
    for (const Text* v : {&s.lastname, &s.firstname, &s.id}) {
        out += *v;
        out += cr;
    }
    for (const Text* v : {&s.parent, &s.phone, &s.workphone, &s.email, &s.address, &s.city,
                          &s.state, &s.zip, &s.birthdate}) {
        optional(out, *v);
    }
    // The marker follows the comment directly, with no carriage return between them. The reader
    // takes everything before the marker and trims it.
    out += trim(s.comment).empty() ? Text("=") : escapecomment(s.comment);
    out += endfield;
    out += cr;
    count(out, c.ntitles);
    count(out, c.ndays);
    count(out, c.nperiods);
    // Student vectors are indexed from 1, so k runs from 1 to the count.
    for (int k = 1; k <= c.ntitles; ++k) {
        // Without `all`, each title gets the empty mark text, and the daily and period lines below
        // get their empty values.
        out += all ? at(s.grades, k, nomark) : Text("NEW  ");
        out += cr;
    }
    for (int k = 1; k <= c.ndays; ++k) {
        out += all ? fixtext(at(s.dailycodes, k, nodaycode), 1) : nodaycode;
        out += cr;
    }
    for (int k = 1; k <= c.nperiods; ++k) {
        if (all) {
            out += fixtext(at(s.absences, k, noabsences), 5);
            out += cr;
            out += at(s.lates, k, nolates);
            out += cr;
            out += at(s.periodcounts, k, noperiodcounts);
        } else {
            out += noabsences;
            out += cr;
            out += noabsences;  // the lates line of an empty record is blank-filled as well
            out += cr;
            out += noperiodcounts;
        }
        out += cr;
    }
    return out;
}

bool isstudentblock(std::string_view text)
{
    // substr clamps to the text's length, so a text shorter than the tag simply does not match.
    return text.substr(0, studenttag.size()) == studenttag;
}

BlockRead readstudentblock(std::string_view text, StudentBlock& out)
{
    if (!isstudentblock(text)) {
        return BlockRead::foreign;
    }
    LineReader r(text);
    StudentBlock b;
    std::string_view tag;
    if (!r.line(tag) || !r.line(b.lastname) || !r.line(b.firstname) || !r.line(b.id)) {
        return BlockRead::broken;
    }
    for (Text* v : {&b.parent, &b.phone, &b.workphone, &b.email, &b.address, &b.city, &b.state,
                    &b.zip, &b.birthdate}) {
        if (!r.line(*v)) {
            return BlockRead::broken;
        }
        // A field is emptied when its line starts with "=", whatever follows the "=".
        if (!v->empty() && (*v)[0] == '=') {
            v->clear();
        }
    }
    std::string_view comment;
    if (!r.upto(endfield, comment)) {
        return BlockRead::broken;
    }
    comment = trim(comment);
    b.comment = comment == "=" ? Text() : unescapecomment(comment);
    if (!r.number(b.ntitles) || !r.number(b.ndays) || !r.number(b.nperiods)) {
        return BlockRead::broken;
    }
    // Counts are at most 32767, which bounds these resizes. Each slot must then get its own line.
    b.marks.resize(static_cast<std::size_t>(b.ntitles));
    for (Text& m : b.marks) {
        if (!r.line(m)) {
            return BlockRead::broken;
        }
    }
    b.codes.resize(static_cast<std::size_t>(b.ndays));
    for (Text& d : b.codes) {
        std::string_view v;
        if (!r.line(v)) {
            return BlockRead::broken;
        }
        // A daily code keeps only its first character. An empty line becomes the empty code.
        d = v.empty() ? nodaycode : Text(v.substr(0, 1));
    }
    for (int k = 0; k < b.nperiods; ++k) {
        Text a, l, p;
        if (!r.line(a) || !r.line(l) || !r.line(p)) {
            return BlockRead::broken;
        }
        b.absences.push_back(fixtext(a, 5));
        b.lates.push_back(std::move(l));
        b.periodcounts.push_back(std::move(p));
    }
    out = std::move(b);
    return BlockRead::ok;
}

// Returns the total bytes removed across all texts, which is 0 when none is longer than `most`.
std::size_t cutstudentblock(StudentBlock& b, std::size_t most)
{
    std::size_t cut = 0;
    auto fit = [&](Text& t) {
        if (t.size() <= most) {
            return;
        }
        std::size_t keep = most;
        // t[keep] exists because the text is longer than `most`. For example, with most = 5,
        // "abcd\r\nx" keeps "abcd" and cuts 3 bytes, so the CR goes along with its LF.
        if (keep > 0 && t[keep - 1] == '\r' && t[keep] == '\n') {
            --keep;
        }
        cut += t.size() - keep;
        t.resize(keep);
    };
    for (Text* t : {&b.lastname, &b.firstname, &b.id, &b.parent, &b.phone, &b.workphone, &b.email, &b.address,
                    &b.city, &b.state, &b.zip, &b.birthdate, &b.comment}) {
        fit(*t);
    }
    for (std::vector<Text>* list : {&b.marks, &b.codes, &b.absences, &b.lates, &b.periodcounts}) {
        for (Text& t : *list) {
            fit(t);
        }
    }
    return cut;
}

void applystudentblock(const StudentBlock& b, const ClassHeaderRec& c, StudentRec& s)
{
    // Copies the block's 0-based entries into the record's 1-based slots. For example, 5 marks, 3
    // titles and a grades vector of size 11 give n = 3, filling grades[1..3] from marks[0..2].
    auto fill = [](std::vector<Text>& to, const std::vector<Text>& from, int limit) {
        const int n = std::min({static_cast<int>(from.size()), limit,
                                static_cast<int>(to.size()) - 1});
        for (int k = 1; k <= n; ++k) {
            to[static_cast<std::size_t>(k)] = from[static_cast<std::size_t>(k - 1)];
        }
    };
    fill(s.grades, b.marks, c.ntitles);
    fill(s.dailycodes, b.codes, c.ndays);
    fill(s.absences, b.absences, c.nperiods);
    fill(s.lates, b.lates, c.nperiods);
    fill(s.periodcounts, b.periodcounts, c.nperiods);
}

}  // namespace tw
