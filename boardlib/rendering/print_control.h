#pragma once
// The print control of a board view: printer and paper, print scale, palette and pens, the page
// frame (single line, ruler or grid labels), two caption blocks in the lower page corners, the
// print preview, printing, saving the view's picture, and the diagnostic log. Much of the print
// state is process-wide (PrintingState(), RenderingState(), ViewsState()) because the drawing
// routines read it while they draw. Members are split over print_control.cpp (page state),
// print_captions.cpp, print_page_frame.cpp and print_setup.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/enums/drawing.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/printing.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/rendering/grid_layout.h"
#include "boardlib/rendering/print_text.h"
#include "platform/ui/font.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

class DrawingObject;

// What the print control asks of the view it prints (the board view control).
class PrintableView {
 public:
  virtual ~PrintableView() = default;
  // Shows or hides the print preview of the view.
  virtual void psShowPrintPreview(bool show) = 0;
  // Prints the view on the current printer; false when printing failed (the view reports it).
  virtual bool pfPrintView() = 0;
  // Redraws the view into its picture and saves it as a bitmap; false when no file was written.
  virtual bool pfSaveViewImage(const std::string& path) = 0;
};

// The view's picture that the preview places on the page's shape.
class PreviewPicture {
 public:
  virtual ~PreviewPicture() = default;
  virtual void Move(float left, float top, float width, float height) = 0;
};

// One cell of a caption block. Sizes are inches of paper.
struct CaptionCell {
  std::string cellText;
  std::shared_ptr<platform::FontSpec> cellFont;  // none: the default caption font
  float columnWidth = 1.0f;
  float rowHeight = 0.25f;
  int16_t cellRow = 0;  // from 1; 0 detached
  int16_t cellColumn = 0;
  int32_t cellColor = 0;
  std::shared_ptr<DrawingObject> cellShapes;
  qviAlignment cellAlignment = qviAlignment::qvAlignLeft;
};

// A surface font saved around a caption box or page frame.
struct SavedFont {
  std::string name;
  float size = 0;
  bool bold = false;
  bool italic = false;
};

class PrintControl {
 public:
  PrintControl();
  ~PrintControl();
  PrintControl(const PrintControl&) = delete;
  PrintControl& operator=(const PrintControl&) = delete;

  // ---- Scale, palette, pens ----
  // The process's printer palette, shared by every view and print control (not checked).
  qviPrinterPalette Palette() const;
  void SetPalette(qviPrinterPalette v);
  qviPrinterScale ScaleMode() const { return scaleMode_; }
  void SetScaleMode(qviPrinterScale v) { scaleMode_ = v; }
  // Paper inches per drawing unit: 1 at actual size, the stored factor at a fixed scale, else
  // measured on the printer (0 without one).
  float ScaleFactor() const;
  void SetScaleFactor(float v);  // kept when 0.1 <= v <= 10
  qviProbeTipPrintStyle ProbeTipPrintStyle() const;
  void SetProbeTipPrintStyle(qviProbeTipPrintStyle v);
  int16_t MinPenWidth() const;
  void SetMinPenWidth(int16_t v);  // kept when 0 < v < 1000

  // ---- Caption blocks (print_captions.cpp); Row and Column from 1 ----
  int32_t CaptionBox() const { return captionBox_; }
  void SetCaptionBox(int32_t v);
  bool CaptionVisible() const { return box1Visible_ || box2Visible_; }
  void SetCaptionVisible(bool v);
  int16_t CaptionRows() const;
  void SetCaptionRows(int16_t v);
  int16_t CaptionRowColumns(int16_t Row);
  void SetCaptionRowColumns(int16_t Row, int16_t v);
  float CaptionRowHeight(int16_t Row);
  void SetCaptionRowHeight(int16_t Row, float v);
  float CaptionColumnWidth(int16_t Row, int16_t Column);
  void SetCaptionColumnWidth(int16_t Row, int16_t Column, float v);
  std::string CaptionText(int16_t Row, int16_t Column, qviAlignment* Alignment = nullptr);
  void SetCaptionText(int16_t Row, int16_t Column, const std::string& v,
                      qviAlignment Alignment = qviAlignment::qvAlignLeft);
  std::shared_ptr<platform::FontSpec> CaptionFont(int16_t Row, int16_t Column);
  void SetCaptionFont(int16_t Row, int16_t Column, std::shared_ptr<platform::FontSpec> font);
  int32_t CaptionColor(int16_t Row, int16_t Column);
  void SetCaptionColor(int16_t Row, int16_t Column, int32_t v);
  void CaptionShapeAdd(int16_t Row, int16_t Column, qviDrawingShapes Shape, int32_t Color);
  void CaptionShapeAdd_FillStyle(int16_t Row, int16_t Column, qviDrawingShapes Shape, qviFillStyle FillStyle,
                                 int32_t ForeColor, int32_t FillColor);

  // ---- Page frame (print_page_frame.cpp) ----
  qviBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(qviBorderStyle v) { borderStyle_ = v; }
  qviCoordinateNumbering GridHorizontalNumbering() const { return gridHorizontalNumbering_; }
  void SetGridHorizontalNumbering(qviCoordinateNumbering v) { gridHorizontalNumbering_ = v; }
  qviCoordinateNumbering GridVerticalNumbering() const { return gridVerticalNumbering_; }
  void SetGridVerticalNumbering(qviCoordinateNumbering v) { gridVerticalNumbering_ = v; }
  float GridOrigin(qviAxes Axis) const;
  void SetGridOrigin(qviAxes Axis, float v);
  std::string GridLocationHorizontal(float X) const;
  std::string GridLocationVertical(float Y) const;

