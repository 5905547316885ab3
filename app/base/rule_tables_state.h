#pragma once
// The program-wide rule tables kept in the program's state (`Program().tables.rules`): the limits
// derived from the DFT spacing rules, the pad access colours, the DFT pad colours and the
// character substitutions of the X-ray output.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qx {

// A character of the X-ray inspection output and its substitute; entry 0 is left empty.
struct CharSub {
  std::string character;
  std::string substitute;
};

// The limits kept from the DFT spacing rules (the tip clearances are derived as they are read:
// gfBeadPadAllowance, gfLegPadAllowance).
struct DftSpacingLimits {
  float gMinPersonalityPinSep = 0;
};

// The tables kept program-wide (`Program().tables.rules`).
struct RuleTablesState {
  DftSpacingLimits limits;
  // By pad access type: Accessible, No Access, No Probe, Preferred, Mandatory, Unreliable,
  // Critical, Extra.
  std::array<int32_t, 8> gPadAccessColors{};
  // The DFT pad display and its legend (also named gICTAccessColors): accessible, masked and
  // accessible, no access, part separation.
  std::vector<int32_t> gDFTPadColors;
  std::vector<CharSub> gCharacterSubstitutions;
};

}  // namespace qx
