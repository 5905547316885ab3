// The colours of a drill table: screen, grey-scale and colour-print fill of its points, taken
// from the view colours by the kind of hole and span, and the per-tool colours.
#include "boardlib/core/library_state.h"
#include "boardlib/layers/drill.h"
#include "boardlib/rendering/render_state.h"

namespace qsb {
namespace {

// Entries of the view colour table and their colours while the table is not filled.
constexpr size_t kDrillPoints = 6;
constexpr size_t kInternalVia = 7;
constexpr int32_t kDrillPointsScreen = 255;
constexpr int32_t kDrillPointsPrint = 14671839;
constexpr int32_t kInternalViaScreen = 65280;
constexpr int32_t kToolingHoles = 8421631;

const HighlightColor* ViewColor(size_t entry) {
  const auto& table = RenderingState().highlightColors;
  return entry < table.size() ? &table[entry] : nullptr;
}

int32_t ScreenColor(size_t entry, int32_t fallback) {
  const HighlightColor* c = ViewColor(entry);
  return c ? c->Screen : fallback;
}

}  // namespace

Drill::Drill() {
  const HighlightColor* c = ViewColor(kDrillPoints);
  color_ = c ? c->Screen : kDrillPointsScreen;
  greyColor_ = c ? c->GreyScale : kDrillPointsPrint;
  printColor_ = c ? c->Printer : kDrillPointsPrint;
}

void Drill::SetHoleType(qviGCHoleType type) {
  holeType_ = type;
  if (type == qviGCHoleType::qvHTMechanical || type == qviGCHoleType::qvHTElectrical)
    color_ = ScreenColor(kDrillPoints, kDrillPointsScreen);
  else if (type == qviGCHoleType::qvHTTooling)
    color_ = kToolingHoles;
}

void Drill::psSetDrillSpan(int32_t kind) {
  if (kind != 1 && kind != 2) return;
  spanKind_ = kind;
  psSetDrillSpanColor();
}

void Drill::psSetDrillSpanColor() {
  if (spanKind_ == 1)
    color_ = ScreenColor(kDrillPoints, kDrillPointsScreen);
  else if (spanKind_ == 2)
    color_ = ScreenColor(kInternalVia, kInternalViaScreen);
}

int32_t Drill::Color(qviSetColor /*setColor*/) const { return color_; }
void Drill::SetColor(qviSetColor /*setColor*/, int32_t color) { color_ = color; }

int32_t Drill::ToolColor(int32_t toolID) const {
  return toolID >= 1 && toolID <= ToolCount() ? tools_[static_cast<size_t>(toolID)].Color : 0;
}

void Drill::SetToolColor(int32_t toolID, int32_t color) {
  if (toolID >= 1 && toolID <= ToolCount()) tools_[static_cast<size_t>(toolID)].Color = color;
}

}  // namespace qsb
