// The import wizard's commands around the store: device names and package renames, the version
// and non-pop choices with the hide menu, the parts editing commands and the closing questions
// answered in every order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/device_type_tables.h"
#include "app/model/compare_records.h"
#include "app/reports/bom_store.h"
#include "app/reports/bom_wizard.h"
#include "app/views/board_switches.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using MB = platform::MsgBoxResult;

// Fixture with one product and one board whose five parts the tests count on: the numbers in the
// expected messages follow from the part list in AddBoard, so adding or renaming a part there
// shifts them in several tests.
class BomCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    product = CurrentSession().System().Products().Add("PROD", "PROD|");
    // AddBoard adds to product, so the product has to exist before this call.
    board = AddBoard("B1");
  }
  // Every board built here has the same parts in the same order, and tests address them by
  // position too: BoardParts(0).Items[3] is U1A.
  std::shared_ptr<qsb::CircuitBoard> AddBoard(const std::string& name) {
    auto b = product->CircuitBoards().Add(name, "");
    b->SetName(name);
    // U1A differs from the BOM name U1 by its suffix, and TP1 has neither package nor pins; both
    // serve the tests for unmatched parts.
    const struct {
      const char *name, *type, *package;
      int pins;
    } parts[] = {{"R1", "RES", "P1", 2}, {"R2", "RES", "P1", 2}, {"C1", "CAP", "P2", 2},
                 {"U1A", "OTHER", "P3", 8}, {"TP1", "OTHER", "", 0}};
    for (const auto& p : parts) {
      auto part = b->Parts()->Add(p.name);
      part->SetPartType(p.type);
      part->SetPackageRef(p.package);
      for (int i = 1; i <= p.pins; ++i) part->PinAdd(std::to_string(i), 0.1f * i, 0, qsb::qviSides::qvTop);
    }
    return b;
  }
  // A BOM of fixed columns: part 1-8, value 9-16.
  void Load(BomWizard& wizard, const std::string& text, int32_t type = kBomWizardBom) {
    wizard.SetWizardType(type);
    wizard.SetCircuitBoard(0, board);
    ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("bom.txt", text)));
    // Each field gives its code, then its start and end column, the end being the first column
    // after the field. 1 to 9 therefore reads columns 1 to 8, and the value field may start at 9
    // without overlapping.
    wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 9, 0}, {false, false, 3, 9, 17, 0}};
    wizard.RunParse(0);
  }
  // Collects the text of every prompt since the last ClearShown, in the order shown, whatever its
  // kind.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& shown : messages->Shown()) texts.push_back(shown.text);
    return texts;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(BomCommandsTest, DeviceNamesAndPackageRenamesAcrossBoards) {
  // The name joins type, pin count, value and tolerance. Equal tolerances share one "+/-5%",
  // unequal ones are written apart as "+10,-20%", and two zeros leave the tolerance out. A value
  // of 0 drops the whole scheme and gives "DEV_" plus the part name.
  const struct {
    const char *type, *part;
    int pins;
    float value, plus, minus;
    const char* name;
  } cases[] = {{"RES", "R1", 2, 10000, 5, 5, "RES_2P_10K_+/-5%"},
               {"RES", "R1", 2, 0, 5, 5, "DEV_R1"},
               {"CAP", "C1", 2, 1e-7f, 10, 20, "CAP_2P_100n_+10,-20%"},
               {"RES", "R1", 2, 4700, 0, 0, "RES_2P_4.7K"},
               {"IND", "L1", 3, 2.2e-6f, 0, 10, "IND_3P_2.2u_+0,-10%"}};
  for (const auto& c : cases) {
    PartRecord r;
    r.Part = c.part;
    r.PartType = c.type;
    r.PinCount = c.pins;
    EXPECT_EQ(pfMakeDeviceName(r, c.value, c.plus, c.minus), c.name);
  }
  auto second = AddBoard("B2");
  // The result is discarded: the call is made for its effect, ahead of the lookup of P1 in the
  // product's package list.
  for (const auto& b : {board, second})
    for (const auto& part : *b->Parts()) (void)part->Package();
  ASSERT_TRUE(product->Packages().Item(std::string_view("P1")));
  // The lower case "p1" must find P1. Packages belong to the product, so one rename has to reach
  // the parts of both boards, while C1 keeps P2.
  psRenamePackage(product.get(), "p1", "P9");
  EXPECT_FALSE(product->Packages().Item(std::string_view("P1")));
  ASSERT_TRUE(product->Packages().Item(std::string_view("P9")));
  for (const auto& b : {board, second}) {
    EXPECT_EQ(b->Parts()->LookUp("R1")->PackageRef(), "P9");
    EXPECT_EQ(b->Parts()->LookUp("R2")->PackageRef(), "P9");
    EXPECT_EQ(b->Parts()->LookUp("C1")->PackageRef(), "P2");
    // The reference text and the package it resolves to must agree after the rename.
    EXPECT_EQ(b->Parts()->LookUp("R1")->Package()->Name(), "P9");
  }
  psRenamePackage(product.get(), "NOPE", "P8");  // no such package: nothing
  // An empty new name is refused, so P9 stays.
  psRenamePackage(product.get(), "P9", "");
  EXPECT_TRUE(product->Packages().Item(std::string_view("P9")));
}

