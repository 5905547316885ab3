// Boards and their collection: the shared state a load and Add leave behind (current drawing
// object, board-loaded state, yield-while-drawing), turning and moving the collection's drawing
// objects with its boards, the board's Move, and the shape table that drawings of older board
// files take from their board.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/devices.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/gencam/gencam_library.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_board_xml.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/packages/gc_package_xml.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/model_change_log.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

class BoardPlacementTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    ASSERT_FALSE(folder_.Path().empty());
    dir_ = folder_.Path().string();
    system_ = System::Create();
    // An object that a view is dragging.
    ModelRootState().currentDrawingObject = dragged_;
  }
  void TearDown() override {
    system_.reset();
    LibraryTest::TearDown();
  }
  bool DragObjectIsCurrent() const { return ModelRootState().currentDrawingObject == dragged_; }

  // Reads the lines of a board element (after its "<CircuitBoard>" line) into a new board.
  static std::shared_ptr<CircuitBoard> ReadBoard(const std::string& lines) {
    auto board = std::make_shared<CircuitBoard>();
    platform::MemoryTextReader in(lines);
    psReadCircuitBoardXML(*board, in, nullptr, 0, 0, false);
    return board;
  }
  static std::string WriteBoard(CircuitBoard& board) {
    platform::MemoryTextWriter out;
    psWriteCircuitBoardXML(board, out, "", "", true, true, false);
    return out.Text();
  }
  static void ReadBoards(CircuitBoards& boards, const std::string& text) {
    platform::MemoryTextReader in(text);
    std::string first;
    in.ReadLine(first);
    boards.psReadCircuitBoardsXML(in, first, nullptr, 0, 0, 0, {});
  }

  quorvex::test::TempFolder folder_{"qx-placement"};
  std::string dir_;
  std::shared_ptr<System> system_;
  std::shared_ptr<DrawingObject> dragged_ = std::make_shared<DrawingObject>();
};

// ---- Shared state left by loading and adding ----

TEST_F(BoardPlacementTest, ReadersDropTheCurrentDrawingObjectOnlyWhereTheyShould) {
  // A board element without drawing objects and without a board file leaves the dragged object.
  ReadBoard("<Name>A</Name>\r\n</CircuitBoard>\r\n");
  EXPECT_TRUE(DragObjectIsCurrent());

  // The board reader drops it before reading a drawing objects element.
  ReadBoard("<Name>A</Name>\r\n<DrawingObjects>\r\n</DrawingObjects>\r\n</CircuitBoard>\r\n");
  EXPECT_FALSE(DragObjectIsCurrent());

  // So does the collection reader for its own drawing objects element.
  ModelRootState().currentDrawingObject = dragged_;
  CircuitBoards boards;
  ReadBoards(boards, "<CircuitBoards>\r\n<Name>P</Name>\r\n</CircuitBoards>\r\n");
  EXPECT_TRUE(DragObjectIsCurrent());
  ReadBoards(boards, "<CircuitBoards>\r\n<DrawingObjects>\r\n</DrawingObjects>\r\n</CircuitBoards>\r\n");
  EXPECT_FALSE(DragObjectIsCurrent());
}

TEST_F(BoardPlacementTest, LoadingABoardFileDropsTheCurrentDrawingObject) {
  CircuitBoard source;
  source.SetName("REF");
  const std::string path = (fs::path(dir_) / "ref.qxb").string();
  source.Save(path);  // a board file without any drawing objects

  ModelRootState().currentDrawingObject = dragged_;
  auto board = ReadBoard("<XMLPath>" + path + "</XMLPath>\r\n</CircuitBoard>\r\n");
  EXPECT_EQ(board->Name(), "REF");
  EXPECT_FALSE(DragObjectIsCurrent());

  ModelRootState().currentDrawingObject = dragged_;
  CircuitBoard direct;
  EXPECT_EQ(direct.pfLoadCircuitBoardFile(path), 0);
  EXPECT_FALSE(DragObjectIsCurrent());
}

