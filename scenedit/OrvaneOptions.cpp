/*
 * Turns the arguments after the program's name into OrvaneOptions. Only "--new" is taken, and only
 * once; it collects up to four values, stopping early at any argument that starts with "-". The
 * width and height are checked first, then the optional side count, then whether the board has
 * room for a piece of each side, and the ID last. Any refusal throws CommandLineError, and the
 * message quotes the text as it was typed.
 */
#include "scenedit/OrvaneOptions.h"

#include <algorithm>

#include "scenedit/SaveChoices.h"
#include "services/CommandLine.h"

namespace tessarok {
namespace {

// A whole number from least to most, written in plain digits.
int NumberIn(const std::string& what, const std::string& text, int least, int most) {
    // At most three digits are allowed, so std::stoi can neither overflow nor throw. For example
    // "050" passes as 50, while "-3", "1e2" and "" fail.
    const bool digits = !text.empty() && text.size() <= 3 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // std::stoi runs only after the digit test passes, because || stops at the first true operand.
    if (!digits || std::stoi(text) < least || std::stoi(text) > most)
        throw CommandLineError("--new: " + what + " \"" + text + "\" is not a number from " + std::to_string(least) +
                               " to " + std::to_string(most));
    return std::stoi(text);
}

constexpr int kFewestSides = 2;

// A value such as "-5" ends the list of values, so "--new AB12 20 -5" has two values and fails
// with the "needs" error.
bool IsOption(const std::string& argument) { return argument.starts_with("-"); }

}  // namespace

OrvaneOptions ParseOrvaneOptions(const std::vector<std::string>& arguments) {
    OrvaneOptions options;
    for (size_t i = 0; i < arguments.size();) {
        const std::string& argument = arguments[i++];
        if (argument != "--new") throw CommandLineError("unknown option \"" + argument + "\"");
        if (options.NewScenario) throw CommandLineError("--new is given twice");
        std::vector<std::string> values;
        while (i < arguments.size() && values.size() < 4 && !IsOption(arguments[i])) values.push_back(arguments[i++]);
        // A fifth plain value is not taken here; the loop then reads it as the next option and
        // refuses it as unknown.
        if (values.size() < 3) throw CommandLineError("--new needs an ID, a width and a height, such as --new AB12 20 15");
        BlankScenarioRequest request;
        request.Width = NumberIn("WIDTH", values[1], MinEditorBoardSize, MaxBoardSize);
        request.Height = NumberIn("HEIGHT", values[2], MinEditorBoardSize, MaxBoardSize);
        // With only three values, Sides keeps whatever BlankScenarioRequest starts with.
        if (values.size() == 4) request.Sides = NumberIn("SIDES", values[3], kFewestSides, MaxSides);
        if (BlankPiecePlaces(request.Width, request.Height, request.Sides).empty())
            throw CommandLineError("--new: a board of " + values[1] + " by " + values[2] + " has no room for " +
                                   std::to_string(request.Sides) + " sides with a piece each");
        // The ID last: its check looks at the folder.
        const IdCheck check = CheckNewScenarioId(values[0]);
        if (check != IdCheck::Accepted) throw CommandLineError("--new: \"" + values[0] + "\": " + IdRefusal(check));
        request.Id = values[0];
        options.NewScenario = request;
    }
    return options;
}

std::string OrvaneOptionsHelp() {
    return "  --new ID WIDTH HEIGHT [SIDES]\n"
           "                   a blank scenario SCEN<ID>.INF (four letters or digits), WIDTH by HEIGHT\n"
           "                   squares (2 to 50), SIDES sides (2 to 5, 2 when left out); nothing is\n"
           "                   written before the first save\n";
}

}  // namespace tessarok
