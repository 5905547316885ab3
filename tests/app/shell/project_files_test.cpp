// Opening, saving and starting projects: the open's edge cases, a GenCAD board saved as a project
// and opened again, the clearing that lets every model object go, the "A1" sets and new projects.
#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/testers/circuit_edit.h"
#include "app/model/my_fixture.h"
#include "app/model/net_name_lists.h"
#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/shell/project_files.h"
#include "app/views/tree_click_calls.h"
#include "app/base/session.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/ui/progress_bar.h"
#include "tests/app/shell/project_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using platform::PromptKind;

class ProjectFilesTest : public ProjectTest {
 protected:
  static qsb::System& Sys() { return CurrentSession().System(); }
  // A saved project of one product "P1" with one board "B1".
  std::string SavedProject(const std::string& name) {
    auto product = Sys().Products().Add("P1", "P1|");
    product->CircuitBoards().Add("B1", "B1");
    const std::string path = (dir / name).string();
    gsSaveFixture(path);
    Sys().Clear();
    return path;
  }
  std::string GenCADSample() const {
    const std::filesystem::path path =
        std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "pic_programmer.cad";
    return std::filesystem::exists(path) ? path.string() : std::string();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& p : messages->Shown())
      if (p.kind == PromptKind::MsgBox) t.push_back(p.text);
    return t;
  }
  CommonDialog dialog;
};

TEST_F(ProjectFilesTest, OpenEdgeCases) {
  const std::string project = SavedProject("project.qxp");
  const std::string empty = WriteFile("empty.qxp", "");
  const std::string gencad = WriteFile("board.cad", "$HEADER\nGENCAD 1.4\n$ENDHEADER\n");
  const std::string kit = WriteFile("kits/Kit.THK", ReadFile(project));
  struct Case {
    const char* name;
    std::string path;
    bool quiet;
    bool result;
    std::string message;      // "" none
    std::string projectPath;  // after the open
  } cases[] = {
      {"missing file", (dir / "none.qxp").string(), false, false,
       "File Does Not Exist: " + (dir / "none.qxp").string(), ""},
      {"zero-length file", empty, false, false, "File Does Not Exist: " + empty, ""},
      {"missing file, quiet", (dir / "none.qxp").string(), true, false, "", ""},
      {"another format", gencad, false, false, gencad + " is not a valid Quorvex Ruvavudez Fixture File!",
       "previous"},
      {"project", project, false, true, "", project},
      {"kit extension in any case", kit, false, true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    Program().mainWindow = window;
    CurrentSession().SetProjectPath("previous");
    settings->DeleteSetting(Program().settingsApp, "Settings", "DefaultFixtureDir");
    messages->ClearShown();
    std::string path = c.path;
    EXPECT_EQ(gfLoadFixtureFile(path, dialog, c.quiet), c.result);
    const auto texts = Texts();
    if (c.message.empty()) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], c.message);
    }
    if (c.result || c.message.find("not a valid") == std::string::npos) {
      // A refused file clears nothing; else the project path is the loaded one (kits untitled).
      if (c.result) {
        EXPECT_EQ(CurrentSession().ProjectPath(), c.projectPath);
      }
    } else {
      EXPECT_EQ(messages->Shown().back().title, "Load Fixture File");
      EXPECT_EQ(CurrentSession().ProjectPath(), "previous");
    }
    if (!c.result && c.message.find("not a valid") == std::string::npos) {
      // A missing file leaves the empty "Fixture" product current.
      ASSERT_NE(CurrentSession().CurrentProduct(), nullptr);
      EXPECT_EQ(CurrentSession().CurrentProduct()->Key(), "FX");
    }
    const std::string stored = GetTarnwickSetting("DefaultFixtureDir", "");
    EXPECT_EQ(stored, std::string(c.name) == "project" ? dir.string() : "");
    EXPECT_FALSE(CurrentSession().ProjectChanged());
  }
}

