/*
 * Ties each loaded Gerber file to a board layer and turns descriptive words into layer settings or
 * numbers. `colLayers::Add` makes the key unique, stores the entry and has it create its board
 * layer on the engine state's current circuit board. The setters keep their word first and pass it
 * on only when that board layer exists. Lookups by key go through `Find`, which reports a miss as
 * the size of the list. The free functions stand apart: they map words to codes, search the
 * board's layers and sort float lists.
 */
#include "translator/gerber/cls_layer.h"

#include <algorithm>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {

void clsLayer::AddQuorvexLayer(qsb::CircuitBoard& board, const std::string& name) {
  std::string key;
  layer_ = board.Layers()->Add(name, qsb::qviLayerTypes::qvLTOther, "TOP", &key);
  layer_->SetDataSource(qsb::qviDataSource::qvDSGerber);
  LayerID = static_cast<int16_t>(layer_->ID());
}

void clsLayer::SetLayerType(const std::string& word) {
  msvLayerType = word;
  // A word set before `AddQuorvexLayer` is only stored; adding the board layer later does not
  // apply it.
  if (!layer_) return;
  static const std::pair<const char*, qsb::qviLayerTypes> kTypes[] = {
      {"Trace", qsb::qviLayerTypes::qvLTTrace},
      {"Power", qsb::qviLayerTypes::qvLTPower},
      {"Ground", qsb::qviLayerTypes::qvLTGround},
      {"Silk Screen", qsb::qviLayerTypes::qvLTSilkScreen},
      {"Paste Mask", qsb::qviLayerTypes::qvLTPasteMask},
      {"Solder Mask", qsb::qviLayerTypes::qvLTSolderMask},
      {"Board Outline", qsb::qviLayerTypes::qvLTOutline},
      {"Fabrication", qsb::qviLayerTypes::qvLTFabrication},
      {"Other", qsb::qviLayerTypes::qvLTOther}};
  // The first entry in table order wins, so "Power Trace" becomes a trace layer. A word holding
  // none of the texts leaves the board layer's type as it was.
  for (const auto& [text, type] : kTypes)
    if (word.find(text) != std::string::npos) {
      layer_->SetLayerType(type);
      return;
    }
}

void clsLayer::SetLayerSort(const std::string& word) {
  msvLayerSort = word;
  if (!layer_) return;
  if (platform::ContainsNoCase(word, "Top")) {
    layer_->SetStackOrder("TOP");
    layer_->SetSurface(qsb::qviSides::qvTop);
  } else if (platform::ContainsNoCase(word, "Bottom")) {
    layer_->SetStackOrder("BOTTOM");
    layer_->SetSurface(qsb::qviSides::qvBottom);
  } else if (platform::ContainsNoCase(word, "Mid")) {
    // A middle layer keeps the whole word as its stack order, so "Mid 2" and "Mid 3" stay
    // distinct.
    layer_->SetStackOrder(word);
    layer_->SetSurface(qsb::qviSides::qvInternal);
  }
}

void clsLayer::SetLayerPolarity(const std::string& word) {
  msvLayerPolarity = word;
  // Without "Pos" in it the word counts as negative, an empty word included.
  if (layer_) layer_->SetPosPolarity(platform::ContainsNoCase(word, "Pos"));
}

size_t colLayers::Find(const std::string& key) const {
  // An empty key matches nothing, so layers with empty keys can stand side by side and are reached
  // by position only.
  for (size_t i = 0; i < items_.size(); ++i)
    if (!key.empty() && platform::EqualsNoCase(items_[i]->Key, key)) return i;
  return items_.size();
}

std::shared_ptr<clsLayer> colLayers::Exists(const std::string& key) const {
  const size_t i = Find(key);
  return i < items_.size() ? items_[i] : nullptr;
}

std::shared_ptr<clsLayer> colLayers::Add(const std::string& key, const std::string& /*title*/) {
  std::string unique = key;
  if (!unique.empty() && Exists(unique)) {
    unique += "1";
    // The counter is appended to the key already extended, not to the original: with "Top" and
    // "Top1" taken the result is "Top12", and after that "Top123".
    for (int32_t counter = 2; Exists(unique); ++counter) unique += std::to_string(counter);
  }
  const auto& board = State().gCircuitBoard;
  // Checked before the entry is stored, so the collection is unchanged when there is no board.
  if (!board) platform::Raise(platform::err::kInvalidArgument, "colLayers", "No circuit board");
  auto layer = std::make_shared<clsLayer>();
  layer->Key = unique;
  items_.push_back(layer);
  layer->AddQuorvexLayer(*board, unique);
  return layer;
}

std::shared_ptr<clsLayer> colLayers::Item(int32_t index) const {
  if (index < 1 || index > Count()) platform::Raise(platform::err::kSubscriptOutOfRange, "colLayers");
  return items_[static_cast<size_t>(index - 1)];
}

std::shared_ptr<clsLayer> colLayers::Item(const std::string& key) const {
  const size_t i = Find(key);
  if (i >= items_.size()) platform::Raise(platform::err::kSubscriptOutOfRange, "colLayers");
  return items_[i];
}

