// The view's print preview, printing, palette and picture saving through its print control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/parts_draw_helpers.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/timer.h"
#include "tests/boardlib/views/board_view_fixture.h"

namespace qsb::test {
namespace {

class QuorvexPreviewTest : public BoardViewTest {
 protected:
  void SetUp() override {
    BoardViewTest::SetUp();
    view->Resize(12000, 9000);
    printer = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
    printer->SetDeviceName("Office");
    auto list = std::make_shared<platform::FixedPrinterList>();
    list->Add(printer);
    platform::Services().printers = list;
    RenderingState().printer = printer.get();
    messages = platform::UseScriptedMessages();
  }
  bool PageMode() const { return PrintingState().printPageOn; }
  bool PreviewFlag() const { return PrintingState().printPreviewOn; }
  std::shared_ptr<platform::RecordingPrinter> printer;
  std::shared_ptr<platform::ScriptedMessages> messages;
};

TEST_F(QuorvexPreviewTest, ThePreviewShowsThePageAndItsPaperSize) {
  view->SetBackColor(qviBackColor::qvBCBlack);
  PrintControl& pc = view->PrintControl();
  pc.SetPreview(true);
  EXPECT_TRUE(pc.Preview());
  EXPECT_TRUE(PageMode());
  EXPECT_TRUE(view->lblPrintPreview.Visible);
  EXPECT_EQ(view->lblPrintPreview.Caption, "Paper Size: 8.5 X 11.0");
  EXPECT_EQ(view->Picture().BackColor(), 0xFFFFFF);
  // The picture takes the page's shape: 90% of the view's height for a portrait page.
  const double w = view->Picture().PixelWidth(), h = view->Picture().PixelHeight();
  EXPECT_NEAR(w / h, 8.5 / 11, 0.01);
  EXPECT_NEAR(view->lblPrintPreview.Width, w * 15, 15);  // the label runs under the page
  EXPECT_EQ(view->lblPrintPreview.FontName, "MS Sans Serif");
  EXPECT_FLOAT_EQ(view->lblPrintPreview.FontSize, 9.6f);
  view->SetUnits(qviUnits::qvMilliMeters);
  pc.SetPreview(true);  // shown again: laid out again
  EXPECT_EQ(view->lblPrintPreview.Caption, "Paper Size: 215.9 X 279.4");

  pc.SetPreview(false);
  EXPECT_FALSE(pc.Preview());
  EXPECT_FALSE(PageMode());
  EXPECT_FALSE(view->lblPrintPreview.Visible);
  EXPECT_EQ(view->Picture().BackColor(), 0);
}

// Ending the preview paints the normal view at once: the page-shaped picture is not left standing
// until something else paints.
TEST_F(QuorvexPreviewTest, EndingThePreviewRedrawsTheNormalView) {
  platform::Clock().Advance(200);  // the resize has settled: the view paints
  PrintControl& pc = view->PrintControl();
  pc.SetPreview(true);
  platform::Clock().Advance(200);  // the page-shaped picture has settled
  auto& pic = static_cast<platform::RecordingSurface&>(view->Picture());
  std::vector<bool> pagePaints;
  view->Events().Paint = [&](float, float, float, float, qviSides) {
    pagePaints.push_back(PrintingState().printPageOn);
  };
  pic.ClearCalls();
  pc.SetPreview(false);
  view->Events().Paint = nullptr;
  EXPECT_EQ(pagePaints, std::vector<bool>{false}) << "one paint of the normal view";
  EXPECT_TRUE(std::any_of(pic.Calls().begin(), pic.Calls().end(),
                          [](const platform::DrawCall& c) { return c.kind == platform::DrawKind::Cls; }));
}

// The previewed page stands centred in the view rectangle; ending the preview gives the picture
// its place back.
TEST_F(QuorvexPreviewTest, ThePreviewedPageStandsCentredInTheViewRectangle) {
  const float left = view->PictureLeft(), top = view->PictureTop();
  const float width = view->Picture().PixelWidth() * 15.0f, height = view->Picture().PixelHeight() * 15.0f;
  PrintControl& pc = view->PrintControl();
  pc.SetPreview(true);
  const float pageWidth = view->Picture().PixelWidth() * 15.0f;
  const float pageHeight = view->Picture().PixelHeight() * 15.0f;
  EXPECT_NEAR(pageHeight, 0.9f * height, 15);  // a portrait page takes 90% of the height
  EXPECT_NEAR(view->PictureLeft() + pageWidth / 2, left + width / 2, 15);
  EXPECT_NEAR(view->PictureTop() + pageHeight / 2, top + height / 2, 15);
  EXPECT_NEAR(view->lblPrintPreview.Left, view->PictureLeft(), 1e-3);
  pc.SetPreview(false);
  EXPECT_FLOAT_EQ(view->PictureLeft(), left);
  EXPECT_FLOAT_EQ(view->PictureTop(), top);
  EXPECT_NEAR(view->Picture().PixelWidth() * 15.0f, width, 15);
}

// During a preview the printer follows every zoom and scroll of the view: its scale, the print
// margin and the print window.
TEST_F(QuorvexPreviewTest, ThePrinterFollowsTheViewDuringAPreview) {
  PrintControl& pc = view->PrintControl();
  pc.SetScaleMode(qviPrinterScale::qvSPToUser);
  pc.SetPreview(true);
  const auto expectFollowing = [&](const char* after) {
    const float left = view->ViewScaleLeft(), width = view->ViewScaleWidth();
    EXPECT_NEAR(printer->ScaleLeft(), left, 1e-4) << after;
    EXPECT_NEAR(printer->ScaleWidth(), width, 1e-4) << after;
    EXPECT_NEAR(PrintingState().pageMargin, 0.01f * std::fabs(width), 1e-5) << after;
    EXPECT_NEAR(RenderingState().printXMin, std::min(left, left + width) + PrintingState().pageMargin, 1e-4)
        << after;
  };
  view->SendKey(33, 0);  // Page Up zooms in
  expectFollowing("zoom");
  view->HScroll1.SetValue(view->HScroll1.Value() + 500);  // a click on the bar's track
  expectFollowing("scroll");
}

// Arrows are screen marks: the previewed page shows none, the markers stay.
TEST_F(QuorvexPreviewTest, ThePreviewedPageShowsNoArrows) {
  auto& picture = static_cast<platform::RecordingSurface&>(view->Picture());
  qviSides side = qviSides::qvTop;
  view->SetMarker(qviWhichMarker::qvMarker1, 3, 4, side, true);
  view->SetArrow(1, {.X = 6, .Y = 7, .Side = qviSides::qvTop, .ArrowType = qviArrowType::qvATStandard}, true);
  const auto drawn = [&] {
    bool marker = false, arrow = false;
    for (const auto& c : picture.Calls()) {
      if (c.kind != platform::DrawKind::Line || c.args.size() < 4) continue;
      marker |= c.args[1] == 4 && c.args[3] == 4;
      arrow |= (c.args[0] == 6 && c.args[1] == 7) || (c.args[2] == 6 && c.args[3] == 7);
    }
    return std::pair{marker, arrow};
  };
  PrintControl& pc = view->PrintControl();
  for (const bool preview : {true, false}) {
    pc.SetPreview(preview);
    platform::Clock().Advance(200);  // the resize timer of the page-shaped picture
    picture.ClearCalls();
    view->Redraw();
    EXPECT_EQ(drawn(), (std::pair{true, !preview})) << "preview " << preview;
  }
}

// A resize during the preview lays the page out again in the new view rectangle.
TEST_F(QuorvexPreviewTest, AResizeDuringThePreviewKeepsThePageShapeAndPlace) {
  PrintControl& pc = view->PrintControl();
  pc.SetPreview(true);
  const float aspect = float(view->Picture().PixelWidth()) / float(view->Picture().PixelHeight());
  view->Resize(16000, 9000);
  const float pageWidth = view->Picture().PixelWidth() * 15.0f;
  const float pageHeight = view->Picture().PixelHeight() * 15.0f;
  EXPECT_NEAR(pageWidth / pageHeight, aspect, 0.01f);
  pc.SetPreview(false);  // the picture fills the view rectangle of the new size again
  const float left = view->PictureLeft(), top = view->PictureTop();
  const float width = view->Picture().PixelWidth() * 15.0f, height = view->Picture().PixelHeight() * 15.0f;
  pc.SetPreview(true);
  view->Resize(16000, 9000);
  EXPECT_NEAR(view->Picture().PixelHeight() * 15.0f, 0.9f * height, 15);
  EXPECT_NEAR(view->PictureLeft() + view->Picture().PixelWidth() * 15.0f / 2, left + width / 2, 15);
  EXPECT_NEAR(view->PictureTop() + view->Picture().PixelHeight() * 15.0f / 2, top + height / 2, 15);
  EXPECT_NEAR(view->lblPrintPreview.Left, view->PictureLeft(), 1e-3);
  EXPECT_NEAR(view->lblPrintPreview.Top, view->PictureTop() + view->Picture().PixelHeight() * 15.0f + 40, 15);
}

// The page's scale follows the print control: the page at full size, at a fixed scale, or the
// view's own zoom.
TEST_F(QuorvexPreviewTest, ThePreviewScaleFollowsThePrintControlsScaleMode) {
  struct Case {
    qviPrinterScale mode;
    float factor;
    float width, height;  // 0: the view's own scale
  };
  PrintControl& pc = view->PrintControl();
  pc.SetPreview(true);
  pc.SetPreview(false);
  for (const Case& c : {Case{qviPrinterScale::qvSPActualSize, 1, 8.5f, 11},
                        Case{qviPrinterScale::qvSPFixedScale, 2, 4.25f, 5.5f},
                        Case{qviPrinterScale::qvSPFixedScale, 0.5f, 17, 22},
                        Case{qviPrinterScale::qvSPToUser, 1, 0, 0}}) {
    pc.SetScaleMode(c.mode);
    pc.SetScaleFactor(c.factor);
    pc.SetPreview(true);
    const float w = std::fabs(view->ViewScaleWidth()), h = std::fabs(view->ViewScaleHeight());
    if (c.width > 0) {
      EXPECT_NEAR(w, c.width, 1e-3) << static_cast<int>(c.mode) << " " << c.factor;
      EXPECT_NEAR(h, c.height, 1e-3) << static_cast<int>(c.mode) << " " << c.factor;
    } else {
      EXPECT_NEAR(w, view->BaseWidth() / view->ViewPortZoom(), 1e-3);
    }
    pc.SetPreview(false);
    // Outside a page the view has its own scale again.
    EXPECT_NEAR(std::fabs(view->ViewScaleWidth()), view->BaseWidth() / view->ViewPortZoom(), 1e-3);
  }
}

// A fit during the preview keeps a page at full size or at a fixed scale and centres it on the
// part; a page at the user's scale is fitted to the part.
TEST_F(QuorvexPreviewTest, AFitDuringThePreviewKeepsThePageScale) {
  struct Case {
    qviPrinterScale mode;
    float factor;
    float width, height;  // 0: fitted to the part
  };
  PrintControl& pc = view->PrintControl();
  const float midX = (r1->MinX() + r1->MaxX()) / 2, midY = (r1->MinY() + r1->MaxY()) / 2;
  for (const Case& c : {Case{qviPrinterScale::qvSPActualSize, 1, 8.5f, 11},
                        Case{qviPrinterScale::qvSPFixedScale, 2, 4.25f, 5.5f},
                        Case{qviPrinterScale::qvSPToUser, 1, 0, 0}}) {
    pc.SetScaleMode(c.mode);
    pc.SetScaleFactor(c.factor);
    pc.SetPreview(true);
    view->FitObjectInView(r1.get(), 50);
    const int mode = static_cast<int>(c.mode);
    const float w = std::fabs(view->ViewScaleWidth()), h = std::fabs(view->ViewScaleHeight());
    if (c.width > 0) {
      EXPECT_NEAR(w, c.width, 1e-3) << mode;
      EXPECT_NEAR(h, c.height, 1e-3) << mode;
    } else {
      // Factor 2: the part fills half the width or height, whichever limits it.
      const float dx = r1->MaxX() - r1->MinX(), dy = r1->MaxY() - r1->MinY();
      EXPECT_TRUE(std::fabs(w - 2 * dx) < 1e-3 || std::fabs(h - 2 * dy) < 1e-3) << w << " x " << h;
    }
    EXPECT_NEAR(view->ViewScaleLeft() + view->ViewScaleWidth() / 2, midX, 1e-3) << mode;
    EXPECT_NEAR(view->ViewScaleTop() + view->ViewScaleHeight() / 2, midY, 1e-3) << mode;
    EXPECT_NEAR(printer->ScaleWidth(), view->ViewScaleWidth(), 1e-4) << mode;
    pc.SetPreview(false);
  }
}

// The page and preview flags have one home: what the print control sets there, the printer side,
// the drawing code and the view all read alike.
// The preview measures the printer's text against its own: a printer font size times the scale
// gives the same height on the previewed page; a printout lays its page parts out in the
// printer's pixels.
TEST_F(QuorvexPreviewTest, ThePreviewTakesThePrintersTextHeightAndPrintingItsPixels) {
  PrintingState().previewFontScale = 1;
  view->PrintControl().SetPreview(true);
  EXPECT_EQ(printer->Font().size, 10);
  // Measured as the preview measures: both at size 10 in the view's font, one window.
  platform::DrawingSurface& picture = view->Picture();
  platform::FontSpec font = picture.Font();
  font.size = 10;
  font.name = printer->Font().name;
  picture.SetFont(font);
  const double expected = std::fabs(printer->TextHeight("A") / picture.TextHeight("A"));
  ASSERT_GT(std::fabs(expected - 1.0), 0.01);  // the page and the picture differ
  EXPECT_NEAR(PrintingState().previewFontScale, expected, 1e-5);
  view->PrintControl().SetPreview(false);

  // Both surfaces showing one window at one size: scale 1; an empty window: 1 as well.
  platform::RecordingSurface a(100, 100), b(100, 100);
  a.Scale(0, 0, 10, 10);
  b.Scale(0, 0, 10, 10);
  EXPECT_FLOAT_EQ(gfPreviewFontScale(a, b, "Arial"), 1.0f);
  b.Scale(0, 0, 0.1f, 0.1f);  // the printer's text 100 times the preview's in units: beyond 10
  EXPECT_FLOAT_EQ(gfPreviewFontScale(a, b, "Arial"), 1.0f);

  // The set-up of a printout answers the printer's pixels per unit.
  float pixels = 0;
  psSetUpPrinterPage(*printer, 0, 11, 8.5f, -11, "Arial", nullptr, &pixels);
  EXPECT_NEAR(pixels, printer->PixelWidth() / 8.5, 1e-3);
}

TEST_F(QuorvexPreviewTest, ThePageFlagsSetOnceAreReadAlikeByPrinterDrawingAndView) {
  auto* picture = dynamic_cast<platform::RecordingSurface*>(&view->Picture());
  ASSERT_NE(picture, nullptr);
  view->SetCenterMark(true);
  auto centreMarkLines = [&] {
    picture->ClearCalls();
    view->Redraw();
    int n = 0;
    for (const auto& c : picture->Calls())
      if (c.kind == platform::DrawKind::Line && c.color == 0x0000FF) ++n;
    return n;
  };
  PrintControl& pc = view->PrintControl();
  for (bool preview : {true, false, true, false}) {
    pc.SetPreview(preview);
    EXPECT_EQ(PreviewFlag(), preview);
    EXPECT_EQ(pc.Preview(), preview);                       // the print control
    EXPECT_EQ(view->lblPrintPreview.Visible, preview);      // the preview
    EXPECT_EQ(gfPrintPaletteParts(true), preview);          // the drawing code: printer colours on screen
    EXPECT_EQ(gfPrintingParts(true), preview);              // the drawing code: drawing for paper
    EXPECT_EQ(centreMarkLines() == 0, preview) << preview;  // the view: no screen marks on a page
  }
}

// Printing during a preview leaves the preview's label, picture and flag, but ends page mode:
// the paints after it draw the screen's centre mark again.
TEST_F(QuorvexPreviewTest, PrintingDuringAPreviewEndsPageMode) {
  platform::Clock().Advance(200);  // the resize has settled: the view paints
  PrintControl& pc = view->PrintControl();
  view->SetCenterMark(true);
  pc.SetPreview(true);
  EXPECT_TRUE(pc.PrintSystem());
  ASSERT_EQ(printer->Documents().size(), 1u);
  EXPECT_FALSE(printer->Documents()[0].pages.empty());
  EXPECT_TRUE(PreviewFlag());
  EXPECT_FALSE(PageMode());
  EXPECT_TRUE(view->lblPrintPreview.Visible);
  auto& pic = static_cast<platform::RecordingSurface&>(view->Picture());
  pic.ClearCalls();
  view->Redraw();
  EXPECT_TRUE(std::any_of(pic.Calls().begin(), pic.Calls().end(), [](const platform::DrawCall& c) {
    return c.kind == platform::DrawKind::Line && c.color == 0x0000FF;
  })) << "the centre mark is drawn again";
  pc.SetPreview(false);
  // Without a preview, printing ends with neither flag set.
  EXPECT_TRUE(pc.PrintSystem());
  EXPECT_FALSE(PreviewFlag());
  EXPECT_FALSE(PageMode());
  EXPECT_TRUE(messages->Shown().empty());
}

// The page pass stops the current part's flashing like every pass; it starts again when the pass
// ends, so the part flashes on after printing.
TEST_F(QuorvexPreviewTest, TheCurrentPartFlashesOnAfterPrinting) {
  r1->BodyOutline()->VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 1.5f, 1.75f);
  r1->BodyOutline()->VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 2.5f, 1.75f);
  view->SetCurrentCircuitBoard(board);
  board->Parts()->SetCurrent(r1);
  view->SetPartHighlight(qviPartHighlight::qvPHFlashOutline);
  view->Redraw();
  ASSERT_TRUE(view->tmrPart.Enabled());
  ASSERT_TRUE(view->PrintControl().PrintSystem());
  EXPECT_TRUE(view->tmrPart.Enabled());
}

