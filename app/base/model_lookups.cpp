/*
 * Answers questions about the board model by walking its collections or asking them for a key,
 * number or position. The layer helpers narrow down to two searches, one by stack order text and
 * one by surface. Several keyed lookups turn a platform error into an empty result, so callers
 * have one case to test. Pad descriptions are cut into part and pin text before the part is looked
 * up. The last function keeps its result in a caller-owned record and rebuilds it only when the
 * drawing or its element count differs.
 */
#include "app/base/model_lookups.h"

#include <cmath>

#include "app/base/array_sorts.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

using qsb::Layer;

// ---- Layers ----

std::shared_ptr<Layer> gfFindLayer(qsb::CircuitBoard* board, std::string_view stackText, int32_t layerType) {
  if (!board) return nullptr;
  for (const auto& layer : *board->Layers()) {
    // An empty search text is not allowed to match a layer whose stack order is empty too; for
    // type 8 this result is not used.
    const bool stackMatches = platform::ContainsNoCase(layer->StackOrder(), stackText) &&
                              !(stackText.empty() && layer->StackOrder().empty());
    if (static_cast<int32_t>(layer->LayerType()) != layerType) continue;
    if (layerType == 8 || stackMatches) return layer;
  }
  return nullptr;
}

std::shared_ptr<Layer> gfGetTopLayer(qsb::CircuitBoard* board) { return gfFindLayer(board, "Top", 0); }
std::shared_ptr<Layer> gfGetBottomLayer(qsb::CircuitBoard* board) { return gfFindLayer(board, "Bottom", 0); }

std::shared_ptr<Layer> gfGetSideLayer(qsb::CircuitBoard* board, int32_t side) {
  return side == 2 ? gfGetBottomLayer(board) : gfGetTopLayer(board);
}

std::shared_ptr<Layer> gfGetFirstVisibleLayer(qsb::CircuitBoard* board, int32_t side) {
  if (!board) return nullptr;
  for (const auto& layer : *board->Layers()) {
    const int32_t type = static_cast<int32_t>(layer->LayerType());
    if ((type == 0 || type == 5 || type == 6) && layer->Visible(static_cast<qsb::qviSides>(side))) return layer;
  }
  return nullptr;
}

std::shared_ptr<Layer> gfFindLayerBySurface(qsb::CircuitBoard* board, int32_t surface, int32_t layerType) {
  if (!board) return nullptr;
  for (const auto& layer : *board->Layers())
    if (static_cast<int32_t>(layer->Surface()) == surface &&
        static_cast<int32_t>(layer->LayerType()) == layerType)
      return layer;
  return nullptr;
}

std::shared_ptr<Layer> gfGetPasteMaskLayer(qsb::CircuitBoard* board, int32_t surface) {
  return gfFindLayerBySurface(board, surface, 6);
}

// ---- Drills ----

std::shared_ptr<qsb::Drill> gfFindDrill(qsb::CircuitBoard& board, int32_t holeType,
                                        const std::string& fromLayer, const std::string& toLayer) {
  for (const auto& drill : *board.DrillCollection())
    if (static_cast<int32_t>(drill->HoleType()) == holeType &&
        (fromLayer.empty() || drill->FromLayer() == fromLayer) &&
        (toLayer.empty() || drill->ToLayer() == toLayer))
      return drill;
  return nullptr;
}

bool gfIsDrillOnInternalLayer(qsb::CircuitBoard& board, const qsb::Drill& drill) {
  auto layers = board.Layers();
  if (!layers) return false;
  for (const std::string* name : {&drill.FromLayer(), &drill.ToLayer()}) {
    // A name that gives no layer is passed over, so the drill's other end can still decide.
    auto layer = layers->Item(std::string_view(*name));
    if (layer && layer->Surface() == qsb::qviSides::qvInternal) return true;
  }
  return false;
}

