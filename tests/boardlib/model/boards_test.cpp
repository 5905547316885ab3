// Circuit boards: the board element and board files, referenced boards with their path events and
// load actions, the board collection with keys, IDs and instances, shape tables, versions,
// parameters and CAD source.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_board_xml.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/closed_shape.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and its own System. The static helpers turn boards and
// collections into text and back in memory, so a round trip needs no disk; tests of board files
// build their paths with PathOf. Event handlers that tests hang on system_ capture locals of the
// test body by reference, so they are good only while that body runs.
class BoardsTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to write
    // files relative to an empty folder name. TearDown still runs then, with system_ still null,
    // which reset accepts.
    ASSERT_FALSE(folder_.Path().empty());
    dir_ = folder_.Path().string();
    system_ = System::Create();
  }
  void TearDown() override {
    // The fixture lets go of the System before the base class takes down its own state, the
    // reverse of the order in SetUp.
    system_.reset();
    LibraryTest::TearDown();
  }
  // Joins the name to the test's folder without creating anything. A name with a subfolder, such
  // as "sub/d.qxb", needs that subfolder made first; the test of a file that is not there relies
  // on "nowhere" staying absent.
  std::string PathOf(const std::string& name) const { return (fs::path(dir_) / name).string(); }

  // Passing false for wholeBoard gives the form used for references, which still carries the
  // descriptive lines and the "<XMLPath>" line. The text begins with the "<CircuitBoard>" line,
  // which ReadBoard cuts off again.
  static std::string WriteBoard(CircuitBoard& board, bool wholeBoard = true) {
    platform::MemoryTextWriter out;
    psWriteCircuitBoardXML(board, out, "", "", wholeBoard, true, false);
    return out.Text();
  }
  // Reads a board element (the text after its "<CircuitBoard>" line) into a new board.
  static std::shared_ptr<CircuitBoard> ReadBoard(const std::string& text) {
    auto board = std::make_shared<CircuitBoard>();
    // The board reader expects to start after the opening tag, so the text is cut behind its first
    // line feed. Text without any line feed is read whole, because npos + 1 wraps around to 0.
    platform::MemoryTextReader in(text.substr(text.find('\n') + 1));
    psReadCircuitBoardXML(*board, in, nullptr, 0, 0, false);
    return board;
  }
  static std::string WriteBoards(CircuitBoards& boards) {
    platform::MemoryTextWriter out;
    boards.psWriteCircuitBoardsXML(out, "", "", true, true, 0, 0, 0);
    return out.Text();
  }
  static void ReadBoards(CircuitBoards& boards, const std::string& text, Product* product = nullptr) {
    platform::MemoryTextReader in(text);
    std::string first;
    // The collection reader takes its opening line as a separate argument, so that line has to be
    // pulled from the reader first. Handing over the full text with an unread first line would
    // show it to the reader twice.
    in.ReadLine(first);
    boards.psReadCircuitBoardsXML(in, first, product, 0, 0, 0, {});
  }

  // Declared before system_, so it is destroyed after it: members go in reverse order of
  // declaration, and the folder outlives the System that may have worked on files in it.
  quorvex::test::TempFolder folder_{"qx-boards"};
  std::string dir_;
  std::shared_ptr<System> system_;
};

// A board with every descriptive field and some shape-table content.
void FillBoard(CircuitBoard& b) {
  b.SetName("MAIN");
  b.SetNumber("PCB-100");
  b.SetTag("tag1");
  b.SetRevision("C");
  b.SetSchematic("sch/main.pdf");
  b.SetMaterial("FR4");
  b.SetThickness(0.062f);
  b.SetXDatum(1.5f);
  b.SetYDatum(-2.25f);
  b.SetCADSource(qviCADSourceProperty::qvCSPType, "GenCAD");
  b.SetCADSource(qviCADSourceProperty::qvCSPVersion, "1.4");
  b.SetCADSource(qviCADSourceProperty::qvCSPAuthor, "someone");
  // Index 0 appends: "first" becomes entry 1 and "second" entry 2, which the round trip tests read
  // back as Parameters(2).
  b.SetParameters(0, "first");
  b.SetParameters(0, "second");
  // Setting version 0 makes a name current and adds it when it is new. The first call also puts
  // "BASE" in as entry 0, so the list ends as BASE, NoRF, Lite with Lite current, and a count of 2
  // because BASE is not counted.
  b.SetVersion(0, "NoRF");
  b.SetVersion(0, "Lite");
  // Puts one entry into the board's first shape table, so that a round trip has table content to
  // lose. The line description on the next line does the same for a line width.
  b.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.05f, 0.02f, 0, 0);
  b.pfAppendLineDescription(0.008f, 0);
  // The barrel has its own fill material and material, both different from the board's "FR4". A
  // reader that mixed up the nested lines with the board's fields would therefore show it in the
  // board's Material.
  BarrelDefinition def;
  def.FillMaterial = "EPOXY";
  def.Barrels.push_back({0, "COPPER", 0.001f, 0.002f});
  b.Barrels().push_back(def);
}

// ---- The board element ----

