#include "services/CommandLine.h"

namespace tessarok {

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
        if (only == "--keys" && info.Keys) {
            out << info.Keys();
            return 0;
        }
    }
    try {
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
