// The package editor's menu commands with scripted prompts: renames with parts relinked (also by
// alias), a string removed as it was counted, heights, pick-and-place tolerances, outlines reset
// to the pins, package and pin types, technology with the part's drill, drill deleted, snap.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/library/package_editor_state.h"
#include "app/library/package_library.h"
#include "app/probes/probe_keepout.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/packages.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/views/package_viewer.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/app/library/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using qsb::qviAxes;
using qsb::qviToleranceType;

class PackageEditorCommandsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    PackageLibrary() = PackageLibraryState{};
    auto parts = board->Parts();
    struct P {
      const char* name;
      const char* package;
    };
    // Each package its own pin spacing, so that the packages made from the parts stay apart.
    float pitch = 0.1f;
    for (const P& p : {P{"U1", "SO8_N"}, P{"U2", "SO8_N"}, P{"U3", "QFP_n44"}, P{"J1", "EDGE"}, P{"U4", "ALIAS1"}}) {
      if (std::string(p.name) != "U2") pitch += 0.05f;
      const float x = 2.0f * static_cast<float>(parts->Count() + 1);
      auto part = parts->Add(p.name, qsb::qviSides::qvTop, x, 1, 0.2f, 0.1f);
      part->PinAdd1("1", x - pitch, 1, qsb::qviSides::qvTop, 0, {}, {});
      part->PinAdd1("2", x + pitch, 1, qsb::qviSides::qvTop, 0, {}, {});
      part->SetPackageRef(p.package);
      part->SetTechnology("SM");
      part->Package();
    }
    state.SetCB(board.get());
  }
  std::shared_ptr<qsb::GCPackage> Package(const std::string& name) { return product->Packages().LookUp(name); }
  int32_t Row(const std::string& name) {
    for (int32_t r = 0; r < state.PackageRowCount(); ++r)
      if (state.PackageAtRow(r)->Name() == name) return r;
    return -1;
  }
  PackageEditorState state;
};

