#pragma once
// What every Integra section loader shares: the position in the shared line reader's blocks, the
// walk of a brace-delimited section, keyword values and names, and the state of one import.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class Net;
class Part;
}  // namespace qsb

namespace qdr::integra {

// The line reader's current block and the index into it, shared by every section loader.
struct Cursor {
  int16_t fileNumber = 0;
  int32_t index = 0;
  std::vector<std::string> lines;
  // The next block; false at the end of the file (the block is then empty).
  bool NextBlock();
};

// Walks one section from its keyword line: Done() moves to the next line and tells whether the
// section has ended; otherwise words, first and level describe the line to handle.
class Section {
 public:
  explicit Section(Cursor& cursor) : c_(cursor) {}
  bool Done();
  // Only lines inside the body (bracket level above 0).
  bool Inside() const { return level > 0; }

  Cursor& cursor() { return c_; }
  std::vector<std::string> words;
  std::string first;
  int32_t level = 0;

 private:
  Cursor& c_;
  bool started_ = false;
};

// The state of one import.
struct IntegraState {
  std::vector<std::string> layerSets;  // names of layer sets pad stacks use, first use first
  std::string borderLineName;          // "BLR" once defined
};
IntegraState& State();

// The import board's part or net of that name, added when missing (the core's look-ups).
std::shared_ptr<qsb::Part> GetOrAddPart(const std::string& name);
std::shared_ptr<qsb::Net> GetOrAddNet(const std::string& name);

// ---- Words and values ----
std::vector<std::string> SplitWords(const std::string& line);
bool IsLoneBrace(const std::string& word);
// Adds the lone "{" words and subtracts the lone "}" words; the level stays within its range.
void psSetBracketLevel(const std::vector<std::string>& words, int32_t& level);
std::string pfGetBracketedValue(const std::vector<std::string>& words);
// The value with every blank made "_".
std::string pfGetName(const std::vector<std::string>& words);
// The value's pair at ",": x and y as texts ("" when missing).
void psGetCoor(const std::vector<std::string>& words, std::string& x, std::string& y);
// Appends the name unless the list has it (compared without regard to case); false when it had.
bool AddUniqueStringToStringArray(const std::string& text, std::vector<std::string>& list, bool exact);
std::string pfFormatPipeDelimitedString(const std::string& list, const std::string& text);

// Reads past a section.
void psParseSection(Cursor& c);

// ---- Sections ----
void psParseHeader(Cursor& c);
void psParseGlobalData(Cursor& c);
void psParseLayerParameters(Cursor& c);
void psParseLayerTypeID(Cursor& c, std::string& id, std::string& kind);
void psAddLayerSets();
void psParsePadParameters(Cursor& c);
void psParsePadStackList(Cursor& c);
// The key a pad stack of that name was stored under ("" when none).
std::string pfGetPadStackKey(const std::string& name);
void psParseBoardDefinition(Cursor& c);
void psParseLayout(Cursor& c);
void psParseShapeDefinitions(Cursor& c);
void psParseTypDefinitions(Cursor& c);
void psParseComponentList(Cursor& c);
void psParseNetList(Cursor& c);

// ---- Components ----
std::string pfGetPartType(const std::string& cls);
std::string pfReplaceDescChars(const std::string& text);
void psGetCAPValues(const std::string& technology, std::string& value, std::string& tol1, std::string& tol2,
                    std::string& rating);
void psGetRESValues(const std::string& technology, std::string& value, std::string& tol1, std::string& tol2);

}  // namespace qdr::integra
