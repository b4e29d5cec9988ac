/*
 * Gives tests a small full-able disk and paths that look owned by another user, on Linux.
 * privatemounts() must run first, in main, to get a private mount namespace. Until it succeeds,
 * namespaceproblem() holds the reason, and SmallDisk and givetoanother() report that reason
 * instead of mounting. SmallDisk mounts a tmpfs of the given size; fill() then free() exhaust and
 * restore its space. givetoanother() either chowns, as root, or bind-mounts a root-owned path over
 * the target, and ownagain() undoes whichever was done.
 */
#include "support/smalldisk.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace twtest {

namespace {

// Why the program has no mount namespace of its own; "" once it has one.
std::string& namespaceproblem()
{
    // This text stands until privatemounts() succeeds and clears it; an empty value means the
    // namespace exists.
    static std::string problem = "the test program did not call twtest::privatemounts() in its main";
    return problem;
}

std::string failure(const std::string& what)
{
    // Must be called straight after the failing call, before anything else can change errno.
    return what + ": " + std::strerror(errno);
}

bool writeproc(const char* file, const std::string& text)
{
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A short write counts as failure, since the /proc map files take a whole line in one write.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

const char* const fillername = ".smalldisk-filler";

}  // namespace

void privatemounts()
{
    std::string& problem = namespaceproblem();
    // Root can unshare the mount namespace directly; any other user needs a user namespace to be
    // allowed to.
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            problem = failure("unshare(CLONE_NEWNS) as root");
            return;
        }
    } else {
        // A user namespace of one user and group, the test's own, so every file keeps its owner.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            problem = failure("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
            return;
        }
        // setgroups must be denied before an unprivileged process may write gid_map; "uid uid 1"
        // maps only the user itself, e.g. 1000 to 1000.
        if (!writeproc("/proc/self/setgroups", "deny") ||
            !writeproc("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !writeproc("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
            problem = failure("mapping the test's user into its namespace");
            return;
        }
        // Inside its namespace the program could write its own read-only files; it keeps only
        // the right to mount, so files refuse it as they refuse the user.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2] = {};
        // Two data words cover 64 capability bits; this sets CAP_SYS_ADMIN's bit in the right
        // word, both effective and permitted, and leaves every other capability cleared.
        caps[CAP_SYS_ADMIN / 32].effective = caps[CAP_SYS_ADMIN / 32].permitted = 1u << (CAP_SYS_ADMIN % 32);
        if (::syscall(SYS_capset, &header, caps) != 0) {
            problem = failure("capset");
            return;
        }
    }
    // Mounts made here stay here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        problem = failure("making the mounts private");
        return;
    }
    problem.clear();
}

const std::string& mountproblem() { return namespaceproblem(); }

std::string givetoanother(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        return failure("lstat " + path);
    }
    if (::geteuid() == 0) {
        // Files are handed to uid and gid 65534 when running as root.
        return ::chown(path.c_str(), 65534, 65534) == 0 ? std::string() : failure("chown " + path + " to nobody");
    }
    if (!namespaceproblem().empty()) {
        return "giving " + path + " to another user takes root or a mount namespace of the test's own, "
               "and there is none: " + namespaceproblem();
    }
    // Root's own, which the user may neither write nor remove.
    const char* theirs = S_ISDIR(st.st_mode) ? "/usr" : "/etc/passwd";
    struct stat owner;
    // If the source belonged to the test user, the path would not look foreign, so that case is
    // refused.
    if (::stat(theirs, &owner) != 0 || owner.st_uid == ::geteuid()) {
        return std::string(theirs) + " is not another user's to mount on " + path;
    }
    // The bind mount shows the source's owner and contents at path without touching the file
    // underneath; ownagain() unmounts it.
    if (::mount(theirs, path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        return failure(std::string("mounting ") + theirs + " on " + path);
    }
    return std::string();
}

void ownagain(const std::string& path)
{
    // Mirrors givetoanother(): as root, ownership returns to the test user; otherwise the bind
    // mount is lazily detached. Errors are ignored.
    if (::geteuid() == 0) {
        (void)::chown(path.c_str(), ::geteuid(), ::getegid());
    } else {
        ::umount2(path.c_str(), MNT_DETACH);
    }
}

SmallDisk::SmallDisk(std::size_t bytes, const std::string& at)
    : dir_(QDir::tempPath() + "/tw-disk-XXXXXX")
{
    // An empty `at` uses the temporary directory made from the template.
    path_ = at.empty() ? dir_.path().toStdString() : at;
    if (!namespaceproblem().empty()) {
        error_ = "no mount namespace of the test's own: " + namespaceproblem();
        return;
    }
    if (!QDir().mkpath(QString::fromStdString(path_))) {
        error_ = "cannot make " + path_;
        return;
    }
    // For example, bytes 65536 gives "size=65536,mode=0700", a tmpfs only the test user may enter.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tallwick-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        error_ = failure("mount -t tmpfs on " + path_);
        return;
    }
    // Set only on success, so the destructor unmounts only what this object mounted.
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    if (mounted_) {
        ::umount2(path_.c_str(), MNT_DETACH);
    }
}

void SmallDisk::fill()
{
    const std::string filler = file(fillername);
    // O_APPEND lets a second fill() add to the filler already there.
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    static const char block[4096] = {};
    // A block write that runs out partway still returns a positive count, so this loop ends only
    // when nothing more fits.
    while (::write(fd, block, sizeof block) > 0) {
    }
    // Whatever is left is smaller than a block: a byte at a time until the disk refuses.
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
}

// Deleting the filler gives its space back; a missing filler is ignored.
void SmallDisk::free() { ::unlink(file(fillername).c_str()); }

QStringList SmallDisk::files() const
{
    // Hidden and system entries are listed too, so nothing the program writes escapes the check;
    // only the filler is left out.
    QStringList names = QDir(QString::fromStdString(path_))
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
    names.removeAll(QString::fromLatin1(fillername));
    return names;
}

}  // namespace twtest