// Printing draws in one uninterrupted pass; afterwards, and after a failure, the screen's paints
// let waiting messages run again.
TEST_F(QuorvexPreviewTest, PrintingEndsWithInterruptibleDrawing) {
  PrintControl& pc = view->PrintControl();
  for (const bool printerThere : {true, false}) {
    if (!printerThere) {
      RenderingState().printer = nullptr;
      platform::Services().printers = std::make_shared<platform::FixedPrinterList>();
    }
    ModelRootState().yieldWhileDrawing = false;  // as a part outline drawn on screen leaves it
    EXPECT_EQ(pc.PrintSystem(), printerThere);
    EXPECT_TRUE(ModelRootState().yieldWhileDrawing) << "printer there " << printerThere;
  }
}

// The drawings view prints the board's drawings alone: the page frame and the captions belong
// to the board view.
TEST_F(QuorvexPreviewTest, APrintedDrawingsViewCarriesNoFrameOrCaptions) {
  PrintControl& pc = view->PrintControl();
  pc.SetBorderStyle(qviBorderStyle::qvSingleLine);
  pc.SetCaptionText(1, 1, "Fixture 12");
  pc.SetCaptionVisible(true);
  const auto captionPrinted = [&](size_t from) {
    const auto& documents = printer->Documents();
    for (size_t d = from; d < documents.size(); ++d)
      for (const auto& page : documents[d].pages)
        for (const auto& c : page)
          if (c.kind == platform::DrawKind::Text && c.text == "Fixture 12 ") return true;
    return false;
  };
  ASSERT_TRUE(pc.PrintSystem());
  ASSERT_TRUE(captionPrinted(0)) << "the board view prints its captions";
  const size_t printed = printer->Documents().size();
  view->SetView(qviQuorvexViewMode::qvQXVDrawings);
  EXPECT_TRUE(pc.PrintSystem());
  EXPECT_FALSE(captionPrinted(printed));
}