TEST_F(BomCommandsTest, VersionChoicesAndTheVersionNamePrompt) {
  board->SetVersion(0, "A");
  board->SetVersion(0, "B");
  ASSERT_EQ(board->VersionCount(), 2);
  // The saved text is an index into the choices: 0 is the base version, 1 a new version, and the
  // board's own versions start at 2. With A and B, "3" is B, "4" is past the end and falls back to
  // 0, as does text that is no number.
  const struct {
    const char* saved;
    int32_t selected;
  } cases[] = {{"3", 3}, {"4", 0}, {"1", 1}, {"x", 0}};
  for (const auto& c : cases) {
    // The setting is stored before the wizard is set up, because the choice is expected to be
    // preselected once the board is assigned.
    SaveTarnwickSetting("BOMVersions", c.saved);
    BomWizard wizard;
    wizard.SetWizardType(kBomWizardBom);
    wizard.SetCircuitBoard(0, board);
    EXPECT_EQ(wizard.VersionChoices(),
              (std::vector<std::string>{"Save To Base Version", "Create New Version", "Save To Version: A",
                                        "Save To Version: B"}));
    EXPECT_EQ(wizard.VersionChoice(), c.selected) << c.saved;
  }
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  wizard.SetCircuitBoard(0, board);
  // This flag belongs to version A and shows later whether overwriting really dropped the old
  // version's data.
  board->Parts()->LookUp("R1")->SetNotInstalled("A", true);
  messages->QueueText("a");
  // No to the overwrite returns an empty name and keeps both versions.
  messages->QueueAnswer(MB::No);
  EXPECT_EQ(wizard.PromptVersionName(), "");
  EXPECT_EQ(board->VersionCount(), 2);
  messages->QueueText("a");
  messages->QueueAnswer(MB::Yes);
  // "a" matches the existing "A" regardless of case. Yes removes the old version, so the count
  // falls from 2 to 1 and R1's flag goes with it; the name comes back as typed.
  EXPECT_EQ(wizard.PromptVersionName(), "a");
  EXPECT_EQ(messages->Shown().back().text, "Version a already exists! Overwrite?");
  EXPECT_EQ(board->VersionCount(), 1);
  EXPECT_FALSE(board->Parts()->LookUp("R1")->NotInstalled("A"));
  messages->QueueCancel();
  EXPECT_EQ(wizard.PromptVersionName(), "");
  // The NO-STUFF test.
  PartRecord r;
  r.Device = "no-stuff";
  EXPECT_TRUE(pfIsNoStuffItem(3, "NO-STUFF", r));
  // The same record that passes with 3 as the first argument fails with 2, so a matching device
  // text alone is not enough.
  EXPECT_FALSE(pfIsNoStuffItem(2, "NO-STUFF", r));
  r.Device.clear();
  // An empty device equals an empty no-stuff text, so a record without a device counts as well.
  EXPECT_TRUE(pfIsNoStuffItem(3, "", r));
}

