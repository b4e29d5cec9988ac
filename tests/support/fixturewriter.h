// Writes class files field by field from the file layout, independently of the program's own
// writer, so that tests can check the reader and the writer against it.
#pragma once

#include <string>

#include "core/records.h"

namespace twtest {

// Little-endian primitives of the class file.
class Bytes {
public:
    Bytes& i16(int v);
    Bytes& u16(unsigned v);
    Bytes& u32(unsigned long v);
    Bytes& i32(long v);
    Bytes& cur(tw::Currency v);
    Bytes& sgl(float v);
    Bytes& dbl(double v);
    Bytes& text(const std::string& s);                 // u16 length + bytes
    Bytes& fixed(const std::string& s, std::size_t n); // padded with blanks
    Bytes& raw(const std::string& s);
    Bytes& undimensioned() { return u16(0); }          // an array never dimensioned
    Bytes& descriptor(unsigned long count, long lower = 0);  // one dimension
    const std::string& str() const { return b_; }

private:
    std::string b_;
};

// The "tk8" bytes of a class: every field of every record in file order.
std::string writetk8(const tw::ClassRec& c);

// A normalized class with the given counts and varied content (names in display order of
// mode 68, default cutoff set 0, texts in every field). Deterministic for a given seed.
tw::ClassRec makeclass(int nstudents, int ntitles, int ndays, int nperiods, int ncharts,
                       unsigned seed = 1);

// Leaves every per-student array of the student never dimensioned, as an import or an older
// class without titles gives them.
void noarrays(tw::StudentRec& s);

}  // namespace twtest
