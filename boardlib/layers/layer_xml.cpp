// The layer's element of the board file: identity and settings, drawing objects, macro records,
// the artwork (inline "<Traces>" or a side file named on a "LayerPath" line), texts and regions.
#include <cctype>
#include <filesystem>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_element_lines.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

bool Included(qviLayerTypes type, qviSides side) {
  // Without a current System there are no file options, so every layer is let through.
  if (System* system = System::Current()) return system->FileOptions().pfIncludeLayerByLayerSet(type, side);
  return true;
}

const char* LayerTrueFalse(bool v) { return v ? "True" : "False"; }

// The value of a one-line element, taken by position between its two tags.
std::string LayerValueOf(std::string_view line, std::string_view tag) {
  // The tags are cut off by length, so the line must hold nothing but them and the value. For tag
  // ID and value 12 the line has 11 characters; head is 4, tail is 5, and the 2 between them are
  // the value.
  const size_t head = tag.size() + 2, tail = tag.size() + 3;
  if (line.size() < head + tail) platform::Raise(platform::err::kInvalidArgument, "Layer");
  return std::string(line.substr(head, line.size() - head - tail));
}

// The text between `head` leading and `tail` trailing characters of a record line.
std::string_view Inner(std::string_view line, size_t head, size_t tail) {
  // Checked before the subtraction, which would wrap round to a huge size on a short line.
  if (line.size() < head + tail) platform::Raise(platform::err::kInvalidArgument, "Layer");
  return line.substr(head, line.size() - head - tail);
}

std::vector<std::string> SplitLayerFields(std::string_view text) {
  const std::vector<std::string_view> views = gfSplitFields(text, CurrentReadContext().ListSeparator());
  return {views.begin(), views.end()};
}

const std::string& FieldAt(const std::vector<std::string>& f, size_t i) {
  if (i >= f.size()) platform::Raise(platform::err::kSubscriptOutOfRange, "Layer");
  return f[i];
}

// A whole number given as a decimal text (a fraction is rounded); anything else is a type
// mismatch.
int32_t LayerWholeNumber(std::string_view text) {
  // A text such as 12.5 passes the digit scan below and is converted and rounded; an empty text, a
  // sign alone or 12x ends in the type mismatch.
  const std::string_view t = platform::TrimBlanks(text);
  int32_t n = 0;
  if (platform::TryParseInt32(t, n)) return n;
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  size_t digits = 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) ++i;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
  if (digits == 0 || i != t.size()) platform::Raise(platform::err::kTypeMismatch, "Layer");
  return platform::ToInt32(gfConvXMLStrToSng(t));
}

// The type words this element writes for power, ground, wire-bond and other layers read back
// as those kinds; every other word is read as the file vocabulary has it.
qviLayerTypes TypeFromWord(const std::string& upper) {
  // The word must already be in capitals, as the comparisons are exact; psReadLayerXML sees to
  // that.
  if (upper == "POWER") return qviLayerTypes::qvLTPower;
  if (upper == "GROUND") return qviLayerTypes::qvLTGround;
  if (upper == "WIRE BOND" || upper == "WIREBOND") return qviLayerTypes::qvLTWireBond;
  if (upper == "OTHER") return qviLayerTypes::qvLTOther;
  if (upper == "FABRICATION") return qviLayerTypes::qvLTFabrication;
  return static_cast<qviLayerTypes>(gfGetLayerTypeFromName(upper));
}

// GenCAM primitive kind of a shape type (the kinds of the board's PRIMITIVES1 entries).
int32_t ShapeToGCPrimitiveType(int32_t shape) {
  switch (static_cast<qviShapesTypes>(shape)) {
    case qviShapesTypes::qvSTRectangle:
    case qviShapesTypes::qvSTSquare: return 6;
    case qviShapesTypes::qvSTOblong: return 10;
    case qviShapesTypes::qvSTDiamond: return 12;
    case qviShapesTypes::qvSTHexagon: return 13;
    case qviShapesTypes::qvSTOctagon: return 14;
    default: return 5;
  }
}

}  // namespace