bool gfGetDrillCenter(const qsb::Drill& drill, float& x, float& y) {
  // The start values double as the mark for "no points": a limit still at its start value after
  // the loop makes the result false. Coordinates must therefore lie between -1000000 and 1000000.
  float minX = 1000000.0f, minY = 1000000.0f, maxX = -1000000.0f, maxY = -1000000.0f;
  for (int32_t i = 1; i <= drill.DrillCount(); ++i) {
    const float dx = drill.DrillX(i), dy = drill.DrillY(i);
    if (dx > maxX) maxX = dx;
    if (dx < minX) minX = dx;
    if (dy > maxY) maxY = dy;
    if (dy < minY) minY = dy;
  }
  if (minX == 1000000.0f || minY == 1000000.0f || maxX == -1000000.0f || maxY == -1000000.0f) return false;
  // The middle of the extent, not the mean of the points: x values 1, 1 and 4 give 1 + 3 / 2 =
  // 2.5.
  x = minX + (maxX - minX) / 2;
  y = minY + (maxY - minY) / 2;
  return true;
}

// ---- Nets and parts ----

std::string gfGetNetNameByID(qsb::Nets* nets, int32_t netID) {
  if (!nets) return {};
  // A platform error from the lookup gives the same empty name as a net that is not there; other
  // exceptions pass through.
  try {
    auto net = nets->LookUpID(netID);
    return net ? net->Name(0) : std::string();
  } catch (const platform::Error&) {
    return {};
  }
}

std::shared_ptr<qsb::Part> gfGetPartByID(qsb::Parts* parts, int32_t partID) {
  if (!parts) return nullptr;
  try {
    return parts->LookUpID(partID);
  } catch (const platform::Error&) {
    return nullptr;
  }
}

int32_t gfGetMaxNetID(qsb::CircuitBoard* board) {
  if (!board) return 0;
  // Starting at 0 means that a negative ID is not reported, even when the board has no other.
  int32_t best = 0;
  for (const auto& net : *board->Nets())
    if (net->ID() > best && net->ID() < 8388607) best = net->ID();
  return best;
}

bool gfIsSelectedPartOnNet(qsb::CircuitBoard& board, int32_t netID, int32_t partID) {
  auto part = board.Parts()->LookUpID(partID);
  // Selection is kept as a mark inside the part's tag; gfCountSelectedParts looks for the same
  // text, so the two must change together.
  if (!part || !platform::ContainsNoCase(part->Tag(), "|SLCTD")) return false;
  return part->OnNets(std::vector<int32_t>{netID}, 1);
}

bool gfSplitDescAtLastDash(std::string_view text, std::string& head, std::string& tail) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view rest = text.substr(colon + 1);
  if (const size_t comma = rest.find(','); comma != std::string_view::npos) rest = rest.substr(0, comma);
  // Nothing between colon and comma still counts as success: head is emptied and tail keeps what
  // the caller had in it.
  if (rest.empty()) {
    head.clear();
    return true;
  }
  // "N:U1-A-5,R2-1" is cut to "U1-A-5" and then to the pieces U1, A and 5, which gives head "U1-A"
  // and tail "5". Without a dash there is one piece, so it becomes the tail and head is empty.
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t dash = rest.find('-', start);
    pieces.push_back(
        rest.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  tail = std::string(platform::TrimBlanks(pieces.back()));
  std::string built;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    // The first piece with text starts the name without a dash, so "-U1-3" gives "U1". Later
    // pieces are joined as they stand, blanks included.
    if (built.empty())
      built = std::string(platform::TrimBlanks(pieces[i]));
    else
      built.append("-").append(pieces[i]);
  }
  head = built;
  return true;
}

std::shared_ptr<qsb::Part> gfGetPartFromPinText(std::string_view text, qsb::CircuitBoard& board) {
  std::string head, tail;
  if (!gfSplitDescAtLastDash(text, head, tail)) return nullptr;
  return board.Parts()->LookUp(head);
}

std::shared_ptr<qsb::Part> gfGetPartFromRefText(qsb::CircuitBoard& board, std::string_view text) {
  // The comma is cut before the colon is sought, so a colon in a later entry has no effect.
  if (const size_t comma = text.find(','); comma != std::string_view::npos) text = text.substr(0, comma);
  if (const size_t colon = text.find(':'); colon != std::string_view::npos) text = text.substr(colon + 1);
  text = platform::TrimBlanks(text);
  if (text.empty()) return nullptr;
  // Cuts at the first dash, unlike gfGetPartFromPinText: "N:U1-A-5" looks up "U1" here and "U1-A"
  // there. Without a dash the whole text is the name.
  return board.Parts()->LookUp(std::string(text.substr(0, text.find('-'))));
}

