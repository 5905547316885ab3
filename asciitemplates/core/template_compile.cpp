// The template compiler: template lines to compiled items, the line table, variables and fields.
#include <algorithm>

#include "asciitemplates/core/cls_template.h"
#include "asciitemplates/core/rowlex_state.h"
#include "asciitemplates/core/rowlex_strings.h"
#include "asciitemplates/core/template_words.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace rowlex {

// Turns template lines into a flat list of compiled items, with a table of lines, the variables,
// the match elements and the data set fields beside it. CompileTemplate empties these, then cuts
// each remaining line into groups and items and passes every item to CompileItem, which classifies
// it and appends it at ctp, the next free slot. Declarations and assignments act on Variables at
// once and yield no items. Errors thrown on the way end in CompileTemplate, which stores them for
// ErrorMessage to word.
clsTemplate::clsTemplate() : clsTemplate(State().run) {}

// Keeps only a pointer to run, which must therefore outlive the template. The tables start with an
// entry 0 because template lines, compiled lines and field definitions are counted from 1.
clsTemplate::clsTemplate(RunContext& run) : run_(&run) {
  TemplateLines.resize(2);
  CompiledTemplate.resize(1);
  LineTable.resize(1);
  Variables.resize(1);
  MatchArray.resize(1);
  DataSet.resize(1);
  FieldDefinitions.resize(1);
  ResultsArray.assign(1, std::vector<std::string>(1));
  TranslationErrors.resize(1);
}

// Compares names case-sensitively and takes the first of duplicates; pointer is left alone when
// nothing matches.
bool clsTemplate::IsVariable(const std::string& item, int32_t& pointer) const {
  for (size_t v = 0; v < Variables.size(); ++v) {
    if (Variables[v].VarName == item) {
      pointer = static_cast<int32_t>(v);
      return true;
    }
  }
  return false;
}

// False means the text cannot be a field. "Discard..." is accepted without a DataSet entry, so it
// compiles to a field item that has no column.
bool clsTemplate::RegisterField(const std::string& item) {
  if (item.empty() || item == ",") return false;
  if (platform::EqualsNoCase(item, "Dim")) return false;
  if (platform::StartsWithNoCase(item, "Discard")) return true;
  if (fieldIndex_.count(item) != 0) return true;
  FieldRecord field;
  field.Name = item;
  for (size_t d = 1; d < FieldDefinitions.size(); ++d) {
    const FieldRecord& def = FieldDefinitions[d];
    if (def.Name != item) continue;
    field.Packing = def.Packing;
    field.Factor = def.Factor;
    field.Size = def.Size;
    field.Type = def.Type;
    field.FixedSize = def.FixedSize;
    field.Truncate = def.Truncate;
    if (def.Type == fieldtype::kTranslate) field.Table = def.Table;
    break;
  }
  if (field.Type == 0) {
    field.Type = fieldtype::kText;
    field.FixedSize = false;
  }
  // The first field fills the placeholder at index 0 and later ones are appended, so the new field
  // is the last entry either way.
  if (DataSet.size() == 1 && DataSet[0].Name.empty()) {
    DataSet[0] = std::move(field);
  } else {
    DataSet.push_back(std::move(field));
  }
  fieldIndex_.emplace(item, static_cast<int32_t>(DataSet.size()) - 1);
  return true;
}

// Cuts the caller's line in place: "Dim Count As AutoInc" becomes "Count As AutoInc", "As" is
// found at 6, and "Count" remains as the name.
bool clsTemplate::DimStatementLine(std::string& line) {
  // The letters count wherever they stand: "Dimension" is a declaration and "Base" holds "As".
  if (!platform::StartsWithNoCase(line, "Dim")) return false;
  line = TrimSpaces(std::string_view(line).substr(3));
  bool autoInc = false;
  size_t as = platform::FindNoCase(line, "As");
  if (as != std::string::npos) {
    if (!platform::ContainsNoCase(line, "AutoInc"))
      throw platform::Error(errors::kInvalidVariableType, "Rowlex",
                            TranslatorStrings().Get(errors::kInvalidVariableType));
    autoInc = true;
    line = TrimSpaces(std::string_view(line).substr(0, as));
  }
  TemplateVariable v;
  std::string rest = line;
  v.VarName = GetNextGroup(rest);
  v.AutoInc = autoInc;
  v.Value = "1";
  Variables.push_back(std::move(v));
  return true;
}

// Works on a copy, because a line that proves to be no assignment must still be compiled whole.
// The variable has to be declared on an earlier line.
bool clsTemplate::SetVariableLine(const std::string& line) {
  std::string rest = line;
  std::string group = GetNextGroup(rest);
  int32_t v = 0;
  if (!IsVariable(GetNextItem(group, false), v)) return false;
  if (GetNextItem(group, false) != "=") return false;
  Variables[v].Value = GetNextItem(group, true);
  return true;
}

