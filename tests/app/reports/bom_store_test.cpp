// The import wizard's stores into the board: the video board's BOM merged and stored to a new
// version with the parts not in the BOM not installed, kept through save and reopen; the same
// file as placements; probes in millimetres with the Overwrite question; boundary-scan rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/base/eng_values.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/pin_lists.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/reports/bom_store.h"
#include "app/reports/bom_wizard.h"
#include "app/testers/flying_probe_program.h"
#include "app/testers/tester_part_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "app/base/net_part_tests.h"
#include "app/model/board_drills.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/drill.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using BomStoreTest = ShellTest;

std::string BstShared(const std::string& sub) {
  return (std::filesystem::path(quorvex::test::SharedDataDir()) / sub).string();
}

// The board of the open model that holds the part.
std::shared_ptr<qsb::CircuitBoard> BstBoardWith(const std::string& partName) {
  for (const auto& product : CurrentSession().System().Products())
    for (const auto& board : product->CircuitBoards())
      if (board && board->Parts() && board->Parts()->LookUp(partName)) return board;
  return nullptr;
}

// "Value:" of each component's SHEET line in the GenCAD file.
std::map<std::string, std::string> BstSheetValues(const std::string& cad) {
  std::map<std::string, std::string> values;
  std::ifstream in(cad);
  std::string line;
  while (std::getline(in, line)) {
    const size_t ref = line.find("SHEET \"RefDes: ");
    const size_t val = line.find(", Value: ");
    if (ref != 0 || val == std::string::npos) continue;
    const std::string name = line.substr(15, val - 15);
    std::string value = line.substr(val + 9);
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (!value.empty() && value.back() == '"') value.pop_back();
    values[name] = value;
  }
  return values;
}

void BstReadAsBom(BomWizard& wizard, const std::string& csv) {
  ASSERT_TRUE(wizard.LoadAndShowSource(csv));
  wizard.SetDelimiterIndex(2);
  auto& fields = wizard.MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;  // Ref
  fields[1].FieldCode = 3;  // Val
  wizard.RunParse(0);
}