TEST_F(PackageEditorCommandsTest, RenamesHeightsTolerancesAndOutlines) {
  ASSERT_TRUE(Package("SO8_N"));
  auto parts = board->Parts();
  // Renamed: the parts naming it follow; its own name (any case) is refused.
  messages->QueueText("so8_n");
  EXPECT_FALSE(state.RunPackageCommand("mnuEdit", 0, Row("SO8_N"), -1));
  EXPECT_EQ(messages->Last().text, "Package so8_n already exists!");
  auto so8 = Package("SO8_N");
  so8->SetAliasCount(1);
  so8->SetAlias(1, "ALIAS1");
  // A part naming the alias while linked to another package object is linked to the renamed one.
  parts->LookUp("U4")->SetPackage(std::make_shared<qsb::GCPackage>());
  parts->LookUp("U4")->SetPackageRef("ALIAS1");
  messages->QueueText("SOIC8");
  ASSERT_TRUE(state.RunPackageCommand("mnuEdit", 0, Row("SO8_N"), -1));
  EXPECT_EQ(so8->Name(), "SOIC8");
  EXPECT_EQ(parts->LookUp("U1")->PackageRef(), "SOIC8");
  EXPECT_EQ(parts->LookUp("U4")->PackageRef(), "SOIC8");  // by its alias
  EXPECT_EQ(parts->LookUp("U4")->pfHeldPackage(), so8);
  EXPECT_EQ(product->Packages().Item(std::string_view("SOIC8")), so8);

  // A string counted without regard to case, removed only where its case matches: "_N" leaves
  // "QFP_n44" as it was (re-added last), "_n" takes it out.
  messages->QueueText("_N");
  messages->QueueAnswer(MsgBoxResult::Yes);
  ASSERT_TRUE(state.RunPackageCommand("mnuEdit", 1, -1, -1));
  EXPECT_EQ(messages->Last().text, "About to rename 1 packages. Continue?");
  ASSERT_TRUE(Package("QFP_n44"));
  EXPECT_EQ(parts->LookUp("U3")->PackageRef(), "QFP_n44");
  messages->QueueText("_n");
  messages->QueueAnswer(MsgBoxResult::Yes);
  ASSERT_TRUE(state.RunPackageCommand("mnuEdit", 1, -1, -1));
  EXPECT_TRUE(Package("QFP44"));
  EXPECT_EQ(parts->LookUp("U3")->PackageRef(), "QFP44");

  // Heights: only the zero ones, then all after the question.
  Package("QFP44")->SetPackageHeight(0.2f);
  messages->QueueText("0.1");
  Package("QFP44")->SetTag("");
  so8->SetTag("");
  state.RunPackageCommand("mnuEdit", 3, -1, -1);
  EXPECT_FLOAT_EQ(Package("QFP44")->PackageHeight(), 0.2f);
  EXPECT_FLOAT_EQ(so8->PackageHeight(), 0.1f);
  // The package the command changed is marked for the save of edited packages; the other is not.
  EXPECT_EQ(so8->Tag(), "Changed");
  EXPECT_EQ(Package("QFP44")->Tag(), "");
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText("0.3");
  state.RunPackageCommand("mnuEdit", 4, -1, -1);
  EXPECT_FLOAT_EQ(Package("QFP44")->PackageHeight(), 0.3f);
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText("2");  // out of range
  state.RunPackageCommand("mnuEdit", 4, -1, -1);
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 1!");
  EXPECT_FLOAT_EQ(Package("QFP44")->PackageHeight(), 0.3f);

  // Pick-and-place tolerances on both axes.
  messages->QueueText("0.01");
  state.RunPackageCommand("mnuEdit", 9, -1, -1);
  EXPECT_FLOAT_EQ(so8->BodyOutline()->Tolerance(qviAxes::qvYAxis, qviToleranceType::qvTTPickAndPlace), 0.01f);
  // A cancelled value: "Set All Non-Zero" changes nothing and leaves the project unmarked; the
  // reset marks it once confirmed, also when its value is then cancelled.
  CurrentSession().SetProjectChanged(false);
  messages->QueueText("");
  EXPECT_FALSE(state.RunPackageCommand("mnuEdit", 9, -1, -1));
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText("");
  state.RunPackageCommand("mnuEdit", 10, -1, -1);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_FLOAT_EQ(so8->BodyOutline()->Tolerance(qviAxes::qvYAxis, qviToleranceType::qvTTPickAndPlace), 0.01f);

  // Outlines reset to the pins: a moved outline comes back, its source "none". Every pad or via
  // of the top layer is released, also one under no part.
  auto body = so8->BodyOutline();
  body->SetDesignSource(4);
  auto top = board->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTConductor, "Top");
  const int32_t shape = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.06f, 0.04f, 0, 0);
  ASSERT_GT(top->pfAddPad(50, 50, shape, 0, 0, 0, 0, "", "", 0, 0), 0);
  const int32_t far = top->PadsCount();
  top->SetQVPadType(far, qsb::qviPadType::qvPTVia);
  top->SetPadStatus(far, 1);
  ASSERT_EQ(top->PadStatus(far), 1);
  // The reset runs under the hourglass pointer.
  struct PointerLog : MainWindowServices {
    void SetWaitCursor(bool wait) override { waits.push_back(wait); }
    std::vector<bool> waits;
  };
  auto pointer = std::make_shared<PointerLog>();
  const auto shownWindow = Program().mainWindow;
  Program().mainWindow = pointer;
  messages->QueueAnswer(MsgBoxResult::Yes);
  ASSERT_TRUE(state.RunPackageCommand("mnuEdit", 12, -1, -1));
  Program().mainWindow = shownWindow;
  EXPECT_EQ(pointer->waits, (std::vector<bool>{true, false}));
  EXPECT_EQ(so8->BodyOutline()->DesignSource(), 0);
  EXPECT_EQ(parts->LookUp("U1")->BodyOutline()->DesignSource(), 0);
  EXPECT_EQ(top->PadStatus(far), 0);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

// "Rename Current Package" takes the package the packages grid shows at its current row. On the
// "Library" tab the grid lists library files, none of them a package of the board: nothing is
// renamed and nothing asked.
TEST_F(PackageEditorCommandsTest, RenameTakesThePackageOfTheShownRow) {
  for (const char* name : {"U1", "U2"}) board->Parts()->LookUp(name)->SetPinName(2, "1");
  Package("SO8_N")->SetPinName(2, "1");
  state.SetCB(board.get());
  ASSERT_EQ(state.DuplicatesCaption(), "Dup Pin Names: 1");
  state.SetPackagesTab(PackageEditorState::kTabLibrary);
  messages->QueueText("RENAMED");
  EXPECT_FALSE(state.RunPackageCommand("mnuEdit", 0, 0, -1));
  EXPECT_TRUE(Package("SO8_N"));
  EXPECT_FALSE(Package("RENAMED"));
  // On the "Duplicates" tab row 0 is the package listed there.
  state.SetPackagesTab(PackageEditorState::kTabDuplicates);
  ASSERT_TRUE(state.RunPackageCommand("mnuEdit", 0, 0, -1));
  EXPECT_TRUE(Package("RENAMED"));
  EXPECT_EQ(board->Parts()->LookUp("U1")->PackageRef(), "RENAMED");
}

