#pragma once
// The display colour options (frmOptions), one per process: the colour of each layer type per
// side, the views' highlight colours, the part highlight, the back colour and the two pointer
// arrows; their defaults, the site colour options file, the per-user settings and the ".qxc"
// files; applied to every board and to the views. The window that edits them keeps its state in
// OptionsDialog (options_dialog.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/probe_type_info.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {
class CircuitBoard;
class Layer;
class Quorvex;
}  // namespace qsb

namespace qx {

struct LayerColorEntry {
  int32_t top = 0;
  int32_t bottom = 0;
  bool operator==(const LayerColorEntry&) const = default;
};

// The colour, type and width of the main window's two pointer arrows.
struct PointerSettings {
  int32_t Arrow1Color = 65280;
  int32_t Arrow1Type = 5;
  int16_t Arrow1Width = 1;
  int32_t Arrow2Color = 255;
  int32_t Arrow2Type = 5;
  int16_t Arrow2Width = 1;
  bool operator==(const PointerSettings&) const = default;
};

class frmOptions {
 public:
  static constexpr int32_t kLayerTypes = 28;      // 0 to 27
  static constexpr int32_t kHighlightTypes = 26;  // 0 to 25
  // A colour options file may add entries past those; never past this many.
  static constexpr int32_t kMaxTableEntries = 256;
  static constexpr int32_t kWhite = 16777215;

  // ---- Public members ----
  // Initialises the options when that has not happened, then applies the working values (or,
  // with restore, the copies taken at open, which become the working values) to every board and
  // to the views.
  void ApplyColorsToSystem(bool restore);
  // Initialises when needed, then the layer, pad, drill and flexible-probe colours of the board;
  // each failing step is skipped.
  void ApplyColorsToCB(qsb::CircuitBoard& board);
  // The bottom colour of the layer type for side 2, its top colour for any other side; 0 past
  // the table.
  int32_t LayerColor(int32_t layerType, int32_t side) const;
  static std::string HighlightName(int32_t highlightType);
  static std::string GetLayerType(int32_t layerType);
  // Reads the working values from the per-user settings (a value that is not a number keeps its
  // default).
  void GetFromRegistry();
  // Writes the working values to the per-user settings and hands the working copies of the
  // shared tables (pad access, ICT access, probe types, flexible-probe colour) back.
  void SaveToRegistry();
  // Gives the view's pointer arrow k (1 or 2) the colour, type and width, keeping whether it is
  // shown.
  static void SetArrowProperties(qsb::Quorvex& view, int16_t k, int32_t color, int32_t arrowType,
                                 int16_t width);

  // ---- Initialisation and files ----
  // Defaults, the site file (install folder + "/Settings/ColorOptions.qxc") when it is not
  // empty, then the per-user settings.
  void Initialize();
  void psSetDefaultColors();
  // Reads a colour options file's lines; stops at the end of the file, also inside a section.
  void psReadColorOptions(platform::TextReader& file);
  void psWriteColorOptions(platform::TextWriter& file) const;
  // A ".qxc" file read whole or written through the safe writer (the previous file stays until
  // the new one is complete); false, after "Error opening file: " and the reason, on failure.
  bool ReadColorOptionsFile(const std::string& path);
  bool WriteColorOptionsFile(const std::string& path) const;
  void psSavePointerSettings() { pointersAtOpen = pointers; }
  void psRestorePointerSettings() { pointers = pointersAtOpen; }
  // The copies of the layer table, the highlight table and the pointer settings that Cancel after
  // Apply goes back to (the part highlight's and back colour's copies are taken as the window
  // loads: the main view's part highlight, the per-user back colour).
  void TakeCopiesAtOpen();
  bool Initialized() const { return initialized_; }

  // ---- Working values ----
  std::vector<LayerColorEntry> layerColors = std::vector<LayerColorEntry>(kLayerTypes);
  std::vector<int32_t> highlightColors = std::vector<int32_t>(kHighlightTypes);
  int32_t PartHighlight = 4;
  int32_t BackColor = kWhite;
  PointerSettings pointers;
  // Working copies of shared tables, taken when the window loads.
  int32_t flexProbeColor = 0;
  std::array<int32_t, 8> padAccessColors{};
  std::vector<int32_t> ictAccessColors = std::vector<int32_t>(4);
  std::vector<ProbeTypeInfo> probeTypes;
  bool sharedCopiesTaken = false;
  // Copies taken at open.
  std::vector<LayerColorEntry> layerColorsAtOpen = std::vector<LayerColorEntry>(kLayerTypes);
  std::vector<int32_t> highlightColorsAtOpen = std::vector<int32_t>(kHighlightTypes);
  int32_t partHighlightAtOpen = 4;
  int32_t backColorAtOpen = kWhite;
  PointerSettings pointersAtOpen;

 private:
  void psApplyColorsToBoard(qsb::CircuitBoard& board, const std::vector<LayerColorEntry>& layers,
                            const std::vector<int32_t>& highlights) const;
  static void psSetLayerPadColors(qsb::Layer& layer, const std::vector<int32_t>& highlights);
  void pfSetFlexProbeColors(qsb::CircuitBoard& board) const;
  static void psApplyBackColor(int32_t color);
  bool initialized_ = false;
};

// The process's options object, made on first use.
frmOptions& gfrmOptions();

}  // namespace qx