namespace {

void Fail(int32_t number) { throw platform::Error(number, "Rowlex", TranslatorStrings().Get(number)); }

// The inner text of a bracketed item; a lone bracket cannot be cut.
std::string Inner(const std::string& x) {
  if (x.size() < 2) platform::Raise(platform::err::kInvalidArgument, "Rowlex");
  return x.substr(1, x.size() - 2);
}

}  // namespace

// The tests run in a fixed order. Clearing x keeps later tests from taking the item again, while
// handled records that something was emitted.
void clsTemplate::CompileItem(std::string x, int32_t lineNumber, int32_t lineIndex, int32_t group,
                              int32_t& groupLoc, int32_t& ctp, bool& rightSide, bool& hasSave) {
  auto emit = [&](ItemTypes type, const std::string& text) {
    if (static_cast<size_t>(ctp) >= CompiledTemplate.size()) CompiledTemplate.resize(ctp + 1);
    CompiledItem& it = CompiledTemplate[ctp];
    it = CompiledItem{};
    it.Item = text;
    it.Group = group;
    it.ItemType = type;
    it.Line = lineNumber;
    it.LineIndex = lineIndex;
    it.GroupLoc = groupLoc;
    // Notes which lines open with this text, lower-cased, for the LeadShared marking of later
    // matches.
    if (group == 1 && groupLoc == 1 && ctp > 0)
      leadingItems_[platform::AsciiLower(text)].push_back(lineNumber);
    ++groupLoc;
    return ctp++;
  };
  // The item compiled just before, in the same group of this line; null otherwise.
  auto beforeInGroup = [&]() -> CompiledItem* {
    if (ctp < 1) return nullptr;
    CompiledItem& b = CompiledTemplate[ctp - 1];
    return b.Line == lineNumber && b.Group == group ? &b : nullptr;
  };
  LineTableEntry& entry = LineTable[lineNumber];
  bool handled = false;

  if (platform::StartsWithNoCase(x, "Save") || platform::StartsWithNoCase(x, "Repeat")) hasSave = true;
  if (!x.empty() && x[0] == '[') {
    std::string rest = Inner(x);
    // "[EOL]" skips the number check; "[300]" fails with kColumnValue.
    if (rest != "EOL") {
      int16_t n = platform::ToInt16(platform::LeadingNumber(rest));
      if (n < 1 || n > 255) Fail(errors::kColumnValue);
    }
    CompiledItem* b = beforeInGroup();
    // Taken as a bool before emit, which may resize CompiledTemplate and leave b dangling.
    bool afterField = b && b->ItemType == ItemTypes::itField;
    emit(ItemTypes::itColumn, rest);
    if (afterField) entry.Anchored = true;
    x.clear();
    handled = true;
  }
  if (!x.empty() && x[0] == '{') {
    // x keeps the inner text for the tests below: "{Total}" with Total a declared variable gives a
    // brace item and then a variable item.
    x = Inner(x);
    emit(ItemTypes::itBrace, x);
    handled = true;
  }
  if (!x.empty() && x[0] == '(') {
    x = Inner(x);
    emit(ItemTypes::itParen, x);
    handled = true;
  }
  auto operatorItem = [&](ItemTypes type) {
    // An operator joins the item before it; with none before it, there is nothing to join.
    if (ctp < 1) Fail(errors::kUnrecognisedItem);
    CompiledTemplate[ctp - 1].NoInput = true;
    int32_t at = emit(type, x);
    CompiledTemplate[at].NoInput = true;
    x.clear();
    rightSide = true;
    handled = true;
  };
  if (x == "&") operatorItem(ItemTypes::itConcat);
  if (x == "=") operatorItem(ItemTypes::itAssign);
  // Unquoted, the word must be in capitals; the quoted form further down takes either case.
  if (x == "EOL") {
    emit(ItemTypes::itMatch, "VentrixEOL");
    x.clear();
    handled = true;
  }
  if (x == "+") operatorItem(ItemTypes::itPlus);
  int32_t v = 0;
  if (!x.empty() && IsVariable(x, v)) {
    // The item holds the index into Variables, not the name: the first declared variable is "1".
    emit(ItemTypes::itVariable, platform::FormatInt(v));
    handled = true;
  }
  // After an operator, text that is no verb is a constant, so in the items Total, =, 5 the 5 never
  // becomes a field. A verb falls through to the next block.
  if (!handled && !x.empty() && rightSide) {
    if (GetVerbCode(x) == 0) {
      int32_t at = emit(ItemTypes::itConstant, TrimQuotes(x));
      CompiledTemplate[at].NoInput = true;
      rightSide = false;
      handled = true;
    } else {
      rightSide = false;
    }
  }
  if (!handled && !x.empty() && x[0] != '"') {
    int16_t code = GetVerbCode(x);
    if (code != 0) {
      emit(ItemTypes::itVerb, platform::FormatInt(code));
      x.clear();
      handled = true;
    } else {
      CompiledItem* b = beforeInGroup();
      bool afterColumn = b && b->ItemType == ItemTypes::itColumn;
      if (RegisterField(x)) {
        if (afterColumn) entry.Anchored = true;
        emit(ItemTypes::itField, x);
        x.clear();
        handled = true;
      }
    }
  }
  // A bare comma can get here because RegisterField refuses it; it is matched as literal text.
  if (x == "," || (!x.empty() && x[0] == '"')) {
    TrimQuotes(x);
    if (platform::EqualsNoCase(x, "EOL")) {
      emit(ItemTypes::itMatch, "VentrixEOL");
    } else {
      int32_t at = emit(ItemTypes::itMatch, x);
      int32_t sc = 0;
      bool endFlag = BuildMatchArray(x, sc);
      LineTable[lineNumber].Anchored = true;
      auto shared = leadingItems_.find(platform::AsciiLower(x));
      if (shared != leadingItems_.end())
        for (int32_t l : shared->second)
          if (l != lineNumber) LineTable[l].LeadShared = true;
      CompiledTemplate[at].MatchStart = sc;
      CompiledTemplate[at].MatchEnd = static_cast<int32_t>(MatchArray.size()) - 1;
      CompiledTemplate[at].EndFlag = endFlag;
    }
    handled = true;
  }
  if (!handled) Fail(errors::kUnrecognisedItem);
}