// ---------------------------------------------------------------- writing

void Layer::psWriteLayerXML(platform::TextWriter& file, std::string_view indent, const std::string& savePath,
                            bool embedTraces) {
  if (!Included(layerType_, surface_)) return;
  // The pad table written must match the line array: the index lists and the search are
  // brought up to date first.
  if (indexListsStale_) psBuildPadTraceIndex();
  if (!PadSearchReady()) psBuildPadSearchIndex();

  gsWriteXMLTag(file, "Layer", true, indent);
  gsWriteXMLElement(file, "ID", platform::FormatInt(id_), indent);
  gsWriteXMLElement(file, "Key", key_, indent);
  // Stack has to come before Type: the reader takes the side from it and, at the type line,
  // decides from type and side whether to go on with the layer.
  gsWriteXMLElement(file, "Stack", stackOrder_, indent);
  gsWriteXMLElement(file, "Type", gfGetLayerTypeKeyword(static_cast<int32_t>(layerType_)), indent);
  gsWriteXMLElement(file, "Name", name_, indent);
  gsWriteXMLElement(file, "Polarity", posPolarity_ ? "POS" : "NEG", indent);
  // A zero thickness is left out; the reader then keeps the value the layer was created with.
  if (thickness_ != 0.0f) gsWriteXMLElement(file, "Thickness", gfConvSngToXMLStr(thickness_), "");
  gsWriteXMLElement(file, "ViewTop", LayerTrueFalse(viewTop_), indent);
  gsWriteXMLElement(file, "ViewBottom", LayerTrueFalse(viewBottom_), indent);
  gsWriteXMLElement(file, "IsGerber", LayerTrueFalse(isGerber_), indent);
  if (drawingObjects_) psWriteDrawingObjectsXML(*drawingObjects_, file, indent);

  const bool outline = layerType_ == qviLayerTypes::qvLTOutline;
  // Macros and artwork go into the file when the whole board is written; otherwise only an outline
  // layer carries them, while the other elements are written in both cases.
  if (State().boardWriterWholeBoard || outline) {
    if (macros_.size() > 1) {
      gsWriteXMLTag(file, "Macros", true, indent);
      // Slot 0 is unused, as in ReadMacrosXML, and entries without a positive code are skipped.
      for (size_t i = 1; i < macros_.size(); ++i) {
        const MacroRecord& m = macros_[i];
        if (m.Code <= 0) continue;
        std::string line(indent);
        line += "<M>";
        line += platform::FormatInt(m.Code) + "|" + platform::FormatInt(m.Kind);
        // The order of the eleven fields is a contract with ReadMacrosXML: Code, Kind, Value1 to
        // Value4, Value6, Flag, Value8, Value9 and last Value7.
        for (float v : {m.Value1, m.Value2, m.Value3, m.Value4, m.Value6}) line += "|" + gfConvSngToXMLStr(v);
        line += "|" + platform::FormatInt(m.Flag ? -1 : 0);
        for (float v : {m.Value8, m.Value9, m.Value7}) line += "|" + gfConvSngToXMLStr(v);
        line += "</M>";
        file.WriteLine(line);
      }
      gsWriteXMLTag(file, "Macros", false, indent);
    }
    if (!loaded_) pfLoadLayerFile(true);
    // padCount_ does not count the lead entry, hence the added 1, and the span must not run past
    // the vector. A count of 3 with 101 slots gives 4 entries; a negative count is taken as 0 and
    // gives at most the lead entry.
    const size_t padEntries = std::min(pads_.size(), static_cast<size_t>(std::max(padCount_, 0)) + 1);
    // The outline is written inline even when the other layers go to side files.
    if (embedTraces || outline) {
      gsWriteLineArrayXML(file, indent, "Traces", lines_, std::span<const PadEntry>(pads_.data(), padEntries));
    } else {
      const std::string path = gfSaveLineArrayFile(board_, savePath, id_, lines_);
      sideFilePath_ = path;  // the artwork comes back from this file after a hide
      gsWriteXMLElement(file, "LayerPath", path, indent);
    }
  }

  if (textObjects_) psWriteTextObjectsXML(*textObjects_, file, indent);
  if (regions_) {
    gsWriteXMLTag(file, "Regions", true, indent);
    for (const auto& region : *regions_) region->psWritePolyGonXML(file, indent);
    gsWriteXMLTag(file, "Regions", false, indent);
  }
  gsWriteXMLTag(file, "Layer", false, indent);
}

