// The package editor's state on a sample board: entering it, package switches with pending
// changes, the grids' rows and edits, and the closing chain with scripted answers.
#include "app/library/package_editor_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/base/program_state.h"
#include "app/library/package_library.h"
#include "app/probes/probe_keepout.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/app/library/library_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;
using platform::MsgBoxResult;

class PackageEditorStateTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    PackageLibrary() = PackageLibraryState{};
    PackageLibrary().libraryDir = (folder.Path() / "lib").string();
  }
  // The video board entered in the editor; false when the samples are absent.
  bool EnterVideo() {
    if (!quorvex::test::HaveSharedData("gencad")) return false;
    video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
    EXPECT_TRUE(video.read);
    state.SetCB(video.Board().get());
    return video.read;
  }
  // The first two parts of distinct packages with pins and a body outline of vertices.
  std::vector<std::shared_ptr<qsb::Part>> TwoParts() {
    std::vector<std::shared_ptr<qsb::Part>> out;
    auto parts = video.Board()->Parts();
    for (int32_t k = 1; k <= parts->Count() && out.size() < 2; ++k) {
      auto part = parts->Item(k);
      auto package = part->Package();
      if (!package || package->PinCount() < 2 || !package->pfBodyOutlineIfAny() ||
          package->pfBodyOutlineIfAny()->VertexCount() < 2)
        continue;
      if (!out.empty() && out[0]->Package() == package) continue;
      out.push_back(part);
    }
    return out;
  }

  quorvex::test::TempFolder folder{"pkged"};
  quorvex::test::GenCadImport video;
  PackageEditorState state;
};

