/*
 * Holds the working display colours and pushes them to the boards, the views and the thumbnails.
 * Values are built up in layers: built-in defaults and the main view's own colours, then the site
 * file, then the per-user settings. Applying initialises on demand, so a board can ask for its
 * colours before anything else has. Beside the working values stand copies that a restore applies
 * and then makes the working values again. Most work runs in small steps that swallow their own
 * exceptions, so one bad line, layer or drill does not stop the rest.
 */
#include "app/shell/color_options.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/fixture/fixture_hardware.h"
#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/view_fonts.h"
#include "app/views/view_helper_state.h"
#include "app/views/view_helpers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

constexpr int32_t kColorGrey = 9408399;
// Indexed by layer type 0 to 9, in the order of kLayerTypeNames; psSetDefaultColors gives types 10
// to 27 the grey.
constexpr int32_t kLayerDefaults[10] = {16711680, kColorGrey, 255,   65280,      kColorGrey,
                                        65535,    65535,      65535, kColorGrey, 0};

// The position is the layer type number, so entries must not be reordered. A missing entry would
// be a null pointer, which GetLayerType cannot turn into a string.
constexpr const char* kLayerTypeNames[frmOptions::kLayerTypes] = {
    "CONDUCTOR", "FABRICATION",  "POWER",      "GROUND",   "LEGEND",      "SOLDERMASK",     "PASTEMASK",
    "WIREBOND",  "BOARDOUTLINE", "OTHER",      "GLUE",     "COATINGCOND", "COATINGNONCOND", "COURTYARD",
    "DIELBASE",  "DIELCORE",     "DIELPREG",   "DIELADHV", "SOLDERBUMP",  "HOLEFILL",       "PIN",
    "COMPONENT", "RESISTIVE",    "CAPACITIVE", "PROBE",    "REWORK",      "FIXTURE",        "GRAPHIC"};

// The position is the highlight type number, the same one that is cast to qviHighlightTypes when
// the colours go to the view; reordering would put names on the wrong colours.
constexpr const char* kHighlightNames[frmOptions::kHighlightTypes] = {"Part Outline",
                                                                      "Net 1",
                                                                      "Net 2",
                                                                      "Parts Outlines",
                                                                      "Pads",
                                                                      "Test Points",
                                                                      "Main Drill",
                                                                      "Internal Drill",
                                                                      "Tooling Holes",
                                                                      "Parts Groups",
                                                                      "Other Layer Net 1",
                                                                      "Shorts",
                                                                      "Pin Pointer",
                                                                      "ViewPort Outline",
                                                                      "Other Layer Net 2",
                                                                      "Marker 1",
                                                                      "Marker 2",
                                                                      "Datum",
                                                                      "Pin One",
                                                                      "Parts Fill",
                                                                      "Top Indicator",
                                                                      "Bottom Indicator",
                                                                      "Part Fill",
                                                                      "Transparent Part Top",
                                                                      "Transparent Part Bottom",
                                                                      "Dragging Object"};

// The highest highlight type the views know.
constexpr int32_t kLastViewHighlight = static_cast<int32_t>(qsb::qviHighlightTypes::qvHLProbeKeepout);

constexpr char kOptionsApp[] = "Quorvex";
constexpr char kOptionsSection[] = "Settings";

std::string GetOption(const std::string& key, const std::string& fallback) {
  // Without a settings store the fallback is returned, so the options still work on their
  // defaults; SaveOption then writes nothing.
  const auto& store = platform::Services().settings;
  return store ? store->GetSetting(kOptionsApp, kOptionsSection, key, fallback) : fallback;
}

void SaveOption(const std::string& key, const std::string& value) {
  if (const auto& store = platform::Services().settings)
    store->SaveSetting(kOptionsApp, kOptionsSection, key, value);
}

// The platform's numeric prefix reading rounded to a 32-bit whole number (0 when there is none).
int32_t PrefixColor(const std::string& text) {
  const double v = platform::LeadingNumber(text);
  // The limits are whole numbers, so rounding a value within them cannot leave the 32-bit range
  // and the cast stays defined.
  if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0) return 0;
  return static_cast<int32_t>(std::nearbyint(v));
}

// A whole number setting; its default when the stored text is not one.
int32_t GetIntOption(const std::string& key, int32_t fallback) {
  int32_t value = 0;
  const std::string text = GetOption(key, "");
  // A missing setting and one stored as empty text look the same here; both give the fallback.
  if (text.empty() || !platform::TryParseInt32(platform::TrimBlanks(text), value)) return fallback;
  return value;
}

