// The set-part-type rules dialog's logic on a hand-made board with scripted answers: typed cells,
// Set To only through the list, Hide, Add and Delete, the runs before OK, Cancel and the setting
// of the automatic run saved at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/model/set_part_type_dialog.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"
#include "tests/app/shell/one_board_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class SetPartTypeDialogTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    gsSetDefaultPartTypeRules();
    messages = platform::UseScriptedMessages();
    dialog.Load();
  }
  void TearDown() override {
    gsSetDefaultPartTypeRules();
    OneBoardTest::TearDown();
  }
  std::shared_ptr<qsb::Part> AddPart(const std::string& name, const std::string& type, int pins) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop);
    for (int i = 1; i <= pins; ++i)
      part->PinAdd1(std::to_string(i), static_cast<float>(i), 0, qsb::qviSides::qvTop, 0, {}, {});
    part->SetPartType(type);
    return part;
  }
  SettingsData settings;
  SetPartTypeDialog dialog{settings};
  std::shared_ptr<platform::ScriptedMessages> messages;
};

TEST_F(SetPartTypeDialogTest, PinCountCellsTakeTheLeadingNumberRoundedHalfToEven) {
  struct Case {
    const char* typed;
    int32_t stored;
  };
  const Case cases[] = {{"abc", 0},     {"2.5", 2}, {"3.5", 4},          {"7", 7},
                        {"12pins", 12}, {"", 0},    {"1e12", 2147483647}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    settings.changed = false;
    dialog.ChooseSetTo(0, "X");
    ASSERT_TRUE(dialog.CommitTypedEdit(0, SetPartTypeDialog::kPinCount, c.typed));
    EXPECT_EQ(dialog.Rules()[0].PinCount, c.stored);
    EXPECT_EQ(dialog.CellText(0, SetPartTypeDialog::kPinCount), std::to_string(c.stored));
    EXPECT_TRUE(settings.changed);
  }
  // The program's rules are untouched until OK.
  EXPECT_EQ(SetPartTypeRules()[0].PinCount, 0);
}

TEST_F(SetPartTypeDialogTest, SetToAndHideAreNotTypedInto) {
  settings.changed = false;
  EXPECT_FALSE(dialog.CommitTypedEdit(1, SetPartTypeDialog::kSetTo, "DIODE"));
  EXPECT_FALSE(dialog.CommitTypedEdit(1, SetPartTypeDialog::kHide, "True"));
  EXPECT_EQ(dialog.CellText(1, SetPartTypeDialog::kSetTo), "VRES");
  EXPECT_EQ(dialog.CellText(1, SetPartTypeDialog::kHide), "False");
  EXPECT_FALSE(settings.changed);
  // The list sets Set To without marking the settings; the pop-up sets Hide and marks them.
  dialog.ChooseSetTo(1, "DIODE");
  EXPECT_EQ(dialog.CellText(1, SetPartTypeDialog::kSetTo), "DIODE");
  EXPECT_FALSE(settings.changed);
  dialog.SetHide(1, true);
  EXPECT_EQ(dialog.CellText(1, SetPartTypeDialog::kHide), "True");
  EXPECT_TRUE(settings.changed);
  // Rows outside the copy show nothing and take nothing.
  EXPECT_EQ(dialog.CellText(4, 0), "");
  EXPECT_FALSE(dialog.CommitTypedEdit(-1, 0, "Q*"));
}

TEST_F(SetPartTypeDialogTest, OkCommitsAChosenSetToAndMarksTheSettings) {
  dialog.ChooseSetTo(3, "CPCK");
  dialog.AddRule();
  ASSERT_EQ(dialog.RowCount(), 5);
  EXPECT_EQ(dialog.Rules()[4], SetPartTypeRule{});
  ASSERT_TRUE(dialog.CommitTypedEdit(4, SetPartTypeDialog::kPartsLike, "L#*"));
  dialog.ChooseSetTo(4, "IND");
  settings.changed = false;
  dialog.OK();
  EXPECT_TRUE(dialog.Closed());
  EXPECT_TRUE(settings.changed);  // a Set To from the list alone would otherwise be lost at exit
  ASSERT_EQ(SetPartTypeRules().size(), 5u);
  EXPECT_EQ(SetPartTypeRules()[3].SetTo, "CPCK");
  EXPECT_EQ(SetPartTypeRules()[4], (SetPartTypeRule{"L#*", 0, "IND", false}));
  // OK without a difference leaves the settings unmarked.
  SetPartTypeDialog again(settings);
  again.Load();
  settings.changed = false;
  again.OK();
  EXPECT_FALSE(settings.changed);
}

