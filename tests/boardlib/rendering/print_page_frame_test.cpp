#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/page_ruler.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/error.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawCall;
using platform::DrawKind;

std::vector<DrawCall> Of(const platform::RecordingSurface& s, DrawKind kind) {
  std::vector<DrawCall> out;
  for (const auto& c : s.Calls())
    if (c.kind == kind) out.push_back(c);
  return out;
}

bool HasLine(const platform::RecordingSurface& s, double x1, double y1, double x2, double y2) {
  for (const auto& c : Of(s, DrawKind::Line))
    if (std::abs(c.args[0] - x1) < 1e-4 && std::abs(c.args[1] - y1) < 1e-4 &&
        std::abs(c.args[2] - x2) < 1e-4 && std::abs(c.args[3] - y2) < 1e-4)
      return true;
  return false;
}

// A preview picture of a 17 x 22 inch page at 96 pixels per inch, scaled in inches with Y up:
// margin 0.17, grid band 0.51, labels at 10 points.
class PageFrame : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    psSetUpPrinterPage(page_, 0, 22, 17, -22, "Arial");
    // X cells 1..2 "A", 2..3 "LONGLABEL12"; Y cells twice as high: 1..3 "1", 3..5 "ROW-10".
    grid_.SetInterval(qviAxes::qvXAxis, 1);
    grid_.SetInterval(qviAxes::qvYAxis, 2);
    grid_.SetOrigin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates, 1);
    grid_.SetOrigin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates, 1);
    grid_.SetCoordinates(1, qviAxes::qvXAxis, "A");
    grid_.SetCoordinates(2, qviAxes::qvXAxis, "LONGLABEL12");
    grid_.SetCoordinates(1, qviAxes::qvYAxis, "1");
    grid_.SetCoordinates(2, qviAxes::qvYAxis, "ROW-10");
    grid_.SetRows(2);
    grid_.SetColumns(2);
    grid_.SetPrintControl(pc_);
  }
  platform::RecordingSurface page_{1632, 2112, 96};
  GridView grid_;
  std::shared_ptr<PrintControl> pc_ = std::make_shared<PrintControl>();
};

TEST_F(PageFrame, StylesNoneSingleLine) {
  EXPECT_FLOAT_EQ(PrintingState().pageMargin, 0.17f);
  for (int style : {0, 4, -1}) {
    page_.ClearCalls();
    pc_->psDrawPageFrame(page_, true, static_cast<qviBorderStyle>(style), qviUnits::qvInches);
    EXPECT_TRUE(page_.Calls().empty()) << style;
  }
  pc_->psDrawPageFrame(page_, true, qviBorderStyle::qvSingleLine, qviUnits::qvInches);
  const auto boxes = Of(page_, DrawKind::Box);
  ASSERT_EQ(boxes.size(), 5u);  // four white margin strips and the frame
  EXPECT_EQ(boxes[4].state.drawWidth, 2);
  EXPECT_NEAR(boxes[4].args[0], 0.17, 1e-5);
}

TEST_F(PageFrame, GridFrameTicksAndLabelsLevelTurnedOrLeftOut) {
  pc_->psDrawPageFrame(page_, true, qviBorderStyle::qvGrid, qviUnits::qvInches);
  // Ticks at the inner cell edges, pointing out into the band (none at the first cell).
  EXPECT_TRUE(HasLine(page_, 2, 0.51, 2, 0.306));
  EXPECT_TRUE(HasLine(page_, 2, 21.49, 2, 21.694));
  EXPECT_FALSE(HasLine(page_, 1, 0.51, 1, 0.306));
  // Rows by their own (Y) cell size.
  EXPECT_TRUE(HasLine(page_, 0.51, 3, 0.306, 3));
  EXPECT_TRUE(HasLine(page_, 16.49, 3, 16.694, 3));
  std::map<std::string, std::vector<DrawCall>> labels;
  for (const auto& t : Of(page_, DrawKind::Text)) labels[t.text].push_back(t);
  EXPECT_EQ(labels.count("LONGLABEL12"), 0u);  // fits neither way
  ASSERT_EQ(labels["A"].size(), 2u);
  ASSERT_EQ(labels["1"].size(), 2u);
  ASSERT_EQ(labels["ROW-10"].size(), 2u);
  EXPECT_EQ(labels["A"][0].state.font.rotation, 0);
  EXPECT_EQ(labels["ROW-10"][0].state.font.rotation, 900);
  // "1" is centred on its row, 1 inch above the row's start.
  const double th = page_.TextHeight("1");  // negative: Y runs up
  EXPECT_NEAR(labels["1"][0].args[1] + th / 2, 2.0, 1e-4);
  // "A" is centred on its column in the top band and the bottom band.
  const double tw = page_.TextWidth("A");
  EXPECT_NEAR(labels["A"][0].args[0] + tw / 2, 1.5, 1e-4);
}

