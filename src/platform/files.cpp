#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tw {

std::string errordescription(int code)
{
    switch (code) {
    case 0: return std::string();
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 67: return "Too many files";
    case 70: return "Permission denied";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    default: return "Application-defined or object-defined error";
    }
}

FileFailure filefailure(int err)
{
    int code;
    switch (err) {
    case 0: code = 0; break;
    case ENOENT: code = 53; break;
    case ENOTDIR: code = 76; break;
    case ENOSPC:
    case EDQUOT: code = 61; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: code = 70; break;
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EEXIST: code = 75; break;
    case EMFILE:
    case ENFILE: code = 67; break;
    case EIO: code = 57; break;
    case ENOMEM: code = 7; break;
    default: code = 75; break;
    }
    return {code, errordescription(code)};
}

bool fileexists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool direxists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool plainfile(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string parentdir(const std::string& path)
{
    std::size_t k = path.find_last_of('/');
    if (k == std::string::npos) {
        return ".";
    }
    return k == 0 ? "/" : path.substr(0, k);
}

// A missing file in a missing folder is "path not found", as the teacher would put it.
static FileFailure openfailure(int err, const std::string& path)
{
    if (err == ENOENT && !direxists(parentdir(path))) {
        return {76, errordescription(76)};
    }
    return filefailure(err);
}

FileFailure readwholefile(const std::string& path, std::string& bytes, std::size_t maxsize, bool* opened)
{
    bytes.clear();
    if (opened) {
        *opened = false;
    }
    // Without O_NONBLOCK opening a pipe waits for a writer, for good if none comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return openfailure(errno, path);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return filefailure(err);
    }
    if (opened) {
        *opened = S_ISDIR(st.st_mode) || S_ISREG(st.st_mode);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return filefailure(EISDIR);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {errnotregular, "Not a regular file"};
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxsize) {
        ::close(fd);
        return {errtoolarge, "File too large"};
    }
    if (st.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            int err = errno;
            ::close(fd);
            bytes.clear();
            return filefailure(err);
        }
        if (n == 0) {
            break;
        }
        if (static_cast<std::size_t>(n) > maxsize - bytes.size()) {
            ::close(fd);  // grew past the limit while being read
            bytes.clear();
            return {errtoolarge, "File too large"};
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {};
}

static bool writeall(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A link is written through to the file it names, so that the link stays.
static std::string linktarget(const std::string& path)
{
    char resolved[PATH_MAX];
    struct stat lst;
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr) {
        return resolved;
    }
    return path;
}

std::string tempnamefor(const std::string& path)
{
    std::string target = linktarget(path);
    std::size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The hash of the whole name tells apart files whose names share the kept beginning.
    std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
    for (unsigned char c : base) {
        h = (h ^ c) * 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    // "." + at most 200 bytes + "." + 16 + ".part": at most 223 bytes, within any file name limit.
    return dir + "." + base.substr(0, 200) + "." + hex + ".part";
}

void removeleftovertemp(const std::string& path)
{
    if (!path.empty()) {
        ::unlink(tempnamefor(path).c_str());
    }
}

FileFailure ReplacingFile::open(const std::string& path, Replace how)
{
    discard();
    target_ = linktarget(path);
    how_ = how;
    keepmode_ = false;
    struct stat old;
    if (::stat(target_.c_str(), &old) == 0) {
        if (how == Replace::never) {
            return {58, errordescription(58)};
        }
        if (S_ISDIR(old.st_mode)) {
            return filefailure(EISDIR);
        }
        if (!S_ISREG(old.st_mode)) {
            return {75, errordescription(75)};  // a device or pipe: a rename would put a file in its place
        }
        // A rename needs only the folder's permission; the file's own mode decides, as it would
        // for a direct write. The mode bits are read, since access() grants root everything.
        if (how == Replace::writable &&
            ((old.st_mode & 0222) == 0 || (::geteuid() != 0 && ::access(target_.c_str(), W_OK) != 0))) {
            return filefailure(EACCES);
        }
        keepmode_ = true;
        oldmode_ = old.st_mode & 07777;
        oldgid_ = old.st_gid;
    }
    // The leftover of an interrupted save goes first; then the name must be new (a link or a
    // file put there meanwhile is not written through).
    tmp_ = tempnamefor(target_);
    ::unlink(tmp_.c_str());
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        int err = errno;
        tmp_.clear();
        return openfailure(err, target_);
    }
    return {};
}

void ReplacingFile::keepmodeof(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        keepmode_ = true;
        oldmode_ = st.st_mode & 07777;
        oldgid_ = st.st_gid;
    }
}

FileFailure ReplacingFile::write(std::string_view bytes)
{
    if (fd_ < 0) {
        return {75, errordescription(75)};
    }
    if (!writeall(fd_, bytes)) {
        FileFailure f = filefailure(errno);
        discard();
        return f;
    }
    return {};
}

FileFailure ReplacingFile::finish()
{
    if (fd_ < 0) {
        // Finished already, or never opened.
        return tmp_.empty() ? FileFailure{75, errordescription(75)} : FileFailure{};
    }
    // The mode before the flush, so that it reaches the disk with the bytes.
    if (keepmode_) {
        // The group first, since a change of group clears the set-group bit the mode puts back. A
        // group the user may not give (not one of the user's own) is no reason to fail: the new
        // file keeps the user's group.
        (void)::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(oldgid_));
        ::fchmod(fd_, oldmode_);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
    int err = 0;
    if (::fsync(fd_) != 0) {
        err = errno;
    }
    if (::close(fd_) != 0 && err == 0) {
        err = errno;
    }
    fd_ = -1;
    if (err != 0) {
        discard();
        return filefailure(err);
    }
    return {};
}

