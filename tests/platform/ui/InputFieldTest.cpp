/*
 * Drives a text field through direct calls, with no canvas or pointer, and checks text, caret and
 * selection after each edit. The steps within a test build on each other, since each edit starts
 * from the caret the last one left. Text goes in and out as UTF-8, while caret positions count
 * UTF-16 units.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using Platform::Ui::InputField;

class InputFieldCaret : public TestSupport::EngineFixture {
protected:
    // Activation takes the place of a tap: without focus the field ignores AppendText.
    InputField* Field() {
        auto* go = Platform::GameObject::Create("Field");
        go->AddComponent<Platform::Ui::RectTransform>();
        auto* field = go->AddComponent<InputField>();
        field->ActivateInputField();
        return field;
    }
};

TEST_F(InputFieldCaret, TypingGoesInAtTheCaretAndReplacesTheSelection) {
    InputField* f = Field();
    std::vector<std::string> changes;
    f->onValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    f->AppendText("helo");
    EXPECT_EQ(f->caretPosition(), 4);
    f->MoveLeft();
    f->AppendText("l");
    EXPECT_EQ(f->text(), "hello");
    EXPECT_EQ(f->caretPosition(), 4);
    // Passing false moves without selecting, which fixes the anchor at 0; the two extending steps
    // then select "he", which "J" replaces.
    f->MoveTextStart(false);
    f->MoveRight(true);
    f->MoveRight(true);
    EXPECT_EQ(f->selectionAnchorPosition(), 0);
    EXPECT_EQ(f->selectionFocusPosition(), 2);
    f->AppendText("J");
    EXPECT_EQ(f->text(), "Jllo");
    f->SelectAll();
    f->Backspace();
    EXPECT_EQ(f->text(), "");
    // One entry for each edit; caret moves and selecting add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"helo", "hello", "Jllo", ""}));
}

TEST_F(InputFieldCaret, TheCaretCountsUtf16UnitsAndStepsOverWholeCharacters) {
    InputField* f = Field();
    // 1 + 1 + 2 + 1 = 5 units, though the string is 8 bytes long.
    f->AppendText("a\xC3\xA9\xF0\x9F\x98\x80z");  // a, é (one unit), an emoji (two units), z
    EXPECT_EQ(f->caretPosition(), 5);
    f->MoveLeft();
    EXPECT_EQ(f->caretPosition(), 4);
    f->MoveLeft();
    EXPECT_EQ(f->caretPosition(), 2);
    f->Backspace();
    EXPECT_EQ(f->text(), "a\xF0\x9F\x98\x80z");
    EXPECT_EQ(f->caretPosition(), 1);
    f->Delete();
    EXPECT_EQ(f->text(), "az");
    f->MoveTextStart();
    f->Backspace();  // nothing before the caret
    EXPECT_EQ(f->text(), "az");
    // Out of range positions are clamped to the text's length, here 2.
    f->caretPosition(99);
    EXPECT_EQ(f->caretPosition(), 2);
    f->text("x");  // a shorter text pulls the caret in
    EXPECT_EQ(f->caretPosition(), 1);
}

TEST_F(InputFieldCaret, TheLimitCutsWhatIsTypedInTheMiddle) {
    InputField* f = Field();
    f->characterLimit(4);
    f->AppendText("abcd");
    f->caretPosition(2);
    // The insertion would give "abXYcd"; cutting at four characters drops the old tail, not the
    // typed text.
    f->AppendText("XY");
    EXPECT_EQ(f->text(), "abXY");
    EXPECT_EQ(f->caretPosition(), 4);
}

}  // namespace
