// The layer's index lists, prepared records, pad stack placement, pins and nets, polygon and
// shape adders, GenCAM primitive references and the further pad accessors.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/line_builders.h"
#include "boardlib/layers/pad_labels.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polydef_geometry.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {
// Fills a layer's record list and pad table from several sources and reads pads and polylines back
// out of them. Drawing data ends up in lines_ as pen-coded records, and pads_ ties each pad entry
// to its flash record there. The index lists and the polyline table are derived from those
// records, so code that appends records has to mark or rebuild them. Primitive references take a
// longer path: they wait in pending lists until psCompilePrimitiveRefs resolves their shape codes
// and turns them into pads, segments and arcs. Pin and pad stack methods then link pads to pins,
// nets and access values.
bool IsTopOrBottom(qviSides side) { return side == qviSides::qvTop || side == qviSides::qvBottom; }

// Cuts a pending reference into its fields. Empty fields are kept, so positions stay fixed: "A||5"
// gives "A", "" and "5", and an empty line gives one empty field.
std::vector<std::string> SplitLinkBar(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  // Runs one step past the last character so that the final field, which no bar closes, is stored
  // too.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == '|') {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}
}  // namespace

// ---------------------------------------------------------------- index lists

void Layer::psRebuildIndexLists() {
  padList_.clear();
  traceList_.clear();
  for (int32_t i = 0; i <= UpperBound(lines_); ++i) {
    const int32_t code = lines_[static_cast<size_t>(i)].Pen;
    // Empty slots are listed with the traces: the line adder fills them in place.
    if (pen::IsRemoved(code)) continue;
    // An aperture select goes into both lists, because flashes and traces alike depend on the
    // aperture chosen before them. With select, flash, draw at 1, 2, 3 the pad list is 1, 2 and
    // the trace list 1, 3.
    if (pen::IsApertureSelect(code)) {
      padList_.push_back(i);
      traceList_.push_back(i);
    } else if (pen::IsFlash(code)) {
      padList_.push_back(i);
    } else {
      traceList_.push_back(i);
    }
  }
  indexListsStale_ = false;
}

// ---------------------------------------------------------------- prepared records

void Layer::psAppendLineArray(const LineArray& records, std::vector<int32_t>& topAccess,
                              std::vector<int32_t>& bottomAccess, const std::vector<std::string>& names,
                              const std::vector<int32_t>& padStackNumbers, int32_t padStackID,
                              const std::string& topLabel, const std::string& bottomLabel) {
  // A list whose upper bound is 0 adds nothing, even if slot 0 holds a record.
  if (UpperBound(records) <= 0) return;
  PlaceOnFreeSlot();
  const auto count = static_cast<int32_t>(records.size());
  // Room is made for the whole batch before the loop, since the loop writes by index without
  // checking. With the next index at 50, 60 records and an upper bound of 100, 110 exceeds 100 and
  // the list grows to 211 slots.
  if (nextRecordIndex_ + count > UpperBound(lines_))
    lines_.resize(static_cast<size_t>(nextRecordIndex_) + static_cast<size_t>(count) + 101);
  // Pads count from 1, so index padCount_ + count must exist in the worst case where every record
  // is a flash.
  if (static_cast<size_t>(padCount_) + static_cast<size_t>(count) >= pads_.size())
    pads_.resize(static_cast<size_t>(padCount_) + static_cast<size_t>(count) + 1);
  const bool conductor = layerType_ == qviLayerTypes::qvLTTrace;
  int32_t shape = 0;
  for (size_t r = 0; r < records.size(); ++r) {
    const LineRecord& rec = records[r];
    // Free records are dropped without using a slot, so the batch closes up in lines_. r still
    // counts them, which keeps it in step with the parallel lists.
    if (rec.Pen == pen::kFree) continue;
    lines_[static_cast<size_t>(nextRecordIndex_)] = rec;
    if (pen::IsApertureSelect(rec.Pen)) lastApertureIndex_ = nextRecordIndex_;
    if (rec.Pen != pen::kFlash) {
      // Remembers the code of the latest record that is not a flash, and the flashes after it take
      // it as their shape. The aperture record therefore has to come directly before its run of
      // flashes; a flash with nothing before it gets shape 0.
      shape = rec.Pen;
    } else {
      ++padCount_;
      PadEntry& e = pads_[static_cast<size_t>(padCount_)];
      // The slot may hold an old entry, so it is reset before the new values go in.
      e = PadEntry{};
      e.LineIndex = nextRecordIndex_;
      e.ShapeCode = shape;
      e.PadStackID = padStackID;
      if (r < padStackNumbers.size()) e.PadStackNumber = padStackNumbers[r];
      // Names, labels, pad types and access are set only for trace layers on the top or bottom
      // surface; other layers keep the defaults.
      if (conductor && IsTopOrBottom(surface_)) {
        const bool top = surface_ == qviSides::qvTop;
        std::vector<int32_t>& given = top ? topAccess : bottomAccess;
        const std::string& label = top ? topLabel : bottomLabel;
        if (r < names.size()) e.Name = names[r];
        e.Label = label;
        e.QVPadType = static_cast<int32_t>(pfPadTypeFromLabel(label));
        int32_t access = 0;
        if (r < given.size()) {
          // Access values run up to 7. A larger one is zeroed in the caller's list as well, so the
          // caller sees the corrected value after the call: 9 becomes 0.
          if (given[r] > 7) given[r] = 0;
          access = given[r];
        }
        e.Access = pfAccessFromLabel(label, e.Access, access);
      }
    }
    ++nextRecordIndex_;
  }
  MarkPadsAppended();
  indexListsStale_ = true;
  loaded_ = true;
}

