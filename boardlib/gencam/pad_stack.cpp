// A pad stack definition: its public members, the parsers of its statements and its
// classification into top and bottom descriptions.
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/pad_labels.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {
using Strings = std::vector<std::string>;

// A field list that ends before index i means no rotation, so callers may pass lists without the
// optional last field.
float Rotation(const Strings& f, size_t i) { return i < f.size() ? gfConvGCStrToSng(f[i]) : 0.0f; }

// The point number and rotation of a position text, as a parameter list gets them.
void PositionParams(std::string_view position, std::string& point, std::string& rotation) {
  const Strings f = gfSplitGCParams(gfGetGCPointRefRot(position));
  point = f[0];
  // A position without a rotation gives an empty string. The callers test for that and leave the
  // field off, so the parser falls back to 0 degrees.
  rotation = f.size() > 1 ? f[1] : std::string();
}

// One narrow dimension is enough: 0.010 by 0.050 is small, 0.020 by 0.050 is not. A dimension of 0
// means unmeasured and does not count as small.
bool SmallPad(float w, float h) { return (w > 0.0f && w < 0.015f) || (h > 0.0f && h < 0.015f); }
}  // namespace

PadStack::PadStack() = default;
PadStack::~PadStack() = default;

std::string PadStack::PadStackType() const {
  switch (kind_) {
    case padstack::kPadDef: return "PADDEF";
    case padstack::kPadStack: return "PADSTACK";
    default: return "HOLEDEF";
  }
}

// The slots of refs_ change meaning with the kind: slot 0 holds the layers reference of a PADDEF
// but the primitive of a HOLEDEF. The kind test keeps this setter from overwriting a hole's
// primitive.
void PadStack::SetLayersRef(std::string value) {
  if (kind_ == padstack::kPadDef) refs_[0] = std::move(value);
}

// Slot 1 is the pad primitive of a PADDEF and the barrel reference of a HOLEDEF, hence the same
// kind test as in SetLayersRef.
void PadStack::SetPadPrimitiveRef(std::string value) {
  if (kind_ == padstack::kPadDef) refs_[1] = std::move(value);
}

int16_t PadStack::Pad(std::string_view layersRef, std::string_view padPrimitiveRef,
                      std::string_view lineDescRef, std::string_view paintDescRef,
                      std::string_view profileDescRef, std::string_view colorRef, std::string_view position) {
  if (kind_ != padstack::kPadStack) return 0;
  std::string point, rotation;
  PositionParams(position, point, rotation);
  // The list copies the field order of a PAD statement, so pfParsePad serves both this call and
  // the file reader: six references at 0 to 5, the point at 6 and an optional rotation at 7.
  Strings f{std::string(layersRef),
            std::string(padPrimitiveRef),
            std::string(lineDescRef),
            std::string(paintDescRef),
            std::string(profileDescRef),
            std::string(colorRef),
            point};
  if (!rotation.empty()) f.push_back(rotation);
  pfParsePad(f);
  return 0;
}

int16_t PadStack::HoleRef(std::string_view holeRefName, std::string_view position) {
  if (kind_ != padstack::kPadStack) return 0;
  std::string point, rotation;
  PositionParams(position, point, rotation);
  // Name, point and optional rotation stand at 0, 1 and 2, the layout ParseStackRef expects when
  // its pointAt is 1.
  Strings f{std::string(holeRefName), point};
  if (!rotation.empty()) f.push_back(rotation);
  pfParseHoleRef(f);
  return 0;
}

int16_t PadStack::PadRef(std::string_view padRef, std::string_view position) {
  if (kind_ != padstack::kPadStack) return 0;
  std::string point, rotation;
  PositionParams(position, point, rotation);
  Strings f{std::string(padRef), point};
  if (!rotation.empty()) f.push_back(rotation);
  pfParsePadRef(f);
  return 0;
}

int16_t PadStack::PadDef(std::string_view layersRef, std::string_view padPrimitiveRef,
                         std::string_view lineDescRef, std::string_view paintDescRef,
                         std::string_view profileDescRef, std::string_view colorRef) {
  // Turns the object into a PADDEF whatever kind it had before, and replaces all six references
  // together so that none is left over from the earlier kind.
  kind_ = padstack::kPadDef;
  refs_ = {std::string(layersRef),    std::string(padPrimitiveRef), std::string(lineDescRef),
           std::string(paintDescRef), std::string(profileDescRef),  std::string(colorRef)};
  return 0;
}

