// The board data editor's tables: a sample board loaded, the selection helpers over a table of
// cases, the grid cell edits, and saving with scripted answers to the deletion prompts (each
// row written once, new probes added once, the edits kept through a product file).
#include "app/library/board_editor_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/library/library_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using Rows = std::vector<int32_t>;

class BoardEditorStateTest : public LibraryTest {
 protected:
  // The video board loaded into the editor; false when the samples are absent.
  bool LoadVideo() {
    if (!quorvex::test::HaveSharedData("gencad")) return false;
    video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
    EXPECT_TRUE(video.read);
    myCB = std::make_shared<clsMyCircuitBoard>();
    myCB->InitializeCB(video.Board(), "Fixture");
    state.SetMyCB(myCB.get());
    return video.read;
  }
  int32_t PartRow(const std::string& name) const {
    for (size_t r = 0; r < state.PartsArray.size(); ++r)
      if (state.PartsArray[r].Name == name) return static_cast<int32_t>(r);
    return -1;
  }

  quorvex::test::TempFolder folder{"cbedit"};
  quorvex::test::GenCadImport video;
  std::shared_ptr<clsMyCircuitBoard> myCB;
  BoardEditorState state;
};

TEST_F(BoardEditorStateTest, VideoBoardLoadsEveryTableAndEmptyTablesHoldOneBlankRow) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  EXPECT_EQ(state.PartsCount, 189);
  EXPECT_EQ(state.TableRows(BoardEditorState::kParts), 189);
  EXPECT_EQ(state.NetsCount, 588);
  EXPECT_EQ(state.TableRows(BoardEditorState::kNets), 588);
  EXPECT_EQ(state.Caption().rfind("Circuit Board Editor - ", 0), 0u);
  EXPECT_EQ(state.SelectedText(BoardEditorState::kParts, 3), "Selected 3 Parts ");
  EXPECT_EQ(state.TotalText(BoardEditorState::kNets), "Total: 588");
  // The first part's row as the grid shows it.
  auto first = video.Board()->Parts()->Item(1);
  const auto cells = state.RowCells(BoardEditorState::kParts, 0);
  ASSERT_EQ(cells.size(), 9u);
  EXPECT_EQ(cells[0], first->Name());
  const char* sideNames[] = {"None", "Top", "Bottom", "Both"};
  EXPECT_EQ(cells[5], sideNames[static_cast<int>(first->Side()) & 3]);
  EXPECT_EQ(cells[7], first->PackageRef());
  EXPECT_EQ(state.RowCells(BoardEditorState::kNets, 0)[0], video.Board()->Nets()->Item(1)->Name(0));

  // Drill rows, and the tools of the first when it is chosen.
  auto drills = video.Board()->DrillCollection();
  ASSERT_GT(drills->Count(), 0);
  EXPECT_EQ(state.TableRows(BoardEditorState::kDrill), drills->Count());
  EXPECT_EQ(state.RowCells(BoardEditorState::kDrill, 0)[4], std::to_string(drills->Item(1)->DrillCount()));
  state.FillToolsArray(0);
  ASSERT_TRUE(state.CurrentDrill);
  const auto& tools = state.DrillArray[0].Tools;
  ASSERT_EQ(static_cast<int32_t>(tools.size()), std::max(drills->Item(1)->ToolCount(), 1));
  int32_t holes = 0;
  for (const auto& t : tools) holes += t.Count;
  EXPECT_EQ(holes, drills->Item(1)->DrillCount());
  EXPECT_FLOAT_EQ(tools[0].Diameter, drills->Item(1)->ToolDiam(1));

  // The video board has no probes: one blank row, a total of 0.
  EXPECT_EQ(state.ProbesCount, 0);
  EXPECT_EQ(state.TableRows(BoardEditorState::kProbes), 1);
  EXPECT_EQ(state.TotalText(BoardEditorState::kProbes), "Total: 0");

  // An empty board: one blank row in every table, totals 0.
  auto emptyCB = std::make_shared<clsMyCircuitBoard>();
  emptyCB->InitializeCB(board, "Fixture");
  state.SetMyCB(emptyCB.get());
  for (int32_t tab : {BoardEditorState::kParts, BoardEditorState::kNets, BoardEditorState::kProbes,
                      BoardEditorState::kDrill}) {
    EXPECT_EQ(state.TableRows(tab), 1) << tab;
    EXPECT_EQ(state.RowCells(tab, 0).size(), BoardEditorState::Captions(tab).size()) << tab;
  }
  EXPECT_EQ(state.PartsCount + state.NetsCount + state.ProbesCount, 0);
}

