// GenCAM layer references of the stack: resolving a reference to a layer (key, alias, lazily
// read layer group, reserved layer), defining layers from LAYERSINGLE statements and
// `LayerSingle`, layer sets and swaps of the LAYERS section, and the compile layers of a side.
#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/system.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

using T = qviLayerTypes;
using S = qviSides;

// Reserved names in the order they are tested, with the side and type words of their layers.
struct ReservedLayer {
  // Name is searched for inside a reference, while Side and Type serve as the second and third
  // field of a layer definition, just as if a LAYERSINGLE statement had given them.
  const char* Name;
  const char* Side;
  const char* Type;
};
// These names must match the aliases given out in psRegisterLayerRefs: an existing layer is then
// found through its alias, and one is made from this table only when there is none.
constexpr ReservedLayer kReserved[] = {
    {"QX_TOPTRACELAYER", "TOP", "CONDUCTOR"}, {"QX_BOTTOMTRACELAYER", "BOTTOM", "CONDUCTOR"},
    {"QX_TOPLEGENDLAYER", "TOP", "LEGEND"},   {"QX_BOTTOMLEGENDLAYER", "BOTTOM", "LEGEND"},
    {"QX_OUTLINELAYER", "ALL", "OUTLINE"},
};

bool RefIncludedByFileOptions(qviLayerTypes type, qviSides side) {
  // With no current System there are no options to ask, so every layer counts as included.
  if (System* system = System::Current()) return system->FileOptions().pfIncludeLayerByLayerSet(type, side);
  return true;
}

}  // namespace

void gsClearGCTraceCompileRefs() {
  // Only the two trace references are dropped; the silk screen, component and graphic ones stay.
  auto& refs = State().gencamLayers;
  refs.topTrace.reset();
  refs.bottomTrace.reset();
}

void gsClearGCLayerCompileRefs() {
  // gencamPath is kept across the reset because it is not a layer reference but the mark
  // psPlaceGCPathOnLayers holds up while it places a path.
  const bool path = State().gencamLayers.gencamPath;
  State().gencamLayers = GCLayerCompileRefs{};
  State().gencamLayers.gencamPath = path;
}

// ---------------------------------------------------------------- resolving

std::shared_ptr<Layer> Layers::pfLookUpLayer(std::string_view reference) const {
  // Keys are tried before aliases, and among equal aliases the first registered decides. This
  // lookup neither reads groups nor makes layers; pfGetOrAddLayer does both.
  if (reference.empty()) return nullptr;
  if (auto layer = items_.Item(reference)) return layer;
  for (const auto& [key, alias] : aliases_)
    if (!alias.empty() && alias == reference) return items_.Item(std::string_view(key));
  return nullptr;
}

bool Layers::pfGCGroupLoaded(std::string_view reference) const {
  // The statement walk starts at index 1, so a list of one entry or none has nothing left to read
  // and counts as loaded.
  if (reference.find('.') == std::string_view::npos) {
    // Ungrouped definitions are read once, the first time a plain reference misses (ours: they
    // would otherwise never be read).
    return ungroupedRead_ || State().gencam.layerStatements.size() <= 1;
  }
  // Groups are stored with their closing dot, so "PCB." matches "PCB.TOP" but not "PCB2.TOP".
  for (const std::string& group : loadedGroups_)
    if (!group.empty() && reference.substr(0, group.size()) == group) return true;
  return false;
}

// Goes from cheapest to last resort: an existing key or alias, then the group's statements and a
// second lookup, then a reserved name. It can therefore change the stack. Null means the name is
// no layer, and callers then try a layer set.
std::shared_ptr<Layer> Layers::pfGetOrAddLayer(std::string_view reference) {
  if (reference.empty()) return nullptr;
  if (auto layer = pfLookUpLayer(reference)) return layer;
  if (!pfGCGroupLoaded(reference)) {
    pfLoadGCLayerGroup(reference, true);
    if (auto layer = pfLookUpLayer(reference)) return layer;
  }
  return pfAddReservedLayer(reference);
}