// ---------------------------------------------------------------- reading

void Layer::psReadLayerXML(platform::TextReader& file, const std::string& boardPath, CircuitBoard* board) {
  // Set before reading, so that a layer without that element comes out as true.
  isGerber_ = true;
  std::string layerPath;
  try {
    using platform::ContainsNoCase;
    // Called for each child line; the first test that matches wins. Returning false ends the
    // element early, and then the final counts below are not set. Blocks such as the macros and
    // traces read on from the same file up to their own end line.
    const auto readChild = [&](const std::string& line) {
      if (ContainsNoCase(line, "<ID>")) {
        id_ = static_cast<int16_t>(LayerWholeNumber(LayerValueOf(line, "ID")));
      } else if (ContainsNoCase(line, "<Key>")) {
        key_ = LayerValueOf(line, "Key");
      } else if (ContainsNoCase(line, "<Stack>")) {
        stackOrder_ = LayerValueOf(line, "Stack");
        // The side is not stored by itself but follows from the stack word; Top is looked for
        // before Bottom and Mid, and a word with none of them gives qvAny.
        if (ContainsNoCase(stackOrder_, "Top"))
          surface_ = qviSides::qvTop;
        else if (ContainsNoCase(stackOrder_, "Bottom"))
          surface_ = qviSides::qvBottom;
        else if (ContainsNoCase(stackOrder_, "Mid"))
          surface_ = qviSides::qvInternal;
        else
          surface_ = qviSides::qvAny;
      } else if (ContainsNoCase(line, "<Type>")) {
        layerType_ = TypeFromWord(platform::AsciiUpper(LayerValueOf(line, "Type")));
        // Stops at an excluded layer without reading the lines after its type.
        // Layers::psReadLayersXML then passes over those lines and takes the layer out again.
        if (!Included(layerType_, surface_)) return false;
      } else if (ContainsNoCase(line, "<Name>")) {
        name_ = LayerValueOf(line, "Name");
      } else if (ContainsNoCase(line, "<Polarity>")) {
        posPolarity_ = line.find("POS") != std::string::npos;
      } else if (ContainsNoCase(line, "<Thickness>")) {
        thickness_ = gfConvXMLStrToSng(LayerValueOf(line, "Thickness"));
      } else if (ContainsNoCase(line, "<VIEWTOP>")) {
        viewTop_ = ContainsNoCase(line, "True");
      } else if (ContainsNoCase(line, "<VIEWBOTTOM>")) {
        viewBottom_ = ContainsNoCase(line, "True");
      } else if (ContainsNoCase(line, "<ISGERBER>")) {
        isGerber_ = ContainsNoCase(line, "True");
      } else if (ContainsNoCase(line, "<DrawingObjects>")) {
        ModelRootState().currentDrawingObject.reset();  // no drag goes on into objects read
        psReadDrawingObjectsXML(*DrawingObjects(), file);
      } else if (line == "<Shapes>") {
        ReadShapesXML(file, board);
      } else if (ContainsNoCase(line, "<Macros>")) {
        ReadMacrosXML(file);
      } else if (ContainsNoCase(line, "<LAYERPATH>")) {
        layerPath = LayerValueOf(line, "LayerPath");
        ReadLayerPath(layerPath, boardPath);
      } else if (ContainsNoCase(line, "<Traces>")) {
        // Inline artwork is taken only while the array holds no more than its lead record, so a
        // side file read before it is not replaced.
        if (UpperBound(lines_) <= 0) {
          tracesEmbedded_ = true;
          LineArray lines;
          PadList pads;
          std::vector<int32_t> perRecord;
          const bool details = IsConductorOnOuterSide();
          gsReadLineArrayXML(file, lines, "</Traces>", pads, perRecord, details);
          // A cancelled read may have delivered only part of the records, so none is kept: lines
          // and pads go back to their lead entry and the layer is not marked as loaded here.
          if (State().cancelRequested) {
            lines_.assign(1, LineRecord{});
            traceFreeUpTo_ = 0;  // the records are new: none is known free of trace ends
            pads_.assign(1, PadEntry{});
            padCount_ = 0;
            return false;
          }
          // Lines, pads and pad count are all in place before psRefreshAfterLoad runs, and loaded_
          // is set last, when the steps before it have gone through.
          ReplaceLineArray(std::move(lines));
          pads_ = std::move(pads);
          padCount_ = static_cast<int32_t>(pads_.size()) - 1;
          psRefreshAfterLoad(false);
          loaded_ = true;
        }
      } else if (ContainsNoCase(line, "<TEXTOBJECTS>")) {
        psReadTextObjectsXML(*TextObjects(), file);
      } else if (ContainsNoCase(line, "<Regions>")) {
        gsReadPolyGonCollectionXML(*Regions(), file, "</Regions>");
      }
      return true;
    };
    std::string line;
    if (!ReadXmlElementLines(file, line, "</Layer>", XmlEndMatch::kExactLine, readChild)) return;
  } catch (const platform::Error& e) {
    // A missing file keeps its own error number and gets the path as it stands in the board file;
    // any other error is wrapped as a layer loading error that carries the first description.
    if (e.Number() == loaderr::kLayerFileNotFound)
      throw platform::Error(loaderr::kLayerFileNotFound, "Layer",
                            gfGetResString(loaderr::kLayerFileNotFound) + ": " + layerPath);
    throw platform::Error(loaderr::kErrorLoadingLayer, "Layer",
                          gfGetResString(loaderr::kErrorLoadingLayer) + ": " + e.Description());
  }
  // Both counts leave out the lead entry at index 0.
  nextRecordIndex_ = UpperBound(lines_);
  padCount_ = static_cast<int32_t>(pads_.size()) - 1;
}