TEST_F(BoardEditorStateTest, SelectionHelpersAndProbeNumbering) {
  state.PartsArray.clear();
  struct P {
    const char* name;
    const char* type;
    int32_t side, pins;
  };
  for (const P& p : {P{"R1", "RES", 1, 2}, P{"R22", "RES", 2, 2}, P{"U1", "IC", 1, 14}, P{"U12", "IC", 2, 8},
                     P{"Q1", "TRANSISTOR", 1, 3}, P{"QA", "TRANSISTOR", 2, 3}, P{"B", "OTHER", 1, 0},
                     P{"a", "OTHER", 2, 1}}) {
    CBEditPart row;
    row.Name = p.name;
    row.PartType = p.type;
    row.Side = p.side;
    row.PinCount = p.pins;
    state.PartsArray.push_back(row);
  }
  struct Case {
    const char* what;
    Rows got, want;
  };
  const Case cases[] = {
      {"R*", state.SelectPartsLike("R*"), {0, 1}},
      {"U?", state.SelectPartsLike("U?"), {2}},
      {"Q#", state.SelectPartsLike("Q#"), {4}},
      {"[A-F]", state.SelectPartsLike("[A-F]"), {6, 7}},
      {"[!A]", state.SelectPartsLike("[!A]"), {6}},
      {"Ctrl+Alt range of 5, 2, 3", BoardEditorState::SelectRowRange({5, 2, 3}), {2, 3, 4, 5}},
      {"Ctrl+Alt range of none", BoardEditorState::SelectRowRange({}), {}},
      {"types TRANS*", state.SelectPartTypesLike("trans*"), {4, 5}},
      {"rule any", state.SelectPartsByRule("", 4, 0, 0), {0, 1, 2, 3, 4, 5, 6, 7}},
      {"rule > 2 pins", state.SelectPartsByRule("", 4, 2, 2), {2, 3, 4, 5}},
      {"rule U* bottom", state.SelectPartsByRule("U*", 2, 0, 0), {3}},
      {"rule top < 3", state.SelectPartsByRule("", 1, 3, 3), {0, 6}},
      {"rule = 3", state.SelectPartsByRule("", 4, 3, 1), {4, 5}},
      {"no pins", state.SelectPartsWithNoPins(), {6}},
      {"bottom", state.SelectPartsOnSide(2), {1, 3, 5, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  // Finding text in the rows: from after the last row found, wrapping; whole words when asked.
  EXPECT_EQ(state.FindRow(BoardEditorState::kParts, -1, "r2", false), 1);
  EXPECT_EQ(state.FindRow(BoardEditorState::kParts, 1, "res", false), 0);  // wrapped to R1's type
  EXPECT_EQ(state.FindRow(BoardEditorState::kParts, -1, "TRANS", true), -1);
  EXPECT_EQ(state.FindRow(BoardEditorState::kParts, -1, "transistor", true), 4);

  // Probes: net 1 has three (pads, a via), net 2 one, two have no net.
  state.ProbesArray.clear();
  struct Pr {
    const char* name;
    const char* pad;
    int32_t net;
  };
  for (const Pr& p : {Pr{"T1", "Pad", 1}, Pr{"T2", "Via", 1}, Pr{"X3", "Pad", 1}, Pr{"T4", "Pad", 2},
                      Pr{"T5", "Pad", 0}, Pr{"T6", "Pad", 0}, Pr{"T7", "Via", 3}, Pr{"T8", "Via", 3}}) {
    CBEditProbe row;
    row.Name = p.name;
    row.PadType = p.pad;
    row.NetID = p.net;
    row.Number = static_cast<int32_t>(state.ProbesArray.size()) + 1;
    state.ProbesArray.push_back(row);
  }
  state.FillNetProbesArray();  // no board: the table stays as it was
  EXPECT_TRUE(state.NetProbesArray.empty());
  for (size_t r = 0; r < state.ProbesArray.size(); ++r) {
    auto& entry = state.NetProbesArray[state.ProbesArray[r].NetID];
    entry.ProbeRows.push_back(static_cast<int32_t>(r));
    ++entry.Count;
  }
  const Case duplicates[] = {
      {"mode 0", state.SelectDuplicateProbesOnNets("", 0), {1, 2, 7}},
      {"mode 1 pads", state.SelectDuplicateProbesOnNets("pad", 1), {0, 2}},
      {"mode 2 not pads", state.SelectDuplicateProbesOnNets("Pad", 2), {1, 7}},
      {"mode 4 T*", state.SelectDuplicateProbesOnNets("T*", 4), {0, 1, 7}},
      {"mode 5 not T*", state.SelectDuplicateProbesOnNets("T*", 5), {2}},
      {"mode 3", state.SelectDuplicateProbesOnNets("", 3), {}},
  };
  for (const Case& c : duplicates) EXPECT_EQ(c.got, c.want) << c.what;

  // Numbered from 100 in row order; then each gains an offset.
  state.NumberSelectedProbes({7, 2, 5}, 100, false);
  EXPECT_EQ(state.ProbesArray[2].Number, 100);
  EXPECT_EQ(state.ProbesArray[5].Number, 101);
  EXPECT_EQ(state.ProbesArray[7].Number, 102);
  EXPECT_TRUE(state.ProbesArray[7].Changed);
  EXPECT_FALSE(state.ProbesArray[0].Changed);
  state.NumberSelectedProbes({2, 7}, 10, true);
  EXPECT_EQ(state.ProbesArray[2].Number, 110);
  EXPECT_EQ(state.ProbesArray[7].Number, 112);
  EXPECT_EQ(state.pfMaxProbeNumber(), 112);
  EXPECT_TRUE(state.DataChanged);
}

TEST_F(BoardEditorStateTest, CellEditsAreStoredCheckedOrRefused) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  Program().tables.gDisplayUnits = 0;
  const int32_t r = 0;
  const std::string package = state.PartsArray[r].PackageRef;
  ASSERT_FALSE(package.empty());
  // Type, value, description and device typing is refused, the side too.
  for (int32_t column : {1, 2, 3, 5, 6}) EXPECT_FALSE(state.EditCell(BoardEditorState::kParts, r, column, "X"));
  EXPECT_FALSE(state.DataChanged);
  // 11 inches is refused with the range message, a valid height goes to the whole package.
  EXPECT_FALSE(state.EditCell(BoardEditorState::kParts, r, 4, "11"));
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 10!");
  ASSERT_TRUE(state.EditCell(BoardEditorState::kParts, r, 4, "0.25"));
  for (const auto& row : state.PartsArray)
    if (row.PackageRef == package) {
      EXPECT_FLOAT_EQ(row.PackageHeight, 0.25f) << row.Name;
      EXPECT_TRUE(row.Changed);
    }
  EXPECT_FALSE(state.EditCell(BoardEditorState::kParts, r, 8, "400"));
  EXPECT_TRUE(state.EditCell(BoardEditorState::kParts, r, 8, "90"));
  EXPECT_FLOAT_EQ(state.PartsArray[r].Rotation, 90.0f);
  EXPECT_FALSE(state.EditCell(BoardEditorState::kParts, r, 0, ""));
  // Nets take no typing; drill tables only through their tools.
  EXPECT_FALSE(state.EditCell(BoardEditorState::kNets, 0, 0, "N"));
  EXPECT_FALSE(state.EditCell(BoardEditorState::kDrill, 0, 0, "D"));
  state.FillToolsArray(0);
  EXPECT_FALSE(state.EditToolCell(0, 0, 0, "5"));
  EXPECT_FALSE(state.EditToolCell(0, 0, 2, "maybe"));
  EXPECT_EQ(messages->Last().text, "Invalid Value");
  EXPECT_TRUE(state.EditToolCell(0, 0, 2, "yes"));
  EXPECT_TRUE(state.DrillArray[0].Tools[0].Plated);
  EXPECT_TRUE(state.DrillArray[0].Changed);
}

TEST_F(BoardEditorStateTest, SavingWritesEachEditOnceAndKeepsThemThroughAProductFile) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  auto cb = video.Board();
  auto parts = cb->Parts();
  auto nets = cb->Nets();
  auto product = video.product;

  // Parts to edit: A renamed, moved a little, pins swapped; B moved for real, C given a type.
  const std::string nameA = state.PartsArray[0].Name, nameB = state.PartsArray[1].Name;
  const std::string nameC = state.PartsArray[2].Name, nameD = state.PartsArray[3].Name;
  auto partA = parts->LookUp(nameA), partB = parts->LookUp(nameB), partC = parts->LookUp(nameC);
  auto partD = parts->LookUp(nameD);
  ASSERT_TRUE(partA && partB && partC && partD);
  ASSERT_GT(partA->PinCount(), 0);
  std::vector<qsb::qviSides> pinSides;
  for (int32_t k = 1; k <= partA->PinCount(); ++k) pinSides.push_back(partA->PinSide(k));
  auto other = product->Devices().Add("OTHERDEV", "OTHERDEV");
  other->SetPartName("OTHERDEV");
  other->SetDeviceType("OTHER");
  partC->SetDevice(other);
  auto named = product->Devices().Add("CAPDEV", "CAPDEV");
  named->SetPartName("CAPDEV");
  named->SetDeviceType("CAP");
  state.FillPartsArray();

  const float ax = partA->XCenter(), bx = partB->XCenter(), by = partB->YCenter();
  auto& rowA = state.PartsArray[0];
  rowA.Name = "A_NEW";
  rowA.XCenter += 0.00005f;
  rowA.Changed = true;
  state.SwitchSelectedPartsPinSides({0});
  state.MoveSelectedParts({1}, 0.0002f, 0.001f);
  state.PartsArray[2].PartType = "CAP";
  state.PartsArray[2].Changed = true;
  state.SetSelectedPartsDevice({3}, "CAPDEV");
  // Nets: one renamed, one given a minimum of 0 (no test added), one 2.
  const std::string net0 = state.NetsArray[0].Name;
  state.NetsArray[0].Name = "GND_A";
  state.NetsArray[0].Changed = true;
  state.SetNetsProbeCount({1}, 0);
  state.SetNetsProbeCount({2}, 2);
  // Three probes at the parts' centres.
  state.AddProbesToSelectedParts({4, 5, 6});
  ASSERT_EQ(state.SelectNewProbes(), (Rows{0, 1, 2}));
  EXPECT_EQ(state.ProbesArray[2].Number, 3);
  // A new row edited before the save is added with its edit.
  state.ProbesArray[2].Name = "TP_EDITED";
  state.ProbesArray[2].Changed = true;
  // Two parts and a net deleted.
  const std::string gone1 = state.PartsArray[7].Name, gone2 = state.PartsArray[8].Name;
  state.DeletePartRows({7, 8}, false, false);
  EXPECT_EQ(state.PartsCount, 187);
  const std::string goneNet = state.NetsArray[3].Name;
  state.DeleteNetRows({3});

  // Yes to the parts, Cancel to the nets: the parts go, nothing else is written.
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_EQ(state.SaveChanges(), BoardEditorState::SaveResult::Cancelled);
  EXPECT_EQ(messages->Shown()[0].text, "About to delete 2 parts! Continue?");
  EXPECT_EQ(messages->Shown()[1].text, "About to delete 1 nets! Continue?");
  EXPECT_FALSE(parts->LookUp(gone1));
  EXPECT_FALSE(parts->LookUp(gone2));
  EXPECT_TRUE(state.DeletedParts.empty());
  EXPECT_EQ(state.DeletedNets.size(), 1u);
  EXPECT_EQ(partA->Name(), nameA);
  EXPECT_TRUE(state.DataChanged);

  // No to the nets: every edit written, the net deletion kept pending.
  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(state.SaveChanges(), BoardEditorState::SaveResult::Saved);
  EXPECT_EQ(messages->Shown().size(), 1u);
  EXPECT_TRUE(nets->LookUp(goneNet));
  EXPECT_EQ(state.DeletedNets.size(), 1u);
  EXPECT_TRUE(state.SaveEnabled());
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(CurrentSession().ProjectChanged());

  EXPECT_EQ(partA->Name(), "A_NEW");
  EXPECT_FLOAT_EQ(partA->XCenter(), ax);  // 0.00005 is no move
  for (int32_t k = 1; k <= partA->PinCount(); ++k)
    EXPECT_EQ(partA->PinSide(k), pinSides[static_cast<size_t>(k - 1)] == qsb::qviSides::qvTop ? qsb::qviSides::qvBottom
                                                                                          : qsb::qviSides::qvTop);
  EXPECT_FLOAT_EQ(partB->XCenter(), bx + 0.0002f);
  EXPECT_FLOAT_EQ(partB->YCenter(), by + 0.001f);
  EXPECT_EQ(other->DeviceType(), "CAP");
  EXPECT_EQ(partC->PartType(), "CAP");
  EXPECT_EQ(partD->Device(), named);
  auto renamed = nets->LookUp("GND_A");
  ASSERT_TRUE(renamed);
  ASSERT_GE(renamed->NetAliasesCount(), 1);
  EXPECT_EQ(renamed->NetAlias(renamed->NetAliasesCount()), net0);
  EXPECT_FALSE(gfGetNetTest(nets->LookUp(state.NetsArray[1].Name).get(), Program().tables.currentTesterKey));
  auto test2 = gfGetNetTest(nets->LookUp(state.NetsArray[2].Name).get(), Program().tables.currentTesterKey);
  ASSERT_TRUE(test2);
  EXPECT_EQ(test2->MinProbeCount(), 2);
  auto set = gfGetFixture(cb.get(), kMainFixtureKey);
  ASSERT_TRUE(set);
  ASSERT_EQ(set->TPCount(), 3);
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_FLOAT_EQ(set->TPDiameter(i), 0.068f);
    EXPECT_EQ(set->TPName(i), i == 3 ? "TP_EDITED" : "");
  }
  EXPECT_EQ(set->TPNumber(3), 3);
  EXPECT_FLOAT_EQ(set->TPX(1), state.PartsArray[4].XCenter);

  // A second save writes nothing again: the pins stay swapped, no probe is added twice.
  state.PartsArray[0].Changed = true;
  messages->QueueAnswer(MsgBoxResult::No);
  state.SaveChanges();
  EXPECT_EQ(set->TPCount(), 3);
  EXPECT_EQ(partA->PinSide(1),
            pinSides[0] == qsb::qviSides::qvTop ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop);

  // Two parts swapping their names in one save each keep their own edits.
  auto partE = parts->LookUp(state.PartsArray[9].Name), partF = parts->LookUp(state.PartsArray[10].Name);
  const std::string nameE = partE->Name(), nameF = partF->Name();
  state.PartsArray[9].Name = nameF;
  state.PartsArray[9].Rotation = 90;
  state.PartsArray[9].Changed = true;
  state.PartsArray[10].Name = nameE;
  state.PartsArray[10].Rotation = 180;
  state.PartsArray[10].Changed = true;
  messages->QueueAnswer(MsgBoxResult::No);
  state.SaveChanges();
  EXPECT_EQ(partE->Name(), nameF);
  EXPECT_FLOAT_EQ(partE->Rotation(), 90);
  EXPECT_EQ(partF->Name(), nameE);
  EXPECT_FLOAT_EQ(partF->Rotation(), 180);

  // Written to a product file and read back: the edits are there.
  const std::string file = (folder.Path() / "video.xml").string();
  ASSERT_TRUE(product->Save(file));
  system->FileOptions().SetFormat(qsb::qviFileFormat::qvFFQuorvexXMLProduct);
  qsb::Product reread;
  ASSERT_TRUE(reread.Load(file));
  auto again = reread.CircuitBoards().Item(1);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->Parts()->LookUp("A_NEW"));
  EXPECT_FALSE(again->Parts()->LookUp(gone1));
  EXPECT_TRUE(again->Nets()->LookUp("GND_A"));
  EXPECT_FLOAT_EQ(again->Parts()->LookUp(nameB)->XCenter(), bx + 0.0002f);
  EXPECT_EQ(again->Parts()->LookUp(nameC)->PartType(), "CAP");
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// Two-pin parts of one package on the test's board: pin 2 of each part lies in its direction
// from pin 1 ("R" right, "U" up, "L" left, "D" down).
class BoardEditorCommandsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    auto parts = board->Parts();
    struct P {
      const char* name;
      qsb::qviSides side;
      float dx, dy;
    };
    for (const P& p : {P{"C1", qsb::qviSides::qvTop, 1, 0}, P{"C2", qsb::qviSides::qvTop, 0, 1},
                       P{"C3", qsb::qviSides::qvTop, 0, -1}, P{"C4", qsb::qviSides::qvTop, -1, 0},
                       P{"C5", qsb::qviSides::qvTop, 1, 0}, P{"C6", qsb::qviSides::qvBottom, -1, 0},
                       P{"U 1 A", qsb::qviSides::qvTop, 1, 0}}) {
      const float x = 2.0f * static_cast<float>(parts->Count() + 1), y = 5;
      auto part = parts->Add(p.name, p.side, x, y, 0.2f, 0.1f);
      part->PinAdd1("1", x, y, p.side, 0, {}, {});
      part->PinAdd1("2", x + 0.1f * p.dx, y + 0.1f * p.dy, p.side, 0, {}, {});
      part->SetPackageRef(std::string(p.name).rfind("C", 0) == 0 ? "CAP0805" : "SO8_N");
    }
    myCB = std::make_shared<clsMyCircuitBoard>();
    myCB->InitializeCB(board, "Fixture");
    state.SetMyCB(myCB.get());
    ASSERT_EQ(state.PartsCount, 7);
  }
  int32_t Row(const std::string& name) const { return state.pfFindPartRow(name); }
  void SetMarks(float x1, float y1, float x2, float y2) {
    qsb::qviSides side = qsb::qviSides::qvTop;
    MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, x1, y1, side, true);
    MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, x2, y2, side, true);
  }
  std::shared_ptr<clsMyCircuitBoard> myCB;
  BoardEditorState state;
};

