// The product element of the system's and product's files: its writer and its reader.
#include "boardlib/model/product_xml.h"

#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/family.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fileformat/file_end_note.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/read_errors.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/fixtures/plate_xml.h"
#include "boardlib/gencam/gencam_library.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/gathered_extents.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/packages/gc_package_xml.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

// The element code, a friend of the product.
struct ProductXml {
  static void Write(Product& p, platform::TextWriter& file, std::string_view indent,
                    const std::string& fileName, bool wholeBoards, bool embedTraces, float baseX, float baseY,
                    float baseZ);
  static bool Read(Product& p, platform::TextReader& file, const std::string& firstLine, float baseX,
                   float baseY, float baseZ);

 private:
  // `line` and `lineNumber` follow the line being read, for the error report.
  // False when the file ends before "</Product>".
  static bool ReadLines(Product& p, platform::TextReader& file, std::string& line, int64_t& lineNumber,
                        float baseX, float baseY, float baseZ);
};

void ProductXml::Write(Product& p, platform::TextWriter& file, std::string_view indent,
                       const std::string& fileName, bool wholeBoards, bool embedTraces, float baseX,
                       float baseY, float baseZ) {
  using platform::FormatInt;
  gsWriteXMLTag(file, "Product", true, indent);
  gsWriteXMLElement(file, "Key", p.key_, indent);
  gsWriteXMLElement(file, "ID", FormatInt(p.id_), indent);
  gsWriteVersionXML(file, indent);
  gsWriteXMLElement(file, "CircuitBoardCount", FormatInt(p.pfBoardCount()), indent);
  gsWriteXMLElement(file, "Visible", platform::BoolText(p.visible_), indent);
  gsWriteXMLElement(file, "Name", p.name_, indent);
  gsWriteXMLElement(file, "Instance", FormatInt(p.instance_), indent);
  gsWriteXMLElementIfSet(file, "Tag", p.tag_, indent);
  gsWriteXMLElementIfSet(file, "Desc", p.description_, indent);
  gsWriteXMLElement(file, "Offset", gfFormatXYZ(p.offset_[0], p.offset_[1], p.offset_[2]), indent);
  gsWriteXMLElement(
      file, "Rotation",
      "X" + FormatInt(p.rotation_[0]) + "Y" + FormatInt(p.rotation_[1]) + "Z" + FormatInt(p.rotation_[2]),
      indent);
  if (p.xDatum_ != 0 || p.yDatum_ != 0)
    gsWriteXMLElement(file, "DATUM", gfConvSngToXMLStr(p.xDatum_) + "|" + gfConvSngToXMLStr(p.yDatum_),
                      indent);
  for (const auto& parameter : p.parameters_) gsWriteXMLElementIfSet(file, "Parameter", parameter, indent);
  if (p.families_ && p.families_->Count() > 0) {
    gsWriteXMLTag(file, "Families", true, indent);
    for (const auto& family : *p.families_) psWriteFamilyXML(*family, file, indent);
    gsWriteXMLTag(file, "Families", false, indent);
  }
  if (p.textObjects_) psWriteTextObjectsXML(*p.textObjects_, file, indent);
  if (p.devices_) psWriteDevicesXML(*p.devices_, file, indent, false);
  if (p.packages_) psWritePackagesXML(*p.packages_, file, indent, false);
  gsWriteShapeTablesXML(file, indent, p.tables_);
  gsWriteLineArrayXML(file, indent, "Outline", p.outline_, PadList(1));
  if (p.drawingObjects_) psWriteDrawingObjectsXML(*p.drawingObjects_, file, indent);
  if (p.drawings_) psWriteDrawingsXML(*p.drawings_, file, indent);
  p.CircuitBoards().psWriteCircuitBoardsXML(file, indent, fileName, wholeBoards, embedTraces,
                                            baseX + p.offset_[0], baseY + p.offset_[1], baseZ + p.offset_[2]);
  if (p.plates_) {
    gsWriteXMLTag(file, "Plates", true, indent);
    for (const auto& plate : *p.plates_) psWritePlateXML(*plate, file, indent);
    gsWriteXMLTag(file, "Plates", false, indent);
  }
  // Products placed in this one, each with its own element (the reader takes them anywhere).
  if (p.products_)
    p.products_->psWriteProductsXML(file, indent, fileName, wholeBoards, embedTraces, baseX + p.offset_[0],
                                    baseY + p.offset_[1], baseZ + p.offset_[2]);
  gsWriteXMLTag(file, "Product", false, indent);
}