TEST_F(BoardsTest, EmptyBoardWritesOnlyTheAlwaysPresentElements) {
  // A default board is written in the reference form. Zero, empty or true values still appear for
  // the first list of elements, while those of the second list are left out until they hold
  // something.
  CircuitBoard board;
  const std::string text = WriteBoard(board, false);
  for (const char* present : {"<Name></Name>", "<Number></Number>", "<InstanceName></InstanceName>",
                              "<ID>0</ID>", "<Offset>X0Y0Z0</Offset>", "<Rotation>X0Y0Z0</Rotation>",
                              "<Units>0</Units>", "<Visible>True</Visible>", "<XMLPath></XMLPath>"})
    EXPECT_NE(text.find(present), std::string::npos) << present;
  // These are searched for without their closing part, and partly without brackets, so an opening
  // or a closing tag alone would also be noticed. The search is case sensitive: the outline is
  // looked for in capitals because the writer spells it that way.
  for (const char* absent :
       {"<Tag>", "CurrentVersion", "<Revision>", "CADType", "CADVersion", "CADAuthor", "<Schematic>",
        "<DATUM>", "<CadOrigin>", "<Thickness>", "<Material>", "<Versions>", "<Parameters>", "OUTLINE"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST_F(BoardsTest, BoardElementRoundTripsByteIdentical) {
  CircuitBoard board;
  FillBoard(board);
  // The first text is the reference for the whole test. The single checks below say which field
  // went wrong; the byte comparison at the end also covers what has no check of its own.
  const std::string first = WriteBoard(board);
  auto back = ReadBoard(first);
  EXPECT_EQ(back->Name(), "MAIN");
  EXPECT_EQ(back->Material(), "FR4");  // not the barrel's material
  EXPECT_EQ(back->Version(0), "Lite");
  // Three names are written, BASE, NoRF and Lite, but the count leaves out BASE at entry 0.
  // Version(1) is therefore NoRF, while Version(0) asks for the current name.
  EXPECT_EQ(back->VersionCount(), 2);
  EXPECT_EQ(back->Version(1), "NoRF");
  EXPECT_EQ(back->Parameters(2), "second");
  EXPECT_EQ(back->CADSource(qviCADSourceProperty::qvCSPAuthor), "someone");
  EXPECT_FLOAT_EQ(back->YDatum(), -2.25f);
  // Entry 0 of the barrel table is a placeholder, so the one definition that was written is found
  // at index 1 and the size is 2. Inside a definition the barrels count from 0.
  ASSERT_EQ(back->Barrels().size(), 2u);
  EXPECT_EQ(back->Barrels()[1].Barrels.at(0).Material, "COPPER");
  EXPECT_EQ(WriteBoard(*back), first);
}

TEST_F(BoardsTest, BarrelsBlockLinesNeverLandInTheBoardFields) {
  const std::string text =
      "<Name>B</Name>\r\n<Barrels>\r\n<BarrelDef>\r\n<FillMaterial>F</FillMaterial>\r\n<Barrel>\r\n"
      "<Material>GOLD</Material>\r\n<MaxThickness>2</MaxThickness>\r\n<MinThickness>1</MinThickness>\r\n"
      "<Type>1</Type>\r\n</Barrel>\r\n</BarrelDef>\r\n</Barrels>\r\n</CircuitBoard>\r\n";
  CircuitBoard board;
  // This text has no "<CircuitBoard>" line, so it goes to the reader as it is. ReadBoard would cut
  // off the first line and lose the name.
  platform::MemoryTextReader in(text);
  psReadCircuitBoardXML(board, in, nullptr, 0, 0, false);
  // The board's own material has to stay empty although a "<Material>" line with GOLD went by
  // inside the barrel. The two checks after it show that the values did arrive in the barrel
  // table, at definition 1.
  EXPECT_EQ(board.Material(), "");
  EXPECT_EQ(board.pfBarrelType(1), 1);
  EXPECT_FLOAT_EQ(board.Barrels()[1].Barrels[0].MaxThickness, 2.0f);
}

TEST_F(BoardsTest, ReaderKeepsIdAndKeyAndIgnoresInstanceLine) {
  CircuitBoard board;
  // ID, key and instance belong to the collection that holds the board, so they are set before the
  // read to values that differ from those in the text. If the reader took over the lines, 7, K7
  // and 4 would turn into 3, OTHER and 9.
  board.psSetID(7);
  board.psSetKey("K7");
  board.psSetInstance(4);
  platform::MemoryTextReader in(
      "<ID>3</ID>\r\n<Key>OTHER</Key>\r\n<Instance>9</Instance>\r\n<InstanceName>X</InstanceName>\r\n"
      "<UNITS>3</UNITS>\r\n</CircuitBoard>\r\n");
  psReadCircuitBoardXML(board, in, nullptr, 0, 0, false);
  EXPECT_EQ(board.ID(), 7);
  EXPECT_EQ(board.Key(), "K7");
  EXPECT_EQ(board.Instance(), 4);
  // The instance name is taken from the text, unlike the instance number. "X" is not a number, so
  // the number stays 4.
  EXPECT_EQ(board.InstanceName(), "X");
  // The writer spells this tag "Units"; the capitals in the text show that the reader matches tags
  // without regard to case.
  EXPECT_EQ(board.pfUnits(), 3);
  EXPECT_TRUE(board.pfReady());
}

TEST_F(BoardsTest, DamagedElementsFailWithSourceCircuitBoard) {
  struct Case {
    const char* text;
    int32_t number;
  };
  // One case for each way to fail: no end tag, a datum with one value where two are needed, two
  // keepout keys that differ only in case and so collide, and a shape entry that is not numeric.
  // The number tells them apart; the source is the same for the four.
  const Case cases[] = {
      {"<Name>B</Name>\r\n", platform::err::kInputPastEndOfFile},
      {"<DATUM>1.5</DATUM>\r\n</CircuitBoard>\r\n", platform::err::kSubscriptOutOfRange},
      {"<Keepout>\r\n<Key>A</Key>\r\n</Keepout>\r\n<Keepout>\r\n<Key>a</Key>\r\n</Keepout>\r\n</"
       "CircuitBoard>\r\n",
       platform::err::kDuplicateKey},
      {"<PRIMITIVES1>\r\n<Prim>x|y</Prim>\r\n</PRIMITIVES1>\r\n</CircuitBoard>\r\n",
       loaderr::kErrorParsingXml},
  };
  for (const auto& c : cases) {
    // A new board for each case keeps what a failed read left behind, such as the first keepout,
    // from influencing the next one.
    CircuitBoard board;
    platform::MemoryTextReader in(c.text);
    try {
      psReadCircuitBoardXML(board, in, nullptr, 0, 0, false);
      // Without this line a text that is read without an error would pass the test silently, since
      // the checks sit in the catch block.
      ADD_FAILURE() << c.text;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), c.number) << c.text;
      EXPECT_EQ(e.Source(), "CircuitBoard");
    }
  }
}

TEST_F(BoardsTest, ProgressIsCappedAndSaveProgressAbove100ReadsAs95) {
  CircuitBoard board;
  std::vector<float> load, save;
  board.Events().LoadProgress = [&](float p) { load.push_back(p); };
  board.Events().SaveProgress = [&](float p) { save.push_back(p); };
  // The first 60 is reported as it is, the second would make 120 and is reported as 100. The last
  // 5 changes nothing any more, so no third event comes.
  board.psAddLoadProgress(60);
  board.psAddLoadProgress(60);
  board.psAddLoadProgress(5);
  EXPECT_EQ(load, (std::vector<float>{60, 100}));
  // Of the four calls two raise an event: 150 is reported as 95 and the first 100 as 100. The
  // starting 5 raises none, and neither does the repeated 100.
  board.psSetSaveProgress(5);
  board.psSetSaveProgress(150);
  board.psSetSaveProgress(100);
  board.psSetSaveProgress(100);
  EXPECT_EQ(save, (std::vector<float>{95, 100}));
}

// Every line of the board element in its order, with the caller's indent on every line but the
// parent version, and CR LF line ends.
TEST_F(BoardsTest, WriterLinesAndTheirOrder) {
  // The parent version is kept by the System and not by the board, yet it appears in the board's
  // element. Its line is the one without the caller's tab in the expected text.
  system_->SetParentVersion("PV9");
  CircuitBoard board;
  // The CAD origin and the rotations come from a read element (the rotation is not applied to
  // an element that is not a reference).
  platform::MemoryTextReader in(
      "<CadOrigin>0.5|0</CadOrigin>\r\n<Rotation>X180Y0Z90</Rotation>\r\n</CircuitBoard>\r\n");
  psReadCircuitBoardXML(board, in, nullptr, 0, 0, false);
  board.psSetKey("K1");
  board.psSetID(5);
  // Setting the instance number also sets the instance name, which is why the expected text has 3
  // as "<InstanceName>" although no name is set here.
  board.psSetInstance(3);
  board.SetName("N1");
  board.SetNumber("No");
  board.SetTag("T");
  board.SetRevision("R2");
  board.SetCADSource(qviCADSourceProperty::qvCSPType, "CT");
  board.SetCADSource(qviCADSourceProperty::qvCSPVersion, "CV");
  board.SetCADSource(qviCADSourceProperty::qvCSPAuthor, "CA");
  board.SetSchematic("S");
  board.SetVisible(false);
  // Offsets are written as one line of three axes without trailing zeros: 1.5, -2 and an untouched
  // third axis give X1.5Y-2Z0.
  board.SetOffset(1, 1.5f);
  board.SetOffset(2, -2.0f);
  // One of the two datum values is enough for the "<DATUM>" line to be written; the other one then
  // appears as 0, giving 0.25|0. The CAD origin read above follows the same pattern with 0.5|0.
  board.SetXDatum(0.25f);
  board.SetThickness(0.062f);
  board.SetMaterial("FR4");
  board.psSetUnits(1);
  board.SetVersion(0, "NoRF");
  board.SetVersion(0, "Lite");
  board.SetParameters(0, "first");
  // An empty parameter leaves no line behind: the expected text goes from "first" straight to
  // "third".
  board.SetParameters(0, "");
  board.SetParameters(0, "third");
  // Called for their effect, not their result. Asking for the outline creates it, and asking for
  // the test connections creates that collection, so both elements are written, the second one
  // empty. pfOutlineShape, used below, looks without creating.
  board.Outline();
  board.TestConnections();
  board.SetPath("boards\\b1.qxb");

  // The version lines and the outline's points come from the library's own writers, so this test
  // pins down where they stand and how they are indented, and need not change when the version or
  // the shape format does.
  platform::MemoryTextWriter version, outline;
  gsWriteVersionXML(version, "\t");
  psWriteClosedShapeXML(*board.pfOutlineShape(), outline, "\t");
  const std::string expected =
      "\t<CircuitBoard>\r\n\t<Key>K1</Key>\r\n" + version.Text() +
      "<ParentVersion>PV9</ParentVersion>\r\n"
      "\t<Name>N1</Name>\r\n\t<Number>No</Number>\r\n\t<InstanceName>3</InstanceName>\r\n\t<ID>5</ID>\r\n"
      "\t<Tag>T</Tag>\r\n\t<CurrentVersion>Lite</CurrentVersion>\r\n\t<Revision>R2</Revision>\r\n"
      "\t<CADType>CT</CADType>\r\n\t<CADVersion>CV</CADVersion>\r\n\t<CADAuthor>CA</CADAuthor>\r\n"
      "\t<Schematic>S</Schematic>\r\n\t<Visible>False</Visible>\r\n\t<Offset>X1.5Y-2Z0</Offset>\r\n"
      "\t<Rotation>X180Y0Z90</Rotation>\r\n\t<DATUM>0.25|0</DATUM>\r\n\t<CadOrigin>0.5|0</CadOrigin>\r\n"
      "\t<Thickness>0.062</Thickness>\r\n\t<Material>FR4</Material>\r\n\t<Units>1</Units>\r\n"
      "\t<Versions>\r\n\t<Version>BASE</Version>\r\n\t<Version>NoRF</Version>\r\n\t<Version>Lite</"
      "Version>\r\n"
      "\t</Versions>\r\n\t<Parameters>first</Parameters>\r\n\t<Parameters>third</Parameters>\r\n"
      "\t<OUTLINE>\r\n" +
      outline.Text() +
      "\t</OUTLINE>\r\n\t<TestConnections>\r\n\t</TestConnections>\r\n"
      "\t<XMLPath>boards\\b1.qxb</XMLPath>\r\n\t</CircuitBoard>\r\n";
  platform::MemoryTextWriter out;
  // Written in the reference form with a path set. The path is the last line before the end tag,
  // and its backslash comes out unchanged.
  psWriteCircuitBoardXML(board, out, "\t", "", false, true, false);
  EXPECT_EQ(out.Text(), expected);
}

// ---- Board files ----

// A release (a cancelled load or compile) ends the compile under way and tells the views, on the
// board and on the System, that the board's picture and its layers changed.
TEST_F(BoardsTest, ReleasingABoardEndsACompileAndAnnouncesItsPictureAndLayers) {
  auto board = std::make_shared<CircuitBoard>();
  // The layer is there so that a count of 0 after the release means something.
  board->Layers()->Add("TOP", qviLayerTypes::qvLTConductor, "Top");
  std::vector<ModelChange> onBoard, onSystem;
  // Declared after the two vectors that the handlers write to, so it goes out of scope before
  // them.
  platform::ConnectionList links;
  links.Add(board->Signals().Changed.Connect([&](ModelChange what) { onBoard.push_back(what); }));
  links.Add(system_->Signals().Changed.Connect([&](CircuitBoard* b, ModelChange what) {
    // The System's signal also names the board, so the handler keeps the changes of this board and
    // passes over those of others. The board's own signal needs no such test.
    if (b == board.get()) onSystem.push_back(what);
  }));
  // Pretends that a compile is running. The flag is shared model state and not a member of the
  // board, so the release has to reset it there.
  ModelRootState().compiling = true;
  board->psReleaseBoardChildren();
  EXPECT_TRUE(board->pfReleased());
  EXPECT_FALSE(ModelRootState().compiling);
  EXPECT_EQ(board->Layers()->Count(), 0);
  // The comparison is exact: the picture first, then the layers, each announced once, and the same
  // sequence on the board and on the System.
  const std::vector<ModelChange> expected{ModelChange::Drawing, ModelChange::Layers};
  EXPECT_EQ(onBoard, expected);
  EXPECT_EQ(onSystem, expected);
}

TEST_F(BoardsTest, SaveWritesIdOneKeepsIdAndSetsInstance) {
  CircuitBoard board;
  FillBoard(board);
  // An ID other than 1 makes the difference visible: Save puts 1 into the file but gives the board
  // its 12 back afterwards. The instance, in contrast, stays at the 1 that Save sets.
  board.psSetID(12);
  const std::string path = PathOf("b.qxb");
  board.Save(path);
  EXPECT_EQ(board.ID(), 12);
  EXPECT_EQ(board.Instance(), 1);
  const std::string text = platform::ReadWholeFile(path);
  EXPECT_NE(text.find("<ID>1</ID>"), std::string::npos);
  // The outcome is also left in the library's shared state, outside the board.
  EXPECT_EQ(State().saveStatus, qviFileStatus::qvFSDone);
}

TEST_F(BoardsTest, FailedSaveKeepsThePreviousFile) {
  const std::string path = PathOf("keep.qxb");
  // Gives the target known content. If Save wrote straight into the target, this text would be
  // damaged by the time the failure comes.
  platform::WriteWholeFile(path, "previous");
  CircuitBoard board;
  // Throws from inside Save when the progress reaches 20, which stands in for a disk that fills up
  // in the middle of the work. Save does not pass this error on as it is but reports its own
  // number, checked below.
  board.Events().SaveProgress = [](float p) {
    if (p == 20) throw platform::Error(platform::err::kDiskFull, "test");
  };
  try {
    board.Save(path);
    ADD_FAILURE();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), loaderr::kErrorSavingBoard);
    EXPECT_EQ(e.Source(), "CircuitBoard");
  }
  EXPECT_EQ(platform::ReadWholeFile(path), "previous");
  // Save changes the ID to 1 while it writes; the 0 shows that the old ID is put back on the
  // failing path too.
  EXPECT_EQ(board.ID(), 0);
  // SaveAs traps the failure; an unknown format does nothing.
  EXPECT_NO_THROW(board.SaveAs(path, qvSaveCircuitBoardAs::qvSCBAsQuorvexXML));
  // The cast makes a format value that SaveAs does not know. The file check after it covers both
  // calls: neither the trapped failure nor the unknown format touched the previous content.
  EXPECT_NO_THROW(board.SaveAs(path, static_cast<qvSaveCircuitBoardAs>(9)));
  EXPECT_EQ(platform::ReadWholeFile(path), "previous");
}

