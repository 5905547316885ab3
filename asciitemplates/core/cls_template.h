#pragma once
// One template of the translator: its lines, its compiled form, its fields, the result rows and
// translation errors of its last run. Template lines and compiled lines count from 1; compiled
// items, variables, match elements, fields and result rows from 0.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "asciitemplates/core/field_record.h"
#include "asciitemplates/core/rowlex_enums.h"

namespace rowlex {

struct RunContext;

struct TemplateLine {
  std::string Text;
  int16_t Indent = 0;
};

struct CompiledItem {
  std::string Item;
  int32_t Group = 0;
  int32_t Line = 0;
  int32_t GroupLoc = 0;
  ItemTypes ItemType = ItemTypes::itNone;
  int32_t MatchStart = 0;
  int32_t MatchEnd = 0;
  int32_t LineIndex = 0;
  bool NoInput = false;
  bool EndFlag = false;
};

struct LineTableEntry {
  int16_t Level = 0;
  int32_t FirstItem = 0;
  bool Anchored = false;
  bool LeadShared = false;
};

struct TemplateVariable {
  std::string VarName;
  std::string Value;
  bool AutoInc = false;
};

struct MatchElement {
  int32_t LowChar = 0;
  int32_t LowCharAlt = 0;
  int32_t HighChar = 0;
  int32_t HighCharAlt = 0;
  bool Negated = false;
  bool StarLiteral = false;
};

struct LineDataEntry {
  std::string Value;
  std::string Name;
};

struct TranslationErrorRecord {
  int16_t ErrorNumber = 0;
  std::string Field;
  std::string Item;
  int32_t SourceLineNumber = 0;
};

class clsTemplate {
 public:
  clsTemplate();
  explicit clsTemplate(RunContext& run);

  // Public variables.
  bool Changed = false;
  std::string Name;
  bool Compiled = false;
  int32_t ResultsRows = 0;
  int32_t ErrorRows = 0;
  int16_t ResultsColumns = 0;
  int32_t ErrorCode = 0;
  int32_t ErrorLineNumber = 0;
  std::string ErrorLine;
  int32_t flvRepeatLoopSaveStart = 0;
  int32_t flvRepeatLoopSaveEnd = 0;
  int32_t mlvResultsArraySize = 0;
  std::string FormatStr;
  std::string TranslationString;
  int32_t CurrentSourceLineNumber = 0;
  bool EndMatched = false;
  int32_t CurrentRow = -1;
  int32_t AppendCount = 0;

  // The run state shared with the control (current line, remainder, cancel, debugger).
  RunContext& Run() { return *run_; }
  void SetRunContext(RunContext& run) { run_ = &run; }

  // ---- the compiler ----
  bool CompileTemplate();
  std::string ErrorMessage() const;
  bool IsVariable(const std::string& item, int32_t& pointer) const;
  bool RegisterField(const std::string& item);
  bool DimStatementLine(std::string& line);
  bool SetVariableLine(const std::string& line);

  // ---- match strings ----
  // Appends the elements of one match string; returns whether it ended in " End".
  bool BuildMatchArray(const std::string& pattern, int32_t& livSC);
  std::string SlidingMatch(std::string& line, const std::string& pattern, std::string& match,
                           std::string& addLeft, std::string& addRight, int32_t startColumn,
                           int32_t firstElement, int32_t lastElement, int32_t& matchCol) const;
  std::string MatchString(int32_t& tp, std::string& line, std::string& match, int32_t& startColumn,
                          std::string& addLeft, std::string& addRight);

  // ---- the runner ----
  void InitializeRunVariables();
  void RunTemplateLines(const std::string& sourceLine, int32_t& matchLine, int32_t& level,
                        int32_t sourceLineNumber);
  int16_t MatchTemplateLine(int32_t line);
  bool MatchGroup(int32_t& item, int32_t group, int32_t line);
  bool StoreResultRow(bool replaceLast);
  bool ContinueRepeat(int32_t ctp, int32_t tl) const;
  bool OrEOL(int32_t ctp, int32_t tl) const;

