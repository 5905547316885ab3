#include "boardlib/fileformat/xml_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/read_context.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/plain_decimal.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  std::string out;
  size_t start = 0, pos;
  while ((pos = text.find(from, start)) != std::string::npos) {
    out.append(text, start, pos - start);
    out.append(to);
    start = pos + from.size();
  }
  if (start == 0) return;
  out.append(text, start, std::string::npos);
  text.swap(out);
}

[[noreturn]] void RaiseTooShort() { platform::Raise(platform::err::kInvalidArgument, "QuorvexSB"); }

// Copies `text` to `out`; the end of the copy.
char* Put(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// The room on the stack for the line of an element: most lines are far shorter.
constexpr size_t kShortLine = 256;

}  // namespace

void gsWriteXMLTag(platform::TextWriter& file, std::string_view tag, bool opening, std::string_view indent) {
  if (indent.size() + tag.size() + 5 <= kShortLine) {
    // Built on the stack and handed over with its line end in one piece.
    char buffer[kShortLine];
    char* p = Put(buffer, indent);
    p = Put(p, opening ? "<" : "</");
    p = Put(Put(p, tag), ">\r\n");
    file.Write(std::string_view(buffer, static_cast<size_t>(p - buffer)));
    return;
  }
  std::string& line = file.LineBuffer();  // handed over with its line end in one piece
  line += indent;
  line += opening ? "<" : "</";
  line += tag;
  line += ">\r\n";
  file.Write(line);
}

void gsWriteXMLElement(platform::TextWriter& file, std::string_view tag, std::string_view value,
                       std::string_view indent) {
  if (indent.size() + 2 * tag.size() + value.size() + 7 <= kShortLine) {
    // Built on the stack and handed over with its line end in one piece.
    char buffer[kShortLine];
    char* p = Put(buffer, indent);
    *p++ = '<';
    p = Put(p, tag);
    *p++ = '>';
    p = Put(Put(p, value), "</");
    p = Put(Put(p, tag), ">\r\n");
    file.Write(std::string_view(buffer, static_cast<size_t>(p - buffer)));
    return;
  }
  std::string& line = file.LineBuffer();  // handed over with its line end in one piece
  line += indent;
  line += '<';
  line += tag;
  line += '>';
  line += value;
  line += "</";
  line += tag;
  line += ">\r\n";
  file.Write(line);
}

void gsWriteXMLElementIfSet(platform::TextWriter& file, std::string_view tag, std::string_view value,
                            std::string_view indent) {
  if (!value.empty()) gsWriteXMLElement(file, tag, value, indent);
}

void gsWriteXMLSingleIfSet(platform::TextWriter& file, std::string_view tag, float value,
                           std::string_view indent) {
  if (value != 0.0f) gsWriteXMLElement(file, tag, gfConvSngToXMLStr(value), indent);
}

void gsWriteXMLBooleanIfTrue(platform::TextWriter& file, std::string_view tag, bool value,
                             std::string_view indent) {
  if (value) gsWriteXMLElement(file, tag, "True", indent);
}

void gsWriteVersionXML(platform::TextWriter& file, std::string_view indent) {
  gsWriteXMLElement(file, "QuorvexVersion", fileversion::kCurrent.Text(), indent);
}

std::string gfOpenTag(std::string_view tag) { return "<" + std::string(tag) + ">"; }
std::string gfCloseTag(std::string_view tag) { return "</" + std::string(tag) + ">"; }

std::string gfConvSngToXMLStr(float value) {
  if (value == 0.0f) return "0";
  // The general text is produced locale-independently, so it always carries ".".
  return platform::FormatSingle(value);
}

void gsAppendSngToXMLStr(std::string& out, float value) {
  if (value == 0.0f) {
    out += '0';
    return;
  }
  platform::AppendSingle(out, value);
}

std::string gfFormatXYZ(float x, float y, float z) {
  return "X" + gfConvSngToXMLStr(x) + "Y" + gfConvSngToXMLStr(y) + "Z" + gfConvSngToXMLStr(z);
}

