/*
 * Keeps a board's child collections, versions, colours and progress state, and drives loading and
 * saving it. Most children are shared objects made in the constructor or on first request. Many
 * hold a plain pointer back to the board, so ReleaseChildren must cut those links before the board
 * goes. A load fills the board through the XML reader and then clears the change marks. A save
 * clears them after its file is committed, so pfBoardChanged reports edits made since either one.
 * Save and load progress each pass through one method that filters the values before raising
 * events.
 */
#include "boardlib/model/circuit_board.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/faults.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/exports/gencad_writer.h"
#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/gencam/gencam_library.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board_xml.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/render_state.h"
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

namespace {

constexpr int32_t kGrey = 9408399;  // red, green and blue 143

// The board's first two colours: entry 4 (pads) of the shared default colour table, 0 while the
// table is not filled (it is filled when a System is created).
int32_t DefaultBoardColor() {
  const auto& table = RenderingState().highlightColors;
  return table.size() > 4 ? table[4].Screen : 0;
}

// The device library of a board's product (created on first use); none without a product.
Devices* ContainerDevices(Product* product) { return product ? &product->Devices() : nullptr; }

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
  // The colour is read once, here. A board created before the shared table is filled starts with 0
  // in its first two entries, and filling the table later does not change them.
  const int32_t padColor = DefaultBoardColor();
  colors_ = {padColor, padColor, kGrey, kGrey};
  // The entry is changed in place, not appended, so Primitives1 must already hold at least one
  // entry when the constructor body runs.
  Primitive1Entry& first = tables_.Primitives1[0];
  first.Kind = primkind::kCircle;
  first.D1 = 0.01f;
  first.D2 = 0.01f;
  psResetNetNumberTable(1);
}

// Children are shared and may outlive the board, so their back pointers have to be cleared here.
// This takes the quiet path: unlike psReleaseBoardChildren it announces nothing and leaves the
// compiling flag alone.
CircuitBoard::~CircuitBoard() { ReleaseChildren(); }

// Made on first request. The caller shares ownership, so a collection it holds stays alive after
// the board drops its own reference. A call after a release makes a new, empty one.
std::shared_ptr<qsb::Faults> CircuitBoard::Faults() {
  if (!faults_) faults_ = std::make_shared<qsb::Faults>();
  return faults_;
}
// The collection is given a plain pointer to this board, which is why ReleaseChildren calls
// ClearOwner on it before letting it go.
std::shared_ptr<qsb::Drawings> CircuitBoard::Drawings() {
  if (!drawings_) drawings_ = std::make_shared<qsb::Drawings>(this);
  return drawings_;
}
std::shared_ptr<qsb::DrawingObjects> CircuitBoard::DrawingObjects() {
  if (!drawingObjects_) drawingObjects_ = std::make_shared<qsb::DrawingObjects>();
  return drawingObjects_;
}
// The constructor already makes this collection, so the creation branch serves a call that comes
// after ReleaseChildren has dropped it.
std::shared_ptr<qsb::Nets> CircuitBoard::Nets() {
  if (!nets_) nets_ = std::make_shared<qsb::Nets>(this);
  return nets_;
}
// Reads the members directly instead of through the getters, so asking does not create missing
// collections. Layers, drills and fixtures are what counts; a change to parts or nets alone does
// not show here.
bool CircuitBoard::pfBoardChanged() const {
  if (layers_)
    for (const auto& layer : *layers_)
      if (layer && layer->pfGetLayerChanged()) return true;
  if (drills_)
    for (const auto& drill : *drills_)
      if (drill && drill->pfGetDrillModified()) return true;
  return fixtures_ && fixtures_->pfAnyFixtureChanged();
}

// Has to cover the same three sources that pfBoardChanged reads. A source left out would keep the
// board reported as changed right after a load or save.
void CircuitBoard::psClearBoardChanged() {
  if (layers_)
    for (const auto& layer : *layers_)
      if (layer) layer->psSetLayerChanged(false);
  if (drills_)
    for (const auto& drill : *drills_)
      if (drill) drill->psClearDrillModified();
  if (fixtures_) fixtures_->psClearFixturesChanged();
}

// Searches the product's own boards first, then its nested products recursively, and stops at the
// first changed board. Products() is called only when pfHasProducts says there are some.
bool gfProductBoardsChanged(Product& product) {
  for (const auto& board : product.CircuitBoards())
    if (board && board->pfBoardChanged()) return true;
  if (product.pfHasProducts())
    for (const auto& nested : product.Products())
      if (nested && gfProductBoardsChanged(*nested)) return true;
  return false;
}