void colLayers::Remove(int32_t index) {
  if (index < 1 || index > Count()) platform::Raise(platform::err::kSubscriptOutOfRange, "colLayers");
  // Later entries move down one position. Only the collection's hold on the layer goes; nothing
  // here takes its board layer off the board.
  items_.erase(items_.begin() + (index - 1));
}

void colLayers::Remove(const std::string& key) {
  const size_t i = Find(key);
  if (i >= items_.size()) platform::Raise(platform::err::kSubscriptOutOfRange, "colLayers");
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::shared_ptr<clsLayer> colLayers::TraceLayer(const std::string& side) const {
  // Judges by the stored words, not by the type and side the board layer took from them.
  for (const auto& l : items_)
    if (platform::ContainsNoCase(l->LayerSort(), side) && platform::ContainsNoCase(l->LayerType(), "Trace"))
      return l;
  return nullptr;
}

int32_t gfLayerTypeFromText(const std::string& word) {
  // Table order decides between overlapping words: "Solder Paste" gives 6 because "Paste" stands
  // before "Solder", while "Solder Mask" gives 5.
  static const std::pair<const char*, int32_t> kWords[] = {{"Trace", 0},  {"Outline", 8},     {"Silk", 4},
                                                           {"Power", 2},  {"Ground", 3},      {"Paste", 6},
                                                           {"Solder", 5}, {"Fabrication", 1}, {"Wire", 7}};
  for (const auto& [text, n] : kWords)
    if (platform::ContainsNoCase(word, text)) return n;
  return 9;
}

int32_t gfSideFromText(const std::string& word) {
  if (platform::ContainsNoCase(word, "Top")) return 1;
  // Must stay ahead of the "Bot" test: "Both" contains "Bot" and would otherwise come out as 2.
  if (platform::ContainsNoCase(word, "Both")) return 3;
  if (platform::ContainsNoCase(word, "Bot") || platform::ContainsNoCase(word, "Btm")) return 2;
  return 0;
}

std::shared_ptr<qsb::Layer> gfFindBoardLayer(qsb::CircuitBoard& board, int32_t side, int32_t type) {
  for (const auto& layer : *board.Layers())
    if (static_cast<int32_t>(layer->Surface()) == side && static_cast<int32_t>(layer->LayerType()) == type)
      return layer;
  return nullptr;
}

namespace {
// There is no lower bound, so negative values take part and sort first.
bool Qualifies(float v) { return v != 0 && v < 100000; }
}  // namespace

// A result of 0 can mean the first position or no qualifying value at all; the caller has to tell
// them apart.
size_t pfLowestNonZeroIndex(const std::vector<float>& values) {
  size_t best = 0;
  bool found = false;
  for (size_t i = 0; i < values.size(); ++i)
    if (Qualifies(values[i]) && (!found || values[i] < values[best])) {
      best = i;
      found = true;
    }
  return best;
}

void gsSortSingles(std::vector<float>& values, std::vector<size_t>& order) {
  std::vector<size_t> picks;
  for (size_t i = 0; i < values.size(); ++i)
    if (Qualifies(values[i])) picks.push_back(i);
  // Sorted before the loop below starts zeroing `values`, which the comparison reads. Stability
  // keeps equal values in input order, as picking the first lowest each time would.
  std::stable_sort(picks.begin(), picks.end(),
                   [&values](size_t a, size_t b) { return values[a] < values[b]; });
  std::vector<float> out(values.size());
  order.assign(values.size(), 0);
  for (size_t k = 0; k < values.size(); ++k) {
    // Past the values that take part, position 0 is taken (0 once it was picked).
    const size_t from = k < picks.size() ? picks[k] : 0;
    // {5, 0, 2, 200000} gives {2, 5, 0, 0} with order {2, 0, 0, 0}, so `order` may repeat position
    // 0. {200000, 3, 0} gives {3, 200000, 0}: position 0 was not picked and still holds its value
    // once.
    out[k] = values[from];
    order[k] = from;
    values[from] = 0;
  }
  values = std::move(out);
}

std::string gfLayerTypeName(int32_t type) {
  static const char* const kNames[] = {
      "CONDUCTOR",      "",          "CONDUCTOR",    "CONDUCTOR", "LEGEND",    "SolderMask",
      "PASTEMASK",      "WireBond",  "BOARDOUTLINE", "",          "GLUE",      "COATINGCOND",
      "COATINGNONCOND", "COURTYARD", "DIELBASE",     "DIELCORE",  "DIELPREG",  "DIELADHV",
      "SOLDERBUMP",     "HOLEFILL",  "PIN",          "COMPONENT", "RESISTIVE", "CAPACITIVE",
      "PROBE",          "REWORK",    "FIXTURE",      "GRAPHIC"};
  // The limit is the table's last index and must move with it. Types 1 and 9 have an empty name,
  // like a type out of range.
  if (type < 0 || type > 27) return {};
  return kNames[type];
}

}  // namespace ventrix
