// The class slots' windows and the procedures that work on the slot table from the windows.
#pragma once

#include <QPointer>
#include <array>
#include <string>

#include "core/records.h"

namespace tw {

class Form1;

// The window of slot s is classwin[s - 1]; empty until the slot's window is first needed, and
// again after it closed.
extern std::array<QPointer<Form1>, maxopen> classwin;

// The window of a slot, made (hidden, not yet in the frame) when the reference is empty.
Form1* classwindow(int slot);

// Reserves the first free slot in `freeslot` (inuse := 10), or sets it to -1.
void findfree();
// The refusal when no slot is free.
void showslotlimit();
// True when some slot holds this file: the same path after trimming, or the same file on disk.
bool readyopen(const std::string& path);

// Enables (true) or disables the data commands of the current class's window.
void setmenus(bool enabled);

// Installs the calls of the class-file code up into the windows.
void installwindowhooks();

// Texts shared by the class window and the frame.
inline constexpr const char* tlkfilter = "Data Files (*.tlk)|*.TLK";

}  // namespace tw
