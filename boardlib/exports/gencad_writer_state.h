#pragma once
// The GenCAD writer's state for one save: the layer names, the pad stack and shape tables and
// what they assign to pads, pins and parts. Nothing of it is stored in the board.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/parts/part.h"

namespace platform {
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Device;
class Drill;
class Layer;
class Part;

namespace gencad {

// A pad name the writer makes for a pin that has no pad of its own to name.
inline constexpr int32_t kNoPadShape = -1;

struct LayerPad {
  Layer* layer = nullptr;
  int32_t position = 0;  // the layer's place in the board's layer collection (from 1)
  int32_t pad = 0;       // pad index on the layer; 0 for a pad made from a pin's shape
  int32_t shapeCode = 0;
  std::string layerName;
  float rotation = 0.0f;
};

struct PadStack {
  std::string name;
  int32_t padType = 0;
  int32_t side = 1;
  float drill = 0.0f;
  int32_t pinShapeCode = 0;     // 0 for stacks made from free pads
  float pinPadRotation = 0.0f;  // degrees, of the pin's own pad shape (not written)
  std::vector<LayerPad> pads;
};

struct ShapePin {
  std::string name;
  int32_t padStack = 0;
  int32_t pinPadStackID = 0;
  float x = 0, y = 0, offsetX = 0, offsetY = 0;
};

struct Shape {
  std::string name;
  int32_t side = 1;
  float height = 0.0f;
  float rotation = 0.0f;
  // The part's body outline in the shape's frame (empty when the part has none); written only
  // for a part whose shape drawing is not known (a part placed from a shape draws its graphics).
  VertexList outline;
  // The body outline's design source, carried to a package made from the shape.
  int32_t outlineDesignSource = 0;
  bool outlineWritten = false;
  // The part's own lines, arcs and circles in the shape's frame (arcs counter-clockwise).
  std::vector<PartShapeGraphic> graphics;
  std::vector<ShapePin> pins;  // from 0
};

struct RouteWalk;

// What the shape builder gives a part.
struct PartShape {
  int32_t shape = 0;
  bool matched = false;   // placed from a shape made before it, at `rotation`
  float rotation = 0.0f;  // degrees, rounded to 2 decimals
  std::string rotationText;
};

class Writer {
 public:
  Writer(CircuitBoard& board, platform::TextWriter& out, bool useOutlineLayer);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  void Run();
  // Takes the board's layers in order, their positions and the outer trace layers; every
  // builder needs them.
  void Prepare();

  // ---- gencad_writer.cpp ----
  void Line(const std::string& text);
  void WriteHeader();
  void WriteBoard();
  void WritePads();
  void WriteLayers();
  void NameLayers();
  // The pad name of a shape code (named by its table and sizes).
  std::string ShapeCodeName(int32_t code);

  // ---- gencad_stacks.cpp ----
  void BuildPinPadStacks();
  void BuildPadPadStacks();
  void BuildShapes();
  void WritePadStacks();
  void WriteShapes();

  // ---- gencad_sections.cpp ----
  void WriteDevices();
  void WriteComponents();
  void WriteSignals();
  void WriteMech();
  void WriteTestPins();

  // ---- gencad_routes.cpp ----
  void WriteTracks();
  void WriteRoutes();

  // Shared state.
  CircuitBoard& board;
  platform::TextWriter& out;
  bool useOutlineLayer = false;
  // The export gives every part a shape (pinless parts and parts on neither outer side too, so
  // none is left out of the file); the package build takes only parts with pins on a side.
  bool takesEveryPart = true;
  // The package build gives an unnetted trace-layer pad of a free pad's stack that pad's net; the
  // export leaves every pad's net as it is.
  bool netsUnnettedPads = false;
  std::vector<Layer*> layers;  // the board's layers in collection order
  std::unordered_map<const Layer*, std::string> layerNames;
  std::unordered_map<const Layer*, int32_t> layerPositions;
  Layer* top = nullptr;
  Layer* bottom = nullptr;
  std::vector<PadStack> stacks = std::vector<PadStack>(1);  // entry 0 unused
  std::unordered_map<std::string, int32_t> stackBySignature;
  int32_t typeCounters[11] = {};
  // Stack numbers of pads by layer (index by pad) and of pins (by pin table index).
  std::unordered_map<const Layer*, std::vector<int32_t>> padStackOf;
  std::unordered_map<int32_t, int32_t> pinStackOf;
  std::vector<Shape> shapes = std::vector<Shape>(1);  // entry 0 unused
  std::unordered_map<std::string, std::vector<int32_t>> shapesByName;
  std::unordered_map<int32_t, std::vector<int32_t>> unnamedShapesByPins;
  std::unordered_set<std::string> shapeNames;
  std::unordered_map<const Part*, PartShape> partShapes;
  std::unordered_map<int32_t, std::string> codeNames;
  std::unordered_set<int32_t> usedCodes;
  std::unique_ptr<RouteWalk> routeWalk;

  // The stack of the pad a pin lies on, else of the first pad within 0.002 of it that has one;
  // 0 for none (the pin's trace layer only).
  int32_t StackNearPin(Part& part, int32_t i);
  // A stack for a pin with no pad near it: its own pad shape (or a named "no pad") on its side.
  int32_t PadlessPinStack(Part& part, int32_t i);
  // The name a part's shape is looked up by: its package's name, else its PackageRef.
  std::string WantedShapeName(Part& part) const;
  int32_t StackOfPad(const Layer* layer, int32_t pad) const;
  void SetStackOfPad(const Layer* layer, int32_t pad, int32_t number);
  // Finishes a collected stack: finds its equal or adds it; the stack's number (0 when nothing
  // was collected).
  int32_t FinishStack(PadStack& stack);
  // Whether the layer takes a pad of a stack on that side with that drill.
  bool LayerTakesPad(const Layer& layer, const Drill* drill, int32_t side) const;
  // The pad of a layer at a point: the largest within 0.001, else the one under the point.
  static int32_t PadAt(Layer& layer, float x, float y);
  // The pad of a layer a pin takes: a via drilled into the pin's pad (a via in pad) is a pad of
  // its own and stays one, so the largest pad within 0.001 that is not a via comes first; a pin
  // with nothing but a via under it takes the via (a one-pin part placed as a via).
  static int32_t PinPadAt(Layer& layer, float x, float y);
};

// How a part's shape is turned over: 0 not (a part not on the bottom), 1 left to right (MIRRORY),
// 2 top to bottom (MIRRORX) for a part the board placed so (its rotation is counted after that
// mirror, as the GenCAD files that say MIRRORX count it).
int32_t ShapeMirror(const Part& part);

// A part's centroid and a device's part name (their first reading stores the pins' centre and the
// key, as every reader of them does).
void CentroidOf(Part& part, float& x, float& y);
std::string DeviceName(const Device& device);

// The texts of numbers and names every section uses.
std::string Number(float value);
std::string XY(float x, float y);
// General single text without an exponent ("." in every locale).
std::string Plain(double value);
bool LivePad(const Layer& layer, int32_t pad);

}  // namespace gencad
}  // namespace qsb
