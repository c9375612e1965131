/*
 * Tests the single-line field editors (text, number, masked and choice) and the Format helpers
 * that lay a value into a mask. Each Bench runs a library in a temporary folder over a scripted
 * HandPlatform. In the scripts, "text file" lines dump the screen and "key" and "char" lines feed
 * input. Insert mode lives in library.keyboard, so it carries from one edit to the next.
 */
#include <gtest/gtest.h>

#include "screen/FieldEditors.h"
#include "services/Library.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::HandPlatform;

// One fill character, the mark shown in an empty place of a field.
const std::string F(1, kFillCharacter);
constexpr KeySet kExits{KeyEnter, KeyEscape, KeyTab, KeyAltX};

// A library over scripted keys, with the field at column 10, row 5.
struct Bench {
    explicit Bench(const std::string& script) : platform(script), library(platform) { StartLibrary(library); }
    // Column 10 counts from 1, so the field starts at index 9 of the row.
    std::string Shown(size_t length) const { return testing::TextRow(platform, 5).substr(9, length); }

    testing::TemporaryFolder folder;  // for the dumps a script asks for
    HandPlatform platform;
    Library library;
};

std::string EditText(Bench& b, std::string text, int length) {
    b.library.editors.EditTextField(text, 10, 5, length, 15, 0, kExits);
    return text;
}

TEST(EditTextField, CutOrFilledToTheLength) {
    Bench seven("key Enter\n");
    // Seven letters are cut to the length of five, and the sixth column shows a blank rather than
    // a fill mark.
    EXPECT_EQ(EditText(seven, "ABCDEFG", 5), "ABCDE");
    EXPECT_EQ(seven.Shown(6), "ABCDE ");
    Bench two("key Enter\n");
    EXPECT_EQ(EditText(two, "AB", 5), "AB");
    EXPECT_EQ(two.Shown(5), "AB" + F + F + F);
    // Index 4 * 80 + 9 is row 5, column 10 on an 80-column screen. The attribute 0x0F is the 15
    // that EditText passes.
    EXPECT_EQ(two.platform.textCells()[4 * 80 + 9].attribute, 0x0F);
}

TEST(EditTextField, InsertAtTheLastPlaceOfAFullField) {
    // Four Rights reach place 5 of the full "ABCDE". Inserting x there pushes E out and leaves the
    // cursor on place 5, and y then replaces x the same way.
    Bench b("key Right\nkey Right\nkey Right\nkey Right\nchar x\ntext t.txt\nchar y\nkey Enter\n");
    EXPECT_EQ(EditText(b, "ABCDE", 5), "ABCDy");
    EXPECT_EQ(b.platform.cursorColumn(), 14);  // still on the last place
    EXPECT_TRUE(b.library.keyboard.InsertMode);
}

TEST(EditTextField, BackspaceAndDelAtPlaceOne) {
    Bench backspace("key Backspace\nkey Enter\n");
    // Backspace on place one removes nothing, Del removes the letter under the cursor, and
    // Backspace after two Rights removes B.
    EXPECT_EQ(EditText(backspace, "ABC", 5), "ABC");
    Bench del("key Del\nkey Enter\n");
    EXPECT_EQ(EditText(del, "ABC", 5), "BC");
    Bench middle("key Right\nkey Right\nkey Backspace\nkey Enter\n");
    EXPECT_EQ(EditText(middle, "ABC", 5), "AC");
}

TEST(EditTextField, RightStopsAtTheFirstFillOrTheLastPlace) {
    // In "AB" Right stops at place 3, the first fill, so C is appended there and not at place 5.
    Bench partly("key Right\nkey Right\nkey Right\nkey Right\nchar C\nkey Enter\n");
    EXPECT_EQ(EditText(partly, "AB", 5), "ABC");
    // Ins turns insert off. Six Rights still stop on place 5, where x overwrites E.
    Bench full("key Ins\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nchar x\nkey Enter\n");
    EXPECT_EQ(EditText(full, "ABCDE", 5), "ABCDx");  // overwrite at the last place
    EXPECT_FALSE(full.library.keyboard.InsertMode);
    EXPECT_EQ(full.platform.cursorStart(), 32);  // left hidden
}

TEST(EditTextField, CursorShapeFollowsInsertModeWhichLastsFromFieldToField) {
    // Ins is pressed in the first field only. The second field, on row 6, gets just Enter and
    // still finds insert off.
    Bench b("key Ins\ntext t.txt\nkey Enter\nkey Enter\n");
    EditText(b, "AB", 5);
    EXPECT_FALSE(b.library.keyboard.InsertMode);
    std::string again = "CD";
    b.library.editors.EditTextField(again, 10, 6, 5, 15, 0, kExits);
    EXPECT_FALSE(b.library.keyboard.InsertMode);
}

TEST(EditTextField, KeysWithoutACodeChangeNothing) {
    // After a letter, F11 and Alt-A leave CurrentKey at KeyCharacter: they still insert nothing.
    Bench b("char a\nkey F11\nkey Alt-A\nctrl B\nkey Enter\n");
    EXPECT_EQ(EditText(b, "", 5), "a");
}