// ---------------------------------------------------------------- parsers

bool PadStack::pfParseHoleDef(const Strings& f) {
  kind_ = padstack::kHoleDef;
  // Without a third field there is no primitive for the hole. The hole type is still kept if it
  // was given, and false tells the caller that the statement failed.
  if (f.size() < 3) {
    if (f.size() > 1) holeType_ = gfGetGCHoleType(f[1]);
    return false;
  }
  holeType_ = gfGetGCHoleType(f[1]);
  refs_[0] = f[2];
  // Field i goes to slot i - 2, so fields 3, 4 and 5 fill the barrel, profile and layers slots. A
  // statement that ends early is accepted at the point where it ends: with five fields, slots 1
  // and 2 are filled and the function returns at i = 5, before the through-hole members below are
  // set.
  for (size_t i = 3; i <= 5; ++i) {
    if (i >= f.size()) return true;
    refs_[i - 2] = f[i];
  }
  if (f.size() > 6) refs_[4] = f[6];
  throughHole_ = true;
  pinTechnology_ = 1;
  return true;
}

bool PadStack::pfParsePadDef(const Strings& f) {
  kind_ = padstack::kPadDef;
  // Read in order, so a statement cut short keeps the references read before the gap.
  for (size_t i = 1; i <= 6 && i < f.size(); ++i) refs_[i - 1] = f[i];
  // Field 2, the pad primitive, is the last one required; the line, paint, profile and colour
  // references may be missing.
  return f.size() >= 3;
}

// Index 0 of entries_ is a placeholder, so own entries run from 1 to entryCount_. With two own
// entries and two mirrored copies, a new entry lands at index 3 and the copies move to 4 and 5.
// The returned reference is good until the next insertion.
PadStackEntry& PadStack::NewEntry(int32_t kind, int32_t workIndex) {
  PadStackEntry entry;
  entry.Kind = kind;
  entry.WorkIndex = workIndex;
  // Own entries stay ahead of the opposite-side copies made for mirrored placements.
  const auto at = entries_.begin() + 1 + entryCount_;
  ++entryCount_;
  return *entries_.insert(at, std::move(entry));
}

// The text of a pad lives in a table shared by the whole library state, and the entry holds just
// its index there. Record 0 is a dummy, which lets the other methods treat a WorkIndex below 1 as
// no record.
bool PadStack::pfParsePad(const Strings& f) {
  auto& table = State().gencam.padStackPads;
  if (table.empty()) table.emplace_back();
  table.emplace_back();
  const auto index = static_cast<int32_t>(table.size()) - 1;
  NewEntry(padstack::kPadEntry, index);
  GCPadRecord& r = table.back();
  std::string* fields[] = {&r.LayersRef,    &r.PadPrimitiveRef, &r.LineDescRef,
                           &r.PaintDescRef, &r.ProfileDescRef,  &r.ColorRef};
  for (size_t i = 0; i < 6 && i < f.size(); ++i) *fields[i] = f[i];
  // The entry and its references are already stored here, so a pad with an unreadable point is
  // reported as an error by pfParsePadStack but stays in the stack.
  if (f.size() < 7 || !gfParseGCPointIndex(f[6], r.Point)) return false;
  r.Rotation = Rotation(f, 7);
  return true;
}

namespace {
// Shared by three statements. pointAt is the index of the point field: 1 for pad and hole
// references, 3 for artwork references, which carry two more references in between. index is set
// before the first possible failure, so the caller can link its entry to the record even when the
// result is false.
bool ParseStackRef(std::vector<GCStackRefRecord>& table, const Strings& f, size_t pointAt, int32_t& index) {
  if (table.empty()) table.emplace_back();
  table.emplace_back();
  index = static_cast<int32_t>(table.size()) - 1;
  GCStackRefRecord& r = table.back();
  if (!f.empty()) r.Name = f[0];
  if (pointAt == 3) {
    if (f.size() > 1) r.Ref2 = f[1];
    if (f.size() > 2) r.Ref3 = f[2];
  }
  if (f.size() <= pointAt || !gfParseGCPointIndex(f[pointAt], r.Point)) return false;
  r.Rotation = Rotation(f, pointAt + 1);
  return true;
}
}  // namespace

