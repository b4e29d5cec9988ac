#include "core/classfile.h"

#include <cstring>
#include <exception>
#include <limits>

#include <QString>

#include "core/classscope.h"
#include "core/convert.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/scheme.h"
#include "core/sorting.h"
#include "core/text.h"
#include "platform/busy.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

// ---- decoding ---------------------------------------------------------------------------------
// Every read is checked against the bytes left, so a damaged or hostile file ends in a file
// error instead of a crash or a huge allocation.

constexpr int errpastend = 62;  // "Input past end of file"
constexpr int errsubscript = 9;  // "Subscript out of range"
constexpr int errmemory = 7;     // "Out of memory"
constexpr int erroverflow = 6;   // "Overflow": a date no calendar day can have

// Entries that the reader makes up (below an array's lower bound, or padding short arrays to the
// counts) take memory without taking file bytes. Far above any real class; a file that asks
// for more is damaged.
constexpr std::size_t madeupmax = std::size_t(1) << 22;

[[noreturn]] void fail(int code)
{
    throw FileFailure{code, errordescription(code)};
}

class Reader {
public:
    explicit Reader(std::string_view b) : p_(b.data()), end_(b.data() + b.size()) {}

    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

    // Accounts for n entries that are not in the file.
    void makeup(std::size_t n)
    {
        madeup_ += n;
        if (madeup_ > madeupmax) {
            fail(errmemory);
        }
    }

