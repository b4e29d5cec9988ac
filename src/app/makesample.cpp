// Build step: writes the sample class file with the program's own class writer.
#include <cstdio>
#include <string>

#include "core/classfile.h"
#include "core/settings.h"
#include "platform/files.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makesample OUTPUT\n");
        return 2;
    }
    tw::FileFailure f = tw::writefileatomic(argv[1], tw::encodeclass(tw::sampleclass()));
    if (f.code != 0) {
        std::fprintf(stderr, "makesample: %s: %s\n", argv[1], f.description.c_str());
        return 1;
    }
    return 0;
}
