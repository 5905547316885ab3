#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/grid_view.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;

// A 1000 x 1000 pixel view at 96 pixels per inch; the fixture scales it to show `span` units
// with Y up.
class GridDrawing : public test::LibraryTest {
 protected:
  void Show(float span) {
    view_.ClearCalls();
    view_.Scale(0, span, span, 0);
    span_ = span;
  }
  void Draw(bool onScreen = true, int16_t mode = 1) {
    int16_t cancel = 0;
    grid_.DrawGrid(view_, cancel, onScreen, mode, "Arial", 8, 0, 0, span_, span_);
  }
  // A coordinate block of 4 x 3 cells of 1 from (1, 1), labelled.
  void Coordinates(qviGridViewStyle style) {
    grid_.SetInterval(qviAxes::qvXAxis, 1);
    grid_.SetInterval(qviAxes::qvYAxis, 1);
    grid_.SetOrigin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates, 1);
    grid_.SetOrigin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates, 1);
    for (int i = 1; i <= 4; ++i)
      grid_.SetCoordinates(i, qviAxes::qvXAxis, std::string(1, static_cast<char>('A' + i - 1)));
    for (int i = 1; i <= 3; ++i) grid_.SetCoordinates(i, qviAxes::qvYAxis, std::to_string(i));
    grid_.SetRows(4);
    grid_.SetColumns(3);
    grid_.SetView(qviGridView::qvGVCoordinates);
    grid_.SetStyle(style);
    grid_.SetVisible(true);
    grid_.SetColor(255);
  }
  platform::RecordingSurface view_{1000, 1000, 96};
  GridView grid_;
  float span_ = 0;
};

TEST_F(GridDrawing, HiddenOrNoGridLeavesTheSurface) {
  Show(5);
  view_.SetForeColor(7);
  Draw();
  EXPECT_TRUE(view_.Calls().empty());
  EXPECT_EQ(view_.ForeColor(), 7);
  grid_.SetVisible(true);
  grid_.SetColor(255);
  Draw();
  EXPECT_TRUE(view_.Calls().empty());
  EXPECT_EQ(view_.ForeColor(), 255);
}

TEST_F(GridDrawing, RulerSubdivisionsLabelsAndDots) {
  grid_.SetView(qviGridView::qvGVRuler);
  grid_.SetVisible(true);
  Show(5);
  grid_.SetRulerExtents(0, 0, 5, 5);
  Draw();
  EXPECT_EQ(grid_.RulerLayout().subdivisions, 10);
  EXPECT_FLOAT_EQ(grid_.RulerLayout().minorSpacing, 0.1f);
  EXPECT_GT(view_.Count(DrawKind::Text), 0u);
  EXPECT_GT(view_.Count(DrawKind::Point), 100u);  // the lattice, on screen in mode 1
  // In print preview (mode 2) and on the printer no dots.
  Show(5);
  Draw(true, 2);
  EXPECT_EQ(view_.Count(DrawKind::Point), 0u);
  // 50 across: every other interval, no minor marks.
  Show(50);
  grid_.SetRulerExtents(0, 0, 50, 50);
  Draw();
  EXPECT_EQ(grid_.RulerLayout().minorSpacing, 2);
  for (const auto& c : view_.Calls()) {
    if (c.kind == DrawKind::Text) {
      EXPECT_EQ(std::stoi(c.text) % 2, 0) << c.text;
    }
  }
  // 80 across: nothing, the font untouched.
  Show(80);
  grid_.SetRulerExtents(0, 0, 80, 80);
  const float size = view_.Font().size;
  Draw();
  EXPECT_TRUE(view_.Calls().empty());
  EXPECT_EQ(view_.Font().size, size);
}

TEST_F(GridDrawing, CoordinateMarksLabelsAndCrosses) {
  Coordinates(qviGridViewStyle::qvGVSCrosses);
  Show(6);
  Draw();
  std::vector<std::string> labels;
  for (const auto& c : view_.Calls())
    if (c.kind == DrawKind::Text) labels.push_back(c.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"A", "B", "C", "D", "1", "2", "3"}));
  // Crosses at every corner: 5 X edges x 4 Y edges, two strokes each.
  const size_t marks = 5 + 4;
  EXPECT_EQ(view_.Count(DrawKind::Line), marks + 5 * 4 * 2);
  EXPECT_EQ(grid_.CoordinateLayout().subdivisions, 1);
  // The label of a column is centred on it.
  const auto& a = view_.Last(DrawKind::Text).text == "3"
                      ? *std::find_if(view_.Calls().begin(), view_.Calls().end(),
                                      [](const platform::DrawCall& c) { return c.kind == DrawKind::Text; })
                      : view_.Calls()[0];
  ASSERT_EQ(a.text, "A");
  EXPECT_NEAR(a.args[0] + std::fabs(view_.TextWidth("A")) / 2, 1.5, 1e-4);
  // Lines style reaches across the view.
  grid_.SetStyle(qviGridViewStyle::qvGVSLines);
  Show(6);
  Draw();
  EXPECT_EQ(view_.Calls()[0].args, (std::vector<double>{1, 0, 1, 6}));
}

TEST_F(GridDrawing, CoordinateGridDrawnUpToEightyCellsAcross) {
  Coordinates(qviGridViewStyle::qvGVSDots);
  Show(80);
  Draw();
  EXPECT_FALSE(view_.Calls().empty());
  Show(80.01f);
  Draw();
  EXPECT_TRUE(view_.Calls().empty());
  grid_.SetRows(0);  // the cells stay, but a grid of no rows draws nothing
  Show(6);
  Draw();
  EXPECT_TRUE(view_.Calls().empty());
}

TEST_F(GridDrawing, CancelStopsBeforeTheNextColumn) {
  Coordinates(qviGridViewStyle::qvGVSNone);
  Show(6);
  int16_t cancel = 0;
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [&] { cancel = -1; }));
  platform::FontSpec font;
  font.size = 11;
  view_.SetFont(font);
  grid_.DrawGrid(view_, cancel, true, 1, "Arial", 8, 0, 0, 6, 6);
  size_t texts = view_.Count(DrawKind::Text);
  EXPECT_EQ(texts, 1u);
  EXPECT_EQ(view_.Font().size, 8);  // not restored after a cancel
  platform::SetEventPump(nullptr);
}

}  // namespace
}  // namespace qsb
