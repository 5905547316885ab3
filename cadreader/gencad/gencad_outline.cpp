#include "cadreader/gencad/gencad_outline.h"

#include <charconv>
#include <cmath>
#include <map>
#include <system_error>
#include <utility>

#include "cadreader/core/cad_words.h"

namespace qdr::gencad {

namespace {

// Ends meet when their coordinates agree to a millionth of a file unit: "1.0" and "1" are one
// point.
using PointKey = std::pair<int64_t, int64_t>;

int64_t Quantized(const std::string& text) {
  double value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  const auto [rest, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || rest != end) value = gfDRLeadingValue(text);
  const double v = value * 1e6;
  if (!(std::fabs(v) < 9e15)) return 0;
  return static_cast<int64_t>(std::llround(v));
}

}  // namespace

bool gfChainOutline(std::vector<OutlineSegment>& segments) {
  const size_t n = segments.size();
  if (n == 0) return false;
  // Every segment end, by point: the segments that touch it.
  std::vector<PointKey> starts(n), finishes(n);
  std::multimap<PointKey, size_t> ends;
  for (size_t i = 0; i < n; ++i) {
    starts[i] = {Quantized(segments[i].x1), Quantized(segments[i].y1)};
    finishes[i] = {Quantized(segments[i].x2), Quantized(segments[i].y2)};
    ends.emplace(starts[i], i);
    ends.emplace(finishes[i], i);
  }
  auto StartOf = [&](size_t i) { return starts[i]; };
  auto EndOf = [&](size_t i) { return finishes[i]; };
  std::vector<bool> used(n, false);
  std::vector<std::pair<size_t, bool>> order;  // segment, reversed
  order.reserve(n);
  used[0] = true;
  order.emplace_back(0, false);
  const PointKey first = StartOf(0);
  PointKey at = EndOf(0);
  while (order.size() < n) {
    bool found = false;
    auto range = ends.equal_range(at);
    for (auto it = range.first; it != range.second; ++it) {
      const size_t j = it->second;
      if (used[j]) continue;
      const bool reversed = StartOf(j) != at;
      used[j] = true;
      order.emplace_back(j, reversed);
      at = reversed ? StartOf(j) : EndOf(j);
      found = true;
      break;
    }
    if (!found) return false;
  }
  if (at != first) return false;
  std::vector<OutlineSegment> chained;
  chained.reserve(n);
  for (const auto& [index, reversed] : order) {
    OutlineSegment s = std::move(segments[index]);
    if (reversed) {
      std::swap(s.x1, s.x2);
      std::swap(s.y1, s.y2);
    }
    s.reversed = reversed;
    chained.push_back(std::move(s));
  }
  segments = std::move(chained);
  return true;
}

}  // namespace qdr::gencad
