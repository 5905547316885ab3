// The board view's Load of a GenCAD file through the registered reader.
#include <gtest/gtest.h>

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/view_import.h"
#include "boardlib/views/view_state.h"
#include "cadreader/gencad/gencad_view_import.h"
#include "platform/ui/messages.h"
#include "tests/cadreader/reader_fixture.h"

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
  EXPECT_EQ(qsb::State().fileStatus, qsb::qviFileStatus::qvFSDoneErrors);
  EXPECT_FALSE(qsb::ViewsState().loading);
}

}  // namespace
}  // namespace qdr::test
