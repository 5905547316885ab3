#include "boardlib/model/circuit_board.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/gencam/gencam_library.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/util/name_tables.h"
#include "boardlib/util/value_conversions.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

namespace {

constexpr int32_t kGrey = 9408399;  // red, green and blue 143

// The board's first two colours: entry 4 (pads) of the shared default colour table, 0 while the
// table is not filled (it is filled when a System is created).
int32_t DefaultBoardColor() {
  const auto& table = State().views.highlightColors;
  return table.size() > 4 ? table[4].Screen : 0;
}

// The device library of a board's product (created on first use); none without a product.
Devices* ContainerDevices(Product* product) { return product ? &product->Devices() : nullptr; }

std::string Trimmed(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

bool Has(std::string_view line, std::string_view tag) { return platform::ContainsNoCase(line, tag); }

// The value of an element line by the length of its opening tag.
std::string ValueAt(std::string_view line, std::string_view openTag) {
  return gfGetXMLValueAt(line, static_cast<int32_t>(openTag.size()));
}

void SplitPair(const std::string& value, float& a, float& b) {
  const size_t bar = value.find('|');
  if (bar == std::string::npos) platform::Raise(platform::err::kSubscriptOutOfRange, "CircuitBoard");
  a = gfConvXMLStrToSng(value.substr(0, bar));
  std::string rest = value.substr(bar + 1);
  const size_t next = rest.find('|');
  if (next != std::string::npos) rest.resize(next);
  b = gfConvXMLStrToSng(rest);
}

std::string PairText(float a, float b) { return gfConvSngToXMLStr(a) + "|" + gfConvSngToXMLStr(b); }

// A relative stored path (no leading separator, no drive) read from the folder of the file that
// refers to it; empty when it is not relative or no file is there. The moved-file search never
// tries a relative path whole: it takes the first part of a stored path for a drive.
std::string RelativeToFile(const std::string& referencingPath, const std::string& stored) {
  auto separator = [](char c) { return c == '/' || c == '\\'; };
  if (stored.empty() || separator(stored[0]) || (stored.size() >= 2 && stored[1] == ':')) return {};
  size_t end = referencingPath.size();
  while (end > 0 && !separator(referencingPath[end - 1])) --end;
  if (end == 0) return {};
  const std::string candidate = referencingPath.substr(0, end) + stored;
  return gfFileExists(candidate) ? NativePath(candidate) : std::string();
}

// The barrel table block: "<BarrelDef>" blocks of "<FillMaterial>" and "<Barrel>" blocks of
// "<Material>", "<MaxThickness>", "<MinThickness>" and "<Type>", read up to "</Barrels>".
void ReadBarrelsXML(platform::TextReader& file, std::vector<BarrelDefinition>& table) {
  for (;;) {
    const std::string line = Trimmed(file.LineInput());
    if (Has(line, "</Barrels>")) return;
    if (!Has(line, "<BarrelDef>")) continue;
    BarrelDefinition def;
    for (;;) {
      const std::string inner = Trimmed(file.LineInput());
      if (Has(inner, "</BarrelDef>")) break;
      if (Has(inner, "<FillMaterial>")) {
        def.FillMaterial = ValueAt(inner, "<FillMaterial>");
      } else if (Has(inner, "<Barrel>")) {
        BarrelEntry barrel;
        for (;;) {
          const std::string b = Trimmed(file.LineInput());
          if (Has(b, "</Barrel>")) break;
          if (Has(b, "<Material>")) barrel.Material = ValueAt(b, "<Material>");
          else if (Has(b, "<MaxThickness>")) barrel.MaxThickness = gfConvXMLStrToSng(ValueAt(b, "<MaxThickness>"));
          else if (Has(b, "<MinThickness>")) barrel.MinThickness = gfConvXMLStrToSng(ValueAt(b, "<MinThickness>"));
          else if (Has(b, "<Type>")) barrel.Type = platform::ToInt32(platform::LeadingNumber(ValueAt(b, "<Type>")));
        }
        def.Barrels.push_back(std::move(barrel));
      }
    }
    table.push_back(std::move(def));
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and owned objects

CircuitBoard::CircuitBoard()
    : layers_(std::make_shared<qsb::Layers>(this)),
      drills_(std::make_shared<qsb::DrillCollection>(this)),
      fixtures_(std::make_shared<qsb::Fixtures>(this)),
      parts_(std::make_shared<qsb::Parts>(this)),
      nets_(std::make_shared<qsb::Nets>(this)),
      inView_(std::make_shared<qsb::InView>()) {
  const int32_t padColor = DefaultBoardColor();
  colors_ = {padColor, padColor, kGrey, kGrey};
  Primitive1Entry& first = tables_.Primitives1[0];
  first.Kind = primkind::kCircle;
  first.D1 = 0.01f;
  first.D2 = 0.01f;
  psResetNetNumberTable(1);
}

CircuitBoard::~CircuitBoard() {
  psReleaseBoardChildren();
  State().model.redraw = true;
}

std::shared_ptr<qsb::Faults> CircuitBoard::Faults() {
  if (!faults_) faults_ = std::make_shared<qsb::Faults>();
  return faults_;
}
std::shared_ptr<qsb::Drawings> CircuitBoard::Drawings() {
  if (!drawings_) drawings_ = std::make_shared<qsb::Drawings>(this);
  return drawings_;
}
std::shared_ptr<qsb::DrawingObjects> CircuitBoard::DrawingObjects() {
  if (!drawingObjects_) drawingObjects_ = std::make_shared<qsb::DrawingObjects>();
  return drawingObjects_;
}
std::shared_ptr<qsb::Nets> CircuitBoard::Nets() {
  if (!nets_) nets_ = std::make_shared<qsb::Nets>(this);
  return nets_;
}
std::shared_ptr<qsb::DrillCollection> CircuitBoard::DrillCollection() {
  if (!drills_) drills_ = std::make_shared<qsb::DrillCollection>(this);
  return drills_;
}
std::shared_ptr<qsb::Layers> CircuitBoard::Layers() {
  if (!layers_) layers_ = std::make_shared<qsb::Layers>(this);
  return layers_;
}
std::shared_ptr<qsb::Fixtures> CircuitBoard::Fixtures() {
  if (!fixtures_) fixtures_ = std::make_shared<qsb::Fixtures>(this);
  return fixtures_;
}
std::shared_ptr<qsb::Parts> CircuitBoard::Parts() {
  if (!parts_) parts_ = std::make_shared<qsb::Parts>(this);
  return parts_;
}
std::shared_ptr<qsb::TextObjects> CircuitBoard::TextObjects() {
  if (!textObjects_) textObjects_ = std::make_shared<qsb::TextObjects>();
  return textObjects_;
}
platform::KeyedCollection<KeepOut>& CircuitBoard::KeepOuts() {
  if (!keepOuts_) keepOuts_ = std::make_unique<platform::KeyedCollection<KeepOut>>();
  return *keepOuts_;
}
platform::KeyedCollection<TestConnect>& CircuitBoard::TestConnections() {
  if (!testConnections_) testConnections_ = std::make_unique<platform::KeyedCollection<TestConnect>>();
  return *testConnections_;
}
std::shared_ptr<CircuitsCollection> CircuitBoard::Circuits() {
  if (!circuits_) {
    circuits_ = std::make_shared<CircuitsCollection>();
    psSetCircuitsOwner(*circuits_, this);
  }
  return circuits_;
}
std::shared_ptr<qsb::InView> CircuitBoard::InView() {
  if (!inView_) {
    inView_ = std::make_shared<qsb::InView>();
    inView_->psSetInViewVisible(visible_);
  }
  return inView_;
}

std::shared_ptr<GCClosedShape> CircuitBoard::Outline(std::string_view, std::string_view, std::string_view) {
  if (!outline_) {
    outline_ = std::make_shared<GCClosedShape>();
    extentsValid_ = false;
  }
  return outline_;
}

std::shared_ptr<GCPolyGon> CircuitBoard::pfOutlinePolygon() const { return nullptr; }

void CircuitBoard::psReleaseBoardChildren() {
  if (layers_) {
    psReleaseLayersContents(*layers_);
    layers_->ClearOwner();
  }
  if (circuits_) circuits_->psSetOwner(nullptr);
  if (nets_) nets_->ClearOwner();
  if (drills_) drills_->psSetDrillsBoard(nullptr);
  if (fixtures_) fixtures_->ClearOwner();
  if (parts_) parts_->ClearOwner();
  if (drawings_) drawings_->ClearOwner();
  circuits_.reset();
  nets_.reset();
  drills_.reset();
  layers_.reset();
  fixtures_.reset();
  parts_.reset();
  faults_.reset();
  container_ = nullptr;
  inView_.reset();
  drawings_.reset();
  drawingObjects_.reset();
  textObjects_.reset();
  outline_.reset();
  released_ = true;
}

// ---------------------------------------------------------------------------------------------
// Plain members

std::string CircuitBoard::InstanceName() const {
  if (!instanceName_.empty()) return instanceName_;
  if (instance_ >= 1) return platform::FormatInt(instance_);
  return {};
}

void CircuitBoard::SetInstanceName(std::string v) {
  int32_t number = 0;
  if (gfTryStrToLong(v, number)) instance_ = number;
  instanceName_ = std::move(v);
}

void CircuitBoard::psSetInstance(int32_t instance) {
  instance_ = instance;
  if (instanceName_.empty()) instanceName_ = platform::FormatInt(instance);
}

float CircuitBoard::Offset(int32_t axis) const {
  if (axis == 0 || axis == 3) return offset_[2];
  if (axis == 1 || axis == 2) return offset_[static_cast<size_t>(axis - 1)];
  return 0.0f;
}

void CircuitBoard::SetOffset(int32_t axis, float value) {
  if (axis == 0) axis = 3;
  if (axis >= 1 && axis <= 3) offset_[static_cast<size_t>(axis - 1)] = value;
}

int32_t CircuitBoard::Rotation(int32_t axis) const {
  if (axis == 0) axis = 3;
  if (axis >= 1 && axis <= 3) return rotation_[static_cast<size_t>(axis - 1)];
  return 0;
}

void CircuitBoard::SetRotation(int32_t axis, int32_t degrees) {
  if (axis == 0) axis = 3;
  switch (axis) {
    case 1:
      if (degrees != rotation_[0] && (degrees == 0 || degrees == 180)) {
        psMirrorBoardTopToBottom(true);
        rotation_[0] = degrees;
      }
      break;
    case 2:
      if (degrees != rotation_[1] && (degrees == 0 || degrees == 180)) {
        psMirrorBoardLeftToRight(true);
        rotation_[1] = degrees;
      }
      break;
    case 3:
      psRotateBoardAboutDatum(rotation_[2], degrees);
      break;
    default:
      break;
  }
  psUpdateBoardExtents();
  if (System* sys = System::Current()) sys->pfUpdateExtents();
}

void CircuitBoard::SetVisible(bool v) {
  visible_ = v;
  InView()->psSetInViewVisible(v);
}

void CircuitBoard::SetView(qviCircuitBoardView v) {
  view_ = v;
  auto set = [this](bool detail, bool parts, bool pads, bool partDetail, qviDrillView drills) {
    drawLayerDetail_ = detail;
    drawParts_ = parts;
    drawPads_ = pads;
    drawPartDetail_ = partDetail;
    psSetDrillsView(*DrillCollection(), drills);
  };
  switch (v) {
    case qviCircuitBoardView::qvDrawAll: set(true, true, true, true, qviDrillView::qvDrillViewAll); break;
    case qviCircuitBoardView::qvDrawPads: set(false, true, true, true, qviDrillView::qvDrillViewAll); break;
    case qviCircuitBoardView::qvDrawParts: set(false, true, false, true, qviDrillView::qvDrillViewNone); break;
    case qviCircuitBoardView::qvDrawWireFrame:
      set(false, true, false, false, qviDrillView::qvDrillViewNone);
      break;
    case qviCircuitBoardView::qvDrawNone: set(false, false, false, false, qviDrillView::qvDrillViewNone); break;
    default: break;
  }
  State().model.redraw = true;
}

int32_t CircuitBoard::pfBoardColor(int32_t index) const {
  return (index >= 0 && index < 4) ? colors_[static_cast<size_t>(index)] : 0;
}
void CircuitBoard::psSetBoardColor(int32_t index, int32_t color) {
  if (index >= 0 && index < 4) colors_[static_cast<size_t>(index)] = color;
}

void CircuitBoard::psSetFileVersion(int16_t major, int16_t minor, int16_t revision) {
  fileVersion_ = {major, minor, revision};
}

// ---------------------------------------------------------------------------------------------
// Extents and transforms of the board's own fields

float CircuitBoard::MinX() {
  if (!extentsValid_) psUpdateBoardExtents();
  return minX_;
}
float CircuitBoard::MinY() {
  if (!extentsValid_) psUpdateBoardExtents();
  return minY_;
}
float CircuitBoard::MaxX() {
  if (!extentsValid_) psUpdateBoardExtents();
  return maxX_;
}
float CircuitBoard::MaxY() {
  if (!extentsValid_) psUpdateBoardExtents();
  return maxY_;
}
float CircuitBoard::XCenter() const {
  if (State().model.xyTransForm != qviXYTransForm::qvXYTFNone) return 0.0f;
  return minX_ + (maxX_ - minX_) / 2.0f;
}
float CircuitBoard::YCenter() const {
  if (State().model.xyTransForm != qviXYTransForm::qvXYTFNone) return 0.0f;
  return minY_ + (maxY_ - minY_) / 2.0f;
}

void CircuitBoard::psSetExtents(float minX, float minY, float maxX, float maxY) {
  minX_ = minX;
  minY_ = minY;
  maxX_ = maxX;
  maxY_ = maxY;
  extentsValid_ = true;
}

void CircuitBoard::psUpdateBoardExtents() {
  float minX = 1000000.0f, minY = 1000000.0f, maxX = -1000000.0f, maxY = -1000000.0f;
  if (outline_ && outline_->pfPolygonClosed()) outline_->pfPolygonExtents(minX, minY, maxX, maxY);
  if (maxX == -1000000.0f) {
    minX = minY = 0.0f;
    maxX = maxY = 10.0f;
  }
  psSetExtents(minX, minY, maxX, maxY);
}

void CircuitBoard::Move(float DeltaX, float DeltaY) {
  psMoveBoard(DeltaX, DeltaY);
  offset_[0] += DeltaX;
  offset_[1] += DeltaY;
  movedX_ += DeltaX;
  movedY_ += DeltaY;
  datumX_ += DeltaX;
  datumY_ += DeltaY;
  cadOriginX_ += DeltaX;
  cadOriginY_ += DeltaY;
  psUpdateBoardExtents();
  if (System* sys = System::Current()) sys->pfUpdateExtents();
}

void CircuitBoard::psMoveBoard(float deltaX, float deltaY) {
  minX_ += deltaX;
  maxX_ += deltaX;
  minY_ += deltaY;
  maxY_ += deltaY;
  if (drawingObjects_) psMoveDrawingObjects(*drawingObjects_, deltaX, deltaY);
  if (outline_) outline_->psMoveShape(deltaX, deltaY);
}

void CircuitBoard::psSwapBoardXY() {
  std::swap(maxX_, maxY_);
  std::swap(minX_, minY_);
  std::swap(offset_[0], offset_[1]);
  std::swap(datumX_, datumY_);
  std::swap(cadOriginX_, cadOriginY_);
  if (drawingObjects_) psSwapDrawingObjectsXY(*drawingObjects_, 0.0f, 0.0f);
}

void CircuitBoard::psMirrorBoardLeftToRight(bool /*reverseArcs*/) {
  const float minX = -maxX_, maxX = -minX_;
  minX_ = minX;
  maxX_ = maxX;
  datumX_ = -datumX_;
  cadOriginX_ = -cadOriginX_;
  if (drawingObjects_) psMirrorDrawingObjectsLeftToRight(*drawingObjects_, 0.0f);
}

void CircuitBoard::psMirrorBoardTopToBottom(bool /*reverseArcs*/) {
  const float minY = -maxY_, maxY = -minY_;
  minY_ = minY;
  maxY_ = maxY;
  datumY_ = -datumY_;
  cadOriginY_ = -cadOriginY_;
  if (drawingObjects_) psMirrorDrawingObjectsTopToBottom(*drawingObjects_, 0.0f);
}

void CircuitBoard::psRotateBoardAboutDatum(int32_t fromAngle, int32_t toAngle) {
  const float keptX = datumX_, keptY = datumY_;
  if (toAngle == -90) toAngle = 270;
  else if (toAngle == -180) toAngle = 180;
  else if (toAngle == -270) toAngle = 90;
  auto quarter = [](int32_t a) { return a == 0 || a == 90 || a == 180 || a == 270; };
  int32_t turns = 0;
  if (quarter(fromAngle) && quarter(toAngle)) turns = (((toAngle - fromAngle) / 90) % 4 + 4) % 4;
  for (int32_t i = 0; i < turns; ++i) {
    psSwapBoardXY();
    psMirrorBoardLeftToRight(false);
  }
  Move(keptX - datumX_, keptY - datumY_);
  rotation_[2] = toAngle;
}

// ---------------------------------------------------------------------------------------------
// Versions, parameters, counts and CAD source

std::string CircuitBoard::Version(int32_t index) const {
  if (index == 0) return currentVersion_;
  if (index < 0 || index > VersionCount()) return {};
  return versions_[static_cast<size_t>(index)];
}

void CircuitBoard::SetVersion(int32_t index, const std::string& newName) {
  static const std::string kBase = "BASE";
  std::string name = newName;
  auto& parts = *Parts();
  if (name.empty()) {
    if (index < 1 || index > VersionCount()) return;
    const std::string removed = versions_[static_cast<size_t>(index)];
    for (const auto& part : parts) {
      part->SetNotInstalled(removed, false);
      part->SetVersionDevice(removed, {});
    }
    versions_.erase(std::remove_if(versions_.begin(), versions_.end(),
                                   [&](const std::string& v) { return platform::EqualsNoCase(v, removed); }),
                    versions_.end());
    if (versions_.empty()) versions_.emplace_back();
    name = kBase;
  }
  if (!platform::EqualsNoCase(name, kBase)) {
    int32_t found = -1;
    for (size_t i = 0; i < versions_.size(); ++i)
      if (platform::EqualsNoCase(versions_[i], name)) {
        found = static_cast<int32_t>(i);
        break;
      }
    if (found < 0) {
      versions_.push_back(name);
    } else if (found > 0 && versions_[static_cast<size_t>(found)] != name) {
      const std::string stored = versions_[static_cast<size_t>(found)];
      // Only the spelling changes: the parts' marks and devices keep their places.
      for (const auto& part : parts) part->psRenameVersion(stored, name);
    }
  }
  if (versions_[0] != kBase) {
    for (const auto& part : parts)
      if (!part->Visible()) part->SetNotInstalled(kBase, true);
    versions_[0] = kBase;
  }
  Devices* const devices = ContainerDevices(container_);
  for (const auto& part : parts) {
    part->SetVisible(!part->NotInstalled(name));
    const std::string versionDevice = part->VersionDevice(name);
    if (versionDevice.empty()) {
      const std::string baseDevice = part->VersionDevice(kBase);
      if (part->Device() && part->Device()->PartName() != baseDevice && devices) {
        if (auto d = devices->Item(baseDevice)) part->SetDevice(d);
      }
    } else if (devices) {
      if (auto d = devices->Item(versionDevice)) part->SetDevice(d);
    }
  }
  currentVersion_ = name;
}

std::string CircuitBoard::Parameters(int32_t index) const {
  if (index < 1 || index > ParametersCount()) return {};
  return parameters_[static_cast<size_t>(index)];
}

void CircuitBoard::SetParameters(int32_t index, std::string text) {
  if (index >= 1 && index <= ParametersCount()) parameters_[static_cast<size_t>(index)] = std::move(text);
  else parameters_.push_back(std::move(text));
}

std::string CircuitBoard::CADSource(qviCADSourceProperty property) const {
  switch (property) {
    case qviCADSourceProperty::qvCSPType: return cadType_;
    case qviCADSourceProperty::qvCSPVersion: return cadVersion_;
    case qviCADSourceProperty::qvCSPAuthor: return cadAuthor_;
    default: return {};
  }
}

void CircuitBoard::SetCADSource(qviCADSourceProperty property, std::string value) {
  switch (property) {
    case qviCADSourceProperty::qvCSPType: cadType_ = std::move(value); break;
    case qviCADSourceProperty::qvCSPVersion: cadVersion_ = std::move(value); break;
    case qviCADSourceProperty::qvCSPAuthor: cadAuthor_ = std::move(value); break;
    default: break;
  }
}

int32_t CircuitBoard::Counts(qvCBCountsType countType) {
  int32_t joints = 0, placed = 0;
  for (const auto& part : *Parts()) {
    if (part->PinCount() > 1 && part->Visible()) {
      joints += part->PinCount();
      ++placed;
    }
  }
  switch (countType) {
    case qvCBCountsType::qvCBCSolderJoints: return joints;
    case qvCBCountsType::qvCBCPieces: return placed + 1;
    case qvCBCountsType::qvCBCPlacement: return placed;
    case qvCBCountsType::qvCBCDefectOpportunities: return joints + 2 * placed + 1;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Progress

void CircuitBoard::psAddLoadProgress(float amount) {
  if (loadPercent_ == 100.0f) return;
  loadPercent_ = std::min(100.0f, loadPercent_ + amount);
  if (events_.LoadProgress) events_.LoadProgress(loadPercent_);
  if (System* sys = System::Current()) sys->psReportLoadStep(loadPercent_, !loadReported_);
  loadReported_ = true;
}

void CircuitBoard::psSetSaveProgress(float value) {
  if (value <= 10.0f) {
    savePercent_ = value;
    saveDone_ = false;
    return;
  }
  if (value <= savePercent_) return;
  savePercent_ = value > 100.0f ? 95.0f : value;
  if (savePercent_ == 100.0f) {
    if (saveDone_) return;
    saveDone_ = true;
  }
  if (events_.SaveProgress) events_.SaveProgress(savePercent_);
  if (System* sys = System::Current()) sys->psRaiseSaveProgress(savePercent_);
}

// ---------------------------------------------------------------------------------------------
// Writing the element

void CircuitBoard::psWriteCircuitBoardXML(platform::TextWriter& file, std::string_view indent,
                                          const std::string& filePath, bool wholeBoard, bool embedTraces,
                                          bool writeLibrary) {
  State().boardWriterWholeBoard = wholeBoard;
  gsWriteXMLTag(file, "CircuitBoard", true, indent);
  gsWriteXMLElement(file, "Key", key_, indent);
  gsWriteVersionXML(file, indent);
  if (System* sys = System::Current(); sys && !sys->ParentVersion().empty())
    gsWriteXMLElement(file, "ParentVersion", sys->ParentVersion(), "");
  gsWriteXMLElement(file, "Name", name_, indent);
  gsWriteXMLElement(file, "Number", number_, indent);
  gsWriteXMLElement(file, "InstanceName", InstanceName(), indent);
  gsWriteXMLElement(file, "ID", platform::FormatInt(id_), indent);
  gsWriteXMLElementIfSet(file, "Tag", tag_, indent);
  gsWriteXMLElementIfSet(file, "CurrentVersion", currentVersion_, indent);
  gsWriteXMLElementIfSet(file, "Revision", revision_, indent);
  gsWriteXMLElementIfSet(file, "CADType", cadType_, indent);
  gsWriteXMLElementIfSet(file, "CADVersion", cadVersion_, indent);
  gsWriteXMLElementIfSet(file, "CADAuthor", cadAuthor_, indent);
  gsWriteXMLElementIfSet(file, "Schematic", schematic_, indent);
  gsWriteXMLElement(file, "Visible", platform::BoolText(visible_), indent);
  gsWriteXMLElement(file, "Offset", gfFormatXYZ(offset_[0], offset_[1], offset_[2]), indent);
  gsWriteXMLElement(file, "Rotation",
                    gfFormatXYZ(static_cast<float>(rotation_[0]), static_cast<float>(rotation_[1]),
                                static_cast<float>(rotation_[2])),
                    indent);
  if (datumX_ != 0.0f || datumY_ != 0.0f) gsWriteXMLElement(file, "DATUM", PairText(datumX_, datumY_), indent);
  if (cadOriginX_ != 0.0f || cadOriginY_ != 0.0f)
    gsWriteXMLElement(file, "CadOrigin", PairText(cadOriginX_, cadOriginY_), indent);
  gsWriteXMLSingleIfSet(file, "Thickness", thickness_, indent);
  gsWriteXMLElementIfSet(file, "Material", material_, indent);
  gsWriteXMLElement(file, "Units", platform::FormatInt(units_), indent);
  if (!versions_[0].empty()) {
    gsWriteXMLTag(file, "Versions", true, indent);
    for (const auto& v : versions_) gsWriteXMLElementIfSet(file, "Version", v, indent);
    gsWriteXMLTag(file, "Versions", false, indent);
  }
  for (size_t i = 1; i < parameters_.size(); ++i) gsWriteXMLElementIfSet(file, "Parameters", parameters_[i], indent);
  if (outline_) {
    gsWriteXMLTag(file, "OUTLINE", true, indent);
    psWriteClosedShapeXML(*outline_, file, indent);
    gsWriteXMLTag(file, "OUTLINE", false, indent);
  }
  psSetSaveProgress(10);
  if (writeLibrary && container_) {
    psWriteDevicesXML(container_->Devices(), file, indent, true);
    psWriteGCPackagesXML(container_->Packages(), file, indent, true);
  }
  if (testConnections_) {
    gsWriteXMLTag(file, "TestConnections", true, indent);
    for (const auto& connect : *testConnections_) psWriteTestConnectXML(*connect, file, indent);
    gsWriteXMLTag(file, "TestConnections", false, indent);
  }
  if (wholeBoard) {
    gsWriteShapeTablesXML(file, indent, tables_);
    psSetSaveProgress(20);
    if (partsUnsorted_) {
      psSortParts(*Parts());
      partsUnsorted_ = false;
    }
    psWritePartsXML(*Parts(), file, indent);
    psSetSaveProgress(30);
    if (netsUnsorted_) {
      psSortNets(*Nets());
      netsUnsorted_ = false;
    }
    psWriteNetsXML(*Nets(), file, indent);
    psSetSaveProgress(40);
    if (drawingObjects_) psWriteDrawingObjectsXML(*drawingObjects_, file, indent);
    psSetSaveProgress(50);
    psWriteLayersXML(*Layers(), file, indent, filePath, embedTraces);
    psSetSaveProgress(70);
    psWriteDrillCollectionXML(*DrillCollection(), file, indent);
    psSetSaveProgress(80);
    psWriteFixturesXML(*Fixtures(), file, indent);
    if (drawings_) psWriteDrawingsXML(*drawings_, file, indent);
    if (keepOuts_) {
      gsWriteXMLTag(file, "Keepouts", true, indent);
      for (const auto& keepout : *keepOuts_) psWriteKeepOutXML(*keepout, file, indent);
      gsWriteXMLTag(file, "Keepouts", false, indent);
    }
    if (circuits_ && circuits_->Count() >= 1) psWriteCircuitsXML(*circuits_, file, indent);
    psSetSaveProgress(90);
  } else {
    gsWriteXMLElement(file, "XMLPath", path_, indent);
  }
  gsWriteXMLTag(file, "CircuitBoard", false, indent);
}

// ---------------------------------------------------------------------------------------------
// Reading the element

void CircuitBoard::psReadCircuitBoardXML(platform::TextReader& file, Product* container, float offsetX,
                                         float offsetY, bool fromReference) {
  if (container) container_ = container;
  std::string line;
  try {
    psResetNetNumberTable(10001);
    bool skipped = false;
    ReadElementLines(file, line, fromReference, skipped);
    if (skipped || released_) return;
    FinishLoad(offsetX, offsetY, fromReference);
  } catch (const platform::Error& e) {
    const int32_t number = e.Number();
    if (number == loaderr::kCancelLoad) throw;
    if (number >= 1001 && number <= 1999)
      throw platform::Error(number, "CircuitBoard",
                            gfGetResString(static_cast<int16_t>(number)) + ", CircuitBoard, Line: " + Trimmed(line));
    throw platform::Error(number, "CircuitBoard");
  } catch (const std::bad_alloc&) {
    throw platform::Error(platform::err::kOutOfMemory, "CircuitBoard");
  }
}

void CircuitBoard::ReadElementLines(platform::TextReader& file, std::string& line, bool fromReference,
                                    bool& skipped) {
  LibraryState& state = State();
  do {
    line = Trimmed(file.LineInput());
    if (Has(line, "<QuorvexVersion>")) {
      int16_t major = 0, minor = 0, revision = 0;
      gsParseXMLVersion(gfGetXMLValue(line, "<QuorvexVersion>"), major, minor, revision);
      psSetFileVersion(major, minor, revision);
    } else if (Has(line, "<DrawingObjects>")) {
      state.model.currentDrawingObject.reset();
      psReadDrawingObjectsXML(*DrawingObjects(), file);
      psAddLoadProgress(10);
    } else if (Has(line, "<ID>")) {
      if (id_ == 0) id_ = platform::ToInt32(platform::LeadingNumber(gfGetXMLValue(line, "<ID>")));
    } else if (Has(line, "<Key>")) {
      if (key_.empty()) key_ = gfGetXMLValue(line, "<Key>");
    } else if (Has(line, "CurrentVersion")) {
      currentVersion_ = gfGetXMLValueAt(line, 16);
    } else if (Has(line, "<Parameters>")) {
      parameters_.push_back(gfGetXMLValue(line, "<Parameters>"));
    } else if (Has(line, "CADType")) {
      cadType_ = ValueAt(line, "<CADType>");
    } else if (Has(line, "CADVersion")) {
      cadVersion_ = ValueAt(line, "<CADVersion>");
    } else if (Has(line, "CADAuthor")) {
      cadAuthor_ = ValueAt(line, "<CADAuthor>");
    } else if (Has(line, "<Visible>")) {
      SetVisible(platform::TextToBool(gfGetXMLValue(line, "<Visible>")));
    } else if (Has(line, "<Units>")) {
      units_ = platform::TextToInt32(gfGetXMLValue(line, "<Units>"));
      psAddLoadProgress(5);
    } else if (Has(line, "<Offset>")) {
      if (!fromReference) gsParseXYZ(gfGetXMLValue(line, "<Offset>"), offset_[0], offset_[1], offset_[2]);
    } else if (Has(line, "<DATUM>")) {
      SplitPair(gfGetXMLValue(line, "<DATUM>"), datumX_, datumY_);
    } else if (Has(line, "<CadOrigin>")) {
      SplitPair(gfGetXMLValue(line, "<CadOrigin>"), cadOriginX_, cadOriginY_);
    } else if (Has(line, "<Name>")) {
      name_ = gfGetXMLValue(line, "<Name>");
    } else if (Has(line, "<Instance>")) {
      // The instance number is given by the collection.
    } else if (Has(line, "InstanceName")) {
      instanceName_ = ValueAt(line, "<InstanceName>");
    } else if (Has(line, "<Tag>")) {
      tag_ = gfGetXMLValue(line, "<Tag>");
    } else if (Has(line, "<Revision>")) {
      revision_ = gfGetXMLValue(line, "<Revision>");
    } else if (Has(line, "<Number>")) {
      number_ = gfGetXMLValue(line, "<Number>");
    } else if (Has(line, "<Thickness>")) {
      // Written with the board; without this line the thickness would be lost on every load.
      thickness_ = gfConvXMLStrToSng(gfGetXMLValue(line, "<Thickness>"));
    } else if (Has(line, "<Material>")) {
      material_ = gfGetXMLValue(line, "<Material>");
    } else if (Has(line, "<Schematic>")) {
      schematic_ = gfGetXMLValue(line, "<Schematic>");
    } else if (Has(line, "<Circuits>")) {
      auto circuits = Circuits();
      psSetCircuitsOwner(*circuits, this);
      psReadCircuitsXML(*circuits, file);
    } else if (Has(line, "<Rotation>")) {
      if (!fromReference) {
        float x = 0, y = 0, z = 0;
        gsParseXYZ(gfGetXMLValue(line, "<Rotation>"), x, y, z);
        rotation_ = {platform::ToInt16(x), platform::ToInt16(y), platform::ToInt16(z)};
      }
    } else if (Has(line, "<Versions>")) {
      versions_.clear();
      for (;;) {
        const std::string inner = Trimmed(file.LineInput());
        if (inner == "</Versions>") break;
        if (Has(inner, "<Version>")) versions_.push_back(gfGetXMLValue(inner, "<Version>"));
      }
      if (versions_.empty()) versions_.emplace_back();
    } else if (Has(line, "<TestConnections>")) {
      TestConnections();
    } else if (Has(line, "<TestConnect>")) {
      auto connect = std::make_shared<TestConnect>();
      psReadTestConnectXML(*connect, file);
      const std::string key = connect->Key();
      if (!TestConnections().Add(connect, key)) platform::Raise(platform::err::kDuplicateKey, "CircuitBoard");
    } else if (Has(line, "<Path>") || Has(line, "<XMLPath>")) {
      if (path_.empty()) {
        path_ = Has(line, "<XMLPath>") ? gfGetXMLValue(line, "<XMLPath>") : gfGetXMLValue(line, "<Path>");
        LoadReferencedBoardFile(line, skipped);
        if (skipped || released_) return;
      }
    } else if (Has(line, "<OUTLINE>")) {
      outline_ = std::make_shared<GCClosedShape>();
      extentsValid_ = false;
      psReadClosedShapeXML(*outline_, file);
      outline_->psSetPolygonVisible(true);
    } else if (Has(line, "<Shapes>")) {
      psReadLegacyShapesXML(file);
    } else if (Has(line, "<PRIMITIVES1>")) {
      gsReadPrimitives1XML(file, tables_.Primitives1);
    } else if (Has(line, "<PRIMITIVES2>")) {
      gsReadPrimitives2XML(file, tables_.Primitives2);
    } else if (Has(line, "<PRIMITIVES3>")) {
      gsReadPrimitives3XML(file, tables_.Primitives3);
    } else if (Has(line, "<POLYDEFS>")) {
      gsReadPolyDefsXML(file, tables_.PolyDefs);
    } else if (Has(line, "<COLORS>")) {
      gsReadColorsXML(file, tables_.Colors);
    } else if (Has(line, "<COMPLEXPRIMITIVES>")) {
      gsReadComplexPrimitivesXML(file, tables_.ComplexPrimitives);
    } else if (Has(line, "<Barrels>")) {
      // Written with the shape tables; read back whole so that its "<Material>" and "<Type>"
      // lines are never taken for the board's own elements.
      ReadBarrelsXML(file, tables_.Barrels);
    } else if (Has(line, "<Parts>")) {
      psAddLoadProgress(10);
      psReadPartsXML(*Parts(), file, fileVersion_[0], fileVersion_[1], fileVersion_[2]);
      psAddLoadProgress(10);
    } else if (Has(line, "<Nets>")) {
      psReadNetsXML(*Nets(), file);
      psAddLoadProgress(10);
    } else if (Has(line, "<Layers>")) {
      if (path_.empty() && container_) path_ = container_->Path();
      psReadLayersXML(*Layers(), file, path_);
      psAddLoadProgress(10);
      if (state.cancelRequested) {
        psReleaseBoardChildren();
        return;
      }
      psSortLayersByStack(*Layers());
      psApplyLayerKindColors(*Layers());
    } else if (Has(line, "<DrillFiles>")) {
      psReadDrillCollectionXML(*DrillCollection(), file);
      psAddLoadProgress(10);
    } else if (Has(line, "<Testers>")) {
      psReadFixturesXML(*Fixtures(), file);
      psAddLoadProgress(10);
    } else if (Has(line, "<CustomGroups>")) {
      // Nothing is kept of custom groups.
    } else if (Has(line, "<Devices>")) {
      if (auto devices = ContainerDevices(container_))
        psReadDevicesXML(*devices, file, fileVersion_[0], fileVersion_[1], fileVersion_[2]);
      else
        gsSkipXMLBlock(file, "</DEVICES>");
    } else if (Has(line, "<Packages>")) {
      if (container_) psReadGCPackagesXML(container_->Packages(), file);
      else gsSkipXMLBlock(file, "</Packages>");
    } else if (Has(line, "<Drawings>")) {
      psReadDrawingsXML(*Drawings(), file);
      psAddLoadProgress(5);
    } else if (Has(line, "<Keepout>")) {
      auto keepout = std::make_shared<KeepOut>();
      psReadKeepOutXML(*keepout, file);
      const std::string key = keepout->Key();
      if (!KeepOuts().Add(keepout, key)) platform::Raise(platform::err::kDuplicateKey, "CircuitBoard");
    }
    platform::DoEvents();
    if (state.cancelRequested) {
      psReleaseBoardChildren();
      return;
    }
  } while (!Has(line, "</CircuitBoard>"));
}

void CircuitBoard::LoadReferencedBoardFile(const std::string& /*line*/, bool& skipped) {
  System* sys = System::Current();
  if (!gfFileExists(path_)) {
    if (sys) sys->psRaiseCircuitBoardPathNotFound(*this, path_);
    if (!gfFileExists(path_) && container_) {
      std::string found = RelativeToFile(container_->Path(), path_);
      if (found.empty()) found = gfFindMovedFile(container_->Path(), path_);
      if (!found.empty()) {
        path_ = found;
        if (sys) sys->psRaiseFoundRelativeCircuitBoardPath(*this, path_);
      }
    }
  }
  int32_t result = loaderr::kBoardFileNotFound;
  if (gfFileExists(path_)) {
    if (State().cancelRequested) {
      psReleaseBoardChildren();
      return;
    }
    result = pfLoadCircuitBoardFile(path_);
    fromReference_ = true;
  }
  if (result == 0) return;
  if (sys) sys->psRaiseInvalidCircuitBoardFile(*this, path_);
  switch (loadAction_) {
    case qviLoadAction::qvLACancel:
      throw platform::Error(loaderr::kCancelLoad, "CircuitBoard", gfGetResString(loaderr::kCancelLoad));
    case qviLoadAction::qvLASkip:
      psAddLoadProgress(100);
      skipped = true;
      return;
    case qviLoadAction::qvLAContinue:
      return;
    default:
      platform::Raise(result, "CircuitBoard");
  }
}

int32_t CircuitBoard::pfLoadCircuitBoardFile(const std::string& path) {
  LibraryState& state = State();
  state.loadMode = 1;
  state.cancelRequested = false;
  path_ = path;
  try {
    platform::FileTextReader file(NativePath(path));
    psReadCircuitBoardXML(file, container_, 0.0f, 0.0f, true);
    state.model.currentDrawingObject.reset();
  } catch (const platform::Error& e) {
    return e.Number();
  } catch (const std::exception&) {
    return loaderr::kErrorLoadingBoard;
  }
  state.model.redraw = true;
  return 0;
}

void CircuitBoard::FinishLoad(float offsetX, float offsetY, bool fromReference) {
  LibraryState& state = State();
  if (!fromReference) {
    psUpdateBoardExtents();
    psAddLoadProgress(10);
    if (state.loadMode != 2) {
      const int16_t major = fileVersion_[0], minor = fileVersion_[1];
      if (major < 7 || (major == 7 && minor == 1)) Parts()->MergePinsToLayer();
      else psCountNetPins(*Nets());
    }
    psAddLoadProgress(10);
    state.model.boardLoaded = true;
    if (fromReference_) {
      if (rotation_[2] != 0) {
        const int32_t z = rotation_[2];
        psRotateBoardAboutDatum(0, z);
        psUpdateBoardExtents();
      }
      // Only a half turn turns a board over (the X and Y rotations take 0 and 180 alone).
      if (rotation_[0] == 180) {
        psMirrorBoardTopToBottom(true);
        psUpdateBoardExtents();
      }
      if (rotation_[1] == 180) {
        psMirrorBoardLeftToRight(true);
        psUpdateBoardExtents();
      }
      const float dx = offsetX + offset_[0], dy = offsetY + offset_[1];
      if (dx != 0.0f || dy != 0.0f) {
        psMoveBoard(dx, dy);
        movedX_ += dx;
        movedY_ += dy;
      }
    }
    const int16_t major = fileVersion_[0], minor = fileVersion_[1];
    if (major <= 6 || (major == 7 && minor <= 1)) psMarkFirstPins(*Parts());
    if (container_) container_->pfUpdateProductExtents();
    if (System* sys = System::Current()) sys->pfUpdateExtents();
  }
  lastUsed_[0] = static_cast<int32_t>(tables_.Primitives1.size()) - 1;
  lastUsed_[1] = static_cast<int32_t>(tables_.Primitives2.size()) - 1;
  lastUsed_[2] = static_cast<int32_t>(tables_.Primitives3.size()) - 1;
  lastUsed_[3] = static_cast<int32_t>(tables_.PolyDefs.size()) - 1;
  // Drawings of files before 8.21.4 kept no shape table of their own: they share the board's.
  if (drawings_ && gfCompareVersions(fileVersion_[0], fileVersion_[1], fileVersion_[2], 8, 21, 4) < 0)
    for (const auto& drawing : *drawings_) psShareDrawingPrimitives(*drawing, tables_.Primitives1);
  ready_ = true;
  if (outline_ && outline_->pfPolygonClosed()) {
    // The outline shows itself unless the outline layer draws the outline (4 or more lines).
    bool show = true;
    if (const auto outlineLayer = pfGetOutlineLayer(*Layers())) {
      const LineArray& lines = outlineLayer->Lines();
      show = std::count_if(lines.begin(), lines.end(), [](const LineRecord& r) { return r.Pen == 1; }) < 4;
    }
    outline_->psSetPolygonVisible(show);
  }
  psAddLoadProgress(100);
}

// ---------------------------------------------------------------------------------------------
// Saving

void CircuitBoard::Save(const std::string& filePath) {
  LibraryState& state = State();
  state.saveStatus = qviFileStatus::qvFSWorking;
  bool binary = false;
  if (System* sys = System::Current()) binary = sys->FileOptions().SaveLayersAsBinary();
  const int32_t keptID = id_;
  id_ = 1;
  try {
    platform::FileTextWriter file(NativePath(filePath));
    psWriteCircuitBoardXML(file, "", filePath, true, !binary, true);
    file.Commit();
  } catch (const platform::Error& e) {
    id_ = keptID;
    psSetSaveProgress(100);
    throw platform::Error(loaderr::kErrorSavingBoard, "CircuitBoard",
                          gfGetResString(loaderr::kErrorSavingBoard) + ": " + e.Description());
  } catch (const std::exception& e) {
    id_ = keptID;
    psSetSaveProgress(100);
    throw platform::Error(loaderr::kErrorSavingBoard, "CircuitBoard",
                          gfGetResString(loaderr::kErrorSavingBoard) + ": " + e.what());
  }
  instance_ = 1;
  id_ = keptID;
  state.saveStatus = qviFileStatus::qvFSDone;
  psSetSaveProgress(100);
}

void CircuitBoard::SaveAs(const std::string& filePath, qvSaveCircuitBoardAs saveAsType) {
  const int32_t kind = static_cast<int32_t>(saveAsType);
  if (kind < 1 || kind > 5) return;
  State().saveStatus = qviFileStatus::qvFSWorking;
  try {
    if (saveAsType == qvSaveCircuitBoardAs::qvSCBAsQuorvexXML) Save(filePath);
    // The GenCAD, 3070 and IPC-D-356 writers are not available yet.
  } catch (...) {
    psSetSaveProgress(100);
  }
}

void CircuitBoard::psDrawBoardLayers(const DrawPass& pass, int16_t& /*cancel*/) {
  State().render.currentWindow = {pass.window.minX, pass.window.minY, pass.window.maxX, pass.window.maxY};
}

std::string gfGetBoardDisplayName(const CircuitBoard* board) {
  if (board == nullptr) return {};
  std::string instance = board->InstanceName();
  if (instance.empty()) instance = platform::FormatInt(board->Instance());
  return board->Name() + "(" + instance + ")";
}

void gsToBoardDatumXY(const CircuitBoard& board, float x, float y, float& outX, float& outY) {
  gsToBoardDatumXY(board.XDatum(), board.YDatum(), board.Rotation(), x, y, outX, outY);
}

}  // namespace qsb
