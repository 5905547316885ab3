// The board view's print control, printer palette, print preview, printing and picture saving.
// Preview and printing both draw with the view's paint in page mode; the page mode and preview
// flags are process-wide, so every view paints the page while a preview is on.
#include <cmath>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

constexpr int32_t kPreviewWhite = 0xFFFFFF;
constexpr int32_t kGeneralPrinterError = 482;
constexpr double kTwipsPerInch = 1440.0;

// One decimal, thousands grouped, no leading zero before the point: "8.5", "1,234.0", ".5".
std::string PaperNumber(float value) {
  const char point = State().localeDecimalSeparator;
  const char group = point == ',' ? '.' : ',';
  const double tenths = std::round(std::fabs(static_cast<double>(value)) * 10.0);
  const auto whole = static_cast<long long>(tenths / 10.0);
  const auto tenth = static_cast<int>(tenths - static_cast<double>(whole) * 10.0);
  std::string digits = whole == 0 ? std::string() : std::to_string(whole);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += group;
    grouped += digits[i];
  }
  std::string text = (value < 0 && tenths != 0 ? "-" : "") + grouped;
  text += point;
  text += static_cast<char>('0' + tenth);
  return text;
}

// Where the preview puts the picture: the page's shape inside the view rectangle.
struct PreviewBox : PreviewPicture {
  float left = 0, top = 0, width = 0, height = 0;
  bool placed = false;
  void Move(float l, float t, float w, float h) override {
    left = l, top = t, width = w, height = h;
    placed = true;
  }
};

// Runs a step of the preview; a step that fails is skipped.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

// The picture takes the page's shape and stands where the page goes within the view rectangle
// (the view rectangle itself when the page cannot be placed); the paper-size label sits under it.
void Quorvex::psPlacePreviewPage() {
  PreviewBox box;
  PrintControl().psPlacePreviewBox(box, viewLeft_, viewTop_, viewWidth_, viewHeight_);
  if (box.placed) {
    if (resizePicture_) resizePicture_(box.width, box.height);
    previewPlaced_ = true;
    previewLeft_ = box.left;
    previewTop_ = box.top;
  }
  const float top = box.placed ? box.top : viewTop_;
  const float height = box.placed ? box.height : viewHeight_;
  lblPrintPreview.Left = box.placed ? box.left : viewLeft_;
  lblPrintPreview.Top = top + height + 40;
  lblPrintPreview.Width = box.placed ? box.width : viewWidth_;
}

void Quorvex::SetPageFlags(bool page, bool preview) {
  // One copy of each flag: the printer, the preview, the drawing code and the views read these.
  PrintState& p = PrintingState();
  p.printPageOn = page;
  p.printPreviewOn = preview;
}

// Every read hands the print control the grid's current cells, so that labels written since the
// last rebuild reach the printed frame too.
const std::shared_ptr<GridView>& Quorvex::Grid() {
  if (!grid_) grid_ = std::make_shared<GridView>();
  if (printControl_) grid_->SetPrintControl(printControl_);
  return grid_;
}

qsb::PrintControl& Quorvex::PrintControl() {
  if (!printControl_) {
    printControl_ = std::make_shared<qsb::PrintControl>();
    printControl_->psAttachView(this);
    Grid()->SetPrintControl(printControl_);
  }
  return *printControl_;
}

qviPrinterPalette Quorvex::Palette() const {
  return static_cast<qviPrinterPalette>(PrintingState().printerPalette);
}

void Quorvex::SetPalette(qviPrinterPalette v) {
  PrintControl().SetPalette(v);
  if (v == qviPrinterPalette::qvColor) {
    SetPageFlags(PrintingState().printPageOn, false);
  } else {
    PrintControl().SetBorderStyle(qviBorderStyle::qvNoBorder);
    SetPageFlags(PrintingState().printPageOn, true);
  }
}

