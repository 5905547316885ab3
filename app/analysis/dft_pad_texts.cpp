// Pad texts of the design-for-test analysis: relief sizes read from pad names, the mask text of a
// pad, sizes as the lists print them and report rows placed at columns.
#include <algorithm>
#include <string_view>

#include "app/analysis/dft_analysis.h"
#include "app/base/report_columns.h"
#include "app/base/report_lines.h"
#include "app/base/units.h"
#include "app/model/part_types.h"
#include "boardlib/layers/layer.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

float clsDFTAnalysis::pfReliefFromPadName(const std::string& PadName) {
  return gfGetReliefSizeFromDesc(PadName);
}

// "Masked" wins when a name also holds "Relief", and case is ignored. A relief size of 0 prints as
// empty text.
std::string clsDFTAnalysis::pfPadMaskDesc(const std::string& PadName) {
  if (platform::ContainsNoCase(PadName, "Masked")) return "Masked";
  if (!platform::ContainsNoCase(PadName, "Relief")) return {};
  const float relief = pfReliefFromPadName(PadName);
  return relief == 0.0f ? std::string() : platform::FormatSingle(gfConvInchesToDisplayUnits(relief, 3));
}

// Unless Mode is 1, the smaller of Size and Limit is printed. The leading zero goes, so "0.035"
// becomes ".035" while "0" stays.
std::string clsDFTAnalysis::pfFormatSize(float Size, float Limit, int32_t Mode) {
  if (Mode != 1 && Size > Limit) Size = Limit;
  std::string text = platform::FormatSingle(gfConvInchesToDisplayUnits(Size, 4));
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  return text;
}

std::string clsDFTAnalysis::pfFormatPadSize(const qsb::Layer& Layer, int32_t Pad) {
  // Height serves as the limit, so shape value 1 prints the width and other shapes the smaller
  // side.
  return pfFormatSize(Layer.PadWidth(Pad), Layer.PadHeight(Pad), static_cast<int32_t>(Layer.PadShape(Pad)));
}

std::string clsDFTAnalysis::pfTextAtColumn(std::string Line, const std::string& Text, size_t Column) {
  // The column helper takes a 16-bit number, hence the cap at 32767. A line already at or past the
  // column gets the text after one space instead, so nothing is overwritten.
  if (Line.size() < Column) return gfAddTextAtColumn(Line, Text, static_cast<int16_t>(std::min<size_t>(Column, 32767)));
  return Text.empty() ? Line : Line + " " + Text;
}

// Only "|" rows are split into columns. Empty fields keep their place: "a||b" gives three.
std::string clsDFTAnalysis::pfRowToPrintLine(const std::string& Row, const std::string& Separator,
                                             const std::vector<int16_t>& Cols) {
  if (Separator != "|") return Row;
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t bar = Row.find('|', start);
    fields.push_back(Row.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return gfBuildColumnLine(fields, Cols);
}

}  // namespace qx
