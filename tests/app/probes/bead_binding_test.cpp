// Binding the bead design to a board: outer and mask layers, bead counts and names, the side's
// bead lists, nets by ID with their trace lengths, filters, and a binding that fails.
#include <gtest/gtest.h>

#include <set>

#include <cmath>
#include <fstream>
#include <regex>
#include <map>
#include <sstream>

#include "app/analysis/bead_def_report.h"
#include "app/base/general_report.h"
#include "app/base/layer_regions.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/bead_edit.h"
#include "app/model/my_fixture.h"
#include "app/probes/bead_mask_print.h"
#include "cadreader/core/import_context.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/list_view.h"
#include "platform/ui/recording_surface.h"
#include "platform/core/text_file.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class BeadBinding : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    top->SetSurface(qsb::qviSides::qvTop);
    bottom->SetSurface(qsb::qviSides::qvBottom);
  }
  // The board in the current fixture's probe model.
  void Register() {
    auto my = CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "Fixture");
    my->GetAllCBValues(true);
  }
  int32_t Bead(const std::shared_ptr<qsb::Layer>& layer, float x, const std::string& name, const std::string& text,
               int type = 8) {
    const int32_t i = layer->AddPad1(qsb::qviShapesTypes::qvSTOblong, x, 8, 0.02f, 0.006f, 0, 0, nets[0]->ID(),
                                     qsb::qviAccessType::qvATPreferred, text);
    layer->SetQVPadType(i, static_cast<qsb::qviPadType>(type));
    layer->SetPadName(i, name);
    return i;
  }
  clsBeadEdit edit;
};

TEST_F(BeadBinding, LayersNetsAndTraceLengths) {
  top->AddTrace(0, 0, 0.3f, 0, 0.005f, nets[0]->ID());
  top->AddTrace(0.3f, 0, 0.3f, 0.4f, 0.005f, nets[0]->ID());
  top->AddTrace(5, 5, 5.005f, 5, 0.005f, nets[1]->ID());  // under 0.01: left out
  bottom->AddTrace(1, 1, 1, 1.25f, 0.005f, nets[1]->ID());
  Register();
  const int layersBefore = board->Layers()->Count();
  qsb::Layer* topSeen = top.get();
  EXPECT_TRUE(edit.SetCB(board));
  EXPECT_EQ(edit.CB(), board.get());
  EXPECT_EQ(edit.TopTraceLayer.get(), topSeen);
  EXPECT_EQ(edit.BottomTraceLayer, bottom);
  EXPECT_FLOAT_EQ(top->Thickness(), 0.001f);
  // The four mask layers were added with the design's thicknesses.
  EXPECT_EQ(board->Layers()->Count(), layersBefore + 4);
  ASSERT_NE(edit.TopPasteLayer, nullptr);
  EXPECT_EQ(edit.TopPasteLayer->LayerType(), qsb::qviLayerTypes::qvLTPasteMask);
  EXPECT_EQ(edit.TopPasteLayer->StackOrder(), "Top");  // as the layer collection writes it
  EXPECT_FLOAT_EQ(edit.TopPasteLayer->Thickness(), 0.005f);
  ASSERT_NE(edit.BottomSolderMaskLayer, nullptr);
  EXPECT_EQ(edit.BottomSolderMaskLayer->StackOrder(), "Bottom");
  EXPECT_FLOAT_EQ(edit.BottomSolderMaskLayer->Thickness(), 0.001f);
  EXPECT_EQ(edit.TopLegendLayer, nullptr);
  EXPECT_EQ(edit.BeadsCount(1) + edit.BeadsCount(2), 0);
  EXPECT_EQ(edit.SideBeads[0].size(), 1u);
  EXPECT_NEAR(edit.NetTraceLength[0].at(nets[0]->ID()), 0.7f, 0.001f);
  EXPECT_EQ(edit.NetTraceLength[0].count(nets[1]->ID()), 0u);
  EXPECT_NEAR(edit.NetTraceLength[1].at(nets[1]->ID()), 0.25f, 0.001f);
  // A second binding finds the mask layers it added.
  EXPECT_TRUE(edit.SetCB(board));
  EXPECT_EQ(board->Layers()->Count(), layersBefore + 4);
  // Unbinding lets go of everything.
  EXPECT_TRUE(edit.SetCB(nullptr));
  EXPECT_EQ(edit.CB(), nullptr);
  EXPECT_EQ(edit.TopPasteLayer, nullptr);
  EXPECT_TRUE(edit.NetTraceLength[0].empty());
}

TEST_F(BeadBinding, BeadNamesAndTheSidesLists) {
  Bead(top, 1, "BD12", "Bead");
  Bead(top, 2, "bd40", "Bead, MSKB80");
  Bead(top, 3, "XBD7", "Bead, METB");
  const int32_t nameless = Bead(top, 4, "", "Bead");
  const int32_t marked = Bead(top, 5, "New BD5", "Bead");
  const int32_t shouted = Bead(top, 6, "NEW BD6", "Bead");
  Bead(bottom, 7, "BD2", "Bead", 9);
  Register();
  CurrentSession().SetProjectChanged(false);
  EXPECT_TRUE(edit.SetCB(board));
  EXPECT_EQ(edit.BeadsCount(1), 6);
  EXPECT_EQ(edit.BeadsCount(2), 1);
  EXPECT_EQ(edit.NetBeadCount[0].at(nets[0]->ID()), 6);
  // BD12 counts; bd40 keeps its lower-case letters and XBD7 leaves X7: no numbers. The nameless
  // bead takes the next number and marks the project changed.
  EXPECT_EQ(top->PadName(nameless), "BD13");
  EXPECT_EQ(edit.LastBeadNumber, 13);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // "New" goes as written; a mark in other letters is found (the bead is listed as placed) but
  // stays in the name.
  EXPECT_EQ(top->PadName(marked), "BD5");
  EXPECT_EQ(top->PadName(shouted), "NEW BD6");
  ASSERT_EQ(edit.PlacedBeads[0].size(), 3u);
  EXPECT_EQ(edit.PlacedBeads[0][1].PadIndex, marked);
  EXPECT_EQ(edit.PlacedBeads[0][2].PadIndex, shouted);
  EXPECT_EQ(edit.QXDefinedBeads[0].size(), 3u);
  EXPECT_EQ(edit.CADBeads[0].size(), 5u);
  EXPECT_EQ(edit.CADBeads[1].size(), 1u);  // a bead via is neither
  // The side's list in pad name order (as read, "NEW BD6" before "New BD5").
  std::vector<std::string> order;
  for (size_t k = 1; k < edit.SideBeads[0].size(); ++k) order.push_back(top->PadName(edit.SideBeads[0][k].PadIndex));
  EXPECT_EQ(order, (std::vector<std::string>{"BD12", "BD13", "NEW BD6", "BD5", "XBD7", "bd40"}));
  // Every bead of a definition is pointed at.
  int32_t pointed = 0;
  for (const auto& bead : edit.BeadDefs) pointed += bead->BeadCount(3);
  EXPECT_EQ(pointed, 7);
  // The removed mark is gone: a second scan lists only the bead whose mark stayed.
  EXPECT_TRUE(edit.SetCB(board));
  ASSERT_EQ(edit.PlacedBeads[0].size(), 2u);
  EXPECT_EQ(edit.PlacedBeads[0][1].PadIndex, shouted);
}