TEST_F(BoardPlacementTest, AFinishedLoadSetsTheBoardLoadedState) {
  test::ModelChangeLog changes;
  EXPECT_FALSE(changes.Heard(ModelChange::BoardLoaded));
  auto board = ReadBoard("<Name>A</Name>\r\n</CircuitBoard>\r\n");
  ASSERT_TRUE(changes.Heard(ModelChange::BoardLoaded));
  EXPECT_EQ(changes.heard.back().board, board.get());

  // A board element that ends before its end tag fails and is not loaded.
  changes.Clear();
  EXPECT_THROW(ReadBoard("<Name>A</Name>\r\n"), platform::Error);
  EXPECT_FALSE(changes.Heard(ModelChange::BoardLoaded));
}

TEST_F(BoardPlacementTest, AddSetsTheYieldWhileDrawingFlag) {
  CircuitBoards boards;
  EXPECT_FALSE(ModelRootState().yieldWhileDrawing);
  boards.AddInstance(*boards.Add("A"), "", "A.2");
  EXPECT_TRUE(ModelRootState().yieldWhileDrawing);

  // The view clears it while it rescales; the next Add sets it again, AddInstance does not.
  ModelRootState().yieldWhileDrawing = false;
  boards.AddInstance(*boards.Item(1), "", "A.3");
  EXPECT_FALSE(ModelRootState().yieldWhileDrawing);
  boards.Add("B");
  EXPECT_TRUE(ModelRootState().yieldWhileDrawing);
}

// ---- Turning and moving the collection ----

class CollectionTurnTest : public BoardPlacementTest {
 protected:
  void SetUp() override {
    BoardPlacementTest::SetUp();
    board_ = boards_.Add("MAIN");
    board_->SetXDatum(1);
    board_->SetYDatum(2);
    line_ = boards_.DrawingObjects().Add("Fiducials");
    line_->ElementAdd(qviDrawingShapes::qvDSLine, 1, 2, 3, 5);
    line_->SetElementSide(1, qviSides::qvTop);
    onBoard_ = board_->DrawingObjects()->Add("Notes");
    onBoard_->ElementAdd(qviDrawingShapes::qvDSLine, 1, 2, 3, 5);
  }
  void ExpectLine(const DrawingObject& object, float x1, float y1, float x2, float y2, const char* what) {
    EXPECT_FLOAT_EQ(object.XStart(1), x1) << what;
    EXPECT_FLOAT_EQ(object.YStart(1), y1) << what;
    EXPECT_FLOAT_EQ(object.XEnd(1), x2) << what;
    EXPECT_FLOAT_EQ(object.YEnd(1), y2) << what;
  }

  CircuitBoards boards_;
  std::shared_ptr<CircuitBoard> board_;
  std::shared_ptr<DrawingObject> line_, onBoard_;
};

TEST_F(CollectionTurnTest, FlipAboutXMirrorsTheDrawingObjectsAndSwapsTheirSidesOnce) {
  boards_.SetRotation(180, 1);
  ExpectLine(*line_, 1, -2, 3, -5, "collection's objects");
  EXPECT_EQ(line_->ElementSide(1), qviSides::qvBottom);
  ExpectLine(*onBoard_, 1, -2, 3, -5, "board's objects turn with the board");
  EXPECT_FLOAT_EQ(board_->YDatum(), -2);

  boards_.SetRotation(180, 1);  // already at 180: nothing turns
  ExpectLine(*line_, 1, -2, 3, -5, "second set");
  EXPECT_EQ(line_->ElementSide(1), qviSides::qvBottom);

  boards_.SetRotation(90, 1);  // not a flip angle
  ExpectLine(*line_, 1, -2, 3, -5, "90 about X");

  boards_.SetRotation(0, 1);
  ExpectLine(*line_, 1, 2, 3, 5, "back to 0");
  EXPECT_EQ(line_->ElementSide(1), qviSides::qvTop);
}

