#include "boardlib/geometry/shape_tables.h"
#include "boardlib/fileformat/xml_element_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/plain_fields.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/record_block.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/fileformat/xml_line_tags.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/plain_decimal.h"
#include "platform/core/single_text_cache.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

namespace {

using platform::FormatInt;

// The fields of one line, split at the list separator of the file being read; the views point
// into the line. Lines hold a handful of fields, kept in place (no allocation per line).
class Fields {
 public:
  explicit Fields(std::string_view text) : Fields(text, CurrentReadContext().ListSeparator()) {}
  // With the separator looked up once by a caller that splits many lines.
  Fields(std::string_view text, std::string_view sep) {
    if (sep.empty()) {
      Push(text);
      return;
    }
    if (sep.size() == 1) {
      // The usual one-character separator: sixteen characters compared at a time where the
      // processor has the vector compare every x86-64 one has, the rest one by one.
      const char c = sep[0];
      const char* data = text.data();
      size_t start = 0, i = 0;
#if defined(__SSE2__)
      const __m128i separators = _mm_set1_epi8(c);
      for (; i + 16 <= text.size(); i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        for (unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, separators)));
             hits != 0; hits &= hits - 1) {
          const size_t at = i + static_cast<size_t>(__builtin_ctz(hits));
          Push(text.substr(start, at - start));
          start = at + 1;
        }
      }
#endif
      for (; i < text.size(); ++i) {
        if (data[i] != c) continue;
        Push(text.substr(start, i - start));
        start = i + 1;
      }
      Push(text.substr(start));
      return;
    }
    size_t start = 0;
    for (;;) {
      const size_t pos = text.find(sep, start);
      if (pos == std::string_view::npos) {
        Push(text.substr(start));
        return;
      }
      Push(text.substr(start, pos - start));
      start = pos + sep.size();
    }
  }
  size_t size() const { return count_; }
  std::string_view operator[](size_t i) const {
    return i < kInPlace ? std::string_view(inPlace_[i].data, inPlace_[i].size) : more_[i - kInPlace];
  }

 private:
  static constexpr size_t kInPlace = 16;
  // A plain pair, so that the room for the fields is not cleared for every line.
  struct View {
    const char* data;
    size_t size;
  };
  [[gnu::always_inline]] void Push(std::string_view field) {
    if (count_ < kInPlace)
      inPlace_[count_] = View{field.data(), field.size()};
    else
      more_.push_back(field);
    ++count_;
  }
  View inPlace_[kInPlace];
  std::vector<std::string_view> more_;
  size_t count_ = 0;
};

Fields SplitFields(std::string_view text) { return Fields(text); }

std::string_view Field(const Fields& parts, size_t index) {
  if (index >= parts.size()) platform::Raise(platform::err::kSubscriptOutOfRange, "QuorvexSB");
  return parts[index];
}

// The text between `head` leading and `tail` trailing characters; invalid argument when the line
// is too short for both.
std::string_view Inner(std::string_view line, size_t head, size_t tail) {
  if (line.size() < head + tail) platform::Raise(platform::err::kInvalidArgument, "QuorvexSB");
  return line.substr(head, line.size() - head - tail);
}

// Reads the next line into `line` without its surrounding blanks; reading past the end raises
// "Input past end of file" and leaves `line` as it was.
void NextTrimmedLine(platform::TextReader& file, std::string& line) {
  if (!ReadTrimmedLine(file, line)) RaiseInputPastEnd();
}

// The plain forms read here, any other text by the general conversions (the same values).
int16_t ToWord(std::string_view text) {
  PlainFields plain(text, '|');
  int16_t value = 0;
  if (plain.Int16(value) && plain.AtEnd()) return value;  // a "|" in the text is no end: not plain
  return platform::TextToInt16(text);
}
float ToSingle(std::string_view text) {
  float value = 0.0f;
  if (platform::ParsePlainSingle(text, value)) return value;
  return gfConvXMLStrToSng(text);
}
// The locale-independent leading number of a text, rounded to a whole number.
// A text of at most nine digits (with an optional "-") is read directly: it is its own leading
// number, a whole one.
int32_t ByValueLong(std::string_view text) {
  const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() > first && text.size() - first <= 9) {
    int32_t value = 0;
    size_t i = first;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    if (i == text.size()) return first ? -value : value;
  }
  return platform::ToInt32(platform::LeadingNumber(text));
}