TEST_F(SetPartTypeDialogTest, DeleteAsksAndKeepsTheLastRule) {
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_FALSE(dialog.DeleteRule(1));
  EXPECT_EQ(dialog.RowCount(), 4);
  messages->QueueAnswer(MsgBoxResult::Yes);
  ASSERT_TRUE(dialog.DeleteRule(1));
  EXPECT_EQ(messages->Last().text, "Delete the current set type?");
  ASSERT_EQ(dialog.RowCount(), 3);
  EXPECT_EQ(dialog.CellText(1, SetPartTypeDialog::kSetTo), "RES");  // the others keep their order
  EXPECT_EQ(dialog.CellText(2, SetPartTypeDialog::kSetTo), "CAP");
  for (int i = 0; i < 2; ++i) {
    messages->QueueAnswer(MsgBoxResult::Yes);
    ASSERT_TRUE(dialog.DeleteRule(0));
  }
  messages->ClearShown();
  EXPECT_FALSE(dialog.DeleteRule(0));  // the last rule: nothing asked, nothing removed
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(dialog.RowCount(), 1);
  EXPECT_EQ(SetPartTypeRules().size(), 4u);
}

TEST_F(SetPartTypeDialogTest, RunsUseTheEditedCopyAndCancelRestoresTheRules) {
  auto u12 = AddPart("U12", "OTHER", 14);
  auto r5 = AddPart("r5", "OTHER", 2);
  auto r7 = AddPart("R7", "OTHER", 3);
  auto c1 = AddPart("C1", "OTHER", 2);
  auto k1 = AddPart("K1", "OTHER", 4);
  // Run Selected on an edited rule before OK: the edited pattern is used.
  ASSERT_TRUE(dialog.CommitTypedEdit(0, SetPartTypeDialog::kPartsLike, "K#*"));
  dialog.ChooseSetTo(0, "RELAY");
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(dialog.RunSelected(board.get(), 0), -1);
  EXPECT_EQ(k1->PartType(), "OTHER");
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(dialog.RunSelected(board.get(), 0), 1);
  EXPECT_EQ(messages->Last().text, "Set the type on 1 parts.");
  EXPECT_EQ(k1->PartType(), "RELAY");
  EXPECT_EQ(u12->PartType(), "OTHER");
  // Run All: the copy in order (r5 is named in lower case; the pattern sees it in upper case).
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(dialog.RunAll(board.get()), 3);
  EXPECT_EQ(messages->Last().text, "Set the type on 3 parts.");
  EXPECT_EQ(r5->PartType(), "RES");
  EXPECT_EQ(r7->PartType(), "VRES");
  EXPECT_EQ(c1->PartType(), "CAP");
  EXPECT_EQ(u12->PartType(), "OTHER");  // its rule was edited away in the copy
  // Cancel drops the copy; the board keeps its new types.
  dialog.Cancel();
  EXPECT_EQ(SetPartTypeRules()[0].PartLike, "U#*");
  EXPECT_EQ(k1->PartType(), "RELAY");
  // No board: Run Selected reports 0.
  SetPartTypeDialog none(settings);
  none.Load();
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(none.RunSelected(nullptr, 0), 0);
  EXPECT_EQ(messages->Last().text, "Set the type on 0 parts.");
}

TEST_F(SetPartTypeDialogTest, OtherTypesOnlyLeavesTypedPartsButStillHides) {
  auto r1 = AddPart("R1", "RES", 2);
  auto r2 = AddPart("R2", "RES", 2);
  dialog.SetHide(2, true);  // "R#*", 2 pins, RES, hidden
  dialog.ChooseSetTo(2, "VRES");
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(dialog.RunAll(board.get()), 0);
  EXPECT_EQ(r1->PartType(), "RES");
  EXPECT_FALSE(r1->Visible());
  EXPECT_FALSE(r2->Visible());
  // Set All Types retypes them.
  dialog.SetAllTypes(true);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(dialog.RunSelected(board.get(), 2), 2);
  EXPECT_EQ(r2->PartType(), "VRES");
}

TEST_F(SetPartTypeDialogTest, AutoRunItemIsSavedAtOnce) {
  quorvex::test::TempFolder folder{"set_part_type_dialog"};
  auto store = std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
  platform::Services().settings = store;
  ASSERT_TRUE(dialog.AutoOnLoad());
  dialog.ToggleAutoOnLoad();
  EXPECT_FALSE(Program().flags.setPartTypesOnLoad);
  EXPECT_EQ(store->GetSetting("Quorvex", "Settings", "SetPartTypesOnLoad", ""), "False");
  dialog.Cancel();  // saved whatever the window's end
  dialog.ToggleAutoOnLoad();
  EXPECT_TRUE(Program().flags.setPartTypesOnLoad);
  EXPECT_EQ(store->GetSetting("Quorvex", "Settings", "SetPartTypesOnLoad", ""), "True");
}

}  // namespace
}  // namespace qx::test
