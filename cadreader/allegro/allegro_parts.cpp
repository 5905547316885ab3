// The part switch of the symbol file and the single file's parts section: package, placement
// and the device of the part's own key, made with type, description, value and tolerance when
// the product's device library does not hold it yet; and the body outline builder.
#include <memory>
#include <string>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product_header.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "cadreader/allegro/allegro_frame.h"
#include "cadreader/allegro/allegro_graphics.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/core/value_texts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::allegro {

using platform::ContainsNoCase;
using platform::EqualsNoCase;

std::string pfDeviceValueText(std::string_view value) {
  const size_t first = value.find('_');
  if (first == std::string_view::npos) return std::string(value);
  const size_t second = value.find('_', first + 1);
  return std::string(value.substr(
      first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

std::string pfRefineOtherType(std::string_view valueText) {
  // A frequency (10MHZ) names no inductor and no resistor.
  if (ContainsNoCase(valueText, "HZ")) return "OTHER";
  struct Rule {
    const char* word;
    const char* type;
  };
  static const Rule kRules[] = {{"uF", "CAP"}, {"pF", "CAP"}, {"OHM", "RES"}, {"UH", "IND"},
                                {"H", "IND"},  {"K", "RES"},  {"M", "RES"}};
  for (const Rule& rule : kRules)
    if (ContainsNoCase(valueText, rule.word)) return rule.type;
  return "OTHER";
}

void psFinishPart(GraphicsState& state) {
  if (!state.part || !state.part->pfHasBodyOutline()) return;
  auto outline = state.part->BodyOutline();
  if (outline->VertexCount() == 3) outline->VertexDelete(0);
}

namespace {

// Runs one step of a part switch. A step that reads a field beyond the end of a short line is
// skipped with what it would have done, and the switch goes on with its next step.
template <class Step>
void RunStep(Step&& step) {
  try {
    step();
  } catch (const ShortRecord&) {
  }
}

// "YES" mirrors, "NO" or an empty word does not, any other word keeps the part before's.
void SetMirror(GraphicsState& state, std::string_view mirror) {
  if (EqualsNoCase(mirror, "YES"))
    state.mirror = "MIRROR";
  else if (mirror.empty() || EqualsNoCase(mirror, "NO"))
    state.mirror.clear();
}

// At the origin, with the rotation ("0" when empty) and the mirror word.
void Place(GraphicsState& state, std::string_view rotate) {
  const std::string_view rotation = rotate.empty() ? std::string_view("0") : rotate;
  state.part->SetPlace(gfDRBuildPlaceString("0", "0", rotation, state.mirror));
}

// The value of a new device with its tolerances; "NA" or an empty value gives none. A value
// text of type "OTHER" may refine the device's type first.
void AddValue(qsb::Device& device, const PartLine& line, bool refineOther) {
  const std::string_view value = line.Value();
  if (value.empty() || EqualsNoCase(value, "NA")) return;
  const std::string_view tolerance = line.Tolerance();
  const std::string valueText = pfDeviceValueText(value);
  if (refineOther && EqualsNoCase(device.DeviceType(), "OTHER")) device.SetDeviceType(pfRefineOtherType(valueText));
  const float measured = ConvEngFormatToSng(valueText, kValueTextsAllegro);
  const int32_t valueType = gfDRGetValueTypeFromPartType(device.DeviceType());
  // A device without a tolerance text has no tolerance, whatever the line before gave.
  float plus = 0, minus = 0;
  psGetPlusMinusTolVals(tolerance, plus, minus, kValueTextsAllegro);
  device.ValueAdd(measured, static_cast<qsb::qviValueType>(valueType), minus, plus);
}

// A new device of the library: type from the type text, the value and tolerances of the line.
std::shared_ptr<qsb::Device> NewDevice(const std::string& key, const PartLine& line, bool refineOther,
                                       bool describe) {
  qsb::Devices* devices = ImportContext().gDevices;
  if (!devices) return nullptr;
  // Read before the device is made: a line too short for its type makes no device.
  const std::string_view typeText = line.DeviceType();
  auto device = devices->Add(key, key);
  if (!device) return nullptr;
  const std::string standard = gfDRGetStandardDeviceType(typeText, 0);
  device->SetDeviceType(standard.empty() ? std::string("OTHER") : standard);
  if (describe) device->SetDescription(std::string(typeText));
  // A line too short for its value or tolerance leaves the device without a value.
  RunStep([&] { AddValue(*device, line, refineOther); });
  return device;
}

// The device of a key: the one the last part used, the library's, or a new one.
std::shared_ptr<qsb::Device> DeviceOfKey(GraphicsState& state, const std::string& key, const PartLine& line,
                                         bool refineOther, bool describe) {
  if (state.device && EqualsNoCase(key, state.deviceKey)) return state.device;
  state.deviceKey = key;
  state.device = gfGetDevice(ImportContext().gDevices, key);
  if (!state.device) state.device = NewDevice(key, line, refineOther, describe);
  return state.device;
}

}  // namespace

// Each step reads the fields it uses, so a short line still gets the steps its fields reach.
void psSwitchSymbolPart(GraphicsState& state, const PartLine& line) {
  psFinishPart(state);
  state.currentRef = std::string(line.refDes);
  state.part = state.names.Part(state.currentRef);
  if (!state.part) return;
  RunStep([&] { state.part->SetPackageRef(std::string(line.Package())); });
  RunStep([&] { SetMirror(state, line.Mirror()); });
  RunStep([&] { Place(state, line.Rotate()); });
  RunStep([&] {
    const std::string_view type = line.DeviceType();
    if (type.empty() || EqualsNoCase(type, line.Package())) return;
    std::string key(line.PartNumber());
    if (key.empty() || EqualsNoCase(key, "NA")) key = std::string(type);
    // "NA" names no device: the part gets none, not the device of the part before it.
    if (EqualsNoCase(key, "NA")) return;
    if (auto device = DeviceOfKey(state, key, line, true, true)) state.part->SetDevice(device);
  });
}

void psSwitchSectionPart(GraphicsState& state, const PartLine& line) {
  state.currentRef = std::string(line.refDes);
  state.part = state.names.Part(state.currentRef);
  if (!state.part) return;
  RunStep([&] {
    const std::string_view package = line.Package();
    if (!package.empty()) state.part->SetPackageRef(std::string(package));
  });
  RunStep([&] { SetMirror(state, line.Mirror()); });
  RunStep([&] { Place(state, line.Rotate()); });
  RunStep([&] {
    const std::string_view number = line.PartNumber();
    if (number.empty() || EqualsNoCase(number, "NA")) return;
    if (auto device = DeviceOfKey(state, std::string(number), line, false, false)) state.part->SetDevice(device);
  });
}

namespace {

float Inches(std::string_view text) {
  qsb::Header* header = ImportContext().gHeader;
  const float factor = header ? header->ConversionFactor() : 1.0f;
  return gfDRSingle(static_cast<double>(gfDRSingle(Number(text))) * factor);
}

// The second word of a record tag is 1: the first element of a figure.
bool FirstOfFigure(std::string_view recordTag) {
  const size_t blank = recordTag.find(' ');
  if (blank == std::string_view::npos) return false;
  std::string_view second = recordTag.substr(blank + 1);
  second = second.substr(0, second.find(' '));
  return gfDRIsLong(second) && platform::TextToInt32(second) == 1;
}

}  // namespace

void psAddBodyOutlineElement(GraphicsState& state, const GraphicLine& e, bool checkRole) {
  const bool package = EqualsNoCase(e.subclass, "PKG_OUTLINE");
  if (!package && !EqualsNoCase(e.subclass, "ASSEMBLY_TOP") && !EqualsNoCase(e.subclass, "ASSEMBLY_BOTTOM"))
    return;
  if (e.recordTag.empty() || !state.part) return;
  using qsb::qviPolyGonElementType;
  if (EqualsNoCase(e.kind, "LINE")) {
    if (checkRole && !EqualsNoCase(e.Role(), "NOTCONNECT") && !EqualsNoCase(e.Role(), "POLYGON")) return;
    auto outline = state.part->BodyOutline();
    if (FirstOfFigure(e.recordTag) && (package || !outline->Closed())) outline->VertexDelete(0);
    const std::string_view x1 = e.Gd(1), y1 = e.Gd(2), x2 = e.Gd(3), y2 = e.Gd(4);
    if (outline->VertexCount() == 0) {
      outline->VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, Inches(x1), Inches(y1));
      outline->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, Inches(x2), Inches(y2));
      state.bodyEndX = std::string(x2);
      state.bodyEndY = std::string(y2);
    } else if (!outline->Closed()) {
      if (x1 == state.bodyEndX && y1 == state.bodyEndY) {
        outline->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, Inches(x2), Inches(y2));
        state.bodyEndX = std::string(x2);
        state.bodyEndY = std::string(y2);
      } else {
        // A segment that does not join the figure drops it; the next one starts afresh.
        outline->VertexDelete(0);
        state.bodyEndX.clear();
        state.bodyEndY.clear();
      }
    }
  } else if (EqualsNoCase(e.kind, "RECTANGLE")) {
    auto outline = state.part->BodyOutline();
    if (package) outline->VertexDelete(0);
    if (outline->VertexCount() != 0) return;
    const float x1 = Inches(e.Gd(1)), y1 = Inches(e.Gd(2)), x2 = Inches(e.Gd(3)), y2 = Inches(e.Gd(4));
    outline->VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, x1, y1);
    outline->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, x1, y2);
    outline->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, x2, y2);
    outline->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, x2, y1);
    outline->VertexAdd(0, qviPolyGonElementType::qvPGDENDLINE, x2, y1);
  }
}

}  // namespace qdr::allegro