TEST_F(BoardsTest, ReferencedBoardFileLoadsAndTakesTheReferencingPlacement) {
  CircuitBoard source;
  FillBoard(source);
  source.psSetExtents(0, 0, 2, 1);
  const std::string path = PathOf("ref.qxb");
  source.Save(path);

  CircuitBoards boards;
  // The element holds nothing but an offset and a path, so name, shapes and the rest must come
  // from the file. The file in turn has an offset line of its own, X0Y0Z0, since an offset is
  // written even when it is zero.
  const std::string text = "<CircuitBoards>\r\n<CircuitBoard>\r\n<Offset>X3Y4Z0</Offset>\r\n<XMLPath>" +
                           path + "</XMLPath>\r\n</CircuitBoard>\r\n</CircuitBoards>\r\n";
  ReadBoards(boards, text);
  ASSERT_EQ(boards.Count(), 1);
  auto board = boards.Item(1);
  EXPECT_TRUE(board->pfLoadedFromReference());
  EXPECT_EQ(board->Name(), "MAIN");
  EXPECT_EQ(board->Path(), path);
  EXPECT_FLOAT_EQ(board->Offset(1), 3.0f);  // the file's own offset line is ignored
  // The placement is recorded as a move too: an offset of 3 and 4 on a referenced board leaves the
  // accumulated move at the same 3 and 4.
  EXPECT_FLOAT_EQ(board->pfAccumulatedMoveX(), 3.0f);
  EXPECT_FLOAT_EQ(board->pfAccumulatedMoveY(), 4.0f);
  EXPECT_EQ(board->Primitives1().size(), source.Primitives1().size());
}

TEST_F(BoardsTest, MissingBoardFileRaisesPathEventsAndFollowsTheLoadAction) {
  struct Case {
    qviLoadAction action;
    int32_t expectedError;  // 0: no error; -1: the user's cancel
    bool boardKept;
  };
  // Cancel and none abandon the read and leave no board; skip and continue finish it and keep the
  // board. The difference between skip and continue is in what follows the reference, checked at
  // the end through the tag.
  const Case cases[] = {
      {qviLoadAction::qvLACancel, -1, false},
      {qviLoadAction::qvLASkip, 0, true},
      {qviLoadAction::qvLAContinue, 0, true},
      {qviLoadAction::qvLANone, loaderr::kBoardFileNotFound, false},
  };
  // Neither the folder "nowhere" nor the file exists, and the collection is read without a
  // product, so no other place is offered for the search and the found event does not come.
  const std::string missing = PathOf("nowhere/missing.qxb");
  const std::string text = "<CircuitBoards>\r\n<CircuitBoard>\r\n<Name>R</Name>\r\n<XMLPath>" + missing +
                           "</XMLPath>\r\n<Tag>after</Tag>\r\n</CircuitBoard>\r\n</CircuitBoards>\r\n";
  for (const auto& c : cases) {
    std::vector<std::string> events;
    // Both handlers are set again in each round because they capture the round's own event list
    // and, for the second one, its case.
    system_->Events().CircuitBoardPathNotFound = [&](CircuitBoard&, const std::string& p) {
      events.push_back("notfound:" + p);
    };
    system_->Events().InvalidCircuitBoardFile = [&](CircuitBoard& b, const std::string& p) {
      events.push_back("invalid:" + p);
      // The handler answers through the board it is given: the reader looks at this action after
      // the event and decides by it how to go on.
      b.SetLoadAction(c.action);
    };
    CircuitBoards boards;
    try {
      ReadBoards(boards, text);
      // Reached when the read raised nothing, so any case that expects an error or a cancel fails
      // here instead of passing unnoticed.
      EXPECT_EQ(c.expectedError, 0) << static_cast<int>(c.action);
    } catch (const platform::Cancelled&) {
      EXPECT_EQ(c.expectedError, -1);
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), c.expectedError);
      // This error carries the collection as its source, unlike a damaged board element, and its
      // description names the line that was being read.
      if (c.expectedError == loaderr::kBoardFileNotFound) {
        EXPECT_EQ(e.Source(), "CircuitBoards");
        EXPECT_NE(e.Description().find("CircuitBoards, Line: <CircuitBoard>"), std::string::npos);
      }
    }
    // The same two events in the same order whatever the handler answers: first that the path is
    // not there, then that the file is not valid. The action only matters after both.
    EXPECT_EQ(events, (std::vector<std::string>{"notfound:" + missing, "invalid:" + missing}));
    ASSERT_EQ(boards.Count(), c.boardKept ? 1 : 0);
    if (c.boardKept) {
      auto board = boards.Item(1);
      // The path that could not be found stays on the kept board, so saving again does not lose
      // the reference.
      EXPECT_EQ(board->Path(), missing);
      // Skip ends the element at the reference; continue reads on.
      EXPECT_EQ(board->Tag(), c.action == qviLoadAction::qvLAContinue ? "after" : "");
    }
  }
}

TEST_F(BoardsTest, PathNotFoundHandlerMayCorrectThePath) {
  CircuitBoard source;
  source.SetName("FIXED");
  const std::string good = PathOf("good.qxb");
  source.Save(good);
  // Setting the path on the board inside the event is the answer the reader waits for. It then
  // loads from the new path, and the name in that file shows that it did.
  system_->Events().CircuitBoardPathNotFound = [&](CircuitBoard& b, const std::string&) { b.SetPath(good); };
  CircuitBoards boards;
  ReadBoards(boards, "<CircuitBoards>\r\n<CircuitBoard>\r\n<XMLPath>" + PathOf("bad.qxb") +
                         "</XMLPath>\r\n</CircuitBoard>\r\n</CircuitBoards>\r\n");
  ASSERT_EQ(boards.Count(), 1);
  EXPECT_EQ(boards.Item(1)->Name(), "FIXED");
}