TEST_F(PageFrame, PreviewTooSmallForLabelsKeepsTheTicks) {
  PrintingState().previewFontScale = 0.4f;  // 12 x 0.4 - 2 = 2.8 points
  pc_->psDrawPageFrame(page_, true, qviBorderStyle::qvGrid, qviUnits::qvInches);
  EXPECT_EQ(Of(page_, DrawKind::Text).size(), 0u);
  EXPECT_TRUE(HasLine(page_, 2, 0.51, 2, 0.306));
}

TEST_F(PageFrame, ColumnLabelTallerThanItsBandIsLeftOut) {
  // 12 x 13/6 - 2 = 24 point labels: 0.4 inch high, above the 0.34 inch band, while "A" turned
  // (1.3 x 0.2 inch) would fit the band; the rows' 2 inch cells still take "1" level.
  PrintingState().previewFontScale = 13.0f / 6;
  pc_->psDrawPageFrame(page_, true, qviBorderStyle::qvGrid, qviUnits::qvInches);
  std::map<std::string, std::vector<DrawCall>> labels;
  for (const auto& t : Of(page_, DrawKind::Text)) labels[t.text].push_back(t);
  EXPECT_EQ(labels.count("A"), 0u);
  ASSERT_EQ(labels["1"].size(), 2u);
  EXPECT_EQ(labels["1"][0].state.font.rotation, 0);
}

TEST_F(PageFrame, LandscapeBandIsThreePercentOfTheHeight) {
  platform::RecordingSurface wide(2112, 1632, 96);
  psSetUpPrinterPage(wide, 0, 17, 22, -17, "Arial");
  pc_->psDrawPageFrame(wide, true, qviBorderStyle::qvGrid, qviUnits::qvInches);
  const auto boxes = Of(wide, DrawKind::Box);
  ASSERT_EQ(boxes.size(), 6u);  // four strips, two frames
  EXPECT_NEAR(boxes[5].args[0], 0.51, 1e-5);
}

TEST_F(PageFrame, RulerIsBuiltForTheUnitSystemEveryTime) {
  pc_->SetGridOrigin(qviAxes::qvXAxis, 0.5f);
  pc_->SetGridOrigin(qviAxes::qvZAxis, 3);
  EXPECT_EQ(pc_->GridOrigin(qviAxes::qvZAxis), 0);
  pc_->psDrawPageFrame(page_, true, qviBorderStyle::qvRuler, qviUnits::qvInches);
  EXPECT_EQ(pc_->PageRulerLayout().majorInterval, 1);
  EXPECT_EQ(pc_->PageRulerLayout().xCells.front().start, -0.5f);  // holds minX - 1
  for (auto units : {qviUnits::qvMicroMeter, qviUnits::qvUserMM}) {
    pc_->psDrawPageFrame(page_, true, qviBorderStyle::qvRuler, units);
    EXPECT_EQ(pc_->PageRulerLayout().majorInterval, 0.3937f);
  }
  pc_->psDrawPageFrame(page_, true, qviBorderStyle::qvRuler, qviUnits::qv10Thousanths);
  EXPECT_EQ(pc_->PageRulerLayout().majorInterval, 1);
}

// The page ruler on a surface scaled so that the window is `span` intervals wide.
class PageRuler : public test::LibraryTest {
 protected:
  GridLayout Draw(float span, float interval = 1) {
    page_.ClearCalls();
    page_.Scale(0, span, span, 0);  // Y up, square
    GridLayout g;
    gsBuildGridNumbering(g, 0, 0, interval, 0, 0, span, span);
    g.subdivisions = -5;
    g.minorSpacing = -5;
    gsDrawPageRuler(page_, true, 2, g, "Arial", 8, 0, 0, span, span);
    return g;
  }
  platform::RecordingSurface page_{2000, 2000, 96};
};

// A printer that fails at its first tick: the failure reaches the page drawing, which abandons
// the page, instead of the page going out without its ruler as though printed whole.
TEST_F(PageRuler, AFailingTickReachesThePageDrawing) {
  struct TickFailing final : platform::RecordingSurface {
    TickFailing() : RecordingSurface(2000, 2000, 96) {}
    void Render(const DrawCall& call) override {
      if (call.kind == DrawKind::Line) platform::Raise(platform::err::kDeviceIO, "Printer", "Device I/O error");
      RecordingSurface::Render(call);
    }
  } failing;
  failing.Scale(0, 6, 6, 0);
  GridLayout g;
  gsBuildGridNumbering(g, 0, 0, 1, 0, 0, 6, 6);
  EXPECT_THROW(gsDrawPageRuler(failing, false, 2, g, "Arial", 8, 0, 0, 6, 6), platform::Error);
}