// ---------------------------------------------------------------- pad stacks, pins and nets

void Layer::psPlacePadStackPad(Layers& stack, Part& part, int32_t side, const std::string& pinName, float x,
                               float y, int32_t shapeCode, int32_t access, bool throughHole,
                               PadStackPinPlacement& placement, int32_t qvPadType, int32_t padStackID) {
  if (shapeCode <= 0) return;
  const auto surface = static_cast<int32_t>(surface_);
  // The pin label ("TH Pin: ", "SM Pin: " or "TH Leg: " and part "-" pin) and the pad's name.
  auto pinLabel = [&](bool th, bool leg, std::string& padName) {
    return gfGetPinPadLabel(&part, pinName, th, leg, padName);
  };
  std::string name;
  // Reads placement.PinIndex at the moment it is called, so a pin that the pad should point to has
  // to be added first.
  auto addPad = [&](Layer& target, const std::string& label, const std::string& padName) {
    target.pfAddPad(x, y, shapeCode, 0, placement.PinIndex, placement.PadStackNumber, access, label, padName,
                    qvPadType, padStackID);
  };
  // The swap layer of a top layer, when it is a bottom layer; records error 1016 when the layer
  // names none.
  auto swapLayer = [&]() -> std::shared_ptr<Layer> {
    if (layerSwap_.empty()) {
      gsAddCompileError("Layers", key_, "", 1016);
      return nullptr;
    }
    // The swap target counts only if it exists and is a bottom layer; otherwise the caller places
    // nothing there and no error is recorded.
    auto other = stack.Item(layerSwap_);
    if (!other || other->Surface() != qviSides::qvBottom) return nullptr;
    return other;
  };
  auto addPin = [&](int32_t pinSide) {
    placement.PinIndex = part.pfAddPin(pinName, x, y, pinSide, placement.Polarity, shapeCode, 0,
                                       placement.PinConnect, placement.ReplacePin, placement.PadStackNumber);
    placement.PinAdded = true;
  };

  // Layers that are not trace layers get a plain pad without label or name, and no pin. Only a top
  // layer asked for another side passes the pad on to its swap layer.
  if (layerType_ != qviLayerTypes::qvLTTrace) {
    if (side == surface || surface_ != qviSides::qvTop) {
      addPad(*this, "", "");
    } else if (auto other = swapLayer()) {
      addPad(*other, "", "");
    }
    return;
  }
  // The pad belongs on this very surface. Side 3 matches both the top and the bottom layer.
  if (side == surface || (side == 3 && IsTopOrBottom(surface_))) {
    // The two flags are tested separately, because a pin may already exist from another layer
    // while its pad is still to be placed.
    if (!placement.PinAdded) addPin(surface);
    if (!placement.PadAdded) {
      const std::string label = pinLabel(throughHole, false, name);
      addPad(*this, label, name);
      placement.PadAdded = true;
    }
    return;
  }
  if (surface_ == qviSides::qvTop && !throughHole) {
    // A surface pad meant for another side, met on the top layer, goes to the swap layer, and its
    // pin is put on the bottom side. Without a usable swap layer neither pin nor pad is added.
    auto other = swapLayer();
    if (!other) return;
    if (!placement.PinAdded) addPin(static_cast<int32_t>(qviSides::qvBottom));
    if (!placement.PadAdded) {
      const std::string label = pinLabel(false, false, name);
      addPad(*other, label, name);
      placement.PadAdded = true;
    }
  } else if (IsTopOrBottom(surface_) && throughHole) {
    // The far end of a through-hole pin is labelled as a leg. It adds no pin and leaves both flags
    // alone, so it cannot block the real pin pad on the other surface.
    const std::string label = pinLabel(true, true, name);
    addPad(*this, label, name);
  } else if (surface_ == qviSides::qvBottom) {
    // A pin that exists by now was placed by an earlier call for another layer, so the bottom
    // layer must not add it a second time.
    if (placement.PinAdded) return;
    addPin(static_cast<int32_t>(qviSides::qvBottom));
    if (!placement.PadAdded) {
      const std::string label = pinLabel(false, false, name);
      addPad(*this, label, name);
      placement.PadAdded = true;
    }
  } else {
    // Remaining layers, such as inner ones, take a plain pad; with smartPad on, they take it only
    // for through-hole pins.
    if (!throughHole && State().smartPad) return;
    addPad(*this, "", "");
  }
}

