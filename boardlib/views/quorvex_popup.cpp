/*
 * Builds the pop-up text for a point in the view. gfGetMousePopUpText walks the visible products
 * and takes the first board for which BoardText has something to say, and only then looks at that
 * product's plates. Which items a board's text may hold is set beforehand by gsSetMousePopUpFields
 * in LayersState().popUpFields. The pad and trace searches answer through the shared
 * LayersState().hit record, so the order of searches and reads inside BoardText matters: a later
 * search can replace what an earlier one found. The texts of the two markers and the datum come
 * separately from gfGetMarkerPopUpText, which uses neither the boards nor that record.
 */
#include "boardlib/views/quorvex_popup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/drawings/faults.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/layers_point_search.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"

namespace qsb {

namespace {

std::string Lower(std::string s) {
  // The character goes in as unsigned char because std::tolower is undefined for negative values,
  // which a plain char above 127 can have.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// An empty word is found in every text.
bool ContainsNoCase(const std::string& text, const std::string& word) {
  return Lower(text).find(Lower(word)) != std::string::npos;
}

// A code outside 0 to 7 gives an empty name. The callers have already put ", " before it, and
// BoardText strips that comma again if it ends the text.
const char* AccessName(int32_t access) {
  static constexpr const char* kNames[] = {"Accessible", "No Access",  "No Probe", "Preferred",
                                           "Mandatory",  "Unreliable", "Critical", "Extra"};
  return access >= 0 && access < 8 ? kNames[access] : "";
}

// Erases each occurrence and puts nothing in its place. The search resumes where the text was cut.
// The word must not be empty: an empty one is found at the same place again and again, and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

// Strips spaces only, not tabs or line breaks; a text of nothing but spaces becomes empty.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The pad found on the outer layer or by the net search: only its size is kept here; its centre,
// shape, access, type text and name are read from the hit record the last search left.
struct FoundPad {
  // Set by the search on the outer surface only. The later conductor search can fill in the size
  // while this stays false, so the detail text tests the width instead.
  bool found = false;
  float width = 0, height = 0;
};

// The pad type text reduced to a kind and a suffix ("SM Pin", "Via", "TH Pin", "TH Leg").
void SplitPadType(std::string text, std::string& kind, std::string& suffix) {
  suffix.clear();
  if (text.find("Masked") != std::string::npos) {
    // Cuts the last eight characters, the word and the two before it: "Via, Masked" gives the kind
    // "Via". A shorter text leaves the kind empty.
    kind = text.size() >= 8 ? text.substr(0, text.size() - 8) : std::string{};
    suffix = "Masked";
  } else if (const size_t at = Lower(text).find("relief"); at != std::string::npos) {
    // Lowering keeps the length, so the position found there also fits the original text. "TH Pin,
    // Relief" has the word at 8: the suffix is "Relief", and the kind is the first 6 characters,
    // "TH Pin".
    suffix = text.substr(at);
    kind = at >= 2 ? text.substr(0, at - 2) : std::string{};
  } else {
    kind = std::move(text);
  }
  // A known start replaces the whole kind, dropping whatever follows it; "TH Leg" may stand
  // anywhere and in any case. Other kinds stay as they are.
  for (const char* start : {"SM Pin", "Via", "TH Pin"})
    if (kind.rfind(start, 0) == 0) {
      kind = start;
      return;
    }
  if (ContainsNoCase(kind, "TH Leg")) kind = "TH Leg";
}

// Steps 3 to 12 for one board: its text, empty when nothing answers.
std::string BoardText(CircuitBoard& board, float X, float Y, qviSides side, qviUnits units) {
  const MousePopUpFields& f = LayersState().popUpFields;
  HitRecord& hit = LayersState().hit;
  auto parts = board.Parts();
  std::shared_ptr<Part> part = parts ? parts->Find(X, Y, side, 0) : nullptr;

  FoundPad pad;
  int32_t netID = 0;
  float traceWidth = 0;
  if (pfFindPadOnSurface(board, side, X, Y)) {
    // The record holds half sizes: a half width of 0.03 gives a pad 0.06 wide.
    pad = {true, 2 * hit.HalfWidth, 2 * hit.HalfHeight};
    netID = hit.HitNet;
  }

  // A fault marker at the point names itself and nothing else of the board.
  std::shared_ptr<Fault> fault;
  // A fault search that throws counts as no fault, and the rest of the board's text is still
  // built.
  try {
    fault = board.Faults()->Find(X, Y, side);
  } catch (const std::exception&) {
  }
  if (fault) {
    std::string marker = Trim("Fault: " + fault->Description() + " (" + std::to_string(fault->Count()) + ")");
    if (!marker.empty() && marker.back() == ',') marker.pop_back();
    return marker;
  }

  std::string text, fallback;
  // Asks a part which of its pins sits at the pad found above. It reads the pad's centre and shape
  // from the hit record, so it has to run before the conductor search further down, which can
  // rewrite them.
  auto pinAtPad = [&](Part& p, int32_t code) {
    int32_t pinID = 0, pinNet = 0, original = 0, next = 0;
    std::string pin = p.pfGetPinAtPoint(hit.HitX, hit.HitY, static_cast<int32_t>(side), hit.HitShape,
                                        pad.width, pad.height, 0, pinID, pinNet, original, next, code);
    return std::make_pair(pin, pinNet);
  };
  if (part) {
    // Kept aside for the very end: if no field yields any text and no keepout answers, the part
    // under the point is still named.
    fallback = part->Name();
    if (pad.found) {
      const auto [pin, pinNet] = pinAtPad(*part, hit.HitAperture);
      // The pin's own net takes precedence over the pad's. Once a net is known, the conductor
      // search below is skipped.
      if (pinNet > 0) netID = pinNet;
      if (!pin.empty() && f.Part) text += part->Name() + "-" + pin;
    } else if (part->pfHasBodyOutline() && part->BodyOutline()->PointInside(X, Y, 0)) {
      // Away from a pad, the point must lie inside the body outline. The name comes first whatever
      // the Part field says, because pfAppendListItem adds nothing to an empty list.
      text += part->Name();
      if (f.Type) text = pfAppendListItem(text, part->PartType());
      const std::string type = part->PartType();
      // For the part types listed here the value, tolerance and rating are left out. For others
      // the empty ones are skipped: R12 of type RES with value 10K, no tolerance and rating 1W
      // reads "R12, RES, 10K, 1W" when Type is on too.
      if (f.Value && type != "LOGIC" && type != "CONN" && type != "JUMPER" && type != "SOCKET" &&
          type != "ANALOG")
        for (const std::string& v : {part->Value(), part->Tolerance(), part->Rating()})
          if (!v.empty()) text = pfAppendListItem(text, v);
      if (f.Device && part->Device()) text = pfAppendListItem(text, part->Device()->PartName());
      // The library's package, looked up without adding an empty one for an unknown name.
      if (auto package = f.Package ? part->pfLibraryPackage() : nullptr; package && !package->Name().empty())
        text = pfAppendListItem(text, package->Name());
    }
  }

  if (parts && parts->ViewBothSides()) {
    const qviSides other = side == qviSides::qvTop ? qviSides::qvBottom : qviSides::qvTop;
    if (auto back = parts->Find(X, Y, other, 0.002f)) {
      std::string pin;
      // Only a part of technology "TH" on the other side is asked for a pin, since its pins can
      // share the pad found on this side. The result reads " [J4-2]", or " [J4]" without a pin.
      if (pad.found && back->Technology() == "TH") pin = pinAtPad(*back, 0).first;
      if (f.Part) text += " [" + back->Name() + (pin.empty() ? "" : "-" + pin) + "]";
    }
  }

  if (f.Net) {
    // No net yet: the board's conductor layers at the point (pads only in the pads view; the other
    // side's layers count while nets are highlighted on all layers).
    bool searched = false;
    std::string layerText;
    const bool allLayers = board.Nets()->View() == qviNetsView::qvNetsHighlightNetAllLayers;
    if (netID == 0 && board.Layers()) {
      const bool padsOnly = board.View() == qviCircuitBoardView::qvDrawPads;
      // Reset first, so that a kind or trace width left by an earlier search is not taken for this
      // one's result.
      hit.Kind = 0;
      hit.TraceWidth = 0;
      if (pfFindOnConductorLayers(*board.Layers(), allLayers, X, Y, side, padsOnly, layerText)) {
        searched = true;
        netID = hit.HitNet;
        if (hit.Kind == 3) {
          pad.width = 2 * hit.HalfWidth;
          pad.height = 2 * hit.HalfHeight;
        } else {
          traceWidth = hit.TraceWidth;  // a trace (a pad found here gives its size above)
        }
      }
    }
    if (netID != 0) {
      int32_t id = 0;
      const std::string name = board.pfGetNetNameByIDOrPin(netID, side, id, true);
      if (!name.empty()) text += " " + name;
      // The layer is named only if this search supplied the net and all layers are in play;
      // otherwise the point's layer is the viewed side's.
      if (searched && allLayers && !layerText.empty()) text += ", " + layerText;
    }
  }

  // Collected apart from the part and net text, because it becomes either the tail of that text
  // or, when that is blank, the whole answer.
  std::string detail;
  auto addDetail = [&](const std::string& item) {
    if (!detail.empty()) detail += ", ";
    detail += item;
  };
  if (f.Probe)
    for (const auto& fixture : *board.Fixtures()) {
      // Test point indexes start at 1, and 0 or less means none here. The first fixture that
      // answers ends the loop.
      const int32_t i = fixture ? fixture->FindTestPoint(X, Y, side) : 0;
      if (i <= 0) continue;
      std::string t = "PR: ";
      t += fixture->TestPointsListMode() == qviListTestPoints::qvLTPByName
               ? fixture->TPName(i)
               : std::to_string(fixture->TPNumber(i));
      t += ", " + gfGetProbeFamilyText(fixture->TPFamily(i));
      if (!fixture->TPPartNumber(i).empty()) t += ", " + fixture->TPPartNumber(i);
      detail = t;
      break;
    }
  // Read after the conductor search, so that it describes the same pad as the size does. A round
  // pad shows one number, others width x height.
  const bool round = hit.HitShape == 1;
  auto size = [&] {
    std::string t = gfFormatPopUpLength(pad.width, units);
    if (!round) t += " x " + gfFormatPopUpLength(pad.height, units);
    return t;
  };
  // Pad takes precedence over PadType. The width may come from either pad search; a trace width is
  // shown only when there is no pad size.
  if (f.Pad) {
    if (pad.width != 0) {
      std::string t = "Pad: " + size();
      if (f.Access) t += std::string(", ") + AccessName(hit.Access);
      addDetail(t);
    } else if (traceWidth != 0) {
      addDetail("TW: " + gfFormatPopUpLength(traceWidth, units));
    }
  } else if (f.PadType) {
    // Here the type text decides, not the size. The pad's name is added unless the kind already
    // contains it: kind "Via" with name "V12" gives "Via V12: " and the size, followed by the
    // suffix and the access.
    if (!hit.Label.empty()) {
      std::string kind, suffix;
      SplitPadType(hit.Label, kind, suffix);
      if (!hit.Name.empty() && !ContainsNoCase(kind, hit.Name)) kind += " " + hit.Name;
      std::string t = kind + ": " + size();
      if (!suffix.empty()) t += ", " + suffix;
      if (f.Access) t += std::string(", ") + AccessName(hit.Access);
      addDetail(t);
    } else if (traceWidth != 0) {
      addDetail("TW: " + gfFormatPopUpLength(traceWidth, units));
    }
  }
  if (f.Drill) {
    int32_t index = 0;
    std::shared_ptr<Drill> drill;
    if (auto drills = board.DrillCollection();
        drills && drills->pfFindDrillPoint(X, Y, static_cast<int32_t>(side), index, drill) && drill) {
      // The drill search leaves the hole kind and diameter in this record, so they are read
      // straight after it succeeds.
      const FoundDrillRecord& d = LayersState().foundDrill;
      std::string t = "Dr: " + d.HoleKind + ", " + gfFormatPopUpLength(d.Diameter, units);
      if (drill->pfGetDrillSpan() == 2) t += " (Blind)";
      addDetail(t);
    }
  }

  // A keepout is named only when part, net and details are all blank, yet it still comes before
  // the bare part name.
  if (Trim(text).empty()) {
    text = detail;
    if (text.empty())
      if (KeepOut* k = pfFindKeepOutAtPoint(board, X, Y, side, 0))
        text = pfGetKeepOutName(static_cast<int32_t>(k->KeepOutType()));
  } else {
    text += ", " + detail;
  }
  // An empty detail leaves a loose separator: "R12-1, " is trimmed to "R12-1," and then loses the
  // comma.
  text = Trim(text);
  if (!text.empty() && text.back() == ',') text.pop_back();
  if (text.empty()) text = fallback;
  return text;
}

// The area of a cutout shape's box, for choosing the smallest of overlapping cutouts.
float ShapeArea(GCClosedShape& shape) {
  switch (static_cast<qviClosedShapeType>(shape.ShapeType())) {
    case qviClosedShapeType::qvCSCircle: {
      const float d = 2 * shape.SizeParameters(qviSizeParameters::qvSPRadius);
      return d * d;
    }
    case qviClosedShapeType::qvCSRectRound:
    case qviClosedShapeType::qvCSPolygon:
      return shape.SizeParameters(qviSizeParameters::qvSPWidth) *
             shape.SizeParameters(qviSizeParameters::qvSPHeight);
    // Zero makes a shape of another type win over one with a positive area.
    default: return 0;
  }
}

// A number of the view's units rounded to so many decimals, in its general text.
std::string RoundedLength(float inches, qviUnits units, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double v = static_cast<double>(gfConvInchesToUnits(inches, units));
  return platform::FormatSingle(static_cast<float>(platform::RoundHalfEven(v * scale) / scale));
}

// The drawing element of a plate's drawing objects at the point: true when one answered, its
// text in `text` (empty for an element without a tag, which ends the whole search).
bool PlateElementText(Plate& plate, float X, float Y, qviUnits units, std::string& text) {
  if (!plate.pfHasDrawingObjects()) return false;
  for (const auto& object : plate.DrawingObjects()) {
    if (!object || !object->Visible()) continue;
    // Element indexes start at 1; 0 or less means no hit, and the next object is tried.
    const int32_t first = object->ElementFind(X, Y, 0);
    if (first <= 0) continue;
    int32_t chosen = first;
    // Of two nested elements the inner one with a tag names the point.
    const int32_t next = object->ElementFind(X, Y, first + 1);
    // Only the next hit after the first is compared. It replaces the first if its radius is
    // smaller and it has a tag; an untagged inner element leaves the outer one to name the point.
    if (next > 0 && object->Radius(next) < object->Radius(first) && !object->ElementTag(next).empty())
      chosen = next;
    const std::string tag = object->ElementTag(chosen);
    text.clear();
    if (tag.empty()) return true;
    // The radius is doubled, so the text shows the diameter. For a countersink, the element's XEnd
    // holds the depth.
    text = tag + ": " + RoundedLength(2 * object->Radius(chosen), units, 5);
    if (ContainsNoCase(tag, "CounterSink")) text += ", Depth: " + RoundedLength(object->XEnd(chosen), units, 3);
    return true;
  }
  return false;
}

// The cutout text of a plate at the point; empty when no cutout holds it.
std::string PlateCutoutText(Plate& plate, float X, float Y, qviUnits units) {
  if (!plate.pfHasCutouts()) return {};
  std::shared_ptr<Cutout> best;
  std::shared_ptr<GCClosedShape> bestShape;
  for (const auto& cutout : plate.Cutouts()) {
    auto shape = cutout ? cutout->FindShape(X, Y) : nullptr;
    if (!shape) continue;
    // The comparison is strict, so of equal areas the earlier cutout stays. A 1 by 1 pocket inside
    // a 4 by 4 cut wins with 1 against 16.
    if (!best || ShapeArea(*shape) < ShapeArea(*bestShape)) best = cutout, bestShape = shape;
  }
  if (!best) return {};
  std::string text = "Cutout, ";
  if (!bestShape->Pocket()) return text + "Thru Cut";
  text += best->Side() == qviSides::qvTop ? "Top" : "Bottom";
  return text + " Pocket: " +
         platform::FormatSingle(gfConvInchesToUnits(bestShape->Offset(qviAxes::qvZAxis), units));
}

}  // namespace

// Replaces the earlier selection as a whole, and the new one holds for later pop-ups until the
// next call. The words are found anywhere in the text, in any case, with no separator required.
void gsSetMousePopUpFields(const std::string& text) {
  MousePopUpFields& f = LayersState().popUpFields;
  f = MousePopUpFields{};
  auto has = [&](const char* word) { return ContainsNoCase(text, word); };
  f.Part = has("Part");
  f.Net = has("Net");
  f.Probe = has("Probe");
  f.Type = has("Type");
  f.Value = has("Value");
  f.Device = has("Device");
  f.Package = has("Package");
  f.Drill = has("Drill");
  f.Access = has("Access");
  f.PadType = has("PadType");
  // "PadType" contains "Pad", so Pad is set only when PadType is absent; a text naming both gives
  // PadType alone.
  f.Pad = !f.PadType && has("Pad");
}

// On success the pad's data is in the shared hit record, from which BoardText takes its size and
// net. A board without layers gives false.
bool pfFindPadOnSurface(CircuitBoard& board, qviSides side, float X, float Y) {
  auto layers = board.Layers();
  return layers && layers->pfPadAtPointOnSide(side, X, Y);
}

// Returns the first visible match in collection order, or null. Side qvAny and type 0 each match
// everything. The pointer is borrowed from the board's collection and must not be deleted or kept
// beyond the keepout's life.
KeepOut* pfFindKeepOutAtPoint(CircuitBoard& board, float X, float Y, qviSides side, int32_t type) {
  if (!board.pfHasKeepOuts()) return nullptr;
  for (const auto& k : board.KeepOuts()) {
    if (!k || !k->Visible() || !k->pfHasOutline()) continue;
    if (side != qviSides::qvAny && k->Side() != side) continue;
    if (type != 0 && static_cast<int32_t>(k->KeepOutType()) != type) continue;
    if (k->Outline().PointInside(X, Y, 0)) return k.get();
  }
  return nullptr;
}

// Other types give an empty name, after which BoardText falls back to the part's name.
std::string pfGetKeepOutName(int32_t type) {
  switch (type) {
    case 1: return "Probe Keepout";
    case 2: return "Bead Keepout";
    case 3: return "Flying Probe Keepout";
    default: return {};
  }
}

// An empty list stays empty and the item is dropped, so the caller must put the first entry in
// itself.
std::string pfAppendListItem(const std::string& List, const std::string& Item) {
  return List.empty() ? std::string{} : List + ", " + Item;
}

// The number of decimals follows the unit after conversion: 4 for inches, 3 for centimetres, 1 for
// mils and millimetres. Other units keep their general text.
std::string gfFormatPopUpLength(float inches, qviUnits units) {
  const float v = gfConvInchesToUnits(inches, units);
  switch (units) {
    case qviUnits::qvInches: return platform::FormatHashDecimals(v, 4);
    case qviUnits::qvCentimeters: return platform::FormatHashDecimals(v, 3);
    case qviUnits::qvMilliInches:
    case qviUnits::qvMilliMeters: return platform::FormatHashDecimals(v, 1);
    default: return platform::FormatSingle(v);
  }
}

std::string gfGetMousePopUpText(float X, float Y, qviSides side, const std::string& viewKey,
                                const MarkerRecords& /*markers*/, qviUnits units, float /*radius*/) {
  HitRecord& hit = LayersState().hit;
  // Cleared before the walk, because the PadType text is built whenever a label is present and
  // would otherwise repeat the pad of an earlier call.
  hit.Label.clear();
  hit.Name.clear();
  System* system = System::Current();
  if (!system) return {};
  // A cutout's text waits here while the walk goes on: a later plate's cutout, a tagged drawing
  // element or a board of a later product can still take its place.
  std::string held;
  for (const auto& product : system->Products()) {
    if (!product || !product->Visible() || !gfShownInView(product->InView(), viewKey)) continue;
    CircuitBoards& boards = product->CircuitBoards();
    for (const auto& board : boards) {
      if (!board || !board->Visible() || !gfShownInView(board->InView(), viewKey)) continue;
      std::string text = BoardText(*board, X, Y, side, units);
      if (text.empty()) continue;
      // The board is named only when its product has two or more.
      if (boards.Count() >= 2) text = gfGetBoardDisplayName(board.get()) + " " + text;
      return text;
    }
    // The fixture plates: a later plate's cutout replaces an earlier one's text.
    for (const auto& plate : product->Plates()) {
      if (!plate || plate->ShowSurface() == qviSides::qvNone) continue;
      // A drawing element ends the search (an element without a tag with the text held so far).
      if (std::string t; PlateElementText(*plate, X, Y, units, t)) return t.empty() ? held : t;
      if (std::string t = PlateCutoutText(*plate, X, Y, units); !t.empty()) held = std::move(t);
    }
  }
  return held;
}

// Tries marker 1, marker 2 and then the datum, and the first one in reach answers, even if a later
// one is nearer. The distance must be strictly below the radius, so a radius of 0 finds nothing.
std::string gfGetMarkerPopUpText(float X, float Y, qviSides side, const MarkerRecords& markers,
                                 qviOffset mode, qviUnits units, float radius) {
  for (int32_t which = 1; which <= 3; ++which) {
    const MarkerRecord& m = markers[static_cast<size_t>(which)];
    if (!m.Set || (m.Side != side && m.Side != qviSides::qvBoth)) continue;
    if (std::hypot(X - m.X, Y - m.Y) >= radius) continue;
    if (which == 3)
      return " Datum (" + gfFormatPopUpLength(m.X, units) + ", " + gfFormatPopUpLength(m.Y, units) + ")";
    std::string text = gfMarkerText(which, markers, mode, units);
    if (m.PopUpText.empty()) return text;
    const std::string tag = which == 1 ? "Mk1" : "Mk2";
    // The tag moves to the front, ahead of the marker's own text. If the marker text were "Mk1 (1,
    // 2)" and the own text "Start", the result would be "Mk1: Start (1, 2)".
    ReplaceAll(text, tag);
    return tag + ": " + m.PopUpText + text;
  }
  return {};
}

}  // namespace qsb
