#pragma once
// The small routines every ODB++ loader shares: the line splitter, number tests and readings,
// position and place texts, orientation codes, units and layer types, and the record errors that
// end the file being read.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "boardlib/enums/layers.h"

namespace qdr::odb {

// Symbol or attribute names by the number the file gives them (kept by key, never sized by it).
using NameTable = std::map<int32_t, std::string>;

// A malformed record: skipped with an error entry naming file, line and text (`OdbFile::SkipRecord`).
class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits a line at blanks; a double-quoted run (and, with apostrophes, an apostrophe-quoted one)
// is one field. A lone double quote counts as a blank. Fields in `fields`; their count.
int32_t pfGetSpaceDelimitedParams(const std::string& line, std::vector<std::string>& fields,
                                  bool apostrophes);

bool pfIsSng(const std::string& text);
// A 16-bit whole number after rounding ("1.5" passes; "", 40000 fail).
bool pfIsInt(const std::string& text);

// "(X,Y)" with "," inside the numbers turned to ".", then "," and the rotation rounded to 4
// decimals unless it is 0 or 360.
std::string pfBuildPositionString(const std::string& x, const std::string& y, const std::string& rotation);
// The position text, then ",0" when no rotation was written and a mirror word follows, then
// "," and the mirror word.
std::string pfDRBuildPlaceString(const std::string& x, const std::string& y, const std::string& rotation,
                                 const std::string& mirror);

// Rotation and mirror texts of a pad orientation code 0 .. 7; a code that is no number gives "0".
void psGetPadRotMirror(const std::string& code, std::string& rotation, std::string& mirror);
// An ODB++ clockwise angle as the model's counter-clockwise one, rounded to 3 decimals.
std::string pfGetCCWRot(float angle);

qsb::qviLayerTypes pfGetLayerType(const std::string& type);
// Inches per unit of a units word: "MM" millimetres, "UM" micrometres, "MILS" thousandths,
// anything else inches.
double UnitWordFactor(const std::string& word);
// Sets the file's unit from the word.
void psSetUnits(const std::string& word);
// The units word of a "U word" or "UNITS=word" record; false for any other record.
bool UnitsRecord(const std::vector<std::string>& fields, std::string& word);

// ---- Reading fields (throw RecordError) ----
const std::string& Field(const std::vector<std::string>& fields, size_t index);
// A whole-number field (rounded); "Not A Number" otherwise.
int32_t IndexField(const std::string& text);
// The number of a symbol or attribute table entry: the field with every `mark` ("$", "@") removed.
int32_t TableNumber(const std::string& field, char mark);
// The whole number after the field's (a net or pin number counted from 0 made one counted from 1);
// "Not A Number" when that is beyond 32 bits.
int32_t IndexAfter(const std::string& text);
// The field's leading number, "," read as "."; 0 when it has none.
double NumberField(const std::string& text);
// A number of the file kept as a single; "Not A Number" beyond the single range.
float SingleField(double value);
// The text before the first ";", trimmed.
std::string BeforeSemicolon(const std::string& text);
// A number as the model reads it.
std::string NumberText(double value);
// A length of the file in inches, as text.
std::string InchText(const std::string& field);
// "(X,Y)" of two file fields, in inches.
std::string InchPosition(const std::string& x, const std::string& y);
// A length of the file in inches as the number of InchText's text (the model reads it as a
// float); false, and the text to be used, for a length that text would not carry exactly.
bool InchNumber(const std::string& field, double& value);

// The attribute part of a record (between its first and second ";") names an attribute whose
// name in the table is `name`; the value text of that attribute in `value` when asked.
bool pfFindAttribute(const std::string& record, const std::string& name, const NameTable& table,
                     std::string* value = nullptr);

// The name of a number; "" when the table has none.
std::string NameOf(const NameTable& table, int32_t number);

// "CLKW" for a "Y" flag, else "CCLKW".
std::string ArcDirection(const std::string& flag);

}  // namespace qdr::odb
