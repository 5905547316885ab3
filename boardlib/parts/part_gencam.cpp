// The GenCAM component of a part: the lines of a COMPONENT, the reference members the CAD readers
// call, the placement and the pad marks.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <unordered_set>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_shape_lists.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

// Field n (from 1) of a parameter list; null when absent.
const std::string* Field(const std::vector<std::string>& f, size_t n) {
  // Callers count fields from 1, so field 0 is as absent as one past the end.
  return n >= 1 && n <= f.size() ? &f[n - 1] : nullptr;
}

// A required field: present (it may be empty).
bool Has(const std::vector<std::string>& f, size_t n) { return n >= 1 && n <= f.size(); }

// An optional point number field: absent leaves `point`; a field that is there but holds no
// whole number (an empty one too) fails. A number the table lacks, or 0 or less, is kept: the
// compile places such a reference at the component's own point.
bool OptionalPoint(const std::vector<std::string>& f, size_t n, int32_t& point) {
  const std::string* text = Field(f, n);
  return !text || platform::TryParseInt32(platform::TrimBlanks(*text), point);
}

void OptionalNumber(const std::vector<std::string>& f, size_t n, float& value) {
  if (const std::string* text = Field(f, n)) value = gfConvGCStrToSng(*text);
}

// The records live in tables shared through State(), and the component keeps only kind and row.
// The list therefore also holds the order in which the references were read.
void AddPending(PartGCComponent& gc, int32_t kind, int32_t index) { gc.PendingRefs.push_back({kind, index}); }

bool SetPatternRef(PartGCComponent& gc, const std::vector<std::string>& f) {
  if (!Has(f, 1)) return false;
  // The name is stored before the point is checked, so a line with a bad point still changes the
  // name but leaves the rotation alone.
  gc.PatternRefName = f[0];
  // A later PATTERNREF without a position or rotation keeps what an earlier one gave.
  if (!OptionalPoint(f, 2, gc.PatternRefPosition)) return false;
  OptionalNumber(f, 3, gc.PatternRefRotation);
  return true;
}

bool AddDeviceRef(PartGCComponent& gc, const std::vector<std::string>& f) {
  auto& table = State().gencam.deviceRefs;
  // The new record's row number is the table's count after Next. The reference is noted before the
  // fields are checked, so a faulty line still leaves a record and a reference to it.
  GCDeviceRefRecord& r = table.Next(10);
  AddPending(gc, gcref::kDeviceRef, table.count);
  if (!Has(f, 1)) return false;
  r.PartRef = f[0];
  if (const std::string* t = Field(f, 2)) r.FabOrAssemble = *t;
  if (!OptionalPoint(f, 3, r.Point)) return false;
  OptionalNumber(f, 4, r.Rotation);
  return true;
}

bool AddMechanicalRef(PartGCComponent& gc, const std::vector<std::string>& f) {
  auto& table = State().gencam.mechanicalRefs;
  GCMechanicalRefRecord& r = table.Next(10);
  AddPending(gc, gcref::kMechanicalRef, table.count);
  if (!Has(f, 1)) return false;
  r.Name = f[0];
  // Fields 2 and 3 are passed over. A fourth field that is there but holds no whole number ends
  // the reading before the fifth.
  if (const std::string* t = Field(f, 4); t && !platform::TryParseInt32(platform::TrimBlanks(*t), r.Field4))
    return false;
  OptionalNumber(f, 5, r.Field5);
  return true;
}

bool AddArtworkRef(PartGCComponent& gc, const std::vector<std::string>& f) {
  auto& table = State().gencam.artworkRefs;
  // The first artwork reference of a read starts the table afresh.
  if (table.count == 0) table.items.assign(11, GCArtworkRefRecord{});
  GCArtworkRefRecord& r = table.Next(10);
  AddPending(gc, gcref::kArtworkRef, table.count);
  if (!Has(f, 3)) return false;
  r.ArtworkName = f[0];
  r.LayersRef = f[1];
  r.Field3 = f[2];
  if (!OptionalPoint(f, 4, r.Point)) return false;
  OptionalNumber(f, 5, r.Rotation);
  return true;
}

// ARTWORK and PREPARATION read the shape lines after them. Without one the line after is left
// alone (index back on the ARTWORK or PREPARATION line) and the result is false.
bool ReadShapes(const std::vector<GCStatement>& lines, int32_t& index,
                std::shared_ptr<GCShapeBuilder>& builder) {
  // The component loop steps on by one after each statement, so on failure the index has to be
  // back here; otherwise the line after would be skipped unread.
  const int32_t at = index;
  const int32_t last = static_cast<int32_t>(lines.size()) - 1;
  if (index < last) {
    ++index;
    if (gfParseGCShapeList(lines[static_cast<size_t>(index)].Keyword, lines, index, builder)) return true;
  }
  index = at;
  return false;
}

