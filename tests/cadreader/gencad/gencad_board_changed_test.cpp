// Whether a board changed, along the life of every GenCAD sample: imported through the board view,
// saved, edited (layer records cut, drill points added and deleted, a test point added), saved
// again, opened as a system file, saved and opened as a board file. Reading adds drill points and
// test points, which mark a board; a board as its file has it reports no change.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/model/view_import.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/gencad/gencad_view_import.h"
#include "reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

class GenCadBoardChangedTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    RegisterGenCADViewImport();
  }
  void TearDown() override {
    qsb::gsRegisterViewImport(nullptr);
    ReaderTest::TearDown();
  }
};

// The first board of the system's first product that has one.
std::shared_ptr<qsb::CircuitBoard> FirstBoard() {
  qsb::System* system = qsb::System::Current();
  if (!system) return nullptr;
  for (const auto& product : system->Products())
    if (product->CircuitBoards().Count() > 0) return product->CircuitBoards().Item(1);
  return nullptr;
}

// The first layer holding pads, so that cutting one is a real edit of its records.
std::shared_ptr<qsb::Layer> LayerWithPads(qsb::CircuitBoard& board) {
  for (const auto& layer : *board.Layers())
    if (layer->PadsCount() > 0) return layer;
  return nullptr;
}

struct Step {
  const char* event;
  std::function<void()> run;
  bool changed;
};

TEST_F(GenCadBoardChangedTest, EverySampleIsUnchangedAfterLoadsAndSavesAndChangedAfterEdits) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path samples = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    if (entry.path().extension() != ".cad") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    qsb::ResetLibraryState();
    auto view = qsb::Quorvex::Create();
    std::shared_ptr<qsb::CircuitBoard> board;
    const std::string project = (dir / (name + ".qxp")).string();
    const std::string boardFile = (dir / (name + ".qxb")).string();
    std::shared_ptr<qsb::Drill> drill;

    const std::vector<Step> steps = {
        {"GenCAD import",
         [&] {
           view->Load(entry.path().string(), qsb::qviFileFormat::qvFFGenCAD14);
           board = FirstBoard();
         },
         false},
        {"system file saved", [&] { qsb::System::Current()->Save(project); }, false},
        {"layer records cut",
         [&] {
           auto layer = LayerWithPads(*board);
           ASSERT_TRUE(layer) << "no layer with pads";
           layer->psDeletePadsByIndex({1});
         },
         true},
        {"system file saved after the cut", [&] { qsb::System::Current()->Save(project); }, false},
        {"drill point added",
         [&] {
           drill = board->DrillCollection()->Add("", "");
           drill->DrillAdd(0.5f, 0.5f, 0.03f, true);
         },
         true},
        {"system file saved after the drill", [&] { qsb::System::Current()->Save(project); }, false},
        {"test point added",
         [&] { board->Fixtures()->Add("MFK|")->TPAdd(1, "TP1", 0.25f, 0.25f, qsb::qviSides::qvTop, 0.035f); },
         true},
        {"system file opened",
         [&] {
           view->Load(project, qsb::qviFileFormat::qvFFQuorvexXML);
           board = FirstBoard();
           drill.reset();
         },
         false},
        {"drill point deleted",
         [&] {
           ASSERT_GT(board->DrillCollection()->Count(), 0) << "the added drill table was not saved";
           drill = board->DrillCollection()->Item(board->DrillCollection()->Count());
           drill->DrillDelete(drill->DrillCount());
         },
         true},
        {"board file saved", [&] { board->Save(boardFile); }, false},
        {"board file opened",
         [&] {
           board = qsb::System::Current()->Products().Item(1)->CircuitBoards().Add("Again", "Again");
           ASSERT_EQ(board->pfLoadCircuitBoardFile(boardFile), 0);
         },
         false},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.event);
      step.run();
      if (::testing::Test::HasFatalFailure()) break;
      ASSERT_TRUE(board) << "no board";
      EXPECT_EQ(board->pfBoardChanged(), step.changed);
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// A project saved after a GenCAD import and opened again has the layers of the import, by name.
TEST_F(GenCadBoardChangedTest, AnImportedBoardOpenedFromItsProjectHasTheSameLayers) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path samples = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad";
  auto names = [](qsb::CircuitBoard& board) {
    std::vector<std::string> out;
    for (const auto& layer : *board.Layers()) out.push_back(layer->Name());
    return out;
  };
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    if (entry.path().extension() != ".cad") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    qsb::ResetLibraryState();
    auto view = qsb::Quorvex::Create();
    view->Load(entry.path().string(), qsb::qviFileFormat::qvFFGenCAD14);
    auto board = FirstBoard();
    ASSERT_TRUE(board);
    const std::vector<std::string> imported = names(*board);
    const std::string project = (dir / (name + ".layers.qxp")).string();
    qsb::System::Current()->Save(project);
    view->Load(project, qsb::qviFileFormat::qvFFQuorvexXML);
    board = FirstBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(names(*board), imported);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// A board file saved from a project opened again leaves no load waiting: the next loads run and
