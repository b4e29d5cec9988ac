// Files and folders, with the system's error codes and their descriptions.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// A failed file operation: the code (53 file not found, 61 disk full, 62 input past end of
// file, 70 permission denied, 75 path/file access error, 76 path not found, ...) and the
// description the teacher is shown.
struct FileFailure {
    int code = 0;
    std::string description;
};

// The one mapping from the system's errno to our codes and descriptions.
FileFailure filefailure(int err);
// The description of one of our codes.
std::string errordescription(int code);

bool fileexists(const std::string& path);  // a file (not a folder) is there
bool direxists(const std::string& path);
bool plainfile(const std::string& path);  // a regular file under its own name, not a link to one
std::string parentdir(const std::string& path);

// Codes of our own for a file refused before reading: not a regular file (a folder, pipe or
// device), or larger than the caller's limit.
inline constexpr int errnotregular = 1001;
inline constexpr int errtoolarge = 1002;

// Reads a whole regular file of at most `maxsize` bytes. Returns code 0 on success. Opening
// never waits (a pipe with no writer is refused at once, like any file that is not regular).
// `opened`, when given, tells whether the file was opened to be read (a regular file, or a folder,
// which then cannot be read): a failure then came from reading it, not from finding it.
FileFailure readwholefile(const std::string& path, std::string& bytes,
                          std::size_t maxsize = std::string::npos, bool* opened = nullptr);

// Writes a whole file so that it is either completely replaced or left as it was: the bytes
// go to a new file in the same folder, are flushed to disk, then renamed over the old name.
// The new file has one fixed name per file (`tempnamefor`), so a save that was killed leaves at
// most one such file behind, and the next save of that file removes it.
// An existing file is replaced only where a direct write to it would succeed: a folder, a pipe
// or device, or a file whose mode lets nobody write it (0444) is refused, the file unchanged.
FileFailure writefileatomic(const std::string& path, std::string_view bytes);

// What ReplacingFile::open does with a file already under the name.
enum class Replace {
    writable,  // replaced only where a direct write to it would succeed (writefileatomic's rule)
    anymode,   // replaced whatever its mode: the caller keeps it whole under another name first
    never,     // the name must be free, and commit() never puts the file over one (code 58)
};

// The steps of writefileatomic, for a writer that produces its bytes itself (the PDF of a print
// job): open() refuses what writefileatomic refuses and creates the new file beside the old;
// finish() flushes it to disk and closes it, whole beside the old file; commit() finishes it if
// need be and renames it over the name in one step; discard() (or destruction before commit)
// removes it and leaves the old file whole. writefileatomic is open, write and commit. The file
// replaced keeps its mode, and its group where the user may give it.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile() { discard(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    FileFailure open(const std::string& path, Replace how = Replace::writable);
    // The new file takes the mode and group of `path` instead (a copy of that file).
    void keepmodeof(const std::string& path);
    int fd() const { return fd_; }  // -1 when not open
    FileFailure write(std::string_view bytes);
    FileFailure finish();
    FileFailure commit();
    void discard();
    // The file the name stands for: a link's own file.
    const std::string& target() const { return target_; }

private:
    std::string target_, tmp_;
    int fd_ = -1;
    Replace how_ = Replace::writable;
    bool keepmode_ = false;  // a file replaced (or copied) gives its mode and group
    unsigned oldmode_ = 0;
    long long oldgid_ = -1;
};

// Which file a name stands for (not following a link), to tell whether two names are one file.
struct FileId {
    unsigned long long dev = 0, ino = 0;
    bool operator==(const FileId&) const = default;
    explicit operator bool() const { return ino != 0; }
};
FileId fileid(const std::string& path);  // empty when nothing has the name
// Removes the name `path` only while it still stands for the file `id`.
void removeifstill(const std::string& path, FileId id);

// Keeps the file `path` whole under a second name `backup` in its folder, with its mode, without
// a moment in which either name stands for part of a file: a second link to the file, or where
// the file system refuses one, a copy written beside and given the name in one step. A name
// already taken is never replaced (code 58).
FileFailure keepbackup(const std::string& path, const std::string& backup);

// The name of the temporary file a save of `path` writes first: in the same folder, hidden,
// made from the file's name and never longer than a file name may be. A link is followed to the
// file it names.
std::string tempnamefor(const std::string& path);
// Removes the temporary file an interrupted save of `path` left behind, if there is one.
void removeleftovertemp(const std::string& path);

// The path of the user's one temporary file, in a folder of the user's data that only the user
// may enter (a folder of the user's own with any other mode is made 0700 first): every use
// reuses the name, so such files never pile up. Whatever an earlier use left there (the file, or a
// writer's partial copy of it) is removed first, so the caller's writer makes it anew. "" when
// the folder cannot be made or is not the user's own folder (a link, another owner's), or when
// the name holds anything but the user's own plain file (a link, a pipe, a file of another owner
// or with a second name); `why` then says what is wrong, naming the folder or the file. The
// caller removes the file when done.
std::string makeprivatetempfile(FileFailure* why = nullptr);

FileFailure renamefile(const std::string& from, const std::string& to);
FileFailure copyfile(const std::string& from, const std::string& to);
bool makepath(const std::string& dir);

}  // namespace tw