// "Remove String From Package Names" renames the packages one after the other, in list order,
// each followed by its own relinking of the parts: a part that an earlier rename gave a new
// name is taken over by a later package that holds that name as an alias.
TEST_F(PackageEditorCommandsTest, RemoveStringRenamesOnePackageAfterTheOther) {
  auto parts = board->Parts();
  messages->QueueText("AL_n1");
  ASSERT_TRUE(state.RunPackageCommand("mnuEdit", 0, Row("ALIAS1"), -1));
  auto later = Package("AL_n1");
  ASSERT_TRUE(later);
  // "QFP_n44" comes before "AL_n1" (re-added last by its rename); "AL_n1" holds as an alias the
  // name "QFP_n44" is about to take.
  later->SetAliasCount(1);
  later->SetAlias(1, "QFP44");
  auto qfp = Package("QFP_n44");
  ASSERT_TRUE(qfp);
  messages->QueueText("_n");
  messages->QueueAnswer(MsgBoxResult::Yes);
  ASSERT_TRUE(state.RunPackageCommand("mnuEdit", 1, -1, -1));
  EXPECT_EQ(qfp->Name(), "QFP44");
  EXPECT_EQ(later->Name(), "AL1");
  // U3 went to "QFP44" first, then, naming an alias of "AL_n1", to "AL1".
  EXPECT_EQ(parts->LookUp("U3")->PackageRef(), "AL1");
  EXPECT_EQ(parts->LookUp("U3")->pfHeldPackage(), later);
  EXPECT_EQ(parts->LookUp("U4")->PackageRef(), "AL1");
  EXPECT_EQ(parts->LookUp("U1")->PackageRef(), "SO8_N");
}

// "Remove String From Package Names" whose result is the name of another package: that rename
// is left, so neither package leaves the list and each keeps its parts.
TEST_F(PackageEditorCommandsTest, RemoveStringLeavesARenameOntoAnotherPackagesName) {
  messages->QueueText("SO8_NX");
  ASSERT_TRUE(state.RunPackageCommand("mnuEdit", 0, Row("EDGE"), -1));
  auto renamed = Package("SO8_NX");
  auto other = Package("SO8_N");
  ASSERT_TRUE(renamed && other);
  const int32_t count = product->Packages().Count();
  messages->QueueText("X");
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPackageCommand("mnuEdit", 1, -1, -1);
  EXPECT_EQ(messages->Last().text, "About to rename 1 packages. Continue?");
  EXPECT_EQ(product->Packages().Count(), count);
  EXPECT_EQ(renamed->Name(), "SO8_NX");
  EXPECT_EQ(Package("SO8_NX"), renamed);
  EXPECT_EQ(Package("SO8_N"), other);
  auto parts = board->Parts();
  EXPECT_EQ(parts->LookUp("J1")->pfHeldPackage(), renamed);
  EXPECT_EQ(parts->LookUp("U1")->pfHeldPackage(), other);
  EXPECT_EQ(parts->LookUp("U2")->PackageRef(), "SO8_N");
}

// "Save Package Changes" after a width edit: the pads around each part of the package lose their
// kind over the larger of the width the package opened with and its width now, whichever of the
// two is larger.
TEST_F(PackageEditorCommandsTest, CommittedOutlineReleasesPadsOverTheLargerWidth) {
  struct Case {
    const char* what;
    float opened, edited;  // outline widths, inches
    float padOffset;       // from the part's centre along X, inches
    bool released;
  };
  const Case cases[] = {
      {"only the opening width is larger", 2.0f, 0.5f, 1.0f, true},
      {"only the edited width is larger", 0.5f, 2.0f, 1.0f, true},
      {"the pad beyond both", 0.5f, 0.6f, 1.0f, false},
  };
  auto top = board->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTConductor, "Top");
  const int32_t shape = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.02f, 0.02f, 0, 0);
  auto part = board->Parts()->LookUp("U1");
  auto so8 = Package("SO8_N");
  ASSERT_TRUE(so8 && part);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float cx = part->Centroid(qviAxes::qvXAxis), cy = part->Centroid(qviAxes::qvYAxis);
    ASSERT_GT(top->pfAddPad(cx + c.padOffset, cy, shape, 0, 0, 0, 0, "", "", 0, 0), 0);
    const int32_t pad = top->PadsCount();
    top->SetQVPadType(pad, qsb::qviPadType::qvPTVia);
    top->SetPadStatus(pad, 1);
    // The package opens at the first width (another package shown in between takes the copy).
    state.SetPackageView(Package("EDGE"), true);
    auto body = so8->BodyOutline();
    body->VertexDelete(0);  // emptied, then a rectangle about the package origin
    const float half = c.opened / 2;
    for (auto [x, y] : {std::pair{-half, -0.1f}, {half, -0.1f}, {half, 0.1f}, {-half, 0.1f}, {-half, -0.1f}})
      body->VertexAdd(0, body->VertexCount() == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt
                                                  : qsb::qviPolyGonElementType::qvPGDLINETO,
                      x, y);
    state.SetPackageView(so8, true);
    messages->QueueText(std::to_string(c.edited));
    ASSERT_TRUE(state.RunToolbarButton("SetWidth"));
    ASSERT_NEAR(body->Metric(qsb::qviMetric::qvMEWidth, qviAxes::qvXAxis), c.edited, 1e-4);
    state.SavePackageChanges();
    EXPECT_EQ(top->PadStatus(pad), c.released ? 0 : 1);
    top->SetPadStatus(pad, 0);
    top->ClearPadType(pad);
  }
}