// Error 1008 carrying the line that failed (the last one read), as the owners' readers report it.
[[noreturn]] void RaiseParseError(const platform::TextReader& file, const std::string& line) {
  platform::Error error(loaderr::kErrorParsingXml, "QuorvexSB",
                        LibraryStrings().Get(loaderr::kErrorParsingXml) + ", , Line: " + line);
  error.SetLineIfUnknown(file.LineNumber(), line);
  throw error;
}

// Builds one line's "|"-separated fields in a buffer reused from line to line.
class FieldText {
 public:
  // `manyNumbers`: the lines to come hold enough numbers that the texts of the recent ones are
  // worth keeping (tables repeat their sizes).
  explicit FieldText(bool manyNumbers = false) {
    if (manyNumbers) texts_.emplace();
  }
  FieldText& Int(int64_t v) {
    Separate();
    char digits[24];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);  // AppendInt's text
    return *this;
  }
  // gsAppendSngToXMLStr's text.
  FieldText& Sng(float v) {
    Separate();
    if (v == 0.0f)
      text_ += '0';
    else if (texts_)
      texts_->Append(text_, v);
    else
      platform::AppendSingle(text_, v);
    return *this;
  }
  FieldText& Text(std::string_view v) {
    Separate();
    text_ += v;
    return *this;
  }
  FieldText& TextIfSet(std::string_view v) { return v.empty() ? *this : Text(v); }
  // The fields so far; the next field starts a new line.
  std::string_view Done() {
    first_ = true;
    return text_;
  }

 private:
  void Separate() {
    if (first_) {
      text_.clear();
      first_ = false;
    } else {
      text_ += '|';
    }
  }
  std::string text_;
  bool first_ = true;
  std::optional<platform::SingleTextCache> texts_;
};

std::string Sng(float v) { return gfConvSngToXMLStr(v); }

// Room for the entries of one block, kept between blocks (and files) so that a table is
// allocated once at its final size instead of regrowing, and moving every entry, as it fills.
template <typename Entry>
std::vector<Entry>& SpareEntries() {
  thread_local std::vector<Entry> spare;
  return spare;
}

// Shared loop of the three primitive readers. `fill` fills entry `count` from the split fields.
// Entries are gathered apart and put into the table when the block ends, is cancelled or fails;
// the table then holds what filling it in place would have left: slot 0 as it was, entry 1
// filled over its previous content, entries 2 .. count filled over defaults.
template <typename Entry, typename Fill>
void ReadPrimitives(platform::TextReader& file, std::vector<Entry>& table, std::string_view endTag, Fill fill,
                    bool raiseOnFailure) {
  std::vector<Entry> read;
  read.swap(SpareEntries<Entry>());  // a nested read (from an event handler) gets room of its own
  read.clear();
  auto commit = [&] {
    if (!read.empty()) {
      table.resize(1);
      table.reserve(read.size() + 1);
      for (Entry& e : read) table.push_back(std::move(e));
    }
    read.clear();
    if (read.capacity() <= (1u << 20)) read.swap(SpareEntries<Entry>());
  };
  std::string line;
  int32_t passes = 0;
  try {
    for (;;) {
      NextTrimmedLine(file, line);
      const XmlLineTags tags(line);
      if (tags.Has("<PRIM>")) {
        std::string_view inner = Inner(line, 6, 7);
        if (read.empty() && table.size() >= 2)
          read.push_back(std::move(table[1]));
        else
          read.emplace_back();
        fill(read.back(), SplitFields(inner));
      }
      if (++passes % 11 == 0 && CancelRequestedAfterEvents()) {
        commit();
        return;
      }
      if (tags.Has(endTag)) break;
    }
  } catch (const platform::Error& e) {
    commit();
    if (raiseOnFailure) RaiseParseError(file, line);
    return;
  }
  commit();
}

}  // namespace