// "Set Selected Parts Package Height" with no row selected enables "Save To CB" and leaves the
// tables unedited, so closing the window asks nothing.
TEST_F(BoardEditorCommandsTest, SelectedPartsHeightWithoutRowsOnlyEnablesTheSave) {
  messages->QueueText("0.2");
  state.RunPartCommand("mnuPartHeight", 0, {});
  EXPECT_TRUE(state.SaveEnabled());
  EXPECT_FALSE(state.DataChanged);
  messages->QueueText("0.3");
  state.RunPartCommand("mnuPartHeight", 0, {Row("C2")});
  EXPECT_FLOAT_EQ(state.PartsArray[static_cast<size_t>(Row("C2"))].PackageHeight, 0.3f);
  EXPECT_TRUE(state.PartsArray[static_cast<size_t>(Row("C2"))].Changed);
  EXPECT_TRUE(state.DataChanged);
  state.DataChanged = false;
}

TEST_F(BoardEditorCommandsTest, RenamesSidesMovesHeightsAndDevices) {
  // Spaces, a prefix, and a search and replace without regard to case.
  messages->QueueText("_");
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuRenameParts", 0, {});
  EXPECT_EQ(state.PartsArray[static_cast<size_t>(Row("U_1_A"))].Name, "U_1_A");
  messages->QueueText("X");
  messages->QueueAnswer(MsgBoxResult::Yes);
  auto result = state.RunPartCommand("mnuRenameParts", 1, {0, 1});
  EXPECT_EQ(result.reselect, (Rows{0, 1}));
  EXPECT_EQ(state.PartsArray[0].Name, "XC1");
  state.PartsArray[2].Name = "R1 r2";
  messages->QueueText("r");
  messages->QueueText("RES");
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuRenameParts", 2, {2, 3});
  EXPECT_EQ(state.PartsArray[2].Name, "RES1 RES2");
  EXPECT_EQ(state.PartsArray[3].Name, "C4");  // no "r" in it: left alone
  EXPECT_FALSE(state.PartsArray[3].Changed);
  messages->QueueText("Q");
  state.RunPartCommand("mnuRenameParts", 1, {});
  EXPECT_EQ(messages->Last().text, "No parts selected!");

  // Sides: a part on both sides stays there but is marked.
  state.PartsArray[4].Side = 3;
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuMoveParts", 0, {4, 5});
  EXPECT_EQ(state.PartsArray[4].Side, 3);
  EXPECT_TRUE(state.PartsArray[4].Changed);
  EXPECT_EQ(state.PartsArray[5].Side, 1);

  // Moved from Mark 1 (1, 1) to Mark 2 (3, 0.5).
  SetMarks(1, 1, 3, 0.5f);
  const float x = state.PartsArray[6].XCenter, y = state.PartsArray[6].YCenter;
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuMoveParts", 5, {6});
  EXPECT_FLOAT_EQ(state.PartsArray[6].XCenter, x + 2);
  EXPECT_FLOAT_EQ(state.PartsArray[6].YCenter, y - 0.5f);

  // Heights: a number for the selected rows, text ignored, the default and its caption.
  messages->QueueText("0.2");
  state.RunPartCommand("mnuPartHeight", 0, {1});
  EXPECT_FLOAT_EQ(state.PartsArray[1].PackageHeight, 0.2f);
  messages->QueueText("abc");
  state.RunPartCommand("mnuPartHeight", 1, {});
  EXPECT_FLOAT_EQ(state.PartsArray[0].PackageHeight, 0.0f);
  messages->QueueText("0.3");
  EXPECT_TRUE(state.RunPartCommand("mnuPartHeight", 3, {}).captionChanged);
  EXPECT_EQ(BoardEditorState::DefaultHeightCaption(), "Set Default Package Height: 0.3");

  // Devices: a name the product lacks is refused; clearing all counts every row.
  messages->QueueText("NOSUCH");
  state.RunPartCommand("mnuDevices", 2, {0});
  EXPECT_EQ(messages->Last().text, "Device NOSUCH does not exist!");
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuDevices", 0, {});
  EXPECT_EQ(messages->Last().text, "Cleared 7 parts from devices.");
  EXPECT_TRUE(CurrentSession().ProjectChanged());

  // Packages: truncated at "_" (any case), then a string removed.
  messages->QueueText("_");
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuPackages", 0, {});
  EXPECT_EQ(state.PartsArray[static_cast<size_t>(Row("U_1_A"))].PackageRef, "SO8");
  messages->QueueText("cap");
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuPackages", 1, {});
  EXPECT_EQ(state.PartsArray[3].PackageRef, "0805");
}

