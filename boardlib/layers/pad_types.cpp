// Pad kind labels: what a pad is, worked out from the mask and paste layers of its side, the
// conductor layer of the other side, the board's drill tables and the parts and their pins.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/pad_labels.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

// Bit in a pad's Status that UnpinnedPadLabel sets when a visible part lies over a large through
// hole and clears when no part is there; a hidden part leaves it as it was.
constexpr int32_t kUnderPartBit = 128;

// A size as the seven-digit decimal text of the single reads back, so 0.01 counts as exactly 0.01.
double AsText(float v) {
  // Widening 0.01f straight to double gives about 0.0099999998, which BeadSuffix's test W < 0.01
  // would turn away; by way of the text "0.01" it passes.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return std::strtod(buf, nullptr);
}

// Read from shared state, so it stands for the drill point found last: the callers here use it
// after a FindDrillPoint that answered 1 or more.
float FoundDrillDiameter() { return LayersState().foundDrill.Diameter; }

std::string PartPin(const Part& part, const std::string& pin) { return part.Name() + "-" + pin; }

void AppendPartPin(std::string& out, const Part& part, const std::string& pin) {
  out.append(part.Name()).append(1, '-').append(pin);
}

// Sets text to head followed by name, keeping the text's room (no new string per pad).
void SetHeadAndName(std::string& text, std::string_view head, const std::string& name) {
  text.assign(head).append(name);
}

}  // namespace

// The layers around an outer conductor layer and the labelling rules that use them.
struct PadLabeller {
  // Held by reference, so a labeller must not outlive its layer; both users make one as a local
  // inside a method of that layer.
  Layer& layer;
  // Any of the three may be null, and all are without a board, so each use tests its pointer
  // first.
  std::shared_ptr<Layer> solderMask, pasteMask, opposite;
  // Room reused from pad to pad: the mask words of the label being built, the pads found.
  std::string suffix_;
  std::vector<int32_t> found_;

  explicit PadLabeller(Layer& l) : layer(l) {
    CircuitBoard* board = layer.board_;
    if (!board) return;
    // A layer that is not on the top takes the top as its other side, which is meaningful for
    // outer layers only. PadType makes a labeller for other layers too, but there uses just
    // ShapeSize.
    const qviSides other = layer.surface_ == qviSides::qvTop ? qviSides::qvBottom : qviSides::qvTop;
    solderMask = board->Layers()->pfGetLayerBySide(layer.surface_, qviLayerTypes::qvLTSolderMask);
    pasteMask = board->Layers()->pfGetLayerBySide(layer.surface_, qviLayerTypes::qvLTPasteMask);
    opposite = board->Layers()->pfGetLayerBySide(other, qviLayerTypes::qvLTTrace);
  }

  Parts* PartsOf() const { return layer.board_ ? layer.board_->Parts().get() : nullptr; }

  void ShapeSize(int32_t code, float& w, float& h) const {
    w = h = 0;
    // Codes outside 8192 to 268435454 are not looked up and leave the size at 0 by 0, as does a
    // layer without a board.
    if (!layer.board_ || code < 8192 || code > 268435454) return;
    BoardShapeParams params;
    layer.board_->pfGetBoardShapeParams(code, params);
    w = params.Width;
    h = params.Height;
  }

  // The label parts below are added to the end of out.
  void ThroughHolePinLabel(Part* part, const std::string& pin, std::string& suffix, std::string& out) const {
    // Without a visible part the pad is told as a plain via and suffix keeps its mask words, which
    // BuildPadLabel adds later; a pin's label empties suffix.
    if (!part || !part->Visible()) {
      gsAppendViaLabel(out, FoundDrillDiameter());
      return;
    }
    suffix.clear();
    // The pad on the part's own side is the pin and any other is the leg, so a part on both sides
    // gives a leg on either outer layer.
    out.append(part->Side() == layer.surface_ ? "TH Pin: " : "TH Leg: ");
    AppendPartPin(out, *part, pin);
  }

  void SurfacePinLabel(Part* part, const std::string& pin, std::string& suffix, float w, float h,
                       std::string& out) const {
    if (!part || !part->Visible()) {
      out.append("Pad");
      return;
    }
    suffix.clear();
    // A part on one side is an edge connector by its package's type, a part on both sides by
    // the size of its pads.
    bool finger;
    if (part->Side() == qviSides::qvBoth) {
      // One side over the limit is enough: 0.1 by 0.05 is a finger, while 0.08 by 0.08 is still an
      // SM pin.
      finger = w > 0.08f || h > 0.08f;
    } else {
      const auto package = part->Package();
      finger = package && package->PackageType() == "Edge Connector";
    }
    out.append(finger ? "Finger: " : "SM Pin: ");
    AppendPartPin(out, *part, pin);
  }

