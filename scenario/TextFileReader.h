#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessarok {

// The whole file; nothing when it cannot be opened or read (a folder of that
// name included).
std::optional<std::string> ReadFileBytes(const std::string& path);

// Reads a scenario text file the way its formats are defined: numbers skip
// blanks, tabs and line ends, so several may share a line and a missing one is
// taken from the next line; "end of line" discards the rest of the current
// line; a text line is the whole line, of which 255 characters are kept.
// Faults throw ScenarioError with a message naming the file and the line.
class TextFileReader {
public:
    // The text of a file already read; name is the name messages use.
    TextFileReader(std::string data, std::string name) : data_(std::move(data)), name_(std::move(name)) {}

    // Nothing when the file cannot be read or is not a regular file of a sane
    // size. displayName is the name messages use.
    static std::optional<TextFileReader> Open(const std::string& path, const std::string& displayName);

    std::string ReadLine();
    // An optionally signed decimal integer; line receives the line it stood on.
    // Values far beyond every field's range stop growing: messages quote
    // NumberText() instead.
    int64_t ReadNumber(int* line = nullptr);
    // The last number read, exactly as it stands in the file.
    const std::string& NumberText() const { return number_; }
    void EndOfLine();

    // The line the next read starts on, 1-based.
    int Line() const { return line_; }
    bool AtEnd() const { return at_ >= data_.size(); }
    const std::string& Name() const { return name_; }

private:
    void skipLineEnd();
    // Where the current line's end (or the file's) stands.
    size_t lineEnd() const;

    std::string data_;
    std::string name_;
    std::string number_;
    size_t at_ = 0;
    int line_ = 1;
};

}  // namespace tessarok