void Layer::ReadLayerPath(const std::string& storedPath, const std::string& boardPath) {
  // With the error code, exists() answers false on a failure instead of throwing.
  std::error_code ec;
  std::string path = NativePath(storedPath);
  // The board may have been moved since it was saved, so when nothing is at the stored path the
  // file is looked for with the help of the board's own path.
  if (!std::filesystem::exists(path, ec)) path = gfFindMovedFile(boardPath, storedPath);
  // No file at all leaves the layer not loaded without a word; a file that is there but is cut
  // short or damaged is reported, so that its layer is not taken for an empty one.
  if (path.empty() || !std::filesystem::exists(NativePath(path), ec)) return;
  LineArray read;
  try {
    // The artwork is read into an array of its own, so on false or an error lines_ and loaded_
    // remain as they were.
    if (!gfLoadLineArrayFile(path, read)) return;  // an empty layer's file
  } catch (const platform::Error&) {
    gsAddFileError(gfGetResString(loaderr::kLayerFileNotFound) + ": " + path, loaderr::kLayerFileNotFound);
    return;
  }
  ReplaceLineArray(std::move(read));
  loadedFromLayerPath_ = true;
  sideFilePath_ = path;
  psRefreshAfterLoad(false);
  loaded_ = true;
}

void Layer::ReadMacrosXML(platform::TextReader& file) {
  // Slot 0 stays blank and records count from 1. The vector grows in steps: when count reaches 101
  // it is resized to 202.
  macros_.assign(101, MacroRecord{});
  size_t count = 0;
  for (;;) {
    const std::string line(platform::TrimBlanks(file.LineInput()));
    if (platform::ContainsNoCase(line, "</Macros>")) break;
    if (!platform::ContainsNoCase(line, "<M>")) continue;
    const std::vector<std::string> f = SplitLayerFields(Inner(line, 3, 4));
    // One check for all eleven fields, as those from index 2 on are read without FieldAt.
    if (f.size() < 11) platform::Raise(platform::err::kSubscriptOutOfRange, "Layer");
    ++count;
    if (count >= macros_.size()) macros_.resize(count + 101);
    MacroRecord& m = macros_[count];
    m.Code = platform::ToInt32(gfConvXMLStrToSng(FieldAt(f, 0)));
    m.Kind = static_cast<int16_t>(platform::ToInt32(gfConvXMLStrToSng(FieldAt(f, 1))));
    m.Value1 = gfConvXMLStrToSng(f[2]);
    m.Value2 = gfConvXMLStrToSng(f[3]);
    m.Value3 = gfConvXMLStrToSng(f[4]);
    m.Value4 = gfConvXMLStrToSng(f[5]);
    m.Value6 = gfConvXMLStrToSng(f[6]);
    // True and False are accepted as words; otherwise a number other than 0 sets the flag, so the
    // -1 of psWriteLayerXML does and its 0 does not.
    m.Flag = platform::ContainsNoCase(f[7], "True") ||
             (!platform::ContainsNoCase(f[7], "False") && platform::LeadingNumber(f[7]) != 0);
    m.Value8 = gfConvXMLStrToSng(f[8]);
    m.Value9 = gfConvXMLStrToSng(f[9]);
    m.Value7 = gfConvXMLStrToSng(f[10]);
  }
  // Cuts the spare slots off: 3 records leave a vector of 4.
  macros_.resize(count + 1);
}