TEST_F(PackageEditorStateTest, EnteringTheVideoBoardListsPackagesPartsAndPins) {
  if (!quorvex::test::HaveSharedData("gencad")) GTEST_SKIP() << "sample files not found";
  video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  ASSERT_TRUE(video.read);
  // Two packages that no part uses: entering asks before removing those no part uses (with the
  // two); No keeps them, Yes removes them.
  for (const char* name : {"QX_NO_PARTS_1", "QX_NO_PARTS_2"}) video.product->Packages().Add(name)->SetName(name);
  auto parts = video.Board()->Parts();
  auto usedRefs = [&] {
    std::set<std::string> refs;
    for (int32_t k = 1; k <= parts->Count(); ++k) refs.insert(parts->Item(k)->PackageRef());
    return refs;
  };
  messages->QueueAnswer(MsgBoxResult::No);
  state.SetCB(video.Board().get());
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().title, "Package Editor");
  ASSERT_TRUE(state.Packages());
  std::set<std::string> refs = usedRefs();
  int32_t unused = 0;
  for (const auto& p : *state.Packages()) unused += refs.count(p->Name()) ? 0 : 1;
  ASSERT_GE(unused, 2);
  EXPECT_EQ(messages->Last().text, "Remove the " + std::to_string(unused) + " packages no part uses?");
  EXPECT_TRUE(state.Packages()->LookUp("QX_NO_PARTS_1"));
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.SetCB(video.Board().get());
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  EXPECT_EQ(messages->Last().text, "Remove the " + std::to_string(unused) + " packages no part uses?");
  EXPECT_FALSE(state.Packages()->LookUp("QX_NO_PARTS_1"));
  ASSERT_GT(state.PackageRowCount(), 0);
  // Every package left is used by a part of the product; the duplicates tab counts packages
  // whose pin names repeat.
  refs = usedRefs();
  int32_t duplicates = 0;
  for (const auto& p : *state.Packages()) {
    EXPECT_TRUE(refs.count(p->Name())) << p->Name();
    std::set<std::string> names;
    bool dup = false;
    for (int32_t i = 1; i <= p->PinCount(); ++i) dup |= !names.insert(p->PinName(i)).second;
    duplicates += dup ? 1 : 0;
  }
  EXPECT_EQ(state.DuplicatesCaption(), "Dup Pin Names: " + std::to_string(duplicates));
  EXPECT_EQ(state.SourceCounts().rfind("Part: ", 0), 0u);
  EXPECT_NE(state.SourceCounts().find(", Merge Fail: 0"), std::string::npos);
  // A package whose library file did not fit shows under "Merge Fail" with " FTM".
  const std::string failed = state.PackageAtRow(0)->Name();
  PackageLibrary().mismatchedNames.push_back(failed);
  state.ShowSourceCounts();
  EXPECT_NE(state.SourceCounts().find(", Merge Fail: 1"), std::string::npos);
  state.SetCategory(5);
  ASSERT_EQ(state.PackageRowCount(), 1);
  EXPECT_EQ(state.PackageRow(0)[1].substr(state.PackageRow(0)[1].size() - 4), " FTM");
  state.SetCategory(0);
  state.SetPackagesTab(PackageEditorState::kTabDuplicates);
  EXPECT_EQ(state.PackageRowCount(), duplicates);
  state.SetPackagesTab(PackageEditorState::kTabAll);

  auto two = TwoParts();
  ASSERT_EQ(two.size(), 2u);
  auto package = two[0]->Package();
  state.SetPackageView(package, false);
  EXPECT_EQ(state.Caption(), "Package Editor: " + package->Name());
  EXPECT_EQ(state.PinsCaption(), "Pins: " + std::to_string(package->PinCount()));
  EXPECT_EQ(state.PinRowCount(), package->PinCount());
  EXPECT_EQ(state.PinRow(0)[PackageEditorState::kPinName], package->PinName(1));
  bool listed = false;
  for (const auto& row : state.PartRows()) listed |= row.name == two[0]->Name();
  EXPECT_TRUE(listed);
  EXPECT_EQ(state.PartsCaption(), "Parts: " + std::to_string(state.PartsCount()));
  EXPECT_EQ(state.OutlineRowCount(), package->BodyOutline()->VertexCount());
  EXPECT_EQ(state.OutlineRow(0)[PackageEditorState::kVertexType], "Start At");

  // Property rows: a typed height, a refused one, and the tolerance toggles of the caption cells.
  EXPECT_EQ(PackageEditorState::PropertyCaptions()[1], "Height");
  EXPECT_TRUE(state.EditProperty(1, "0.25"));
  EXPECT_FLOAT_EQ(package->PackageHeight(), 0.25f);
  EXPECT_EQ(state.PropertyValues()[1], "0.25");
  package->SetChanged(false);
  EXPECT_FALSE(state.EditProperty(1, "11"));
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 10!");
  EXPECT_FLOAT_EQ(package->PackageHeight(), 0.25f);
  EXPECT_TRUE(package->Changed()) << "a refused edit still marks the package";
  EXPECT_FALSE(state.EditProperty(4, "1"));  // "Technology" is not typed
  EXPECT_TRUE(state.EditProperty(8, "0.01"));
  EXPECT_FLOAT_EQ(
      package->BodyOutline()->Tolerance(qsb::qviAxes::qvYAxis, qsb::qviToleranceType::qvTTPackageDimension),
      0.01f);
  const bool drawn = package->BodyOutline()->DrawTolerance(qsb::qviToleranceType::qvTTPackageDimension);
  EXPECT_TRUE(state.ToggleTolerance(8));  // a tolerance of its own: it can be drawn
  EXPECT_NE(package->BodyOutline()->DrawTolerance(qsb::qviToleranceType::qvTTPackageDimension), drawn);
  EXPECT_FALSE(state.ToggleTolerance(0));

  // A part whose reference is an alias of the package is listed; one differing in case is not.
  package->SetAlias(1, "ALIASREF");
  EXPECT_TRUE(state.PartUsesPackage("ALIASREF", *package));
  EXPECT_FALSE(state.PartUsesPackage("aliasref", *package));
}

