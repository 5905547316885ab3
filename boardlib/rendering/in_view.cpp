#include "boardlib/rendering/in_view.h"

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer_module_state.h"

namespace qsb {

namespace {

constexpr size_t kOutlineLayerType = 8;

template <typename Entry>
const Entry* Find(const std::vector<Entry>& list, std::string_view key) {
  if (key.empty()) return nullptr;
  for (const Entry& e : list)
    if (e.viewKey == key) return &e;
  return nullptr;
}

// The entry of the key, made when missing: the last entry is taken over while its key is empty.
template <typename Entry>
Entry& FindOrAdd(std::vector<Entry>& list, std::string_view key) {
  for (Entry& e : list)
    if (e.viewKey == key) return e;
  if (list.empty() || !list.back().viewKey.empty()) list.emplace_back();
  Entry& e = list.back();
  e.viewKey = std::string(key);
  return e;
}

}  // namespace

InView::InView() {
  const auto& colors = LayersState().layerTypeColors;
  if (colors.size() > kOutlineLayerType) defaultOutlineColor_ = colors[kOutlineLayerType].Screen;
}

bool InView::Visible(std::string_view ViewKey) const {
  const ViewFlagEntry* e = Find(visibleEntries_, ViewKey);
  return e ? e->flag : defaultVisible_;
}

void InView::SetVisible(std::string_view ViewKey, bool value) {
  if (ViewKey.empty()) return;
  FindOrAdd(visibleEntries_, ViewKey).flag = value;
}

int32_t InView::OutlineColor(std::string_view ViewKey, qviSides Side) const {
  const ViewOutlineEntry* e = Find(outlineEntries_, ViewKey);
  if (!e) return defaultOutlineColor_;
  if (Side == qviSides::qvTop) return e->topColor;
  if (Side == qviSides::qvBottom) return e->bottomColor;
  return 0;
}

void InView::SetOutlineColor(std::string_view ViewKey, qviSides Side, int32_t color) {
  if (ViewKey.empty()) return;
  // The key's entry comes first, whatever the side: a side that names no outline leaves a new
  // entry at colour 0 on both sides, and a new entry written for one side keeps 0 on the other.
  ViewOutlineEntry& e = FindOrAdd(outlineEntries_, ViewKey);
  if (Side == qviSides::qvTop || Side == qviSides::qvBoth || Side == qviSides::qvAny) e.topColor = color;
  if (Side == qviSides::qvBottom || Side == qviSides::qvBoth || Side == qviSides::qvAny) e.bottomColor = color;
}

bool InView::ShowParts(std::string_view ViewKey) const {
  const ViewFlagEntry* e = Find(showPartsEntries_, ViewKey);
  return e ? e->flag : defaultShowParts_;
}

void InView::SetShowParts(std::string_view ViewKey, bool value) {
  if (ViewKey.empty()) return;
  FindOrAdd(showPartsEntries_, ViewKey).flag = value;
}

void InView::Clear() {
  visibleEntries_.assign(1, ViewFlagEntry{});
  outlineEntries_.assign(1, ViewOutlineEntry{});
  showPartsEntries_.assign(1, ViewFlagEntry{});
}

}  // namespace qsb
