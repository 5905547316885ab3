#pragma once
// Process-wide values of the layer module: the name tables, the search settings and the hit
// record that the line-array searches fill, and the layer colour tables the view control fills.
// Reached through LayersState(); the pick radius of the searches is in geometry/pick_radius.h.
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {

// The record of the object last found by a line-array search; callers read it right after
// the search. A search writes only its own fields; the others keep earlier values.
struct HitRecord {
  int32_t HitIndex = 0;
  bool VertexHit = false;
  bool ArcHit = false;
  float ArcCentreX = 0.0f, ArcCentreY = 0.0f;
  float ArcPointX = 0.0f, ArcPointY = 0.0f;
  float HitX = 0.0f, HitY = 0.0f;
  float SegStartX = 0.0f, SegStartY = 0.0f, SegEndX = 0.0f, SegEndY = 0.0f;
  int32_t HitNet = 0;
  float PadWidth = 0.0f, PadHeight = 0.0f;
  float TraceWidth = 0.0f;
  int32_t HitShape = 0;
  int16_t HitPen = 0;
  int32_t HitAperture = 0;
  // Written by the layer's pad search: half the pad's sizes, its rotation (radians), the kind
  // of object found (3 a pad, 1 a trace), and the pad's access, label and name.
  float HalfWidth = 0.0f, HalfHeight = 0.0f;
  float Rotation = 0.0f;
  int32_t Kind = 0;
  int32_t Access = 0;
  std::string Label;
  std::string Name;
};

// The record of the drill point last found by a drill search (a point search or the hole
// inside a pad); callers read it right after the search.
struct FoundDrillRecord {
  float X = 0.0f, Y = 0.0f;
  float Diameter = 0.0f;
  bool Plated = false;
  std::string HoleKind;  // "Elec", "Mech" or "Tool"
  int32_t Tool = 0;
};

// One entry of the layer-type colour table (indexed by layer type).
struct LayerTypeColor {
  int32_t Screen = 0;
  int32_t GreyScale = 0;
  int32_t Printer = 0;
};

// Which fields the views' pointer read-out shows; the pad search fills a pad's kind only when the
// read-out shows it.
struct MousePopUpFields {
  bool Part = false, Net = false, Type = false, Value = false, Device = false, Package = false, Pad = false,
       Drill = false, Probe = false, PadType = false, Access = false;
};

struct LayerModuleState {
  // Name tables, empty until gsLoadLayerTables runs.
  std::vector<std::string> layerTypeCodes;  // 0 .. 27
  std::vector<std::string> sideNames;       // 0 .. 6
  std::vector<int32_t> sideColors;          // 0 .. 6

  // Search settings.
  float roundApertures = 0.0f;  // not 0: every aperture is searched as a circle
  HitRecord hit;
  FoundDrillRecord foundDrill;

  // The layer-type colour table of the view control (empty until the view control fills it).
  std::vector<LayerTypeColor> layerTypeColors;
  // The view control's compiler pad-access defaults (qviCompilerPadAccessDefaults bits).
  int32_t compilerSetPadAccess = 0;
  // The side (0 none, 1 top, 2 bottom) where the stack's net locate last found its net.
  int32_t locateNetSide = 0;
  // Shorts settings shared by every layer: the separation below which two points of the two
  // highlighted nets make a short (0 until set) and the radius within which a second short is
  // not recorded (taken as 0.2 while 0).
  float shortSeparation = 0.0f;
  float shortExclusionRadius = 0.0f;
  // The start values show Part, Net, Type, Value, Device, Package, Pad and Drill.
  MousePopUpFields popUpFields{true, true, true, true, true, true, true, true, false, false, false};
};

// The layer module's values of this process.
LayerModuleState& LayersState();
// Puts them back to their start values (the library's reset calls it).
void gsResetLayersState();

}  // namespace qsb
