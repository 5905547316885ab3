/*
 * Groups a board's outer-layer pads by shape and size and keeps counts per side and kind for each
 * group. AddPad counts pads as they are reported, Refresh counts them again from the layers, and
 * Expand recounts one kind on one side while it fills the tree. Expand, Refresh and SetPadAccess
 * share the shape and size key test for membership. colPads keeps the groups from largest to
 * smallest area and finds the one a tree node means from the node's key.
 */
#include "app/model/pads_collection.h"

#include "app/model/dft_pads.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/base/code_tables.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

size_t KindSlot(int32_t kind) {
  if (kind < 0 || kind > 10) platform::Raise(platform::err::kSubscriptOutOfRange, "clsPads");
  return static_cast<size_t>(kind);
}

// One step over the model: a step that fails is left undone (false) and the caller goes on.
template <typename Step>
bool TryStep(Step&& step) {
  try {
    return step();
  } catch (...) {
    return false;
  }
}

// The layer's pad count; a layer that cannot give one counts as a layer without pads.
int32_t SafePadsCount(qsb::Layer* layer) {
  if (!layer) return 0;
  try {
    return layer->PadsCount();
  } catch (...) {
    return 0;
  }
}

}  // namespace

void clsPads::AddPad(int32_t /*PadIndex*/, int32_t Side, int32_t /*NetID*/, const std::string& PadType) {
  int32_t kind = gfGetPadTypeFromName(PadType);
  // Unlike the queries, which raise, loading puts a kind outside 0 to 10 in slot 0, so one odd
  // type text does not stop it.
  if (kind < 0 || kind > 10) kind = 0;
  const auto k = static_cast<size_t>(kind);
  included_[k] = true;
  if (Side == 1) {
    ++mlvPadsTop;
    ++topCounts_[k];
  } else {
    ++mlvPadsBottom;
    ++bottomCounts_[k];
  }
}

bool clsPads::IncludesType(int32_t PadType) const { return included_[KindSlot(PadType)]; }

void clsPads::PadTypeCount(int32_t PadType, int32_t& TCnt, int32_t& BCnt) const {
  const size_t k = KindSlot(PadType);
  TCnt = topCounts_[k];
  BCnt = bottomCounts_[k];
}

std::string clsPads::Description() const {
  std::string d = gfGetPadSizeDesc("", Shape, mnvWidth, mnvHeight);
  if (mbv1PinPart) d += ", 1 Pin Part";
  return d;
}

bool clsPads::pfPadIsInSizeGroup(qsb::Layer& Lyr, int32_t PadIndex) {
  const int32_t shape = static_cast<int32_t>(Lyr.PadShape(PadIndex));
  // Shape is compared first, so the size key is worked out only for pads of the right shape.
  if (shape != Shape) return false;
  return gfGetPadSizeKey(shape, Lyr.PadWidth(PadIndex), Lyr.PadHeight(PadIndex)) == Key;
}

bool clsPads::pfPadIsInGroup(qsb::Layer& Lyr, int32_t PadIndex, int32_t PadType) {
  return pfPadIsInSizeGroup(Lyr, PadIndex) && static_cast<int32_t>(Lyr.QVPadType(PadIndex)) == PadType;
}