// The stored path of a referenced board file, as written on either platform: absolute paths load
// as they are; a path that is not there is looked for beside the product's file, and the path
// found becomes the board's path. The reference is written back as it was read.
TEST_F(BoardsTest, BoardFilePathsAbsoluteRelativeAndWithEitherSeparator) {
  // Turns a path of this platform into one as the other platform would store it, so the cases work
  // wherever the test runs.
  auto backslashed = [](std::string p) {
    std::replace(p.begin(), p.end(), '/', '\\');
    return p;
  };
  // Save creates files but is not relied on to create folders, so the one subfolder used by the
  // cases is made here.
  fs::create_directories(PathOf("sub"));
  struct Case {
    std::string file;    // where the board file lies
    std::string stored;  // the "<XMLPath>" value
    bool searched;       // the path events are raised
    std::string tag = "XMLPath";
  };
  // Absolute paths load directly with either separator. Relative ones are searched for beside the
  // product's file. For "C:\old\proj\f.qxb" the folder part no longer fits, and the file is found
  // by its name alone beside the product.
  const Case cases[] = {
      {PathOf("a.qxb"), PathOf("a.qxb"), false},
      {PathOf("b.qxb"), backslashed(PathOf("b.qxb")), false},
      {PathOf("c.qxb"), "c.qxb", true},
      {PathOf("sub/d.qxb"), "sub\\d.qxb", true},
      {PathOf("sub/e.qxb"), "sub/e.qxb", true},
      {PathOf("f.qxb"), "C:\\old\\proj\\f.qxb", true},
      {PathOf("g.qxb"), PathOf("g.qxb"), false, "path"},  // the older tag, in any case
  };
  auto product = system_->Products().Add("P");
  // The product file itself is not written; its path only supplies the folder in which the search
  // starts.
  product->SetPath(PathOf("sys.qxp"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    CircuitBoard source;
    // The stored path becomes part of the board's name, so the name after loading proves which
    // file was read. The element itself says "R", which the file's name has to replace.
    source.SetName("FROM " + c.stored);
    source.Save(c.file);
    std::vector<std::string> events;
    system_->Events().CircuitBoardPathNotFound = [&](CircuitBoard&, const std::string& p) {
      events.push_back("notfound:" + p);
    };
    system_->Events().FoundRelativeCircuitBoardPath = [&](CircuitBoard&, const std::string& p) {
      events.push_back("found:" + p);
    };
    system_->Events().InvalidCircuitBoardFile = [&](CircuitBoard&, const std::string& p) {
      events.push_back("invalid:" + p);
    };
    const std::string element = "<CircuitBoard>\r\n<Name>R</Name>\r\n<" + c.tag + ">" + c.stored + "</" +
                                c.tag + ">\r\n</CircuitBoard>\r\n";
    CircuitBoards boards;
    // The collection gets the product as its container and the reader gets it as an argument; the
    // search beside the product's file needs to know that product.
    boards.psSetContainer(product.get());
    ReadBoards(boards, "<CircuitBoards>\r\n" + element + "</CircuitBoards>\r\n", product.get());
    ASSERT_EQ(boards.Count(), 1) << c.stored;
    auto board = boards.Item(1);
    EXPECT_EQ(board->Name(), "FROM " + c.stored);
    EXPECT_TRUE(board->pfLoadedFromReference()) << c.stored;
    // Compared as files and not as text, because the board may keep backslashes. NativePath first
    // turns them into something the file system understands.
    EXPECT_TRUE(fs::equivalent(NativePath(board->Path()), c.file)) << board->Path();
    if (c.searched) {
      // The first event carries the path as it was stored, the second the path that was found,
      // which is also the one the board ends up with.
      EXPECT_EQ(events, (std::vector<std::string>{"notfound:" + c.stored, "found:" + board->Path()}));
    } else {
      EXPECT_TRUE(events.empty()) << c.stored;
      EXPECT_EQ(board->Path(), c.stored);
      // Written as a reference again, the path is the one read, separators and all.
      EXPECT_NE(WriteBoard(*board, false).find("<XMLPath>" + c.stored + "</XMLPath>\r\n"), std::string::npos);
    }
  }
}

// A referenced board is turned over by the referencing element's X and Y rotations: a half turn
// flips it (the datum is mirrored and a top-only layer and a top part go to the bottom), other
// values leave it as it is; a turn about X and one about Y together bring the sides back.
TEST_F(BoardsTest, ReferencedBoardIsTurnedOverOnlyByHalfTurns) {
  CircuitBoard source;
  source.SetXDatum(1);
  source.SetYDatum(2);
  // A silkscreen seen from the top only and a part on the top side: both have one definite side,
  // so a turned board shows it by swapping them.
  auto silk = source.Layers()->Add("SILK", qviLayerTypes::qvLTSilkScreen, "Top");
  silk->SetViewTop(true);
  silk->SetViewBottom(false);
  source.Parts()->Add("U1", qviSides::qvTop, 5, 5, 2, 1);
  const std::string path = PathOf("turned.qxb");
  source.Save(path);
  struct Case {
    const char* rotation;
    float datumX, datumY;
    bool onBottom;
  };
  // With a datum of (1, 2), a half turn about X negates y and gives (1, -2), one about Y negates x
  // and gives (-1, 2). Both together give (-1, -2) with the sides back on top. The 90 and the 45
  // have no effect, and small axis letters are read as well.
  const Case cases[] = {
      {"X0Y0Z0", 1, 2, false},     {"X180Y0Z0", 1, -2, true},   {"X0Y180Z0", -1, 2, true},
      {"x90y180z0", -1, 2, true},  {"X180Y45Z0", 1, -2, true},  {"X180Y180Z0", -1, -2, false},
  };
  for (const auto& c : cases) {
    CircuitBoards boards;
    ReadBoards(boards, std::string("<CircuitBoards>\r\n<CircuitBoard>\r\n<Rotation>") + c.rotation +
                           "</Rotation>\r\n<XMLPath>" + path +
                           "</XMLPath>\r\n</CircuitBoard>\r\n</CircuitBoards>\r\n");
    ASSERT_EQ(boards.Count(), 1);
    auto board = boards.Item(1);
    EXPECT_FLOAT_EQ(board->XDatum(), c.datumX) << c.rotation;
    EXPECT_FLOAT_EQ(board->YDatum(), c.datumY) << c.rotation;
    std::shared_ptr<Layer> layer;
    for (const auto& l : *board->Layers())
      if (l->Name() == "SILK") layer = l;
    // Stops here if the layer did not survive the load, since the checks below dereference it.
    ASSERT_TRUE(layer) << c.rotation;
    EXPECT_EQ(layer->ViewTop(), !c.onBottom) << c.rotation;
    EXPECT_EQ(layer->ViewBottom(), c.onBottom) << c.rotation;
    auto part = board->Parts()->Item("U1");
    ASSERT_TRUE(part) << c.rotation;
    EXPECT_EQ(part->Side(), c.onBottom ? qviSides::qvBottom : qviSides::qvTop) << c.rotation;
  }
}

// A board kept inline whose element gives an offset: its layers saved to side files come back
// where they were, save after save (the offset was never a move of the records).
TEST_F(BoardsTest, InlineBoardWithAnOffsetKeepsItsSideFileRecordsInPlace) {
  auto source = std::make_shared<CircuitBoard>();
  source->SetPath(PathOf("inline.qxp"));
  // The offset is set as a value and moves nothing. If a save or a load took it for a move, the
  // trace at x = 7 would come back shifted by 5, and by another 5 in the second round.
  source->SetOffset(1, 5.0f);
  auto top = source->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  top->AddTrace(7, 1, 8, 1, 0.01f, 0);
  auto board = source;
  for (int round = 1; round <= 2; ++round) {
    platform::MemoryTextWriter out;
    // Unlike WriteBoard this call names the file being written and passes false for the flag after
    // wholeBoard, so the layers go to side files. The check for "<LayerPath>" makes sure the test
    // really takes that way.
    psWriteCircuitBoardXML(*board, out, "", PathOf("inline.qxp"), true, false, false);
    ASSERT_NE(out.Text().find("<LayerPath>"), std::string::npos);
    ASSERT_NE(out.Text().find("<Offset>X5Y0Z0</Offset>"), std::string::npos);
    // The board just read becomes the one to be saved in the next round, so a shift that builds up
    // from save to save would show in round 2.
    board = ReadBoard(out.Text());
    ASSERT_FLOAT_EQ(board->OffsetX(), 5.0f);
    bool found = false;
    // Looks through the lines of every layer for the end of the first stroke, at (7, 1), and does
    // not depend on the layer's key or place after the load.
    for (const auto& layer : *board->Layers())
      for (const LineRecord& r : layer->Lines()) found = found || (r.Pen == 2 && r.X == 7.0f && r.Y == 1.0f);
    EXPECT_TRUE(found) << "round " << round;
  }
}

TEST_F(BoardsTest, ReferencedBoardRoundTripsAndReSavesByteIdentical) {
  CircuitBoard source;
  FillBoard(source);
  const std::string path = PathOf("whole.qxb");
  source.Save(path);

  // The referencing element: the collection written with its boards as references.
  CircuitBoards refs;
  // The name alone is set on this board, and its path on the next line; anything more that the
  // loaded board has must come from the file.
  auto ref = refs.Add("MAIN");
  ref->SetPath(path);
  platform::MemoryTextWriter refText;
  // The first flag is false, so the boards are written as references. The check on the next line
  // makes sure that the path got into the text before it is read back.
  refs.psWriteCircuitBoardsXML(refText, "", "", false, true, 0, 0, 0);
  ASSERT_NE(refText.Text().find("<XMLPath>" + path + "</XMLPath>"), std::string::npos);

  CircuitBoards loaded;
  ReadBoards(loaded, refText.Text());
  ASSERT_EQ(loaded.Count(), 1);
  // The key is made from the name and the number, MAIN and 1, and a board loaded from a reference
  // is found under it like one that was added.
  auto board = loaded.Item("MAIN(1)");
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->pfLoadedFromReference());
  EXPECT_EQ(board->Material(), "FR4");
  EXPECT_FLOAT_EQ(board->Thickness(), 0.062f);
  EXPECT_EQ(board->Version(0), "Lite");
  EXPECT_EQ(board->Parameters(2), "second");
  EXPECT_EQ(board->CADSource(qviCADSourceProperty::qvCSPVersion), "1.4");
  EXPECT_EQ(board->Primitives1().size(), source.Primitives1().size());
  ASSERT_EQ(board->Barrels().size(), 2u);
  // Read again into the same board (a product loaded again without overwrite), the barrel table
  // holds the file's definitions once.
  {
    platform::MemoryTextWriter text;
    psWriteCircuitBoardXML(*board, text, "", "", true, true, false);
    // Cuts off the opening tag, as ReadBoard does, but reads into the existing board. That is the
    // point here: appending to the barrel table instead of refilling it would give a size of 3.
    platform::MemoryTextReader in(text.Text().substr(text.Text().find('\n') + 1));
    psReadCircuitBoardXML(*board, in, nullptr, 0, 0, false);
    ASSERT_EQ(board->Barrels().size(), 2u);
    EXPECT_EQ(board->Barrels()[1].FillMaterial, "EPOXY");
  }

  // Written whole, read back and written again: the same bytes.
  const std::string first = WriteBoards(loaded);
  CircuitBoards again;
  ReadBoards(again, first);
  // The text written from the re-read collection has to match the one it was read from, which
  // covers the placement and the tables as well as the fields checked above.
  EXPECT_EQ(WriteBoards(again), first);
}

// The load actions seen from the system's Load: a cancel empties the model and reports no
// error, a skip and a continue keep the product and its board, none fails the load with 1005
// (the product being read when it failed is not stored).
TEST_F(BoardsTest, LoadActionsOfAMissingBoardFileDuringASystemLoad) {
  auto product = system_->Products().Add("P");
  product->CircuitBoards().Add("R");
  const std::string path = PathOf("sys.qxp");
  // A real system file is saved first and then edited, so that everything around the board element
  // is exactly what the loader expects.
  system_->Save(path);
  std::string text = platform::ReadWholeFile(path);
  const size_t open = text.find("<CircuitBoard>");
  const size_t close = text.find("</CircuitBoard>");
  ASSERT_NE(open, std::string::npos);
  ASSERT_NE(close, std::string::npos);
  const std::string missing = PathOf("gone.qxb");
  // Replaces from the opening tag up to, but not including, the closing tag, so the new text
  // brings its own opening tag and the old closing tag ends it. The line after the path matters
  // for skip and continue.
  text.replace(
      open, close - open,
      "<CircuitBoard>\r\n<Name>R</Name>\r\n<XMLPath>" + missing + "</XMLPath>\r\n<Tag>after</Tag>\r\n");
  platform::WriteWholeFile(path, text);

  struct Case {
    qviLoadAction action;
    bool raises;
    bool productKept;
    qviFileStatus status;
  };
  // Cancel is not an error but leaves no product and no finished status. None raises the error,
  // drops the product and ends with the status for errors. Skip and continue look the same from
  // here.
  const Case cases[] = {
      {qviLoadAction::qvLACancel, false, false, qviFileStatus::qvFSNone},
      {qviLoadAction::qvLASkip, false, true, qviFileStatus::qvFSDone},
      {qviLoadAction::qvLAContinue, false, true, qviFileStatus::qvFSDone},
      {qviLoadAction::qvLANone, true, false, qviFileStatus::qvFSDoneErrors},
  };
  for (const auto& c : cases) {
    // The status is shared state that outlasts a load. Without the reset, the cancel case, which
    // expects it untouched, would see the value of an earlier round.
    State().fileStatus = qviFileStatus::qvFSNone;
    int invalid = 0;
    system_->Events().InvalidCircuitBoardFile = [&](CircuitBoard& b, const std::string& p) {
      ++invalid;
      EXPECT_EQ(p, missing);
      b.SetLoadAction(c.action);
    };
    bool raised = false;
    try {
      system_->Load(path);
    } catch (const platform::Error& e) {
      raised = true;
      EXPECT_EQ(e.Number(), loaderr::kBoardFileNotFound);
    }
    const int action = static_cast<int>(c.action);
    EXPECT_EQ(raised, c.raises) << action;
    // The handler must be asked once per load. A second call would mean that the same reference
    // was tried again.
    EXPECT_EQ(invalid, 1) << action;
    EXPECT_EQ(State().fileStatus, c.status) << action;
    if (c.raises) {
      EXPECT_EQ(State().loadErrors.count, 1) << action;
    }
    EXPECT_EQ(system_->Products().Count() == 1, c.productKept) << action;
    if (c.productKept) {
      ASSERT_EQ(system_->Products().Item(1)->CircuitBoards().Count(), 1) << action;
      EXPECT_EQ(system_->Products().Item(1)->CircuitBoards().Item(1)->Path(), missing);
    }
  }
}

// ---- The collection ----

TEST_F(BoardsTest, AddGivesUniqueKeysIdsAndInstances) {
  CircuitBoards boards;
  auto a = boards.Add("MAIN");
  auto b = boards.Add("MAIN");
  // Names are compared without regard to case for the instance number, so "main" becomes the third
  // MAIN; its key keeps the spelling that was given, main(3).
  auto c = boards.Add("main");
  // A key that is asked for but already taken gets a count appended, here 1, which gives MAIN(1)1.
  // The ID goes on counting over the whole collection and is 4. A free key, as in the next call,
  // is used as it is.
  auto d = boards.Add("MAIN", "MAIN(1)");
  auto e = boards.Add("OTHER", "FREE");
  EXPECT_EQ(a->Key(), "MAIN(1)");
  EXPECT_EQ(a->ID(), 1);
  EXPECT_EQ(a->InstanceName(), "1");
  EXPECT_EQ(b->Key(), "MAIN(2)");
  EXPECT_EQ(b->Instance(), 2);
  EXPECT_EQ(c->Key(), "main(3)");
  EXPECT_EQ(c->Instance(), 3);
  EXPECT_EQ(d->Key(), "MAIN(1)1");
  EXPECT_EQ(d->ID(), 4);
  EXPECT_EQ(e->Key(), "FREE");
  EXPECT_EQ(boards.Item("main(1)"), a);
  EXPECT_EQ(boards.LastLoaded(), e);
  // Removing a key that is not there does nothing. Removing by index 1 takes out the first board,
  // so five boards become four, and the removed one is released although the test still holds it.
  boards.Remove("missing");
  boards.Remove(1);
  EXPECT_EQ(boards.Count(), 4);
  EXPECT_TRUE(a->pfReleased());
  // "GC" was not added above, yet this call hands out a board, marked by its tag.
  EXPECT_EQ(boards.Board("GC")->Tag(), "LoadingGenCAM");
}