// The committed outline goes to the parts on the boards of the product open in the main window.
TEST_F(PackageEditorCommandsTest, CommittedOutlineGoesToTheCurrentProductsBoards) {
  auto other = std::make_shared<qsb::Product>();
  auto second = other->CircuitBoards().Add("Second");
  ASSERT_TRUE(second);
  auto part = second->Parts()->Add("X1", qsb::qviSides::qvTop, 1, 1, 0.2f, 0.1f);
  part->PinAdd1("1", 0.9f, 1, qsb::qviSides::qvTop, 0, {}, {});
  part->SetPackageRef("SO8_N");
  auto so8 = Package("SO8_N");
  state.SetPackageView(so8, true);
  CurrentSession().SetCurrentProduct(other);
  messages->QueueText("0.7");
  ASSERT_TRUE(state.RunToolbarButton("SetWidth"));
  state.SavePackageChanges();
  ASSERT_TRUE(part->BodyOutline());
  EXPECT_EQ(part->BodyOutline()->DesignSource(), 4);
  EXPECT_NE(board->Parts()->LookUp("U1")->BodyOutline()->DesignSource(), 4);
  CurrentSession().SetCurrentProduct(product);
}

TEST_F(PackageEditorCommandsTest, TypesTechnologyDrillAndSnap) {
  auto edge = Package("EDGE");
  ASSERT_TRUE(edge);
  state.SetPackageView(edge, true);
  messages->QueueText("1");
  messages->QueueText("2");
  ASSERT_TRUE(state.RunPackageCommand("mnuPackageType", 13, -1, -1));
  EXPECT_EQ(edge->PackageType(), "Edge Connector");
  EXPECT_EQ(edge->PkgPinType(), qsb::qviPinType::qvPTLand);
  EXPECT_EQ(board->Parts()->LookUp("J1")->Side(), qsb::qviSides::qvBoth);

  // Pin type: one pin from the pins grid, every pin from the menu bar.
  state.pinTypeForOnePin = true;
  state.RunPackageCommand("mnuPinType", 4, -1, 1);
  EXPECT_EQ(edge->PinType(2), qsb::qviPinType::qvPTGullWing);
  EXPECT_NE(edge->PinType(1), qsb::qviPinType::qvPTGullWing);
  state.pinTypeForOnePin = false;
  state.RunPackageCommand("mnuPinType", 10, -1, -1);
  EXPECT_EQ(edge->PinType(1), qsb::qviPinType::qvPTBall);
  EXPECT_EQ(edge->PkgPinType(), qsb::qviPinType::qvPTBall);

  // Technology: surface mount to thru-hole asks; back without a question.
  edge->SetTechnology(qsb::qviPackageTechnology::qvPKGTSurfaceMount);
  messages->QueueAnswer(MsgBoxResult::Yes);
  ASSERT_TRUE(state.RunPackageCommand("mnuTechnology", 1, -1, -1));
  EXPECT_EQ(messages->Last().text, "This package is currently Surface Mount.  Continue?");
  EXPECT_EQ(edge->Technology(), qsb::qviPackageTechnology::qvPKGTThruHole);
  ASSERT_TRUE(state.RunPackageCommand("mnuTechnology", 0, -1, -1));
  EXPECT_EQ(edge->Technology(), qsb::qviPackageTechnology::qvPKGTSurfaceMount);

  edge->SetFootPrint(1, qsb::qviPadMetric::qvPMDrill, qsb::qviSides::qvAny, 0.03f);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPackageCommand("mnuDrill", 0, -1, -1);
  EXPECT_FLOAT_EQ(edge->FootPrint(1, qsb::qviPadMetric::qvPMDrill, qsb::qviSides::qvAny), 0);

  // Vertex, pin and grid checked at start: the pin item unchecked leaves 1040.
  EXPECT_EQ(state.MouseSnapMask(), 1041);
  state.RunPackageCommand("mnuSnap", 1, -1, -1);
  EXPECT_EQ(state.MouseSnapMask(), 1040);
  state.snapOff = true;
  EXPECT_EQ(state.MouseSnapMask(), 0);

  // A keepout added in the display units, then deleted.
  messages->QueueText("0.02");
  ASSERT_TRUE(state.RunPackageCommand("mnuKeepout", 0, -1, -1));
  EXPECT_FLOAT_EQ(edge->BodyOutline()->Tolerance(qsb::qviAxes::qvXAxis, qsb::qviToleranceType::qvTTProbeKeepout), 0.02f);
  EXPECT_TRUE(edge->BodyOutline()->DrawTolerance(qsb::qviToleranceType::qvTTProbeKeepout));
  messages->QueueText("2");
  EXPECT_FALSE(state.RunPackageCommand("mnuKeepout", 0, -1, -1));
  messages->QueueAnswer(MsgBoxResult::Yes);
  ASSERT_TRUE(state.RunPackageCommand("mnuKeepout", 1, -1, -1));
  EXPECT_FLOAT_EQ(edge->BodyOutline()->Tolerance(qsb::qviAxes::qvXAxis, qsb::qviToleranceType::qvTTProbeKeepout), 0);

  // Keepouts from the height table: only packages without one, then every package.
  ProbeKeepout table;
  table.Rows() = {KeepoutRow{0.2f, 0, 0.05f}, KeepoutRow{1, 0.2f, 0.1f}};
  state.keepoutTable = &table;
  edge->SetPackageHeight(0.3f);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPackageCommand("mnuEdit", 6, -1, -1);
  EXPECT_FLOAT_EQ(edge->BodyOutline()->Tolerance(qsb::qviAxes::qvYAxis, qsb::qviToleranceType::qvTTProbeKeepout), 0.1f);
  edge->SetPackageHeight(0.1f);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPackageCommand("mnuEdit", 6, -1, -1);  // has one: left
  EXPECT_FLOAT_EQ(edge->BodyOutline()->Tolerance(qsb::qviAxes::qvXAxis, qsb::qviToleranceType::qvTTProbeKeepout), 0.1f);
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunPackageCommand("mnuEdit", 7, -1, -1);
  EXPECT_FLOAT_EQ(edge->BodyOutline()->Tolerance(qsb::qviAxes::qvXAxis, qsb::qviToleranceType::qvTTProbeKeepout), 0.05f);

  // No package: the technology items say so.
  state.SetPackageView(nullptr, true);
  if (!state.CurrentPackage()) {
    state.RunPackageCommand("mnuTechnology", 0, -1, -1);
    EXPECT_EQ(messages->Last().text, "No package selected!");
  }
}

