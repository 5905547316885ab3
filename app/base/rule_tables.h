#pragma once
// The program-wide rule tables and their factory defaults: plate variables, guide pins, probe
// pass-through clearances, the DFT spacing rules and the limits derived from them, the pad access
// colours, the DFT pad colours and the character substitutions of the X-ray output. All lengths
// are inches; colours are 0x00BBGGRR.
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/rule_tables_state.h"
#include "app/base/settings_file.h"

namespace qx {

// Indexes of the DFT spacing rules the limits read.
inline constexpr size_t kDftBeadTipDiam = 0, kDftLegTipDiam = 1, kDftFixtureRegistration = 4,
                        kDftPersonalityPinSep = 12;

// The 15 plate variables with their names and defaults, then the route settings and the guide
// pins reset.
void gsResetPlateVariables(SettingsData& data);
// The 17 route settings (machining values of the plate programs) with their names and defaults.
void gsResetRouteSettings(SettingsData& data);
// The two default guide pins.
void gsResetGuidePins(SettingsData& data);
// One clearance per probe type of the table (Program().tables.probeTypes), its name copied.
void gsResetProbeClearances(SettingsData& data);
// The 15 DFT spacing rules with their names and defaults.
void gsResetDFTSpacingTable(std::vector<NamedValue>& rules);
// Derives the limits into Program().tables.rules.limits; a personality pin separation of exactly
// 0 becomes 0.1 in the table too.
void gsCalcDFTSpacingLimits(std::vector<NamedValue>& rules);
// The clearance a probe tip needs: its radius plus the fixture registration error, for the bead
// probe tip and the thru-hole leg probe tip. Rules missing from a short table count as 0.
float gfBeadPadAllowance(const std::vector<NamedValue>& rules);
float gfLegPadAllowance(const std::vector<NamedValue>& rules);
// Every pad access colour from the settings, else its default.
void gsLoadPadAccessColors();
// The stored colour "PadAccessColor<type>" of application "Quorvex", section "Settings"; the
// type's default when it is missing or no number; 0 for a type outside 0 to 7.
int32_t gfGetPadAccessColorSetting(int32_t accessType);
void gsResetDFTPadColors();
// The ICT access colours the display options stored ("ICTAccessColor<entry>" of application
// "Quorvex", section "Settings", entries 0 to 3); an entry missing or no number keeps its default.
void gsLoadDFTPadColors();
// The ICT access colour of entry 0 (accessible), 1 (masked, accessible), 2 (no access) or 3 (part
// separation): Program().tables.rules.gDFTPadColors's, or the default where the table is short;
// 0 for another entry.
int32_t gfGetDFTPadColor(size_t entry);
void gsResetCharacterSubstitutions();

}  // namespace qx