// The free key after a taken one counts 1, 2, ... up to 32767; past that the count overflows.
TEST_F(BoardsTest, UniqueKeyCountsUpTo32767) {
  CircuitBoards boards;
  auto board = std::make_shared<CircuitBoard>();
  // One board object is stored under 32767 different keys, K and K1 to K32766, which fills the
  // range without building that many boards. Each key is still free when it is used, so the call
  // has to return it unchanged.
  for (int32_t n = 0; n < 32767; ++n) {
    board->psSetKey(n == 0 ? std::string("K") : "K" + std::to_string(n));
    ASSERT_EQ(boards.pfAddWithUniqueKey(board), board->Key());
  }
  EXPECT_EQ(boards.pfUniqueKey("K"), "K32767");
  board->psSetKey("K32767");
  ASSERT_EQ(boards.pfAddWithUniqueKey(board), "K32767");
  // With K to K32767 taken, the next count would be 32768, one more than a signed 16-bit number
  // holds. That is reported as an overflow and does not wrap around to a key in use.
  try {
    boards.pfUniqueKey("K");
    ADD_FAILURE() << "every count is taken";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kOverflow);
  }
}

TEST_F(BoardsTest, AddInstanceNumbersAndReusesStoredBoards) {
  CircuitBoards boards;
  auto pcb = boards.Add("PCB");
  boards.Add("PCB");
  // An empty instance name asks for the next number: two boards named PCB exist, so this one gets
  // 3, both as number and as name.
  auto third = boards.AddInstance(*pcb, "", "PCB(1).B");
  EXPECT_EQ(third->Name(), "PCB");
  EXPECT_EQ(third->Instance(), 3);
  EXPECT_EQ(third->InstanceName(), "3");
  EXPECT_EQ(third->Key(), "PCB(1).B");
  EXPECT_EQ(third->ID(), 3);
  // The key exists, so the stored board is returned and renumbered, not copied: the instance
  // becomes 7 as given. Its ID still moves on from 3 to 4, although the count of boards stays at
  // 3.
  auto again = boards.AddInstance(*pcb, "7", "PCB(1).B");
  EXPECT_EQ(again, third);
  EXPECT_EQ(again->Instance(), 7);
  EXPECT_EQ(again->ID(), 4);
  EXPECT_EQ(boards.Count(), 3);
}

TEST_F(BoardsTest, ReaderNumbersInstancesIdsAndKeysAndSorts) {
  const std::string text =
      "<CircuitBoards>\r\n<Name>a&pipe;b</Name>\r\n<Thickness>0.5</Thickness>\r\n<DATUM>1|2</DATUM>\r\n"
      "<CircuitBoard>\r\n<Name>P</Name>\r\n<InstanceName>10</InstanceName>\r\n<ID>5</ID>\r\n</"
      "CircuitBoard>\r\n"
      "<CircuitBoard>\r\n<Name>P</Name>\r\n<InstanceName>2</InstanceName>\r\n<ID>5</ID>\r\n</"
      "CircuitBoard>\r\n"
      "<CircuitBoard>\r\n<Name>P</Name>\r\n<InstanceName>2</InstanceName>\r\n</CircuitBoard>\r\n"
      "<CircuitBoard>\r\n<Name>Q</Name>\r\n<InstanceName>007</InstanceName>\r\n</CircuitBoard>\r\n"
      "</CircuitBoards>\r\n";
  CircuitBoards boards;
  // Reading numbers the boards as they come. The second P also claims ID 5 and gets 6. The third
  // claims instance 2, which P already has, and gets 11, one more than the highest, and key number
  // 7. For Q, 007 is read as the number 7.
  ReadBoards(boards, text);
  // The vertical bar separates fields in this format, so a bar in a name is stored as an entity
  // and turned back on reading.
  EXPECT_EQ(boards.Name(), "a|b");
  EXPECT_FLOAT_EQ(boards.Thickness(), 0.5f);
  EXPECT_FLOAT_EQ(boards.YDatum(), 2.0f);
  ASSERT_EQ(boards.Count(), 4);
  std::vector<std::string> order;
  for (const auto& b : boards) order.push_back(b->Key() + "/" + b->InstanceName());
  // Sorted by name and then by instance as a number: 2, 10, 11. Sorted as text, 10 would come
  // before 2.
  EXPECT_EQ(order, (std::vector<std::string>{"P(6)/2", "P(5)/10", "P(7)/11", "Q(8)/7"}));
}

// The board count of the element gives each board its share of the system's load progress; a
// count of 0 or none leaves the share as it was.
TEST_F(BoardsTest, BoardCountSetsTheLoadProgressShare) {
  struct Case {
    const char* count;
    float share;
  };
  // The share is 100 divided by the count: 4 gives 25 and 2.5 gives 40. Zero, an empty value and a
  // negative count must not be divided by.
  const Case cases[] = {{"4", 25}, {"2.5", 40}, {"0", 7}, {"", 7}, {"-3", 7}};
  for (const auto& c : cases) {
    // 7 is a value that none of the counts would produce, so a share that was left alone can be
    // told from one that was computed.
    system_->psSetBoardShare(7);
    CircuitBoards boards;
    ReadBoards(boards, std::string("<CircuitBoards>\r\n<CircuitBoardCount>") + c.count +
                           "</CircuitBoardCount>\r\n</CircuitBoards>\r\n");
    EXPECT_FLOAT_EQ(system_->pfBoardShare(), c.share) << c.count;
  }
}

TEST_F(BoardsTest, PanelWithTwoInstancesRoundTripsThroughTheSystemFile) {
  auto product = system_->Products().Add("PANEL");
  auto& boards = product->CircuitBoards();
  auto main = boards.Add("MAIN");
  FillBoard(*main);
  main->SetName("MAIN");
  auto second = boards.AddInstance(*main, "", "MAIN(1).2");
  second->psSetContainer(product.get());
  // Only the second instance gets an offset, which shows after loading that the two boards were
  // not mixed up or shared.
  second->SetOffset(1, 5.0f);
  const std::string path1 = PathOf("p1.qxp"), path2 = PathOf("p2.qxp");
  system_->Save(path1);
  system_->Load(path1);
  auto loaded = system_->Products().Item(1);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->CircuitBoards().Count(), 2);
  auto b1 = loaded->CircuitBoards().Item("MAIN(1)");
  auto b2 = loaded->CircuitBoards().Item("MAIN(1).2");
  ASSERT_TRUE(b1 && b2);
  EXPECT_EQ(b2->Name(), "MAIN");
  EXPECT_EQ(b2->InstanceName(), "2");
  EXPECT_FLOAT_EQ(b2->Offset(1), 5.0f);
  EXPECT_EQ(b1->Version(0), "Lite");
  system_->Save(path2);
  // The two files have different names, so equal bytes also show that a file does not contain its
  // own path.
  EXPECT_EQ(platform::ReadWholeFile(path1), platform::ReadWholeFile(path2));
}

TEST_F(BoardsTest, ExtentsQueryCreatesNoOutline) {
  CircuitBoards empty;
  // A collection without boards reports that it has no extents, and they stay at 0.
  EXPECT_FALSE(empty.pfUpdateBoardsExtents());
  EXPECT_EQ(empty.MaxX(), 0.0f);

  CircuitBoards boards;
  auto a = boards.Add("A");
  a->psSetExtents(1, 2, 3, 4);
  auto b = boards.Add("B");
  b->psSetExtents(-1, 5, 2, 9);
  // The result spans both boards: x from -1 to 3 and y from 2 to 9. Asking a board for its outline
  // would create one, so the checks after this look for a trace of it on the board and in its
  // text.
  EXPECT_TRUE(boards.pfUpdateBoardsExtents());
  EXPECT_EQ(a->pfOutlineShape(), nullptr);
  EXPECT_EQ(WriteBoard(*a).find("OUTLINE"), std::string::npos);
  EXPECT_FLOAT_EQ(boards.MinX(), -1.0f);
  EXPECT_FLOAT_EQ(boards.MaxY(), 9.0f);
  // Extents of four zeros count as empty when they are widened. Taken as a point at the origin,
  // they would keep minY at 0; the 2 shows that they were replaced.
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  boards.psWidenExtents(minX, minY, maxX, maxY);
  EXPECT_FLOAT_EQ(minX, -1.0f);
  EXPECT_FLOAT_EQ(minY, 2.0f);
}

TEST_F(BoardsTest, RotationAndOffsetOfTheCollection) {
  CircuitBoards boards;
  auto a = boards.Add("A");
  a->psSetExtents(1, 2, 3, 4);
  // Negative angles are brought into range, so -90 is stored as 270. The corners (1, 2) and (3, 4)
  // go to (2, -1) and (4, -3), hence the minimum of (2, -3).
  boards.SetRotation(-90, 3);
  EXPECT_EQ(boards.Rotation(), 270);
  EXPECT_FLOAT_EQ(a->MinX(), 2.0f);  // three quarter turns: (x, y) -> (y, -x)
  EXPECT_FLOAT_EQ(a->MinY(), -3.0f);
  boards.SetRotation(45, 3);
  EXPECT_EQ(boards.Rotation(3), 45);
  // Here the value comes first and the axis second, the other way round from the board's
  // SetOffset. Axis 4 does not exist: setting it is ignored and reading it gives 0.
  boards.SetOffset(2.0f, 4);
  EXPECT_EQ(boards.Offset(4), 0.0f);
  boards.SetOffset(2.0f);
  EXPECT_EQ(boards.Offset(), 2.0f);
}

// ---- Plain members and view ----

TEST_F(BoardsTest, InstanceNameOffsetAndView) {
  CircuitBoard board;
  EXPECT_EQ(board.InstanceName(), "");
  // A name that is not a number leaves the instance number at 0, while "12" also sets it to 12.
  board.SetInstanceName("abc");
  EXPECT_EQ(board.Instance(), 0);
  board.SetInstanceName("12");
  EXPECT_EQ(board.Instance(), 12);
  // Without an argument, Offset returns the third axis. An axis that does not exist reads as 0.
  board.SetOffset(3, 7.0f);
  EXPECT_EQ(board.Offset(), 7.0f);
  EXPECT_EQ(board.Offset(9), 0.0f);
  // The view decides several drawing switches at once: the wire frame view still draws parts but
  // not their detail, and the pad view draws pads without layer detail.
  board.SetView(qviCircuitBoardView::qvDrawWireFrame);
  EXPECT_FALSE(board.pfDrawPartDetail());
  EXPECT_TRUE(board.pfDrawParts());
  board.SetView(qviCircuitBoardView::qvDrawPads);
  EXPECT_TRUE(board.pfDrawPads());
  EXPECT_FALSE(board.pfDrawLayerDetail());
}