TEST_F(BomCommandsTest, NoPopMenuHidesAndShowsParts) {
  BomWizard wizard;
  Load(wizard, "R1      10K\nC1      1u\nU1      LM358\n");
  // Before any merge the comparing pass finds R2, U1A and TP1 not in the BOM.
  CurrentSession().SetProjectChanged(false);
  // Answers are queued before the command, since the question is answered while the command runs.
  messages->QueueAnswer(MB::No);
  wizard.SetNoPopMenu(0);
  EXPECT_EQ(messages->Shown().back().text, "About to set 3 parts as No-Pop (Hidden).  Continue?");
  EXPECT_TRUE(board->Parts()->LookUp("R2")->Visible());
  EXPECT_TRUE(CurrentSession().ProjectChanged());  // No hides nothing, the project counts as changed
  // Cleared again so that the later check proves the Yes path sets the flag by itself.
  CurrentSession().SetProjectChanged(false);
  messages->QueueAnswer(MB::Yes);
  wizard.SetNoPopMenu(0);
  EXPECT_FALSE(board->Parts()->LookUp("R2")->Visible());
  EXPECT_FALSE(board->Parts()->LookUp("TP1")->Visible());
  EXPECT_TRUE(board->Parts()->LookUp("R1")->Visible());
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // The BOM's parts: U1 pairs with U1A through the filter, a row of two names found by its ID.
  MatchFilters()[0].enabled = true;
  MatchFilters()[0].defs = {MatchDef{"", "", "", "A"}};
  wizard.MergeCommand();
  // R1 and C1 match by name and U1 through the filter, which makes three rows.
  ASSERT_EQ(wizard.BOMMatches(0).Count(), 3);
  // The combined row holds both names with a line break between them, so its Part text is no name
  // that LookUp could find.
  EXPECT_EQ(wizard.BOMMatches(0).Items[2].Part, "U1A\r\nU1");
  messages->QueueAnswer(MB::Yes);
  wizard.SetNoPopMenu(1);
  EXPECT_FALSE(board->Parts()->LookUp("U1A")->Visible());
  EXPECT_FALSE(board->Parts()->LookUp("R1")->Visible());
  // "Clear All No Pop On CB" is the board views' command, as the program's opener hands it over.
  wizard.clearNoPopParts = [](qsb::CircuitBoard* b) { gsClearHiddenParts(b, true); };
  messages->QueueAnswer(MB::Yes);
  // All five parts are hidden by now: R2, U1A and TP1 as not in the BOM, then R1, C1 and U1A as
  // matched.
  wizard.SetNoPopMenu(3);
  EXPECT_EQ(messages->Shown().back().text, "Set 5 parts visible.");
  for (const auto& part : *board->Parts()) EXPECT_TRUE(part->Visible());
  // Right after a run the matched parts are found by a comparing pass of their own.
  BomWizard matched;
  Load(matched, "R1      10K\nR2      1K\n");
  messages->QueueAnswer(MB::No);
  matched.SetNoPopMenu(1);
  EXPECT_EQ(messages->Shown().back().text, "About to set 2 parts as No-Pop (Hidden).  Continue?");
  // An empty list says so.
  BomWizard empty;
  Load(empty, "R1      10K\nR2      1K\nC1      1u\nU1A     X\nTP1     Y\n");
  // Every board part is in this BOM, so there is nothing to hide; no answer is queued because no
  // question comes.
  empty.SetNoPopMenu(0);
  EXPECT_EQ(messages->Shown().back().text, "No parts selected!");
}

