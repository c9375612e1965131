#pragma once

#include <string>

namespace tessarok {

// The name of an existing file in the current directory that matches the given
// name without regard to letter case, as on the system these files come from;
// the name itself when it exists as written or nothing matches.
std::string MatchFileName(const std::string& name);

// A plain file name in the current directory: no folder separator, no drive
// colon, no "..", no NUL byte or other control character.
bool IsPlainFileName(const std::string& name);

}  // namespace tessarok