// An unnamed bead on a one-pin part takes the part's name; one elsewhere "BD" and the next number.
TEST_F(BeadBinding, AnUnnamedBeadOnAOnePinPartTakesThePartsName) {
  auto tp = board->Parts()->Add("TP7", qsb::qviSides::qvTop, 8, 8, 0.5f, 0.5f);
  tp->PinAdd1("1", 8, 8, qsb::qviSides::qvTop, nets[0]->ID(), {}, {});
  Bead(top, 8, "", "Bead");
  Bead(top, 2, "", "Bead");
  Register();
  EXPECT_TRUE(edit.SetCB(board));
  // Found by place: the layer keeps its pads in its own order.
  EXPECT_EQ(top->PadName(top->FindPad(8, 8)), "TP7");
  EXPECT_EQ(top->PadName(top->FindPad(2, 8)), "BD1");
  EXPECT_EQ(edit.LastBeadNumber, 1);
}

TEST_F(BeadBinding, FiltersBoardsWithoutLayersAndFailures) {
  Register();
  EXPECT_TRUE(edit.SetCB(board));

  // A board with one conductor layer stays bound with nothing read.
  auto single = product->CircuitBoards().Add("S");
  single->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top")->SetSurface(qsb::qviSides::qvTop);
  EXPECT_TRUE(edit.SetCB(single));
  EXPECT_EQ(edit.CB(), single.get());
  EXPECT_EQ(edit.TopTraceLayer, nullptr);
  EXPECT_EQ(edit.TopPasteLayer, nullptr);
  EXPECT_EQ(edit.BeadsCount(1) + edit.BeadsCount(2), 0);
  EXPECT_EQ(single->Layers()->Count(), 1);

  // A step that fails leaves the design unbound and says what failed.
  struct FailingWindow : RecordingMainWindow {
    void SetWaitCursor(bool wait) override {
      if (wait) platform::Raise(platform::err::kOutOfMemory, "pointer", "no pointer");
    }
  };
  Program().mainWindow = std::make_shared<FailingWindow>();
  std::string error;
  EXPECT_FALSE(edit.SetCB(board, nullptr, &error));
  EXPECT_EQ(edit.CB(), nullptr);
  EXPECT_EQ(edit.TopTraceLayer, nullptr);
  EXPECT_EQ(error, "The bead design could not be bound to board B while reading the outer conductor layers: no pointer");
}

// The sample board: its outer layers, the mask layers added, no beads, and each net's trace length
// per side against the file's routes: at most their sum, and at least the sum less the segments
// of 0.01 in and less (the short pieces a trace under 0.01 in can be made of).
TEST_F(BeadBinding, TheVideoBoardAndItsRoutes) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  qdr::ResetImportContext();
  quorvex::test::TempFolder folder{"qx_bead_binding"};
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  ASSERT_TRUE(video.read);
  product = video.product;
  board = video.Board();
  ASSERT_NE(board, nullptr);
  Register();
  ASSERT_TRUE(edit.SetCB(board));
  EXPECT_EQ(edit.TopTraceLayer, gfGetSideLayer(board.get(), 1));
  EXPECT_EQ(edit.BottomTraceLayer, gfGetSideLayer(board.get(), 2));
  for (const auto* layer : {&edit.TopPasteLayer, &edit.BottomPasteLayer}) {
    ASSERT_NE(*layer, nullptr);
    EXPECT_FLOAT_EQ((*layer)->Thickness(), 0.005f);
  }
  for (const auto* layer : {&edit.TopSolderMaskLayer, &edit.BottomSolderMaskLayer}) {
    ASSERT_NE(*layer, nullptr);
    EXPECT_GT((*layer)->Thickness(), 0.0f);
  }
  EXPECT_EQ(edit.BeadsCount(1) + edit.BeadsCount(2), 0);

  // The routes of the file, summed by net and side.
  std::ifstream in(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad");
  std::map<std::pair<std::string, int>, double> routes, shortPieces;
  std::string line, net;
  int side = 0;
  bool inRoutes = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "$ROUTES") inRoutes = true;
    if (line == "$ENDROUTES") break;
    if (!inRoutes) continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "ROUTE") {
      const size_t open = line.find('"');
      net = line.substr(open + 1, line.rfind('"') - open - 1);
    } else if (word == "LAYER") {
      words >> word;
      side = word == "TOP" ? 1 : word == "BOTTOM" ? 2 : 0;
    } else if (word == "LINE" && side != 0) {
      double x1, y1, x2, y2;
      words >> x1 >> y1 >> x2 >> y2;
      const double piece = std::hypot(x2 - x1, y2 - y1);
      routes[{net, side}] += piece;
      // A piece of 0.01 in may come out a hair shorter in single precision.
      if (piece < 0.0101) shortPieces[{net, side}] += piece;
    }
  }
  ASSERT_GT(routes.size(), 100u);
  size_t compared = 0;
  for (const auto& [key, length] : routes) {
    const auto found = board->Nets()->Item(key.first);
    ASSERT_NE(found, nullptr) << key.first;
    const auto& lengths = edit.NetTraceLength[static_cast<size_t>(key.second - 1)];
    const auto at = lengths.find(found->ID());
    const double shortOnes = shortPieces.count(key) ? shortPieces.at(key) : 0.0;
    if (at == lengths.end()) {
      EXPECT_LT(length, 0.01 + shortOnes) << key.first << " side " << key.second;
      continue;
    }
    EXPECT_LE(at->second, length + 0.001) << key.first << " side " << key.second;
    EXPECT_GE(at->second, length - shortOnes - 0.001) << key.first << " side " << key.second;
    ++compared;
  }
  // No net has a length on a side where the file routes none.
  size_t listed = edit.NetTraceLength[0].size() + edit.NetTraceLength[1].size();
  EXPECT_EQ(listed, compared);
  qdr::ResetImportContext();
}

