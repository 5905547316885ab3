#pragma once
// A part's pins by name for the look-ups of its compile, which asks for every pin it places and
// would otherwise walk the part's whole pin list each time. It answers what the walk of
// Parts::pfFindPinInPart answers for a plain name: the first listed pin of that name, compared
// without regard to ASCII case. Pins listed since the last look-up are taken in then; a list
// that changed otherwise, or a pin table whose names changed (Parts::pfPinNamesStamp), is read
// again from its start. A list naming a record the table has not filled is left to the walk.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qsb {

class Parts;

class PinNameIndex {
 public:
  // 1-based position among the first `count` of `tableIndexes` of the first pin named `name`
  // (a plain name, no wildcards); 0 for none; -1 when the list names a record beyond the
  // table's pins (the walk answers).
  int32_t Find(const Parts& parts, const std::vector<int32_t>& tableIndexes, int32_t count, std::string_view name);
  // Forgets the names and gives the memory back.
  void Clear();

 private:
  void Restart(const Parts& parts);

  std::unordered_map<std::string, int32_t> firstByName_;  // lower-case name -> 0-based position
  std::vector<int32_t> listed_;                           // the table indexes taken in, in list order
  const Parts* parts_ = nullptr;
  uint64_t namesStamp_ = 0;
  std::string key_;  // the lower-case name being looked up or filed
};

}  // namespace qsb