bool Layers::pfLoadGCLayerGroup(std::string_view reference, bool alreadyTested) {
  // With alreadyTested the caller vouches that the group is not loaded yet, as a repeated read
  // would run its definitions again.
  if (!alreadyTested && pfGCGroupLoaded(reference)) return false;
  // The aliases of groups read before stay: their references must keep resolving.
  const std::vector<GCStatement>& statements = State().gencam.layerStatements;
  std::string wanted, last;
  const bool grouped = reference.find('.') != std::string_view::npos;
  if (grouped)
    wanted = gfSplitGCNameLast(reference, last);
  else
    ungroupedRead_ = true;
  // A plain reference takes statements from the start up to the first GROUP. A grouped one takes
  // nothing until its own GROUP comes up and stops at the next GROUP.
  bool taking = !grouped;
  std::string group;
  bool result = false;
  for (size_t i = 1; i < statements.size(); ++i) {
    const GCStatement& st = statements[i];
    // Any keyword starting with G ends here and is never taken for a layer definition; only GROUP
    // itself changes what is being read.
    if (!st.Keyword.empty() && st.Keyword[0] == 'G') {
      if (st.Keyword == "GROUP") {
        group = st.Params;
        taking = false;
        if (grouped && group == wanted) {
          State().gencam.currentGroup = group;
          loadedGroups_.push_back(group + ".");
          taking = true;
        }
      }
      continue;
    }
    if (!taking || st.Params.empty()) continue;
    const std::vector<std::string> fields = gfSplitGCParams(st.Params);
    // The key carries the group in front of the statement's first field, in the form that grouped
    // references use.
    const std::string name = gfJoinGCName(group, fields.empty() ? std::string() : fields[0]);
    if (st.Keyword == "LAYERSINGLE") {
      pfAddLayerSingle(group, name, fields);
    } else if (st.Keyword == "LAYERSET") {
      // The call moves i over the LAYER statements that belong to the set. A set without any is
      // reported as a parse error and the walk goes on.
      if (!pfReadGCLayerSet(name, statements, i))
        gsAddParseError("Layers", st.Keyword, st.Params, loaderr::kGenCamParsing);
      if (!fields.empty()) psSetLayerRefKind(fields[0], 1);
    } else if (st.Keyword == "LAYERSWAP") {
      psReadGCLayerSwap(fields, group);
      if (!fields.empty()) psSetLayerRefKind(fields[0], 2);
    }
    // True as soon as one statement with parameters was taken, even one whose keyword is none of
    // the three above.
    result = true;
  }
  return result;
}

bool Layers::pfReadGCLayerSet(const std::string& name, const std::vector<GCStatement>& statements,
                              size_t& position) {
  // position comes in on the LAYERSET and goes out on the last statement used. With LAYERSET at 5
  // and LAYER at 6 and 7 it ends at 7 and the result is true; with no LAYER at 6 it returns to 5
  // and the result is false.
  ++position;
  if (position >= statements.size()) return true;
  auto set = LayerSet(name);
  bool any = false;
  while (position < statements.size() && statements[position].Keyword == "LAYER") {
    set->Layer(statements[position].Params);
    any = true;
    ++position;
  }
  --position;  // on the last LAYER (or back on the LAYERSET), so that the walk goes on after it
  return any;
}

void Layers::psReadGCLayerSwap(const std::vector<std::string>& fields, const std::string& group) {
  // Needs the swap's own name and two layers. Each layer found is linked to the other, so the swap
  // works from either side; pfGetLayerForSide follows the link.
  if (fields.size() < 3) return;
  // A field names a layer by its key, or by its name within the group being read.
  auto find = [&](const std::string& field) {
    if (field.empty()) return std::shared_ptr<Layer>();
    if (auto layer = items_.Item(std::string_view(field))) return layer;
    return items_.Item(std::string_view(gfJoinGCName(group, field)));
  };
  auto first = find(fields[1]), second = find(fields[2]);
  // The partner is named by its key when it exists, so that the swap resolves.
  if (first) first->SetLayerSwap(second ? second->Key() : fields[2]);
  if (second) second->SetLayerSwap(first ? first->Key() : fields[1]);
}

// ---------------------------------------------------------------- defining layers