// A printer driver that fails with a fault of its own at the first thing drawn.
class FailingPrinter final : public platform::PrinterSurface {
 public:
  int32_t PixelWidth() const override { return 850; }
  int32_t PixelHeight() const override { return 1100; }
  double PixelsPerInch() const override { return 100; }
  void NewPage() override {}
  void EndDoc() override { ended = true; }
  void KillDoc() override { killed = true; }
  int32_t Page() const override { return 1; }
  platform::PrinterOrientation Orientation() const override { return platform::PrinterOrientation::Portrait; }
  void SetOrientation(platform::PrinterOrientation) override {}
  double PageWidthInches() const override { return 8.5; }
  double PageHeightInches() const override { return 11; }
  bool ended = false, killed = false;

 protected:
  void Render(const platform::DrawCall&) override { throw std::runtime_error("spooler gone"); }
  double TextWidthPixels(std::string_view line) const override { return 6.0 * line.size(); }
  double LineHeightPixels() const override { return 12; }
  int32_t PixelColor(int32_t, int32_t) const override { return 0; }
};

TEST_F(QuorvexPreviewTest, AnyPrinterFaultAbandonsTheDocumentAndGivesThePageModeBack) {
  // The failing printer is the system's only one, so the print control follows it.
  auto failing = std::make_shared<FailingPrinter>();
  auto list = std::make_shared<platform::FixedPrinterList>();
  list->Add(failing);
  platform::Services().printers = list;
  RenderingState().printer = failing.get();
  EXPECT_FALSE(view->PrintControl().PrintSystem());
  RenderingState().printer = printer.get();
  EXPECT_TRUE(failing->killed);
  EXPECT_FALSE(failing->ended);
  EXPECT_FALSE(PageMode());
  EXPECT_TRUE(ModelRootState().yieldWhileDrawing);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "Printer Error: spooler gone");
}