TEST_F(BoardEditorCommandsTest, RotationsFromPinsMarksAndTables) {
  auto parts = board->Parts();
  parts->SetCurrent(parts->LookUp("C1"));
  auto result = state.RunPartCommand("mnuPartRotation", 0, {});
  EXPECT_EQ(messages->Last().text, "Set the relative rotation for 5 parts!");
  struct Want {
    const char* name;
    float rotation;
  };
  for (const Want& w : {Want{"C2", 90}, Want{"C3", 270}, Want{"C4", 180}, Want{"C5", 0}, Want{"C6", 0}})
    EXPECT_FLOAT_EQ(state.PartsArray[static_cast<size_t>(Row(w.name))].Rotation, w.rotation) << w.name;
  EXPECT_EQ(result.reselect.size(), 5u);

  // The rotation table: case ignored, blanks around the number taken, bad lines skipped.
  EXPECT_EQ(state.LoadPartsRotationTable({"C1,90", "c2,45", "C3,400", "C4,-5", "C1,90,1", " C5,10", "", "C6, 30"}), 3);
  EXPECT_FLOAT_EQ(state.PartsArray[static_cast<size_t>(Row("C1"))].Rotation, 90);
  EXPECT_FLOAT_EQ(state.PartsArray[static_cast<size_t>(Row("C2"))].Rotation, 45);
  EXPECT_FLOAT_EQ(state.PartsArray[static_cast<size_t>(Row("C3"))].Rotation, 270);
  EXPECT_FLOAT_EQ(state.PartsArray[static_cast<size_t>(Row("C6"))].Rotation, 30);
  EXPECT_EQ(state.LoadPartsPackageTable({"C1,SOIC14", "C2,", "C3,SO 8"}), 2);
  EXPECT_EQ(state.PartsArray[static_cast<size_t>(Row("C3"))].PackageRef, "SO 8");

  // The current part resized and turned from the marks; its row follows.
  SetMarks(3, 2, 1, 1);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuResizePart", 0, {});
  auto c1 = parts->LookUp("C1");
  EXPECT_FLOAT_EQ(c1->Width(), 2);
  EXPECT_FLOAT_EQ(c1->Height(), 1);
  EXPECT_FLOAT_EQ(c1->XCenter(), 2);
  EXPECT_FLOAT_EQ(c1->YCenter(), 1.5f);
  EXPECT_FLOAT_EQ(state.PartsArray[static_cast<size_t>(Row("C1"))].XCenter, 2);
  struct Turn {
    float x2, y2, degrees;
  };
  for (const Turn& t : {Turn{0, 1, 90}, Turn{0, -1, 270}, Turn{-1, 0, 180}, Turn{1, 1, 45}, Turn{-1, -1, 225}}) {
    SetMarks(0, 0, t.x2, t.y2);
    messages->QueueAnswer(MsgBoxResult::Yes);
    state.RunPartCommand("mnuResizePart", 4, {});
    EXPECT_NEAR(c1->Rotation(), t.degrees, 0.01) << t.x2 << "," << t.y2;
    EXPECT_NEAR(state.PartsArray[static_cast<size_t>(Row("C1"))].Rotation, t.degrees, 0.01);
  }
  parts->SetCurrent(nullptr);
  state.RunPartCommand("mnuResizePart", 3, {});
  EXPECT_EQ(messages->Last().text, "No Part Set!");
}