TEST_F(BomStoreTest, VideoBomMergedAndStoredToANewVersionSurvivesReopening) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  ASSERT_TRUE(CurrentSession().Open(BstShared("gencad/video.cad"))) << CurrentSession().LastFailure();
  auto board = BstBoardWith("C2");
  ASSERT_TRUE(board);
  for (const auto& part : *board->Parts()) part->SetValue("");
  const auto sheet = BstSheetValues(BstShared("gencad/video.cad"));

  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  wizard.SetCircuitBoard(0, board);
  BstReadAsBom(wizard, BstShared("pnp/video-pos.csv"));
  const auto& items = wizard.BOMItems(0).Items;
  ASSERT_EQ(items.size(), 187u);
  std::map<std::string, std::string> rowValue;
  for (size_t i = 1; i < items.size(); ++i) {
    ASSERT_TRUE(sheet.count(items[i].Part)) << items[i].Part;
    EXPECT_EQ(items[i].Value, sheet.at(items[i].Part)) << items[i].Part;
    rowValue[platform::AsciiUpper(items[i].Part)] = items[i].Value;
  }
  wizard.MergeCommand();
  // The not-in-BOM list: the three parts of the board without a row.
  ASSERT_EQ(wizard.CBNotInBOM(0).Count(), 3);
  std::vector<std::string> missing;
  for (const auto& r : wizard.CBNotInBOM(0).Items) missing.push_back(r.Part);

  // Each part's value is its row's, unless the merge rules keep the board's (empty) value.
  std::map<std::string, std::string> expected;
  std::map<std::string, int> kept;
  for (const PartRecord& r : wizard.BoardParts(0).Items) {
    const auto row = rowValue.find(platform::AsciiUpper(r.Part));
    if (row == rowValue.end()) continue;
    const std::string type = platform::AsciiUpper(r.PartType);
    std::string value = row->second;
    if (!type.empty() && type != "OTHER" && !gfIsPinCountValidForType(type, r.PinCount)) {
      value.clear();
      ++kept["type and pins do not fit"];
    } else if ((type == "CAP" || type == "IND") && gfIsSng(row->second) &&
               !(gfConvToSng(row->second) > 0 && gfConvToSng(row->second) < 1)) {
      value.clear();
      ++kept["a capacitor or inductor number outside 0 to 1"];
    }
    EXPECT_EQ(r.Value, value) << r.Part << " " << r.PartType << " " << r.PinCount;
    // The board's parts of more than four pins hold no value at all.
    if (r.PinCount > 4 && !value.empty()) {
      value.clear();
      ++kept["a part of more than four pins has no value"];
    }
    expected[r.Part] = value;
  }
  EXPECT_EQ(expected.size(), 186u);
  for (const auto& [rule, count] : kept) std::cout << "kept by rule \"" << rule << "\": " << count << "\n";

  wizard.SelectVersionChoice(1, true);  // "Create New Version"
  wizard.SelectNonPopChoice(1, true);   // "Set Parts NOT In BOM As Non-Pop"
  EXPECT_EQ(wizard.NonPopChoices()[1], "Set Parts NOT In BOM As Non-Pop");
  messages->QueueText("RevB");
  wizard.SaveCommand();
  // The version prompt, then the word on the file's value texts that are no numbers (a trimmer's
  // range, a delay line's time).
  ASSERT_GE(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[messages->Shown().size() - 2].text, "Enter the Version name.");
  EXPECT_NE(messages->Shown().back().text.find("CV1 (5/30pF)"), std::string::npos) << messages->Shown().back().text;
  EXPECT_TRUE(wizard.Saved(0));
  EXPECT_FALSE(wizard.SaveEnabled());
  ASSERT_EQ(board->VersionCount(), 1);
  EXPECT_EQ(board->Version(1), "RevB");
  EXPECT_EQ(wizard.VersionChoices().back(), "Save To Version: RevB");
  EXPECT_EQ(GetTarnwickSetting("BOMNonPop", ""), "1");
  auto check = [&](const std::shared_ptr<qsb::CircuitBoard>& b) {
    for (const auto& [name, value] : expected) {
      auto part = b->Parts()->LookUp(name);
      ASSERT_TRUE(part) << name;
      EXPECT_EQ(part->Value(), value) << name;
      EXPECT_FALSE(part->NotInstalled("RevB")) << name;
    }
    for (const auto& name : missing) {
      auto part = b->Parts()->LookUp(name);
      ASSERT_TRUE(part) << name;
      EXPECT_TRUE(part->NotInstalled("RevB")) << name;
      EXPECT_FALSE(part->NotInstalled("BASE")) << name;
    }
  };
  {
    SCOPED_TRACE("stored");
    check(board);
  }
  EXPECT_TRUE(CurrentSession().ProjectChanged());

  const std::string path = (dir / "video.qxf").string();
  CurrentSession().SaveProject(path);
  CurrentSession().NewModel();
  ASSERT_TRUE(CurrentSession().Open(path)) << CurrentSession().LastFailure();
  auto reopened = BstBoardWith("C2");
  ASSERT_TRUE(reopened);
  EXPECT_NE(reopened, board);
  ASSERT_EQ(reopened->VersionCount(), 1);
  EXPECT_EQ(reopened->Version(1), "RevB");
  SCOPED_TRACE("reopened");
  check(reopened);
}

