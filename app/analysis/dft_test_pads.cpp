// The test pads of the design-for-test analysis: the pad type counts of both outer layers, the
// classification of each side's pads into the twenty test pad categories and the pad-to-part
// findings recorded on the way.
#include <cmath>
#include <memory>
#include <optional>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_count_run.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/model/test_pad_name.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

namespace {

// Rows of a side's test pad categories beside row 0 and the pad type rows 1 to 10.
enum TestPadRow : size_t {
  kPadRowAll = 0,
  kPadRowUndersizedPreferred = 11,
  kPadRowMasked = 12,
  kPadRowMaskedPreferred = 13,
  kPadRowNoAccess = 14,
  kPadRowPreferredUnderParts = 15,
  kPadRowMaskedNoNetAccess = 16,
  kPadRowPartSeparation = 17,
  kPadRowProbed = 18,
  kPadRowTestPointParts = 19,
};

constexpr int32_t kPadStatusHidden = 128, kPadStatusNearPart = 512;

void FileTestPad(std::vector<TestPadCategory>& categories, size_t row, int32_t pad) {
  TestPadCategory& c = categories[row];
  ++c.Count;
  // A pad listed by two nets would pass the size made for the layer's pads.
  if (static_cast<size_t>(c.Count) < c.PadIndexes.size())
    c.PadIndexes[static_cast<size_t>(c.Count)] = pad;
  else
    c.PadIndexes.push_back(pad);
}

bool IsPreferredAccess(qsb::qviAccessType access) {
  const auto a = static_cast<int32_t>(access);
  return a == 3 || a == 4 || a == 6;
}

}  // namespace

void clsDFTAnalysis::CountTestPads() {
  PadNameCounters.assign(13, 0);
  for (qsb::Layer* layer : {TopLayer_.get(), BottomLayer_.get()}) {
    if (!layer) continue;
    for (int32_t i = 1; i <= layer->PadsCount(); ++i) {
      const auto type = static_cast<int32_t>(layer->QVPadType(i));
      if (type >= 0 && type <= 12) ++PadNameCounters[static_cast<size_t>(type)];
    }
  }
  clsDFTPads* rules = gDFTPads();
  if (rules) rules->ClearAllPadStatusSettings();
  MaskedOptionScope masked(rules, IncludeMaskedICTAccessPads_);
  TopTestPadCount = CountSideTestPads(TopLayer_.get(), 1, TopTestPads, TopPadSeparations);
  BottomTestPadCount = CountSideTestPads(BottomLayer_.get(), 2, BottomTestPads, BottomPadSeparations);
}

bool clsDFTAnalysis::IsPadInAnalysis(int32_t PadIndex, qsb::Layer& Layer) const {
  const float x = Layer.PadX(PadIndex), y = Layer.PadY(PadIndex);
  if (clsNet::pfPointInProbeKeepout(x, y, static_cast<int32_t>(Layer.Surface()), CB_.get())) return false;
  return clsNet::pfPadInAnalyzeArea(PadIndex, Layer, AnalyzeArea_, AreaMinX_, AreaMinY_, AreaMaxX_, AreaMaxY_);
}

void clsDFTAnalysis::AddPadPartSeparation(qsb::Layer& Layer, int32_t PadIndex, int32_t PartID,
                                          std::vector<PadSepRecord>& Separations) const {
  if (!CB_ || !CB_->Parts()) return;
  auto part = CB_->Parts()->LookUpID(PartID);
  if (!part || part->PinCount() < 2) return;
  const int32_t status = Layer.PadStatus(PadIndex);
  if (Separations.empty()) Separations.emplace_back();
  if (status & kPadStatusNearPart) {
    // The part measures from its own body (its outline when it has one); -1 when it holds the centre.
    Separations.push_back({PadIndex, part->ID(), part->PartEdgeSep(Layer.PadX(PadIndex), Layer.PadY(PadIndex))});
  } else if ((status & kPadStatusHidden) && IsPreferredAccess(Layer.PadAccess(PadIndex))) {
    Separations.push_back({PadIndex, part->ID(), 0.0f});
  }
}

