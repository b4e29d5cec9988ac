// A class file's name as text. The program holds file paths in the system's own encoding (UTF-8
// here), never in the class file's windows-1252: every window label, page title and report text
// made from a path goes through these, so the path is decoded once, in one place.
#pragma once

#include <QString>
#include <string_view>

namespace tw {

// The whole path, for a window that shows where the class lives.
QString pathtext(std::string_view path);
// The file's name: the part of `path` after its last "/" or "\".
QString filenametext(std::string_view path);
// The same without its last four characters (the extension); empty when nothing is left.
QString filetitletext(std::string_view path);

}  // namespace tw