  // ---- Printer, preview, printing, log (print_setup.cpp) ----
  const std::string& SystemPrinter() const { return systemPrinter_; }
  void SetSystemPrinter(const std::string& name);
  int16_t Orientation() const;
  void SetOrientation(int16_t v);  // 1 portrait, 2 landscape; others ignored
  int16_t PaperSize() const;
  void SetPaperSize(int16_t v);
  float Width() const;  // twips
  void SetWidth(float v);
  float Height() const;
  void SetHeight(float v);
  int16_t Copies() const;
  void SetCopies(int16_t v);
  int16_t PaperBin() const;
  void SetPaperBin(int16_t v);
  std::string DriverName() const;
  std::string Port() const;
  bool Preview() const;
  void SetPreview(bool show);
  // Needs an attached view (else raises object-not-set). True when printed.
  bool PrintSystem();
  // 0 when the view's picture was written to FileName, else the path/file-access error number.
  int16_t SaveViewPort(const std::string& FileName);
  const std::string& LogFile() const;
  void SetLogFile(const std::string& path);

  // ---- Library-internal ----
  void psAttachView(PrintableView* view) { attachedView_ = view; }
  PrintableView* pfAttachedView() const { return attachedView_; }
  // The print window: ordered, then narrowed by the margin on every side.
  static void psSetPrintWindow(float margin, float left, float top, float width, float height);
  // Fits the preview picture to the printer page's shape inside the view area.
  void psPlacePreviewBox(PreviewPicture& picture, float left, float top, float width, float height) const;
  // Draws the visible caption boxes, each from its stored cells (edits not yet stored are stored
  // first); the view bounds and scale go on to the drawing of the cells' shapes.
  void psDrawCaptions(platform::DrawingSurface& surface, bool onScreen, float viewMinX, float viewMinY,
                      float viewMaxX, float viewMaxY, float viewScale);
  void psDrawPageFrame(platform::DrawingSurface& surface, bool onScreen, qviBorderStyle style,
                       qviUnits units);
  void psDrawGridFrameLabels(platform::DrawingSurface& surface, bool onScreen, float band,
                             const std::string& fontName, float fontSize);
  void psSetGridLayout(const GridLayout& layout) { pageGridLayout_ = layout; }
  void psSaveRestoreFont(platform::DrawingSurface& surface, bool save);
  // The page parts after the board: frame, then captions (page or preview), or the captions
  // alone on the normal view.
  void psDrawPageParts(platform::DrawingSurface& surface, bool onScreen, qviUnits units, float viewMinX,
                       float viewMinY, float viewMaxX, float viewMaxY, float viewScale);

  const GridLayout& PageGridLayout() const { return pageGridLayout_; }
  const GridLayout& PageRulerLayout() const { return pageRulerLayout_; }
  const std::shared_ptr<platform::FontSpec>& DefaultCaptionFont() const { return defaultCaptionFont_; }

 private:
  using CellList = std::vector<CaptionCell>;  // entry 0 is a blank placeholder
  void EnsureDefaultCaptionFont(const platform::DrawingSurface& surface);
  CellList& BoxCells(int32_t box) { return box == 2 ? box2Cells_ : box1Cells_; }
  int32_t psFindCaptionCell(int16_t row, int16_t column);
  CaptionCell* Cell(int16_t row, int16_t column);
  void psCreateFirstCaptionCell(CellList& list);
  void psEnsureRowColumns(int16_t row, int16_t count);
  void psStoreWorkingCells();
  void psDrawCaptionBox(const CellList& cells, platform::DrawingSurface& surface, bool onScreen,
                        bool rightCorner, int32_t box, float viewMinX, float viewMinY, float viewMaxX,
                        float viewMaxY, float viewScale);

  bool captionChanged_ = false;
  int32_t captionBox_ = 1;
  PrintableView* attachedView_ = nullptr;
  float fixedScaleFactor_ = 1.0f;
  qviCoordinateNumbering gridHorizontalNumbering_ = qviCoordinateNumbering::qvCNLetters;
  qviCoordinateNumbering gridVerticalNumbering_ = qviCoordinateNumbering::qvCNLetters;
  float gridOriginX_ = 0, gridOriginY_ = 0;
  CellList workingCells_{1}, box1Cells_{1}, box2Cells_{1};
  qviPrinterScale scaleMode_ = qviPrinterScale::qvSPToUser;
  qviBorderStyle borderStyle_ = qviBorderStyle::qvSingleLine;
  std::string systemPrinter_;
  bool box1Visible_ = false, box2Visible_ = false;
  int16_t boxRows_[3] = {0, 1, 0};
  std::shared_ptr<platform::FontSpec> defaultCaptionFont_;
  GridLayout pageRulerLayout_;
  GridLayout pageGridLayout_;
  SavedFont savedFont_;
  float innerLeft_ = 0, innerTop_ = 0, innerRight_ = 0, innerBottom_ = 0;
};

// The view's printer page set-up: gives the printer the print window as its scale, font size 10
// in the font face, sets the page margin (1% of |ScaleWidth|) and the print window. In print
// preview (the preview surface given) it sets the preview font scale (gfPreviewFontScale);
// otherwise `pixelScale` (when given) becomes the printer's pixels per drawing unit. A step that fails is
// skipped.
void psSetUpPrinterPage(platform::DrawingSurface& printer, float left, float top, float width, float height,
                        const std::string& fontName, platform::DrawingSurface* preview = nullptr,
                        float* pixelScale = nullptr);
// What a printer font size is multiplied by to give the same text height on the preview: both
// surfaces take font size 10 in the font face, and the answer is |printer / preview| text height
// of "A" (1 when that is 0 or above 10). Both surfaces show the same window.
float gfPreviewFontScale(platform::DrawingSurface& printer, platform::DrawingSurface& preview,
                         const std::string& fontName);

}  // namespace qsb
