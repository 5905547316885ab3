// The net counts of the design-for-test analysis: pad access of every net, the critical nets by
// access pads and by probes, the probe coverage of the analysed side, and the net texts they file.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_count_run.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/base/code_names.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/probe_types.h"
#include "app/base/report_lines.h"
#include "app/testers/bs_nets.h"
#include "app/testers/parallel_parts.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qx {

namespace {

// Rows of the pad access table.
enum PadAccessRow : size_t {
  // The values index TestPadCoverageNets directly. CountPadAccessNets grows that vector to
  // kRowProbed + 1 entries, so a row added behind kRowProbed also needs that size changed.
  kRowIncluded = 0,
  kRowAccessible = 1,
  kRowNoAccess = 2,
  kRowPadAccess = 3,
  kRowNoPadAccess = 4,
  kRowBScan = 5,
  kRowBScanOnly = 6,
  kRowPadAccessOnly = 7,
  kRowBScanOutputOnly = 8,
  kRowAccessibleNC = 9,
  kRowNoAccessNC = 10,
  kRowExcluded = 11,
  kRowProbed = 12,
};

// Rows of TestPadNetCounts filled beside the pad types 0 to 10.
constexpr size_t kNetsUndersizedPreferred = 11, kNetsMasked = 12, kNetsMaskedPreferred = 13,
                 kNetsNoAccessPads = 14, kNetsMaskedNoNetAccess = 16, kNetsProbed = 18;

// Compared with a net's Coverage() cast to an integer. Only this value, together with the switch
// for scanned nets, lets a net without pads be filed as accessible.
constexpr int32_t kCoverageComplete = 2;

// Name and number grow together, which is what lets TrimDftCategories cut Names to Count without
// losing a net.
void AppendDftRow(NetCategory& category, const std::string& row) {
  category.Names.push_back(row);
  ++category.Count;
}

// Names holds Count rows, or one empty row.
void TrimDftCategories(std::vector<NetCategory>& categories) {
  // Take the number of nets from Count and not from Names.size(): a category without nets ends
  // with Count 0 but one blank name.
  for (NetCategory& c : categories)
    if (c.Count < 1) {
      c.Count = 0;
      c.Names.assign(1, std::string());
    } else {
      c.Names.resize(static_cast<size_t>(c.Count));
    }
}

// Empties the rows before a count fills them.
void StartDftCategories(std::vector<NetCategory>& categories) {
  // Clearing matters on a repeated count. The blank row left by TrimDftCategories would otherwise
  // stay in front: after one appended net Count would be 1 with two names, and the trim would keep
  // the blank and drop the net.
  for (NetCategory& c : categories) {
    c.Names.clear();
    c.Count = 0;
  }
}

// Test points on a side; no current set (-1) counts as none.
int32_t DftProbesOnSide(qsb::Net& net, qsb::qviSides side) { return std::max(net.IsProbed(side), 0); }

// Every net of the board gets its pad lists in one walk of each outer layer, instead of one walk
// of the layer per net. The pads appended since the layer's last sort are merged first, so that
// the numbers the lists keep are the ones the counts read the pads by.
void LoadDftNetPads(clsMyCircuitBoard& my) {
  if (!my.CB || !my.pfHasNets()) return;
  const auto nets = my.colNets();
  for (int32_t side : {1, 2}) {
    // A side whose lists are already loaded is skipped, so each count can call this first at
    // little cost.
    if (!nets->HasUnloadedPads(side)) continue;
    // The result is dropped on purpose. The call is made for the merge of the appended pads, so it
    // has to stay ahead of LoadUnloadedPads.
    if (auto layer = gfGetSideLayer(my.CB.get(), side)) layer->PadsCount();
    nets->LoadUnloadedPads(side);
  }
}

// The probe text of the positions of a set's test points.
std::string DftProbesText(const qsb::Fixture& set, const std::vector<int32_t>& positions) {
  // The first test point has a colon after its number and the later ones only a blank: numbers 5
  // and 9 of types A and B give "5: A, 9 B". No positions give an empty text.
  std::string text;
  for (size_t i = 0; i < positions.size(); ++i) {
    const int32_t p = positions[i];
    const std::string number = platform::FormatInt(set.TPNumber(p));
    const std::string type = gfGetProbeTypeName(set.TPFamily(p));
    text += i == 0 ? number + ": " + type : ", " + number + " " + type;
  }
  return text;
}

// The nets that a single resistor joins to a ground or fixed net: the parallel groups are looked
// at once per count, not once per net.
class PullUpIndex {
 public:
  // Walks the parallel groups once and notes the net at the far end of each resistor that ends on
  // a supply net. Without a board the index stays empty and accepts nothing.
  explicit PullUpIndex(clsMyCircuitBoard& my) {
    qsb::CircuitBoard* board = my.CB.get();
    if (!board) return;
    for (const auto& group : my.ParallelPartsCollection()) {
      // Two or more parts in parallel between the same nets don't count as a single pull resistor.
      if (group->PartsCount() != 1) continue;
      float r = 0, c = 0, l = 0;
      std::string rNames, lNames, cNames;
      group->Impedance(r, c, l, rNames, lNames, cNames, false);
      // Only a pure resistance passes. Writing the test as a negation also skips a group whose
      // resistance is not a number, since such a value fails r > 0.
      if (!(r > 0 && c == 0 && l == 0)) continue;
      // Both directions are tested because the supply net can be at either end. A resistor between
      // two supply nets marks both, and Accepts then turns them down by class.
      const int32_t a = group->NetID(1), b = group->NetID(2);
      if (IsSupplyNet(board, b)) supplied_[a] = true;
      if (IsSupplyNet(board, a)) supplied_[b] = true;
    }
  }
  // Fixed and ground nets are refused first, so a supply net is not reported as pulled by another
  // one.
  bool Accepts(const qsb::Net& net) const {
    const auto cls = net.Class();
    if (cls == qsb::qviGCNetClass::qvNCFixed || cls == qsb::qviGCNetClass::qvNCGround) return false;
    return supplied_.count(net.ID()) > 0;
  }

