#include "app/base/program_strings.h"

namespace qx {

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
  };
  return table;
}

std::string gfGetResString(int32_t id) { return ProgramStrings().Get(id); }

}  // namespace qx