// A project whose product and board carry numbers at the limits of a float and long names:
// saved, opened, saved, opened and saved again, the same file and the same values.
TEST_F(ProjectFilesTest, NumbersAtTheirLimitsReadBackAsTheyWereWritten) {
  const float kMax = std::numeric_limits<float>::max(), kTiny = std::numeric_limits<float>::min();
  for (bool highest : {true, false}) {
    SCOPED_TRACE(highest);
    const float single = highest ? kMax : -kMax;
    const std::string name = highest ? std::string(200, 'P') : std::string("P");
    auto product = Sys().Products().Add(name, "P1|");
    product->SetXDatum(single), product->SetYDatum(highest ? kTiny : -kTiny);
    auto board = product->CircuitBoards().Add(name + "B", "B1");
    board->SetThickness(single), board->SetXDatum(-single), board->SetYDatum(highest ? -kTiny : kTiny);
    // The first opening completes the board (its outline, the boards' thickness); from then on
    // the file is stable.
    const std::string made = (dir / "made.qxp").string();
    gsSaveFixture(made);
    Sys().Clear();
    std::string path = made;
    ASSERT_TRUE(gfLoadFixtureFile(path, dialog, true));
    const std::string first = (dir / "limits.qxp").string();
    gsSaveFixture(first);
    Sys().Clear();
    path = first;
    ASSERT_TRUE(gfLoadFixtureFile(path, dialog, true));
    const std::string second = (dir / "again.qxp").string();
    gsSaveFixture(second);
    EXPECT_EQ(ReadFile(second), ReadFile(first));
    Sys().Clear();
    path = second;
    ASSERT_TRUE(gfLoadFixtureFile(path, dialog, true));
    ASSERT_NE(Sys().Products().Item(1), nullptr);
    EXPECT_EQ(Sys().Products().Item(1)->Name(), name);
    auto back = Sys().Products().Item(1)->CircuitBoards().Item(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(platform::FormatSingle(back->Thickness()), platform::FormatSingle(single));
    Sys().Clear();
  }
}

// A project keeps the net classes it was saved with: the class a name pattern would give is
// applied to a board read from CAD, not to one opened from its project file, where the user may
// have chosen another.
TEST_F(ProjectFilesTest, OpeningAProjectKeepsItsNetClassesAgainstTheNamePatterns) {
  gNetNameLists().gasvGroundNets = {"GND*"};
  Program().flags.setNetClassOnLoad = true;
  auto product = Sys().Products().Add("P1", "P1|");
  auto board = product->CircuitBoards().Add("B1", "B1");
  board->Nets()->Add("GND_SENSE")->SetClass(qsb::qviGCNetClass::qvNCSignal);
  const std::string saved = (dir / "classes.qxp").string();
  gsSaveFixture(saved);
  Sys().Clear();
  std::string path = saved;
  ASSERT_TRUE(gfLoadFixtureFile(path, dialog, true));
  auto back = Sys().Products().Item(1)->CircuitBoards().Item(1);
  ASSERT_NE(back, nullptr);
  auto net = back->Nets()->Item(1);
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->Name(0), "GND_SENSE");
  EXPECT_EQ(net->Class(), qsb::qviGCNetClass::qvNCSignal);
  EXPECT_FALSE(CurrentSession().ProjectChanged());
}

TEST_F(ProjectFilesTest, AnEmptyPathAsksOnlyForTheFileAndACancelKeepsTheProject) {
  auto product = Sys().Products().Add("Mine", "M|");
  CurrentSession().SetProjectPath("kept.qxp");
  messages->QueueCancel();
  std::string path;
  EXPECT_TRUE(gfLoadFixtureFile(path, dialog));
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].kind, PromptKind::OpenFile);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(Sys().Products().Item(1), product);
  EXPECT_EQ(CurrentSession().ProjectPath(), "kept.qxp");
}

