#include <gtest/gtest.h>
#include <sys/resource.h>

#include <unistd.h>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

// Limits the size of files this process writes while it lives; writes beyond it fail.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

class LayerReleaseTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    dir = folder_.Path();
    ASSERT_FALSE(dir.empty());
    board.SetPath((dir / "board.qxp").string());
    layer.psSetLayerCircuitBoard(&board);
    layer.psSetLayerID(3);
    layer.SetSurface(qviSides::qvTop);
  }
  void TearDown() override { test::LibraryTest::TearDown(); }
  // Two traces (nets 1 and 2), a pad of net 1 and an arc of net 2.
  void Build() {
    layer.psAddLine(0.1f, 0.1f, 1.1f, 0.1f, 0.01f, 1);
    layer.psAddLine(1.1f, 0.1f, 1.1f, 1.1f, 0.01f, 1);
    layer.psAddLine(0.1f, 0.5f, 0.6f, 0.5f, 0.01f, 2);
    layer.AddPad(qviShapesTypes::qvSTCircle, 2.0f, 2.0f, 0.05f, 0.05f, 0, 0, 1,
                 qviAccessType::qvATAccessible);
    layer.pfAddArc(3.0f, 3.0f, 3.0f, 3.2f, 3.0f, 3.1f, 1, 8192, 2);
  }
  std::string SideFile() const { return (dir / "board.vl3").string(); }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The records in use, without empty slots.
  static LineArray Used(const LineArray& lines) {
    LineArray out;
    for (const LineRecord& r : lines)
      if (r.Pen != 0) out.push_back(r);
    return out;
  }

  quorvex::test::TempFolder folder_{"qx_release"};
  std::filesystem::path dir;
  CircuitBoard board;
  Layer layer;
};

TEST_F(LayerReleaseTest, CopyTakesOnlyThePadsInUseAndKeepsAdding) {
  // pfAddPad grows the pad table a few entries at a time: the spare entries are no pads.
  layer.AddPad(qviShapesTypes::qvSTCircle, 3.0f, 1.0f, 0.05f, 0.05f, 0, 0, 7, qviAccessType::qvATAccessible);
  layer.AddPad(qviShapesTypes::qvSTCircle, 1.0f, 2.0f, 0.05f, 0.05f, 0, 0, 8, qviAccessType::qvATAccessible);
  ASSERT_GT(layer.Pads().size(), 3u);
  Layer target;
  target.psSetLayerCircuitBoard(&board);
  target.SetName("Target");
  layer.Copy(target);
  EXPECT_EQ(target.Name(), "Target");
  ASSERT_EQ(target.PadsCount(), 2);
  EXPECT_FLOAT_EQ(target.PadX(1), 1.0f);  // sorted by X
  EXPECT_EQ(target.PadNetID(2), 7);
  EXPECT_EQ(target.NextRecordIndex(), UpperBound(target.Lines()));

  // The target goes on from its copy: an equal pad needs no new aperture select.
  const size_t selects = std::count_if(target.Lines().begin(), target.Lines().end(),
                                       [](const LineRecord& r) { return pen::IsApertureSelect(r.Pen); });
  target.AddPad(qviShapesTypes::qvSTCircle, 5.0f, 5.0f, 0.05f, 0.05f, 0, 0, 9, qviAccessType::qvATAccessible);
  EXPECT_EQ(std::count_if(target.Lines().begin(), target.Lines().end(),
                          [](const LineRecord& r) { return pen::IsApertureSelect(r.Pen); }),
            static_cast<long>(selects));
  EXPECT_EQ(target.PadsCount(), 3);
  EXPECT_EQ(layer.PadsCount(), 2);  // the source is untouched
  layer.Copy(layer);
  EXPECT_EQ(layer.PadsCount(), 2);
}

TEST_F(LayerReleaseTest, UnloadWritesAPendingLineArrayBackAndLoadReadsIt) {
  Build();
  const LineArray before = Used(layer.Lines());
  layer.SetViewTop(true);
  layer.psSetSwapOutPending(true);
  layer.SetLoaded(false);
  EXPECT_FALSE(layer.Loaded());
  EXPECT_FALSE(layer.pfGetSwapOutPending());
  EXPECT_FALSE(layer.ViewTop());
  ASSERT_EQ(layer.Lines().size(), 1u);
  EXPECT_EQ(layer.Lines()[0].Pen, 0);
  ASSERT_TRUE(std::filesystem::exists(SideFile()));

  layer.SetLoaded(true);
  EXPECT_TRUE(layer.Loaded());
  const LineArray after = Used(layer.Lines());
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].Pen, before[i].Pen) << i;
    EXPECT_FLOAT_EQ(after[i].X, before[i].X) << i;
    EXPECT_FLOAT_EQ(after[i].Y, before[i].Y) << i;
    EXPECT_EQ(after[i].NetID, before[i].NetID) << i;
  }
  EXPECT_EQ(layer.PadsCount(), 1);
  EXPECT_FLOAT_EQ(layer.PadX(1), 2.0f);
}

