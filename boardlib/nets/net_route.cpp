// A net's GenCAM route: the ROUTE header, the statements after it and the builder members of the
// CAD readers. Everything goes into the workspace's route tables; the compile places it.
#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/net_route_place.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

// Field conversions that fail on text that is no whole number.
int32_t AsInt(const std::string& text) {
  // Surrounding blanks are dropped before parsing, so " 12 " gives 12. In pfReadRoute a throw from
  // here is not handled per statement: it ends the whole route with false.
  int32_t value = 0;
  if (!platform::TryParseInt32(platform::TrimBlanks(text), value))
    throw platform::Error(13, "Route", "Type mismatch");
  return value;
}

// A point number field: a whole number that names a point of the table.
// A point number field is any whole number; one the point table does not hold places at the
// origin when the route is compiled.
int32_t AsPoint(const std::string& text) {
  int32_t point = 0;
  if (!platform::TryParseInt32(platform::TrimBlanks(text), point))
    throw platform::Error(13, "Route", "Type mismatch");
  return point;
}

// Turns a missing field into an exception. The pfReadRoute members for vias, pads and pins catch
// it and return false, while psSetRouteHeader lets it through to its caller.
const std::string& At(const std::vector<std::string>& f, size_t i) {
  if (i >= f.size()) throw platform::Error(9, "Route", "Subscript out of range");
  return f[i];
}

std::string Trimmed(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

// "group.component" of a COMPPIN or CONNPIN statement: the last piece is the component, the
// pieces before it (joined again) the group.
void SplitDotted(const std::string& ref, std::string& group, std::string& component) {
  // Cleared first so that a record taken from the table keeps no earlier group when the reference
  // has no dot.
  group.clear();
  gsSplitGCNameAtLastDot(ref, group, component);
  // Without a dot the whole text is the component: "U1" gives component "U1" and an empty group.
  if (ref.find('.') == std::string::npos) component = ref;
}

// REFERENCE and the IMPEDANCE, INDUCTANCE and CAPACITANCE statements after it (not kept).
bool ReadReference(const std::string& params, const std::vector<GCStatement>& statements, int32_t& index) {
  // Enters with index on the REFERENCE statement and moves it over the statements that belong to
  // it. True leaves index on the last one consumed, false leaves it on the statement that was too
  // short.
  if (gfSplitGCParams(params).empty()) return false;
  const int32_t last = static_cast<int32_t>(statements.size()) - 1;
  for (++index; index <= last; ++index) {
    const GCStatement& s = statements[static_cast<size_t>(index)];
    size_t needed = 0;
    if (s.Keyword == "IMPEDANCE")
      needed = 4;
    else if (s.Keyword == "INDUCTANCE" || s.Keyword == "CAPACITANCE")
      needed = 3;
    else
      break;
    // Returns without stepping back, because the caller reports the statement that index names at
    // this moment.
    if (gfSplitGCParams(s.Params).size() < needed) return false;
  }
  // The loop stops one past the last statement taken, and the caller's own loop adds one again.
  // With REFERENCE at 10, IMPEDANCE at 11 and PATH at 12, the loop breaks at 12, this gives 11,
  // and the caller goes on with 12.
  --index;
  return true;
}

// Access code and side of an access text that may name a side.
void AccessBySide(const std::string& access, int32_t& top, int32_t& bottom, int32_t& side) {
  // "Top" is looked for first, so a text holding both words counts as top. A named side gets the
  // code and the other side gets 0; a text naming neither gives both sides the code and side 0.
  const int32_t code = static_cast<int32_t>(gfGetGCAccess(access));
  if (platform::ContainsNoCase(access, "Top")) {
    top = code;
    bottom = 0;
    side = 1;
  } else if (platform::ContainsNoCase(access, "Bottom")) {
    top = 0;
    bottom = code;
    side = 2;
  } else {
    top = bottom = code;
    side = 0;
  }
}

}  // namespace