TEST_F(ProjectFilesTest, AChosenFileComesBackToTheCaller) {
  const std::string project = SavedProject("chosen.qxp");
  messages->QueueText(project);
  std::string path;
  EXPECT_TRUE(gfLoadFixtureFile(path, dialog));
  EXPECT_EQ(path, project);
  EXPECT_EQ(Sys().Products().Item(1)->Name(), "P1");
  EXPECT_EQ(window->title, project);
  // The loaded board is bound to the product's fixture object and is the current board.
  auto board = Sys().Products().Item(1)->CircuitBoards().Item(1);
  ASSERT_NE(board, nullptr);
  ASSERT_NE(CurrentMyFixture().GetMyCB(board.get()), nullptr);
  EXPECT_EQ(CurrentMyFixture().Key, "P1|");
  EXPECT_EQ(CurrentSession().CurrentBoard(), board);
}

TEST_F(ProjectFilesTest, SavingAnUntitledProjectAsksForANameAndItsCancelStopsTheCaller) {
  CurrentSession().SetProjectChanged(true);
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueCancel();
  EXPECT_EQ(gfPromptSaveFixture("", dialog), 2);
  EXPECT_EQ(messages->Shown()[0].title, "New File");
  EXPECT_EQ(messages->Shown()[1].kind, PromptKind::SaveFile);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // Unchanged: nothing is asked.
  CurrentSession().SetProjectChanged(false);
  messages->ClearShown();
  EXPECT_EQ(gfPromptSaveFixture("", dialog), 7);
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProjectFilesTest, AFailedSaveLeavesTitlePathAndFlag) {
  CurrentSession().SetProjectPath("old.qxp");
  CurrentSession().SetProjectChanged(true);
  WriteFile("blocker", "x");
  EXPECT_ANY_THROW(gsSaveFixture((dir / "blocker" / "p.qxp").string()));
  EXPECT_EQ(CurrentSession().ProjectPath(), "old.qxp");
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(window->title, "unset");
}

TEST_F(ProjectFilesTest, AProductFileOpensLikeAProject) {
  auto product = std::make_shared<qsb::Product>();
  product->SetName("Alone");
  product->CircuitBoards().Add("B", "B");
  const std::string path = (dir / "alone.qxp").string();
  ASSERT_TRUE(product->Save(path));
  std::string p = path;
  EXPECT_TRUE(gfLoadFixtureFile(p, dialog));
  ASSERT_GE(Sys().Products().Count(), 1);
  EXPECT_EQ(CurrentSession().ProjectPath(), path);
}

TEST_F(ProjectFilesTest, AFileThatFailsToLoadLeavesTheEmptyFixtureProduct) {
  const std::string bad =
      WriteFile("bad.qxp", ReadFile(SavedProject("good.qxp")).substr(0, 200) + "\r\n<Product>\r\n<<<");
  CurrentSession().SetProjectPath("previous.qxp");
  std::string path = bad;
  EXPECT_FALSE(gfLoadFixtureFile(path, dialog));
  EXPECT_EQ(Texts().back(), "Error opening fixture: " + bad);
  ASSERT_NE(CurrentSession().CurrentProduct(), nullptr);
  EXPECT_EQ(CurrentSession().CurrentProduct()->Key(), "FX");
  EXPECT_EQ(Sys().Products().Count(), 1);
  EXPECT_EQ(CurrentSession().ProjectPath(), "");
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  EXPECT_EQ(window->log.back(), "hide ");
}

