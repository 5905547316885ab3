// The *PART* section: each part line a part of the board at its place and side, bound to the
// device of its part type and to the pattern and package of its decal.
#include <memory>
#include <string>
#include <vector>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/pads/pads_frame.h"
#include "platform/core/conversions.h"

namespace qdr::pads {

namespace {

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == separator)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

void PartLine(const Words& w) {
  const std::string& mirror = w.Param(6);
  const std::string rotation = SingleText(SingleOf(Value(w.Param(4))));
  const std::string place =
      gfDRBuildPlaceString(w.Param(2), w.Param(3), rotation, mirror == "M" ? "MIRRORY" : "");
  const std::string& typeField = w.Param(1);
  std::string typeName = typeField, decal;
  bool decalGiven = false;
  if (typeField.find('@') != std::string::npos) {
    const auto pieces = SplitAt(typeField, '@');
    typeName = pieces[0];
    decal = pieces[1];
    decalGiven = true;
  }
  auto board = State().board;
  if (!board) Fail("no circuit board");
  auto part = board->Parts()->Component(w.Param(0), "", place);
  if (!part) Fail("part not added");
  part->SetSide(mirror == "M" ? qsb::qviSides::qvBottom : qsb::qviSides::qvNone);
  part->SetDescription(typeField);
  auto* devices = ImportContext().gDevices;
  auto device = devices ? devices->Item(typeName) : nullptr;
  if (!device) return;
  if (!decalGiven) {
    const std::string& list = device->Tag();
    if (list.find(':') == std::string::npos) {
      decal = list;
    } else {
      const auto decals = SplitAt(list, ':');
      int32_t alternate = 0;
      if (gfDRIsLong(w.Param(7))) alternate = WholeNumber(w.Param(7));
      if (alternate < 0 || alternate >= static_cast<int32_t>(decals.size())) alternate = 0;
      decal = decals[static_cast<size_t>(alternate)];
    }
  }
  part->PatternRef(decal, "");
  part->DeviceRef(device->Key(), "", "(0,0)");
  part->SetDevice(device);
  part->SetPackageRef(decal);
  device->SetPackageRef(decal);
}

}  // namespace

void psParseParts(Block& block) {
  WalkSection(block, "Parts", [&](const SectionLine& line) {
    if (line.remark) return;
    const Words& w = line.words;
    const std::string& first = w.Param(0);
    if (first == "VALUE" || first == "NONE" || first == "Ref.Des.") return;
    if (w.Count() < 12 || (w.Param(6) != "N" && w.Param(6) != "M")) return;
    PartLine(w);
  });
}

}  // namespace qdr::pads
