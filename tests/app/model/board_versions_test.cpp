// Board versions on a hand-made board: the version combos and a choice in them, adding, removing,
// not-fitted marks, clearing, part number resets and merges, with the project marked changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/board_versions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/combo_box.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class BoardVersionsTest : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    r2 = board->Parts()->Add("R2", qsb::qviSides::qvTop, 2, 1, 0.1f, 0.1f);
    CurrentSession().SetProjectChanged(false);
  }
  void TearDown() override {
    ShowVersionsEditorHook() = nullptr;
    ProbeModelTest::TearDown();
  }
  std::vector<std::string> Items(const platform::ComboBox& combo) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < combo.ListCount(); ++i) items.push_back(combo.List(i));
    return items;
  }
  std::vector<std::string> Versions() {
    std::vector<std::string> v;
    for (int32_t i = 1; i <= board->VersionCount(); ++i) v.push_back(board->Version(i));
    return v;
  }
  std::shared_ptr<qsb::Part> r1, r2;
};

TEST_F(BoardVersionsTest, CombosAndChoices) {
  platform::ComboBox combo;
  gsFillVersionsCombo(combo, board.get(), true);
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"Base Version", "-----------------", "Edit Versions"}));
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_TRUE(combo.Enabled());
  EXPECT_EQ(combo.ToolTip(), "Circuit Board Versions");
  EXPECT_TRUE(gfSetCBVersionFromCombo(combo, board.get()));
  EXPECT_EQ(board->Version(0), "BASE");

  ASSERT_TRUE(gfAddVersion(*board, "V2"));
  ASSERT_TRUE(gfAddVersion(*board, "V3"));
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  board->SetVersion(0, "V2");
  gsFillVersionsCombo(combo, board.get(), true);
  EXPECT_EQ(combo.ListIndex(), 1);
  // "Edit Versions": False, the current version shown again, the editor opened on the board.
  qsb::CircuitBoard* opened = nullptr;
  ShowVersionsEditorHook() = [&opened](qsb::CircuitBoard* b) { opened = b; };
  combo.SetListIndex(4);
  EXPECT_FALSE(gfSetCBVersionFromCombo(combo, board.get()));
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(opened, board.get());
  opened = nullptr;
  board->SetVersion(0, "BASE");
  combo.SetListIndex(3);  // the separator
  EXPECT_FALSE(gfSetCBVersionFromCombo(combo, board.get()));
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(opened, nullptr);
  // A version entry becomes current; a disabled combo and no board do nothing.
  combo.SetListIndex(2);
  EXPECT_TRUE(gfSetCBVersionFromCombo(combo, board.get()));
  EXPECT_EQ(board->Version(0), "V3");
  combo.SetListIndex(1);
  EXPECT_FALSE(gfSetCBVersionFromCombo(combo, nullptr));
  combo.SetEnabled(false);
  EXPECT_FALSE(gfSetCBVersionFromCombo(combo, board.get()));
  EXPECT_EQ(board->Version(0), "V3");
  // The editor's own combo has no edit entries; no board lists the base version alone.
  gsFillVersionsCombo(combo, board.get(), false);
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"Base Version", "V2", "V3"}));
  gsFillVersionsCombo(combo, nullptr, false);
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"Base Version"}));
}

TEST_F(BoardVersionsTest, VersionOperations) {
  // Adding a name differing only in case adds nothing and makes that version current.
  gfAddVersion(*board, "V2");
  gfAddVersion(*board, "V3");
  gfAddVersion(*board, "V4");
  EXPECT_FALSE(gfAddVersion(*board, ""));
  gfAddVersion(*board, "v3");
  EXPECT_EQ(Versions().size(), 3u);
  EXPECT_EQ(board->Version(0), "V3");  // the stored name, as every combo lists it
  // Removing two adjacent versions removes exactly those; "BASE" becomes current.
  gsRemoveVersions(*board, {"V2", "V3", "BASE"});
  EXPECT_EQ(Versions(), (std::vector<std::string>{"V4"}));
  EXPECT_EQ(board->Version(0), "BASE");

  // A mark in a version that is not current does not hide; in the current one it does.
  psSetPartNonPop(*board, *r1, "V4", true);
  EXPECT_TRUE(r1->Visible());
  board->SetVersion(0, "V4");
  EXPECT_FALSE(r1->Visible());
  psSetPartNonPop(*board, *r2, "V4", true);
  EXPECT_FALSE(r2->Visible());
  EXPECT_EQ(gfCountNonPop(*board, "V4"), 2);
  gsClearNonPop(*board, {"V4"});
  EXPECT_TRUE(r1->Visible() && r2->Visible());
  EXPECT_EQ(gfCountNonPop(*board, "V4"), 0);
}

TEST_F(BoardVersionsTest, MergesAndPartNumbers) {
  gfAddVersion(*board, "V2");
  gfAddVersion(*board, "V3");
  r1->SetVersionDevice("BASE", "PN-1");
  r2->SetVersionDevice("BASE", "PN-2");
  r1->SetVersionDevice("V3", "PN-1B");
  r2->SetVersionDevice("V3", "PN-2");  // the same as the base: no change
  EXPECT_TRUE(gfHasPartNumberChange(*r1, "V3"));
  EXPECT_FALSE(gfHasPartNumberChange(*r2, "V3"));
  EXPECT_FALSE(gfHasPartNumberChange(*r1, "BASE"));
  EXPECT_EQ(gfCountPartNumberChanges(*board, "V3"), 1);
  // V2 takes V3's part numbers and marks; marks stay after the source's are cleared.
  psSetPartNonPop(*board, *r2, "V3", true);
  psMergeToVersion(*board, "V2", {"V3"});
  EXPECT_EQ(r1->VersionDevice("V2"), "PN-1B");
  EXPECT_TRUE(r2->NotInstalled("V2"));
  EXPECT_EQ(board->Version(0), "V2");
  EXPECT_FALSE(r2->Visible());
  psSetPartNonPop(*board, *r2, "V3", false);
  psMergeToVersion(*board, "V2", {"V3"});
  EXPECT_TRUE(r2->NotInstalled("V2"));
  // The base column: overrides of the target go back to the base number; others untouched.
  psMergeToVersion(*board, "V2", {"BASE"});
  EXPECT_EQ(r1->VersionDevice("V2"), "PN-1");
  EXPECT_FALSE(gfHasPartNumberChange(*r1, "V2"));
  // Resetting V3's part numbers clears them.
  gsResetPartNumbers(*board, {"V3"});
  EXPECT_EQ(r1->VersionDevice("V3"), "");
  // No source, or the base as the target: nothing.
  CurrentSession().SetProjectChanged(false);
  psMergeToVersion(*board, "V2", {});
  psMergeToVersion(*board, "BASE", {"V3"});
  EXPECT_FALSE(CurrentSession().ProjectChanged());
}

TEST_F(BoardVersionsTest, CurrentVersionsAppliedAgain) {
  gfAddVersion(*board, "V2");
  psSetPartNonPop(*board, *r1, "V2", true);
  r1->SetVisible(true);  // the state a loaded file may leave
  gsApplyCurrentVersions(product.get());
  EXPECT_FALSE(r1->Visible());
  EXPECT_TRUE(r2->Visible());
  gsApplyCurrentVersions(nullptr);
}

}  // namespace
}  // namespace qx::test
