#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/SuiteVersion.h"

namespace tessarok {

// What a program of the suite says about its command line.
struct CommandLineInfo {
    std::string Name;         // "orvane"
    std::string Summary;      // one sentence: what the program is
    std::string Synopsis;     // the program's own options in the usage line, such as "[--resume]"
    std::string OptionsHelp;  // a line for each of the program's own options
    std::function<std::string()> Keys;  // what --keys prints
};

// An option a program does not take, or a value it cannot use; what() says why.
struct CommandLineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A count or a seed on a command line: decimal digits only (at most 18), from
// low to high. False, with out unchanged, for anything else.
bool ParseWholeNumber(const std::string& text, long long low, long long high, long long& out);

// The arguments with each "--name=VALUE" of a valued option written as the two
// words "--name" "VALUE", as the option is also given; nothing after "--".
std::vector<std::string> SplitOptionValues(const std::vector<std::string>& arguments,
                                           const std::vector<std::string>& valued);

// Why --help, --version or --keys among other words is refused: they answer alone.
std::string GoesAlone(const std::string& option);

// The usage text: the synopsis, the summary and every option.
std::string UsageText(const CommandLineInfo& info);

// Answers --help (-h), --version and --keys on out with status 0. Anything else
// goes to parseOwn (none: the program takes no other option), which throws
// CommandLineError for what the program does not take: then the reason and the
// usage go to err with status 2. Gives no status when the program is to run.
std::optional<int> AnswerCommandLine(const CommandLineInfo& info, const std::vector<std::string>& arguments,
                                     const std::function<void(const std::vector<std::string>&)>& parseOwn,
                                     std::ostream& out, std::ostream& err);

}  // namespace tessarok
