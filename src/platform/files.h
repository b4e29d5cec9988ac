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
std::string parentdir(const std::string& path);

// Reads a whole file. Returns code 0 on success.
FileFailure readwholefile(const std::string& path, std::string& bytes);

// Writes a whole file so that it is either completely replaced or left as it was: the bytes
// go to a new file in the same folder, are flushed to disk, then renamed over the old name.
FileFailure writefileatomic(const std::string& path, std::string_view bytes);

FileFailure renamefile(const std::string& from, const std::string& to);
FileFailure copyfile(const std::string& from, const std::string& to);
bool makepath(const std::string& dir);

}  // namespace tw