std::shared_ptr<Layer> Layers::pfAddLayerSingle(const std::string& group, const std::string& key,
                                                const std::vector<std::string>& fields) {
  if (key.empty()) return nullptr;
  // A key already in the stack is redefined in place. made tells the two cases apart, since only a
  // new layer needs an ID, a key, an owner and a place in the stack.
  std::shared_ptr<Layer> layer = items_.Item(std::string_view(key));
  const bool made = !layer;
  if (made) layer = std::make_shared<Layer>();
  // The running count of inner layers is handed to the definition and stored back, so that
  // numbering continues from one definition to the next.
  int32_t inner = pfGetInnerLayerCount();
  layer->psApplyGenCAMLayerDef(fields, inner);
  psSetInnerLayerCount(inner);
  // The search needs the side and type, which are known only once the definition is applied. A hit
  // under another key means that the stack already has a layer in this role.
  const std::string equivalent = pfFindLayerKeyForSide(layer->Surface(), layer->LayerType());
  if (equivalent.empty() || equivalent == key) {
    if (made) {
      // The next ID is one above the highest in use: with 7 as the highest, the new layer gets 8.
      layer->psSetLayerID(static_cast<int16_t>(pfGetMaxLayerID() + 1));
      layer->psSetLayerKey(key);
      layer->psSetLayerCircuitBoard(owner_);
      if (!psInsertLayerInStack(layer, key)) return nullptr;
      // Makes the next psDrawLayers sort the stack before it walks it.
      sorted_ = false;
      // A layer the file options leave out still joins the stack, marked as excluded, so
      // references to it keep resolving.
      layer->psSetExcluded(!RefIncludedByFileOptions(layer->LayerType(), layer->Surface()));
    }
    // Has to follow the insertion, because the compile references are filled by looking the key up
    // in the stack.
    psRegisterLayerRefs(group, layer->LayerType(), layer->Surface(), key, true);
    const std::string now = pfFindLayerKeyForSide(layer->Surface(), layer->LayerType());
    if (!now.empty()) psSetLayerRefKind(now, 0);
    return layer;
  }
  // The role is already taken, so the new key becomes a second name of that layer. A layer object
  // made above is dropped and the caller gets the one in the stack.
  psAddLayerAlias(equivalent, key);
  psSetLayerRefKind(equivalent, 0);
  return made ? items_.Item(std::string_view(equivalent)) : layer;
}

std::shared_ptr<Layer> Layers::LayerSingle(const std::string& layerName, const std::string& surface,
                                           const std::string& layerType) {
  // The name serves both as the key and as the first definition field, and with no group the
  // aliases are registered without a prefix.
  return pfAddLayerSingle(std::string(), layerName, {layerName, surface, layerType});
}

std::shared_ptr<Layer> Layers::pfAddReservedLayer(std::string_view reference) {
  for (const ReservedLayer& r : kReserved) {
    // The name may stand anywhere in the reference and in any case, so a group prefix does not
    // hinder the match.
    if (!platform::ContainsNoCase(reference, r.Name)) continue;
    std::string last;
    const std::string group = gfSplitGCNameLast(reference, last);
    // The whole reference becomes the key, group included, so the same reference is found directly
    // next time, as a key or as an alias of the layer already in that role.
    return pfAddLayerSingle(group, std::string(reference), {r.Name, r.Side, r.Type});
  }
  return nullptr;
}

void Layers::psRegisterLayerRefs(const std::string& group, qviLayerTypes type, qviSides surface,
                                 const std::string& key, bool withAliases) {
  auto& refs = State().gencamLayers;
  // Sets the compile reference and the reserved alias together; without withAliases neither
  // changes, and only the two trace keys below are recorded.
  auto remember = [&](std::shared_ptr<Layer>& ref, const char* alias) {
    if (!withAliases) return;
    ref = items_.Item(std::string_view(key));
    psAddLayerAlias(key, gfJoinGCName(group, alias));
  };
  if (type == T::qvLTTrace && surface == S::qvTop) {
    remember(refs.topTrace, "QX_TOPTRACELAYER");
    topTraceKey_ = key;
  } else if (type == T::qvLTTrace && surface == S::qvBottom) {
    remember(refs.bottomTrace, "QX_BOTTOMTRACELAYER");
    bottomTraceKey_ = key;
  } else if (type == T::qvLTSilkScreen && surface == S::qvTop) {
    remember(refs.topSilkscreen, "QX_TOPLEGENDLAYER");
  } else if (type == T::qvLTSilkScreen && surface == S::qvBottom) {
    remember(refs.bottomSilkscreen, "QX_BOTTOMLEGENDLAYER");
  } else if (type == T::qvLTOutline) {
    // An outline layer gets its alias whatever its surface, and has no compile reference to set.
    psAddLayerAlias(key, gfJoinGCName(group, "QX_OUTLINELAYER"));
  }
}

void Layers::psAddLayerAlias(const std::string& key, const std::string& alias) {
  // Empty names, a key as its own alias and repeated pairs are ignored, so registering a layer
  // again is harmless. One key may have several aliases.
  if (key.empty() || alias.empty() || key == alias) return;
  for (const auto& pair : aliases_)
    if (pair.first == key && pair.second == alias) return;
  // An entry with an empty key at the end of the list is a free place and is filled before the
  // list grows.
  if (!aliases_.empty() && aliases_.back().first.empty())
    aliases_.back() = {key, alias};
  else
    aliases_.emplace_back(key, alias);
}

