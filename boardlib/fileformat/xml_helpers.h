#pragma once
// The line-based XML dialect of the system's own files: one item per line, no attributes, the
// indent passed unchanged to children. Every model writer and reader goes through these helpers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/fileformat/file_version.h"

namespace platform {
class TextWriter;
}

namespace qsb {

// Writing.
void gsWriteXMLTag(platform::TextWriter& file, std::string_view tag, bool opening, std::string_view indent);
void gsWriteXMLElement(platform::TextWriter& file, std::string_view tag, std::string_view value,
                       std::string_view indent);
void gsWriteXMLElementIfSet(platform::TextWriter& file, std::string_view tag, std::string_view value,
                            std::string_view indent);
void gsWriteXMLSingleIfSet(platform::TextWriter& file, std::string_view tag, float value,
                           std::string_view indent);
void gsWriteXMLBooleanIfTrue(platform::TextWriter& file, std::string_view tag, bool value,
                             std::string_view indent);
void gsWriteVersionXML(platform::TextWriter& file, std::string_view indent);

// Building texts.
std::string gfOpenTag(std::string_view tag);
std::string gfCloseTag(std::string_view tag);
// "0" for zero, else at most 7 significant digits with "." whatever the locale.
std::string gfConvSngToXMLStr(float value);
// The same text appended to `out`.
void gsAppendSngToXMLStr(std::string& out, float value);
// "X" x "Y" y "Z" z.
std::string gfFormatXYZ(float x, float y, float z);
// Escapes & < > " when the escape option is set; "|" always becomes "&pipe;". Without the
// option "<" is escaped and an "&" only where it starts an entity gfDecodeXMLChars takes, so
// every text reads back as it was and no text reads as another field's tag.
std::string gfEncodeXMLChars(std::string_view text);
// A free text inside a "|"-joined value. A text holding "|" (or a run "&pipe;", "&amp;pipe;", ...)
// is written with "&" as "&amp;" and "|" as "&pipe;"; every other text as it stands. The decoder
// takes back only a text holding such a run, so every text reads back as it was, and older files
// (with "&pipe;" for a "|" and "&" unescaped) still read as they did.
std::string gfEncodePipes(std::string_view text);
std::string gfDecodePipes(std::string_view text);
// A free text inside a "|"-joined value of an element whose reader looks for tags anywhere in a
// line: gfEncodePipes, and then every "<" is followed by "&", so no "<Key>" or "</Device>" of the
// text matches a tag. A text without "<" is written as gfEncodePipes writes it, and the decoder
// reads such a text (and an older "<" not followed by "&") as gfDecodePipes does.
std::string gfEncodeJoinedText(std::string_view text);
std::string gfDecodeJoinedText(std::string_view text);
// A free text written beside its tag: "&" as "&amp;" and "<" as "&lt;", so that no text
// holds a tag the readers look for, and an entity spelled out in it reads back as spelled.
// A "|" stays as it is (these lines are not "|"-joined), and a text without "&" or "<" is
// written unchanged, so such texts keep the bytes they always had.
std::string gfEscapeXMLText(std::string_view text);

// Reading. The value is cut by position: the trimmed line is taken to be exactly opening tag,
// value, closing tag. A line too short for both tags raises the invalid-argument error.
std::string gfGetXMLValue(std::string_view line, std::string_view openTag, std::string_view closeTag = {});
std::string gfGetXMLValueAt(std::string_view line, int32_t openTagLength);
std::string gfStripXMLTags(std::string_view line, std::string_view tagName);
bool gfGetXMLString(std::string_view line, std::string_view openTag, std::string& value);
bool gfGetXMLSingle(std::string_view line, std::string_view openTag, float& value);
bool gfGetXMLLong(std::string_view line, std::string_view openTag, int32_t& value);
bool gfGetXMLXY(std::string_view line, std::string_view openTag, float& x, float& y);
void gsParseXYZ(std::string_view text, float& x, float& y, float& z);
// A coordinate pair "x|y" (a further part is ignored). A value without "|" has no second part:
// it raises the subscript error under `source`.
void gsSplitXMLPair(std::string_view value, float& a, float& b, std::string_view source);
// The fields of a value line split at every separator (an empty separator gives the whole text
// as one field); the views point into the text.
std::vector<std::string_view> gfSplitFields(std::string_view text, std::string_view separator);
// Never fails: a text that is not a number reads as 0.
float gfConvXMLStrToSng(std::string_view text);
std::string gfConvDecimalToLocale(std::string_view text);
std::string gfDecodeXMLChars(std::string_view text);
bool gfReadKeyNameTagDesc(std::string_view line, std::string& name, std::string& key, std::string& tag,
                          std::string& desc);

// Versions. Parsing a version also sets the version and list separator of the file being read
// (its read context). A part missing from the text leaves that part of `version` unchanged.
void gsParseXMLVersion(std::string_view text, FileVersion& version);
int32_t gfCompareVersions(int16_t majorA, int16_t minorA, int16_t revisionA, int16_t majorB, int16_t minorB,
                          int16_t revisionB);

}  // namespace qsb
