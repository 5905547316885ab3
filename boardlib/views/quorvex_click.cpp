// Clicks on the board view: what lies under the pointer (product, board, part, net, pin, test
// point, text), the click events in their fixed order, the double click on the part the last
// click reported, and the flashing of the current part's outline.
#include "boardlib/views/quorvex_click.h"

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/outline_draw.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_click_found.h"
#include "boardlib/views/view_state.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

template <class T>
bool ShownIn(T& object, const std::string& key) {
  return !object.InView() || object.InView()->Visible(key);
}

bool FileStatusBusy() {
  const qviFileStatus s = State().fileStatus;
  return s == qviFileStatus::qvFSWorking || s == qviFileStatus::qvFSWorkingWithErrors;
}

constexpr int32_t kUnfilled = 1;  // an outline's fill style that draws no fill

bool FlashingHighlight(qviPartHighlight h) {
  return h == qviPartHighlight::qvPHFlashOutline || h == qviPartHighlight::qvPHFillFlashOutline;
}

}  // namespace

std::shared_ptr<CircuitBoard> gfFindCircuitBoardAtXY(std::shared_ptr<Product>& product, qviSides side,
                                                     float X, float Y, const std::string& key,
                                                     bool TestPoints) {
  product.reset();
  qsb::System* system = qsb::System::Current();
  if (!system) return nullptr;
  for (const auto& p : system->Products()) {
    if (!p || !ShownIn(*p, key)) continue;
    if (auto board = p->CircuitBoards().pfFindBoardAt(side, X, Y, key, TestPoints)) {
      product = p;
      return board;
    }
  }
  return nullptr;
}

namespace {

std::shared_ptr<Drawing> FirstVisible(const Drawings& drawings) {
  for (const auto& drawing : drawings)
    if (drawing && drawing->Visible()) return drawing;
  return nullptr;
}

}  // namespace

std::shared_ptr<Drawing> gfFindVisibleDrawing(std::shared_ptr<Product>& product,
                                              std::shared_ptr<CircuitBoard>& board) {
  product.reset();
  qsb::System* system = qsb::System::Current();
  if (!system) {
    board.reset();
    return nullptr;
  }
  const std::shared_ptr<CircuitBoard> given = board;
  for (const auto& p : system->Products()) {
    if (!p) continue;
    product = p;
    if (p->pfHasDrawings())
      if (auto drawing = FirstVisible(*p->Drawings())) {
        board = given;
        return drawing;
      }
    for (const auto& b : p->CircuitBoards()) {
      if (!b || !b->pfHasDrawings()) continue;
      if (auto drawing = FirstVisible(*b->Drawings())) {
        board = b;
        return drawing;
      }
    }
  }
  product.reset();
  board.reset();
  return nullptr;
}

// ---------------------------------------------------------------- click search

void Quorvex::psClickSearch(float X, float Y, ClickFound& found) {
  qsb::System* system = qsb::System::Current();
  if (!system) return;
  if (view_ == qviQuorvexViewMode::qvQXVDrawings) {
    // The drawings view shows the first visible drawing: its product and board, and its text
    // under the point within the visible area.
    auto drawing = gfFindVisibleDrawing(found.product, found.board);
    if (drawing)
      found.drawingTextIndex =
          drawing->pfFindDrawingTextAt(*picture_, X, Y, minX_, minY_, maxX_, maxY_, found.drawingText);
    return;
  }
  if (view_ != qviQuorvexViewMode::qvQXVNormal) return;
  for (const auto& product : system->Products()) {
    if (!product || !ShownIn(*product, key_)) continue;
    if (X < product->MinX() || X > product->MaxX() || Y < product->MinY() || Y > product->MaxY()) continue;
    for (const auto& board : product->CircuitBoards()) {
      if (!board || !board->Visible() || !ShownIn(*board, key_)) continue;
      BoardHit hit;
      if (board->pfHitTestBoard(picture_.get(), X, Y, side_, hit)) {
        found.product = product;
        found.board = board;
        found.hit = std::move(hit);
        return;
      }
    }
  }
  found.board = gfFindCircuitBoardAtXY(found.product, side_, X, Y, key_, true);
}