TEST_F(CollectionTurnTest, FlipAboutYMirrorsLeftToRight) {
  boards_.SetRotation(180, 2);
  ExpectLine(*line_, -1, 2, -3, 5, "collection's objects");
  EXPECT_EQ(line_->ElementSide(1), qviSides::qvBottom);
  EXPECT_FLOAT_EQ(board_->XDatum(), -1);
}

TEST_F(CollectionTurnTest, QuarterTurnsAboutZTurnTheDrawingObjectsWithTheBoards) {
  boards_.SetRotation(90, 3);  // one quarter turn anticlockwise: (x, y) becomes (-y, x)
  ExpectLine(*line_, -2, 1, -5, 3, "collection's objects");
  ExpectLine(*onBoard_, -2, 1, -5, 3, "board's objects");
  EXPECT_EQ(line_->ElementSide(1), qviSides::qvTop);

  boards_.SetRotation(0, 3);  // three more quarter turns bring everything back
  ExpectLine(*line_, 1, 2, 3, 5, "back to 0");
  ExpectLine(*onBoard_, 1, 2, 3, 5, "board's objects back");

  boards_.SetRotation(45, 3);  // not a quarter angle: stored, nothing turns
  EXPECT_EQ(boards_.Rotation(3), 45);
  ExpectLine(*line_, 1, 2, 3, 5, "45");
}

TEST_F(CollectionTurnTest, MoveMovesEveryBoardAndTheDrawingObjects) {
  auto second = boards_.Add("SECOND");
  boards_.Move(1, 2);
  for (const auto& board : {board_, second}) {
    EXPECT_FLOAT_EQ(board->Offset(1), 1);
    EXPECT_FLOAT_EQ(board->Offset(2), 2);
    EXPECT_FLOAT_EQ(board->pfAccumulatedMoveX(), 1);
    EXPECT_FLOAT_EQ(board->pfAccumulatedMoveY(), 2);
  }
  EXPECT_FLOAT_EQ(board_->XDatum(), 2);
  EXPECT_FLOAT_EQ(board_->YDatum(), 4);
  ExpectLine(*line_, 2, 4, 4, 7, "collection's objects");
  EXPECT_FLOAT_EQ(line_->OffsetX(), 1);  // moved through each object's Move
  ExpectLine(*onBoard_, 2, 4, 4, 7, "board's objects");
  EXPECT_FLOAT_EQ(boards_.Offset(1), 0);  // the collection's own offset stays
}

TEST_F(BoardPlacementTest, BoardMoveAddsToOffsetDatumCadOriginAndAccumulatedMove) {
  auto board = ReadBoard("<DATUM>0.5|1</DATUM>\r\n<CadOrigin>-1|2</CadOrigin>\r\n</CircuitBoard>\r\n");
  board->Move(1, 2);
  board->Move(1, 2);
  EXPECT_FLOAT_EQ(board->Offset(1), 2);
  EXPECT_FLOAT_EQ(board->Offset(2), 4);
  EXPECT_FLOAT_EQ(board->XDatum(), 2.5f);
  EXPECT_FLOAT_EQ(board->YDatum(), 5);
  EXPECT_FLOAT_EQ(board->pfCadOriginX(), 1);
  EXPECT_FLOAT_EQ(board->pfCadOriginY(), 6);
  EXPECT_FLOAT_EQ(board->pfAccumulatedMoveX(), 2);
  EXPECT_FLOAT_EQ(board->pfAccumulatedMoveY(), 4);
  EXPECT_TRUE(board->pfExtentsValid());
}

// ---- Devices of the product ----

