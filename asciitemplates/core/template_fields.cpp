// A template's fields: the "Format:" and "Translation:" lines, the setters, and the conversion
// of one item by its field's type.
#include <cmath>
#include <limits>

#include "asciitemplates/core/cls_template.h"
#include "asciitemplates/core/rowlex_strings.h"
#include "asciitemplates/core/template_words.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace rowlex {

namespace {

// Field indexes count from 0, so the -1 that FindField returns for a missing field is turned away
// here, and the getters below answer with a blank or zero.
bool InRange(const std::vector<FieldRecord>& fields, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(fields.size());
}

// Returns the record for a name, adding one if there is none, so a name repeated within a line, or
// present in both the format and translation lines, ends up in one record. The search starts at 1
// because slot 0 is the blank record ParseFormatLine puts there. The reference holds only until
// the next call, since adding a record may move the vector's storage.
FieldRecord& DefinitionOf(std::vector<FieldRecord>& definitions, const std::string& name) {
  for (size_t d = 1; d < definitions.size(); ++d)
    if (definitions[d].Name == name) return definitions[d];
  definitions.emplace_back();
  definitions.back().Name = name;
  return definitions.back();
}

}  // namespace

// The comparison is exact, case included. An empty name matches nothing, so the blank record of a
// template without fields is not found by mistake.
int32_t clsTemplate::FindField(const std::string& name) const {
  for (size_t f = 0; f < DataSet.size(); ++f)
    if (DataSet[f].Name == name && !name.empty()) return static_cast<int32_t>(f);
  return -1;
}

std::string clsTemplate::FieldName(int32_t index) const {
  return InRange(DataSet, index) ? DataSet[index].Name : std::string();
}

int16_t clsTemplate::FieldType(int32_t index) const {
  return InRange(DataSet, index) ? DataSet[index].Type : 0;
}

// Text, and a field with no type yet, report their declared size; numbers and Booleans report a
// fixed width whatever the item holds. Types not listed, such as Translate, give 0.
int16_t clsTemplate::FieldLength(int32_t index) const {
  if (!InRange(DataSet, index)) return 0;
  const FieldRecord& f = DataSet[index];
  switch (f.Type) {
    case 0:
    case fieldtype::kText: return f.Size;
    case fieldtype::kInteger: return 2;
    case fieldtype::kLong: return 4;
    case fieldtype::kSingle: return 4;
    case fieldtype::kDouble: return 8;
    case fieldtype::kBoolean: return 2;
    default: return 0;
  }
}

std::string clsTemplate::FieldFormat(int32_t index) const {
  return InRange(DataSet, index) ? PackingName(DataSet[index].Packing) : std::string();
}

std::string clsTemplate::FieldScaleFactor(int32_t index) const {
  return InRange(DataSet, index) ? DataSet[index].Factor : std::string();
}

// Stores the text as it stands: unlike SetFieldScaleFactor it looks up no conversion words, and it
// leaves FormatStr and Changed alone.
void clsTemplate::SetFieldScaleFactorText(int32_t index, const std::string& text) {
  if (InRange(DataSet, index)) DataSet[index].Factor = text;
}

// The range 0 to 3 matches the packing words BuildFormatString indexes by this number; other
// values are ignored.
void clsTemplate::FieldPacking(int32_t index, int16_t packing) {
  if (InRange(DataSet, index) && packing >= 0 && packing <= 3) DataSet[index].Packing = packing;
}

// The truncate flag is written as a "T" after the size, so the format line has to be rebuilt with
// it.
void clsTemplate::FieldTruncate(int32_t index, bool truncate) {
  if (!InRange(DataSet, index)) return;
  DataSet[index].Truncate = truncate;
  BuildFormatString();
}

// Blank means the question does not apply: the field is not Text, or it has no size to cut to.
std::string clsTemplate::FieldTruncateStr(int32_t index) const {
  if (!InRange(DataSet, index)) return {};
  const FieldRecord& f = DataSet[index];
  if (f.Type != fieldtype::kText || f.Size < 1) return {};
  return f.Truncate ? "Yes" : "No";
}

