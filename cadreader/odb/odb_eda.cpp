// The step's EDA data: nets (numbered by their order) with the feature numbers of their copper
// and holes, the packages with their bodies and pins, and the author of the data.
#include <cmath>

#include "boardlib/enums/packages.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/import_context.h"
#include "cadreader/odb/odb_files.h"
#include "cadreader/odb/odb_reader.h"
#include "cadreader/odb/odb_state.h"
#include "cadreader/odb/odb_words.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::odb {

namespace {

enum class OutlineMode { None, Body, Pin };

struct EdaReading {
  int32_t netNumber = 0;  // the current net's number: its order in the file, from 1
  int32_t netCount = 0;
  int32_t packageNumber = 0;
  bool commentNumbering = false;
  std::vector<std::string> layers;
  std::shared_ptr<qsb::GCPackage> package;
  std::shared_ptr<qsb::ArtWork> artwork;
  OutlineMode mode = OutlineMode::None;
  std::string pinName, pinPosition;
  double pinX = 0, pinY = 0;  // inches
  bool pinAdded = true;
  int32_t pinCount = 0;
  std::shared_ptr<qsb::GCPolyGon> bodyContour, pinContour;
};

// A package number of an index comment; the package's ID is one more, so the largest 32-bit
// number is none.
int32_t PackageIndex(const std::string& field) { return IndexAfter(field) - 1; }

double Inches(const std::string& field) { return NumberField(field) * ODB().UnitFactor; }

// A point of an outline record: as it stands for the body, relative to the pin centre for a pin.
std::string OutlinePoint(const EdaReading& r, const std::string& x, const std::string& y) {
  if (r.mode != OutlineMode::Pin) return InchPosition(x, y);
  const double dx = std::round((Inches(x) - r.pinX) * 1e6) / 1e6;
  const double dy = std::round((Inches(y) - r.pinY) * 1e6) / 1e6;
  return pfBuildPositionString(NumberText(dx), NumberText(dy), "");
}

void AddPin(EdaReading& r, const std::string& position) {
  if (r.pinAdded || !r.package || !r.artwork) return;
  r.package->Pin(r.pinName, "", "", r.artwork->Key(), position);
  r.pinAdded = true;
}

std::shared_ptr<qsb::GCClosedShape> NewClosedShape(EdaReading& r) {
  if (!r.artwork) return nullptr;
  auto builder = r.artwork->ShapeBuilder();
  return builder ? builder->ClosedShape() : nullptr;
}

qsb::GCPolyGon* OpenContour(EdaReading& r) {
  return (r.mode == OutlineMode::Pin ? r.pinContour : r.bodyContour).get();
}

}  // namespace

