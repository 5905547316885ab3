#pragma once
// The twelve process-wide lists of net-name patterns: seven net classes and the five net test
// flags. Each list holds at least element 0; an empty element is no pattern.
#include <cstdint>
#include <string>
#include <vector>

namespace qx {

struct NetNameLists {
  NetNameLists();
  std::vector<std::string> gasvPowerNets, gasvGroundNets, gasvClockNets, gasvSignalNets, gasvBScanTapNets,
      gasvCriticalNets, gasvTrueNCNets;
  std::vector<std::string> gasvNoProbeNets, gasvNoAccessNets, gasvNoManualNets, gasvCriticalProbeNets,
      gasvDualStageNets;
};

// The process's lists (built-in class lists, empty flag lists until set otherwise).
NetNameLists& gNetNameLists();

// The text-pattern test of the net-name lists, on the whole text: "?" one character, "*" any
// run, "#" one digit, "[..]" one character of the list (ranges "A-Z"), "[!..]" one not in it;
// case counts (callers upper-case both). A malformed pattern (an unclosed "[") matches nothing.
bool gfTextLike(const std::string& text, const std::string& pattern);

namespace detail {
struct LikeToken {
  enum Kind { Char, AnyOne, Digit, Star, Set } kind = Char;
  char c = 0;
  bool negate = false;
  std::string set;  // pairs of (low, high)
};
}  // namespace detail

// A list of net-name patterns compiled once (upper-cased, empty and malformed patterns left
// out), for matching many names: Matches(name) is gfNameMatchesList(name, list).
class CompiledNamePatterns {
 public:
  explicit CompiledNamePatterns(const std::vector<std::string>& list);
  bool Matches(const std::string& name) const;
  // Matches for a name already upper-cased by Upper: one name tried against many lists.
  bool MatchesUpper(const std::string& upperName) const;
  static std::string Upper(std::string name);
  bool Empty() const { return patterns_.empty(); }

 private:
  std::vector<std::vector<detail::LikeToken>> patterns_;
};

}  // namespace qx