TEST_F(BoardsTest, NewBoardColoursComeFromTheDefaultColourTable) {
  const auto& table = RenderingState().highlightColors;
  // Entry 4 is read right below, so a shorter table has to stop the test here. The check that the
  // entry is not 0 keeps the comparison from passing with two unset colours.
  ASSERT_GT(table.size(), 4u);  // filled when the System was created
  ASSERT_NE(table[4].Screen, 0);
  CircuitBoard board;
  EXPECT_EQ(board.pfBoardColor(0), table[4].Screen);
  EXPECT_EQ(board.pfBoardColor(1), table[4].Screen);
  EXPECT_EQ(board.pfBoardColor(2), 9408399);
  EXPECT_EQ(board.pfBoardColor(3), 9408399);
  // Colours have the indexes 0 to 3. Setting one outside that range is ignored on both sides, and
  // reading index 4 gives 0, not the 1 just passed in.
  board.psSetBoardColor(4, 1);
  board.psSetBoardColor(-1, 1);
  EXPECT_EQ(board.pfBoardColor(4), 0);
}

// ---- Shape tables ----

class BoardShapesTest : public BoardsTest {
 protected:
  // Appends straight to the table without looking for an equal entry, so a test controls exactly
  // what is stored. The returned code is the table's base plus the index; on a new board the first
  // entry gets index 1, because entry 0 is already there.
  int32_t AddP1(int32_t kind, float d1, float d2, float d3 = 0) {
    Primitive1Entry e;
    e.Kind = kind;
    e.D1 = d1;
    e.D2 = d2;
    e.D3 = d3;
    board_.Primitives1().push_back(e);
    return shapecode::kPrimitives1 + static_cast<int32_t>(board_.Primitives1().size() - 1);
  }
  CircuitBoard board_;
};

TEST_F(BoardShapesTest, ShapeParametersByRange) {
  BoardShapeParams p;
  // 42 marks the field: a code below the first table must leave the parameters as they were. One
  // higher, 8192 is entry 0 of that table and yields its circle of 0.01.
  p.Width = 42;
  board_.pfGetBoardShapeParams(8191, p);
  EXPECT_EQ(p.Width, 42);
  board_.pfGetBoardShapeParams(8192, p);
  EXPECT_EQ(p.Shape, qviShapesTypes::qvSTCircle);
  EXPECT_FLOAT_EQ(p.Width, 0.01f);

  // Codes inside the range of these three tables but past their last entry give a tiny circle of
  // 0.002, so a caller gets something it can draw.
  for (int32_t beyond : {8192 + 500, 50000 + 500, 150000 + 500}) {
    BoardShapeParams q;
    board_.pfGetBoardShapeParams(beyond, q);
    EXPECT_EQ(q.Shape, qviShapesTypes::qvSTCircle) << beyond;
    EXPECT_FLOAT_EQ(q.Width, 0.002f) << beyond;
  }
  // Codes in these ranges are not answered with the fallback circle: the width of 7 and the
  // initial shape stay as they are.
  for (int32_t untouched : {90000 + 500, 140000}) {
    BoardShapeParams q;
    q.Width = 7;
    board_.pfGetBoardShapeParams(untouched, q);
    EXPECT_EQ(q.Width, 7) << untouched;
    EXPECT_EQ(q.Shape, qviShapesTypes::qvSTNoShape);
  }

  BoardShapeParams hex;
  board_.pfGetBoardShapeParams(AddP1(primkind::kHexagon, 2, 5), hex);
  EXPECT_EQ(hex.Shape, qviShapesTypes::qvSTHexagon);
  EXPECT_EQ(hex.Height, 2);

  BoardShapeParams seg;
  // A segment of thickness 0.5 from (3, 1) to (1, 1) becomes an oblong: its length 2 is the width,
  // its thickness the height, and its middle (2, 1) the offset.
  board_.pfGetBoardShapeParams(board_.pfAppendLineDefinition(0.5f, 3, 1, 1, 1), seg);
  EXPECT_EQ(seg.Shape, qviShapesTypes::qvSTOblong);
  EXPECT_FLOAT_EQ(seg.Width, 2);
  EXPECT_FLOAT_EQ(seg.Height, 0.5f);
  EXPECT_FLOAT_EQ(seg.XOffset, 2);
  EXPECT_FLOAT_EQ(seg.YOffset, 1);
  EXPECT_FLOAT_EQ(seg.Rotation, 0);

  Primitive2Entry corner;
  corner.Kind = primkind::kCornerRectangle;
  corner.D1 = 1;
  corner.D2 = 1;
  corner.D3 = 4;
  corner.D4 = 3;
  BoardShapeParams rect;
  // The entry gives two corners, (1, 1) and (4, 3), from which the size 3 by 2 is taken. The
  // offset stays 0 and does not become the middle of the corners.
  board_.pfGetBoardShapeParams(board_.pfFindOrAddPrimitive2(corner), rect);
  EXPECT_EQ(rect.Shape, qviShapesTypes::qvSTRectangle);
  EXPECT_FLOAT_EQ(rect.Width, 3);
  EXPECT_FLOAT_EQ(rect.Height, 2);
  EXPECT_EQ(rect.XOffset, 0);
}

TEST_F(BoardShapesTest, AreasOfShapes) {
  struct Case {
    int32_t kind;
    float d1, d2;
    double area;
  };
  // The oval of 4 by 2 is a 2 by 2 square between two half circles of diameter 2, so 4 + pi. The
  // octagon of 3 is a 3 by 3 square whose four corners each lose half a unit square, so 9 - 2 = 7.
  const Case cases[] = {
      {primkind::kOval, 4, 2, 4 + 3.14159265358979},
      {primkind::kOctagon, 3, 0, 7},
      {primkind::kCircle, 2, 2, 3.14159265358979},
      {primkind::kCentredRectangle, 2, 3, 6},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(board_.pfGetShapeArea(AddP1(c.kind, c.d1, c.d2)), c.area, 1e-5) << c.kind;
  // A code below the tables has no area, and neither has a line description, which knows a width
  // but no length.
  EXPECT_EQ(board_.pfGetShapeArea(8191), 0);
  EXPECT_EQ(board_.pfGetShapeArea(board_.pfAppendLineDescription(1, 0)), 0);
}

TEST_F(BoardShapesTest, ComplexPrimitivesExtentsAreaAndHits) {
  const int32_t code = board_.pfAppendComplexPrimitive("CP");
  BoardShapeParams empty;
  // A complex primitive without elements is measured without trouble and has a width of 0.
  board_.pfGetBoardShapeParams(code, empty);
  EXPECT_EQ(empty.Width, 0);
  const int32_t square = AddP1(primkind::kCentredRectangle, 1, 1);
  board_.psAppendComplexElement(code, square, 0, 0, 0);
  board_.psAppendComplexElement(code, square, 2, 0, 0);
  board_.psAppendComplexElement(code + 50, square, 9, 9, 0);  // outside the table: ignored
  BoardShapeParams p;
  // Unit squares at x = 0 and x = 2 reach from -0.5 to 2.5: width 3, height 1, middle at 1. The
  // area is that of this rectangle, 3, and not the 2 of the squares together.
  board_.pfGetBoardShapeParams(code, p);
  EXPECT_EQ(p.Shape, qviShapesTypes::qvSTComplexPrimitive);
  EXPECT_FLOAT_EQ(p.Width, 3);
  EXPECT_FLOAT_EQ(p.Height, 1);
  EXPECT_FLOAT_EQ(p.XOffset, 1);
  EXPECT_FLOAT_EQ(board_.pfGetShapeArea(code), 3);
  // The pad sits at (10, 10), so the squares cover x from 9.5 to 10.5 and from 11.5 to 12.5. The
  // point at x = 11 lies in the gap and misses, which shows that elements are tested one by one
  // and not the overall rectangle.
  auto hit = [&](float x, float y) {
    return board_.pfPointInPadShape(x, y, 10, 10, qviShapesTypes::qvSTComplexPrimitive, 0, 0, 0, 0, code, 0);
  };
  EXPECT_TRUE(hit(12.2f, 10.1f));
  EXPECT_FALSE(hit(11.0f, 10.0f));
  EXPECT_TRUE(hit(10.0f, 10.0f));
}

TEST_F(BoardShapesTest, NestedComplexPrimitivesAreMeasuredAndSelfReferenceEnds) {
  const int32_t square = AddP1(primkind::kCentredRectangle, 1, 1);
  const int32_t inner = board_.pfAppendComplexPrimitive("INNER");
  board_.psAppendComplexElement(inner, square, 0, 0, 0);
  board_.psAppendComplexElement(inner, square, 2, 0, 0);  // inner: 3 by 1 about (1, 0)
  const int32_t outer = board_.pfAppendComplexPrimitive("OUTER");
  board_.psAppendComplexElement(outer, inner, 0, 5, 0);
  board_.psAppendComplexElement(outer, outer, 0, 0, 0);  // names itself: passed over
  BoardShapeParams p;
  // The inner primitive is 3 by 1 about (1, 0) and placed 5 higher, which gives the middle (1, 5).
  // The element that names its own primitive must neither add to the size nor send the measuring
  // round in circles.
  board_.pfGetBoardShapeParams(outer, p);
  EXPECT_FLOAT_EQ(p.Width, 3);
  EXPECT_FLOAT_EQ(p.Height, 1);
  EXPECT_FLOAT_EQ(p.XOffset, 1);
  EXPECT_FLOAT_EQ(p.YOffset, 5);
  // A nested element is tested as a simple shape of its kind and extents like any other: no
  // shape unturned, its round core on a turned pad.
  auto hit = [&](float rotation) {
    return board_.pfPointInPadShape(10.2f, 15.1f, 10, 10, qviShapesTypes::qvSTComplexPrimitive, 0, 0, rotation,
                                    0, outer, 0);
  };
  // The point is 0.2 and 5.1 away from the pad's position, inside the square that the inner
  // primitive has at (0, 5). The miss shows that this test does not look into a nested primitive's
  // own elements.
  EXPECT_FALSE(hit(0));
  EXPECT_TRUE(hit(0.5f));
}

TEST_F(BoardShapesTest, PointOnPadAndShapeNames) {
  // Code 150999 has no polygon behind it. A point that matches the pad's position but for rounding
  // still counts as on the pad; half a unit away it does not.
  EXPECT_TRUE(
      board_.pfPointInPadShape(1.0000001f, 1, 1, 1, qviShapesTypes::qvSTPolydef, 0, 0, 0, 0, 150999, 0));
  EXPECT_FALSE(board_.pfPointInPadShape(1.5f, 1, 1, 1, qviShapesTypes::qvSTPolydef, 0, 0, 0, 0, 150999, 0));
  board_.pfAppendComplexPrimitive("");
  board_.pfAppendComplexPrimitive("");
  // Unnamed entries get a name made of a prefix for the table and the index in it: 200002 is index
  // 2, 8197 is 8192 + 5. The table is not asked whether such an entry exists, and a name stored
  // with the entry wins.
  EXPECT_EQ(board_.pfGetShapeName(200002), "CP_2");
  EXPECT_EQ(board_.pfGetShapeName(140000), "CLR_10000");
  EXPECT_EQ(board_.pfGetShapeName(8197), "PR1_5");
  EXPECT_EQ(board_.pfGetShapeName(8191), "");
  Primitive1Entry named;
  named.Kind = primkind::kCircle;
  named.D1 = 3;
  named.Name = "ROUND3";
  EXPECT_EQ(board_.pfGetShapeName(board_.pfFindOrAddPrimitive1(named)), "ROUND3");
}

TEST_F(BoardShapesTest, FindOrAddReusesEqualEntriesAndCopiesToAnotherBoard) {
  // A 2 by 1 rectangle turned by 90 degrees is stored as 1 by 2 without a rotation, so it is the
  // same entry as the second request.
  const int32_t a = board_.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 2, 1, 0, 90);
  const int32_t b = board_.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 1, 2, 0, 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(board_.pfFindOrAddColor(255), board_.pfFindOrAddColor(255));
  CircuitBoard other;
  // The result is a code of the other board's table and may differ from the one passed in, so the
  // shape is looked up there. Codes that cannot be copied give 0.
  const int32_t copied = board_.pfCopyShapeToBoard(other, a);
  BoardShapeParams p;
  other.pfGetBoardShapeParams(copied, p);
  EXPECT_FLOAT_EQ(p.Width, 1);
  EXPECT_FLOAT_EQ(p.Height, 2);
  EXPECT_EQ(board_.pfCopyShapeToBoard(other, 8000), 0);
  EXPECT_EQ(board_.pfCopyShapeToBoard(other, 95000), 0);
}