namespace {

// The entities gfDecodeXMLChars takes back, each with its character.
constexpr struct {
  std::string_view entity;
  char ch;
} kXmlEntities[] = {{"&amp;", '&'}, {"&gt;", '>'}, {"&lt;", '<'}, {"&quot;", '"'}, {"&pipe;", '|'}};

// Whether text[at] is the "&" of an entity the decoder takes.
bool StartsXmlEntity(std::string_view text, size_t at) {
  for (const auto& e : kXmlEntities)
    if (text.compare(at, e.entity.size(), e.entity) == 0) return true;
  return false;
}

constexpr std::string_view kPipeEntity = "&pipe;";
constexpr std::string_view kAmpEntity = "&amp;";

// Whether the text holds "&pipe;" after any number of "amp;" ("&pipe;", "&amp;pipe;", ...).
bool HoldsPipeEntity(std::string_view text) {
  for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
    size_t next = at + 1;
    while (text.compare(next, 4, "amp;") == 0) next += 4;
    if (text.compare(next, 5, "pipe;") == 0) return true;
  }
  return false;
}

}  // namespace

std::string gfEncodeXMLChars(std::string_view text) {
  std::string out(text);
  if (State().escapeXmlChars) {
    ReplaceAll(out, "&", "&amp;");
    ReplaceAll(out, "<", "&lt;");
    ReplaceAll(out, ">", "&gt;");
    ReplaceAll(out, "\"", "&quot;");
  } else if (out.find_first_of("&<") != std::string::npos) {
    // Without the option only an "&" that starts an entity the decoder takes is escaped, so
    // such a text reads back as it was. A "<" is escaped too: the readers find tags anywhere in
    // a line, so a text holding "<Key>" would otherwise be read as that field. Every other text
    // is written as it stands.
    std::string escaped;
    escaped.reserve(out.size() + 8);
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '&' && StartsXmlEntity(out, i))
        escaped += kAmpEntity;
      else if (out[i] == '<')
        escaped += "&lt;";
      else
        escaped += out[i];
    }
    out.swap(escaped);
  }
  ReplaceAll(out, "|", "&pipe;");
  return out;
}

std::string gfEncodePipes(std::string_view text) {
  if (text.find('|') == std::string_view::npos && !HoldsPipeEntity(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '|')
      out += kPipeEntity;
    else if (c == '&')
      out += kAmpEntity;
    else
      out += c;
  }
  return out;
}