bool clsTemplate::CompileTemplate() {
  Compiled = false;
  Variables.assign(1, TemplateVariable{});
  MatchArray.assign(1, MatchElement{});
  DataSet.assign(1, FieldRecord{});
  LineTable.assign(1, LineTableEntry{});
  CompiledTemplate.assign(1, CompiledItem{});
  CompiledLineCount = 0;
  leadingItems_.clear();
  fieldIndex_.clear();
  int32_t ctp = 0;
  bool hasSave = false;
  // Declared outside the try so that the handler can store what was left of the line.
  std::string rest;
  try {
    ParseFormatLine(FormatStr);
    ParseTranslationLine(TranslationString);
    for (size_t index = 1; index < TemplateLines.size(); ++index) {
      rest = TrimLeftSpaces(TemplateLines[index].Text);
      bool example = IsExampleLine(rest);
      bool assignment = SetVariableLine(rest);
      bool declaration = DimStatementLine(rest);
      if (example || assignment || declaration) continue;
      int32_t lineNumber = ++CompiledLineCount;
      if (!EvenNumberQuoteMarks(rest)) Fail(errors::kOddQuotes);
      LineTable.resize(lineNumber + 1);
      LineTable[lineNumber].Level = TemplateLines[index].Indent;
      // ctp is the slot the line's first item will take.
      LineTable[lineNumber].FirstItem = ctp;
      int32_t group = 0;
      bool rightSide = false;
      while (!rest.empty()) {
        std::string groupText = GetNextGroup(rest);
        ++group;
        int32_t groupLoc = 1;
        while (!groupText.empty()) {
          std::string item = GetNextItem(groupText, rightSide);
          CompileItem(std::move(item), lineNumber, static_cast<int32_t>(index), group, groupLoc, ctp,
                      rightSide, hasSave);
        }
      }
    }
    if (!hasSave) Fail(errors::kNoSave);
    ClearDataSet();
    // The index of the last column, not the count: three fields give 2.
    ResultsColumns = static_cast<int16_t>(DataSet.size() - 1);
    Compiled = true;
    return true;
  } catch (const platform::Error& e) {
    ErrorCode = e.Number();
    ErrorLineNumber = CompiledLineCount;
    ErrorLine = rest;
    return false;
  }
}

// The order of the tests matters: a cancel returns its plain text before the "Run Error: " prefix
// can apply. 31000 gives "Run Error: No Source File Found!", 32760 a compile error with line
// number and text, and 35601, which has no text, "Error: 35601".
std::string clsTemplate::ErrorMessage() const {
  if (ErrorCode == 0) return "No Error Message";
  if (ErrorCode == errors::kTemplateCancelled) return TranslatorStrings().Get(errors::kTemplateCancelled);
  const std::string& text = TranslatorStrings().Get(ErrorCode);
  if (text.empty() && ErrorCode >= 31000) return "Error: " + platform::FormatInt(ErrorCode);
  if (ErrorCode == errors::kOddQuotes || ErrorCode > 32000)
    return "Compile Error: " + text + " In Line " + platform::FormatInt(ErrorLineNumber) + ": '" + ErrorLine +
           "'!";
  if (ErrorCode >= 31000) return "Run Error: " + text;
  return platform::StandardErrorDescription(ErrorCode);
}

}  // namespace rowlex