  // ---- fields ----
  int16_t FieldsCount() const { return static_cast<int16_t>(DataSet.size()); }
  std::string FieldName(int32_t index) const;
  int16_t FieldType(int32_t index) const;
  int16_t FieldLength(int32_t index) const;
  std::string FieldFormat(int32_t index) const;
  std::string FieldScaleFactor(int32_t index) const;
  void SetFieldScaleFactorText(int32_t index, const std::string& text);  // the plain setter
  void FieldPacking(int32_t index, int16_t packing);                     // refuses 0 to 3 outside
  void FieldTruncate(int32_t index, bool truncate);
  std::string FieldTruncateStr(int32_t index) const;
  bool SetFieldType(int32_t index, int16_t code);  // false for a code outside the type table
  bool SetFieldSize(int32_t index, int32_t size);
  bool SetScale(int32_t index, int16_t packing);  // false for a packing outside 0 to 3
  bool SetFieldScaleFactor(int32_t index, const std::string& text);
  void BuildFormatString();
  std::string BuildTranslationString() const;
  void ParseFormatLine(const std::string& line);
  void ParseTranslationLine(const std::string& line);
  bool ConvertItemValue(int32_t index, std::string& item, std::string& converted, int32_t& errorNumber);
  bool SetSingleFieldsFormat(enumPacking packing, const std::string& formatString);

  // ---- results and translation errors ----
  void AddItemToLineData(const std::string& field, const std::string& item);
  bool AddLineDataToDataSet();
  void ClearDataSet();
  void ClearResults();
  void SaveError(const std::string& field, const std::string& item, int32_t errorNumber);
  std::string TranslationError(int32_t column, int32_t row) const;
  std::string Result(int32_t column, int32_t row) const;
  // ResultsRows + 1 when it is not 0; otherwise 1 or 0 as the first cell of row 0 is filled.
  int32_t ResultsCount() const;
  int32_t TranslationErrorsCount() const;
  int32_t Find(int32_t startLine, const std::string& searchString) const;

  // ---- lines ----
  bool AddLine(const std::string& text, int16_t indent);
  bool InsertLine(const std::string& text, int32_t index, int16_t indent);
  bool DeleteLine(int32_t index);
  bool MoveLineUp(int32_t index);
  bool MoveLineDown(int32_t index);
  bool IndentLine(int32_t index);
  bool OutdentLine(int32_t index);
  void UpdateLine(const std::string& text, int32_t index);
  std::string Line(int32_t index) const;
  int16_t LineIndent(int32_t index) const;
  int32_t LineCount() const { return static_cast<int32_t>(TemplateLines.size()) - 1; }

  // ---- the step debugger ----
  void SetDebugPanels(const std::string& group, const std::string& value, int32_t templateLine);
  void ClearDebugPanels();
  void UpdateDebugListBox(const std::string& field, const std::string& value, bool clear);

  // ---- data, open to the control and to tests ----
  std::vector<TemplateLine> TemplateLines;  // [0] unused
  std::vector<CompiledItem> CompiledTemplate;
  std::vector<LineTableEntry> LineTable;  // [0] unused
  int32_t CompiledLineCount = 0;
  std::vector<TemplateVariable> Variables;  // [0] placeholder
  std::vector<MatchElement> MatchArray;
  std::vector<FieldRecord> DataSet;
  std::vector<FieldRecord> FieldDefinitions;           // [0] empty slot
  std::vector<LineDataEntry> LineData;                 // empty: no item collected
  std::vector<std::vector<std::string>> ResultsArray;  // [row][column]
  std::vector<TranslationErrorRecord> TranslationErrors;

 private:
  void Pause(const std::string& group, const std::string& value, int32_t line);
  int32_t FindField(const std::string& name) const;
  void CompileItem(std::string x, int32_t lineNumber, int32_t lineIndex, int32_t group, int32_t& groupLoc,
                   int32_t& ctp, bool& rightSide, bool& hasSave);

  RunContext* run_;
  // Compile-time index of leading items: lower-case text to the compiled lines they lead.
  std::unordered_map<std::string, std::vector<int32_t>> leadingItems_;
  // Compile-time index of the fields registered so far, by exact name.
  std::unordered_map<std::string, int32_t> fieldIndex_;
};

}  // namespace rowlex