// Walks the same tree as gfProductBoardsChanged but without stopping early, since each board has
// marks of its own to clear.
void gsClearProductBoardsChanged(Product& product) {
  for (const auto& board : product.CircuitBoards())
    if (board) board->psClearBoardChanged();
  if (product.pfHasProducts())
    for (const auto& nested : product.Products())
      if (nested) gsClearProductBoardsChanged(*nested);
}

std::shared_ptr<qsb::DrillCollection> CircuitBoard::DrillCollection() {
  if (!drills_) drills_ = std::make_shared<qsb::DrillCollection>(this);
  return drills_;
}
std::shared_ptr<qsb::Layers> CircuitBoard::Layers() {
  if (!layers_) layers_ = std::make_shared<qsb::Layers>(this);
  return layers_;
}
// With no layer collection there is no order to invalidate, so none is created for it.
void CircuitBoard::psMarkLayersUnsorted() {
  if (layers_) layers_->psSetLayersSorted(false);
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
// The board is the sole owner and hands out a reference, which is valid only while the board
// exists. ReleaseChildren does not drop this collection or the test connections.
platform::KeyedCollection<KeepOut>& CircuitBoard::KeepOuts() {
  if (!keepOuts_) keepOuts_ = std::make_unique<platform::KeyedCollection<KeepOut>>();
  return *keepOuts_;
}
platform::KeyedCollection<TestConnect>& CircuitBoard::TestConnections() {
  if (!testConnections_) testConnections_ = std::make_unique<platform::KeyedCollection<TestConnect>>();
  return *testConnections_;
}
// The owner is set after construction here, not passed to the constructor. ReleaseChildren sets it
// back to null.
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
    // A replacement made after a release would otherwise not know the visibility that SetVisible
    // stored earlier.
    inView_->SetDefaultVisible(visible_);
  }
  return inView_;
}

// The three text arguments are ignored. Creating the outline marks the extents invalid, because
// extents worked out without an outline no longer hold.
std::shared_ptr<GCClosedShape> CircuitBoard::Outline(std::string_view, std::string_view, std::string_view) {
  if (!outline_) {
    outline_ = std::make_shared<GCClosedShape>();
    extentsValid_ = false;
  }
  return outline_;
}

// Does not create an outline: the result is null when the board has none, or when the outline
// holds no polygon.
std::shared_ptr<GCPolyGon> CircuitBoard::pfOutlinePolygon() const {
  return outline_ ? outline_->pfPolyGonIfAny() : nullptr;
}

void CircuitBoard::psReleaseBoardChildren() {
  ReleaseChildren();
  // A release ends any compile under way; the views repaint the board and refill its layer
  // buttons (a view showing it drops it when it next asks for its board).
  ModelRootState().compiling = false;
  // Announced after the children are gone, so views that respond at once find the board already
  // emptied.
  gsAnnounceModelChange(ModelChange::Drawing, this);
  gsAnnounceModelChange(ModelChange::Layers, this);
}

// Owners are cleared first and references dropped second, because someone else may still hold a
// child and would be left with a pointer to a dead board. Each pointer is tested, so a second run,
// as when the destructor follows psReleaseBoardChildren, does no harm.
void CircuitBoard::ReleaseChildren() {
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
  // An explicit name wins over the number. Without one, the number is given as text from 1
  // upwards, and a number below 1 gives an empty text.
  if (!instanceName_.empty()) return instanceName_;
  if (instance_ >= 1) return platform::FormatInt(instance_);
  return {};
}

// A name that reads as a number also sets the instance number: "3" stores both the text and 3. A
// name that does not convert leaves the number as it was.
void CircuitBoard::SetInstanceName(std::string v) {
  int32_t number = 0;
  if (gfTryStrToLong(v, number)) instance_ = number;
  instanceName_ = std::move(v);
}

// The number becomes the name only while there is no name. From an empty name, setting 2 and then
// 5 leaves the number at 5, while InstanceName still gives "2".
void CircuitBoard::psSetInstance(int32_t instance) {
  instance_ = instance;
  if (instanceName_.empty()) instanceName_ = platform::FormatInt(instance);
}

// Axes 1 and 2 are stored at positions 0 and 1, and the third axis at position 2. The third can be
// asked for as 3 or as 0. Other axes read as 0.
float CircuitBoard::Offset(int32_t axis) const {
  if (axis == 0 || axis == 3) return offset_[2];
  if (axis == 1 || axis == 2) return offset_[static_cast<size_t>(axis - 1)];
  return 0.0f;
}

