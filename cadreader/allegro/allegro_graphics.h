#pragma once
// The handlers the symbol file and the single file's parts, part shapes and net traces sections
// share: the part switch with its device look-up, the body outline builder, and the etch and
// board graphics builder. Each reading of a file or section holds one GraphicsState; the readers
// turn to the model only when a key (part, device, net, layer, width) changes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cadreader/allegro/allegro_frame.h"
#include "cadreader/allegro/allegro_records.h"

namespace qsb {
class Device;
class GCPolyGon;
class GCPolyLineBuilder;
class Net;
class Part;
}  // namespace qsb

namespace qdr::allegro {

// Where a polygon's last step ended; empty before its first step.
struct PenEnd {
  std::string x, y;
};

struct GraphicsState {
  BoardNames names;
  // Part switch.
  std::string currentRef;
  std::shared_ptr<qsb::Part> part;
  std::string mirror;  // carries over from one part to the next
  std::string deviceKey;
  std::shared_ptr<qsb::Device> device;
  // Body outline.
  std::string bodyEndX, bodyEndY;
  // Etch, board outline and silkscreen share the layer, polyline and last point.
  std::string netName;
  std::shared_ptr<qsb::Net> net;
  std::shared_ptr<qsb::GCPolyLineBuilder> builder;
  std::shared_ptr<qsb::GCPolyGon> polyline;
  PenEnd polylineEnd;
  std::string layerName, widthMarker, lastX, lastY;
  // The current net polyline is the thin one (".001"); a segment of width "1" is not drawn in it.
  bool thin = false;
  std::shared_ptr<qsb::GCPolyGon> boardOutline;
  PenEnd outlineEnd;
  // Single file: figure and segment numbers of the current and the last drawn net segment.
  int32_t figure = 0, segment = 0, previousFigure = 0, previousSegment = 0;
};

// ---- Part switch ----
// What a part line gives the part switch. A field beyond the end of a short line is marked
// absent, and the step that reads it throws ShortRecord: the part switch skips that step and the
// steps that use what it reads, and runs the others.
struct PartLine {
  enum Name : int32_t {
    kPackage,
    kMirror,
    kRotate,
    kDeviceType,  // symbol file: COMP_DEVICE_TYPE; single file: COMP_CLASS
    kPartNumber,
    kValue,
    kTolerance,
    kNames
  };
  std::string_view refDes;
  std::string_view field[kNames];
  uint32_t absent = 0;  // bit n: field n lies beyond the end of the line
  std::string_view Get(Name n) const {
    if ((absent >> n) & 1u) throw ShortRecord();
    return field[n];
  }
  std::string_view Package() const { return Get(kPackage); }
  std::string_view Mirror() const { return Get(kMirror); }
  std::string_view Rotate() const { return Get(kRotate); }
  std::string_view DeviceType() const { return Get(kDeviceType); }
  std::string_view PartNumber() const { return Get(kPartNumber); }
  std::string_view Value() const { return Get(kValue); }
  std::string_view Tolerance() const { return Get(kTolerance); }
};
// Symbol file: finishes the part before, finds or adds the part, sets package and placement and
// gives it the device of its key (part number, else device type; "NA" gives none).
void psSwitchSymbolPart(GraphicsState& state, const PartLine& line);
// Single file's parts section: package when given, placement, the device of its part number.
void psSwitchSectionPart(GraphicsState& state, const PartLine& line);
// The three-vertex check of a part whose lines end: an open outline of three points or a closed
// triangle is emptied.
void psFinishPart(GraphicsState& state);
// The value text of a device: the piece after the first "_" up to the next (CAP_10UF gives 10UF).
std::string pfDeviceValueText(std::string_view value);
// The type a value text gives a device of type "OTHER": "CAP", "RES", "IND", else "OTHER".
std::string pfRefineOtherType(std::string_view valueText);

// ---- Lines of graphics ----
// What a graphics line gives its handlers. A handler's step that reads a GRAPHIC_DATA field
// beyond the end of a short line (a bit of `absent`) throws ShortRecord: that step and the rest
// of the line are skipped.
struct GraphicLine {
  std::string_view netName, klass, subclass, kind, recordTag, role;
  std::string_view gd[11];  // GRAPHIC_DATA_1 .. GRAPHIC_DATA_10 at 1 .. 10
  uint32_t absent = 0;      // bit n: GRAPHIC_DATA_n lies beyond the end of the line
  std::string_view Gd(int32_t n) const {
    if ((absent >> n) & 1u) throw ShortRecord();
    return gd[n];
  }
  // GRAPHIC_DATA_10, the segment's role.
  std::string_view Role() const {
    if ((absent >> 10) & 1u) throw ShortRecord();
    return role;
  }
};

// ---- Body outline ----
// Adds a package or assembly element to the current part's body outline; `checkRole` (symbol
// file) takes lines only with the roles NOTCONNECT and POLYGON.
void psAddBodyOutlineElement(GraphicsState& state, const GraphicLine& element, bool checkRole);

// ---- Etch and board graphics ----
// Symbol file: etch of a placed symbol (class other than PACKAGE GEOMETRY, symbol type PACKAGE).
void psSymbolPartEtch(GraphicsState& state, const GraphicLine& line);
// Symbol file: free etch and lines with a net name.
void psSymbolNetEtch(GraphicsState& state, const GraphicLine& line);
// Single file: a net line (net name, or class ETCH).
void psSectionNetEtch(GraphicsState& state, const GraphicLine& line);
// Board geometry: the OUTLINE subclass into the board's outline polygon, SILKSCREEN_TOP and
// SILKSCREEN_BOTTOM into polylines on the legend layer of that side.
void psBoardGraphics(GraphicsState& state, const GraphicLine& line);

}  // namespace qdr::allegro