void Layer::psAddPinPad(int32_t shapeCode, float x, float y, int32_t netID, int32_t access) {
  pfAddPadSorted(x, y, shapeCode, netID, 0, 0, access, "");
}

// Gives a net to the flash linked with a pad stack number. A pinIndex of 0 skips the pin check;
// any other value must match the linked pin. Numbers outside the table are ignored, and so is a
// link whose line index is 0, which means that no flash is linked.
void Layer::psSetPinPadNet(int32_t padStackNumber, int32_t netID, int32_t pinIndex) {
  if (padStackNumber < 0 || static_cast<size_t>(padStackNumber) >= pinPadLink_.size()) return;
  const PinPadLinkEntry& link = pinPadLink_[static_cast<size_t>(padStackNumber)];
  if (pinIndex != 0 && pinIndex != link.PinIndex) return;
  if (link.LineIndex > 0 && link.LineIndex <= UpperBound(lines_))
    lines_[static_cast<size_t>(link.LineIndex)].NetID = netID;
}

// Passes nets from pins to their flashes, first through the link table and then through the pad
// entries. A flash that already has a net keeps it, so the link table wins where both name the
// same flash.
void Layer::psApplyPinNets(const PinTable& pins) {
  auto pinOf = [&](int32_t index) -> const PinRecord* {
    // Index 0 means no pin, and the upper check keeps a stale index from reading past the table.
    // lineOf treats record indexes the same way.
    return index > 0 && static_cast<size_t>(index) < pins.size() ? &pins[static_cast<size_t>(index)]
                                                                 : nullptr;
  };
  auto lineOf = [&](int32_t index) -> LineRecord* {
    return index > 0 && index <= UpperBound(lines_) ? &lines_[static_cast<size_t>(index)] : nullptr;
  };
  for (const PinPadLinkEntry& link : pinPadLink_) {
    const PinRecord* pin = pinOf(link.PinIndex);
    LineRecord* flash = lineOf(link.LineIndex);
    if (pin && flash && flash->NetID == 0) flash->NetID = pin->NetID;
  }
  for (int32_t i = 1; i <= padCount_ && static_cast<size_t>(i) < pads_.size(); ++i) {
    PadEntry& e = pads_[static_cast<size_t>(i)];
    const PinRecord* pin = pinOf(e.PinIndex);
    LineRecord* flash = lineOf(e.LineIndex);
    if (!pin || !flash) continue;
    if (flash->NetID == 0) flash->NetID = pin->NetID;
    // The access value comes from the pin's own side, so only top and bottom layers update it. The
    // pad's label and present access take part in the result.
    if (surface_ == qviSides::qvTop)
      e.Access = pfAccessFromLabel(e.Label, e.Access, pin->TopAccess);
    else if (surface_ == qviSides::qvBottom)
      e.Access = pfAccessFromLabel(e.Label, e.Access, pin->BottomAccess);
    // Keeps the stored value within 0 to 7; for example 8 and -1 both become 0.
    if (e.Access > 7 || e.Access < 0) e.Access = 0;
  }
  // The links are used up here. A later psSetPinPadNet finds no entry and changes nothing until
  // the table is filled again.
  pinPadLink_.clear();
}

// Looks for a pad for each pin of the given side that has no shape code yet; pins with a shape are
// left alone. Pin 0 is not used.
void Layer::psBindSidePinsToPads(PinTable& pins, int32_t side) {
  // The search index has to stand before the first pin is bound, and it is built once for the
  // whole loop.
  if (!PadSearchReady()) psBuildPadSearchIndex();
  std::string label;
  for (size_t p = 1; p < pins.size(); ++p)
    if (pins[p].Side == side && pins[p].ShapeCode == 0) psBindPinToPad(pins, static_cast<int32_t>(p), label);
}

// ---------------------------------------------------------------- polygons and shapes

void Layer::psAddPolyGonToLayer(int32_t polyDef, const Primitives* primitives, int32_t lineWidthCode, float x,
                                float y, float rotation, int32_t mirror, int32_t netID) {
  // An excluded layer takes no records at all, and its state flags stay as they were.
  if (excluded_) return;
  PlaceOnFreeSlot();
  // The record list, the last aperture index and the next free index are handed over together, so
  // that the added vertices follow on from the layer's present records.
  gsAddVerticesToLineArray(polyDef, lines_, primitives, rotation, mirror, x, y, lineWidthCode, netID,
                           lastApertureIndex_, nextRecordIndex_);
  loaded_ = true;
  indexListsStale_ = true;
}

