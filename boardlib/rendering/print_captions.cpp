// Caption blocks of the print control: box 1 in the lower right page corner, box 2 in the lower
// left. Edits go to the working cells of the current box and reach the stored box (which is
// what is drawn) when the captions are drawn or the box is switched.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/print_text.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/tip_symbols.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int16_t kMaxCaptionRows = 20;

CaptionCell NewCell(int16_t row, int16_t column, const std::shared_ptr<platform::FontSpec>& font) {
  CaptionCell c;
  c.cellRow = row;
  c.cellColumn = column;
  c.cellFont = font;
  return c;
}

double Sign(double v) { return v < 0 ? -1.0 : (v > 0 ? 1.0 : 0.0); }

void SetFontSafely(platform::DrawingSurface& surface, const platform::FontSpec& font) {
  try {
    surface.SetFont(font);
  } catch (const platform::Error&) {
  }
}

}  // namespace

void PrintControl::SetCaptionBox(int32_t v) {
  if (v != 1 && v != 2) return;
  BoxCells(captionBox_) = workingCells_;
  captionBox_ = v;
  workingCells_ = BoxCells(v);
  captionChanged_ = false;
}

void PrintControl::SetCaptionVisible(bool v) { (captionBox_ == 1 ? box1Visible_ : box2Visible_) = v; }

int16_t PrintControl::CaptionRows() const { return boxRows_[captionBox_ == 2 ? 2 : 1]; }

void PrintControl::SetCaptionRows(int16_t v) {
  if (v < 1 || v > kMaxCaptionRows) {
    workingCells_.assign(1, CaptionCell{});
    BoxCells(captionBox_).assign(1, CaptionCell{});
    return;
  }
  boxRows_[captionBox_ == 2 ? 2 : 1] = v;
  for (int16_t r = 1; r <= v; ++r) psEnsureRowColumns(r, 1);
  for (size_t i = 1; i < workingCells_.size(); ++i)
    if (workingCells_[i].cellRow > v) workingCells_[i].cellRow = 0;
}

int16_t PrintControl::CaptionRowColumns(int16_t Row) {
  int16_t highest = 0;
  for (size_t i = 1; i < workingCells_.size(); ++i)
    if (workingCells_[i].cellRow == Row) highest = std::max(highest, workingCells_[i].cellColumn);
  return highest;
}

void PrintControl::SetCaptionRowColumns(int16_t Row, int16_t v) {
  psEnsureRowColumns(Row, v);
  captionChanged_ = true;
}

float PrintControl::CaptionRowHeight(int16_t Row) {
  float highest = 0;
  for (size_t i = 1; i < workingCells_.size(); ++i)
    if (workingCells_[i].cellRow == Row) highest = std::max(highest, workingCells_[i].rowHeight);
  return highest;
}

void PrintControl::SetCaptionRowHeight(int16_t Row, float v) {
  if (v > 0.05f && v < 5.0f) {
    for (size_t i = 1; i < workingCells_.size(); ++i)
      if (workingCells_[i].cellRow == Row) workingCells_[i].rowHeight = v;
  }
  captionChanged_ = true;
}

float PrintControl::CaptionColumnWidth(int16_t Row, int16_t Column) {
  const CaptionCell* c = Cell(Row, Column);
  return c ? c->columnWidth : 0;
}

void PrintControl::SetCaptionColumnWidth(int16_t Row, int16_t Column, float v) {
  CaptionCell* c = Cell(Row, Column);
  if (c && v > 0.1f && v < 20.0f) c->columnWidth = v;
  captionChanged_ = true;
}

std::string PrintControl::CaptionText(int16_t Row, int16_t Column, qviAlignment* Alignment) {
  const CaptionCell* c = Cell(Row, Column);
  if (!c) return {};
  if (Alignment) *Alignment = c->cellAlignment;
  return c->cellText;
}

void PrintControl::SetCaptionText(int16_t Row, int16_t Column, const std::string& v, qviAlignment Alignment) {
  if (CaptionCell* c = Cell(Row, Column)) {
    c->cellText = v;
    c->cellAlignment = Alignment;
  }
  captionChanged_ = true;
}

std::shared_ptr<platform::FontSpec> PrintControl::CaptionFont(int16_t Row, int16_t Column) {
  const CaptionCell* c = Cell(Row, Column);
  return c ? c->cellFont : nullptr;
}

void PrintControl::SetCaptionFont(int16_t Row, int16_t Column, std::shared_ptr<platform::FontSpec> font) {
  if (CaptionCell* c = Cell(Row, Column)) c->cellFont = std::move(font);
  captionChanged_ = true;
}

int32_t PrintControl::CaptionColor(int16_t Row, int16_t Column) {
  const CaptionCell* c = Cell(Row, Column);
  return c ? c->cellColor : 0;
}

void PrintControl::SetCaptionColor(int16_t Row, int16_t Column, int32_t v) {
  if (CaptionCell* c = Cell(Row, Column)) c->cellColor = v;
  captionChanged_ = true;
}

