#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

class LayerXmlTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    CurrentReadContext().SetVersion(fileversion::kCurrent);
    dir = folder_.Path();
    ASSERT_FALSE(dir.empty());
    board.SetPath((dir / "board.qxp").string());
  }
  void TearDown() override { test::LibraryTest::TearDown(); }
  // A top trace layer with pads of every detail, traces, an arc, a cut draw and macros.
  void Build(Layer& layer) {
    layer.psSetLayerCircuitBoard(&board);
    layer.psSetLayerID(3);
    layer.psSetLayerKey("L3");
    layer.SetStackOrder("Top");
    layer.SetName("Top copper");
    layer.SetThickness(0.0014f);
    const int32_t c = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    layer.pfAddPad(1.25f, 2, c, 4, 0, 0, 3, "SM Pin: R1-1", "R1-1", 5, 77);
    layer.pfAddPad(0.5f, 2, c, 0, 0, 0, 0, "Via (20)", "Via1", 2, 0);
    layer.psAddLine(0, 0, 1, 0, 0.01f, 4);
    layer.psAddLine(1, 0, 1, 1, 0.01f, 4);
    layer.psAddLine(1, 1, 2, 1, 0.01f, 4);
    layer.pfAddArc(3, 0, 4, 1, 4, 0, 1, c, 6);
    ASSERT_EQ(layer.Lines()[7].Pen, pen::kDraw);
    layer.psEditCutSelected({7});  // the middle draw
    layer.Macros().resize(3);
    layer.Macros()[1] = MacroRecord{5, true, 2, 1.5f, 2, 0, 0, 99, 0.25f, 7, 8, 9};
    layer.Macros()[2] = MacroRecord{0, false, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // code 0: not written
  }
  static std::string Write(Layer& layer, const std::string& savePath, bool embed) {
    platform::MemoryTextWriter w;
    layer.psWriteLayerXML(w, "  ", savePath, embed);
    return w.Text();
  }
  // Reads an element written by Write (its first line is the "<Layer>" line).
  void Read(Layer& layer, const std::string& text) {
    platform::MemoryTextReader r(text);
    std::string first;
    r.ReadLine(first);
    layer.psReadLayerXML(r, board.Path(), &board);
    layer.psSetLayerCircuitBoard(&board);
  }
  quorvex::test::TempFolder folder_{"qx_layerxml"};
  std::filesystem::path dir;
  CircuitBoard board;
};