// A failure while the page is drawn (here the host's paint handler, failing for the printer's
// pass only) abandons the page rather than sending it half drawn, and printing reports it; the
// screen goes on painting with the same handler.
TEST_F(QuorvexPreviewTest, AFailureWhileThePageIsDrawnAbandonsItAndReportsFailure) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    const char* shown;  // nothing for the general printer error
  };
  const std::vector<Case> cases = {
      {"a fault of its own", [] { throw std::runtime_error("spooler gone"); }, "Printer Error: spooler gone"},
      {"the general printer error", [] { throw platform::Error(482, "Printer"); }, nullptr},
  };
  platform::Clock().Advance(200);  // the resize has settled: the view paints
  PrintControl& pc = view->PrintControl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages->ClearShown();
    const size_t sent = printer->Documents().size();
    view->Events().Paint = [&](float, float, float, float, qviSides) {
      if (PrintingState().printPageOn && !PrintingState().printPreviewOn) c.fail();
    };
    EXPECT_FALSE(pc.PrintSystem());
    EXPECT_EQ(printer->Documents().size(), sent) << "a half-drawn page was sent";
    ASSERT_FALSE(printer->Calls().empty());
    EXPECT_EQ(printer->Calls().back().kind, platform::DrawKind::KillDoc);
    EXPECT_FALSE(PageMode());
    EXPECT_FALSE(PreviewFlag());
    EXPECT_TRUE(ModelRootState().yieldWhileDrawing);
    EXPECT_FALSE(view->Painting());
    if (c.shown) {
      ASSERT_EQ(messages->Shown().size(), 1u);
      EXPECT_EQ(messages->Last().text, c.shown);
    } else {
      EXPECT_TRUE(messages->Shown().empty());
    }
    int done = 0;
    view->Events().PaintDone = [&] { ++done; };
    EXPECT_NO_THROW(view->Redraw());
    EXPECT_EQ(done, 1) << "the screen paints on";
    view->Events().PaintDone = nullptr;
  }
  view->Events().Paint = nullptr;
  EXPECT_TRUE(pc.PrintSystem());
  EXPECT_EQ(printer->Documents().size(), 1u);
}

