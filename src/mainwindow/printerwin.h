// The class window's printer commands: the printer's font and the printer set-up.
#pragma once

class QWidget;

namespace tw {

inline constexpr int printfontmin = 8;   // the report layouts are made for 8 to 12 points
inline constexpr int printfontmax = 12;
inline constexpr int pdprintsetup = 64;  // the set-up form of the system's print dialog

// "Printer Font": the printer's font name and size from the font chooser (printer fonts,
// 8 to 12 points), then `charwidth` again from the printer's font, even when nothing changed.
void printerfont(QWidget* owner = nullptr);

// "Printer Set Up": hands the set-up dialog the current printer with `printpaper` and
// `printorient`, and copies the teacher's choices back into the printer and those two globals.
void printersetup(QWidget* owner = nullptr, int flags = pdprintsetup);

}  // namespace tw
