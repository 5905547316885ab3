/*
 * Switches and fillers for how boards appear: outline colour, board combo, instance labels, part
 * visibility and layer draw widths. The product-wide and system-wide functions walk the boards,
 * skip null entries and set one property on what they find. Of these functions, gsClearHiddenParts
 * alone asks for a redraw; after the others that is left to the caller. The two combo functions
 * belong together, since one stores the board IDs that the other searches for.
 */
#include "app/views/board_switches.h"

#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/views/view_helper_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int32_t kLabelOutlineLayerType = 8;
// A label takes this share of the first board's height.
constexpr float kLabelHeightShare = 0.2f;

// Every step of the label run on its own: a failing one is skipped.
template <typename F>
void LabelStep(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

// Tries three places in turn: the middle of the outline layer, the middle of the outline polygon,
// then the board's own centre. The layer counts only if it is wider than 0.1, which passes over an
// empty or nearly empty one. An extent from 2 to 10 gives 2 + 8 / 2 = 6.
void InstanceLabelPlace(qsb::CircuitBoard& board, float& x, float& y) {
  auto layer = gfFindLayer(&board, "Outline", kLabelOutlineLayerType);
  if (layer && layer->MaxX() - layer->MinX() > 0.1f) {
    x = layer->MinX() + (layer->MaxX() - layer->MinX()) / 2;
    y = layer->MinY() + (layer->MaxY() - layer->MinY()) / 2;
    return;
  }
  if (auto polygon = board.pfOutlinePolygon()) {
    x = polygon->Min(qsb::qviAxes::qvXAxis) +
        (polygon->Max(qsb::qviAxes::qvXAxis) - polygon->Min(qsb::qviAxes::qvXAxis)) / 2;
    y = polygon->Min(qsb::qviAxes::qvYAxis) +
        (polygon->Max(qsb::qviAxes::qvYAxis) - polygon->Min(qsb::qviAxes::qvYAxis)) / 2;
    return;
  }
  x = board.XCenter();
  y = board.YCenter();
}

}  // namespace

void gsSetCBOutlineColor(const std::string& viewKey, qsb::CircuitBoard* board, int32_t color,
                         qsb::qviSides side) {
  if (!board) return;
  if (auto inView = board->InView()) inView->SetOutlineColor(viewKey, side, color);
}

void gsFillCBCombo(platform::ComboBox& combo, qsb::Product* product) {
  // Cleared before the null test, so without a product the combo ends up empty, though its tag
  // keeps the old value.
  combo.Clear();
  if (!product) return;
  for (const auto& board : product->CircuitBoards())
    if (board) combo.AddItem(gfGetCircuitBoardCaption(board.get(), true), board->ID());
  // The tag records the product whose boards are listed.
  combo.SetTag(product->Key());
}

void gsSelectCBInCombo(platform::ComboBox& combo, const qsb::CircuitBoard* board) {
  if (!board) {
    combo.SetListIndex(-1);
    return;
  }
  // The combo is disabled while the selection is set and is enabled afterwards, whatever its state
  // was before.
  combo.SetEnabled(false);
  // Matched by ID, not by caption. If no entry matches, the old selection stays, whereas a null
  // board clears it with -1.
  for (int32_t i = 0; i < combo.ListCount(); ++i) {
    if (combo.ItemData(i) == board->ID()) {
      combo.SetListIndex(i);
      break;
    }
  }
  combo.SetEnabled(true);
}

void gsShowCBInstanceLabels(qsb::System& system, bool show) {
  // The program-wide switch can turn a request to show into one to hide, never the reverse.
  // Existing labels are still removed in that case.
  if (!ViewHelpers().gShowCBInstances) show = false;
  float height = 0.0f;
  for (const auto& product : system.Products()) {
    if (!product) continue;
    for (const auto& board : product->CircuitBoards()) {
      if (!board) continue;
      LabelStep([&] {
        // 0 means not set yet, so a board that fails or has no height passes the choice on to the
        // next. A first board 100 high gives 20, and that height then serves the labels of all
        // later boards too.
        if (height == 0.0f) height = kLabelHeightShare * (board->MaxY() - board->MinY());
      });
      auto texts = board->TextObjects();
      if (!texts) continue;
      LabelStep([&] {
        // Removing the old label first keeps repeated calls from stacking labels and lets a
        // changed instance number show.
        if (texts->Item(kInstanceLabelKey)) texts->Remove(kInstanceLabelKey);
      });
      if (!show) continue;
      LabelStep([&] {
        auto label = texts->Add(kInstanceLabelKey, kInstanceLabelKey);
        if (!label) return;
        float x = 0, y = 0;
        InstanceLabelPlace(*board, x, y);
        const int32_t index = label->AddText(std::to_string(board->Instance()), x, y, 0, 0);
        label->SetFontHeight(height);
        label->SetTextOffset(index, 5);
      });
    }
  }
}

// `ask` governs both the question and the closing message; without it the parts are shown
// silently. The views are redrawn even when no part was hidden.
void gsClearHiddenParts(qsb::CircuitBoard* board, bool ask) {
  if (!board) return;
  if (ask && platform::MsgBox("Clear all No-Pop (Hidden) parts on the circuit board?",
                              platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return;
  int32_t count = 0;
  if (auto parts = board->Parts()) {
    for (const auto& part : *parts) {
      if (part && !part->Visible()) {
        part->SetVisible(true);
        ++count;
      }
    }
  }
  if (ask) platform::MsgBox("Set " + std::to_string(count) + " parts visible.", platform::MsgBoxStyle::OK);
  MainWindow().RedrawViewPorts();
}

void gsSetZeroPinPartsVisible(qsb::Product* product, bool visible) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards())
    if (board) gsSetCBZeroPinPartsVisible(*board, visible);
}

void gsSetCBZeroPinPartsVisible(qsb::CircuitBoard& board, bool visible) {
  auto parts = board.Parts();
  if (!parts) return;
  // Parts with pins keep their state. Parts hidden here carry the same flag that
  // gsClearHiddenParts looks for, so that function shows them again.
  for (const auto& part : *parts)
    if (part && part->PinCount() == 0) part->SetVisible(visible);
}

void gsSetPartsViewBothSides(qsb::System& system, bool on) {
  for (const auto& product : system.Products()) {
    if (!product) continue;
    for (const auto& board : product->CircuitBoards())
      if (board && board->Parts()) board->Parts()->SetViewBothSides(on);
  }
}

void gsSetLayersAllowDrawWidth(qsb::Product& product, bool allow) {
  for (const auto& board : product.CircuitBoards()) {
    // A board without a layer collection is skipped and the remaining boards are still handled.
    if (!board || !board->Layers()) continue;
    for (const auto& layer : *board->Layers())
      if (layer) layer->SetAllowDrawWidth(allow);
  }
}

}  // namespace qx
