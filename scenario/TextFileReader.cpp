#include "scenario/TextFileReader.h"

#include "platform/FileReading.h"
#include "scenario/ScenarioError.h"

namespace tessarok {

std::optional<TextFileReader> TextFileReader::Open(const std::string& path, const std::string& displayName) {
    FileContents file = ReadRegularFile(path);
    if (!file.Read) return std::nullopt;
    return TextFileReader(std::move(file.Bytes), displayName);
}

void TextFileReader::skipLineEnd() {
    // CR LF, LF or CR alone.
    if (at_ < data_.size() && data_[at_] == '\r') {
        ++at_;
        if (at_ < data_.size() && data_[at_] == '\n') ++at_;
        ++line_;
    } else if (at_ < data_.size() && data_[at_] == '\n') {
        ++at_;
        ++line_;
    }
}

std::string TextFileReader::ReadLine() {
    const size_t start = at_;
    while (at_ < data_.size() && data_[at_] != '\r' && data_[at_] != '\n') ++at_;
    std::string line = data_.substr(start, std::min<size_t>(at_ - start, 255));
    skipLineEnd();
    return line;
}

void TextFileReader::EndOfLine() {
    while (at_ < data_.size() && data_[at_] != '\r' && data_[at_] != '\n') ++at_;
    skipLineEnd();
}

int64_t TextFileReader::ReadNumber(int* line) {
    for (;;) {
        if (at_ >= data_.size()) break;
        const char c = data_[at_];
        if (c == ' ' || c == '\t') {
            ++at_;
        } else if (c == '\r' || c == '\n') {
            skipLineEnd();
        } else {
            break;
        }
    }
    if (line != nullptr) *line = line_;
    if (at_ >= data_.size())
        throw ScenarioError("Expected a number in " + name_ + ", line " + std::to_string(line_) +
                            ", but the file ends there.");
    const size_t start = at_;
    while (at_ < data_.size() && data_[at_] != ' ' && data_[at_] != '\t' && data_[at_] != '\r' && data_[at_] != '\n')
        ++at_;
    number_ = data_.substr(start, at_ - start);
    const std::string& token = number_;

    size_t i = 0;
    bool negative = false;
    if (token[0] == '+' || token[0] == '-') {
        negative = token[0] == '-';
        i = 1;
    }
    if (i == token.size()) throw ScenarioError("Expected a number in " + name_ + ", line " + std::to_string(line_) + ".");
    int64_t value = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9')
            throw ScenarioError("Expected a number in " + name_ + ", line " + std::to_string(line_) + ".");
        // Far beyond every field's range; stop growing so nothing overflows.
        if (value < 1'000'000'000'000LL) value = value * 10 + (token[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace tessarok