// "Set Width, Height, Rotation" on a part too large to show in micrometres: the overflow is told,
// nothing is asked, the part keeps its size, and the next part's resize goes on as usual.
TEST_F(BoardEditorCommandsTest, APartTooLargeForTheDisplayUnitsIsToldAndKept) {
  Program().tables.gDisplayUnits = 4;
  auto parts = board->Parts();
  auto c1 = parts->LookUp("C1");
  c1->SetWidth(1e35f);
  parts->SetCurrent(c1);
  state.RunPartCommand("mnuResizePart", 1, {});
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::MsgBox);
  EXPECT_EQ(messages->Last().text, "Error 6: Overflow");
  EXPECT_EQ(c1->Width(), 1e35f);
  EXPECT_FLOAT_EQ(c1->Height(), 0.1f);

  auto c2 = parts->LookUp("C2");
  parts->SetCurrent(c2);
  messages->QueueText("2540");
  messages->QueueText("5080");
  messages->QueueText("0");
  state.RunPartCommand("mnuResizePart", 1, {});
  EXPECT_EQ(messages->Shown()[1].text, "Enter the Width in Micrometers");
  EXPECT_NEAR(c2->Width(), 0.1f, 1e-6);
  EXPECT_NEAR(c2->Height(), 0.2f, 1e-6);
  EXPECT_EQ(c1->Width(), 1e35f);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// Nets on pads of the two outer trace layers: N1 on top, N2 on the bottom, N3 on none.
class BoardEditorTableCommandsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    n1 = board->Nets()->Add("N1")->ID();
    n2 = board->Nets()->Add("N2")->ID();
    board->Nets()->Add("N 3");
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
    top->pfAddPad(1, 1, round, n1, 0, 0, 0, "", "", 1, 0);
    bottom->pfAddPad(2, 1, round, n2, 0, 0, 0, "", "", 1, 0);
    myCB = std::make_shared<clsMyCircuitBoard>();
    myCB->InitializeCB(board, "Fixture");
    state.SetMyCB(myCB.get());
    ASSERT_EQ(state.NetsCount, 3);
  }
  std::shared_ptr<qsb::Layer> top, bottom;
  int32_t n1 = 0, n2 = 0;
  std::shared_ptr<clsMyCircuitBoard> myCB;
  BoardEditorState state;
};

TEST_F(BoardEditorTableCommandsTest, NetSelectionsRenamesAndDeletes) {
  auto rowOf = [&](const std::string& name) {
    for (size_t r = 0; r < state.NetsArray.size(); ++r)
      if (state.NetsArray[r].Name == name) return static_cast<int32_t>(r);
    return -1;
  };
  auto result = state.RunTableCommand("mnuSelectNets", 3, {});
  EXPECT_TRUE(result.select);
  EXPECT_EQ(result.showTab, BoardEditorState::kNets);
  EXPECT_EQ(result.reselect, (Rows{rowOf("N 3")}));
  // Asked again: the rows marked the first time are selected without another search.
  top->pfAddPad(3, 1, board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0),
                board->Nets()->LookUp("N 3")->ID(), 0, 0, 0, "", "", 1, 0);
  EXPECT_EQ(state.RunTableCommand("mnuSelectNets", 3, {}).reselect, (Rows{rowOf("N 3")}));
  // The pads are looked for by the row's name: a net renamed in the table (not yet saved) has
  // none under its new name once the nets are searched again.
  const int32_t renamed = rowOf("N1");
  state.NetsArray[static_cast<size_t>(renamed)].Name = "N1_NEW";
  state.NoPadNetsDone = false;
  EXPECT_EQ(state.RunTableCommand("mnuSelectNets", 3, {}).reselect, (Rows{renamed, rowOf("N 3")}));
  state.NetsArray[static_cast<size_t>(renamed)].Name = "N1";
  state.NetsArray[static_cast<size_t>(renamed)].NoPads = false;
  EXPECT_EQ(state.RunTableCommand("mnuSelectNets", 4, {}).reselect.size(), 3u);  // no pins on any net
  messages->QueueText("n#");
  EXPECT_EQ(state.RunTableCommand("mnuSelectNets", 0, {}).reselect, (Rows{rowOf("N1"), rowOf("N2")}));
  messages->QueueText("Z*");
  auto none = state.RunTableCommand("mnuSelectNets", 0, {});
  EXPECT_TRUE(none.select && none.reselect.empty());
  // "Selected 0 Rows" is left to the window, after its status bar and current row.
  EXPECT_TRUE(none.zeroRowsMessage);
  EXPECT_EQ(messages->Last().text, "Enter the selection string");

  messages->QueueText("_");
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunTableCommand("mnuRenameNets", 0, {});
  EXPECT_EQ(messages->Last().text, "About to rename 1 nets!  Continue?");
  EXPECT_GE(rowOf("N_3"), 0);

  // Every row deleted: one blank row, a total of 0; the project tree's net nodes are updated
  // for the board at once (a "No" updates nothing).
  std::vector<qsb::CircuitBoard*> treeUpdates;
  state.calls.updateNetNodes = [&](qsb::CircuitBoard& cb) { treeUpdates.push_back(&cb); };
  messages->QueueAnswer(MsgBoxResult::No);
  state.RunTableCommand("mnuDeleteNets", 0, {0});
  EXPECT_TRUE(treeUpdates.empty());
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunTableCommand("mnuDeleteNets", 0, {0, 1, 2});
  EXPECT_EQ(treeUpdates, (std::vector<qsb::CircuitBoard*>{board.get()}));
  EXPECT_EQ(state.NetsCount, 0);
  EXPECT_EQ(state.TableRows(BoardEditorState::kNets), 1);
  EXPECT_EQ(state.DeletedNets.size(), 3u);
  // "Nets Without Pins" takes every row whose pin count is 0, the nameless blank row of the
  // emptied table too; deleting that row leaves no pending net deletion (the save would ask about
  // a net that is not there).
  EXPECT_EQ(state.RunTableCommand("mnuSelectNets", 4, {}).reselect, (Rows{0}));
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunTableCommand("mnuDeleteNets", 0, {0});
  EXPECT_EQ(state.DeletedNets.size(), 3u);
  EXPECT_EQ(state.NetsCount, 0);
}

TEST_F(BoardEditorTableCommandsTest, ProbeNumbersAndPadCommands) {
  state.ProbesArray.assign(4, CBEditProbe{});
  for (int32_t r = 0; r < 4; ++r) state.ProbesArray[static_cast<size_t>(r)].Number = 10 * (r + 1);
  struct Case {
    const char* text;
    int32_t added;
  };
  for (const Case& c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"abc", 0}, Case{"&H10", 16}}) {
    const int32_t before = state.ProbesArray[1].Number;
    messages->QueueText(c.text);
    state.RunTableCommand("mnuNumberSelected", 0, {1});
    EXPECT_EQ(state.ProbesArray[1].Number - before, c.added) << c.text;
  }
  messages->QueueText("7");
  state.RunTableCommand("mnuNumberSelected", 1, {3, 0});
  EXPECT_EQ(messages->Last().defaultText, std::to_string(state.ProbesArray[1].Number + 1));
  EXPECT_EQ(state.ProbesArray[0].Number, 7);
  EXPECT_EQ(state.ProbesArray[3].Number, 8);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunTableCommand("mnuClearProbes", 0, {2});
  EXPECT_EQ(state.ProbesArray[2].Number, 0);

  // Redundant pads: the larger of two pads 0.0005 apart stays.
  const int32_t big = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.02f, 0.02f, 0, 0);
  const int32_t thin = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.03f, 0.01f, 0, 0);
  top->pfAddPad(5, 5, big, 0, 0, 0, 0, "", "", 1, 0);
  top->pfAddPad(5.0005f, 5, thin, 0, 0, 0, 0, "", "", 1, 0);
  const int32_t pads = top->PadsCount();
  state.RunTableCommand("mnuDeleteDuplicatePads", 0, {});
  EXPECT_EQ(messages->Last().text, "Deleted 1 pads on the top layer, 0 pads on the bottom layer!");
  ASSERT_EQ(top->PadsCount(), pads - 1);
  const int32_t left = top->FindPad(5, 5);
  ASSERT_GT(left, 0);
  EXPECT_FLOAT_EQ(top->PadWidth(left), 0.02f);
  // No zero-size pads: still asked, with the count 0.
  messages->QueueAnswer(MsgBoxResult::No);
  state.RunTableCommand("mnuLayers", 2, {});
  EXPECT_EQ(messages->Last().text, "About to delete 0 zero size pads! Continue?");
  EXPECT_EQ(top->PadsCount(), pads - 1);
}