// the views paint, whatever the save had to report.
TEST_F(GenCadBoardChangedTest, ABoardSavedFromAReopenedProjectLeavesTheNextLoadFree) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto sample = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "custom_pads_test.cad";
  ASSERT_TRUE(std::filesystem::exists(sample));
  auto view = qsb::Quorvex::Create();
  view->Load(sample.string(), qsb::qviFileFormat::qvFFGenCAD14);
  const std::string project = (dir / "project.qxp").string(), boardFile = (dir / "board.qxb").string();
  qsb::System::Current()->Save(project);
  view->Load(project, qsb::qviFileFormat::qvFFQuorvexXML);
  auto board = FirstBoard();
  ASSERT_TRUE(board);
  board->Save(boardFile);
  const auto status = qsb::State().fileStatus;
  EXPECT_NE(status, qsb::qviFileStatus::qvFSWorking);
  EXPECT_NE(status, qsb::qviFileStatus::qvFSWorkingWithErrors);
  auto product = std::make_shared<qsb::Product>();
  qsb::System::Current()->FileOptions().SetFormat(qsb::qviFileFormat::qvFFQuorvexXML);
  ASSERT_TRUE(qsb::System::Current()->Products().Item(1)->Save((dir / "product.qxp").string()));
  EXPECT_TRUE(product->Load((dir / "product.qxp").string()));
  EXPECT_GE(product->CircuitBoards().Count(), 1);
}

// An empty layer is saved with neither a traces block nor a side file. Opened again and saved
// again, it is still empty and reports no missing side file: the project's second save has the
// bytes of its first, and a board file saved from it records no error.
TEST_F(GenCadBoardChangedTest, EmptyLayersSavedAndReopenedReportNoMissingSideFile) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto sample = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "custom_pads_test.cad";
  ASSERT_TRUE(std::filesystem::exists(sample));
  auto view = qsb::Quorvex::Create();
  view->Load(sample.string(), qsb::qviFileFormat::qvFFGenCAD14);
  auto emptyLayers = [] {
    std::vector<std::string> keys;
    auto board = FirstBoard();
    if (!board) return keys;
    auto layers = board->Layers();
    for (int32_t i = 1; i <= layers->Count(); ++i)
      if (auto layer = layers->Item(i); qsb::UpperBound(layer->Lines()) == 0) keys.push_back(layer->Key());
    return keys;
  };
  const std::vector<std::string> empty = emptyLayers();
  ASSERT_FALSE(empty.empty()) << "the sample should have an empty layer";
  const std::string first = (dir / "first.qxp").string(), second = (dir / "second.qxp").string();
  qsb::System::Current()->Save(first);
  view->Load(first, qsb::qviFileFormat::qvFFQuorvexXML);
  qsb::ClearLoadErrors(qsb::qviFileErrorClass::qvFECAll);
  qsb::System::Current()->Save(second);
  auto board = FirstBoard();
  ASSERT_TRUE(board);
  board->Save((dir / "board.qxb").string());
  std::vector<std::string> errors;
  for (int32_t i = 1; i <= qsb::LoadErrorCount(qsb::qviFileErrorClass::qvFECAll); ++i)
    errors.push_back(qsb::LoadErrorText(i));
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(ReadAll(first), ReadAll(second));
  EXPECT_EQ(emptyLayers(), empty);
}

// The reader run on its own (no board view) hands over boards as unchanged as the view's import.
TEST_F(GenCadBoardChangedTest, EverySampleIsUnchangedAfterTheReaderRunAlone) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path samples = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    if (entry.path().extension() != ".cad") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::filesystem::path copy = dir / entry.path().filename();
    std::filesystem::copy_file(entry.path(), copy, std::filesystem::copy_options::overwrite_existing);
    QuorvexDataReader root;
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto reader = root.CADReaders().Item("gcad");
    reader->SetFilePath(1, copy.string());
    ASSERT_TRUE(reader->Run());
    ASSERT_EQ(product->CircuitBoards().Count(), 1);
    EXPECT_FALSE(product->CircuitBoards().Item(1)->pfBoardChanged());
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace qdr::test
