// The Logic Families dialog with scripted prompts: rows served by bookmark, add, delete, the
// Load menu, restore, reset, cancel and OK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/session.h"
#include "app/testers/families.h"
#include "app/testers/families_dialog.h"
#include "boardlib/devices/family.h"
#include "boardlib/model/product.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/messages.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx::test {
namespace {

class FamiliesDialogTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    messages = platform::UseScriptedMessages();
    CurrentSession().SetCurrentProduct(product);
  }
  std::vector<std::string> Names(const frmFamilies& dialog) const {
    std::vector<std::string> out;
    for (const auto& row : dialog.Rows()) out.push_back(row.Name);
    return out;
  }
  std::vector<std::string> ProductNames() const {
    std::vector<std::string> out;
    for (const auto& f : product->Families()) out.push_back(f->Name());
    return out;
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
  platform::FakeDataGrid grid{frmFamilies::ColumnCaptions()};
};

TEST_F(FamiliesDialogTest, EditingTheWorkingCopy) {
  frmFamilies dialog(grid);
  dialog.SetFamilies(&product->Families());
  EXPECT_EQ(Names(dialog), std::vector<std::string>{""});  // no families: one empty row

  messages->QueueText("CMOS");
  dialog.EditMenuClick(0);
  EXPECT_EQ(Names(dialog), std::vector<std::string>{"CMOS"});  // the empty row took the name
  EXPECT_EQ(messages->Last().text, "Enter the logic family name.");
  messages->QueueText(" cmos ");
  dialog.AddFamily();
  EXPECT_EQ(messages->Last().text, "Family already exists!");
  EXPECT_EQ(Names(dialog), std::vector<std::string>{"CMOS"});
  messages->QueueText("");  // an empty answer does nothing
  dialog.AddFamily();
  EXPECT_EQ(dialog.Rows().size(), 1u);

  // Cells: the name and the load are not edited in place; the load comes from its menu.
  int loadMenus = 0;
  dialog.LoadMenuRequested = [&] { ++loadMenus; };
  grid.SetRow(0);
  EXPECT_FALSE(dialog.BeginCellEdit(0));
  EXPECT_FALSE(dialog.BeginCellEdit(6));
  EXPECT_EQ(loadMenus, 1);
  dialog.RightClick(6);
  EXPECT_EQ(loadMenus, 2);
  EXPECT_TRUE(dialog.BeginCellEdit(3));
  dialog.CommitCell(3, "3.6");
  dialog.CommitCell(5, "fast");  // no number reads 0
  dialog.LoadMenuClick(2);
  EXPECT_FLOAT_EQ(dialog.Rows()[0].ReceiveHi, 3.6f);
  EXPECT_FLOAT_EQ(dialog.Rows()[0].EdgeSpeed, 0.0f);
  EXPECT_EQ(dialog.Rows()[0].Load, "DOWN");

  // Rows on demand by bookmark.
  platform::GridRowBuffer buffer(5, frmFamilies::kColumns);
  dialog.UnboundReadData(buffer, "", false);
  ASSERT_EQ(buffer.RowsFilled(), 1);
  EXPECT_EQ(buffer.Bookmark(0), "0");
  EXPECT_EQ(buffer.Value(0, 6).Shown(), "DOWN");
  dialog.UnboundReadData(buffer, "0", false);
  EXPECT_EQ(buffer.RowsFilled(), 0);

  // Deleting the only row leaves one empty row; No keeps it.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  dialog.DeleteFamily();
  EXPECT_EQ(messages->Last().text, "Delete the family CMOS?");
  EXPECT_EQ(Names(dialog), std::vector<std::string>{"CMOS"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  dialog.EditMenuClick(1);
  EXPECT_EQ(Names(dialog), std::vector<std::string>{""});

  // Restore brings the product's families back; Reset the seven built-in rows; Cancel keeps
  // the product as it was.
  gsSetDefaultFamilies();
  dialog.EditMenuClick(3);
  EXPECT_EQ(Names(dialog), (std::vector<std::string>{"CMOS", "TTL", "ECL"}));
  dialog.EditMenuClick(5);
  EXPECT_EQ(dialog.Rows(), gfBuiltInFamilyRows());
  bool closed = false;
  dialog.Closed = [&] { closed = true; };
  dialog.Cancel();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(ProductNames(), (std::vector<std::string>{"CMOS", "TTL", "ECL"}));
}

TEST_F(FamiliesDialogTest, OkKeepsWhatTheGridDoesNotShow) {
  gsSetDefaultFamilies();
  auto ttl = product->Families().Item(std::string_view("TTL"));
  ttl->SetOpenInputLogic("1");
  ttl->SetTag("kept");
  frmFamilies dialog(grid);
  dialog.SetFamilies(&product->Families());
  dialog.Reset();
  messages->QueueText("EMPTYLESS");
  dialog.AddFamily();
  dialog.Ok();
  EXPECT_FALSE(dialog.IsOpen());
  auto names = ProductNames();
  ASSERT_EQ(names.size(), 8u);
  EXPECT_EQ(names.back(), "EMPTYLESS");
  auto after = product->Families().Item(std::string_view("TTL"));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->OpenInputLogic(), "1");
  EXPECT_EQ(after->Tag(), "kept");
  EXPECT_EQ(after->Load(), "UP");
  EXPECT_EQ(product->Families().Item(std::string_view("CMOS"))->Tag(), "");
  // Seven of the eight reach the net family menu.
  const auto& menu = NetFamilyMenuItems();
  EXPECT_EQ(menu[3].caption, "CMOS");
  EXPECT_EQ(menu[9].caption, "FLASH_1V8");
  EXPECT_TRUE(menu[9].visible);

  // A row without a name is left out rather than stored under an empty key.
  frmFamilies again(grid);
  again.SetFamilies(nullptr);
  again.Ok();
  EXPECT_EQ(product->Families().Count(), 0);
}

}  // namespace
}  // namespace qx::test