// Changes a field's type and brings the dependent texts into step. The old type is noted first and
// the new one set before the strings are rebuilt, because both builders choose what to write by
// the current Type.
bool clsTemplate::SetFieldType(int32_t index, int16_t code) {
  if (!InRange(DataSet, index) || !IsFieldTypeCode(code)) return false;
  FieldRecord& f = DataSet[index];
  bool wasTranslate = f.Type == fieldtype::kTranslate;
  f.Type = code;
  // A Text entry is written with a size instead of a packing word and factor, so values left from
  // a numeric type are dropped.
  if (code == fieldtype::kText) {
    f.Packing = 0;
    f.Factor.clear();
  }
  // A field that is no longer translated leaves the "Translation:" line, which would otherwise
  // make it Translate again at the next compile.
  if (wasTranslate && code != fieldtype::kTranslate) TranslationString = BuildTranslationString();
  BuildFormatString();
  Changed = true;
  return true;
}

// Accepts 0 to 256, for Text fields only. FixedSize is not touched here; ParseFormatLine derives
// it from the size when the format line is read again.
bool clsTemplate::SetFieldSize(int32_t index, int32_t size) {
  if (!InRange(DataSet, index) || DataSet[index].Type != fieldtype::kText || size < 0 || size > 256)
    return false;
  DataSet[index].Size = static_cast<int16_t>(size);
  BuildFormatString();
  Changed = true;
  return true;
}

bool clsTemplate::SetScale(int32_t index, int16_t packing) {
  if (!InRange(DataSet, index) || packing < 0 || packing > 3) return false;
  DataSet[index].Packing = packing;
  Changed = true;
  BuildFormatString();
  return true;
}

// Sets what a field is scaled or translated by. The result is true only when a Single or Double
// field received a factor; "None" and a translation table are stored too but return false. Any
// index in range marks the template as changed.
bool clsTemplate::SetFieldScaleFactor(int32_t index, const std::string& text) {
  if (!InRange(DataSet, index)) return false;
  FieldRecord& f = DataSet[index];
  bool result = false;
  if (f.Type == fieldtype::kSingle || f.Type == fieldtype::kDouble) {
    // The phrases may stand anywhere in the text and in any case. None of them contains another,
    // so their order does not matter. "Inches to CM" stores 2.54, so 2 becomes the scale for 5.08.
    static const std::pair<const char*, double> kWords[] = {
        {"CM to Inches", 1.0 / 2.54},
        {"Inches to CM", 2.54},
        {"MM to Inches", 1.0 / 25.4},
        {"Inches to MM", 25.4},
    };
    bool named = false;
    for (const auto& [word, factor] : kWords) {
      if (platform::ContainsNoCase(text, word)) {
        f.Factor = platform::FormatDouble(factor);
        f.Packing = 1;
        result = named = true;
        break;
      }
    }
    if (!named) {
      // "None" has to be tested before the number, since it has no leading number and would
      // otherwise leave Packing as it was.
      if (platform::ContainsNoCase(text, "None")) {
        f.Packing = 1;
        f.Factor.clear();
      } else if (platform::LeadingNumber(text) != 0) {
        f.Factor = text;
        result = true;
      } else {
        f.Factor.clear();
      }
    }
    BuildFormatString();
  } else if (f.Type == fieldtype::kTranslate) {
    // For a Translate field Factor holds the raw text of its pairs, which belongs on the
    // translation line rather than the format line.
    f.Factor = text;
    TranslationString = BuildTranslationString();
  }
  Changed = true;
  return result;
}