int32_t clsDFTAnalysis::CountSideTestPads(qsb::Layer* Layer, int32_t Side, std::vector<TestPadCategory>& Categories,
                                          std::vector<PadSepRecord>& Separations) {
  auto my = MyCB_.lock();
  if (!my) return 0;
  Separations.assign(1, PadSepRecord{});
  if (!Layer) return 0;
  const int32_t n = Layer->PadsCount();
  const auto step = static_cast<int32_t>(std::nearbyint(n / 30.0));
  Categories.assign(kTestPadCategories, TestPadCategory{});
  for (TestPadCategory& c : Categories) c.PadIndexes.assign(static_cast<size_t>(n) + 1, 0);
  gsLoadDftNetPads(*my);
  clsDFTPads* rules = gDFTPads();
  int32_t total = 0, sinceStep = 0, nc = 0, internalNC = 0;
  // The part under each bare pad, from cells of the parts rather than a walk of the X table
  // for every pad (the table's walk has no Y filter).
  std::optional<qsb::Parts::PointFinder> partAt;
  if (my->pfHasNets()) {
    for (const auto& net : *my->colNets()) {
      if (!IsNetIncluded(net.get(), nc, internalNC)) continue;
      const int32_t count = net->PadCount(Side);
      for (int32_t l = 1; l <= count; ++l) {
        const int32_t pad = net->PadIndex(Side, l);
        if (pad < 1 || pad > n) continue;
        Layer->SetPadStatus(pad, 0);
        if (IsPadInAnalysis(pad, *Layer)) {
          const auto type = static_cast<int32_t>(Layer->QVPadType(pad));
          const float x = Layer->PadX(pad), y = Layer->PadY(pad);
          if (Layer->PadName(pad).empty()) {
            int32_t& counter = PadNameCounters[static_cast<size_t>(type >= 0 && type <= 12 ? type : 0)];
            Layer->SetPadName(pad, gfGetTestPadName(CB_.get(), type, x, y, Side, counter));
            CurrentSession().SetProjectChanged(true);
          }
          bool undersized = false, masked = false, maskedPreferred = false, singlePinPart = false;
          int32_t status = 0, partID = 0;
          // Without access pad definitions every pad may take a probe.
          const bool ok = rules ? rules->PadIsProbeable(*Layer, pad, undersized, masked, maskedPreferred, status,
                                                        true, true, partID, singlePinPart)
                                : true;
          if (ok) {
            bool hidden = false;
            const int32_t padStatus = Layer->PadStatus(pad);
            if (padStatus & kPadStatusNearPart) {
              AddPadPartSeparation(*Layer, pad, partID, Separations);
              FileTestPad(Categories, kPadRowPartSeparation, pad);
            } else if (padStatus & kPadStatusHidden) {
              hidden = true;
              AddPadPartSeparation(*Layer, pad, partID, Separations);
              if (IsPreferredAccess(Layer->PadAccess(pad)) &&
                  (type == 1 || type == 2 || type == 7 || type == 8 || type == 9))
                FileTestPad(Categories, kPadRowPreferredUnderParts, pad);
            }
            if (!hidden) {
              // A pad of no type (0) is in row 0 once, not a second time as its "type row".
              FileTestPad(Categories, kPadRowAll, pad);
              if (type >= 1 && type <= 10) FileTestPad(Categories, static_cast<size_t>(type), pad);
              ++total;
            }
          } else {
            FileTestPad(Categories, kPadRowNoAccess, pad);
            if (undersized) FileTestPad(Categories, kPadRowUndersizedPreferred, pad);
            if (masked) {
              FileTestPad(Categories, kPadRowMasked, pad);
              if (net->HasICTAccessPads(Side, rules, 0) == 0) FileTestPad(Categories, kPadRowMaskedNoNetAccess, pad);
            }
            if (maskedPreferred) FileTestPad(Categories, kPadRowMaskedPreferred, pad);
          }
          if (my->PadTPID(pad, Side) > 0) FileTestPad(Categories, kPadRowProbed, pad);
          if (static_cast<int32_t>(Layer->PadAccess(pad)) == 0 && type != 3 && type != 5 && type != 6) {
            std::shared_ptr<qsb::Part> part;
            if (auto parts = CB_->Parts()) {
              if (!partAt) partAt.emplace(*parts, static_cast<qsb::qviSides>(Side));
              part = partAt->Find(x, y);
            }
            if (part && part->PinCount() == 1 && part->PartType() == "TESTPOINT")
              FileTestPad(Categories, kPadRowTestPointParts, pad);
          }
        }
        // The bar moves on from where the run around the count left it.
        if (step > 0 && ++sinceStep == step) {
          MainWindow().IncrementProgress(1);
          sinceStep = 0;
        }
      }
    }
  }
  for (TestPadCategory& c : Categories) c.PadIndexes.resize(static_cast<size_t>(c.Count) + 1);
  return total;
}

}  // namespace qx
