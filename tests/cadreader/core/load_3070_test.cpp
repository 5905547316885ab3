/*
 * Runs the 3070 import against fake file readers, so the tests see what the reader itself does:
 * the order of its calls, the boards it creates and how far it moves them. The fakes sit in the
 * import context's procedure table, note each call in `log`, and hand back values that a test puts
 * into the fixture's fields before it calls `Run`. They report through the context's `boards3070`
 * list and `placementX3070` as well as by return value, as the reader picks up offsets, minima and
 * placement there. Results are then read from the product, which keeps its boards from one run to
 * the next.
 */
#include <string>
#include <vector>

#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

// The 3070 reader with fake file readers; `panelBoards` are what a "BOARDS" statement lists.
class Load3070Test : public ReaderTest {
 protected:
  // The fakes capture `this` and read the fields when called, so a test can still change
  // `panelBoards`, the datum or the minima after this. Slots 1 and 2 hold the board and its
  // outline file; slot 3, the fixture, stays unset unless a test fills it.
  void SetUp() override {
    ReaderTest::SetUp();
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    reader = root->CADReaders().Item("CV3070");
    boardFile = Write("ABC/board", "board");
    reader->SetFilePath(1, boardFile);
    reader->SetFilePath(2, Write("ABC/board_xy", "xy"));
    ReaderProcedures& p = ImportContext().procedures;
    p.ScanFor3070BoardsStatement = [this](int16_t fn) {
      log.push_back("scan");
      scanFileNumber = fn;
      ImportContext().boards3070.clear();  // as the board file's scan does
      for (const DR3070Board& b : panelBoards) ImportContext().boards3070.push_back(b);
      // False means only that no boards were listed: the run goes on and imports a single board.
      return !panelBoards.empty();
    };
    p.LoadBoard = [this](int16_t, std::shared_ptr<qsb::CircuitBoard>& board, bool panel) {
      log.push_back("board " + board->Name() + (panel ? " panel" : ""));
      // The board is read with sorting on insert switched off.
      if (board->Nets()->SortOnAdd() || board->Parts()->SortOnAdd()) log.push_back("sorting on");
      board->SetXDatum(datumX);
      board->SetYDatum(datumY);
      return loadBoardResult;
    };
    p.LoadBoardXY = [this](int16_t, std::shared_ptr<qsb::CircuitBoard>&, int32_t record, bool) {
      log.push_back("xy " + std::to_string(record));
      // Records count from 1. A single board also comes as record 1, so the list must hold an
      // entry by then although the scan left it empty.
      DR3070Board& r = ImportContext().boards3070[static_cast<size_t>(record - 1)];
      r.MinX = minX;
      r.MinY = minY;
      ImportContext().placementX3070 = placementX;
      return true;
    };
    p.LoadFixture = [this](int16_t, std::shared_ptr<qsb::CircuitBoard>& board) {
      log.push_back("fixture");
      // One test point in each set, with different numbers and sides, so that a test can tell
      // where each set ended up.
      board->Fixtures()->Add("XFRF|", "XFRF|")->TPAdd(7, "T7", 1, 1, qsb::qviSides::qvTop, 0.05f);
      board->Fixtures()->Add("DTF|", "DTF|")->TPAdd(8, "T8", 2, 2, qsb::qviSides::qvBottom, 0.05f);
      return true;
    };
    p.Add3070Fixture = [this](const std::string& type, const std::string& size) {
      // No plate is made here, only the call is noted.
      log.push_back("plates " + type + " " + size);
    };
  }
  void TearDown() override {
    root.reset();
    ReaderTest::TearDown();
  }
  std::vector<std::shared_ptr<qsb::CircuitBoard>> Boards() {
    std::vector<std::shared_ptr<qsb::CircuitBoard>> out;
    for (const auto& b : product->CircuitBoards()) out.push_back(b);
    return out;
  }

  std::unique_ptr<QuorvexDataReader> root;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<CADReader> reader;
  std::string boardFile;
  std::vector<std::string> log;
  std::vector<DR3070Board> panelBoards;
  float datumX = 0, datumY = 0, minX = 0, minY = 0, placementX = 0;
  bool loadBoardResult = true;
  // Starts below zero, so a positive value proves that the scan received a file number from the
  // reader.
  int16_t scanFileNumber = -1;
};