bool AddArtwork(PartGCComponent& gc, const std::vector<GCStatement>& lines, int32_t& index) {
  auto& table = State().gencam.componentArtworks;
  GCComponentArtworkRecord& r = table.Next(10);
  // The row is remembered as a number because the reference r may no longer be valid once the
  // shapes have been read.
  const int32_t n = table.count;
  AddPending(gc, gcref::kArtwork, n);
  const std::vector<std::string> f = gfSplitGCParams(lines[static_cast<size_t>(index)].Params);
  if (!Has(f, 2)) return false;
  r.LayersRef = f[0];
  r.ColorRef = f[1];
  if (!OptionalPoint(f, 3, r.Point)) return false;
  OptionalNumber(f, 4, r.Rotation);
  std::shared_ptr<GCShapeBuilder> builder = r.Builder;
  const bool read = ReadShapes(lines, index, builder);
  // The parser may have grown other tables; address the record afresh.
  table.items[static_cast<size_t>(n)].Builder = builder;
  return read;
}

bool AddPreparation(const std::vector<GCStatement>& lines, int32_t& index) {
  // Unlike the other records, a preparation is not noted in the component's pending references; it
  // stays in the shared table only.
  auto& table = State().gencam.preparations;
  GCPreparationRecord& r = table.Next(10);
  const int32_t n = table.count;
  const std::vector<std::string> f = gfSplitGCParams(lines[static_cast<size_t>(index)].Params);
  if (!Has(f, 2)) return false;
  r.Field1 = f[0];
  r.Field2 = f[1];
  std::shared_ptr<GCShapeBuilder> builder = r.Builder;
  const bool read = ReadShapes(lines, index, builder);
  table.items[static_cast<size_t>(n)].Builder = builder;
  return read;
}

bool SetProgram(PartGCComponent& gc, const std::vector<std::string>& f) {
  if (!Has(f, 2)) return false;
  gc.ProgramItem1 = f[0];
  gc.ProgramItem2 = f[1];
  // An absent third item keeps what an earlier PROGRAM line gave.
  if (const std::string* t = Field(f, 3)) gc.ProgramItem3 = *t;
  return true;
}

bool SetPresentation(PartGCComponent& gc, const std::vector<std::string>& f) {
  if (!Has(f, 1)) return false;
  // All items are emptied first, so a shorter second line doesn't leave items of the first behind.
  // Fields past the third are dropped.
  gc.PresentationItems = {};
  for (size_t i = 0; i < 3 && i < f.size(); ++i) gc.PresentationItems[i] = f[i];
  return true;
}

bool AddText(PartGCComponent& gc, const std::string& params) {
  // The record is added before it is parsed, so text that fails to parse still leaves an entry.
  gc.TextRecords.emplace_back();
  return gfAddGCTextRecord(params, gc.TextRecords.back(), true);
}

// Pad marks are stored and looked up through this same rounding, which is what allows their
// coordinates to be compared with ==. For example, 1.00004 and 1.0 both give 1.0.
double Round4(float v) { return platform::RoundHalfEven(static_cast<double>(v) * 10000.0) / 10000.0; }

// A new pad stack reference record (the table grows by 100 beyond the count).
int32_t NewPadStackRef(const std::string& padStackReference, const std::string& pin,
                       const std::string& position, int32_t netID, int32_t access, int64_t line = 0) {
  auto& table = State().gencam.padStackRefs;
  GCPadStackRefRecord& r = table.Next(100);
  // The whole record is assigned, so nothing of an earlier use of the slot remains. Position comes
  // before pin in the record, the reverse of the parameter order.
  r = GCPadStackRefRecord{padStackReference, position, pin, netID, access, line};
  return table.count;
}

}  // namespace

PartGCComponent& Part::pfGC() {
  // Created on first use, so only parts that have GenCAM data carry it. The const readers test gc_
  // instead and don't create it.
  if (!gc_) gc_ = std::make_shared<PartGCComponent>();
  return *gc_;
}

const std::string& Part::pfLayerRef() const {
  // A reference is returned, so the empty answer needs a string that outlives the call.
  static const std::string empty;
  return gc_ ? gc_->LayerRef : empty;
}

std::string Part::pfGetGroupQualifiedName() const {
  // A part U1 in group A gives "A.U1"; without a group it is plain "U1".
  return genCAMGroup_.empty() ? name_ : genCAMGroup_ + "." + name_;
}