// Makes the names given or changed in the folder of `path` durable.
static void syncfolder(const std::string& path)
{
    int dfd = ::open(parentdir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Renames without replacing a file under the new name.
static int renamenew(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system that cannot refuse a taken name within the rename.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

FileFailure ReplacingFile::commit()
{
    FileFailure f = finish();
    if (f.code != 0) {
        return f;
    }
    const int err = how_ == Replace::never ? renamenew(tmp_, target_)
                    : ::rename(tmp_.c_str(), target_.c_str()) == 0 ? 0
                                                                    : errno;
    if (err != 0) {
        f = err == EEXIST && how_ == Replace::never ? FileFailure{58, errordescription(58)} : filefailure(err);
        discard();
        return f;
    }
    tmp_.clear();
    syncfolder(target_);
    return {};
}

void ReplacingFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tmp_.empty()) {
        ::unlink(tmp_.c_str());
        tmp_.clear();
    }
}

FileId fileid(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) {
        return {};
    }
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

void removeifstill(const std::string& path, FileId id)
{
    if (id && fileid(path) == id) {
        ::unlink(path.c_str());
    }
}

FileFailure keepbackup(const std::string& path, const std::string& backup)
{
    if (::link(path.c_str(), backup.c_str()) == 0) {
        syncfolder(backup);
        return {};
    }
    if (errno == EEXIST) {
        return {58, errordescription(58)};
    }
    // No second link here (a file system without them, or a file of another owner that the
    // system protects): a copy, whole before it takes the name.
    std::string bytes;
    FileFailure f = readwholefile(path, bytes);
    ReplacingFile copy;
    if (f.code == 0) {
        f = copy.open(backup, Replace::never);
    }
    if (f.code == 0) {
        copy.keepmodeof(path);
        f = copy.write(bytes);
    }
    return f.code == 0 ? copy.commit() : f;
}

FileFailure writefileatomic(const std::string& path, std::string_view bytes)
{
    ReplacingFile file;
    FileFailure f = file.open(path);
    if (f.code == 0) {
        f = file.write(bytes);
    }
    return f.code == 0 ? file.commit() : f;
}

std::string makeprivatetempfile(FileFailure* why)
{
    FileFailure ignored;
    FileFailure& w = why ? *why : ignored;
    w = {};
    // What stands in the way, for the teacher: the folder or the file named.
    auto refuse = [&w](int code, std::string what) {
        w = {code, std::move(what)};
        return std::string();
    };
    auto failed = [&refuse](int err, const std::string& what) {
        const FileFailure f = filefailure(err != 0 ? err : EACCES);
        return refuse(f.code, f.description + ": " + what);
    };
    // One name per user, reused by every export, so that killed saves cannot pile files up. It
    // lies in a folder of the user's own data that only the user may enter, so no other user can
    // guess, plant or link it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const std::string dir = QFile::encodeName(data).toStdString() + "/temp";
    errno = 0;
    if (data.isEmpty() || !QDir().mkpath(data)) {
        return failed(errno, "the folder " + parentdir(dir) + " cannot be made");
    }
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        return failed(errno, "the folder " + dir + " cannot be made");
    }
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0) {
        return failed(errno, "the folder " + dir);
    }
    const std::string folder = "The temporary folder " + dir;
    if (S_ISLNK(st.st_mode)) {
        return refuse(75, folder + " is a link, not a folder of your own");
    }
    if (!S_ISDIR(st.st_mode)) {
        return refuse(75, folder + " is not a folder");
    }
    if (st.st_uid != ::geteuid()) {
        return refuse(70, folder + " belongs to another user");
    }
    // The user's own folder that others may enter (opened by hand, or made under a wide umask)
    // is closed to them, and one the user shut to themselves opened again: then it is used.
    if ((st.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) {
        return failed(errno, "the folder " + dir + " cannot be made yours alone");
    }
    const std::string path = dir + "/tempfile";
    // What an earlier use left goes, so the writer makes the file anew and a writer that fails
    // leaves no earlier report for the next reader; only the user's own plain file is removed.
    if (::lstat(path.c_str(), &st) == 0) {
        const std::string file = "The temporary file " + path;
        if (S_ISLNK(st.st_mode)) {
            return refuse(75, file + " is a link");
        }
        if (!S_ISREG(st.st_mode)) {
            return refuse(75, file + " is not a plain file");
        }
        if (st.st_uid != ::geteuid()) {
            return refuse(70, file + " belongs to another user");
        }
        if (st.st_nlink != 1) {
            return refuse(75, file + " has a second name");
        }
        if (::unlink(path.c_str()) != 0) {
            return failed(errno, "the file " + path + " cannot be removed");
        }
    } else if (errno != ENOENT) {
        return failed(errno, "the file " + path);
    }
    removeleftovertemp(path);  // a writer's partial copy, from a save killed half way
    return path;
}

FileFailure renamefile(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return openfailure(errno, from);
    }
    return {};
}

FileFailure copyfile(const std::string& from, const std::string& to)
{
    std::string bytes;
    FileFailure f = readwholefile(from, bytes);
    if (f.code != 0) {
        return f;
    }
    return writefileatomic(to, bytes);
}

bool makepath(const std::string& dir)
{
    return QDir().mkpath(QString::fromStdString(dir));
}

}  // namespace tw