 private:
  static bool IsSupplyNet(qsb::CircuitBoard* board, int32_t id) {
    // An id that the board can't resolve counts as no supply net, so its resistor marks nothing.
    auto net = board->Nets()->LookUpID(id);
    if (!net) return false;
    return net->Class() == qsb::qviGCNetClass::qvNCGround || net->Class() == qsb::qviGCNetClass::qvNCFixed;
  }
  // Used as a set: only the presence of a net id matters, and the stored value is true in each
  // entry.
  std::unordered_map<int32_t, bool> supplied_;
};

}  // namespace

// ---- One pass over the nets ----

void gsLoadDftNetPads(clsMyCircuitBoard& my) { LoadDftNetPads(my); }

DftNetPass::DftNetPass(bool showProgress, int32_t step, bool pumpEvents)
    : show_(showProgress), step_(step), pump_(pumpEvents) {}

// Call it once per net walked, also for nets that were excluded or failed, or the bar falls
// behind. With a step of 3 the bar moves on the 3rd, 6th and 9th net; a step of 0 or less leaves
// it alone.
void DftNetPass::NetDone() {
  if (show_ && step_ > 0 && ++sinceStep_ == step_) {
    MainWindow().IncrementProgress(1);
    sinceStep_ = 0;
  }
  if (pump_) platform::DoEvents();
}

// ---- Net texts ----