TEST_F(BoardShapesTest, LegacyShapesBlockIsNormalised) {
  CurrentReadContext().SetVersion({6, 0, 0});  // files before 6.1 join fields with ","
  platform::MemoryTextReader in(
      "<S>1,1,3,2,0,0,270</S>\r\n<S>2,0,0,1,0,0,0</S>\r\n<S>3,2,5,2,0,0,45</S>\r\n</Shapes>\r\n");
  board_.psReadLegacyShapesXML(in);
  const auto& t = board_.Primitives1();
  // Three shapes plus entry 0. The first one is 1 by 3 turned by 270, stored as 3 by 1 with no
  // rotation. The second is a circle of size 0 and gets 0.01.
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[1].D3, 0);
  EXPECT_EQ(t[1].D1, 3);
  EXPECT_EQ(t[1].D2, 1);
  EXPECT_EQ(t[2].Kind, primkind::kCircle);
  EXPECT_FLOAT_EQ(t[2].D1, 0.01f);
  EXPECT_FLOAT_EQ(t[2].D2, 0.01f);
  EXPECT_EQ(t[3].Kind, primkind::kRoundedRectangle);

  // The first field is the index in the table. One this large has to fail and must not make the
  // table grow to that size.
  platform::MemoryTextReader absurd("<S>99999999,1,1,1</S>\r\n</Shapes>\r\n");
  EXPECT_THROW(board_.psReadLegacyShapesXML(absurd), platform::Error);
}

TEST_F(BoardShapesTest, GetBoardShapeCodeNormalisesSizes) {
  struct Case {
    qviShapesTypes shape;
    float width, height, rotation;
    int32_t kind;
    float d1, d2, d3;
  };
  const float quarterPi = 0.785398163f;
  // A quarter turn swaps the sides, a circle takes its height from its width, and a square ignores
  // the height of 0.7. Other angles are kept and stored in radians, so 45 becomes pi / 4.
  const Case cases[] = {
      {qviShapesTypes::qvSTRectangle, 2, 1, 0, primkind::kCentredRectangle, 2, 1, 0},
      {qviShapesTypes::qvSTRectangle, 2, 1, 90, primkind::kCentredRectangle, 1, 2, 0},
      {qviShapesTypes::qvSTCircle, 0.5f, 0, 0, primkind::kCircle, 0.5f, 0.5f, 0},
      {qviShapesTypes::qvSTSquare, 0.3f, 0.7f, 0, primkind::kCentredRectangle, 0.3f, 0.3f, 0},
      {qviShapesTypes::qvSTOblong, 1, 0.4f, 45, primkind::kOval, 1, 0.4f, quarterPi},
  };
  for (const auto& c : cases) {
    // A new board for each case, so that the shape is the first one added and its code is 8192 +
    // 1.
    CircuitBoard board;
    const int32_t code = board.pfGetBoardShapeCode(c.shape, c.width, c.height, 0, c.rotation);
    ASSERT_EQ(code, 8193) << static_cast<int>(c.shape);
    const Primitive1Entry& e = board.Primitives1().at(1);
    EXPECT_EQ(e.Kind, c.kind) << static_cast<int>(c.shape);
    EXPECT_FLOAT_EQ(e.D1, c.d1) << static_cast<int>(c.shape);
    EXPECT_FLOAT_EQ(e.D2, c.d2) << static_cast<int>(c.shape);
    EXPECT_NEAR(e.D3, c.d3, 1e-6) << static_cast<int>(c.shape);
    // The same request again finds the entry.
    EXPECT_EQ(board.pfGetBoardShapeCode(c.shape, c.width, c.height, 0, c.rotation), code);
  }
}

// A CAD reader's pad turned by 90 or 45 degrees after a GenCAM file said "ANGLEUNITS RADIANS":
// the angle stays degrees (the GenCAM angle units outlive that file's read).
TEST_F(BoardShapesTest, PadShapesTakeDegreesWhateverTheGenCAMAngleUnits) {
  // Left set as a GenCAM file would leave it. If the pad code followed this setting, 90 would be
  // taken as radians, the sides would not be swapped and a rotation would remain.
  State().gencam.angleRadians = true;
  auto layer = board_.Layers()->Add("TOP", qviLayerTypes::qvLTTrace, "Top");
  layer->AddPad(qviShapesTypes::qvSTRectangle, 1, 1, 2, 1, 0, 90, 0, qviAccessType::qvATAccessible);
  layer->AddPad(qviShapesTypes::qvSTOblong, 3, 1, 2, 1, 0, 45, 0, qviAccessType::qvATAccessible);
  BoardShapeParams turned, oblique;
  board_.pfGetBoardShapeParams(layer->PadShapeIndex(1), turned);
  board_.pfGetBoardShapeParams(layer->PadShapeIndex(2), oblique);
  EXPECT_FLOAT_EQ(turned.Width, 1);
  EXPECT_FLOAT_EQ(turned.Height, 2);
  EXPECT_FLOAT_EQ(turned.Rotation, 0);
  EXPECT_NEAR(oblique.Rotation, 0.785398163f, 1e-6);
}

// New shapes take only the entries they use, so no empty entries reach the file, and after a
// reload the next new shape follows the last one read.
TEST_F(BoardShapesTest, NewShapesWriteNoUnusedEntries) {
  // The diameters run 0.015, 0.025 and so on, all different, so no request finds an earlier entry
  // and the codes go up by one each time.
  for (int i = 1; i <= 60; ++i)
    ASSERT_EQ(board_.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.01f * i + 0.005f, 0, 0, 0), 8192 + i);
  EXPECT_EQ(board_.Primitives1().size(), 61u);
  const std::string text = WriteBoard(board_);
  EXPECT_EQ(text.find("<Prim>0|0|0|0</Prim>"), std::string::npos);
  size_t prims = 0;
  // Other tables may hold "<Prim>" lines too, so the count stops at the end of this one.
  const size_t end = text.find("</Primitives1>");
  for (size_t at = text.find("<Prim>"); at != std::string::npos && at < end; at = text.find("<Prim>", at + 1))
    ++prims;
  EXPECT_EQ(prims, 60u);
  auto back = ReadBoard(text);
  EXPECT_EQ(back->Primitives1().size(), 61u);
  // Entries 0 to 60 are taken after the reload, so the new rectangle gets index 61 and the table
  // grows by exactly one.
  EXPECT_EQ(back->pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 3, 2, 0, 0), 8192 + 61);
  EXPECT_EQ(back->Primitives1().size(), 62u);
}

TEST_F(BoardShapesTest, Primitives2And3ParametersAndAreas) {
  const double pi = 3.14159265358979;
  struct Case {
    int32_t kind;
    float d1, d2, d3, d4;
    qviShapesTypes shape;
    double area;
  };
  // The rounded rectangle of 4 by 2 with a radius of 0.5 shows the sum: 8, less four corner
  // squares of 0.25, plus a circle of that radius, pi / 4.
  const Case cases[] = {
      {primkind::kCornerRectangle, 1, 1, 4, 3, qviShapesTypes::qvSTRectangle, 6},
      {15, 2, 1, 0, 0, qviShapesTypes::qvSTDonutDef, pi},  // donut
      {primkind::kRoundedRectangle, 4, 2, 0.5f, 0, qviShapesTypes::qvSTRoundedRectangle, 8 - 1 + pi / 4},
      {16, 2, 3, 0.25f, 0.5f, qviShapesTypes::qvSTThermal, 6},  // thermal
  };
  for (const auto& c : cases) {
    Primitive2Entry e;
    e.Kind = c.kind;
    e.D1 = c.d1;
    e.D2 = c.d2;
    e.D3 = c.d3;
    e.D4 = c.d4;
    e.D5 = 0.5f;
    const int32_t code = board_.pfFindOrAddPrimitive2(e);
    EXPECT_NEAR(board_.pfGetShapeArea(code), c.area, 1e-5) << c.kind;
    BoardShapeParams p;
    // -1 marks the offset, so a shape that does not set it can be told from one that sets 0.
    p.XOffset = -1;
    board_.pfGetBoardShapeParams(code, p);
    EXPECT_EQ(p.Shape, c.shape) << c.kind;
    EXPECT_EQ(p.Kind, c.kind);
    EXPECT_FLOAT_EQ(p.Rotation, 0.5f);
    // The corner rectangle sets no offsets; the others take D3 and D4.
    EXPECT_FLOAT_EQ(p.XOffset, c.kind == primkind::kCornerRectangle ? -1.0f : c.d3) << c.kind;
  }

  BoardShapeParams line;
  board_.pfGetBoardShapeParams(board_.pfAppendLineDescription(0.25f, 7), line);
  EXPECT_EQ(line.Shape, qviShapesTypes::qvSTLine);
  EXPECT_FLOAT_EQ(line.Width, 0.25f);
  // A segment's direction runs from its left end to its right end, whichever way it is given.
  for (const auto& ends : {std::array<float, 4>{1, 1, 2, 2}, std::array<float, 4>{2, 2, 1, 1}}) {
    BoardShapeParams seg;
    board_.pfGetBoardShapeParams(board_.pfAppendLineDefinition(0.1f, ends[0], ends[1], ends[2], ends[3]),
                                 seg);
    // From (1, 1) to (2, 2) the direction is 45 degrees, the length the square root of 2 and the
    // middle 1.5. Given from right to left, the plain angle would point the opposite way; the
    // result has to be the same.
    EXPECT_NEAR(seg.Rotation, pi / 4, 1e-6);
    EXPECT_NEAR(seg.Width, std::sqrt(2.0), 1e-6);
    EXPECT_FLOAT_EQ(seg.XOffset, 1.5f);
  }
  BoardShapeParams arc;
  arc.Width = 9;
  board_.pfGetBoardShapeParams(board_.pfAppendArcDefinition(0.1f, 0, 0, 1, 1, 0, 1), arc);
  EXPECT_EQ(arc.Kind, primkind::kArcDefinition);
  EXPECT_EQ(arc.Width, 9);  // only the primitive type is set
}