// A layer written back and read again comes back where it was whatever angle the board stores: a
// quarter turn is taken off on writing and put back on reading, and an angle the reading does not
// turn by (-90 or 450 as a file may give them) is not taken off either.
TEST_F(LayerReleaseTest, AWriteBackReadsBackInPlaceWhateverTheBoardsAngle) {
  for (const char* rotation : {"X0Y0Z270", "X0Y0Z-90", "X0Y0Z450"}) {
    SCOPED_TRACE(rotation);
    board.psParseRotationText(rotation);
    Layer turned;
    turned.psSetLayerCircuitBoard(&board);
    turned.psSetLayerID(4);
    turned.SetSurface(qviSides::qvTop);
    turned.psAddLine(0.1f, 0.1f, 1.1f, 0.6f, 0.01f, 1);
    turned.pfAddArc(3.0f, 3.0f, 3.0f, 3.2f, 3.0f, 3.1f, 1, 8192, 2);
    const LineArray before = Used(turned.Lines());
    turned.psSetSwapOutPending(true);
    turned.SetLoaded(false);
    turned.SetLoaded(true);
    const LineArray after = Used(turned.Lines());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i].Pen, before[i].Pen) << i;
      EXPECT_NEAR(after[i].X, before[i].X, 1e-5) << i;
      EXPECT_NEAR(after[i].Y, before[i].Y, 1e-5) << i;
    }
  }
}

TEST_F(LayerReleaseTest, PadDetailsSurviveAWriteBackThatShiftsTheRecords) {
  // A path of two draws, then four pads with their own details. Cutting the first draw makes
  // the write-back leave it out and put a move before the second draw; hiding the first pad
  // leaves its flash out too, so every later record lands at another index in the file.
  layer.psAddLine(0.1f, 0.1f, 1.1f, 0.1f, 0.01f, 1);
  layer.psAddLine(1.1f, 0.1f, 1.1f, 1.1f, 0.01f, 1);
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  const int32_t other = board.pfGetBoardShapeCode(qviShapesTypes::qvSTSquare, 0.06f, 0.06f, 0, 0);
  struct Given {
    float x, y;
    int32_t shape, net, pin, padStack;
    qviAccessType access;
    const char* label;
    const char* name;
    qviPadType type;
    int32_t status;
  };
  const Given given[] = {
      {2.0f, 0.5f, code, 4, 11, 21, qviAccessType::qvATNoProbe, "SMD Pin: R1-1", "R1-1",
       qviPadType::qvPTSMPin, 5},
      {3.0f, 0.6f, code, 5, 12, 22, qviAccessType::qvATPreferred, "SMD Pin: R1-2", "R1-2",
       qviPadType::qvPTPad, 6},
      {4.0f, 0.7f, other, 6, 13, 23, qviAccessType::qvATMandatory, "TH Pin: U1-1", "U1-1",
       qviPadType::qvPTTHPin, 7},
      {5.0f, 0.8f, other, 7, 14, 24, qviAccessType::qvATCritical, "Via", "V9", qviPadType::qvPTVia, 8},
  };
  for (const Given& g : given) layer.pfAddPad(g.x, g.y, g.shape, g.net, g.pin, g.padStack, 0, "", "", 0, 77);

  int32_t firstDraw = 0;
  while (layer.Lines()[static_cast<size_t>(firstDraw)].Pen != pen::kDraw) ++firstDraw;
  ASSERT_EQ(layer.Lines()[static_cast<size_t>(firstDraw) + 1].Pen, pen::kDraw);
  layer.psEditCutSelected({firstDraw});
  ASSERT_EQ(layer.PadsCount(), 4);

  // The details go on after the edit (pads sorted by X, so pad i is given[i - 1]).
  for (int32_t i = 1; i <= 4; ++i) {
    const Given& g = given[i - 1];
    ASSERT_FLOAT_EQ(layer.PadX(i), g.x);
    layer.psSetPadLabel(i, g.label);
    layer.SetPadName(i, g.name);
    layer.SetPadAccess(i, g.access);
    layer.SetQVPadType(i, g.type);
    layer.SetPadStatus(i, g.status);
  }
  layer.psHidePad(1);
  const PadList before(layer.Pads().begin() + 2, layer.Pads().begin() + 5);  // pads 2 .. 4

  layer.psSetSwapOutPending(true);
  layer.SetLoaded(false);
  ASSERT_FALSE(layer.Loaded());
  layer.SetLoaded(true);
  ASSERT_TRUE(layer.Loaded());

  // The file holds the move that replaces the cut draw: the records did shift.
  ASSERT_EQ(layer.Lines()[static_cast<size_t>(firstDraw)].Pen, pen::kMove);
  EXPECT_FLOAT_EQ(layer.Lines()[static_cast<size_t>(firstDraw)].X, 1.1f);
  ASSERT_EQ(layer.PadsCount(), 3);  // the hidden pad is gone with its flash
  for (int32_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const Given& g = given[i];
    const PadEntry& was = before[static_cast<size_t>(i) - 1];
    const PadEntry& now = layer.Pads()[static_cast<size_t>(i)];
    EXPECT_EQ(layer.Lines()[static_cast<size_t>(now.LineIndex)].Pen, pen::kFlash);
    EXPECT_FLOAT_EQ(layer.PadX(i), g.x);
    EXPECT_FLOAT_EQ(layer.PadY(i), g.y);
    EXPECT_EQ(layer.PadNetID(i), g.net);
    EXPECT_EQ(layer.pfGetPadLabel(i), g.label);
    EXPECT_EQ(layer.PadName(i), g.name);
    EXPECT_EQ(layer.PadAccess(i), g.access);
    EXPECT_EQ(layer.QVPadType(i), g.type);
    EXPECT_EQ(layer.PadStatus(i), g.status);
    EXPECT_EQ(now.PinIndex, g.pin);
    EXPECT_EQ(now.PadStackNumber, g.padStack);
    EXPECT_EQ(now.PadStackID, was.PadStackID);
    EXPECT_EQ(now.ShapeCode, g.shape);
    EXPECT_EQ(now.ShapeCode, was.ShapeCode);
  }
}