    const char* take(std::size_t n)
    {
        if (n > left()) {
            fail(errpastend);
        }
        const char* at = p_;
        p_ += n;
        return at;
    }
    unsigned u16()
    {
        auto b = reinterpret_cast<const unsigned char*>(take(2));
        return b[0] | (b[1] << 8);
    }
    Integer i16() { return static_cast<Integer>(u16()); }
    std::uint32_t u32()
    {
        auto b = reinterpret_cast<const unsigned char*>(take(4));
        return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64()
    {
        auto b = reinterpret_cast<const unsigned char*>(take(8));
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) {
            v = (v << 8) | b[i];
        }
        return v;
    }
    Currency cur() { return Currency::fromRaw(static_cast<std::int64_t>(u64())); }
    Single sgl()
    {
        std::uint32_t u = u32();
        Single f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    Date dbl()
    {
        std::uint64_t u = u64();
        Date d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    Text text()
    {
        unsigned n = u16();
        return Text(take(n), n);
    }
    Text fixed(std::size_t n) { return Text(take(n), n); }

    // A dynamic array: descriptor, then the entries. Entries are placed at their own indices
    // (0-based in memory); missing low entries take `fill`. Each entry needs at least
    // `minsize` bytes, which bounds the count before anything is allocated.
    template <class T, class F>
    std::vector<T> array(std::size_t minsize, const T& fill, F entry)
    {
        unsigned dims = u16();
        if (dims == 0) {
            return {};
        }
        if (dims > 1) {
            fail(errsubscript);  // never written by the program
        }
        std::uint32_t count = u32();
        std::int32_t lower = i32();
        if (count == 0) {
            return {};
        }
        if (count > left() / minsize) {
            fail(errpastend);
        }
        // Indices are 16-bit everywhere in the program.
        std::int64_t upper = std::int64_t(lower) + count - 1;
        if (upper > std::numeric_limits<Integer>::max() || upper < 0) {
            fail(errsubscript);
        }
        std::vector<T> v;
        makeup(static_cast<std::size_t>(std::max<std::int64_t>(lower, 0)));
        v.reserve(static_cast<std::size_t>(upper) + 1);
        v.resize(static_cast<std::size_t>(std::max<std::int64_t>(lower, 0)), fill);
        for (std::int64_t k = lower; k <= upper; ++k) {
            if (k >= 0) {
                v.push_back(entry());
            } else {
                entry();  // below index 0: read and dropped
            }
        }
        return v;
    }

    std::vector<Text> texts() { return array<Text>(2, Text(), [&] { return text(); }); }
    std::vector<Integer> ints() { return array<Integer>(2, Integer(0), [&] { return i16(); }); }
    std::vector<Text> fixeds(std::size_t n)
    {
        return array<Text>(n, Text(n, ' '), [&] { return fixed(n); });
    }

private:
    const char* p_;
    const char* end_;
    std::size_t madeup_ = 0;
};

Integer count(Reader& r)
{
    Integer n = r.i16();
    if (n < 0) {
        fail(errsubscript);
    }
    return n;
}

void readheader(Reader& r, ClassHeaderRec& h)
{
    h.formattag = r.fixed(3);
    for (Currency& v : h.lettervalues) {
        v = r.cur();
    }
    for (auto& set : h.roundvalues) {
        for (Single& v : set) {
            v = r.sgl();
        }
    }
    h.roundset = r.i16();
    h.finalmode = r.i16();
    h.reserved1h = r.i16();
    h.skipround = r.i16();
    h.oldpercents = r.text();
    h.reserved2h = r.array<Raw8>(8, Raw8{}, [&] {
        Raw8 e;
        std::memcpy(e.data(), r.take(8), 8);
        return e;
    });
    h.weightsnapshot = r.text();
    h.nstudents = count(r);
    h.ntitles = count(r);
    h.ndays = count(r);
    h.nperiods = count(r);
    h.ncharts = count(r);
    h.chartseats = r.ints();
    h.chartrows = r.ints();
    h.school = r.text();
    h.passflag = r.i16();
    for (Text* t : {&h.teacher, &h.termstart, &h.termend, &h.timeperiod, &h.reserved3h,
                    &h.password, &h.reserved4h, &h.description, &h.room}) {
        *t = r.text();
    }
    for (Text& t : h.customcats) {
        t = r.text();
    }
    h.maxlastlen = r.i16();
    h.maxfirstlen = r.i16();
    h.reserved5h = r.texts();
    h.reserved6h = r.text();
}

void readtitle(Reader& r, GradeTitleRec& t)
{
    t.title = r.text();
    t.code = r.text();
    t.weight = r.cur();
    t.maxscore = r.i16();
    for (Text* s : {&t.dropyn, &t.itemdate, &t.lowpass, &t.reserved1, &t.itemtype, &t.reserved2,
                    &t.countin, &t.reserved3}) {
        *s = r.text();
    }
    t.reserved4 = r.texts();
    t.reserved5 = r.text();
}

// Arrays shorter than the class's counts are padded with their "no data" values, so code that
// indexes them by the counts never reads past their end. An array for a count of 0 stays as it
// was read, never dimensioned or not, so that the class saves back to the same bytes.
template <class T>
void pad(Reader& r, std::vector<T>& v, int count, const T& value, const T& zero)
{
    if (count <= 0) {
        return;
    }
    std::size_t want = static_cast<std::size_t>(count) + 1;
    if (v.size() < want) {
        r.makeup(want - v.size());
        if (v.empty()) {
            v.push_back(zero);
        }
        v.resize(want, value);
    }
}

void readstudent(Reader& r, StudentRec& s)
{
    s.seatrow = r.ints();
    s.seatcol = r.ints();
    s.city = r.text();
    s.state = r.text();
    s.zip = r.text();
    s.absences = r.fixeds(5);
    s.firstname = r.text();
    s.periodcounts = r.texts();
    s.grades = r.texts();
    for (Text* t : {&s.workphone, &s.lastname, &s.id, &s.parent, &s.phone}) {
        *t = r.text();
    }
    s.lates = r.texts();
    s.address = r.text();
    s.birthdate = r.text();
    s.dailycodes = r.fixeds(1);
    s.comment = r.text();
    s.email = r.text();
    s.reserved1 = r.texts();
    s.reserved2 = r.text();
    for (Text& t : s.reserved3) {
        t = r.text();
    }
}

void padstudent(Reader& r, StudentRec& s, const ClassHeaderRec& h)
{
    pad(r, s.grades, h.ntitles, nomark, Text());
    pad(r, s.dailycodes, h.ndays, nodaycode, nodaycode);
    pad(r, s.absences, h.nperiods, noabsences, Text(5, ' '));
    pad(r, s.lates, h.nperiods, nolates, Text());
    pad(r, s.periodcounts, h.nperiods, noperiodcounts, Text());
    pad(r, s.seatrow, h.ncharts, noseat, Integer(0));
    pad(r, s.seatcol, h.ncharts, noseat, Integer(0));
}

// Sections 2 to 5, after the header.
void readbody(Reader& r, ClassRec& c)
{
    // Each record takes at least this many bytes: a count beyond what is left is damage.
    auto check = [&](int n, std::size_t minsize) {
        if (static_cast<std::size_t>(n) > r.left() / minsize) {
            fail(errpastend);
        }
    };
    c.titles.clear();
    c.days.clear();
    c.periods.clear();
    if (c.ntitles > 0) {
        check(c.ntitles, 2 * 11 + 8 + 2 + 2);
        c.titles.resize(static_cast<std::size_t>(c.ntitles) + 1);
        for (int i = 1; i <= c.ntitles; ++i) {
            readtitle(r, c.titles[i]);
        }
    }
    if (c.ndays > 0) {
        check(c.ndays, 8 + 1 + 2);
        c.days.resize(static_cast<std::size_t>(c.ndays) + 1);
        for (int i = 1; i <= c.ndays; ++i) {
            AttDayRec& d = c.days[i];
            d.daydate = r.dbl();
            if (!validdate(d.daydate)) {
                fail(erroverflow);
            }
            d.mark = r.fixed(1);
            d.reserved1 = r.text();
        }
    }
    if (c.nperiods > 0) {
        check(c.nperiods, 2 * 4 + 4);
        c.periods.resize(static_cast<std::size_t>(c.nperiods) + 1);
        for (int i = 1; i <= c.nperiods; ++i) {
            AttPeriodRec& p = c.periods[i];
            p.title = r.text();
            p.code = r.text();
            p.kind = r.i16();
            p.seq = r.i16();
            p.startdate = r.text();
            p.enddate = r.text();
        }
    }
    // Eight arrays and 40 texts, every one of them possibly empty.
    check(c.nstudents, 2 * 8 + 2 * 40);
    c.students.clear();
    c.students.resize(static_cast<std::size_t>(c.nstudents) + 1);  // each one a student of its own
    for (int i = 1; i <= c.nstudents; ++i) {
        readstudent(r, c.students[i]);
        padstudent(r, c.students[i], c);
    }
}

// ---- encoding -------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(std::string& out) : o_(out) {}

    void u16(unsigned v)
    {
        o_ += static_cast<char>(v & 0xFF);
        o_ += static_cast<char>((v >> 8) & 0xFF);
    }
    void i16(Integer v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v)
    {
        char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        o_.append(b, 4);
    }
    void u64(std::uint64_t v)
    {
        char b[8];
        for (int i = 0; i < 8; ++i) {
            b[i] = static_cast<char>(v >> (8 * i));
        }
        o_.append(b, 8);
    }
    void cur(Currency v) { u64(static_cast<std::uint64_t>(v.raw())); }
    void sgl(Single f)
    {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        u32(u);
    }
    void dbl(Date d)
    {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        u64(u);
    }
    // A text longer than a 16-bit count can hold is cut, and where it stood is kept: the save
    // refuses such a class rather than store the cut text.
    void text(const Text& s)
    {
        if (s.size() > maxtextbytes && toolong.section == 0) {
            toolong = at;
        }
        std::size_t n = std::min(s.size(), maxtextbytes);
        u16(static_cast<unsigned>(n));
        o_.append(s.data(), n);
    }
    void fixed(const Text& s, std::size_t n)
    {
        std::size_t k = std::min(s.size(), n);
        o_.append(s.data(), k);
        o_.append(n - k, ' ');
    }
    template <class T, class F>
    void array(const std::vector<T>& v, F each)
    {
        if (v.empty()) {
            u16(0);
            return;
        }
        u16(1);
        u32(static_cast<std::uint32_t>(v.size()));
        u32(0);
        for (const T& e : v) {
            each(e);
        }
    }
    void texts(const std::vector<Text>& v) { array(v, [&](const Text& t) { text(t); }); }
    void ints(const std::vector<Integer>& v) { array(v, [&](Integer i) { i16(i); }); }
    void fixeds(const std::vector<Text>& v, std::size_t n)
    {
        array(v, [&](const Text& t) { fixed(t, n); });
    }

    TooLong at{1, 0};  // the record being written
    TooLong toolong;   // the first text that did not fit

private:
    std::string& o_;
};

void showfileerror(const FileFailure& f)
{
    fileerrorbox(QString::fromStdString(f.description));
}

// A save that failed: the class stays changed, and the teacher is told why.
void failsave(ClassRec& c, const FileFailure& f, const std::string& note = std::string())
{
    c.changed = -1;
    fileerror = static_cast<Integer>(f.code);
    fileerrorbox(QString::fromStdString(f.description + (f.code == 70 ? ". Disk may be write protected" : "") + note));
}

// A failed open leaves the slot as clearclass made it, apart from the owner's mark.
void failopen(ClassRec& c)
{
    Integer inuse = c.inuse;
    c = ClassRec{};
    c.inuse = inuse;
}

template <class T>
const T& entryor(const std::vector<T>& v, int i, const T& missing)
{
    return i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : missing;
}

}  // namespace

