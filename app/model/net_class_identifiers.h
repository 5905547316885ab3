#pragma once
// Net classes from the net-name pattern lists, per board: one class from its list, how many nets
// a list names, clearing a class, boundary-scan tap nets from the parts' pins; the class words;
// the seven class lists to and from a settings file's lists (the "tnc" identifier file).
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
}

namespace qx {

struct NetNameLists;
struct SettingsData;

// "None", "Signal", "Clock", "Fixed", "Ground", "Unused", "BSCAN Tap", "Critical", "True NC" for
// the classes 0 to 8; "" for any other code.
std::string gfNetClassWord(int32_t code);
// The pattern list of a class (3 PowerNets, 4 GroundNets, 2 ClockNets, 1 SignalNets,
// 6 BSCANTapNets, 7 CriticalNets, 8 TrueNCNets); none for 0, 5 and codes outside 0 to 8.
std::vector<std::string>* gfNetClassList(NetNameLists& lists, int32_t code);
const std::vector<std::string>* gfNetClassList(int32_t code);  // of the shared lists
// The class codes of the seven lists in the order the file and the window's tabs have them.
inline constexpr int32_t kNetClassListCodes[] = {3, 4, 2, 1, 6, 7, 8};

// Codes 1, 2, 3, 4, 6, 7, 8: nets of class None or Signal whose names match the class's list get
// the class (project marked changed when one did); how many. 0 and 5: 0, nothing changed.
int32_t pfSetClassFromIdentifiers(qsb::CircuitBoard* board, int32_t code);
// Nets whose names match the list, whatever their class.
int32_t pfCountNetsMatchingList(qsb::CircuitBoard* board, const std::vector<std::string>& list);
int32_t pfCountIdentifiedNets(qsb::CircuitBoard* board, int32_t code);
// Nets of the class become None; how many. Marks the project changed even when none did.
int32_t pfClearNetClass(qsb::CircuitBoard* board, int32_t code);
// Nets on a TCK, TMS, TDI, TDO or RST pin of a part of three pins or more become BSCAN Tap,
// whatever their class; how many changed.
int32_t pfSetBSCANTapFromParts(qsb::CircuitBoard* board);

// The seven class lists of the shared lists into a settings file's lists, and back: a list the
// settings data does not hold keeps its content.
void gsNetClassListsToSettings(SettingsData& data);
void gsNetClassListsFromSettings(const SettingsData& data);
// The "tnc" file through the settings module: saved from the shared lists (false, reported, on a
// write error); loaded into the shared lists only when the whole file was read (a read error
// says "Error loading XML file " and leaves them unchanged). A file without
// "<NetClassIdentifiers>" among its first 10 lines is left alone (false, nothing said).
bool gfSaveNetClassIdentifiers(const std::string& path);
// The twelve lists (classes and net probe attributes) of a settings file into the shared lists;
// lists the data does not hold keep their content.
void gsNetNameListsFromSettings(const SettingsData& data);
// Marks the settings changed: the twelve shared lists go into the program's settings data, which
// the close chain then offers to save.
void gsMarkNetListsSettingsChanged();
bool gfLoadNetClassIdentifiers(const std::string& path);

}  // namespace qx