TEST_F(BomStoreTest, AStoreStoppedAtItsQuestionKeepsTheNewVersionUnmarked) {
  auto product = CurrentSession().System().Products().Add("PROD");
  auto board = product->CircuitBoards().Add("B1", "");
  for (int i = 0; i < 60; ++i) board->Parts()->Add("R" + std::to_string(i + 1))->PinAdd("1", 0, 0, qsb::qviSides::qvTop);
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  wizard.SetCircuitBoard(0, board);
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("bom.txt", "R1      10K\n")));
  wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 9, 0}, {false, false, 3, 9, 17, 0}};
  wizard.RunParse(0);
  wizard.MergeCommand();
  wizard.SelectVersionChoice(1, false);
  wizard.SelectNonPopChoice(1, false);
  messages->QueueText("V1");
  messages->QueueAnswer(platform::MsgBoxResult::No);  // 59 parts as non-populated
  wizard.SaveCommand();
  EXPECT_EQ(messages->Shown().back().text, "This will set 59 parts as non-populated! Continue?");
  // No stops the store; the version it made before the question stays, with no part marked.
  ASSERT_EQ(board->VersionCount(), 1);
  EXPECT_EQ(board->Version(1), "V1");
  for (const auto& part : *board->Parts()) EXPECT_FALSE(part->NotInstalled("V1")) << part->Name();
  EXPECT_FALSE(wizard.Saved(0));
  EXPECT_EQ(board->Parts()->LookUp("R1")->Value(), "");
  // 51 parts or fewer are not asked about.
  EXPECT_EQ(GetTarnwickSetting("BOMNonPop", "none"), "none");  // a choice made by code is not kept
}

// The main window's pointer: each change, with how many messages had been shown by then.
class BstPointer final : public MainWindowServices {
 public:
  explicit BstPointer(const platform::ScriptedMessages* shown) : shown_(shown) {}
  void SetWaitCursor(bool wait) override { waits.push_back({wait, shown_->Shown().size()}); }
  struct Wait {
    bool wait;
    size_t messagesBefore;
    bool operator==(const Wait&) const = default;
  };
  std::vector<Wait> waits;

 private:
  const platform::ScriptedMessages* shown_;
};

// The main window's redraws, counted.
class BstRedraws final : public MainWindowServices {
 public:
  void RedrawAll() override { ++all; }
  void RedrawViewPorts() override {}
  int all = 0;
};

TEST_F(BomStoreTest, APlacementSaveRedrawsTheWholeMainWindow) {
  auto product = CurrentSession().System().Products().Add("PROD");
  auto board = product->CircuitBoards().Add("B1", "");
  board->Parts()->Add("R1");
  auto redraws = std::make_shared<BstRedraws>();
  Program().mainWindow = redraws;
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardPickAndPlace);
  wizard.SetCircuitBoard(0, board);
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("p.csv", "R1,1.5,2.5,90,top\n")));
  wizard.SetDelimiterIndex(2);
  const int32_t codes[] = {1, 4, 5, 7, 6};
  for (size_t i = 0; i < 5; ++i) wizard.MutableParsers()[1].Fields[i].FieldCode = codes[i];
  wizard.RunParse(0);
  wizard.SaveCommand();
  EXPECT_EQ(board->Parts()->LookUp("R1")->Rotation(), 90);
  EXPECT_EQ(redraws->all, 1);  // board views and thumbnails
  Program().mainWindow.reset();
}

// The merge's pass and the store show the hourglass; the store only once its questions (the
// version's name, the non-populated count) are answered, and not at all when one stops it.
TEST_F(BomStoreTest, TheBomStoreShowsTheHourglassAfterItsQuestions) {
  auto product = CurrentSession().System().Products().Add("PROD");
  auto board = product->CircuitBoards().Add("B1", "");
  for (int i = 0; i < 60; ++i) board->Parts()->Add("R" + std::to_string(i + 1))->PinAdd("1", 0, 0, qsb::qviSides::qvTop);
  auto pointer = std::make_shared<BstPointer>(messages.get());
  Program().mainWindow = pointer;
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  wizard.SetCircuitBoard(0, board);
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("bom.txt", "R1      10K\n")));
  wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 9, 0}, {false, false, 3, 9, 17, 0}};
  wizard.RunParse(0);
  pointer->waits.clear();
  wizard.MergeCommand();
  EXPECT_EQ(pointer->waits, (std::vector<BstPointer::Wait>{{true, 0}, {false, 0}}));
  wizard.SelectVersionChoice(1, false);
  wizard.SelectNonPopChoice(1, false);
  const struct {
    platform::MsgBoxResult answer;
    std::vector<BstPointer::Wait> waits;
  } cases[] = {{platform::MsgBoxResult::No, {}}, {platform::MsgBoxResult::Yes, {{true, 2}, {false, 2}}}};
  for (const auto& c : cases) {
    pointer->waits.clear();
    messages->ClearShown();
    messages->QueueText("V" + std::to_string(static_cast<int>(c.answer)));
    messages->QueueAnswer(c.answer);  // 59 parts as non-populated
    wizard.SaveCommand();
    ASSERT_GE(messages->Shown().size(), 2u);
    EXPECT_EQ(messages->Shown()[1].text, "This will set 59 parts as non-populated! Continue?");
    EXPECT_EQ(pointer->waits, c.waits) << static_cast<int>(c.answer);
  }
  EXPECT_TRUE(wizard.Saved(0));
  Program().mainWindow.reset();
}