void Quorvex::psShowPrintPreview(bool show) {
  if (show) {
    Step([&] {
      SetPageFlags(true, true);
      ModelRootState().yieldWhileDrawing = true;
    });
    Step([&] { psPlacePreviewPage(); });
    Step([&] { psSetViewScale(side_); });
    // Texts sized for the printer keep their height on the page in the preview.
    Step([&] {
      if (platform::PrinterSurface* printer = RenderingState().printer)
        psSetUpPrinterPage(*printer, ViewScaleLeft(), ViewScaleTop(), ViewScaleWidth(), ViewScaleHeight(),
                           fontName_, picture_.get());
    });
    Step([&] {
      if (picture_->BackColor() != kPreviewWhite) picture_->SetBackColor(kPreviewWhite);
    });
    Step([&] {
      const platform::PrinterSurface* printer = RenderingState().printer;
      const float w =
          printer
              ? static_cast<float>(std::lround(printer->PageWidthInches() * kTwipsPerInch) / kTwipsPerInch)
              : 0;
      const float h =
          printer
              ? static_cast<float>(std::lround(printer->PageHeightInches() * kTwipsPerInch) / kTwipsPerInch)
              : 0;
      lblPrintPreview.Caption = "Paper Size: " + PaperNumber(gfConvInchesToUnits(w, units_)) + " X " +
                                PaperNumber(gfConvInchesToUnits(h, units_));
      lblPrintPreview.Visible = true;
    });
    Step([&] { Redraw(); });
    return;
  }
  Step([&] {
    SetPageFlags(false, false);
    previewPlaced_ = false;
    lblPrintPreview.Visible = false;
    ModelRootState().yieldWhileDrawing = true;
  });
  Step([&] { psSetViewScale(side_); });
  Step([&] {
    if (picture_->BackColor() != static_cast<int32_t>(backColor_))
      picture_->SetBackColor(static_cast<int32_t>(backColor_));
  });
  Step([&] { psArrangeControls(); });
  // The page-shaped picture would otherwise stay on screen until something else paints.
  Step([&] { Redraw(); });
}

// The page goes to the printer in one uninterrupted pass; the preview flag is given back as it
// was found and page mode ends (a preview shown during printing paints its page anew when it is
// shown again), and the screen's paints are interruptible again.
bool Quorvex::pfPrintView() {
  const bool keptPreview = PrintingState().printPreviewOn;
  platform::PrinterSurface* printer = RenderingState().printer;
  auto restore = [&] {
    SetPageFlags(false, keptPreview);
    ModelRootState().yieldWhileDrawing = true;
  };
  // Any failure gives the flags back and abandons the document.
  auto abandon = [&] {
    restore();
    if (printer) {
      try {
        printer->KillDoc();
      } catch (const std::exception&) {
      }
    }
  };
  try {
    if (!printer) platform::Raise(platform::err::kObjectNotSet, "Quorvex", "No printer");
    SetPageFlags(true, false);
    ModelRootState().yieldWhileDrawing = false;
    printer->PSet(0, 0);
    psSetViewScale(side_);
    // The page parts are measured in the printer's pixels.
    float printerPixels = pixelFactor_;
    psSetUpPrinterPage(*printer, ViewScaleLeft(), ViewScaleTop(), ViewScaleWidth(), ViewScaleHeight(),
                       fontName_, nullptr, &printerPixels);
    painting_ = false;
    psPaintView(false);
    // The drawings view carries no frame and no captions, on paper as on the screen.
    if (view_ == qviQuorvexViewMode::qvQXVNormal)
      PrintControl().psDrawPageParts(*printer, false, units_, minX_, minY_, maxX_, maxY_, printerPixels);
    restore();
    // The printer's settings survive the document's end.
    const auto orientation = printer->Orientation();
    const int32_t copies = printer->Copies(), paper = printer->PaperSize(), bin = printer->PaperBin();
    printer->EndDoc();
    printer->SetCopies(copies);
    printer->SetPaperSize(paper);
    printer->SetOrientation(orientation);
    printer->SetPaperBin(bin);
    return true;
  } catch (const platform::Error& e) {
    abandon();
    if (e.Number() != kGeneralPrinterError)
      platform::MsgBox(std::string("Printer Error: ") + platform::StandardErrorDescription(e.Number()),
                       platform::MsgBoxStyle::OK, "Quorvex");
    return false;
  } catch (const std::exception& e) {
    abandon();
    platform::MsgBox(std::string("Printer Error: ") + e.what(), platform::MsgBoxStyle::OK, "Quorvex");
    return false;
  }
}

// The picture is painted afresh and written as a bitmap under the name as given, whatever it
// ends with; false when it could not be written.
bool Quorvex::pfSaveViewImage(const std::string& path) {
  auto* raster = dynamic_cast<platform::RasterSurface*>(picture_.get());
  if (!raster || path.empty()) return false;
  try {
    psPaintView(true);
    raster->SaveBitmap(path);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qsb