TEST_F(LayerXmlTest, EmbeddedElementRoundTripsByteForByte) {
  Layer layer;
  Build(layer);
  const std::string text = Write(layer, board.Path(), true);
  EXPECT_NE(
      text.find("  <Layer>\r\n  <ID>3</ID>\r\n  <Key>L3</Key>\r\n  <Stack>Top</Stack>\r\n"
                "  <Type>CONDUCTOR</Type>\r\n  <Name>Top copper</Name>\r\n  <Polarity>POS</Polarity>\r\n"
                "<Thickness>0.0014</Thickness>\r\n  <ViewTop>True</ViewTop>\r\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("  <M>5|2|1.5|2|0|0|0.25|-1|8|9|7</M>\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("<M>0|"), std::string::npos);
  // The pad lines carry access, label, name, pad type and pad stack ID.
  EXPECT_NE(text.find("<T>3|1.25|2|4|3|SM Pin: R1-1|R1-1|5|77</T>"), std::string::npos) << text;
  // The cut draw is left out and the path resumes with a move to its end.
  EXPECT_NE(text.find("<T>2|1|1|4</T>\r\n  <T>1|2|1|4</T>"), std::string::npos) << text;

  Layer back;
  Read(back, text);
  EXPECT_TRUE(back.Loaded());
  EXPECT_TRUE(back.TracesEmbedded());
  EXPECT_EQ(back.ID(), 3);
  EXPECT_EQ(back.Key(), "L3");
  EXPECT_EQ(back.Surface(), qviSides::qvTop);
  EXPECT_FLOAT_EQ(back.Thickness(), 0.0014f);
  ASSERT_EQ(back.Macros().size(), 2u);
  EXPECT_FLOAT_EQ(back.Macros()[1].Value7, 7);
  EXPECT_TRUE(back.Macros()[1].Flag);
  ASSERT_EQ(back.PadsCount(), 2);
  EXPECT_EQ(back.PadName(2), "R1-1");
  EXPECT_EQ(back.pfGetPadStackLibraryID(2), 77);
  EXPECT_EQ(back.PadAccess(2), qviAccessType::qvATPreferred);
  EXPECT_EQ(Write(back, board.Path(), true), text);
}

// A save brings the index lists and the pad search up to date first, so that the pad table it
// writes from matches the line array; the text is the one a sorted table gives.
TEST_F(LayerXmlTest, ASaveSortsThePadSearchAndWritesTheSameInEitherPadOrder) {
  const int32_t c = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  auto names = [](const Layer& l) {
    std::vector<std::string> out;
    for (size_t i = 1; i < l.Pads().size(); ++i) out.push_back(l.Pads()[i].Name);
    return out;
  };
  Layer layer;
  Build(layer);
  layer.pfAddPad(0.125f, 3, c, 4, 0, 0, 3, "SM Pin: R2-1", "R2-1", 5, 0);  // left of every other
  layer.psSortPadTable();
  const std::string sorted = Write(layer, board.Path(), true);
  ASSERT_EQ(names(layer).front(), "R2-1");

  Layer unsorted;
  Build(unsorted);
  unsorted.pfAddPad(0.125f, 3, c, 4, 0, 0, 3, "SM Pin: R2-1", "R2-1", 5, 0);
  ASSERT_NE(names(unsorted), names(layer));  // the table is not in the search order
  ASSERT_FALSE(unsorted.pfPadSearchIndexValid());
  EXPECT_EQ(Write(unsorted, board.Path(), true), sorted);
  EXPECT_EQ(names(unsorted), names(layer));
  EXPECT_TRUE(unsorted.pfPadSearchIndexValid());
  EXPECT_FALSE(unsorted.pfIndexListsStale());
}

TEST_F(LayerXmlTest, SideFileFormRoundTripsAndIsFoundAfterAMove) {
  Layer layer;
  Build(layer);
  const std::string text = Write(layer, board.Path(), false);
  const std::string side = (dir / "board.vl3").string();
  EXPECT_NE(text.find("  <LayerPath>" + side + "</LayerPath>\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("<Traces>"), std::string::npos);

  // The project moves to another folder; the stored path no longer exists.
  const auto moved = dir / "moved";
  std::filesystem::create_directories(moved);
  std::filesystem::rename(side, moved / "board.vl3");
  board.SetPath((moved / "board.qxp").string());
  Layer back;
  Read(back, text);
  ASSERT_TRUE(back.Loaded());
  EXPECT_TRUE(back.LoadedFromLayerPath());
  back.PadsCount();
  int32_t draws = 0;
  for (const LineRecord& r : back.Lines()) draws += r.Pen == pen::kDraw;
  EXPECT_EQ(draws, 3);  // two segments and the arc's end; the cut draw is not in the file
  EXPECT_EQ(back.PadsCount(), 2);
  EXPECT_EQ(Write(back, board.Path(), false), text.substr(0, text.find("<LayerPath>")) + "<LayerPath>" +
                                                  (moved / "board.vl3").string() +
                                                  text.substr(text.find("</LayerPath>")));
}

TEST_F(LayerXmlTest, LegacyShapesBlockAndCommaSeparators) {
  CurrentReadContext().SetVersion(FileVersion{6, 0, 0});
  board.Primitives1().resize(11);  // indexes 0 .. 10
  const std::string text =
      "<Layer>\r\n<ID>2</ID>\r\n<Stack>Bottom</Stack>\r\n<Type>TRACE</Type>\r\n<Shapes>\r\n"
      "<S>0,0.05,0.05,1,0,0,0</S>\r\n<S>1,0.1,0.04,2,0,0,0</S>\r\n<S>2,0.06,0.06,3,0,0,0</S>\r\n</Shapes>\r\n"
      "<Traces>\r\n<T>8193,0,0,0</T>\r\n<T>3,1.5,2,7,1,Pad,TP1,1,0</T>\r\n<T>2,0,0,7</T>\r\n<T>1,1,0,7</"
      "T>\r\n"
      "</Traces>\r\n</Layer>\r\n";
  Layer layer;
  Read(layer, text);
  EXPECT_FALSE(layer.IsGerber() == false);  // no "IsGerber" line: Gerber data
  EXPECT_EQ(layer.DataSource(), qviDataSource::qvDSGerber);
  ASSERT_EQ(board.Primitives1().size(), 14u);
  EXPECT_FLOAT_EQ(board.Primitives1()[12].D1, 0.1f);
  EXPECT_EQ(layer.Surface(), qviSides::qvBottom);
  ASSERT_EQ(layer.PadsCount(), 1);
  EXPECT_FLOAT_EQ(layer.PadX(1), 1.5f);
  EXPECT_EQ(layer.PadNetID(1), 7);
  EXPECT_EQ(layer.PadName(1), "TP1");
  EXPECT_EQ(layer.PadAccess(1), qviAccessType::qvATNoAccess);
  EXPECT_EQ(layer.TracesCount(), 1);
  // An empty block leaves the board table as it was.
  Layer other;
  Read(other, "<Layer>\r\n<Shapes>\r\n</Shapes>\r\n</Layer>\r\n");
  EXPECT_EQ(board.Primitives1().size(), 14u);
}

// A shape index from a damaged "<Shapes>" block beyond the shape codes fails the layer instead
// of sizing the board's table by it.
TEST_F(LayerXmlTest, AShapeIndexBeyondTheCodesFailsTheLayer) {
  board.Primitives1().resize(11);
  for (const char* index : {"99999999", "41797", "-11"}) {
    SCOPED_TRACE(index);
    const std::string text = std::string("<Layer>\r\n<Shapes>\r\n<S>") + index +
                             "|0.05|0.05|1|0|0|0</S>\r\n</Shapes>\r\n</Layer>\r\n";
    Layer layer;
    try {
      Read(layer, text);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), loaderr::kErrorLoadingLayer);
    }
    EXPECT_EQ(board.Primitives1().size(), 11u);
  }
  Layer last;  // the last code still fits
  Read(last, "<Layer>\r\n<Shapes>\r\n<S>41796|0.05|0.05|1|0|0|0</S>\r\n</Shapes>\r\n</Layer>\r\n");
  EXPECT_EQ(board.Primitives1().size(), 41808u);
}

// A layer's drawing objects block ends any element drag under way: the dragged object is no
// longer the current one.
TEST_F(LayerXmlTest, ReadingDrawingObjectsClearsTheCurrentObject) {
  ModelRootState().currentDrawingObject = std::make_shared<DrawingObject>();
  Layer layer;
  Read(layer, "<Layer>\r\n<DrawingObjects>\r\n</DrawingObjects>\r\n</Layer>\r\n");
  EXPECT_FALSE(ModelRootState().currentDrawingObject);
}

TEST_F(LayerXmlTest, EveryLayerTypeReadsBackAsItself) {
  for (int32_t t = 0; t <= 27; ++t) {
    Layer layer;
    layer.psSetLayerCircuitBoard(&board);
    layer.SetLayerType(static_cast<qviLayerTypes>(t));
    layer.SetStackOrder(t % 2 ? "Mid2" : "Both");
    Layer back;
    Read(back, Write(layer, board.Path(), true));
    EXPECT_EQ(static_cast<int32_t>(back.LayerType()), t);
    EXPECT_EQ(back.StackOrder(), t % 2 ? "Mid2" : "Both");
    EXPECT_EQ(back.Surface(), t % 2 ? qviSides::qvInternal : qviSides::qvAny);
  }
}

TEST_F(LayerXmlTest, HidingKeepsTheArtworkAndOnlyADamagedSideFileIsReported) {
  Layer layer;
  Build(layer);
  Layer embedded;
  Read(embedded, Write(layer, board.Path(), true));
  const LineArray before = embedded.Lines();
  embedded.SetLoaded(false);
  EXPECT_FALSE(embedded.Visible(qviSides::qvTop));
  const std::string saved = Write(embedded, board.Path(), true);  // written while hidden
  EXPECT_NE(saved.find("<T>3|1.25|2|4|"), std::string::npos);
  embedded.SetLoaded(false);
  embedded.SetLoaded(true);
  ASSERT_EQ(embedded.Lines().size(), before.size());
  EXPECT_EQ(embedded.Lines()[2].X, before[2].X);

  // A side file named by the element comes back from that file after a hide.
  const std::string text = Write(layer, (dir / "elsewhere.qxp").string(), false);
  Layer fromFile;
  Read(fromFile, text);
  const size_t records = fromFile.Lines().size();
  ASSERT_GT(records, 1u);
  fromFile.SetLoaded(false);
  fromFile.SetLoaded(true);
  EXPECT_EQ(fromFile.Lines().size(), records);

  // A side file cut short is reported; a missing one is no error. Either way the layer stays
  // not loaded.
  ClearLoadErrors(qviFileErrorClass::qvFECAll);
  std::filesystem::resize_file(dir / "elsewhere.vl3", 20);
  Layer damaged;
  Read(damaged, text);
  EXPECT_FALSE(damaged.Loaded());
  ASSERT_EQ(LoadErrorCount(qviFileErrorClass::qvFECFile), 1);
  EXPECT_NE(LoadErrorText(1).find("elsewhere.vl3"), std::string::npos);

  ClearLoadErrors(qviFileErrorClass::qvFECAll);
  std::filesystem::remove(dir / "elsewhere.vl3");
  Layer missing;
  Read(missing, text);
  EXPECT_FALSE(missing.Loaded());
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECAll), 0);
}

