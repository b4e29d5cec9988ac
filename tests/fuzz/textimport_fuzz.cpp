// Fuzz target for the text import: any bytes read as a roster in any of the five layouts, into a
// class that may already hold students, titles, days, periods and charts. The import never
// crashes; every student gets arrays that match the class's counts and an ID no other student
// has; and the class saves and reads back exactly as it is in memory. The field readers that the
// import of marks shares are run on the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/classfile.h"
#include "core/text.h"
#include "core/textfields.h"
#include "core/textimport.h"

namespace {

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

template <class T>
bool sized(const std::vector<T>& v, int count)
{
    return count > 0 ? v.size() == static_cast<std::size_t>(count) + 1 : v.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tw;
    if (size < 3) {
        return 0;
    }
    // Byte 0: the layout. Byte 1: the class's counts. Byte 2: seeds the replacement draws (and
    // a high bit makes them all the same number, the hardest case). The rest is the file.
    static constexpr Integer layouts[] = {40, 50, 60, 64, 70};
    const Integer layout = layouts[data[0] % 5];
    ClassHeaderRec h;
    h.ntitles = static_cast<Integer>(data[1] & 3);
    h.ndays = static_cast<Integer>((data[1] >> 2) & 3);
    h.nperiods = static_cast<Integer>((data[1] >> 4) & 3);
    h.ncharts = static_cast<Integer>((data[1] >> 6) & 3);
    std::uint64_t seed = data[2];
    const bool stuck = (data[2] & 0x80) != 0;
    RandomSource rnd = [&seed, stuck] {
        if (stuck) {
            return 0.5;
        }
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);

    // A class with two students already, one of them holding a number a draw can give.
    ClassRec c;
    static_cast<ClassHeaderRec&>(c) = h;
    c.students.resize(1);
    for (const char* id : {"766", "A-1"}) {
        StudentRec s = newstudent(h);
        s.id = id;
        s.lastname = "Before";
        c.students.push_back(std::move(s));
    }
    c.nstudents = 2;

    MemorySource src(text);
    LineReader in(src);
    ImportResult r = layout == 40 ? importfixed(c, in, rnd) : importdelim(c, in, layout, rnd);
    check(r.failure.code == 0 || r.failure.code == errlongfield || r.failure.code == 6);
    check(c.nstudents == 2 + r.added);
    check(c.students.size() == static_cast<std::size_t>(c.nstudents) + 1);
    check(c.changed == (r.failure.code == 0 || r.added > 0 ? -1 : 0));

    std::unordered_set<std::string> ids;
    for (int i = 1; i <= c.nstudents; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        check(ids.insert(std::string(trim(s.id))).second);
        if (i <= 2) {
            continue;
        }
        check(sized(s.grades, h.ntitles) && sized(s.dailycodes, h.ndays) &&
              sized(s.absences, h.nperiods) && sized(s.lates, h.nperiods) &&
              sized(s.periodcounts, h.nperiods) && sized(s.seatrow, h.ncharts) &&
              sized(s.seatcol, h.ncharts));
        for (const Text* t : {&s.id, &s.lastname, &s.firstname, &s.address, &s.city, &s.state,
                              &s.zip, &s.parent, &s.birthdate, &s.phone, &s.workphone, &s.email}) {
            check(t->size() <= maxtextbytes);
        }
    }
    // What is in memory is what a save keeps.
    const std::string bytes = encodeclass(c);
    ClassRec back;
    decodeclass(bytes, back);
    for (int i = 1; i <= c.nstudents; ++i) {
        check(back.students[static_cast<std::size_t>(i)] == c.students[static_cast<std::size_t>(i)]);
    }

    // The readers the import of marks uses: whatever the bytes, they end.
    const char d = layoutdelimiter(layout);
    for (std::string_view line : splitlines(text)) {
        std::vector<std::string> fields = splitdelimited(line, d, 2);
        check(fields.size() <= 2);
        std::size_t total = 0;
        for (const std::string& f : splitdelimited(line, d)) {
            total += f.size();
        }
        check(total <= line.size());
    }
    std::size_t total = 0;
    for (const std::string& f : csvfields(text)) {
        total += f.size();
    }
    check(total <= text.size());
    return 0;
}
