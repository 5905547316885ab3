/*
 * Passes window questions on to callbacks held in the shared ViewHelpers state, and keeps window
 * places as text in the settings store. Until gsSetFormQueries has supplied the callbacks, a
 * window counts as hidden and the unload calls do nothing. Saving and loading share one setting
 * key, the window's name, and one field order, so the two must change together.
 */
#include "app/views/form_windows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/views/view_helper_state.h"
#include "platform/core/conversions.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

constexpr char kFormSettingsApp[] = "Quorvex";
constexpr char kFormSettingsSection[] = "Settings";

// A whole or decimal number with "." whatever the locale.
std::string FormNumber(double v) {
  if (!std::isfinite(v)) return "0";
  // A whole value below 1e15 fits a long long and prints without decimals, 1200.0 as "1200"; other
  // finite values are narrowed to single precision.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return platform::FormatSingle(static_cast<float>(v));
}

// The number at the start of a part, read with "." or ",".
double FormPartNumber(std::string part) {
  std::replace(part.begin(), part.end(), ',', '.');
  const double v = platform::LeadingNumber(part);
  return std::isfinite(v) ? v : 0.0;
}

// Keeps a span [start, start + size) inside [lo, lo + room): shrinks it to the room, then moves it.
void FitSpan(double& start, double& size, double lo, double room) {
  // Shrinking first keeps the last move from pushing start below lo: with lo 0 and room 1000,
  // start 900 and size 300 give start 700.
  if (size > room) size = room;
  if (start < lo) start = lo;
  if (start + size > lo + room) start = lo + room - size;
}

}  // namespace

void gsSetFormQueries(FormQueries queries) {
  ViewHelpers().formIsVisible = std::move(queries.isVisible);
  ViewHelpers().unloadOtherForms = std::move(queries.unloadOthers);
  ViewHelpers().unloadForm = std::move(queries.unload);
}

bool gfIsFormVisible(const std::string& formName) {
  const auto& query = ViewHelpers().formIsVisible;
  return query ? query(formName) : false;
}

void gsUnloadAllForms() {
  if (const auto& unload = ViewHelpers().unloadOtherForms) unload();
}

void gsUnloadForm(const std::string& formName) {
  if (const auto& unload = ViewHelpers().unloadForm) unload(formName);
}

void gsSaveFormPosition(const std::string& formName, const FormRect& place) {
  const auto& store = platform::Services().settings;
  if (!store || formName.empty()) return;
  store->SaveSetting(kFormSettingsApp, kFormSettingsSection, formName,
                     FormNumber(place.left) + "|" + FormNumber(place.top) + "|" + FormNumber(place.width) +
                         "|" + FormNumber(place.height));
}

bool gfLoadFormPosition(const std::string& formName, const FormRect& defaults, const FormRect& available,
                        FormRect& place) {
  FormRect p = defaults;
  const auto& store = platform::Services().settings;
  const std::string text =
      store ? store->GetSetting(kFormSettingsApp, kFormSettingsSection, formName, "") : std::string();
  if (!text.empty()) {
    std::vector<std::string> parts(1);
    for (char c : text) {
      if (c == '|')
        parts.emplace_back();
      else
        parts.back() += c;
    }
    double* fields[] = {&p.left, &p.top, &p.width, &p.height};
    // Missing trailing parts keep their defaults, so "100|200" replaces only left and top; parts
    // after the fourth are ignored.
    for (size_t i = 0; i < 4 && i < parts.size(); ++i) *fields[i] = FormPartNumber(parts[i]);
  }
  // The caller's place is written only once this test has passed, so a refused size leaves it
  // untouched.
  if (!(p.width > 0 && p.height > 0)) return false;
  if (available.width > 0 && available.height > 0) {
    FitSpan(p.left, p.width, available.left, available.width);
    FitSpan(p.top, p.height, available.top, available.height);
  }
  place = p;
  return true;
}

}  // namespace qx