// Saving and reading the side file again and again keeps the layer's records as they were.
TEST_F(LayerXmlTest, ASideFileRoundTripAddsNoRecord) {
  Layer layer;
  Build(layer);
  std::string text = Write(layer, board.Path(), false);
  const auto size = std::filesystem::file_size(dir / "board.vl3");
  for (int round = 0; round < 3; ++round) {
    Layer back;
    Read(back, text);
    ASSERT_TRUE(back.Loaded());
    text = Write(back, board.Path(), false);
    EXPECT_EQ(std::filesystem::file_size(dir / "board.vl3"), size) << round;
  }
}

// A layer hidden and shown again comes back from the side file last written for it: the one a
// save under another name wrote, or the one a write-back wrote beside the board.
TEST_F(LayerXmlTest, AHiddenLayerComesBackFromItsLatestSideFile) {
  Layer layer;
  Build(layer);
  const std::string text = Write(layer, (dir / "first.qxp").string(), false);
  const int32_t c = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  auto flashes = [](const Layer& l) {
    int32_t n = 0;
    for (const LineRecord& r : l.Lines()) n += r.Pen == pen::kFlash;
    return n;
  };
  {
    Layer saved;
    Read(saved, text);
    saved.pfAddPad(7, 7, c, 0, 0, 0, 0, "", "", 0, 0);
    Write(saved, (dir / "second.qxp").string(), false);  // saved under another name
    saved.SetLoaded(false);
    saved.SetLoaded(true);
    EXPECT_EQ(flashes(saved), 3);
  }
  {
    Layer written;
    Read(written, text);
    written.pfAddPad(7, 7, c, 0, 0, 0, 0, "", "", 0, 0);
    written.psSetSwapOutPending(true);  // written back beside the board when hidden
    written.SetLoaded(false);
    written.SetLoaded(true);
    EXPECT_EQ(flashes(written), 3);
  }
}

