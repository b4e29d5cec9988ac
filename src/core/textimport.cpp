#include "core/textimport.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "core/classfile.h"
#include "core/text.h"
#include "core/textexport.h"
#include "platform/textcodec.h"

namespace tw {

// ---- bytes and lines ----------------------------------------------------------------------

long MemorySource::read(char* buf, std::size_t n, FileFailure& f)
{
    if (bytes_.empty() && atend_.code != 0) {
        f = atend_;
        return -1;
    }
    std::size_t k = std::min(n, bytes_.size());
    std::copy_n(bytes_.data(), k, buf);
    bytes_.remove_prefix(k);
    return static_cast<long>(k);
}

bool LineReader::fill()
{
    if (eof_ || failure_.code != 0) {
        return false;
    }
    long k = src_.read(buf_, sizeof buf_, failure_);
    if (k < 0) {
        if (failure_.code == 0) {
            failure_ = {57, errordescription(57)};
        }
        return false;
    }
    if (k == 0) {
        eof_ = true;
        return false;
    }
    pos_ = 0;
    len_ = static_cast<std::size_t>(k);
    return true;
}

bool LineReader::next(std::string& line)
{
    line.clear();
    bool started = false;
    for (;;) {
        if (pos_ == len_ && !fill()) {
            // A line cut short by a failure is not a line.
            return failure_.code == 0 && started;
        }
        if (skiplf_) {
            skiplf_ = false;
            if (buf_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* b = buf_ + pos_;
        const char* e = buf_ + len_;
        const char* p = std::find_if(b, e, [](char ch) { return ch == '\r' || ch == '\n'; });
        line.append(b, p);
        started = true;
        if (p == e) {
            pos_ = len_;
            continue;
        }
        skiplf_ = *p == '\r';
        pos_ = static_cast<std::size_t>(p - buf_) + 1;
        return true;
    }
}

// ---- fields -------------------------------------------------------------------------------------

char layoutdelimiter(Integer layout)
{
    switch (layout) {
    case 50: return '\'';
    case 60: return '"';
    case 64: return '\t';
    case 70: return ',';
    default: return 0;
    }
}

// ---- roster import ------------------------------------------------------------------------

namespace {

// The number 0..1528 whose text, as a replacement writes it, is `s`; -1 for any other text.
int drawnnumber(std::string_view s)
{
    if (s.empty() || s.size() > 4 || (s.size() > 1 && s[0] == '0')) {
        return -1;
    }
    int v = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') {
            return -1;
        }
        v = v * 10 + (ch - '0');
    }
    return v <= IdIndex::maxdrawn ? v : -1;
}

StudentRec& newest(ClassRec& c)
{
    return c.students[static_cast<std::size_t>(c.nstudents)];
}

// Whole part of a draw scaled to n, kept inside 0..n-1 whatever the source gives.
int scaled(double r, int n)
{
    if (!(r > 0)) {
        return 0;
    }
    int k = static_cast<int>(std::floor(r * n));
    return k >= n ? n - 1 : k;
}

// Appends a student record; false when the class cannot take another one.
bool appendstudent(ClassRec& c, ImportResult& r)
{
    if (c.nstudents >= 32767) {
        r.failure = {6, "Overflow"};
        return false;
    }
    if (c.students.size() != static_cast<std::size_t>(c.nstudents) + 1) {
        c.students.resize(static_cast<std::size_t>(c.nstudents) + 1);
    }
    ++c.nstudents;
    c.students.emplace_back();
    blankstudent(c);
    return true;
}


// `fill` makes the newest student from line `lineno`, or refuses the line before it stores
// anything: its failure.
template <class Fill>
ImportResult readlines(ClassRec& c, LineReader& in, const RandomSource& rnd, Fill fill)
{
    ImportResult r;
    r.opened = true;
    // The file's reader made room for its lines: the index takes as many.
    IdIndex others(c, c.nstudents, c.students.capacity());
    std::string line;
    long lineno = 0;
    bool stopped = false;  // by what a line holds, not by a failed read
    while (!stopped && in.next(line)) {
        ++lineno;
        // Blank lines, the trailing one above all, are no students.
        if (blankline(line)) {
            continue;
        }
        if (!appendstudent(c, r)) {
            stopped = true;
        } else if (FileFailure refused = fill(line, lineno, others); refused.code != 0) {
            c.students.pop_back();
            --c.nstudents;
            r.failure = std::move(refused);
            stopped = true;
        } else {
            newstudentarrays(c);
            others.add(newest(c).id);
            ++r.added;
        }
    }
    if (!stopped) {
        r.failure = in.failure();
    }
    // The students added stay, so the class no longer matches its file.
    if (r.failure.code == 0 || (stopped && r.added > 0)) {
        c.changed = -1;
    }
    return r;
}

void keepreplacement(ClassRec& c, ImportResult& r, const Text& read, const RandomSource& rnd,
                     IdIndex& others)
{
    if (uniquekey(c, read, rnd, others)) {
        r.replaced.push_back({read, newest(c).id});
    }
}

}  // namespace

FileFailure longfield(long line)
{
    return {errlongfield, "Line " + std::to_string(line) + " holds a field longer than 65,535 "
                          "characters, more than a class file can keep. " + std::string(importstopped)};
}

FileFailure strayquote(long line, Integer layout)
{
    const std::string quote = layout == layoutsingle ? "single quote (')" : "double quote (\")";
    return {errquoteinfield, "Line " + std::to_string(line) + " holds a " + quote +
                                 " inside a field, where this layout can only end the field; its "
                                 "fields would come in shifted. " + std::string(importstopped)};
}

FileFailure foreignletter(long line, char32_t letter, std::string_view outcome)
{
    // The description is shown as UTF-8 text, the letter with it.
    const std::string shown = QString::fromUcs4(&letter, 1).toStdString();
    return {errforeignletter, "Line " + std::to_string(line) + " holds the character \"" + shown +
                                  "\", which cannot be kept in a class file. A class file holds the "
                                  "letters and signs of the Western European languages only. " +
                                  std::string(outcome)};
}

FileFailure unmarkedutf16(std::string_view name)
{
    const std::string file = name.empty() ? std::string("The file") : "The file " + std::string(name);
    return {errunmarkedutf16, file + " was saved as UTF-16; save it as UTF-8 or ANSI text. " +
                                  std::string(nothingimported)};
}

ImportText importtext(std::string bytes, std::string_view name, std::string_view outcome)
{
    ImportText t;
    t.opened = t.read = true;
    const FileText f = filetoclass(bytes);
    if (f.unmarkedutf16) {
        t.failure = unmarkedutf16(name);
        return t;
    }
    if (f.badline) {
        t.failure = foreignletter(f.badline, f.badchar, outcome);
    }
    t.text = std::move(bytes);
    return t;
}

ImportText readimportfile(const std::string& path, std::string_view outcome)
{
    ImportText t;
    std::string bytes;
    t.failure = readwholefile(path, bytes, std::string::npos, &t.opened);
    if (t.failure.code != 0) {
        return t;
    }
    return importtext(std::move(bytes), path, outcome);
}

IdIndex::IdIndex(const ClassRec& c, int upto, std::size_t room)
{
    const int n = std::min<int>(upto, static_cast<int>(c.students.size()) - 1);
    ids_.reserve(std::max(static_cast<std::size_t>(std::max(n, 0)), room));
    for (int i = 1; i <= n; ++i) {
        add(c.students[static_cast<std::size_t>(i)].id);
    }
}

int IdIndex::count(std::string_view id)
{
    lastid_.assign(trim(id));
    auto it = ids_.find(lastid_);
    last_ = it == ids_.end() ? nullptr : &it->second;
    return last_ ? *last_ : 0;
}

void IdIndex::add(std::string_view id)
{
    std::string_view t = trim(id);
    int* n = last_ && t == lastid_ ? last_ : nullptr;
    if (!n) {
        n = &ids_.try_emplace(std::string(t), 0).first->second;
    }
    if ((*n)++ == 0) {
        const int v = drawnnumber(t);
        if (v >= 0) {
            taken_.set(static_cast<std::size_t>(v));
            ++numbers_;
        }
    }
    last_ = nullptr;
}

Text IdIndex::freenumber(int near)
{
    if (!full()) {
        near = std::clamp(near, 0, maxdrawn);
        for (int d = 0; d <= maxdrawn; ++d) {
            for (int k : {near - d, near + d}) {
                if (k >= 0 && k <= maxdrawn && !taken_.test(static_cast<std::size_t>(k))) {
                    return std::to_string(k);
                }
            }
        }
    }
    // IDs are only ever added, so a number found taken here stays taken.
    while (count(std::to_string(above_)) > 0) {
        ++above_;
    }
    return std::to_string(above_);
}

void blankstudent(ClassRec& c)
{
    StudentRec& s = newest(c);
    for (Text* t : {&s.comment, &s.parent, &s.phone, &s.workphone, &s.address, &s.city, &s.state,
                    &s.zip, &s.birthdate, &s.email}) {
        t->clear();
    }
}

void splitname(ClassRec& c, std::string_view name, int index)
{
    StudentRec& s = c.students[static_cast<std::size_t>(index)];
    std::size_t p = name.find(',');
    if (p == std::string_view::npos) {
        p = name.find(' ');
    }
    if (p == std::string_view::npos) {
        s.lastname = Text(name);
        s.firstname.clear();
    } else {
        s.lastname = Text(trim(name.substr(0, p)));
        // Only the first 31 characters count, the separator among them: 30 for both names.
        const std::size_t take = p < 30 ? 30 - p : 0;
        s.firstname = Text(trim(name.substr(p + 1, take)));
    }
    if (s.firstname.empty()) {
        s.firstname = "-";
    }
    const auto last = static_cast<Integer>(std::min<std::size_t>(trim(s.lastname).size(), 32767));
    const auto first = static_cast<Integer>(std::min<std::size_t>(trim(s.firstname).size(), 32767));
    c.maxlastlen = std::max(c.maxlastlen, last);
    c.maxfirstlen = std::max(c.maxfirstlen, first);
}

bool uniquekey(ClassRec& c, const Text& key, const RandomSource& rnd, IdIndex& others)
{
    long pending = others.count(key);
    if (pending == 0) {
        return false;
    }
    StudentRec& s = newest(c);
    // Each match draws a new number, which is checked the same way in its turn: one more draw
    // for every student that already has it. A sum of four draws almost never lands near 0 or
    // 1528: once the middle is taken it could draw for long, so after `drawlimit` draws the
    // free number nearest the last one is taken.
    constexpr int drawlimit = 64;
    int draws = 0;
    int k = 0;
    while (pending > 0) {
        if (others.full() || draws >= drawlimit) {
            s.id = others.freenumber(k);
            return true;
        }
        --pending;
        const double r1 = rnd(), r2 = rnd(), r3 = rnd(), r4 = rnd();
        k = scaled(r1, 100) + scaled(r2, 32) + scaled(r3, 500) + scaled(r4, 900);
        ++draws;
        s.id = std::to_string(k);
        pending += others.count(s.id);
    }
    return true;
}

bool uniquekey(ClassRec& c, const Text& key, const RandomSource& rnd)
{
    IdIndex others(c, c.nstudents - 1);
    return uniquekey(c, key, rnd, others);
}

void newstudentarrays(ClassRec& c)
{
    StudentRec& s = newest(c);
    // Arrays of a count of 0 stay undimensioned, the marks too: whatever writes the rounded
    // average into entry 0 grows the array first.
    auto size = [](Integer count) { return static_cast<std::size_t>(count) + 1; };
    auto fill = [&](auto& v, Integer count, const auto& value, const auto& zero) {
        v.clear();
        if (count > 0) {
            v.assign(size(count), value);
            v[0] = zero;
        }
    };
    fill(s.grades, c.ntitles, nomark, Text());
    fill(s.dailycodes, c.ndays, nodaycode, nodaycode);
    fill(s.absences, c.nperiods, noabsences, fixtext("", 5));
    fill(s.lates, c.nperiods, nolates, Text());
    fill(s.periodcounts, c.nperiods, noperiodcounts, Text());
    fill(s.seatrow, c.ncharts, noseat, Integer(0));
    fill(s.seatcol, c.ncharts, noseat, Integer(0));
}

ImportResult importfixed(ClassRec& c, LineReader& in, const RandomSource& rnd)
{
    ImportResult r;
    // Field, first column and width of the formatted layout.
    struct Slice {
        Text StudentRec::*field;
        int first, width;
    };
    static constexpr Slice supp[] = {
        {&StudentRec::address, 47, 50},  {&StudentRec::city, 98, 15},
        {&StudentRec::state, 114, 2},    {&StudentRec::zip, 117, 10},
        {&StudentRec::parent, 128, 30},  {&StudentRec::birthdate, 159, 14},
        {&StudentRec::phone, 174, 14},   {&StudentRec::workphone, 189, 14},
        {&StudentRec::email, 204, 40}};
    ImportResult out = readlines(c, in, rnd, [&](const std::string& line, long, IdIndex& others) {
        StudentRec& s = newest(c);
        s.id = Text(fixedfield(line, 1, 12));  // as it stands, trailing blanks kept
        keepreplacement(c, r, Text(s.id), rnd, others);
        splitname(c, fixedfield(line, 14, 32), c.nstudents);
        for (const Slice& f : supp) {
            newest(c).*f.field = Text(fixedfield(line, f.first, f.width));
        }
        return FileFailure{};  // fixed widths: no field is long
    });
    out.replaced = std::move(r.replaced);
    return out;
}

ImportResult importdelim(ClassRec& c, LineReader& in, Integer layout, const RandomSource& rnd)
{
    ImportResult r;
    static constexpr Text StudentRec::*supp[] = {
        &StudentRec::address, &StudentRec::city,  &StudentRec::state,
        &StudentRec::zip,     &StudentRec::parent, &StudentRec::birthdate,
        &StudentRec::phone,   &StudentRec::workphone, &StudentRec::email};
    const char d = layoutdelimiter(layout);
    ImportResult out = readlines(c, in, rnd, [&](const std::string& line, long lineno, IdIndex& others) {
        // The first eleven fields; whatever follows them is not read. None may be longer than
        // a class file keeps, or the class in memory would differ from the one saved.
        std::string_view rest = line, field;
        for (int k = 1; k <= 11 && nextfield(rest, d, field); ++k) {
            if (field.size() > maxtextbytes) {
                return longfield(lineno);
            }
        }
        // A quote inside a field would shift every field after it: the line is not taken.
        if (quotedlayout(layout) && quoteinfield(line, d)) {
            return strayquote(lineno, layout);
        }
        rest = line;
        bool id = false;
        for (int k = 1; k <= 11 && nextfield(rest, d, field); ++k) {
            if (k == 1) {
                newest(c).id = Text(field);
                keepreplacement(c, r, Text(field), rnd, others);
                id = true;
            } else if (k == 2) {
                splitname(c, field, c.nstudents);
            } else {
                newest(c).*supp[k - 3] = Text(field);
            }
        }
        // A line without any field (no quote at all in the quoted layouts) has an empty ID,
        // which must be unique like any other.
        if (!id) {
            keepreplacement(c, r, Text(), rnd, others);
        }
        return FileFailure{};
    });
    out.replaced = std::move(r.replaced);
    return out;
}

ImportResult importroster(ClassRec& c, const std::string& path, Integer layout,
                          const RandomSource& rnd)
{
    // The whole file first: its lines tell how many students to make room for, so that a large
    // roster is not moved again and again as it grows.
    ImportText t = readimportfile(path, importstopped);
    if (t.failure.code != 0 && t.failure.code != errforeignletter) {
        ImportResult r;
        r.failure = t.failure;
        r.opened = t.opened && !t.read;  // a file refused whole has nothing added to tell of
        return r;
    }
    const std::string& bytes = t.text;
    std::size_t lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++lines;
        }
    }
    c.students.reserve(static_cast<std::size_t>(std::max<int>(c.nstudents, 0)) + 1 +
                       std::min<std::size_t>(lines, 32767));
    // The reader meets a line with a letter the class lacks as a failed read, so the students
    // before it stay as for any failure.
    MemorySource mem(bytes, t.failure);
    LineReader in(mem);
    return delimitedlayout(layout) ? importdelim(c, in, layout, rnd) : importfixed(c, in, rnd);
}

}  // namespace tw