TEST_F(PackageEditorStateTest, SwitchesWithPendingChangesAndGridEdits) {
  if (!EnterVideo()) GTEST_SKIP() << "sample files not found";
  auto two = TwoParts();
  ASSERT_EQ(two.size(), 2u);
  auto first = two[0]->Package(), second = two[1]->Package();
  const std::string pin1 = first->PinName(1);

  // The editor's own move of the grid is swallowed; the user's next row change is not.
  int32_t moves = 0;
  state.movePackagesGrid = [&](int32_t row) {
    ++moves;
    state.PackagesRowChanged(row);
  };
  state.SetPackageView(first, false);
  EXPECT_EQ(moves, 1);
  EXPECT_FALSE(state.PackagesSuppressed());
  EXPECT_EQ(state.CurrentPackage(), first);

  // A pin renamed (also to nothing), then No at the switch: the edit is undone.
  state.EditPinName(0, "");
  EXPECT_EQ(state.PinRow(0)[PackageEditorState::kPinName], "");
  EXPECT_TRUE(state.PackageChanged());
  messages->QueueAnswer(MsgBoxResult::No);
  state.SetPackageView(second, false);
  EXPECT_EQ(messages->Last().text, "Save package changes?");
  EXPECT_EQ(first->PinName(1), pin1);
  EXPECT_EQ(state.CurrentPackage(), second);

  // The user's row change on the duplicates-free All tab goes through.
  int32_t firstRow = -1;
  for (int32_t r = 0; r < state.PackageRowCount(); ++r)
    if (state.PackageAtRow(r) == first) firstRow = r;
  ASSERT_GE(firstRow, 0);
  state.PackagesRowChanged(firstRow);
  EXPECT_EQ(state.CurrentPackage(), first);

  // On the Duplicates tab each of the user's row changes switches the package: none is
  // swallowed after the editor's own moves.
  first->SetPinName(2, first->PinName(1));
  second->SetPinName(2, second->PinName(1));
  state.SetCB(video.Board().get());
  state.SetPackagesTab(PackageEditorState::kTabDuplicates);
  ASSERT_GE(state.PackageRowCount(), 2);
  for (int32_t r : {0, 1, 0}) {
    state.PackagesRowChanged(r);
    EXPECT_EQ(state.CurrentPackage(), state.PackageAtRow(r)) << r;
  }
  state.SetPackagesTab(PackageEditorState::kTabAll);
  state.SetPackageView(first, false);

  // Outline X of 10.5 inches is refused with the bounds in the display units, then in mm.
  std::string shown;
  const float x1 = first->BodyOutline()->VertexLoc(qsb::qviAxes::qvXAxis, 1);
  EXPECT_FALSE(state.EditOutlineCell(0, PackageEditorState::kVertexX, "10.5", shown));
  EXPECT_EQ(messages->Last().text, "Enter a value from -10 to 10!");
  EXPECT_EQ(shown, PackageEditorState::ValueText(x1, 0));
  Program().tables.gDisplayUnits = 3;
  EXPECT_FALSE(state.EditOutlineCell(0, PackageEditorState::kVertexX, "300", shown));
  EXPECT_EQ(messages->Last().text, "Enter a value from -254 to 254!");
  EXPECT_TRUE(state.EditOutlineCell(0, PackageEditorState::kVertexX, "2.54", shown));
  EXPECT_NEAR(first->BodyOutline()->VertexLoc(qsb::qviAxes::qvXAxis, 1), 0.1f, 1e-5);
  EXPECT_EQ(state.CurrentVertex(), 1);
  Program().tables.gDisplayUnits = 0;
  // The arc centre and direction cells take no typing.
  EXPECT_FALSE(state.OutlineCellEditable(PackageEditorState::kVertexXC));
  EXPECT_FALSE(state.OutlineCellEditable(PackageEditorState::kVertexDir));
  EXPECT_FALSE(state.EditOutlineCell(0, PackageEditorState::kVertexYC, "0.5", shown));

  // An alias added through the blank row; a new blank row follows.
  const size_t aliasRows = state.AliasRows().size();
  state.EditAlias(static_cast<int32_t>(aliasRows) - 1, "NEWALIAS");
  auto rows = state.AliasRows();
  ASSERT_EQ(rows.size(), aliasRows + 1);
  EXPECT_EQ(rows[aliasRows - 1], "NEWALIAS");
  EXPECT_EQ(rows.back(), "");
  // Nothing typed into the blank row adds no alias: an empty alias would match every part that
  // names no package.
  const int32_t aliases = first->AliasCount();
  state.EditAlias(static_cast<int32_t>(rows.size()) - 1, "");
  EXPECT_EQ(first->AliasCount(), aliases);
  EXPECT_EQ(state.AliasRows().size(), rows.size());

  // Yes at the switch keeps the edits as package changes.
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.SetPackageView(second, false);
  EXPECT_EQ(first->Tag(), "Changed");
  EXPECT_NEAR(first->BodyOutline()->VertexLoc(qsb::qviAxes::qvXAxis, 1), 0.1f, 1e-5);
}