TEST_F(LayerReleaseTest, AKeptPadTableThatDoesNotFitTheFileIsNotTaken) {
  // Pads in memory, a side file of other records, a release without write-back: the file's
  // flashes get pads of their own, none of the old details.
  Layer source;
  source.psSetLayerCircuitBoard(&board);
  source.psAddLine(0.1f, 0.1f, 1.1f, 0.1f, 0.01f, 1);
  source.AddPad(qviShapesTypes::qvSTCircle, 6.0f, 6.0f, 0.05f, 0.05f, 0, 0, 3, qviAccessType::qvATAccessible);
  gfSaveLineArrayFile(&board, board.Path(), 3, source.Lines());
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  layer.pfAddPad(2.0f, 2.0f, code, 1, 9, 0, 0, "", "", 0, 0);
  layer.psSetPadLabel(1, "SMD Pin: R1-1");
  layer.SetLoaded(false);
  layer.SetLoaded(true);
  ASSERT_EQ(layer.PadsCount(), 1);
  EXPECT_FLOAT_EQ(layer.PadX(1), 6.0f);
  EXPECT_EQ(layer.pfGetPadLabel(1), "");
  EXPECT_EQ(layer.Pads()[1].PinIndex, 0);
}

TEST_F(LayerReleaseTest, UnloadWithoutWriteBackLeavesTheFileAlone) {
  Build();
  { std::ofstream(SideFile(), std::ios::binary) << std::string(16, '\0'); }
  layer.SetLoaded(false);
  EXPECT_FALSE(layer.Loaded());
  EXPECT_EQ(Contents(SideFile()), std::string(16, '\0'));
}

TEST_F(LayerReleaseTest, FailedWriteBackKeepsTheGraphicsAndThePreviousFile) {
  Build();
  const std::string previous(32, '\x7f');
  { std::ofstream(SideFile(), std::ios::binary) << previous; }
  const LineArray before = layer.Lines();
  layer.psSetSwapOutPending(true);
  {
    // A file-size limit below the new file's size makes the write fail part-way, as a full disk
    // would.
    FileSizeLimit limit(16);
    EXPECT_THROW(layer.SetLoaded(false), platform::Error);
  }
  EXPECT_TRUE(layer.Loaded());
  EXPECT_TRUE(layer.pfGetSwapOutPending());
  EXPECT_EQ(layer.Lines().size(), before.size());
  EXPECT_EQ(Contents(SideFile()), previous);

  // Once the limit is gone the release goes through.
  layer.SetLoaded(false);
  EXPECT_FALSE(layer.Loaded());
  EXPECT_NE(Contents(SideFile()), previous);
}