namespace {

// Adds under the key (without a key when it is empty); a key already in the collection ends the
// read with the platform's duplicate-key error.
template <typename T>
void AddKeyed(platform::KeyedCollection<T>& items, std::shared_ptr<T> item, const std::string& key) {
  if (!items.Add(std::move(item), key)) platform::Raise(platform::err::kDuplicateKey, "Product");
}

// The rotation triple "X" rx "Y" ry "Z" rz: each part's leading number, rounded.
void ParseRotationTriple(std::string_view text, int32_t& rx, int32_t& ry, int32_t& rz) {
  if (!text.empty() && (text[0] == 'X' || text[0] == 'x')) text.remove_prefix(1);
  auto take = [&text](char sep) {
    size_t at = text.find(sep);
    std::string_view part = at == std::string_view::npos ? text : text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
    return platform::ToInt32(platform::LeadingNumber(part));
  };
  rx = take('Y');
  ry = take('Z');
  rz = platform::ToInt32(platform::LeadingNumber(text));
}

}  // namespace

bool ProductXml::Read(Product& p, platform::TextReader& file, const std::string& firstLine, float baseX,
                      float baseY, float baseZ) {
  std::string line = firstLine;
  int64_t lineNumber = file.LineNumber();
  try {
    return ReadLines(p, file, line, lineNumber, baseX, baseY, baseZ);
  } catch (const platform::Error& e) {
    if (e.Number() == loaderr::kCancelLoad) throw;  // a cancel travels up to the load as it is
    if (e.Number() > 1000 && e.Number() < 2000)
      gsRaiseReadError(e, "Product", LibraryStrings().Get(e.Number()) + ", Product, Line: " + line,
                       lineNumber, line);
    gsRaiseReadError(e, "Product", platform::StandardErrorDescription(e.Number()), lineNumber, line);
  }
}

