#include "core/globals.h"

namespace tw {

std::array<ClassRec, maxopen + 1> classes;
Integer curclass = 1;
Integer freeslot = -1;

Integer opcode = 0;
Integer actioncode = 0;
Integer curmethod = 5;
Integer curindex = 0;
Integer printmode = 0;
Integer reportcode = 0;
Integer runstate = 0;

Integer fileerror = 0;
std::string dirfile;
std::string apppath;
Integer nameid = 68;

std::array<Text, 14> letters;
std::array<Currency, 14> defvalues;
std::array<Text, 15> legends;

Currency curavg;

WindowHooks hooks;

// ---- total possible points (points methods) -------------------------------------------------

namespace {

// What the total of the current class depends on: the slot, the file, and per grade title its
// count flag, maximum score and whether it is extra credit.
std::uint64_t totalkey()
{
    const ClassRec& c = classes[curclass];
    std::uint64_t h = 14695981039346656037ULL;
    auto mix = [&h](std::uint64_t v) {
        for (int b = 0; b < 8; ++b) {
            h = (h ^ ((v >> (8 * b)) & 0xFF)) * 1099511628211ULL;
        }
    };
    mix(static_cast<std::uint64_t>(curclass));
    mix(c.filepath.size());
    for (unsigned char ch : c.filepath) {
        mix(ch);
    }
    mix(static_cast<std::uint64_t>(c.ntitles));
    for (int i = 1; i <= c.ntitles && i < static_cast<int>(c.titles.size()); ++i) {
        const Text& t = c.titles[i].itemtype;
        std::size_t a = t.find_first_not_of(' ');
        bool extra = a != Text::npos && t.compare(a, t.find_last_not_of(' ') - a + 1, "X") == 0;
        std::int64_t flag = i < static_cast<int>(c.countflags.size()) ? c.countflags[i].raw() : 0;
        mix(static_cast<std::uint64_t>(flag));
        mix(static_cast<std::uint64_t>(c.titles[i].maxscore));
        mix(extra ? 1 : 0);
    }
    return h;
}

}  // namespace

ClassTotal& ClassTotal::operator=(long long v)
{
    value_ = v;
    slot_ = curclass;
    key_ = totalkey();
    return *this;
}

ClassTotal& ClassTotal::operator+=(long long v)
{
    return *this = static_cast<long long>(*this) + v;
}

ClassTotal::operator long long() const
{
    if (slot_ == 0 || slot_ != curclass || key_ != totalkey()) {
        return 0;
    }
    return value_;
}

ClassTotal totalpoints;

}  // namespace tw
