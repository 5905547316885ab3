// A Gerber layer of negative image polarity (%IPNEG) in the board views: its own picture is
// inverted inside the board's extents and then composed as any layer, so its flashes are clear
// areas through which the layer beneath shows, the rest of the board is filled in the layer's
// colour, and nothing outside the board is covered.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kPlane = 0x00FF00, kBack = 0;

std::shared_ptr<Layer> LoadLayer(CircuitBoard& board, const fs::path& folder, const std::string& name,
                                 qviLayerTypes type, const std::string& stack, const std::string& body) {
  const fs::path file = folder / (name + ".gbr");
  std::ofstream(file, std::ios::binary) << "%FSLAX24Y24*%\n%MOIN*%\n" << body << "M02*\n";
  auto layer = board.Layers()->Add(name, type, stack);
  Gerber g(layer.get(), &board);
  EXPECT_EQ(g.Load(file.string()), 0);
  layer->SetViewTop(true);
  return layer;
}

TEST(NegativeLayerViewTest, FlashesAreClearInsideTheBoardAndTheLayerBeneathShowsThrough) {
  platform::EnsureGuiApplication();
  ResetLibraryState();
  platform::ResetServices();
  quorvex::test::TempFolder folder("quorvex_negative");
  CircuitBoard board;
  // Beneath: a pad 0.4 inch square at (0.3, 0.5). The plane: one clearance 0.2 inch across on
  // that pad and one on bare board at (0.7, 0.5).
  auto under = LoadLayer(board, folder.Path(), "Under", qviLayerTypes::qvLTTrace, "Top",
                         "%ADD10R,0.400X0.400*%\nD10*\nX3000Y5000D03*\n");
  auto plane = LoadLayer(board, folder.Path(), "Plane", qviLayerTypes::qvLTPower, "2",
                         "%IPNEG*%\n%ADD11C,0.200*%\nD11*\nX3000Y5000D03*\nX7000Y5000D03*\n");
  ASSERT_FALSE(plane->PosPolarity());
  plane->psSetLayerColor(kPlane);
  board.psSetExtents(0.05f, 0.2f, 0.95f, 0.8f);

  platform::QtRasterSurface surface(100, 100, 100);  // one inch at 100 dpi
  surface.SetBackColor(kBack);
  surface.Cls();
  surface.Scale(0, 1, 1, 0);
  const ViewWindow window{0, 0, 1, 1};
  bool cancel = false;
  // The colour at a point in inches.
  auto at = [&](double x, double y) {
    return surface.Pixel(static_cast<int>(x * 100), static_cast<int>((1 - y) * 100)) & 0xFFFFFF;
  };
  // The layer beneath alone gives the pad's colour.
  for (int32_t pass : {0, 1}) under->psDrawLayer(cancel, pass, surface, true, window, {}, kBack, 0);
  const int32_t kUnder = at(0.3, 0.5);
  ASSERT_NE(kUnder, kBack);
  ASSERT_NE(kUnder, kPlane);
  for (int32_t pass : {0, 1}) plane->psDrawLayer(cancel, pass, surface, true, window, {}, kBack, 0);

  struct Probe {
    const char* where;
    double x, y;
    int32_t colour;
  };
  const Probe probes[] = {
      {"clearance on the pad: the pad shows", 0.30, 0.50, kUnder},
      {"clearance on bare board: the background shows", 0.70, 0.50, kBack},
      {"pad beside its clearance: under the plane", 0.30, 0.35, kPlane},
      {"bare board between the clearances", 0.50, 0.50, kPlane},
      {"bare board near its edge", 0.93, 0.78, kPlane},
      {"left of the board", 0.02, 0.50, kBack},
      {"above the board", 0.50, 0.90, kBack},
      {"below the board", 0.70, 0.10, kBack},
  };
  for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.colour) << p.where;
  ResetLibraryState();
}

// A CAD ground plane of negative polarity (as its layer file's "NEG" or the layer window sets it)
// holds its clearances as pads: they are clear areas of the plane, not copper.
TEST(NegativeLayerViewTest, ACadNegativePlaneShowsItsClearancesClear) {
  platform::EnsureGuiApplication();
  ResetLibraryState();
  platform::ResetServices();
  CircuitBoard board;
  auto plane = board.Layers()->Add("Gnd", qviLayerTypes::qvLTGround, "2");
  plane->SetViewTop(true);
  plane->pfAddPad(0.5f, 0.5f, board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.2f, 0.2f, 0, 0), 0, 0, 0,
                  0, "", "", 0, 0);
  plane->SetPosPolarity(false);
  plane->psSetLayerColor(kPlane);
  board.psSetExtents(0.05f, 0.2f, 0.95f, 0.8f);
  platform::QtRasterSurface surface(100, 100, 100);
  surface.SetBackColor(kBack);
  surface.Cls();
  surface.Scale(0, 1, 1, 0);
  bool cancel = false;
  for (int32_t pass : {0, 1}) plane->psDrawLayer(cancel, pass, surface, true, {0, 0, 1, 1}, {}, kBack, 0);
  auto at = [&](double x, double y) {
    return surface.Pixel(static_cast<int>(x * 100), static_cast<int>((1 - y) * 100)) & 0xFFFFFF;
  };
  EXPECT_EQ(at(0.5, 0.5), kBack);   // the clearance
  EXPECT_EQ(at(0.8, 0.5), kPlane);  // the plane's copper
  ResetLibraryState();
}

}  // namespace
}  // namespace qsb