// A rubber band over the previewed page survives a repaint: it is drawn again on the cleared
// page, and the next move takes it away without leaving a copy.
TEST_F(QuorvexPreviewTest, ABandOverThePreviewedPageLeavesNoCopyAfterARepaint) {
  auto& picture = static_cast<platform::RecordingSurface&>(view->Picture());
  view->PrintControl().SetPreview(true);
  platform::Clock().Advance(200);
  auto down = view->Events().MouseDown;
  view->Events().MouseDown = [&](int32_t b, int32_t s, float x, float y, qviSnapTo k) {
    if (down) down(b, s, x, y, k);
    view->SetMouseDraw(1, 1, qviMouseDrawShapes::qvMDRectangle);
  };
  view->PictureMouseDown(1, 0, 5, 5);
  view->Events().MouseDown = down;
  view->PictureMouseMove(1, 0, 3, 4);
  view->Redraw();
  view->PictureMouseMove(1, 0, 2, 3);
  const auto& calls = picture.Calls();
  auto cleared = std::find_if(calls.rbegin(), calls.rend(),
                              [](const platform::DrawCall& c) { return c.kind == platform::DrawKind::Cls; });
  ASSERT_NE(cleared, calls.rend());
  const auto boxesTo = [&](float x, float y) {
    return std::count_if(cleared.base(), calls.end(), [&](const platform::DrawCall& c) {
      return c.kind == platform::DrawKind::Box && c.args.size() >= 4 && c.args[0] == 1 && c.args[1] == 1 &&
             c.args[2] == x && c.args[3] == y;
    });
  };
  EXPECT_EQ(boxesTo(3, 4) % 2, 0) << "a copy of the band left on the page";
  EXPECT_EQ(boxesTo(2, 3), 1);
}

