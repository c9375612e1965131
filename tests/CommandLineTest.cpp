#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/CommandLine.h"

namespace tessarok {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, ValuedOptionsWrittenWithAnEqualsSignBecomeTwoWords) {
    const Words valued{"--level", "--games"};
    const struct {
        Words given, split;
    } cases[] = {
        {{"--level=hard", "--games=5", "A.INF"}, {"--level", "hard", "--games", "5", "A.INF"}},
        {{"--level", "hard"}, {"--level", "hard"}},
        {{"--level="}, {"--level", ""}},                             // an empty value, for the parser to refuse
        {{"--level=a=b"}, {"--level", "a=b"}},                       // only the first sign splits
        {{"--seats=2", "--levels=x"}, {"--seats=2", "--levels=x"}},  // not valued options
        {{"--", "--level=hard"}, {"--", "--level=hard"}},            // after "--", a file's name
    };
    for (const auto& c : cases) EXPECT_EQ(SplitOptionValues(c.given, valued), c.split) << c.given.front();
}

TEST(CommandLine, WholeNumbersOnlyInTheirRange) {
    long long out = -1;
    EXPECT_TRUE(ParseWholeNumber("400", 1, 1000, out));
    EXPECT_EQ(out, 400);
    for (const char* wrong : {"", "0", "1001", "-3", "+3", "4e2", " 4", "12345678901234567890"}) {
        EXPECT_FALSE(ParseWholeNumber(wrong, 1, 1000, out)) << wrong;
        EXPECT_EQ(out, 400) << wrong;  // left as it was
    }
}

}  // namespace
}  // namespace tessarok