void PrintControl::CaptionShapeAdd(int16_t Row, int16_t Column, qviDrawingShapes Shape, int32_t Color) {
  if (CaptionCell* c = Cell(Row, Column)) {
    c->cellColor = Color;
    if (!c->cellShapes) c->cellShapes = std::make_shared<DrawingObject>();
    c->cellShapes->ElementAdd(Shape, 0, 0, 0, 0, 0, qviFillStyle::qvFillTransparent, 2.0f, Color, 0, true, 0);
  }
  captionChanged_ = true;
}

void PrintControl::CaptionShapeAdd_FillStyle(int16_t Row, int16_t Column, qviDrawingShapes Shape,
                                             qviFillStyle FillStyle, int32_t ForeColor, int32_t FillColor) {
  if (CaptionCell* c = Cell(Row, Column)) {
    c->cellColor = 4;  // unlike CaptionShapeAdd, the text does not take the shape's colour
    if (!c->cellShapes) c->cellShapes = std::make_shared<DrawingObject>();
    c->cellShapes->ElementAdd(Shape, 0, 0, 0, 0, 0, FillStyle, 1.0f, ForeColor, FillColor, true, 0);
  }
  captionChanged_ = true;
}

int32_t PrintControl::psFindCaptionCell(int16_t row, int16_t column) {
  if (workingCells_.size() <= 1) psCreateFirstCaptionCell(workingCells_);
  for (size_t i = 1; i < workingCells_.size(); ++i)
    if (workingCells_[i].cellRow == row && workingCells_[i].cellColumn == column)
      return static_cast<int32_t>(i);
  return 0;
}

CaptionCell* PrintControl::Cell(int16_t row, int16_t column) {
  const int32_t i = psFindCaptionCell(row, column);
  return i > 0 ? &workingCells_[static_cast<size_t>(i)] : nullptr;
}

void PrintControl::psCreateFirstCaptionCell(CellList& list) {
  list.assign(1, CaptionCell{});
  list.push_back(NewCell(1, 1, defaultCaptionFont_));
}

void PrintControl::psEnsureRowColumns(int16_t row, int16_t count) {
  for (int16_t column = 1; column <= count; ++column) {
    const bool present =
        std::any_of(workingCells_.begin() + 1, workingCells_.end(),
                    [&](const CaptionCell& c) { return c.cellRow == row && c.cellColumn == column; });
    if (!present) workingCells_.push_back(NewCell(row, column, defaultCaptionFont_));
  }
}

void PrintControl::psStoreWorkingCells() {
  if (captionBox_ == 1 || captionBox_ == 2) BoxCells(captionBox_) = workingCells_;
  captionChanged_ = false;
}

void PrintControl::psDrawCaptions(platform::DrawingSurface& surface, bool onScreen, float viewMinX,
                                  float viewMinY, float viewMaxX, float viewMaxY, float viewScale) {
  if (captionChanged_) psStoreWorkingCells();
  if (box1Visible_ && box1Cells_.size() > 1)
    psDrawCaptionBox(box1Cells_, surface, onScreen, true, 1, viewMinX, viewMinY, viewMaxX, viewMaxY,
                     viewScale);
  if (box2Visible_ && box2Cells_.size() > 1)
    psDrawCaptionBox(box2Cells_, surface, onScreen, false, 2, viewMinX, viewMinY, viewMaxX, viewMaxY,
                     viewScale);
}

