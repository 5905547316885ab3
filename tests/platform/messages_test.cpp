#include "platform/ui/messages.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/services.h"

namespace {

using namespace platform;
using S = MsgBoxStyle;
using R = MsgBoxResult;

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetServices();
    script = UseScriptedMessages();
  }
  void TearDown() override { ResetServices(); }
  std::shared_ptr<ScriptedMessages> script;
};

TEST_F(MessagesTest, UnscriptedBoxAnswersWithItsDefaultButton) {
  struct Case {
    MsgBoxStyle style;
    MsgBoxResult answer;
  } cases[] = {
      {S::OK, R::OK},
      {S::OKCancel | S::DefaultButton2, R::Cancel},
      {S::YesNoCancel | S::Question, R::Yes},
      {S::YesNoCancel | S::DefaultButton2, R::No},
      {S::YesNoCancel | S::DefaultButton3 | S::Exclamation, R::Cancel},
      {S::AbortRetryIgnore | S::DefaultButton3, R::Ignore},
      {S::RetryCancel | S::DefaultButton2 | S::Critical, R::Cancel},
      {S::YesNo | S::DefaultButton3, R::Yes},  // no third button: the first is the default
  };
  for (const auto& c : cases)
    EXPECT_EQ(MsgBox("Save?", c.style, "Quorvex"), c.answer) << static_cast<int>(c.style);
  EXPECT_EQ(script->Shown().size(), std::size(cases));
}

TEST_F(MessagesTest, AnswerValuesAndStyleParts) {
  EXPECT_EQ(static_cast<int>(R::OK), 1);
  EXPECT_EQ(static_cast<int>(R::Ignore), 5);
  EXPECT_EQ(static_cast<int>(R::No), 7);
  const auto style = S::YesNoCancel | S::Information | S::DefaultButton3;
  EXPECT_EQ(static_cast<int>(style), 3 + 64 + 512);
  EXPECT_EQ(ButtonsOf(style), S::YesNoCancel);
  EXPECT_EQ(IconOf(style), S::Information);
  EXPECT_EQ(DefaultButtonOf(style), 3);
}

TEST_F(MessagesTest, ScriptedAnswersComeInOrderThenDefaultsAndEveryTextIsRecorded) {
  script->QueueAnswer(R::No);
  script->QueueText("Board 7");
  script->QueueCancel();
  EXPECT_EQ(MsgBox("Overwrite the file?", S::YesNo | S::Question, "Save"), R::No);
  EXPECT_EQ(InputBox("Name of the board:", "New board", "Board"), "Board 7");
  EXPECT_EQ(InputBox("Offset:", "Move", "0"), "");       // cancelled
  EXPECT_EQ(InputBox("Rotation:", "Move", "90"), "90");  // queue empty: the default text
  EXPECT_EQ(script->PendingAnswers(), 0u);

  const auto& shown = script->Shown();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].kind, PromptKind::MsgBox);
  EXPECT_EQ(shown[0].text, "Overwrite the file?");
  EXPECT_EQ(shown[0].title, "Save");
  EXPECT_EQ(shown[0].style, S::YesNo | S::Question);
  EXPECT_TRUE(shown[0].scripted);
  EXPECT_EQ(shown[1].kind, PromptKind::InputBox);
  EXPECT_EQ(shown[1].text, "Name of the board:");
  EXPECT_EQ(shown[1].defaultText, "Board");
  EXPECT_TRUE(shown[2].cancelled);
  EXPECT_FALSE(shown[3].scripted);
  EXPECT_EQ(script->Last().answerText, "90");
}

TEST_F(MessagesTest, AnswerThatDoesNotFitThePromptIsAScriptError) {
  script->QueueAnswer(R::Yes);
  try {
    MsgBox("Done.", S::OK);
    FAIL() << "Yes accepted for an OK box";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::kInvalidArgument);
  }
  script->QueueText("x");
  EXPECT_THROW(MsgBox("Continue?", S::YesNo), Error);
  script->QueueColor(255);
  EXPECT_THROW(InputBox("Name"), Error);
  script->QueueCancel();
  EXPECT_THROW(MsgBox("Stop?", S::YesNo), Error);  // no Cancel button to press
  script->QueueCancel();
  EXPECT_EQ(MsgBox("Stop?", S::YesNoCancel), R::Cancel);
}

TEST_F(MessagesTest, FileColourAndFontPrompts) {
  FilePrompt open{"Open board", "Boards (*.cad)|*.cad", 1, "/data", "", "cad"};
  EXPECT_TRUE(Messages().OpenFile(open).cancelled);  // nothing proposed, nothing scripted
  script->QueueText("/data/b.cad");
  auto chosen = Messages().OpenFile(open);
  EXPECT_FALSE(chosen.cancelled);
  EXPECT_EQ(chosen.fileName, "/data/b.cad");

  FilePrompt save{"Save report", "Text (*.txt)|*.txt", 1, "", "report.txt", "txt"};
  auto saved = Messages().SaveFile(save);
  EXPECT_FALSE(saved.cancelled);
  EXPECT_EQ(saved.fileName, "report.txt");
  script->QueueCancel();
  EXPECT_TRUE(Messages().SaveFile(save).cancelled);
  EXPECT_EQ(script->Last().kind, PromptKind::SaveFile);
  EXPECT_EQ(script->Last().filter, "Text (*.txt)|*.txt");

  auto colour = Messages().ChooseColor(RGB(0, 0, 255));
  EXPECT_FALSE(colour.cancelled);
  EXPECT_EQ(colour.color, 16711680);
  script->QueueColor(RGB(255, 0, 0));
  EXPECT_EQ(Messages().ChooseColor(0).color, 255);
  script->QueueCancel();
  EXPECT_TRUE(Messages().ChooseColor(0).cancelled);

  FontSpec courier{"Courier New", 10, true};
  script->QueueFont(courier, 255);
  auto font = Messages().ChooseFont(FontSpec{}, 0);
  EXPECT_FALSE(font.cancelled);
  EXPECT_EQ(font.font, courier);
  EXPECT_EQ(font.color, 255);
}

TEST(MessagesDefaults, ServicesStartWithScriptedMessages) {
  ResetServices();
  EXPECT_NE(dynamic_cast<ScriptedMessages*>(Services().messages.get()), nullptr);
  EXPECT_EQ(MsgBox("x", S::OKCancel | S::DefaultButton2), R::Cancel);
  ResetServices();
}

}  // namespace