// The openings of every bead laid on two bead mask layers, once and at the panel offsets.
TEST_F(BeadBinding, MaskPadsOfTheBeadsAndTheirPanelCopies) {
  Bead(top, 1, "BD1", "Bead, MSKB80");
  Bead(top, 3, "BD2", "Bead, MSKB80");
  const int32_t via = top->AddPad1(qsb::qviShapesTypes::qvSTCircle, 5, 8, 0.012f, 0.012f, 0, 0, nets[0]->ID(),
                                   qsb::qviAccessType::qvATAccessible, "Bead Via");
  top->SetQVPadType(via, qsb::qviPadType::qvPTBeadVia);
  top->AddPad1(qsb::qviShapesTypes::qvSTCircle, 7, 8, 0.05f, 0.05f, 0, 0, nets[0]->ID(),
               qsb::qviAccessType::qvATAccessible, "Pad");  // no bead
  auto holes = board->DrillCollection()->Add({}, "E1");
  holes->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  ASSERT_TRUE(holes->DrillAdd(5, 8, 0.004f, true));  // the via's hole
  auto paste = board->Layers()->Add("Top Bead Paste Mask", qsb::qviLayerTypes::qvLTGRAPHIC, "TOP");
  auto mask = board->Layers()->Add("Top Bead Solder Mask", qsb::qviLayerTypes::qvLTGRAPHIC, "TOP");

  // Panelize without panel records: each bead once.
  EXPECT_EQ(edit.AddBeadMaskPads(top.get(), nullptr, nullptr, *mask, *paste, 1, true), 3);
  // The via bead's record carries the drill of its via; a trace bead has none.
  std::shared_ptr<clsBead> viaBead;
  for (const auto& bead : edit.BeadDefs)
    if (bead && bead->BeadType == 3) viaBead = bead;
  ASSERT_NE(viaBead, nullptr);
  EXPECT_FLOAT_EQ(viaBead->DrillDiam, 0.004f);
  EXPECT_EQ(paste->PadsCount(), 3);
  EXPECT_EQ(mask->PadsCount(), 3);
  const std::string key = "MSKB60X200TW80PM50SM10PMS0SMW0";
  const auto trace = edit.BeadDefs.Item(key);
  ASSERT_NE(trace, nullptr);
  const int32_t first = paste->FindPad(1, 8);
  ASSERT_GT(first, 0);
  EXPECT_GT(trace->PMSide(1), 0.0f);
  EXPECT_FLOAT_EQ(paste->PadWidth(first), trace->PMSide(1));
  EXPECT_EQ(paste->PadType(first), "Bead " + key);
  EXPECT_EQ(paste->PadName(first), "");  // an opening carries the type text only
  EXPECT_FLOAT_EQ(trace->DrillDiam, 0.0f);
  const int32_t viaMask = mask->FindPad(5, 8);
  ASSERT_GT(viaMask, 0);
  EXPECT_EQ(mask->PadShape(viaMask), qsb::qviShapesTypes::qvSTCircle);
  EXPECT_FLOAT_EQ(mask->PadWidth(viaMask), 0.012f);
  // Laid again: the pads at the same points are replaced, not doubled.
  edit.AddBeadMaskPads(top.get(), nullptr, nullptr, *mask, *paste, 1, false);
  EXPECT_EQ(paste->PadsCount(), 3);
  // Two panel copies: every opening at each offset too.
  edit.AddPanel(10, 0, 90);
  edit.AddPanel(0, 20, 0);
  ASSERT_EQ(edit.Panels.size(), 3u);
  EXPECT_FLOAT_EQ(edit.Panels[1].X, 10);
  EXPECT_FLOAT_EQ(edit.Panels[1].Rotation, 90);  // the record keeps its rotation
  EXPECT_FLOAT_EQ(edit.Panels[2].Y, 20);
  EXPECT_EQ(edit.AddBeadMaskPads(top.get(), nullptr, nullptr, *mask, *paste, 1, true), 3);
  EXPECT_EQ(paste->PadsCount(), 9);
  EXPECT_GT(paste->FindPad(11, 8), 0);
  EXPECT_GT(mask->FindPad(5, 28), 0);
  edit.ClearPanel();
  EXPECT_EQ(edit.Panels.size(), 1u);
  EXPECT_FLOAT_EQ(edit.Panels[0].Rotation, 0);
  EXPECT_EQ(edit.AddBeadMaskPads(nullptr, nullptr, nullptr, *mask, *paste, 1, true), 0);

  // Two openings hold the via's point (its old one and a wide neighbour): the one found there goes,
  // the other stays.
  auto paste2 = board->Layers()->Add("Second Paste Mask", qsb::qviLayerTypes::qvLTGRAPHIC, "TOP");
  auto mask2 = board->Layers()->Add("Second Solder Mask", qsb::qviLayerTypes::qvLTGRAPHIC, "TOP");
  paste2->AddPad1(qsb::qviShapesTypes::qvSTCircle, 5, 8, 0.017f, 0.017f, 0, 0, 0, qsb::qviAccessType::qvATNoAccess,
                  "Bead " + viaBead->Key);
  paste2->AddPad1(qsb::qviShapesTypes::qvSTCircle, 5.001f, 8, 0.05f, 0.05f, 0, 0, 0, qsb::qviAccessType::qvATNoAccess,
                  "Neighbour");
  EXPECT_EQ(edit.AddBeadMaskPads(top.get(), nullptr, nullptr, *mask2, *paste2, 1, false), 3);
  EXPECT_EQ(paste2->PadsCount(), 4);  // two trace beads, the via's new opening and the one left
  int32_t atVia = 0;
  for (int32_t i = 1; i <= paste2->PadsCount(); ++i)
    atVia += paste2->PadType(i) == "Neighbour" || paste2->PadType(i) == "Bead " + viaBead->Key;
  EXPECT_EQ(atVia, 2);
  EXPECT_EQ(mask2->PadsCount(), 3);
}

