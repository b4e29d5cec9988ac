// Writes the class files of tests/fixtures/hostile: files that every reader must refuse with a
// file error (the class reader's fuzz target starts from them too). Run by hand when they must
// be made again: make_hostile_fixtures <folder>
#include <cstdio>
#include <limits>
#include <string>

#include "support/datelocales.h"
#include "support/fixturewriter.h"
#include "support/oldfixturewriter.h"
#include "support/tempdir.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const double inf = std::numeric_limits<double>::infinity();

    // Day dates no calendar can hold, on the last of three days.
    const std::pair<const char*, double> dates[] = {
        {"inf", inf},       {"neginf", -inf},     {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"1e300", 1e300},   {"neg1e300", -1e300}, {"year10000", twtest::daynumber(10000, 1, 1)},
    };
    for (const auto& [name, value] : dates) {
        tw::ClassRec c = twtest::makeclass(2, 1, 3, 0, 0);
        c.days[3].daydate = value;
        twtest::spit(dir + "/daydate-" + name + ".TLK", twtest::writetk8(c));
    }
    for (int version : {7, 5}) {
        twtest::OldClass o = twtest::makeoldclass(version, 2, 1, 3, 1, 0);
        o.days.back().daydate = version == 7 ? inf : std::numeric_limits<double>::quiet_NaN();
        twtest::spit(dir + "/daydate-tk" + std::to_string(version) + ".TLK", twtest::writeold(o));
    }
    return 0;
}