// Adds a run of polygon definitions, both ends included, at the origin without rotation or
// mirroring.
void Layer::AddDefinitionRange(int32_t firstDef, int32_t lastDef, const Primitives* primitives,
                               int32_t widthCode, int32_t netID) {
  // The range comes from the file: walk only the definitions that exist.
  const int32_t lastExisting = static_cast<int32_t>(State().gencam.polyDefs.size()) - 1;
  // With 5 definitions in the table, a range of -2 to 9 is cut to 0 to 4. A range whose first
  // number is above its last adds nothing.
  for (int32_t d = std::max(firstDef, 0); d <= std::min(lastDef, lastExisting); ++d)
    psAddPolyGonToLayer(d, primitives, widthCode, 0, 0, 0, 0, netID);
}

void Layer::psAddPolyLinesToLayer(const GCPathRecord& entry, const Primitives* primitives, int32_t widthCode,
                                  int32_t netID) {
  if (excluded_) return;
  // A builder index below 1 means that the entry holds a range of finished definitions; from 1 on
  // it names a polyline builder that places its own lines. An index without a builder adds
  // nothing.
  if (entry.BuilderIndex < 1) {
    AddDefinitionRange(entry.FirstSegment, entry.LastSegment, primitives, widthCode, netID);
  } else if (auto builder = gfGetGCPolyLineBuilder(entry.BuilderIndex)) {
    builder->psPlacePolyLines(board_, *this, primitives, netID, 0, 0, 0, 0);
  }
  loaded_ = true;
  indexListsStale_ = true;
}

void Layer::psAddPolyGonsToLayer(const GCPlaneRecord& entry, const Primitives* primitives, int32_t widthCode,
                                 int32_t netID) {
  if (excluded_) return;
  try {
    if (entry.BuilderIndex < 1) {
      AddDefinitionRange(entry.FirstSegment, entry.LastSegment, primitives, widthCode, netID);
    } else if (auto builder = gfGetGCPolyGonBuilder(entry.BuilderIndex)) {
      builder->psPlacePolyGons(board_, *this, primitives, netID);
    }
  } catch (const platform::Error&) {
    // errors are ignored: what was added so far stays
  }
  // Set after the catch, so that polygons added before an error still count and the index lists
  // are rebuilt to include them.
  loaded_ = true;
  indexListsStale_ = true;
}

void Layer::psAddClosedShapeToLayer(const ClosedShapeDesc& shape, const Primitives* primitives,
                                    int32_t apertureCode, float offsetX, float offsetY, float rotation,
                                    int32_t mirror, int32_t netID, int32_t lineShapeCode) {
  if (excluded_) return;
  PlaceOnFreeSlot();
  // The shape is turned and moved by the given rotation, mirror and offset while it is written.
  // Two codes go along: lineShapeCode and apertureCode.
  gsAddClosedShapeToLineArray(shape, primitives, lines_, rotation, mirror, offsetX, offsetY, lineShapeCode,
                              netID, lastApertureIndex_, nextRecordIndex_, apertureCode);
  loaded_ = true;
}

void Layer::psAddShapeArrayToLayer(const std::vector<GCShapeElement>& elements, float offsetX, float offsetY,
                                   float rotation, int32_t mirror, int32_t netID) {
  if (excluded_) return;
  PlaceOnFreeSlot();
  // The elements are written from the next free record onward, all with the same offset, rotation,
  // mirror and net.
  gsAddShapeElementsToLineArray(elements, lines_, offsetX, offsetY, rotation, mirror, netID, nextRecordIndex_,
                                lastApertureIndex_);
  loaded_ = true;
}

// ---------------------------------------------------------------- GenCAM primitive references

std::shared_ptr<GCShapeBuilder> Layer::ShapeBuilder() {
  if (!shapeBuilder_) shapeBuilder_ = std::make_shared<GCShapeBuilder>();
  return shapeBuilder_;
}

// Appends to a list that counts from 1 and leaves slot 0 empty. The list is larger than its
// content, so readers must go by count and not by size.
void Layer::AppendPending(std::vector<std::string>& list, int32_t& count, std::string line) {
  if (count == 0) list.assign(101, std::string());
  ++count;
  // Grows in large steps to avoid resizing for each entry: when count reaches 101 in a list of 101
  // slots, the list grows to 602.
  if (static_cast<size_t>(count) >= list.size()) list.resize(static_cast<size_t>(count) + 501);
  list[static_cast<size_t>(count)] = std::move(line);
}

// Works like the text version above, with the same unused slot 0 and the same growth.
void Layer::AppendPending(std::vector<PendingShapeRef>& list, int32_t& count, PendingShapeRef ref) {
  if (count == 0) list.assign(101, PendingShapeRef{});
  ++count;
  if (static_cast<size_t>(count) >= list.size()) list.resize(static_cast<size_t>(count) + 501);
  list[static_cast<size_t>(count)] = std::move(ref);
}

