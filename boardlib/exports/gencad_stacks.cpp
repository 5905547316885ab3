// The GenCAD writer's pad stacks (from part pins, then from the free pads of the outer trace
// layers) and component shapes (matched by name and pin count), with $PADSTACKS and $SHAPES.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "boardlib/exports/gencad_writer.h"
#include "boardlib/exports/gencad_writer_state.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/util/gencad_text.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"

namespace qsb::gencad {

namespace {

// Gathers pads into numbered pad stacks and parts into shared component shapes, then writes both
// lists. BuildPinPadStacks runs first and marks the pads it uses; BuildPadPadStacks takes trace
// pads that are still unmarked. BuildShapes comes next, reading the pins' stacks from pinStackOf
// and adding stacks for pins that have none, so WritePadStacks must wait for it. FinishStack gives
// equal stacks one number. Number 0 means none for stacks and shapes alike, so the lists are read
// from index 1. A shape is held about the part's centroid, unturned and seen from the top.
const char* const kPadTypeWords[] = {"AllPads", "Pad",      "Via",  "THLeg",   "Finger", "SMPin",
                                     "THPin",   "BlindVia", "Bead", "BeadVia", "BeadPad"};

// The value is scaled, rounded to a whole number and scaled back: 12.345678 at 3 decimals becomes
// 12345.678, then 12346, then 12.346.
double Round(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return platform::RoundHalfEven(value * scale) / scale;
}

// The layer name of each pad is part of a stack's identity: a bottom part's stack is turned over,
// so one whose pads match a top part's names them on the other sides and is a stack of its own.
std::string Signature(const PadStack& s) {
  // The separators keep neighbouring numbers apart, so 1 then 12 cannot read like 11 then 2. The
  // pads are added in the order of the writer's layers, so equal stacks list them alike.
  std::string text = platform::FormatInt(s.pinShapeCode) + "|" +
                     platform::FormatInt(static_cast<int64_t>(s.pads.size())) + "|" +
                     platform::FormatInt(s.side) + "|" + platform::FormatSingle(s.drill) + "|" +
                     platform::FormatInt(s.padType);
  for (const LayerPad& p : s.pads)
    text += "|" + platform::FormatInt(p.position) + ":" + platform::FormatInt(p.shapeCode) + ":" +
            platform::FormatSingle(p.rotation) + ":" + p.layerName;
  return text;
}

void Flip(PadStack& s) {
  auto replaceAll = [](std::string& text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted word, so replaced text is not scanned again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  for (LayerPad& p : s.pads) {
    // One direction is applied to a name. Two plain ifs would turn TOP into BOTTOM and straight
    // back to TOP. A name holding neither word is left alone.
    if (p.layerName.find("TOP") != std::string::npos)
      replaceAll(p.layerName, "TOP", "BOTTOM");
    else if (p.layerName.find("BOTTOM") != std::string::npos)
      replaceAll(p.layerName, "BOTTOM", "TOP");
  }
}

bool IsVia(qviPadType type) {
  return type == qviPadType::qvPTVia || type == qviPadType::qvPTBlindVia || type == qviPadType::qvPTBeadVia;
}

// Whether a live via pad other than `except` lies within 0.001 of the point.
bool ViaAt(Layer& layer, float x, float y, int32_t except) {
  std::vector<int32_t> near;
  layer.FindClosestPads(x, y, 0.001f, near);
  // The pads found are read from index 1; entry 0 is no pad.
  for (size_t k = 1; k < near.size(); ++k)
    if (near[k] != except && LivePad(layer, near[k]) && IsVia(layer.QVPadType(near[k]))) return true;
  return false;
}

// Other kinds of layer, silkscreen for one, add no pad to a stack even where a pad lies at the
// point.
bool TakesPadType(qviLayerTypes type) {
  switch (type) {
    case qviLayerTypes::qvLTTrace:
    case qviLayerTypes::qvLTPower:
    case qviLayerTypes::qvLTGround:
    case qviLayerTypes::qvLTSolderMask:
    case qviLayerTypes::qvLTPasteMask: return true;
    default: return false;
  }
}

}  // namespace

// An unknown layer, a negative pad and a pad past the end all give 0, so callers can ask about a
// pad before any stack has been set on its layer.
int32_t Writer::StackOfPad(const Layer* layer, int32_t pad) const {
  const auto found = padStackOf.find(layer);
  if (found == padStackOf.end() || pad < 0 || static_cast<size_t>(pad) >= found->second.size()) return 0;
  return found->second[static_cast<size_t>(pad)];
}

void Writer::SetStackOfPad(const Layer* layer, int32_t pad, int32_t number) {
  std::vector<int32_t>& numbers = padStackOf[layer];
  // The list grows to the layer's whole pad count at once, with 0 for the pads not yet set. The
  // pad must not be negative, since it is used as an index.
  if (numbers.size() <= static_cast<size_t>(pad))
    numbers.resize(layer->Pads().size() > static_cast<size_t>(pad) ? layer->Pads().size()
                                                                   : static_cast<size_t>(pad) + 1);
  numbers[static_cast<size_t>(pad)] = number;
}

bool Writer::LayerTakesPad(const Layer& layer, const Drill* drill, int32_t side) const {
  if (!TakesPadType(layer.LayerType())) return false;
  const auto name = layerNames.find(&layer);
  // A PAD record names its layer, so a layer without a name in the file can take no pad.
  if (name == layerNames.end() || name->second.empty()) return false;
  // A layer on the wanted side takes the pad with or without a hole. Any other layer needs a drill
  // that reaches it, so an undrilled top pad gathers nothing from inner layers or the bottom.
  if (static_cast<int32_t>(layer.Surface()) == side) return true;
  return drill && drill->pfDrillReachesLayer(layer.StackOrder(), layer.Key());
}

namespace {
// The axes are compared one by one, so the points may lie up to 0.001 apart in x and in y at once.
bool Near(float ax, float ay, float bx, float by) {
  return std::fabs(ax - bx) <= 0.001f && std::fabs(ay - by) <= 0.001f;
}
}  // namespace

int32_t Writer::PadAt(Layer& layer, float x, float y) {
  // The largest pad within 0.001 is preferred and FindPad is the second try. If the pad found is
  // not live the result is 0, and no further pad is looked for.
  int32_t pad = layer.FindLargestPad(x, y, 0.001f);
  if (pad <= 0) pad = layer.FindPad(x, y);
  return LivePad(layer, pad) ? pad : 0;
}

// Looks for the largest live pad at the pin that is not a via, so that a via placed in the pin's
// pad is not taken for the pad. PadAt is the fallback, and it may still return a via.
int32_t Writer::PinPadAt(Layer& layer, float x, float y) {
  std::vector<int32_t> near;
  try {
    layer.FindClosestPads(x, y, 0.001f, near);
  } catch (const platform::Error&) {
    // A failed search counts as finding nothing, so the pin still gets its chance with PadAt
    // below.
    near.clear();
  }
  int32_t best = 0;
  float bestArea = 0;
  for (size_t k = 1; k < near.size(); ++k) {
    const int32_t pad = near[k];
    if (!LivePad(layer, pad) || IsVia(layer.QVPadType(pad))) continue;
    float w = layer.PadWidth(pad), h = layer.PadHeight(pad);
    // A pad with one size of 0 is measured as a square: 0.05 by 0 counts as 0.05 by 0.05, area
    // 0.0025. With area 0 it would lose to any smaller pad beside it.
    if (h == 0.0f)
      h = w;
    else if (w == 0.0f)
      w = h;
    // The test for 0 lets a first pad without any size be chosen. Of two equal areas the first one
    // found stays.
    if (best == 0 || w * h > bestArea) {
      best = pad;
      bestArea = w * h;
    }
  }
  return best > 0 ? best : PadAt(layer, x, y);
}

int32_t Writer::FinishStack(PadStack& stack) {
  // A stack without pads is not stored. Callers read the 0 as no stack.
  if (stack.pads.empty()) return 0;
  const std::string signature = Signature(stack);
  int32_t number = 0;
  // Layer names are part of the signature, so a stack must be flipped before it comes here.
  const auto found = stackBySignature.find(signature);
  if (found != stackBySignature.end()) {
    number = found->second;
  } else {
    // The clamp keeps the index inside the eleven words and their counters. The number counts new
    // stacks of one kind, so the third new stack of type 2 is PS_Via3.
    const int32_t type = std::clamp(stack.padType, 0, 10);
    stack.name = std::string("PS_") + kPadTypeWords[type] + platform::FormatInt(++typeCounters[type]);
    stacks.push_back(stack);
    number = static_cast<int32_t>(stacks.size()) - 1;
    stackBySignature.emplace(signature, number);
    // A reused stack adds no codes, since an equal signature means equal shape codes.
    for (const LayerPad& p : stack.pads) usedCodes.insert(p.shapeCode);
  }
  // Pads are marked on all layers of the stack, also when an existing stack is reused.
  // BuildPadPadStacks relies on these marks to leave them out. The entry PadlessPinStack makes has
  // pad 0 and no layer, so it is skipped.
  for (const LayerPad& p : stack.pads)
    if (p.pad > 0) SetStackOfPad(p.layer, p.pad, number);
  return number;
}

void Writer::BuildPinPadStacks() {
  auto drills = board.DrillCollection();
  const std::shared_ptr<Drill> mainDrill = drills ? drills->MainDrill() : nullptr;
  for (const auto& part : *board.Parts()) {
    const bool bottomPart = part->Side() == qviSides::qvBottom;
    // Holds the pin table index of each pin, with pin i at position i - 1. pinStackOf is keyed by
    // that index and not by the pin's number in its part.
    const std::vector<int32_t>& tableIndexes = part->pfPinIndexes();
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      try {
        const int32_t pinSide = part->PinSide(i) == qviSides::qvTop ? 1 : 2;
        Layer* trace = pinSide == 1 ? top : bottom;
        PadStack stack;
        // A part on one side gets side 1 even on the bottom, because its layer names are turned
        // over below. For a part on both sides each pin keeps its own side.
        stack.side = part->Side() == qviSides::qvBoth ? pinSide : 1;
        stack.pinShapeCode = part->pfGetPinShapeCode(i);
        stack.pinPadRotation = part->pfGetPinPadRotation(i);
        const float x = part->PinX(i), y = part->PinY(i);
        const int32_t pad = trace ? PinPadAt(*trace, x, y) : 0;
        std::shared_ptr<Drill> drill;
        if (pad > 0) {
          stack.padType = static_cast<int32_t>(trace->QVPadType(pad));
          float diameter = 0;
          // The place of the hole comes from the shared layer state just after this call, so no
          // other drill lookup should be put between the two.
          drill = trace->pfGetPadDrill(pad, diameter);
          // A hole a via of its own stands in (a via in the pin's pad) is the via's: the via is
          // written with it and the pin's stack stays undrilled.
          const float holeX = LayersState().foundDrill.X, holeY = LayersState().foundDrill.Y;
          if (drill && ViaAt(*trace, holeX, holeY, pad)) drill = nullptr;
          // A hole inside the pad away from the pin and from the pad's point is another pin's or
          // pad's (pads inside a large pad): the pin's stack stays undrilled.
          if (drill && !Near(holeX, holeY, x, y) && !Near(holeX, holeY, trace->PadX(pad), trace->PadY(pad)))
            drill = nullptr;
          // The diameter counts only if the hole was kept by both tests above; otherwise the
          // stack's drill stays as it was.
          if (drill) stack.drill = diameter;
        } else if (mainDrill) {
          // With no pad on the pin's own trace layer, a hole of the main drill at the pin can
          // still carry the stack to the other layers it reaches.
          const int32_t point = mainDrill->FindDrillPoint(x, y);
          if (point > 0) {
            drill = mainDrill;
            stack.drill = mainDrill->DrillDiameter(point);
          }
        }
        if (trace) {
          for (Layer* layer : layers) {
            if (!LayerTakesPad(*layer, drill.get(), pinSide)) continue;
            // The trace layer uses the pad already chosen, the one whose drill was read. Other
            // layers are searched at the pin's point, again preferring pads that are not vias.
            const int32_t at = layer == trace ? pad : PinPadAt(*layer, x, y);
            if (at <= 0) continue;
            stack.pads.push_back(LayerPad{layer, layerPositions[layer], at, layer->PadShapeIndex(at),
                                          layerNames[layer], layer->PadRotation(at)});
          }
        }
        // A pin with no pad here gets no stack: its shape looks one up near the pin.
        if (bottomPart) Flip(stack);
        const int32_t number = FinishStack(stack);
        // A result of 0 is not stored, so BuildShapes finds no entry and looks for a stack near
        // the pin.
        if (number > 0 && static_cast<size_t>(i - 1) < tableIndexes.size())
          pinStackOf[tableIndexes[static_cast<size_t>(i - 1)]] = number;
      } catch (const platform::Error&) {
        // a pin that cannot be read gets no stack; the next pin goes on
      }
    }
  }
}

void Writer::BuildPadPadStacks() {
  for (int32_t pass = 1; pass <= 2; ++pass) {
    Layer* trace = pass == 1 ? top : bottom;
    if (!trace) continue;
    // Pads are numbered from 1. Those that already belong to a stack, through a pin or through an
    // earlier pad on another layer, are passed over by the test below.
    for (int32_t pad = 1; pad <= trace->PadCount(); ++pad) {
      try {
        if (!LivePad(*trace, pad) || StackOfPad(trace, pad) != 0) continue;
        PadStack stack;
        stack.padType = static_cast<int32_t>(trace->QVPadType(pad));
        stack.side = pass;
        const float x = trace->PadX(pad), y = trace->PadY(pad);
        std::shared_ptr<Drill> drill;
        float diameter = 0;
        bool flip = false;
        switch (static_cast<qviPadType>(stack.padType)) {
          case qviPadType::qvPTVia:
          case qviPadType::qvPTTHPin:
          case qviPadType::qvPTLeg:
            // These kinds are taken from the top layer alone, where their drill gathers the pads
            // of the layers it reaches. The continue goes on to the next pad.
            if (pass == 2) continue;
            drill = trace->pfGetPadDrill(pad, diameter);
            flip = static_cast<qviPadType>(stack.padType) == qviPadType::qvPTLeg;
            break;
          case qviPadType::qvPTBlindVia:
          // Blind and bead vias are taken in both passes, each with its own drill and with its
          // layer names unchanged.
          case qviPadType::qvPTBeadVia: drill = trace->pfGetPadDrill(pad, diameter); break;
          // A surface pin on the bottom has its layer names turned over, as the pins of a bottom
          // part have. The remaining kinds keep theirs and get no drill.
          default: flip = pass == 2 && static_cast<qviPadType>(stack.padType) == qviPadType::qvPTSMPin; break;
        }
        if (drill) stack.drill = diameter;
        const int32_t net = trace->PadNetID(pad);
        for (Layer* layer : layers) {
          if (!LayerTakesPad(*layer, drill.get(), pass)) continue;
          // PadAt is used here and not PinPadAt, because the pad may itself be a via and its
          // fellows on other layers must be found.
          const int32_t at = layer == trace ? pad : PadAt(*layer, x, y);
          if (at <= 0) continue;
          // This changes the board and not just the file. A trace pad on net 0 takes the net of
          // the pad it is stacked with; a pad that already has a net keeps it.
          if (netsUnnettedPads && net > 0 && layer->LayerType() == qviLayerTypes::qvLTTrace &&
              layer->PadNetID(at) == 0)
            layer->SetPadNetID(at, net);
          stack.pads.push_back(LayerPad{layer, layerPositions[layer], at, layer->PadShapeIndex(at),
                                        layerNames[layer], layer->PadRotation(at)});
        }
        if (flip) Flip(stack);
        // The number returned is not needed, as FinishStack marks the pads itself.
        FinishStack(stack);
      } catch (const platform::Error&) {
        // a pad that cannot be read is passed over
      }
    }
  }
}

namespace {

struct PinPoint {
  float x = 0, y = 0;
};

// Turns a point over as a mirror of the kind ShapeMirror gives.
void MirrorPoint(int32_t mirror, float& x, float& y) {
  // Kind 1 turns (3, 4) into (-3, 4) and kind 2 into (3, -4). Kind 0 leaves the point alone.
  // Applying the same kind twice gives the first point back, which Matches relies on.
  if (mirror == 1) x = -x;
  if (mirror == 2) y = -y;
}

VertexList ShapeOutline(Part& part, float cx, float cy, double angle, int32_t mirror) {
  if (!part.pfHasBodyOutline()) return {};
  auto outline = part.BodyOutline();
  if (!outline) return {};
  VertexList list = outline->Vertices();
  // Entry 0 is not a vertex, so a list of one entry holds no outline.
  if (list.size() <= 1) return {};
  for (size_t i = 1; i < list.size(); ++i) {
    PolyGonVertex& v = list[i];
    auto turn = [&](float& x, float& y) {
      // The centroid is taken off first, then the point is turned, then mirrored. BuildShapes
      // treats the pins in the same order and the two must agree: (1, 0) turned a quarter
      // counterclockwise and then mirrored in x is (0, 1), but mirrored first it ends at (0, -1).
      float nx = x - cx, ny = y - cy;
      if (angle != 0) gsRotatePointAbout(nx, ny, angle, nx, ny, 0, 0);
      MirrorPoint(mirror, nx, ny);
      x = nx, y = ny;
    };
    turn(v.EndX, v.EndY);
    turn(v.CenterX, v.CenterY);
    // A mirrored arc runs the other way round, so its direction is changed along with its points.
    if (mirror)
      v.Dir =
          v.Dir == qviRotateDirection::qvDCCLKW ? qviRotateDirection::qvDCLKW : qviRotateDirection::qvDCCLKW;
  }
  return list;
}

// The part's footprint drawing in the frame of its new shape, turned and mirrored as its outline.
std::vector<PartShapeGraphic> ShapeGraphics(const Part& part, float cx, float cy, double angle,
                                            int32_t mirror) {
  // The list is a copy, so turning it leaves the part's own drawing as it was. A circle's radius
  // needs no change, since neither a turn nor a mirror alters lengths.
  std::vector<PartShapeGraphic> list = part.pfShapeGraphics();
  auto turn = [&](float& x, float& y) {
    float nx = x - cx, ny = y - cy;
    if (angle != 0) gsRotatePointAbout(nx, ny, angle, nx, ny, 0, 0);
    MirrorPoint(mirror, nx, ny);
    x = nx, y = ny;
  };
  for (PartShapeGraphic& g : list) {
    turn(g.X1, g.Y1);
    turn(g.X2, g.Y2);
    turn(g.CentreX, g.CentreY);
    turn(g.X3, g.Y3);
    // WriteShapes writes each arc of a drawing counterclockwise from its first end to its second.
    // A mirror reverses that sense, and exchanging the ends restores it for the same curve.
    if (mirror && g.kind == PartShapeGraphic::Kind::Arc) std::swap(g.X1, g.X2), std::swap(g.Y1, g.Y2);
  }
  return list;
}

// A rectangle of the shape's drawing: one RECTANGLE by its lower left corner and size when its sides
// run along the axes (as every rectangle of a shape does once the part's turn is taken off),
// else its four sides.
void WriteShapeRectangle(const PartShapeGraphic& g, platform::TextWriter& out) {
  // Points 1 and 2 are opposite corners and point 3 lies between them, so the fourth corner is 1 +
  // 2 - 3. Corners (0, 0), (4, 2) and (4, 0) give (0, 2).
  const float x4 = g.X1 + g.X2 - g.X3, y4 = g.Y1 + g.Y2 - g.Y3;
  constexpr float kSquare = 0.000005f;
  // Point 3 may share x with point 1 and y with point 2, or the other way round; both are upright
  // rectangles. The small allowance takes up float error left by the turn.
  const bool alongAxes = (std::fabs(g.X1 - g.X3) <= kSquare && std::fabs(g.Y3 - g.Y2) <= kSquare) ||
                         (std::fabs(g.Y1 - g.Y3) <= kSquare && std::fabs(g.X3 - g.X2) <= kSquare);
  if (alongAxes) {
    out.WriteLine("RECTANGLE " + Number(std::min(g.X1, g.X2)) + " " + Number(std::min(g.Y1, g.Y2)) + " " +
                  Number(std::fabs(g.X2 - g.X1)) + " " + Number(std::fabs(g.Y2 - g.Y1)));
    return;
  }
  // The sides run 1, 3, 2, 4 and back to 1, because points 1 and 2 are a diagonal.
  gsWriteGenCADLine(g.X1, g.Y1, g.X3, g.Y3, out);
  gsWriteGenCADLine(g.X3, g.Y3, g.X2, g.Y2, out);
  gsWriteGenCADLine(g.X2, g.Y2, x4, y4, out);
  gsWriteGenCADLine(x4, y4, g.X1, g.Y1, out);
}

// Whether the part's pins lie where the shape's do once the shape is turned; the angle in radians.
bool Matches(Part& part, const Shape& shape, bool sameName, double& angle) {
  const int32_t count = part.PinCount();
  if (count != static_cast<int32_t>(shape.pins.size())) return false;
  float cx = 0, cy = 0;
  CentroidOf(part, cx, cy);
  std::vector<PinPoint> partPoints(static_cast<size_t>(count)), shapePoints(static_cast<size_t>(count));
  std::vector<int32_t> partPins(static_cast<size_t>(count));
  for (int32_t j = 0; j < count; ++j) {
    const ShapePin& sp = shape.pins[static_cast<size_t>(j)];
    // Pins are paired by name, so two parts that list their pins in different orders can share a
    // shape. The same position is tried first to spare the lookup. A name the part lacks ends the
    // match.
    int32_t pin = part.PinName(j + 1) == sp.name ? j + 1 : part.LookUpPin(sp.name);
    if (pin <= 0) return false;
    partPins[static_cast<size_t>(j)] = pin;
    partPoints[static_cast<size_t>(j)] = {static_cast<float>(Round(part.PinX(pin) - cx, 6)),
                                          static_cast<float>(Round(part.PinY(pin) - cy, 6))};
    shapePoints[static_cast<size_t>(j)] = {sp.x, sp.y};
    // The shape's pins are stored with the mirror taken off, so it is put back here to compare
    // them in the frame of the part as it lies on the board.
    MirrorPoint(ShapeMirror(part), shapePoints[static_cast<size_t>(j)].x,
                shapePoints[static_cast<size_t>(j)].y);
  }
  // One pin gives no direction to measure, so the part's own rotation is used.
  if (count < 2) {
    angle = part.Rotation() * kDegToRadD;
  } else {
    // The turn is the difference between the directions from the first pin to the second. If the
    // part's runs at 90 degrees and the shape's at 0, the turn is 90; the reverse gives -90, which
    // is brought to 270 below.
    angle = static_cast<double>(
                gfGetVectorAngle(partPoints[1].x - partPoints[0].x, partPoints[1].y - partPoints[0].y)) -
            static_cast<double>(
                gfGetVectorAngle(shapePoints[1].x - shapePoints[0].x, shapePoints[1].y - shapePoints[0].y));
    if (angle < 0) angle += kTwoPiD;
  }
  if (angle != 0) {
    for (PinPoint& p : shapePoints) {
      gsRotatePointAbout(p.x, p.y, angle, p.x, p.y, 0, 0);
      // Rounded to the same 6 decimals as the part's points, so both sides of the comparison have
      // equal precision.
      p.x = static_cast<float>(Round(p.x, 6));
      p.y = static_cast<float>(Round(p.y, 6));
    }
  }
  // Parts that share a shape name may differ more. A pin 0.001 off still matches under the same
  // name but not without it, where the pad stack ID of each paired pin must be equal too.
  const float tolerance = sameName ? 0.0021f : 0.00011f;
  for (int32_t j = 0; j < count; ++j) {
    const PinPoint& a = partPoints[static_cast<size_t>(j)];
    const PinPoint& b = shapePoints[static_cast<size_t>(j)];
    if (std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance) return false;
    if (!sameName && part.pfGetPinPadStackID(partPins[static_cast<size_t>(j)]) !=
                         shape.pins[static_cast<size_t>(j)].pinPadStackID)
      return false;
  }
  return true;
}

}  // namespace

// Returns 0 for no mirror, 1 for x negated and 2 for y negated. WriteComponents chooses its mirror
// word by the same result, so a change here moves the shapes and their placement together.
int32_t ShapeMirror(const Part& part) {
  if (part.Side() != qviSides::qvBottom) return 0;
  return part.pfMirror() == 2 ? 2 : 1;
}

int32_t Writer::StackNearPin(Part& part, int32_t i) {
  Layer* trace = part.PinSide(i) == qviSides::qvTop ? top : bottom;
  if (!trace) return 0;
  const float x = part.PinX(i), y = part.PinY(i);
  // The pad at the pin is tried first, then the pads within 0.002, twice that reach, in the order
  // the search lists them. Vias are accepted here, unlike in PinPadAt.
  const int32_t pad = PadAt(*trace, x, y);
  if (pad > 0 && StackOfPad(trace, pad) > 0) return StackOfPad(trace, pad);
  std::vector<int32_t> near;
  trace->FindClosestPads(x, y, 0.002f, near);
  for (size_t k = 1; k < near.size(); ++k)
    if (StackOfPad(trace, near[k]) > 0) return StackOfPad(trace, near[k]);
  return 0;
}

int32_t Writer::PadlessPinStack(Part& part, int32_t i) {
  const int32_t pinSide = part.PinSide(i) == qviSides::qvTop ? 1 : 2;
  PadStack stack;
  stack.side = part.Side() == qviSides::qvBoth ? pinSide : 1;
  stack.pinShapeCode = part.pfGetPinShapeCode(i);
  stack.pinPadRotation = part.pfGetPinPadRotation(i);
  // A pin without a usable shape code takes the stand-by code, so the stack still has one pad to
  // write.
  const int32_t code = stack.pinShapeCode > 0 ? stack.pinShapeCode : kNoPadShape;
  stack.pads.push_back(
      LayerPad{nullptr, 0, 0, code, pinSide == 1 ? "TOP" : "BOTTOM", part.pfGetPinPadRotation(i)});
  // A bottom pin's BOTTOM becomes TOP, as in the stacks built from real pads. Pins with equal
  // results share one stack through the signature.
  if (part.Side() == qviSides::qvBottom) Flip(stack);
  return FinishStack(stack);
}

std::string Writer::WantedShapeName(Part& part) const {
  // The package the part holds comes first, then the product's package of that reference, then the
  // reference itself. An empty result sends BuildShapes to match by pins alone.
  std::shared_ptr<GCPackage> package = part.pfHeldPackage();
  if (!package && !part.PackageRef().empty() && board.Container())
    package = board.Container()->Packages().Item(part.PackageRef());
  return package ? package->Name() : part.PackageRef();
}

void Writer::BuildShapes() {
  // Shapes made so far, by pin count. Named shapes are listed here too, so a part without a name
  // can share one of them.
  std::unordered_map<int32_t, std::vector<int32_t>> byPins;
  auto take = [&](Part& part) {
    double angle = 0;
    int32_t k = 0;
    // Shapes are looked up by the name of the part's package and named after its reference.
    const std::string wanted = WantedShapeName(part);
    if (!wanted.empty()) {
      // A shape is stored under the name it is written with. One renamed to SO8_1 is therefore not
      // found by a part that wants SO8, which is compared with the shape stored as SO8.
      const auto found = shapesByName.find(wanted);
      if (found != shapesByName.end()) {
        for (const int32_t i : found->second) {
          if (static_cast<int32_t>(shapes[static_cast<size_t>(i)].pins.size()) != part.PinCount()) continue;
          if (Matches(part, shapes[static_cast<size_t>(i)], true, angle)) k = i;
          break;
        }
      }
    } else if (part.PinCount() > 0) {
      // A pinless part without a shape name (a logo, a mounting drawing) is matched by nothing:
      // its drawing is its own.
      const auto found = byPins.find(part.PinCount());
      if (found != byPins.end()) {
        for (const int32_t i : found->second)
          if (Matches(part, shapes[static_cast<size_t>(i)], false, angle)) {
            k = i;
            break;
          }
      }
    }
    const bool made = k == 0;
    if (made) {
      Shape shape;
      const std::string& reference = part.PackageRef();
      if (!reference.empty()) {
        shape.name = reference;
        // Names in the file must differ: if SO8 is taken the next shape is SO8_1, then SO8_2.
        for (int32_t counter = 1; shapeNames.count(shape.name); ++counter)
          shape.name = reference + "_" + platform::FormatInt(counter);
      } else {
        // A part without a reference lends its own name: R1 with two pins gives R1_2Pins.
        shape.name = part.Name() + "_" + platform::FormatInt(part.PinCount()) + "Pins";
      }
      float cx = 0, cy = 0;
      CentroidOf(part, cx, cy);
      const int32_t mirror = ShapeMirror(part);
      shape.side = static_cast<int32_t>(part.Side());
      shape.rotation = part.Rotation();
      shape.height = part.PackageHeight();
      // This turn takes the part's rotation off: at 90 degrees it is 270 degrees, or 4.712389
      // radians. An unturned part gets exactly 0, which skips the rotation and its float error.
      const double turn = part.Rotation() != 0 ? Round((360.0 - part.Rotation()) * kDegToRadD, 6) : 0.0;
      const std::vector<int32_t>& tableIndexes = part.pfPinIndexes();
      for (int32_t i = 1; i <= part.PinCount(); ++i) {
        ShapePin pin;
        pin.name = part.PinName(i);
        pin.x = static_cast<float>(Round(part.PinX(i) - cx, 6));
        pin.y = static_cast<float>(Round(part.PinY(i) - cy, 6));
        pin.offsetX = static_cast<float>(Round(part.pfGetPinOffset(1, i), 5));
        pin.offsetY = static_cast<float>(Round(part.pfGetPinOffset(2, i), 5));
        pin.pinPadStackID = part.pfGetPinPadStackID(i);
        if (static_cast<size_t>(i - 1) < tableIndexes.size()) {
          const int32_t tableIndex = tableIndexes[static_cast<size_t>(i - 1)];
          const auto stack = pinStackOf.find(tableIndex);
          if (stack != pinStackOf.end()) pin.padStack = stack->second;
          // A pin whose pad gave no stack takes the stack of the pad it lies on or next to; one
          // with none anywhere gets a stack of its own pad shape, so its PIN record names one.
          if (pin.padStack == 0) pin.padStack = StackNearPin(part, i);
          if (pin.padStack == 0) pin.padStack = PadlessPinStack(part, i);
          // The fallback stack is stored under the pin's table index too, so pinStackOf agrees
          // with the pin of the shape.
          pinStackOf[tableIndex] = pin.padStack;
        }
        if (turn != 0) {
          gsRotatePointAbout(pin.x, pin.y, turn, pin.x, pin.y, 0, 0);
          pin.x = static_cast<float>(Round(pin.x, 6));
          pin.y = static_cast<float>(Round(pin.y, 6));
          // The offset is a vector and not a place, so it is turned without taking the centroid
          // off. A zero offset has nothing to turn.
          if (pin.offsetX != 0 || pin.offsetY != 0) {
            gsRotatePointAbout(pin.offsetX, pin.offsetY, turn, pin.offsetX, pin.offsetY, 0, 0);
            pin.offsetX = static_cast<float>(Round(pin.offsetX, 6));
            pin.offsetY = static_cast<float>(Round(pin.offsetY, 6));
          }
        }
        // The mirror comes after the turn, as in ShapeOutline and ShapeGraphics, so pins and
        // drawing stay together.
        MirrorPoint(mirror, pin.x, pin.y);
        MirrorPoint(mirror, pin.offsetX, pin.offsetY);
        shape.pins.push_back(pin);
      }
      // A part placed from a shape draws what that shape drew (maybe nothing); its body outline
      // is then a box of the compile's own, not part of the drawing, and kept only for packages.
      shape.outline = ShapeOutline(part, cx, cy, turn, mirror);
      if (part.pfHasBodyOutline()) shape.outlineDesignSource = part.BodyOutline()->DesignSource();
      shape.outlineWritten = !part.pfShapeDrawingKnown();
      shape.graphics = ShapeGraphics(part, cx, cy, turn, mirror);
      shapes.push_back(std::move(shape));
      k = static_cast<int32_t>(shapes.size()) - 1;
      // The name is read from the stored shape, since the local one has been moved from.
      shapeNames.insert(shapes.back().name);
      shapesByName[shapes.back().name].push_back(k);
      byPins[part.PinCount()].push_back(k);
      // A comparison that failed may have left its own angle behind, so the angle is set afresh.
      // The new shape is unturned, which makes the part's whole rotation the turn between them.
      angle = part.Rotation() * kDegToRadD;
    }
    // Keyed by the part's address, which is how WriteComponents looks it up.
    PartShape& result = partShapes[&part];
    result.shape = k;
    result.matched = !made;
    // Rounded to 2 decimals of a degree before the text is made, so a computed quarter turn reads
    // 90 and not a value a hair beside it.
    result.rotation = static_cast<float>(Round(angle * kRadToDegD, 2));
    result.rotationText = platform::FormatSingle(result.rotation);
  };
  auto parts = board.Parts();
  // Bottom parts wait for the second pass, so they are compared with the shapes that the other
  // parts have already made.
  for (int32_t pass = 1; pass <= 2; ++pass) {
    for (const auto& part : *parts) {
      // A part on neither outer side is taken as a top part: its component then names a shape.
      const bool bottomPart = part->Side() == qviSides::qvBottom;
      // Without takesEveryPart, a part with no pins or on no outer side gets no entry in
      // partShapes.
      if (!takesEveryPart && (part->PinCount() == 0 || (part->Side() != qviSides::qvTop && !bottomPart &&
                                                        part->Side() != qviSides::qvBoth)))
        continue;
      // In pass 1 this holds for parts not on the bottom and in pass 2 for bottom parts, so a part
      // is taken once at most.
      if ((pass == 1) != bottomPart) take(*part);
    }
  }
}

void Writer::WritePadStacks() {
  Line("$PADSTACKS");
  for (size_t i = 1; i < stacks.size(); ++i) {
    const PadStack& s = stacks[i];
    if (s.name.empty()) continue;
    // A drilled stack stays drilled: a drill below the written resolution is written as its step.
    std::string drill = Number(s.drill);
    if (s.drill > 0.0f && drill == "0") drill = Number(0.00001f);
    Line("PADSTACK " + pfQuoteGenCADName(s.name) + " " + drill);
    // The layer names are written as the stack holds them, already turned over where Flip was
    // applied.
    for (const LayerPad& p : s.pads)
      Line("PAD " + pfQuoteGenCADName(ShapeCodeName(p.shapeCode)) + " " + p.layerName + " " +
           Number(static_cast<float>(Round(p.rotation, 3))) + " 0");
  }
  Line("$ENDPADSTACKS");
}

void Writer::WriteShapes() {
  Line("$SHAPES");
  for (size_t i = 1; i < shapes.size(); ++i) {
    const Shape& s = shapes[i];
    Line("SHAPE " + pfQuoteGenCADName(s.name));
    // The shape's own drawing holds its outline; a shape without one is drawn by the outline.
    for (const PartShapeGraphic& g : s.graphics) {
      switch (g.kind) {
        case PartShapeGraphic::Kind::Line: gsWriteGenCADLine(g.X1, g.Y1, g.X2, g.Y2, out); break;
        case PartShapeGraphic::Kind::Arc:
          // The direction is fixed at 1, counterclockwise; ShapeGraphics has exchanged the ends of
          // mirrored arcs to suit.
          gsWriteGenCADArc(g.X1, g.Y1, g.CentreX, g.CentreY, g.X2, g.Y2, 1, out);
          break;
        case PartShapeGraphic::Kind::Circle:
          Line("CIRCLE " + Number(g.CentreX) + " " + Number(g.CentreY) + " " + Number(g.Radius));
          break;
        case PartShapeGraphic::Kind::Rectangle: WriteShapeRectangle(g, out); break;
      }
    }
    // The size test allows for entry 0, which is no vertex.
    if (s.graphics.empty() && s.outlineWritten && s.outline.size() > 1)
      gsWriteGenCADVertices(s.outline, 0, 0, out);
    if (s.height > 0) Line("HEIGHT " + Number(s.height));
    if (s.pins.empty()) continue;
    // The stack's pads carry the rotation they have on the board, so the PIN record takes off the
    // rotation of the part the shape was made from: 90 becomes -90 and is written 270.
    double r = -Round(s.rotation, 3);
    std::string rotation = "0 0";
    // The small limit also keeps an unturned part at plain "0 0", since negating 0 gives a
    // negative zero.
    if (std::fabs(r) > 0.0001) {
      if (r < 0) r += 360;
      rotation = Plain(r) + " 0";
    }
    for (const ShapePin& pin : s.pins) {
      // A pin whose stack number lies outside the list is left out, as there is no stack name to
      // write.
      if (pin.padStack < 0 || static_cast<size_t>(pin.padStack) >= stacks.size()) continue;
      // The pin's place is its point plus its pad offset, both in the shape's frame. The side is
      // TOP for bottom parts too, because the component's FLIP turns the whole shape over.
      Line("PIN " + pfQuoteGenCADName(pin.name) + " " +
           pfQuoteGenCADName(stacks[static_cast<size_t>(pin.padStack)].name) + " " +
           Number(pin.x + pin.offsetX) + " " + Number(pin.y + pin.offsetY) + " TOP " + rotation);
    }
  }
  Line("$ENDSHAPES");
}

}  // namespace qsb::gencad