TEST_F(LayerReleaseTest, WriteBackWithoutABoardFileIsRefused) {
  Build();
  const LineArray before = layer.Lines();
  board.SetPath("");
  layer.psSetSwapOutPending(true);
  EXPECT_THROW(layer.SetLoaded(false), platform::Error);
  EXPECT_TRUE(layer.Loaded());
  EXPECT_EQ(layer.Lines().size(), before.size());
  EXPECT_FALSE(std::filesystem::exists(".vl3"));
}

TEST_F(LayerReleaseTest, ReleasedOnlyWhenHiddenOnBothSides) {
  Build();
  layer.SetViewTop(true);
  layer.SetViewBottom(true);
  layer.Macros().resize(3);
  layer.psHighlightNetOnLayer(1, {1}, false);
  layer.psUnloadLayerForSide(1);
  EXPECT_TRUE(layer.Loaded());
  EXPECT_FALSE(layer.ViewTop());
  EXPECT_GT(layer.Lines().size(), 1u);
  EXPECT_TRUE(layer.pfNet1HighlightBuilt());

  layer.psUnloadLayerForSide(2);
  EXPECT_FALSE(layer.Loaded());
  EXPECT_EQ(layer.Lines().size(), 1u);
  EXPECT_EQ(layer.Macros().size(), 1u);
  EXPECT_EQ(layer.pfNetHighlight(1).List.size(), 1u);
  EXPECT_FALSE(layer.pfNet1HighlightBuilt());
  EXPECT_TRUE(layer.pfPadList().empty());
  EXPECT_TRUE(layer.pfTraceList().empty());
  // The pad table stays; asking for it on the released layer does not reach past the array.
  EXPECT_EQ(layer.PadCount(), 1);
  EXPECT_EQ(layer.PadsCount(), 1);
  EXPECT_EQ(layer.PadX(1), 0.0f);
  // Setting the value it already has does nothing.
  layer.SetLoaded(false);
  EXPECT_FALSE(layer.Loaded());
}

TEST_F(LayerReleaseTest, NetHighlightListsAndQueries) {
  Build();
  EXPECT_FALSE(layer.pfNet1HighlightBuilt());
  EXPECT_FALSE(layer.pfNet2HighlightHasTraces());
  layer.psHighlightNetOnLayer(1, {1}, false);
  layer.psHighlightNetOnLayer(2, {2}, true);
  EXPECT_TRUE(layer.pfNet1HighlightBuilt());
  EXPECT_TRUE(layer.pfNet1HighlightHasTraces());
  EXPECT_TRUE(layer.pfNet2HighlightBuilt());
  EXPECT_FALSE(layer.pfNet2HighlightHasTraces());  // pads only: net 2 has no pad
  EXPECT_NEAR(layer.pfGetHighlightLength1(), 2.0f, 1e-5f);
  EXPECT_EQ(layer.pfNetHighlight(1).NetID, 1);

  // Net 1's list: the mode record 0, the trace aperture, per segment its start record and its
  // draw, then the pad's aperture and flash, and the arc's aperture (selects are kept so that
  // the drawing applies them).
  const LineArray& lines = layer.Lines();
  const std::vector<int32_t>& list = layer.pfNetHighlight(1).List;
  std::vector<int32_t> pens;
  for (int32_t i : list)
    pens.push_back(
        pen::IsApertureSelect(lines[static_cast<size_t>(i)].Pen) ? -1 : lines[static_cast<size_t>(i)].Pen);
  EXPECT_EQ(pens, (std::vector<int32_t>{pen::kMultiQuadrant, -1, pen::kMove, pen::kDraw, pen::kDraw,
                                        pen::kDraw, -1, pen::kFlash, -1}));
  EXPECT_EQ(list[4], list[3]);  // the second segment starts at the first draw
  const std::vector<int32_t> built = list;
  layer.psClearNetHighlight(1);
  EXPECT_FALSE(layer.pfNet1HighlightBuilt());
  EXPECT_FALSE(layer.pfNet1HighlightHasTraces());
  EXPECT_EQ(layer.pfNetHighlight(1).NetID, 0);
  EXPECT_EQ(layer.pfNetHighlight(1).Previous, built);
  EXPECT_EQ(layer.pfGetShortsFound(), 0);
  EXPECT_FALSE(layer.pfShortsComputed());
  EXPECT_THROW(layer.pfNetHighlight(3), platform::Error);
}

