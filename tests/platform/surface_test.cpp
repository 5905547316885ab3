#include "platform/ui/recording_surface.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/core/error.h"

namespace {

using namespace platform;
constexpr double kPi = std::numbers::pi;

TEST(RecordingSurface, EveryCallKeepsTheStateOfItsTime) {
  RecordingSurface s(200, 100);
  s.SetForeColor(RGB(255, 0, 0));
  s.SetDrawWidth(3);
  s.SetDrawMode(DrawMode::XorPen);
  s.Line(0, 0, 10, 10);
  s.SetForeColor(RGB(0, 0, 255));
  s.SetDrawMode(DrawMode::NotXorPen);
  s.SetFillStyle(FillStyle::Solid);
  s.SetFillColor(RGB(0, 255, 0));
  s.Box(1, 2, 3, 4, false);
  s.Box(5, 6, 7, 8, true, RGB(1, 2, 3));

  const auto& calls = s.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, DrawKind::Line);
  EXPECT_EQ(calls[0].args, (std::vector<double>{0, 0, 10, 10}));
  EXPECT_EQ(calls[0].color, 255);
  EXPECT_EQ(calls[0].state.drawWidth, 3);
  EXPECT_EQ(calls[0].state.drawMode, DrawMode::XorPen);
  EXPECT_EQ(calls[0].state.fillStyle, FillStyle::Transparent);
  EXPECT_EQ(calls[1].color, 16711680);
  EXPECT_EQ(calls[1].state.drawMode, DrawMode::NotXorPen);
  EXPECT_EQ(calls[1].state.fillStyle, FillStyle::Solid);
  EXPECT_EQ(calls[1].state.fillColor, 65280);
  EXPECT_FALSE(calls[1].filled);
  EXPECT_TRUE(calls[2].filled);
  EXPECT_EQ(calls[2].color, RGB(1, 2, 3));  // a colour given to the call wins over ForeColor
  EXPECT_EQ(s.ForeColor(), 16711680);       // and does not change it
}

TEST(RecordingSurface, RasterCodesAndStateLimits) {
  EXPECT_EQ(static_cast<int>(DrawMode::Blackness), 1);
  EXPECT_EQ(static_cast<int>(DrawMode::Invert), 6);
  EXPECT_EQ(static_cast<int>(DrawMode::XorPen), 7);
  EXPECT_EQ(static_cast<int>(DrawMode::NotXorPen), 10);
  EXPECT_EQ(static_cast<int>(DrawMode::CopyPen), 13);
  EXPECT_EQ(static_cast<int>(DrawMode::Whiteness), 16);
  RecordingSurface s;
  EXPECT_EQ(s.DrawMode(), DrawMode::CopyPen);
  auto expect380 = [](auto&& f) {
    try {
      f();
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::kInvalidPropertyValue);
    }
  };
  expect380([&] { s.SetDrawMode(static_cast<DrawMode>(0)); });
  expect380([&] { s.SetDrawMode(static_cast<DrawMode>(17)); });
  expect380([&] { s.SetFillStyle(static_cast<FillStyle>(8)); });
  expect380([&] { s.SetDrawWidth(0); });
  expect380([&] { s.SetScaleHeight(0); });
  expect380([&] { s.SetFont(FontSpec{"Arial", 0}); });
  EXPECT_EQ(s.DrawWidth(), 1);
  EXPECT_THROW(RecordingSurface(0, 10), Error);
}