// Queues a pad as "primitive|position|net". Nothing is parsed here, so a bad position only shows
// at the compile, which skips that pad.
void Layer::PadPrimitiveRef(const std::string& primitiveRef, const std::string& position, int32_t netID) {
  AppendPending(pendingPads_, pendingPadCount_,
                primitiveRef + "|" + position + "|" + platform::FormatInt(netID));
}

// Adds the access value as a fourth field. The compile tells the two forms apart by the number of
// fields and uses access 0 when the fourth is absent.
void Layer::PadPrimitiveRef_Access(const std::string& primitiveRef, const std::string& position,
                                   int32_t netID, qviAccessType access) {
  AppendPending(pendingPads_, pendingPadCount_,
                primitiveRef + "|" + position + "|" + platform::FormatInt(netID) + "|" +
                    platform::FormatInt(static_cast<int32_t>(access)));
}

// The field order of primitive, start, end and net is fixed, because the compile reads the fields
// by position.
void Layer::LinePrimitiveRef(const std::string& primitiveRef, const std::string& startAt,
                             const std::string& lineTo, int32_t netID) {
  PendingShapeRef ref;
  ref.text = primitiveRef + "|" + startAt + "|" + lineTo + "|" + platform::FormatInt(netID);
  AppendPending(pendingLines_, pendingLineCount_, std::move(ref));
  isGerber_ = true;
}

// Queues six fields: primitive, start, end, centre, direction and net. The direction stays as text
// until the compile.
void Layer::ArcPrimitiveRef(const std::string& primitiveRef, const std::string& startXY,
                            const std::string& endXY, const std::string& center, const std::string& dir,
                            int32_t netID) {
  PendingShapeRef ref;
  ref.text = primitiveRef + "|" + startXY + "|" + endXY + "|" + center + "|" + dir + "|" +
             platform::FormatInt(netID);
  AppendPending(pendingArcs_, pendingArcCount_, std::move(ref));
  isGerber_ = true;
}

namespace {
// A number as the text form carries it to the compile.
std::string PointText(float x, float y) {
  return "(" + platform::FormatDouble(x) + "," + platform::FormatDouble(y) + ")";
}
}  // namespace

void Layer::LinePrimitiveRef(const std::string& primitiveRef, float startX, float startY, float endX,
                             float endY, int32_t netID) {
  // A name holding the field bar reads as the text form reads it.
  if (primitiveRef.find('|') != std::string::npos) {
    LinePrimitiveRef(primitiveRef, PointText(startX, startY), PointText(endX, endY), netID);
    return;
  }
  // Keeps the numbers as they are, which saves writing them out and parsing them again. The
  // numeric flag tells the compile to read points and netID and not the text.
  PendingShapeRef ref;
  ref.primitive = primitiveRef;
  ref.points[0] = startX;
  ref.points[1] = startY;
  ref.points[2] = endX;
  ref.points[3] = endY;
  ref.netID = netID;
  ref.numeric = true;
  AppendPending(pendingLines_, pendingLineCount_, std::move(ref));
  isGerber_ = true;
}

void Layer::ArcPrimitiveRef(const std::string& primitiveRef, float startX, float startY, float endX,
                            float endY, float centerX, float centerY, const std::string& dir,
                            int32_t netID) {
  // The direction is a field of the text form too, so a bar in it would shift the fields after it
  // just as one in the name would.
  if (primitiveRef.find('|') != std::string::npos || dir.find('|') != std::string::npos) {
    ArcPrimitiveRef(primitiveRef, PointText(startX, startY), PointText(endX, endY),
                    PointText(centerX, centerY), dir, netID);
    return;
  }
  PendingShapeRef ref;
  ref.primitive = primitiveRef;
  ref.points[0] = startX;
  ref.points[1] = startY;
  ref.points[2] = endX;
  ref.points[3] = endY;
  ref.points[4] = centerX;
  ref.points[5] = centerY;
  ref.netID = netID;
  // Any text containing "CC", in either case, gives 1: "CCW" and "ccw" give 1, "CW" gives 0. The
  // text form is read by the same test at the compile.
  ref.direction = platform::ContainsNoCase(dir, "CC") ? 1 : 0;
  ref.numeric = true;
  AppendPending(pendingArcs_, pendingArcCount_, std::move(ref));
  isGerber_ = true;
}

// Lifts the once-only guard so that references queued after an earlier compile are handled.
// Nothing is placed twice, because the compile empties the pending lists.
void Layer::psCompileNewPrimitiveRefs(const Primitives* primitives) {
  refsCompiled_ = false;
  psCompilePrimitiveRefs(primitives);
}