TEST_F(PageRuler, DensityByPageWidth) {
  struct Case {
    float span;
    int32_t n;
  } cases[] = {{6, 10}, {7, 5}, {19.9f, 5}, {20, 1}, {50, 1}, {80, -5}};
  for (const auto& c : cases) EXPECT_EQ(Draw(c.span).subdivisions, c.n) << c.span;
  EXPECT_TRUE(page_.Calls().empty());  // 80 wide: no ruler at all
  const GridLayout g = Draw(50);
  EXPECT_EQ(g.minorSpacing, 2);
  for (const auto& t : Of(page_, DrawKind::Text)) EXPECT_EQ(std::stoi(t.text) % 2, 0) << t.text;
  EXPECT_FALSE(Of(page_, DrawKind::Text).empty());
}

TEST_F(PageRuler, NoLabelsWhenMinusTwentyTwoDoesNotFit) {
  page_.SetPixelSize(200, 200);
  Draw(30);  // under 7 pixels an interval
  EXPECT_EQ(Of(page_, DrawKind::Text).size(), 0u);
  // Long ticks of 2.5% of the page.
  const auto lines = Of(page_, DrawKind::Line);
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR(std::abs(lines.front().args[3] - lines.front().args[1]), 0.75, 1e-4);
  // With room, ticks point up the page from its bottom edge and labels follow them.
  page_.SetPixelSize(2000, 2000);
  Draw(6);
  EXPECT_FALSE(Of(page_, DrawKind::Text).empty());
  EXPECT_GT(Of(page_, DrawKind::Line).front().args[3], Of(page_, DrawKind::Line).front().args[1]);
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

// A printer whose driver fails on a ruler label (a whole number) once told to.
class LabelFailingPrinter final : public platform::PrinterSurface {
 public:
  int32_t PixelWidth() const override { return 1700; }
  int32_t PixelHeight() const override { return 2200; }
  double PixelsPerInch() const override { return 100; }
  void NewPage() override {}
  void EndDoc() override {}
  void KillDoc() override {}
  int32_t Page() const override { return 1; }
  platform::PrinterOrientation Orientation() const override { return platform::PrinterOrientation::Portrait; }
  void SetOrientation(platform::PrinterOrientation) override {}
  double PageWidthInches() const override { return 17; }
  double PageHeightInches() const override { return 22; }
  bool fail = false;
  int labels = 0, ticks = 0;

 protected:
  void Render(const DrawCall& call) override {
    if (call.kind == DrawKind::Line) ++ticks;
    if (call.kind != DrawKind::Text || call.text.empty()) return;
    if (call.text.find_first_not_of("-0123456789") != std::string::npos) return;
    ++labels;
    if (fail) platform::Raise(platform::err::kDeviceIO, "Printer", "Device I/O error");
  }
  double TextWidthPixels(std::string_view line) const override { return 6.0 * static_cast<double>(line.size()); }
  double LineHeightPixels() const override { return 12; }
  int32_t PixelColor(int32_t, int32_t) const override { return 0; }
};

// The ruler's labels go to the printer through its text; a printer fault there reaches the page
// drawing (which abandons the page) instead of the page going out without the rest of its ruler.
TEST_F(PageFrame, APrinterFaultOnARulerLabelReachesThePageDrawing) {
  LabelFailingPrinter printer;
  RenderingState().printer = &printer;
  psSetUpPrinterPage(printer, 0, 22, 17, -22, "Arial");
  pc_->psDrawPageFrame(printer, false, qviBorderStyle::qvRuler, qviUnits::qvInches);
  ASSERT_GT(printer.labels, 0) << "the labels reach the printer";
  printer.fail = true;
  printer.labels = printer.ticks = 0;
  EXPECT_THROW(pc_->psDrawPageFrame(printer, false, qviBorderStyle::qvRuler, qviUnits::qvInches), platform::Error);
  EXPECT_EQ(printer.labels, 1) << "the ruler ends at the first label that fails";
  RenderingState().printer = nullptr;
}

TEST_F(PageFrame, GridFrameOnThePrinter) {
  platform::RecordingPrinter printer(17, 22, 96);
  RenderingState().printer = &printer;
  psSetUpPrinterPage(printer, 0, 22, 17, -22, "Arial");
  pc_->psDrawPageFrame(printer, false, qviBorderStyle::qvGrid, qviUnits::qvInches);
  std::map<std::string, std::vector<DrawCall>> labels;
  for (const auto& c : printer.Calls())
    if (c.kind == DrawKind::Text) labels[c.text].push_back(c);
  EXPECT_EQ(labels["A"].size(), 2u);
  EXPECT_EQ(labels["1"].size(), 2u);
  ASSERT_EQ(labels["ROW-10"].size(), 2u);
  EXPECT_EQ(labels["ROW-10"][0].state.font.rotation, 900);
  EXPECT_EQ(labels["A"][0].state.font.size, 12);
  EXPECT_EQ(labels.count("LONGLABEL12"), 0u);
  EXPECT_EQ(printer.Font().name, "Arial");  // the printer's font is put back
  RenderingState().printer = nullptr;
}

}  // namespace
}  // namespace qsb
