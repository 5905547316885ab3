#include "boardlib/drawings/drawings.h"

#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

bool Has(std::string_view line, std::string_view tag) { return platform::ContainsNoCase(line, tag); }

// The line before which a drawing's Primitives1 table goes: its other shape tables, its line array,
// its layers and its end tag all follow that table.
bool FollowsPrimitives1(std::string_view line) {
  static constexpr std::string_view kTags[] = {"<Primitives2>", "<Primitives3>",       "<PolyDefs>",
                                               "<Barrels>",     "<Colors>",            "<ComplexPrimitives>",
                                               "<DrawingLayer>", "</Drawing>"};
  for (std::string_view tag : kTags)
    if (Has(line, tag)) return true;
  return platform::StartsWithNoCase(line, "<Draw>");
}

}  // namespace

void psShareDrawingPrimitives(Drawing& drawing, const std::vector<Primitive1Entry>& primitives1) {
  if (drawing.hasPrimitives1_) return;
  drawing.primitives1_ = primitives1;
  drawing.hasPrimitives1_ = true;
  drawing.shared_ = true;
}

void psWriteDrawingsXML(const Drawings& drawings, platform::TextWriter& file, std::string_view indent) {
  const std::vector<std::string>& lines = drawings.block_.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    for (int32_t d = 1; d <= drawings.items_.Count(); ++d) {
      const auto drawing = drawings.items_.Item(d);
      if (drawing->pfPrimitives1Shared() && drawings.tableLine_[static_cast<size_t>(d - 1)] == i)
        gsWriteShapeTablesXML(file, indent, drawing->Primitives1(), {}, {}, {}, {}, {}, {});
    }
    file.Write(indent);
    file.WriteLine(lines[i]);
  }
}

void psReadDrawingsXML(Drawings& drawings, platform::TextReader& file) {
  drawings.block_.Clear();
  drawings.items_ = platform::KeyedCollection<Drawing>();
  drawings.tableLine_.clear();
  drawings.block_.Read(file, "<Drawings>", "</Drawings>");
  const std::vector<std::string>& lines = drawings.block_.Lines();
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!Has(lines[i], "<Drawing>")) continue;
    auto drawing = std::make_shared<Drawing>();
    size_t tableLine = 0;
    bool inLayers = false;
    size_t j = i + 1;
    for (; j < lines.size() && !Has(lines[j], "</Drawing>"); ++j) {
      const std::string& line = lines[j];
      if (Has(line, "<DrawingLayer>")) inLayers = true;
      if (tableLine == 0 && FollowsPrimitives1(line)) tableLine = j;
      if (inLayers) continue;
      if (line.find("<Key>") != std::string::npos) drawing->psSetKey(gfGetXMLValue(line, "<Key>"));
      else if (Has(line, "<Primitives1>")) drawing->psSetHasPrimitives1(true);
    }
    if (tableLine == 0) tableLine = j;
    if (!drawings.items_.Add(drawing, drawing->Key())) drawings.items_.Add(drawing);
    drawings.tableLine_.push_back(tableLine);
    i = j;
  }
}

}  // namespace qsb