TEST_F(Load3070Test, SingleBoardIsMovedToTheOrigin) {
  // The outline's minimum corner is moved to the origin, whichever side of it the corner lies;
  // a board without outline (its minima never lowered) stays where it is.
  struct Case {
    float minX, minY, moveX, moveY;
  };
  const float none = DR3070Board::kNoMinimum;
  // The expected move is the negated minimum: (1, 2) gives (-1, -2). Each run adds one more board
  // to the same product, so `back()` is the board of the current case.
  for (const Case& k : {Case{1, 2, -1, -2}, Case{0, 3, 0, -3}, Case{0, 0, 0, 0}, Case{none, none, 0, 0}}) {
    minX = k.minX;
    minY = k.minY;
    ASSERT_TRUE(reader->Run());
    EXPECT_FLOAT_EQ(Boards().back()->pfAccumulatedMoveX(), k.moveX) << k.minX << "," << k.minY;
    EXPECT_FLOAT_EQ(Boards().back()->pfAccumulatedMoveY(), k.moveY) << k.minX << "," << k.minY;
  }
}

TEST_F(Load3070Test, SingleBoardIsNamedAfterItsFolder) {
  minX = -1;
  minY = 2;
  ASSERT_TRUE(reader->Run());
  // The whole log is compared, so this also proves that sorting was off during the board load and
  // that no fixture was read without slot 3.
  EXPECT_EQ(log, (std::vector<std::string>{"scan", "board ABC", "xy 1", "plates EXPRESS FULL"}));
  EXPECT_GT(scanFileNumber, 0);
  auto boards = Boards();
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0]->Name(), "ABC");
  EXPECT_EQ(boards[0]->Tag(), "CADR");
  EXPECT_FLOAT_EQ(boards[0]->pfAccumulatedMoveX(), 1);
  EXPECT_FLOAT_EQ(boards[0]->pfAccumulatedMoveY(), -2);
  EXPECT_EQ(boards[0]->CADSource(qsb::qviCADSourceProperty::qvCSPType), "Corvane 3070");
  // The folder name also comes from a path written with "\"; an unreadable file reads as empty.
  reader->SetFilePath(1, "C:\\jobs\\XYZ\\board");
  reader->SetFilePath(2, "");
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(Boards().back()->Name(), "XYZ");
}

TEST_F(Load3070Test, PanelRecordsAreRotatedAboutTheDatumAndOffset) {
  DR3070Board turned;
  turned.Name = "B";
  turned.Instance = 1;
  turned.Rotation = 90;
  DR3070Board shifted;
  shifted.Name = "B";
  shifted.Instance = 2;
  shifted.XOffset = 1;
  shifted.YOffset = 1;
  panelBoards = {turned, shifted};
  datumX = 2;
  datumY = 3;
  ASSERT_TRUE(reader->Run());
  // Each record's outline is read directly after its board, before the next board starts; the
  // plates come once, at the end.
  EXPECT_EQ(log, (std::vector<std::string>{"scan", "board B panel", "xy 1", "board B panel", "xy 2",
                                           "plates EXPRESS FULL"}));
  auto boards = Boards();
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0]->InstanceName(), "1");
  EXPECT_EQ(boards[1]->InstanceName(), "2");
  EXPECT_EQ(boards[0]->Rotation(0), 90);
  EXPECT_FLOAT_EQ(boards[0]->pfAccumulatedMoveX(), -2 + 3);  // (-2, -3), then (3, 2)
  EXPECT_FLOAT_EQ(boards[0]->pfAccumulatedMoveY(), -3 + 2);
  // Without a rotation the datum (2, 3) has no effect on the move.
  EXPECT_FLOAT_EQ(boards[1]->pfAccumulatedMoveX(), 1);  // with "BOARDS": the plain offset
  EXPECT_FLOAT_EQ(boards[1]->pfAccumulatedMoveY(), 1);
}

