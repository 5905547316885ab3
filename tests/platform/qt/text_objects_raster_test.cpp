// Text objects drawn on the Qt raster surface against a kept picture: origins, angles, a mirrored
// text and an outline box for a text too small to read. QUORVEX_WRITE_GOLDEN=1 writes the
// picture afresh (after a deliberate change of the text drawing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/platform/qt/raster_pixels.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

void DrawSample(platform::QtRasterSurface& surface) {
  surface.Scale(0, 4, 4, 0);
  TextObjects texts;
  auto big = texts.Add("A", "A");
  big->SetFontName("Arial");
  big->SetFontHeight(0.25f);
  big->SetColor(0x000000);
  big->AddText("Origin 1", 0.5f, 3.5f, 0, int16_t{1});
  big->AddText("Origin 5", 2.0f, 2.0f, 0, int16_t{5});
  big->AddText("Turned", 3.5f, 0.5f, 90, int16_t{1});
  const int32_t mirrored = big->AddText("Mirror", 2.0f, 1.0f, 0, int16_t{9});
  big->SetMirror(mirrored, qviMirror::qvMLeftToRight);
  auto small = texts.Add("B", "B");
  small->SetFontName("Arial");
  small->SetFontHeight(0.01f);  // greeked: an outline box
  small->SetColor(0xFF0000);
  small->AddText("tiny", 0.5f, 0.5f, 0, int16_t{1});
  int16_t cancel = 0;
  texts.psDrawTextObjects(cancel, surface, true, 0, 0, 4, 4, qviSides::qvTop);
}

TEST(TextObjectsRasterTest, TextsMatchTheKeptPicture) {
  ResetLibraryState();
  platform::ResetServices();
  platform::QtRasterSurface surface(400, 400, 100);
  DrawSample(surface);
  const fs::path golden = fs::path(QUORVEX_TEST_DATA) / "drawings" / "text_objects_golden.png";
  if (const char* write = std::getenv("QUORVEX_WRITE_GOLDEN"); write && std::string(write) == "1") {
    fs::create_directories(golden.parent_path());
    surface.SavePicture(golden.string());
  }
  ASSERT_TRUE(fs::exists(golden)) << golden;
  platform::QtRasterSurface kept(1, 1, 100);
  kept.LoadPicture(golden.string());
  ASSERT_EQ(kept.PixelWidth(), surface.PixelWidth());
  ASSERT_EQ(kept.PixelHeight(), surface.PixelHeight());
  EXPECT_TRUE(platform::test::Pixels(kept) == platform::test::Pixels(surface));
  // Something was drawn: black text pixels and the blue box.
  int black = 0, blue = 0;
  for (int32_t p : platform::test::Pixels(surface)) {
    black += p == 0x000000;
    blue += p == 0xFF0000;
  }
  EXPECT_GT(black, 100);
  EXPECT_GT(blue, 0);
  ResetLibraryState();
}

}  // namespace
}  // namespace qsb
