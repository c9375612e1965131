/*
 * Turns tessarok-random's command line into a RandomArguments. Help and version count only as the
 * first word, --script demands exactly four words after it, and a plain run takes at most two
 * numbers. The first problem found ends parsing with Action::Wrong and a one-line problem text.
 * Numbers go through ParseWhole, which accepts digits only and checks the range after conversion.
 */
#include "tools/RandomArguments.h"

#include <charconv>
#include <optional>

namespace tessarok {

const char* const kRandomUsage =
    "usage: tessarok-random [EVENTS [SEED]]\n"
    "       tessarok-random --script PROGRAM EVENTS SEED LINE\n"
    "       tessarok-random --help | --version\n"
    "Feeds every program (tessarok, sundrel, orvane, pelliton) EVENTS random keys,\n"
    "clicks and drags (default 200000, at most 100000000) from the random seed SEED\n"
    "(default 20261212, a whole number from 0 to 18446744073709551615) in a fresh\n"
    "folder with our scenarios, checking the programs as they go. Exit status 1\n"
    "when a program fails; the replay script of the failing run is kept and named.\n"
    "--script prints the script of such a run for tessarok-headless, from line\n"
    "LINE (1 or more) of the whole script on.\n";

namespace {

// A plain decimal number within the range, or nothing: no sign, no blanks, no
// letters after the digits.
template <typename Number>
std::optional<Number> ParseWhole(const std::string& text, Number low, Number high) {
    // Only digits pass, so signs, blanks and hex forms never reach from_chars; leading zeros do,
    // so "007" reads as 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A digit string too long for Number makes from_chars report out of range, so
    // "18446744073709551616" fails as SEED instead of wrapping; the range check then rejects
    // values such as an EVENTS of "0".
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

RandomArguments Wrong(std::string problem) {
    RandomArguments wrong;
    wrong.action = RandomArguments::Action::Wrong;
    wrong.problem = std::move(problem);
    return wrong;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The largest 32-bit signed value; the feed stores script line numbers as int when it shifts them.
constexpr long kLastLine = 2147483647;

}  // namespace

RandomArguments ParseRandomArguments(const std::vector<std::string>& arguments) {
    RandomArguments parsed;
    // Help and version count only as the first word; later on they are caught as unknown options.
    if (!arguments.empty() && (arguments[0] == "-h" || arguments[0] == "--help")) {
        parsed.action = RandomArguments::Action::Help;
        return parsed;
    }
    if (!arguments.empty() && arguments[0] == "--version") {
        parsed.action = RandomArguments::Action::Version;
        return parsed;
    }
    const bool script = !arguments.empty() && arguments[0] == "--script";
    const size_t first = script ? 1 : 0;
    if (script) {
        // Five words in all: --script, PROGRAM, EVENTS, SEED and LINE, none of them optional.
        if (arguments.size() != 5) return Wrong("--script takes PROGRAM EVENTS SEED LINE");
        const std::string& name = arguments[1];
        if (name == "tessarok")
            parsed.program = RandomProgram::Game;
        else if (name == "sundrel")
            parsed.program = RandomProgram::Sundrel;
        else if (name == "orvane")
            parsed.program = RandomProgram::Orvane;
        else if (name == "pelliton")
            parsed.program = RandomProgram::Pelliton;
        else
            return Wrong("unknown program " + Quoted(name) + " (tessarok, sundrel, orvane or pelliton)");
        parsed.action = RandomArguments::Action::Script;
    } else if (arguments.size() > 2) {
        return Wrong("too many arguments");
    }
    // A dash followed by a non-digit is taken for an option. "-5" gets through here and fails
    // later as a number, and the leading --script is the one option allowed.
    for (size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i].size() > 1 && arguments[i][0] == '-' && (arguments[i][1] < '0' || arguments[i][1] > '9') &&
            !(script && i == 0))
            return Wrong("unknown option " + Quoted(arguments[i]));

    // Without --script, EVENTS and SEED are words 0 and 1; with it, they are words 2 and 3, after
    // the program name. Absent words keep the struct's defaults.
    const size_t eventsAt = first + (script ? 1 : 0), seedAt = eventsAt + 1;
    if (arguments.size() > eventsAt) {
        const auto events = ParseWhole<long>(arguments[eventsAt], 1, kMostRandomEvents);
        if (!events) return Wrong("EVENTS must be a whole number from 1 to 100000000, not " + Quoted(arguments[eventsAt]));
        parsed.events = *events;
    }
    if (arguments.size() > seedAt) {
        const auto seed = ParseWhole<uint64_t>(arguments[seedAt], 0, UINT64_MAX);
        if (!seed)
            return Wrong("SEED must be a whole number from 0 to 18446744073709551615, not " +
                         Quoted(arguments[seedAt]));
        parsed.seed = *seed;
    }
    if (script) {
        // LINE is always word 4, since the size check above demanded five words.
        const auto line = ParseWhole<long>(arguments[4], 1, kLastLine);
        if (!line) return Wrong("LINE must be a whole number from 1 to 2147483647, not " + Quoted(arguments[4]));
        parsed.fromLine = *line;
    }
    return parsed;
}

}  // namespace tessarok