// The copy a failed open puts back is kept in the user's data folder: no system temporary folder
// is needed for the open project to come back.
TEST_F(ProjectFilesTest, AFailedOpenPutsTheOpenProjectBackWithoutATemporaryFolder) {
  std::string project = SavedProject("good.qxp");
  ASSERT_TRUE(gfLoadFixtureFile(project, dialog));
  const std::string bad = WriteFile("bad.qxp", ReadFile(project).substr(0, 200) + "\r\n<Product>\r\n<<<");
  const char* tmp = getenv("TMPDIR");
  const std::string saved = tmp ? tmp : "";
  setenv("TMPDIR", (dir / "no such folder").c_str(), 1);
  std::string path = bad;
  const bool opened = gfLoadFixtureFile(path, dialog);
  if (tmp) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  EXPECT_FALSE(opened);
  ASSERT_EQ(Sys().Products().Count(), 1);
  EXPECT_EQ(Sys().Products().Item(1)->Name(), "P1");
  EXPECT_EQ(CurrentSession().ProjectPath(), project);
  // The copy is gone afterwards.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(gfGetUserDataFolder()))
    EXPECT_EQ(entry.path().filename().string().rfind("quorvex-open-", 0), std::string::npos) << entry.path();
}

// A part's value is saved as the part holds it and read back so: the device the part names no
// longer puts its own formatted value in its place (4700 OHM saved, read back as 4.7KO), and a
// value the user typed stays.
TEST_F(ProjectFilesTest, PartValuesReadBackAsSaved) {
  const std::string cad = std::string(QUORVEX_TEST_DATA) + "/gencad/writer_edge_cases.cad";
  ASSERT_TRUE(CurrentSession().Open(cad));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_NE(board, nullptr);
  auto r1 = board->Parts()->LookUp("R 1");
  ASSERT_NE(r1, nullptr);
  ASSERT_EQ(r1->Value(), "4700 OHM");
  auto c1 = board->Parts()->LookUp("C1");
  ASSERT_NE(c1, nullptr);
  c1->SetValue("10nF typed");
  const std::string tolerance = r1->Tolerance();
  // Saved and opened three times: the values each time; the first opening completes the
  // project (the devices' list name and tags), from then on the file is stable.
  std::string saved[3];
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    std::string path = (dir / ("saved" + std::to_string(i) + ".qxp")).string();
    gsSaveFixture(path);
    saved[i] = ReadFile(path);
    EXPECT_NE(saved[i].find("<Val>4700 OHM</Val>"), std::string::npos);
    EXPECT_NE(saved[i].find("<Val>10nF typed</Val>"), std::string::npos);
    ASSERT_TRUE(gfLoadFixtureFile(path, dialog, true));
    board = CurrentSession().CurrentBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Parts()->LookUp("R 1")->Value(), "4700 OHM");
    EXPECT_EQ(board->Parts()->LookUp("R 1")->Tolerance(), tolerance);
    EXPECT_EQ(board->Parts()->LookUp("C1")->Value(), "10nF typed");
  }
  EXPECT_TRUE(saved[2] == saved[1]) << "the second and third saves differ";
}

