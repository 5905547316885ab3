#pragma once
// Where the test programmer window's controls go, in twips, for an inner size of the window. The
// window measures its controls (their heights and widths in twips) and applies the result.
#include <algorithm>
#include <cstdint>

namespace qx {

struct TpwRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const TpwRect&) const = default;
};

// The measured sizes the placement depends on.
struct TestProgrammerSizes {
  int32_t width = 0;                          // inner width of the window
  int32_t height = 0;                         // inner height of the window
  int32_t originWidth = 0, originHeight = 0;  // cmbOrigin
  int32_t labelWidth = 0, labelHeight = 0;    // Label1 "Report Origin"
  int32_t printHeight = 0;                    // picPrint
  int32_t findWidth = 0, findHeight = 0;      // cmdFind
  int32_t tabBarHeight = 0;                   // the tab strip's tabs above its client area
  int32_t scrollHeight = 0;                   // HScroll1
};

struct TestProgrammerPlaces {
  TpwRect origin, label, tab, client, scroll, find, print;
};

inline constexpr int32_t kTpwToolbarHeight = 340;
inline constexpr int32_t kTpwMargin = 20;
inline constexpr int32_t kTpwGap = 80;

inline TestProgrammerPlaces gfTestProgrammerPlaces(const TestProgrammerSizes& s) {
  TestProgrammerPlaces p;
  const int32_t w = std::max<int32_t>(s.width, 0);
  p.origin = {w - s.originWidth - kTpwMargin, 0, s.originWidth, s.originHeight};
  p.label = {p.origin.left - s.labelWidth, 0, s.labelWidth, s.labelHeight};
  // A window too small for its parts gets empty areas, never negative ones.
  p.tab = {kTpwMargin, kTpwToolbarHeight, std::max<int32_t>(w - 2 * kTpwMargin, 0),
           std::max<int32_t>(s.height - s.printHeight - kTpwToolbarHeight - kTpwGap, 0)};
  const int32_t bar = std::min(s.tabBarHeight, p.tab.height);
  p.client = {p.tab.left, p.tab.top + bar, p.tab.width, p.tab.height - bar};
  const int32_t scroll = std::min(s.scrollHeight, p.client.height);
  p.scroll = {p.client.left, p.client.top + p.client.height - scroll, p.client.width, scroll};
  p.find = {p.client.left + p.client.width - s.findWidth, p.client.top - s.findHeight - 40, s.findWidth,
            s.findHeight};
  p.print = {kTpwMargin, p.client.top + p.client.height + kTpwGap, p.tab.width, s.printHeight};
  return p;
}

// ProgressBar1 in picPrint: from 100 right of cmdRefresh to 100 short of the bar's inner width.
inline TpwRect gfProgressBarPlace(const TpwRect& refresh, int32_t barInnerWidth, int32_t height) {
  const int32_t right = refresh.left + refresh.width;
  return {right + 100, refresh.top, std::max<int32_t>(barInnerWidth - (right + 200), 0), height};
}

}  // namespace qx