void Quorvex::psRaiseFoundClickEvents(int32_t Button, int32_t Shift, float sX, float sY, qviSnapTo kind,
                                      const ClickFound& found) {
  const BoardHit& h = found.hit;
  if (found.product) {
    if (events_.ClickedOnProduct) events_.ClickedOnProduct(found.product.get());
    lastProductId_ = found.product->ID();
  }
  if (found.board) {
    if (events_.ClickedOnCircuitBoard) events_.ClickedOnCircuitBoard(found.board.get());
    lastBoardId_ = found.board->ID();
  }
  if (h.part) {
    if (events_.ClickedOnPart) events_.ClickedOnPart(h.part.get());
    lastPartId_ = h.part->ID();
  }
  if (h.net && events_.ClickedOnNet) events_.ClickedOnNet(h.net.get());
  if (h.pinIndex > 0 && events_.ClickedOnPin) events_.ClickedOnPin(h.pinIndex);
  if (h.testPointIndex > 0) {
    if (events_.ClickedOnFixture) events_.ClickedOnFixture(h.testPointSet.get());
    if (events_.ClickedOnTestPoint) events_.ClickedOnTestPoint(h.testPointIndex);
  }
  if (found.drawingText && found.drawingTextIndex > 0 && events_.ClickedOnDrawingText)
    events_.ClickedOnDrawingText(found.drawingText.get(), found.drawingTextIndex);
  if (h.textObject && h.textIndex > 0 && events_.ClickedOnCircuitBoardText)
    events_.ClickedOnCircuitBoardText(h.textObject.get(), h.textIndex);
  if (events_.ClickedOnDone) events_.ClickedOnDone(Button, Shift, sX, sY, kind);
}

// ---------------------------------------------------------------- double click

void Quorvex::PictureDblClick() {
  qsb::System* system = qsb::System::Current();
  if (ViewsState().loading || !system || hideView_ || lastPartId_ <= 0) return;
  for (const auto& product : system->Products()) {
    if (!product || product->ID() != lastProductId_) continue;
    for (const auto& board : product->CircuitBoards()) {
      if (!board || board->ID() != lastBoardId_) continue;
      auto parts = board->Parts();
      if (!parts) return;
      for (const auto& part : *parts) {
        if (part && part->ID() == lastPartId_) {
          if (events_.DblClickedOnPart) events_.DblClickedOnPart(part.get());
          return;
        }
      }
      return;
    }
    return;
  }
}

// ---------------------------------------------------------------- part flashing

// The part's body outline, two pixels wide, in the colour.
void Quorvex::psDrawPartHighlight(int16_t& restart, Part* part, int32_t color) {
  if (PrintingState().printPageOn || restart != 0) return;
  if (hlFlash_) tmrPart.Stop();
  if (!hlOutline_ || !part) {
    partHighlightShown_ = false;
    tmrPart.Stop();
    return;
  }
  CircuitBoard* board = part->CircuitBoard();
  if (!board || !ShownIn(*board, key_)) return;
  if (part->Side() == side_ || part->Side() == qviSides::qvBoth) {
    platform::DrawingSurface& p = *picture_;
    p.SetDrawWidth(2);
    p.SetDrawMode(platform::DrawMode::CopyPen);
    if (part->pfHasBodyOutline()) {
      // The outline as it draws itself (its arcs as arcs), unfilled, in the colour.
      bool flipX = false, flipY = false;
      gsGetSurfaceFlip(p, flipX, flipY);
      psDrawOutline(*part->BodyOutline(), restart, p, true, flipX, flipY, p.BackColor(), false, color,
                    kUnfilled, 0);
    }
    partHighlightShown_ = true;
  } else {
    partHighlightShown_ = false;
  }
  if (hlFlash_) tmrPart.Start();
}

void Quorvex::PartTimerTick() {
  if (FileStatusBusy()) {
    tmrPart.Stop();
    return;
  }
  if (ViewsState().mouse.bandActive || PrintingState().printPreviewOn) return;
  if (!FlashingHighlight(partHighlight_)) {
    tmrPart.Stop();
    return;
  }
  if (painting_ || !CurrentCircuitBoard()) return;
  picture_->SetDrawMode(platform::DrawMode::CopyPen);
  auto part = pfGetShownCurrentPart();
  if (!part) {
    tmrPart.Stop();
    return;
  }
  // A pop-up over the picture waits; the tool-tip timer's tick restarts the flash.
  if (!pictureToolTip_.empty()) return;
  int16_t noRestart = 0;
  if (partHighlightShown_) {
    psDrawPartHighlight(noRestart, part.get(), part->Color());
    partHighlightShown_ = false;
    return;
  }
  CircuitBoard* board = part->CircuitBoard();
  if (!board || !ShownIn(*board, key_)) {
    tmrPart.Stop();
    return;
  }
  if (part->Side() == side_ || part->Side() == qviSides::qvBoth) {
    psDrawPartHighlight(noRestart, part.get(),
                        HighlightColors(qviHighlightTypes::qvHLCurrentPart, qviSetColor::qvSCScreen));
    partHighlightShown_ = true;
  }
}

}  // namespace qsb