TEST_F(BoardPlacementTest, VersionsSwapDevicesFromTheProductsLibrary) {
  auto product = system_->Products().Add("P");
  Devices& devices = product->Devices();
  auto ten = devices.Add("R-10K", "R-10K");
  auto twenty = devices.Add("R-22K", "R-22K");
  auto board = product->CircuitBoards().Add("MAIN");
  auto r1 = board->Parts()->Add("R1");
  auto r2 = board->Parts()->Add("R2");
  r1->SetDevice(ten);
  r1->SetVersionDevice("BASE", "R-10K");
  r1->SetVersionDevice("Lite", "R-22K");
  r2->SetDevice(ten);
  r2->SetVersionDevice("Lite", "R-47K");  // not in the library: the device stays

  board->SetVersion(0, "Lite");
  EXPECT_EQ(r1->Device(), twenty);
  EXPECT_EQ(r2->Device(), ten);
  board->SetVersion(0, "BASE");  // no device for BASE itself: back to the base device
  EXPECT_EQ(r1->Device(), ten);

  // A board without a product keeps its parts' devices.
  CircuitBoard loose;
  auto part = loose.Parts()->Add("R1");
  part->SetDevice(ten);
  part->SetVersionDevice("Lite", "R-22K");
  loose.SetVersion(0, "Lite");
  EXPECT_EQ(part->Device(), ten);
}

// A package element as the package writer writes a package that has only a name.
std::string PackageElement(const std::string& name) {
  return "<Package>\r\n<Key>" + name + "</Key>\r\n<Name>" + name +
         "</Name>\r\n<ID>0</ID>\r\n<PinCount>0</PinCount>\r\n<Aliases>\r\n</Aliases>\r\n"
         "<Technology>0</Technology>\r\n<Process>0</Process>\r\n<Load>0</Load>\r\n<PkgPinType>0</"
         "PkgPinType>\r\n"
         "<BodyOutline>\r\n<Source>0</Source>\r\n<XKeepout>0</XKeepout>\r\n<YKeepout>0</YKeepout>\r\n"
         "<PackageXTol>0</PackageXTol>\r\n<PackageYTol>0</PackageYTol>\r\n<PlaceXTol>0</PlaceXTol>\r\n"
         "<PlaceYTol>0</PlaceYTol>\r\n<ProbeXTol>0</ProbeXTol>\r\n<ProbeYTol>0</ProbeYTol>\r\n</"
         "BodyOutline>\r\n"
         "</Package>\r\n";
}

// The device and package libraries that a board file carries go to the product that reads the
// board; without a product the blocks are passed over whole.
TEST_F(BoardPlacementTest, LibraryBlocksOfABoardGoToTheProduct) {
  struct Case {
    std::string block;
    std::function<std::string(Product&)> kept;  // the product's block as it writes it
  };
  const Case cases[] = {
      {"<Devices>\r\n<Device>\r\n<Key>R-10K</Key>\r\n<Name>inner</Name>\r\n<Value>0|0|0|0||False</Value>\r\n"
       "</Device>\r\n</Devices>\r\n",
       [](Product& p) {
         platform::MemoryTextWriter out;
         psWriteDevicesXML(p.Devices(), out, "", false);
         return out.Text();
       }},
      {"<Packages>\r\n" + PackageElement("inner") + "</Packages>\r\n",
       [](Product& p) {
         platform::MemoryTextWriter out;
         psWritePackagesXML(p.Packages(), out, "", false);
         return out.Text();
       }},
  };
  for (const auto& c : cases) {
    auto product = system_->Products().Add("P");
    auto board = std::make_shared<CircuitBoard>();
    platform::MemoryTextReader in(c.block + "<Name>A</Name>\r\n</CircuitBoard>\r\n");
    psReadCircuitBoardXML(*board, in, product.get(), 0, 0, false);
    EXPECT_EQ(board->Name(), "A") << c.block;  // the block was read whole
    EXPECT_EQ(c.kept(*product), c.block);

    auto loose = ReadBoard(c.block + "</CircuitBoard>\r\n");
    EXPECT_EQ(loose->Name(), "") << c.block;
  }
}