TEST_F(BomStoreTest, VideoPlacementsGiveRotationsPackagesToolingAndNewParts) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  ASSERT_TRUE(CurrentSession().Open(BstShared("gencad/video.cad"))) << CurrentSession().LastFailure();
  auto board = BstBoardWith("C2");
  ASSERT_TRUE(board);
  for (const auto& part : *board->Parts()) {
    part->SetRotation(0);
    part->SetPackageRef("");
  }
  const int32_t before = board->Parts()->Count();
  std::ifstream in(BstShared("pnp/video-pos.csv"), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  text += "\"Tooling\",\"\",\"\",10.0,20.0,0,top\n\"Tooling\",\"\",\"\",10.0,20.0,0,top\n"
          "\"Tooling\",\"\",\"\",30.0,20.0,0,top\n\"NEW1\",\"\",\"\",25.4,-25.4,0,top\n"
          "\"NEW2\",\"\",\"\",\"\",\"\",0,top\n\"UNITS mm\",\"\",\"\",1,1,0,top\n";
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardPickAndPlace);
  wizard.SetCircuitBoard(0, board);
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("video-pos.csv", text)));
  wizard.SetDelimiterIndex(2);
  const int32_t codes[] = {1, 2, 3, 4, 5, 7, 6};  // Ref, Val, Package, PosX, PosY, Rot, Side
  for (size_t i = 0; i < 7; ++i) wizard.MutableParsers()[1].Fields[i].FieldCode = codes[i];
  wizard.SetSourceUnits(3);
  wizard.RunParse(0);
  ASSERT_EQ(wizard.PickPlace().size(), 193u);
  EXPECT_TRUE(wizard.SaveEnabled());
  std::vector<qsb::CircuitBoard*> handedToEditor;
  wizard.boardEditorRefresh = [&handedToEditor](qsb::CircuitBoard* b) { handedToEditor.push_back(b); };
  wizard.SaveCommand();
  EXPECT_FALSE(wizard.SaveEnabled());
  EXPECT_EQ(handedToEditor, std::vector<qsb::CircuitBoard*>{board.get()});
  int checked = 0;
  for (const PickPlaceRecord& r : wizard.PickPlace()) {
    if (!r.HasXY || r.Part == "Tooling" || r.Part.rfind("NEW", 0) == 0 || r.Part.find("UNITS") != std::string::npos)
      continue;
    auto part = board->Parts()->LookUp(r.Part);
    ASSERT_TRUE(part) << r.Part;
    EXPECT_NEAR(std::remainder(part->Rotation() - r.Rotation, 360.0f), 0.0f, 1e-3) << r.Part;
    EXPECT_EQ(part->PackageRef(), r.Pattern) << r.Part;
    ++checked;
  }
  EXPECT_EQ(checked, 186);
  EXPECT_EQ(board->Parts()->Count(), before + 1);  // NEW1 only: NEW2 has no position
  auto added = board->Parts()->LookUp("NEW1");
  ASSERT_TRUE(added);
  EXPECT_NEAR(added->XCenter(), 1.0f, 1e-4);
  EXPECT_NEAR(added->YCenter(), -1.0f, 1e-4);
  EXPECT_FALSE(board->Parts()->LookUp("NEW2"));
  auto tooling = gfGetToolingDrill(board.get());
  ASSERT_TRUE(tooling);
  EXPECT_GT(tooling->FindDrillPoint(10.0f / 25.4f, 20.0f / 25.4f), 0);
  EXPECT_GT(tooling->FindDrillPoint(30.0f / 25.4f, 20.0f / 25.4f), 0);
  EXPECT_EQ(tooling->DrillCount(), 2);
}

class BomStoreBoardTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    auto product = CurrentSession().System().Products().Add("PROD", "PROD|");
    board = product->CircuitBoards().Add("B1", "");
    board->SetName("B1");
    gnd = board->Nets()->Add("GND");
    vcc = board->Nets()->Add("VCC");
    auto u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1, 1, 0.5f, 0.5f);
    u1->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, gnd->ID(), {}, {});
    u1->PinAdd1("2", 1.1f, 1, qsb::qviSides::qvTop, vcc->ID(), {}, {});
    CurrentSession().SetCurrentBoard(board);
    my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "Fixture");
    my->GetAllCBValues(true);
  }
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Net> gnd, vcc;
  std::shared_ptr<clsMyCircuitBoard> my;
};

// A device found by a search-only pass lets "Merge" pair board parts by device: the run's items
// carry none (the line with the device has no part reference), the user types it into an item.
TEST_F(BomStoreBoardTest, ADeviceFoundBySearchPairsByDeviceAtTheMerge) {
  auto device = board->Container()->Devices().Device("DEV7", "OTHER", "PKG7", "");
  board->Parts()->LookUp("U1")->SetDevice(device);
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  wizard.SetCircuitBoard(0, board);
  ASSERT_EQ(wizard.BoardParts(0).Items.at(0).Device, "DEV7");
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("devices.csv", "R9,10K,\n,,DEV7\n")));
  wizard.SetDelimiterIndex(2);
  auto& fields = wizard.MutableParsers()[1].Fields;
  fields.at(0).FieldCode = 1;
  fields.at(1).FieldCode = 3;
  fields.at(2).FieldCode = 8;
  wizard.ToggleNonZeroLengthOnly();  // the line without a part makes no item
  wizard.RunParse(0);
  ASSERT_EQ(wizard.BOMItems(0).Count(), 1);
  wizard.SetSearchText("DEV7");
  wizard.ShowView(41);
  ASSERT_EQ(wizard.Display().size(), 1u);
  wizard.ShowView(1);
  ASSERT_TRUE(wizard.EditGridCell(0, 7, "DEV7"));
  wizard.MergeCommand();
  ASSERT_EQ(wizard.BoardParts(0).Items.size(), 1u);
  EXPECT_TRUE(wizard.BoardParts(0).Items[0].InBOM);
}

TEST_F(BomStoreBoardTest, ProbesInMillimetresWithTheOverwriteQuestion) {
  const std::string csv = WriteFile("probes.csv", "1,P1,25.4,25.4,top,GND\n2,P2,50.8,25.4,bottom,NONET\n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardProbes);
  wizard.SetCircuitBoard(0, board);
  ASSERT_TRUE(wizard.LoadAndShowSource(csv));
  wizard.SetDelimiterIndex(2);
  for (int i = 0; i < 6; ++i) wizard.MutableParsers()[1].Fields[static_cast<size_t>(i)].FieldCode = i + 1;
  wizard.SetSourceUnits(3);
  wizard.RunParse(0);
  ASSERT_EQ(wizard.Probes().size(), 2u);
  auto set = my->movCBTestPoints;
  ASSERT_TRUE(set);
  auto count = [&] { return set->TPCount(); };
  // Cancel stores nothing; No adds; Yes replaces.
  const struct {
    platform::MsgBoxResult answer;
    int32_t points;
    bool saved;
  } cases[] = {{platform::MsgBoxResult::Cancel, 0, false},
               {platform::MsgBoxResult::No, 2, true},
               {platform::MsgBoxResult::No, 4, true},
               {platform::MsgBoxResult::Yes, 2, true}};
  for (const auto& c : cases) {
    wizard.SetSaveEnabled(true);
    messages->ClearShown();
    messages->QueueAnswer(c.answer);
    wizard.SaveCommand();
    EXPECT_EQ(messages->Shown().front().text, "Overwrite is checked. This will delete all probes on B1! Continue?");
    EXPECT_EQ(count(), c.points);
    EXPECT_EQ(wizard.Saved(0), c.saved);
  }
  // The stored probe: inches, side, net; a net the board lacks gives none.
  bool onGnd = false;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (std::fabs(set->TPX(i) - 1.0f) < 1e-4 && std::fabs(set->TPY(i) - 1.0f) < 1e-4) {
      onGnd = true;
      EXPECT_EQ(set->TPNetID(i), gnd->ID());
    }
  }
  EXPECT_TRUE(onGnd);
  // Overwrite off: no question.
  wizard.SetOverwrite(false);
  messages->ClearShown();
  wizard.SaveCommand();
  EXPECT_EQ(count(), 4);
  for (const auto& shown : messages->Shown())
    EXPECT_EQ(shown.text.find("Overwrite is checked"), std::string::npos);
}