  // Labels a pad that has both a pin and a drill point. A part with two or more pins ends in a
  // through-hole or surface pin label; otherwise a span other than 1 gives a blind via, a CONN
  // device a through-hole label, and the rest a plain via.
  void DrilledPinLabel(const Drill& drill, int32_t span, int32_t n, Part* part, const std::string& pin, float x,
                       float y, float w, float h, std::string& suffix, std::string& out) {
    const float d = FoundDrillDiameter();
    if (part && part->PinCount() > 1) {
      // A through-hole pin needs a hole of at least 0.012, a span of 1, the hole's centre within
      // 0.0001 of the pin on both axes and exactly 1 from FindClosestPads. A 0.010 hole at the pin
      // fails the first test and leaves a surface pin.
      if (d >= 0.012f && span == 1 && std::fabs(x - drill.DrillX(n)) < 0.0001f &&
          std::fabs(y - drill.DrillY(n)) < 0.0001f && layer.FindClosestPads(x, y, 0.0001f, found_) == 1)
        return ThroughHolePinLabel(part, pin, suffix, out);
      return SurfacePinLabel(part, pin, suffix, w, h, out);
    }
    if (span != 1) {
      out.append("Blind ");
      gsAppendViaLabel(out, d);
      return;
    }
    if (part && part->Device() && part->Device()->DeviceType() == "CONN")
      return ThroughHolePinLabel(part, pin, suffix, out);
    gsAppendViaLabel(out, d);
  }

  // Labels a pad on which no pin was found, from the first usable drill point at x, y. It also
  // changes state: layer.drillPointIndex_, from which PadType makes a name, and the under-part bit
  // of the pad's Status. It may empty suffix, so the caller must add suffix afterwards.
  std::string UnpinnedPadLabel(int32_t index, float x, float y, std::string& suffix) {
    CircuitBoard* board = layer.board_;
    if (!board) return "Pad";
    std::string result = "Pad";
    bool large = false;
    for (const auto& drill : *board->DrillCollection()) {
      const int32_t span = drill->pfGetDrillSpan();
      const qviGCHoleType type = drill->HoleType();
      // Span 2 counts when the holes are electrical and reach this layer, span 1 when they are
      // electrical or mechanical; tables with other spans are passed over.
      if (span == 2) {
        if (type != qviGCHoleType::qvHTElectrical ||
            !drill->pfDrillReachesLayer(layer.stackOrder_, layer.key_))
          continue;
      } else if (span == 1) {
        if (type != qviGCHoleType::qvHTMechanical && type != qviGCHoleType::qvHTElectrical) continue;
      } else {
        continue;
      }
      // Stored before it is tested, so after a miss in the last table searched the member is below
      // 1 and PadType gives the pad no via name.
      layer.drillPointIndex_ = drill->FindDrillPoint(x, y);
      if (layer.drillPointIndex_ < 1) continue;
      const float d = FoundDrillDiameter();
      if (span == 2) {
        result = "Blind " + gfGetViaLabel(d);
      } else {
        large = d >= 0.01f;
        result = gfGetViaLabel(d);
      }
      break;
    }
    if (!large) return result;

    // A large through hole: the leg of a pin placed on the other side, or a via under a part.
    Parts& parts = *board->Parts();
    const qviSides other = layer.surface_ == qviSides::qvTop ? qviSides::qvBottom : qviSides::qvTop;
    std::string pinName;
    int32_t pinIndex = 0;
    // The search is made on the other side, since a pin placed there would have its leg on this
    // pad.
    auto p = parts.pfGetPartByPinLocation(x, y, static_cast<int32_t>(other), pinName, pinIndex);
    int32_t& status = layer.pads_[static_cast<size_t>(index)].Status;
    if (!p) {
      auto q = parts.Find(x, y, layer.surface_, 0.001f);
      if (!q) {
        status &= ~kUnderPartBit;
        return result;
      }
      if (!q->Visible()) return result;
      status |= kUnderPartBit;
      return result + ", Under " + q->Name();
    }
    if (p->PinCount() < 2 || !opposite) return result;
    const int32_t n = p->LookUpPin(pinName);
    // Put as a negated test so that a coordinate that is not a number also keeps the via label.
    // The reach here, 0.00001, is ten times tighter than that of the pad search below.
    if (!(std::fabs(x - p->PinX(n)) < 0.00001f && std::fabs(y - p->PinY(n)) < 0.00001f)) return result;
    std::vector<int32_t> found;
    if (opposite->FindClosestPads(x, y, 0.0001f, found) != 1) return result;
    if (!p->Visible()) return gfGetViaLabel(FoundDrillDiameter());
    suffix.clear();
    return "TH Leg: " + PartPin(*p, pinName);
  }

