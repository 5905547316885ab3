#include "app/model/plot_import_form.h"

#include <cerrno>
#include <cstdlib>

#include "app/base/program_settings.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

int32_t gfPenColorFromText(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  const char* start = text.c_str() + first;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(start, &end, 10);
  if (end == start || errno != 0) return 0;
  for (const char* p = end; *p; ++p)
    if (*p != ' ') return 0;
  if (value < 0 || value > 0xFFFFFF) return 0;
  return static_cast<int32_t>(value);
}

void frmPlotImport::Load() {
  for (int i = 0; i < kPenCount; ++i)
    penColors[i] = gfPenColorFromText(GetTarnwickSetting("PenColor" + std::to_string(i), "0"));
  fontName = GetTarnwickSetting("PlotFileFontName", "Arial Narrow");
  bool bold = false;
  fontBold = platform::TryParseBool(GetTarnwickSetting("PlotFileFontBold", "0"), bold) && bold;
}

void frmPlotImport::Unload() const {
  for (int i = 0; i < kPenCount; ++i)
    SaveTarnwickSetting("PenColor" + std::to_string(i), std::to_string(penColors[i]));
  SaveTarnwickSetting("PlotFileFontName", fontName);
  SaveTarnwickSetting("PlotFileFontBold", platform::BoolText(fontBold));
}

bool frmPlotImport::PenColorClick(int index) {
  if (index < 0 || index >= kPenCount) return false;
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(penColors[index]);
  if (answer.cancelled) return false;
  penColors[index] = answer.color;
  return true;
}

platform::FontSpec frmPlotImport::FontPreset() const {
  platform::FontSpec preset;
  preset.name = fontName;
  preset.size = 8.0f;
  preset.bold = false;
  preset.italic = false;
  return preset;
}

bool frmPlotImport::SetFontClick() {
  const platform::FontAnswer answer = platform::Messages().ChooseFont(FontPreset(), 0);
  if (answer.cancelled) return false;
  fontBold = answer.font.bold;
  fontName = answer.font.name;
  return true;
}

}  // namespace qx