TEST_F(ProjectFilesTest, AGenCADBoardSavedAsAProjectOpensAsTheSameModel) {
  const std::string cad = GenCADSample();
  if (cad.empty()) GTEST_SKIP() << "no shared GenCAD samples";
  ASSERT_TRUE(CurrentSession().Open(cad));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_NE(board, nullptr);
  const int32_t parts = board->Parts()->Count(), nets = board->Nets()->Count();
  std::vector<std::string> layerNames;
  for (const auto& layer : *board->Layers()) layerNames.push_back(layer->Name());
  const std::string project = (dir / "from gencad.qxp").string();
  gsSaveFixture(project);
  EXPECT_EQ(CurrentSession().ProjectPath(), project);
  EXPECT_EQ(Program().lastUsedFolder, gfGetPathOnly(project));

  std::weak_ptr<qsb::CircuitBoard> oldBoard = board;
  board.reset();
  std::string path = project;
  ASSERT_TRUE(gfLoadFixtureFile(path, dialog));
  EXPECT_TRUE(oldBoard.expired());
  auto reopened = CurrentSession().CurrentBoard();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Parts()->Count(), parts);
  EXPECT_EQ(reopened->Nets()->Count(), nets);
  // Every layer comes back under its name (the project file may add the board's own layers).
  for (const std::string& name : layerNames) {
    bool found = false;
    for (const auto& layer : *reopened->Layers()) found = found || layer->Name() == name;
    EXPECT_TRUE(found) << name;
  }
  ASSERT_NE(Program().myFixture, nullptr);
  EXPECT_EQ(Program().myFixture->Product(), CurrentSession().CurrentProduct());

  // Clearing lets every model object go and empties the System.
  std::weak_ptr<qsb::CircuitBoard> weakBoard = reopened;
  std::weak_ptr<qsb::Product> weakProduct = CurrentSession().CurrentProduct();
  std::weak_ptr<clsMyFixture> weakFixture = Program().myFixture;
  reopened.reset();
  gCircuitEdit() = std::make_shared<clsCircuitEdit>();  // the Circuit Designer was opened
  std::weak_ptr<clsCircuitEdit> weakEdit = gCircuitEdit();
  gsClearProject();
  EXPECT_TRUE(weakEdit.expired());
  EXPECT_TRUE(weakBoard.expired());
  EXPECT_TRUE(weakProduct.expired());
  EXPECT_TRUE(weakFixture.expired());
  EXPECT_EQ(Sys().Products().Count(), 0);
  EXPECT_EQ(Program().myFixtures, nullptr);
  EXPECT_EQ(CurrentSession().ProjectPath(), "");
  EXPECT_EQ(window->title, "");
}

// A load takes the first set keyed exactly "A1" off every board, one that holds test points too;
// "a1" stays.
TEST_F(ProjectFilesTest, ALoadRemovesTheSetKeyedExactlyA1FromEveryBoard) {
  auto product = Sys().Products().Add("P", "P|");
  product->CircuitBoards().Add("B1", "B1")->Fixtures()->Add("A1", "A1");
  product->CircuitBoards().Add("B2", "B2")->Fixtures()->Add("a1", "a1");
  product->CircuitBoards().Add("B3", "B3")->Fixtures()->Add("A1", "A1")->TPAdd(1, "TP1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  const std::string path = (dir / "a1.qxp").string();
  gsSaveFixture(path);
  ASSERT_NE(ReadFile(path).find("TP1"), std::string::npos);
  std::string opened = path;
  ASSERT_TRUE(gfLoadFixtureFile(opened, dialog));
  auto keys = [&](const char* board) {
    std::vector<std::string> k;
    for (const auto& set : *Sys().Products().Item(1)->CircuitBoards().Item(std::string_view(board))->Fixtures())
      k.push_back(set->Key());
    return k;
  };
  for (const char* board : {"B1", "B3"}) {
    SCOPED_TRACE(board);
    const auto k = keys(board);
    EXPECT_EQ(std::count(k.begin(), k.end(), "A1"), 0);
  }
  const auto b2 = keys("B2");
  EXPECT_EQ(std::count(b2.begin(), b2.end(), "a1"), 1);
}

// Opening a project brings every product's plates of the older layout up to date, the
// revisions' as well as the product made current.
TEST_F(ProjectFilesTest, OpeningAProjectConvertsTheOlderPlatesOfEveryProduct) {
  Sys().Products().Add("Fixture", "FX|")->CircuitBoards().Add("B1", "B1");
  auto revision = Sys().Products().Add("Rev B", "RVK1|");
  revision->CircuitBoards().Add("B2", "B2");
  auto old = revision->DrawingObjects().Add("HoldDownPlate");
  old->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, 1, 0, 0, 0.05f, qsb::qviFillStyle::qvFillSolid, 1,
                  0x123456, 0, true, 10, 0);
  const std::string saved = (dir / "older_revision.qxp").string();
  gsSaveFixture(saved);
  Sys().Clear();
  std::string path = saved;
  ASSERT_TRUE(gfLoadFixtureFile(path, dialog, true));
  auto loaded = gfGetProductByName("Rev B");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->DrawingObjects().Item(std::string_view("HoldDownPlate")), nullptr);
  auto pressure = loaded->Plates().Item(std::string_view("PEPK|"));
  ASSERT_NE(pressure, nullptr);
  EXPECT_EQ(gfFindPlateObject(pressure.get(), "MNDK|")->ElementCount(), 1);
}

