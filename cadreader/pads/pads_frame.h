#pragma once
// What every PADS section reader shares: the load's state (bottom routing level, inches per file
// unit, the names made this load), the block of lines with its cursor, the line walk up to the
// next section header, the line splitter, the number tests and the error discipline (a line that
// cannot be read gives one "Syntax Error" entry of its section and the next line is read).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qsb {
class CircuitBoard;
class Layer;
class Net;
class Nets;
class PadStack;
}  // namespace qsb

namespace qdr {
class cFileReader;
}

namespace qdr::pads {

// The state of one load. Everything starts afresh at each load.
struct PadsState {
  int32_t MaxLayer = 0;     // level of the bottom routing layer; 0 until the *PCB* section sets it
  float ConvFactor = 1.0f;  // inches per file unit
  std::shared_ptr<qsb::CircuitBoard> board;
  // Names joined from a decal name and a number text, by (kind, decal, number text): a joined
  // name that another decal made already this load gets a numeric suffix.
  std::map<std::string, std::string> joinedNames;
  std::map<std::string, std::string> joinedOwner;  // joined name -> kind and decal that made it
};
PadsState& State();
void ResetState();

// The name prefix & decal & tail in one library ("PS" pad stacks and holes, "CP" primitives);
// a name another decal made this load gets "_2", "_3", ... The same decal and tail give the same name again.
std::string JoinedName(const std::string& kind, const std::string& prefix, const std::string& decal,
                       const std::string& tail);

// ---- Words ----
// Splits a line at blanks; control characters open and close no word (kept inside one, dropped
// before one). A line without words leaves 13 empty words and gives 0.
int32_t pfGetPadsSpaceDelimitedParams(std::string_view line, std::vector<std::string>& words);
// "*...*" of two or more characters, not "*REMARK*".
bool pfStartOfSection(std::string_view word);

class Words {
 public:
  Words() = default;
  explicit Words(std::string_view line, bool upperFirst = false);
  // The words of another line, in the storage of the last one.
  void Split(std::string_view line, bool upperFirst = false);
  int32_t Count() const { return count_; }
  // The word, "" past the last one.
  const std::string& Param(int32_t index) const;
  // The word; a missing one is a failing line.
  const std::string& At(int32_t index) const;
  bool Has(int32_t index) const { return index < count_; }
  const std::vector<std::string>& All() const { return words_; }

 private:
  std::vector<std::string> words_;
  int32_t count_ = 0;
};

// ---- Numbers ----
bool IsValidNumber(std::string_view text);
bool IsDbl(std::string_view text);
inline bool pfIsDBL(std::string_view text) { return IsDbl(text); }
bool pfIsSng(std::string_view text);
// The leading number of a word ("." as decimal mark), 0 when there is none.
double Value(std::string_view text);
// IsDbl(text), with Value(text) in `value` when it holds: a plain decimal word is read once.
bool ReadNumber(std::string_view text, double& value);
// The word as a whole number (halves to even); a word that is not one fails the line.
int32_t WholeNumber(std::string_view text);
// The word's leading number as a whole number (halves to even), 0 when there is none; a number
// beyond the 32-bit range fails the line.
int32_t WholeOfValue(std::string_view text);
// The failure of a line that cannot be read.
[[noreturn]] void Fail(const std::string& what);
// A number of the file as a single; beyond the single range it fails the line.
float SingleOf(double value);
// A computed length as the model reads it: at most 7 significant digits.
std::string SingleText(float value);
// The dimension a polygon reads from the text SingleText(value), without making the text.
float DimOfSingleText(float value);
// At most 15 significant digits.
std::string DoubleText(double value);

// ---- The block of lines and the section walk ----
struct Block {
  std::vector<std::string> lines;
  int32_t cursor = 0;  // index of the line in hand
  int64_t linesBefore = 0;  // lines of the file in the blocks before this one
  const std::string& Line() const;
  // The file's number of the line in hand, counted from 1.
  int64_t LineNumber() const { return linesBefore + cursor + 1; }
  // Refills the block with the file's next lines; false at the end of the file, where the
  // last block stays in hand (the entries for missing sections quote its first line).
  bool Next(cFileReader& reader);

 private:
  std::vector<std::string> spare_;  // the next block is read here, its storage used again
};

// One line as a section reader sees it.
struct SectionLine {
  const Words& words;
  const std::string& text;
  bool remark;  // first character "*"
};

// Walks the section from the cursor: empty lines are skipped; a section header leaves the cursor
// on the line before it; at the end of the file the cursor stays on the last line of the last
// block. Every other line goes to onLine (remarks too, flagged); a line whose handling fails
// gives one "Syntax Error" entry of `section` with the line's text. `atHeader` runs for every
// non-empty line before the section test (a header line included). `upperFirst` upper-cases the
// first word before the section test.
// True when the section ended at a section header, false at the end of the file.
bool WalkSection(Block& block, const char* section, const std::function<void(const SectionLine&)>& onLine,
                 const std::function<void(const Words&)>& atHeader = nullptr, bool upperFirst = false);
// One "Syntax Error" entry of the section with the current line.
void LogLineError(const Block& block, const char* section, const std::string& what = {});
// One warning entry of the section with the current line.
void LogLineWarning(const Block& block, const char* section, const std::string& what);

// ---- Levels and layers ----
std::shared_ptr<qsb::Layer> pfGetLayer(int32_t level);
bool pfLayerSurfaceMatchesLevel(const qsb::Layer& layer, int32_t level);
std::string pfLayersRef(const std::string& level);
std::string pfInnerLayerSet();
std::string pfAddLayerSet(int32_t fromLevel, int32_t toLevel);
int32_t pfGetLayerType(std::string_view word);  // qviLayerTypes code
void psAddTraceLayers(int32_t count);
void psAddAllTraceLayerSet(const std::string& setName);
void psFillInnerLayerSet();
void psSetLayerSwaps();

// ---- Shared by decals and vias ----
// The standard primitive of a pad shape; "" for shapes that make none.
std::string pfAddStandardPrimitive(const std::string& size, const std::string& shape,
                                   const std::string& length);
void psAddPadToPadStack(qsb::PadStack& padStack, const std::string& size, const std::string& shape,
                        const std::string& length, const std::string& rotation, const std::string& layersRef,
                        std::string& primitive);
bool pfPadStackExists(const std::string& name);
// The board's net of that name, created with the class "SIGNAL" when missing; none on failure.
std::shared_ptr<qsb::Net> pfGetOrAddNet(const std::string& name);

// ---- Section readers ----
void psParsePCB(Block& block);
void psParseLines(Block& block);
void psParseVias(Block& block);
void psParseParts(Block& block);
void psParsePartDecals(Block& block);
void psParsePartTypes(Block& block);
void psParseMisc(Block& block);
void psParseTestPoints(Block& block);
void psParseSignal(Block& block, std::shared_ptr<qsb::Net> net, bool noConnect);

// ---- Part types ----
// Column positions of the part type header, from the section's remark line.
struct PartTypeColumns {
  int32_t name = 0, decal = 0, units = 0, type = 0, gates = 0, sigPins = 0, flags = 0, eco = 0;
};
bool pfStartOfPartType(const std::vector<std::string>& fields, int32_t count, const PartTypeColumns& columns);

}  // namespace qdr::pads
