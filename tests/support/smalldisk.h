// A real file system of a test's own, small enough to fill: a tmpfs mounted in a mount
// namespace of the test program's own, so that the mount goes when the program ends.
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace twtest {

// Puts the test program into a mount namespace of its own: as root directly, otherwise inside a
// user namespace whose one user and group are the test's own, keeping only the right to mount.
// Called by the main of a test program that uses SmallDisk, before anything starts a thread.
void privatemounts();

// Why the program has no mount namespace of its own: "" once privatemounts() made one.
const std::string& mountproblem();

// Makes `path`, a file or folder of the test's own, another user's as the program sees it: as
// root by giving it to nobody; otherwise by mounting a file or folder of root's on it, in the
// program's own mount namespace. "" when done, else what failed; ownagain() undoes it.
std::string givetoanother(const std::string& path);
void ownagain(const std::string& path);

// A tmpfs of `bytes` bytes mounted on a new temporary folder, or on the folder `at` (made if
// missing; its files are hidden under the mount while it stands). Unmounted when it goes.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes = 1 << 20, const std::string& at = std::string());
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // "" when mounted; else what failed (a test asserts on it).
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Every name on the disk, hidden ones too, but for the filler, sorted.
    QStringList files() const;
    // Takes every free byte (a hidden file of its own), so the next write finds the disk full;
    // free() gives them back.
    void fill();
    void free();

private:
    QTemporaryDir dir_;
    std::string path_, error_;
    bool mounted_ = false;
};

}  // namespace twtest
