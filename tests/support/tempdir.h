// A temporary folder for one test, removed afterwards.
#pragma once

#include <QTemporaryDir>
#include <string>

namespace twtest {

class TempDir {
public:
    TempDir() : dir_(QDir::tempPath() + "/tw-XXXXXX") {}
    std::string path() const { return dir_.path().toStdString(); }
    std::string file(const std::string& name) const { return path() + "/" + name; }

private:
    QTemporaryDir dir_;
};

// Reads and writes whole files for tests.
std::string slurp(const std::string& path);
void spit(const std::string& path, const std::string& bytes);

}  // namespace twtest