// Rebuilds the children of one side node from the layer. The kind comes from the node's key and
// the side from its text, with "Top" tested first; a node with neither word is left as it was. The
// key is copied at the start, so later lookups do not lean on Nod while the tree changes.
void clsPads::Expand(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  const std::string nodeKey = Nod.Key();
  const std::string text = Nod.Text();
  int32_t kind = 0;
  gfGetPadTypeFromKey(nodeKey, kind);
  int32_t side = 0;
  if (platform::ContainsNoCase(text, "Top")) {
    side = 1;
  } else if (platform::ContainsNoCase(text, "Bottom")) {
    side = 2;
  } else {
    return;
  }
  std::shared_ptr<qsb::Layer> layer;
  // A failed lookup leaves layer null, which counts as no pads and ends in the "None" child.
  try {
    if (myCB_ && myCB_->CB)
      layer = side == 1 ? gfGetTopLayer(myCB_->CB.get()) : gfGetBottomLayer(myCB_->CB.get());
  } catch (...) {
  }
  // Raises for a kind outside 0 to 10, before the wait cursor goes up and the children are
  // removed.
  const size_t k = KindSlot(kind);
  // A reference into the member array, so the loop below counts straight into the group's stored
  // figure for this side and kind.
  int32_t& count = side == 1 ? topCounts_[k] : bottomCounts_[k];
  count = 0;
  MainWindow().SetWaitCursor(true);
  Tree.RemoveChildren(nodeKey);
  included_[k] = false;
  clsDFTPads* dft = gDFTPads();
  const std::vector<int32_t>& colours = Program().tables.rules.gDFTPadColors;
  const std::string padMark = side == 1 ? "TPAD|" : "BPAD|";
  // A count above 0 also proves that layer is not null, which the dereferences in the loop rely
  // on.
  const int32_t padCount = SafePadsCount(layer.get());
  for (int32_t i = 1; i <= padCount; ++i) {
    if (!TryStep([&] { return pfPadIsInGroup(*layer, i, kind); })) continue;
    included_[k] = true;
    // Each part of the text, the node and its colour is a step of its own: one that fails is
    // left out and the rest still run.
    std::string padText;
    // The comma makes the step yield true after the assignment; if PadType throws, padText stays
    // empty and the later parts are still appended.
    TryStep([&] { return (padText = layer->PadType(i), true); });
    TryStep([&] {
      const std::string name = layer->PadName(i);
      if (!name.empty()) padText += " " + name;
      return true;
    });
    TryStep([&] {
      padText += ", " + gfGetAccessTypeName(static_cast<int32_t>(layer->PadAccess(i)));
      return true;
    });
    // For pad 7 on top this is the node key plus "TPAD|7|". The colour is set through it, so it
    // has to match the key of the node gfAddPadNode makes.
    const std::string key = nodeKey + padMark + platform::FormatInt(i) + "|";
    const platform::TreeNode* node = nullptr;
    TryStep([&] { return (node = gfAddPadNode(side, i, padText, Tree, nodeKey, false)) != nullptr; });
    if (node && dft) {
      TryStep([&] {
        bool undersized = false, masked = false, maskedPreferred = false, singlePinPart = false;
        int32_t padStatus = 0, partID = 0;
        const bool probeable = dft->PadIsProbeable(*layer, i, undersized, masked, maskedPreferred, padStatus,
                                                   false, false, partID, singlePinPart);
        const size_t entry = probeable ? 0 : masked ? 1 : 2;
        if (entry < colours.size()) Tree.SetColor(key, colours[entry]);
        return true;
      });
    }
    ++count;
  }
  if (const auto* counted = Tree.Find(nodeKey)) gsSetNodeCount(Tree, *counted, count);
  const auto* node = Tree.Find(nodeKey);
  if (count == 0 && node)
    Tree.Add(nodeKey, platform::TreeRelation::Child,
             {.key = nodeKey + "Pad0|", .text = "None", .image = "None"});
  MainWindow().SetWaitCursor(false);
}

void clsPads::Refresh() {
  std::shared_ptr<qsb::Layer> top, bottom;
  try {
    if (myCB_ && myCB_->CB) {
      top = gfGetTopLayer(myCB_->CB.get());
      bottom = gfGetBottomLayer(myCB_->CB.get());
    }
  } catch (...) {
  }
  mlvPadsTop = mlvPadsBottom = 0;
  // Starts at 1, so slot 0 keeps its figures while the totals restart: with 2 pads of kind 0 and 5
  // of kind 3 on top, the top total goes from 7 to 5 and slot 0 still says 2.
  for (size_t k = 1; k <= 10; ++k) {
    included_[k] = false;
    topCounts_[k] = bottomCounts_[k] = 0;
  }
  // One size test per pad and the pad's own kind stand for the ten membership tests.
  const auto recount = [this](qsb::Layer* layer, std::array<int32_t, 11>& counts, int32_t& total) {
    const int32_t n = SafePadsCount(layer);
    for (int32_t i = 1; i <= n; ++i) {
      // Everything read from the layer comes before the counters move, so a pad that fails is left
      // out whole.
      try {
        if (!pfPadIsInSizeGroup(*layer, i)) continue;
        const int32_t kind = static_cast<int32_t>(layer->QVPadType(i));
        if (kind < 1 || kind > 10) continue;
        included_[static_cast<size_t>(kind)] = true;
        ++counts[static_cast<size_t>(kind)];
        ++total;
      } catch (...) {
      }
    }
  };
  recount(top.get(), topCounts_, mlvPadsTop);
  recount(bottom.get(), bottomCounts_, mlvPadsBottom);
}

