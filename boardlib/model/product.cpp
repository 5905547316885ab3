/*
 * Builds, empties, saves and loads one product and gives access to the objects it owns. Accessors
 * create child collections on first call, and Clear() or psEmptyProduct() releases them, so a null
 * pointer means not yet asked for or already released. A load first unmarks the boards present,
 * reads the file in the chosen format, then either completes the extents and status or takes back
 * the boards marked as last loaded. The file status, cancel request and running flag sit in the
 * shared State(), one set for all products, so a load started inside another is refused.
 */
#include "boardlib/model/product.h"

#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/family.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/gencam/gencam_library.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/gathered_extents.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product_header.h"
#include "boardlib/model/product_xml.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/model/view_import.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/reached_defaults.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

// The view settings exist from the start, unlike the collections, which wait for their accessor.
// The current system, if there is one, is told that its extents no longer hold.
Product::Product() : inView_(std::make_shared<qsb::InView>()) {
  psResetProductShapeTables();
  if (System* system = System::Current()) system->psSetExtentsChanged(true);
}

Product::~Product() = default;

// ---------------------------------------------------------------- Members

float Product::Offset(int32_t Axis) const { return Axis >= 1 && Axis <= 3 ? offset_[Axis - 1] : 0.0f; }

// The call itself creates the collection, so code that only wants to know whether there are boards
// uses pfBoardCount(), which leaves the pointer null.
qsb::CircuitBoards& Product::CircuitBoards() {
  if (!boards_) {
    boards_ = std::make_unique<qsb::CircuitBoards>();
    boards_->SetContainer(this);
  }
  return *boards_;
}

int32_t Product::pfBoardCount() const { return boards_ ? boards_->Count() : 0; }

qsb::Products& Product::Products() {
  if (!products_) {
    products_ = std::make_unique<qsb::Products>();
    // The collection learns its owner before anyone can add a nested product to it.
    products_->psSetProductsContainer(this);
  }
  return *products_;
}

qsb::Header& Product::Header() {
  if (!header_) {
    // A new header sets up the GenCAM tables itself.
    header_ = std::make_unique<qsb::Header>();
    header_->psSetHeaderProduct(this);
  } else {
    // An existing header does not set the tables up again, so each later access makes sure that
    // the workspace is there.
    gsEnsureGCWorkspace();
  }
  return *header_;
}

qsb::DrawingObjects& Product::DrawingObjects() {
  if (!drawingObjects_) {
    drawingObjects_ = std::make_unique<qsb::DrawingObjects>();
    drawingObjects_->psSetDrawingObjectsOwner(this);
  }
  return *drawingObjects_;
}

qsb::Devices& Product::Devices() {
  if (!devices_) devices_ = std::make_unique<qsb::Devices>();
  return *devices_;
}

qsb::PadStacks& Product::PadStacks() {
  if (!padStacks_) padStacks_ = std::make_unique<qsb::PadStacks>();
  return *padStacks_;
}

qsb::Primitives& Product::Primitives() {
  if (!primitives_) primitives_ = std::make_unique<qsb::Primitives>();
  return *primitives_;
}

qsb::Patterns& Product::Patterns() {
  if (!patterns_) patterns_ = std::make_unique<qsb::Patterns>();
  return *patterns_;
}

qsb::ArtWorks& Product::ArtWorks() {
  if (!artWorks_) artWorks_ = std::make_unique<qsb::ArtWorks>();
  return *artWorks_;
}

qsb::GCPackages& Product::Packages() {
  if (!packages_) packages_ = std::make_unique<qsb::GCPackages>();
  return *packages_;
}

platform::KeyedCollection<Family>& Product::Families() {
  if (!families_) families_ = std::make_unique<platform::KeyedCollection<Family>>();
  return *families_;
}

const std::shared_ptr<qsb::TextObjects>& Product::TextObjects() {
  if (!textObjects_) textObjects_ = std::make_shared<qsb::TextObjects>();
  return textObjects_;
}

qsb::Fixtures& Product::Fixtures() {
  if (!fixtures_) fixtures_ = std::make_unique<qsb::Fixtures>(this);
  return *fixtures_;
}

platform::KeyedCollection<Plate>& Product::Plates() {
  if (!plates_) plates_ = std::make_unique<platform::KeyedCollection<Plate>>();
  bool resort = false;
  // Plates only carry a mark when their height changes; the sort waits until the collection is
  // next asked for. This call can therefore change which plate stands at a given position, and
  // iterators taken earlier do not survive it.
  for (const auto& plate : *plates_) resort = resort || plate->pfGetPlateZOrderChanged();
  if (resort) psSortPlatesByZ();
  return *plates_;
}

