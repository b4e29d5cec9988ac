#include "core/convert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#include "core/classscope.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/sorting.h"
#include "core/types.h"
#include "platform/busy.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"

namespace tw {

namespace {

constexpr int errpastend = 62;   // "Input past end of file"
constexpr int errsubscript = 9;  // "Subscript out of range"
constexpr int errmemory = 7;     // "Out of memory"
constexpr int erroverflow = 6;   // "Overflow": a date no calendar day can have

// Entries the reader makes up without file bytes behind them (below an array's lower bound,
// short arrays padded to the counts, the per-period arrays the older layout lacks). Far above
// any real class; a file that asks for more is damaged.
constexpr std::size_t madeupmax = std::size_t(1) << 22;

// The smallest record of each kind, which bounds a count before anything is allocated.
constexpr std::size_t minstudent7 = 180 + 2 + 4 * 2 + 4 * 2;  // marks, four arrays, four texts
constexpr std::size_t minstudent5 = 180 + 2 + 4 * 2 + 2 * 2;
constexpr std::size_t mintitle = 80 + 2 + 2 + 2 + 8 + 2;
constexpr std::size_t minday = 8 + 1 + 2;
constexpr std::size_t periodsize = 50 + 5 + 2 + 2 + 10 + 10;

[[noreturn]] void fail(int code)
{
    throw FileFailure{code, errordescription(code)};
}

// Every read is checked against the bytes left.
class Reader {
public:
    Reader(std::string_view b, std::size_t at) : b_(b), at_(at)
    {
        if (at > b.size()) {
            fail(errpastend);
        }
    }

    std::size_t pos() const { return at_; }
    std::size_t left() const { return b_.size() - at_; }

    void makeup(std::size_t n)
    {
        if (n > madeupmax - madeup_) {
            fail(errmemory);
        }
        madeup_ += n;
    }

    std::string_view take(std::size_t n)
    {
        if (n > left()) {
            fail(errpastend);
        }
        std::string_view s = b_.substr(at_, n);
        at_ += n;
        return s;
    }
    std::uint64_t uint(int n)
    {
        std::string_view s = take(static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i) {
            v = (v << 8) | static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
        }
        return v;
    }
    unsigned u16() { return static_cast<unsigned>(uint(2)); }
    Integer i16() { return static_cast<Integer>(u16()); }
    Currency cur() { return Currency::fromRaw(static_cast<std::int64_t>(uint(8))); }
    Date dbl()
    {
        std::uint64_t u = uint(8);
        Date d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    Text text()
    {
        unsigned n = u16();
        return Text(take(n));
    }
    Text fixed(std::size_t n) { return Text(take(n)); }

    // A dynamic array, its entries placed at their own indices (0-based in memory; missing low
    // entries take `fill`, entries below 0 are read and dropped). `lower` receives the lower
    // bound of the file's array.
    template <class T, class F>
    std::vector<T> array(std::size_t minsize, const T& fill, F entry, std::int64_t* lower = nullptr)
    {
        if (lower) {
            *lower = 0;
        }
        unsigned dims = u16();
        if (dims == 0) {
            return {};
        }
        if (dims > 1) {
            fail(errsubscript);  // the older versions wrote none
        }
        auto count = static_cast<std::uint32_t>(uint(4));
        auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(uint(4)));
        if (lower) {
            *lower = low;
        }
        if (count == 0) {
            return {};
        }
        if (count > left() / minsize) {
            fail(errpastend);
        }
        std::int64_t upper = std::int64_t(low) + count - 1;
        if (upper > std::numeric_limits<Integer>::max() || upper < 0) {
            fail(errsubscript);
        }
        const auto below = static_cast<std::size_t>(std::max<std::int64_t>(low, 0));
        makeup(below);
        std::vector<T> v;
        v.reserve(static_cast<std::size_t>(upper) + 1);
        v.resize(below, fill);
        for (std::int64_t k = low; k <= upper; ++k) {
            if (k >= 0) {
                v.push_back(entry());
            } else {
                entry();
            }
        }
        return v;
    }