void Layer::ReadShapesXML(platform::TextReader& file, CircuitBoard* board) {
  // Without a board the entries go into a table that is dropped at the end; the lines still have
  // to be consumed up to the end of the block.
  std::vector<Primitive1Entry> spare;
  std::vector<Primitive1Entry>& table = board ? board->Primitives1() : spare;
  // The shapes of this layer go behind those already in the board's table. With 40 entries
  // present, shape 3 of the file goes to slot 43.
  shapeCodeOffset_ = static_cast<int32_t>(table.size());
  constexpr int64_t kMaxIndex = 50000 - 8192 - 1;
  int64_t highest = -1;
  int32_t passes = 0;
  for (;;) {
    const std::string line(platform::TrimBlanks(file.LineInput()));
    if (line == "</Shapes>") break;
    if (platform::ContainsNoCase(line, "<S>")) {
      const std::vector<std::string> f = SplitLayerFields(Inner(line, 3, 4));
      if (f.size() < 7) platform::Raise(platform::err::kSubscriptOutOfRange, "Layer");
      // Added in 64 bits so that a large number in the file cannot overflow before the range
      // check; 41807 is the highest slot allowed.
      const int64_t index = int64_t(LayerWholeNumber(f[0])) + shapeCodeOffset_;
      if (index < 1 || index > kMaxIndex) platform::Raise(platform::err::kSubscriptOutOfRange, "Layer");
      if (static_cast<size_t>(index) >= table.size()) table.resize(static_cast<size_t>(index) + 1);
      Primitive1Entry& e = table[static_cast<size_t>(index)];
      e.D1 = gfConvXMLStrToSng(f[1]);
      e.D2 = gfConvXMLStrToSng(f[2]);
      e.Kind = static_cast<int16_t>(ShapeToGCPrimitiveType(LayerWholeNumber(f[3])));
      e.D3 = gfConvXMLStrToSng(f[6]);
      highest = std::max(highest, index);
    }
    // Events and the cancel request are looked at on every eleventh line only. A cancel leaves the
    // entries read so far in the table.
    if (++passes % 11 == 0 && CancelRequestedAfterEvents()) return;
  }
  if (highest >= 0 && static_cast<size_t>(highest) + 1 > table.size())
    table.resize(static_cast<size_t>(highest) + 1);
}

}  // namespace qsb