std::string encodeclass(const ClassRec& c, TooLong* toolong)
{
    std::string out;
    // Roughly the size of the previous file keeps reallocation away for large classes.
    std::size_t perstudent = 200 + 6 * static_cast<std::size_t>(std::max<int>(c.ntitles, 0)) +
                             static_cast<std::size_t>(std::max<int>(c.ndays, 0));
    out.reserve(1024 + 64 * static_cast<std::size_t>(std::max<int>(c.ntitles, 0)) +
                perstudent * static_cast<std::size_t>(std::max<int>(c.nstudents, 0)));
    Writer w(out);
    // Section 1.
    w.fixed(c.formattag, 3);
    for (Currency v : c.lettervalues) {
        w.cur(v);
    }
    for (const auto& set : c.roundvalues) {
        for (Single v : set) {
            w.sgl(v);
        }
    }
    w.i16(c.roundset);
    w.i16(c.finalmode);
    w.i16(c.reserved1h);
    w.i16(c.skipround);
    w.text(c.oldpercents);
    w.array(c.reserved2h, [&](const Raw8& e) { out.append(reinterpret_cast<const char*>(e.data()), 8); });
    w.text(c.weightsnapshot);
    w.i16(c.nstudents);
    w.i16(c.ntitles);
    w.i16(c.ndays);
    w.i16(c.nperiods);
    w.i16(c.ncharts);
    w.ints(c.chartseats);
    w.ints(c.chartrows);
    w.text(c.school);
    w.i16(c.passflag);
    for (const Text* t : {&c.teacher, &c.termstart, &c.termend, &c.timeperiod, &c.reserved3h,
                          &c.password, &c.reserved4h, &c.description, &c.room}) {
        w.text(*t);
    }
    for (const Text& t : c.customcats) {
        w.text(t);
    }
    w.i16(c.maxlastlen);
    w.i16(c.maxfirstlen);
    w.texts(c.reserved5h);
    w.text(c.reserved6h);
    // Section 2.
    // A record missing from memory is written empty, so the file always holds as many
    // records as its counts say and stays readable.
    const GradeTitleRec notitle;
    for (int i = 1; i <= c.ntitles; ++i) {
        const GradeTitleRec& t = entryor(c.titles, i, notitle);
        w.at = {2, i};
        w.text(t.title);
        w.text(t.code);
        w.cur(t.weight);
        w.i16(t.maxscore);
        for (const Text* s : {&t.dropyn, &t.itemdate, &t.lowpass, &t.reserved1, &t.itemtype,
                              &t.reserved2, &t.countin, &t.reserved3}) {
            w.text(*s);
        }
        w.texts(t.reserved4);
        w.text(t.reserved5);
    }
    // Section 3.
    const AttDayRec noday;
    for (int i = 1; i <= c.ndays; ++i) {
        const AttDayRec& d = entryor(c.days, i, noday);
        w.at = {3, i};
        w.dbl(d.daydate);
        w.fixed(d.mark, 1);
        w.text(d.reserved1);
    }
    // Section 4.
    const AttPeriodRec noperiod;
    for (int i = 1; i <= c.nperiods; ++i) {
        const AttPeriodRec& p = entryor(c.periods, i, noperiod);
        w.at = {4, i};
        w.text(p.title);
        w.text(p.code);
        w.i16(p.kind);
        w.i16(p.seq);
        w.text(p.startdate);
        w.text(p.enddate);
    }
    // Section 5.
    const StudentRec nostudent = newstudent(c);
    for (int i = 1; i <= c.nstudents; ++i) {
        const StudentRec& s = entryor(c.students, i, nostudent);
        w.at = {5, i};
        w.ints(s.seatrow);
        w.ints(s.seatcol);
        w.text(s.city);
        w.text(s.state);
        w.text(s.zip);
        w.fixeds(s.absences, 5);
        w.text(s.firstname);
        w.texts(s.periodcounts);
        w.texts(s.grades);
        for (const Text* t : {&s.workphone, &s.lastname, &s.id, &s.parent, &s.phone}) {
            w.text(*t);
        }
        w.texts(s.lates);
        w.text(s.address);
        w.text(s.birthdate);
        w.fixeds(s.dailycodes, 1);
        w.text(s.comment);
        w.text(s.email);
        w.texts(s.reserved1);
        w.text(s.reserved2);
        for (const Text& t : s.reserved3) {
            w.text(t);
        }
    }
    if (toolong) {
        *toolong = w.toolong;
    }
    return out;
}