int32_t clsPads::SetPadAccess(qsb::Layer* Lyr, int32_t /*Side*/, int32_t PadType,
                              qsb::qviAccessType PadAccess) {
  int32_t count = 0;
  const int32_t n = SafePadsCount(Lyr);
  for (int32_t i = 1; i <= n; ++i) {
    if (!TryStep([&] { return pfPadIsInGroup(*Lyr, i, PadType); })) continue;
    if (TryStep([&] { return (Lyr->SetPadAccess(i, PadAccess), true); })) ++count;
  }
  return count;
}

std::shared_ptr<clsPads> colPads::Add(const std::string& Key, int32_t Shape, float Width, float Height,
                                      const std::string& sKey) {
  // Refused before anything is built, so a duplicate leaves the collection unchanged. sKey files
  // the group; Key is what the membership test compares.
  if (items_.Item(sKey)) platform::Raise(platform::err::kDuplicateKey, "colPads");
  auto group = std::make_shared<clsPads>();
  group->Key = Key;
  const float area = Width * Height;
  // A 1-based position that stays 0 when every group is larger, which puts the new one last. With
  // areas 9, 4 and 1 and a new pad of 2 by 2, the loop stops at position 2, giving 9, new 4, old
  // 4, 1.
  int32_t before = 0;
  int32_t position = 0;
  for (const auto& g : items_) {
    ++position;
    if (g->mnvWidth * g->mnvHeight <= area) {
      before = position;
      break;
    }
  }
  items_.Add(group, sKey, before);
  group->mnvWidth = Width;
  group->mnvHeight = Height;
  group->Shape = Shape;
  return group;
}

void colPads::ExpandPad(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  // A node naming no group does nothing; one naming a group not here is the caller's error (the
  // tree's expander passes over it).
  const std::string key = gfGetKeyPart("PadsCol|", Nod.Key(), true);
  if (key.empty()) return;
  auto group = items_.Item(key);
  if (!group) platform::Raise(platform::err::kInvalidArgument, "colPads.ExpandPad");
  group->Expand(Tree, Nod);
}

int32_t colPads::SetPadAccess(const platform::TreeNode& Nod, qsb::qviAccessType PadAccess,
                              clsMyCircuitBoard& MyCB) {
  const std::string key = gfGetKeyPart("PadsCol|", Nod.Key(), true);
  if (key.empty()) return 0;
  auto group = items_.Item(key);
  if (!group) platform::Raise(platform::err::kInvalidArgument, "colPads.SetPadAccess");
  int32_t kind = 0;
  gfGetPadTypeFromKey(Nod.Key(), kind);
  qsb::CircuitBoard* board = MyCB.CB.get();
  // A null board or a failed lookup gives a null layer, and the group then reports 0 for that
  // side.
  const auto onSide = [&](int32_t side) {
    std::shared_ptr<qsb::Layer> layer;
    try {
      if (board) layer = side == 1 ? gfGetTopLayer(board) : gfGetBottomLayer(board);
    } catch (...) {
    }
    return group->SetPadAccess(layer.get(), side, kind, PadAccess);
  };
  const std::string& text = Nod.Text();
  if (platform::ContainsNoCase(text, "Top")) return onSide(1);
  if (platform::ContainsNoCase(text, "Bottom")) return onSide(2);
  // Neither word in the text means the whole group. The separate statement fixes the order, top
  // before bottom, which a single sum would leave open.
  const int32_t topSet = onSide(1);
  return topSet + onSide(2);
}

}  // namespace qx