TEST_F(LayerReleaseTest, ArcHighlightCarriesItsCentreRecord) {
  Build();
  layer.psHighlightNetOnLayer(2, {2}, false);
  const LineArray& lines = layer.Lines();
  bool centreBeforeArcEnd = false;
  const std::vector<int32_t>& list = layer.pfNetHighlight(2).List;
  for (size_t k = 1; k < list.size(); ++k)
    if (lines[static_cast<size_t>(list[k - 1])].Pen == pen::kArcCCW &&
        lines[static_cast<size_t>(list[k])].Pen == pen::kDraw)
      centreBeforeArcEnd = true;
  EXPECT_TRUE(centreBeforeArcEnd);
}

TEST_F(LayerReleaseTest, SnapUsesTheHighlightedNets) {
  Build();
  SetPickRadius(0.02f);
  EXPECT_TRUE(layer.pfLayerSnapAtPoint(false, 1.1f, 1.1f, false, false, false));
  EXPECT_EQ(LayersState().hit.HitNet, 1);
  EXPECT_FALSE(layer.pfLayerSnapAtPoint(false, 9.0f, 9.0f, false, false, false));
  // With the net filter only the highlighted nets count: net 1 is not highlighted yet.
  EXPECT_FALSE(layer.pfLayerSnapAtPoint(false, 1.1f, 1.1f, true, false, false));
  layer.psHighlightNetOnLayer(1, {1}, false);
  EXPECT_TRUE(layer.pfLayerSnapAtPoint(false, 1.1f, 1.1f, true, false, false));
}

TEST_F(LayerReleaseTest, GerberHandOffNeedsTheObjectAndTheBoard) {
  Build();
  layer.SetName("Top Copper");
  auto gerber = layer.Gerber();
  platform::MemoryTextWriter none;
  EXPECT_FALSE(layer.psWriteLayerGerber(nullptr, none));
  EXPECT_TRUE(none.Text().empty());
  platform::MemoryTextWriter out;
  ASSERT_TRUE(layer.psWriteLayerGerber(gerber.get(), out));
  EXPECT_NE(out.Text().find("%LNTop Copper*%"), std::string::npos);
  EXPECT_NE(out.Text().find("D01*"), std::string::npos);  // the layer's traces

  Layer loose;
  Gerber other(&loose, nullptr);
  platform::MemoryTextWriter nothing;
  EXPECT_FALSE(loose.psWriteLayerGerber(&other, nothing));
  EXPECT_TRUE(nothing.Text().empty());
}

TEST_F(LayerReleaseTest, LineArrayToVerticesTakesMovesAndDraws) {
  Build();
  layer.psHidePad(1);
  std::vector<PolyGonVertex> vertices(5);
  layer.pfLineArrayToVertices(vertices);
  // Moves and draws of the two traces and of the arc (its centre record is skipped).
  std::vector<std::pair<qviPolyGonElementType, float>> got;
  for (size_t i = 1; i < vertices.size(); ++i) got.emplace_back(vertices[i].VertexType, vertices[i].EndX);
  using T = qviPolyGonElementType;
  const std::vector<std::pair<T, float>> want = {
      {T::qvPGDStartAt, 0.1f}, {T::qvPGDLINETO, 1.1f},  {T::qvPGDLINETO, 1.1f}, {T::qvPGDStartAt, 0.1f},
      {T::qvPGDLINETO, 0.6f},  {T::qvPGDStartAt, 3.0f}, {T::qvPGDLINETO, 3.0f}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(vertices[0].VertexType, qviPolyGonElementType{});
  EXPECT_FLOAT_EQ(vertices[7].EndY, 3.2f);
}

TEST_F(LayerReleaseTest, TransformsReachTheFirstShortAndLayerPathFlag) {
  layer.SetLoaded(true);
  layer.pfShorts()[0] = ShortRecord{1.0f, 2.0f, 3.0f, 4.0f};
  layer.Move(1.0f, 0.5f);
  EXPECT_FLOAT_EQ(layer.pfShorts()[0].X1, 2.0f);
  EXPECT_FLOAT_EQ(layer.pfShorts()[0].Y2, 4.5f);
  layer.Mirror(qviMirror::qvMLeftToRight);
  EXPECT_FLOAT_EQ(layer.pfShorts()[0].X1, -2.0f);

  EXPECT_FALSE(layer.LoadedFromLayerPath());
  layer.SetLoadedFromLayerPath(true);
  EXPECT_TRUE(layer.LoadedFromLayerPath());
}

}  // namespace
}  // namespace qsb