TEST_F(PackageEditorCommandsTest, LibraryMenuSaveToLibraryAndKeepoutDefaults) {
  namespace fs = std::filesystem;
  quorvex::test::TempFolder folder{"pkg_library_menus"};
  auto store = std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
  platform::Services().settings = store;
  const fs::path lib = folder.Path() / "lib";
  PackageLibrary().libraryDir = lib.string();
  const int32_t packageCount = product->Packages().Count();
  ASSERT_GT(packageCount, 2);

  // Save To Library: all packages, then again (existing files skipped, not counted).
  EXPECT_TRUE(state.RunPackageCommand("mnuSavePackages", 3, -1, -1));
  EXPECT_EQ(messages->Last().text, "Saved " + std::to_string(packageCount) + " packages.");
  EXPECT_TRUE(fs::exists(lib / "EDGE.xml"));
  state.RunPackageCommand("mnuSavePackages", 3, -1, -1);
  EXPECT_EQ(messages->Last().text, "Saved 0 packages.");
  EXPECT_FALSE(state.RunSavePackagesMenu(2, {}));
  EXPECT_EQ(messages->Last().text, "No Rows Selected.");
  // Overwriting on: every batch save asks first; No saves nothing, Yes the selected row only.
  state.RunSavePackagesMenu(5, {});
  EXPECT_TRUE(state.overwriteLibrary);
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_FALSE(state.RunSavePackagesMenu(2, {Row("EDGE")}));
  EXPECT_EQ(messages->Last().text, "This will overwrite existing packages in the library?! Continue?");
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(state.RunSavePackagesMenu(2, {Row("EDGE")}));
  EXPECT_EQ(messages->Last().text, "Saved 1 packages.");
  state.RunSavePackagesMenu(5, {});
  EXPECT_FALSE(state.overwriteLibrary);

  // A package file that cannot be written is told, not counted as saved.
  fs::rename(lib / "EDGE.xml", folder.Path() / "EDGE.kept");
  fs::create_directories(lib / "EDGE.xml" / "in the way");
  messages->QueueAnswer(MsgBoxResult::Yes);
  state.RunSavePackagesMenu(5, {});
  EXPECT_TRUE(state.RunSavePackagesMenu(2, {Row("EDGE")}));
  EXPECT_EQ(messages->Last().text.rfind("Could not write " + (lib / "EDGE.xml").string() + ": ", 0), 0u)
      << messages->Last().text;
  state.RunSavePackagesMenu(5, {});
  fs::remove_all(lib / "EDGE.xml");
  fs::rename(folder.Path() / "EDGE.kept", lib / "EDGE.xml");

  // The automatic merge switch is stored at once.
  state.RunLibraryMenu(2);
  EXPECT_TRUE(PackageLibrary().autoMerge);
  EXPECT_EQ(store->GetSetting(Program().settingsApp, "Settings", "AutoMergePackages", ""), "True");
  state.RunLibraryMenu(2);
  EXPECT_EQ(store->GetSetting(Program().settingsApp, "Settings", "AutoMergePackages", ""), "False");

  // The library folder: a missing folder is refused, an existing one stored.
  const std::string missing = (folder.Path() / "nowhere").string();
  messages->QueueText(missing);
  EXPECT_FALSE(state.RunLibraryMenu(4));
  EXPECT_EQ(messages->Last().text, "Directory " + missing + " does not exist!");
  EXPECT_EQ(PackageLibraryDir(), lib.string());
  const fs::path other = folder.Path() / "other";
  fs::create_directories(other);
  messages->QueueText(other.string());
  EXPECT_TRUE(state.RunLibraryMenu(4));
  EXPECT_EQ(PackageLibraryDir(), other.string());
  EXPECT_EQ(store->GetSetting(Program().settingsApp, "Settings", "DefaultPackageDir", ""), other.string());

  // The merge from an empty folder reports 0; from the saved library every package fits. The
  // window's own bar counts the applied packages and is hidden at the end.
  struct Bar {
    int32_t value, maximum;
    bool visible;
    bool operator==(const Bar&) const = default;
  };
  std::vector<Bar> bar;
  state.progressBar = [&bar](int32_t value, int32_t maximum, bool visible) {
    bar.push_back({value, maximum, visible});
  };
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_FALSE(state.RunLibraryMenu(0));
  EXPECT_EQ(messages->Last().text, "Merged 0 packages from: " + other.string());
  ASSERT_FALSE(bar.empty());
  EXPECT_FALSE(bar.back().visible);
  bar.clear();
  PackageLibrary().libraryDir = lib.string();
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_FALSE(state.RunLibraryMenu(0));
  EXPECT_NE(Package("EDGE")->Tag(), "Loaded");
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(state.RunLibraryMenu(0));
  int32_t loaded = 0;
  for (const auto& p : product->Packages()) loaded += p->Tag() == "Loaded" ? 1 : 0;
  EXPECT_EQ(loaded, packageCount);
  EXPECT_EQ(messages->Last().text, "Merged " + std::to_string(packageCount) + " packages from: " + lib.string());
  std::vector<Bar> counted;
  for (size_t k = 0; k < bar.size(); ++k)
    if (bar[k].value == 0 && bar[k].maximum == packageCount && bar[k].visible) {
      counted.assign(bar.begin() + static_cast<std::ptrdiff_t>(k), bar.end());
      break;
    }
  std::vector<Bar> expected{{0, packageCount, true}};
  for (int32_t n = 1; n <= packageCount; ++n) expected.push_back({n, packageCount, true});
  expected.push_back({packageCount, packageCount, false});
  EXPECT_EQ(counted, expected);
  state.progressBar = nullptr;

  // File > Defaults > "New Keepout Table": a changed table is offered for saving first; Cancel
  // keeps it, No empties it.
  ProbeKeepout table;
  table.Rows() = {KeepoutRow{0.2f, 0, 0.05f}, KeepoutRow{1, 0.2f, 0.1f}};
  table.SetChanged(true);
  EXPECT_FALSE(state.RunKeepoutDefaultsMenu(3));  // no table handed in
  state.keepoutTable = &table;
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(state.RunPackageCommand("mnuDefaults", 3, -1, -1));
  EXPECT_EQ(table.Rows().size(), 2u);
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_TRUE(state.RunPackageCommand("mnuDefaults", 3, -1, -1));
  ASSERT_EQ(table.Rows().size(), 1u);
  EXPECT_EQ(table.Rows()[0].MaxHeight, 0.0f);
  EXPECT_FALSE(table.Changed());
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

// The viewer's commands and events on a two-pin package: zoom from the menu and the toolbar,
// markers by prompt and by Ctrl clicks (snapped), the pin menu on a pin and the ViewPort menu
// elsewhere, a vertex drag ended by the release, tolerance drawing, the size panels and the
// pick-and-place import.
TEST_F(PackageEditorCommandsTest, ViewerZoomMarkersPinMenuAndPanels) {
  auto so8 = Package("SO8_N");
  ASSERT_TRUE(so8 && so8->PinCount() == 2 && so8->BodyOutline());
  so8->ResetBodyOutline();  // a rectangle over the pins
  ASSERT_GE(so8->BodyOutline()->VertexCount(), 4);
  qsb::PackageViewer viewer;
  viewer.Resize(4704, 3672);
  state.AttachViewer(&viewer);
  // Zoom: nothing without a package on the toolbar.
  EXPECT_FALSE(state.RunToolbarButton("ZoomIn"));
  state.SetPackageView(so8, true);
  viewer.SetPackage(so8);
  struct Zoom {
    const char* how;  // a toolbar key, or "m<index>" for the ViewPort menu
    float factor;
  };
  for (const Zoom& z : {Zoom{"ZoomIn", 1.25f}, Zoom{"ZoomOut", 0.75f}, Zoom{"m1", 1.1f}, Zoom{"m2", 0.9f}}) {
    SCOPED_TRACE(z.how);
    viewer.SetViewPortZoom(2);
    if (z.how[0] == 'm')
      state.RunPackageCommand("mnuViewPort", z.how[1] - '0', -1, -1);
    else
      state.RunToolbarButton(z.how);
    EXPECT_FLOAT_EQ(viewer.ViewPortZoom(), 2 * z.factor);
  }
  state.RunToolbarButton("FitInWindow");
  EXPECT_FLOAT_EQ(viewer.ViewPortZoom(), 1);

  // Markers by prompt (Mark 2 needs Mark 1), then cleared.
  float x = 0, y = 0;
  messages->QueueText("0.1");
  messages->QueueText("0.1");
  state.RunPackageCommand("mnuMarkers", 0, -1, -1);
  EXPECT_EQ(messages->Last().title, "Set Mark1 to X,Y");
  ASSERT_TRUE(viewer.Marker(1));
  messages->QueueText("0.5");
  messages->QueueText("-0.25");
  state.RunPackageCommand("mnuMarkers", 1, -1, -1);
  EXPECT_EQ(messages->Last().title, "Set Mark2 to X,Y");
  ASSERT_TRUE(viewer.Marker(2, &x, &y));
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, -0.25f);
  state.RunPackageCommand("mnuMarkers", 3, -1, -1);
  EXPECT_FALSE(viewer.Marker(1) || viewer.Marker(2));

  // A Ctrl press puts Mark 1 on the snapped point, its release Mark 2 where it ends.
  state.ViewerMouseDownSnap(0.3f, 0.4f);
  state.ViewerMouseDown(1, 2, 0.31f, 0.42f);
  ASSERT_TRUE(viewer.Marker(1, &x, &y));
  EXPECT_FLOAT_EQ(x, 0.3f);
  EXPECT_FLOAT_EQ(y, 0.4f);
  state.ViewerMouseUp(1, 2, 0.7f, 0.8f);
  ASSERT_TRUE(viewer.Marker(2, &x, &y));
  EXPECT_FLOAT_EQ(x, 0.7f);

  // A row of the pins grid chosen puts Mark 1 on its pin.
  state.PinRowChosen(1);
  ASSERT_TRUE(viewer.Marker(1, &x, &y));
  EXPECT_FLOAT_EQ(x, so8->FootPrint(2, qsb::qviPadMetric::qvPMX, qsb::qviSides::qvAny));
  EXPECT_FLOAT_EQ(y, so8->FootPrint(2, qsb::qviPadMetric::qvPMY, qsb::qviSides::qvAny));

  // An outline grid row: the current vertex, with the viewer's arrow on it.
  state.OutlineRowChosen(2);
  EXPECT_EQ(state.CurrentVertex(), 3);
  const auto& arrow = viewer.ArrowSettings(1);
  EXPECT_TRUE(arrow.shown);
  EXPECT_FLOAT_EQ(arrow.X, so8->BodyOutline()->VertexLoc(qviAxes::qvXAxis, 3));
  EXPECT_EQ(arrow.arrowColor, 0xFF00);
  // The snap items and the "Snap" button reach the viewer's click snap.
  EXPECT_EQ(viewer.MouseClickSnap(), 1041);
  state.RunPackageCommand("mnuSnap", 0, -1, -1);  // vertex unchecked
  EXPECT_EQ(viewer.MouseClickSnap(), 17);
  state.RunToolbarButton("Snap");
  EXPECT_EQ(viewer.MouseClickSnap(), 0);
  state.RunToolbarButton("Snap");
  state.RunPackageCommand("mnuSnap", 0, -1, -1);

  // A press on pin 2 moves the pins grid to its row; the right release renames it.
  int32_t pinsRow = -1;
  state.movePinsGrid = [&pinsRow](int32_t row) { pinsRow = row; };
  const float pin2X = so8->FootPrint(2, qsb::qviPadMetric::qvPMXCenter, qsb::qviSides::qvAny);
  const float pin2Y = so8->FootPrint(2, qsb::qviPadMetric::qvPMYCenter, qsb::qviSides::qvAny);
  state.ViewerMouseDown(2, 0, pin2X, pin2Y);
  EXPECT_EQ(state.PinIndex(), 2);
  EXPECT_EQ(pinsRow, 1);
  messages->QueuePopup({"Rename Pin"});
  messages->QueueText("B");
  state.ViewerMouseUp(2, 0, pin2X, pin2Y);
  EXPECT_EQ(so8->PinName(2), "B");
  EXPECT_EQ(state.PinIndex(), 0);
  EXPECT_TRUE(state.PackageChanged());
  // Away from the pins the right release pops the ViewPort menu.
  viewer.SetViewPortZoom(2);
  state.ViewerMouseDown(2, 0, 5, 5);
  messages->QueuePopup({"Zoom In"});
  state.ViewerMouseUp(2, 0, 5, 5);
  EXPECT_FLOAT_EQ(viewer.ViewPortZoom(), 2.2f);
  // The menu has the zoom rows, a separator and the snap rows with their check marks; a snap
  // row chosen there switches that snap.
  {
    const auto& rows = messages->Last().menuRows;
    std::vector<std::string> captions;
    for (const auto& r : rows) captions.push_back(r.caption + (r.checked ? "*" : ""));
    EXPECT_EQ(captions, (std::vector<std::string>{"Fit In View", "Zoom In", "Zoom Out", "-", "Snap To Vertex*",
                                                  "Snap To Pin*", "Snap To Trace", "Snap To Grid*"}));
    state.ViewerMouseDown(2, 0, 5, 5);
    messages->QueuePopup({"Snap To Trace"});
    state.ViewerMouseUp(2, 0, 5, 5);
    EXPECT_TRUE(state.snapChecked[2]);
    EXPECT_EQ(state.MouseSnapMask(), 1024 + 1 + 2 + 16);
    state.ViewerMouseDown(2, 0, 5, 5);
    messages->QueueCancel();
    state.ViewerMouseUp(2, 0, 5, 5);
    EXPECT_TRUE(messages->Last().menuRows[6].checked);
    state.snapChecked[2] = false;
  }

  // A drag ends at the release, even with the right button, and pops nothing.
  const size_t shown = messages->Shown().size();
  state.ViewerStartVertexDrag(2);
  EXPECT_TRUE(state.VertexDragging());
  state.ViewerMouseUpSnap(0.6f, 0.65f);
  state.ViewerMouseUp(2, 0, 0.61f, 0.66f);
  EXPECT_FALSE(state.VertexDragging());
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_FLOAT_EQ(so8->BodyOutline()->VertexLoc(qviAxes::qvXAxis, 2), 0.6f);
  EXPECT_FLOAT_EQ(so8->BodyOutline()->VertexLoc(qviAxes::qvYAxis, 2), 0.65f);
  EXPECT_TRUE(state.OutlineChangedFlag());

  // "HighlightTolerance" switches the three tolerance outlines together (those that are set).
  so8->BodyOutline()->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPickAndPlace, 0.01f);
  so8->BodyOutline()->SetDrawTolerance(qviToleranceType::qvTTPickAndPlace, true);
  ASSERT_TRUE(state.RunToolbarButton("HighlightTolerance"));
  for (auto kind : {qviToleranceType::qvTTPackageDimension, qviToleranceType::qvTTPickAndPlace,
                    qviToleranceType::qvTTProbeKeepout})
    EXPECT_FALSE(so8->BodyOutline()->DrawTolerance(kind));
  state.RunToolbarButton("HighlightTolerance");
  EXPECT_TRUE(so8->BodyOutline()->DrawTolerance(qviToleranceType::qvTTPickAndPlace));

  // The size panels ask the nudge and the width; other panels do nothing.
  messages->QueueText("0.02");
  EXPECT_TRUE(state.ClickSizePanel("Nudge"));
  EXPECT_FLOAT_EQ(state.nudge, 0.02f);
  messages->QueueText("0.5");
  ASSERT_TRUE(state.ClickSizePanel("PackageWidth"));
  EXPECT_NEAR(so8->BodyOutline()->Metric(qsb::qviMetric::qvMEWidth, qviAxes::qvXAxis), 0.5f, 1e-5);
  EXPECT_FALSE(state.ClickSizePanel("Other"));

  // File: the pick-and-place import opens on the board; "Load Quorvex Package" does nothing.
  qsb::CircuitBoard* wizardBoard = nullptr;
  state.openPickAndPlaceWizard = [&wizardBoard](qsb::CircuitBoard* b) { wizardBoard = b; };
  state.RunPackageCommand("mnuFile", 1, -1, -1);
  EXPECT_EQ(wizardBoard, nullptr);
  state.RunPackageCommand("mnuFile", 0, -1, -1);
  EXPECT_EQ(wizardBoard, board.get());
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  state.AttachViewer(nullptr);
}

}  // namespace
}  // namespace qx::test