TEST_F(ProjectFilesTest, ANewProjectWithoutAKitIsTheFixtureProductWithItsPlates) {
  Sys().Products().Add("Old", "OLD|");
  CurrentSession().SetProjectPath("old.qxp");
  gsNewFixture(dialog, true);
  ASSERT_EQ(Sys().Products().Count(), 1);
  auto product = Sys().Products().Item(1);
  EXPECT_EQ(product->Name(), "Fixture");
  EXPECT_EQ(product->Key(), "FX");
  EXPECT_TRUE(product->Plates().Contains("ProbePlate"));
  EXPECT_EQ(CurrentSession().CurrentProduct(), product);
  EXPECT_EQ(CurrentSession().ProjectPath(), "");
  EXPECT_FALSE(CurrentSession().ProjectChanged());
}

TEST_F(ProjectFilesTest, ANewProjectOpensTheDefaultKitUntitled) {
  const std::string kit = SavedProject("Default.thk");
  SaveTarnwickSetting("DefaultFixtureFile", kit);
  CurrentSession().SetProjectChanged(true);
  messages->QueueAnswer(MsgBoxResult::No);
  gsNewFixture(dialog, true);
  EXPECT_EQ(Sys().Products().Item(1)->Name(), "P1");
  EXPECT_EQ(CurrentSession().ProjectPath(), "");
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  // Cancel in the save-changes question stops it.
  CurrentSession().SetProjectChanged(true);
  messages->QueueAnswer(MsgBoxResult::Cancel);
  gsNewFixture(dialog, false);
  EXPECT_EQ(Sys().Products().Item(1)->Name(), "P1");
}

// A board outline clicked in the tree belongs to its project: a new project lets go of it, so a
// right click in a view no longer offers the old outline's menus.
TEST_F(ProjectFilesTest, ANewProjectLetsGoOfTheOutlineClickedInTheTree) {
  auto product = Sys().Products().Add("Old", "OLD|");
  product->CircuitBoards().Add("B1", "B1");
  auto outline = std::make_shared<qsb::GCPolyGon>();
  TreeClickState().selectedOutline = outline;
  gsNewFixture(dialog, true);
  EXPECT_EQ(TreeClickState().selectedOutline, nullptr);
}

// The current board let go leaves the compare slot that holds it, the first one first.
TEST_F(ProjectFilesTest, ReleasingTheCurrentBoardEmptiesItsCompareSlot) {
  auto product = Sys().Products().Add("P", "P|");
  auto current = product->CircuitBoards().Add("B1", "B1");
  auto other = product->CircuitBoards().Add("B2", "B2");
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "first compare board" : "second compare board");
    CompareState& compare = gCompareState();
    compare.CompareCB1 = first ? current : other;
    compare.CompareCB2 = first ? other : current;
    CurrentSession().SetCurrentBoard(current);
    gsReleaseCurrentBoard();
    EXPECT_EQ(CurrentSession().CurrentBoard(), nullptr);
    EXPECT_EQ((first ? compare.CompareCB1 : compare.CompareCB2).lock(), nullptr);
    EXPECT_EQ((first ? compare.CompareCB2 : compare.CompareCB1).lock(), other);
  }
}

TEST_F(ProjectFilesTest, TheProgressBarStepsOnlyUpToItsMaximum) {
  platform::ProgressBar bar;
  bar.SetMax(10);
  bar.SetValue(8);
  gsStepProgressBar(2, bar);
  EXPECT_EQ(bar.Value(), 10);
  gsStepProgressBar(1, bar);
  EXPECT_EQ(bar.Value(), 10);
}

}  // namespace
}  // namespace qx::test