// Takes the next via record only. The caller has to add the route element of kind 0 itself, unlike
// psIncCompPinArray, which does both.
void Net::psIncViaArray() { State().gencam.vias.Next(500); }

void Net::psIncCompPinArray() {
  auto& table = State().gencam.compPins;
  table.Next(1000);
  // The record and its element of kind 2 are made together, so callers must not add a second
  // element, or the pin would be set and counted twice in the compile.
  psAddRouteElement(2, table.count);
}

void Net::psSetRouteHeader(const std::string& groupName, const std::string& header) {
  // Element 0 is a placeholder: real elements start at 1, which is where psCompileNet begins.
  // Elements of an earlier route of this net are dropped here, before the header is split, so a
  // header with too few fields still leaves the route empty.
  routeElements_.assign(1, GCRouteElement{});
  const std::vector<std::string> f = gfSplitGCParams(header);
  SetName(At(f, 0));
  routeGroup_ = groupName;
  class_ = gfGetGCNetClass(Trimmed(At(f, 1)));
}

// Fields in order: name, pad stack, test point, access, position point and an optional rotation.
bool Net::pfReadRouteVia(const std::vector<std::string>& f) {
  try {
    psIncViaArray();
    auto& table = State().gencam.vias;
    const int32_t n = table.count;
    // The element is added before the fields are read. A statement that fails halfway returns
    // false, yet its entry stays in the route, filled up to the failing field.
    psAddRouteElement(0, n);
    GCViaRecord& r = *table.At(n);
    r.ViaName = Trimmed(At(f, 0));
    r.PadStackRef = At(f, 1);
    if (!At(f, 2).empty()) r.TestPoint = AsPoint(f[2]);
    // The statement gives one access code, and it applies to both sides; no side is derived here
    // as AccessBySide does for the builder members.
    r.TopAccess = r.BottomAccess = static_cast<int32_t>(gfGetGCAccess(At(f, 3)));
    r.PositionPoint = AsPoint(At(f, 4));
    // With five fields the rotation keeps the value the record started with.
    if (f.size() > 5) r.Rotation = platform::LeadingSingle(f[5]);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Also used by TestPad, which builds the same field list from its arguments, so a change to the
// field order here has to be made there too.
bool Net::pfReadRouteTestPad(const std::vector<std::string>& f) {
  try {
    auto& table = State().gencam.testPads;
    table.Next(50);
    const int32_t n = table.count;
    psAddRouteElement(1, n);
    GCTestPadRecord& r = *table.At(n);
    r.TestPadName = At(f, 0);
    r.PadStackRef = At(f, 1);
    // A field of blanks counts as no test point; without this check AsPoint would be asked to
    // parse it.
    if (!Trimmed(At(f, 2)).empty()) r.TestPoint = AsPoint(f[2]);
    const std::string access = Trimmed(At(f, 3));
    r.Access = static_cast<int32_t>(gfGetGCAccess(access));
    // 1 is top, 2 is bottom and 0 is neither, the same numbers AccessBySide gives.
    r.PadSide = platform::ContainsNoCase(access, "Top")      ? 1
                : platform::ContainsNoCase(access, "Bottom") ? 2
                                                             : 0;
    r.PositionPoint = AsPoint(At(f, 4));
    if (f.size() > 5) r.Rotation = platform::LeadingSingle(f[5]);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Two fields are enough: the pin reference and the pin name. The test point is read only when a
// third field is there.
bool Net::pfReadRouteCompPin(const std::vector<std::string>& f) {
  try {
    psIncCompPinArray();
    auto& table = State().gencam.compPins;
    GCCompPinRecord& r = *table.At(table.count);
    SplitDotted(At(f, 0), r.GroupRef, r.ComponentName);
    r.PinName = At(f, 1);
    if (f.size() > 2) r.TestPoint = AsPoint(f[2]);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool Net::pfReadRouteConnPin(const std::string& params) {
  try {
    auto& table = State().gencam.connPins;
    table.Next(10);
    psAddRouteElement(3, table.count);
    GCConnPinRecord& r = *table.At(table.count);
    const std::vector<std::string> f = gfSplitGCParams(params);
    SplitDotted(At(f, 0), r.GroupRef, r.ComponentName);
    r.PinName = At(f, 1);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Reads from index until a statement that is not part of a route. On success index is left on the
// last statement consumed, so a caller that steps forward by one lands on the first statement of
// the next section.
bool Net::pfReadRoute(const std::vector<GCStatement>& statements, int32_t& index) {
  try {
    const int32_t last = static_cast<int32_t>(statements.size()) - 1;
    for (; index <= last; ++index) {
      const GCStatement& s = statements[static_cast<size_t>(index)];
      const std::string& kw = s.Keyword;
      bool ok = true;
      bool stop = false;
      switch (s.Code) {
        case 'R':
          if (kw == "REFERENCE") {
            const int32_t at = index;
            ok = ReadReference(s.Params, statements, index);
            // The statement that failed may be a later IMPEDANCE or INDUCTANCE, not the REFERENCE
            // itself, so the error is added here with that statement's text. Setting ok back to
            // true then keeps the check at the end of the loop from reporting a second error
            // against the REFERENCE.
            if (!ok) {
              const GCStatement& failed = statements[static_cast<size_t>(std::min(index, last))];
              gsAddParseError("Route", failed.Keyword, failed.Params, loaderr::kGenCamParsing);
              ok = true;
              if (index < at) index = at;
            }
          } else {
            stop = true;
          }
          break;
        case 'P':
          // The parameter is the number of a record in the path or plane table. It is stored
          // unchecked, and the compile gets an empty record for a number outside the table.
          if (kw == "PATH")
            psAddRouteElement(4, AsInt(s.Params));
          else if (kw == "PLANE")
            psAddRouteElement(5, AsInt(s.Params));
          else
            stop = true;
          break;
        case 'V': ok = pfReadRouteVia(gfSplitGCParams(s.Params)); break;
        case 'T': ok = pfReadRouteTestPad(gfSplitGCParams(s.Params)); break;
        case 'C':
          if (kw == "COMPPIN")
            ok = pfReadRouteCompPin(gfSplitGCParams(s.Params));
          else if (kw == "CONNPIN")
            ok = pfReadRouteConnPin(s.Params);
          else
            stop = true;
          break;
        default: stop = true;
      }
      // The flag is needed because a break inside the switch would leave only the switch, not the
      // loop.
      if (stop) break;
      // One bad via, pad or pin is logged and reading goes on with the next statement.
      if (!ok) gsAddParseError("Route", s.Keyword, s.Params, loaderr::kGenCamParsing);
    }
    // Gives back the statement that ended the route. If the route ran from 5 to 8 and 9 stopped
    // it, index becomes 8; if the statements ran out, index is last.
    --index;
    return true;
  } catch (const std::exception&) {
    // The index stays on the statement that failed, so the caller goes on after it rather than
    // reading the route's statements again.
    return false;
  }
}

// Not a plain query: asking also records the key, so the first call for a via returns false and
// the same call again returns true. Keys are kept until psCompileNet clears them.
bool Net::pfViaExists(const std::string& position, const std::string& padStackRef) {
  // Positions and pad stack names compare without regard to case; "\x01" never occurs in either.
  // The key is put together in one buffer kept for the next via: only a new key is copied.
  static thread_local std::string key;
  key.assign(platform::TrimBlanks(position));
  // The separator keeps pairs apart that would otherwise join to the same text, such as "A" with
  // "BC" and "AB" with "C".
  key += '\x01';
  key += padStackRef;
  for (char& c : key) c = platform::AsciiToUpper(c);
  return !viaKeys_.insert(key).second;
}

// Common body of Via and ViaAt. The place callback fills in what differs between them: position
// point, rotation and mirror.
template <typename Place>
void Net::AddVia(const std::string& ViaName, const std::string& PadStackRef, const std::string& TestPointXY,
                 const std::string& AccessDesc, const std::string& Position, Place&& place) {
  try {
    // Checked before a record is taken, so a repeated via uses no table entry. The first one wins,
    // even if the later call has another name, test point or access.
    if (pfViaExists(Position, PadStackRef)) return;
    psIncViaArray();
    auto& table = State().gencam.vias;
    const int32_t n = table.count;
    psAddRouteElement(0, n);
    GCViaRecord& r = *table.At(n);
    r.ViaName = ViaName;
    r.PadStackRef = PadStackRef;
    r.TestPoint = platform::TextToInt32(gfGetGCPointRef(TestPointXY));
    AccessBySide(AccessDesc, r.TopAccess, r.BottomAccess, r.ViaSide);
    place(r);
  } catch (const std::exception&) {
    // the entry stays as far as it was filled
  }
}

int16_t Net::Via(const std::string& ViaName, const std::string& PadStackRef, const std::string& TestPointXY,
                 const std::string& AccessDesc, const std::string& Position) {
  // Position serves twice: as text in the duplicate key and as the source of point, rotation and
  // mirror.
  AddVia(ViaName, PadStackRef, TestPointXY, AccessDesc, Position, [&](GCViaRecord& r) {
    const GCPlacement place = gfGetGCPlacement(Position);
    r.PositionPoint = place.Point;
    r.Rotation = place.Rotation;
    r.Mirror = platform::ContainsNoCase(Position, "MIRROR") ? 1 : 0;
  });
  return 0;
}

int16_t Net::ViaAt(const std::string& ViaName, const std::string& PadStackRef, const std::string& Position,
                   float x, float y) {
  static const std::string kNone;
  // The placement comes from x and y; Position is used only for the duplicate key. Callers must
  // therefore pass different texts for different places, or the later via on the same pad stack is
  // dropped.
  AddVia(ViaName, PadStackRef, kNone, kNone, Position, [&](GCViaRecord& r) {
    r.PositionPoint = gfStoreGCPoint(x, y);
    r.Rotation = 0;
    r.Mirror = 0;
  });
  return 0;
}

int16_t Net::CompPin(const std::string& ComponentRef, const std::string& PatternPinRef,
                     const std::string& TestPointXY, const std::string& AccessDesc) {
  try {
    psIncCompPinArray();
    auto& table = State().gencam.compPins;
    GCCompPinRecord& r = *table.At(table.count);
    if (ComponentRef.find_first_of("\".") == std::string::npos) {
      // The common reference: a component name alone.
      r.ComponentName = ComponentRef;
      r.GroupRef.clear();
    } else {
      // Quoted pieces may hold dots; the group is the piece just before the component.
      std::string piece, previous;
      bool quoted = false, dotted = false;
      // Quotes are removed and a dot inside them is kept. A.B.C gives component C and group B,
      // with A dropped; "X.1".U2 gives component U2 and group X.1.
      for (char c : ComponentRef) {
        if (c == '"') {
          quoted = !quoted;
        } else if (c == '.' && !quoted) {
          previous = piece;
          piece.clear();
          dotted = true;
        } else {
          piece += c;
        }
      }
      r.ComponentName = piece;
      r.GroupRef = dotted ? previous : std::string();
    }
    r.PinName = PatternPinRef;
    r.TestPoint = platform::TextToInt32(gfGetGCPointRef(TestPointXY));
    // The side number is not kept for a component pin; a named side shows only as a 0 in the other
    // side's access.
    int32_t side = 0;
    AccessBySide(AccessDesc, r.TopAccess, r.BottomAccess, side);
  } catch (const std::exception&) {
    // the entry stays as far as it was filled
  }
  return 0;
}

int16_t Net::TestPad(const std::string& TestPadName, const std::string& PadStackRef,
                     const std::string& TestPointXY, const std::string& AccessDesc,
                     const std::string& Position) {
  try {
    // The order must match what pfReadRouteTestPad expects; the values added from Position follow
    // as field 4 onwards.
    std::vector<std::string> fields{TestPadName, PadStackRef, gfGetGCPointRef(TestPointXY), AccessDesc};
    gsAddGCPositionParams(Position, fields);
    pfReadRouteTestPad(fields);
  } catch (const std::exception&) {
  }
  return 0;
}

// A net has a single path slot, ownPath_, which is reused. Each further call first lays the
// previous path on the layers and then starts a new one; the last path is laid by psCompileNet in
// its second pass.
std::shared_ptr<GCPolyLineBuilder> Net::Path(const std::string& LayersRef, const std::string& LineDescRef,
                                             const std::string& ProfileDescRef) {
  auto& builders = State().gcPolyLineBuilders;
  // Slot 0 is never handed out, so a BuilderIndex above 0 means that this net already has a path.
  // The first path made gets slot 1.
  if (builders.empty()) builders.assign(1, nullptr);
  if (ownPath_.BuilderIndex > 0) {
    // Only a second or later call needs the board, because only then is there a path to lay down.
    if (!board_) throw platform::Error(91, "Net.Path", "The net " + name_ + " belongs to no board");
    Layers& layers = *board_->Layers();
    // Made as a GenCAM layer definition would make it: stack order, aliases and the file
    // options' exclusion come with it.
    if (!layers.Item(std::string_view(ownPath_.LayersRef))) layers.LayerSingle(ownPath_.LayersRef, "", "CONDUCTOR");
    Product* product = board_->Container();
    psAddGCPathToLayers(layers, product ? &product->Primitives() : nullptr, ownPath_, id_);
  } else {
    builders.emplace_back();
    ownPath_.BuilderIndex = static_cast<int32_t>(builders.size()) - 1;
  }
  // Must come after the earlier path has been laid, since that step still reads the old references
  // and the old builder through ownPath_.
  ownPath_.LayersRef = LayersRef;
  ownPath_.LineDescRef = LineDescRef;
  ownPath_.ProfileDescRef = ProfileDescRef;
  auto builder = std::make_shared<GCPolyLineBuilder>();
  // The slot number is remembered in the net while the table belongs to the workspace, so the
  // table is grown if it no longer reaches that slot.
  if (static_cast<size_t>(ownPath_.BuilderIndex) >= builders.size())
    builders.resize(static_cast<size_t>(ownPath_.BuilderIndex) + 1);
  builders[static_cast<size_t>(ownPath_.BuilderIndex)] = builder;
  return builder;
}

// Unlike Path, each call gets its own record and builder, and nothing is laid on the layers until
// the compile's second pass.
std::shared_ptr<GCPolyGonBuilder> Net::Plane(const std::string& LayersRef, const std::string& PaintDescRef) {
  const int32_t plane = gfAddGCPlaneRecord({LayersRef, PaintDescRef, ""});
  auto builder = std::make_shared<GCPolyGonBuilder>();
  auto& builders = State().gcPolyGonBuilders;
  if (builders.empty()) builders.assign(1, nullptr);
  builders.push_back(builder);
  psAddRouteElement(5, plane);
  // Plane records and builders are numbered separately, so this table links them: plane 4 built by
  // builder 2 gives planeBuilders[4] = 2, which gfGetGCPlaneRecord reads back.
  auto& planeBuilders = State().gencam.planeBuilders;
  if (planeBuilders.size() <= static_cast<size_t>(plane))
    planeBuilders.resize(static_cast<size_t>(plane) + 1);
  planeBuilders[static_cast<size_t>(plane)] = static_cast<int32_t>(builders.size()) - 1;
  return builder;
}

}  // namespace qsb