void Product::psSortPlatesByZ() {
  if (!plates_ || plates_->Count() < 2) return;
  // The plates stand in the order of the fixture stack: the highest Z offset first; plates of
  // one height keep their order.
  std::vector<std::pair<std::shared_ptr<Plate>, std::string>> order;
  // The key is copied with the plate, because the collection is rebuilt below and a plate must
  // still be found under its old key.
  for (int32_t i = 1; i <= plates_->Count(); ++i) order.emplace_back(plates_->Item(i), plates_->KeyAt(i));
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // Offsets 0.5, 2 and 0.5 come out as 2, 0.5, 0.5, with the two equal plates in their former
    // order.
    return a.first->Offset(qviAxes::qvZAxis) > b.first->Offset(qviAxes::qvZAxis);
  });
  platform::KeyedCollection<Plate> sorted;
  for (const auto& [plate, key] : order) {
    plate->psSetPlateZOrderChanged(false);
    sorted.Add(plate, key);
  }
  *plates_ = std::move(sorted);
}

void Product::psUpdatePlateContainers() {
  if (!plates_) return;
  for (const auto& plate : *plates_) plate->psRelinkCutouts();
}

const std::shared_ptr<qsb::Drawings>& Product::Drawings() {
  if (!drawings_) drawings_ = std::make_shared<qsb::Drawings>(this);
  return drawings_;
}

// The two container setters each null the other pointer, so at most one is set and the order of
// the tests does not matter.
ProductContainer Product::Container() const {
  if (containerSystem_) return containerSystem_;
  if (containerProduct_) return containerProduct_;
  return std::monostate{};
}

std::string Product::Parameters(int32_t Index) const {
  if (Index < 1 || Index > ParameterCount()) return {};
  return parameters_[static_cast<size_t>(Index - 1)];
}

void Product::SetParameters(int32_t Index, std::string value) {
  // An index out of range appends rather than leaving a gap: with two parameters, index 5 stores
  // the value as number 3, and it must be read back under 3.
  if (Index >= 1 && Index <= ParameterCount())
    parameters_[static_cast<size_t>(Index - 1)] = std::move(value);
  else
    parameters_.push_back(std::move(value));
}

qviFileStatus Product::SaveStatus() { return State().saveStatus; }

void Product::psSetGCUnits(qviUnits unit, float userFactor) {
  gcUnits_ = unit;
  userUnitFactor_ = userFactor;
  conversionFactor_ = gfUnitToInchFactor(unit, userFactor);
  // This factor is shared by the whole library, so the product that set its units last decides it,
  // while conversionFactor_ stays with this product.
  State().gencamUnitFactor = conversionFactor_;
}

// ---------------------------------------------------------------- Clearing

void Product::psResetProductShapeTables() {
  // Entry 0 of the first table is then set to a circle with D1 0.005, and the outline keeps one
  // blank record, so neither starts out without an entry 0.
  tables_.Clear();
  tables_.Primitives1[0].Kind = primkind::kCircle;
  tables_.Primitives1[0].D1 = 0.005f;
  outline_.assign(1, LineRecord{});
}

// The packages are a separate choice, so a caller can drop the other GenCAM objects and keep them.
// Dropped objects come back empty on the next accessor call.
void Product::psDropProductGCLibrary(bool includePackages) {
  padStacks_.reset();
  primitives_.reset();
  patterns_.reset();
  artWorks_.reset();
  if (includePackages) packages_.reset();
}

// Releases the children and detaches the product from its owner, then announces the change.
// Fixtures, drawings, parameters, shape tables and outline are left alone; psEmptyProduct() also
// drops the fixtures and drawings but announces nothing.
void Product::Clear() {
  // The shared model state may hold a drawing object of this product, so its reference goes before
  // the objects do.
  ModelRootState().currentDrawingObject.reset();
  if (boards_)
    for (const auto& board : *boards_) board->psReleaseBoardChildren();
  devices_.reset();
  drawingObjects_.reset();
  if (products_) {
    // The current product is unset first, so that it does not outlast the products cleared on the
    // next line.
    products_->SetCurrent(nullptr);
    products_->psClearAll();
    products_.reset();
  }
  if (plates_) {
    // Item(1) gives null once the collection is empty, which ends the loop; each removal moves the
    // next plate up to position 1.
    while (auto plate = plates_->Item(1)) {
      plate->Clear();
      plates_->Remove(1);
    }
    plates_.reset();
  }
  boards_.reset();
  containerSystem_ = nullptr;
  containerProduct_ = nullptr;
  psDropProductGCLibrary(true);
  header_.reset();
  families_.reset();
  textObjects_.reset();
  gsAnnounceModelChange(ModelChange::Drawing);
}

