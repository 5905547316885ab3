#include "app/testers/teradyne_frame.h"

#include <algorithm>
#include <cmath>

#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

std::string TdfRun(int64_t start, int64_t end) {
  return end > start ? "," + std::to_string(start) + "-" + std::to_string(end) : "," + std::to_string(end);
}

}  // namespace

std::string gfGetIPLShortsList(const qsb::Fixture* set) {
  if (!set || set->TPCount() == 0) return {};
  std::vector<int64_t> numbers;
  numbers.reserve(static_cast<size_t>(set->TPCount()));
  for (int32_t i = 1; i <= set->TPCount(); ++i) numbers.push_back(set->TPNumber(i));
  std::stable_sort(numbers.begin(), numbers.end());
  std::string text;
  int64_t start = numbers.front(), cur = numbers.front();
  for (int64_t v : numbers) {
    if (v == cur + 1) {
      cur = v;
    } else if (v > cur + 1) {
      text += TdfRun(start, cur);
      cur = start = v;
    }
  }
  return text + TdfRun(start, cur);
}

void gsFillNetIDTPPointers(const qsb::Fixture* set, NetTestPointTable& table) {
  table.clear();
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i) table[set->TPNetID(i)] = i;
}

std::string gfGetDevicePinLabel(const qsb::Device& device, int32_t pin) {
  using F = qsb::qviPinFunction;
  const bool pcap = device.DeviceType() == "PCAP";
  switch (device.PinFunction(pin)) {
    case F::qvPFAnode: return pcap ? "N" : "A";
    case F::qvPFBase: return "B";
    case F::qvPFCathode: return pcap ? "P" : "C";
    case F::qvPFCollector: return "C";
    case F::qvPFDrain: return "D";
    case F::qvPFEmitter: return "E";
    case F::qvPFGate: return "G";
    case F::qvPFSource: return "S";
    default: return device.PinName(pin);
  }
}

std::vector<std::string> gfParallelGroupLines(qsb::CircuitBoard& board, const std::vector<std::string>& names,
                                              const std::string& pairText,
                                              std::map<std::string, std::string>& marks) {
  std::vector<std::string> lines;
  std::string list;
  for (size_t k = 0; k < names.size(); ++k) {
    auto part = board.Parts()->LookUp(names[k]);
    if (!part) continue;
    if (!list.empty()) list += ",";
    list += part->Name();
    marks[part->Name()] = "In Parallel: " + pairText + (k == 0 ? "'" : "', NOTEST");
    if (list.size() > 76) {
      if (k + 1 < names.size()) list += ",";
      lines.push_back(list);
      list.clear();
    }
  }
  if (!list.empty()) lines.push_back(list);
  lines.push_back("***/");
  return lines;
}

int32_t gfProgressMaximum(int32_t count) {
  if (count <= 0) return 1;
  return std::min(count, 32766);
}

int32_t gfProgressValue(int32_t counter, int32_t maximum, int32_t shown) {
  return maximum > counter ? counter : shown;
}

std::string gfShortsThresholdCaption(float ohms) {
  return "Net To Net Resistance Threshold: " + gfShortsThresholdSetting(ohms);
}

bool gfReadShortsThreshold(const std::string& answer, float& ohms) {
  const double value = platform::LeadingNumber(answer);
  if (!(value > 0) || !std::isfinite(value) || value > 3.0e38) return false;
  ohms = static_cast<float>(value);
  return true;
}

std::string gfShortsThresholdSetting(float ohms) {
  return platform::FormatInt(static_cast<int64_t>(platform::RoundHalfEven(static_cast<double>(ohms))));
}

}  // namespace qx
