// The per-board object: binding, release and the simple properties.
#include "app/model/my_circuit_board.h"

#include <algorithm>

#include "app/model/compare_part.h"
#include "app/model/dft_pads.h"
#include "app/model/pads_collection.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/model/bead_edit.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/model/connected_nets.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

clsMyCircuitBoard::clsMyCircuitBoard() = default;

// Calls ReleaseReferences directly because ClearAllReferences may refuse while the object is busy,
// and destruction cannot be put off.
clsMyCircuitBoard::~clsMyCircuitBoard() { ReleaseReferences(); }

void clsMyCircuitBoard::InitializeCB(std::shared_ptr<qsb::CircuitBoard> lCB, const std::string& FixtureName) {
  CB = std::move(lCB);
  // Without a board nothing else is set, and Name and the test-point set keep their earlier
  // values.
  if (!CB) return;
  Name = CB->Name();
  auto fixtures = CB->Fixtures();
  // FixtureName is used only for a board that has no set yet; otherwise the existing "MFK|" set is
  // bound.
  if (fixtures->Count() >= 1)
    movCBTestPoints = gfGetFixture(CB.get(), "MFK|");
  else
    movCBTestPoints = fixtures->Add(FixtureName, FixtureName);
  CB->Parts()->SetHighlightPolarityPin(true);
  CB->SetView(qsb::qviCircuitBoardView::qvDrawPads);
  CB->Layers()->ResetViews();
  MainWindow().ApplyColorsToCB(*CB);
  SaveDatum();
}

bool clsMyCircuitBoard::ClearAllReferences() {
  if (busy_) return false;  // a pumped event must not release the board under its own load
  ReleaseReferences();
  return true;
}

void clsMyCircuitBoard::ReleaseReferences() {
  CB.reset();
  movCBTestPoints.reset();
  movTopLayer_.reset();
  movBottomLayer_.reset();
  TopCompareLayer.reset();
  BottomCompareLayer.reset();
  movDFTAnalysis_.reset();
  movBeadsEdit_.reset();
  movAltTestPoints.reset();
  movCompareProbes_.reset();
  movCompareAlternates_.reset();
  // Pads, parts and nets hold plain pointers back to this object and its board. Pads and nets are
  // shared, so another holder may keep them alive after the resets below; their pointers must be
  // cleared while they can still be reached from here. CB has been let go already, so the model
  // board may be gone by now.
  if (movPads_)
    for (const auto& group : *movPads_) group->ClearRefs();
  if (movParts_)
    for (const auto& part : *movParts_) part->ClearReferences();
  if (movNets_) {
    for (const auto& net : *movNets_) net->ClearReferences();
    movNets_->SetCBRef(nullptr, nullptr);
  }
  movNets_.reset();
  movDesignReview_.reset();
  movPads_.reset();
  movParts_.reset();
  ReleaseCircuitAnalysis();
}

std::shared_ptr<qx::colNets> clsMyCircuitBoard::colNets() {
  if (!movNets_) {
    movNets_ = std::make_shared<qx::colNets>();
    // The board pointer is taken at the moment of creation. InitializeCB therefore has to run
    // before the first call, or the collection is bound to a null board.
    movNets_->SetCBRef(CB.get(), this);
  }
  return movNets_;
}
// The collection is stored as given, without SetCBRef, so binding it is up to the caller. Passing
// null makes the next colNets() build an empty one.
void clsMyCircuitBoard::SetcolNets(std::shared_ptr<qx::colNets> vData) { movNets_ = std::move(vData); }

std::shared_ptr<colPads> clsMyCircuitBoard::Pads() {
  if (!movPads_) movPads_ = std::make_shared<colPads>();
  return movPads_;
}
void clsMyCircuitBoard::SetPads(std::shared_ptr<colPads> vData) { movPads_ = std::move(vData); }

platform::KeyedCollection<clsPart>& clsMyCircuitBoard::Parts() {
  if (!movParts_) movParts_ = std::make_unique<platform::KeyedCollection<clsPart>>();
  // The reference is valid until ReleaseReferences drops the collection; a later call makes a new,
  // empty one.
  return *movParts_;
}

platform::KeyedCollection<std::string>& clsMyCircuitBoard::DesignReview() {
  if (!movDesignReview_) movDesignReview_ = std::make_unique<platform::KeyedCollection<std::string>>();
  return *movDesignReview_;
}


std::shared_ptr<clsBeadEdit> clsMyCircuitBoard::BeadsEdit() {
  if (!movBeadsEdit_) movBeadsEdit_ = std::make_shared<clsBeadEdit>();
  return movBeadsEdit_;
}

void clsMyCircuitBoard::SetPadsLoaded(bool NewValue) {
  mbvPadsLoaded = NewValue;
  // Setting the flag to true leaves the marks of the single nets alone.
  if (NewValue) return;
  for (const auto& net : *colNets()) net->TopPadsLoaded = net->BottomPadsLoaded = false;
}

void clsMyCircuitBoard::ClearPadsLoaded() {
  // The loop runs on the collection owned by movNets_, so nothing in it may replace that
  // collection. mbvPadsLoaded is not touched here; SetPadsLoaded(false) is the call that lowers
  // it.
  for (const auto& net : *colNets()) net->TopPadsLoaded = net->BottomPadsLoaded = false;
  movTopLayer_ = gfGetSideLayer(CB.get(), 1);
  movBottomLayer_ = gfGetSideLayer(CB.get(), 2);
}

void clsMyCircuitBoard::SaveDatum() {
  if (!CB) return;
  mnvSavedXDatum_ = CB->XDatum();
  mnvSavedYDatum_ = CB->YDatum();
}

int32_t clsMyCircuitBoard::MaxNetNameLen() {
  // 0 stands for "not measured yet", so a board without net names is walked again on each call,
  // while a length such as 12 is returned at once.
  if (mlvMaxNetNameLen_ == 0) mlvMaxNetNameLen_ = pfGetMaxNetNameLen();
  return mlvMaxNetNameLen_;
}

int32_t clsMyCircuitBoard::MaxPartNameLen() {
  if (mlvMaxPartNameLen_ == 0) mlvMaxPartNameLen_ = pfGetMaxPartNameLen();
  return mlvMaxPartNameLen_;
}

int32_t clsMyCircuitBoard::pfGetMaxNetNameLen() const {
  if (!CB) return 0;
  size_t len = 0;
  // The length is in bytes: names "GND" and "VCC_3V3" give 7. The running value is a size_t
  // because std::max needs both arguments of one type.
  for (const auto& net : *CB->Nets()) len = std::max(len, net->Name(0).size());
  return static_cast<int32_t>(len);
}

int32_t clsMyCircuitBoard::pfGetMaxPartNameLen() const {
  if (!CB) return 0;
  size_t len = 0;
  for (const auto& part : *CB->Parts()) len = std::max(len, part->Name().size());
  return static_cast<int32_t>(len);
}

}  // namespace qx