// An equal entry is found again; a size of 0 is a size, not "any": a solid donut is not the
// ring already in the table.
TEST_F(BoardShapesTest, Primitives2EntriesAreSharedOnlyWhenEverySizeMatches) {
  Primitive2Entry ring;
  ring.Kind = 15;  // donut
  ring.D1 = 2;
  ring.D2 = 1;
  const int32_t ringCode = board_.pfFindOrAddPrimitive2(ring);
  EXPECT_EQ(board_.pfFindOrAddPrimitive2(ring), ringCode);
  Primitive2Entry solid = ring;
  // Differs from the ring in the inner size alone. If 0 were treated as a value not given, the
  // search would return the ring.
  solid.D2 = 0;
  const int32_t solidCode = board_.pfFindOrAddPrimitive2(solid);
  EXPECT_NE(solidCode, ringCode);
  EXPECT_EQ(board_.pfFindOrAddPrimitive2(solid), solidCode);
}

TEST_F(BoardShapesTest, PolygonPadsAndPolygonElementsOfComplexPrimitives) {
  PolyDefEntry square;  // a unit square centred on the origin
  for (const auto& v : {std::array<float, 2>{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
    PolyDefElement el;
    el.VertexType = qviPolyGonElementType::qvPGDLINETO;
    el.EndX = v[0];
    el.EndY = v[1];
    square.Elements.push_back(el);
  }
  // The entry is put together by hand, so its size has to be given as well as its vertices.
  square.Width = 1;
  square.Height = 1;
  // Stored directly in the table. Its code uses index 1 because entry 0 is already there, as in
  // the other shape tables.
  board_.PolyDefs().push_back(square);
  const int32_t polyCode = shapecode::kPolyDefs + 1;
  auto onPolygon = [&](float x, float y, float allowance) {
    return board_.pfPointInPadShape(x, y, 10, 10, qviShapesTypes::qvSTPolydef, 0, 0, 0, 0, polyCode,
                                    allowance);
  };
  // Relative to the pad the point is at (0.4, -0.3), within the half unit on either side. The next
  // one is 0.7 away and needs the allowance of 0.2 to count.
  EXPECT_TRUE(onPolygon(10.4f, 9.7f, 0));
  EXPECT_FALSE(onPolygon(10.7f, 10, 0));
  EXPECT_TRUE(onPolygon(10.7f, 10, 0.2f));  // the polygon allowance widens it
  BoardShapeParams p;
  board_.pfGetBoardShapeParams(polyCode, p);
  EXPECT_EQ(p.Shape, qviShapesTypes::qvSTPolydef);
  EXPECT_EQ(p.Kind, primkind::kPolyGon);
  EXPECT_FLOAT_EQ(board_.pfGetShapeArea(polyCode), 1.0f);

  // A polygon element decides the complex test, hit or miss; a later element is not tried.
  const int32_t code = board_.pfAppendComplexPrimitive("PAD");
  // The order of the two elements matters: the polygon comes first and settles the test. The point
  // (13, 10.1) lies on the rectangle placed at x = 3, yet it misses.
  board_.psAppendComplexElement(code, polyCode, 0, 0, 0);
  board_.psAppendComplexElement(code, AddP1(primkind::kCentredRectangle, 1, 1), 3, 0, 0);
  auto inComplex = [&](float x, float y) {
    return board_.pfPointInPadShape(x, y, 10, 10, qviShapesTypes::qvSTComplexPrimitive, 0, 0, 0, 0, code, 0);
  };
  EXPECT_TRUE(inComplex(10.2f, 10.2f));
  EXPECT_FALSE(inComplex(13.0f, 10.1f));
}

// ---- Versions, parameters, counts ----

// A shape found or added at the end of a board's table (the pad of a pin pasted from another
// board) is not written over by the next library primitive copied onto the board (a Gerber
// aperture's, a compiled pad's): the copy goes to the end of the table too.
TEST_F(BoardShapesTest, LibraryCopiesKeepTheShapesAddedBeforeThem) {
  // Sets up the GenCAM workspace before a section is read. The library is built from text by the
  // normal reading path, up to the line that ends the section.
  gsInitGCWorkspace();
  platform::MemoryTextReader reader("CIRCLEDEF: C1, 0.05;\nOVALDEF: O1, 0.3, 0.1;\n$ENDPRIMITIVES\n");
  GCInputFile file(reader);
  std::vector<GCStatement> statements;
  gfReadGCSection(file, statements, "$ENDPRIMITIVES");
  Primitives library;
  library.psReadPrimitivesSection(statements);
  ASSERT_TRUE(library.Item(std::string_view("C1")));
  CircuitBoard source;
  source.psSetKey("S");
  board_.psSetKey("B");
  // The inner call adds the rectangle to the source board, and its code there is copied onto the
  // target. This entry reaches the table without the library knowing of it.
  const int32_t pasted = source.pfCopyShapeToBoard(
      board_, source.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.2f, 0.1f, 0, 0));
  const int32_t circle = library.Item(std::string_view("C1"))->pfAddPrimitiveToBoard(board_, 0, 0);
  const int32_t oval = library.Item(std::string_view("O1"))->pfAddPrimitiveToBoard(board_, 0, 0);
  // Three different codes show that none of the copies took the place of another; the parameters
  // checked below show that the rectangle's content is intact as well.
  EXPECT_NE(circle, pasted);
  EXPECT_NE(oval, pasted);
  EXPECT_NE(oval, circle);
  BoardShapeParams p;
  board_.pfGetBoardShapeParams(pasted, p);
  EXPECT_EQ(p.Shape, qviShapesTypes::qvSTRectangle);
  EXPECT_FLOAT_EQ(p.Width, 0.2f);
  EXPECT_FLOAT_EQ(p.Height, 0.1f);
  board_.pfGetBoardShapeParams(circle, p);
  EXPECT_EQ(p.Shape, qviShapesTypes::qvSTCircle);
  EXPECT_FLOAT_EQ(p.Width, 0.05f);
}

TEST_F(BoardsTest, VersionsMoveMarksAndFollowVisibility) {
  CircuitBoard board;
  auto r1 = board.Parts()->Add("R1");
  auto c1 = board.Parts()->Add("C1");
  // Hidden before there is any version. That state must not get lost when the first version is
  // made, so it is recorded as not installed in BASE.
  c1->SetVisible(false);
  EXPECT_EQ(board.VersionCount(), 0);
  EXPECT_EQ(board.Version(0), "");
  EXPECT_EQ(board.Version(1), "");
  r1->SetNotInstalled("Lite", true);
  // Makes Lite the current version, and visibility follows the marks: R1 is marked for Lite and
  // disappears, C1 has a mark for BASE only and appears.
  board.SetVersion(0, "Lite");
  EXPECT_EQ(board.VersionCount(), 1);  // "BASE" became entry 0
  EXPECT_EQ(board.Version(1), "Lite");
  EXPECT_EQ(board.Version(0), "Lite");
  EXPECT_TRUE(c1->NotInstalled("BASE"));
  EXPECT_FALSE(r1->Visible());
  EXPECT_TRUE(c1->Visible());
  // A name differing only in case moves the marks; the stored text stays.
  board.SetVersion(0, "LITE");
  EXPECT_TRUE(r1->NotInstalled("LITE"));
  // The marks are kept by version index: the empty text at 0 says that R1 has no mark for BASE.
  EXPECT_EQ(r1->pfNotInstalledVersions(), (std::vector<std::string>{"", "LITE"}));
  EXPECT_EQ(board.Version(1), "Lite");
  EXPECT_EQ(board.Version(0), "LITE");
  // Removing version 1 makes BASE current.
  board.SetVersion(1, "");
  EXPECT_EQ(board.VersionCount(), 0);
  EXPECT_EQ(board.Version(0), "BASE");
  EXPECT_TRUE(r1->Visible());
  EXPECT_FALSE(c1->Visible());
}

TEST_F(BoardsTest, ParametersAndCounts) {
  CircuitBoard board;
  board.SetParameters(1, "a");  // empty list: appends as entry 1
  // An index past the end appends, so 9 becomes entry 2. An index that exists replaces, as the
  // next call does with entry 1. Reading index 0, which means append when setting, gives an empty
  // text.
  board.SetParameters(9, "b");
  board.SetParameters(1, "c");
  EXPECT_EQ(board.ParametersCount(), 2);
  EXPECT_EQ(board.Parameters(1), "c");
  EXPECT_EQ(board.Parameters(0), "");
  EXPECT_EQ(board.CADSource(qviCADSourceProperty::qvCSPNone), "");

  // A test point with one pin counts as a piece but not as a placement, and it brings one defect
  // opportunity.
  board.Parts()->Add("TP1")->psSetPinCount(1);
  EXPECT_EQ(board.Counts(qvCBCountsType::qvCBCPlacement), 0);
  EXPECT_EQ(board.Counts(qvCBCountsType::qvCBCPieces), 1);
  EXPECT_EQ(board.Counts(qvCBCountsType::qvCBCDefectOpportunities), 1);
  board.Parts()->Add("U1")->psSetPinCount(8);
  auto hidden = board.Parts()->Add("R9");
  hidden->psSetPinCount(2);
  hidden->SetVisible(false);
  // Just the eight pins of U1 count: the hidden R9 adds no joints, and the test point's pin is not
  // one either. The opportunities are 2 pieces, 1 placement and 8 joints, 11 together.
  EXPECT_EQ(board.Counts(qvCBCountsType::qvCBCSolderJoints), 8);
  EXPECT_EQ(board.Counts(qvCBCountsType::qvCBCDefectOpportunities), 11);
  EXPECT_EQ(board.Counts(qvCBCountsType::qvCBCNone), 0);
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

// A holder of a board's child collections must not keep a pointer to a board that is gone.
class BoardChildrenTest : public test::LibraryTest {};

TEST_F(BoardChildrenTest, ChildrenHeldPastTheBoardForgetTheirOwner) {
  auto board = std::make_shared<CircuitBoard>();
  // These pointers share ownership of the collections, so they live on when the board goes. Each
  // collection refers back to its board without owning it.
  std::shared_ptr<Layers> layers = board->Layers();
  std::shared_ptr<Parts> parts = board->Parts();
  std::shared_ptr<Nets> nets = board->Nets();
  std::shared_ptr<DrillCollection> drills = board->DrillCollection();
  // Shows that the owner was set to begin with; otherwise the null checks below would prove
  // nothing for these collections.
  ASSERT_EQ(layers->pfOwner(), board.get());
  ASSERT_EQ(parts->pfOwner(), board.get());
  // Drops the test's only pointer to the board. Its end has to clear the owner in each of the four
  // collections, since a holder could otherwise follow a pointer into freed memory.
  board.reset();
  EXPECT_EQ(layers->pfOwner(), nullptr);
  EXPECT_EQ(parts->pfOwner(), nullptr);
  EXPECT_EQ(nets->pfOwner(), nullptr);
  EXPECT_EQ(drills->pfOwner(), nullptr);
}

}  // namespace
}  // namespace qsb