// Rebuilds the whole format line from DataSet, in a form ParseFormatLine can read back. The
// setters that change something written in it call this afterwards.
void clsTemplate::BuildFormatString() {
  // A single nameless record stands for "no fields", and such a template has no format line at
  // all.
  if (DataSet.size() == 1 && DataSet[0].Name.empty()) {
    FormatStr.clear();
    return;
  }
  std::string s = "Format: ";
  for (const FieldRecord& f : DataSet) {
    // The comma goes in only after a closing parenthesis. The text starts as "Format: ", so the
    // first entry gets none.
    if (!s.empty() && s.back() == ')') s += ',';
    s += f.Name;
    s += '(';
    s += FieldTypeName(f.Type);
    switch (f.Type) {
      case fieldtype::kSingle:
      case fieldtype::kDouble:
        // Packing 0 writes the type alone. Packing 1 with factor 2.54 ends the entry with
        // ",Abs,2.54)", and with no factor with ",Abs,)".
        if (f.Packing >= 1 && f.Packing <= 3) {
          static const char* kWords[] = {"", ",Abs,", ",SL,", ",ST,"};
          s += kWords[f.Packing];
          s += f.Factor;
        }
        s += ')';
        break;
      case fieldtype::kText:
      case fieldtype::kAppendCounter:
        s += ',';
        s += platform::FormatInt(f.Size);
        // A size of 10 gives ",10)" or, when longer items are cut, ",10T)".
        s += f.Truncate ? "T)" : ")";
        break;
      default: s += ')';
    }
  }
  FormatStr = std::move(s);
}

// Writes each named Translate field as its name and pairs between bars, for instance "Translation:
// A|x|, B|y|". With no such field the result is empty, not a bare label.
std::string clsTemplate::BuildTranslationString() const {
  std::string entries;
  for (const FieldRecord& f : DataSet) {
    if (f.Type != fieldtype::kTranslate || f.Name.empty()) continue;
    if (!entries.empty()) entries += ", ";
    entries += f.Name + "|" + f.Factor + "|";
  }
  return entries.empty() ? std::string() : "Translation: " + entries;
}

// Reads a format line into FieldDefinitions, starting over with only the blank record in slot 0.
// It therefore has to run before ParseTranslationLine, whose entries it would wipe out.
void clsTemplate::ParseFormatLine(const std::string& line) {
  FieldDefinitions.assign(1, FieldRecord{});
  std::string text;
  if (platform::ContainsNoCase(line, "Format:")) {
    // The label is cut off by its length, 7 characters here and 12 for "Translation:", so the line
    // is expected to begin with it.
    text = TrimSpaces(line.size() > 7 ? std::string_view(line).substr(7) : std::string_view());
  } else if (platform::ContainsNoCase(line, "Translation:")) {
    text = TrimSpaces(line.size() > 12 ? std::string_view(line).substr(12) : std::string_view());
  } else {
    text = line;
  }
  while (!text.empty()) {
    size_t open = text.find('(');
    std::string name;
    // Without a parenthesis all the remaining text is one name, which ends the loop and becomes a
    // Text field.
    if (open == std::string::npos) {
      name = TrimSpaces(text);
      text.clear();
    } else {
      name = TrimSpaces(std::string_view(text).substr(0, open));
      text.erase(0, open + 1);
    }
    FieldRecord& def = DefinitionOf(FieldDefinitions, name);
    std::string params = GetNextToken(text, ")");
    if (open == std::string::npos) {
      def.Type = fieldtype::kText;
    } else if (params.find(',') == std::string::npos) {
      def.Type = FieldTypeCode(params);
    } else {
      // For "A(Text,10T)" the word is "Text" and the rest "10T": the T is the last character, so
      // Truncate is set, and the remaining "10" gives Size 10 and FixedSize true.
      std::string rest = params;
      std::string word = GetNextToken(rest, ",");
      def.Type = FieldTypeCode(word);
      // Only Text reads a size: an AppendCounter entry's size and "T" read as a packing word and
      // a factor, so the counter field widens to its longest value again at every compile.
      if (def.Type == fieldtype::kText) {
        size_t t = platform::FindNoCase(rest, "T");
        // The T counts only when the first one found is also the last character, so it cannot be
        // taken from the middle of the parameters.
        if (t != std::string::npos && t + 1 == rest.size()) {
          rest.pop_back();
          def.Truncate = true;
        } else {
          def.Truncate = false;
        }
        std::string sizeText = TrimSpaces(GetNextToken(rest, ","));
        // A comma with no size after it, as in "A(Text,)" or "A(Text,T)", is an error that leaves
        // the parse by exception.
        if (sizeText.empty()) platform::Raise(platform::err::kTypeMismatch, "Rowlex");
        def.Size = platform::ToInt16(platform::LeadingNumber(sizeText));
        // Size 0 means no fixed width: ConvertItemValue then widens the field to its longest item
        // instead of cutting or refusing it.
        def.FixedSize = def.Size != 0;
      } else if (def.Type != fieldtype::kTranslate && def.Type != fieldtype::kExternalSingle) {
        // What follows the type is a packing word, then the factor: "Abs,2.54" gives the code for
        // "Abs" and the factor "2.54".
        def.Packing = PackingCode(TrimSpaces(GetNextToken(rest, ",")));
        def.Factor = TrimSpaces(rest);
      }
    }
    // An ExternalSingle field starts every compile absolute with the factor "1", its parameters
    // ignored; the entry written for it has none. The host sets its format after the compile.
    if (def.Type == fieldtype::kExternalSingle) {
      def.Factor = "1";
      def.Packing = 1;
    }
    // Skips the comma between two entries; the trim after it lets trailing spaces end the loop
    // instead of making a nameless field.
    GetNextToken(text, ",");
    text = TrimSpaces(text);
  }
}