void PrintControl::psDrawCaptionBox(const CellList& stored, platform::DrawingSurface& surface, bool onScreen,
                                    bool rightCorner, int32_t box, float viewMinX, float viewMinY,
                                    float viewMaxX, float viewMaxY, float viewScale) {
  CellList cells = stored;
  psSaveRestoreFont(surface, true);
  EnsureDefaultCaptionFont(surface);
  const bool fixed = State().fixedColorDraw;
  if (onScreen)
    surface.SetDrawWidth(2);
  else
    gsSetPrinterDrawWidth(0);
  if (!fixed) {
    surface.SetForeColor(0);
    surface.SetFillColor(kWhite);
  }
  surface.SetDrawMode(platform::DrawMode::CopyPen);
  surface.SetFillStyle(platform::FillStyle::Solid);
  const double sw = surface.ScaleWidth(), sh = surface.ScaleHeight();
  const double margin = 0.01 * std::fabs(sw);

  // Row sizes in inches of paper.
  const int16_t rows = std::max<int16_t>(0, boxRows_[box == 2 ? 2 : 1]);
  std::vector<double> rowWidth(static_cast<size_t>(rows) + 1, 0.0), rowH(static_cast<size_t>(rows) + 1, 0.0);
  for (int16_t r = 1; r <= rows; ++r) {
    for (size_t i = 1; i < cells.size(); ++i) {
      if (cells[i].cellRow != r) continue;
      rowWidth[r] += cells[i].columnWidth;
      rowH[r] = std::max(rowH[r], static_cast<double>(cells[i].rowHeight));
    }
  }
  double boxWidth = 0, boxHeight = 0;
  for (int16_t r = 1; r <= rows; ++r) {
    boxWidth = std::max(boxWidth, rowWidth[r]);
    boxHeight += rowH[r];
  }

  // Drawing units per inch of paper.
  const PrintState& p = PrintingState();
  double pageInches = surface.PixelWidth() / surface.PixelsPerInch();
  if ((p.printPageOn || p.printPreviewOn) && RenderingState().printer)
    pageInches = RenderingState().printer->PageWidthInches();
  const double unit = pageInches > 0 ? std::fabs(sw / pageInches) : 0;

  const double sx = Sign(sw), sy = Sign(sh);
  double left, right;
  if (rightCorner) {
    right = surface.ScaleLeft() + sw - margin * sx;
    left = right - boxWidth * unit * sx;
  } else {
    left = surface.ScaleLeft() + margin * sx;
    right = left + boxWidth * unit * sx;
  }
  const double bottom = surface.ScaleTop() + sh - margin * sy;
  const double top = bottom - boxHeight * unit * sy;
  for (size_t i = 1; i < cells.size(); ++i)
    cells[i].columnWidth = static_cast<float>(cells[i].columnWidth * unit);
  std::vector<double> rowTop(static_cast<size_t>(rows) + 1, top);
  for (int16_t r = 1; r <= rows; ++r) {
    rowH[r] *= unit;
    if (r > 1) rowTop[r] = rowTop[r - 1] + sy * rowH[r - 1];
  }

  surface.Box(left, top, right, bottom, false);
  for (int16_t r = 1; r <= rows; ++r) surface.Line(left, rowTop[r], right, rowTop[r]);

  for (int16_t r = 1; r <= rows; ++r) {
    for (size_t i = 1; i < cells.size(); ++i) {
      const CaptionCell& cell = cells[i];
      if (cell.cellRow != r) continue;
      double before = 0;
      for (size_t k = 1; k < cells.size(); ++k)
        if (cells[k].cellRow == r && cells[k].cellColumn < cell.cellColumn) before += cells[k].columnWidth;
      const double x = left + sx * before;
      const double xr = x + sx * cell.columnWidth;
      if (!fixed) {
        surface.SetForeColor(0);
        surface.SetFillColor(kWhite);
      }
      if (rowH[r] > 0) surface.Line(x, rowTop[r], x, rowTop[r] + sy * rowH[r]);
      // A cell made before the default font existed takes it now.
      const platform::FontSpec cellFont = cell.cellFont ? *cell.cellFont : *defaultCaptionFont_;
      platform::FontSpec font = surface.Font();
      font.name = cellFont.name;
      font.bold = cellFont.bold;
      float size = cellFont.size;
      if (onScreen && p.printPreviewOn && p.previewFontScale != 0) size *= p.previewFontScale;
      if (!(size > 1.9f && size < 50.0f)) continue;
      // The text takes its own colour also under fixed-colour drawing, which governs only the
      // frame's pen.
      const int32_t textColor = gfGetPaletteColor(cell.cellColor, cell.cellColor, 0, onScreen);
      surface.SetForeColor(textColor);
      font.size = size;
      SetFontSafely(surface, font);
      gsPrintCellText(surface, onScreen, static_cast<float>(x), static_cast<float>(rowTop[r]),
                      static_cast<float>(xr), static_cast<float>(rowTop[r] + sy * rowH[r]),
                      cell.cellText + " ", cell.cellAlignment);
      if (!cell.cellShapes) continue;
      DrawingObject& shapes = *cell.cellShapes;
      const double s = 0.4 * std::fabs(rowH[r]);
      const float cx = static_cast<float>(xr - sx * std::fabs(rowH[r]));
      const float cy = static_cast<float>(rowTop[r] + sy * rowH[r] / 2);
      DrawPass pass;
      pass.surface = &surface;
      pass.toScreen = onScreen;
      pass.side = qviSides::qvAny;
      pass.window = ViewWindow{viewMinX, viewMinY, viewMaxX, viewMaxY};
      (void)viewScale;  // drawing objects size their pens from the surface itself
      // Each shape sits in a square of the row's height at the cell's right end, the first
      // against the edge and the next ones to its left.
      for (int32_t e = 1; e <= shapes.ElementCount(); ++e) {
        const float ex = static_cast<float>(cx - sx * (e - 1) * std::fabs(rowH[r]));
        if (shapes.ElementShape(e) == qviDrawingShapes::qvDSRectangle) {
          shapes.SetXStart(e, static_cast<float>(ex - s / 2));
          shapes.SetYStart(e, static_cast<float>(cy - s / 2));
          shapes.SetXEnd(e, static_cast<float>(ex + s / 2));
          shapes.SetYEnd(e, static_cast<float>(cy + s / 2));
        } else {
          shapes.SetXStart(e, ex);
          shapes.SetYStart(e, cy);
          shapes.SetRadius(e, static_cast<float>(s));
        }
      }
      int16_t cancel = 0;
      shapes.psDrawDrawingObject(pass, cancel);
      if (surface.ForeColor() != textColor) surface.SetForeColor(textColor);
    }
  }
  psSaveRestoreFont(surface, false);
}

}  // namespace qsb
