#include "app/base/program_strings.h"

#include "translator/jobs/engine_strings.h"

namespace qx {

namespace {

// The job engine's run texts, instructions, margin notes and messages are entries of the same
// table; the engine keeps their texts.
void AddEngineStrings(platform::StringTable& table) {
  const platform::StringTable& engine = ventrix::EngineStrings();
  auto copy = [&](int32_t first, int32_t last) {
    for (int32_t id = first; id <= last; ++id)
      if (engine.Has(id)) table.Set(id, engine.Get(id));
  };
  copy(2100, 2131);
  copy(4003, 4003);
  copy(5000, 5012);
  copy(31001, 31022);
}

}  // namespace

platform::StringTable& ProgramStrings() {
  static platform::StringTable table{
      // The about box (its load overwrites 1067, 1071, 1072 and 1073).
      {1067, "About Quorvex"},
      {1068, "&System Info..."},
      {1069, "OK"},
      {1070,
       "Warning: this computer program is protected by copyright law and international treaties. "
       "Unauthorized reproduction or distribution of this program, or any portion of it, may result "
       "in severe civil and criminal penalties, and will be prosecuted to the maximum extent possible "
       "under the law."},
      {1071, "Version"},
      {1072, "Application Title"},
      {1073, "App Description"},
      // The descriptions of the compare reports.
      {7100, "Nets that have lost existing probe coverage, and no pads are available for adding a probe."},
      {7101, "Board 2 nets that have no matching name or pin lists (complete match or subset) on Board 1."},
      {7102, "Board 1 nets that have no matching name or pin lists (complete match or subset) on Board 2."},
      {7103, "Equivalent named parts on board 2 with a different pin location pattern or pin count."},
      {7104, "Equivalent named parts on board 2 with a different value, if either part has a valid value."},
      {7105, "Equivalent named parts on board 2 with a different package reference, if either part has a package reference."},
      {7106, "Board 1 nets that have lost a least one probe due to missing pads on board 2."},
      {7107, "New nets on board 2 that do not have any probe contact."},
      {7108, "Equivalently named parts on board 2 that have at least one pin with all probes contacting an undersized pad."},
      {7109, "Equivalently named parts on board 2 that have lost probes on at least one pin."},
      {7110, "Board 1 parts with no equivalently named parts on board 2."},
      {7111, "Board 2 parts with no equivalently named parts on board 1. "},
      {7112, "Equivalently named parts on board 2 that no longer have the same location or side."},
      {7113, "All parts on both boards."},
      {7114, "Probes that have drilled alternate locations and are no longer reliably hitting a pad."},
      {7115, "Probes that do not have drilled alternates, but can be moved to new test pads or vias."},
      {7116, "All probes on both boards."},
      {7117, "All nets on both boards."},
      {7118, "Probes that do not contact a corresponding pad on board 2."},
      {7119, "Probes that contact a pad that has moved on board 2. The connection may be unreliable."},
      {7120, "Probes that contact a pad that is masked on board 2. The connection may be unreliable."},
      {7121, "Probes that contact a pad that is undersized. The connection may be unreliable."},
      {7122, "Probes that contact a pad on board 2 that is a member of a different net than on board 1."},
      {7123, "Probes that do not contact a pad on board 2, and do not have a matching net on board 2.  These probes may be left in place."},
      {7124, "Nets on board 2 that have the same pin list as nets on board 1 but do not have an equivalent name."},
      {7125, "Probes that are within the minimum separation distance to a part on board 2."},
      {7126, "Probes that hit a part on board 2."},
      {7127, "Parts with different names that are in exactly the same location and have the same pin pattern."},
      {7128, "Probes that do not contact a pad on board 2, do not have a matching net on board 2, and are hitting a part on board 2."},
      {7129, "Probes that do not contact a pad on board 2, do not have a matching net on board 2, and may be too near a part on board 2."},
      {7130, "Equivalently named parts on board 2 with at least one net change on a pin.  "},
      {7131, "Unprobed Nets on Board 2 that have a changed pin list from Board 1"},
      {7132, "Probed Nets on Board 2 that have a changed pin list from Board 1"},
      {7133, "Nets On Board 2 that have more pins than on Board 1"},
      {7134, "Nets that have lost existing probe coverage, and pads are available for adding a probe."},
      {7135, "Combined list of all probes on both boards"},
      {7136, "Probes on board 1 that do not have a matching probe on board 2"},
      {7137, "Probes on board 1 that have a matching probe on board 2"},
      {7138, "Nets that have lost existing probe coverage, and drilled alternates are available"},
      {7139, "Probes on board 2 that do not have a matching probe on board 1"},
      // Device type keys, in the order of the program's device type list.
      {31100, "ANALOG"},
      {31101, "BRIDGE"},
      {31102, "CAP"},
      {31103, "CONN"},
      {31104, "CPCK"},
      {31105, "DIAC"},
      {31106, "DIODE"},
      {31107, "DPCK"},
      {31108, "FABCAP"},
      {31109, "FABRES"},
      {31110, "FUSE"},
      {31111, "HYBRID"},
      {31112, "IND"},
      {31113, "JUMPER"},
      {31114, "LED"},
      {31115, "LEDPCK"},
      {31116, "LOGIC"},
      {31117, "NFET"},
      {31118, "NJFET"},
      {31119, "NPN"},
      {31120, "OPAMP"},
      {31121, "OPTO"},
      {31122, "OTHER"},
      {31123, "PCAP"},
      {31124, "PFET"},
      {31125, "PJFET"},
      {31126, "PNP"},
      {31127, "RELAY"},
      {31128, "RES"},
      {31129, "RPCK"},
      {31130, "SCR"},
      {31131, "SOCKET"},
      {31132, "SWITCH"},
      {31133, "TCAP"},
      {31134, "TRIAC"},
      {31135, "VCAP"},
      {31136, "VIND"},
      {31137, "VR"},
      {31138, "VRES"},
      {31139, "XFMR"},
      {31140, "XTAL"},
      {31141, "ZENER"},
      {31142, "RAM"},
      {31143, "ROM"},
      {31144, "TESTPOINT"},
      {31145, "GRAPHIC"},
      // The 3070 board file's sections, in the order of its section list; the part type names
      // are among them (kPartTypeNameIDs).
      {31200, "Capacitor"},
      {31201, "Connections"},
      {31202, "Connector"},
      {31203, "Devices"},
      {31204, "Diode"},
      {31205, "FET"},
      {31206, "Fuse"},
      {31207, "Inductor"},
      {31208, "Jumper"},
      {31209, "NC"},
      {31210, "Pin Library"},
      {31211, "Potentiometer"},
      {31212, "Resistor"},
      {31213, "Switch"},
      {31214, "Transistor"},
      {31215, "Undefined"},
      {31216, "Zener"},
      // The board_xy file's sections.
      {31250, "Devices"},
      {31251, "Keepouts"},
      {31252, "Node"},
      {31253, "Other"},
      {31254, "Outline"},
      {31255, "Tooling"},
  };
  static const bool engine = (AddEngineStrings(table), true);
  (void)engine;
  return table;
}

std::string gfGetResString(int32_t id) { return ProgramStrings().Get(id); }

}  // namespace qx