// A table whose only probe lies at (0, 0) is empty, whatever its side: Save asks no overwrite
// question and adds no test point. One off the origin is a probe.
TEST_F(BomStoreBoardTest, ALoneProbeAtTheOriginIsAnEmptyTable) {
  const struct {
    const char* line;
    int32_t testPoints;
  } cases[] = {{"1,P1,0,0,top,GND", 0}, {"1,P1,0,0,bottom,GND", 0}, {"1,P1,0,0.5,top,GND", 1}};
  for (const auto& c : cases) {
    const std::string csv = WriteFile("origin.csv", std::string(c.line) + "\n");
    BomWizard wizard;
    wizard.SetWizardType(kBomWizardProbes);
    wizard.SetCircuitBoard(0, board);
    ASSERT_TRUE(wizard.LoadAndShowSource(csv));
    wizard.SetDelimiterIndex(2);
    for (int i = 0; i < 6; ++i) wizard.MutableParsers()[1].Fields[static_cast<size_t>(i)].FieldCode = i + 1;
    wizard.RunParse(0);
    ASSERT_EQ(wizard.Probes().size(), 1u) << c.line;
    ASSERT_NE(wizard.Probes()[0].Side, 0) << c.line;
    messages->ClearShown();
    wizard.SaveCommand();
    if (c.testPoints == 0)
      for (const auto& shown : messages->Shown())
        EXPECT_EQ(shown.text.find("Overwrite is checked"), std::string::npos) << c.line;
    ASSERT_TRUE(my->movCBTestPoints);
    EXPECT_EQ(my->movCBTestPoints->TPCount(), c.testPoints) << c.line;
  }
}

TEST_F(BomStoreBoardTest, BoundaryScanRowsSetCoveragePinTypesAndPartTests) {
  const std::string csv = WriteFile("scan.csv",
                                    "U1,1,GND,None,,BS,in\n"
                                    "U1,1,GND,Partial,,,\n"
                                    "U1,2,VCC,Complete,,,OUT\n"
                                    "U1,2,VCC,Partial,,,\n"
                                    "U9,1,GND,,,,in\n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBoundaryScan);
  wizard.SetCircuitBoard(0, board);
  ASSERT_TRUE(wizard.LoadAndShowSource(csv));
  wizard.SetDelimiterIndex(2);
  // Part, Pin, Net, Net Coverage, Pin Coverage, Pin Type, Pin Info.
  const int32_t codes[] = {1, 2, 3, 4, 5, 6, 7};
  for (size_t i = 0; i < 7; ++i) wizard.MutableParsers()[1].Fields[i].FieldCode = codes[i];
  wizard.RunParse(0);
  ASSERT_EQ(wizard.BSPins().size(), 5u);
  wizard.SaveCommand();
  EXPECT_EQ(gnd->Coverage(), qsb::qviCoverage::qvCPartial);   // None, then Partial
  EXPECT_EQ(vcc->Coverage(), qsb::qviCoverage::qvCComplete);  // Complete, then Partial
  auto u1 = board->Parts()->LookUp("U1");
  EXPECT_EQ(u1->PinBoundaryScanType(1), qsb::qviBoundaryScanType::qvBSTIn);
  EXPECT_EQ(u1->PinBoundaryScanType(2), qsb::qviBoundaryScanType::qvBSTOut);
  // The boundary-scan part test (type 4) under the current tester's key: made by the store.
  EXPECT_TRUE(gfGetPartTest(u1.get(), Program().tables.currentTesterKey + "4"));
  EXPECT_FALSE(gfGetPartTest(u1.get(), Program().tables.currentTesterKey + "2"));
  EXPECT_TRUE(wizard.Saved(0));
  const struct {
    const char* text;
    int32_t coverage;
  } texts[] = {{"None", 0}, {"Partial", 1}, {"complete", 2}, {"Par None", 0}, {"", 0}, {"xyz", 0}};
  for (const auto& t : texts) EXPECT_EQ(pfGetCoverageFromText(t.text), t.coverage) << t.text;
}

TEST_F(BomStoreBoardTest, AnEmptyBoundaryScanTableChangesNoNet) {
  gnd->SetCoverage(qsb::qviCoverage::qvCComplete);
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBoundaryScan);
  wizard.SetCircuitBoard(0, board);
  wizard.SaveBoundaryScan();
  EXPECT_EQ(gnd->Coverage(), qsb::qviCoverage::qvCComplete);
}