TEST_F(QuorvexPreviewTest, APrinterErrorIsShownAndPrintingReportsFailure) {
  PrintControl& pc = view->PrintControl();
  RenderingState().printer = nullptr;
  platform::Services().printers = std::make_shared<platform::FixedPrinterList>();
  EXPECT_FALSE(pc.PrintSystem());
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text.rfind("Printer Error: ", 0), 0u);
  EXPECT_FALSE(PageMode());
  EXPECT_FALSE(PreviewFlag());
}

TEST_F(QuorvexPreviewTest, APaletteOtherThanColourShowsThePageColoursOnScreen) {
  view->SetPalette(qviPrinterPalette::qvBlackAndWhite);
  EXPECT_EQ(view->Palette(), qviPrinterPalette::qvBlackAndWhite);
  EXPECT_EQ(view->PrintControl().BorderStyle(), qviBorderStyle::qvNoBorder);
  EXPECT_TRUE(PreviewFlag());
  EXPECT_FALSE(PageMode());
  view->PrintControl().SetBorderStyle(qviBorderStyle::qvRuler);
  view->SetPalette(qviPrinterPalette::qvColor);
  EXPECT_FALSE(PreviewFlag());
  EXPECT_EQ(view->PrintControl().BorderStyle(), qviBorderStyle::qvRuler);  // not given back
}

TEST_F(QuorvexPreviewTest, SavingAPictureThatCannotBeWrittenReportsIt) {
  // The headless picture keeps no image: nothing can be written.
  EXPECT_NE(view->PrintControl().SaveViewPort("/tmp/never_written.bmp"), 0);
}

// The grid overlay lies over the caption block on the screen view, and a previewed page shows
// its own frame instead of the overlay.
TEST_F(QuorvexPreviewTest, TheGridLiesOverTheCaptionsAndStaysOffThePreviewedPage) {
  auto& picture = static_cast<platform::RecordingSurface&>(view->Picture());
  constexpr int32_t kGridColour = 0x123456;
  view->Grid()->SetView(qviGridView::qvGVRuler);
  view->Grid()->SetColor(kGridColour);
  view->Grid()->SetVisible(true);
  PrintControl& pc = view->PrintControl();
  pc.SetCaptionText(1, 1, "Fixture 12");
  pc.SetCaptionVisible(true);
  const auto lastOf = [&](auto&& match) {
    int last = -1;
    const auto& calls = picture.Calls();
    for (size_t i = 0; i < calls.size(); ++i)
      if (match(calls[i])) last = static_cast<int>(i);
    return last;
  };
  const auto isGrid = [](const platform::DrawCall& c) { return c.color == kGridColour; };
  const auto isCaption = [](const platform::DrawCall& c) {
    return c.kind == platform::DrawKind::Text && c.text == "Fixture 12 ";
  };
  platform::Clock().Advance(200);  // the resize timer of the view's set-up
  picture.ClearCalls();
  view->Redraw();
  const int caption = lastOf(isCaption), grid = lastOf(isGrid);
  ASSERT_GE(caption, 0);
  ASSERT_GE(grid, 0);
  EXPECT_GT(grid, caption);

  pc.SetPreview(true);
  platform::Clock().Advance(200);  // the resize timer of the page-shaped picture
  picture.ClearCalls();
  view->Redraw();
  EXPECT_GE(lastOf(isCaption), 0);
  EXPECT_EQ(lastOf(isGrid), -1);
  pc.SetPreview(false);
  picture.ClearCalls();
  view->Redraw();
  EXPECT_GE(lastOf(isGrid), 0);
}

