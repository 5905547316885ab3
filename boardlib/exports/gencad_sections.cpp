// The GenCAD writer's $DEVICES, $COMPONENTS, $SIGNALS, $MECH and $TESTPINS.
#include <cctype>
#include <cmath>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/exports/gencad_writer.h"
#include "boardlib/exports/gencad_writer_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/fixed_digits.h"

namespace qsb::gencad {

// Writes five sections, each between its opening and closing word, from the board's collections
// and from the stacks and shapes already built in the writer. WriteComponents reads partShapes and
// shapes, and WriteMech reads stacks and the pads' stack numbers, so both must come after the
// builders. A device is named through DeviceName in $DEVICES and in $COMPONENTS, so the two
// records agree. CentroidOf is likewise the one origin for a component's PLACE and for the pins of
// its shape.
void CentroidOf(Part& part, float& x, float& y) {
  x = part.Centroid(qviAxes::qvXAxis);
  y = part.Centroid(qviAxes::qvYAxis);
}

std::string DeviceName(const Device& device) { return device.PartName(); }

namespace {

// A null result tells WriteDevices that the value has no unit it can write, so the VALUE record is
// left out.
const char* UnitWord(qviValueType type) {
  switch (type) {
    case qviValueType::qvVTOhm: return "Ohm";
    case qviValueType::qvVTFarad: return "F";
    case qviValueType::qvVTHenry: return "H";
    case qviValueType::qvVTAmp: return "A";
    default: return nullptr;
  }
}

std::string Upper(std::string text) {
  // std::toupper is undefined for a negative argument, which a plain char above 127 can be, hence
  // the cast to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The probe family word; family 0 (none) writes "0" so that the record keeps its nine words.
std::string FamilyText(int16_t family) {
  static const char* const kTexts[] = {"100",    "75",       "50",        "39",     "25",
                                       "Flying", "Transfer", "DualStage", "TestJet"};
  // The table starts at family 1, so family 6 reads index 5, "Flying". Negative numbers and those
  // above 9 fall through to "0" as well.
  if (family >= 1 && family <= 9) return kTexts[family - 1];
  return "0";
}

}  // namespace

void Writer::WriteDevices() {
  Line("$DEVICES");
  Product* product = board.Container();
  // A board outside a product, or a product without devices, still writes the empty section.
  if (product && product->pfHasDevices()) {
    for (const auto& device : product->Devices()) {
      Line("DEVICE " + pfQuoteGenCADName(DeviceName(*device)));
      Line("TYPE " + device->DeviceType());
      if (const auto value = device->MeasuredValue(1)) {
        const char* unit = UnitWord(value->ValueType());
        // Fixed digits as every GenCAD number: a reader takes no exponent.
        const std::string tolerance = "TOL " + platform::FormatSingleFixed(value->pTol()) + " %";
        // With a unit the tolerance follows the value even when it is zero. Without one, a TOL
        // record stands alone, and just when either tolerance is set.
        if (unit) {
          Line("VALUE " + pfFormatEngineering(value->Value()) + " " + unit);
          Line(tolerance);
        } else if (value->nTol() != 0 || value->pTol() != 0) {
          Line(tolerance);
        }
      }
      if (!device->PackageRef().empty()) Line("PACKAGE " + device->PackageRef());
      Line("PINCOUNT " + platform::FormatInt(device->PinCount()));
      for (int32_t i = 1; i <= device->PinCount(); ++i) {
        const qviPinFunction function = device->PinFunction(i);
        // A pin with function 0 writes no record here but is still counted in PINCOUNT.
        if (static_cast<int32_t>(function) == 0) continue;
        Line("PINFUNCTION " + device->PinName(i) + " " + Upper(gfGetPinFunctionText(function)));
      }
    }
  }
  Line("$ENDDEVICES");
}

void Writer::WriteComponents() {
  Line("$COMPONENTS");
  // Every part, pinless ones too: a mechanical part or a logo keeps its place and its drawing.
  for (const auto& part : *board.Parts()) {
    Line("COMPONENT " + pfQuoteGenCADName(part->Name()));
    if (part->Device()) Line("DEVICE " + pfQuoteGenCADName(DeviceName(*part->Device())));
    float cx = 0, cy = 0;
    CentroidOf(*part, cx, cy);
    Line("PLACE " + XY(cx, cy));
    const qviSides side = part->Side();
    // A part on both sides is placed on TOP. A part on neither side matches no branch and gets no
    // LAYER record.
    if (side == qviSides::qvTop || side == qviSides::qvBoth)
      Line("LAYER TOP");
    else if (side == qviSides::qvBottom)
      Line("LAYER BOTTOM");
    // A part on neither outer side has an unmirrored shape, as a top part has.
    const bool topSide = side != qviSides::qvBottom;
    // The shape builder took every part (a file names no shape of the board's earlier builds).
    const auto found = partShapes.find(part.get());
    std::string shape, rotation = "0";
    if (found != partShapes.end()) {
      // The angle is the turn from the shared shape to this part, as BuildShapes found it, so it
      // can differ from the part's own Rotation when the shape was made from another part.
      shape = shapes[static_cast<size_t>(found->second.shape)].name;
      rotation = found->second.rotationText;
    }
    Line("ROTATION " + rotation);
    // Shapes are stored as seen from the top, so a bottom part names the mirror that BuildShapes
    // took off. Kind 2 negated y and is written MIRRORX; kind 1 negated x and is written MIRRORY.
    Line("SHAPE " + pfQuoteGenCADName(shape) +
         (topSide                   ? " 0 0"
          : ShapeMirror(*part) == 2 ? " MIRRORX FLIP"
                                    : " MIRRORY FLIP"));
  }
  Line("$ENDCOMPONENTS");
}

void Writer::WriteSignals() {
  Line("$SIGNALS");
  // The pins of each net, by part in collection order and by pin.
  std::unordered_map<int32_t, std::vector<std::string>> nodes;
  // One walk over the pins groups the nodes by net, so the loop over the nets needs a lookup for
  // each net instead of another walk over the parts.
  for (const auto& part : *board.Parts()) {
    const std::string partName = pfQuoteGenCADName(part->Name());
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      // Pins on net 0 belong to no signal and write no node.
      const int32_t net = part->PinNetID(i);
      if (net > 0) nodes[net].push_back("NODE " + partName + " " + pfQuoteGenCADName(part->PinName(i)));
    }
  }
  for (const auto& net : *board.Nets()) {
    Line("SIGNAL " + pfQuoteGenCADName(net->Name()));
    const auto found = nodes.find(net->ID());
    // A net without pins keeps its SIGNAL record, with no nodes under it.
    if (found == nodes.end()) continue;
    for (const std::string& node : found->second) Line(node);
  }
  Line("$ENDSIGNALS");
}

void Writer::WriteMech() {
  Line("$MECH");
  // A hole a written pad stack already drills (a pin or via without a net) is not written again
  // as a mechanical hole: read back it would be drilled twice.
  auto drilledByStack = [&](float x, float y) {
    for (Layer* layer : {top, bottom}) {
      // A missing layer or pad gives 0, which StackOfPad also uses for a pad without a stack. The
      // stack must have a drill of its own, so an undrilled pad over the hole does not hide it.
      const int32_t pad = layer ? layer->FindPad(x, y) : 0;
      const int32_t stack = pad > 0 ? StackOfPad(layer, pad) : 0;
      if (stack > 0 && static_cast<size_t>(stack) < stacks.size() &&
          stacks[static_cast<size_t>(stack)].drill > 0)
        return true;
    }
    return false;
  };
  for (const auto& drill : *board.DrillCollection()) {
    auto hole = [&](int32_t i) {
      Line("HOLE " + XY(drill->DrillX(i), drill->DrillY(i)) + " " + Number(drill->DrillDiameter(i)));
    };
    switch (drill->HoleType()) {
      case qviGCHoleType::qvHTElectrical:
        // An electrical drill is written for span 1 alone, and of its holes just those on net 0
        // that no stack drills.
        if (drill->pfGetDrillSpan() != 1) break;
        for (int32_t i = 1; i <= drill->DrillCount(); ++i)
          if (drill->DrillNetID(i) == 0 && !drilledByStack(drill->DrillX(i), drill->DrillY(i))) hole(i);
        break;
      case qviGCHoleType::qvHTTooling:
        for (int32_t i = 1; i <= drill->DrillCount(); ++i) {
          const float x = drill->DrillX(i), y = drill->DrillY(i);
          const int32_t pad = top ? top->FindPad(x, y) : 0;
          const int32_t stack = pad > 0 ? StackOfPad(top, pad) : 0;
          // A tooling hole becomes a fiducial when a top pad with a stack lies on it, and a plain
          // FHOLE otherwise. Without a top layer the stack is 0, so this branch also keeps the
          // code below from using a null top.
          if (stack <= 0 || static_cast<size_t>(stack) >= stacks.size()) {
            Line("FHOLE " + XY(x, y) + " " + Number(drill->DrillDiameter(i)));
            continue;
          }
          std::string name = top->PadName(pad);
          // An unnamed pad is named by the hole's place in its drill: the third hole gives FID3.
          if (name.empty()) name = "FID" + platform::FormatInt(i);
          Line("FID " + pfQuoteGenCADName(name) + " " +
               pfQuoteGenCADName(stacks[static_cast<size_t>(stack)].name) + " " + XY(x, y) + " TOP 0 0 0");
        }
        break;
      case qviGCHoleType::qvHTMechanical:
        // Mechanical holes are written without the drilledByStack check.
        for (int32_t i = 1; i <= drill->DrillCount(); ++i) hole(i);
        break;
      default: break;
    }
  }
  Line("$ENDMECH");
}

void Writer::WriteTestPins() {
  Line("$TESTPINS");
  auto fixtures = board.Fixtures();
  std::shared_ptr<Fixture> set = fixtures->Item("MFK|");
  // Without a fixture under that key the first one is used, and without any fixture the section
  // stays empty.
  if (!set && fixtures->Count() > 0) set = fixtures->Item(1);
  if (set) {
    auto nets = board.Nets();
    for (int32_t i = 1; i <= set->TPCount(); ++i) {
      const auto net = nets->LookUpID(set->TPNetID(i));
      // The record needs the net's name, so a test point whose net is not found is passed over.
      if (!net) continue;
      std::string name = set->TPName(i);
      if (name.empty()) name = platform::FormatInt(set->TPNumber(i));
      std::string wiring = set->TPWiring(i);
      // Words are told apart by spaces, so an empty wiring would move the family and the side one
      // place forward.
      if (wiring.empty()) wiring = "-1";
      Line("TESTPIN " + pfQuoteGenCADName(name) + " " + XY(set->TPX(i), set->TPY(i)) + " " +
           pfQuoteGenCADName(net->Name()) + " " + platform::FormatInt(set->TPNumber(i)) + " " + wiring + " " +
           FamilyText(set->TPFamily(i)) + " " + (set->TPSide(i) == qviSides::qvTop ? "TOP" : "BOTTOM"));
    }
  }
  Line("$ENDTESTPINS");
}

}  // namespace qsb::gencad