  // The words already in the label choose the rule: "Pad" is judged by both sides of the pad,
  // "Via" together with "Blind" by width, place and relief, and other labels get no bead word. The
  // kind and mask words must therefore be in the label before the call.
  const char* BeadSuffix(const std::string& label, float x, float y, float w, float h, float reliefWidth,
                         bool hasPart) const {
    // Without a paste mask no pad is a bead: the sizes are not worked out.
    if (platform::ContainsNoCase(label, "Pad")) {
      if (!pasteMask) return "";
      const double W = AsText(w), H = AsText(h);
      // The pad may lie either way round: 0.01 by 0.02 and 0.02 by 0.01 both pass, 0.02 by 0.02
      // does not. The paste mask is searched last, so only for pads of bead size.
      if (((W <= 0.0105 && H <= 0.025) || (H <= 0.0105 && W <= 0.025)) && pasteMask->FindPad(x, y) >= 1)
        return ", Bead";
      return "";
    }
    if (platform::ContainsNoCase(label, "Via") && platform::ContainsNoCase(label, "Blind")) {
      if (!pasteMask || hasPart) return "";
      const double W = AsText(w);
      if (W < 0.01 || W > 0.021) return "";
      const int32_t k = pasteMask->FindPad(x, y);
      if (k < 1) return "";
      // A via 0.02 wide in a relief 0.028 wide passes, being 0.008 apart. Without a solder mask
      // the relief width is 0 while W is at least 0.01, so the last test fails and the via is no
      // bead.
      if (std::fabs(x - pasteMask->PadX(k)) <= 0.0005f && std::fabs(y - pasteMask->PadY(k)) <= 0.0005f &&
          std::fabs(W - AsText(reliefWidth)) <= 0.009)
        return ", Bead";
    }
    return "";
  }

  // The pad's label, built in label (its room kept from pad to pad): the kind of the pad, then the
  // relief or mask word of the solder mask, then the bead word.
  void BuildPadLabel(int32_t index, float w, float h, float x, float y, Part* part, const std::string& pin,
                     int32_t pinIndex, std::string& label) {
    std::string& suffix = suffix_;
    suffix.clear();
    label.clear();
    float reliefWidth = 0;
    if (solderMask) {
      if (solderMask->FindPad(x, y) >= 1) {
        // The hit record is shared by the look-ups, so the width is copied out here, before the
        // paste mask is searched for the bead word.
        const HitRecord& hit = LayersState().hit;
        reliefWidth = 2 * hit.HalfWidth;
        suffix.append(", ");
        gsAppendReliefLabel(suffix, 2 * hit.HalfWidth, 2 * hit.HalfHeight);
      } else {
        suffix.append(", Masked");
      }
    }
    if (pinIndex < 1) {
      label.append(UnpinnedPadLabel(index, x, y, suffix));
    } else {
      bool drilled = false;
      if (layer.board_) {
        // The first table with a point at the pad decides, whatever its hole type or span; the
        // filters of UnpinnedPadLabel do not apply to a pad with a pin.
        for (const auto& drill : *layer.board_->DrillCollection()) {
          const int32_t n = drill->FindDrillPoint(x, y);
          if (n < 1) continue;
          DrilledPinLabel(*drill, drill->pfGetDrillSpan(), n, part, pin, x, y, w, h, suffix, label);
          drilled = true;
          break;
        }
      }
      if (!drilled) {
        if (part && part->PinCount() > 1)
          SurfacePinLabel(part, pin, suffix, w, h, label);
        else
          label.append("Pad");
      }
    }
    // Added only now because the label helpers above may have emptied it: a visible part's pin
    // label ends without relief or mask words.
    label.append(suffix);
    // A pad still marked as masked gets no bead word. A height of 0 is taken as equal to the
    // width, so the bead test sees a square.
    if (!platform::ContainsNoCase(suffix, "Masked"))
      label.append(BeadSuffix(label, x, y, w, h == 0 ? w : h, reliefWidth, part != nullptr));
  }