// Maps axis 0 to 3 so that it reaches the same slot Offset reads for it. Other axes outside 1 to 3
// are ignored.
void CircuitBoard::SetOffset(int32_t axis, float value) {
  if (axis == 0) axis = 3;
  if (axis >= 1 && axis <= 3) offset_[static_cast<size_t>(axis - 1)] = value;
}

// The flag is kept here as well as in the InView object, so that InView() can hand it to a
// replacement.
void CircuitBoard::SetVisible(bool v) {
  visible_ = v;
  InView()->SetDefaultVisible(v);
}

// A view is a preset over four drawing flags and the drill view. A value without a case is stored
// and announced, but leaves the flags and drills as the previous view set them.
void CircuitBoard::SetView(qviCircuitBoardView v) {
  view_ = v;
  // Arguments run in the order layer detail, parts, pads, part detail, drills. So qvDrawParts
  // shows parts with their detail, but no layer detail, pads or drills.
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
    case qviCircuitBoardView::qvDrawParts:
      set(false, true, false, true, qviDrillView::qvDrillViewNone);
      break;
    case qviCircuitBoardView::qvDrawWireFrame:
      set(false, true, false, false, qviDrillView::qvDrillViewNone);
      break;
    case qviCircuitBoardView::qvDrawNone:
      set(false, false, false, false, qviDrillView::qvDrillViewNone);
      break;
    default: break;
  }
  gsAnnounceModelChange(ModelChange::Drawing, this);
}

int32_t CircuitBoard::pfBoardColor(int32_t index) const {
  return (index >= 0 && index < 4) ? colors_[static_cast<size_t>(index)] : 0;
}
// An index outside 0 to 3 is ignored, matching pfBoardColor, which returns 0 for it.
void CircuitBoard::psSetBoardColor(int32_t index, int32_t color) {
  if (index >= 0 && index < 4) colors_[static_cast<size_t>(index)] = color;
}

// ---------------------------------------------------------------------------------------------
// Versions, parameters, counts and CAD source

std::string CircuitBoard::Version(int32_t index) const {
  // Index 0 means the version now in use, not the first list entry. That entry is the slot
  // SetVersion reserves for BASE, so indexes from 1 reach the other versions.
  if (index == 0) return currentVersion_;
  if (index < 0 || index > VersionCount()) return {};
  return versions_[static_cast<size_t>(index)];
}