    std::vector<Integer> ints() { return array<Integer>(2, Integer(0), [&] { return i16(); }); }
    std::vector<Text> fixeds(std::size_t n)
    {
        return array<Text>(n, Text(n, ' '), [&] { return fixed(n); });
    }

private:
    std::string_view b_;
    std::size_t at_;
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

// Bounds a record count by the bytes left before any record is made.
void checkcount(const Reader& r, int n, std::size_t minsize)
{
    if (static_cast<std::size_t>(n) > r.left() / minsize) {
        fail(errpastend);
    }
}

// Pads an array shorter than the class's count with its no-data value (entry 0: `zero`), so
// code that indexes it by the counts never reads past its end; longer arrays stay as read.
template <class T>
void pad(Reader& r, std::vector<T>& v, int n, const T& value, const T& zero)
{
    if (n <= 0) {
        return;
    }
    const std::size_t want = static_cast<std::size_t>(n) + 1;
    if (v.size() < want) {
        r.makeup(want - v.size());
        if (v.empty()) {
            v.push_back(zero);
        }
        v.resize(want, value);
    }
}

void readstudent(Reader& r, int version, const ClassHeaderRec& h, StudentRec& s)
{
    for (auto [field, width] : {std::pair{&s.lastname, 12}, {&s.firstname, 10}, {&s.id, 9},
                                {&s.parent, 30}, {&s.phone, 14}, {&s.workphone, 14},
                                {&s.address, 50}, {&s.city, 15}, {&s.state, 2}, {&s.zip, 10},
                                {&s.birthdate, 14}}) {
        *field = r.fixed(static_cast<std::size_t>(width));
    }
    // Marks: one per grade title from index 1 on; entry 0 is not carried over.
    const std::size_t w = version == 5 ? 3 : 5;
    std::int64_t lower = 0;
    std::vector<Text> marks = r.array<Text>(w, Text(w, ' '), [&] { return r.fixed(w); }, &lower);
    if (h.ntitles > 0) {
        if (lower > 1 || marks.size() < static_cast<std::size_t>(h.ntitles) + 1) {
            fail(errsubscript);
        }
        s.grades.assign(static_cast<std::size_t>(h.ntitles) + 1, Text());
        for (int t = 1; t <= h.ntitles; ++t) {
            s.grades[static_cast<std::size_t>(t)] = std::move(marks[static_cast<std::size_t>(t)]);
        }
    }
    // With no grade titles the student gets no marks array.
    s.dailycodes = r.fixeds(1);
    s.absences = r.fixeds(5);
    s.seatrow = r.ints();
    s.seatcol = r.ints();
    s.comment = r.text();
    s.email = r.text();
    if (version == 7) {
        r.text();  // two texts the older version never used
        r.text();
    }
}

void readtitle(Reader& r, GradeTitleRec& t)
{
    t.title = r.fixed(50);
    t.code = r.fixed(5);
    t.weight = r.cur();
    t.maxscore = r.i16();
    t.dropyn = r.fixed(1);
    t.itemdate = r.fixed(10);
    t.lowpass = r.fixed(4);
    t.reserved1 = r.text();
    t.itemtype = r.fixed(2);
    t.reserved2 = r.fixed(2);
    t.countin = r.fixed(8);
    t.reserved3 = r.text();
}

void showfileerror(const std::string& description)
{
    fileerrorbox(QString::fromStdString(description));
}

// A failed conversion leaves the slot as clearclass made it, apart from the owner's mark.
void failopen(ClassRec& c)
{
    Integer inuse = c.inuse;
    c = ClassRec{};
    c.inuse = inuse;
}

// The integer value of an older setting; a text that is not a number counts as not set.
int oldsetting(const char* app, const char* section, const char* key)
{
    bool ok = false;
    double v = GetSetting(QString::fromLatin1(app), QString::fromLatin1(section),
                          QString::fromLatin1(key), QStringLiteral("0"))
                   .trimmed()
                   .toDouble(&ok);
    if (!ok || !(v > -32768.5 && v < 32767.5)) {
        return 0;
    }
    return static_cast<int>(roundeven(v));
}

// The first `n` bytes of a side file. False (after the side file's message) when it cannot
// be read or is shorter than its records.
bool readside(const std::string& path, std::size_t n, std::string& out)
{
    QFile f(QString::fromStdString(path));
    bool ok = QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly);
    if (ok) {
        QByteArray b = f.read(static_cast<qint64>(n));
        ok = static_cast<std::size_t>(b.size()) == n;
        out.assign(b.constData(), static_cast<std::size_t>(b.size()));
    }
    if (!ok) {
        MsgBox(QStringLiteral("File Error"), mb::Exclamation, QStringLiteral("FILE ERROR Portal"));
    }
    return ok;
}

std::int64_t rawat(const std::string& b, std::size_t at)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return static_cast<std::int64_t>(v);
}

}  // namespace

