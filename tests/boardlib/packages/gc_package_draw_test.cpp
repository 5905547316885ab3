// Package drawing on the recording surface: the line array, drill holes and pin names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_package_draw.h"
#include "boardlib/rendering/render_state.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Checks that package drawing turns pins and pad shapes into the right line records and surface
// calls. Each test fills the fixture's package through AddShape and AddPin, then either builds the
// line array and reads its pen codes, or draws onto a surface that records calls instead of
// painting. The assertions read those recorded calls back by kind, in drawing order. Shapes must
// be added before the pins that use them, because a pin refers to its pad by the code AddShape
// returns.
class PackageDrawTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // 320 pixels per inch, Y up: a size 6 label is 0.015 inch per character and 0.03 high.
    surface.Scale(-1, 0.75, 1, -0.75);
  }
  // The code is the new entry's index plus 8192. The table starts with one entry already in slot
  // 0, so the first shape gets 8193 and the second 8194.
  int32_t AddShape(float width, float height) {
    auto& table = package.pfShapeTables().Primitives1;
    table.push_back(Primitive1Entry{6, width, height, 0, ""});
    return static_cast<int32_t>(table.size()) - 1 + 8192;
  }
  void AddPin(const std::string& name, float x, float y, int32_t code, float drill = 0) {
    GCPackagePin pin;
    pin.Name = name;
    pin.X = x;
    pin.Y = y;
    pin.TopCode = code;
    pin.Drill = drill;
    package.psAppendPin(pin);
  }
  // The pointers refer to the surface's own records, so they must be read before ClearCalls or
  // further drawing.
  std::vector<const platform::DrawCall*> Calls(platform::DrawKind kind) const {
    std::vector<const platform::DrawCall*> out;
    for (const auto& call : surface.Calls())
      if (call.kind == kind) out.push_back(&call);
    return out;
  }

  platform::RecordingSurface surface{640, 480};
  GCPackage package;
  // The window is narrower than the surface, which spans -1 to 1 in X, so a pin at 0.9 would be
  // visible and is dropped by the window alone.
  PackageDrawRequest request{ViewWindow{-0.5f, -0.5f, 0.5f, 0.5f}};
};

TEST_F(PackageDrawTest, LineArraySelectsAnApertureOnlyOnAChange) {
  const int32_t a = AddShape(0.06f, 0.05f), b = AddShape(0.02f, 0.06f);
  AddPin("1", 0, 0, a);
  AddPin("2", 0.1f, 0, a);
  AddPin("3", 0.2f, 0, b);
  AddPin("4", 0.3f, 0, 0);
  psBuildLineArray(package);
  const LineArray& lines = package.pfLineArray();
  std::vector<int32_t> pens;
  for (const auto& r : lines) pens.push_back(r.Pen);
  // Pen 3 flashes a pin and any other value selects a shape. Pin 2 reuses pin 1's shape and adds
  // only a flash, while pin 4 has no pad and selects 0 because b was current.
  EXPECT_EQ(pens, (std::vector<int32_t>{a, 3, 3, b, 3, 0, 3}));
  EXPECT_FLOAT_EQ(lines[2].X, 0.1f);

  GCPackage padless;  // no pads at all: flashes only
  GCPackagePin pin;
  padless.psAppendPin(pin);
  padless.psAppendPin(pin);
  psBuildLineArray(padless);
  ASSERT_EQ(padless.pfLineArray().size(), 2u);
  EXPECT_EQ(padless.pfLineArray()[0].Pen, 3);
  GCPackage bare;  // no pins: one empty record
  psBuildLineArray(bare);
  EXPECT_EQ(bare.pfLineArray().size(), 1u);
}