bool PadStack::pfParsePadRef(const Strings& f) {
  int32_t index = 0;
  const bool ok = ParseStackRef(State().gencam.padStackPadRefs, f, 1, index);
  NewEntry(padstack::kPadRefEntry, index);
  return ok;
}

// psClassifyPadStack and PlacePinPadStack have no branch for artwork entries, so these add nothing
// to the descriptions or to a pin's pads.
bool PadStack::pfParseArtworkRef(const Strings& f) {
  int32_t index = 0;
  const bool ok = ParseStackRef(State().gencam.padStackArtworkRefs, f, 3, index);
  NewEntry(padstack::kArtworkRefEntry, index);
  return ok;
}

bool PadStack::pfParseHoleRef(const Strings& f) {
  int32_t index = 0;
  const bool ok = ParseStackRef(State().gencam.padStackHoleRefs, f, 1, index);
  NewEntry(padstack::kHoleRefEntry, index);
  // A failed reference keeps its entry but does not make the stack a through-hole one.
  if (!ok) return false;
  throughHole_ = true;
  pinTechnology_ = 1;
  return true;
}

// index enters as the position of the PADSTACK statement and leaves as that of the last statement
// consumed. With PADSTACK at 10, PAD at 11, HOLEREF at 12 and a foreign keyword at 13, it ends at
// 12 and leaves 13 to the caller.
bool PadStack::pfParsePadStack(const std::vector<GCStatement>& statements, int32_t& index) {
  kind_ = padstack::kPadStack;
  while (static_cast<size_t>(index) + 1 < statements.size()) {
    const GCStatement& s = statements[static_cast<size_t>(index) + 1];
    bool ok = false;
    const Strings f = gfSplitGCParams(s.Params);
    if (s.Keyword == "PAD")
      ok = pfParsePad(f);
    else if (s.Keyword == "PADREF")
      ok = pfParsePadRef(f);
    else if (s.Keyword == "ARTWORKREF")
      ok = pfParseArtworkRef(f);
    else if (s.Keyword == "HOLEREF")
      ok = pfParseHoleRef(f);
    else
      break;
    // Steps on before the result is tested, so a statement that fails to parse is reported once
    // and passed over, and the loop goes on with the next.
    ++index;
    if (!ok) gsAddParseError("PadStack", s.Keyword, s.Params, loaderr::kGenCamParsing);
  }
  return true;
}

// ---------------------------------------------------------------- fields

void PadStack::psSetHoleDef(std::string primitiveRef, std::string barrelRef, std::string profileRef,
                            std::string layersRef, std::string displayGraphics, qviGCHoleType holeType) {
  kind_ = padstack::kHoleDef;
  // The slot order must match pfParseHoleDef, since psClassifyPadStack reads the hole's primitive
  // from slot 0 and its layers from slot 3.
  refs_[0] = std::move(primitiveRef);
  refs_[1] = std::move(barrelRef);
  refs_[2] = std::move(profileRef);
  refs_[3] = std::move(layersRef);
  refs_[4] = std::move(displayGraphics);
  holeType_ = holeType;
  throughHole_ = true;
  pinTechnology_ = 1;
}

void PadStack::psGetHoleDef(std::string& primitiveRef, std::string& barrelRef, std::string& profileRef,
                            std::string& layersRef, std::string& displayGraphics,
                            qviGCHoleType& holeType) const {
  primitiveRef = refs_[0];
  barrelRef = refs_[1];
  profileRef = refs_[2];
  layersRef = refs_[3];
  displayGraphics = refs_[4];
  holeType = holeType_;
}

bool PadStack::pfGetDrillSide(int32_t side) const {
  if (side == 1) return drilledTop_;
  if (side == 2) return drilledBottom_;
  return false;
}

// psClassifyPadStack compares its text with "NoDrill" to choose between a pad and a drill
// description, so the two places must use the same word.
std::string PadStack::pfGetDrillText() const {
  return drillDiameter_ == 0.0f ? std::string("NoDrill") : gfGetViaLabel(drillDiameter_);
}

