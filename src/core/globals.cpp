#include "core/globals.h"

#include "core/classscope.h"

namespace tw {

std::array<ClassRec, maxopen + 1> classes;
Integer curclass;  // none until the frame starts; the frame alone writes it
Integer freeslot = -1;

Integer opcode = 0;
Integer actioncode = 0;
Integer curmethod = 5;
Integer curindex = 0;
Integer printmode = 0;
Integer reportcode = 0;
Integer runstate = 0;
Integer auxflag = 0;

Integer fileerror = 0;
std::string dirfile;
std::string apppath;
Integer nameid = 68;
std::string filename;
std::string textfile;
Integer printpaper = 0;
Integer printorient = 0;

std::array<Text, 14> letters;
std::array<Currency, 14> defvalues;
std::array<Text, 15> legends;

Currency curavg;

WindowHooks hooks;

PrintOptions printoptions;
std::int32_t pagewidth = 0;
std::int32_t pagebottom = 0;
Text msgtext;
std::int32_t blockheight = 0;
Integer studentstart = 0;
Integer pagecount = 0;
std::vector<Integer> pagefirst, pagelast, pagestudent;
std::vector<Integer> pagearg1, pagearg2;
Integer previewing = 0;
Integer studentsout = 0;
Integer oldorient = 0;
Currency oldfontsize;
std::string oldfontname;
std::shared_ptr<ReportRun> reportrun;

// ---- total possible points (points methods) -------------------------------------------------

namespace {

// What the total of the current class depends on: the slot, the file, and per grade title its
// count flag, maximum score and whether it is extra credit. Read on every use of the total, so
// it is one cheap mixing step per title.
std::uint64_t totalkey()
{
    const ClassRec& c = workclass();
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    auto mix = [&h](std::uint64_t v) {
        h = (h ^ v) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
    };
    mix(static_cast<std::uint64_t>(workslot()));
    for (unsigned char ch : c.filepath) {
        mix(ch);
    }
    mix(static_cast<std::uint64_t>(c.ntitles));
    const int stored = static_cast<int>(c.titles.size()) - 1;
    const int n = c.ntitles < stored ? c.ntitles : stored;
    for (int i = 1; i <= n; ++i) {
        const Text& t = c.titles[static_cast<std::size_t>(i)].itemtype;  // extra: trimmed "X"
        std::size_t a = t.find_first_not_of(' ');
        bool extra = a != Text::npos && t[a] == 'X' && t.find_first_not_of(' ', a + 1) == Text::npos;
        std::size_t k = static_cast<std::size_t>(i);
        std::int64_t flag = k < c.countflags.size() ? c.countflags[k].raw() : 0;
        auto max = static_cast<std::uint16_t>(c.titles[k].maxscore);
        mix(static_cast<std::uint64_t>(flag));
        mix((static_cast<std::uint64_t>(max) << 1) | (extra ? 1 : 0));
    }
    return h;
}

}  // namespace

ClassTotal& ClassTotal::operator=(long long v)
{
    value_ = v;
    slot_ = workslot();
    key_ = totalkey();
    return *this;
}

ClassTotal& ClassTotal::operator+=(long long v)
{
    return *this = static_cast<long long>(*this) + v;
}

ClassTotal::operator long long() const
{
    if (slot_ == 0 || slot_ != workslot() || key_ != totalkey()) {
        return 0;
    }
    return value_;
}

ClassTotal totalpoints;

}  // namespace tw