// Adds to the definitions ParseFormatLine has left. A field named on both lines becomes Translate,
// whatever type the format line gave it.
void clsTemplate::ParseTranslationLine(const std::string& line) {
  std::string text;
  if (platform::ContainsNoCase(line, "Translation:")) {
    text = TrimSpaces(line.size() > 12 ? std::string_view(line).substr(12) : std::string_view());
  } else {
    text = line;
  }
  // The delimiter is chosen once for the whole line. Bars, which BuildTranslationString writes,
  // win over parentheses, so a table between bars may itself contain parentheses.
  const bool bars = text.find('|') != std::string::npos;
  const char* open = bars ? "|" : "(";
  const char* close = bars ? "|" : ")";
  while (!text.empty()) {
    std::string name = TrimSpaces(GetNextToken(text, open));
    // From the second entry on, the name still carries the comma that separates the entries, as in
    // ", B".
    if (!name.empty() && name[0] == ',') name = TrimSpaces(std::string_view(name).substr(1));
    FieldRecord& def = DefinitionOf(FieldDefinitions, name);
    std::string table = GetNextToken(text, close);
    def.Type = fieldtype::kTranslate;
    // Factor keeps the raw text so that the line can be written again; Table gets the parsed pairs
    // that ConvertItemValue looks items up in.
    def.Factor = TrimSpaces(table);
    ParseTranslationPairs(name, def.Factor, def.Table);
  }
}