void Product::psEmptyProduct() {
  if (boards_)
    while (boards_->Count() > 0) boards_->Remove(1);
  // One by one, so that the library's current drawing object goes with its object.
  if (drawingObjects_)
    while (drawingObjects_->Count() > 0) drawingObjects_->Remove(1);
  drawingObjects_.reset();
  if (products_)
    while (products_->Count() > 0) products_->Remove(1);
  if (devices_)
    while (devices_->Count() > 0) devices_->Remove(1);
  if (families_)
    while (families_->Count() > 0) families_->Remove(1);
  if (plates_)
    while (auto plate = plates_->Item(1)) {
      plate->Clear();
      plates_->Remove(1);
    }
  // A removed drawing lets go of its owner: one held past the product points at nothing.
  if (fixtures_)
    while (fixtures_->Count() > 0) fixtures_->Remove(1);
  // The drawings are shared, so someone else may still hold the collection after the reset below;
  // it is emptied here first.
  if (drawings_)
    while (drawings_->Count() > 0) drawings_->Remove(1);
  devices_.reset();
  boards_.reset();
  products_.reset();
  containerSystem_ = nullptr;
  containerProduct_ = nullptr;
  fixtures_.reset();
  plates_.reset();
  drawings_.reset();
  psDropProductGCLibrary(true);
  header_.reset();
  families_.reset();
  textObjects_.reset();
}

// Takes back the boards marked as last loaded, here and in all nested products. Boards without the
// mark stay.
void Product::fsClearLastLoaded() {
  ModelRootState().currentDrawingObject.reset();
  if (boards_) {
    // The keys are gathered first because removing a board inside the loop would upset the
    // iteration over the same collection.
    std::vector<std::string> keys;
    for (const auto& board : *boards_)
      if (board->pfLastLoaded()) keys.push_back(board->Key());
    for (const auto& key : keys) boards_->Remove(key);
  }
  if (products_)
    for (const auto& p : *products_) p->fsClearLastLoaded();
}

// Run before a load, this leaves the mark to the boards which that load brings in, and
// fsClearLastLoaded() relies on that after a cancel.
void Product::psClearBoardsLastLoaded() {
  if (boards_)
    for (const auto& board : *boards_) board->psSetLastLoaded(false);
  if (products_)
    for (const auto& p : *products_) p->psClearBoardsLastLoaded();
}

void Product::psRaiseLoadingCircuitBoard(CircuitBoard& board) {
  // Calling an empty std::function throws, hence the test for a handler.
  if (events_.LoadingCircuitBoard) events_.LoadingCircuitBoard(board);
}

// ---------------------------------------------------------------- Product files

bool Product::Save(const std::string& FileName) {
  State().saveStatus = qviFileStatus::qvFSWorking;
  try {
    gsCheckLocaleDecimal();
    System* system = System::Current();
    // Traces go into the XML unless a current system asks for binary layers; with no system they
    // are embedded.
    bool embedTraces = !(system && system->FileOptions().SaveLayersAsBinary());
    platform::FileTextWriter file(NativePath(platform::TrimBlanks(FileName)));
    psWriteProductXML(*this, file, "", FileName, true, embedTraces, 0, 0, 0);
    file.Commit();
    // The change marks are cleared only after the commit, so a failed save leaves the boards
    // marked as changed.
    gsClearProductBoardsChanged(*this);
    State().saveStatus = qviFileStatus::qvFSDone;
    return true;
  } catch (const std::exception&) {
    State().saveStatus = qviFileStatus::qvFSDoneErrors;
    return false;
  }
}

// Ends a load that was cancelled by an exception. The status becomes qvFSDone, not an error,
// because the cancel was asked for.
void Product::EndCancelledLoad(System& system) {
  LibraryState& st = State();
  fsClearLastLoaded();
  // The extents are computed after the boards are gone, so they no longer count the removed ones.
  system.pfUpdateExtents();
  st.cancelRequested = false;
  st.fileStatus = qviFileStatus::qvFSDone;
  // The running flag is still set while the progress handlers run, so a Load() called from one of
  // them is refused.
  system.psRaiseLoadProgress(0);
  st.loadRunning = false;
}