std::string gfDecodePipes(std::string_view text) {
  if (!HoldsPipeEntity(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    if (text.compare(at, kPipeEntity.size(), kPipeEntity) == 0) {
      out += '|';
      at += kPipeEntity.size();
    } else if (text.compare(at, kAmpEntity.size(), kAmpEntity) == 0) {
      out += '&';
      at += kAmpEntity.size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

std::string gfEncodeJoinedText(std::string_view text) {
  std::string out = gfEncodePipes(text);
  if (out.find('<') == std::string::npos) return out;
  std::string defused;
  defused.reserve(out.size() + 4);
  for (char c : out) {
    defused += c;
    if (c == '<') defused += '&';
  }
  return defused;
}

std::string gfEscapeXMLText(std::string_view text) {
  if (text.find_first_of("&<") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

std::string gfDecodeJoinedText(std::string_view text) {
  if (text.find('<') == std::string_view::npos) return gfDecodePipes(text);
  std::string piped;
  piped.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    piped += text[at];
    if (text[at] == '<' && at + 1 < text.size() && text[at + 1] == '&') ++at;  // the "&" the writer added
  }
  return gfDecodePipes(piped);
}

std::string gfGetXMLValueAt(std::string_view line, int32_t openTagLength) {
  const int64_t n = openTagLength;
  const int64_t length = static_cast<int64_t>(line.size()) - 2 * n - 1;
  if (n < 0 || length < 0) RaiseTooShort();
  return std::string(line.substr(static_cast<size_t>(n), static_cast<size_t>(length)));
}

std::string gfGetXMLValue(std::string_view line, std::string_view openTag, std::string_view /*closeTag*/) {
  return gfGetXMLValueAt(line, static_cast<int32_t>(openTag.size()));
}

std::string gfStripXMLTags(std::string_view line, std::string_view tagName) {
  std::string text(platform::TrimBlanks(line));
  const size_t n = tagName.size();
  if (platform::ContainsNoCase(text, gfCloseTag(tagName))) {
    if (text.size() < n + 3) RaiseTooShort();
    text.resize(text.size() - (n + 3));
  }
  if (platform::ContainsNoCase(text, gfOpenTag(tagName))) {
    if (text.size() < n + 2) RaiseTooShort();
    text.erase(0, n + 2);
  }
  return text;
}

bool gfGetXMLString(std::string_view line, std::string_view openTag, std::string& value) {
  if (!platform::ContainsNoCase(line, openTag)) return false;
  value = gfGetXMLValueAt(line, static_cast<int32_t>(openTag.size()));
  return true;
}

bool gfGetXMLSingle(std::string_view line, std::string_view openTag, float& value) {
  if (!platform::ContainsNoCase(line, openTag)) return false;
  value = gfConvXMLStrToSng(gfGetXMLValueAt(line, static_cast<int32_t>(openTag.size())));
  return true;
}

bool gfGetXMLLong(std::string_view line, std::string_view openTag, int32_t& value) {
  if (!platform::ContainsNoCase(line, openTag)) return false;
  try {
    int32_t converted = 0;
    if (!platform::TryParseInt32(gfGetXMLValueAt(line, static_cast<int32_t>(openTag.size())), converted))
      return false;
    value = converted;
    return true;
  } catch (const platform::Error&) {
    return false;
  }
}

bool gfGetXMLXY(std::string_view line, std::string_view openTag, float& x, float& y) {
  if (!platform::ContainsNoCase(line, openTag)) return false;
  try {
    std::string value = gfGetXMLValueAt(line, static_cast<int32_t>(openTag.size()));
    size_t bar = value.find('|');
    x = gfConvXMLStrToSng(std::string_view(value).substr(0, bar));
    if (bar == std::string::npos) return false;
    std::string_view rest = std::string_view(value).substr(bar + 1);
    y = gfConvXMLStrToSng(rest.substr(0, rest.find('|')));
    return true;
  } catch (const platform::Error&) {
    return false;
  }
}

void gsSplitXMLPair(std::string_view value, float& a, float& b, std::string_view source) {
  const size_t bar = value.find('|');
  if (bar == std::string_view::npos) platform::Raise(platform::err::kSubscriptOutOfRange, std::string(source));
  a = gfConvXMLStrToSng(value.substr(0, bar));
  const std::string_view rest = value.substr(bar + 1);
  b = gfConvXMLStrToSng(rest.substr(0, rest.find('|')));
}

void gsParseXYZ(std::string_view text, float& x, float& y, float& z) {
  if (!text.empty() && (text[0] == 'X' || text[0] == 'x')) text.remove_prefix(1);
  auto take = [&text](char stop) {
    size_t pos = text.find(stop);
    std::string_view part = text.substr(0, pos);
    text = pos == std::string_view::npos ? std::string_view{} : text.substr(pos + 1);
    return gfConvXMLStrToSng(part);
  };
  x = take('Y');
  y = take('Z');
  z = gfConvXMLStrToSng(text);
}

std::string gfConvDecimalToLocale(std::string_view text) {
  std::string out(text);
  if (State().pointLocale) {
    for (char& c : out)
      if (c == ',') c = '.';
  } else {
    for (char& c : out)
      if (c == '.') c = ',';
  }
  return out;
}

float gfConvXMLStrToSng(std::string_view text) {
  // The usual text ("-6.12189") is read in one pass; any other by the general conversion.
  float plain = 0.0f;
  if (platform::ParsePlainSingle(text, plain)) return plain;
  // Files carry "." but older ones may carry ",": either reads as the decimal separator, in
  // every locale (reading here is locale-independent). Only a text with a "," is copied.
  std::string local;
  if (std::find(text.begin(), text.end(), ',') != text.end()) {
    local.assign(text);
    for (char& c : local)
      if (c == ',') c = '.';
    text = local;
  }
  float value = 0.0f;
  return platform::TryParseSingle(text, value) ? value : 0.0f;
}

std::string gfDecodeXMLChars(std::string_view text) {
  // One left-to-right pass, so that an escaped "&amp;lt;" comes back as "&lt;" and every text
  // round-trips through gfEncodeXMLChars.
  if (text.find('&') == std::string_view::npos) return std::string(text);  // most texts: none
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      bool replaced = false;
      for (const auto& e : kXmlEntities) {
        if (text.compare(i, e.entity.size(), e.entity) == 0) {
          out += e.ch;
          i += e.entity.size();
          replaced = true;
          break;
        }
      }
      if (replaced) continue;
    }
    out += text[i++];
  }
  return out;
}

namespace {

// gfDecodeXMLChars(gfGetXMLValueAt(line, openTagLength)) into `field`, which a line too short
// leaves as it was; a value without an entity (most are) is copied straight into the field.
void DecodeValueInto(std::string& field, std::string_view line, size_t openTagLength) {
  if (line.size() < 2 * openTagLength + 1) RaiseTooShort();
  const std::string_view value = line.substr(openTagLength, line.size() - 2 * openTagLength - 1);
  if (value.find('&') == std::string_view::npos)
    field.assign(value);
  else
    field = gfDecodeXMLChars(value);
}

}  // namespace

bool gfReadKeyNameTagDesc(std::string_view line, std::string& name, std::string& key, std::string& tag,
                          std::string& desc) {
  if (line.find("<Name>") != std::string_view::npos) {
    DecodeValueInto(name, line, 6);
  } else if (line.find("<Key>") != std::string_view::npos) {
    DecodeValueInto(key, line, 5);
  } else if (line.find("<Tag>") != std::string_view::npos) {
    DecodeValueInto(tag, line, 5);
  } else if (line.find("<Desc>") != std::string_view::npos) {
    DecodeValueInto(desc, line, 6);
  } else {
    return false;
  }
  return true;
}

void gsParseXMLVersion(std::string_view text, FileVersion& version) {
  int16_t* outs[3] = {&version.major, &version.minor, &version.revision};
  std::string_view rest = text;
  for (int part = 0; part < 3 && !text.empty(); ++part) {
    size_t dot = part < 2 ? rest.find('.') : std::string_view::npos;
    std::string_view piece = rest.substr(0, dot);
    double number = platform::LeadingNumber(piece);
    double rounded = platform::RoundHalfEven(number);
    if (rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max())
      *outs[part] = static_cast<int16_t>(rounded);
    if (dot == std::string_view::npos) break;  // no further part: the rest stay unchanged
    rest = rest.substr(dot + 1);
  }
  CurrentReadContext().SetVersion(version);
}

int32_t gfCompareVersions(int16_t majorA, int16_t minorA, int16_t revisionA, int16_t majorB, int16_t minorB,
                          int16_t revisionB) {
  const auto order = FileVersion{majorA, minorA, revisionA} <=> FileVersion{majorB, minorB, revisionB};
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::vector<std::string_view> gfSplitFields(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  // Counted first, so that the fields take one allocation instead of one per doubling.
  size_t count = 1;
  if (!separator.empty())
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, at + separator.size()))
      ++count;
  parts.reserve(count);
  size_t start = 0;
  for (;;) {
    const size_t pos = separator.empty() ? std::string_view::npos : text.find(separator, start);
    if (pos == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, pos - start));
    start = pos + separator.size();
  }
}

}  // namespace qsb
