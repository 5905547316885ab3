/*
 * Passes the device code's reads and writes on to the part, the parts collection and the board's
 * nets. The pin functions that take an index check it against 1 to the pin count before they touch
 * the pin, so an index outside gives an empty text, 0 or no change. Where a member of Part is not
 * const, the const is cast away here so that callers can hold a const Part.
 */
#include "boardlib/devices/part_links.h"

#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qsb::part_links {

// The part's name serves as its key, so this and Name give the same text.
std::string Key(const Part& part) { return part.Name(); }
std::string Name(const Part& part) { return part.Name(); }
std::string PartType(const Part& part) { return const_cast<Part&>(part).PartType(); }
void SetPartType(Part& part, const std::string& type) { part.SetPartType(type); }
// The stored texts (the device gave them; the part's getters answer its measured value instead).
std::string Value(const Part& part) { return part.PinCount() > 4 ? std::string() : part.pfStoredValue(); }
void SetValue(Part& part, const std::string& value) { part.SetValue(value); }
// A part with 4 pins still answers its stored tolerance; one with 5 answers an empty text.
std::string Tolerance(const Part& part) { return part.PinCount() > 4 ? std::string() : part.pfStoredTolerance(); }
void SetTolerance(Part& part, const std::string& tolerance) { part.SetTolerance(tolerance); }
bool pfIsDeviceApplied(const Part& part) { return part.pfGetDeviceApplied(); }
void psSetDeviceApplied(Part& part, bool applied) { part.psSetDeviceApplied(applied); }

int32_t PinCount(const Part& part) { return part.PinCount(); }

// The pin look-ups of Part sort the pin list first, so they are not const.
std::string PinName(const Part& part, int32_t index) {
  if (index < 1 || index > part.PinCount()) return {};
  return const_cast<Part&>(part).PinName(index);
}

int32_t LookUpPin(const Part& part, std::string_view pinName) {
  return const_cast<Part&>(part).LookUpPin(std::string(pinName));
}

void psSetPartPinName(Part& part, int32_t index, const std::string& name) {
  if (index < 1 || index > part.PinCount()) return;
  part.psRenamePartPin(index, name);
}

int32_t PinNetID(const Part& part, int32_t index) {
  if (index < 1 || index > part.PinCount()) return 0;
  return const_cast<Part&>(part).PinNetID(index);
}

// The board is two owners up from the part; a part without an owner gives null.
CircuitBoard* Board(const Part& part) { return part.pfOwner() ? part.pfOwner()->pfOwner() : nullptr; }

std::shared_ptr<Part> LookUp(const Parts& parts, std::string_view name) {
  return parts.LookUp(std::string(name));
}

std::shared_ptr<Net> LookUpNetID(CircuitBoard& board, int32_t id) { return board.Nets()->LookUpID(id); }

}  // namespace qsb::part_links
