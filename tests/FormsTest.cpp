/*
 * Tests RunForm, ParseFieldNumber and PadField. RunForm draws a form's title and labels, then
 * edits its fields one by one with the field editors. Tab and the arrows move it between fields
 * until an exit key ends it. Field builds a field with its label at column 1 and its editor at
 * column 20 of the given row. Filled runs a form over a scripted HandPlatform in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include "screen/Forms.h"
#include "services/Library.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

const std::string F(1, kFillCharacter);

// The label names the row, not the field's index. Field 2 of a form starting at row 3 is labelled
// "Field 4:".
FormField Field(FieldKind kind, int row) {
    FormField f;
    f.Kind = kind;
    f.LabelColumn = 1;
    f.LabelRow = row;
    f.FieldColumn = 20;
    f.FieldRow = row;
    f.Label = "Field " + std::to_string(row) + ":";
    f.MaxLength = 8;
    return f;
}

struct Filled {
    explicit Filled(const std::string& script) : platform(script), library(platform) { StartLibrary(library); }
    // The form's ending key, which CurrentKey must hold as well.
    KeyCode Run(Form& form) {
        // RunForm takes the library's editors, text, keyboard and mouse one by one.
        const KeyCode ending = RunForm(library.editors, library.text, library.keyboard, library.mouse, form);
        EXPECT_EQ(ending, library.keyboard.CurrentKey);
        return ending;
    }
    testing::TemporaryFolder folder;
    testing::HandPlatform platform;
    Library library;
};

TEST(RunForm, TabAndArrowsWrapAround) {
    Form form;
    form.Title = "Three names";
    form.FieldCount = 3;
    for (int i = 1; i <= 3; ++i) form.Fields[i] = Field(FieldKind::TextField, 2 + i);
    form.Exits = KeySet{KeyEnter};
    // Up on field 1 goes to field 3; Tab on field 3 goes to field 1.
    Filled f("key Up\ntype c\nkey Tab\ntype a\nkey Down\ntype b\nkey Enter\n");
    EXPECT_EQ(f.Run(form), KeyEnter);
    EXPECT_EQ(form.Fields[1].Value, "a");
    EXPECT_EQ(form.Fields[2].Value, "b");
    EXPECT_EQ(form.Fields[3].Value, "c");
    EXPECT_EQ(f.library.keyboard.CurrentKey, KeyEnter);
    // 34 is (80 - 11) / 2 with the half dropped, so the 11-letter title sits centred on row 1.
    EXPECT_EQ(testing::TextRow(f.platform, 1).find("Three names"), 34u);
    EXPECT_EQ(f.platform.textCells()[0 * 80 + 34].attribute, 0x1B);
    EXPECT_EQ(testing::TextRow(f.platform, 4).substr(0, 8), "Field 4:");
}

TEST(RunForm, TheMoveHappensAlsoOnTheEndingKey) {
    Form form;
    form.FieldCount = 2;
    form.Fields[1] = Field(FieldKind::TextField, 3);
    form.Fields[2] = Field(FieldKind::TextField, 4);
    // Tab is an exit here, so it both ends the form and keeps x in field 1.
    form.Exits = KeySet{KeyTab};
    Filled f("type x\nkey Tab\n");
    EXPECT_EQ(f.Run(form), KeyTab);
    EXPECT_EQ(form.Fields[1].Value, "x");
    EXPECT_EQ(f.library.keyboard.CurrentKey, KeyTab);
}

// Builds a one-field number form with a three-place mask and returns the parsed Number. When
// asked, it also returns the text the field ends with.
double NumberTyped(const std::string& keys, int decimals, std::string* value = nullptr) {
    Form form;
    form.FieldCount = 1;
    form.Fields[1] = Field(FieldKind::NumberField, 3);
    form.Fields[1].HoldsNumber = true;
    form.Fields[1].Mask = "___";
    form.Fields[1].Decimals = decimals;
    form.Exits = KeySet{KeyEnter};
    Filled f(keys + "key Enter\n");
    f.Run(form);
    if (value != nullptr) *value = form.Fields[1].Value;
    return form.Fields[1].Number;
}

TEST(RunForm, NumberFields) {
    std::string value;
    EXPECT_EQ(NumberTyped("char 4\nchar 2\n", 0, &value), 42);
    EXPECT_EQ(value, "42");
    // With one decimal, "42" reads as 4.2 and its text is rewritten as "4.2". A lone 5 gets a
    // leading zero, "0.5".
    EXPECT_DOUBLE_EQ(NumberTyped("char 4\nchar 2\n", 1, &value), 4.2);
    EXPECT_EQ(value, "4.2");
    EXPECT_DOUBLE_EQ(NumberTyped("char 5\n", 1, &value), 0.5);
    EXPECT_EQ(value, "0.5");
    EXPECT_EQ(NumberTyped("", 0, &value), 0);
    EXPECT_EQ(value, "");
    EXPECT_EQ(NumberTyped("char -\nchar 7\n", 0, &value), -7);
}

TEST(RunForm, MaskedAndChoiceFields) {
    Form form;
    form.FieldCount = 2;
    form.Fields[1] = Field(FieldKind::MaskedField, 3);
    form.Fields[1].Mask = "__/__";
    form.Fields[2] = Field(FieldKind::ChoiceField, 4);
    form.Fields[2].Choices[1] = "Low";
    form.Fields[2].Choices[2] = "Middle";
    form.Fields[2].Choices[3] = "High";
    form.Fields[2].ChoiceCount = 3;
    form.Fields[2].ChoiceIndex = 2;
    form.Exits = KeySet{KeyEnter};
    // Tab does not leave a masked field: Down does.
    Filled f("char 1\nkey Tab\nkey Down\nkey Tab\nkey Enter\n");
    f.Run(form);
    // A masked field keeps its fill marks and slash, and its Number stays 0.
    EXPECT_EQ(form.Fields[1].Value, "1" + F + "/" + F + F);
    EXPECT_EQ(form.Fields[1].Number, 0);
    // Tab moves the choice field from Middle to High.
    EXPECT_EQ(form.Fields[2].Value, "High");
    EXPECT_EQ(form.Fields[2].ChoiceIndex, 3);
}

TEST(RunForm, AChoiceFieldStartsWithItsChosenItem) {
    Form form;
    form.FieldCount = 1;
    form.Fields[1] = Field(FieldKind::ChoiceField, 3);
    form.Fields[1].Choices[1] = "Yes";
    form.Fields[1].Choices[2] = "No";
    form.Fields[1].ChoiceCount = 2;
    form.Fields[1].ChoiceIndex = 2;
    form.Exits = KeySet{KeyEnter};
    Filled f("text t.txt\nkey Tab\nkey Enter\n");
    f.Run(form);
    EXPECT_EQ(form.Fields[1].Value, "Yes");  // past the last item back to the first
}

TEST(ParseFieldNumber, Cases) {
    const struct {
        const char* text;
        int decimals;
        double number;
        const char* after;
    } cases[] = {
        {"", 0, 0, ""},          {"42", 0, 42, "42"},      {"\xB0\xB0" "42", 0, 42, "42"},
        {"42", 1, 4.2, "4.2"},   {"5", 1, 0.5, "0.5"},     {"5", 2, 0.5, "0.5"},  // too few digits: the point goes in front of them all
        {"-12", 0, -12, "-12"},  {"-", 0, 0, "-"},         {"1-2", 0, 0, "1-2"},
        {"1,234", 0, 1234, "1234"}, {"ab", 0, 0, ""},      {"-5", 1, -0.5, "-.5"},
    };
    // Each case checks the number and the rewritten text. For example, "ab" is emptied and gives
    // 0, "1-2" is kept as typed and gives 0, and "-5" with one decimal gives -0.5 and "-.5", with
    // no leading zero.
    for (const auto& c : cases) {
        std::string value = c.text;
        EXPECT_DOUBLE_EQ(ParseFieldNumber(value, c.decimals), c.number) << c.text << " " << c.decimals;
        EXPECT_EQ(value, c.after) << c.text << " " << c.decimals;
    }
}

TEST(PadField, CutOrFilled) {
    EXPECT_EQ(PadField("abcdef", 4), "abcd");
    // "ab" in four places gets two fill marks, and a length of 0 gives "".
    EXPECT_EQ(PadField("ab", 4), "ab" + F + F);
    EXPECT_EQ(PadField("", 0), "");
}

}  // namespace
}  // namespace tessarok