void gsWriteShapeTablesXML(platform::TextWriter& file, std::string_view indent,
                           const std::vector<Primitive1Entry>& primitives1,
                           const std::vector<Primitive2Entry>& primitives2,
                           const std::vector<Primitive3Entry>& primitives3,
                           const std::vector<PolyDefEntry>& polyDefs,
                           const std::vector<BarrelDefinition>& barrels, const std::vector<int32_t>& colors,
                           const std::vector<ComplexPrimitiveEntry>& complexPrimitives) {
  FieldText f(primitives1.size() + primitives2.size() + primitives3.size() > 1024);
  if (primitives1.size() > 1) {
    gsWriteXMLTag(file, "Primitives1", true, indent);
    for (size_t i = 1; i < primitives1.size(); ++i) {
      const auto& p = primitives1[i];
      f.Int(p.Kind).Sng(p.D1).Sng(p.D2).Sng(p.D3);
      if (p.HoleX > 0)
        f.Text(p.Name).Sng(p.HoleX).Sng(p.HoleY);
      else
        f.TextIfSet(p.Name);
      gsWriteXMLElement(file, "Prim", f.Done(), indent);
    }
    gsWriteXMLTag(file, "Primitives1", false, indent);
  }
  if (primitives2.size() > 1) {
    gsWriteXMLTag(file, "Primitives2", true, indent);
    for (size_t i = 1; i < primitives2.size(); ++i) {
      const auto& p = primitives2[i];
      f.Int(p.Kind).Sng(p.D1).Sng(p.D2).Sng(p.D3).Sng(p.D4).Int(p.I1).Int(p.I2).Int(p.I3).Sng(p.D5).TextIfSet(
          p.Name);
      gsWriteXMLElement(file, "Prim", f.Done(), indent);
    }
    gsWriteXMLTag(file, "Primitives2", false, indent);
  }
  if (primitives3.size() > 1) {
    gsWriteXMLTag(file, "Primitives3", true, indent);
    for (size_t i = 1; i < primitives3.size(); ++i) {
      const auto& p = primitives3[i];
      f.Int(p.Kind).Sng(p.D1).Sng(p.D2).Sng(p.D3).Sng(p.D4).Sng(p.D5).Sng(p.D6);
      f.Int(p.I1).Int(p.I2).Int(p.I3).Int(p.I4).Int(p.L1).Text(p.Name).Sng(p.D7);
      gsWriteXMLElement(file, "Prim", f.Done(), indent);
    }
    gsWriteXMLTag(file, "Primitives3", false, indent);
  }
  if (polyDefs.size() > 1) {
    gsWriteXMLTag(file, "PolyDefs", true, indent);
    for (size_t i = 1; i < polyDefs.size(); ++i) {
      const auto& d = polyDefs[i];
      gsWriteXMLTag(file, "PolyDef", true, indent);
      gsWriteXMLElementIfSet(file, "Name", d.Name, indent);
      gsWriteXMLElement(file, "Type", d.IsPolyLine ? "PolyLine" : "PolyGon", indent);
      gsWriteXMLElement(file, "Width", Sng(d.Width), indent);
      gsWriteXMLElement(file, "Height", Sng(d.Height), indent);
      if (d.HoleX > 0) gsWriteXMLElement(file, "Hole", f.Sng(d.HoleX).Sng(d.HoleY).Done(), indent);
      for (const auto& e : d.Elements) {
        f.Int(static_cast<int32_t>(e.VertexType)).Sng(e.EndX).Sng(e.EndY).Sng(e.CenterX).Sng(e.CenterY);
        f.Sng(e.Focus2X).Sng(e.Focus2Y).Int(static_cast<int32_t>(e.Dir));
        gsWriteXMLElement(file, "Element", f.Done(), indent);
      }
      gsWriteXMLTag(file, "PolyDef", false, indent);
    }
    gsWriteXMLTag(file, "PolyDefs", false, indent);
  }
  if (barrels.size() > 1) {
    gsWriteXMLTag(file, "Barrels", true, indent);
    for (size_t i = 1; i < barrels.size(); ++i) {
      const auto& d = barrels[i];
      gsWriteXMLTag(file, "BarrelDef", true, indent);
      gsWriteXMLElement(file, "FillMaterial", d.FillMaterial, indent);
      for (const auto& b : d.Barrels) {
        gsWriteXMLTag(file, "Barrel", true, indent);
        gsWriteXMLElement(file, "Material", b.Material, indent);
        gsWriteXMLElement(file, "MaxThickness", Sng(b.MaxThickness), indent);
        gsWriteXMLElement(file, "MinThickness", Sng(b.MinThickness), indent);
        gsWriteXMLElement(file, "Type", FormatInt(b.Type), indent);
        gsWriteXMLTag(file, "Barrel", false, indent);
      }
      gsWriteXMLTag(file, "BarrelDef", false, indent);
    }
    gsWriteXMLTag(file, "Barrels", false, indent);
  }
  if (colors.size() > 1) {
    gsWriteXMLTag(file, "Colors", true, indent);
    for (size_t i = 1; i < colors.size(); ++i)
      gsWriteXMLElement(file, "Color", f.Int(colors[i]).Done(), indent);
    gsWriteXMLTag(file, "Colors", false, indent);
  }
  if (complexPrimitives.size() > 1) {
    gsWriteXMLTag(file, "ComplexPrimitives", true, indent);
    for (size_t i = 1; i < complexPrimitives.size(); ++i) {
      const auto& c = complexPrimitives[i];
      gsWriteXMLTag(file, "ComplexPrimitive", true, indent);
      gsWriteXMLElement(file, "Name", c.Name, indent);
      for (size_t k = 1; k < c.Parts.size(); ++k) {
        const auto& p = c.Parts[k];
        f.Int(p.ShapeCode).Text(platform::BoolText(p.Clear)).Sng(p.X).Sng(p.Y);
        gsWriteXMLElement(file, "Prim", f.Done(), indent);
      }
      gsWriteXMLTag(file, "ComplexPrimitive", false, indent);
    }
    gsWriteXMLTag(file, "ComplexPrimitives", false, indent);
  }
}