TEST_F(BoardPlacementTest, BoardFileTakesItsProductsLibrariesToTheReadingProduct) {
  const std::string devices =
      "<Devices>\r\n<Device>\r\n<Key>U-1</Key>\r\n<Value>0|0|0|0||False</Value>\r\n</Device>\r\n</"
      "Devices>\r\n";
  const std::string packages = "<Packages>\r\n" + PackageElement("SO8") + "</Packages>\r\n";
  auto source = system_->Products().Add("SOURCE");
  platform::MemoryTextReader libraries(devices.substr(devices.find('\n') + 1) +
                                       packages.substr(packages.find('\n') + 1));
  int16_t version[3] = {9, 0, 0};
  psReadDevicesXML(source->Devices(), libraries, version[0], version[1], version[2]);
  source->Devices().Item("U-1")->psSetDeviceUsed(true);  // a board file carries the devices its parts use
  psReadPackagesXML(source->Packages(), libraries);
  auto board = source->CircuitBoards().Add("MAIN");
  board->Parts()->Add("U1")->SetPackageRef("SO8");  // a board file carries the packages its parts use
  const std::string path = (fs::path(dir_) / "main.qxb").string();
  board->Save(path);
  const std::string file = platform::ReadWholeFile(path);
  EXPECT_NE(file.find(devices + packages), std::string::npos);

  auto reader = system_->Products().Add("READER");
  reader->SetPath((fs::path(dir_) / "sys.qxp").string());
  platform::MemoryTextReader in("<CircuitBoard>\r\n<XMLPath>" + path +
                                "</XMLPath>\r\n</CircuitBoard>\r\n"
                                "</CircuitBoards>\r\n");
  std::string first;
  in.ReadLine(first);
  reader->CircuitBoards().psReadCircuitBoardsXML(in, first, reader.get(), 0, 0, 0, {});
  ASSERT_EQ(reader->CircuitBoards().Count(), 1);
  platform::MemoryTextWriter out;
  psWriteDevicesXML(reader->Devices(), out, "", false);
  psWritePackagesXML(reader->Packages(), out, "", false);
  EXPECT_EQ(out.Text(), devices + packages);
}

// A board file read into a product that already has a library adds its entries: nothing the
// product held is lost, and entries the product already has are not added twice.
TEST_F(BoardPlacementTest, BoardLibrariesAddToTheProductsOwnLibrary) {
  const std::string d1 = "<Device>\r\n<Key>R-10K</Key>\r\n<Value>0|0|0|0||False</Value>\r\n</Device>\r\n";
  const std::string d2 = "<Device>\r\n<Key>C-1U</Key>\r\n<Value>0|0|0|0||False</Value>\r\n</Device>\r\n";
  auto product = system_->Products().Add("P");
  platform::MemoryTextReader own(d1 + "</DEVICES>\r\n");
  int16_t version[3] = {9, 0, 0};
  psReadDevicesXML(product->Devices(), own, version[0], version[1], version[2]);

  const std::string expected = "<Devices>\r\n" + d1 + d2 + "</Devices>\r\n";
  for (const std::string& boardLibrary : {d2, d1 + d2}) {  // a new entry; then both again
    auto board = std::make_shared<CircuitBoard>();
    platform::MemoryTextReader in("<Devices>\r\n" + boardLibrary +
                                  "</DEVICES>\r\n<Name>A</Name>\r\n</CircuitBoard>\r\n");
    psReadCircuitBoardXML(*board, in, product.get(), 0, 0, false);
    platform::MemoryTextWriter out;
    psWriteDevicesXML(product->Devices(), out, "", false);
    EXPECT_EQ(out.Text(), expected) << boardLibrary;
  }
}

// ---- Drawings of older board files ----