std::size_t decodeoldheader(std::string_view bytes, int version, ClassHeaderRec& h)
{
    Reader r(bytes, 0);
    h.formattag = r.fixed(3);
    h.password = r.fixed(10);
    h.nstudents = count(r);
    h.ntitles = count(r);
    h.ndays = count(r);
    h.nperiods = count(r);
    h.ncharts = count(r);
    h.chartrows = r.ints();  // the older layout has the rows first
    h.chartseats = r.ints();
    h.passflag = r.i16();
    h.teacher = r.fixed(20);
    h.termstart = r.fixed(15);
    h.termend = r.fixed(15);
    h.timeperiod = r.fixed(15);
    h.description = r.fixed(30);
    h.room = r.fixed(6);
    h.oldpercents = r.text();
    if (version == 7) {
        h.reserved2h = r.array<Raw8>(8, Raw8{}, [&] {
            Raw8 e;
            std::string_view s = r.take(8);
            std::memcpy(e.data(), s.data(), 8);
            return e;
        });
        h.weightsnapshot = r.text();
    }
    return r.pos();
}

void decodeoldbody(std::string_view bytes, std::size_t at, int version, ClassRec& c)
{
    Reader r(bytes, at);
    checkcount(r, c.nstudents, version == 5 ? minstudent5 : minstudent7);
    c.students.clear();
    c.students.resize(static_cast<std::size_t>(c.nstudents) + 1);  // each one a student of its own
    for (int k = 1; k <= c.nstudents; ++k) {
        StudentRec& s = c.students[static_cast<std::size_t>(k)];
        readstudent(r, version, c, s);
        c.maxlastlen = std::max<Integer>(c.maxlastlen, static_cast<Integer>(s.lastname.size()));
        c.maxfirstlen = std::max<Integer>(c.maxfirstlen, static_cast<Integer>(s.firstname.size()));
    }
    c.titles.clear();
    c.days.clear();
    c.periods.clear();
    if (c.ntitles > 0) {
        checkcount(r, c.ntitles, mintitle);
        c.titles.resize(static_cast<std::size_t>(c.ntitles) + 1);
        for (int i = 1; i <= c.ntitles; ++i) {
            readtitle(r, c.titles[static_cast<std::size_t>(i)]);
        }
    }
    if (c.ndays > 0) {
        checkcount(r, c.ndays, minday);
        c.days.resize(static_cast<std::size_t>(c.ndays) + 1);
        for (int i = 1; i <= c.ndays; ++i) {
            AttDayRec& d = c.days[static_cast<std::size_t>(i)];
            d.daydate = r.dbl();
            if (!validdate(d.daydate)) {
                fail(erroverflow);
            }
            d.mark = r.fixed(1);
            d.reserved1 = r.text();
        }
    }
    if (c.nperiods > 0) {
        checkcount(r, c.nperiods, periodsize);
        c.periods.resize(static_cast<std::size_t>(c.nperiods) + 1);
        for (int i = 1; i <= c.nperiods; ++i) {
            AttPeriodRec& p = c.periods[static_cast<std::size_t>(i)];
            p.title = r.fixed(50);
            p.code = r.fixed(5);
            p.kind = r.i16();
            p.seq = r.i16();
            p.startdate = r.fixed(10);
            p.enddate = r.fixed(10);
        }
    }

    // What the older layout lacks, and short arrays brought up to the counts.
    const auto nperiods = static_cast<std::size_t>(c.nperiods);
    for (std::size_t k = 1; k < c.students.size(); ++k) {
        StudentRec& s = c.students[k];
        pad(r, s.dailycodes, c.ndays, nodaycode, nodaycode);
        pad(r, s.absences, c.nperiods, noabsences, Text(5, ' '));
        pad(r, s.seatrow, c.ncharts, noseat, Integer(0));
        pad(r, s.seatcol, c.ncharts, noseat, Integer(0));
        if (nperiods > 0) {
            r.makeup(2 * (nperiods + 1));
            s.lates.assign(nperiods + 1, nolates);
            s.lates[0].clear();
            s.periodcounts.assign(nperiods + 1, noperiodcounts);
            s.periodcounts[0].clear();
        }
    }
    // One item weight and count flag per title, as every open class has; the weights count
    // as changed and not saved.
    c.itemweights.assign(static_cast<std::size_t>(c.ntitles) + 1, Currency());
    c.countflags.assign(static_cast<std::size_t>(c.ntitles) + 1, Currency());
    c.itemstate = 1;
    c.typestate = 1;
}