std::string toolongmessage(const ClassRec& c, const TooLong& where)
{
    // A name may itself be the long text: only its start is shown.
    auto shown = [](std::string_view t) {
        t = trim(t);
        return t.size() > 40 ? std::string(t.substr(0, 40)) + "..." : std::string(t);
    };
    const auto i = static_cast<std::size_t>(where.index);
    std::string what = "the class information";
    if (where.section == 2 && i < c.titles.size()) {
        what = "the grade title \"" + shown(c.titles[i].title) + "\"";
    } else if (where.section == 3) {
        what = "attendance day " + std::to_string(where.index);
    } else if (where.section == 4 && i < c.periods.size()) {
        what = "the attendance period \"" + shown(c.periods[i].title) + "\"";
    } else if (where.section == 5 && i < c.students.size()) {
        const StudentRec& s = c.students[i];
        what = "the student " + shown(s.lastname) + ", " + shown(s.firstname);
    }
    return "A text of " + what + " is longer than 65,535 characters, more than a class file can "
           "keep. The class was not saved and its file was left as it was; shorten the text and "
           "save again.";
}

void decodeclass(std::string_view bytes, ClassRec& c)
{
    Reader r(bytes);
    readheader(r, c);
    readbody(r, c);
}

// Whatever the bytes, nothing thrown (memory running out, a throwing conversion) leaves the
// reader: the open fails with a file error instead.
void readclass()
try {
    ClassRec& c = workclass();
    opcode = 10;
    classvalues();
    busycursor(true);

    std::string bytes;
    FileFailure f = readwholefile(c.filepath, bytes, maxclassbytes);
    // A missing file in an existing folder reads as an empty file: its tag matches nothing.
    if (f.code == 53) {
        f = {};
    }
    if (f.code == errnotregular || f.code == errtoolarge) {
        busycursor(false);
        failopen(c);
        MsgBox(f.code == errtoolarge ? msgtoolarge : msgnotregular, mb::Critical, noteteacher);
        return;
    }
    if (f.code != 0) {
        busycursor(false);
        showfileerror(f);
        if (f.code == 76) {
            dirfile = apppath;
        }
        failopen(c);
        return;
    }
    removeleftovertemp(c.filepath);  // of an earlier save of this file that was interrupted
    std::string_view tag = std::string_view(bytes).substr(0, 3);
    if (tag == "tk5" || tag == "tk7") {
        busycursor(false);
        convertold(tag == "tk5" ? 5 : 7, bytes);
        return;
    }
    if (tag != "tk8") {
        busycursor(false);
        failopen(c);
        MsgBox(msgnotrecognized, mb::Critical, noteteacher);
        return;
    }

    Reader r(bytes);
    try {
        readheader(r, c);
    } catch (const FileFailure& e) {
        busycursor(false);
        showfileerror(e);
        failopen(c);
        return;
    }
    if (!trim(c.password).empty() || c.passflag == 1) {
        opcode = 20;
        busycursor(false);
        if (hooks.passwordportal) {
            hooks.passwordportal();
        }
        if (opcode == 20) {
            failopen(c);
            return;
        }
        busycursor(true);
    }
    try {
        readbody(r, c);
    } catch (const FileFailure& e) {
        busycursor(false);
        showfileerror(e);
        failopen(c);
        return;
    }
    busycursor(false);

    if (hooks.setmenus) {
        hooks.setmenus(true);
    }
    classcutoffs();
    c.changed = 0;
    if (c.roundset == 4) {
        c.roundset = 0;
    }
    // A snapshot that cannot be parsed leaves the class without a scheme rather than unopenable.
    if (parsesnapshot() && hooks.enableschememenus) {
        hooks.enableschememenus(workslot());
    }
    afterload();
    sortstudents();
} catch (const std::exception&) {
    busycursor(false);
    showfileerror(FileFailure{errmemory, errordescription(errmemory)});
    failopen(workclass());
}