// Turns everything queued into layer records: first the built shapes, then pads, lines and arcs.
// References that cannot be parsed are passed over without an error.
void Layer::psCompilePrimitiveRefs(const Primitives* primitives) {
  if (refsCompiled_) return;
  // Raised before the work starts, so a call that comes back here during the compile returns at
  // once.
  refsCompiled_ = true;
  if (shapeBuilder_) {
    shapeBuilder_->psAddBuiltShapesToLayer(board_, *this, primitives, 0, 0, 0, 0, 0, 0);
    shapeBuilder_.reset();
  }
  // A field that is absent counts as 0, so a reference without a net gets net 0.
  auto number = [](const std::vector<std::string>& f, size_t i) -> int32_t {
    return i < f.size() ? platform::ToInt32(platform::LeadingNumber(f[i])) : 0;
  };
  // An "(X, Y)" position; the rotation and trailing text are read but not needed here.
  auto point = [](const std::string& text, float& x, float& y) {
    float rotation = 0;
    std::string rest;
    return gfParseGCPosition(text, x, y, rotation, rest);
  };
  for (int32_t i = 1; i <= pendingPadCount_; ++i) {
    const std::vector<std::string> f = SplitLinkBar(pendingPads_[static_cast<size_t>(i)]);
    float x = 0, y = 0, rotation = 0;
    std::string rest;
    if (f.size() < 2 || !gfParseGCPosition(f[1], x, y, rotation, rest)) continue;
    // The mirror is read from the text left over after the position, so the position has to be
    // parsed first. Rotation and mirror both go into the shape code, not into the pad call.
    const int32_t mirror = gfGetGCMirror(rest);
    const int32_t code = gfGetPrimitiveShapeCode(nullptr, f[0], primitives, board_, rotation, mirror);
    int32_t access = 0;
    // An access field that is not a number falls back to 0, and the pad is still placed.
    if (f.size() > 3 && !platform::TryParseInt32(f[3], access)) access = 0;
    pfAddPad(x, y, code, number(f, 2), 0, 0, access, "", "", 0, 0);
  }
  for (int32_t i = 1; i <= pendingLineCount_; ++i) {
    const PendingShapeRef& ref = pendingLines_[static_cast<size_t>(i)];
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t code = 0, net = 0;
    if (ref.numeric) {
      // The stored numbers are still in the units of the caller, so they are scaled here, just
      // before use.
      x1 = gfScaleGCDim(ref.points[0]);
      y1 = gfScaleGCDim(ref.points[1]);
      x2 = gfScaleGCDim(ref.points[2]);
      y2 = gfScaleGCDim(ref.points[3]);
      code = gfGetPrimitiveShapeCode(nullptr, ref.primitive, primitives, board_, 0, 0);
      net = ref.netID;
    } else {
      const std::vector<std::string> f = SplitLinkBar(ref.text);
      if (f.size() < 3 || !point(f[1], x1, y1) || !point(f[2], x2, y2)) continue;
      code = gfGetPrimitiveShapeCode(nullptr, f[0], primitives, board_, 0, 0);
      net = number(f, 3);
    }
    pfAddLineSegment(x1, y1, x2, y2, code, net);
  }
  for (int32_t i = 1; i <= pendingArcCount_; ++i) {
    const PendingShapeRef& ref = pendingArcs_[static_cast<size_t>(i)];
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, cx = 0, cy = 0;
    int32_t code = 0, net = 0, direction = 0;
    if (ref.numeric) {
      x1 = gfScaleGCDim(ref.points[0]);
      y1 = gfScaleGCDim(ref.points[1]);
      x2 = gfScaleGCDim(ref.points[2]);
      y2 = gfScaleGCDim(ref.points[3]);
      cx = gfScaleGCDim(ref.points[4]);
      cy = gfScaleGCDim(ref.points[5]);
      code = gfGetPrimitiveShapeCode(nullptr, ref.primitive, primitives, board_, 0, 0);
      net = ref.netID;
      direction = ref.direction;
    } else {
      const std::vector<std::string> f = SplitLinkBar(ref.text);
      // An arc needs five fields and three readable points; only the net may be absent.
      if (f.size() < 5 || !point(f[1], x1, y1) || !point(f[2], x2, y2) || !point(f[3], cx, cy)) continue;
      code = gfGetPrimitiveShapeCode(nullptr, f[0], primitives, board_, 0, 0);
      direction = platform::ContainsNoCase(f[4], "CC") ? 1 : 0;
      net = number(f, 5);
    }
    pfAddArc(x1, y1, x2, y2, cx, cy, direction, code, net);
  }
  pendingPads_.clear();
  pendingLines_.clear();
  pendingArcs_.clear();
  // The counts must drop with the lists, since the loops above index by count. A count of 0 also
  // makes AppendPending set up a fresh list.
  pendingPadCount_ = pendingLineCount_ = pendingArcCount_ = 0;
}

