#pragma once
// What every GenCAD section loader shares: the block of lines and its cursor, the line walk up to
// the section's end word, the words of a line, the error discipline (a failing step logs
// "Syntax Error" and the next step runs), and the module's text and value helpers.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/error.h"

namespace qsb {
class CircuitBoard;
class Device;
class Drill;
class Devices;
class GCPolyGon;
class Header;
class Layers;
}  // namespace qsb

namespace qdr::gencad {

// The block of lines the shared line reader handed out, and the line being read.
struct Block {
  std::vector<std::string> lines;
  int32_t cursor = 0;
  int16_t fileNumber = 0;
  bool endLinesLeftOut = false;  // a section of the file was ended by the next one's start
  const std::string& Line() const;
};

// The words of one line; word 0 is the keyword. A split notes each word as a piece of the line
// (which the block keeps while the line is read); a word is copied into its own text only when a
// step asks for it as text, so that keyword tests and numbers read from the pieces copy nothing.
// One object split line after line keeps its storage: a walk through a section does not
// allocate per line.
class Words {
 public:
  Words() = default;
  explicit Words(std::string_view line) { Split(line); }
  void Split(std::string_view line);
  int32_t Count() const { return static_cast<int32_t>(views_.size()); }
  // The word, or "" past the last one (no failure).
  const std::string& Param(int32_t index) const;
  // The word; a word past the last one is a failing step.
  const std::string& At(int32_t index) const;
  // The word as a piece of the line, "" past the last one.
  std::string_view View(int32_t index) const {
    return index >= 0 && index < Count() ? views_[static_cast<size_t>(index)] : std::string_view();
  }
  bool Is(int32_t index, std::string_view word) const;  // without regard to case