// In a BOM compare with the second source current, the matched rows belong to the second board;
// "Set Parts IN BOM As Non-Pop" hides the first board's parts of their names, not the first
// board's parts that happen to carry the same ID numbers.
TEST_F(BomCommandsTest, NoPopOfTheSecondSourceHidesTheFirstBoardsPartsByName) {
  auto second = product->CircuitBoards().Add("B2", "");
  second->SetName("B2");
  // The names are added in reverse, so R1 comes last here but first on the other board. Going by
  // ID instead of name would then hide the wrong part.
  for (const char* name : {"TP1", "U1A", "C1", "R2", "R1"}) second->Parts()->Add(name);
  ASSERT_NE(second->Parts()->LookUp("R1")->ID(), board->Parts()->LookUp("R1")->ID());
  BomWizard wizard;
  // The first BOM lists only C1 and the second only R1. Both give one match, so the part that gets
  // hidden tells which source was used.
  Load(wizard, "C1      1u\n", kBomWizardCompare);
  // The second source must be current before loading, because LoadAndShowSource takes no source
  // index.
  wizard.SelectSource(1);
  wizard.SetCircuitBoard(1, second);
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("bom2.txt", "R1      10K\n")));
  // Index 0 here picks the fixed column layout, not the source; the source is the argument of
  // RunParse.
  wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 9, 0}, {false, false, 3, 9, 17, 0}};
  wizard.RunParse(1);
  messages->QueueAnswer(MB::Yes);
  wizard.SetNoPopMenu(1);
  EXPECT_EQ(messages->Shown().back().text, "About to set 1 parts as No-Pop (Hidden).  Continue?");
  EXPECT_FALSE(board->Parts()->LookUp("R1")->Visible());
  for (const char* name : {"R2", "C1", "U1A", "TP1"}) EXPECT_TRUE(board->Parts()->LookUp(name)->Visible()) << name;
  for (const auto& part : *second->Parts()) EXPECT_TRUE(part->Visible()) << part->Name();
  // The second board's parts not in its BOM hide the first board's parts of those names.
  messages->QueueAnswer(MB::Yes);
  // The second BOM covers only R1, leaving four of the five names. The first board's parts are
  // hidden, and the second board's stay visible in both runs.
  wizard.SetNoPopMenu(0);
  EXPECT_EQ(messages->Shown().back().text, "About to set 4 parts as No-Pop (Hidden).  Continue?");
  for (const char* name : {"R2", "C1", "U1A", "TP1"}) EXPECT_FALSE(board->Parts()->LookUp(name)->Visible()) << name;
  for (const auto& part : *second->Parts()) EXPECT_TRUE(part->Visible()) << part->Name();
}

TEST_F(BomCommandsTest, EditingCommandsOverTheRows) {
  // The device defaults must be loaded first; the tolerance that R1 receives further down comes
  // from them.
  gsInitDeviceDefaults();
  BomWizard wizard;
  Load(wizard, "R1      0\nR2      1K\nC1      \nU1A     LM358\nX1\nX2\nX3\n");
  ASSERT_EQ(wizard.BOMItems(0).Count(), 7);
  // Rows 2 and 5 of seven deleted: five rows in their order.
  messages->QueueAnswer(MB::Yes);
  // Indexes count from 0 and come unsorted: 2 is C1 and 5 is X2. Removing 2 first and then 5 as
  // given would hit X3 instead, which the expected names rule out.
  wizard.DeleteSelectedRows({5, 2});
  EXPECT_EQ(messages->Shown().back().text, "About to delete 2 rows.  Continue?");
  std::vector<std::string> names;
  for (const auto& r : wizard.BOMItems(0).Items) names.push_back(r.Part);
  EXPECT_EQ(names, (std::vector<std::string>{"R1", "R2", "U1A", "X1", "X3"}));
  messages->QueueAnswer(MB::No);
  wizard.DeleteSelectedRows({0});
  EXPECT_EQ(wizard.BOMItems(0).Count(), 5);
  // "&Delete Record" of view 1.
  wizard.DeleteBOMRecord(4);
  EXPECT_EQ(wizard.BOMItems(0).Count(), 4);
  // X3 is gone without a question, and the panel text follows the new count.
  EXPECT_EQ(wizard.StatusPanels().at("BOMEntries"), "BOM Items: 4");
  // Scan a column for a string: only "OTHER" rows take the type.
  wizard.ShowView(0);
  // U1A is the one board part with a "u" in its name, found regardless of case, and its type is
  // still OTHER. The return value is the number of rows changed.
  const int32_t changed = wizard.ScanFieldSetType(0, "u", "IC");
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(wizard.BoardParts(0).Items[3].PartType, "IC");
  // Without a valid column nothing is changed.
  EXPECT_EQ(wizard.ScanFieldSetType(-1, "u", "IC"), 0);
  // Value and tolerance defaults on the board parts, whatever the view.
  wizard.ShowView(1);
  messages->QueueAnswer(MB::Yes);
  wizard.SetDefaultsMenu(1);
  EXPECT_EQ(messages->Shown().back().title, "Edit Defaults");
  const auto& parts = wizard.BoardParts(0).Items;
  // R1 is a RES, which has defaults; row 3 became an IC above and has none.
  EXPECT_FALSE(parts[0].Tol.empty());
  EXPECT_NE(parts[0].Tol.find('%'), std::string::npos);
  EXPECT_EQ(parts[3].Tol, "");  // a type without defaults keeps its text
  EXPECT_TRUE(wizard.SaveEnabled());
  // Selected list and net groups.
  EXPECT_EQ(wizard.AddBOMPartsToSelected(), 3);
  // Four BOM rows are left, R1, R2, U1A and X1. X1 is not on the board, so three are added.
  EXPECT_EQ(messages->Shown().back().text, "Added 3 parts to the selected list.");
  board->Nets()->Add("R2/");  // no net R2: the name with "/" is taken
  wizard.MergeNetGroups();
  // The net named after the part takes the BOM value of R2 as its tag; no other row has a net of
  // its name.
  EXPECT_EQ(board->Nets()->LookUp("R2/")->Tag(), "1K");
  EXPECT_EQ(messages->Shown().back().text, "Added 1 groups to nets.  Total: 1");
}