// ---------------------------------------------------------------- more pad accessors

qviPadType Layer::QVPadType(int32_t index) {
  if (!PadOk(index)) return qviPadType::qvPTNoSetting;
  if (pads_[static_cast<size_t>(index)].QVPadType == 0) {
    // The label is worked out first when the pad has none yet.
    const qviPadType kind = pfPadTypeFromLabel(PadType(index));
    pads_[static_cast<size_t>(index)].QVPadType = static_cast<int32_t>(kind);
  }
  return static_cast<qviPadType>(pads_[static_cast<size_t>(index)].QVPadType);
}

void Layer::SetQVPadType(int32_t index, qviPadType type) {
  if (PadOk(index)) pads_[static_cast<size_t>(index)].QVPadType = static_cast<int32_t>(type);
}

float Layer::PadCenter(int32_t index, qviAxes axis) const {
  // The centre of the shape's extents: its offset from the flash point, turned with the shape.
  BoardShapeParams p;
  // An unknown pad or another axis gives 0, which a caller cannot tell from a real coordinate of
  // 0.
  if (!ShapeOf(index, p) || (axis != qviAxes::qvXAxis && axis != qviAxes::qvYAxis)) return 0.0f;
  const double c = std::cos(p.Rotation), s = std::sin(p.Rotation);
  // The rotation is in radians. An offset of (2, 0) turned by a quarter circle becomes (0, 2), so
  // a pad flashed at (10, 5) has its centre at (10, 7).
  const double ox = p.XOffset * c - p.YOffset * s;
  const double oy = p.XOffset * s + p.YOffset * c;
  return axis == qviAxes::qvXAxis ? PadX(index) + static_cast<float>(ox)
                                  : PadY(index) + static_cast<float>(oy);
}

float Layer::PadCenterOfMass(int32_t index, qviAxes axis) const {
  BoardShapeParams p;
  if (!ShapeOf(index, p) || (axis != qviAxes::qvXAxis && axis != qviAxes::qvYAxis)) return 0.0f;
  // A polygon definition's from the area it encloses; the simple shapes are symmetric about
  // their centre, which is their centre of mass.
  const int32_t code = PadShapeIndex(index);
  // Polygon definitions have codes above a fixed base, and the difference is the index into the
  // board's table. Entry 0 is not a valid definition.
  const int32_t entry = code - shapecode::kPolyDefs;
  float mx = 0, my = 0;
  if (board_ && p.Shape == qviShapesTypes::qvSTPolydef && entry >= 1 &&
      entry < static_cast<int32_t>(board_->PolyDefs().size()) &&
      gfPolyDefCenterOfMass(board_->PolyDefs()[static_cast<size_t>(entry)], mx, my)) {
    const double c = std::cos(p.Rotation), s = std::sin(p.Rotation);
    const double ox = mx * c - my * s, oy = mx * s + my * c;
    return axis == qviAxes::qvXAxis ? PadX(index) + static_cast<float>(ox)
                                    : PadY(index) + static_cast<float>(oy);
  }
  // Also reached by a polygon definition whose entry is out of range or whose centre of mass
  // cannot be worked out.
  return PadCenter(index, axis);
}

float Layer::PadDrillDiam(int32_t index) const {
  float diameter = 0.0f;
  pfGetPadDrill(index, diameter);
  return diameter;
}

// Finds the hole inside a pad and returns its drill, or null with a diameter of 0. The drills are
// tried in collection order and the first match wins, so that order decides when several holes lie
// in one pad.
std::shared_ptr<Drill> Layer::pfGetPadDrill(int32_t index, float& diameter) const {
  diameter = 0.0f;
  try {
    BoardShapeParams p;
    const LineRecord* flash = FlashOf(index);
    if (!flash || !ShapeOf(index, p)) return nullptr;
    const int32_t code = PadShapeIndex(index);
    for (const auto& drill : *board_->DrillCollection()) {
      // Skips drills that do not reach this layer's place in the stack, so a blind hole elsewhere
      // is not reported for this pad.
      if (!drill->pfDrillReachesLayer(stackOrder_, key_)) continue;
      int32_t slot = 0;
      bool plated = false;
      if (drill->pfFindDrillInPad(flash->X, flash->Y, slot, plated, static_cast<int32_t>(p.Shape), p.Width,
                                  p.Height, p.Rotation, code)) {
        // The size comes from the shared module state and not from an argument, so no other drill
        // search may run between the match and this line.
        diameter = LayersState().foundDrill.Diameter;
        return drill;
      }
    }
  } catch (const platform::Error&) {
    // errors are ignored: no hole
  }
  return nullptr;
}

