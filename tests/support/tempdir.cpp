/*
 * Whole-file reads and writes for tests, in binary mode so bytes pass through with no newline
 * translation.
 */
#include "support/tempdir.h"

#include <fstream>
#include <sstream>

namespace twtest {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const std::string& path, const std::string& bytes)
{
    // Truncating first leaves the file holding exactly `bytes`, whatever it held before.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace twtest