bool Product::Load(const std::string& FilePath) {
  LibraryState& st = State();
  System& system = System::Ensure();
  const qviFileFormat format = system.FileOptions().Format();
  // A file that fails this check ends as cancelled before the product is touched, even when
  // overwriting was asked for.
  if (!gfCheckFileLineEnds(FilePath, format)) {
    st.fileStatus = qviFileStatus::qvFSCancelled;
    return false;
  }
  gsCheckLocaleDecimal();
  // A load already running (this call comes from an event handler in the middle of it).
  if (st.loadRunning || st.fileStatus == qviFileStatus::qvFSWorking ||
      st.fileStatus == qviFileStatus::qvFSWorkingWithErrors)
    return false;
  // A cancel that no load consumed does not hold this load back.
  if (st.fileStatus == qviFileStatus::qvFSCancelled) st.fileStatus = qviFileStatus::qvFSNone;
  try {
    BeginLoadStatus(false);
    st.loadRunning = true;
    // Errors the GenCAD reader logged in its own list (a file it could not read among them).
    int32_t importErrors = 0;
    psClearBoardsLastLoaded();
    system.psSetBoardShare(100);
    // Without overwrite the file is added to what the product already holds.
    if (system.FileOptions().OverWrite()) {
      Clear();
      psDropProductGCLibrary(true);
    }
    switch (format) {
      case qviFileFormat::qvFFQuorvexXML:
      case qviFileFormat::qvFFQuorvexXMLProduct:
      case qviFileFormat::qvFFQuorvexXMLCircuitBoard: {
        // The scope lasts to the closing brace of this case and also ends when the reader throws.
        FileReadScope fileContext;
        platform::FileTextReader file(NativePath(platform::TrimBlanks(FilePath)));
        system.psRaiseLoadProgress(5);
        path_ = FilePath;
        psReadProductXML(*this, file, "", 0, 0, 0);
        pfUpdateProductExtents();
        break;
      }
      case qviFileFormat::qvFFGenCAM:
        // Clear() leaves the panel tables and outline as they are, so an overwriting load resets
        // them here.
        if (system.FileOptions().OverWrite()) psResetProductShapeTables();
        system.psRaiseLoadProgress(5);
        pfCompileGCFile(FilePath);
        break;
      // Nothing is read for this format: the raised cancel sends the load through the cancelled
      // branch below, which gives status qvFSDone, progress 0 and a false result.
      case qviFileFormat::qvFFIPCD356A: st.cancelRequested = true; break;
      case qviFileFormat::qvFFGenCAD14:
        // The CAD reader the reader library registered; its progress is the system's load
        // progress while it runs.
        // A cancel raised while the reader ran (from a progress handler) stays raised: the end
        // of the load below takes back the boards the reader added and clears it.
        if (ViewImport* import = gfViewImport()) {
          // shared_from_this() needs the product to be owned by a shared_ptr; otherwise it throws,
          // and the load ends with qvFSDoneErrors.
          importErrors = import
                             ->ImportGenCAD(FilePath, shared_from_this(),
                                            [&system](int16_t percent) { system.psRaiseLoadProgress(percent); })
                             .errorCount;
        } else {
          // No reader installed (the program installs one at start-up): nothing is read.
          platform::NoteReachedDefault("ViewImport::ImportGenCAD");
        }
        break;
      default: break;
    }
    // The answer is kept in a local because both branches clear the shared flag before the result
    // is returned.
    const bool cancelled = st.cancelRequested;
    if (cancelled) {
      fsClearLastLoaded();
      system.pfUpdateExtents();
      st.cancelRequested = false;
      st.fileStatus = qviFileStatus::qvFSDone;
      system.psRaiseLoadProgress(0);
    } else {
      // Reading adds drill points and test points, which mark the boards: as read they are unchanged.
      gsClearProductBoardsChanged(*this);
      system.pfUpdateExtents();
      st.cancelRequested = false;
      st.fileStatus = qviFileStatus::qvFSDone;
      system.psRaiseLoadProgress(100);
      // What the reader could not read is reported as the load's errors, as the board view's
      // import reports it.
      if (importErrors > 0) st.fileStatus = qviFileStatus::qvFSDoneErrors;
      ModelRootState().viewFillStyle = 0;
    }
    // Cleared after the last progress event, so that a handler cannot start a second load inside
    // this one.
    st.loadRunning = false;
    // Import errors do not undo the load: with three errors the boards that were read stay, the
    // status is qvFSDoneErrors and the result is false.
    return !cancelled && importErrors == 0;
  } catch (const platform::Cancelled&) {
    // The user chose to cancel: what this load added goes, and no error is reported.
    EndCancelledLoad(system);
    return false;
  } catch (const platform::Error& e) {
    // 1009 is the readers' word for a cancel seen inside a block (the drawings reader's).
    if (e.Number() == loaderr::kCancelLoad) {
      EndCancelledLoad(system);
      return false;
    }
    // Unlike a cancel, a failure does not take back the boards read so far.
    st.fileStatus = qviFileStatus::qvFSDoneErrors;
    st.loadRunning = false;
    return false;
  } catch (const std::exception&) {
    st.fileStatus = qviFileStatus::qvFSDoneErrors;
    // Every way out after the flag was set has to clear it; left standing, it would make each
    // later load return false at once.
    st.loadRunning = false;
    return false;
  }
}

}  // namespace qsb