// The probe, boundary-scan and placement stores show the hourglass while they write, the probe
// store only after its Overwrite question; Cancel there shows none.
TEST_F(BomStoreBoardTest, EachRowStoreShowsTheHourglassWhileItWrites) {
  auto pointer = std::make_shared<BstPointer>(messages.get());
  Program().mainWindow = pointer;
  const struct {
    int32_t type;
    const char* text;
    std::vector<int32_t> codes;
    std::vector<platform::MsgBoxResult> answers;
    std::vector<BstPointer::Wait> waits;
  } cases[] = {
      {kBomWizardProbes, "1,P1,1,1,top,GND\n", {1, 2, 3, 4, 5, 6}, {platform::MsgBoxResult::Cancel}, {}},
      {kBomWizardProbes, "1,P1,1,1,top,GND\n", {1, 2, 3, 4, 5, 6}, {platform::MsgBoxResult::No}, {{true, 1}, {false, 1}}},
      {kBomWizardBoundaryScan, "U1,1,GND,Partial,,BS,IN\n", {1, 2, 3, 4, 5, 6, 7}, {}, {{true, 0}, {false, 0}}},
      {kBomWizardPickAndPlace, "U1,1.5,2.5,90,top\n", {1, 4, 5, 7, 6}, {}, {{true, 0}, {false, 0}}},
  };
  for (const auto& c : cases) {
    BomWizard wizard;
    wizard.SetWizardType(c.type);
    wizard.SetCircuitBoard(0, board);
    ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("rows.csv", c.text)));
    wizard.SetDelimiterIndex(2);
    for (size_t i = 0; i < c.codes.size(); ++i) wizard.MutableParsers()[1].Fields[i].FieldCode = c.codes[i];
    wizard.RunParse(0);
    for (auto answer : c.answers) messages->QueueAnswer(answer);
    messages->ClearShown();
    pointer->waits.clear();
    wizard.SaveCommand();
    EXPECT_EQ(pointer->waits, c.waits) << c.type << " " << c.answers.size();
  }
  Program().mainWindow.reset();
}