  // A one-pin part standing for a test point: by its name, else by the kind of its pad.
  static bool IsTestPointPart(Part* part, qviPadType kind) {
    if (!part || part->PinCount() != 1 || part->PartType() == "CONN") return false;
    const std::string& name = part->Name();
    // The name patterns compare with regard to case.
    auto begins = [&](std::string_view head) { return name.compare(0, head.size(), head) == 0; };
    // The order of the tests matters: "tp7" counts whatever its pad is, "MH2" never does, and
    // "test1", failing the exact "Test", is left to the kind of its pad.
    if (platform::StartsWithNoCase(name, "TP") || begins("Test")) return true;
    if (begins("no_ref") || begins("MH")) return false;
    switch (kind) {
      case qviPadType::qvPTPad:
      case qviPadType::qvPTVia:
      case qviPadType::qvPTBlindVia:
      case qviPadType::qvPTBead:
      case qviPadType::qvPTBeadVia:
      case qviPadType::qvPTBeadPad: return true;
      default: return false;
    }
  }

  // Test points get the preferred access while the compiler is asked to set it for one-pin parts.
  static void ApplyTestPointRule(PadEntry& e, Part* part, int32_t netID) {
    // QVPadType must be set before the call, as it decides for parts whose name does not. An
    // access other than 0 is left as it is, and a pad without a net gets none from here.
    if (!IsTestPointPart(part, static_cast<qviPadType>(e.QVPadType))) return;
    const int32_t defaults = LayersState().compilerSetPadAccess;
    if ((defaults & static_cast<int32_t>(qviCompilerPadAccessDefaults::qvCPASet1PinParts)) == 0 ||
        netID < 1 || e.Access != 0)
      return;
    // Pad and part are kept in step; pin 1 is the part's only pin, since IsTestPointPart asks for
    // a count of 1.
    e.Access = static_cast<int32_t>(qviAccessType::qvATPreferred);
    part->SetPinAccess(1, qviAccessType::qvATPreferred);
  }
};