TEST(RecordingSurface, ScaleWithYUpwardsMapsCornersAndSizes) {
  RecordingSurface s(400, 200);
  EXPECT_FALSE(s.UserScale());
  EXPECT_EQ(s.ScaleWidth(), 400);
  s.Scale(-10, 5, 10, -5);  // Y runs upwards, origin in the middle
  EXPECT_EQ(s.ScaleLeft(), -10);
  EXPECT_EQ(s.ScaleTop(), 5);
  EXPECT_EQ(s.ScaleWidth(), 20);
  EXPECT_EQ(s.ScaleHeight(), -10);
  EXPECT_DOUBLE_EQ(s.UserToPixelX(-10), 0);
  EXPECT_DOUBLE_EQ(s.UserToPixelY(5), 0);
  EXPECT_DOUBLE_EQ(s.UserToPixelX(0), 200);
  EXPECT_DOUBLE_EQ(s.UserToPixelY(0), 100);
  EXPECT_DOUBLE_EQ(s.UserToPixelY(-5), 200);
  EXPECT_DOUBLE_EQ(s.UserToPixelY(2.5), 50);
  EXPECT_DOUBLE_EQ(s.PixelToUserY(150), -2.5);
  EXPECT_DOUBLE_EQ(s.ScaleX(1, ScaleUnits::User, ScaleUnits::Pixel), 20);
  EXPECT_DOUBLE_EQ(s.ScaleY(1, ScaleUnits::User, ScaleUnits::Pixel), -20);
  EXPECT_DOUBLE_EQ(s.ScaleX(1, ScaleUnits::Inch, ScaleUnits::Pixel), 96);
  EXPECT_DOUBLE_EQ(s.ScaleX(1440, ScaleUnits::Twip, ScaleUnits::Millimeter), 25.4);
  EXPECT_DOUBLE_EQ(s.ScaleX(96, ScaleUnits::Pixel, ScaleUnits::User), 4.8);

  // A user scale stays when the surface changes size; the pixel scale follows it.
  s.SetPixelSize(800, 400);
  EXPECT_EQ(s.ScaleWidth(), 20);
  EXPECT_DOUBLE_EQ(s.UserToPixelX(0), 400);
  s.ScalePixels();
  EXPECT_EQ(s.ScaleWidth(), 800);
  EXPECT_EQ(s.ScaleHeight(), 400);
  EXPECT_THROW(s.Scale(1, 1, 1, 2), Error);
}

TEST(RecordingSurface, CurrentPositionFollowsTheDrawingCalls) {
  RecordingSurface s(100, 100);
  s.Line(1, 2, 30, 40);
  EXPECT_EQ(s.CurrentX(), 30);
  EXPECT_EQ(s.CurrentY(), 40);
  s.LineTo(50, 60);
  EXPECT_EQ(s.Last(DrawKind::Line).args, (std::vector<double>{30, 40, 50, 60}));
  s.Circle(5, 6, 2);
  EXPECT_EQ(s.CurrentX(), 5);
  EXPECT_EQ(s.CurrentY(), 6);
  s.Box(7, 8, 9, 10, false);
  EXPECT_EQ(s.CurrentX(), 9);
  s.PSet(11, 12);
  EXPECT_EQ(s.CurrentY(), 12);
  s.Polygon({0, 0, 10, 0, 5, 5}, true);
  s.DrawText(70, 70, "fixed");
  EXPECT_EQ(s.CurrentX(), 11);  // neither moves the position
  s.Cls();
  EXPECT_EQ(s.CurrentX(), 0);
  EXPECT_EQ(s.CurrentY(), 0);
  EXPECT_EQ(s.Last(DrawKind::Cls).color, s.BackColor());
  EXPECT_THROW(s.Polygon({0, 0, 1}, false), Error);
}

TEST(RecordingSurface, PrintDrawsAtTheCurrentPositionAndMovesOnByTheTextMetrics) {
  RecordingSurface s(1000, 1000, 72);  // at 72 pixels per inch one em is the point size in pixels
  FontSpec font{"Arial", 10, true, false, true};
  font.rotation = 900;
  s.SetFont(font);
  EXPECT_DOUBLE_EQ(s.TextWidth("abcd"), 24);   // 4 x 0.6 em
  EXPECT_DOUBLE_EQ(s.TextHeight("abcd"), 12);  // 1.2 em
  EXPECT_DOUBLE_EQ(s.TextHeight("a\r\nb\nc"), 36);
  EXPECT_DOUBLE_EQ(s.TextWidth("ab\r\nabcde"), 30);
  EXPECT_DOUBLE_EQ(s.TextHeight(""), 12);

  s.SetCurrentX(100);
  s.SetCurrentY(200);
  s.Print("abc", false);
  const DrawCall& first = s.Last(DrawKind::Text);
  EXPECT_EQ(first.args, (std::vector<double>{100, 200}));
  EXPECT_EQ(first.text, "abc");
  EXPECT_EQ(first.state.font.rotation, 900);
  EXPECT_TRUE(first.state.font.underline);
  EXPECT_DOUBLE_EQ(s.CurrentX(), 118);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 200);
  s.Print("de");
  EXPECT_EQ(s.Last(DrawKind::Text).args, (std::vector<double>{118, 200}));
  EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 212);

  // In a scale with Y upwards the next line is further down, at a smaller Y.
  s.Scale(0, 100, 100, 0);  // 10 pixels per unit, Y upwards
  EXPECT_DOUBLE_EQ(s.TextWidth("abcd"), 2.4);
  EXPECT_DOUBLE_EQ(s.TextHeight("abcd"), -1.2);
  s.SetCurrentX(50);
  s.SetCurrentY(50);
  s.Print("x");
  EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 48.8);
}

