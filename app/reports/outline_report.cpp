// The standard outline report: the corners of a board's outline in running order, shifted by the
// report origin, in the display units ("." in any locale).
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/base/outline_chain.h"
#include "app/reports/board_reports.h"
#include "app/reports/reports_form.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// The value in plain decimal form, never in exponent form: rounded to `places` decimals, no
// trailing zeros, "0." before a fraction ("0.00005", "-0.25", "1.5"), "." whatever the locale.
std::string PlainDecimal(double value, int32_t places) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                  std::clamp(places, 0, 9));
  if (done.ec != std::errc()) return platform::FormatDouble(value);
  std::string text(buffer, done.ptr);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

}  // namespace

std::string GetXYLine(const frmReports& form, float x, float y) {
  const int32_t places = form.page.decimals;
  std::string line =
      ReportPage::pfAppendAtColumn("", PlainDecimal(ReportPage::RoundHalfEven(x, places), places) + ",", 10);
  return ReportPage::pfAppendAtColumn(line, PlainDecimal(ReportPage::RoundHalfEven(y, places), places), 20);
}

void PrintStandardOutlineReport(frmReports& form, qsb::CircuitBoard& board, int16_t where) {
  ReportPage& page = form.page;
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  page.psClearPreview(where);
  if (form.includeTitle) {
    page.PrintLine(where, "! Standard Outline Report");
    page.psPrintReportDateLine(where);
    page.psPrintBoardLine(&board, where);
    page.psPrintUnitsLine(where);
    if (!originText.empty()) page.PrintLine(where, "! " + originText);
  }
  std::shared_ptr<qsb::Layer> outline;
  if (auto layers = board.Layers())
    for (const auto& layer : *layers)
      if (layer && layer->LayerType() == qsb::qviLayerTypes::qvLTOutline) {
        outline = layer;
        break;
      }
  if (!outline) return;
  std::vector<float> xs, ys;
  std::vector<int32_t> pens, netIDs;
  outline->GetArray(xs, ys, pens, netIDs);
  // The array holds spare records past the ones written.
  auto written = [&](const qsb::Layer& layer) {
    const size_t used = static_cast<size_t>(std::max(0, layer.NextRecordIndex()));
    if (xs.size() > used) {
      xs.resize(used);
      ys.resize(used);
      pens.resize(used);
    }
  };
  written(*outline);
  // A board read from CAD data keeps its outline as a polygon: when the outline layer holds no
  // line records, the polygon's lines are read through a scratch layer, so the board's own layer
  // stays as it is. A layer of one to three records gives its extents rectangle.
  if (xs.empty()) {
    if (auto polygon = board.pfOutlinePolygon()) {
      qsb::Layer scratch;
      polygon->psCopyToLayer(scratch);
      scratch.GetArray(xs, ys, pens, netIDs);
      written(scratch);
    }
  }
  auto point = [&](float x, float y) {
    return GetXYLine(form, page.pfInchesToDisplayUnits(x - originX, 0), page.pfInchesToDisplayUnits(y - originY, 0));
  };
  std::vector<std::string> lines;
  if (xs.size() >= 4) {
    std::vector<int16_t> pen16(pens.begin(), pens.end());
    std::vector<int32_t> order;
    gsChainOutlineSegments(xs, ys, pen16, order);
    // The chained indexes come first; the list is filled up with indexes already taken.
    std::vector<bool> taken(xs.size(), false);
    for (size_t i = 0; i < order.size(); ++i) {
      const auto at = static_cast<size_t>(order[i]);
      if (at >= xs.size() || taken[at]) break;
      taken[at] = true;
      if (i > 0) {
        const auto before = static_cast<size_t>(order[i - 1]);
        if (before < xs.size() && xs[before] == xs[at] && ys[before] == ys[at]) continue;
      }
      lines.push_back(point(xs[at], ys[at]));
    }
  } else {
    if (outline->MinX() == 0 || outline->MaxX() == 0) return;
    const float minX = outline->MinX(), maxX = outline->MaxX(), minY = outline->MinY(), maxY = outline->MaxY();
    for (const auto& [x, y] : {std::pair{minX, maxY}, std::pair{maxX, maxY}, std::pair{maxX, minY},
                               std::pair{minX, minY}, std::pair{minX, maxY}})
      lines.push_back(point(x, y));
  }
  if (lines.size() < 2) return;
  page.PrintLine(where, "");
  page.PrintLine(where, ReportPage::pfAppendAtColumn(ReportPage::pfAppendAtColumn("", "X", 10), "Y", 20));
  page.PrintLine(where, ReportPage::pfAppendAtColumn("", "-----------------", 10));
  for (const std::string& line : lines) page.PrintLine(where, line);
}

bool psSelectOutlineReport(const BoardReportCall& call) {
  if (call.form.TagOf(call.key) == 0) return false;
  PrintStandardOutlineReport(call.form, call.board, call.where);
  return true;
}

}  // namespace qx
