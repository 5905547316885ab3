#pragma once
// The rows of a compare report picked out of the compare results: the probe lists of both
// boards, the probe filter of a probe kind, the part list with its match and change checks (and
// the pin test they use), the net list with its net and probe checks, and the checks' names.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/keyed_collection.h"

namespace qx {

class clsNet;
class clsPart;
class clsProbe;
struct NetReportKind;
struct PartReportKind;
struct ProbeReportKind;

// The compare options "Include No Package" (a part with no package reference counts as changed
// against one with a reference) and "Include Single Pin Parts".
bool& gIncludeNoPackage();
bool& gIncludeSinglePinParts();

// Board 1's probes then board 2's, keyed by the board digit and the ID, each told its board
// (WhichCB), by list kind: 0 all of board 1 and board 2's unmatched, 1 board 1's unmatched,
// 2 board 1's matched, 3 board 2's unmatched.
void gsBuildCompareProbeList(const platform::KeyedCollection<clsProbe>* probes1,
                             const platform::KeyedCollection<clsProbe>* probes2, int32_t listKind,
                             platform::KeyedCollection<clsProbe>& list);
// The probes of board 1 that a probe kind lists (pad test, net checks, clearance, the revision
// toolbar's list filter, coverage), keyed by ID. Pairs of no-connect nets count meanwhile; the
// user's option is back afterwards whatever happens.
void gsFilterCompareProbes(const platform::KeyedCollection<clsProbe>& probes,
                           platform::KeyedCollection<clsProbe>& list, const ProbeReportKind& kind);
// The coverage test: 1 coverage lost, 2 drilled alternates, 3 no alternates but access pads on
// the matching net, 4 alternates or access pads.
bool gfNetAlternateAccessTest(const clsNet* net, int32_t code);

// A pin of a compared part meets the check (6 lost probes, 7 undersized pads, 8 no probes, 9 its
// net changed); with record, the pin is written into the affected pins of both parts.
bool gfIsPinAffected(clsPart& part, int32_t pin, int32_t check, int32_t netConnectMode, int32_t netMatchMode,
                     bool noUsedAlternates, bool record);
bool gfPartPassesMatchCheck(clsPart& part, int32_t check);
bool gfPartPassesChangeCheck(clsPart& part, clsPart* partner, int32_t check, int32_t mode,
                             bool noUsedAlternates);
bool gfPartPinsPassCheck(clsPart& part, int32_t check, int32_t mode, bool noUsedAlternates);
bool gfIncludePartInList(clsPart& part, int32_t matchCheck, int32_t changeCheck, int32_t mode,
                         bool includeSinglePin, bool noUsedAlternates);
// The parts of a part kind, each pair once (under its board-1 part).
void gsBuildComparePartList(const platform::KeyedCollection<clsPart>& parts1,
                            const platform::KeyedCollection<clsPart>& parts2, const PartReportKind& kind,
                            int32_t mode, std::vector<std::shared_ptr<clsPart>>& list);
// The nets of a net kind, each pair once.
void gsBuildCompareNetList(const std::vector<std::shared_ptr<clsNet>>& nets1,
                           const std::vector<std::shared_ptr<clsNet>>& nets2, const NetReportKind& kind,
                           int32_t mode, std::vector<std::shared_ptr<clsNet>>& list);

// The pins of a compared part pair side by side: part 1's pins in order, each with its partner
// pin (by name, else alias), then part 2's pins without a partner; with no part 1, part 2's pins.
struct ComparePinRow {
  std::string Pin1, Pin2;
  std::shared_ptr<clsNet> Net1, Net2;
  int32_t ScanType1 = 0, ScanType2 = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
void gsBuildComparePinRows(clsPart* part1, clsPart* part2, std::vector<ComparePinRow>& rows);

// The compared probes of a net pair side by side: net 1's probes in order, net 2's beside the
// same probe object or after them; Kind is the probe set (0 probes, 1 alternates).
struct NetProbeRow {
  std::shared_ptr<clsProbe> Probe1, Probe2;
  int32_t Kind = 0;
};
void gsLoadNetProbeRows(clsNet* net1, clsNet* net2, std::vector<NetProbeRow>& rows, int32_t set);

std::string gfPadCheckName(int32_t code, bool shortName);
std::string gfNetConnectName(int32_t mode);
std::string gfChangeCheckName(int32_t code);
std::string gfMatchCheckName(int32_t code, bool longName);

}  // namespace qx
