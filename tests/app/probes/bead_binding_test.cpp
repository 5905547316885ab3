// Binding the bead design to a board: outer and mask layers, bead counts and names, the side's
// bead lists, nets by ID with their trace lengths, filters, and a binding that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/base/model_lookups.h"
#include "app/base/session.h"
#include "app/model/bead_edit.h"
#include "app/model/my_fixture.h"
#include "cadreader/core/import_context.h"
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
  EXPECT_EQ(edit.NetNames.at(nets[2]->ID()), "BOTHNET");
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
  EXPECT_TRUE(edit.NetNames.empty());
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
  EXPECT_EQ(top->PadName(marked), "BD5");
  EXPECT_EQ(top->PadName(shouted), "BD6");
  ASSERT_EQ(edit.PlacedBeads[0].size(), 3u);
  EXPECT_EQ(edit.PlacedBeads[0][1].PadIndex, marked);
  EXPECT_EQ(edit.PlacedBeads[0][2].PadIndex, shouted);
  EXPECT_EQ(edit.QXDefinedBeads[0].size(), 3u);
  EXPECT_EQ(edit.CADBeads[0].size(), 5u);
  EXPECT_EQ(edit.CADBeads[1].size(), 1u);  // a bead via is neither
  // The side's list in pad name order (as read, "NEW BD6" before "New BD5").
  std::vector<std::string> order;
  for (size_t k = 1; k < edit.SideBeads[0].size(); ++k) order.push_back(top->PadName(edit.SideBeads[0][k].PadIndex));
  EXPECT_EQ(order, (std::vector<std::string>{"BD12", "BD13", "BD6", "BD5", "XBD7", "bd40"}));
  // Every bead of a definition is pointed at.
  int32_t pointed = 0;
  for (const auto& bead : edit.BeadDefs) pointed += bead->BeadCount(3);
  EXPECT_EQ(pointed, 7);
  // Marks are gone: a second scan lists nothing new.
  EXPECT_TRUE(edit.SetCB(board));
  EXPECT_EQ(edit.PlacedBeads[0].size(), 1u);
}

TEST_F(BeadBinding, FiltersBoardsWithoutLayersAndFailures) {
  Register();
  edit.UnprobedNetsOnly = edit.SingleSideNetsOnly = edit.LimitedAccessNetsOnly = edit.ClockNetsOnly = true;
  EXPECT_TRUE(edit.SetCB(board));
  EXPECT_FALSE(edit.UnprobedNetsOnly);
  EXPECT_FALSE(edit.SingleSideNetsOnly);
  EXPECT_FALSE(edit.LimitedAccessNetsOnly);
  EXPECT_TRUE(edit.ClockNetsOnly);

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
  auto paste = board->Layers()->Add("Top Bead Paste Mask", qsb::qviLayerTypes::qvLTGRAPHIC, "TOP");
  auto mask = board->Layers()->Add("Top Bead Solder Mask", qsb::qviLayerTypes::qvLTGRAPHIC, "TOP");

  // Panelize without panel records: each bead once.
  EXPECT_EQ(edit.AddBeadMaskPads(top.get(), nullptr, nullptr, *mask, *paste, 1, true), 3);
  EXPECT_EQ(paste->PadsCount(), 3);
  EXPECT_EQ(mask->PadsCount(), 3);
  const std::string key = "MSKB60X200TW80PM50SM10PMS0SMW0";
  const auto trace = edit.BeadDefs.Item(key);
  ASSERT_NE(trace, nullptr);
  const int32_t first = paste->FindPad(1, 8);
  ASSERT_GT(first, 0);
  EXPECT_GT(trace->PMSide(1), 0.0f);
  EXPECT_FLOAT_EQ(paste->PadWidth(first), trace->PMSide(1));
  EXPECT_EQ(paste->PadName(first), "Bead " + key);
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
  EXPECT_EQ(edit.AddBeadMaskPads(top.get(), nullptr, nullptr, *mask, *paste, 1, true), 3);
  EXPECT_EQ(paste->PadsCount(), 9);
  EXPECT_GT(paste->FindPad(11, 8), 0);
  EXPECT_GT(mask->FindPad(5, 28), 0);
  edit.ClearPanel();
  EXPECT_EQ(edit.Panels.size(), 1u);
  EXPECT_EQ(edit.AddBeadMaskPads(nullptr, nullptr, nullptr, *mask, *paste, 1, true), 0);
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

}  // namespace
}  // namespace qx::test