void decodeold(std::string_view bytes, ClassRec& c)
{
    std::string_view tag = bytes.substr(0, 3);
    if (tag != "tk7" && tag != "tk5") {
        fail(tag.size() < 3 ? errpastend : errsubscript);
    }
    const int version = tag == "tk5" ? 5 : 7;
    std::size_t at = decodeoldheader(bytes, version, c);
    decodeoldbody(bytes, at, version, c);
}

void convertold(int version, std::string_view bytes)
{
    ClassRec& c = workclass();
    try {
        MsgBox(QString::fromLatin1(msgconverting), mb::OKOnly | mb::Information,
               QString::fromLatin1(noteteacher));
        opcode = 10;
        busycursor(true);
        const std::size_t at = decodeoldheader(bytes, version, c);

        // The older layout protects a class whose password begins with a character.
        if ((!c.password.empty() && c.password[0] != ' ') || c.passflag == 1) {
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

        decodeoldbody(bytes, at, version, c);
        busycursor(false);
        if (hooks.periodsummary) {
            hooks.periodsummary();
        }
        if (hooks.setmenus) {
            hooks.setmenus(true);
        }
        c.changed = 0;
        sortstudents();
        // Cutoff set 0 as the current layout's reader leaves it after every open; without it
        // every student of the converted class would get the top letter until saved and
        // opened again.
        classcutoffs();

        const char* app = version == 5 ? oldappname5 : oldappname7;
        const int round = oldsetting(app, "Startup", "ROUND");
        const int letter = oldsetting(app, "startup", "LETTER");
        if (letter == 1) {
            readletterfile();
        }
        if (round == 1) {
            readroundfile();
        }
    } catch (const FileFailure& f) {
        busycursor(false);
        showfileerror(f.description);
        failopen(c);
    } catch (const std::exception&) {
        busycursor(false);
        showfileerror(errordescription(errmemory));
        failopen(c);
    }
}

void convert7(std::string_view bytes)
{
    convertold(7, bytes);
}

void convert5(std::string_view bytes)
{
    convertold(5, bytes);
}

std::string sidefile(const std::string& classpath, const std::string& name)
{
    const std::size_t slash = classpath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : classpath.substr(0, slash + 1);
    if (fileexists(folder + name)) {
        return folder + name;
    }
    // Files copied from another system may differ in letter case.
    QDir dir(folder.empty() ? QStringLiteral(".") : QString::fromStdString(folder));
    const QString want = QString::fromStdString(name);
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& n : names) {
        if (n.compare(want, Qt::CaseInsensitive) == 0) {
            return folder + n.toStdString();
        }
    }
    return std::string();
}

void readletterfile()
{
    const std::string path = sidefile(workclass().filepath, "LetterVl.Let");
    if (path.empty()) {
        classvalues();
        return;
    }
    // Thirteen records of 11 bytes: a 3-character letter name, then the value. A file that
    // cannot give all thirteen changes none.
    std::string b;
    if (!readside(path, 13 * 11, b)) {
        return;
    }
    ClassRec& c = workclass();
    for (std::size_t k = 1; k <= 13; ++k) {
        c.lettervalues[k] = Currency::fromRaw(rawat(b, (k - 1) * 11 + 3));
    }
}

void readroundfile()
{
    const std::string path = sidefile(workclass().filepath, "Roundoff.rnd");
    if (path.empty()) {
        classcutoffs();
        return;
    }
    // Twelve records of 24 bytes: the value, then a 16-character label.
    std::string b;
    if (!readside(path, 12 * 24, b)) {
        return;
    }
    ClassRec& c = workclass();
    c.roundvalues[1][0] = 100.f;
    for (std::size_t k = 1; k <= 12; ++k) {
        c.roundvalues[1][k] =
            static_cast<Single>(Currency::fromRaw(rawat(b, (k - 1) * 24)).toDouble());
    }
    c.roundset = 1;
}

}  // namespace tw