// Works the label out on first use and stores it in the pad table, so later calls return the
// stored text and skip the access and name rules. ClearPadType empties the label and so makes the
// next call build it afresh.
std::string Layer::PadType(int32_t index) {
  const LineRecord* flash = FlashOf(index);
  if (!PadOk(index) || !flash || flash->Pen > 0x0FFFFFFF) return "";
  if (!pads_[static_cast<size_t>(index)].Label.empty()) return pads_[static_cast<size_t>(index)].Label;

  // Reset so that a point found for an earlier pad cannot give this one its name at the end; of
  // the code below, UnpinnedPadLabel sets it.
  drillPointIndex_ = 0;
  float x = flash->X, y = flash->Y;
  const int32_t netID = flash->NetID;
  PadLabeller labeller(*this);
  float w = 0, h = 0;
  labeller.ShapeSize(pads_[static_cast<size_t>(index)].ShapeCode, w, h);
  const bool outer = surface_ == qviSides::qvTop || surface_ == qviSides::qvBottom;
  // Mask, inner and other layers are labelled by size alone; pins, drills and parts matter only
  // for an outer trace layer.
  if (layerType_ == qviLayerTypes::qvLTSolderMask) {
    pads_[static_cast<size_t>(index)].Label = gfGetReliefLabel(w, h);
  } else if (layerType_ == qviLayerTypes::qvLTPasteMask) {
    pads_[static_cast<size_t>(index)].Label = "Paste Mask: " + gfGetSizeLabel(w, h);
  } else if (layerType_ != qviLayerTypes::qvLTTrace) {
    pads_[static_cast<size_t>(index)].Label = gfGetSizeLabel(w, h);
  } else if (!outer) {
    pads_[static_cast<size_t>(index)].Label = "Inner: " + gfGetSizeLabel(w, h);
  } else {
    // The pin on the pad: the pad's own, else a pin placed at its point.
    std::shared_ptr<Part> part;
    std::string pinName;
    int32_t pinIndex = pads_[static_cast<size_t>(index)].PinIndex;
    if (Parts* parts = labeller.PartsOf()) {
      // A pin found by its place serves this label only: pinIndex is a local copy, and the pad's
      // own PinIndex is not changed.
      if (pinIndex < 1) {
        part = parts->pfGetPartByPinLocation(x, y, static_cast<int32_t>(surface_), pinName, pinIndex);
      } else {
        part = parts->pfGetTablePinPart(pinIndex);
        PinData pin;
        if (parts->pfGetPinData(pinIndex, pin)) {
          pinName = pin.Name;
          // From here the masks and drills are searched at the pin's point, not at the flash's.
          x = pin.X;
          y = pin.Y;
        }
      }
    }
    std::string label;
    labeller.BuildPadLabel(index, w, h, x, y, part.get(), pinName, pinIndex, label);
    // The rules below may reach this pad through the part's pins: take it up again by index.
    PadEntry& e = pads_[static_cast<size_t>(index)];
    e.Label = std::move(label);
    // The kind is read back from the finished text, so a change to the wording of a label can
    // change the pad's kind and the rules that follow.
    e.QVPadType = static_cast<int32_t>(pfPadTypeFromLabel(e.Label));
    const qviPadType kind = static_cast<qviPadType>(e.QVPadType);
    if (PadLabeller::IsTestPointPart(part.get(), kind)) {
      PadLabeller::ApplyTestPointRule(e, part.get(), netID);
    } else if (kind == qviPadType::qvPTTHPin && part && part->PinCount() == 1 && part->PartType() == "CONN" &&
               netID >= 1) {
      // A one-pin part of type CONN is never a test point and so can get here; its through-hole
      // pin on a net is marked on both the pad and the part.
      e.Access = static_cast<int32_t>(qviAccessType::qvATUnreliable);
      part->SetPinAccess(1, qviAccessType::qvATUnreliable);
    }
    PadEntry& after = pads_[static_cast<size_t>(index)];
    after.Access = pfAccessFromLabel(after.Label, after.Access, 0);
    if (part &&
        (kind == qviPadType::qvPTLeg || kind == qviPadType::qvPTTHPin || kind == qviPadType::qvPTSMPin))
      after.Name = PartPin(*part, pinName);
  }
  PadEntry& e = pads_[static_cast<size_t>(index)];
  e.Access = pfAccessFromLabel(e.Label, e.Access, 0);
  // Only via kinds without a name are named, after their drill point: point 12 gives "Via12",
  // "BVia12" or "BDV12".
  if (drillPointIndex_ >= 1 && e.Name.empty()) {
    const std::string n = std::to_string(drillPointIndex_);
    switch (static_cast<qviPadType>(e.QVPadType)) {
      case qviPadType::qvPTVia: e.Name = "Via" + n; break;
      case qviPadType::qvPTBlindVia: e.Name = "BVia" + n; break;
      case qviPadType::qvPTBeadVia: e.Name = "BDV" + n; break;
      default: break;
    }
  }
  return e.Label;
}