std::string backupname(const std::string& filepath)
{
    std::string stem = filepath.substr(0, filepath.size() >= 3 ? filepath.size() - 3 : 0);
    std::string name = stem + "old";
    // Any name in use is taken, a link to nowhere too.
    for (int k = 6; fileid(name); ++k) {
        name = stem + (k < 10 ? "ol" : "o") + std::to_string(k);
    }
    return name;
}

namespace {

// Whether the file at `path` is of an older layout, by its tag.
bool olderlayoutfile(const std::string& path)
{
    std::string bytes;
    if (readwholefile(path, bytes, maxclassbytes).code != 0) {
        return false;
    }
    const std::string_view tag = std::string_view(bytes).substr(0, 3);
    return tag == "tk5" || tag == "tk7";
}

// Whether `backup` holds the file `path`: a second name of it, or a whole copy of it (not a link,
// which would follow the name to the new file).
bool samefile(const std::string& backup, const std::string& path)
{
    if (!plainfile(backup)) {
        return false;
    }
    if (fileid(backup) == fileid(path)) {
        return true;
    }
    std::string kept, bytes;
    return readwholefile(backup, kept, maxclassbytes).code == 0 &&
           readwholefile(path, bytes, maxclassbytes).code == 0 && kept == bytes;
}

// Keeps the older-layout file `target` under its backup name (NAME.old, or the next free name
// after the notice) before the new file takes its name. `made` names the backup this save made,
// if it made one.
FileFailure keepolderfile(const std::string& target, std::string& backup, FileId& made)
{
    const std::string first = target.substr(0, target.size() >= 3 ? target.size() - 3 : 0) + "old";
    if (samefile(first, target)) {
        // The backup a save stopped before the new file took the name left: kept as it is.
        backup = first;
        return {};
    }
    FileFailure f;
    for (int tries = 0; tries < 8; ++tries) {
        const std::string name = backupname(target);
        if (name != first) {
            MsgBox(QString::fromStdString("A file with the name " + first +
                                          " exists. The backup of the pre-converted file will "
                                          "therefore be saved as " + name),
                   mb::OKOnly, noteteacher);
        }
        f = keepbackup(target, name);
        if (f.code == 0) {
            backup = name;
            made = fileid(name);
            return f;
        }
        if (f.code != 58) {
            break;  // not a name taken meanwhile
        }
    }
    return f;
}

}  // namespace

