/*
 * Gives texts containing "Via", in any case, the board's next numbered via name; others get an
 * empty string.
 */
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

std::string CircuitBoard::pfGetNextViaName(std::string_view text) {
  if (!platform::ContainsNoCase(text, "Via")) return {};
  return "Via" + platform::FormatInt(++viaCounter_);
}

}  // namespace qsb
