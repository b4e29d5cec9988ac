// Fuzz target for the class reader: any bytes, in the current layout or one of the two older
// ones, either decode or fail with a file error (never another exception, a crash or a
// sanitizer report), and what a decoded class writes back decodes again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/classfile.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/scheme.h"
#include "core/sorting.h"
#include "platform/files.h"

namespace {

bool decode(std::string_view bytes, tw::ClassRec& c)
{
    try {
        if (bytes.starts_with("tk7") || bytes.starts_with("tk5")) {
            tw::decodeold(bytes, c);  // an older file converts, then saves in today's layout
        } else {
            tw::decodeclass(bytes, c);
        }
        return true;
    } catch (const tw::FileFailure&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tw;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    curclass = 1;
    ClassRec& c = classes[1];
    c = ClassRec{};
    if (!decode(bytes, c)) {
        return 0;
    }
    // What an open does with the decoded class before anyone sees it.
    parsesnapshot();
    afterload();
    sortstudents();

    c.formattag = "tk8";  // as a save writes every class, an older one converted
    std::string once = encodeclass(c);
    ClassRec again;
    if (!decode(once, again)) {
        std::abort();  // the program cannot read what it wrote
    }
    if (encodeclass(again) != once) {
        std::abort();  // a save and a reopen changed the class
    }
    return 0;
}
