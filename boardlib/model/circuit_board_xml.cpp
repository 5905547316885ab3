// The board element of the system's, product's and board files: its writer and its reader, with
// the referenced board file and the steps that finish a load.
#include "boardlib/model/circuit_board_xml.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/read_errors.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/gencam/gencam_library.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/nets/nets_xml.h"
#include "boardlib/packages/gc_package_xml.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/util/name_tables.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

// The element code, a friend of the board.
struct CircuitBoardXml {
  // Writing can change the board: parts and nets whose unsorted flags are set are sorted in place
  // first. Optional contents such as the outline, test connections and keepouts are tested through
  // their fields, so that saving does not create them.
  static void Write(CircuitBoard& b, platform::TextWriter& file, std::string_view indent,
                    const std::string& filePath, bool wholeBoard, bool embedTraces, bool writeLibrary);
  // Works in two steps: ReadLines fills the board from the file, then FinishLoad derives counts,
  // extents and placement. The second step is left out when the board was skipped or released. The
  // caller has already consumed the start line of the element.
  static void Read(CircuitBoard& b, platform::TextReader& file, Product* container, float offsetX,
                   float offsetY, bool fromReference);

 private:
  // `line` and `lineNumber` follow the line being read, for the error report.
  static void ReadLines(CircuitBoard& b, platform::TextReader& file, std::string& line, int64_t& lineNumber,
                        bool fromReference, bool& skipped);
  // The board named by an "<XMLPath>" line: found, loaded, or handled by the board's load action.
  static void LoadReferencedFile(CircuitBoard& b, bool& skipped);
  // With `fromReference` set, only the table indexes, drawings and outline are finished. The
  // extents, pin counts, announcement and placement belong to the read that runs without it. The
  // offsets are used only when the contents came through a path line.
  static void FinishLoad(CircuitBoard& b, float offsetX, float offsetY, bool fromReference);
};