TEST_F(BeadBinding, BeadMaskLayersAreMadeAfreshAndRemoved) {
  edit.RemoveBeadMaskLayers();  // no board: nothing happens
  Bead(top, 1, "BD1", "Bead, MSKB80");
  // A layer of a bead mask key left by an earlier project, with an old opening.
  std::string staleKey = "TBSM";
  auto stale = board->Layers()->Add("Top Bead Solder Mask", qsb::qviLayerTypes::qvLTGRAPHIC, "TOP", &staleKey);
  stale->AddPad1(qsb::qviShapesTypes::qvSTCircle, 3, 3, 0.01f, 0.01f, 0, 0, 0, qsb::qviAccessType::qvATAccessible,
                 "old");
  Register();
  ASSERT_TRUE(edit.SetCB(board));
  edit.TopPasteLayer->AddPad1(qsb::qviShapesTypes::qvSTCircle, 2, 2, 0.02f, 0.02f, 0, 0, 0,
                              qsb::qviAccessType::qvATAccessible, "Paste");
  const int layers = board->Layers()->Count();
  edit.SetUpBeadMaskLayers(false);
  EXPECT_EQ(board->Layers()->Count(), layers + 3);  // the stale layer replaced, three added
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_NE(edit.BeadMaskLayers[i], nullptr) << i;
    EXPECT_EQ(board->Layers()->Item(clsBeadEdit::kBeadMaskKeys[i]), edit.BeadMaskLayers[i]) << i;
    EXPECT_EQ(edit.BeadMaskLayers[i]->PadsCount(), 0) << i;
    EXPECT_EQ(edit.BeadMaskLayers[i]->LayerType(), qsb::qviLayerTypes::qvLTGRAPHIC) << i;
  }
  EXPECT_EQ(edit.BeadMaskLayers[0]->Color(), 8454016);
  EXPECT_EQ(edit.BeadMaskLayers[3]->PadsFillColor(), 16744703);
  EXPECT_TRUE(edit.BeadMaskLayers[0]->ViewTop());
  EXPECT_TRUE(edit.BeadMaskLayers[1]->ViewBottom());
  // Merged twice in a row: the board's paste opening is there once.
  edit.SetUpBeadMaskLayers(true);
  edit.SetUpBeadMaskLayers(true);
  EXPECT_EQ(edit.BeadMaskLayers[0]->PadsCount(), 1);
  EXPECT_EQ(board->Layers()->Count(), layers + 3);
  // With the beads' openings: one more on the top paste and mask layers.
  edit.MakeMaskLayers(true, 1, false);
  EXPECT_EQ(edit.BeadMaskLayers[0]->PadsCount(), 2);
  EXPECT_EQ(edit.BeadMaskLayers[2]->PadsCount(), 1);
  EXPECT_EQ(edit.BeadMaskLayers[1]->PadsCount(), 0);
  // Without a board paste layer of its side a bead layer keeps its defaults.
  edit.TopPasteLayer.reset();
  edit.SetUpBeadMaskLayers(true);
  EXPECT_EQ(edit.BeadMaskLayers[0]->PadsCount(), 0);
  EXPECT_NE(edit.BeadMaskLayers[0]->Color(), 8454016);
  edit.RemoveBeadMaskLayers();
  edit.RemoveBeadMaskLayers();
  EXPECT_EQ(board->Layers()->Count(), layers - 1);
  for (const char* key : clsBeadEdit::kBeadMaskKeys) EXPECT_FALSE(board->Layers()->pfLayerKeyExists(key)) << key;
}

// A square region of the paste layer around a point, keyed and tagged.
std::shared_ptr<qsb::GCPolyGon> AddRegion(qsb::Layer& layer, const std::string& key, const std::string& tag, float x,
                                          float y, float half) {
  auto area = std::make_shared<qsb::GCPolyGon>();
  area->StartAt(x - half, y - half);
  area->LineTo(x + half, y - half);
  area->LineTo(x + half, y + half);
  area->LineTo(x - half, y + half);
  area->LineTo(x - half, y - half);
  area->SetClosed(true);
  area->SetKey(key);
  area->SetTag(tag);
  layer.Regions()->Add(area, key);
  return area;
}

TEST(BeadPadRecords, OrientationAndKeys) {
  struct Case {
    float w, h, r, width, length, rotation;
  } cases[] = {{0.012f, 0.006f, 0, 0.006f, 0.012f, 0},   {0.006f, 0.012f, 0, 0.006f, 0.012f, 90},
               {0.01f, 0, 0, 0.01f, 0.01f, 90},          {0.006f, 0.012f, 30, 0.006f, 0.012f, 30},
               {0.012f, 0.006f, 45, 0.006f, 0.012f, 45}, {0.008f, 0.008f, 0, 0.008f, 0.008f, 90}};
  for (const Case& c : cases) {
    float width = 0, length = 0, rotation = 0;
    clsBeadEdit::OrientPadSize(c.w, c.h, c.r, width, length, rotation);
    EXPECT_FLOAT_EQ(width, c.width) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(length, c.length) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(rotation, c.rotation) << c.w << "x" << c.h << " " << c.r;
  }
  EXPECT_EQ(clsBeadEdit::MakeBeadKey(1, 0.006f, 0.012f, 0.005f, 0.001f, 0.0125f, 0.008f, 0.006f),
            "METB60X120TW60PM50SM10PMS125SMW80");
  EXPECT_EQ(clsBeadEdit::MakeBeadKey(2, 0.006f, 0.012f, 0.005f, 0.001f, 0.0125f, 0.008f, 0),
            "MSKB60X120PM50SM10PMS125SMW80");
  EXPECT_EQ(clsBeadEdit::MakeBeadKey(3, 0.012f, 0.012f, 0.004f, 0.001f, 0.017f, 0.012f, 0.012f),
            "BDVK|120X120PM40SM10PMS170SMW120");
  EXPECT_EQ(clsBeadEdit::MakeBeadKey(4, 0.01225f, 0.01235f, 0.005f, 0.001f, -0.001f, 0, 0),
            "BDPK|122X124PM50SM10PMS-10SMW0");  // halves to even
  EXPECT_EQ(clsBeadEdit::MaskLayerCaption(nullptr), "Undefined");
}

TEST_F(BeadBinding, BeadTypesOfPads) {
  top->AddTrace(0, 1, 2, 1, 0.010f, nets[0]->ID());
  top->AddTrace(0, 3, 2, 3, 0.0065f, nets[0]->ID());
  struct Case {
    float x, y;
    const char* text;
    int padType;
    int beadType;
    float width;
  } cases[] = {{5, 5, "Bead, MSKB80", 8, 2, 0.008f},
               {5, 6, "Bead, MSKB120X250PM50SM10PMS150SMW200", 8, 2, 0.012f},
               {5, 7, "Bead, METB", 8, 1, 0.006f},
               {1, 1, "Bead", 8, 2, 0.010f},
               {1, 3, "Bead", 8, 1, 0.0065f},
               {5, 9, "Bead", 8, 1, 0},
               // The bead keys are matched in capitals only: these read as beads of no key.
               {5, 8, "Bead, metb", 8, 1, 0},
               {5, 10, "Bead, mskb80", 8, 1, 0},
               {6, 5, "Via", 9, 3, -1},
               {6, 6, "Pad", 10, 4, -1},
               {6, 7, "Pad", 1, 4, -1},
               {6, 8, "Blind", 7, 3, -1},
               {6, 9, "Via", 2, 0, -1}};
  for (const Case& c : cases) {
    const int32_t i = top->AddPad1(qsb::qviShapesTypes::qvSTOblong, c.x, c.y, 0.012f, 0.006f, 0, 0, nets[0]->ID(),
                                   qsb::qviAccessType::qvATPreferred, c.text);
    top->SetQVPadType(i, static_cast<qsb::qviPadType>(c.padType));
    float width = -1;
    EXPECT_EQ(edit.GetPadBeadType(*top, i, width, 0.006f), c.beadType) << c.text << " " << c.y;
    if (c.width >= 0) {
      EXPECT_NEAR(width, c.width, 1e-6f) << c.text << " " << c.y;
    }
  }
}