// With a name, the board switches to that version, adding it to the list if it is unknown. With an
// empty name, the version at the given index is removed and the board goes to BASE. The index
// matters only for removal, and names are matched without regard to case.
void CircuitBoard::SetVersion(int32_t index, const std::string& newName) {
  static const std::string kBase = "BASE";
  std::string name = newName;
  auto& parts = *Parts();
  if (name.empty()) {
    if (index < 1 || index > VersionCount()) return;
    // A copy, because the erase below destroys the list entry while the name is still needed for
    // comparing.
    const std::string removed = versions_[static_cast<size_t>(index)];
    for (const auto& part : parts) {
      // A part hidden only by the removed version is installed in the base version the board
      // switches to; once its marks are gone a hidden part would count as missing from it.
      if (!part->Visible() && part->NotInstalled(removed) && part->pfNotInstalledVersions()[0] != kBase)
        part->SetVisible(true);
      part->SetNotInstalled(removed, false);
      part->SetVersionDevice(removed, {});
    }
    versions_.erase(std::remove_if(versions_.begin(), versions_.end(),
                                   [&](const std::string& v) { return platform::EqualsNoCase(v, removed); }),
                    versions_.end());
    // Slot 0 must exist, since the BASE check further down reads it without testing the size.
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
  // Runs until slot 0 holds BASE. Parts hidden at that moment are recorded as not installed in
  // BASE, and this must come before the loop below recomputes visibility from those marks.
  // Otherwise switching to BASE would show parts that were hidden.
  if (versions_[0] != kBase) {
    for (const auto& part : parts)
      if (!part->Visible()) part->SetNotInstalled(kBase, true);
    versions_[0] = kBase;
  }
  // Null for a board without a product. Visibility still follows the version then, but no part
  // changes its device.
  Devices* const devices = ContainerDevices(container_);
  for (const auto& part : parts) {
    part->SetVisible(!part->NotInstalled(name));
    const std::string versionDevice = part->VersionDevice(name);
    if (versionDevice.empty()) {
      // No device of its own for this version means the part falls back to its base device. The
      // swap is skipped when the part has no device or already has the base one, and a name the
      // library does not find leaves the current device in place.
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

// Indexes start at 1. One outside the present range, 0 included, appends the text instead of
// failing, so a far too large index adds one entry and leaves no gap.
void CircuitBoard::SetParameters(int32_t index, std::string text) {
  if (index >= 1 && index <= ParametersCount())
    parameters_[static_cast<size_t>(index)] = std::move(text);
  else
    parameters_.push_back(std::move(text));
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

// Counts visible parts with more than one pin, so the figures follow the version chosen by
// SetVersion. For visible parts with 2, 14 and 1 pins there are 16 joints and 2 placements, which
// gives 3 pieces and 16 + 2 * 2 + 1 = 21 defect opportunities.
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
  // The exact comparison works because std::min below yields exactly 100 once the sum reaches it.
  // From 95, adding 10 reports 100, and further steps are then silent.
  if (loadPercent_ == 100.0f) return;
  loadPercent_ = std::min(100.0f, loadPercent_ + amount);
  if (events_.LoadProgress) events_.LoadProgress(loadPercent_);
  // The second argument is true for the first reported step only, as loadReported_ is set right
  // after it.
  if (System* sys = System::Current()) sys->psReportLoadStep(loadPercent_, !loadReported_);
  loadReported_ = true;
}

void CircuitBoard::psSetSaveProgress(float value) {
  // A value up to 10 starts a new record without raising an event. Without this reset, a second
  // save would stay silent, since after 100 the test below drops every value up to 100.
  if (value <= 10.0f) {
    savePercent_ = value;
    saveDone_ = false;
    return;
  }
  if (value <= savePercent_) return;
  // An overshoot is shown as 95, so that 100 is reported only when it is passed exactly.
  savePercent_ = value > 100.0f ? 95.0f : value;
  if (savePercent_ == 100.0f) {
    // Needed after an overshoot: the sequence 100, 150, 100 stores 100, 95, 100, and this flag
    // keeps the last one from being raised as a second finish.
    if (saveDone_) return;
    saveDone_ = true;
  }
  if (events_.SaveProgress) events_.SaveProgress(savePercent_);
  if (System* sys = System::Current()) sys->psRaiseSaveProgress(savePercent_);
}

// Returns 0 on success and an error number on failure, while a cancel leaves as an exception. A
// failed load does not undo what was already read into the board, and it skips the Drawing
// announcement.
int32_t CircuitBoard::pfLoadCircuitBoardFile(const std::string& path) {
  LibraryState& state = State();
  state.loadMode = 1;
  // A cancel request left from an earlier operation must not end this load.
  state.cancelRequested = false;
  path_ = path;
  try {
    FileReadScope fileContext;
    platform::FileTextReader file(NativePath(path));
    psReadCircuitBoardXML(*this, file, container_, 0.0f, 0.0f, true);
    ModelRootState().currentDrawingObject.reset();
    // Reading adds drill points and test points, which mark the board: as read it is unchanged.
    psClearBoardChanged();
  } catch (const platform::Cancelled&) {
    // Caught ahead of the wider handlers so that a cancel reaches the caller as itself and is not
    // turned into an error number.
    throw;
  } catch (const platform::Error& e) {
    return e.Number();
  } catch (const std::exception&) {
    return loaderr::kErrorLoadingBoard;
  }
  gsAnnounceModelChange(ModelChange::Drawing, this);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Saving

namespace {

// A save is no load: errors it records (a layer file it cannot read back) stay in the error
// list, but the load status is left finished, or every later load would be refused and the views
// would wait for a load that is not running.
class SaveLeavesNoLoadWaiting {
 public:
  SaveLeavesNoLoadWaiting() = default;
  // Not copyable, because a copy would run the status correction in its destructor a second time.
  SaveLeavesNoLoadWaiting(const SaveLeavesNoLoadWaiting&) = delete;
  SaveLeavesNoLoadWaiting& operator=(const SaveLeavesNoLoadWaiting&) = delete;
  // Runs on a throw as well as on a normal end. Say the status was done and the save recorded an
  // error that moved it to working with errors: with an error count above 0 it ends as done with
  // errors. A status that was already waiting, or belongs to a running load, is left alone.
  ~SaveLeavesNoLoadWaiting() {
    LibraryState& s = State();
    if (!wasWaiting_ && !s.loadRunning &&
        (s.fileStatus == qviFileStatus::qvFSWorking || s.fileStatus == qviFileStatus::qvFSWorkingWithErrors))
      s.fileStatus = s.loadErrors.count > 0 ? qviFileStatus::qvFSDoneErrors : qviFileStatus::qvFSDone;
  }

 private:
  // Sampled on construction, so the object has to be created before anything in the save can
  // record an error.
  const bool wasWaiting_ = State().fileStatus == qviFileStatus::qvFSWorking ||
                           State().fileStatus == qviFileStatus::qvFSWorkingWithErrors;
};

}  // namespace

// Throws kErrorSavingBoard for any standard exception, with the original text appended. Callers
// that want a plain yes or no go through SaveAs.
void CircuitBoard::Save(const std::string& filePath) {
  LibraryState& state = State();
  const SaveLeavesNoLoadWaiting loadStatus;
  state.saveStatus = qviFileStatus::qvFSWorking;
  bool binary = false;
  if (System* sys = System::Current()) binary = sys->FileOptions().SaveLayersAsBinary();
  // The board carries id 1 while it is written. Both handlers and the normal end put the kept id
  // back, so any new way out of this method must do so too.
  const int32_t keptID = id_;
  id_ = 1;
  try {
    platform::FileTextWriter file(NativePath(filePath));
    psWriteCircuitBoardXML(*this, file, "", filePath, true, !binary, true);
    file.Commit();
    // Comes after Commit, so a failed write leaves the board marked as changed.
    psClearBoardChanged();
  } catch (const platform::Error& e) {
    id_ = keptID;
    // Progress is brought to 100 on failure too, so that a listener is not left waiting at a
    // partial value.
    psSetSaveProgress(100);
    throw platform::Error(loaderr::kErrorSavingBoard, "CircuitBoard",
                          gfGetResString(loaderr::kErrorSavingBoard) + ": " + e.Description());
  } catch (const std::exception& e) {
    id_ = keptID;
    psSetSaveProgress(100);
    throw platform::Error(loaderr::kErrorSavingBoard, "CircuitBoard",
                          gfGetResString(loaderr::kErrorSavingBoard) + ": " + e.what());
  }
  // Reached only after a successful save. It changes the number alone, so a stored instance name
  // still decides what InstanceName gives.
  instance_ = 1;
  id_ = keptID;
  state.saveStatus = qviFileStatus::qvFSDone;
  psSetSaveProgress(100);
}

// A kind outside 1 to 5 is refused before the save status is touched. After that, both the status
// and the result tell how the chosen writer ended.
bool CircuitBoard::SaveAs(const std::string& filePath, qvSaveCircuitBoardAs saveAsType) {
  const int32_t kind = static_cast<int32_t>(saveAsType);
  if (kind < 1 || kind > 5) return false;
  State().saveStatus = qviFileStatus::qvFSWorking;
  bool written = false;
  try {
    switch (saveAsType) {
      case qvSaveCircuitBoardAs::qvSCBAsQuorvexXML:
        // Save reports failure by throwing, so the next line is reached only when the file was
        // written.
        Save(filePath);
        written = true;
        break;
      case qvSaveCircuitBoardAs::qvSCBAsIPC356: written = gsWriteIPC356(*this, filePath); break;
      case qvSaveCircuitBoardAs::qvSCBAsGenCAD: written = gsWriteGenCAD(*this, filePath, false); break;
      case qvSaveCircuitBoardAs::qvSCBAsGenCADUseOutlineLayer: written = gsWriteGenCAD(*this, filePath, true); break;
      case qvSaveCircuitBoardAs::qvSCBAs3070Board: written = gsWrite3070Board(*this, filePath); break;
      default: break;
    }
  } catch (...) {
    // Every exception ends here as a plain false, so the reason for a failure does not reach the
    // caller.
    written = false;
  }
  State().saveStatus = written ? qviFileStatus::qvFSDone : qviFileStatus::qvFSDoneErrors;
  // After a successful Save this second 100 raises nothing, because psSetSaveProgress drops values
  // that are not above the last one. It matters for writers that stopped short of 100.
  psSetSaveProgress(100);
  return written;
}

// A board "Main" with instance name "2" gives "Main(2)". InstanceName is empty for an unnamed
// board numbered below 1, and the number is then written out anyway, as in "Main(0)". A null board
// gives an empty text.
std::string gfGetBoardDisplayName(const CircuitBoard* board) {
  if (board == nullptr) return {};
  std::string instance = board->InstanceName();
  if (instance.empty()) instance = platform::FormatInt(board->Instance());
  return board->Name() + "(" + instance + ")";
}

// Passes the board's own datum and rotation to the overload that takes them as values, so both
// forms share one calculation.
void gsToBoardDatumXY(const CircuitBoard& board, float x, float y, float& outX, float& outY) {
  gsToBoardDatumXY(board.XDatum(), board.YDatum(), board.Rotation(), x, y, outX, outY);
}

}  // namespace qsb