// Converts one item by its field's type. False means it was refused, with the reason in
// errorNumber; true also covers an index out of range and an empty item of a type other than Text
// and AppendCounter, both leaving converted empty. The item itself may be altered, and a text
// field may grow.
bool clsTemplate::ConvertItemValue(int32_t index, std::string& item, std::string& converted,
                                   int32_t& errorNumber) {
  converted.clear();
  errorNumber = 0;
  if (!InRange(DataSet, index)) return true;
  FieldRecord& f = DataSet[index];
  // Refusals go through SaveError, so the user can look up the field, item and source line later.
  // The run itself goes on.
  auto fail = [&](int32_t number) {
    errorNumber = number;
    SaveError(f.Name, item, number);
    return false;
  };
  switch (f.Type) {
    case fieldtype::kBoolean: {
      if (item.empty()) return true;
      bool b = false;
      if (!platform::TryParseBool(item, b)) return fail(errors::kDataConversion);
      converted = platform::BoolText(b);
      return true;
    }
    case fieldtype::kInteger:
    case fieldtype::kLong: {
      if (item.empty()) return true;
      double v = 0;
      if (!platform::TryParseDouble(item, v) || !std::isfinite(v)) return fail(errors::kDataConversion);
      // Rounding comes before the range check, and halves go to the even neighbour: 2.5 gives 2
      // and 3.5 gives 4. An Integer item of 32767.4 therefore passes as 32767, while 32767.5
      // becomes 32768 and is refused.
      v = platform::RoundHalfEven(v);
      double low = f.Type == fieldtype::kInteger ? -32768.0 : -2147483648.0;
      double high = f.Type == fieldtype::kInteger ? 32767.0 : 2147483647.0;
      if (v < low || v > high) return fail(errors::kDataConversion);
      converted = platform::FormatInt(static_cast<int64_t>(v));
      return true;
    }
    case fieldtype::kSingle:
    case fieldtype::kExternalSingle: {
      if (item.empty()) return true;
      float v = 0;
      if (!UnpackSingle(item, f.Factor, f.Packing, v)) return fail(errors::kDataConversion);
      converted = platform::FormatSingle(v);
      return true;
    }
    case fieldtype::kDouble: {
      if (item.empty()) return true;
      double v = 0;
      if (!UnpackDouble(item, f.Factor, f.Packing, v)) return fail(errors::kDataConversion);
      converted = platform::FormatDouble(v);
      return true;
    }
    case fieldtype::kText:
    case fieldtype::kAppendCounter: {
      // An empty text item is stored as one space, and the caller's item changes with it.
      if (item.empty()) item = " ";
      // A negative size counts as 0; cast directly it would become a huge width that no item
      // exceeds.
      if (item.size() > static_cast<size_t>(std::max<int16_t>(f.Size, 0))) {
        if (!f.FixedSize) {
          // Without a fixed size the field remembers the longest item: lengths 3, 7 and 5 leave
          // Size at 3, 7 and 7. Only the recorded size is capped at the 16-bit limit; the item
          // stays whole.
          f.Size = static_cast<int16_t>(std::min<size_t>(item.size(), std::numeric_limits<int16_t>::max()));
          converted = item;
        } else if (f.Truncate) {
          // With a fixed size of 5, "ABCDEFG" is stored as "ABCDE" if truncation is on, and
          // refused otherwise.
          converted = item.substr(0, static_cast<size_t>(f.Size));
        } else {
          return fail(errors::kStringTruncation);
        }
      } else {
        converted = item;
      }
      if (f.Type == fieldtype::kAppendCounter) {
        // Tested before counting up, because passing the largest value would be undefined. Setting
        // ErrorCode, rather than calling fail, makes this an error of the run and not of one item.
        if (AppendCount == std::numeric_limits<int32_t>::max()) {
          ErrorCode = platform::err::kOverflow;
          errorNumber = platform::err::kOverflow;
          return false;
        }
        ++AppendCount;
        // The number is added after the width check, so the result can be longer than Size. With
        // AppendCount at 4, "A" becomes "A5".
        converted += platform::FormatInt(AppendCount);
      }
      return true;
    }
    case fieldtype::kTranslate: {
      if (item.empty()) return true;
      std::string translation = TranslateValue(item, f.Table);
      if (translation.empty()) return fail(errors::kDataConversion);
      // Item and translation are stored together, as in "1:Red"; Result shows only the part after
      // the colon.
      converted = item + ":" + translation;
      return true;
    }
    default: return true;
  }
}

// Gives each ExternalSingle field the host's packing and factor, replacing the defaults
// ParseFormatLine sets at a compile. The return value is false in every case and does not tell
// whether a field was found.
bool clsTemplate::SetSingleFieldsFormat(enumPacking packing, const std::string& formatString) {
  for (FieldRecord& f : DataSet) {
    if (f.Type != fieldtype::kExternalSingle) continue;
    f.Packing = static_cast<int16_t>(packing);
    f.Factor = formatString;
  }
  return false;
}

}  // namespace rowlex
