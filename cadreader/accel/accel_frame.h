#pragma once
// What the ACCEL section and element readers share: the bracket splitter and its groups, the
// per-import state, the block loop over the shared line reader, and the number, unit and point
// helpers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qsb {
class Device;
class Layer;
class Net;
class Part;
class Pattern;
}  // namespace qsb

namespace qdr::accel {

// One bracketed list of a line: token 0 is its key, the tokens after it its values.
using Group = std::vector<std::string>;

// The groups of one line, in the order their brackets open. Group 0 always exists.
class Groups {
 public:
  std::vector<Group> list{Group{""}};

  int32_t Count() const { return static_cast<int32_t>(list.size()); }
  bool Has(int32_t g, int32_t t = 0) const;
  // The token, or "" when the group or the token is not there.
  const std::string& Token(int32_t g, int32_t t) const;
  // The key of a group, "" when it has none.
  const std::string& Key(int32_t g) const { return Token(g, 0); }
  // Group g's key equals the word (without regard to case).
  bool KeyIs(int32_t g, std::string_view word) const;
  const Group& At(int32_t g) const;
  // How far the line moved the bracket level; an element whose opening line does not raise it
  // closed on that line and has no further lines.
  int32_t net = 0;
  bool Opens() const { return net > 0; }
};

// Splits a line into its groups (see accel_split.cpp) and moves the bracket level by the brackets
// outside quotes; the number of groups opened on the line. A level beyond 16 bits raises the
// overflow error.
int32_t pfGetBracketDelimitedKeyValues(std::string_view line, Groups& groups, char separator, char open,
                                       char close, int16_t& level);
// The ACCEL form: blank, "(" and ")".
inline int32_t Split(std::string_view line, Groups& groups, int16_t& level) {
  return pfGetBracketDelimitedKeyValues(line, groups, ' ', '(', ')', level);
}

// State of one import, set up by LoadACCELFile.
struct ImportState {
  std::vector<std::string> LayerSetNames{""};
  std::string TopMaskLayerSetName = "TopMaskLayerSet";
  std::string BottomMaskLayerSetName = "BottomMaskLayerSet";
  // Pad stack names of the pad and via styles: a via style named like a pad style (both
  // "(Default)" in P-CAD files) gets a suffixed pad stack, so neither replaces the other.
  std::map<std::string, std::string> padStyleStacks, viaStyleStacks;  // upper-cased style name
  // The board's parts and nets by upper-cased name, so that a look-up does not walk the whole
  // collection (a missing name would, for every part and net the file adds). Built on first use;
  // `...Before` is whether the board held any before the import (then a miss still asks the
  // collection, which also knows aliases).
  std::unordered_map<std::string, std::weak_ptr<qsb::Part>> parts;
  std::unordered_map<std::string, std::weak_ptr<qsb::Net>> nets;
  bool indexed = false, partsBefore = false, netsBefore = false;
};
ImportState& State();

// The next line of the shared line reader; false at the end of the file.
bool NextLine(std::string& line);
// Reads the lines after an element's opening line: each is split (moving the level) and handed to
// onLine, until a line leaves the level below its value at entry or the file ends. `skipRaw`
// lets the caller pass over a line without splitting it (true = passed over). An element whose
// opening groups closed on their own line reads nothing.
void BlockLoop(const Groups& opening, int16_t& level,
               const std::function<void(const std::string&, const Groups&)>& onLine,
               const std::function<bool(const std::string&)>& skipRaw = nullptr);
// The same for a section whose opening line was matched, not split (the level starts at 1).
void SectionLoop(int16_t& level, const std::function<void(const std::string&, const Groups&)>& onLine,
                 const std::function<bool(const std::string&)>& skipRaw = nullptr);

// Runs a step whose failure (a missing value, a bad number) only skips that step.
void Try(const std::function<void()>& step);

// ---- Numbers, units and points ----
std::string pfConvValueToLocale(std::string_view text);
bool pfIsSng(std::string& text);
bool pfIsLong(std::string_view text);
std::string pfConvertNum(const std::string& value, std::string_view unit);
std::string pfParseDBUnit(const Group& tokens);
std::string pfParsePT(Group& tokens, std::string& x, std::string& y);
inline std::string pfParsePT(Group tokens) {
  std::string x, y;
  return pfParsePT(tokens, x, y);
}
// The value of a number text read as the system writes numbers (its decimal separator).
float SystemValue(std::string_view text);

// ---- Lists ----
bool AddUniqueStringToStringArray(const std::string& text, std::vector<std::string>& list);
std::string pfFormatPipeDelimitedString(const std::string& list, const std::string& item);

// ---- Library (pad and via styles, primitives) ----
void LoadLibrary();
void psLoadPadStyleDef(const Groups& groups, int16_t& level);
void psLoadViaStyleDef(const Groups& groups, int16_t& level);
std::string pfAddPrimitive(const std::string& shapeType, const std::string& width, const std::string& height);
std::string pfGetLinePrimRef(const std::string& width);
void psConvertArcToArcPrimRef(const std::string& centre, float r, float angle, std::string& point);
void psLoadPolyGon(const Groups& groups, std::vector<std::string>& points, int16_t& level);
// The pad stack of a pad or via style.
std::string PadStyleStack(const std::string& style);
std::string ViaStyleStack(const std::string& style);
// Values of an element's groups by position: the line description of a "width" group, the point
// of a "pt" group, the number of a group with that key; empty (0) when the group has another key.
std::string WidthPrimitive(const Groups& g, int32_t index);
std::string PointOf(const Groups& g, int32_t index);
float NumberOf(const Groups& g, int32_t index, const char* key);
// Start and end points of a centre arc; a negative sweep is drawn from its end angle to its start.
void ArcEnds(const std::string& centre, float radius, float start, float sweep, std::string& from,
             std::string& to);

// ---- Patterns ----
void psLoadPatternDef(const Groups& groups, int16_t& level);
void psLoadPatternDefExtended(const Groups& groups, int16_t& level);

// ---- Placed patterns, pads and vias ----
void psLoadMultiLayer(const Groups& groups, int16_t& level);

// ---- Components and net list ----
void LoadNetList();
void psLoadCompDef(const Groups& groups, int16_t& level);
void psLoadCompInst(const Groups& groups, int16_t& level);
// The kind a value text names: "Ohm" at its end or a K multiplier a resistor (valueType 1,
// "RES"), farads a capacitor (2, "CAP"), henries an inductor (3, "IND"); otherwise both stay.
void psClassifyValueText(std::string text, int32_t& valueType, std::string& partType);
// The value of a component's value text by the shared conversion, its kind as above.
float ConvEngFormatToSng(const std::string& text, int32_t& valueType, std::string& partType);
std::shared_ptr<qsb::Part> pfGetPart(const std::string& refDes);
std::shared_ptr<qsb::Device> pfGetDevice(const std::string& name);
std::shared_ptr<qsb::Net> pfGetNet(const std::string& name);
// The board's net of that name, none when it has none.
std::shared_ptr<qsb::Net> NetNamed(const std::string& name);
int32_t pfGetNetID(const std::string& name);

// ---- Board design ----
void LoadPCBDesign();
int32_t pfGetLayerType(const std::string& layerName, const std::string& typeWord);
std::shared_ptr<qsb::Layer> pfGetLayer(int32_t number);
void psAddLayerSets();

}  // namespace qdr::accel