TEST_F(PackageDrawTest, PadsAreFlashedAtThePinsInThePadColours) {
  const int32_t wide = AddShape(0.06f, 0.05f);
  AddPin("1", 0, 0, wide);
  AddPin("2", 0.2f, 0.1f, wide);
  request.padLineColor = 255;
  request.padFillColor = 16711680;
  psDrawPackage(package, surface, request);
  // Each pad is a figure centred on its pin, drawn in the pad colours.
  std::vector<std::pair<double, double>> centres;
  for (const auto& call : surface.Calls()) {
    if (call.kind != platform::DrawKind::Polygon && call.kind != platform::DrawKind::Box) continue;
    double sx = 0, sy = 0;
    // The arguments are flat x, y pairs, so their average is the figure's centre.
    const size_t n = call.args.size() / 2;
    for (size_t i = 0; i < n; ++i) {
      sx += call.args[2 * i];
      sy += call.args[2 * i + 1];
    }
    centres.emplace_back(sx / static_cast<double>(n), sy / static_cast<double>(n));
    EXPECT_TRUE(call.color == 255 || call.state.fillColor == 16711680);
  }
  ASSERT_GE(centres.size(), 2u);
  auto near = [&](double x, double y) {
    for (const auto& [cx, cy] : centres)
      if (std::fabs(cx - x) < 1e-3 && std::fabs(cy - y) < 1e-3) return true;
    return false;
  };
  EXPECT_TRUE(near(0, 0));
  EXPECT_TRUE(near(0.2, 0.1));
}

TEST_F(PackageDrawTest, PinLabelsAndDrillHoles) {
  const int32_t wide = AddShape(0.06f, 0.05f), tall = AddShape(0.04f, 0.07f), small = AddShape(0.01f, 0.01f);
  AddPin("123", 0, 0, wide, 0.03f);
  AddPin("456", 0.2f, 0, tall);
  AddPin("789", 0.3f, 0, small);
  AddPin("", 0.4f, 0.3f, wide);         // no name: its number
  AddPin("OUT", 0.9f, 0, wide, 0.03f);  // outside the window: neither label nor drill
  request.drillColor = 255;
  request.labelColor = 65280;
  psDrawPackage(package, surface, request);

  const auto circles = Calls(platform::DrawKind::Circle);
  ASSERT_EQ(circles.size(), 1u);
  // The circle takes a radius, half the 0.03 drill.
  EXPECT_DOUBLE_EQ(circles[0]->args[2], 0.015f);
  EXPECT_EQ(circles[0]->color, 255);

  const auto texts = Calls(platform::DrawKind::Text);
  ASSERT_EQ(texts.size(), 3u);
  const double w = surface.TextWidth("123"), h = surface.TextHeight("1");
  EXPECT_NEAR(w, 0.045, 1e-9);
  // Text height is negative because Y runs up, so subtracting h / 2 below starts the level label
  // 0.015 above the pin.
  EXPECT_NEAR(h, -0.03, 1e-9);
  // Level, centred on the pin.
  EXPECT_EQ(texts[0]->text, "123");
  EXPECT_NEAR(texts[0]->args[0], 0 - w / 2, 1e-6);
  EXPECT_NEAR(texts[0]->args[1], 0 - h / 2, 1e-6);
  EXPECT_EQ(texts[0]->state.font.rotation, 0);
  EXPECT_EQ(texts[0]->color, 65280);
  // Turned: the pad is too narrow for the label but tall enough.
  EXPECT_EQ(texts[1]->text, "456");
  // Rotation is in tenths of a degree. "456" is 0.045 wide, too wide for the 0.04 pad but within
  // its 0.07 height.
  EXPECT_EQ(texts[1]->state.font.rotation, 900);
  EXPECT_NEAR(texts[1]->args[0], 0.2 - std::fabs(h / 2), 1e-6);
  EXPECT_NEAR(texts[1]->args[1], 0 - std::fabs(w / 2), 1e-6);
  // "789" fits its 0.01 pad neither way and is skipped.
  EXPECT_EQ(texts[2]->text, "4");

  // An "MS " font never turns a label.
  EXPECT_TRUE(pfIsMSFont("ms Sans Serif"));
  EXPECT_FALSE(pfIsMSFont("Arial"));
  surface.ClearCalls();
  request.labelFont = "MS Sans Serif";
  psDrawPackage(package, surface, request);
  std::vector<std::string> drawn;
  for (const auto* t : Calls(platform::DrawKind::Text)) drawn.push_back(t->text);
  EXPECT_EQ(drawn, (std::vector<std::string>{"123", "4"}));

  // A cancelled drawing labels nothing.
  surface.ClearCalls();
  const bool cancel = true;
  psDrawPinNames(package, cancel, surface, true, "Arial", 0, request.window);
  EXPECT_TRUE(Calls(platform::DrawKind::Text).empty());
}

}  // namespace
}  // namespace qsb
