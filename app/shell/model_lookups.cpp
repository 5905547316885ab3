/*
 * Finds a board's layers by type and stack text, the first match in the board's order winning, and
 * takes a pad description apart into part and pin.
 */
#include "app/shell/model_lookups.h"

#include <vector>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"

namespace qx {
namespace {

// Strips spaces only, not tabs; a text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::shared_ptr<qsb::Layer> gfFindLayer(qsb::CircuitBoard* board, const std::string& stackText, int32_t layerType) {
  if (!board) return nullptr;
  auto layers = board->Layers();
  if (!layers) return nullptr;
  for (const auto& layer : *layers) {
    if (!layer) continue;
    const bool stackOK = layerType == 8 || layer->StackOrder().find(stackText) != std::string::npos;
    if (stackOK && static_cast<int32_t>(layer->LayerType()) == layerType) return layer;
  }
  return nullptr;
}

std::shared_ptr<qsb::Layer> gfGetTopLayer(qsb::CircuitBoard* board) { return gfFindLayer(board, "Top", 0); }
std::shared_ptr<qsb::Layer> gfGetBottomLayer(qsb::CircuitBoard* board) { return gfFindLayer(board, "Bottom", 0); }

std::shared_ptr<qsb::Layer> gfGetSideLayer(qsb::CircuitBoard* board, int32_t side) {
  return side == 2 ? gfGetBottomLayer(board) : gfGetTopLayer(board);
}

bool gfSplitDescAtLastDash(const std::string& text, std::string& head, std::string& tail) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  std::string rest = text.substr(colon + 1);
  if (const size_t comma = rest.find(','); comma != std::string::npos) rest.resize(comma);
  // With nothing between the colon and the comma, only the head is cleared; the tail keeps the
  // caller's value.
  if (rest.empty()) {
    head.clear();
    return true;
  }
  // "P:U1-A-12,X" is cut to "U1-A-12" and gives the pieces "U1", "A" and "12": tail "12", head
  // "U1-A". Without a dash, the whole text becomes the tail and the head is empty.
  std::vector<std::string> pieces;
  size_t at = 0;
  for (size_t dash; (dash = rest.find('-', at)) != std::string::npos; at = dash + 1) pieces.push_back(rest.substr(at, dash - at));
  pieces.push_back(rest.substr(at));
  tail = Trimmed(pieces.back());
  std::string h;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    // Empty pieces at the start are dropped, so "-A-3" has the head "A". Only the first piece kept
    // is trimmed.
    if (h.empty())
      h = Trimmed(pieces[i]);
    else
      h += "-" + pieces[i];
  }
  head = h;
  return true;
}

}  // namespace qx
