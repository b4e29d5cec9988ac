// The name of the logged-on user.
#pragma once

#include <string>

namespace tw {

// The login name from the environment (LOGNAME, USER) or else the password database; empty
// when neither tells it, or when it is longer than 199 characters.
std::string loginname();

}  // namespace tw