// A drill table without a name shows its kind in the drill list: "IVia" for an electrical table
// from or to an inner layer named so (whatever the layer's key, in any case), "Main" for another
// electrical one, "Mechanical", "Tooling", and an empty name for hole type 0.
TEST_F(BoardEditorStateTest, UnnamedDrillTablesAreNamedByTheirKind) {
  board->Layers()->Add("MID", qsb::qviLayerTypes::qvLTConductor, "Mid1");  // keyed by its number
  struct Case {
    qsb::qviGCHoleType type;
    const char* from;
    const char* to;
    const char* name;
  };
  using H = qsb::qviGCHoleType;
  const Case cases[] = {{H::qvHTElectrical, "Top", "Bottom", "Main"},
                        {H::qvHTElectrical, "MID", "Bottom", "IVia"},
                        {H::qvHTElectrical, "Top", "mid", "IVia"},
                        {H::qvHTMechanical, "MID", "Bottom", "Mechanical"},
                        {H::qvHTTooling, "Top", "Bottom", "Tooling"},
                        {H::qvHTNone, "MID", "Bottom", ""}};
  auto drills = board->DrillCollection();
  int32_t n = 0;
  for (const Case& c : cases) {
    auto drill = drills->Add("D" + std::to_string(++n));
    drill->SetHoleType(c.type);
    drill->SetFromLayer(c.from);
    drill->SetToLayer(c.to);
  }
  myCB = std::make_shared<clsMyCircuitBoard>();
  myCB->InitializeCB(board, "Fixture");
  state.SetMyCB(myCB.get());
  ASSERT_EQ(state.TableRows(BoardEditorState::kDrill), static_cast<int32_t>(std::size(cases)));
  for (int32_t r = 0; r < static_cast<int32_t>(std::size(cases)); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(state.RowCells(BoardEditorState::kDrill, r)[0], cases[r].name);
    EXPECT_EQ(drills->Item(r + 1)->Name(), cases[r].name);
  }
}

TEST_F(BoardEditorStateTest, DrillTablesMovedAndCentred) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  auto drill = video.Board()->DrillCollection()->Item(1);
  ASSERT_GT(drill->DrillCount(), 0);
  state.RunTableCommand("mnuMoveDrill", 0, {});
  EXPECT_EQ(messages->Last().text, "No Drill Selected!");
  qsb::qviSides side = qsb::qviSides::qvTop;
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, 1.5f, 0.75f, side, true);
  const auto first = drill->Points()[0];
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunTableCommand("mnuMoveDrill", 0, {0});
  EXPECT_NEAR(drill->Points()[0].X, first.X + 0.5f, 1e-4);
  EXPECT_NEAR(drill->Points()[0].Y, first.Y - 0.25f, 1e-4);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunTableCommand("mnuMoveDrill", 1, {0});
  float cx = 0, cy = 0;
  ASSERT_TRUE(gfGetDrillCenter(*drill, cx, cy));
  EXPECT_NEAR(cx, video.Board()->XCenter(), 1e-3);
  EXPECT_NEAR(cy, video.Board()->YCenter(), 1e-3);
  EXPECT_TRUE(CurrentSession().ProjectChanged());

  // Rotate turns each table about Marker 1 of the main window's first board view: the hole under
  // the marker stays where it is. Without that marker the table stays and the user is told.
  ASSERT_GE(drill->DrillCount(), 2);
  const auto pivot = drill->Points()[0];
  const auto other = drill->Points()[1];
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, false);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunTableCommand("mnuRotateDrill", 0, {0});
  EXPECT_EQ(messages->Last().text, "Marker not set!");
  EXPECT_EQ(messages->Last().title, "Rotate Drill");
  EXPECT_FLOAT_EQ(drill->Points()[1].X, other.X);
  EXPECT_FLOAT_EQ(drill->Points()[1].Y, other.Y);
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, pivot.X, pivot.Y, side, true);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunTableCommand("mnuRotateDrill", 0, {0});
  EXPECT_NEAR(drill->Points()[0].X, pivot.X, 1e-3);
  EXPECT_NEAR(drill->Points()[0].Y, pivot.Y, 1e-3);
  EXPECT_NEAR(drill->Points()[1].X - pivot.X, other.Y - pivot.Y, 1e-3);
  EXPECT_NEAR(drill->Points()[1].Y - pivot.Y, pivot.X - other.X, 1e-3);

  // A chosen tool's holes in red; choosing the row again gives every tool the table's colour.
  state.FillToolsArray(0);
  ASSERT_GE(drill->ToolCount(), 1);
  state.SetToolColor(1);
  EXPECT_EQ(drill->ToolColor(1), 255);
  state.FillToolsArray(0);
  EXPECT_EQ(drill->ToolColor(1), drill->Color(qsb::qviSetColor::qvSCScreen));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BoardEditorTableCommandsTest, NetlessViasJoinTheTraceUnderThem) {
  // Every pad has a net: nothing to connect.
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunTableCommand("FixNotConnectedVias", 0, {});
  EXPECT_EQ(messages->Last().text, "No disconnected pads or vias were found.");
  // A net-less via on a top trace of N1, and the net-less via under it on the bottom.
  top->AddTrace(0, 3, 4, 3, 0.02f, n1);
  const int32_t via = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.01f, 0.01f, 0, 0);
  top->pfAddPad(1, 3, via, 0, 0, 0, 0, "", "", 2, 0);
  bottom->pfAddPad(1, 3, via, 0, 0, 0, 0, "", "", 2, 0);
  messages->QueueAnswer(MsgBoxResult::Yes);
  // The hourglass shows from the Yes while the pads are searched, and goes before the message.
  struct Pointer final : MainWindowServices {
    void SetWaitCursor(bool wait) override { log.push_back(std::string(wait ? "wait " : "normal ") + state()); }
    std::function<std::string()> state;
    std::vector<std::string> log;
  };
  auto pointer = std::make_shared<Pointer>();
  pointer->state = [&] {
    return std::to_string(top->PadNetID(top->FindClosestPad(1, 3, 0.001f))) + " " +
           std::to_string(messages->Shown().size());
  };
  const auto kept = Program().mainWindow;
  Program().mainWindow = pointer;
  messages->ClearShown();
  state.RunTableCommand("FixNotConnectedVias", 0, {});
  Program().mainWindow = kept;
  EXPECT_EQ(pointer->log, (std::vector<std::string>{"wait 0 1", "normal " + std::to_string(n1) + " 1"}));
  EXPECT_EQ(messages->Last().text, "Connected 2 vias to traces. To complete changes, save and reload the project.");
  EXPECT_EQ(top->PadNetID(top->FindClosestPad(1, 3, 0.001f)), n1);
  EXPECT_EQ(bottom->PadNetID(bottom->FindClosestPad(1, 3, 0.001f)), n1);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A height typed for one part goes to every part of its package, and each of them is marked for
