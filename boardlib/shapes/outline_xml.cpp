// The "BodyOutline" element of a part or package outline.
#include <cstring>
#include <string>
#include <vector>

#include "boardlib/fileformat/plain_fields.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/fileformat/xml_line_tags.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/outline_edits.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

// The "|"-separated fields of `text` into `fields` (views into `text`).
void SplitOutlineBar(std::string_view text, std::vector<std::string_view>& fields) {
  fields.clear();
  size_t from = 0;
  for (;;) {
    const size_t bar = text.find('|', from);
    fields.push_back(text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
    if (bar == std::string_view::npos) return;
    from = bar + 1;
  }
}

int32_t OutlineWholeNumber(std::string_view text) {
  int32_t value = 0;
  return platform::TryParseInt32(platform::TrimBlanks(text), value) ? value : 0;
}

// A vertex value whose numbers are all of the plain form, read in one pass into `v` as the
// general reading below reads it; false (nothing taken) for any other value.
bool ReadPlainVertex(std::string_view text, PolyGonVertex& v) {
  PlainFields f(text, '|');
  PolyGonVertex read;
  int32_t type = 0, dir = 0;
  if (!f.Int(type)) return false;
  read.VertexType = static_cast<qviPolyGonElementType>(type);
  if (!f.AtEnd()) {
    if (!f.Int(dir)) return false;
    read.Dir = static_cast<qviRotateDirection>(dir);
  }
  float* coords[] = {&read.EndX, &read.EndY, &read.CenterX, &read.CenterY, &read.Focus2X, &read.Focus2Y};
  for (size_t k = 0; k < 6 && !f.AtEnd(); ++k)
    if (!f.Single(*coords[k])) return false;
  v = read;
  return true;
}

}  // namespace

void Outline::psWriteOutlineXML(std::string_view tag, platform::TextWriter& file,
                                std::string_view indent) const {
  gsWriteXMLTag(file, tag, true, indent);
  gsWriteXMLElement(file, "Source", platform::FormatInt(designSource_), indent);
  for (size_t i = 1; i < vertices_.size(); ++i) {
    const auto& v = vertices_[i];
    std::string value = platform::FormatInt(static_cast<int32_t>(v.VertexType));
    value += '|';
    value += platform::FormatInt(static_cast<int32_t>(v.Dir));
    for (float f : {v.EndX, v.EndY, v.CenterX, v.CenterY, v.Focus2X, v.Focus2Y}) {
      value += '|';
      value += gfConvSngToXMLStr(f);
    }
    gsWriteXMLElement(file, "Vertex", value, indent);
  }
  gsWriteXMLElement(file, "XKeepout", platform::FormatSingle(xKeepout_), indent);
  gsWriteXMLElement(file, "YKeepout", platform::FormatSingle(yKeepout_), indent);
  const char* names[4][2] = {
      {}, {"PackageXTol", "PackageYTol"}, {"PlaceXTol", "PlaceYTol"}, {"ProbeXTol", "ProbeYTol"}};
  for (size_t t = 1; t <= 3; ++t) {
    gsWriteXMLElement(file, names[t][0], platform::FormatSingle(tolerances_[t].XTol), indent);
    gsWriteXMLElement(file, names[t][1], platform::FormatSingle(tolerances_[t].YTol), indent);
  }
  gsWriteXMLTag(file, tag, false, indent);
}

void Outline::psReadOutlineXML(platform::TextReader& file, std::string_view tag) {
  gsNoteOutlineEdit();
  const std::string closeTag = gfCloseTag(tag);
  std::string value;
  std::vector<std::string_view> fields;
  int32_t record = 0;
  // Room for the vertex `record`; an outline of the usual few vertices takes its storage once
  // instead of once per doubling.
  auto growVertices = [this, &record] {
    if (vertices_.capacity() < 8) vertices_.reserve(8);
    vertices_.resize(static_cast<size_t>(record) + 1);
  };
  // The line read ends the element once it holds the closing tag (after it has been taken).
  for (bool atEnd = false; !atEnd;) {
    std::string_view read;  // in the reader's storage until the next line is read
    if (!file.ReadLineView(read)) break;
    const std::string_view line = platform::TrimBlanks(read);
    const XmlLineTags tags(line);
    atEnd = tags.Has(closeTag);
    try {
      // A plain vertex line, "<Vertex>" with a value free of "<" and its closing tag, holds none
      // of the other tags: it goes straight to the vertex.
      const bool plainVertex =
          line.starts_with("<Vertex>") && line.ends_with("</Vertex>") && line.find('<', 8) == line.size() - 9;
      PolyGonVertex plain;
      if (plainVertex && ReadPlainVertex(line.substr(8, line.size() - 17), plain)) {
        ++record;
        growVertices();
        vertices_[static_cast<size_t>(record)] = plain;
        continue;
      }
      if (!plainVertex) {
        if (tags.HasExactly("<Key>") || tags.HasExactly("<Tag>")) continue;
        if (tags.Has("<Source>")) {
          // A number that does not read gives 0, as the other values do.
          int32_t source = 0;
          designSource_ = gfGetXMLLong(line, "<Source>", source) ? source : 0;
          continue;
        }
        struct Target {
          const char* Tag;
          float* Value;
        };
        const Target targets[] = {{"<XKeepout>", &xKeepout_},
                                  {"<YKeepout>", &yKeepout_},
                                  {"<PackageXTol>", &tolerances_[1].XTol},
                                  {"<PackageYTol>", &tolerances_[1].YTol},
                                  {"<PlaceXTol>", &tolerances_[2].XTol},
                                  {"<PlaceYTol>", &tolerances_[2].YTol},
                                  {"<ProbeXTol>", &tolerances_[3].XTol},
                                  {"<ProbeYTol>", &tolerances_[3].YTol}};
        bool matched = false;
        for (const auto& t : targets) {
          if (!tags.Has(t.Tag)) continue;
          // As gfGetXMLSingle, whose own search for the tag the line's tags have answered.
          *t.Value = gfConvXMLStrToSng(gfGetXMLValueAt(line, static_cast<int32_t>(std::strlen(t.Tag))));
          matched = true;
          break;
        }
        if (matched || !tags.HasExactly("<Vertex>")) continue;
      }
      value = gfGetXMLValueAt(line, 8);
      SplitOutlineBar(value, fields);
      ++record;
      growVertices();
      PolyGonVertex v;
      v.VertexType = static_cast<qviPolyGonElementType>(OutlineWholeNumber(fields[0]));
      if (fields.size() > 1) v.Dir = static_cast<qviRotateDirection>(OutlineWholeNumber(fields[1]));
      float* coords[] = {&v.EndX, &v.EndY, &v.CenterX, &v.CenterY, &v.Focus2X, &v.Focus2Y};
      for (size_t k = 0; k < 6 && k + 2 < fields.size(); ++k) *coords[k] = gfConvXMLStrToSng(fields[k + 2]);
      vertices_[static_cast<size_t>(record)] = v;
    } catch (const platform::Error&) {
      // a damaged line is passed over
    }
  }
  if (vertices_.empty()) vertices_ = gfEmptyVertexList();
  MarkChanged();
  psRefreshOutline();
}

}  // namespace qsb
