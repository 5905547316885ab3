// The board view's Load of a GenCAD file through the registered reader.
#include <gtest/gtest.h>

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/model/view_import.h"
#include "boardlib/views/view_state.h"
#include "cadreader/gencad/gencad_view_import.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

class GenCadViewLoadTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    platform::UseScriptedMessages();
    RegisterGenCADViewImport();
  }
  void TearDown() override {
    qsb::gsRegisterViewImport(nullptr);
    ReaderTest::TearDown();
  }
};

TEST_F(GenCadViewLoadTest, TheSampleBecomesTheFixtureProductAndItsBoardIsCurrent) {
  auto view = qsb::Quorvex::Create();
  std::vector<float> loads;
  view->Events().LoadProgress = [&](float p) { loads.push_back(p); };
  view->Load(std::string(QUORVEX_TEST_DATA) + "/gencad/handmade.cad", qsb::qviFileFormat::qvFFGenCAD14);

  qsb::Products& products = qsb::System::Current()->Products();
  ASSERT_EQ(products.Count(), 1);
  auto product = products.Item("FX|");
  ASSERT_TRUE(product);
  EXPECT_EQ(product->Name(), "Fixture");
  ASSERT_GE(product->CircuitBoards().Count(), 1);
  EXPECT_EQ(view->CurrentCircuitBoard(), product->CircuitBoards().LastLoaded());
  EXPECT_TRUE(view->CurrentCircuitBoard()->Layers()->Count() > 0);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), 100.0f), 1);
  EXPECT_EQ(loads.back(), 100.0f);
  const auto status = qsb::State().fileStatus;
  EXPECT_TRUE(status == qsb::qviFileStatus::qvFSDone || status == qsb::qviFileStatus::qvFSDoneErrors);
  EXPECT_FALSE(qsb::ViewsState().loading);
}

TEST_F(GenCadViewLoadTest, AMissingFileLoadsNoBoard) {
  auto view = qsb::Quorvex::Create();
  auto messages = platform::UseScriptedMessages();
  view->Load("/nonexistent/none.cad", qsb::qviFileFormat::qvFFGenCAD14);
  EXPECT_FALSE(messages->Shown().empty());
  if (auto board = view->CurrentCircuitBoard()) {
    EXPECT_EQ(board->Layers()->Count(), 0);
  }
  // The reader keeps the failure in its own list, which the load status does not count.
  EXPECT_GT(view->LastImportErrorCount(), 0);
  EXPECT_EQ(qsb::State().fileStatus, qsb::qviFileStatus::qvFSDone);
  EXPECT_FALSE(qsb::ViewsState().loading);
}

// A product's own Load of a GenCAD file runs the registered reader into that product; an
// IPC-D-356A file is not read and the load ends as cancelled.
class ProductLoadTest : public GenCadViewLoadTest {
 protected:
  std::shared_ptr<qsb::Product> product;
  std::vector<float> loads;
  void SetUp() override {
    GenCadViewLoadTest::SetUp();
    auto& system = qsb::System::Ensure();
    system.Events().LoadProgress = [this](float p) { loads.push_back(p); };
    product = system.Products().Add("Panel", "PN|");
  }
  bool LoadAs(const std::string& path, qsb::qviFileFormat format) {
    qsb::System::Current()->FileOptions().SetFormat(format);
    return product->Load(path);
  }
};

TEST_F(ProductLoadTest, AGenCADFileAddsItsBoardWithPartsAndNets) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadAs(::quorvex::test::SharedDataDir() + "/gencad/video.cad", qsb::qviFileFormat::qvFFGenCAD14));
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  auto board = product->CircuitBoards().LastLoaded();
  ASSERT_TRUE(board);
  EXPECT_GT(board->Parts()->Count(), 10);
  EXPECT_GT(board->Nets()->Count(), 10);
  // The reader's own steps come between the start and the end.
  ASSERT_GE(loads.size(), 3u);
  EXPECT_TRUE(std::any_of(loads.begin(), loads.end(), [](float p) { return p > 0 && p < 100; }));
  EXPECT_EQ(loads.back(), 100.0f);
  EXPECT_FALSE(qsb::State().loadRunning);
}

// A cancel raised while the GenCAD reader runs (a host's cancel button, reached through the
// window events the reading lets run) takes back the boards this load added, keeps the others and
// ends at progress 0, wherever in the reading it comes.
TEST_F(ProductLoadTest, ACancelledGenCADLoadTakesBackItsBoardsAndEndsAtZero) {
  const auto path =
      Write("cancel.cad", platform::ReadWholeFile(std::string(QUORVEX_TEST_DATA) + "/gencad/handmade.cad"));
  product->CircuitBoards().Add("Kept");
  auto counter = std::make_shared<platform::ScriptedEventPump>(0, nullptr);
  platform::SetEventPump(counter);
  ASSERT_TRUE(LoadAs(path, qsb::qviFileFormat::qvFFGenCAD14));
  ASSERT_EQ(product->CircuitBoards().Count(), 2);
  const int64_t calls = counter->Calls();
  ASSERT_GT(calls, 2);
  product->CircuitBoards().Remove(2);
  for (const int64_t at : {int64_t{1}, calls / 2, calls}) {
    SCOPED_TRACE(at);
    loads.clear();
    platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(
        at, [] { qsb::System::Current()->FileOptions().Cancel(); }));
    EXPECT_FALSE(LoadAs(path, qsb::qviFileFormat::qvFFGenCAD14));
    ASSERT_EQ(product->CircuitBoards().Count(), 1);
    EXPECT_EQ(product->CircuitBoards().Item(1)->Name(), "Kept");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), 0.0f);
    EXPECT_EQ(qsb::State().fileStatus, qsb::qviFileStatus::qvFSDone);
    EXPECT_FALSE(qsb::State().cancelRequested);
    EXPECT_FALSE(qsb::State().loadRunning);
  }
  platform::SetEventPump(nullptr);
}

// A GenCAD file the reader cannot read (here a missing one: the line-end test passes GenCAD files
// unchecked) is a failed load, not a finished one.
TEST_F(ProductLoadTest, AGenCADFileTheReaderCannotReadEndsWithErrors) {
  EXPECT_FALSE(LoadAs(Write("x.txt", "") + ".missing.cad", qsb::qviFileFormat::qvFFGenCAD14));
  EXPECT_EQ(qsb::State().fileStatus, qsb::qviFileStatus::qvFSDoneErrors);
  EXPECT_FALSE(qsb::State().loadRunning);
}

TEST_F(ProductLoadTest, AnIPCD356FileEndsCancelledAndAddsNothing) {
  const auto path = Write("board.ipc", "P  JOB   TEST\n999\n");
  EXPECT_FALSE(LoadAs(path, qsb::qviFileFormat::qvFFIPCD356A));
  EXPECT_EQ(product->CircuitBoards().Count(), 0);
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.back(), 0.0f);
  EXPECT_FALSE(qsb::State().cancelRequested);
}

}  // namespace
}  // namespace qdr::test