// the save, also one that had that height already.
TEST_F(BoardEditorCommandsTest, AHeightMarksEveryPartOfItsPackage) {
  Program().tables.gDisplayUnits = 0;
  board->Parts()->LookUp("C2")->SetPackageHeight(0.25f);
  state.SetMyCB(myCB.get());
  ASSERT_TRUE(state.EditCell(BoardEditorState::kParts, Row("C1"), 4, "0.25"));
  for (const char* name : {"C1", "C2", "C3", "C4", "C5", "C6"}) {
    EXPECT_TRUE(state.PartsArray[static_cast<size_t>(Row(name))].Changed) << name;
    EXPECT_EQ(state.RowCells(BoardEditorState::kParts, Row(name))[4], "0.25") << name;
  }
  EXPECT_FALSE(state.PartsArray[static_cast<size_t>(Row("U 1 A"))].Changed);
}

// The side cells of the parts and probes grids name the sides 0 to 5 and nothing else.
TEST_F(BoardEditorCommandsTest, SideCellsNameTheSidesZeroToFive) {
  const std::vector<std::pair<int32_t, std::string>> sides = {{0, "None"}, {1, "Top"},      {2, "Bottom"}, {3, "Both"},
                                                              {4, "Any"},  {5, "Internal"}, {6, ""},       {7, ""}};
  const int32_t row = Row("C1");
  state.ProbesArray[0].Number = 1;
  for (const auto& [side, name] : sides) {
    state.PartsArray[static_cast<size_t>(row)].Side = side;
    state.ProbesArray[0].Side = side;
    EXPECT_EQ(state.RowCells(BoardEditorState::kParts, row)[5], name) << side;
    EXPECT_EQ(state.RowCells(BoardEditorState::kProbes, 0)[4], name) << side;
  }
}

TEST_F(BoardEditorCommandsTest, SelectionAndAttributeCommands) {
  messages->QueueText("c#");
  auto r = state.RunPartCommand("mnuSelectParts", 0, {});
  EXPECT_EQ(r.showTab, BoardEditorState::kParts);
  EXPECT_EQ(r.reselect, (Rows{0, 1, 2, 3, 4, 5}));
  const auto changed = state.RunPartCommand("mnuSelectParts", 7, {});
  EXPECT_TRUE(changed.reselect.empty());
  EXPECT_TRUE(changed.zeroRowsMessage);  // shown by the window once the rows are set
  messages->QueueText("2");
  EXPECT_EQ(state.RunPartCommand("mnuSelectPartsWithPinCount", 2, {}).reselect.size(), 7u);
  for (const char* answer : {"abc", "", "-1", "1001"}) {
    messages->QueueText(answer);
    r = state.RunPartCommand("mnuSelectPartsWithPinCount", 2, {});
    EXPECT_FALSE(r.select) << answer;  // the selection stays as it was
  }
  EXPECT_EQ(state.RunPartCommand("mnuSelectPartsOnSide", 1, {}).reselect, (Rows{5}));

  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuSetType", 10, {0, 6});
  EXPECT_EQ(messages->Last().title, "Edit Parts");
  EXPECT_EQ(state.PartsArray[0].PartType, "Resistor");
  EXPECT_EQ(state.PartsArray[6].PartType, "Resistor");
  EXPECT_TRUE(state.SaveEnabled());
  state.RunPartCommand("mnuSetPartSide", 2, {}, 1);
  EXPECT_EQ(state.PartsArray[1].Side, 3);
  EXPECT_EQ(state.RowCells(BoardEditorState::kParts, 1)[5], "Both");
}