TEST_F(BomCommandsTest, SetSideOfProbeAndPlacementRows) {
  BomWizard probes;
  probes.SetWizardType(kBomWizardProbes);
  messages->QueueAnswer(MB::Yes);
  probes.RunSetSideMenu(0, true, {});
  EXPECT_EQ(messages->Shown().back().text, "About to set the side on 1 rows.  Continue?");
  const std::string csv = WriteFile("places.csv", "R1,1,1,0,top\nR2,2,2,0,top\nR3,3,3,0,top\n");
  BomWizard place;
  place.SetWizardType(kBomWizardPickAndPlace);
  ASSERT_TRUE(place.LoadAndShowSource(csv));
  place.SetDelimiterIndex(2);
  // Codes are given column by column, so 1 reads the part name and 6 reads "top", which is stored
  // as side 1.
  const int32_t codes[] = {1, 4, 5, 7, 6};
  for (size_t i = 0; i < 5; ++i) place.MutableParsers()[1].Fields[i].FieldCode = codes[i];
  place.RunParse(0);
  messages->QueueAnswer(MB::Yes);
  // The menu index 1 sets side 2, here on the listed rows only. Row 9 does not exist: it counts in
  // the question, which says 3, but only rows 0 and 2 change.
  place.RunSetSideMenu(1, false, {2, 0, 9});
  EXPECT_EQ(messages->Shown().back().text, "About to set the side on 3 rows.  Continue?");
  EXPECT_EQ(place.PickPlace()[0].Side, 2);
  EXPECT_EQ(place.PickPlace()[1].Side, 1);
  EXPECT_EQ(place.PickPlace()[2].Side, 2);
  messages->QueueAnswer(MB::No);
  // With true and an empty list the command addresses all rows; after No, row 1 keeps side 1.
  place.RunSetSideMenu(1, true, {});
  EXPECT_EQ(place.PickPlace()[1].Side, 1);
  // The empty placement table (its one record without a part) counts no row: nothing is asked.
  BomWizard empty;
  empty.SetWizardType(kBomWizardPickAndPlace);
  ASSERT_TRUE(empty.LoadAndShowSource(WriteFile("empty.csv", ",1,1,0,top\n")));
  empty.SetDelimiterIndex(2);
  for (size_t i = 0; i < 5; ++i) empty.MutableParsers()[1].Fields[i].FieldCode = codes[i];
  empty.RunParse(0);
  // The number of prompts is compared before and after, since the last message alone could not
  // show that nothing was asked.
  const size_t asked = messages->Shown().size();
  empty.RunSetSideMenu(0, true, {});
  EXPECT_EQ(messages->Shown().size(), asked);
}