TEST(RecordingSurface, ArcsAndPiesFollowTheSignsOfTheirAngles) {
  RecordingSurface s;
  struct Case {
    double start, end;
    DrawKind kind;
    std::vector<double> args;
  } cases[] = {
      {0.5, 1.5, DrawKind::Arc, {1, 2, 3, 0.5, 1.5, 0, 0, 1}},
      {-0.5, 1.5, DrawKind::Arc, {1, 2, 3, 0.5, 1.5, 1, 0, 1}},
      {0.5, -1.5, DrawKind::Arc, {1, 2, 3, 0.5, 1.5, 0, 1, 1}},
      {-0.5, -1.5, DrawKind::Pie, {1, 2, 3, 0.5, 1.5, 1}},
      {-0.0, -kPi, DrawKind::Pie, {1, 2, 3, 0, kPi, 1}},
  };
  for (const auto& c : cases) {
    s.Arc(1, 2, 3, c.start, c.end);
    EXPECT_EQ(s.Calls().back().kind, c.kind) << c.start << " " << c.end;
    EXPECT_EQ(s.Calls().back().args, c.args) << c.start << " " << c.end;
  }
  s.Pie(4, 5, 6, 0, kPi / 2);
  EXPECT_EQ(s.Last(DrawKind::Pie).args, (std::vector<double>{4, 5, 6, 0, kPi / 2, 1}));
  EXPECT_EQ(s.CurrentX(), 4);
  try {
    s.Arc(0, 0, 1, 0, 7);
    FAIL() << "angle beyond 2pi accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::kInvalidArgument);
  }
}

TEST(RecordingSurface, PointReadsBackWhatPSetWrote) {
  RecordingSurface s(10, 10);
  s.Scale(0, 10, 10, 0);
  s.SetBackColor(RGB(255, 255, 255));
  s.PSet(2.5, 7.5, RGB(255, 0, 0));
  EXPECT_EQ(s.Point(2.5, 7.5), 255);
  EXPECT_EQ(s.Point(7.5, 2.5), 0xFFFFFF);
  EXPECT_EQ(s.Point(-1, 5), -1);
  EXPECT_EQ(s.Point(5, 10.5), -1);
  s.FloodFill(5, 5, RGB(0, 0, 0), FloodFillType::Surface);
  EXPECT_EQ(s.Last(DrawKind::FloodFill).args[2], 1.0);
  s.Cls();
  EXPECT_EQ(s.Point(2.5, 7.5), 0xFFFFFF);
}

TEST(RecordingPrinter, KeepsDocumentsPageByPage) {
  RecordingPrinter p(8.5, 11, 100);
  EXPECT_EQ(p.PixelWidth(), 850);
  EXPECT_EQ(p.PixelHeight(), 1100);
  p.SetOrientation(PrinterOrientation::Landscape);
  EXPECT_EQ(p.PixelWidth(), 1100);
  EXPECT_DOUBLE_EQ(p.PageHeightInches(), 8.5);
  EXPECT_EQ(p.Page(), 1);
  p.Line(0, 0, 1, 1);
  p.NewPage();
  EXPECT_EQ(p.Page(), 2);
  p.Print("page two");
  p.Circle(5, 5, 1);
  p.EndDoc();
  EXPECT_EQ(p.Page(), 1);
  p.Line(0, 0, 2, 2);
  p.KillDoc();  // abandoned: never sent
  p.EndDoc();   // nothing drawn since: nothing sent

  ASSERT_EQ(p.Documents().size(), 1u);
  const auto& pages = p.Documents()[0].pages;
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].size(), 1u);
  EXPECT_EQ(pages[0][0].kind, DrawKind::Line);
  ASSERT_EQ(pages[1].size(), 2u);
  EXPECT_EQ(pages[1][0].text, "page two");
  EXPECT_EQ(p.Calls().back().kind, DrawKind::EndDoc);
  EXPECT_THROW(RecordingPrinter(0, 11), Error);
}

}  // namespace
