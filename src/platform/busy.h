// The hourglass pointer while files are read or written.
#pragma once

namespace tw {

void busycursor(bool on);  // no effect without a window system

}  // namespace tw