std::shared_ptr<qsb::Part> gfFindVisiblePartAt(const qsb::Quorvex* view, qsb::CircuitBoard* board, float x,
                                               float y, int32_t side) {
  if (!view || !board) return nullptr;
  // The position is searched only when the board is visible under this view's key, so a hidden
  // board yields no part.
  if (!board->InView()->Visible(view->Key())) return nullptr;
  return board->Parts()->Find(x, y, static_cast<qsb::qviSides>(side), 0.0f);
}

// ---- Drawing objects and plates ----

namespace detail {
std::shared_ptr<qsb::DrawingObject> DrawingObjectIn(const qsb::DrawingObjects* objects,
                                                    std::string_view key) {
  if (!objects) return nullptr;
  try {
    return objects->Item(key);
  } catch (const platform::Error&) {
    return nullptr;
  }
}
}  // namespace detail

int32_t gfFindDrawingElement(const qsb::DrawingObject* drawing, int32_t elementID, std::string_view tagText) {
  if (!drawing) return 0;
  for (int32_t i = 1; i <= drawing->ElementCount(); ++i)
    if (drawing->ElementID(i) == elementID &&
        (tagText.empty() || platform::ContainsNoCase(drawing->ElementTag(i), tagText)))
      return i;
  return 0;
}

bool gfFindPlateDatumMarker(qsb::Plate& plate, float& x, float& y) {
  auto drawing = plate.DrawingObjects().Item(1);
  if (!drawing) return false;
  // Elements are numbered from 1, which leaves 0 free to mean "not found". Until one is found, x
  // and y stay as the caller had them.
  const int32_t element = gfFindDrawingElement(drawing.get(), -7, "");
  if (element == 0) return false;
  x = drawing->XStart(element);
  y = drawing->YStart(element);
  return true;
}

bool gfGetPlateDatum(qsb::Plate* plate, float& x, float& y, bool showMessage) {
  if (!plate) return false;
  // Both values are written before the zero test, so a false result for an existing plate leaves x
  // and y at 0. A datum on one axis alone, such as (0, 2), is accepted.
  x = plate->Datum(qsb::qviAxes::qvXAxis);
  y = plate->Datum(qsb::qviAxes::qvYAxis);
  if (x == 0.0f && y == 0.0f) {
    if (showMessage) platform::MsgBox("No Datum Set On Plate", platform::MsgBoxStyle::OK, kProgramTitle);
    return false;
  }
  return true;
}

bool gfArrayUboundIs(const std::vector<int32_t>& values, int32_t n) {
  // An empty array has no upper bound here, so it is false even for n = -1.
  return !values.empty() && static_cast<int64_t>(values.size()) - 1 == n;
}

void gsGetElementTagOrder(const qsb::DrawingObject* drawing, ElementTagOrder& order) {
  if (!drawing) return;
  const int32_t n = drawing->ElementCount();
  // Locking the weak pointer proves that the earlier drawing still exists; a new drawing at a
  // reused address is not taken for it. A tag edited while the count stays the same does not cause
  // a rebuild.
  const auto built = order.drawing.lock();
  if (built && built.get() == drawing && gfArrayUboundIs(order.order, n)) return;
  // Slot 0 belongs to no element but is sorted with the rest, so n elements give n + 1 entries and
  // an upper bound of n, which the test above relies on.
  std::vector<int32_t> numbers(static_cast<size_t>(n) + 1, 0);
  for (int32_t i = 1; i <= n; ++i) {
    const std::string tag = drawing->ElementTag(i);
    // Only the text before the first colon is read, so "12:abc" sorts as 12; a tag without a colon
    // is passed whole.
    const double value = platform::LeadingNumber(std::string_view(tag).substr(0, tag.find(':')));
    // A value that is not finite or too large for 32 bits is not converted, and its element sorts
    // as 0.
    if (std::isfinite(value) && std::fabs(value) < 2147483647.5)
      numbers[static_cast<size_t>(i)] = platform::ToInt32(value);
  }
  gsSortLongArray(numbers, order.order);
  order.drawing = drawing->weak_from_this();
}

}  // namespace qx
