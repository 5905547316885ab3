/*
 * Translates layer types, sides and stack orders between numbers and the words used in files and
 * on the layer panel. Labels are built from the keyword lookup, which reads the string resources
 * directly, while side names, type codes and side colours come from tables in the shared
 * LayersState(). gsLoadLayerTables must therefore run before the panel functions and again after
 * gsResetLayersState, which empties those tables. With empty tables gfGetSideLayerTypeLabel raises
 * for every side, whereas gfGetLayerLabel and the two button functions leave the missing text out.
 */
#include "boardlib/layers/layer_names.h"

#include "boardlib/core/library_state.h"
#include "boardlib/enums/layers.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {
// String-table entries of the layer vocabulary.
constexpr int16_t kLayerColorBase = 1400;  // name:colour of each layer type 0 .. 9
constexpr int16_t kTypeCodeBase = 11700;   // two-letter codes of layer types 0 .. 27
constexpr int16_t kSideNameBase = 11750;   // names of sides 0 .. 6
// The counts are one more than the highest type and side, because both tables are indexed directly
// by number from 0.
constexpr int32_t kTypeCodeCount = 28;
constexpr int32_t kSideNameCount = 7;
constexpr int32_t kSideColor = 13619151;  // light grey

const std::string& SideName(int32_t side) {
  const auto& names = LayersState().sideNames;
  if (side < 0 || static_cast<size_t>(side) >= names.size())
    platform::Raise(platform::err::kSubscriptOutOfRange, "gfGetSideLayerTypeLabel");
  return names[static_cast<size_t>(side)];
}
}  // namespace

std::string gfGetLayerTypeKeyword(int32_t layerType) {
  switch (layerType) {
    case 0: return gfGetResString(11266);
    case 4: return gfGetResString(11260);
    case 6: return "PASTEMASK";  // the colour entry names it "Paste Mask"
    case 10: return gfGetResString(11261);
    case 11: return gfGetResString(11264);
    case 12: return gfGetResString(11265);
    default: break;
  }
  // Two offsets are needed because the entries have a gap: types 13 to 18 read 11267 to 11272,
  // while types 19 to 27 read 11274 to 11282, so 11273 is left out.
  if (layerType >= 13 && layerType <= 18) return gfGetResString(static_cast<int16_t>(layerType + 11254));
  if (layerType >= 19 && layerType <= 27) return gfGetResString(static_cast<int16_t>(layerType + 11255));
  // Types 1 .. 9: the name of the layer type's colour entry. Any other type (negative ones
  // included) has no colour entry and no keyword.
  if (layerType < 1 || layerType > 9) return "";
  return platform::AsciiUpper(gfGetResString(static_cast<int16_t>(kLayerColorBase + layerType)));
}

// An empty or unknown name gives 0, the same value as CONDUCTOR, so a caller can't tell the two
// cases apart from the result.
int32_t gfGetLayerTypeFromName(std::string_view name) {
  if (name.empty()) return 0;
  struct Word {
    const char* text;
    int32_t type;
  };
  static constexpr Word kExact[] = {
      {"LEGEND", 4},          {"GLUE", 10},      {"SOLDERMASK", 5},  {"BOARDOUTLINE", 8}, {"COATINGCOND", 11},
      {"COATINGNONCOND", 12}, {"CONDUCTOR", 0},  {"COURTYARD", 13},  {"DIELBASE", 14},    {"DIELCORE", 15},
      {"DIELPREG", 16},       {"DIELADHV", 17},  {"SOLDERBUMP", 18}, {"PASTEMASK", 6},    {"PASTE MASK", 6},
      {"SOLDERPASTE", 6},     {"HOLEFILL", 19},  {"PIN", 20},        {"COMPONENT", 21},   {"RESISTIVE", 22},
      {"CAPACITIVE", 23},     {"PROBE", 24},     {"REWORK", 25},     {"FIXTURE", 26},     {"GRAPHIC", 27},
      {"TRACE", 0},           {"SILKSCREEN", 4}, {"SILK SCREEN", 4}, {"GROUND", 0}};
  for (const Word& w : kExact)
    if (name == w.text) return w.type;
  // This is a substring test, so "Board Outline", which misses the exact word BOARDOUTLINE above,
  // still gives 8.
  if (platform::ContainsNoCase(name, "OUTLINE")) return 8;
  static constexpr Word kLater[] = {{"POWER", 0}, {"WIREBOND", 7}, {"SOLDER MASK", 5}, {"FABRICATION", 1}};
  for (const Word& w : kLater)
    if (name == w.text) return w.type;
  return 0;
}

void gsLoadLayerTables() {
  LayerModuleState& s = LayersState();
  // Clearing first lets the function run again without doubling the table; entry i must stay at
  // index i because readers index by type, so type 27 comes from entry 11727.
  s.layerTypeCodes.clear();
  for (int32_t i = 0; i < kTypeCodeCount; ++i)
    s.layerTypeCodes.push_back(gfGetResString(static_cast<int16_t>(kTypeCodeBase + i)));
  s.sideNames.clear();
  for (int32_t i = 0; i < kSideNameCount; ++i)
    s.sideNames.push_back(gfGetResString(static_cast<int16_t>(kSideNameBase + i)));
  s.sideColors.assign(static_cast<size_t>(kSideNameCount), kSideColor);
}

