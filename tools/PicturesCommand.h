#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessarok {

// tessarok-pictures: export a scenario's pictures to one indexed PNG sheet, or
// import such a sheet back into its .SQR file. The arguments follow the program
// name. Returns the exit status: 0 done, 1 failed (one line on err), 2 a bad
// command line (the usage on err).
int RunPicturesCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

extern const char* const kPicturesUsage;

}  // namespace tessarok
