#pragma once

#include <string>

namespace tessarok {

// The version of the suite as the build knows it (the project's version, such
// as "1.0"); the programs' screens show their own version of the files instead.
std::string SuiteVersion();

// What --version prints for a program or tool: "NAME (Tessarok) VERSION".
std::string VersionLine(const std::string& name);

}  // namespace tessarok
