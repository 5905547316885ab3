// The per-board object: the pads collection and its project tree nodes.
#include "boardlib/util/value_conversions.h"

#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/pads_collection.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/outline_chain.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "boardlib/layers/layer.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {
namespace {

// The text with every occurrence of the word removed (case ignored).
std::string WithoutWord(const std::string& text, const std::string& word) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (i + word.size() <= text.size() &&
        platform::EqualsNoCase(std::string_view(text).substr(i, word.size()), word)) {
      i += word.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

void clsMyCircuitBoard::AddPadToCollection(float Width, float Height, int32_t Shape,
                                           const std::string& PadType, int32_t PadIndex, int32_t Side,
                                           int32_t NetID, bool OnePinPart, int32_t Access) {
  const std::string key = gfGetPadSizeKey(Shape, Width, Height);
  auto pads = Pads();
  auto group = pads->Item(key);
  if (!group) {
    group = pads->Add(key, Shape, Width, Height, key);
    group->SetMyCB(this);
    group->mbv1PinPart = OnePinPart;
  }
  group->AddPad(PadIndex, Side, NetID, PadType);
  if (PadIndex < 0) return;
  SavedAccess& saved = Side == 1 ? malvSavedPadAccessTop_ : malvSavedPadAccessBottom_;
  if (PadIndex < static_cast<int32_t>(saved.dense.size()))
    saved.dense[static_cast<size_t>(PadIndex)] = Access;
  else
    saved.beyond[PadIndex] = Access;
}

void clsMyCircuitBoard::ExpandPadsCollections(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  try {
    const std::string parent = Nod.Key();
    for (int32_t kind = 1; kind <= 10; ++kind) {
      const std::string prefix = gfGetPadKeyPrefix(kind);
      const std::string key = parent + prefix;
      if (Tree.Exists(key)) continue;
      int32_t code = 0;
      const auto* node =
          Tree.Add(parent, platform::TreeRelation::Child,
                   {.key = key, .text = gfGetPadTypeFromKey(prefix, code), .image = prefix, .tag = prefix});
      gsAddPlaceholderNode(Tree, node, "");
    }
  } catch (...) {
  }
}

void clsMyCircuitBoard::ExpandPadsCollection(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  const std::string nodeKey = Nod.Key();
  const std::string tag = Nod.Tag();
  try {
    if (Pads()->Count() == 0) {
      // Only the nets reload: a board whose pads are marked loaded loads nothing here.
      ClearPadsLoaded();
      LoadPadsOnNets(true);
      if (!PadsLoaded()) {
        const auto* node = Tree.Find(nodeKey);
        if (node && node->Children().empty()) gsAddPlaceholderNode(Tree, node, "");
        return;
      }
    }
    int32_t kind = 0;
    gfGetPadTypeFromKey(tag, kind);
    for (const auto& group : *Pads()) {
      const std::string groupKey = nodeKey + "PadsCol|" + group->Key + "|";
      if (Tree.Exists(groupKey) || !group->IncludesType(kind)) continue;
      const std::string text = group->Description();
      const std::string image = text.find("Circle") != std::string::npos ? "Circle"
                                : text.find("Rect") != std::string::npos ? "Rect"
                                                                         : "PadsCol|";
      Tree.Add(nodeKey, platform::TreeRelation::Child,
               {.key = groupKey, .text = text, .image = image, .tag = "PadsCol|"});
      int32_t top = 0, bottom = 0;
      group->PadTypeCount(kind, top, bottom);
      if (top > 0) {
        const auto* n = Tree.Add(groupKey, platform::TreeRelation::Child,
                                 {.key = groupKey + "TPSK|",
                                  .text = "Top: " + platform::FormatInt(top),
                                  .image = "TSK|",
                                  .tag = "PadsCol|TPSK|"});
        gsAddPlaceholderNode(Tree, n, "");
      }
      if (bottom > 0) {
        const auto* n = Tree.Add(groupKey, platform::TreeRelation::Child,
                                 {.key = groupKey + "BPSK|",
                                  .text = "Bottom: " + platform::FormatInt(bottom),
                                  .image = "BSK|",
                                  .tag = "PadsCol|BPSK|"});
        gsAddPlaceholderNode(Tree, n, "");
      }
    }
    const auto* node = Tree.Find(nodeKey);
    if (node && node->Children().empty()) gsAddPlaceholderNode(Tree, node, "");
  } catch (...) {
  }
}

void clsMyCircuitBoard::RefreshPadsCollection() {
  MainWindow().SetWaitCursor(true);
  for (const auto& group : *Pads()) group->Refresh();
  MainWindow().SetWaitCursor(false);
}

void clsMyCircuitBoard::CountExistingPadTypesFromName(qsb::Layer* Lyr, int32_t& PadCount, int32_t& BeadCount,
                                                      int32_t& ViaCount) {
  try {
    if (!Lyr) return;
    for (int32_t i = 1; i <= Lyr->PadsCount(); ++i) {
      const std::string name = Lyr->PadName(i);
      if (name.empty()) continue;
      const char* word = nullptr;
      int32_t* count = nullptr;
      if (platform::ContainsNoCase(name, "Via")) {
        word = "Via";
        count = &ViaCount;
      } else if (platform::ContainsNoCase(name, "Pad")) {
        word = "Pad";
        count = &PadCount;
      } else if (platform::ContainsNoCase(name, "BD")) {
        word = "BD";
        count = &BeadCount;
      } else {
        continue;
      }
      int32_t n = 0;
      if (qsb::gfStrIsLong(WithoutWord(name, word), n) && n > *count) *count = n;
    }
  } catch (...) {
  }
}

std::shared_ptr<qsb::GCPolyGon> clsMyCircuitBoard::AddOutlinePolyGonFromOutlineLayer() {
  try {
    auto layer = gfFindLayer(CB.get(), "", 8);
    if (!layer) return nullptr;
    std::vector<float> x, y;
    std::vector<int32_t> pen, net;
    layer->GetArray(x, y, pen, net);
    std::vector<int16_t> pen16(pen.size());
    for (size_t i = 0; i < pen.size(); ++i)
      pen16[i] = pen[i] >= -32768 && pen[i] <= 32767 ? static_cast<int16_t>(pen[i]) : int16_t{0};
    std::vector<int32_t> order;
    gsChainOutlineSegments(x, y, pen16, order);
  } catch (const std::exception&) {
    // the answer is empty either way
  }
  return nullptr;
}

}  // namespace qx