TEST_F(BeadBinding, ThicknessUnderCutDownAreasAndSharedRecords) {
  Register();
  ASSERT_TRUE(edit.SetCB(board));
  qsb::Layer& paste = *edit.TopPasteLayer;
  AddRegion(paste, "CutDown1", "0.004", 1, 8, 0.5f);
  AddRegion(paste, "Keepout", "0.002", 3, 8, 0.5f);   // no cut-down area
  AddRegion(paste, "cutdown2", "0", 5, 8, 0.5f);      // tagged 0: the search stops
  AddRegion(paste, "CutDown3", "0.003", 5, 8, 1.0f);
  EXPECT_FLOAT_EQ(edit.MaskThicknessAt(&paste, 6, 1.2f, 8), 0.004f);
  EXPECT_FLOAT_EQ(edit.MaskThicknessAt(&paste, 6, 3, 8), 0.005f);
  EXPECT_FLOAT_EQ(edit.MaskThicknessAt(&paste, 6, 5, 8), 0.005f);
  EXPECT_FLOAT_EQ(edit.MaskThicknessAt(&paste, 6, 5.8f, 8), 0.003f);
  edit.SetMaskThickness(5, 1, 0.0012f);
  EXPECT_FLOAT_EQ(edit.MaskThicknessAt(nullptr, 5, 0, 0), 0.0012f);
  edit.TopSolderMaskLayer->SetThickness(0);
  EXPECT_FLOAT_EQ(edit.MaskThicknessAt(edit.TopSolderMaskLayer.get(), 5, 0, 0), 0.0012f);
  EXPECT_FLOAT_EQ(edit.TopSolderMaskLayer->Thickness(), 0.0012f);

  // Two pads of the same sizes and thicknesses share a record; one under the cut-down area has a
  // key of its own. (Pads are added from left to right: the layer keeps them in X order.)
  const int32_t c = Bead(top, 1, "BD3", "Bead, MSKB80");
  const int32_t a = Bead(top, 7, "BD1", "Bead, MSKB80");
  const int32_t b = Bead(top, 9, "BD2", "Bead, MSKB80");
  float rotation = -1;
  const auto first = edit.GetPadBead(*top, a, edit.TopSolderMaskLayer.get(), &paste, rotation, 0);
  EXPECT_FLOAT_EQ(rotation, 0);
  EXPECT_EQ(edit.GetPadBead(*top, b, edit.TopSolderMaskLayer.get(), &paste, rotation, 0), first);
  const auto thin = edit.GetPadBead(*top, c, edit.TopSolderMaskLayer.get(), &paste, rotation, 0);
  EXPECT_NE(thin, first);
  EXPECT_EQ(first->Key, "MSKB60X200TW80PM50SM12PMS0SMW0");
  EXPECT_EQ(thin->Key, "MSKB60X200TW80PM40SM12PMS0SMW0");
  EXPECT_EQ(first->BeadType, 2);
  EXPECT_FLOAT_EQ(first->PMThickness, 0.005f);
  EXPECT_FLOAT_EQ(thin->PMThickness, 0.004f);
  // The openings under a pad: a diamond paste pad gives its width over sqrt 2.
  const int32_t d = Bead(top, 11, "BD4", "Bead, MSKB80");
  paste.AddPad1(qsb::qviShapesTypes::qvSTDiamond, 11, 8, 0.02f, 0.02f, 0, 0, 0, qsb::qviAccessType::qvATAccessible,
                "");
  edit.TopSolderMaskLayer->AddPad1(qsb::qviShapesTypes::qvSTOblong, 11, 8, 0.02f, 0.009f, 0, 0, 0,
                                   qsb::qviAccessType::qvATAccessible, "");
  const auto opened = edit.GetPadBead(*top, d, edit.TopSolderMaskLayer.get(), &paste, rotation, 0);
  EXPECT_EQ(opened->Key, "MSKB60X200TW80PM50SM12PMS141SMW90");
  EXPECT_EQ(opened->PMShape, 8);
  // A via bead takes its row's sizes.
  const int32_t v = top->AddPad1(qsb::qviShapesTypes::qvSTCircle, 13, 8, 0.012f, 0.012f, 0, 0, nets[0]->ID(),
                                 qsb::qviAccessType::qvATAccessible, "Via");
  top->SetQVPadType(v, qsb::qviPadType::qvPTBeadVia);
  const auto via = edit.GetPadBead(*top, v, edit.TopSolderMaskLayer.get(), &paste, rotation, 0);
  EXPECT_EQ(via->Key, "BDVK|120X120PM50SM12PMS170SMW120");
  EXPECT_EQ(via->BeadShape, 1);
  EXPECT_FLOAT_EQ(via->PMSide(1), 0.017f);
}

// A binding looks the cut-down areas up through their extents: each bead's record as the walk of
// the areas gives it, for a bead inside an area, on an area's edge, under an area tagged 0 that
// ends the search, under the area after it and outside every area.
TEST_F(BeadBinding, BindingFindsTheCutDownsAsTheWalkDoes) {
  Register();
  ASSERT_TRUE(edit.SetCB(board));
  qsb::Layer& paste = *edit.TopPasteLayer;
  AddRegion(paste, "CutDown1", "0.004", 1, 8, 0.5f);
  AddRegion(paste, "CutDown2", "0.0035", 3, 8, 0.5f);
  AddRegion(paste, "cutdown3", "0", 5, 8, 0.5f);
  AddRegion(paste, "CutDown4", "0.003", 5, 8, 1.0f);
  std::set<std::string> walked;
  for (const float x : {1.2f, 3.5f, 5.0f, 5.8f, 9.0f}) {
    const int32_t pad = Bead(top, x, "", "Bead, MSKB80");
    float rotation = 0;
    walked.insert(edit.GetPadBead(*top, pad, edit.TopSolderMaskLayer.get(), &paste, rotation, 0)->Key);
  }
  // Inside CutDown1, under CutDown4, and the layer's own thickness (under the area tagged 0,
  // outside, and on CutDown2's edge, which the walk does not count as inside).
  ASSERT_EQ(walked.size(), 3u);
  ASSERT_TRUE(edit.SetCB(board));
  std::set<std::string> bound;
  for (const auto& def : edit.BeadDefs) bound.insert(def->Key);
  EXPECT_EQ(bound, walked);
}