// Parts of one footprint share its device: each value stored stays its part's own, parts of one
// value share a device of that value, a part at the shared device's value keeps it, and a part
// code in the value column is named after the store and measured at no number.
TEST_F(BomStoreBoardTest, ValuesStoredOnASharedDeviceStayEachPartsOwn) {
  auto& devices = board->Container()->Devices();
  auto shared = devices.Device("DEV_0603", "RES", "R0603", "");
  shared->ValueAdd(1000.0f, qsb::qviValueType::qvVTOhm, 5, 5);
  // A capacitor of the footprint on it too, and one alone on a resistor device of another size;
  // and a resistor device that an earlier store gave a capacitor's value, held by R7 and C3.
  auto alone = devices.Device("DEV_1206", "RES", "R1206", "");
  auto valued = devices.Device("DEV_0805", "RES", "R0805", "");
  valued->ValueAdd(gfConvEngFormatToSng("100nF"), qsb::qviValueType::qvVTOhm, 0, 0);
  const std::vector<std::string> names = {"R1", "R2", "R3", "R4", "R5", "R6", "C1", "C2", "R7", "C3"};
  float x = 2;
  for (const auto& name : names) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, x, 1, 0.1f, 0.05f);
    part->PinAdd1("1", x, 1, qsb::qviSides::qvTop, gnd->ID(), {}, {});
    part->PinAdd1("2", x + 0.06f, 1, qsb::qviSides::qvTop, vcc->ID(), {}, {});
    const bool on0805 = name == "R7" || name == "C3";
    part->SetPackageRef(name == "C2" ? "R1206" : on0805 ? "R0805" : "R0603");
    part->SetDevice(name == "C2" ? alone : on0805 ? valued : shared);
    x += 0.5f;
  }
  const std::string code = "R0402_10K_1%_0.0625W_100PPM";
  const std::string csv =
      WriteFile("values.csv", "R1,240\nR2,10K\nR3,1K\nR4,240\nR5," + code + "\nC1,100nF\nC2,22pF\nC3,100nF\n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  wizard.SetCircuitBoard(0, board);
  BstReadAsBom(wizard, csv);
  wizard.MergeCommand();
  messages->ClearShown();
  wizard.SaveCommand();

  auto part = [&](const char* name) { return board->Parts()->LookUp(name); };
  const std::map<std::string, float> own = {{"R1", 240}, {"R2", 10000}, {"R3", 1000}, {"R4", 240},
                                            {"R6", 1000}, {"C1", 1e-7f}, {"C2", 2.2e-11f}, {"C3", 1e-7f}};
  for (const auto& [name, value] : own) EXPECT_FLOAT_EQ(gfTesterPartNumber(*part(name.c_str())), value) << name;
  // Each measured as its own kind: the capacitor on the resistors' device takes a device of its
  // own, the one alone on a resistor device turns it into a capacitor.
  EXPECT_EQ(gfCA8PartCategory(*part("C1")), "Capacitor");
  EXPECT_EQ(gfCA8PartCategory(*part("C2")), "Capacitor");
  EXPECT_EQ(gfCA8PartCategory(*part("C3")), "Capacitor") << "the shared device's value, of another kind";
  EXPECT_EQ(part("R7")->Device(), valued);
  EXPECT_EQ(part("C2")->Device(), alone);
  EXPECT_EQ(gfCA8PartCategory(*part("R2")), "Resistor");
  EXPECT_EQ(part("R3")->Device(), shared) << "the shared device's value: kept";
  EXPECT_EQ(part("R6")->Device(), shared) << "not in the file: kept";
  EXPECT_EQ(part("R1")->Device(), part("R4")->Device()) << "one device of the one value";
  EXPECT_NE(part("R1")->Device(), part("R2")->Device());
  EXPECT_EQ(part("R2")->Device()->PackageRef(), "R0603");
  EXPECT_NE(part("R5")->Device(), shared);
  EXPECT_EQ(part("R5")->Value(), code);
  EXPECT_EQ(gfTesterPartNumber(*part("R5")), 0.0f) << "a part code is no value";
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text.rfind("Values the testers cannot read as numbers: 1. ", 0), 0u) << messages->Last().text;
  EXPECT_NE(messages->Last().text.find("R5 (" + code + ")"), std::string::npos) << messages->Last().text;

  // A second store of the same file changes no device.
  std::map<std::string, std::shared_ptr<qsb::Device>> held;
  for (const auto& name : names) held[name] = part(name.c_str())->Device();
  wizard.MergeCommand();
  wizard.SaveCommand();
  for (const auto& name : names) EXPECT_EQ(part(name.c_str())->Device()->PartName(), held[name]->PartName()) << name;
}

}  // namespace
}  // namespace qx::test