// The board's PRIMITIVES1 block of a board with one rectangle pad.
std::string Primitives1Block() {
  CircuitBoard board;
  board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.05f, 0.02f, 0, 0);
  platform::MemoryTextWriter out;
  psWriteCircuitBoardXML(board, out, "", "", true, true, false);
  const std::string text = out.Text();
  const size_t start = text.find("<Primitives1>");
  const std::string end = "</Primitives1>\r\n";
  return text.substr(start, text.find(end, start) + end.size() - start);
}

// A board element of the given version with a PRIMITIVES1 table and two drawings: D1 without a
// shape table, D2 with an empty one (which holds no shape either).
std::string BoardWithDrawings(const std::string& version) {
  return "<QuorvexVersion>" + version +
         "</QuorvexVersion>\r\n"
         "<Name>OLD</Name>\r\n" +
         Primitives1Block() +
         "<Drawings>\r\n"
         "<Drawing>\r\n<Key>D1</Key>\r\n<Visible>True</Visible>\r\n<Draw>\r\n<T>1|0|0|0</T>\r\n</Draw>\r\n"
         "<DrawingLayer>\r\n<Primitives1>\r\n</Primitives1>\r\n</DrawingLayer>\r\n</Drawing>\r\n"
         "<Drawing>\r\n<Key>D2</Key>\r\n<Primitives1>\r\n</Primitives1>\r\n</Drawing>\r\n"
         "</Drawings>\r\n"
         "</CircuitBoard>\r\n";
}

TEST_F(BoardPlacementTest, DrawingsOfFilesBefore8214TakeACopyOfTheBoardsPrimitives1) {
  struct Case {
    const char* version;
    bool copied;
  };
  for (const Case c :
       {Case{"8.21.3", true}, Case{"7.9.9", true}, Case{"8.21.4", false}, Case{"9.0.0", false}}) {
    auto board = ReadBoard(BoardWithDrawings(c.version));
    auto drawings = board->Drawings();
    ASSERT_EQ(drawings->Count(), 2) << c.version;
    auto d1 = drawings->Item("D1");
    auto d2 = drawings->Item("D2");
    ASSERT_TRUE(d1 && d2) << c.version;
    EXPECT_EQ(d1->pfPrimitives1Shared(), c.copied) << c.version;
    // An empty table of its own holds only entry 0, so it takes the copy too.
    EXPECT_EQ(d2->pfPrimitives1Shared(), c.copied) << c.version;
    if (c.copied) {
      ASSERT_EQ(board->Primitives1().size(), 2u);
      for (const auto& d : {d1, d2}) {
        ASSERT_EQ(d->Primitives1().size(), 2u);
        EXPECT_FLOAT_EQ(d->Primitives1()[1].D1, board->Primitives1()[1].D1);
        EXPECT_FLOAT_EQ(d->Primitives1()[1].D2, 0.02f);
      }
    }
  }
}

TEST_F(BoardPlacementTest, ACopiedTableIsWrittenIntoItsDrawingAndReadBack) {
  auto old = ReadBoard(BoardWithDrawings("8.0.0"));
  const std::string written = WriteBoard(*old);
  // D1's copied table comes before its line array; D2, whose own table was empty, writes its
  // copy of the board's too.
  const size_t d1 = written.find("<Key>D1</Key>");
  const size_t table = written.find("<Primitives1>", d1);
  ASSERT_NE(table, std::string::npos);
  EXPECT_LT(table, written.find("<Draw>", d1));
  const size_t d2 = written.find("<Key>D2</Key>");
  ASSERT_NE(d2, std::string::npos);
  EXPECT_NE(written.find("<Primitives1>", d2), std::string::npos);

  auto back = ReadBoard(written.substr(written.find('\n') + 1));
  auto d1Back = back->Drawings()->Item("D1");
  ASSERT_NE(d1Back, nullptr);
  EXPECT_EQ(d1Back->Primitives1().size(), 2u);
  EXPECT_FALSE(d1Back->pfPrimitives1Shared());  // a current file: nothing more to copy
  EXPECT_EQ(WriteBoard(*back), written);
}

}  // namespace
}  // namespace qsb