// Goes over the pads with a pin on an outer trace layer. A pad that has a label gets it rewritten
// with the pin's current name, one without gets a label built; PadType then returns these texts as
// they stand.
void Layer::psClassifyCompiledPads() {
  if (!board_ || layerType_ != qviLayerTypes::qvLTTrace ||
      (surface_ != qviSides::qvTop && surface_ != qviSides::qvBottom))
    return;
  PadLabeller labeller(*this);
  Parts& parts = *board_->Parts();
  // Reused from pad to pad: the pin, the pad's full pin name and the label being built.
  PinData pin;
  std::string name, label;
  try {
    for (size_t i = 0; i < pads_.size() && static_cast<int32_t>(i) <= padCount_; ++i) {
      const int32_t pinIndex = pads_[i].PinIndex;
      if (pinIndex < 1) continue;
      auto part = parts.pfGetTablePinPart(pinIndex);
      if (!part) continue;
      // The record is reused from pad to pad, so a failed look-up must blank it, or the pad would
      // take the name and place of the pin before.
      if (!parts.pfGetPinData(pinIndex, pin)) pin = PinData{};
      name.assign(part->Name());
      // A part with one pin goes by its name alone, as "TP1"; others add the pin, as "U1-3".
      if (part->PinCount() != 1) name.append(1, '-').append(pin.Name);
      // For an SM part the through-hole words are replaced below: a leg becomes a via and a
      // through-hole pin an SM pin.
      const bool sm = part->Technology() == "SM";
      const LineRecord* flash = FlashOf(static_cast<int32_t>(i));
      const int32_t netID = flash ? flash->NetID : 0;
      // Works the pad's label out afresh at its pin.
      auto relabel = [&]() {
        // Sets the label and the kind but not the access, which each caller settles for itself.
        float w = 0, h = 0;
        labeller.ShapeSize(pads_[i].ShapeCode, w, h);
        labeller.BuildPadLabel(static_cast<int32_t>(i), w, h, pin.X, pin.Y, part.get(), pin.Name, pinIndex, label);
        pads_[i].Label.assign(label);
        pads_[i].QVPadType = static_cast<int32_t>(pfPadTypeFromLabel(pads_[i].Label));
      };
      PadEntry& e = pads_[i];
      if (!e.Label.empty()) {
        if (platform::ContainsNoCase(e.Label, "TH Leg")) {
          if (sm) {
            // The whole text is replaced, so relief, mask or bead words after the old name go too.
            SetHeadAndName(e.Label, "Via: ", name);
            e.QVPadType = static_cast<int32_t>(qviPadType::qvPTVia);
          } else {
            SetHeadAndName(e.Label, "TH Leg: ", name);
          }
        } else if (platform::ContainsNoCase(e.Label, "TH Pin")) {
          if (sm) {
            SetHeadAndName(e.Label, "SM Pin: ", name);
            e.QVPadType = static_cast<int32_t>(qviPadType::qvPTSMPin);
          } else {
            SetHeadAndName(e.Label, "TH Pin: ", name);
          }
        } else if (platform::ContainsNoCase(e.Label, "SM Pin")) {
          if (part->Side() == qviSides::qvBoth) {
            relabel();
            // Building afresh can turn an SM pin of a both-sided part into a finger by its size;
            // an unreliable access then goes back to 0, while other values stay.
            if (pads_[i].QVPadType == static_cast<int32_t>(qviPadType::qvPTFinger) &&
                pads_[i].Access == static_cast<int32_t>(qviAccessType::qvATUnreliable))
              pads_[i].Access = 0;
          } else {
            SetHeadAndName(e.Label, "SM Pin: ", name);
          }
          parts.psApplyPinPadOffset(pinIndex);
        } else {
          PadLabeller::ApplyTestPointRule(e, part.get(), netID);
        }
        continue;
      }
      if (!flash || flash->Pen > 0x0FFFFFFF) continue;
      relabel();
      pads_[i].Access = pfAccessFromLabel(pads_[i].Label, pads_[i].Access, 0);
      switch (static_cast<qviPadType>(pads_[i].QVPadType)) {
        case qviPadType::qvPTTHPin:
          if (sm) {
            SetHeadAndName(pads_[i].Label, "SM Pin: ", name);
            pads_[i].QVPadType = static_cast<int32_t>(qviPadType::qvPTSMPin);
          } else if (labeller.opposite) {
            // The pad at the same point on the other side is labelled as the leg from here. If
            // that layer is gone over later, the pad has a label and takes the rewriting branch.
            const int32_t k = labeller.opposite->FindPad(pin.X, pin.Y);
            if (k >= 1 && std::fabs(labeller.opposite->PadX(k) - pin.X) < 0.00001f &&
                std::fabs(labeller.opposite->PadY(k) - pin.Y) < 0.00001f)
              labeller.opposite->psSetPadLabel(k, "TH Leg: " + name);
          }
          break;
        case qviPadType::qvPTLeg:
          if (sm) {
            SetHeadAndName(pads_[i].Label, "Via: ", name);
            pads_[i].QVPadType = static_cast<int32_t>(qviPadType::qvPTVia);
          }
          break;
        case qviPadType::qvPTSMPin:
        case qviPadType::qvPTFinger: parts.psApplyPinPadOffset(pinIndex); break;
        default: PadLabeller::ApplyTestPointRule(pads_[i], part.get(), netID); break;
      }
    }
  } catch (const std::exception&) {
    // The pads visited keep their labels; the board's compile goes on with the next layer.
  }
}

void Layer::ClearPadType(int32_t index) {
  if (!PadOk(index)) return;
  PadEntry& e = pads_[static_cast<size_t>(index)];
  e.Label.clear();
  // Access values 1 and 5 go back to 0 and others are kept, as are the pad's name and kind.
  if (e.Access == 1 || e.Access == 5) e.Access = 0;
}

void Layer::psRemoveMaskedSuffix() {
  for (PadEntry& e : pads_) {
    if (!platform::ContainsNoCase(e.Label, "Masked")) continue;
    // The 8 is the length of ", Masked", and the loop takes out repeats. The test above ignores
    // case but this search does not, so a label with ", masked" stays unchanged.
    for (size_t at; (at = e.Label.find(", Masked")) != std::string::npos;) e.Label.erase(at, 8);
  }
}

}  // namespace qsb