TEST_F(Load3070Test, OffsetWithoutBoardsStatementIsInTesterCoordinates) {
  // Replaces the fixture's fake, so nothing is logged and the minima are not written. The offset 1
  // becomes 1.1889 in X and 9.5275 in Y; the single board tests above show that no such constant
  // is added when there is neither offset nor placement.
  ImportContext().procedures.LoadBoardXY = [](int16_t, std::shared_ptr<qsb::CircuitBoard>&, int32_t, bool) {
    ImportContext().boards3070[0].XOffset = 1;
    ImportContext().boards3070[0].YOffset = 1;
    return true;
  };
  ASSERT_TRUE(reader->Run());
  ASSERT_EQ(Boards().size(), 1u);
  EXPECT_FLOAT_EQ(Boards()[0]->pfAccumulatedMoveX(), 1 + 0.1889f);
  EXPECT_FLOAT_EQ(Boards()[0]->pfAccumulatedMoveY(), 1 + 8.5275f);
}

TEST_F(Load3070Test, TransferSetsMoveToTheProbePlate) {
  reader->SetFilePath(3, Write("ABC/fixture", "f"));
  placementX = 2;
  ASSERT_TRUE(reader->Run());
  auto board = Boards().at(0);
  EXPECT_EQ(board->Fixtures()->Item("XFRF|"), nullptr);
  EXPECT_EQ(board->Fixtures()->Item("DTF|"), nullptr);
  auto plate = product->Plates().Item("ProbePlate");
  ASSERT_TRUE(plate);
  EXPECT_EQ(plate->Name(), "Probe");
  // The transfer set changes its key from "XFRF|" to "TRPK|" on the way to the plate, while "DTF|"
  // keeps its own. Point 7, at X 1, ends at 1 + 2 + 0.1889 = 3.1889.
  auto transfer = plate->Fixtures().Item("TRPK|");
  auto drilled = plate->Fixtures().Item("DTF|");
  ASSERT_TRUE(transfer && drilled);
  ASSERT_EQ(transfer->TPCount(), 1);
  EXPECT_EQ(transfer->TPName(1), "T7");
  EXPECT_EQ(drilled->TPNumber(1), 8);
  // The placement moves the boards and the plate's objects alike.
  EXPECT_FLOAT_EQ(transfer->TPX(1), 1 + 2 + 0.1889f);
  EXPECT_FLOAT_EQ(board->pfAccumulatedMoveX(), 2 + 0.1889f);
}

TEST_F(Load3070Test, BoardListDoesNotLeakIntoTheNextImport) {
  DR3070Board b;
  b.Name = "P";
  // The same record twice still makes two boards: equal names are not merged.
  panelBoards = {b, b};
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(Boards().size(), 2u);
  panelBoards.clear();
  ASSERT_TRUE(reader->Run());
  // Two boards from the first run plus one from the second; a leftover list would have added two
  // more and named the last one "P".
  ASSERT_EQ(Boards().size(), 3u);
  EXPECT_EQ(Boards().back()->Name(), "ABC");
}

TEST_F(Load3070Test, FailingOrMissingFileReaderFailsTheRun) {
  loadBoardResult = false;
  EXPECT_FALSE(reader->Run());
  loadBoardResult = true;
  // The table entry itself is emptied here, so the reader has to notice that before calling it.
  // Both failed runs together show a single prompt.
  ImportContext().procedures.LoadBoard = nullptr;
  EXPECT_FALSE(reader->Run());
  EXPECT_EQ(prompts->Shown().size(), 1u);
  EXPECT_EQ(reader->ErrorName(0), "Not Available");
  EXPECT_EQ(reader->ErrorSection(0), "Corvane 3070");
}

TEST_F(Load3070Test, EveryPanelSlotCreatesTheBoardSetAgain) {
  reader->AddPanel("", 0, 0, 0, 0);
  reader->AddPanel("", 0, 0, 0, 0);
  ASSERT_TRUE(reader->Run());
  // The single board is made once for each of the two slots.
  EXPECT_EQ(Boards().size(), 2u);
}

}  // namespace
}  // namespace qdr::test
