/*
 * Keeps a magnifier view and the link rectangle of a source view in step. A rectangle drawn on the
 * source scales the magnifier and a drag moves it, while scaling the magnifier sends the new area
 * back to the source's rectangle. The source is a plain pointer that is not owned: SetSource
 * connects it, and DetachSource removes the handlers and forgets it. Without a source the link,
 * part and pad commands do nothing, while zoom and side still work on the magnifier. The
 * destructor touches both views, so they have to outlive this object unless the source was let go
 * first.
 */
#include "app/views/mag_glass_form.h"

#include <exception>

#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/ui/desktop.h"

namespace qx {

namespace {

// Boards keep their visibility per view key, so the key given to the view and the one used in
// SetParameters have to be the same.
constexpr char kMagViewKey[] = "Mag";

}  // namespace

frmMagGlass::frmMagGlass(qsb::Quorvex& magView) : mag_(magView) {
  mag_.SetKey(kMagViewKey);
  mag_.SetLinkedView(qsb::qviLinkedView::qvLVDestination);
  mag_.Events().ScalingView = [this](float left, float top, float width, float height, qsb::qviSides side) {
    // The source is read when the event comes, so this one handler serves each later source and
    // does nothing while there is none.
    if (source_) source_->ScaleLinkView(left, top, width, height, side);
  };
  mag_.Events().ScaledView = [this](float, float, float, float, qsb::qviSides) {
    if (menusChanged) menusChanged();
  };
}

// The handlers hold a pointer to this object, so they are taken off both views before it goes.
frmMagGlass::~frmMagGlass() {
  DetachSource();
  mag_.Events().ScalingView = nullptr;
  mag_.Events().ScaledView = nullptr;
}

void frmMagGlass::SetParameters(qsb::Quorvex& view) {
  // Each setting is copied on its own, so one that fails does not keep the next from being copied.
  try {
    mag_.SetPartHighlight(view.PartHighlight());
  } catch (const std::exception&) {
  }
  try {
    mag_.SetBottomViewFlip(view.BottomViewFlip());
  } catch (const std::exception&) {
  }
  try {
    if (const auto product = CurrentSession().CurrentProduct())
      for (const auto& board : product->CircuitBoards())
        board->InView()->SetVisible(kMagViewKey, board->InView()->Visible(view.Key()));
  } catch (const std::exception&) {
  }
}

void frmMagGlass::DetachSource() {
  if (!source_) return;
  source_->SetLinkedView(qsb::qviLinkedView::qvLVNone);
  source_->Events().ScaledLinkedView = nullptr;
  source_->Events().DragLinkedView = nullptr;
  source_ = nullptr;
}

void frmMagGlass::SetSource(qsb::Quorvex* view) {
  if (!view) return;
  // Setting the same view again skips the detaching and simply replaces its handlers; another view
  // first has the old one's handlers removed.
  if (source_ != view) DetachSource();
  source_ = view;
  view->SetLinkedView(qsb::qviLinkedView::qvLVSource);
  view->Events().ScaledLinkedView = [this](float left, float top, float width, float height, qsb::qviSides side) {
    // The magnifier is scaled before it is shown, so it appears with the new area already in it.
    FollowLinkRectangle(left, top, width, height, side);
    if (show) show();
  };
  view->Events().DragLinkedView = [this](float x, float y, qsb::qviSides side) { FollowLinkDrag(x, y, side); };
}

void frmMagGlass::SetMarker(qsb::Quorvex* view, int32_t whichMarker, float x, float y) {
  // Markers of a view that is not the source are ignored.
  if (!view || view != source_) return;
  qsb::qviSides both = qsb::qviSides::qvBoth;
  mag_.SetMarker(static_cast<qsb::qviWhichMarker>(whichMarker), x, y, both, true);
}

void frmMagGlass::FollowLinkRectangle(float left, float top, float width, float height, qsb::qviSides side) {
  if (!source_) return;
  SetParameters(*source_);
  mag_.ScaleView(left, top, width, height, side);
  // The rectangle is set from what the magnifier reports after scaling, not from the arguments, so
  // it frames the area really shown.
  source_->ScaleLinkView(mag_.ViewScaleLeft(), mag_.ViewScaleTop(), mag_.ViewScaleWidth(), mag_.ViewScaleHeight(),
                         side);
}

void frmMagGlass::FollowLinkDrag(float x, float y, qsb::qviSides side) { mag_.SetSide(side, x, y); }

void frmMagGlass::psRefreshLinkRectangle() {
  if (!source_) return;
  // Switching the link off wipes the old rectangle; the view has to be a source again before the
  // new one is set.
  source_->SetLinkedView(qsb::qviLinkedView::qvLVNone);
  source_->SetLinkedView(qsb::qviLinkedView::qvLVSource);
  source_->ScaleLinkView(mag_.ViewScaleLeft(), mag_.ViewScaleTop(), mag_.ViewScaleWidth(), mag_.ViewScaleHeight(),
                         mag_.Side());
}

// Factors multiply the present zoom, so "Plus" and "Minus" do not cancel out: 2 becomes 2.5, then
// 1.875.
void frmMagGlass::Zoom(float factor) { mag_.SetViewPortZoom(mag_.ViewPortZoom() * factor); }

void frmMagGlass::ShowSide(qsb::qviSides side) {
  mag_.SetSide(side);
  if (menusChanged) menusChanged();
}

void frmMagGlass::CenterOnPart() {
  if (!source_) return;
  const auto board = source_->CurrentCircuitBoard();
  if (!board) return;
  const auto& part = board->Parts()->Current();
  if (!part) {
    // The beep is for a board without a current part; a missing source or board ends silently.
    platform::CurrentDesktop().Beep();
    return;
  }
  mag_.SetSide(part->Side(), part->XCenter(), part->YCenter());
  if (menusChanged) menusChanged();
}

// Tries one side only, for the net that is current on the source's board; false covers a missing
// board, net or layer as well as no pad found.
bool frmMagGlass::pfLocateNetPad(qsb::qviSides side, float& x, float& y) {
  const auto board = source_ ? source_->CurrentCircuitBoard() : nullptr;
  if (!board) return false;
  const auto net = board->Nets()->Current(qsb::qviWhichNet::qvNet1);
  if (!net) return false;
  const auto layer = side == qsb::qviSides::qvTop ? gfGetTopLayer(board.get()) : gfGetBottomLayer(board.get());
  return layer && layer->LocateNet(net->Name(), x, y);
}

void frmMagGlass::psTabToNetPad() {
  const auto board = source_ ? source_->CurrentCircuitBoard() : nullptr;
  if (!board || !board->Nets()->Current(qsb::qviWhichNet::qvNet1)) return;
  // The side now shown is tried first and the other only if that finds nothing. A side that is not
  // top counts as bottom, as in psSetMenus.
  const qsb::qviSides first = mag_.Side() == qsb::qviSides::qvTop ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom;
  const qsb::qviSides second = first == qsb::qviSides::qvTop ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
  float x = 0, y = 0;
  qsb::qviSides found = first;
  if (!pfLocateNetPad(first, x, y)) {
    if (!pfLocateNetPad(second, x, y)) return;
    found = second;
  }
  mag_.SetSide(found, x, y);
  if (menusChanged) menusChanged();
}

frmMagGlass::SideMenus frmMagGlass::psSetMenus() const {
  SideMenus m;
  const bool top = mag_.Side() == qsb::qviSides::qvTop;
  m.top = top;
  m.bottom = !top;
  m.sideDown = !top;
  return m;
}

// The source's rectangle is wiped (qvLVNone) and the view is left a source again, ready for the
// next rectangle; the magnifier no longer follows it.
void frmMagGlass::Close() {
  if (!source_) return;
  // The pointer is kept in a local because DetachSource clears the member.
  qsb::Quorvex* source = source_;
  DetachSource();
  source->SetLinkedView(qsb::qviLinkedView::qvLVSource);
}

}  // namespace qx