bool Part::psSetGCComponent(const std::string& groupName, const std::vector<std::string>& fields) {
  genCAMGroup_ = groupName;
  // Fields count from 0 here: 1 is the layer, 2 the point, 3 the rotation and 4 the mirror. A
  // missing layer empties the stored one, while other missing fields leave the part's values.
  pfGC().LayerRef = fields.size() > 1 ? fields[1] : std::string();
  bool good = true;
  if (fields.size() > 2) {
    int32_t point = 0;
    if (gfParseGCPointIndex(fields[2], point)) {
      const GCPoint p = State().gencam.Point(point);
      placementX_ = p.X;
      placementY_ = p.Y;
    } else {
      // A bad point is reported through the result, but rotation and mirror are still taken from
      // the line.
      good = false;
    }
  }
  if (fields.size() > 3) {
    // Both rotations are set: the one kept with the placement and the one the part is sized and
    // drawn with.
    placementRotation_ = gfConvGCStrToSng(fields[3]);
    rotation_ = placementRotation_;
  }
  if (fields.size() > 4) mirror_ = gfGetGCMirror(fields[4]);
  return good;
}

bool Part::pfReadGCComponentLines(const std::vector<GCStatement>& lines, int32_t& index) {
  const int32_t start = index;
  try {
    PartGCComponent& gc = pfGC();
    const int32_t last = static_cast<int32_t>(lines.size()) - 1;
    bool stop = false;
    for (; index <= last && !stop; ++index) {
      // The reference stays on this statement although ARTWORK and PREPARATION move the index on,
      // so an error below names the line that began the statement.
      const GCStatement& s = lines[static_cast<size_t>(index)];
      const std::string& kw = s.Keyword;
      bool ok = true;
      // The letter alone picks most cases. Under A and P several keywords meet, so there the whole
      // word is compared, and an unknown one ends the component.
      switch (s.Code) {
        case 'A':
          if (kw == "ARTWORKREF")
            ok = AddArtworkRef(gc, gfSplitGCParams(s.Params));
          else if (kw == "ARTWORK")
            ok = AddArtwork(gc, lines, index);
          else
            stop = true;
          break;
        case 'D': ok = AddDeviceRef(gc, gfSplitGCParams(s.Params)); break;
        case 'K': break;  // keepouts are not kept
        case 'M': ok = AddMechanicalRef(gc, gfSplitGCParams(s.Params)); break;
        case 'O': onFail_ = s.Params; break;
        case 'P':
          if (kw == "PATTERNREF")
            ok = SetPatternRef(gc, gfSplitGCParams(s.Params));
          else if (kw == "PROGRAM")
            ok = SetProgram(gc, gfSplitGCParams(s.Params));
          else if (kw == "PREPARATION")
            ok = AddPreparation(lines, index);
          else if (kw == "PRESENTATION")
            ok = SetPresentation(gc, gfSplitGCParams(s.Params));
          else
            stop = true;
          break;
        case 'T': ok = AddText(gc, s.Params); break;
        default: stop = true;  // "C": the next component; anything else ends the component too
      }
      // Leaving before the loop's own step keeps the index on the line that ended the component.
      if (stop) break;
      // A faulty line is reported and reading goes on, so one bad reference doesn't cost the rest
      // of the component.
      if (!ok) gsAddParseError("Component", s.Keyword, s.Params, loaderr::kGenCamParsing);
    }
    --index;
    return true;
  } catch (const std::exception&) {
    // After an exception the index is back where it began, but what was already read into the
    // component stays.
    index = start;
    return false;
  }
}

int16_t Part::PatternRef(const std::string& PatternReference, const std::string& Position) {
  PartGCComponent& gc = pfGC();
  const GCPlacement place = gfGetGCPlacement(Position);
  gc.PatternRefName = PatternReference;
  // Both position and rotation are replaced by this call, whereas a PATTERNREF line leaves those
  // it doesn't mention.
  gc.PatternRefPosition = place.Point;
  gc.PatternRefRotation = place.Rotation;
  return 0;
}

int16_t Part::DeviceRef(const std::string& PartRef, const std::string& FabOrAssemble,
                        const std::string& Position) {
  auto& table = State().gencam.deviceRefs;
  GCDeviceRefRecord& r = table.Next(10);
  AddPending(pfGC(), gcref::kDeviceRef, table.count);
  const GCPlacement place = gfGetGCPlacement(Position);
  r.PartRef = PartRef;
  r.FabOrAssemble = FabOrAssemble;
  r.Point = place.Point;
  r.Rotation = place.Rotation;
  return 0;
}