TEST_F(BoardEditorTableCommandsTest, NetAttributesAndTheProbeFilter) {
  // No selection: the current row alone, without a question.
  auto r = state.RunPartCommand("mnuSetNetClass", 4, {}, 1);
  EXPECT_EQ(state.NetsArray[1].Class, 4);
  EXPECT_EQ(r.reselect, (Rows{1}));
  EXPECT_TRUE(messages->Shown().empty());
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuSetNetConnection", 1, {0, 2}, 1);
  EXPECT_EQ(messages->Last().text, "About to set 2 nets.  Continue?");
  EXPECT_TRUE(state.NetsArray[0].NoConnect && state.NetsArray[2].NoConnect);
  messages->QueueText("1001");  // out of range: nothing
  state.RunPartCommand("mnuSetNets", 2, {0});
  EXPECT_EQ(state.NetsArray[0].MinProbeCount, 0);
  messages->QueueText("3");
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuSetNets", 2, {0});
  EXPECT_EQ(state.NetsArray[0].MinProbeCount, 3);

  // The probe filter over rows of the table.
  state.ProbesArray.clear();
  struct Pr {
    const char* name;
    const char* net;
    const char* pad;
    int32_t side, netID;
    float size;
  };
  for (const Pr& p : {Pr{"TP1", "GND", "SMD Pad", 1, 1, 0.03f}, Pr{"TP2", "GND", "Via", 2, 1, 0.01f},
                      Pr{"X3", "VCC", "Pad", 1, 2, 0}, Pr{"TP4", "GND", "Pad", 1, 1, 0.05f}}) {
    CBEditProbe row;
    row.Name = p.name;
    row.NetName = p.net;
    row.PadType = p.pad;
    row.Side = p.side;
    row.NetID = p.netID;
    row.PadSize = p.size;
    state.ProbesArray.push_back(row);
  }
  state.ProbesCount = 4;
  state.NetProbesArray.clear();
  for (size_t k = 0; k < state.ProbesArray.size(); ++k) {
    auto& e = state.NetProbesArray[state.ProbesArray[k].NetID];
    e.ProbeRows.push_back(static_cast<int32_t>(k));
    ++e.Count;
  }
  using F = BoardEditorState::ProbeFilter;
  struct Case {
    const char* what;
    F filter;
    Rows want;
  };
  const Case cases[] = {
      {"everything", F{}, {0, 1, 2, 3}},
      {"top", F{.side = 1}, {0, 2, 3}},
      {"names TP*", F{.namePattern = "tp*"}, {0, 1, 3}},
      {"names not TP*", F{.namePattern = "TP*", .nameMustMatch = false}, {2}},
      {"net replaces name", F{.namePattern = "X*", .netPattern = "GND"}, {0, 1, 3}},
      {"pad type contains pad", F{.padType = "pad"}, {0, 2, 3}},
      {"pad type without pad", F{.padType = "pad", .padTypeMustContain = false}, {1}},
      {"size 0.02 to 0.04", F{.minPadSize = 0.02f, .maxPadSize = 0.04f}, {0, 2}},
      {"duplicates on GND", F{.duplicatesOnNetOnly = true}, {1, 3}},
      {"duplicates, top only", F{.side = 1, .duplicatesOnNetOnly = true}, {0, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(state.SelectProbesByRule(c.filter), c.want) << c.what;
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BoardEditorCommandsTest, VersionCellsAndCommands) {
  for (const char* name : {"V1", "V2"}) {
    messages->QueueText(name);
    EXPECT_TRUE(state.RunPartCommand("mnuEditVersions", 0, {}).refresh);
  }
  ASSERT_EQ(state.VersionNames, (std::vector<std::string>{"", "V1", "V2"}));
  ASSERT_EQ(state.TableRows(BoardEditorState::kVersions), 7);
  auto part = board->Parts()->Item(state.VersionRows[1]);
  struct Case {
    const char* text;
    int32_t column;
    bool stored, notInstalled;
  };
  for (const Case& c : {Case{"n", 1, true, true}, Case{"", 1, true, false}, Case{"np", 2, true, true},
                        Case{"X", 1, false, false}, Case{"NP", 0, false, false}}) {
    EXPECT_EQ(state.EditCell(BoardEditorState::kVersions, 1, c.column, c.text), c.stored) << c.text;
    EXPECT_EQ(part->NotInstalled(state.VersionNames[static_cast<size_t>(std::max(c.column, 1))]), c.notInstalled)
        << c.text;
  }
  EXPECT_EQ(state.RowCells(BoardEditorState::kVersions, 1), (std::vector<std::string>{part->Name(), "", "NP"}));
  EXPECT_FALSE(state.DataChanged);  // the board changed at once
  state.VersionChangesOnly = true;
  state.FillVersionsArray();
  EXPECT_EQ(state.VersionRows.size(), 1u);
  EXPECT_EQ(board->Parts()->Item(state.VersionRows[0]), part);

  // Delete Version needs a version column; the part column does nothing.
  EXPECT_FALSE(state.RunPartCommand("mnuEditVersions", 1, {}, 0).refresh);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(state.RunPartCommand("mnuEditVersions", 1, {}, 1).refresh);
  EXPECT_EQ(messages->Last().text, "Remove the Version V1?");
  EXPECT_EQ(state.VersionNames, (std::vector<std::string>{"", "V2"}));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BoardEditorTableCommandsTest, DeletedPartsTakeTheirPadsOnlyWhenTheirOwnDeletionAsked) {
  auto parts = board->Parts();
  auto keep = parts->Add("R1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  keep->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, n1, {}, {});
  auto gone = parts->Add("R2", qsb::qviSides::qvBottom, 2, 1, 0.1f, 0.1f);
  gone->PinAdd1("1", 2, 1, qsb::qviSides::qvBottom, n2, {}, {});
  state.SetMyCB(myCB.get());
  // R2 deleted with its pads, then R1 without: each keeps its own choice.
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuDeleteSelectedParts", 1, {state.pfFindPartRow("R2")});
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuDeleteSelectedParts", 0, {state.pfFindPartRow("R1")});
  ASSERT_EQ(state.DeletedParts.size(), 2u);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(state.SaveChanges(), BoardEditorState::SaveResult::Saved);
  EXPECT_EQ(messages->Last().text, "About to delete 2 parts and pin pads and vias! Continue?");
  EXPECT_FALSE(parts->LookUp("R1"));
  EXPECT_FALSE(parts->LookUp("R2"));
  EXPECT_GT(top->FindPad(1, 1), 0);
  EXPECT_EQ(bottom->FindPad(2, 1), 0);
  EXPECT_FALSE(state.SaveEnabled());
}

// Each deleted part takes its pads pin by pin: two parts whose pins stand over the same point take
// a pad each, so two pads stacked there both go; a third pad elsewhere stays.
TEST_F(BoardEditorTableCommandsTest, DeletedPartsTakeAPadEachAtAPointTheyShare) {
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
  top->pfAddPad(3, 3, round, n1, 0, 0, 0, "", "", 1, 0);
  top->pfAddPad(3, 3, round, n1, 0, 0, 0, "", "", 1, 0);
  top->pfAddPad(4, 3, round, n1, 0, 0, 0, "", "", 1, 0);
  auto parts = board->Parts();
  for (const char* name : {"R3", "R4"}) {
    auto part = parts->Add(name, qsb::qviSides::qvTop, 3, 3, 0.1f, 0.1f);
    part->PinAdd1("1", 3, 3, qsb::qviSides::qvTop, n1, {}, {});
  }
  state.SetMyCB(myCB.get());
  const int32_t before = top->PadsCount();
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuDeleteSelectedParts", 1, {state.pfFindPartRow("R3"), state.pfFindPartRow("R4")});
  ASSERT_EQ(state.DeletedParts.size(), 2u);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(state.SaveChanges(), BoardEditorState::SaveResult::Saved);
  EXPECT_FALSE(parts->LookUp("R3"));
  EXPECT_FALSE(parts->LookUp("R4"));
  EXPECT_EQ(top->FindPad(3, 3), 0);
  EXPECT_GT(top->FindPad(4, 3), 0);
  EXPECT_EQ(top->PadsCount(), before - 2);
}

// A part that already holds one package object and is given another library package holds the
// new object at once; given a name the library lacks, its own package takes the name.
TEST(BoardEditorPackageTest, APartGivenALibraryPackageHoldsThatPackage) {
  qsb::Product product;
  auto board = product.CircuitBoards().Add("B");
  auto first = product.Packages().Add("SO8", "SO8");
  auto second = product.Packages().Add("SO14", "SO14");
  auto part = board->Parts()->Add("U1");
  part->SetPackageRef("SO8");
  ASSERT_EQ(part->Package(), first);

  BoardEditorState::SetPartPackage("so14", *part);
  EXPECT_EQ(part->Package(), second);
  EXPECT_EQ(part->PackageRef(), "SO14");
  BoardEditorState::SetPartPackage("SO14", *part);  // the same name in any case: nothing
  EXPECT_EQ(part->Package(), second);

  BoardEditorState::SetPartPackage("QFN20", *part);
  EXPECT_EQ(part->Package(), second);
  EXPECT_EQ(second->Name(), "QFN20");
  EXPECT_EQ(product.Packages().Item(std::string_view("QFN20")), second);
  EXPECT_EQ(part->PackageRef(), "QFN20");
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A main window of two board views whose second has the focus.
struct SecondViewFocused final : MainWindowServices {
  std::shared_ptr<qsb::Quorvex> first = qsb::Quorvex::Create(), second = qsb::Quorvex::Create();
  qsb::Quorvex* BoardView(int i) override { return i == 1 ? first.get() : i == 2 ? second.get() : nullptr; }
  qsb::Quorvex* ActiveBoardView() override { return second.get(); }
};

// "From Mark 1 To Mark 2" moves by the markers of the main window's first board view, also while
// the second view has the focus; a first view without Mark 2 stops it with its message.
TEST_F(BoardEditorCommandsTest, MoveTakesTheMarkersOfTheFirstBoardView) {
  auto views = std::make_shared<SecondViewFocused>();
  Program().mainWindow = views;
  qsb::qviSides side = qsb::qviSides::qvTop;
  views->first->SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  views->first->SetMarker(qsb::qviWhichMarker::qvMarker2, 3, 0.5f, side, true);
  views->second->SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, true);
  views->second->SetMarker(qsb::qviWhichMarker::qvMarker2, 10, 10, side, true);
  const float x = state.PartsArray[6].XCenter, y = state.PartsArray[6].YCenter;
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuMoveParts", 5, {6});
  EXPECT_FLOAT_EQ(state.PartsArray[6].XCenter, x + 2);
  EXPECT_FLOAT_EQ(state.PartsArray[6].YCenter, y - 0.5f);

  views->first->SetMarker(qsb::qviWhichMarker::qvMarker2, 0, 0, side, false);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPartCommand("mnuMoveParts", 5, {6});
  EXPECT_EQ(messages->Last().text, "Marker 2 not set!");
  EXPECT_EQ(messages->Last().title, "Move Selected Parts");
  EXPECT_FLOAT_EQ(state.PartsArray[6].XCenter, x + 2);
  Program().mainWindow = nullptr;
}

}  // namespace
}  // namespace qx::test