// Returns the PadStackNumber field, the one psSetPadPadStackNumber writes. The PadStackID field is
// a different value and is read through pfGetPadStackLibraryID.
int32_t Layer::pfGetPadPadStackID(int32_t index) const {
  return PadOk(index) ? pads_[static_cast<size_t>(index)].PadStackNumber : 0;
}
void Layer::psSetPadPadStackNumber(int32_t index, int32_t number) {
  if (PadOk(index)) pads_[static_cast<size_t>(index)].PadStackNumber = number;
}
int32_t Layer::pfGetPadStackLibraryID(int32_t index) const {
  return PadOk(index) ? pads_[static_cast<size_t>(index)].PadStackID : 0;
}

// ---------------------------------------------------------------- polylines

int32_t Layer::PolyLineCount() {
  // Slot 0 of the table is not a polyline, so a size of 4 means 3 polylines. A table without
  // entries is built again at each call.
  if (polyLineTable_.size() <= 1) psBuildPolyLineTable();
  return static_cast<int32_t>(polyLineTable_.size()) - 1;
}

std::shared_ptr<GCPolyGon> Layer::PolyLine(int32_t index) {
  // PolyLineCount also builds the table when it is empty, so this check has to come before
  // psFillPolyLine, which only reads it. Each call returns a new polygon.
  if (index < 1 || index > PolyLineCount()) return nullptr;
  auto polygon = std::make_shared<GCPolyGon>();
  psFillPolyLine(index, *polygon);
  return polygon;
}

// Replays the records of one polyline as polygon vertices, keeping the current point because arcs
// are stored relative to it. The table must already be built; an index outside it leaves the
// polygon unchanged.
void Layer::psFillPolyLine(int32_t index, GCPolyGon& polygon) {
  if (index < 1 || static_cast<size_t>(index) >= polyLineTable_.size()) return;
  const PolyLineRecord& pl = polyLineTable_[static_cast<size_t>(index)];
  BoardShapeParams shape;
  if (board_ && pl.ApertureCode != 0) board_->pfGetBoardShapeParams(pl.ApertureCode, shape);
  polygon.SetLineDescRef("TW" + platform::FormatSingle(shape.Width));
  polygon.SetLineWidth(shape.Width);
  float curX = 0, curY = 0, offX = 0, offY = 0;
  bool arcPending = false;
  auto dir = qviRotateDirection::qvDCLKW;
  for (const int32_t i : pl.Records) {
    if (i < 0 || i > UpperBound(lines_)) continue;
    const LineRecord& r = lines_[static_cast<size_t>(i)];
    if (r.Pen == pen::kMove) {
      // A move starts the polyline as vertex 1 and supplies the net for the whole polygon.
      polygon.VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, r.X, r.Y);
      polygon.SetNetID(r.NetID);
      curX = r.X;
      curY = r.Y;
    } else if (pen::IsClockwiseArc(r.Pen) || pen::IsCounterClockwiseArc(r.Pen)) {
      // An arc record draws nothing by itself. It holds the direction and the centre's offset from
      // the current point, and the next draw record gives the end point.
      arcPending = true;
      dir = pen::IsClockwiseArc(r.Pen) ? qviRotateDirection::qvDCLKW : qviRotateDirection::qvDCCLKW;
      offX = r.X;
      offY = r.Y;
    } else if (r.Pen == pen::kRegionStart) {
      // A region start cancels a waiting arc, so the next draw becomes a straight line.
      arcPending = false;
    } else if (r.Pen == pen::kDraw) {
      const int32_t next = polygon.VertexCount() + 1;
      if (arcPending) {
        // The centre is the current point plus the offset: from (10, 5) with offset (-2, 0) it is
        // (8, 5). This has to be worked out before curX and curY move on to the end point.
        polygon.VertexAdd(next, qviPolyGonElementType::qvPGDCIRCARCTO, r.X, r.Y, curX + offX, curY + offY, 0,
                          0, dir);
        arcPending = false;
      } else {
        polygon.VertexAdd(next, qviPolyGonElementType::qvPGDLINETO, r.X, r.Y);
      }
      curX = r.X;
      curY = r.Y;
    }
  }
}

std::shared_ptr<platform::KeyedCollection<GCPolyGon>> Layer::PolyLines(float minLength) {
  // A list that exists is returned as it is, so minLength takes effect only when the list is
  // built.
  if (polyLines_) return polyLines_;
  polyLines_ = std::make_shared<platform::KeyedCollection<GCPolyGon>>();
  psBuildPolyLineTable();
  for (int32_t i = 1; i < static_cast<int32_t>(polyLineTable_.size()); ++i) {
    auto polygon = std::make_shared<GCPolyGon>();
    psFillPolyLine(i, *polygon);
    // A polyline exactly as long as minLength stays in. With 0 or a negative value none is dropped
    // and no length is measured.
    if (minLength > 0 && polygon->Metric(qviMetric::qvMELength, qviAxes::qvXAxis) < minLength) continue;
    polyLines_->Add(polygon);
  }
  return polyLines_;
}

}  // namespace qsb