void gsWriteShapeTablesXML(platform::TextWriter& file, std::string_view indent, const ShapeTables& t) {
  gsWriteShapeTablesXML(file, indent, t.Primitives1, t.Primitives2, t.Primitives3, t.PolyDefs, t.Barrels,
                        t.Colors, t.ComplexPrimitives);
}

void gsReadPrimitives1XML(platform::TextReader& file, std::vector<Primitive1Entry>& table) {
  ReadPrimitives(
      file, table, "</PRIMITIVES1>",
      [](Primitive1Entry& e, const Fields& p) {
        e.Kind = ToWord(Field(p, 0));
        e.D1 = ToSingle(Field(p, 1));
        e.D2 = ToSingle(Field(p, 2));
        if (p.size() > 3) e.D3 = ToSingle(p[3]);
        if (p.size() > 4) e.Name.assign(p[4]);
        // The hole of an aperture, after the name; a hole that is no size is none.
        e.HoleX = e.HoleY = 0;
        if (p.size() > 6) {
          const float x = ToSingle(p[5]), y = ToSingle(p[6]);
          if (x > 0 && std::isfinite(x)) {
            e.HoleX = x;
            e.HoleY = y > 0 && std::isfinite(y) ? y : 0;
          }
        }
      },
      true);
}

void gsReadPrimitives2XML(platform::TextReader& file, std::vector<Primitive2Entry>& table) {
  ReadPrimitives(
      file, table, "</PRIMITIVES2>",
      [](Primitive2Entry& e, const Fields& p) {
        e.Kind = ToWord(Field(p, 0));
        e.D1 = ToSingle(Field(p, 1));
        e.D2 = ToSingle(Field(p, 2));
        e.D3 = ToSingle(Field(p, 3));
        e.D4 = ToSingle(Field(p, 4));
        e.I1 = ToWord(Field(p, 5));
        e.I2 = ToWord(Field(p, 6));
        e.I3 = ToWord(Field(p, 7));
        if (p.size() > 8) e.D5 = ToSingle(p[8]);
        if (p.size() > 9) e.Name.assign(p[9]);
      },
      false);
}

void gsReadPrimitives3XML(platform::TextReader& file, std::vector<Primitive3Entry>& table) {
  ReadPrimitives(
      file, table, "</PRIMITIVES3>",
      [](Primitive3Entry& e, const Fields& p) {
        e.Kind = ToWord(Field(p, 0));
        e.D1 = ToSingle(Field(p, 1));
        e.D2 = ToSingle(Field(p, 2));
        e.D3 = ToSingle(Field(p, 3));
        e.D4 = ToSingle(Field(p, 4));
        e.D5 = ToSingle(Field(p, 5));
        e.D6 = ToSingle(Field(p, 6));
        e.I1 = ToWord(Field(p, 7));
        e.I2 = ToWord(Field(p, 8));
        e.I3 = ToWord(Field(p, 9));
        e.I4 = ToWord(Field(p, 10));
        e.L1 = platform::TextToInt32(Field(p, 11));
        if (p.size() > 12) e.Name.assign(p[12]);
        if (p.size() > 13) e.D7 = ToSingle(p[13]);
      },
      true);
}