TEST_F(LayerXmlTest, ASideFileComesBackAtTheBoardsScaleAndOffset) {
  board.SetScale(2.0f);
  board.SetOffset(2, 4.0f);  // an offset the file gave: the records were never moved by it
  board.Move(1.0f, 0.0f);
  Layer layer;
  layer.psSetLayerCircuitBoard(&board);
  layer.psSetLayerID(4);
  layer.pfAddPad(3, 2, board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0), 1, 0, 0, 0,
                 "", "", 0, 0);
  layer.pfAddArc(5, 5, 7, 7, 7, 5, 1, 8192, 1);
  layer.psSetSwapOutPending(true);  // written in the board's stored frame, then released
  layer.SetLoaded(false);
  layer.SetLoaded(true);
  ASSERT_EQ(layer.PadsCount(), 1);
  EXPECT_FLOAT_EQ(layer.PadX(1), 3.0f);
  EXPECT_FLOAT_EQ(layer.PadY(1), 2.0f);
  float cx = 0, cy = 0;
  for (size_t i = 1; i < layer.Lines().size(); ++i)
    if (layer.Lines()[i].Pen == pen::kArcCCW) {
      cx = layer.Lines()[i].X;
      cy = layer.Lines()[i].Y;
    }
  EXPECT_FLOAT_EQ(cx, 2.0f);  // the arc centre's offset keeps its size
  EXPECT_FLOAT_EQ(cy, 0.0f);
}