bool ProductXml::ReadLines(Product& p, platform::TextReader& file, std::string& line, int64_t& lineNumber,
                           float baseX, float baseY, float baseZ) {
  using platform::ContainsNoCase;
  int32_t parameterNumber = 0;
  std::string raw;
  for (;;) {
    if (ContainsNoCase(line, "</Product>")) break;
    if (ContainsNoCase(line, "<System>")) {
      platform::Raise(loaderr::kNotQuorvexProduct, "Product");
    } else if (ContainsNoCase(line, "<ID>")) {
      p.id_ = platform::TextToInt32(gfGetXMLValue(line, "<ID>"));
    } else if (ContainsNoCase(line, "<Key>")) {
      p.key_ = gfGetXMLValue(line, "<Key>");
    } else if (ContainsNoCase(line, "<QuorvexVersion>")) {
      gsParseXMLVersion(gfGetXMLValue(line, "<QuorvexVersion>"), p.fileVersion_);
    } else if (ContainsNoCase(line, "<Visible>")) {
      p.visible_ = platform::TextToBool(gfGetXMLValue(line, "<Visible>"));
    } else if (ContainsNoCase(line, "<Offset>")) {
      gsParseXYZ(gfGetXMLValue(line, "<Offset>"), p.offset_[0], p.offset_[1], p.offset_[2]);
    } else if (ContainsNoCase(line, "<Name>")) {
      p.name_ = gfGetXMLValue(line, "<Name>");
    } else if (ContainsNoCase(line, "<Instance>")) {
      p.instance_ = platform::ToInt32(platform::LeadingNumber(gfGetXMLValue(line, "<Instance>")));
    } else if (ContainsNoCase(line, "<Tag>")) {
      p.tag_ = gfGetXMLValue(line, "<Tag>");
    } else if (line.find("<Desc>") != std::string::npos) {
      p.description_ = gfGetXMLValue(line, "<Desc>");
    } else if (ContainsNoCase(line, "<Rotation>")) {
      ParseRotationTriple(gfGetXMLValue(line, "<Rotation>"), p.rotation_[0], p.rotation_[1], p.rotation_[2]);
    } else if (line.find("<DATUM>") != std::string::npos) {
      gsSplitXMLPair(gfGetXMLValue(line, "<DATUM>"), p.xDatum_, p.yDatum_, "Product");
    } else if (ContainsNoCase(line, "<Parameter>")) {
      ++parameterNumber;
      p.parameters_.resize(static_cast<size_t>(parameterNumber - 1));
      p.parameters_.push_back(gfGetXMLValue(line, "<Parameter>"));
    } else if (ContainsNoCase(line, "<Primitives1>")) {
      gsReadPrimitives1XML(file, p.tables_.Primitives1);
    } else if (ContainsNoCase(line, "<Primitives2>")) {
      gsReadPrimitives2XML(file, p.tables_.Primitives2);
    } else if (ContainsNoCase(line, "<Primitives3>")) {
      gsReadPrimitives3XML(file, p.tables_.Primitives3);
    } else if (ContainsNoCase(line, "<POLYDEFS>")) {
      gsReadPolyDefsXML(file, p.tables_.PolyDefs);
    } else if (ContainsNoCase(line, "<COLORS>")) {
      gsReadColorsXML(file, p.tables_.Colors);
    } else if (ContainsNoCase(line, "<COMPLEXPRIMITIVES>")) {
      gsReadComplexPrimitivesXML(file, p.tables_.ComplexPrimitives);
    } else if (ContainsNoCase(line, "<Barrels>")) {
      gsSkipXMLBlock(file, "</Barrels>");
    } else if (ContainsNoCase(line, "<Outline>")) {
      PadList pads;
      std::vector<int32_t> perRecord;
      gsReadLineArrayXML(file, p.outline_, "</Outline>", pads, perRecord, false);
    } else if (ContainsNoCase(line, "<DrawingObjects>")) {
      ModelRootState().currentDrawingObject.reset();
      psReadDrawingObjectsXML(p.DrawingObjects(), file);
    } else if (ContainsNoCase(line, "<Drawings>")) {
      psReadDrawingsXML(*p.Drawings(), file);
    } else if (ContainsNoCase(line, "<Products>")) {
      p.Products().psReadProductsXML(file, line, baseX + p.offset_[0], baseY + p.offset_[1],
                                     baseZ + p.offset_[2], p.path_, "</Products>");
    } else if (ContainsNoCase(line, "<CircuitBoards>") || ContainsNoCase(line, "<CircuitBoard>")) {
      p.CircuitBoards().psReadCircuitBoardsXML(file, line, &p, baseX + p.offset_[0], baseY + p.offset_[1],
                                               baseZ + p.offset_[2], p.path_);
    } else if (ContainsNoCase(line, "<Devices>")) {
      psReadDevicesXML(p.Devices(), file, p.fileVersion_.major, p.fileVersion_.minor,
                       p.fileVersion_.revision);
    } else if (ContainsNoCase(line, "<Packages>")) {
      psReadPackagesXML(p.Packages(), file);
    } else if (ContainsNoCase(line, "<Family>")) {
      auto family = std::make_shared<Family>();
      psReadFamilyXML(*family, file);
      AddKeyed(p.Families(), family, family->Key());
    } else if (ContainsNoCase(line, "<TEXTOBJECTS>")) {
      psReadTextObjectsXML(*p.TextObjects(), file);
    } else if (ContainsNoCase(line, "<Plate>")) {
      auto plate = std::make_shared<Plate>();
      psReadPlateXML(*plate, file);
      AddKeyed(p.Plates(), plate, plate->Key());
    }
    if (!file.ReadLine(raw)) {
      gsNoteFileEndedBefore("</Product>", file.LineNumber());
      return false;
    }
    line = std::string(platform::TrimBlanks(raw));
    lineNumber = file.LineNumber();
    platform::DoEvents();
    if (State().cancelRequested) return true;
  }
  // Cutouts read with their plates learn them.
  if (p.plates_)
    for (const auto& plate : *p.plates_) plate->psRelinkCutouts();
  p.pfUpdateProductExtents();
  // Drawings of older files kept no shape table of their own: they share the product's.
  if (p.drawings_ && p.fileVersion_ < fileversion::kDrawingsOwnShapes)
    for (const auto& drawing : *p.drawings_) psShareDrawingPrimitives(*drawing, p.tables_.Primitives1);
  ModelRootState().compiling = false;
  return true;
}

void psWriteProductXML(Product& product, platform::TextWriter& file, std::string_view indent,
                       const std::string& fileName, bool wholeBoards, bool embedTraces, float baseX,
                       float baseY, float baseZ) {
  ProductXml::Write(product, file, indent, fileName, wholeBoards, embedTraces, baseX, baseY, baseZ);
}

bool psReadProductXML(Product& product, platform::TextReader& file, const std::string& firstLine, float baseX,
                      float baseY, float baseZ) {
  return ProductXml::Read(product, file, firstLine, baseX, baseY, baseZ);
}

}  // namespace qsb
