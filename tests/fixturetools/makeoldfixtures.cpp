// Writes the older-layout fixtures of tests/fixtures/old with the older fixture writer: for
// each class NAME.TLK in its older layout and NAME.tk8, the current-layout file it must save
// as; and in sidefiles/ a class with the two side files. Run by hand when the fixtures must be
// made again: make_old_fixtures <folder>
#include <QDir>
#include <cstdio>
#include <string>

#include "support/oldfixturewriter.h"
#include "support/tempdir.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    for (const twtest::OldFixture& f : twtest::oldfixtures()) {
        twtest::spit(dir + "/" + f.name + ".TLK", twtest::writeold(f.old));
        tw::ClassRec saved = twtest::expectedconversion(f.old);
        saved.formattag = "tk8";
        twtest::spit(dir + "/" + f.name + ".tk8", twtest::writetk8(saved));
    }
    QDir().mkpath(QString::fromStdString(dir + "/sidefiles"));
    twtest::spit(dir + "/sidefiles/sides7.TLK", twtest::writeold(twtest::makeoldclass(7, 2, 2, 0, 0, 0)));
    twtest::spit(dir + "/sidefiles/LetterVl.Let", twtest::writeletterfile(twtest::sideletters()));
    twtest::spit(dir + "/sidefiles/Roundoff.rnd", twtest::writeroundfile(twtest::siderounding()));
    return 0;
}
