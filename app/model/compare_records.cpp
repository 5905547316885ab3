// The compare's test point record, the name match filters and the report text helpers.
#include "app/model/compare_records.h"

#include <cmath>
#include <stdexcept>

#include "app/base/program_state.h"
#include "platform/core/text_compare.h"

namespace qx {

// The compare's process-wide values that the probe model reads: the match filters and the pad
// shift limit.
struct MatchFilterTable {
  std::vector<MatchFilter> filters;
  float minPadShift = 0;
};

namespace {
std::string Upper(std::string text) {
  for (char& c : text) c = platform::AsciiToUpper(c);
  return text;
}
bool SameUpper(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }
}  // namespace

// ---- clsProbe ----

const clsProbe::PadSide& clsProbe::At(int32_t position) const {
  if (position < 1 || position > 2) throw std::out_of_range("compare record position");
  return sides_[static_cast<size_t>(position - 1)];
}
clsProbe::PadSide& clsProbe::At(int32_t position) {
  return const_cast<PadSide&>(static_cast<const clsProbe&>(*this).At(position));
}

void clsProbe::SetNet(int32_t position, const std::shared_ptr<clsNet>& net) { At(position).net = net; }
std::shared_ptr<clsNet> clsProbe::Net(int32_t position) const { return At(position).net.lock(); }
void clsProbe::SetPadX(int32_t position, float value) { At(position).x = value; }
void clsProbe::SetPadY(int32_t position, float value) { At(position).y = value; }
void clsProbe::SetPadSize(int32_t position, float value) { At(position).size = value; }
void clsProbe::SetPadDesc(int32_t position, const std::string& value) { At(position).desc = value; }
void clsProbe::SetPadStatus(int32_t position, int32_t value) { At(position).status = value; }
float clsProbe::PadX(int32_t position) const { return At(position).x; }
float clsProbe::PadY(int32_t position) const { return At(position).y; }
float clsProbe::PadSize(int32_t position) const { return At(position).size; }
const std::string& clsProbe::PadDesc(int32_t position) const { return At(position).desc; }
int32_t clsProbe::PadStatus(int32_t position) const { return At(position).status; }
bool clsProbe::Masked(int32_t position) const { return At(position).masked; }
void clsProbe::SetMasked(int32_t position, bool value) { At(position).masked = value; }

bool clsProbe::PadShifted() const {
  if (sides_[0].size == 0 || sides_[1].size == 0) return false;
  return gfPadShifted(sides_[0].x, sides_[0].y, sides_[1].x, sides_[1].y);
}

bool clsProbe::PadTooSmall(float MinPadSize) const { return gfIsPadTooSmall(sides_[0].size, 0, MinPadSize); }

float& gMinPadShift() {
  MatchFilters();
  return Program().matchFilters->minPadShift;
}

bool gfPadShifted(float X1, float Y1, float X2, float Y2) {
  float& limit = gMinPadShift();
  if (limit == 0) limit = 0.003f;
  const double dx = static_cast<double>(X2) - X1, dy = static_cast<double>(Y2) - Y1;
  const auto distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  return distance > limit;
}

bool gfIsPadTooSmall(float width, float height, float minimum) {
  const auto limit = static_cast<float>(static_cast<double>(minimum) - 0.00001);
  return (width > 0 && limit >= width) || (height > 0 && limit >= height);
}

// ---- Match filters ----

std::vector<MatchFilter>& MatchFilters() {
  auto& table = Program().matchFilters;
  if (!table) {
    table = std::make_shared<MatchFilterTable>();
    table->filters.resize(5);
    const char* fields[] = {"Part Name", "Net Name", "Part Number", "Package", "Device"};
    for (size_t i = 0; i < 5; ++i) {
      table->filters[i].field = fields[i];
      table->filters[i].defs.assign(1, MatchDef{});
    }
  }
  return table->filters;
}

std::string gfApplyMatchSubstitutions(std::string text, const std::vector<MatchDef>& rules) {
  for (const MatchDef& rule : rules) {
    std::string find = rule.find == "<Period>" ? "." : rule.find == "<Space>" ? " " : rule.find;
    if (find.empty()) continue;
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
      out.append(text, from, at - from).append(rule.replacement);
      from = at + find.size();
    }
    text = out.append(text, from, std::string::npos);
  }
  return text;
}

bool gfMatchFilterEqual(const std::string& t1, const std::string& t2, const MatchFilter& filter) {
  if (filter.enabled) {
    if (SameUpper(gfApplyMatchSubstitutions(t1, filter.defs), t2)) return true;
    if (SameUpper(gfApplyMatchSubstitutions(t2, filter.defs), t1)) return true;
    for (const MatchDef& rule : filter.defs) {
      if (!rule.prefix.empty() && (SameUpper(rule.prefix + t1, t2) || SameUpper(rule.prefix + t2, t1)))
        return true;
      if (!rule.suffix.empty() && (SameUpper(t1 + rule.suffix, t2) || SameUpper(t2 + rule.suffix, t1)))
        return true;
    }
  }
  return SameUpper(t1, t2);
}

// ---- Report helpers ----

std::string gfGetScanPinTypeName(int32_t type) {
  static const char* const kNames[] = {"None", "In",  "Out", "InOut", "Buffer", "TCK",
                                       "TMS",  "TDI", "TDO", "TRST",  "Linkage"};
  return type >= 0 && type <= 10 ? kNames[type] : "";
}

void gfAppendLine(std::string& text, const std::string& line) {
  if (text.empty())
    text = line;
  else
    text.append("\r\n").append(line);
}

}  // namespace qx