void LoadODB_eda_data_File(OdbFile& file) {
  DRImportContext& c = ImportContext();
  ODBState& s = ODB();
  auto& board = c.gCircuitBoard;
  EdaReading r;
  s.UnitFactor = 1.0;
  std::string line, word;
  std::vector<std::string> f;
  while (file.Next(line)) try {
    const int32_t count = pfGetSpaceDelimitedParams(line, f, false);
    if (count == 0) continue;
    if (UnitsRecord(f, word)) {
      psSetUnits(word);
      continue;
    }
    const std::string key = platform::AsciiUpper(f[0]);
    if (key == "#") {
      s.EdaDataFound = true;
      if (count == 3 && platform::EqualsNoCase(f[1], "PKG")) {
        r.packageNumber = PackageIndex(f[2]);
        r.commentNumbering = true;
      }
    } else if (key == "#PKG") {
      r.packageNumber = PackageIndex(Field(f, 1));
      r.commentNumbering = true;
    } else if (key == "HDR") {
      for (size_t i = 1; i < f.size(); ++i) c.gsvCADAuthor += " " + f[i];
      c.gsvCADAuthor = std::string(platform::TrimBlanks(c.gsvCADAuthor));
    } else if (key == "LYR") {
      s.EdaDataFound = true;
      r.layers.assign(f.begin() + 1, f.end());
    } else if (key == "NET") {
      s.EdaDataFound = true;
      // Nets are numbered by their order in the file, whatever comments stand between them.
      r.netNumber = ++r.netCount;
      if (count < 2) continue;
      const size_t at = platform::FindNoCase(line, "NET");
      std::string name = line.substr(at + 3);
      name = std::string(platform::TrimBlanks(name.substr(0, name.find(';'))));
      if (name.empty() || !board) continue;
      auto net = board->Nets()->Add(name, r.netNumber);
      if (net && platform::EqualsNoCase(name, "$NONE$")) {
        net->SetNoConnect(true);
        if (c.gbvCreateNoConnect) c.glvCADNoConnectNetID = r.netNumber;
      }
    } else if (key == "PKG") {
      AddPin(r, r.pinPosition);
      // Before anything of the record is read: a malformed PKG still takes its number, and the
      // package, artwork and mode of the one before it are no longer current, so the numbers of
      // the packages after it and the pins and outline of its own records land nowhere else.
      const int32_t number = r.packageNumber;
      if (!r.commentNumbering) ++r.packageNumber;
      r.package.reset();
      r.artwork.reset();
      r.mode = OutlineMode::None;
      r.bodyContour.reset();
      r.pinContour.reset();
      const std::string& name = Field(f, 1);
      // A package the library holds already (an earlier PKG of the same name among them) stays
      // as it is: its pins are not added a second time.
      const bool define = c.gPackages && !c.gPackages->LookUp(name);
      const float pitch = define ? SingleField(Inches(Field(f, 2))) : 0.0f;
      s.PackageNames[number] = name;
      if (define) {
        r.package = c.gPackages->PackageDef(name, "", "", "", "(0,0)");
        if (r.package) {
          r.package->SetID(number + 1);
          r.package->SetPitch(pitch);
          r.package->Body(name, "");
        }
        r.artwork = c.gArtWorks ? c.gArtWorks->ArtWorkDef(name) : nullptr;
        r.mode = OutlineMode::Body;
        r.pinCount = 0;
        s.EdaDataFound = true;
      }
    } else if (key == "PIN") {
      if (!r.package) continue;
      AddPin(r, r.pinPosition);
      // A malformed PIN leaves no artwork of the pin before it current.
      r.artwork.reset();
      r.mode = OutlineMode::None;
      r.pinContour.reset();
      const std::string& name = Field(f, 1);
      const std::string& type = Field(f, 2);
      const double x = Inches(Field(f, 3)), y = Inches(Field(f, 4));
      r.pinName = name;
      if (platform::EqualsNoCase(type, "T")) {
        r.package->SetTechnology(qsb::qviPackageTechnology::qvPKGTThruHole);
      } else if ((platform::EqualsNoCase(type, "B") || platform::EqualsNoCase(type, "S")) &&
                 r.package->Technology() == qsb::qviPackageTechnology::qvPKGTNone) {
        r.package->SetTechnology(qsb::qviPackageTechnology::qvPKGTSurfaceMount);
      }
      r.pinX = x;
      r.pinY = y;
      r.pinPosition = InchPosition(f[3], f[4]);
      ++r.pinCount;
      r.pinAdded = false;
      r.artwork = c.gArtWorks
                      ? c.gArtWorks->ArtWorkDef(platform::FormatInt(r.pinCount) + "|" + r.package->Name())
                      : nullptr;
      r.mode = OutlineMode::Pin;
    } else if (key == "OB") {
      const std::string point = OutlinePoint(r, Field(f, 1), Field(f, 2));
      if (r.mode == OutlineMode::None) continue;
      auto shape = NewClosedShape(r);
      auto polygon = shape ? shape->PolyGon("", "", "") : nullptr;
      if (r.mode == OutlineMode::Pin) {
        AddPin(r, r.pinPosition);
        r.pinContour = polygon;
      } else {
        r.bodyContour = polygon;
      }
      if (polygon) polygon->StartAt(point);
    } else if (key == "OS") {
      const std::string point = OutlinePoint(r, Field(f, 1), Field(f, 2));
      if (auto* polygon = OpenContour(r)) polygon->LineTo(point);
    } else if (key == "OC") {
      const std::string end = OutlinePoint(r, Field(f, 1), Field(f, 2));
      const std::string centre = OutlinePoint(r, Field(f, 3), Field(f, 4));
      const std::string direction = ArcDirection(Field(f, 5));
      if (auto* polygon = OpenContour(r)) polygon->CircArcTo(end, centre, direction);
    } else if (key == "OE") {
      r.bodyContour.reset();
      r.pinContour.reset();
    } else if (key == "CR" || key == "SQ") {
      const double size = 2 * Inches(Field(f, 3));
      const std::string sizeText = NumberText(size);
      const std::string name = sizeText + (key == "CR" ? "r" : "s");
      if (c.gPrimitives && !c.gPrimitives->Item(name)) {
        if (key == "CR")
          c.gPrimitives->CircleDef(name, sizeText);
        else
          c.gPrimitives->RectCenterDef(name, sizeText, sizeText);
      }
      const std::string centre = InchPosition(f[1], f[2]);
      if (r.mode == OutlineMode::None) continue;
      auto shape = NewClosedShape(r);
      const std::string place = r.mode == OutlineMode::Body ? centre : std::string();
      if (shape) {
        if (key == "CR")
          shape->Circle1(sizeText, "", "", "", place);
        else
          shape->RectCenterRef(name, "", "", "", place);
      }
      if (r.mode == OutlineMode::Pin) AddPin(r, centre);
    } else if (key == "RC") {
      const std::string name =
          "rectcornerdef" + Field(f, 1) + "x" + Field(f, 2) + "x" + Field(f, 3) + "x" + Field(f, 4);
      const double x = Inches(f[1]), y = Inches(f[2]), w = Inches(f[3]), h = Inches(f[4]);
      std::string p1, p2;
      if (r.mode == OutlineMode::Body) {
        p1 = InchPosition(f[1], f[2]);
        p2 = pfBuildPositionString(NumberText(x + w), NumberText(y + h), "");
      } else {
        p1 = pfBuildPositionString(NumberText(-w / 2), NumberText(-h / 2), "");
        p2 = pfBuildPositionString(NumberText(w / 2), NumberText(h / 2), "");
      }
      if (c.gPrimitives && !c.gPrimitives->Item(name)) c.gPrimitives->RectCornerDef(name, p1, p2);
      if (r.mode == OutlineMode::None || !r.artwork) continue;
      if (auto builder = r.artwork->ShapeBuilder()) builder->RectCornerRef(name, "", "", "", "");
      if (r.mode == OutlineMode::Pin) {
        // The rectangle's centre is the pin's centre from here on.
        r.pinX = x + w / 2;
        r.pinY = y + h / 2;
        AddPin(r, pfBuildPositionString(NumberText(r.pinX), NumberText(r.pinY), ""));
      }
    } else if (key == "FID") {
      s.EdaDataFound = true;
      // Copper and hole features take the net; laminate features do not.
      const std::string& type = Field(f, 1);
      if (!platform::EqualsNoCase(type, "C") && !platform::EqualsNoCase(type, "H")) continue;
      const int32_t layer = IndexField(Field(f, 2));
      const int32_t feature = IndexField(Field(f, 3));
      if (layer < 0 || static_cast<size_t>(layer) >= r.layers.size()) throw RecordError("Layer Not Listed");
      if (ODBMatrixRow* row = FindMatrixRow(r.layers[static_cast<size_t>(layer)]))
        row->FeatureNets[feature] = r.netNumber;
    }
  } catch (...) {
    file.SkipRecord();
  }
  AddPin(r, r.pinPosition);
}

}  // namespace qdr::odb
