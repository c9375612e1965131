#pragma once

#include <cstdint>
#include <string>

namespace tessarok {

struct Library;

// Lists the scenarios of the current directory on the text screen and lets the
// user pick one by number or click; gives its .INF file name. Without any
// scenario it explains what is missing and stops the program with exit code 0.
std::string ChooseScenario(Library& library);

// One round of the number form: a typed number (its absolute value), or the
// entry under a click on the list. The caller asks again for 0 or too large.
uint8_t AskScenarioNumber(Library& library);

}  // namespace tessarok