void gsReadPolyDefsXML(platform::TextReader& file, std::vector<PolyDefEntry>& table) {
  std::string line;
  int32_t count = 0;
  try {
    while (!platform::ContainsNoCase(line, "</POLYDEFS>")) {
      NextTrimmedLine(file, line);
      if (platform::ContainsNoCase(line, "<POLYDEF>")) {
        ++count;
        table.resize(static_cast<size_t>(count) + 1);
        PolyDefEntry& d = table[static_cast<size_t>(count)];
        d.Elements.assign(1, PolyDefElement{});
        d.HoleX = d.HoleY = 0;
        size_t element = 0;
        while (!platform::ContainsNoCase(line, "</POLYDEF>")) {
          NextTrimmedLine(file, line);
          if (platform::ContainsNoCase(line, "<TYPE>")) {
            d.IsPolyLine = platform::ContainsNoCase(gfGetXMLValue(line, "<TYPE>"), "PolyGon") ? 0 : 1;
          } else if (platform::ContainsNoCase(line, "<Name>")) {
            d.Name = gfGetXMLValue(line, "<Name>");
          } else if (platform::ContainsNoCase(line, "<WIDTH>")) {
            d.Width = ToSingle(gfGetXMLValue(line, "<WIDTH>"));
          } else if (platform::ContainsNoCase(line, "<HEIGHT>")) {
            d.Height = ToSingle(gfGetXMLValue(line, "<HEIGHT>"));
          } else if (platform::ContainsNoCase(line, "<HOLE>")) {
            const std::string value = gfGetXMLValue(line, "<HOLE>");  // the fields look into it
            auto p = SplitFields(value);
            const float x = ToSingle(Field(p, 0)), y = p.size() > 1 ? ToSingle(p[1]) : 0.0f;
            if (x > 0 && std::isfinite(x)) {
              d.HoleX = x;
              d.HoleY = y > 0 && std::isfinite(y) ? y : 0;
            }
          } else if (platform::ContainsNoCase(line, "<ELEMENT>")) {
            std::string value = gfGetXMLValue(line, "<ELEMENT>");
            auto p = SplitFields(value);
            if (d.Elements.size() < element + 1) d.Elements.resize(element + 1);
            PolyDefElement& e = d.Elements[element];
            e.VertexType = static_cast<qviPolyGonElementType>(ToWord(Field(p, 0)));
            e.EndX = ToSingle(Field(p, 1));
            e.EndY = ToSingle(Field(p, 2));
            e.CenterX = ToSingle(Field(p, 3));
            e.CenterY = ToSingle(Field(p, 4));
            e.Focus2X = ToSingle(Field(p, 5));
            e.Focus2Y = ToSingle(Field(p, 6));
            e.Dir = static_cast<qviRotateDirection>(ToWord(Field(p, 7)));
            ++element;
          }
        }
      }
      if (CancelRequestedAfterEvents()) return;
    }
  } catch (const platform::Error& e) {
    RaiseParseError(file, line);
  }
}

void gsReadColorsXML(platform::TextReader& file, std::vector<int32_t>& colors) {
  std::string_view line;  // a view into `raw`, read again before `raw` changes
  std::string raw;
  int32_t passes = 0;
  // The block's entries replace the table's from index 1, as in the other shape tables.
  std::vector<int32_t> read;
  auto commit = [&] {
    if (read.empty()) return;
    colors.resize(1);
    colors.insert(colors.end(), read.begin(), read.end());
  };
  while (!platform::ContainsNoCase(line, "</COLORS>")) {
    if (!file.ReadLine(raw)) break;
    line = platform::TrimBlanks(raw);
    if (platform::ContainsNoCase(line, "<COLOR>") && line.size() >= 15) {
      int32_t value = 0;
      if (platform::TryParseInt32(line.substr(7, line.size() - 15), value)) read.push_back(value);
    }
    if (++passes % 11 == 0 && CancelRequestedAfterEvents()) break;
  }
  commit();
}

void gsReadComplexPrimitivesXML(platform::TextReader& file, std::vector<ComplexPrimitiveEntry>& table) {
  std::string line;
  int32_t passes = 0;
  // The block's entries replace the table's from index 1, as in the other shape tables.
  std::vector<ComplexPrimitiveEntry> read;
  auto commit = [&] {
    if (read.empty()) return;
    table.resize(1);
    for (ComplexPrimitiveEntry& e : read) table.push_back(std::move(e));
  };
  try {
    while (!platform::ContainsNoCase(line, "</ComplexPrimitives>")) {
      NextTrimmedLine(file, line);
      if (platform::ContainsNoCase(line, "<ComplexPrimitive>")) {
        read.emplace_back();
        ComplexPrimitiveEntry& c = read.back();
        while (!platform::ContainsNoCase(line, "</ComplexPrimitive>")) {
          NextTrimmedLine(file, line);
          if (platform::ContainsNoCase(line, "<Name>")) {
            c.Name = std::string(Inner(line, 6, 7));
          } else if (platform::ContainsNoCase(line, "<Prim>")) {
            auto p = SplitFields(Inner(line, 6, 7));
            ComplexPart part;
            part.ShapeCode = ByValueLong(Field(p, 0));
            part.Clear = platform::TextToBool(Field(p, 1));
            part.X = platform::LeadingSingle(Field(p, 2));
            part.Y = platform::LeadingSingle(Field(p, 3));
            c.Parts.push_back(part);
          }
        }
      }
      if (++passes % 11 == 0 && CancelRequestedAfterEvents()) break;
    }
  } catch (const platform::Error& e) {
    commit();
    RaiseParseError(file, line);
  }
  commit();
}

