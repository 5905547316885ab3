// pic_programmer.cad, imported as the program imports a GenCAD file and drawn from the top: the
// pins of its through-hole parts show on their bodies (the file gives every pad stack a TOP and a
// BOTTOM pad), they are not solid bodies whose pins appear only from below.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/draw_pass.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/app/app_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

constexpr int32_t kBackground = 0xFFFFFF;

TEST(GenCadTopViewPixels, ThroughHolePinsOfPicProgrammerShowFromTheTop) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  TestApp();
  qdr::ResetImportContext();
  qsb::ResetLibraryState();
  platform::ResetServices();
  qsb::gsInitDefaultColors();
  quorvex::test::TempFolder folder("qx_pic_top_view");
  const auto pic = quorvex::test::ImportSharedGenCad("pic_programmer.cad", folder.Path());
  ASSERT_TRUE(pic.read);
  auto board = pic.Board();
  ASSERT_TRUE(board);
  // The layers as the import leaves them for the top view (the bottom copper is not shown).
  for (const auto& layer : *board->Layers()) layer->SetLoaded(true);
  ASSERT_TRUE(board->Layers()->Item("TOP")->ViewTop());
  ASSERT_FALSE(board->Layers()->Item("BOTTOM")->ViewTop());

  // The board at 100 pixels an inch, Y up.
  const float minX = board->MinX(), minY = board->MinY(), maxX = board->MaxX(), maxY = board->MaxY();
  const int32_t width = static_cast<int32_t>((maxX - minX) * 100) + 1;
  const int32_t height = static_cast<int32_t>((maxY - minY) * 100) + 1;
  ASSERT_GT(width, 10);
  ASSERT_GT(height, 10);
  platform::QtRasterSurface surface(width, height);
  surface.SetBackColor(kBackground);
  surface.Cls();
  surface.Scale(minX, maxY, maxX, minY);
  qsb::DrawPass pass;
  pass.viewKey = "v";
  pass.surface = &surface;
  pass.side = qsb::qviSides::qvTop;
  pass.window = {minX, minY, maxX, maxY};
  int16_t cancel = 0;
  board->psDrawBoard(true, cancel, pass, false, false);
  auto at = [&](float x, float y) {
    return surface.Pixel(static_cast<int32_t>(surface.UserToPixelX(x)),
                         static_cast<int32_t>(surface.UserToPixelY(y)));
  };

  int32_t pins = 0;
  for (const char* name : {"U2", "U3", "U4", "J1", "P2", "C1", "C2"}) {
    auto part = board->Parts()->Item(name);
    ASSERT_TRUE(part) << name;
    const int32_t body = part->FillColor(qsb::qviSetColor::qvSCScreen);
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      SCOPED_TRACE(std::string(name) + "." + part->PinName(i));
      const int32_t pixel = at(part->PinX(i), part->PinY(i));
      EXPECT_NE(pixel, kBackground);
      EXPECT_NE(pixel, body);
      ++pins;
    }
  }
  EXPECT_GT(pins, 40);
  qsb::ResetLibraryState();
  qdr::ResetImportContext();
}

}  // namespace
}  // namespace qx::test