 private:
  const std::string& Text(int32_t index) const;
  std::vector<std::string_view> views_;
  // Texts of the words asked for: slot i holds word i when filled_[i] is the split's number.
  mutable std::vector<std::string> texts_;
  mutable std::vector<uint32_t> filled_;
  uint32_t split_ = 0;
};

// Moves the block on to the next block of lines from the shared line reader, with the cursor at
// 0; false (and no lines) at the end of the file.
bool NextBlock(Block& block);

// True when the line's first word starts one of the sections the reader knows ("$SIGNALS", ...).
bool IsSectionStart(const Words& words);

// Walks the section from the cursor up to its end word (compared without regard to case),
// handing every other line to onLine(const Words&); fetches the next block when one is used up.
// Returns true with the cursor on the end-word line, false with the cursor at 0 when the file
// ended first. Many writers leave the end lines out: the start of another section ends the
// section too, with the cursor on the line before that start (-1 at the top of a block), so
// that the caller's next line is the start, and the block notes that the file leaves them out.
template <typename OnLine>
bool WalkSection(Block& block, const std::string& endWord, OnLine&& onLine) {
  Words words;
  for (;;) {
    for (; static_cast<size_t>(block.cursor) < block.lines.size(); ++block.cursor) {
      words.Split(block.Line());
      if (words.Is(0, endWord)) return true;
      if (IsSectionStart(words)) {
        --block.cursor;
        block.endLinesLeftOut = true;
        return true;
      }
      if (words.Count() > 0) onLine(static_cast<const Words&>(words));
    }
    if (!NextBlock(block)) return false;
  }
}

// Logs "Syntax Error" of the section with the current line.
void LogSyntaxError(const Block& block, const char* section);
// Runs one step of a line; a failure is logged as "Syntax Error" of the section with the line.
// A cancel goes on to the caller.
template <typename StepBody>
void Step(Block& block, const char* section, StepBody&& step) {
  try {
    step();
  } catch (const platform::Cancelled&) {
    throw;
  } catch (const std::exception&) {
    LogSyntaxError(block, section);
  }
}
// The failure a step raises for a missing model object or an unusable word.
[[noreturn]] void Fail(const char* what);
// A number of the file as a single; a step's failure beyond the single range.
float SingleOf(double value);

// ---- The module's text and value helpers ----
// The splitter of the GenCAD reader: an opening quote joins a word in progress.
int32_t pfGetSpaceDelimitedParams(std::string_view line, std::vector<std::string>& words, bool apostrophes);
std::string pfGetParam(int32_t index, const std::vector<std::string>& words);
// Every double quote removed.
std::string pfTrimQuotes(std::string_view text);
// Double quotes dropped; cut at the first character outside 32 .. 126.
std::string pfRemoveNonAsciiChrs(std::string_view text);
bool pfIsLong(std::string_view text);
bool IsSng(std::string_view text);
float pfConvToSng(std::string_view text);
std::string pfConvValueToLocale(std::string_view text);
// 0.008 inch in file units, as text.
std::string pfDefaultDrillDiam(const qsb::Header* header);
// The unit word the product header takes for a GenCAD UNITS word; "" for unknown words.
std::string GetUnits(std::string_view word);
void psSetLocale();

// ---- Section loaders ----
void LoadHeaderSection(Block& block, const std::string& endWord, qsb::Header* header);
void LoadBoardSection(Block& block, const std::string& endWord);
bool LoadLayersSection(Block& block, const std::string& endWord);
void LoadTestPinsSection(Block& block, const std::string& endWord);
void LoadMechSection(Block& block, const std::string& endWord, qsb::CircuitBoard* board);
void LoadDevicesSection(Block& block, const std::string& endWord, qsb::Devices* devices);
void LoadPadsSection(Block& block, const std::string& endWord);
void LoadPadStacksSection(Block& block, const std::string& endWord, const std::string& defaultDrill);
void LoadShapesSection(Block& block, const std::string& endWord);
void LoadComponentsSection(Block& block, const std::string& endWord);
void LoadSignalsSection(Block& block, const std::string& endWord);
void LoadTracksSection(Block& block, const std::string& endWord);
void LoadRoutesSection(Block& block, const std::string& endWord);

// ---- Pad geometry helpers ----
// A centred square of 0.005 inch (in file units) replaces the unclosed polygon primitive under
// the polygon's name.
void psAddDefaultPinPolyDef(const qsb::GCPolyGon& polygon);
// The corners (x, y) and (x + w, y + h) of a rectangle as coordinate texts.
void psGetRectCornerDefCoordinates(const std::string& x, const std::string& y, const std::string& w,
                                   const std::string& h, std::string& corner1, std::string& corner2);
// The four corners (x, y), (x, y + h), (x + w, y + h), (x + w, y) as coordinate texts.
void psGetRectCornerCoordinates(const std::string& x, const std::string& y, const std::string& w,
                                const std::string& h, std::string& c1, std::string& c2, std::string& c3,
                                std::string& c4);

// ---- Device pins of the device section ----
// One pin of a device being read (entry 0 of the table is never used).
struct DevicePinRecord {
  std::string PinName;
  std::string PinFunction;     // text of its PINFUNCTION line
  std::string PinDescription;  // text of its PINDESC line
};
// The table index of a pin: its number when it is one (up to a bound), else the entry of that
// name (without regard to case), added when missing. A negative number fails.
int32_t pfGetDevicePinIndex(const std::string& pinText, std::vector<DevicePinRecord>& pins);
// One pin description per table entry.
void psLoadPins(qsb::Device& device, const std::vector<DevicePinRecord>& pins);

// ---- Drill tables of the mechanical section ----
// The board's mechanical table ("MEDK|"), added when missing.
std::shared_ptr<qsb::Drill> pfGetOrAddMechDrill(qsb::CircuitBoard* board);
// The board's first tooling table (hole type 3), or none.
std::shared_ptr<qsb::Drill> pfGetToolingDrill(qsb::CircuitBoard* board);
// The tooling table, added when missing.
std::shared_ptr<qsb::Drill> pfGetOrAddToolingDrill(qsb::CircuitBoard* board);

// ---- Layer completion after the whole file ----
// The side and type words of a layer that a pad stack names: "TOP", "BOTTOM", "INTERNAL" or "ALL";
// "CONDUCTOR", "SOLDERMASK", "PASTEMASK", "LEGEND" or "GRAPHIC".
struct PadStackLayerWords {
  std::string side, type;
};
PadStackLayerWords gfPadStackLayerWords(const std::string& name);
void psAddLayers(qsb::Layers& layers);
void psCheckForTopBottomLayers(qsb::Layers& layers);
void psAddAllTraceLayerSet(const std::shared_ptr<qsb::Layers>& layers, const std::string& setName);
// The side of a layer name: the board layer's surface, else by TOP / BOTTOM in the name.
int32_t pfGetLayerSide(const std::string& layerName);
// Adds a layer name to the names collected from the pad stacks (not "ALL", no duplicates).
void psAddLayerToArray(const std::string& name);

}  // namespace qdr::gencad