namespace {

std::string Trimmed(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

// Matches anywhere in the line and in any letter case, so the order of the tests in ReadLines
// matters. An opening tag given with its bracket does not match the closing one: "<Layers>" is not
// found in "</Layers>".
bool Has(std::string_view line, std::string_view tag) { return platform::ContainsNoCase(line, tag); }

// The value of an element line by the length of its opening tag.
std::string ValueAt(std::string_view line, std::string_view openTag) {
  return gfGetXMLValueAt(line, static_cast<int32_t>(openTag.size()));
}

// The two values are parted by a bar, `a` first. The DATUM and CadOrigin lines are written this
// way and taken apart again by gsSplitXMLPair.
std::string PairText(float a, float b) { return gfConvSngToXMLStr(a) + "|" + gfConvSngToXMLStr(b); }

// A relative stored path (no leading separator, no drive) read from the folder of the file that
// refers to it; empty when it is not relative or no file is there. The moved-file search never
// tries a relative path whole: it takes the first part of a stored path for a drive.
std::string RelativeToFile(const std::string& referencingPath, const std::string& stored) {
  auto separator = [](char c) { return c == '/' || c == '\\'; };
  // The test for empty text comes first, since the next one looks at the first character.
  // "/x.xml", "\x.xml" and "C:x.xml" all count as not relative.
  if (stored.empty() || separator(stored[0]) || (stored.size() >= 2 && stored[1] == ':')) return {};
  // Walks back to just behind the last separator. For "/data/sys.xml" `end` goes from 13 to 6,
  // which leaves "/data/", so a stored "boards/a.xml" becomes "/data/boards/a.xml".
  size_t end = referencingPath.size();
  while (end > 0 && !separator(referencingPath[end - 1])) --end;
  // A referring path without a separator names no folder to start from.
  if (end == 0) return {};
  const std::string candidate = referencingPath.substr(0, end) + stored;
  return gfFileExists(candidate) ? NativePath(candidate) : std::string();
}

// The barrel table block: "<BarrelDef>" blocks of "<FillMaterial>" and "<Barrel>" blocks of
// "<Material>", "<MaxThickness>", "<MinThickness>" and "<Type>", read up to "</Barrels>". The
// block's definitions replace the table's from index 1, as the other shape tables do.
void ReadBarrelsXML(platform::TextReader& file, std::vector<BarrelDefinition>& table) {
  // Definitions are gathered aside, so the board's table stays untouched until the closing tag has
  // been reached.
  std::vector<BarrelDefinition> read;
  for (;;) {
    const std::string line = Trimmed(file.LineInput());
    if (Has(line, "</Barrels>")) {
      // An empty block leaves the table as it was instead of clearing it.
      if (read.empty()) return;
      // Keeps entry 0, or makes a default one if the table was empty, so that the first definition
      // read lands at index 1. Two definitions give a table of three entries.
      table.resize(1);
      for (BarrelDefinition& def : read) table.push_back(std::move(def));
      return;
    }
    // Lines between the definitions that do not open one are passed over.
    if (!Has(line, "<BarrelDef>")) continue;
    BarrelDefinition def;
    // Takes the lines of one definition. "<BarrelDef>" cannot be mistaken for "<Barrel>", because
    // the closing bracket is part of the text searched for.
    for (;;) {
      const std::string inner = Trimmed(file.LineInput());
      if (Has(inner, "</BarrelDef>")) break;
      if (Has(inner, "<FillMaterial>")) {
        def.FillMaterial = ValueAt(inner, "<FillMaterial>");
      } else if (Has(inner, "<Barrel>")) {
        // A fresh entry for each block: a value with no line of its own keeps the default of
        // BarrelEntry and takes nothing over from the barrel before.
        BarrelEntry barrel;
        for (;;) {
          const std::string b = Trimmed(file.LineInput());
          if (Has(b, "</Barrel>")) break;
          if (Has(b, "<Material>"))
            barrel.Material = ValueAt(b, "<Material>");
          else if (Has(b, "<MaxThickness>"))
            barrel.MaxThickness = gfConvXMLStrToSng(ValueAt(b, "<MaxThickness>"));
          else if (Has(b, "<MinThickness>"))
            barrel.MinThickness = gfConvXMLStrToSng(ValueAt(b, "<MinThickness>"));
          else if (Has(b, "<Type>"))
            barrel.Type = platform::ToInt32(platform::LeadingNumber(ValueAt(b, "<Type>")));
        }
        def.Barrels.push_back(std::move(barrel));
      }
    }
    read.push_back(std::move(def));
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Writing the element

void CircuitBoardXml::Write(CircuitBoard& b, platform::TextWriter& file, std::string_view indent,
                            const std::string& filePath, bool wholeBoard, bool embedTraces,
                            bool writeLibrary) {
  // Stored in the shared library state before any child writer runs, so code called further down
  // can see which form is being written. It is not put back at the end.
  State().boardWriterWholeBoard = wholeBoard;
  gsWriteXMLTag(file, "CircuitBoard", true, indent);
  gsWriteXMLElement(file, "Key", b.key_, indent);
  gsWriteVersionXML(file, indent);
  if (System* sys = System::Current(); sys && !sys->ParentVersion().empty())
    gsWriteXMLElement(file, "ParentVersion", sys->ParentVersion(), "");
  gsWriteXMLElement(file, "Name", b.name_, indent);
  gsWriteXMLElement(file, "Number", b.number_, indent);
  gsWriteXMLElement(file, "InstanceName", b.InstanceName(), indent);
  gsWriteXMLElement(file, "ID", platform::FormatInt(b.id_), indent);
  gsWriteXMLElementIfSet(file, "Tag", b.tag_, indent);
  gsWriteXMLElementIfSet(file, "CurrentVersion", b.currentVersion_, indent);
  gsWriteXMLElementIfSet(file, "Revision", b.revision_, indent);
  gsWriteXMLElementIfSet(file, "CADType", b.cadType_, indent);
  gsWriteXMLElementIfSet(file, "CADVersion", b.cadVersion_, indent);
  gsWriteXMLElementIfSet(file, "CADAuthor", b.cadAuthor_, indent);
  gsWriteXMLElementIfSet(file, "Schematic", b.schematic_, indent);
  gsWriteXMLElement(file, "Visible", platform::BoolText(b.visible_), indent);
  gsWriteXMLElement(file, "Offset", gfFormatXYZ(b.offset_[0], b.offset_[1], b.offset_[2]), indent);
  gsWriteXMLElement(file, "Rotation",
                    gfFormatXYZ(static_cast<float>(b.rotation_[0]), static_cast<float>(b.rotation_[1]),
                                static_cast<float>(b.rotation_[2])),
                    indent);
  // One value other than zero is enough to write the pair; with both at zero the line is left out
  // and a newly read board keeps its initial datum.
  if (b.datumX_ != 0.0f || b.datumY_ != 0.0f)
    gsWriteXMLElement(file, "DATUM", PairText(b.datumX_, b.datumY_), indent);
  if (b.cadOriginX_ != 0.0f || b.cadOriginY_ != 0.0f)
    gsWriteXMLElement(file, "CadOrigin", PairText(b.cadOriginX_, b.cadOriginY_), indent);
  gsWriteXMLSingleIfSet(file, "Thickness", b.thickness_, indent);
  gsWriteXMLElementIfSet(file, "Material", b.material_, indent);
  gsWriteXMLElement(file, "Units", platform::FormatInt(b.units_), indent);
  // `versions_` must hold at least one entry, as entry 0 is read without a size check. ReadLines
  // keeps this rule by adding an empty text after an empty block. An empty entry 0 means that no
  // block is written.
  if (!b.versions_[0].empty()) {
    gsWriteXMLTag(file, "Versions", true, indent);
    for (const auto& v : b.versions_) gsWriteXMLElementIfSet(file, "Version", v, indent);
    gsWriteXMLTag(file, "Versions", false, indent);
  }
  // Entry 0 is not written: a list of three gives lines for entries 1 and 2 at most, as empty
  // texts are left out too. The reader appends each line to the end of its list.
  for (size_t i = 1; i < b.parameters_.size(); ++i)
    gsWriteXMLElementIfSet(file, "Parameters", b.parameters_[i], indent);
  if (b.outline_) {
    gsWriteXMLTag(file, "OUTLINE", true, indent);
    psWriteClosedShapeXML(*b.outline_, file, indent);
    gsWriteXMLTag(file, "OUTLINE", false, indent);
  }
  // The progress values are fixed marks for the stages below, rising from 10 to 90. The short form
  // with only a path sets no mark beyond this one.
  b.psSetSaveProgress(10);
  // Devices and packages belong to the product, so a board without a container has none to write.
  if (writeLibrary && b.container_) {
    psWriteDevicesXML(b.container_->Devices(), file, indent, true);
    // Fetching each part's package marks the packages the board's parts use.
    for (const auto& part : *b.Parts()) part->Package();
    psWritePackagesXML(b.container_->Packages(), file, indent, true);
  }
  if (b.testConnections_) {
    gsWriteXMLTag(file, "TestConnections", true, indent);
    for (const auto& connect : *b.testConnections_) psWriteTestConnectXML(*connect, file, indent);
    gsWriteXMLTag(file, "TestConnections", false, indent);
  }
  if (wholeBoard) {
    gsWriteShapeTablesXML(file, indent, b.tables_);
    b.psSetSaveProgress(20);
    // Sorts the board's own collection and clears the flag, so a second save without changes in
    // between does not sort again. The nets below follow the same pattern.
    if (b.partsUnsorted_) {
      psSortParts(*b.Parts());
      b.partsUnsorted_ = false;
    }
    psWritePartsXML(*b.Parts(), file, indent);
    b.psSetSaveProgress(30);
    if (b.netsUnsorted_) {
      psSortNets(*b.Nets());
      b.netsUnsorted_ = false;
    }
    psWriteNetsXML(*b.Nets(), file, indent);
    b.psSetSaveProgress(40);
    // Drawing objects, drawings, keepouts and circuits are written only if the board has them.
    if (b.drawingObjects_) psWriteDrawingObjectsXML(*b.drawingObjects_, file, indent);
    b.psSetSaveProgress(50);
    psWriteLayersXML(*b.Layers(), file, indent, filePath, embedTraces);
    b.psSetSaveProgress(70);
    psWriteDrillCollectionXML(*b.DrillCollection(), file, indent);
    b.psSetSaveProgress(80);
    psWriteFixturesXML(*b.Fixtures(), file, indent);
    if (b.drawings_) psWriteDrawingsXML(*b.drawings_, file, indent);
    if (b.keepOuts_) {
      gsWriteXMLTag(file, "Keepouts", true, indent);
      for (const auto& keepout : *b.keepOuts_) psWriteKeepOutXML(*keepout, file, indent);
      gsWriteXMLTag(file, "Keepouts", false, indent);
    }
    // A circuits collection that exists but is empty writes no block.
    if (b.circuits_ && b.circuits_->Count() >= 1) psWriteCircuitsXML(*b.circuits_, file, indent);
    b.psSetSaveProgress(90);
  } else {
    // Comes last, so a reader has already taken the descriptive elements above when this line
    // makes it load the referenced file. That is what lets the key, ID, offset and rotation given
    // here take precedence over those in the file.
    gsWriteXMLElement(file, "XMLPath", b.path_, indent);
  }
  gsWriteXMLTag(file, "CircuitBoard", false, indent);
}

// ---------------------------------------------------------------------------------------------
// Reading the element

void CircuitBoardXml::Read(CircuitBoard& b, platform::TextReader& file, Product* container, float offsetX,
                           float offsetY, bool fromReference) {
  // A null container leaves the one set earlier in place.
  if (container) b.container_ = container;
  std::string line;
  // Taken before the first line is read, so an error raised early still carries a position; `line`
  // is then empty.
  int64_t lineNumber = file.LineNumber();
  try {
    // The net number table is not part of the board, so it has to be reset before each board is
    // read.
    psResetNetNumberTable(10001);
    bool skipped = false;
    ReadLines(b, file, line, lineNumber, fromReference, skipped);
    // A skipped or released board has no contents to finish, so neither the announcement nor the
    // placement takes place for it.
    if (skipped || b.released_) return;
    FinishLoad(b, offsetX, offsetY, fromReference);
  } catch (const platform::Error& e) {
    const int32_t number = e.Number();
    // A cancelled load goes on unchanged, so that the readers further out can still recognise it
    // by its number.
    if (number == loaderr::kCancelLoad) throw;
    // Numbers 1001 to 1999 have a text in the resource strings, and the range fits the 16-bit
    // index. Other errors are passed on without a text of their own, but with the same line and
    // line number.
    if (number >= 1001 && number <= 1999)
      gsRaiseReadError(
          e, "CircuitBoard",
          gfGetResString(static_cast<int16_t>(number)) + ", CircuitBoard, Line: " + Trimmed(line), lineNumber,
          Trimmed(line));
    gsRaiseReadError(e, "CircuitBoard", {}, lineNumber, Trimmed(line));
  } catch (const std::bad_alloc&) {
    // Turned into the platform error type, because the readers further out catch that type and
    // would not handle a bad_alloc.
    throw platform::Error(platform::err::kOutOfMemory, "CircuitBoard");
  }
}

void CircuitBoardXml::ReadLines(CircuitBoard& b, platform::TextReader& file, std::string& line,
                                int64_t& lineNumber, bool fromReference, bool& skipped) {
  LibraryState& state = State();
  do {
    line = Trimmed(file.LineInput());
    // Child readers consume further lines without changing `line` or `lineNumber`. An error inside
    // a block is therefore reported here with the line that opened the block.
    lineNumber = file.LineNumber();
    if (Has(line, "<QuorvexVersion>")) {
      FileVersion version;
      gsParseXMLVersion(gfGetXMLValue(line, "<QuorvexVersion>"), version);
      // The part and device readers are given this version, so its line has to come before their
      // blocks.
      b.psSetFileVersion(version);
    } else if (Has(line, "<DrawingObjects>")) {
      // The current drawing object is shared model state; it is cleared so that this read does not
      // begin with one left from earlier work.
      ModelRootState().currentDrawingObject.reset();
      psReadDrawingObjectsXML(*b.DrawingObjects(), file);
      b.psAddLoadProgress(10);
    } else if (Has(line, "<ID>")) {
      // Zero stands for "no ID yet". The first ID wins, as does the first key below, so lines read
      // later into the same board do not replace them.
      if (b.id_ == 0) b.id_ = platform::ToInt32(platform::LeadingNumber(gfGetXMLValue(line, "<ID>")));
    } else if (Has(line, "<Key>")) {
      if (b.key_.empty()) b.key_ = gfGetXMLValue(line, "<Key>");
    } else if (Has(line, "CurrentVersion")) {
      // 16 is the length of "<CurrentVersion>", where the value begins.
      b.currentVersion_ = gfGetXMLValueAt(line, 16);
    } else if (Has(line, "<Parameters>")) {
      b.parameters_.push_back(gfGetXMLValue(line, "<Parameters>"));
    } else if (Has(line, "CADType")) {
      b.cadType_ = ValueAt(line, "<CADType>");
    } else if (Has(line, "CADVersion")) {
      b.cadVersion_ = ValueAt(line, "<CADVersion>");
    } else if (Has(line, "CADAuthor")) {
      b.cadAuthor_ = ValueAt(line, "<CADAuthor>");
    } else if (Has(line, "<Visible>")) {
      b.SetVisible(platform::TextToBool(gfGetXMLValue(line, "<Visible>")));
    } else if (Has(line, "<Units>")) {
      b.units_ = platform::TextToInt32(gfGetXMLValue(line, "<Units>"));
      b.psAddLoadProgress(5);
    } else if (Has(line, "<Offset>")) {
      // When the board is read through a reference, the offset in its own file is ignored and the
      // one from the referring element stays. The rotation is treated the same way.
      if (!fromReference)
        gsParseXYZ(gfGetXMLValue(line, "<Offset>"), b.offset_[0], b.offset_[1], b.offset_[2]);
    } else if (Has(line, "<DATUM>")) {
      gsSplitXMLPair(gfGetXMLValue(line, "<DATUM>"), b.datumX_, b.datumY_, "CircuitBoard");
    } else if (Has(line, "<CadOrigin>")) {
      gsSplitXMLPair(gfGetXMLValue(line, "<CadOrigin>"), b.cadOriginX_, b.cadOriginY_, "CircuitBoard");
    } else if (Has(line, "<Name>")) {
      b.name_ = gfGetXMLValue(line, "<Name>");
    } else if (Has(line, "<Instance>")) {
      // The instance number is given by the collection.
    } else if (Has(line, "InstanceName")) {
      b.instanceName_ = ValueAt(line, "<InstanceName>");
    } else if (Has(line, "<Tag>")) {
      b.tag_ = gfGetXMLValue(line, "<Tag>");
    } else if (Has(line, "<Revision>")) {
      b.revision_ = gfGetXMLValue(line, "<Revision>");
    } else if (Has(line, "<Number>")) {
      b.number_ = gfGetXMLValue(line, "<Number>");
    } else if (Has(line, "<Thickness>")) {
      // Written with the board; without this line the thickness would be lost on every load.
      b.thickness_ = gfConvXMLStrToSng(gfGetXMLValue(line, "<Thickness>"));
    } else if (Has(line, "<Material>")) {
      b.material_ = gfGetXMLValue(line, "<Material>");
    } else if (Has(line, "<Schematic>")) {
      b.schematic_ = gfGetXMLValue(line, "<Schematic>");
    } else if (Has(line, "<Circuits>")) {
      auto circuits = b.Circuits();
      // The owner is set before the block is read, so the circuits already know their board while
      // they are being filled.
      psSetCircuitsOwner(*circuits, &b);
      psReadCircuitsXML(*circuits, file);
    } else if (Has(line, "<Rotation>")) {
      if (!fromReference) b.psParseRotationText(gfGetXMLValue(line, "<Rotation>"));
    } else if (Has(line, "<Versions>")) {
      b.versions_.clear();
      for (;;) {
        const std::string inner = Trimmed(file.LineInput());
        // Compares the whole trimmed line, letter case included, where the other tests only look
        // for the tag within the line.
        if (inner == "</Versions>") break;
        if (Has(inner, "<Version>")) b.versions_.push_back(gfGetXMLValue(inner, "<Version>"));
      }
      // Keeps the list from being empty, which Write relies on when it looks at entry 0.
      if (b.versions_.empty()) b.versions_.emplace_back();
    } else if (Has(line, "<TestConnections>")) {
      // Called only for its effect: the collection then exists even if no test connection follows,
      // and Write puts out the block again.
      b.TestConnections();
    } else if (Has(line, "<TestConnect>")) {
      auto connect = std::make_shared<TestConnect>();
      psReadTestConnectXML(*connect, file);
      const std::string key = connect->Key();
      // A key already in the collection ends the load with an error instead of dropping one of the
      // two test connections.
      if (!b.TestConnections().Add(connect, key))
        platform::Raise(platform::err::kDuplicateKey, "CircuitBoard");
    } else if (Has(line, "<Path>") || Has(line, "<XMLPath>")) {
      // Only the first path is followed. While the referenced file is being loaded `path_` is
      // already set, so a path line read into the same board does not start another load.
      if (b.path_.empty()) {
        b.path_ = Has(line, "<XMLPath>") ? gfGetXMLValue(line, "<XMLPath>") : gfGetXMLValue(line, "<Path>");
        LoadReferencedFile(b, skipped);
        // Leaves the loop at once: the remaining lines up to the closing tag are not read for a
        // skipped or released board.
        if (skipped || b.released_) return;
      }
    } else if (Has(line, "<OUTLINE>")) {
      b.outline_ = std::make_shared<GCClosedShape>();
      // Extents worked out without this outline no longer hold.
      b.extentsValid_ = false;
      psReadClosedShapeXML(*b.outline_, file);
      // This is provisional: FinishLoad decides again for a closed outline, once the layers are
      // known.
      b.outline_->psSetPolygonVisible(true);
    } else if (Has(line, "<Shapes>")) {
      b.psReadLegacyShapesXML(file);
    } else if (Has(line, "<PRIMITIVES1>")) {
      gsReadPrimitives1XML(file, b.tables_.Primitives1);
    } else if (Has(line, "<PRIMITIVES2>")) {
      gsReadPrimitives2XML(file, b.tables_.Primitives2);
    } else if (Has(line, "<PRIMITIVES3>")) {
      gsReadPrimitives3XML(file, b.tables_.Primitives3);
    } else if (Has(line, "<POLYDEFS>")) {
      gsReadPolyDefsXML(file, b.tables_.PolyDefs);
    } else if (Has(line, "<COLORS>")) {
      gsReadColorsXML(file, b.tables_.Colors);
    } else if (Has(line, "<COMPLEXPRIMITIVES>")) {
      gsReadComplexPrimitivesXML(file, b.tables_.ComplexPrimitives);
    } else if (Has(line, "<Barrels>")) {
      // Written with the shape tables; read back whole so that its "<Material>" and "<Type>"
      // lines are never taken for the board's own elements.
      ReadBarrelsXML(file, b.tables_.Barrels);
    } else if (Has(line, "<Parts>")) {
      b.psAddLoadProgress(10);
      psReadPartsXML(*b.Parts(), file, b.fileVersion_.major, b.fileVersion_.minor, b.fileVersion_.revision);
      b.psAddLoadProgress(10);
    } else if (Has(line, "<Nets>")) {
      psReadNetsXML(*b.Nets(), file);
      b.psAddLoadProgress(10);
    } else if (Has(line, "<Layers>")) {
      // A board embedded in a product file has no path of its own, so the product's path is handed
      // to the layer reader. It stays in the board, and a path line that came later would be
      // ignored.
      if (b.path_.empty() && b.container_) b.path_ = b.container_->Path();
      psReadLayersXML(*b.Layers(), file, b.path_);
      b.psAddLoadProgress(10);
      // Tested directly after the layers, so that a half-read collection is released and not
      // sorted and coloured first.
      if (state.cancelRequested) {
        b.psReleaseBoardChildren();
        return;
      }
      psSortLayersByStack(*b.Layers());
      psApplyLayerKindColors(*b.Layers());
    } else if (Has(line, "<DrillFiles>")) {
      psReadDrillCollectionXML(*b.DrillCollection(), file);
      b.psAddLoadProgress(10);
    } else if (Has(line, "<Testers>")) {
      psReadFixturesXML(*b.Fixtures(), file);
      b.psAddLoadProgress(10);
    } else if (Has(line, "<CustomGroups>")) {
      // Nothing is kept of custom groups.
    } else if (Has(line, "<Devices>")) {
      // Without a product there is nowhere to keep devices. The block is still consumed up to its
      // end, or its inner lines would be taken for elements of the board. The packages below are
      // handled alike.
      if (Devices* devices = b.container_ ? &b.container_->Devices() : nullptr)
        psReadDevicesXML(*devices, file, b.fileVersion_.major, b.fileVersion_.minor, b.fileVersion_.revision);
      else
        gsSkipXMLBlock(file, "</DEVICES>");
    } else if (Has(line, "<Packages>")) {
      if (b.container_)
        psReadPackagesXML(b.container_->Packages(), file);
      else
        gsSkipXMLBlock(file, "</Packages>");
    } else if (Has(line, "<Drawings>")) {
      psReadDrawingsXML(*b.Drawings(), file);
      b.psAddLoadProgress(5);
    } else if (Has(line, "<Keepout>")) {
      auto keepout = std::make_shared<KeepOut>();
      psReadKeepOutXML(*keepout, file);
      const std::string key = keepout->Key();
      if (!b.KeepOuts().Add(keepout, key)) platform::Raise(platform::err::kDuplicateKey, "CircuitBoard");
    }
    // Lets waiting events run, which gives the user interface a chance to request the cancel that
    // is tested next.
    platform::DoEvents();
    if (state.cancelRequested) {
      b.psReleaseBoardChildren();
      return;
    }
  } while (!Has(line, "</CircuitBoard>"));
}

// Tries the path as stored, then whatever the not-found event left in `path_`, then the folder of
// the product's file, then the moved-file search. If no attempt ends in a successful load, the
// board's load action decides between cancelling, skipping, going on and raising the error.
void CircuitBoardXml::LoadReferencedFile(CircuitBoard& b, bool& skipped) {
  System* sys = System::Current();
  if (!gfFileExists(b.path_)) {
    if (sys) sys->psRaiseCircuitBoardPathNotFound(b, b.path_);
    // The file is looked for again because a handler of the event may have supplied it or changed
    // the path.
    if (!gfFileExists(b.path_) && b.container_) {
      std::string found = RelativeToFile(b.container_->Path(), b.path_);
      if (found.empty()) found = gfFindMovedFile(b.container_->Path(), b.path_);
      if (!found.empty()) {
        // The path found replaces the stored one, so the next short-form save writes the new
        // place.
        b.path_ = found;
        if (sys) sys->psRaiseFoundRelativeCircuitBoardPath(b, b.path_);
      }
    }
  }
  // Stands unless a load is tried and gives its own result. Zero therefore always means that a
  // file was found and loaded.
  int32_t result = loaderr::kBoardFileNotFound;
  if (gfFileExists(b.path_)) {
    // A cancel requested by now, for instance during the events above, stops the load before the
    // file is opened.
    if (State().cancelRequested) {
      b.psReleaseBoardChildren();
      return;
    }
    result = b.pfLoadCircuitBoardFile(b.path_);
    // Set whatever the result of the load. FinishLoad applies the offset and rotation only to
    // boards marked in this way.
    b.fromReference_ = true;
  }
  if (result == 0) return;
  if (sys) sys->psRaiseInvalidCircuitBoardFile(b, b.path_);
  switch (b.loadAction_) {
    case qviLoadAction::qvLACancel: throw platform::Cancelled();
    case qviLoadAction::qvLASkip:
      // FinishLoad does not run for a skipped board, so its closing progress step is made here.
      b.psAddLoadProgress(100);
      skipped = true;
      return;
    // `skipped` stays false, so the rest of the element is read and FinishLoad runs with whatever
    // the board holds.
    case qviLoadAction::qvLAContinue: return;
    default: platform::Raise(result, "CircuitBoard");
  }
}

void CircuitBoardXml::FinishLoad(CircuitBoard& b, float offsetX, float offsetY, bool fromReference) {
  LibraryState& state = State();
  if (!fromReference) {
    b.psUpdateBoardExtents();
    b.psAddLoadProgress(10);
    // In load mode 2 neither way of counting the pins runs.
    if (state.loadMode != 2) {
      if (PinsTiedToPadsAfterLoad(b.fileVersion_)) {
        b.Parts()->MergePinsToLayer();
        // The pins the part reader counted by net give the nets their pin counts.
        b.Nets()->psSetNetPinCounts(state.netPinCounts);
      } else
        psCountNetPins(*b.Nets());
    }
    b.psAddLoadProgress(10);
    // Listeners hear of the board before its stored rotation and offset are applied below.
    gsAnnounceModelChange(ModelChange::BoardLoaded, &b);
    // Contents from a referenced file still lie as that file gives them, so the stored placement
    // is applied now. A board read whole is neither turned nor moved here.
    if (b.fromReference_) {
      if (b.rotation_[2] != 0) {
        // `rotation_` already holds the stored angle although the contents have not been turned
        // yet, so the turn starts from 0.
        const int32_t z = b.rotation_[2];
        b.psRotateBoardAboutDatum(0, z);
        b.psUpdateBoardExtents();
      }
      // The X and Y rotations go through the rotation setter, which turns the board over
      // (contents mirrored, layers, parts and test points to the other side) for a half turn
      // and only refreshes the extents for any other value.
      if (b.rotation_[0] != 0) b.SetRotation(1, b.rotation_[0]);
      if (b.rotation_[1] != 0) b.SetRotation(2, b.rotation_[1]);
      // The offset from the caller and the board's own add up: 2 and 3 move the board by 5. The
      // move comes after the turns, which therefore act on the contents where the file put them.
      const float dx = offsetX + b.offset_[0], dy = offsetY + b.offset_[1];
      if (dx != 0.0f || dy != 0.0f) {
        b.psMoveBoard(dx, dy);
        // Added up rather than set, so the fields keep the total of the moves.
        b.movedX_ += dx;
        b.movedY_ += dy;
      }
    }
    if (b.fileVersion_ < fileversion::kFirstPinsMarked) psMarkFirstPins(*b.Parts());
    // Done after the move, so that the product and then the system take in the board at its final
    // position.
    if (b.container_) b.container_->pfUpdateProductExtents();
    if (System* sys = System::Current()) sys->pfUpdateExtents();
  }
  // The highest index in use: five entries give 4 and an empty table gives -1. The size is made
  // signed before 1 is taken off, as an unsigned 0 would wrap round.
  b.lastUsed_[0] = static_cast<int32_t>(b.tables_.Primitives1.size()) - 1;
  b.lastUsed_[1] = static_cast<int32_t>(b.tables_.Primitives2.size()) - 1;
  b.lastUsed_[2] = static_cast<int32_t>(b.tables_.Primitives3.size()) - 1;
  b.lastUsed_[3] = static_cast<int32_t>(b.tables_.PolyDefs.size()) - 1;
  // Drawings of older files kept no shape table of their own: they share the board's.
  if (b.drawings_ && b.fileVersion_ < fileversion::kDrawingsOwnShapes)
    for (const auto& drawing : *b.drawings_) psShareDrawingPrimitives(*drawing, b.tables_.Primitives1);
  b.ready_ = true;
  if (b.outline_ && b.outline_->pfPolygonClosed()) {
    // The outline shows itself unless the outline layer draws the outline (4 or more lines).
    bool show = true;
    if (const auto outlineLayer = pfGetOutlineLayer(*b.Layers())) {
      const LineArray& lines = outlineLayer->Lines();
      // Only lines with pen 1 count. Three of them leave the board's own outline shown, four hide
      // it.
      show = std::count_if(lines.begin(), lines.end(), [](const LineRecord& r) { return r.Pen == 1; }) < 4;
    }
    b.outline_->psSetPolygonVisible(show);
  }
  b.psAddLoadProgress(100);
}

// CircuitBoardXml is defined only in this source file, so code elsewhere reaches the writer and
// the reader through these two functions.
void psWriteCircuitBoardXML(CircuitBoard& board, platform::TextWriter& file, std::string_view indent,
                            const std::string& filePath, bool wholeBoard, bool embedTraces,
                            bool writeLibrary) {
  CircuitBoardXml::Write(board, file, indent, filePath, wholeBoard, embedTraces, writeLibrary);
}

void psReadCircuitBoardXML(CircuitBoard& board, platform::TextReader& file, Product* container, float offsetX,
                           float offsetY, bool fromReference) {
  CircuitBoardXml::Read(board, file, container, offsetX, offsetY, fromReference);
}

}  // namespace qsb