TEST_F(BomCommandsTest, ClosingQuestionsInEveryOrder) {
  const std::string parserPath = (dir / "p.bpf").string();
  // The results are the message box codes: 2 Cancel, 6 Yes, 7 No. The order is data, merge,
  // parser, and Cancel ends it at once. The merge answer is not returned unless it is Cancel:
  // "save without merging" ends in 6, the Yes to saving, although the last answer was No.
  const struct {
    const char* name;
    bool parserChanged;
    std::vector<MB> answers;
    bool cancelDialog;
    int32_t result;
    std::vector<std::string> asked;
    bool stored;
  } cases[] = {
      {"save, merge cancelled", true, {MB::Yes, MB::Cancel}, false, 2,
       {"Parts data has not been saved!  Save Now?", "The BOM file has not been merged to the parts file.  Merge Now?"},
       false},
      {"save, merge, parser no", true, {MB::Yes, MB::Yes, MB::No}, false, 7,
       {"Parts data has not been saved!  Save Now?", "The BOM file has not been merged to the parts file.  Merge Now?",
        "The parser has changed!  Save Now?"},
       true},
      {"save without merging", false, {MB::Yes, MB::No}, false, 6,
       {"Parts data has not been saved!  Save Now?", "The BOM file has not been merged to the parts file.  Merge Now?"},
       false},
      {"no, parser cancelled", true, {MB::No, MB::Cancel}, false, 2,
       {"Parts data has not been saved!  Save Now?", "The parser has changed!  Save Now?"}, false},
      {"cancel at once", true, {MB::Cancel}, false, 2, {"Parts data has not been saved!  Save Now?"}, false},
      {"parser yes, dialog cancelled", true, {MB::No, MB::Yes}, true, 6,
       {"Parts data has not been saved!  Save Now?", "The parser has changed!  Save Now?"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The board is shared by all rounds, and the round that merges stores 10K in R1. Without this
    // reset the next round would find it there and look as if it had merged.
    board->Parts()->LookUp("R1")->SetValue("");
    BomWizard wizard;
    Load(wizard, "R1      10K\n");
    if (c.parserChanged) wizard.SetParserChanged();
    wizard.SetSaveEnabled(true);
    // Drops whatever loading has shown, so only the closing questions are compared.
    messages->ClearShown();
    for (MB a : c.answers) messages->QueueAnswer(a);
    // Queued last because answers are used in order, and the dialog comes after the parser
    // question has been answered Yes.
    if (c.cancelDialog) messages->QueueCancel();
    EXPECT_EQ(wizard.QuerySaveOnClose(), c.result);
    std::vector<std::string> asked;
    // Shown also records other kinds of prompts, such as the cancelled dialog; only message boxes
    // count as questions.
    for (const auto& shown : messages->Shown())
      if (shown.kind == platform::PromptKind::MsgBox) asked.push_back(shown.text);
    EXPECT_EQ(asked, c.asked);
    // R1 has its value only when the merge was answered Yes; saving without it leaves the board
    // part untouched.
    EXPECT_EQ(board->Parts()->LookUp("R1")->Value() == "10K", c.stored);
    // An answer left over would mean that an expected question never came.
    EXPECT_EQ(messages->PendingAnswers(), 0u);
  }
  (void)parserPath;
  // No board: the data question is skipped; "&Cancel" with the parser answered No closes
  // without asking again.
  BomWizard loose;
  loose.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(loose.LoadAndShowSource(WriteFile("b.txt", "R1      10K\n")));
  loose.RunParse(0);
  loose.SetParserChanged();
  messages->ClearShown();
  messages->QueueAnswer(MB::No);
  EXPECT_TRUE(loose.CancelCommand());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"The parser has changed!  Save Now?"}));
  messages->ClearShown();
  // 0 means that nothing had to be asked: the earlier No has settled the parser question.
  EXPECT_EQ(loose.QuerySaveOnClose(), 0);
  EXPECT_TRUE(messages->Shown().empty());
  // A compare with only the second source unsaved: no data question; the parser is still asked.
  auto second = AddBoard("B2");
  BomWizard compare;
  compare.SetWizardType(kBomWizardCompare);
  compare.SetCircuitBoard(0, board);
  compare.SetCircuitBoard(1, second);
  // SetSaveEnabled acts on the current source, so the switch to 1 and back leaves only the second
  // source marked as unsaved.
  compare.SelectSource(1);
  compare.SetSaveEnabled(true);
  compare.SelectSource(0);
  compare.SetParserChanged();
  messages->ClearShown();
  messages->QueueAnswer(MB::No);
  // 7 is the No to the parser question, the only one asked.
  EXPECT_EQ(compare.QuerySaveOnClose(), 7);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"The parser has changed!  Save Now?"}));
}

}  // namespace
}  // namespace qx::test
