#include "app/base/probe_fonts.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/base/file_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

std::string Key(std::string_view prefix, const char* field) { return std::string(prefix) + field; }

std::string Get(std::string_view prefix, const char* field) {
  const auto& store = platform::Services().settings;
  return store ? store->GetSetting(kProbeFontsApp, "Settings", Key(prefix, field), "") : std::string();
}

// "True", "False" or a number (0 false); false, leaving the value, for any other text.
bool ParseTruth(const std::string& text, bool& value) {
  double v = 0;
  if (platform::EqualsNoCase(text, "True"))
    value = true;
  else if (platform::EqualsNoCase(text, "False"))
    value = false;
  else if (platform::TryParseDouble(text, v))
    value = v != 0;
  else
    return false;
  return true;
}

}  // namespace

std::string gfPickFontName(bool printer) { return gfPickFontNameFrom(MainWindow().FontNames(printer)); }

std::string gfPickFontNameFrom(const std::vector<std::string>& fonts) {
  std::string remembered;
  for (const std::string& name : fonts) {
    if (name == "Arial" || name == "Arial Narrow") return name;
    if (name == "MS Sans Serif") remembered = name;
  }
  if (!remembered.empty()) return remembered;
  if (!fonts.empty() && !fonts.front().empty()) return fonts.front();
  return "Arial";
}

void gsLoadFontSetting(std::string_view prefix, platform::FontSpec& font, bool /*printer*/) {
  // A font without a face or a size starts from "Arial" at 6 points.
  if (font.name.empty()) font.name = "Arial";
  if (font.size == 0.0f) font.size = kDefaultProbeFontSize;
  // A stored value that cannot be read ends the load: the fields after it are not read either.
  if (std::string size = Get(prefix, "Size"); !size.empty()) {
    // Written with the locale's decimal character; "." and "," are both read.
    std::replace(size.begin(), size.end(), ',', '.');
    double v = 0;
    if (!platform::TryParseDouble(size, v) || !std::isfinite(v) || v <= 0 || v > kMaxProbeFontSize) return;
    font.size = static_cast<float>(v);
  }
  if (const std::string bold = Get(prefix, "Bold"); !bold.empty() && !ParseTruth(bold, font.bold)) return;
  // The stored face as it was written; the drawing layer finds a stand-in where it is missing.
  if (const std::string name = Get(prefix, "Name"); !name.empty()) font.name = name;
  if (const std::string italic = Get(prefix, "Italic"); !italic.empty()) ParseTruth(italic, font.italic);
}

void gsSaveFontSetting(std::string_view prefix, const platform::FontSpec& font) {
  const auto& store = platform::Services().settings;
  if (!store) return;
  platform::SettingsStore& s = *store;
  std::string size = platform::FormatSingle(font.size);
  std::replace(size.begin(), size.end(), '.', platform::Services().decimalSeparator);
  s.SaveSetting(kProbeFontsApp, "Settings", Key(prefix, "Size"), size);
  s.SaveSetting(kProbeFontsApp, "Settings", Key(prefix, "Bold"), font.bold ? "True" : "False");
  s.SaveSetting(kProbeFontsApp, "Settings", Key(prefix, "Name"), font.name);
  s.SaveSetting(kProbeFontsApp, "Settings", Key(prefix, "Italic"), font.italic ? "True" : "False");
}

void gsSetFixturesFont(qsb::System& system, const platform::FontSpec& font) {
  // One font object for every set: a change to it shows on all of them.
  const auto shared = std::make_shared<platform::FontSpec>(font);
  for (const auto& product : system.Products()) {
    if (!product) continue;
    for (const auto& board : product->CircuitBoards()) {
      auto sets = board ? board->Fixtures() : nullptr;
      if (!sets) continue;
      for (int32_t i = 1; i <= sets->Count(); ++i)
        if (auto set = sets->Item(i)) set->SetFont(shared);
    }
  }
}

bool SetProbesFont(int target, CommonDialog& dialog) {
  if (target != 0 && target != 1) return false;
  const bool printer = target == 1;
  const char* prefix = printer ? kProbesPrinterFont : kProbesScreenFont;
  platform::FontSpec font;
  font.name = gfPickFontName(printer);
  font.size = kDefaultProbeFontSize;
  gsLoadFontSetting(prefix, font, printer);
  if (!gfShowFontDialog(font, dialog, printer)) return false;
  if (!printer) {
    gsSetFixturesFont(MainView().System(), font);
    gsSaveFontSetting(prefix, font);
    MainWindow().RedrawViewPorts();
  } else {
    gsSaveFontSetting(prefix, font);
  }
  return true;
}

}  // namespace qx
