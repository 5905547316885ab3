#pragma once
// Look-ups over the probe library's tables: the tip a family uses on a pad type, spring forces,
// tip descriptions, tip and spring lists, adding and removing tips, tip pictures, the tip shape
// symbols, and the probe family of a diameter or a tip part number.
#include <cstdint>
#include <string>
#include <vector>

#include "app/probes/probe_library_state.h"

namespace platform {
class ComboBox;
class DrawingSurface;
}  // namespace platform

namespace qx {

class clsMyCircuitBoard;

// The cell (family, pad type) of the assignment table; outside it an empty part number, tip
// type 6 and the family's default drill.
void gsGetProbePadAssignment(int16_t family, int32_t padType, std::string& partNumber, int32_t& tipType,
                             float& drill);
// The standard force of the tip with that part number (its low force in `lowForce`); without one
// the family's defaults for families below 5, else 0 with `lowForce` unchanged.
float gfGetTipSpringForce(int16_t family, const std::string& partNumber,
                          const std::vector<ProbePointDef>& tips, float& lowForce);
// PartNumber ":  " Desc [", Spring: " name ", " force " oz"] [", Print: " shape].
std::string gfGetTipDescription(const ProbePointDef& tip, bool showPrint, float springForce);
// The description of the tip of a test point of the board's main set; its part number when no
// tip matches; empty without a part number.
std::string gfGetTestPointTipText(int32_t index, const clsMyCircuitBoard& board);
// The tips of a family (of a spring force unless -1; shown ones only when asked), item data the
// tip's index.
void gsFillTipList(platform::ComboBox& list, const std::vector<ProbePointDef>& tips, int16_t family,
                   int16_t springFilter, bool showPrint, bool shownOnly);
void gsFillTipCombo(platform::ComboBox& box, const std::vector<ProbePointDef>& tips, int16_t family);
// The list index whose tip has exactly that part number; -1 when none.
int16_t gfFindTipListIndex(const std::string& partNumber, const platform::ComboBox& list);
// The indices of a family's tips of a vendor; the single value 0 when there are none.
void gsGetTipIndicesByVendor(std::vector<int32_t>& indices, const std::vector<ProbePointDef>& tips,
                             int16_t family, const std::string& vendor);
// Fills the last tip when it has no part number, else a new one; spring and low spring from the
// spring table's entry.
void gsAddProbePointDef(std::vector<ProbePointDef>& tips, const std::string& partNumber, int16_t family,
                        const std::string& description, int32_t shape, int16_t springIndex,
                        const std::string& vendor, float diameter);
// Removes a tip; an emptied list keeps one blank tip.
void gsDeleteProbePointDef(std::vector<ProbePointDef>& tips, int32_t index);
// The picture path when that file exists and is not empty; else its name in the pictures folder
// beside the current probes file (or the install folder's "Probes/Pictures"); else empty.
std::string gfFindTipPicture(const std::string& picture);
// The symbol of a tip shape 0 to 8 centred on (x, y); any other shape draws nothing.
void gsDrawTipShape(platform::DrawingSurface& surface, int16_t shape, float x, float y, float radius);
// A family from tip diameters (within 0.002), else by fixed bands.
int16_t gfGetFamilyFromDiameter(float diameter);
// The family of the first tip (from index 1) with exactly that part number; 0 for none.
int16_t gfGetFamilyFromPartNumber(const std::string& partNumber);
int16_t gfResolveProbeFamily(int16_t family, const std::string& partNumber, float diameter);
// "Name, Force" of the springs of a family (-1 all), item data the spring's index.
void gsFillSpringCombo(platform::ComboBox& box, int16_t family);

// The tip picture window (TipPictureWindow) is declared with the library state, which keeps the
// program's one window.

}  // namespace qx