void PadStack::psGetPrimitiveSize(const Primitive* primitive, float& width, float& height) {
  // Without a primitive the caller's width and height stay as they were, which for a size not yet
  // measured is 0.
  if (!primitive) return;
  float minX = 1000000.0f, minY = 1000000.0f, maxX = -1000000.0f, maxY = -1000000.0f;
  primitive->psGetPrimitiveBounds(minX, minY, maxX, maxY);
  // A primitive without extent has no size (not the distance between the start values).
  width = maxX >= minX ? maxX - minX : 0.0f;
  height = maxY >= minY ? maxY - minY : 0.0f;
}

// Drops what was derived from one board so the stack can be classified and placed again. The
// parsed references, the entries with their work indexes and the measured pad sizes stay.
void PadStack::psResetBoardState() {
  side_ = 0;
  classified_ = false;
  entryLayersResolved_ = false;
  drillText_.clear();
  topMask_.clear();
  bottomMask_.clear();
  topPaste_ = bottomPaste_ = false;
  topDescription_.clear();
  bottomDescription_.clear();
  drilledTop_ = drilledBottom_ = false;
  // A pad stack's drill comes from its hole references, taken again with their drilled sides.
  if (kind_ == padstack::kPadStack) drillDiameter_ = 0.0f;
  topPadW_ = topPadH_ = bottomPadW_ = bottomPadH_ = 0;
  routed_ = false;
  // Mirrored copies stand behind the own entries, so cutting the vector to the placeholder plus
  // entryCount_ removes exactly them.
  if (mirroredEntriesBuilt_) entries_.resize(static_cast<size_t>(entryCount_) + 1);
  mirroredEntriesBuilt_ = false;
  for (size_t i = 1; i < entries_.size(); ++i) {
    PadStackEntry& e = entries_[i];
    e.Surface = e.LayerType = 0;
    e.LayerName.clear();
    e.Records.clear();
    e.TopAccess.clear();
    e.BottomAccess.clear();
    e.Names.clear();
    e.Instances.clear();
    e.PendingCount = 0;
    e.LastApertureIndex = -1;
  }
}

// ---------------------------------------------------------------- classification

void PadStack::ClassifyPadLayers(Layers& layers, std::string_view layersRef, float w, float h) {
  // A pad with no extent in one direction cannot cover or open anything, so the positions, mask
  // and paste results are left untouched.
  if (w == 0.0f || h == 0.0f) return;
  layers.psSetTracePadPositions(layersRef, w, h, topPadW_, topPadH_, bottomPadW_, bottomPadH_);
  layers.psSetSolderMaskRelief(layersRef, w, h, topMask_, bottomMask_);
  layers.psSetPasteMaskSides(layersRef, w, h, topPaste_, bottomPaste_);
}

// With keepOwnType set, a hole type this stack already has wins and the other's fills in for
// qvHTNone; otherwise the type is replaced. Diameter, text and drilled sides are taken over in
// both cases.
void PadStack::TakeHoleFrom(const PadStack& hole, bool keepOwnType) {
  drillDiameter_ = hole.drillDiameter_;
  drillText_ = hole.drillText_;
  if (!keepOwnType || holeType_ == qviGCHoleType::qvHTNone) holeType_ = hole.holeType_;
  drilledTop_ = hole.drilledTop_;
  drilledBottom_ = hole.drilledBottom_;
}

void PadStack::EnsureClassified(CircuitBoard* board, Layers& layers, Primitives& primitives,
                                PadStacks& padStacks) {
  // Classification runs once per board; psResetBoardState clears the flag.
  if (classified_) return;
  psClassifyPadStack(board, layers, primitives, padStacks);
  classified_ = true;
}

