// How loads report what stopped them: a damaged line with its number and text beside the message
// users see, and a user's cancel as a cancel rather than a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "boardlib/model/model_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

class ReadErrorsTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
    system_ = System::Create();
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    system_.reset();
    LibraryTest::TearDown();
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  quorvex::test::TempFolder folder_{"qsb_readerrors"};
  fs::path dir_;
  std::shared_ptr<System> system_;
};

TEST_F(ReadErrorsTest, ADamagedLineIsNamedByNumberAndText) {
  const std::string head =
      "<System>\r\n<QuorvexVersion>10.2.7</QuorvexVersion>\r\n<Products>\r\n<Product>\r\n<Key>P</Key>\r\n";
  struct Case {
    const char* name;
    std::string body;
    int64_t line;  // the damaged line's number in the file
    std::string text;
    int32_t number;
    std::string description;  // as users see it
    std::string listed;       // the number's standard description, in the load error list
  };
  const Case cases[] = {
      {"shape table", "<Primitives1>\r\n<Prim>circle|0.1|0.1</Prim>\r\n</Primitives1>\r\n", 7,
       "<Prim>circle|0.1|0.1</Prim>", 1008, "Error Parsing XML File, Products, Line: <Product>",
       "Error Parsing XML File"},
      {"outline", "<Outline>\r\n<T>2|0|0|0</T>\r\n<T>1|5</T>\r\n</Outline>\r\n", 8, "<T>1|5</T>", 9,
       "Subscript out of range", "Subscript out of range"},
      {"board element", "<CircuitBoards>\r\n<CircuitBoard>\r\n<Name>B</Name>\r\n<Visible>x</Visible>\r\n", 9,
       "<Visible>x</Visible>", 13, "Type mismatch", "Type mismatch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf("damaged.qxp");
    platform::WriteWholeFile(path, head + c.body + "</Product>\r\n</Products>\r\n</System>\r\n");
    try {
      system_->Load(path);
      ADD_FAILURE() << "the load should fail";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Description(), c.description);
      ASSERT_TRUE(e.LineNumber().has_value());
      EXPECT_EQ(*e.LineNumber(), c.line);
      EXPECT_EQ(e.LineText(), c.text);
    }
    // The load error list keeps the number with its standard description.
    ASSERT_EQ(LoadErrorCount(qviFileErrorClass::qvFECAll), 1);
    EXPECT_EQ(LoadErrorText(1), "File Error " + std::to_string(c.number) + ", " + c.listed);
  }
}

// A board file that does not load, answered with the cancel action: the load ends as cancelled,
// with nothing recorded as an error, whether it ran from the system or from a product file.
TEST_F(ReadErrorsTest, ACancelIsReportedAsACancel) {
  const std::string reference = "<CircuitBoards>\r\n<CircuitBoard>\r\n<Name>R</Name>\r\n<XMLPath>" +
                                PathOf("missing.qxb") +
                                "</XMLPath>\r\n</CircuitBoard>\r\n</CircuitBoards>\r\n";
  const std::string productPath = PathOf("panel.qxr");
  platform::WriteWholeFile(
      productPath, "<Product>\r\n<Key>P</Key>\r\n<QuorvexVersion>10.2.7</QuorvexVersion>\r\n" + reference +
                       "</Product>\r\n");
  const std::string systemPath = PathOf("system.qxp");
  platform::WriteWholeFile(systemPath,
                           "<System>\r\n<QuorvexVersion>10.2.7</QuorvexVersion>\r\n<Products>\r\n"
                           "<Product>\r\n<Key>P</Key>\r\n" +
                               reference + "</Product>\r\n</Products>\r\n</System>\r\n");
  system_->Events().InvalidCircuitBoardFile = [](CircuitBoard& b, const std::string&) {
    b.SetLoadAction(qviLoadAction::qvLACancel);
  };

  Product product;
  EXPECT_FALSE(product.Load(productPath));
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECAll), 0);
  EXPECT_EQ(product.pfBoardCount(), 0);
  EXPECT_FALSE(State().loadRunning);

  EXPECT_NO_THROW(system_->Load(systemPath));
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSNone);
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECAll), 0);
  EXPECT_EQ(system_->Products().Count(), 0);
  EXPECT_FALSE(State().loadRunning);

  // Read directly, the cancel reaches the caller as its own type.
  CircuitBoards boards;
  platform::MemoryTextReader in(reference);
  std::string first;
  in.ReadLine(first);
  EXPECT_THROW(boards.psReadCircuitBoardsXML(in, first, nullptr, 0, 0, 0, {}), platform::Cancelled);
}