TEST_F(LayerXmlTest, BadValuesRaiseLayerErrors) {
  Layer layer;
  try {
    Read(layer, "<Layer>\r\n<ID>abc</ID>\r\n</Layer>\r\n");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), loaderr::kErrorLoadingLayer);
    EXPECT_EQ(e.Source(), "Layer");
  }
  Layer cut;
  EXPECT_THROW(Read(cut, "<Layer>\r\n<Macros>\r\n<M>1|2</M>\r\n</Macros>\r\n</Layer>\r\n"), platform::Error);
  Layer open;
  EXPECT_THROW(Read(open, "<Layer>\r\n<ID>1</ID>\r\n"), platform::Error);
}

TEST_F(LayerXmlTest, AnElementCutOffIsALayerLoadErrorAfterItsReadLines) {
  Layer layer;
  try {
    Read(layer, "<Layer>\r\n<ID>4</ID>\r\n<Name>Inner</Name>\r\n</layer>\r\n");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), loaderr::kErrorLoadingLayer);
    EXPECT_EQ(e.Source(), "Layer");
    EXPECT_EQ(e.Description(), "Error Loading Layer: Input past end of file");
  }
  EXPECT_EQ(layer.ID(), 4);
  EXPECT_EQ(layer.Name(), "Inner");
}

TEST_F(LayerXmlTest, StackElementRoundTripsAndGainsAnOutline) {
  Layers stack(&board);
  stack.Add("Top", qviLayerTypes::qvLTTrace, "Top");
  stack.Add("Bottom", qviLayerTypes::qvLTTrace, "Bottom");
  stack.Item(1)->psAddLine(0, 0, 1, 1, 0.01f, 3);
  platform::MemoryTextWriter w;
  psWriteLayersXML(stack, w, "", board.Path(), true);
  Layers back(&board);
  platform::MemoryTextReader r(w.Text().substr(w.Text().find("\n") + 1));
  psReadLayersXML(back, r, board.Path());
  ASSERT_EQ(back.Count(), 3);  // and a default outline under the key "0"
  ASSERT_TRUE(back.Outline());
  EXPECT_EQ(back.Item("0"), back.Outline());
  EXPECT_EQ(back.pfLookUpLayer("QX_OUTLINELAYER"), back.Outline());
  EXPECT_TRUE(back.Outline()->ViewTop() && back.Outline()->ViewBottom());
  EXPECT_EQ(back.Item(3), back.Outline());  // appended; the board's reader sorts it first
  psSortLayersByStack(back);
  EXPECT_EQ(back.Item(1), back.Outline());
  EXPECT_EQ(back.pfGetTopTraceLayer()->Name(), "Top");
  EXPECT_EQ(back.pfGetTopTraceLayer()->TracesCount(), 1);
  // A key met twice (a damaged file) keeps both layers, the second under a key of its own.
  Layers twice(&board);
  platform::MemoryTextReader repeated(
      "<Layer>\r\n<ID>1</ID>\r\n<Key>A</Key>\r\n<Name>one</Name>\r\n</Layer>\r\n"
      "<Layer>\r\n<ID>2</ID>\r\n<Key>A</Key>\r\n<Name>two</Name>\r\n</Layer>\r\n"
      "<Layer>\r\n<ID>3</ID>\r\n<Key>B</Key>\r\n<Name>three</Name>\r\n</Layer>\r\n</Layers>\r\n");
  psReadLayersXML(twice, repeated, board.Path());
  ASSERT_EQ(twice.Count(), 4);  // and the default outline
  EXPECT_EQ(twice.Item("A")->Name(), "one");
  ASSERT_TRUE(twice.Item("A_2"));
  EXPECT_EQ(twice.Item("A_2")->Name(), "two");
  EXPECT_EQ(twice.Item("B")->Name(), "three");
  // An element cut short raises the stack's parse error ending with the last line read.
  for (const char* last : {"<Layer>", "<Stray>text</Stray>"}) {
    SCOPED_TRACE(last);
    Layers cut(&board);
    platform::MemoryTextReader shortText(std::string("<Layer>\r\n<ID>1</ID>\r\n</Layer>\r\n") + last + "\r\n");
    try {
      psReadLayersXML(cut, shortText, board.Path());
      FAIL() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), loaderr::kErrorParsingXml);
      EXPECT_EQ(e.Source(), "Layers");
      EXPECT_EQ(e.Description(), std::string("Error Parsing XML File, Layers, Line: ") + last);
    }
  }
}

}  // namespace
}  // namespace qsb