void gsSkipXMLBlock(platform::TextReader& file, std::string_view endTag) {
  std::string line;
  while (!platform::ContainsNoCase(line, endTag)) {
    if (!file.ReadLine(line)) return;
  }
}

void gsWriteLineArrayXML(platform::TextWriter& file, std::string_view indent, std::string_view tag,
                         const LineArray& lines, std::span<const PadEntry> pads) {
  if (lines.size() < 2) return;
  const int32_t lastPad = static_cast<int32_t>(pads.size()) - 1;
  thread_local std::vector<int32_t> padOf;
  padOf.assign(lines.size(), 0);
  for (int32_t k = 1; k <= lastPad; ++k) {
    int32_t r = pads[static_cast<size_t>(k)].LineIndex;
    if (r > 0 && static_cast<size_t>(r) < lines.size()) padOf[static_cast<size_t>(r)] = k;
  }
  gsWriteXMLTag(file, tag, true, indent);
  constexpr int32_t kLowBits = 0x0FFFFFFF;
  size_t pending = 0;
  RecordBlock block(file);
  // One record with its head "<T>pen|x|y|net" and no end; room for it is asked first.
  constexpr size_t kHead = 3 + 16 + 1 + 64 + 1 + 64 + 1 + 16;
  constexpr size_t kEnd = 6;  // "</T>\r\n"
  auto putHead = [&](char* p, int32_t penCode, const LineRecord& r) {
    p = RecordBlock::Put(p, indent);
    p = RecordBlock::Put(p, "<T>");
    p = RecordBlock::PutWhole(p, penCode);
    *p++ = '|';
    p = block.PutSingle(p, r.X);
    *p++ = '|';
    p = block.PutSingle(p, r.Y);
    *p++ = '|';
    return RecordBlock::PutWhole(p, r.NetID);
  };
  auto putEnd = [](char* p) { return RecordBlock::Put(p, "</T>\r\n"); };
  const size_t plain = indent.size() + kHead + kEnd;
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineRecord& r = lines[i];
    const int32_t penCode = r.Pen;
    if (penCode >= 1 && penCode <= shapecode::kLastShapePen) {
      if (penCode == pen::kFlash) {
        int32_t k = padOf[i];
        if (k >= 1 && k <= lastPad) {
          const PadEntry& pad = pads[static_cast<size_t>(k)];
          const std::string_view label = pad.Label, name = pad.Name;
          char* p = block.Room(plain + 5 + 3 * 16 + label.size() + name.size());
          p = putHead(p, penCode, r);
          *p++ = '|';
          p = RecordBlock::PutWhole(p, pad.Access);
          *p++ = '|';
          p = RecordBlock::Put(p, label);
          *p++ = '|';
          p = RecordBlock::Put(p, name);
          *p++ = '|';
          p = RecordBlock::PutWhole(p, pad.QVPadType);
          *p++ = '|';
          p = RecordBlock::PutWhole(p, pad.PadStackID);
          block.Done(putEnd(p));
        } else {
          block.Done(putEnd(putHead(block.Room(plain), penCode, r)));
        }
        pending = 0;
      } else {
        char* p = block.Room(2 * plain);
        if (penCode == pen::kMove) {
          pending = 0;
        } else if (penCode == pen::kDraw && pending != 0) {
          const LineRecord& removed = lines[pending];
          if (removed.Pen >= pen::kRemoved && (removed.Pen & kLowBits) == pen::kDraw)
            p = putEnd(putHead(p, pen::kMove, removed));
          pending = 0;
        }
        block.Done(putEnd(putHead(p, penCode, r)));
      }
    } else if (penCode >= pen::kRemoved) {
      pending = (penCode & kLowBits) == pen::kDraw ? i : 0;
    }
  }
  block.Flush();
  gsWriteXMLTag(file, tag, false, indent);
}