void PadStack::psClassifyPadStack(CircuitBoard* board, Layers& layers, Primitives& primitives,
                                  PadStacks& padStacks) {
  // Definitions can refer to each other, so the flag marks a stack whose classification is under
  // way and ends a circular chain of references.
  if (visiting_) return;
  visiting_ = true;
  // The default texts go in before any pad is looked at, because ClassifyPadLayers hands these
  // same strings to the mask relief search.
  if (layers.pfSideHasSolderMask(1)) topMask_ = "Masked";
  if (layers.pfSideHasSolderMask(2)) bottomMask_ = "Masked";
  const auto& ws = State().gencam;
  switch (kind_) {
    case padstack::kPadStack:
      for (int32_t i = 1; i <= entryCount_; ++i) {
        PadStackEntry& e = entries_[static_cast<size_t>(i)];
        if (e.Kind == padstack::kHoleRefEntry || e.Kind == padstack::kPadRefEntry) {
          const auto& table = e.Kind == padstack::kHoleRefEntry ? ws.padStackHoleRefs : ws.padStackPadRefs;
          if (e.WorkIndex < 1 || static_cast<size_t>(e.WorkIndex) >= table.size()) continue;
          auto def = padStacks.Item(table[static_cast<size_t>(e.WorkIndex)].Name);
          if (!def || def->visiting_) continue;  // a loop back to a stack being classified
          def->psClassifyPadStack(board, layers, primitives, padStacks);
          if (e.Kind == padstack::kHoleRefEntry) {
            // The first hole with a diameter wins: for holes of 0, 0.035 and 0.020, the first
            // leaves the diameter at 0, the second sets 0.035 and the third is ignored.
            if (drillDiameter_ == 0.0f) TakeHoleFrom(*def, true);
          } else {
            e.PadWidth = def->padWidth_;
            e.PadHeight = def->padHeight_;
          }
        } else if (e.Kind == padstack::kPadEntry) {
          if (e.WorkIndex < 1 || static_cast<size_t>(e.WorkIndex) >= ws.padStackPads.size()) continue;
          const GCPadRecord& r = ws.padStackPads[static_cast<size_t>(e.WorkIndex)];
          if (e.PadWidth == 0.0f)
            psGetPrimitiveSize(primitives.Item(std::string_view(r.PadPrimitiveRef)).get(), e.PadWidth,
                               e.PadHeight);
          ClassifyPadLayers(layers, r.LayersRef, e.PadWidth, e.PadHeight);
        }
      }
      break;
    case padstack::kHoleDef: {
      auto hole = primitives.Item(std::string_view(refs_[0]));
      if (hole && drillDiameter_ == 0.0f) {
        float w = 0, h = 0;
        psGetPrimitiveSize(hole.get(), w, h);
        // The width alone counts as the diameter, so a primitive of 0.035 by 0.060 gives 0.035.
        drillDiameter_ = w;
      }
      // No layers reference means the same as "ALL" in any letter case: the hole goes right
      // through. For other references the layer stack decides which outer sides are reached.
      if (refs_[3].empty() || platform::EqualsNoCase(refs_[3], "ALL"))
        drilledTop_ = drilledBottom_ = true;
      else
        layers.fsGetTopBottomDrillFromLayersRef(refs_[3], drilledTop_, drilledBottom_);
      break;
    }
    case padstack::kPadDef: {
      if (!refs_[1].empty() && padWidth_ == 0.0f)
        if (auto pad = primitives.Item(std::string_view(refs_[1])))
          psGetPrimitiveSize(pad.get(), padWidth_, padHeight_);
      ClassifyPadLayers(layers, refs_[0], padWidth_, padHeight_);
      break;
    }
    default: break;
  }
  // Has to follow the switch, which finds the diameter. It also replaces the text TakeHoleFrom
  // copied.
  drillText_ = pfGetDrillText();
  if (drilledTop_ && drilledBottom_) {
    topDescription_ = bottomDescription_ = drillText_ == "NoDrill" ? std::string("Pad") : drillText_;
  } else {
    // A side the drill does not reach is described as a plain pad, even if the other side is a
    // blind hole.
    topDescription_ = drilledTop_ ? "Blind " + drillText_ : std::string("Pad");
    bottomDescription_ = drilledBottom_ ? "Blind " + drillText_ : std::string("Pad");
  }
  auto finish = [](std::string& desc, const std::string& mask, bool paste, float w, float h) {
    if (!mask.empty()) desc += ", " + mask;
    if (paste && SmallPad(w, h) && !platform::ContainsNoCase(mask, "Masked") &&
        (platform::ContainsNoCase(desc, "Pad") ||
         (platform::ContainsNoCase(desc, "Via") && platform::ContainsNoCase(desc, "Blind"))))
      desc += ", Bead";
  };
  finish(topDescription_, topMask_, topPaste_, topPadW_, topPadH_);
  finish(bottomDescription_, bottomMask_, bottomPaste_, bottomPadW_, bottomPadH_);
  // Each case leaves the switch by break and not by return, so the flag is cleared on every path
  // that set it.
  visiting_ = false;
}

}  // namespace qsb