TEST_F(BeadBinding, MaskLayerChoiceAndGrids) {
  platform::GridRowBuffer rows(8, 3);
  edit.MaskLayers_UnboundReadData(rows, "", false);
  EXPECT_EQ(rows.RowsFilled(), 0);  // no board
  EXPECT_FALSE(edit.LayersHaveTraces());
  // Outer layers with pads only.
  auto padsOnly = product->CircuitBoards().Add("P");
  for (const char* side : {"Top", "Bottom"}) {
    auto layer = padsOnly->Layers()->Add(side, qsb::qviLayerTypes::qvLTTrace, side);
    layer->SetSurface(side[0] == 'T' ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom);
    layer->pfAddPad(1, 1, round, 0, 0, 0, 0, "", "", 0, 0);
  }
  ASSERT_TRUE(edit.SetCB(padsOnly));
  EXPECT_FALSE(edit.LayersHaveTraces());
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 1.0f, 8.0f, 0.1f, 0.1f);
  bottom->AddTrace(0, 0, 1, 0, 0.005f, nets[1]->ID());
  Register();
  ASSERT_TRUE(edit.SetCB(board));
  EXPECT_TRUE(edit.LayersHaveTraces());
  EXPECT_EQ(edit.GetSelectedMaskLayer(6), nullptr);
  EXPECT_EQ(edit.GetSelectedMaskLayer(-1), nullptr);
  edit.SelectMaskLayer(2);
  EXPECT_EQ(edit.SelectedMaskLayer, edit.BottomSolderMaskLayer);
  edit.SetSelectedMaskLayer(edit.TopTraceLayer);
  EXPECT_EQ(edit.SelectedMaskLayer, edit.TopTraceLayer);
  EXPECT_EQ(edit.SelectedMaskLayerIndex, 2);
  edit.SetSelectedMaskLayer(edit.BottomPasteLayer);
  EXPECT_EQ(edit.SelectedMaskLayerIndex, 3);
  platform::FakeDataGrid grid({"Layer", "Thickness"});
  grid.SetSource(nullptr);
  grid.AddSelBookmark("0");
  edit.SetMaskLayerGridSelections(grid);
  ASSERT_EQ(grid.SelBookmarkCount(), 1);
  EXPECT_EQ(grid.SelBookmark(0), "3");
  EXPECT_EQ(edit.BeadDefKindText(0), "Metal");
  EXPECT_EQ(edit.BeadDefKindText(9), "Mask");

  edit.MaskLayers_UnboundReadData(rows, "", false);
  ASSERT_EQ(rows.RowsFilled(), 6);
  const char* captions[] = {"Top Solder Mask", "Top Paste Stencil", "Bottom Solder Mask", "Bottom Paste Stencil",
                            "Top Trace", "Bottom Trace"};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(rows.Value(r, 0).text, captions[r]) << r;
  EXPECT_EQ(rows.Value(1, 1).text, "0.005");
  EXPECT_EQ(rows.Value(4, 1).text, "0.001");

  AddRegion(*edit.TopPasteLayer, "CutDown1", "0.004", 1, 8, 0.5f);
  AddRegion(*edit.TopPasteLayer, "Other", "0.003", 3, 8, 0.5f);
  AddRegion(*edit.TopPasteLayer, "CUTDOWN2", "", 6, 8, 0.5f);
  edit.CutDownAreas_UnboundReadData(1, rows, "", false);
  ASSERT_EQ(rows.RowsFilled(), 2);
  EXPECT_EQ(rows.Value(0, 0).text, "CutDown1");
  EXPECT_EQ(rows.Value(0, 1).text, "0.004");
  EXPECT_EQ(rows.Value(0, 2).text, u2->Name());
  EXPECT_EQ(rows.Value(1, 1).text, "0");
  EXPECT_EQ(rows.Value(1, 2).text, "");
  edit.CutDownAreas_UnboundReadData(2, rows, "", false);
  EXPECT_EQ(rows.RowsFilled(), 0);

  // The region whose outline passes the point.
  int32_t line = -1;
  const auto hit = clsBeadEdit::FindRegionLine(*edit.TopPasteLayer->Regions(), 3.5f, 8.1f, line);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Key(), "Other");
  EXPECT_GT(line, 0);
  EXPECT_EQ(clsBeadEdit::FindRegionLine(*edit.TopPasteLayer->Regions(), 20, 20, line), nullptr);
  EXPECT_EQ(line, 0);
}

TEST_F(BeadBinding, MaskPadsOfOneBeadAndFixPads) {
  auto paste = board->Layers()->Add("Top Bead Paste Mask", qsb::qviLayerTypes::qvLTGRAPHIC, "TOP");
  auto mask = board->Layers()->Add("Top Bead Solder Mask", qsb::qviLayerTypes::qvLTGRAPHIC, "TOP");
  clsBead trace;
  trace.BeadType = 1;
  trace.Key = "METB1";
  trace.SetPMSide(nullptr, 0.5f, 1, 0.016f);
  trace.SetSMWidth(1, 0.01f);
  trace.SetSMLength(1, 0.02f);
  const float rotations[][2] = {{0, 45}, {90, 45}, {30, 75}, {45, 0}};
  float x = 1;
  for (const auto& r : rotations) {
    trace.AddPasteMaskPad(paste.get(), x, 1, r[0], 1);
    const int32_t pad = paste->FindPad(x, 1);
    ASSERT_GT(pad, 0);
    EXPECT_FLOAT_EQ(paste->PadRotation(pad), r[1]) << r[0];
    EXPECT_EQ(paste->PadShape(pad), qsb::qviShapesTypes::qvSTRectangle);
    EXPECT_EQ(paste->PadType(pad), "Bead METB1");
    x += 1;
  }
  EXPECT_FLOAT_EQ(trace.PMSide(0), 0.016f);  // the aperture in use follows
  trace.AddPasteMaskPad(paste.get(), 1, 1, 0, 1);  // replaced, not added
  EXPECT_EQ(paste->PadsCount(), 4);
  trace.AddSolderMaskPad(mask.get(), 1, 1, 30, 1);
  EXPECT_EQ(mask->PadShape(1), qsb::qviShapesTypes::qvSTOblong);
  EXPECT_FLOAT_EQ(mask->PadWidth(1), 0.02f);
  EXPECT_FLOAT_EQ(mask->PadHeight(1), 0.01f);
  EXPECT_FLOAT_EQ(mask->PadRotation(1), 30);
  EXPECT_FLOAT_EQ(trace.SMWidth(0), 0.01f);
  clsBead via;
  via.BeadType = 3;
  via.SetPMSide(nullptr, 0.5f, 1, 0.017f);
  via.SetSMWidth(1, 0.012f);
  via.SetSMLength(1, 0.012f);
  via.AddPasteMaskPad(paste.get(), 8, 8, 30, 1);
  via.AddSolderMaskPad(mask.get(), 8, 8, 30, 1);
  EXPECT_EQ(paste->PadShape(paste->FindPad(8, 8)), qsb::qviShapesTypes::qvSTCircle);
  EXPECT_EQ(paste->PadRotation(paste->FindPad(8, 8)), 0.0f);
  EXPECT_EQ(mask->PadShape(mask->FindPad(8, 8)), qsb::qviShapesTypes::qvSTCircle);
  via.AddPasteMaskPad(nullptr, 8, 8, 0, 1);  // no layer: nothing
  EXPECT_THROW(via.AddPasteMaskPad(paste.get(), 9, 9, 0, 2), platform::Error);

  // FixPads: the beads of the top side get their openings again at their pads.
  const int32_t b1 = Bead(top, 11, "BD1", "Bead, METB");
  const int32_t b2 = Bead(top, 12, "BD2", "Bead, METB");
  trace.SetBeadPointer(1, 1, b1);
  trace.SetBeadPointer(2, 1, b2);
  paste->AddPad1(qsb::qviShapesTypes::qvSTCircle, 11, 8, 0.05f, 0.05f, 0, 0, 0, qsb::qviAccessType::qvATAccessible,
                 "stale");
  const int32_t before = paste->PadsCount();
  int32_t pmCount = 0, smCount = 0;
  trace.FixPads(top.get(), paste.get(), mask.get(), 3, pmCount, smCount);
  EXPECT_EQ(pmCount + smCount, 0);
  trace.FixPads(top.get(), paste.get(), mask.get(), 1, pmCount, smCount);
  EXPECT_EQ(pmCount, 2);
  EXPECT_EQ(smCount, 2);
  EXPECT_EQ(paste->PadsCount(), before + 1);  // the stale pad replaced, one added
  EXPECT_EQ(paste->PadType(paste->FindPad(11, 8)), "Bead METB1");
  EXPECT_GT(mask->FindPad(12, 8), 0);
  // A missing mask layer: an error before anything is selected.
  pmCount = smCount = 0;
  EXPECT_THROW(trace.FixPads(top.get(), paste.get(), nullptr, 1, pmCount, smCount), platform::Error);
  EXPECT_EQ(pmCount, 0);
  const int32_t count = paste->PadsCount();
  paste->Edit()->CutSelected(qsb::qviSelectedTypes::qvSTPads);  // nothing was left selected
  EXPECT_EQ(paste->PadsCount(), count);
}

