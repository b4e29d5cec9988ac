// The program's help file.
#pragma once

#include <QString>
#include <vector>

namespace tw {

// The program ships no help file: F1 and Help > Contents say so plainly instead of naming a
// help viewer this system does not have.
inline constexpr const char* msgnohelp = "Tallwick has no help file, so there is no help to show.";
inline constexpr const char* msghelpnotshown =
    "Tallwick's help file could not be opened: no program on this computer can show it.";

// Opens the help file at its default topic (context 0) or at a context number. When the file
// is missing, or present but the system cannot open it, shows the matching note above (OK, no
// icon, "Note to the Teacher"). Returns true when the file was handed to the system.
bool showhelp(const QString& helpfile, int context = 0);

// While installed, opening is recorded and answered instead of handed to the desktop; the
// missing-file check and the message still run as usual.
class ScriptedHelp {
public:
    ScriptedHelp();
    ~ScriptedHelp();
    ScriptedHelp(const ScriptedHelp&) = delete;
    ScriptedHelp& operator=(const ScriptedHelp&) = delete;

    struct Request {
        QString file;
        int context = 0;
    };
    std::vector<Request> opened;  // every file handed to the "desktop"
    bool opens = true;            // what the desktop answers

private:
    ScriptedHelp* previous_;
};

}  // namespace tw