void Layers::psSetLayerRefKind(const std::string& name, int32_t kind) {
  // A name has one entry and the latest kind wins: 0 for a layer, 1 for a layer set, 2 for a swap.
  for (auto& entry : refKinds_)
    if (entry.first == name) {
      entry.second = kind;
      return;
    }
  refKinds_.emplace_back(name, kind);
}

int32_t Layers::pfGetLayerRefKind(std::string_view name) const {
  for (const auto& entry : refKinds_)
    if (entry.first == name) return entry.second;
  // Sets and swaps are recorded under their bare name, so a reference with a group in front
  // usually misses the list; the set lookup then still gives 1.
  return pfGetLayerSet(name) ? 1 : 0;
}

std::shared_ptr<qsb::LayerSet> Layers::pfGetLayerSet(std::string_view name) const {
  return name.empty() ? nullptr : pfFindLayerSet(name);
}

std::shared_ptr<Layer> Layers::pfGetLayerForSide(std::string_view reference, qviSides side) {
  auto layer = items_.Item(reference);
  if (!layer) {
    // A layer reached through an alias is returned as it is, without looking at its side or its
    // swap.
    for (const auto& [key, alias] : aliases_)
      if (!alias.empty() && alias == reference) return items_.Item(std::string_view(key));
    return nullptr;
  }
  // Only a request for the bottom can lead to another layer. For every other side the named layer
  // is returned even if its surface differs.
  if (layer->Surface() == side || side != S::qvBottom) return layer;
  if (layer->Surface() != S::qvTop) return nullptr;
  if (layer->LayerSwap().empty()) {
    // Only a missing swap is reported. A swap that names no layer, or one that is not on the
    // bottom, gives null without an error.
    gsAddCompileError("Layers", reference, "", loaderr::kNoLayerSwapReference);
    return nullptr;
  }
  auto swap = items_.Item(std::string_view(layer->LayerSwap()));
  return swap && swap->Surface() == S::qvBottom ? swap : nullptr;
}

// ---------------------------------------------------------------- compile layers of a side

// A compile reference that names another board's layer is not used (a CAD reader's LayerSingle
// sets the legend references outside any compile, and only the compile's end clears them): the
// stack finds or makes its own layer instead.
bool Layers::Holds(const std::shared_ptr<Layer>& layer) const {
  // Compares the objects and not just the keys, as two boards can both have a layer with the same
  // key.
  return layer && items_.Item(std::string_view(layer->Key())) == layer;
}

std::shared_ptr<Layer> Layers::pfGetGraphicLayer(qviSides side) {
  auto& refs = State().gencamLayers;
  // A reference to the shared slot, so the layer assigned below is kept for the next call. Any
  // side other than top and bottom uses the slot for all sides.
  std::shared_ptr<Layer>& ref = side == S::qvTop      ? refs.topGraphic
                                : side == S::qvBottom ? refs.bottomGraphic
                                                      : refs.allGraphic;
  if (!Holds(ref)) {
    if (side == S::qvTop)
      ref = Add("TopGraphic", T::qvLTGRAPHIC, "Top");
    else if (side == S::qvBottom)
      ref = Add("BottomGraphic", T::qvLTGRAPHIC, "Bottom");
    else
      ref = Add("AllGraphic", T::qvLTGRAPHIC, "All");
  }
  return ref;
}

std::shared_ptr<Layer> Layers::pfGetComponentLayer(qviSides side, const std::string& name) {
  if (side != S::qvTop && side != S::qvBottom) return nullptr;
  auto& refs = State().gencamLayers;
  std::shared_ptr<Layer>& ref = side == S::qvTop ? refs.topComponent : refs.bottomComponent;
  // The name matters only when the layer is made; while the slot holds a layer of this stack, a
  // call with another name gets that same layer.
  if (!Holds(ref)) ref = Add(name, T::qvLTCOMPONENT, side == S::qvTop ? "Top" : "Bottom");
  return ref;
}

std::shared_ptr<Layer> Layers::pfGetSilkscreenLayer(qviSides side) {
  if (side != S::qvTop && side != S::qvBottom) return nullptr;
  auto& refs = State().gencamLayers;
  // psRegisterLayerRefs fills these two slots as well, so a legend layer defined earlier in the
  // compile is used without a search.
  std::shared_ptr<Layer>& ref = side == S::qvTop ? refs.topSilkscreen : refs.bottomSilkscreen;
  if (!Holds(ref)) ref = pfGetLayerBySide(side, T::qvLTSilkScreen);
  return ref;
}

}  // namespace qsb