TEST_F(BeadBinding, CurrentAndInstalledDefinitions) {
  platform::ListView list;
  list.SetWidth(400);
  clsBeadEdit::InitBeadDefListView(list);
  clsBeadEdit::InitBeadDefListView(list);
  ASSERT_EQ(list.Columns().size(), 4u);
  // Each column by its key and caption; the first takes 45 % of the width, the others 15 %.
  const struct {
    const char* key;
    const char* caption;
  } columns[] = {{"Type", "Property"}, {"Value", "Value"}, {"Exp", "Exp"}, {"Percent", "%"}};
  for (size_t c = 0; c < 4; ++c) {
    EXPECT_EQ(list.Columns()[c].key, columns[c].key) << c;
    EXPECT_EQ(list.Columns()[c].caption, columns[c].caption) << c;
  }
  EXPECT_GT(list.Columns()[0].width, 2 * list.Columns()[1].width);
  ASSERT_EQ(list.Count(), 11u);
  EXPECT_EQ(list.At(0).text, "Trace Width");
  EXPECT_EQ(list.At(10).key, "TR");

  Register();
  ASSERT_TRUE(edit.SetCB(board));
  edit.UpdateInstalledBeadDefs(false);
  EXPECT_EQ(edit.BeadDefs.Count(), 0);  // no beads
  Bead(top, 7, "BD1", "Bead, MSKB80");
  Bead(top, 9, "BD2", "Bead, MSKB80");
  Bead(bottom, 9, "BD3", "Bead, METB");
  edit.UpdateInstalledBeadDefs(false);
  ASSERT_EQ(edit.BeadDefs.Count(), 2);
  EXPECT_EQ(edit.BeadsCount(1), 2);
  EXPECT_EQ(edit.BeadDefs.Item(1)->BeadCount(3) + edit.BeadDefs.Item(2)->BeadCount(3), 3);
  platform::MemoryTextWriter report;
  edit.PrintBeadDefReport(report, ",", {});
  EXPECT_EQ(std::count(report.Text().begin(), report.Text().end(), '\n'), 2);
  const clsBead& first = *edit.BeadDefs.Item(1);
  const std::string firstLine = report.Text().substr(0, report.Text().find('\n'));
  EXPECT_EQ(firstLine.rfind(first.TypeDesc() + "," + first.SizeDesc() + "," + std::to_string(first.BeadCount(3)) + ",", 0),
            0u)
      << firstLine;
  EXPECT_EQ(std::count(firstLine.begin(), firstLine.end(), ','), 11) << firstLine;
  // The report: the header at the stops right after the format line, the rows joined by "|".
  std::string extension;
  const std::string text = gfBeadDefReportText(&edit, "|", extension);
  EXPECT_EQ(extension, "txt");
  const size_t format = text.find("Format: Column Delimitted\r\n");
  ASSERT_NE(format, std::string::npos);
  const std::string header = text.substr(format + 27, text.find("\r\n", format + 27) - format - 27);
  EXPECT_EQ(header.rfind("Type", 0), 0u);
  EXPECT_EQ(header.find("Size"), 29u);
  EXPECT_EQ(header.find("Height"), 134u);
  EXPECT_NE(text.find("\r\n" + first.TypeDesc() + "|" + first.SizeDesc() + "|"), std::string::npos);
  psPrintBeadDefReport(&edit, ",");
  EXPECT_EQ(frmGeneralPrint().Caption(), "Bead Def Report");
  EXPECT_EQ(frmGeneralPrint().ReportTitle(), "");
  EXPECT_EQ(frmGeneralPrint().FileExtension(), "csv");
  edit.ClearBeadDefCounts();
  EXPECT_EQ(edit.BeadDefs.Item(1)->BeadCount(3), 0);

  // The current definition drawn with and without the registration error, its rows filled.
  platform::RecordingSurface pb(200, 200, 96);
  edit.RefreshBeadDef(list, pb);  // none yet: nothing drawn
  EXPECT_TRUE(pb.Calls().empty());
  edit.BeadDef = edit.BeadDefs.Item(1);
  const auto lastOutlineY = [&pb] {
    double y = -1;
    for (const auto& c : pb.Calls())
      if (c.kind == platform::DrawKind::Line && c.state.drawWidth == 2) y = (c.args[1] + c.args[3]) / 2;
    return y;
  };
  edit.RefreshBeadDef(list, pb);
  EXPECT_NEAR(lastOutlineY(), 0, 0.01);
  EXPECT_EQ(list.Find("Width")->Column(1), "0.006");
  pb.ClearCalls();
  edit.ShowRegistrationError = true;
  edit.RefreshBeadDef(list, pb);
  const double shifted = lastOutlineY();
  pb.ClearCalls();
  edit.ShowRegistrationError = false;
  edit.RefreshBeadDef(list, pb);
  EXPECT_GT(shifted, lastOutlineY());
  // Clearing empties Value only.
  list.SetText("Height", 2, "x");
  edit.ClearBeadDef(list, pb);
  EXPECT_EQ(edit.BeadDef, nullptr);
  EXPECT_EQ(list.Find("Width")->Column(1), "");
  EXPECT_EQ(list.Find("Height")->Column(2), "x");
}