// Each new board view makes test points print as their tip symbols again, and its print control
// puts every view back on grey-scale printing.
TEST_F(QuorvexPreviewTest, ANewViewPutsTheProcessPrintSettingsBack) {
  view->PrintControl().SetProbeTipPrintStyle(qviProbeTipPrintStyle::qvPTStandard);
  view->SetPalette(qviPrinterPalette::qvColor);
  EXPECT_EQ(view->PrintControl().Palette(), qviPrinterPalette::qvColor);
  auto second = Quorvex::Create();
  EXPECT_EQ(view->PrintControl().ProbeTipPrintStyle(), qviProbeTipPrintStyle::qvPTTipType);
  EXPECT_EQ(view->Palette(), qviPrinterPalette::qvGrayScale);
  EXPECT_EQ(view->PrintControl().Palette(), qviPrinterPalette::qvGrayScale);
}

// The palette chosen through one view holds for the first preview and print of another: its
// print control was made with it, not at that first use.
TEST_F(QuorvexPreviewTest, AnotherViewsFirstPrintKeepsTheChosenPalette) {
  auto second = Quorvex::Create();
  second->Resize(12000, 9000);
  view->SetPalette(qviPrinterPalette::qvColor);
  second->PrintControl().SetPreview(true);
  EXPECT_EQ(second->Palette(), qviPrinterPalette::qvColor);
  second->PrintControl().SetPreview(false);
  EXPECT_TRUE(second->PrintControl().PrintSystem());
  EXPECT_EQ(view->Palette(), qviPrinterPalette::qvColor);
}

// A print control without a printer of its own follows the system's default printer, whatever
// printer another print control chose: the preview shows the default printer's paper.
TEST_F(QuorvexPreviewTest, APrintControlWithoutAPrinterFollowsTheSystemDefault) {
  auto plotter = std::make_shared<platform::RecordingPrinter>(24, 36, 100);
  plotter->SetDeviceName("Plotter");
  auto list = std::make_shared<platform::FixedPrinterList>();
  list->Add(plotter);
  list->Add(printer);
  list->SetDefault("Office");
  platform::Services().printers = list;
  auto second = Quorvex::Create();
  second->Resize(12000, 9000);
  second->PrintControl().SetSystemPrinter("Plotter");
  second->PrintControl().SetPreview(true);
  EXPECT_EQ(second->lblPrintPreview.Caption, "Paper Size: 24.0 X 36.0");
  view->PrintControl().SetPreview(true);
  EXPECT_EQ(RenderingState().printer, printer.get());
  EXPECT_EQ(view->lblPrintPreview.Caption, "Paper Size: 8.5 X 11.0");
  view->PrintControl().SetPreview(false);
  second->PrintControl().SetPreview(false);
  // Printing follows the default too.
  ASSERT_TRUE(second->PrintControl().PrintSystem());
  ASSERT_EQ(plotter->Documents().size(), 1u);
  EXPECT_TRUE(view->PrintControl().PrintSystem());
  EXPECT_EQ(plotter->Documents().size(), 1u);
  EXPECT_EQ(printer->Documents().size(), 1u);
}

// A printer driver that puts its own settings back when a document ends.
class DriverDefaultsPrinter final : public platform::PrinterSurface {
 public:
  int32_t PixelWidth() const override { return 850; }
  int32_t PixelHeight() const override { return 1100; }
  double PixelsPerInch() const override { return 100; }
  void NewPage() override {}
  void EndDoc() override {
    SetCopies(1);
    SetPaperSize(1);
    SetPaperBin(7);
    orientation_ = platform::PrinterOrientation::Portrait;
    ended_ = true;
  }
  void KillDoc() override {}
  int32_t Page() const override { return 1; }
  platform::PrinterOrientation Orientation() const override { return orientation_; }
  void SetOrientation(platform::PrinterOrientation o) override {
    orientation_ = o;
    if (ended_) setters_ += "Orientation ";
  }
  void SetCopies(int32_t n) override {
    PrinterSurface::SetCopies(n);
    if (ended_) setters_ += "Copies ";
  }
  void SetPaperSize(int32_t code) override {
    PrinterSurface::SetPaperSize(code);
    if (ended_) setters_ += "PaperSize ";
  }
  void SetPaperBin(int32_t code) override {
    PrinterSurface::SetPaperBin(code);
    if (ended_) setters_ += "PaperBin ";
  }
  // The settings given back after the document's end, in the order they were given.
  const std::string& SettersAfterEnd() const { return setters_; }
  double PageWidthInches() const override { return 8.5; }
  double PageHeightInches() const override { return 11; }
  std::string DeviceName() const override { return "Driver"; }

