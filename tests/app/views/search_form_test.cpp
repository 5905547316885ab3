// The search window's logic: the lists by kind, the typed prefix, the finds, the keys, the close
// mode and the device order.
#include <gtest/gtest.h>

#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/fixture_drawings.h"
#include "app/views/search_form.h"
#include "boardlib/core/library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// Drives the search form through its public calls against a small session: one product with one
// board holding three parts, three nets and a current fixture of three test points. The form's
// callbacks append a line to `found`, so a test can tell a mere change of selection from a real
// find. A test first picks a list with SetSearch, then sends keys or clicks, and compares `items`,
// `selected` and `found`.
class SearchFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    ASSERT_FALSE(folder.Path().empty());
    // The store writes into the temporary folder, and it must be in place before Load, which reads
    // the close mode back from it.
    platform::Services().settings =
        std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
    product = CurrentSession().System().Products().Add("P", "P1|");
    CurrentSession().SetCurrentProduct(product);
    board = product->CircuitBoards().Add("B");
    // The names are out of alphabetical order on purpose: the form lists them as added, so the
    // prefix "c1" meets C10 before C1.
    for (const char* name : {"R5", "C10", "C1"}) board->Parts()->Add(name);
    for (const char* name : {"GND", "VCC", "CLK"}) board->Nets()->Add(name);
    auto set = board->Fixtures()->Add("MFK|");
    board->Fixtures()->SetCurrent(set);
    // The first arguments 10, 20 and 30 differ from the positions 1 to 3, so "tp 2" in `found` can
    // only be a position.
    for (int i = 1; i <= 3; ++i) set->TPAdd(10 * i, "T" + std::to_string(i), i, i, qsb::qviSides::qvTop, 0.03f);
    form.setCurrentNet = [this](qsb::Net* n) { found.push_back("net " + n->Name()); };
    // Unlike the net callback, this one also makes the part current on the board, which is what
    // lets a second Enter on the same part find nothing.
    form.setCurrentPart = [this](qsb::Part* p) {
      found.push_back("part " + p->Name());
      board->Parts()->SetCurrent(board->Parts()->LookUp(p->Name()));
    };
    form.setCurrentTP = [this](qsb::Fixture*, int32_t i) { found.push_back("tp " + std::to_string(i)); };
    form.Load();
  }
  void TearDown() override {
    ResetProgramState();
    qsb::ResetLibraryState();
  }
  // Declared first, so it is destroyed last, after the form and the board handles.
  quorvex::test::TempFolder folder{"quorvex_search"};
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  frmSearch form;
  std::vector<std::string> found;
};

TEST_F(SearchFormTest, TypedPrefixSelectsWithoutFindingAndEnterFinds) {
  ASSERT_TRUE(form.SetSearch(board, 2));
  EXPECT_EQ(form.title, "Search For Part");
  EXPECT_EQ(form.items, (std::vector<std::string>{"R5", "C10", "C1"}));
  form.text = "c1";
  form.TextKeyUp('1');
  EXPECT_EQ(form.selected, 1);  // "C10", the first that begins with it
  EXPECT_TRUE(found.empty());
  form.text = "x";
  form.TextKeyUp('X');  // begins nothing: the selection stays
  EXPECT_EQ(form.selected, 1);
  EXPECT_TRUE(form.KeyDown(13, 0));  // closes after the find by default
  EXPECT_EQ(found, (std::vector<std::string>{"part C10"}));
  form.KeyDown(13, 0);  // already current: nothing new
  EXPECT_EQ(found.size(), 1u);

  // The same board and kind keep the list and its selection; another kind rebuilds it.
  form.SetSearch(board, 2);
  EXPECT_EQ(form.selected, 1);
  form.SetSearch(board, 0);
  EXPECT_EQ(form.items, (std::vector<std::string>{"GND", "VCC", "CLK"}));
  EXPECT_EQ(form.selected, -1);
  // Nets belong to a board, so without one the search is refused; the device list further down
  // accepts a null board.
  EXPECT_FALSE(form.SetSearch(nullptr, 0));
}

TEST_F(SearchFormTest, StayOpenEscAndTheUpAndDownKeys) {
  form.SetSearch(board, 0);
  form.psSetCloseTitle(false);
  EXPECT_EQ(form.closeCaption, "Stay Open");
  EXPECT_EQ(GetTarnwickSetting("CloseAfterFind", ""), "False");
  EXPECT_FALSE(form.KeyDown(27, 0));
  form.KeyDown(38, 0);  // Up with nothing selected: nothing
  EXPECT_EQ(form.selected, -1);
  form.KeyDown(40, 0);  // Down with nothing selected: the first, found
  EXPECT_EQ(form.selected, 0);
  EXPECT_EQ(form.text, "GND");
  form.KeyDown(40, 0);
  form.KeyDown(40, 0);
  form.KeyDown(40, 0);  // on the last: nothing
  EXPECT_EQ(form.selected, 2);
  form.KeyDown(38, 0);
  // The selection ran 0, 1, 2, 2, 1: the third repeat of Down stayed on the last row and added no
  // find.
  EXPECT_EQ(found, (std::vector<std::string>{"net GND", "net VCC", "net CLK", "net VCC"}));
  EXPECT_FALSE(form.KeyDown(13, 0));

  // A second form shows that the mode travels through the settings store and not through the first
  // form.
  frmSearch reloaded;
  reloaded.Load();
  EXPECT_FALSE(reloaded.CloseAfterFind());
  reloaded.psSetCloseTitle(true);
  EXPECT_TRUE(reloaded.KeyDown(27, 0));
}

TEST_F(SearchFormTest, ProbesByIndexPastTheCountFindIndexZero) {
  Program().tables.gnProbeListView = 3;
  form.SetSearch(board, 1);
  ASSERT_EQ(form.items.size(), 3u);
  form.items.push_back("7");  // a text above the set's count
  // Rows count from zero: row 3 holds "7", above the three test points, so index 0 is reported,
  // while row 1 gives index 2.
  form.ListClick(3);
  form.ListClick(1);
  EXPECT_EQ(found, (std::vector<std::string>{"tp 0", "tp 2"}));
}

TEST_F(SearchFormTest, DevicesAreOrderedByTheirFirstTwoCharacters) {
  for (const char* name : {"B2", "A7", "a3", "R10", "R", "R1", "Rb"}) {
    // The running count keeps the keys distinct; the list shows the part names instead.
    auto device = product->Devices().Add(std::string("K") + name + std::to_string(product->Devices().Count()));
    device->SetPartName(name);
  }
  ASSERT_TRUE(form.SetSearch(nullptr, 3));
  EXPECT_EQ(form.title, "Search For Device");
  // Case is ignored. R10 and R1 tie on "R1" and keep the order they were added in, and the
  // one-character R follows every longer R name.
  EXPECT_EQ(form.items, (std::vector<std::string>{"a3", "A7", "B2", "R10", "R1", "Rb", "R"}));
  // Empty names go last, in their order.
  std::vector<std::string> names{"", "b", "", "A"};
  gsSortStringArray(names);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "", ""}));
}

}  // namespace
}  // namespace qx::test