// A cancel seen inside a board's drawings block arrives as error 1009: the product load ends as
// a cancel too, the boards it added gone and the cancel used up, whichever pump call it comes at.
TEST_F(ReadErrorsTest, ACancelInsideADrawingsBlockEndsAProductLoadAsACancel) {
  const std::string path = PathOf("drawn.qxr");
  platform::WriteWholeFile(
      path,
      "<Product>\r\n<Key>P</Key>\r\n<QuorvexVersion>10.2.7</QuorvexVersion>\r\n<CircuitBoards>\r\n"
      "<CircuitBoard>\r\n<Key>B</Key>\r\n<Name>B</Name>\r\n<Drawings>\r\n<Drawing>\r\n<Key>E1</Key>\r\n"
      "</Drawing>\r\n<Drawing>\r\n<Key>E2</Key>\r\n</Drawing>\r\n<Drawing>\r\n<Key>E3</Key>\r\n"
      "</Drawing>\r\n</Drawings>\r\n</CircuitBoard>\r\n</CircuitBoards>\r\n</Product>\r\n");
  auto counter = std::make_shared<platform::ScriptedEventPump>(0, nullptr);
  platform::SetEventPump(counter);
  {
    Product product;
    ASSERT_TRUE(product.Load(path));
    ASSERT_EQ(product.pfBoardCount(), 1);
  }
  const int64_t calls = counter->Calls();
  ASSERT_GT(calls, 3);
  std::vector<float> progress;
  system_->Events().LoadProgress = [&](float p) { progress.push_back(p); };
  int cancelsInside = 0;
  for (int64_t k = 1; k <= calls; ++k) {
    SCOPED_TRACE(k);
    progress.clear();
    platform::SetEventPump(
        std::make_shared<platform::ScriptedEventPump>(k, [&] { system_->FileOptions().Cancel(); }));
    Product product;
    if (product.Load(path)) continue;  // the cancel came after the last check
    ++cancelsInside;
    EXPECT_EQ(product.pfBoardCount(), 0);
    EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);
    EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECAll), 0);
    EXPECT_FALSE(State().cancelRequested);
    EXPECT_FALSE(State().loadRunning);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 0.0f);
  }
  EXPECT_GT(cancelsInside, 0);
}

// Emptying a product removes its drawing objects one by one: the one being dragged is no longer
// the library's current drawing object.
TEST_F(ReadErrorsTest, AnEmptiedProductLeavesNoCurrentDrawingObject) {
  auto product = system_->Products().Add("P");
  ASSERT_TRUE(product);
  auto object = product->DrawingObjects().Add("D");
  object->ElementAdd(qviDrawingShapes::qvDSRectangle, 0, 0, 1, 1);
  object->SetElementDrag(1, true);
  ASSERT_EQ(ModelRootState().currentDrawingObject, object);
  system_->Products().Remove(1);
  EXPECT_EQ(ModelRootState().currentDrawingObject, nullptr);
}

// The product's drawings are removed one by one when it goes: a holder of the collection keeps no
// drawing that still names the product gone.
TEST_F(ReadErrorsTest, AnEmptiedProductLetsGoOfItsDrawings) {
  auto product = system_->Products().Add("P");
  ASSERT_TRUE(product);
  std::shared_ptr<Drawings> drawings = product->Drawings();
  std::shared_ptr<Drawing> drawing = drawings->Add("D", "D");
  ASSERT_EQ(drawing->pfOwnerProduct(), product.get());
  product.reset();
  system_->Products().Remove(1);
  EXPECT_EQ(drawings->Count(), 0);
  EXPECT_EQ(drawing->pfOwnerProduct(), nullptr);
}

// A cancel seen inside a board's drawings block is raised there as the cancelled-load error; the
// board reader and the boards' reader pass it on as it was raised, so the load ends as a cancel.
TEST_F(ReadErrorsTest, ACancelInsideABoardsDrawingsPassesTheBoardsReadersUnchanged) {
  const std::string element =
      "<CircuitBoards>\r\n<CircuitBoard>\r\n<Key>B</Key>\r\n<Name>B</Name>\r\n<Drawings>\r\n"
      "<Drawing>\r\n<Key>D1</Key>\r\n</Drawing>\r\n<Drawing>\r\n<Key>D2</Key>\r\n</Drawing>\r\n"
      "</Drawings>\r\n</CircuitBoard>\r\n</CircuitBoards>\r\n";
  auto read = [&](CircuitBoards& boards) {
    platform::MemoryTextReader in(element);
    std::string first;
    in.ReadLine(first);
    boards.psReadCircuitBoardsXML(in, first, nullptr, 0, 0, 0, {});
  };
  auto counter = std::make_shared<platform::ScriptedEventPump>(0, nullptr);
  platform::SetEventPump(counter);
  {
    CircuitBoards boards;
    read(boards);
    ASSERT_EQ(boards.Count(), 1);
  }
  const int64_t calls = counter->Calls();
  const platform::Error raised(loaderr::kCancelLoad, "Drawings", {});
  int cancelsRaised = 0;
  for (int64_t k = 1; k <= calls; ++k) {
    SCOPED_TRACE(k);
    State().cancelRequested = false;
    platform::SetEventPump(
        std::make_shared<platform::ScriptedEventPump>(k, [] { State().cancelRequested = true; }));
    CircuitBoards boards;
    try {
      read(boards);
    } catch (const platform::Error& e) {
      ++cancelsRaised;
      EXPECT_EQ(e.Number(), loaderr::kCancelLoad);
      EXPECT_EQ(e.Source(), raised.Source());
      EXPECT_EQ(e.Description(), raised.Description());
    }
  }
  platform::SetEventPump(nullptr);
  State().cancelRequested = false;
  EXPECT_GT(cancelsRaised, 0);
}

}  // namespace
}  // namespace qsb
