// Stand-ins until the test circuit design is built: no circuit is edited, and the circuit items
// do nothing.
#include "app/views/part_def_commands.h"

namespace qx {

void RunLogicMenu(qsb::Part* /*part*/, int16_t /*choice*/) {}
const char* gfEditedCircuitName() { return ""; }

}  // namespace qx
