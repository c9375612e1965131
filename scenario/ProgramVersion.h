#pragma once

namespace tessarok {

// The version of all four programs; scenarios of a higher version are refused.
constexpr const char* kProgramVersion = "1.00";
constexpr double kProgramVersionNumber = 1.00;

}  // namespace tessarok