TEST_F(PackageEditorStateTest, LibraryPackageSavedOnYesAndClosingChain) {
  if (!EnterVideo()) GTEST_SKIP() << "sample files not found";
  auto two = TwoParts();
  ASSERT_EQ(two.size(), 2u);
  auto product = two[0]->Package();
  fs::create_directories(folder.Path() / "lib");
  const std::string file =
      (folder.Path() / "lib" / (gfGetPackageFileName(product->Name()) + ".xml")).string();
  ASSERT_EQ(product->Save(file), 0);

  // A library package edited, then Yes at the switch: its library file is written over.
  auto library = std::make_shared<qsb::GCPackage>();
  ASSERT_EQ(library->Load(file), 0);
  state.SetPackagesTab(PackageEditorState::kTabLibrary);
  state.SetLibraryView(library, false);
  state.EditPinName(0, "LIBPIN");
  state.SetPackagesTab(PackageEditorState::kTabAll);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.SetPackageView(two[1]->Package(), false);
  qsb::GCPackage reread;
  ASSERT_EQ(reread.Load(file), 0);
  EXPECT_EQ(reread.PinName(1), "LIBPIN");

  // Closing: Cancel keeps the window; No undoes the edit, then the edited packages question.
  auto current = state.CurrentPackage();
  const std::string pin1 = current->PinName(1);
  state.EditPinName(0, "EDITED");
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(state.QueryClose());
  EXPECT_EQ(current->PinName(1), "EDITED");
  current->SetChanged(true);
  // The outline edited too: No undoes both; the later Cancel keeps the window open.
  std::string shown;
  const float x1 = current->BodyOutline()->VertexLoc(qsb::qviAxes::qvXAxis, 1);
  ASSERT_TRUE(state.EditOutlineCell(0, PackageEditorState::kVertexX, "0.77", shown));
  messages->QueueAnswer(MsgBoxResult::No);
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(state.QueryClose());
  EXPECT_EQ(current->PinName(1), pin1);
  EXPECT_FLOAT_EQ(current->BodyOutline()->VertexLoc(qsb::qviAxes::qvXAxis, 1), x1);
  EXPECT_EQ(messages->Last().text, "Save edited packages to the package library?");
  // The declined edits are not offered again at the next switch (a Yes there would give the
  // package's outline to its parts, which the No had declined).
  EXPECT_FALSE(state.PackageChanged());
  messages->ClearShown();
  state.SetPackageView(two[0]->Package(), false);
  for (const auto& prompt : messages->Shown()) EXPECT_NE(prompt.text, "Save package changes?");
  state.SetPackageView(current, false);
  // Yes saves the edited packages into the library.
  current->SetTag("Changed");
  current->SetChanged(true);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(state.QueryClose());
  EXPECT_TRUE(fs::exists(folder.Path() / "lib" / (gfGetPackageFileName(current->Name()) + ".xml")));
  EXPECT_EQ(current->Tag(), "");
  // Nothing pending: nothing asked.
  messages->ClearShown();
  gsClearPackagesChanged(state.Packages());
  EXPECT_TRUE(state.QueryClose());
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(PackageEditorStateTest, KeepoutTabEditsTheHeightTableAndTheCloseAsksAboutIt) {
  EXPECT_EQ(state.KeepoutRowCount(), 0);  // no table handed in: no rows
  std::string shown;
  EXPECT_FALSE(state.EditKeepoutCell(0, PackageEditorState::kKeepoutMax, "1", shown));

  ProbeKeepout table;
  table.Rows() = {KeepoutRow{0.2f, 0, 0.05f}};
  state.keepoutTable = &table;
  ASSERT_EQ(state.KeepoutRowCount(), 2);  // the row and a blank one
  EXPECT_EQ(state.KeepoutRowCells(0), (std::vector<std::string>{"0", "0.2", "0.05"}));
  EXPECT_EQ(state.KeepoutRowCells(1), (std::vector<std::string>{"", "", ""}));

  // Refused: out of range or no number; the cell shows the kept value, the table is unchanged.
  EXPECT_FALSE(state.EditKeepoutCell(0, PackageEditorState::kKeepoutValue, "12", shown));
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 10!");
  EXPECT_EQ(shown, "0.05");
  EXPECT_FALSE(state.EditKeepoutCell(1, PackageEditorState::kKeepoutMax, "abc", shown));
  EXPECT_EQ(shown, "");
  EXPECT_FALSE(table.Changed());
  ASSERT_EQ(table.Rows().size(), 1u);

  // Typed in millimetres into the blank row: a new row in inches, and a blank row below it.
  Program().tables.gDisplayUnits = 3;
  EXPECT_TRUE(state.EditKeepoutCell(1, PackageEditorState::kKeepoutMax, "25,4", shown));
  Program().tables.gDisplayUnits = 0;
  ASSERT_EQ(table.Rows().size(), 2u);
  EXPECT_NEAR(table.Rows()[1].MaxHeight, 1.0f, 1e-5);
  EXPECT_TRUE(table.Changed());
  EXPECT_EQ(state.KeepoutRowCount(), 3);
  EXPECT_TRUE(state.EditKeepoutCell(1, PackageEditorState::kKeepoutMin, "0.2", shown));
  EXPECT_FLOAT_EQ(table.Rows()[1].MinHeight, 0.2f);

  // The close asks last about the changed table: Cancel keeps the window, No closes.
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(state.QueryClose());
  EXPECT_EQ(messages->Last().text, "Package Height Keepouts have changed! Save Changes?");
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_TRUE(state.QueryClose());
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

TEST_F(PackageEditorStateTest, SwitchSelectsVerticesDrawsTolerancesAndReadsTheBoardsPartsAgain) {
  // The progress bar is up while the product's packages are made, down before a package shows.
  std::vector<std::pair<bool, bool>> progress;  // (shown, a package current then)
  state.showProgress = [&](bool shown) { progress.emplace_back(shown, state.CurrentPackage() != nullptr); };
  if (!EnterVideo()) GTEST_SKIP() << "sample files not found";
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_TRUE(progress[0].first);
  EXPECT_FALSE(progress[1].first);
  EXPECT_FALSE(progress[1].second);

  auto two = TwoParts();
  ASSERT_EQ(two.size(), 2u);
  auto first = two[0]->Package(), second = two[1]->Package();
  state.SetPackageView(first, false);
  // The switch selects every vertex and draws the tolerances as the window does.
  state.highlightTolerance = false;
  auto& body = *second->pfBodyOutlineIfAny();
  for (int32_t v = 1; v <= body.VertexCount(); ++v) body.SetVertexSelect(v, false);
  for (auto kind : {qsb::qviToleranceType::qvTTPackageDimension, qsb::qviToleranceType::qvTTPickAndPlace,
                    qsb::qviToleranceType::qvTTProbeKeepout})
    body.SetDrawTolerance(kind, true);
  state.SetPackageView(second, false);
  for (int32_t v = 1; v <= body.VertexCount(); ++v) EXPECT_TRUE(body.VertexSelect(v)) << v;
  for (auto kind : {qsb::qviToleranceType::qvTTPackageDimension, qsb::qviToleranceType::qvTTPickAndPlace,
                    qsb::qviToleranceType::qvTTProbeKeepout})
    EXPECT_FALSE(body.pfToleranceDrawFlag(kind)) << static_cast<int>(kind);

  // A part given the first package after the editor was entered is listed at the next switch;
  // one taken away is not.
  const int32_t before = [&] {
    state.SetPackageView(first, false);
    return state.PartsCount();
  }();
  const std::string secondRef = two[1]->PackageRef();
  two[1]->SetPackageRef(first->Name());
  state.SetPackageView(second, false);
  state.SetPackageView(first, false);
  EXPECT_EQ(state.PartsCount(), before + 1);
  bool listed = false;
  for (const auto& row : state.PartRows()) listed = listed || row.name == two[1]->Name();
  EXPECT_TRUE(listed);
  two[1]->SetPackageRef(secondRef);
  two[0]->SetPackageRef(secondRef);
  state.SetPackageView(second, false);
  state.SetPackageView(first, false);
  EXPECT_EQ(state.PartsCount(), before - 1);
}

TEST_F(PackageEditorStateTest, PartsGridSelectionsWaitForARowChangeAfterASwitchThatLeavesThePart) {
  if (!EnterVideo()) GTEST_SKIP() << "sample files not found";
  auto two = TwoParts();
  ASSERT_EQ(two.size(), 2u);
  state.SetPackageView(two[0]->Package(), true);
  ASSERT_GT(state.PartsCount(), 0);
  EXPECT_FALSE(state.PartToMakeCurrent(0));
  state.PartsRowChanged();
  auto part = state.PartToMakeCurrent(0);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->Name(), state.PartRows()[0].name);
  // A switch that may make parts current does so at once.
  state.SetPackageView(two[1]->Package(), false);
  EXPECT_TRUE(state.PartToMakeCurrent(0));
}

TEST_F(PackageEditorStateTest, TypedOutlineCoordinateIsAnOutlineEdit) {
  if (!EnterVideo()) GTEST_SKIP() << "sample files not found";
  auto two = TwoParts();
  ASSERT_EQ(two.size(), 2u);
  auto package = two[0]->Package();
  auto& body = *package->pfBodyOutlineIfAny();
  // A part's outline with a probe keepout: both the keepout rebuild and the new source.
  body.SetDesignSource(1);
  body.SetTolerance(qsb::qviAxes::qvXAxis, qsb::qviToleranceType::qvTTProbeKeepout, 0.02f);
  state.SetPackageView(package, false);
  for (int32_t v = 1; v <= body.VertexCount(); ++v) body.SetVertexSelect(v, false);
  std::string shown;
  ASSERT_TRUE(state.EditOutlineCell(1, PackageEditorState::kVertexY, "0.25", shown));
  EXPECT_NEAR(body.VertexLoc(qsb::qviAxes::qvYAxis, 2), 0.25f, 1e-6);
  EXPECT_EQ(body.DesignSource(), 4);
  for (int32_t v = 1; v <= body.VertexCount(); ++v) EXPECT_TRUE(body.VertexSelect(v)) << v;
  EXPECT_TRUE(state.OutlineChangedFlag());
  EXPECT_TRUE(state.SaveOutlineEnabled());
  EXPECT_EQ(state.CurrentVertex(), 2);
}

}  // namespace
}  // namespace qx::test
