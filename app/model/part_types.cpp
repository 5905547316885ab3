#include "app/model/part_types.h"

#include <algorithm>
#include <string_view>

#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/reached_defaults.h"
#include "app/base/eng_values.h"
#include "app/model/net_name_lists.h"
#include "app/model/set_part_types.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/parts/part.h"
#include "platform/core/text_compare.h"

namespace qx {

std::string gfFormatRLCText(float R, float L, float C) {
  std::string text;
  auto item = [&](const char* label, float value) {
    const std::string v = gfConvSngToEngFormat(value);
    if (v == "0") return;
    if (!text.empty()) text += "||";
    text += label + v;
  };
  item("R:", R);
  item("L:", L);
  item("C:", C);
  return "(" + text + ")";
}

bool gfIsParallelPartType(qsb::Part& part) {
  const std::string type = part.PartType();
  for (const char* word : {"Res", "Cap", "Ind", "RPck", "CPck", "DIO", "DPCK"})
    if (platform::ContainsNoCase(type, word)) return true;
  return false;
}

std::function<bool(const std::string&)>& PartTypeTableHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

bool gfIsKnownPartType(const std::string& partType) {
  for (const char* known : {"CAP", "RES", "DIODE", "TESTPOINT"})
    if (partType == known) return true;
  if (auto& table = PartTypeTableHook()) return table(partType);
  platform::NoteReachedDefault("PartTypeTableHook");
  return false;
}

void gsApplyPartTypeTable(qsb::CircuitBoard& board) { gsRunAllSetPartTypeRules(board); }

float gfGetReliefSizeFromDesc(const std::string& desc, bool xInEitherCase) {
  // The one relief reader of the program: the "(w x h)" anywhere after the word "Relief" (any
  // case), blanks or none between; sizes in mils, width before the lower-case "x" (or an "X"
  // too, for the access pad rules).
  constexpr std::string_view kWord = "Relief";
  const size_t at = platform::FindNoCase(desc, kWord);
  if (at == std::string::npos) return 0.0f;
  std::string_view rest(desc);
  rest.remove_prefix(at + kWord.size());
  const size_t open = rest.find('(');
  if (open == std::string_view::npos) return 0.0f;
  rest.remove_prefix(open + 1);
  rest = rest.substr(0, rest.find(')'));
  const size_t x = xInEitherCase ? rest.find_first_of("xX") : rest.find('x');
  const float width = platform::LeadingSingle(rest.substr(0, x)) * 0.001f;
  const float height =
      x == std::string_view::npos ? 0.0f : platform::LeadingSingle(rest.substr(x + 1)) * 0.001f;
  if (width <= 0) return 0.0f;
  return height > 0 ? std::min(width, height) : width;
}

bool gfPartMatchesFilter(qsb::Part& part, int32_t filterIndex, const std::string& partsLike) {
  const std::string type = part.PartType();
  bool match = false;
  switch (filterIndex) {
    case 1: match = platform::ContainsNoCase(type, "RES") || platform::ContainsNoCase(type, "RPCK"); break;
    case 2: match = platform::ContainsNoCase(type, "CAP") || platform::ContainsNoCase(type, "CPCK"); break;
    case 3: match = platform::ContainsNoCase(type, "DIO") || platform::ContainsNoCase(type, "DPCK"); break;
    case 4: match = platform::ContainsNoCase(type, "LOGIC") || platform::ContainsNoCase(type, "IC"); break;
    case 5: match = part.PinCount() == 1; break;
    case 6: match = true; break;
    case 7: match = platform::ContainsNoCase(part.Tag(), "|SLCTD"); break;
    case 9: match = part.PinCount() == 0; break;
    case 10: match = !part.Visible(); break;
    case 11: match = type == "CONN"; break;
    default: break;  // 0 "None", 8 "Parts Like.." and unknown filters start as no
  }
  const size_t first = partsLike.find_first_not_of(" \t");
  if (first == std::string::npos) return match;
  const std::string pattern = partsLike.substr(first, partsLike.find_last_not_of(" \t") - first + 1);
  std::string name = part.Name(), upperPattern = pattern;
  for (char& c : name) c = platform::AsciiToUpper(c);
  for (char& c : upperPattern) c = platform::AsciiToUpper(c);
  if (!gfTextLike(name, upperPattern)) return false;
  return filterIndex == 8 ? true : match;
}

bool gfPinHasTestPoint(qsb::Part& part, int32_t pinIndex, const qsb::Fixture* set) {
  if (!set || pinIndex < 1 || pinIndex > part.PinCount()) return false;
  const std::string& technology = part.Technology();
  qsb::qviSides side = part.Side();
  if (technology == "TH")
    side = side == qsb::qviSides::qvTop ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
  else if (technology.empty())
    side = qsb::qviSides::qvBottom;
  return set->FindTestPoint(part.PinX(pinIndex), part.PinY(pinIndex), side) > 0;
}

bool gfPartPassesProbedFilter(const qsb::Fixture* set, qsb::Part& part, int32_t filter) {
  switch (filter) {
    case 1: return part.IsProbed(qsb::qviSides::qvAny);
    case 2: return !part.IsProbed(qsb::qviSides::qvAny);
    case 3:
      if (!part.IsProbed(qsb::qviSides::qvAny)) return false;
      for (int32_t i = 1; i <= part.PinCount(); ++i)
        if (!gfPinHasTestPoint(part, i, set)) return false;
      return true;  // a probed part without pins passes
    case 4:
      for (int32_t i = 1; i <= part.PinCount(); ++i)
        if (!gfPinHasTestPoint(part, i, set)) return true;
      return false;
    default: return false;
  }
}

}  // namespace qx
