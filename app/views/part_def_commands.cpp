// The part pop-ups' "Circuit Design" items act on the program's circuit editor.
#include "app/views/part_def_commands.h"

#include <memory>

#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

void RunLogicMenu(qsb::Part* part, int16_t choice) {
  const std::shared_ptr<clsCircuitEdit>& edit = gCircuitEdit();
  if (!part || !edit || !edit->Circuit() || !part->CircuitBoard()) return;
  // The editor keeps the model's own reference to the part.
  std::shared_ptr<qsb::Part> shared = part->CircuitBoard()->Parts()->Item(std::string_view(part->Key()));
  if (!shared || shared.get() != part) shared = part->CircuitBoard()->Parts()->LookUp(part->Name());
  if (!shared || shared.get() != part) return;
  if (choice == 0)
    edit->AddPart(shared, true);
  else
    edit->RemovePart(shared);
}

std::string gfEditedCircuitName() {
  const std::shared_ptr<clsCircuitEdit>& edit = gCircuitEdit();
  return edit && edit->Circuit() ? edit->Circuit()->Name() : std::string();
}

bool gfHasEditedCircuit() {
  const std::shared_ptr<clsCircuitEdit>& edit = gCircuitEdit();
  return edit && edit->Circuit();
}

}  // namespace qx