namespace {

// The records of the block being read gather here before they go, at their exact number, to the
// caller's arrays: a long block grows this storage once per process instead of growing (and
// clearing) a new array of its own, and a short one costs only its own size. Taken out of the
// thread's spare while in use, so that a read started from an event handler in the middle of
// another one works on storage of its own.
struct LineArrayScratch {
  LineArray lines;
  PadList pads;  // pads from slot 1 on; slot 0 stays unused
};

class ScratchLease {
 public:
  ScratchLease() : work_(std::move(Spare())) {
    work_.lines.clear();
    if (work_.pads.empty()) work_.pads.emplace_back();
  }
  ~ScratchLease() {
    // A very long block's storage is not kept for the rest of the process.
    if (work_.lines.capacity() > kKeptRecords) LineArray().swap(work_.lines);
    if (work_.pads.capacity() > kKeptPads) PadList().swap(work_.pads);
    Spare() = std::move(work_);
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  LineArrayScratch& operator*() { return work_; }

 private:
  static constexpr size_t kKeptRecords = size_t{1} << 20;  // 20 MB of records
  static constexpr size_t kKeptPads = size_t{1} << 16;     // about 7 MB of pads
  static LineArrayScratch& Spare() {
    thread_local LineArrayScratch spare;
    return spare;
  }
  LineArrayScratch work_;
};

// The pad of a flash record from its fields after the first four (`extra(i)` the field at index
// i, null past the last one).
template <typename Extra>
void FillReadPad(PadEntry& pad, int32_t lineIndex, int32_t shape, bool readPadDetails, Extra&& extra) {
  pad.LineIndex = lineIndex;
  pad.ShapeCode = shape;
  pad.Access = 0;
  pad.PadStackNumber = 0;
  pad.Label.clear();
  pad.QVPadType = 0;
  pad.Name.clear();
  pad.PadStackID = 0;
  pad.PinIndex = 0;
  pad.Status = 0;
  if (readPadDetails) {
    if (extra(4)) pad.Access = ToWord(*extra(4));
    if (extra(5)) pad.Label.assign(*extra(5));
    if (extra(7)) pad.QVPadType = ToWord(*extra(7));
  }
  // Every layer keeps its pads' names and pad stacks (inner copper too), so they are read
  // back on every layer; access, label and pad type belong to the outer copper only.
  if (extra(6)) pad.Name.assign(*extra(6));
  if (extra(8)) pad.PadStackID = platform::TextToInt32(*extra(8));
}

// True when the text is one plain whole number of 16 bits (read as ToWord reads it).
bool PlainWord(std::string_view text, char separator, int16_t& out) {
  PlainFields f(text, separator);
  return f.Int16(out) && f.AtEnd();
}

// The pad fields of a plain flash record: the texts after the first four fields, and the numbers
// among them as read (each 0 when absent, or not read without the pad details).
struct PlainPadFields {
  std::string_view Text[5];
  size_t Count = 0;
  int16_t Access = 0, PadType = 0;
  int32_t Stack = 0;
};

// A record line "<T>pen|x|y|net[|access|label|name|type|stack]</T>" whose numbers are all of the
// plain form, read in one pass into `r` and, for a flash, the pad's fields; false (nothing
// taken) for any other line, which the general reading takes.
bool ReadPlainRecord(std::string_view text, char separator, bool readPadDetails, LineRecord& r,
                     PlainPadFields& pad) {
  if (text.size() < 7) return false;
  PlainFields f(text.substr(3, text.size() - 7), separator);
  LineRecord read;
  if (!f.Int(read.Pen) || !f.Single(read.X) || !f.Single(read.Y) || !f.Int(read.NetID)) return false;
  pad.Count = 0;
  if (read.Pen == pen::kFlash) {
    while (pad.Count < 5 && f.Text(pad.Text[pad.Count])) ++pad.Count;
    pad.Access = pad.PadType = 0;
    pad.Stack = 0;
    if (readPadDetails) {
      if (pad.Count > 0 && !PlainWord(pad.Text[0], separator, pad.Access)) return false;
      if (pad.Count > 3 && !PlainWord(pad.Text[3], separator, pad.PadType)) return false;
    }
    if (pad.Count > 4) {
      PlainFields s(pad.Text[4], separator);
      if (!s.Int(pad.Stack) || !s.AtEnd()) return false;
    }
  }
  r = read;
  return true;
}

// The pad of a plain flash record, from the fields ReadPlainRecord read (as FillReadPad takes
// them from their texts).
void FillPlainPad(PadEntry& pad, int32_t lineIndex, int32_t shape, bool readPadDetails,
                  const PlainPadFields& read) {
  pad.LineIndex = lineIndex;
  pad.ShapeCode = shape;
  pad.Access = readPadDetails ? read.Access : 0;
  pad.PadStackNumber = 0;
  if (readPadDetails && read.Count > 1)
    pad.Label.assign(read.Text[1]);
  else
    pad.Label.clear();
  pad.QVPadType = readPadDetails ? read.PadType : 0;
  if (read.Count > 2)
    pad.Name.assign(read.Text[2]);
  else
    pad.Name.clear();
  pad.PadStackID = read.Stack;
  pad.PinIndex = 0;
  pad.Status = 0;
}

// `line` follows the line being read, for the error report.
void ReadLineArrayLines(platform::TextReader& file, LineArray& lines, std::string_view endLine, PadList& pads,
                        std::vector<int32_t>& perRecord, bool readPadDetails, std::string& line) {
  ScratchLease lease;
  LineArray& read = (*lease).lines;
  PadList& readPads = (*lease).pads;
  size_t padCount = 0;
  int32_t currentShape = 0;
  int32_t passes = 0;
  const std::string separator = CurrentReadContext().ListSeparator();
  // The records of a one-character separator that cannot belong to a number are read in place.
  const bool plainSeparator = separator.size() == 1 && separator != "-" && separator != "." &&
                              !(separator[0] >= '0' && separator[0] <= '9');
  const char sep = plainSeparator ? separator[0] : '|';
  auto nextPad = [&]() -> PadEntry& {
    ++padCount;
    // A slot left by an earlier block is cleared and reused.
    if (padCount >= readPads.size()) readPads.emplace_back();
    return readPads[padCount];
  };
  auto afterRecord = [&](const LineRecord& r) {
    if (r.Pen != pen::kFlash && r.Pen >= shapecode::kPrimitives1 && r.Pen <= shapecode::kLastShapePen)
      currentShape = r.Pen;
  };
  std::string_view text = line;
  // Kept from line to line: a record's read sets all it takes.
  PlainPadFields plainPad;
  LineRecord plain;
  while (text != endLine) {
    if (text.empty()) {
    } else if (plainSeparator && ReadPlainRecord(text, sep, readPadDetails, plain, plainPad)) {
      read.push_back(plain);
      if (plain.Pen == pen::kFlash)
        FillPlainPad(nextPad(), static_cast<int32_t>(read.size() - 1), currentShape, readPadDetails,
                     plainPad);
      afterRecord(plain);
    } else {
      line.assign(text);
      const Fields p(Inner(line, 3, 4), separator);
      LineRecord& r = read.emplace_back();
      r.Pen = platform::TextToInt32(Field(p, 0));
      r.X = ToSingle(Field(p, 1));
      r.Y = ToSingle(Field(p, 2));
      r.NetID = ByValueLong(Field(p, 3));
      if (r.Pen == pen::kFlash) {
        std::string_view field[9];
        for (size_t i = 4; i < p.size() && i < 9; ++i) field[i] = p[i];
        FillReadPad(nextPad(), static_cast<int32_t>(read.size() - 1), currentShape, readPadDetails,
                    [&](size_t i) -> const std::string_view* { return i < p.size() ? &field[i] : nullptr; });
      }
      afterRecord(r);
    }
    if (++passes % 41 == 0 && CancelRequestedAfterEvents()) {
      lines.assign(1, LineRecord{});
      pads.assign(1, PadEntry{});
      perRecord.assign(1, 0);
      return;
    }
    // Read in place: the line before stays whole when the end is found instead of a line.
    std::string_view next;
    if (!file.ReadLineView(next)) {
      line.assign(text);  // the error report names the last line read
      platform::Raise(platform::err::kInputPastEndOfFile);
    }
    // Record lines are written without blanks around them: those are passed by at a glance.
    const bool blanks = !next.empty() && (next.front() == ' ' || next.back() == ' ');
    text = blanks ? platform::TrimBlanks(next) : next;
  }
  line.assign(text);
  if (read.empty()) {
    lines.assign(1, LineRecord{});
  } else {
    lines.assign(read.begin(), read.end());
  }
  perRecord.assign(lines.size(), 0);
  PadList out;
  out.reserve(padCount + 1);
  out.emplace_back();
  // Moved: each text's storage goes to the pad that keeps it.
  out.insert(out.end(), std::make_move_iterator(readPads.begin() + 1),
             std::make_move_iterator(readPads.begin() + 1 + static_cast<std::ptrdiff_t>(padCount)));
  pads = std::move(out);
}

}  // namespace

void gsReadLineArrayXML(platform::TextReader& file, LineArray& lines, std::string_view endLine, PadList& pads,
                        std::vector<int32_t>& perRecord, bool readPadDetails) {
  std::string line;
  try {
    ReadLineArrayLines(file, lines, endLine, pads, perRecord, readPadDetails, line);
  } catch (platform::Error& e) {
    e.SetLineIfUnknown(file.LineNumber(), line);
    throw;
  }
}

}  // namespace qsb
