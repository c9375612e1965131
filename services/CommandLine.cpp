/*
 * Handles the command-line options that every program of the suite shares. AnswerCommandLine
 * answers --help, --version and --keys when given alone and refuses them among other words. It
 * hands the rest to the program's own parser and turns a CommandLineError from it into a message
 * and status 2. SplitOptionValues and ParseWholeNumber are helpers for such parsers.
 */
#include "services/CommandLine.h"

#include <algorithm>

namespace tessarok {

bool ParseWholeNumber(const std::string& text, long long low, long long high, long long& out) {
    // Digits only, so no sign or space is allowed, and at most 18 of them, so stoll cannot
    // overflow a long long; "007" gives 7.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const long long value = std::stoll(text);
    if (value < low || value > high) return false;
    out = value;
    return true;
}

std::vector<std::string> SplitOptionValues(const std::vector<std::string>& arguments,
                                           const std::vector<std::string>& valued) {
    std::vector<std::string> words;
    bool options = true;
    for (const std::string& a : arguments) {
        const size_t equals = a.find('=');
        // With valued {"--seed"}, "--seed=4=2" splits at its first '=' into "--seed" and "4=2",
        // while "--other=1" stays one word.
        if (options && equals != std::string::npos &&
            std::find(valued.begin(), valued.end(), a.substr(0, equals)) != valued.end()) {
            words.push_back(a.substr(0, equals));
            words.push_back(a.substr(equals + 1));
        } else {
            // Once "--" is seen, later words stay whole even if they hold '='; the "--" itself is
            // kept.
            options = options && a != "--";
            words.push_back(a);
        }
    }
    return words;
}

std::string GoesAlone(const std::string& option) { return option + " goes alone, without other arguments"; }

std::string UsageText(const CommandLineInfo& info) {
    std::string usage = "usage: " + info.Name + " " + (info.Synopsis.empty() ? "" : info.Synopsis + " ") +
                        "[--help | --version" + (info.Keys ? " | --keys" : "") + "]\n" + info.Summary + "\n\n" + info.OptionsHelp;
    usage += "  --help           this text\n"
             "  --version        the version of the suite\n";
    if (info.Keys) usage += "  --keys           every key and click the program answers to\n";
    return usage;
}

std::optional<int> AnswerCommandLine(const CommandLineInfo& info, const std::vector<std::string>& arguments,
                                     const std::function<void(const std::vector<std::string>&)>& parseOwn,
                                     std::ostream& out, std::ostream& err) {
    if (arguments.size() == 1) {
        const std::string& only = arguments.front();
        if (only == "--help" || only == "-h") {
            out << UsageText(info);
            return 0;
        }
        if (only == "--version") {
            out << VersionLine(info.Name) << "\n";
            return 0;
        }
        // A lone --keys is answered only when the program supplies Keys; otherwise it falls
        // through to the program's own parser like any other word.
        if (only == "--keys" && info.Keys) {
            out << info.Keys();
            return 0;
        }
    }
    try {
        // These answer alone; among other words they are no option of the program's own.
        for (const std::string& a : arguments)
            if (a == "--help" || a == "-h" || a == "--version" || (a == "--keys" && info.Keys))
                throw CommandLineError(GoesAlone(a));
        // With no parser of its own, the program runs only when there are no arguments at all.
        if (parseOwn)
            parseOwn(arguments);
        else if (!arguments.empty())
            throw CommandLineError("unknown option \"" + arguments.front() + "\"");
    } catch (const CommandLineError& error) {
        err << info.Name << ": " << error.what() << "\n" << UsageText(info);
        return 2;
    }
    return std::nullopt;
}

}  // namespace tessarok