std::string NetRowNameField(const std::string& name) {
  // A row is split at '|', so a name must not bring its own. '&' is replaced as well, to keep the
  // replacement texts themselves unambiguous: "A|B&C" becomes "A&pipe;B&amp;C". NetRowName
  // reverses this, and the two must change together.
  if (name.find_first_of("|&") == std::string::npos) return name;
  std::string out;
  for (char c : name) {
    if (c == '|')
      out += "&pipe;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

std::string NetRowName(const std::string& row) {
  // The first '|' is sure to end the name, because NetRowNameField leaves none inside it. A row
  // without any '|' is taken whole.
  const std::string field = row.substr(0, row.find('|'));
  if (field.find('&') == std::string::npos) return field;
  std::string out;
  // One pass from left to right decodes each replacement once. A net really named "&pipe;" is
  // stored as "&amp;pipe;" and comes back as "&pipe;", where two successive replacements over the
  // whole text would turn it into '|'.
  for (size_t i = 0; i < field.size(); ++i) {
    if (field.compare(i, 6, "&pipe;") == 0) {
      out += '|';
      // Skips five characters here and the sixth by the loop's own increment.
      i += 5;
    } else if (field.compare(i, 5, "&amp;") == 0) {
      out += '&';
      i += 4;
    } else {
      out += field[i];
    }
  }
  return out;
}

// Builds the row that is filed in the pad access and critical categories: name, top, bottom, scan
// type, class, pin count and pin list. The meaning of the two numbers is the caller's choice, pads
// or probes.
std::string clsDFTAnalysis::NetAccessDesc(clsNet& Net, int32_t Top, int32_t Bottom) {
  std::string row =
      NetRowNameField(Net.Name) + "|" + platform::FormatInt(Top) + "|" + platform::FormatInt(Bottom);
  if (const auto& n = Net.mhrNet) {
    const auto cls = static_cast<int32_t>(n->Class());
    row += "|" + gfGetBScanTypeName(static_cast<int32_t>(n->Coverage()), cls) + "|" +
           gfGetNetClassName(cls, false) + "|" + platform::FormatInt(n->PinCount());
  } else {
    // Two empty fields and a pin count of 0 stand in for the net's model, so the row still has
    // seven fields and the pin list stays in the last one.
    row += "|||0";
  }
  return row + "|" + NetRowNameField(Net.GetPinList(""));
}

std::string clsDFTAnalysis::NetProbesDesc(const qsb::Net& Net, const qsb::Fixture* TestPointSet) {
  if (!TestPointSet) return {};
  std::vector<int32_t> found;
  const int32_t n = TestPointSet->NetProbes(Net.ID(), qsb::qviSides::qvAny, found);
  // The returned number decides how many positions are used, not the size the vector was left
  // with. A negative result is taken as 0 and gives an empty text.
  found.resize(static_cast<size_t>(std::max(n, 0)));
  return DftProbesText(*TestPointSet, found);
}

// With 12 no connect nets, 3 of them internal, the text is "(Inc NC: 9, Exc True NC: 3)" when the
// switch includes them and "(Exc NC: 12)" when it doesn't. Without a board the numbers are 0.
std::string clsDFTAnalysis::GetIncludedNetsText(qsb::CircuitBoard* CB) {
  int32_t internal = 0;
  const int32_t all = CB ? gfCountNoConnectNets(CB, internal) : 0;
  if (!DftProgramSwitches().gbIncludeNoConnectNets) return "(Exc NC: " + platform::FormatInt(all) + ")";
  return "(Inc NC: " + platform::FormatInt(all - internal) +
         ", Exc True NC: " + platform::FormatInt(internal) + ")";
}

void clsDFTAnalysis::AddNetToCategories(clsNet& Net, NetCategory& AllCategory, NetCategory& NoAccessCategory,
                                        int32_t TopValue, int32_t BottomValue) {
  // The row is built once, before anything is filed, so a failure here leaves both categories
  // unchanged.
  const std::string row = NetAccessDesc(Net, TopValue, BottomValue);
  AppendDftRow(AllCategory, row);
  // A net without access is in both lists; the second is a subset of the first and not its
  // counterpart.
  if (TopValue == 0 && BottomValue == 0) AppendDftRow(NoAccessCategory, row);
}

// ---- Pad access of the nets ----

int32_t clsDFTAnalysis::CountPadAccessNets(int32_t& HasPadsAnySideNetCount, int32_t& HasPadsTopNetCount,
                                           int32_t& HasPadsBottomNetCount, bool ShowProgress, int32_t lGCnt) {
  // Each step is guarded on its own: a failing step is passed over and the next one runs.
  auto my = MyCB_.lock();
  // When this is false no net is walked, but the categories are still trimmed and the totals still
  // stored at the end.
  const bool bound = CB_ && my && my->CB && my->pfHasNets();
  DftNetPass pass(ShowProgress, lGCnt);
  DftRunStep([&] { TestPadNetCounts.assign(kTestPadCategories, TestPadNetCount{}); });
  DftRunStep([&] { InitPadAccessCategories(); });
  clsDFTPads* rules = gDFTPads();
  MaskedOptionScope masked(rules, IncludeMaskedICTAccessPads_);
  auto& rows = TestPadCoverageNets;
  // The set-up steps above may have failed and left these vectors short. The loop indexes them
  // without a check, so the sizes are made sure of here.
  if (TestPadNetCounts.size() < kTestPadCategories) TestPadNetCounts.resize(kTestPadCategories);
  if (rows.size() <= kRowProbed) rows.resize(kRowProbed + 1);
  if (bound) {
    DftRunStep([&] { LoadDftNetPads(*my); });
    StartDftCategories(rows);
    // The parameters hide the members of the same name. The loop increments the parameters,
    // starting from whatever the caller passed in, and the members take over the totals after the
    // loop.
    this->HasPadsAnySideNetCount = this->HasPadsTopNetCount = this->HasPadsBottomNetCount = 0;
    const DftSwitches& s = DftProgramSwitches();
    int32_t nc = 0, internalNC = 0;
    for (const auto& net : *my->colNets()) {
      int32_t top = 0, bottom = 0;
      // Indexed by side, 1 for top and 2 for bottom; entry 0 stays unused.
      std::array<int32_t, 3> maskedPads{}, undersized{}, maskedPreferred{};
      // The pad counts by type; a failure keeps what was counted before it.
      DftRunStep([&] {
        // This runs before the net is tested for inclusion, so the counts by pad type cover
        // excluded nets too.
        for (int32_t t = 0; t <= 10; ++t) {
          bool found = false;
          for (int32_t side : {1, 2}) {
            int32_t m = 0, u = 0, mp = 0;
            const int32_t n = net->PadTypeCount(t, side, rules, 0, m, u, mp, AnalyzeArea_, AreaMinX_,
                                                AreaMinY_, AreaMaxX_, AreaMaxY_);
            // Counts holds nets while top and bottom hold pads. Three pads of type 2 on the top
            // raise Counts[1] of row 2 by one and top by three.
            if (n > 0) {
              ++TestPadNetCounts[static_cast<size_t>(t)].Counts[static_cast<size_t>(side)];
              (side == 1 ? top : bottom) += n;
              found = true;
            }
            maskedPads[static_cast<size_t>(side)] += m;
            undersized[static_cast<size_t>(side)] += u;
            maskedPreferred[static_cast<size_t>(side)] += mp;
          }
          // Column 4 counts the net once per type even if both sides have such pads, so it can be
          // less than columns 1 and 2 together.
          if (found) ++TestPadNetCounts[static_cast<size_t>(t)].Counts[4];
        }
      });
      // Every row names the net by its description: without one the net is filed nowhere
      // (rather than under the text of the net before it).
      std::string desc;
      const bool described = DftRunStep([&] { desc = NetAccessDesc(*net, top, bottom); });
      // If the inclusion test fails, the net stays included and is filed like the others.
      bool included = true;
      if (described) DftRunStep([&] { included = IsNetIncluded(net.get(), nc, internalNC); });
      if (described && !included) {
        DftRunStep([&] { AppendDftRow(rows[kRowExcluded], desc); });
      } else if (described) {
        // May be null; the steps below then treat the net as unprobed and without scan coverage.
        qsb::Net* model = net->mhrNet.get();
        bool probed = false;
        DftRunStep([&] {
          probed = model && model->IsProbed(static_cast<qsb::qviSides>(AnalysisSide_)) > 0;
          if (probed) AppendDftRow(rows[kRowProbed], desc);
        });
        DftRunStep([&] { AppendDftRow(rows[kRowIncluded], desc); });
        int32_t coverage = 0;
        DftRunStep([&] { coverage = model ? static_cast<int32_t>(model->Coverage()) : 0; });
        const bool scan = s.gbIncludeScannedNets;
        // The side rows.
        DftRunStep([&] {
          const bool noConnect = net->NoConnect();
          // Side 4 judges the net by the pads of both sides, 1 and 2 by that side alone. Any other
          // value files none of the side rows.
          if (AnalysisSide_ == 4) {
            if (probed) ++TestPadNetCounts[kNetsProbed].Counts[4];
            if (top > 0 || bottom > 0) {
              AppendDftRow(rows[kRowAccessible], desc);
              AppendDftRow(rows[kRowPadAccess], desc);
              ++HasPadsAnySideNetCount;
              // Needs scanned nets to be included; otherwise the split between pad access and scan
              // access isn't made and this row stays empty.
              if (coverage != kCoverageComplete && scan) AppendDftRow(rows[kRowPadAccessOnly], desc);
              if (noConnect) AppendDftRow(rows[kRowAccessibleNC], desc);
            } else {
              AppendDftRow(rows[kRowNoPadAccess], desc);
              // No pad, but complete scan coverage still makes the net accessible. It is therefore
              // listed under both no pad access and accessible.
              if (coverage == kCoverageComplete && scan) {
                AppendDftRow(rows[kRowAccessible], desc);
                AppendDftRow(rows[kRowBScanOnly], desc);
              } else if ((coverage == 1 || coverage == 5) && scan) {
                AppendDftRow(rows[kRowBScanOutputOnly], desc);
              } else {
                AppendDftRow(rows[kRowNoAccess], desc);
              }
              if (noConnect) AppendDftRow(rows[kRowNoAccessNC], desc);
            }
          } else if (AnalysisSide_ == 1 || AnalysisSide_ == 2) {
            // The side number doubles as the column of Counts.
            const size_t column = static_cast<size_t>(AnalysisSide_);
            const int32_t pads = AnalysisSide_ == 1 ? top : bottom;
            // Bound to the total of the analysed side, so that one branch serves top and bottom.
            int32_t& hasPads = AnalysisSide_ == 1 ? HasPadsTopNetCount : HasPadsBottomNetCount;
            if (probed) ++TestPadNetCounts[kNetsProbed].Counts[column];
            if (pads > 0) {
              ++hasPads;
              AppendDftRow(rows[kRowAccessible], desc);
              AppendDftRow(rows[kRowPadAccess], desc);
              if (noConnect) AppendDftRow(rows[kRowAccessibleNC], desc);
            } else {
              AppendDftRow(rows[kRowNoPadAccess], desc);
              if (coverage == kCoverageComplete && scan) {
                AppendDftRow(rows[kRowAccessible], desc);
                ++hasPads;
              } else if (coverage >= 1 && coverage <= 5 && scan) {
                AppendDftRow(rows[kRowBScanOutputOnly], desc);
              } else {
                AppendDftRow(rows[kRowNoAccess], desc);
              }
              if (noConnect) AppendDftRow(rows[kRowNoAccessNC], desc);
            }
          }
        });
        // Whatever the side: complete scan coverage and the masked, masked preferred and
        // undersized preferred pads by side (1 top, 2 bottom, 4 either).
        DftRunStep([&] {
          if (coverage == kCoverageComplete) AppendDftRow(rows[kRowBScan], desc);
          auto& masks = TestPadNetCounts[kNetsMasked].Counts;
          auto& maskedNoAccess = TestPadNetCounts[kNetsMaskedNoNetAccess].Counts;
          auto& noAccessPads = TestPadNetCounts[kNetsNoAccessPads].Counts;
          const bool noPads = top == 0 && bottom == 0;
          for (size_t side : {size_t{1}, size_t{2}}) {
            const int32_t sidePads = side == 1 ? top : bottom;
            // A side with masked pads is not counted again as one without access pads. With one
            // masked pad on top and two good pads on the bottom, only the masked row rises, in
            // columns 1 and 4; the two no access rows stay as they are because the net has pads.
            if (maskedPads[side] > 0) {
              ++masks[side];
              if (noPads) ++maskedNoAccess[side];
            } else if (sidePads == 0) {
              ++noAccessPads[side];
            }
          }
          // Decided afresh from both sides and not added up from columns 1 and 2, so a net masked
          // on both sides counts once.
          if (maskedPads[1] > 0 || maskedPads[2] > 0) {
            ++masks[4];
            if (noPads) ++maskedNoAccess[4];
          } else if (noPads) {
            ++noAccessPads[4];
          }
          // Both rows follow the same rule, so they share one loop. The totals are held by pointer
          // to spare a copy of the arrays.
          for (auto [row, totals] : {std::pair{kNetsMaskedPreferred, &maskedPreferred},
                                     std::pair{kNetsUndersizedPreferred, &undersized}}) {
            auto& counts = TestPadNetCounts[row].Counts;
            if ((*totals)[1] > 0) ++counts[1];
            if ((*totals)[2] > 0) ++counts[2];
            if ((*totals)[1] > 0 || (*totals)[2] > 0) ++counts[4];
          }
        });
      }
      DftRunStep([&] { pass.NetDone(); });
    }
  }
  DftRunStep([&] { TrimDftCategories(rows); });
  // CountProbedNets writes the same member, so it holds the result of whichever count ran last.
  IncludedNetsCount = rows[kRowIncluded].Count;
  this->HasPadsAnySideNetCount = HasPadsAnySideNetCount;
  this->HasPadsTopNetCount = HasPadsTopNetCount;
  this->HasPadsBottomNetCount = HasPadsBottomNetCount;
  return IncludedNetsCount;
}

// ---- Critical and probed nets ----

int32_t clsDFTAnalysis::CountCriticalNets() {
  auto my = MyCB_.lock();
  const bool bound = CB_ && my && my->CB && my->pfHasNets();
  DftNetPass pass(false, 0, false);  // the hourglass; the bar is the pad access count's
  // Emptied before the board is looked at, so a count without a board leaves no nets from an
  // earlier one.
  StartDftCategories(PadAccessCriticalNets);
  StartDftCategories(ProbeCriticalNets);
  if (bound) {
    LoadDftNetPads(*my);
    // Built once ahead of the loop, as it reads every parallel group of the board.
    const PullUpIndex pullUps(*my);
    clsDFTPads* rules = gDFTPads();
    int32_t nc = 0, internalNC = 0;
    for (const auto& net : *my->colNets()) {
      // A net that fails is passed over and the walk goes on with the next one.
      try {
        qsb::Net* model = net->mhrNet.get();
        if (model && IsNetIncluded(net.get(), nc, internalNC)) {
          const int32_t topProbes = DftProbesOnSide(*model, qsb::qviSides::qvTop);
          const int32_t bottomProbes = DftProbesOnSide(*model, qsb::qviSides::qvBottom);
          const int32_t topPads = net->HasICTAccessPads(1, rules, 0);
          const int32_t bottomPads = net->HasICTAccessPads(2, rules, 0);
          // Files the net under one pair of indexes in both tables, by pads and by probes. A
          // critical net with no pads and one top probe lands in rows 0 and 1 of the pad table but
          // only in row 0 of the probe table. Both tables need rows 0 to 11.
          auto file = [&](size_t all, size_t none) {
            AddNetToCategories(*net, PadAccessCriticalNets[all], PadAccessCriticalNets[none], topPads,
                               bottomPads);
            AddNetToCategories(*net, ProbeCriticalNets[all], ProbeCriticalNets[none], topProbes,
                               bottomProbes);
          };
          switch (model->Class()) {
            case qsb::qviGCNetClass::qvNCCritical: file(0, 1); break;
            case qsb::qviGCNetClass::qvNCTapPort: file(2, 3); break;
            case qsb::qviGCNetClass::qvNCFixed: file(6, 7); break;
            case qsb::qviGCNetClass::qvNCGround: file(8, 9); break;
            case qsb::qviGCNetClass::qvNCClk: file(10, 11); break;
            default: break;
          }
          // Comes on top of the class and doesn't replace it: a clock net with a pull resistor is
          // filed under 10 and under 4.
          if (pullUps.Accepts(*model)) file(4, 5);
        }
      } catch (const platform::Error&) {
      }
      pass.NetDone();
    }
  }
  TrimDftCategories(PadAccessCriticalNets);
  TrimDftCategories(ProbeCriticalNets);
  return 0;
}

int32_t clsDFTAnalysis::CountProbedNets() {
  auto my = MyCB_.lock();
  const bool bound = CB_ && my && my->CB && my->pfHasNets();
  DftNetPass pass(false, 0, false);  // the hourglass; the bar is the pad access count's
  auto& rows = ProbeCoverageNets;
  // The rows are used by fixed index, 0 to 6, so the categories must have been set up before this
  // count.
  StartDftCategories(rows);
  if (bound) {
    LoadDftNetPads(*my);
    // The main set's test points by net, in the set's order, walked once.
    std::unordered_map<int32_t, std::vector<int32_t>> probesByNet;
    if (MainFixture_) {
      // Test point positions start at 1. Grouping them in one walk spares a search through the
      // whole set for each net.
      for (int32_t p = 1; p <= MainFixture_->TPCount(); ++p)
        probesByNet[MainFixture_->TPNetID(p)].push_back(p);
    }
    const bool scanIncluded = DftProgramSwitches().gbIncludeScannedNets;
    int32_t nc = 0, internalNC = 0;
    for (const auto& net : *my->colNets()) {
      try {
        qsb::Net* model = net->mhrNet.get();
        if (model && IsNetIncluded(net.get(), nc, internalNC)) {
          const int32_t top = DftProbesOnSide(*model, qsb::qviSides::qvTop);
          const int32_t bottom = DftProbesOnSide(*model, qsb::qviSides::qvBottom);
          // The probes that decide coverage: those of the analysed side, or both sides added up.
          // With one top probe and none on the bottom, a bottom analysis gets 0 and files the net
          // as unprobed.
          const int32_t p = AnalysisSide_ == 1 ? top : AnalysisSide_ == 2 ? bottom : top + bottom;
          std::string entry = NetRowNameField(model->Name()) + "|" + platform::FormatInt(top) + "|" +
                              platform::FormatInt(bottom) + "|" +
                              gfGetBScanTypeName(static_cast<int32_t>(model->Coverage()),
                                                 static_cast<int32_t>(model->Class())) +
                              "|" + gfGetNetClassName(static_cast<int32_t>(model->Class()), false) + "|";
          if (MainFixture_) {
            auto it = probesByNet.find(model->ID());
            // The probe text is escaped like a name, so that it can't split the row. Without a
            // main set, or without test points on the net, the field stays empty.
            if (it != probesByNet.end()) entry += NetRowNameField(DftProbesText(*MainFixture_, it->second));
          }
          const bool scanned = static_cast<int32_t>(model->Coverage()) == kCoverageComplete && scanIncluded;
          // Row 1 collects what is reached by probe or by complete scan. A scanned net without
          // probes goes to rows 6, 1, 5 and 0, an unscanned one to 6, 2 and 0, and a scanned net
          // with probes to 3, 1, 4, 5 and 0.
          if (p > 0) {
            if (scanned) AppendDftRow(rows[3], entry);
            AppendDftRow(rows[1], entry);
            AppendDftRow(rows[4], entry);
          } else {
            AppendDftRow(rows[6], entry);
            AppendDftRow(rows[scanned ? 1 : 2], entry);
          }
          if (scanned) AppendDftRow(rows[5], entry);
          AppendDftRow(rows[0], entry);
        }
      } catch (const platform::Error&) {
      }
      pass.NetDone();
    }
  }
  IncludedNetsCount = rows[0].Count;
  TrimDftCategories(rows);
  return 0;
}

bool clsDFTAnalysis::IsPullUpDownNet(const qsb::Net& Net) const {
  auto my = MyCB_.lock();
  // Builds the whole index for a single answer. In a loop over nets, build one PullUpIndex and ask
  // it, as CountCriticalNets does.
  return my && PullUpIndex(*my).Accepts(Net);
}

// ---- Included nets ----

int32_t clsDFTAnalysis::GetIncludedNetsCounts(int32_t& HasPadsAnySideNetCount, int32_t& HasPadsTopNetCount,
                                              int32_t& HasPadsBottomNetCount) {
  // Counts nothing itself: it hands out the totals stored by an earlier count, so one has to run
  // first.
  HasPadsAnySideNetCount = this->HasPadsAnySideNetCount;
  HasPadsTopNetCount = this->HasPadsTopNetCount;
  HasPadsBottomNetCount = this->HasPadsBottomNetCount;
  // Brings the caption of the first category in line with the current no connect switch, which is
  // why a report calls this before it prints.
  if (!ProbeCoverageNets.empty())
    ProbeCoverageNets[0].Description = "All Nets " + GetIncludedNetsText(CB_.get());
  return IncludedNetsCount;
}

void clsDFTAnalysis::PrintIncludedNetsDesc(platform::TextWriter& File) {
  if (!CB_) return;
  const auto& nets = *CB_->Nets();
  int32_t scanNets = 0;
  // Any coverage other than none counts here, partial coverage included, unlike the complete
  // coverage the access counts ask for.
  for (const auto& net : nets)
    if (net->Coverage() != qsb::qviCoverage::qvCNone) ++scanNets;
  int32_t internal = 0;
  const int32_t noConnect = gfCountNoConnectNets(CB_.get(), internal);
  const DftSwitches& s = DftProgramSwitches();
  auto state = [](bool included) { return std::string(included ? "Included" : "Excluded"); };
  // The numbers describe the whole board whatever the switches say; the switches only choose the
  // word Included or Excluded beside them.
  File.WriteLine(gfAddTextAtColumn("Total Nets:", platform::FormatInt(nets.Count()), 25));
  File.WriteLine(
      gfAddTextAtColumn(gfAddTextAtColumn("Boundary Scan Nets:", platform::FormatInt(scanNets), 25),
                        state(s.gbIncludeScannedNets), 35));
  File.WriteLine(gfAddTextAtColumn(gfAddTextAtColumn("No Connect Nets:", platform::FormatInt(noConnect), 25),
                                   state(s.gbIncludeNoConnectNets), 35));
  File.WriteLine("");
}

void clsDFTAnalysis::ListBSCounts(platform::ListView& ListView) {
  if (movBSNets) movBSNets->ListBSCounts(ListView);
}

// Net is changed only when the row is valid and its name is found; otherwise the caller keeps the
// net it had. NetRowName undoes the escaping first, since the board knows the net by its plain
// name.
void clsDFTAnalysis::NetsListGridSelectChange(int32_t CurRow, std::shared_ptr<qsb::Net>& Net) const {
  if (!CB_ || CurRow < 0 || static_cast<size_t>(CurRow) >= GridNets.size()) return;
  if (auto found = CB_->Nets()->LookUp(NetRowName(GridNets[static_cast<size_t>(CurRow)]))) Net = found;
}

void clsDFTAnalysis::BoundaryScanNetsGridSelectChange(int32_t CurRow, std::shared_ptr<qsb::Net>& Net) const {
  if (!CB_ || !movBSNets) return;
  const std::string name = movBSNets->NetName(CurRow);
  // An empty name means there is no net to select, and Net keeps its value.
  if (name.empty()) return;
  if (auto found = CB_->Nets()->LookUp(name)) Net = found;
}

}  // namespace qx
