/*
 * Edits the display colours and pen widths on working copies, so that nothing reaches the
 * program-wide values until they are accepted. Load fills the copies, SwatchColor and ChooseColor
 * read and change them by swatch kind and index, and SetPenWidth checks typed text before storing
 * it. OK writes every copy back whole, so Load has to run first: otherwise an empty probe table
 * and zero widths would replace the live ones.
 */
#include "app/reports/color_options.h"

#include <cstdio>
#include <cstdlib>

#include "app/base/display_colors.h"
#include "app/base/main_window_services.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/settings_subsystem.h"
#include "app/probes/probe_selection.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

// The leading decimal number of the text ("." as the decimal point); 0 when there is none.
float LeadingSingle(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t end = i;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  if (end < text.size() && text[end] == '.') ++end;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  // Only sign, digits and one point reach strtof, so "0.05 in" gives 0.05, while "1e-2" stops at
  // the "e" and gives 1.
  return std::strtof(text.substr(i, end - i).c_str(), nullptr);
}

}  // namespace

void frmLumeroftOptions::Load() {
  const DisplayColorValues& values = DisplayColors();
  penWidth = values.gsngPlotPenWidth;
  gridPenWidth = values.gsngGridPenWidth;
  gridColor = values.glGridColor;
  alignColor = values.glAlignPlotColor;
  padAccessColors = Program().tables.rules.gPadAccessColors;
  probeTypes = ProbeTypeTable();
}

int32_t frmLumeroftOptions::SwatchColor(const std::string& kind, int32_t index) const {
  if (kind == "probe" && index >= 0 && index < 6) {
    // A swatch index is a position in the dialog, not a probe type: index 0 maps to type 8, so a
    // table of fewer than nine entries yields 0 here.
    const auto type = static_cast<size_t>(kProbeSwatchTypes[index]);
    return type < probeTypes.size() ? probeTypes[type].Color : 0;
  }
  if (kind == "access" && index >= 0 && index < 8)
    return index == 0 ? kAccessibleSwatch : padAccessColors[static_cast<size_t>(index)];
  if (kind == "grid") return gridColor;
  if (kind == "align") return alignColor;
  return 0;
}

void frmLumeroftOptions::ChooseColor(const std::string& kind, int32_t index, int32_t color) {
  if (kind == "probe" && index >= 0 && index < 6) {
    const auto type = static_cast<size_t>(kProbeSwatchTypes[index]);
    if (type < probeTypes.size()) probeTypes[type].Color = color;
    gsMarkSettingsChanged();
  } else if (kind == "access" && index >= 0 && index < 8) {
    padAccessColors[static_cast<size_t>(index)] = color;
  } else if (kind == "grid") {
    gridColor = color;
  } else if (kind == "align") {
    alignColor = color;
  }
}

bool frmLumeroftOptions::SetPenWidth(int32_t index, const std::string& text) {
  const float value = LeadingSingle(text);
  // The range is half open: "0.001" is accepted and "0.1" refused. Empty text parses as 0 and is
  // refused too, leaving the old width in place.
  if (value >= 0.001f && value < 0.1f) {
    (index == 0 ? penWidth : gridPenWidth) = value;
    return true;
  }
  platform::MsgBox(kPenWidthMessage);
  return false;
}

std::string frmLumeroftOptions::PenWidthText(int32_t index) const {
  // The platform's shortest decimal text of the single-precision value ("0.01").
  return platform::FormatSingle(index == 0 ? penWidth : gridPenWidth);
}

void frmLumeroftOptions::OK() {
  DisplayColorValues& values = DisplayColors();
  values.gsngPlotPenWidth = penWidth;
  values.gsngGridPenWidth = gridPenWidth;
  values.glGridColor = gridColor;
  values.glAlignPlotColor = alignColor;
  Program().tables.rules.gPadAccessColors = padAccessColors;
  ProbeTypeTable() = probeTypes;
  // This follows the write-back so that the callback finds the new values in place; the test is
  // needed because calling an empty std::function throws.
  if (saveColors) saveColors();
  if (auto product = CurrentSession().CurrentProduct()) gsSetProductTestPointColors(product.get(), 0, false);
  // The views' grid overlays keep a colour of their own: they take the new one before the redraw.
  gsApplyGridColorToViews();
  MainWindow().RedrawViewPorts();
}

}  // namespace qx
