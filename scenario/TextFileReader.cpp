#include "scenario/TextFileReader.h"

#include <algorithm>
#include <numeric>

#include "platform/FileReading.h"
#include "scenario/ScenarioError.h"

namespace tessarok {

std::optional<std::string> ReadFileBytes(const std::string& path) {
    FileContents file = ReadRegularFile(path);
    if (!file.Read) return std::nullopt;
    return std::move(file.Bytes);
}

std::optional<TextFileReader> TextFileReader::Open(const std::string& path, const std::string& displayName) {
    FileContents file = ReadRegularFile(path);
    if (!file.Read) return std::nullopt;
    return TextFileReader(std::move(file.Bytes), displayName);
}

namespace {

// The scans over the text go through the standard algorithms, which the
// fuzzers leave uninstrumented: tracing every character of a 50 by 50 board
// took most of a run's time.
// (Objects rather than functions, so that the tests are made inside the scan.)
constexpr auto IsLineEnd = [](char c) { return c == '\r' || c == '\n'; };
constexpr auto IsBlankOrLineEnd = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
constexpr auto IsDigit = [](char c) { return c >= '0' && c <= '9'; };

}  // namespace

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

size_t TextFileReader::lineEnd() const {
    return static_cast<size_t>(std::find_if(data_.begin() + static_cast<std::ptrdiff_t>(at_), data_.end(), IsLineEnd) -
                               data_.begin());
}

std::string TextFileReader::ReadLine() {
    const size_t start = at_;
    at_ = lineEnd();
    std::string line = data_.substr(start, std::min<size_t>(at_ - start, 255));
    skipLineEnd();
    return line;
}

void TextFileReader::EndOfLine() {
    at_ = lineEnd();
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
    at_ = static_cast<size_t>(
        std::find_if(data_.begin() + static_cast<std::ptrdiff_t>(at_), data_.end(), IsBlankOrLineEnd) - data_.begin());
    number_.assign(data_, start, at_ - start);
    const std::string& token = number_;

    const bool signed_ = token[0] == '+' || token[0] == '-';
    const bool negative = token[0] == '-';
    const auto digits = token.begin() + (signed_ ? 1 : 0);
    if (digits == token.end() || !std::all_of(digits, token.end(), IsDigit))
        throw ScenarioError("Expected a number in " + name_ + ", line " + std::to_string(line_) + ".");
    // Far beyond every field's range the value stops growing, so nothing overflows.
    const int64_t value = std::accumulate(digits, token.end(), int64_t{0}, [](int64_t sum, char digit) {
        return sum < 1'000'000'000'000LL ? sum * 10 + (digit - '0') : sum;
    });
    return negative ? -value : value;
}

}  // namespace tessarok