void saveclass()
{
    ClassRec& c = workclass();
    busycursor(true);
    // The whole file is made first: a class it cannot hold is refused before the old file is
    // touched (no backup, no write).
    const Text oldtag = c.formattag;
    c.formattag = "tk8";
    TooLong toolong;
    const std::string bytes = encodeclass(c, &toolong);
    if (toolong.section != 0) {
        c.formattag = oldtag;  // the next save still keeps the older-layout file as a backup
        busycursor(false);
        failsave(c, {errlongtext, fromclass(toolongmessage(c, toolong)).toStdString()});
        return;
    }
    if (c.skipround == 0 && c.roundset == 4 && c.setwarned == 0) {
        // The file keeps the working set's values but the reader goes back to set 0 with them.
        c.setwarned = -1;
        MsgBox(QString::fromLatin1(msgworkingset), mb::OKOnly | mb::Information, noteteacher);
    }
    // The new file is written whole beside the old one; the old one gets its backup name as a
    // second name (or a copy), and only then the new file takes the class's name in one step, so
    // the name always holds the old file or the new one. An older-layout file is kept whole as the
    // backup, so a read-only one is converted too (the new file keeps its mode); a file of the
    // current layout is replaced only where it may be written.
    const bool older = oldtag == "tk5" || oldtag == "tk7";
    auto failed = [&](const FileFailure& f) {
        c.formattag = oldtag;  // nothing was replaced: the next save still keeps a backup
        busycursor(false);
        failsave(c, f);
    };
    ReplacingFile file;
    FileFailure f = c.filepath.empty()
                        ? FileFailure{52, errordescription(52)}
                        : file.open(c.filepath, older && olderlayoutfile(c.filepath) ? Replace::anymode
                                                                                     : Replace::writable);
    if (f.code == 0) {
        f = file.write(bytes);
    }
    if (f.code == 0) {
        f = file.finish();
    }
    if (f.code != 0) {
        failed(f);
        return;
    }
    // The file it replaces (a link's own file) keeps its backup beside it.
    const std::string target = file.target();
    const FileId oldfile = fileid(target);
    std::string backup;
    FileId made;
    if (older && oldfile) {
        f = keepolderfile(target, backup, made);
        if (f.code != 0) {
            failed(f);  // the older file is not replaced without its backup
            return;
        }
    }
    f = file.commit();
    if (f.code != 0) {
        // The old file still has its name: a backup this save made of it is not needed.
        if (made && fileid(target) == oldfile) {
            removeifstill(backup, made);
        }
        failed(f);
        return;
    }
    busycursor(false);
    if (hooks.enablesave) {
        hooks.enablesave(workslot());
    }
}

}  // namespace tw