std::shared_ptr<GCShapeBuilder> Part::ArtWork(const std::string& LayersRef, const std::string& ColorRef,
                                              const std::string& Position) {
  auto& table = State().gencam.componentArtworks;
  GCComponentArtworkRecord& r = table.Next(10);
  AddPending(pfGC(), gcref::kArtwork, table.count);
  const GCPlacement place = gfGetGCPlacement(Position);
  r.LayersRef = LayersRef;
  r.ColorRef = ColorRef;
  r.Point = place.Point;
  r.Rotation = place.Rotation;
  // The caller and the record share this builder, so shapes added through the returned pointer
  // reach the record without a further call.
  r.Builder = std::make_shared<GCShapeBuilder>();
  return r.Builder;
}

int32_t Part::PadStackRef(const std::string& PadStackReference, const std::string& Pin,
                          const std::string& Position, int32_t NetID, int64_t SourceLine) {
  const int32_t n = NewPadStackRef(PadStackReference, Pin, Position, NetID, 0, SourceLine);
  PartGCComponent& gc = pfGC();
  // The separate count goes up only here; PadStackRefAccess adds its pending reference without
  // touching it.
  ++gc.PadStackRefCount;
  AddPending(gc, gcref::kPadStackRef, n);
  return 0;
}

int32_t Part::PadStackRefAccess(const std::string& PadStackReference, const std::string& Pin,
                                const std::string& Position, int32_t NetID, qviAccessType PadAccess) {
  // Only access values from 0 to 7 are stored; any other, such as 9, becomes 0.
  const int32_t access = static_cast<int32_t>(PadAccess);
  const int32_t n =
      NewPadStackRef(PadStackReference, Pin, Position, NetID, access >= 0 && access < 8 ? access : 0);
  AddPending(pfGC(), gcref::kPadStackRef, n);
  return 0;
}

void Part::SetPlace(const std::string& Position) {
  try {
    // The two empty fields fill places 0 and 1, since psSetGCComponent looks for the point from
    // place 2 on. The empty group and layer are stored too, so both end up blank.
    std::vector<std::string> params(2);
    gsAddGCPositionParams(Position, params);
    psSetGCComponent("", params);
  } catch (const std::exception&) {
    // a placement that cannot be had leaves the part as it is
  }
}

bool Part::pfPadStackPinRegistered(const std::string& pinName, float x, float y) const {
  if (!gc_) return false;
  // A mark matches when both rounded coordinates are equal and the pin name agrees regardless of
  // case.
  const double rx = Round4(x), ry = Round4(y);
  for (const GCPadMark& m : gc_->PadMarks)
    if (m.X == rx && m.Y == ry && platform::EqualsNoCase(m.Pin, pinName)) return true;
  return false;
}

void Part::psRegisterPadStackPin(const std::string& pinName, float x, float y, bool add) {
  const double rx = Round4(x), ry = Round4(y);
  if (add) {
    // A pin already marked at this point is not added again, so repeated calls leave one mark.
    if (!pfPadStackPinRegistered(pinName, x, y)) pfGC().PadMarks.push_back({pinName, rx, ry});
    return;
  }
  if (!gc_) return;
  std::erase_if(gc_->PadMarks,
                [&](const GCPadMark& m) { return m.Pin == pinName && m.X == rx && m.Y == ry; });
}

int32_t Part::pfGetPadStackRefCount() const { return gc_ ? gc_->PadStackRefCount : 0; }
void Part::psSetPadStackRefCount(int32_t count) { pfGC().PadStackRefCount = count; }

void Part::psCountGCPins(const Pattern* pattern) {
  // A set of upper-cased names counts each pin once, however often and wherever it is named: "a1"
  // and "A1" are one pin. Pattern pins 1, 2 and 3 with references to 3 and 4 give 4.
  std::unordered_set<std::string> names;
  auto add = [&](const std::string& name) {
    std::string key = name;
    for (char& c : key) c = platform::AsciiToUpper(c);
    names.insert(std::move(key));
  };
  if (pattern)
    for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
      if (const GCPadStackRefEntry* e = pattern->pfPadStackRef(i)) add(e->PinName);
  PartGCComponent& gc = pfGC();
  const GenCamTables& ws = State().gencam;
  // Pending references are numbered from 1, so element 0 of the list is not read. Kinds other than
  // pad stacks name no pin and are passed over, as is a row that the table doesn't have.
  for (int32_t i = 1; i <= gc.PendingRefCount(); ++i) {
    const GCPendingRef& ref = gc.PendingRefs[static_cast<size_t>(i)];
    if (ref.Kind != gcref::kPadStackRef) continue;
    if (const GCPadStackRefRecord* r = ws.padStackRefs.At(ref.TableIndex)) add(r->Pin);
  }
  gc.GivenPinCount = static_cast<int32_t>(names.size());
}

// The larger number is used, so the pins named in the file count even while the part's own pin
// list is still shorter.
int32_t Part::pfGCPinCount() const { return std::max(pinCount_, gc_ ? gc_->GivenPinCount : 0); }

}  // namespace qsb