std::string gfGetLayerTypeLabel(int32_t layerType) {
  std::string keyword = gfGetLayerTypeKeyword(layerType);
  // This check also protects label[0] below, which needs at least one character. PASTEMASK becomes
  // "Pastemask".
  if (keyword.empty()) platform::Raise(platform::err::kInvalidArgument, "gfGetLayerTypeLabel");
  std::string label = platform::AsciiLower(keyword);
  label[0] = platform::AsciiToUpper(label[0]);
  return label;
}

std::string gfGetSideLayerTypeLabel(int32_t side, int32_t layerType) {
  // The side is looked up before the type, so when both are bad the caller gets the subscript
  // error and not the invalid-argument one.
  const std::string& sideName = SideName(side);
  return sideName + " " + gfGetLayerTypeLabel(layerType);
}

// Unlike gfGetSideLayerTypeLabel this raises nothing and puts the type first. A type without a
// keyword gives the side name alone, and an unknown side gives the type label followed by a
// trailing blank.
std::string gfGetLayerLabel(int32_t surface, int32_t layerType) {
  const auto& names = LayersState().sideNames;
  const std::string side =
      surface >= 0 && static_cast<size_t>(surface) < names.size() ? names[static_cast<size_t>(surface)] : "";
  const std::string keyword = gfGetLayerTypeKeyword(layerType);
  if (keyword.empty()) return side;
  std::string label = platform::AsciiLower(keyword);
  label[0] = platform::AsciiToUpper(label[0]);
  return label + " " + side;
}

void gsSetSideLabel(platform::ControlLabel& label, int32_t mode, float left, float width, int32_t side) {
  const LayerModuleState& s = LayersState();
  label.Visible = true;
  label.ToolTipText.clear();
  label.Width = width;
  label.Left = left;
  label.FontBold = false;
  // Colour 0 is what remains when the side is out of range or the colour table is still empty.
  label.BackColor = 0;
  if (side >= 0 && static_cast<size_t>(side) < s.sideColors.size())
    label.BackColor = s.sideColors[static_cast<size_t>(side)];
  label.ForeColor = 0;
  // With another mode, or a side that has no name, the button keeps the caption it had, while its
  // tool tip has already been emptied.
  if (mode == 2 || mode == 3) {
    if (side == 0) {
      label.Caption = mode == 3 ? "Graphic" : "G";
      label.ToolTipText = "Graphic Layers";
    } else if (side > 0 && static_cast<size_t>(side) < s.sideNames.size()) {
      const std::string& name = s.sideNames[static_cast<size_t>(side)];
      // The narrow button shows just the first character; substr on an empty name gives an empty
      // caption instead of throwing.
      label.Caption = mode == 3 ? name : name.substr(0, 1);
      label.ToolTipText = name + " Layers";
    }
  }
  label.Tag = "Surface";
}

void gsSetLayerTypeLabel(platform::ControlLabel& label, int32_t layerType) {
  const LayerModuleState& s = LayersState();
  label.Visible = true;
  label.Caption.clear();
  if (layerType >= 0 && static_cast<size_t>(layerType) < s.layerTypeCodes.size())
    label.Caption = s.layerTypeCodes[static_cast<size_t>(layerType)];
  // This raises for a type without a keyword, and by then the button is already visible with its
  // caption replaced.
  label.ToolTipText = gfGetLayerTypeLabel(layerType);
}

void gsSetLayerView(Layer* layer, int32_t side, bool visible) {
  if (!layer) return;
  if (layer->LayerType() == qviLayerTypes::qvLTOutline) {
    layer->SetViewTop(visible);
    layer->SetViewBottom(visible);
  } else if (side == 1) {
    layer->SetViewTop(visible);
  } else {
    layer->SetViewBottom(visible);
  }
}

// Ranks sort layers from top to bottom: "Top" gives 1, "Mid1" gives 2, "Mid2" gives 3 and "Bottom"
// gives 1000. Texts such as "Both", "All" and "Not Applicable" give 0.
int32_t gfGetStackOrderRank(std::string_view stackOrder) {
  if (stackOrder == "Top") return 1;
  if (platform::ContainsNoCase(stackOrder, "Mid")) {
    std::string rest;
    for (size_t i = 0; i < stackOrder.size();) {
      if (stackOrder.substr(i, 3) == "Mid") {
        i += 3;
      } else {
        rest += stackOrder[i++];
      }
    }
    int32_t n = 0;
    // INT32_MAX is turned away because adding one to it would overflow; text that is not a number
    // also ranks 0.
    if (!platform::TryParseInt32(rest, n) || n == INT32_MAX) return 0;
    return n + 1;
  }
  if (stackOrder == "Bottom") return 1000;
  return 0;
}

void gsSetStackOrderForSide(std::string& stackOrder, qviSides side, int32_t& innerCounter) {
  switch (side) {
    case qviSides::qvNone: stackOrder = "Not Applicable"; break;
    case qviSides::qvTop: stackOrder = "Top"; break;
    case qviSides::qvBottom: stackOrder = "Bottom"; break;
    case qviSides::qvBoth: stackOrder = "Both"; break;
    case qviSides::qvAll: stackOrder = "All"; break;
    // The counter is raised before use, so a counter of 0 gives "Mid1" and is left at 1. The
    // caller has to pass the same counter for each layer of the board, in stack order, or numbers
    // repeat.
    case qviSides::qvInternal: stackOrder = "Mid" + platform::FormatInt(++innerCounter); break;
    default: break;
  }
}

}  // namespace qsb