// Cuts the text at each bar and keeps empty fields: "255|65280" gives two parts, "255|" gives
// "255" and an empty one. Even an empty text gives one part, which is why callers may read element
// 0 without a check.
std::vector<std::string> SplitBar(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    parts.emplace_back(
        text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return parts;
}

bool ReadWhole(const std::string& text, int32_t& out) {
  return platform::TryParseInt32(platform::TrimBlanks(text), out);
}

// The number is cast without a check, so a caller that walks a table which may have grown tests it
// against kLastViewHighlight first.
int32_t ViewHighlight(qsb::Quorvex& view, int32_t type) {
  return view.HighlightColors(static_cast<qsb::qviHighlightTypes>(type), qsb::qviSetColor::qvSCScreen);
}

// Runs one step and drops whatever it throws. A return inside the passed lambda ends that step
// alone, not the surrounding method. Nested uses set how much a failure costs: a single item, or
// the rest of its group.
template <typename F>
void Skipping(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

// Boards take the display options' colours through the main window services.
const bool kBoardColorsFromOptions = [] {
  // Installed during static initialisation. The lambdas ask for the options object when they are
  // called, not here, so neither the program state nor the main view is touched this early.
  BoardColorsHook() = [](qsb::CircuitBoard& board) { gfrmOptions().ApplyColorsToCB(board); };
  DefaultLayerColorHook() = [](int32_t layerType, int32_t side) { return gfrmOptions().LayerColor(layerType, side); };
  return true;
}();

// The program state owns the object, and the reference holds as long as displayOptions is not
// replaced. A newly made object has just its member defaults; the apply methods call Initialize
// when it is first needed.
frmOptions& gfrmOptions() {
  ProgramState& p = Program();
  if (!p.displayOptions) p.displayOptions = std::make_shared<frmOptions>();
  return *p.displayOptions;
}

std::string frmOptions::HighlightName(int32_t type) {
  return type >= 0 && type < kHighlightTypes ? kHighlightNames[type] : "";
}

std::string frmOptions::GetLayerType(int32_t type) {
  return type >= 0 && type < kLayerTypes ? kLayerTypeNames[type] : "";
}

int32_t frmOptions::LayerColor(int32_t layerType, int32_t side) const {
  // The bound is the table's present size rather than kLayerTypes, because a colour options file
  // can lengthen the table.
  if (layerType < 0 || layerType >= static_cast<int32_t>(layerColors.size())) return 0;
  const LayerColorEntry& e = layerColors[static_cast<size_t>(layerType)];
  return side == 2 ? e.bottom : e.top;
}

// Sets the layer table first and needs no view for it, then copies the highlight colours and part
// highlight from the main view. The initialised flag comes last: if the view throws, the layer
// defaults are in place and the next apply tries again. The back colour and the arrows are not
// reset here.
void frmOptions::psSetDefaultColors() {
  layerColors.assign(kLayerTypes, {kColorGrey, kColorGrey});
  for (int32_t n = 0; n < 10; ++n)
    layerColors[static_cast<size_t>(n)] = {kLayerDefaults[n], kLayerDefaults[n]};
  qsb::Quorvex& view = MainView();
  highlightColors.assign(kHighlightTypes, 0);
  // The defaults are whatever the main view holds at this moment, so colours already changed in
  // the view would be taken as defaults.
  for (int32_t n = 0; n < kHighlightTypes; ++n)
    highlightColors[static_cast<size_t>(n)] = ViewHighlight(view, n);
  PartHighlight = static_cast<int32_t>(view.PartHighlight());
  initialized_ = true;
}

void frmOptions::Initialize() {
  psSetDefaultColors();
  // A site file saved from the window went to the user's data folder: it is read from there.
  const std::string site = gfReadablePath(gfGetInstallFolder() + "/Settings/ColorOptions.qxc");
  if (gfFileExistsNotEmpty(site)) {
    // A site file that cannot be opened, or fails part way, leaves the values read so far, and
    // start-up goes on with the per-user settings.
    Skipping([&] {
      platform::FileTextReader file(site);
      psReadColorOptions(file);
    });
  }
  // Must come last so that the user's stored settings win over the site file.
  GetFromRegistry();
}

// Lays the stored settings over the values already held. The fallback differs by group: layer
// colours and arrows fall back to the held value, highlight types known to the views to the main
// view's colour, and the back colour and part highlight to fixed defaults.
void frmOptions::GetFromRegistry() {
  // The loop follows the table's size, so entries that a site file added are looked up as well.
  for (size_t n = 0; n < layerColors.size(); ++n) {
    LayerColorEntry& e = layerColors[n];
    // The fallback is the top colour alone, as one number. A stored "255|65280" gives top 255 and
    // bottom 65280; a text without a bar, such as "255", gives both sides the same colour.
    const auto parts = SplitBar(GetOption("LayerColor" + std::to_string(n), std::to_string(e.top)));
    e.top = PrefixColor(parts[0]);
    e.bottom = PrefixColor(parts.size() >= 2 ? parts[1] : parts[0]);
  }
  qsb::Quorvex& view = MainView();
  for (size_t n = 0; n < highlightColors.size(); ++n) {
    const int32_t type = static_cast<int32_t>(n);
    // A type past the views' last one cannot be asked of the view, so such an entry falls back to
    // its own value.
    const int32_t fallback = type <= kLastViewHighlight ? ViewHighlight(view, type) : highlightColors[n];
    highlightColors[n] = GetIntOption("HighlightColor" + std::to_string(n), fallback);
  }
  BackColor = GetIntOption("BackColor", kWhite);
  // A later restore returns to the back colour read here.
  backColorAtOpen = BackColor;
  PartHighlight = GetIntOption("PartHighlight", 4);
  pointers.Arrow1Color = GetIntOption("Arrow1Color", pointers.Arrow1Color);
  pointers.Arrow2Color = GetIntOption("Arrow2Color", pointers.Arrow2Color);
  pointers.Arrow1Type = GetIntOption("Arrow1Type", pointers.Arrow1Type);
  pointers.Arrow2Type = GetIntOption("Arrow2Type", pointers.Arrow2Type);
  const int32_t w1 = GetIntOption("Arrow1Width", pointers.Arrow1Width);
  const int32_t w2 = GetIntOption("Arrow2Width", pointers.Arrow2Width);
  // A width outside 16 bits is ignored and the held one stays; a plain cast would turn 40000 into
  // -25536.
  if (w1 >= INT16_MIN && w1 <= INT16_MAX) pointers.Arrow1Width = static_cast<int16_t>(w1);
  if (w2 >= INT16_MIN && w2 <= INT16_MAX) pointers.Arrow2Width = static_cast<int16_t>(w2);
  // The arrows just read become the ones that psRestorePointerSettings goes back to.
  psSavePointerSettings();
}

// Layer colours are stored as "top|bottom", the form GetFromRegistry splits. The options' own
// values are written in every case, the shared tables just when working copies of them exist.
void frmOptions::SaveToRegistry() {
  for (size_t n = 0; n < layerColors.size(); ++n)
    SaveOption("LayerColor" + std::to_string(n),
               std::to_string(layerColors[n].top) + "|" + std::to_string(layerColors[n].bottom));
  for (size_t n = 0; n < highlightColors.size(); ++n)
    SaveOption("HighLightColor" + std::to_string(n), std::to_string(highlightColors[n]));
  SaveOption("PartHighlight", std::to_string(PartHighlight));
  SaveOption("BackColor", std::to_string(BackColor));
  SaveOption("Arrow1Color", std::to_string(pointers.Arrow1Color));
  SaveOption("Arrow2Color", std::to_string(pointers.Arrow2Color));
  SaveOption("Arrow1Type", std::to_string(pointers.Arrow1Type));
  SaveOption("Arrow2Type", std::to_string(pointers.Arrow2Type));
  SaveOption("Arrow1Width", std::to_string(pointers.Arrow1Width));
  SaveOption("Arrow2Width", std::to_string(pointers.Arrow2Width));
  gsSavePlateColors();
  // Without this return the untouched working copies, which start as zeros and an empty probe type
  // list, would overwrite the shared tables.
  if (!sharedCopiesTaken) return;  // the window never took the shared tables: nothing to hand back
  auto& tables = Program().tables;
  // The shared table gets its new colours before the save call, which takes no argument; the probe
  // types and flexible-probe colour below follow the same order.
  tables.rules.gPadAccessColors = padAccessColors;
  gsSavePadAccessColors();
  // The ICT access colours are kept like the pad access colours.
  tables.rules.gDFTPadColors = ictAccessColors;
  for (size_t n = 0; n < ictAccessColors.size(); ++n)
    SaveOption("ICTAccessColor" + std::to_string(n), std::to_string(ictAccessColors[n]));
  tables.probeTypes = probeTypes;
  tables.FlexProbeColor = flexProbeColor;
  gsSaveProbeColors();
}

// Writes the form that psReadColorOptions reads: two sections of "Color" lines, then one line per
// single value. Spellings such as "HighLightColors" differ in case from the reader's tags, which
// works because the reader ignores case.
void frmOptions::psWriteColorOptions(platform::TextWriter& file) const {
  // Each line is a step of its own, so one that fails is left out and the following ones are still
  // tried.
  auto line = [](auto&& f) { Skipping(f); };
  line([&] { gsXMLWriteTag(file, "LayerColors", true, ""); });
  for (size_t n = 0; n < layerColors.size(); ++n)
    line([&] {
      // The index travels with the colours, so a reader does not depend on line order: by default
      // type 2 is written as "2|255|255".
      gsXMLWriteElement(file, "Color",
                        std::to_string(n) + "|" + std::to_string(layerColors[n].top) + "|" +
                            std::to_string(layerColors[n].bottom),
                        "  ");
    });
  line([&] { gsXMLWriteTag(file, "LayerColors", false, ""); });
  line([&] { gsXMLWriteTag(file, "HighLightColors", true, ""); });
  for (size_t n = 0; n < highlightColors.size(); ++n)
    line([&] {
      gsXMLWriteElement(file, "Color", std::to_string(n) + "|" + std::to_string(highlightColors[n]), "  ");
    });
  line([&] { gsXMLWriteTag(file, "HighLightColors", false, ""); });
  line([&] { gsXMLWriteElement(file, "PartHighLight", std::to_string(PartHighlight), ""); });
  line([&] { gsXMLWriteElement(file, "BackColor", std::to_string(BackColor), ""); });
  line([&] { gsXMLWriteElement(file, "Arrow1Color", std::to_string(pointers.Arrow1Color), ""); });
  line([&] { gsXMLWriteElement(file, "Arrow2Color", std::to_string(pointers.Arrow2Color), ""); });
  line([&] { gsXMLWriteElement(file, "Arrow1Type", std::to_string(pointers.Arrow1Type), ""); });
  line([&] { gsXMLWriteElement(file, "Arrow2Type", std::to_string(pointers.Arrow2Type), ""); });
  line([&] { gsXMLWriteElement(file, "Arrow1Width", std::to_string(pointers.Arrow1Width), ""); });
  line([&] { gsXMLWriteElement(file, "Arrow2Width", std::to_string(pointers.Arrow2Width), ""); });
}

// Goes through the file once, line by line. A section's start tag hands the same reader to
// readSection, which uses up the lines to the end tag before the outer loop goes on. Values that
// the file does not mention stay as they were, so a partial file is a valid overlay.
void frmOptions::psReadColorOptions(platform::TextReader& file) {
  std::string raw;
  // One section's colour lines up to its end tag (or the end of the file).
  auto readSection = [&](std::string_view endTag, bool layers) {
    while (file.ReadLine(raw)) {
      const std::string line(platform::TrimBlanks(raw));
      // If the end tag is missing, the section runs to the end of the file and single values after
      // it are not picked up.
      if (platform::ContainsNoCase(line, endTag)) return;
      if (!platform::ContainsNoCase(line, "<Color>")) continue;
      Skipping([&] {
        const auto fields = SplitBar(gfXMLGetValue(line, "Color"));
        int32_t n = 0;
        // This return leaves the lambda, so just the present line is dropped. The limit also
        // bounds the resize below to 256 entries.
        if (!ReadWhole(fields[0], n) || n < 0 || n >= kMaxTableEntries) return;  // a huge index is ignored
        const size_t i = static_cast<size_t>(n);
        int32_t value = 0;
        if (layers) {
          // The table grows to reach the index, and entries in between start at 0: index 30 in a
          // table of 28 makes 31 entries, with 28 and 29 black on both sides.
          if (i >= layerColors.size()) layerColors.resize(i + 1);
          LayerColorEntry& e = layerColors[i];
          if (fields.size() > 1 && ReadWhole(fields[1], value)) e.top = value;
          // Types from 10 up have one colour for both sides and their third field is ignored.
          // "12|255|65280" sets both sides to 255, while "3|255|65280" sets top 255 and bottom
          // 65280.
          if (n >= 10)
            e.bottom = e.top;
          else if (fields.size() > 2 && ReadWhole(fields[2], value))
            e.bottom = value;
        } else {
          if (i >= highlightColors.size()) highlightColors.resize(i + 1);
          // The entry exists by now even if its colour cannot be read; a new one then stays 0 and
          // an old one keeps its colour.
          if (fields.size() > 1 && ReadWhole(fields[1], value)) highlightColors[i] = value;
        }
      });
    }
  };
  auto element = [&](const std::string& line, const char* tag, auto&& set) {
    int32_t value = 0;
    // A value that is not a whole number leaves the setting as it was.
    if (ReadWhole(gfXMLGetValue(line, tag), value)) set(value);
  };
  auto width = [](int32_t v, int16_t& out) {
    if (v >= INT16_MIN && v <= INT16_MAX) out = static_cast<int16_t>(v);
  };
  // The trimmed line is a copy of its own, because readSection reuses raw while the outer step is
  // still running.
  while (file.ReadLine(raw)) {
    const std::string line(platform::TrimBlanks(raw));
    Skipping([&] {
      if (platform::ContainsNoCase(line, "<LayerColors>"))
        readSection("</LayerColors>", true);
      else if (platform::ContainsNoCase(line, "<HighlightColors>"))
        readSection("</HighlightColors>", false);
      else if (platform::ContainsNoCase(line, "<PartHighlight>"))
        element(line, "PartHighlight", [&](int32_t v) { PartHighlight = v; });
      else if (platform::ContainsNoCase(line, "<BackColor>"))
        element(line, "BackColor", [&](int32_t v) { BackColor = v; });
      else if (platform::ContainsNoCase(line, "<Arrow1Color>"))
        element(line, "Arrow1Color", [&](int32_t v) { pointers.Arrow1Color = v; });
      else if (platform::ContainsNoCase(line, "<Arrow2Color>"))
        element(line, "Arrow2Color", [&](int32_t v) { pointers.Arrow2Color = v; });
      else if (platform::ContainsNoCase(line, "<Arrow1Type>"))
        element(line, "Arrow1Type", [&](int32_t v) { pointers.Arrow1Type = v; });
      else if (platform::ContainsNoCase(line, "<Arrow2Type>"))
        element(line, "Arrow2Type", [&](int32_t v) { pointers.Arrow2Type = v; });
      else if (platform::ContainsNoCase(line, "<Arrow1Width>"))
        element(line, "Arrow1Width", [&](int32_t v) { width(v, pointers.Arrow1Width); });
      else if (platform::ContainsNoCase(line, "<Arrow2Width>"))
        element(line, "Arrow2Width", [&](int32_t v) { width(v, pointers.Arrow2Width); });
    });
  }
  // Arrows taken from the file also become the restore values; the layer and highlight copies are
  // left alone.
  psSavePointerSettings();
}

bool frmOptions::ReadColorOptionsFile(const std::string& path) {
  std::unique_ptr<platform::FileTextReader> file;
  if (!gfOpenFileForInput(path, file)) return false;
  // True tells that the file was opened and gone through, not that each line was understood, since
  // unreadable lines are skipped.
  psReadColorOptions(*file);
  return true;
}

bool frmOptions::WriteColorOptionsFile(const std::string& path) const {
  try {
    platform::FileTextWriter file(path);
    psWriteColorOptions(file);
    // Has to be the last step, as it is what puts the new file in the previous one's place.
    // Failing lines are swallowed while writing, so an error that reaches the handler below comes
    // from opening or committing.
    file.Commit();
    return true;
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("Error opening file: ") + e.what());
    return false;
  }
}

void frmOptions::TakeCopiesAtOpen() {
  layerColorsAtOpen = layerColors;
  highlightColorsAtOpen = highlightColors;
  psSavePointerSettings();
}

void frmOptions::SetArrowProperties(qsb::Quorvex& view, int16_t k, int32_t color, int32_t arrowType,
                                    int16_t width) {
  // Read before anything is set, because both SetArrow calls need the flag to leave a hidden arrow
  // hidden.
  const bool shown = view.Arrow(k);
  qsb::ArrowArguments args;
  args.Side = qsb::qviSides::qvNone;
  args.Color = color;
  args.FromDirection = qsb::qviArrowDirection::qvFromLeft;
  args.ArrowType = static_cast<qsb::qviArrowType>(arrowType);
  args.ArrowWidth = width;
  view.SetArrow(k, args, shown);
  view.SetArrow(k, qsb::ArrowArguments{}, shown);
}

// Conductor, power and ground layers take the "pads" highlight colour as fill and keep their pad
// outline colour. Other layers derive both from their own screen colour, so the caller must have
// set that colour first.
void frmOptions::psSetLayerPadColors(qsb::Layer& layer, const std::vector<int32_t>& highlights) {
  const auto type = layer.LayerType();
  if (type == qsb::qviLayerTypes::qvLTConductor || type == qsb::qviLayerTypes::qvLTPower ||
      type == qsb::qviLayerTypes::qvLTGround) {
    const size_t pads = static_cast<size_t>(qsb::qviHighlightTypes::qvHLPads);
    if (pads < highlights.size()) layer.SetPadsFillColor(highlights[pads]);
    return;
  }
  const int32_t color = layer.Color(qsb::qviSetColor::qvSCScreen);
  // A solder mask's pads are a shade off its colour, never below black.
  layer.SetPadsFillColor(type == qsb::qviLayerTypes::qvLTSolderMask ? std::max(color - 10, 0) : color);
  layer.SetPadsForeColor(layer.PadsFillColor());
}

void frmOptions::pfSetFlexProbeColors(qsb::CircuitBoard& board) const {
  auto sets = board.Fixtures();
  if (!sets) return;
  for (const auto& set : *sets) {
    Skipping([&] {
      // Just the sets whose key contains this text, in any case, are recoloured; null sets are
      // passed over.
      if (!set || !platform::ContainsNoCase(set->Key(), "FPFK|")) return;
      set->SetDrawWidth(3);
      // Test points are numbered from 1, so the count itself is a valid index.
      for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPColor(i, flexProbeColor);
    });
  }
}

// Works in three independent parts: layers, drills and flexible probes. The tables come in as
// arguments so that a restore can pass the copies taken at open without changing the working
// values first.
void frmOptions::psApplyColorsToBoard(qsb::CircuitBoard& board, const std::vector<LayerColorEntry>& layers,
                                      const std::vector<int32_t>& highlights) const {
  Skipping([&] {
    auto boardLayers = board.Layers();
    if (!boardLayers) return;
    for (const auto& layer : *boardLayers) {
      Skipping([&] {
        const int32_t type = static_cast<int32_t>(layer->LayerType());
        // A layer whose type lies outside the table keeps the colours it has.
        if (type < 0 || type >= static_cast<int32_t>(layers.size())) return;
        const LayerColorEntry& e = layers[static_cast<size_t>(type)];
        // Just the bottom surface takes the bottom colour; a layer on any other side, inner ones
        // included, takes the top colour.
        const int32_t c = layer->Surface() == qsb::qviSides::qvBottom ? e.bottom : e.top;
        layer->SetColor(qsb::qviSetColor::qvSCScreen, c);
        layer->SetColor(qsb::qviSetColor::qvSCPrinterColor, c);
        // Has to follow the SetColor calls, because the pad colours of most types are worked out
        // from the screen colour.
        psSetLayerPadColors(*layer, highlights);
      });
    }
  });
  Skipping([&] {
    auto drills = board.DrillCollection();
    if (!drills) return;
    auto highlight = [&](qsb::qviHighlightTypes t) {
      const size_t i = static_cast<size_t>(t);
      // A table too short for the type gives 0 rather than reading past its end.
      return i < highlights.size() ? highlights[i] : 0;
    };
    for (const auto& drill : *drills) {
      Skipping([&] {
        // The general drill colour stands for electrical holes that are not on an internal layer
        // and for hole types not named below.
        qsb::qviHighlightTypes t = qsb::qviHighlightTypes::qvHLDrillPoints;
        if (drill->HoleType() == qsb::qviGCHoleType::qvHTElectrical) {
          if (gfIsDrillOnInternalLayer(board, *drill)) t = qsb::qviHighlightTypes::qvHLInternalDrill;
        } else if (drill->HoleType() == qsb::qviGCHoleType::qvHTTooling) {
          t = qsb::qviHighlightTypes::qvHLToolingHoles;
        }
        drill->SetColor(qsb::qviSetColor::qvSCScreen, highlight(t));
      });
    }
  });
  Skipping([&] { pfSetFlexProbeColors(board); });
}

void frmOptions::psApplyBackColor(int32_t color) {
  // The views know two backgrounds here: 0 is black and every other number is shown as white,
  // although BackColor keeps the exact number.
  const auto back = color == 0 ? qsb::qviBackColor::qvBCBlack : qsb::qviBackColor::qvBCWhite;
  MainView().SetBackColor(back);
  for (int t = 1; t <= 2; ++t)
    if (auto* thumb = MainWindow().ThumbNail(t)) thumb->SetBackColor(back);
}

void frmOptions::ApplyColorsToCB(qsb::CircuitBoard& board) {
  Skipping([&] {
    // A failed initialisation is swallowed, and the board is then coloured with whatever the
    // tables hold so far.
    if (!initialized_) Initialize();
  });
  psApplyColorsToBoard(board, layerColors, highlightColors);
}

// Colours the boards first, then the main view, the arrows and the thumbnails. With restore, the
// copies are applied and afterwards written over the working values, so both agree when the method
// ends.
void frmOptions::ApplyColorsToSystem(bool restore) {
  if (!initialized_) Initialize();
  const auto& layers = restore ? layerColorsAtOpen : layerColors;
  const auto& highlights = restore ? highlightColorsAtOpen : highlightColors;
  for (const auto& product : CurrentSession().System().Products()) {
    if (!product) continue;
    for (const auto& board : product->CircuitBoards())
      if (board) psApplyColorsToBoard(*board, layers, highlights);
  }
  qsb::Quorvex& view = MainView();
  const int32_t partHighlight = restore ? partHighlightAtOpen : PartHighlight;
  // A number outside 0 to 5 is not cast to the enum; the view keeps its part highlight, while the
  // option keeps the number.
  if (partHighlight >= 0 && partHighlight <= 5)
    view.SetPartHighlight(static_cast<qsb::qviPartHighlight>(partHighlight));
  // Entries a colour options file added past the views' highlight types are kept, not applied.
  const size_t shown = std::min(highlights.size(), static_cast<size_t>(kLastViewHighlight + 1));
  for (size_t n = 0; n < shown; ++n)
    view.SetHighlightColors(static_cast<qsb::qviHighlightTypes>(n), qsb::qviSetColor::qvSCScreen,
                            highlights[n]);
  psApplyBackColor(restore ? backColorAtOpen : BackColor);
  // Has to come before the arrows below, which are always drawn from the working pointer settings
  // and would otherwise show the cancelled ones.
  if (restore) {
    layerColors = layerColorsAtOpen;
    highlightColors = highlightColorsAtOpen;
    PartHighlight = partHighlightAtOpen;
    BackColor = backColorAtOpen;
    psRestorePointerSettings();
  }
  for (int v = 1; v <= 2; ++v) {
    qsb::Quorvex* target = v == 1 ? &view : MainWindow().BoardView(2);
    // The second board view may not exist. When it does, it receives just the arrows here; the
    // highlight colours above went to the main view.
    if (!target) continue;
    SetArrowProperties(*target, 1, pointers.Arrow1Color, pointers.Arrow1Type, pointers.Arrow1Width);
    SetArrowProperties(*target, 2, pointers.Arrow2Color, pointers.Arrow2Type, pointers.Arrow2Width);
  }
  ViewArrowSettings arrows;
  arrows.gArrow1Color = pointers.Arrow1Color;
  arrows.gArrow1Type = pointers.Arrow1Type;
  arrows.gArrow1Width = pointers.Arrow1Width;
  gsSetArrowSettings(arrows);
  view.SetCurrentCircuitBoard(view.CurrentCircuitBoard());
  // Read back from the view after the highlight loop, so the thumbnails' outline matches the
  // viewport colour now in force, restored or new.
  const int32_t outline =
      view.HighlightColors(qsb::qviHighlightTypes::qvHLViewPort, qsb::qviSetColor::qvSCScreen);
  for (int t = 1; t <= 2; ++t) {
    if (auto* thumb = MainWindow().ThumbNail(t)) {
      thumb->SetOutlineColor(outline);
      thumb->Redraw();
    }
  }
}

}  // namespace qx