TEST(EditTextField, AnEditorEnteredOnAnExitLeavesAfterAnUnknownKey) {
    Bench b("key F11\nchar z\n");
    // F11 has no code and leaves CurrentKey at KeyEnter, which is an exit, so the editor returns
    // before the z is read.
    b.library.keyboard.CurrentKey = KeyEnter;
    EXPECT_EQ(EditText(b, "AB", 5), "AB");
}

TEST(EditNumberField, EntersFromTheRight) {
    // Digits are laid from the right, and the minus takes a place like a digit.
    EXPECT_EQ(FormatNumberField("-12", "____"), F + "-12");
    const struct {
        const char* keys;
        std::string shown;
    } cases[] = {
        {"char 3\n", "-123"},
        {"char 3\nchar 4\n", "-123"},
        {"char 3\nkey Backspace\n", F + "-12"},
        {"char 3\nkey Backspace\nchar -\n", F + "-12"},
    };
    // One digit fills the last place, a further digit is refused, Backspace drops the last digit,
    // and a second minus changes nothing.
    for (const auto& c : cases) {
        Bench b(std::string(c.keys) + "key Enter\n");
        std::string value = "-12";
        b.library.editors.EditNumberField(value, 10, 5, "____", 15, 0, kExits, false);
        EXPECT_EQ(value, c.shown) << c.keys;
        EXPECT_EQ(b.Shown(4), c.shown) << c.keys;
    }
    Bench minus("char -\nchar 5\nchar -\nkey Enter\n");
    std::string value;
    // "(", "$" and ")" stay where the mask puts them, and the value fills the underscores from the
    // right.
    minus.library.editors.EditNumberField(value, 10, 5, "($___)", 15, 0, kExits, false);
    EXPECT_EQ(value, "($" + F + "-5)");
}

TEST(FormatNumberField, SkipsOtherCharactersAndDropsWhatDoesNotFit) {
    // The comma is skipped. When the digits do not fit, the first ones are kept, so "1,234" in two
    // places gives "12".
    EXPECT_EQ(FormatNumberField("1,234", "____"), "1234");
    EXPECT_EQ(FormatNumberField("1,234", "__"), "12");
    EXPECT_EQ(FormatNumberField("", "__.__"), F + F + "." + F + F);
    // The point is fixed, and "123" is right-aligned across it.
    EXPECT_EQ(FormatNumberField("123", "__.__"), F + "1.23");
}

TEST(EditNumberField, ALeftClickEndsItWithAltX) {
    Bench b("");
    // A left click ends the edit with CurrentKey set to KeyAltX, and the value is left formatted
    // as F + "7".
    b.platform.Click(1, 100, 100);
    std::string value = "7";
    b.library.editors.EditNumberField(value, 10, 5, "__", 15, 0, kExits, true);
    EXPECT_EQ(b.library.keyboard.CurrentKey, KeyAltX);
    EXPECT_EQ(value, F + "7");
}

TEST(EditMaskedField, FillsThePlacesFromTheLeft) {
    // Places fill from the left and the slash stays put. The a of "1a2" does not end up in a
    // place.
    EXPECT_EQ(FormatMaskedField("1a2", "__/__"), "12/" + F + F);
    Bench b("char x\ntext t.txt\nkey Enter\n");
    std::string value = "1a2";
    b.library.editors.EditMaskedField(value, 10, 5, "__/__", 15, 0, kExits);
    EXPECT_EQ(value, "12/x" + F);
    // The places sit at columns 10, 11, 13 and 14. After x fills column 13, the cursor waits on
    // 14.
    EXPECT_EQ(b.platform.cursorColumn(), 14);  // on the next free place
    Bench more("char 9\nchar 9\nkey Backspace\nkey Space\nkey Enter\n");
    // "0102" fills all four places, giving "01/02".
    std::string date = "0102";
    more.library.editors.EditMaskedField(date, 10, 5, "__/__", 15, 0, kExits);
    EXPECT_EQ(date, "01/0" + F);  // full: 9s refused; Backspace frees the last; space is no character
}

TEST(EditChoiceField, TabStepsAndWraps) {
    ChoiceList items{};
    items[1] = "Yes";
    items[2] = "No";
    // "No" comes back three characters wide, as wide as "Yes".
    EXPECT_EQ(FormatChoice(items, 2, 2), "No ");
    // From item 2, Tab wraps to item 1 and then steps back to item 2, with a dump after each step.
    Bench b("text 1.txt\nkey Tab\ntext 2.txt\nkey Tab\ntext 3.txt\nkey Enter\n");
    int index = 2;
    std::string value;
    b.library.editors.EditChoiceField(value, 10, 5, items, index, 2, 15, 0, KeySet{KeyEnter});
    EXPECT_EQ(index, 2);
    EXPECT_EQ(value, "No");
    auto row5 = [](const std::string& file) {
        const std::string text = testing::ReadFile(file);
        size_t start = 0;
        // Skips four newlines to reach row 5 of the dump, then reads the three characters at
        // column 10.
        for (int i = 1; i < 5; ++i) start = text.find('\n', start) + 1;
        return text.substr(start + 9, 3);
    };
    EXPECT_EQ(row5("1.txt"), "No ");
    EXPECT_EQ(row5("2.txt"), "Yes");
    EXPECT_EQ(row5("3.txt"), "No ");
    EXPECT_EQ(b.platform.textCells()[4 * 80 + 9].attribute, 0x0F);  // written again in the field's colours
}

}  // namespace
}  // namespace tessarok
