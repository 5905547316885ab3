// Pad texts of the design-for-test analysis: relief sizes read from pad names, the mask text of a
// pad, sizes as the lists print them and report rows placed at columns.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "app/analysis/dft_analysis.h"
#include "app/base/report_columns.h"
#include "app/base/units.h"
#include "boardlib/layers/layer.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

std::string_view TrimReliefText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The number at the start of the text (blanks skipped); 0 when there is none.
double LeadingReliefNumber(std::string_view text) {
  text = TrimReliefText(text);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

}  // namespace

float clsDFTAnalysis::pfReliefFromPadName(const std::string& PadName) {
  constexpr std::string_view kWord = "Relief";
  const size_t at = platform::FindNoCase(PadName, kWord);
  if (at == std::string::npos) return 0.0f;
  // The "(w x h)" after the word, wherever it stands; without brackets the rest of the name.
  std::string_view rest(PadName);
  rest.remove_prefix(at + kWord.size());
  const size_t open = rest.find('(');
  if (open != std::string_view::npos) {
    rest.remove_prefix(open + 1);
    const size_t close = rest.find(')');
    if (close != std::string_view::npos) rest = rest.substr(0, close);
  }
  rest = TrimReliefText(rest);
  const size_t x = platform::FindNoCase(rest, "x");
  const double width = LeadingReliefNumber(rest.substr(0, x)) * 0.001;
  const double height = x == std::string_view::npos ? 0.0 : LeadingReliefNumber(rest.substr(x + 1)) * 0.001;
  if (width <= 0) return 0.0f;
  if (height <= 0) return static_cast<float>(width);
  return static_cast<float>(std::min(width, height));
}

std::string clsDFTAnalysis::pfPadMaskDesc(const std::string& PadName) {
  if (platform::ContainsNoCase(PadName, "Masked")) return "Masked";
  if (!platform::ContainsNoCase(PadName, "Relief")) return {};
  const float relief = pfReliefFromPadName(PadName);
  return relief == 0.0f ? std::string() : platform::FormatSingle(gfConvInchesToDisplayUnits(relief, 3));
}

std::string clsDFTAnalysis::pfFormatSize(float Size, float Limit, int32_t Mode) {
  if (Mode != 1 && Size > Limit) Size = Limit;
  std::string text = platform::FormatSingle(gfConvInchesToDisplayUnits(Size, 4));
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  return text;
}

std::string clsDFTAnalysis::pfFormatPadSize(const qsb::Layer& Layer, int32_t Pad) {
  return pfFormatSize(Layer.PadWidth(Pad), Layer.PadHeight(Pad), static_cast<int32_t>(Layer.PadShape(Pad)));
}

std::string clsDFTAnalysis::pfTextAtColumn(std::string Line, const std::string& Text, size_t Column) {
  if (Line.size() + 1 < Column)
    Line.resize(Column - 1, ' ');
  else
    Line += ' ';
  return Line + Text;
}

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