 protected:
  void Render(const platform::DrawCall&) override {}
  double TextWidthPixels(std::string_view line) const override { return 6.0 * line.size(); }
  double LineHeightPixels() const override { return 12; }
  int32_t PixelColor(int32_t, int32_t) const override { return 0; }

 private:
  platform::PrinterOrientation orientation_ = platform::PrinterOrientation::Portrait;
  bool ended_ = false;
  std::string setters_;
};

// The printer's settings survive a print: orientation, copies, paper size and paper bin are
// written back after the document ends.
TEST_F(QuorvexPreviewTest, PrintingKeepsThePrintersSettings) {
  auto driver = std::make_shared<DriverDefaultsPrinter>();
  auto list = std::make_shared<platform::FixedPrinterList>();
  list->Add(driver);
  platform::Services().printers = list;
  PrintControl& pc = view->PrintControl();
  pc.SetSystemPrinter("Driver");
  pc.SetOrientation(2);
  pc.SetCopies(3);
  pc.SetPaperSize(9);
  pc.SetPaperBin(4);
  EXPECT_EQ(pc.PaperBin(), 4);
  ASSERT_TRUE(pc.PrintSystem());
  EXPECT_EQ(pc.Orientation(), 2);
  EXPECT_EQ(pc.Copies(), 3);
  EXPECT_EQ(pc.PaperSize(), 9);
  EXPECT_EQ(pc.PaperBin(), 4);
  EXPECT_EQ(driver->SettersAfterEnd(), "Copies PaperSize Orientation PaperBin ");
}

// Lets the pass go on until the grid has drawn its first line, then asks for a paint, as a
// resize arriving among the grid's waiting messages would.
class PaintRequestAtTheGrid final : public platform::EventPump {
 public:
  PaintRequestAtTheGrid(Quorvex& view, const platform::RecordingSurface& picture, int32_t colour)
      : view_(view), picture_(picture), colour_(colour) {}
  void DoEvents() override {
    if (asked_ || picture_.Calls().empty() || picture_.Calls().back().color != colour_) return;
    asked_ = true;
    view_.RequestPaint();
  }

 private:
  Quorvex& view_;
  const platform::RecordingSurface& picture_;
  int32_t colour_;
  bool asked_ = false;
};

// A paint request while the coordinate grid draws stops the grid: the pass starts over at once
// rather than drawing the stale grid to its end.
TEST_F(QuorvexPreviewTest, APaintRequestStopsTheGridAndThePassStartsOver) {
  auto& picture = static_cast<platform::RecordingSurface&>(view->Picture());
  constexpr int32_t kGridColour = 0x123456;
  GridView& grid = *view->Grid();
  grid.SetView(qviGridView::qvGVCoordinates);
  grid.SetInterval(qviAxes::qvXAxis, 1);
  grid.SetInterval(qviAxes::qvYAxis, 1);
  grid.SetRows(8);
  grid.SetColumns(8);
  grid.SetColor(kGridColour);
  grid.SetVisible(true);
  platform::Clock().Advance(200);
  const auto gridLinesPerPass = [&] {
    std::vector<int> counts;
    for (const auto& c : picture.Calls()) {
      if (c.kind == platform::DrawKind::Cls) counts.push_back(0);
      else if (!counts.empty() && c.kind == platform::DrawKind::Line && c.color == kGridColour) ++counts.back();
    }
    return counts;
  };
  picture.ClearCalls();
  view->Redraw();
  const std::vector<int> whole = gridLinesPerPass();
  ASSERT_EQ(whole.size(), 1u);
  ASSERT_GT(whole[0], 2);
  platform::SetEventPump(std::make_shared<PaintRequestAtTheGrid>(*view, picture, kGridColour));
  picture.ClearCalls();
  view->Redraw();
  platform::SetEventPump(nullptr);
  EXPECT_EQ(gridLinesPerPass(), (std::vector<int>{1, whole[0]}));
}

// A label written into the grid reaches the printed frame at the next read of the view's grid.
TEST_F(QuorvexPreviewTest, TheGridsLabelsReachThePrintControlAtEachRead) {
  GridView& grid = *view->Grid();
  grid.SetView(qviGridView::qvGVCoordinates);
  grid.SetInterval(qviAxes::qvXAxis, 1);
  grid.SetInterval(qviAxes::qvYAxis, 1);
  grid.SetOrigin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates, 0.5f);
  grid.SetOrigin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates, 0.5f);
  grid.SetRows(3);
  grid.SetColumns(3);
  PrintControl& pc = view->PrintControl();
  const std::string before = pc.GridLocationHorizontal(1.0f);
  grid.SetCoordinates(1, qviAxes::qvXAxis, "Z");
  EXPECT_EQ(pc.GridLocationHorizontal(1.0f), before);  // the print control keeps its copy
  view->Grid();
  EXPECT_EQ(pc.GridLocationHorizontal(1.0f), "Z");
}

}  // namespace
}  // namespace qsb::test