TEST_F(BeadBinding, BeadMaskGerberFiles) {
  Bead(top, 7, "BD1", "Bead, MSKB80");
  Bead(top, 9, "BD2", "Bead, MSKB80");
  Bead(bottom, 9, "BD3", "Bead, METB");
  Register();
  ASSERT_TRUE(edit.SetCB(board));
  edit.TopPasteLayer->AddPad1(qsb::qviShapesTypes::qvSTCircle, 2, 2, 0.02f, 0.02f, 0, 0, 0,
                              qsb::qviAccessType::qvATAccessible, "Paste");
  frmBeadMaskPrint print;
  print.SetBeadEdit(&edit);
  EXPECT_EQ(print.Rebuilds(), 1);
  EXPECT_TRUE(print.Merge());
  ASSERT_NE(edit.BeadMaskLayers[0], nullptr);
  EXPECT_EQ(edit.BeadMaskLayers[0]->PadsCount(), 3);  // merged paste pad and two beads
  quorvex::test::TempFolder folder{"qx_bead_gerber"};
  const std::string inches = (folder.Path() / "top_paste.gbr").string();
  messages->QueueText(inches);
  ASSERT_TRUE(print.cmdPrint_Click(1));
  EXPECT_EQ(print.Rebuilds(), 1);
  EXPECT_EQ(messages->Last().title, "Save Layer Top Bead Paste Mask As Gerber File");
  std::ifstream in(inches);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("%FSLAX34Y34*%"), std::string::npos) << text.substr(0, 300);
  EXPECT_NE(text.find("%MOIN*%"), std::string::npos);
  size_t flashes = 0;
  for (size_t at = 0; (at = text.find("D03*", at)) != std::string::npos; ++at) ++flashes;
  EXPECT_EQ(flashes, 3u);
  // Millimetres, absolute; the layers are not built again.
  print.optUnits_Click(1);
  print.optPacking_Click(2);
  const std::string mm = (folder.Path() / "bottom_mask.gbr").string();
  messages->QueueText(mm);
  ASSERT_TRUE(print.cmdPrint_Click(2));
  std::ifstream inMm(mm);
  const std::string textMm((std::istreambuf_iterator<char>(inMm)), {});
  EXPECT_NE(textMm.find("%MOMM*%"), std::string::npos) << textMm.substr(0, 300);
  EXPECT_NE(textMm.find("X43Y43"), std::string::npos) << textMm.substr(0, 300);
  // No zero suppression: every coordinate of the absolute form carries all seven digits of 4.3,
  // with no decimal point, under a statement a reader takes.
  const std::string absolute = (folder.Path() / "top_paste_absolute.gbr").string();
  messages->QueueText(absolute);
  ASSERT_TRUE(print.cmdPrint_Click(1));
  std::ifstream inAbsolute(absolute);
  const std::string textAbsolute((std::istreambuf_iterator<char>(inAbsolute)), {});
  EXPECT_NE(textAbsolute.find("%FSLAX43Y43*%"), std::string::npos) << textAbsolute.substr(0, 300);
  const std::regex coordinate("X(-?)([0-9.]+)Y(-?)([0-9.]+)D0[123]\\*");
  size_t coordinates = 0;
  for (auto it = std::sregex_iterator(textAbsolute.begin(), textAbsolute.end(), coordinate);
       it != std::sregex_iterator(); ++it, ++coordinates) {
    EXPECT_EQ((*it)[2].length(), 7) << (*it)[0];
    EXPECT_EQ((*it)[4].length(), 7) << (*it)[0];
  }
  EXPECT_EQ(coordinates, 3u) << textAbsolute;
  // Panelize rebuilds at once; a cancelled dialog writes nothing.
  edit.AddPanel(1, 1, 0);
  print.chkPanelize_Click(0, true);
  EXPECT_EQ(print.Rebuilds(), 2);
  messages->QueueCancel();
  EXPECT_FALSE(print.cmdPrint_Click(0));
  // Closing leaves none of the four layers on the board.
  print.Form_Unload();
  for (const char* key : clsBeadEdit::kBeadMaskKeys) EXPECT_FALSE(board->Layers()->pfLayerKeyExists(key)) << key;
  // Without the layers: the message.
  EXPECT_FALSE(edit.PrintMaskGerber(0, 0, 2, print.Dialog()));
  EXPECT_EQ(messages->Last().text, "No Layer Selected!");
}

// The stencil changed while the print window is open (a cut-down deleted): the next print makes
// the mask layers again, from the paste layer as it now is, and they count as made from then on.
TEST_F(BeadBinding, APrintAfterACutDownChangeMakesTheMaskLayersAgain) {
  Bead(top, 7, "BD1", "Bead, MSKB80");
  Register();
  ASSERT_TRUE(edit.SetCB(board));
  auto paste = edit.TopPasteLayer;
  ASSERT_NE(paste, nullptr);
  auto area = std::make_shared<qsb::GCPolyGon>();
  area->StartAt(4, 4), area->LineTo(5, 4), area->LineTo(5, 5), area->LineTo(4, 4), area->SetClosed(true);
  area->SetKey("Cutdown1");
  paste->Regions()->Add(area, "Cutdown1");
  frmBeadMaskPrint print;
  print.SetBeadEdit(&edit);
  ASSERT_EQ(print.Rebuilds(), 1);
  EXPECT_FALSE(Program().maskLayersOutOfDate);
  ASSERT_NE(edit.BeadMaskLayers[0], nullptr);
  const int32_t before = edit.BeadMaskLayers[0]->PadsCount();
  paste->AddPad1(qsb::qviShapesTypes::qvSTCircle, 2, 2, 0.02f, 0.02f, 0, 0, 0, qsb::qviAccessType::qvATAccessible,
                 "Paste");
  ASSERT_EQ(gfDeleteCutDownsOnSide(board.get(), 1, false), 1);
  quorvex::test::TempFolder folder{"qx_bead_cutdown"};
  messages->QueueText((folder.Path() / "top_paste.gbr").string());
  ASSERT_TRUE(print.cmdPrint_Click(1));
  EXPECT_EQ(print.Rebuilds(), 2);
  ASSERT_NE(edit.BeadMaskLayers[0], nullptr);
  EXPECT_EQ(edit.BeadMaskLayers[0]->PadsCount(), before + 1);  // the merged paste pad
  EXPECT_FALSE(Program().maskLayersOutOfDate);
  messages->QueueText((folder.Path() / "again.gbr").string());
  ASSERT_TRUE(print.cmdPrint_Click(1));
  EXPECT_EQ(print.Rebuilds(), 2);
  print.Form_Unload();
}

}  // namespace
}  // namespace qx::test
