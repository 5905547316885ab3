/*
 * Reads a BSDL file, writes its boundary-scan pin types to parts of the board, and takes them off
 * again. RunLoadBSDLMenu drives this: it questions the user, calls Load, and calls AddToPart only
 * when Load succeeds. Load has the file parsed and lets BuildPorts turn the result into clsBSPort
 * objects, each with a scan type and the package pins mapped to it. Problems gather in entries_,
 * where an error stops the load and a warning does not. AddToPart passes the part to each port in
 * turn and sums the counts that the closing messages report.
 */
#include "app/testers/bs_part.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>

#include "app/base/general_report.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/tests.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using BST = qsb::qviBoundaryScanType;

std::string BsPartUpper(std::string s) {
  // The cast to unsigned char is required, because toupper is undefined for negative char values
  // other than EOF.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string BsPartTrim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Compares exactly, so the mode has to arrive in lower case; any other word gives qvBSTNone.
BST BsPartModeType(const std::string& mode) {
  if (mode == "in") return BST::qvBSTIn;
  if (mode == "out") return BST::qvBSTOut;
  if (mode == "inout") return BST::qvBSTInOut;
  if (mode == "buffer") return BST::qvBSTBuffer;
  if (mode == "linkage") return BST::qvBSTLinkage;
  return BST::qvBSTNone;
}

// Correct only while the enumeration keeps the TAP types side by side, from qvBSTTCK to qvBSTRST.
bool BsPartIsTap(BST t) { return t >= BST::qvBSTTCK && t <= BST::qvBSTRST; }

// Meant for types that BsPartIsTap accepts: whatever is not one of the four cases gets the reset
// function.
qsb::qviPinFunction BsPartTapFunction(BST t) {
  switch (t) {
    case BST::qvBSTTCK: return qsb::qviPinFunction::qvPFTCK;
    case BST::qvBSTTMS: return qsb::qviPinFunction::qvPFTMS;
    case BST::qvBSTTDI: return qsb::qviPinFunction::qvPFTDI;
    case BST::qvBSTTDO: return qsb::qviPinFunction::qvPFTDO;
    default: return qsb::qviPinFunction::qvPFTRST;
  }
}

// A two- or three-character pin name ending in a digit with "0" before that digit (A1 -> A01).
std::string BsPartZeroAlias(const std::string& name) {
  // AB1 gives AB01. A single character, a name of four or more, or one ending in a letter gives
  // "", and AddToPart then makes no second lookup.
  if ((name.size() == 2 || name.size() == 3) && std::isdigit(static_cast<unsigned char>(name.back())))
    return name.substr(0, name.size() - 1) + "0" + name.back();
  return {};
}

platform::MsgBoxResult BsPartMsg(const std::string& text, platform::MsgBoxStyle style = platform::MsgBoxStyle::OK) {
  return platform::MsgBox(text, style);
}

// The parts of the board with the same device name as the part, the part itself left out.
std::vector<qsb::Part*> BsPartSameDevice(qsb::Part& part, qsb::CircuitBoard* board) {
  // The pointers are borrowed from the board's part list and must not outlive it. Device names are
  // compared with their letter case.
  std::vector<qsb::Part*> out;
  if (!part.Device() || !board || !board->Parts()) return out;
  const std::string& name = part.Device()->PartName();
  for (const auto& other : *board->Parts())
    if (other && other.get() != &part && other->Device() && other->Device()->PartName() == name)
      out.push_back(other.get());
  return out;
}

}  // namespace

// ---- clsBSPort ----

void clsBSPort::SetName(const std::string& name) {
  name_ = name;
  // A TAP name in any letter case fixes the type. Other names leave type_ alone, which is how
  // BuildPorts sees that the port's mode still has to be applied.
  const std::string upper = BsPartUpper(name);
  if (upper == "TCK") type_ = BST::qvBSTTCK;
  if (upper == "TMS") type_ = BST::qvBSTTMS;
  if (upper == "TDI") type_ = BST::qvBSTTDI;
  if (upper == "TDO") type_ = BST::qvBSTTDO;
  if (upper == "TRST") type_ = BST::qvBSTRST;
}

// Text after the first ampersand or closing bracket is dropped, then brackets, semicolons and
// quotes are removed. From "(A1, A2);" the pins A1 and A2 remain. They are added to those the port
// already has.
void clsBSPort::LoadPins(const std::string& text) {
  std::string s = text;
  if (size_t amp = s.find('&'); amp != std::string::npos) s.resize(amp);
  if (size_t close = s.find(')'); close != std::string::npos) s.resize(close);
  std::string clean;
  for (char c : s)
    if (c != '(' && c != ';' && c != '"' && c != '\'') clean += c;
  size_t start = 0;
  // Runs one step past the last character, so that the final pin, which has no comma after it, is
  // taken too.
  for (size_t i = 0; i <= clean.size(); ++i) {
    if (i < clean.size() && clean[i] != ',') continue;
    std::string pin = BsPartTrim(clean.substr(start, i - start));
    if (!pin.empty()) pins_.push_back(std::move(pin));
    start = i + 1;
  }
}

// Decides which type a pin keeps when a file is merged into earlier settings. InOut is never
// replaced, Out wins over In whichever came first, and Buffer and Linkage only fill a pin that has
// no type. Out on an In pin gives Out with changed true; In on an Out pin keeps Out with changed
// false. Without merge the port's type is taken and changed stays false.
BST clsBSPort::pfMergeScanType(bool merge, BST existing, BST portType, bool& changed) {
  changed = false;
  if (!merge) return portType;
  if (existing == portType) return existing;
  if (existing == BST::qvBSTInOut) return existing;
  // From here on the types differ and a change is assumed; the branches that keep the existing
  // type take this back.
  changed = true;
  if (portType == BST::qvBSTInOut || portType == BST::qvBSTOut) return portType;
  if (portType == BST::qvBSTIn) {
    if (existing == BST::qvBSTOut) {
      changed = false;
      return existing;
    }
    return portType;
  }
  if (portType == BST::qvBSTBuffer || portType == BST::qvBSTLinkage) {
    if (existing != BST::qvBSTNone) {
      changed = false;
      return existing;
    }
    return portType;
  }
  // The TAP types end up here and replace what the pin had, InOut excepted because it returned
  // above.
  return portType;
}

void clsBSPort::AddToPart(qsb::Part& part, bool merge) {
  // A pin the part does not have is passed over without raising pinMatchCount_, which lets
  // RunLoadBSDLMenu notice that file and part do not fit.
  for (const std::string& pin : pins_) {
    int32_t index = part.LookUpPin(pin);
    std::string alias;
    // Index 0 means the name was not found. The form with the added zero is tried only then, so an
    // exact name has priority.
    if (index == 0) {
      alias = BsPartZeroAlias(pin);
      if (!alias.empty()) index = part.LookUpPin(alias);
      if (index == 0) continue;
    }
    bool changed = false;
    part.SetPinBoundaryScanType(index, pfMergeScanType(merge, part.PinBoundaryScanType(index), type_, changed));
    ++pinMatchCount_;
    // The BSDL name stands before the bar and the part's own name after it; psShowPinMatchReport
    // depends on this order.
    if (!alias.empty()) aliases_.push_back(pin + "|" + part.PinName(index));
    // A TAP pin is also marked on the device. The device's pin is looked up by name, so the part's
    // pin index is not assumed to hold there.
    if (part.Device() && BsPartIsTap(type_)) {
      const int32_t devicePin = part.Device()->LookUpPin(part.PinName(index));
      if (devicePin > 0) part.Device()->SetPinFunction(devicePin, BsPartTapFunction(type_));
    }
    if (changed) ++typeChangeCount_;
  }
}

// Counts from 1; an index outside the list gives "".
std::string clsBSPort::PinAlias(int32_t index) const {
  return index >= 1 && index <= PinAliasCount() ? aliases_[static_cast<size_t>(index - 1)] : std::string();
}

// ---- clsBSPart ----

bool clsBSPart::Load(const std::string& path) {
  bsdlFile_ = path;
  description_ = gfReadBSDLFile(path);
  BuildPorts();
  for (const auto& port : ports_) pinCount_ += port->PinCount();
  // Warnings alone do not fail the load. The pin map name is tested as well, since it is set only
  // once a map has been chosen.
  const bool errors = std::any_of(entries_.begin(), entries_.end(), [](const BSDLEntry& e) { return !e.warning; });
  return !errors && !pinMapName_.empty();
}

// The order matters: the ports are made first because the TAP attributes and the pin map look them
// up by name. Each early return leaves pinMapName_ empty, so Load then reports failure.
void clsBSPart::BuildPorts() {
  const BSDLDescription& d = description_;
  entries_ = d.entries;
  if (d.HasErrors()) return;
  std::vector<std::shared_ptr<clsBSPort>> order;
  for (const BSDLPortDecl& decl : d.ports) {
    if (ports_.Contains(decl.name)) {
      // The first declaration stands and the repeated one is recorded as an error.
      entries_.push_back({decl.line, false, "the port " + decl.name + " is declared twice"});
      continue;
    }
    auto port = std::make_shared<clsBSPort>();
    port->SetName(decl.name);
    // A port named TCK keeps its TAP type although its mode is "in"; the mode serves only the
    // names SetName did not recognise.
    if (port->PortType() == BST::qvBSTNone) port->SetPortType(BsPartModeType(decl.mode));
    ports_.Add(port, decl.name);
  }
  static const std::pair<const char*, BST> kTap[] = {{"TAP_SCAN_CLOCK", BST::qvBSTTCK},
                                                     {"TAP_SCAN_IN", BST::qvBSTTDI},
                                                     {"TAP_SCAN_MODE", BST::qvBSTTMS},
                                                     {"TAP_SCAN_OUT", BST::qvBSTTDO},
                                                     {"TAP_SCAN_RESET", BST::qvBSTRST}};
  // Applied after names and modes, so the attributes override both: a port JTCK of mode "in"
  // becomes qvBSTTCK when TAP_SCAN_CLOCK names it.
  for (const BSDLTapAttribute& tap : d.tapAttributes) {
    for (const auto& [name, type] : kTap) {
      if (tap.attribute != name) continue;
      if (auto port = ports_.Item(tap.port))
        port->SetPortType(type);
      else
        entries_.push_back({tap.line, false, "the attribute " + tap.attribute + " names the undeclared port " + tap.port});
    }
  }
  // The pins come from the package the generic's default names, else from the first pin map.
  const BSDLPinMap* map = nullptr;
  // The names are compared without regard to letter case. A default that matches no map is an
  // error rather than a reason to use another one, because another package can have its signals on
  // different pins.
  if (!d.packageDefault.empty()) {
    for (const BSDLPinMap& m : d.pinMaps)
      if (BsPartUpper(m.name) == BsPartUpper(d.packageDefault)) map = &m;
    if (!map) {
      entries_.push_back({d.packageDefaultLine, false,
                          "the PHYSICAL_PIN_MAP default \"" + d.packageDefault + "\" names no PIN_MAP_STRING constant"});
      return;
    }
  } else if (!d.pinMaps.empty()) {
    map = &d.pinMaps.front();
    // The second field, true, makes this a warning: the file still loads, and RunLoadBSDLMenu
    // shows the entry to the user.
    entries_.push_back({map->line, true, "no PHYSICAL_PIN_MAP default: the pins of " + map->name + " are used"});
  }
  if (!map) {
    entries_.push_back({0, false, "no PIN_MAP_STRING constant"});
    return;
  }
  pinMapName_ = map->name;
  std::vector<std::string> mapped;
  for (const BSDLPinMapEntry& entry : map->entries) {
    auto port = ports_.Item(entry.port);
    if (!port) {
      entries_.push_back({entry.line, false, "the pin map names the undeclared port " + entry.port});
      continue;
    }
    // Pins already present mean that an earlier entry of this map named the port, so the first
    // entry is kept.
    if (port->PinCount() > 0) {
      entries_.push_back({entry.line, false, "the pin map names the port " + entry.port + " twice"});
      continue;
    }
    for (const std::string& pin : entry.pins) port->AddPin(pin);
    for (const BSDLPortDecl& decl : d.ports) {
      if (BsPartUpper(decl.name) != BsPartUpper(entry.port)) continue;
      // A port needs one pin for each position of its range. A range of 8 with 7 pins in the map
      // is recorded as an error, and Load fails.
      if (port->PinCount() != decl.RangeCount())
        entries_.push_back({entry.line, false,
                            "the port " + decl.name + " has " + std::to_string(port->PinCount()) +
                                " pins in the pin map; its range holds " + std::to_string(decl.RangeCount())});
      break;
    }
  }
}

void clsBSPart::AddToPart(qsb::Part& part, bool merge) {
  pinMatchCount_ = typeChangeCount_ = 0;
  aliases_.clear();
  for (const auto& port : ports_) {
    port->AddToPart(part, merge);
    pinMatchCount_ += port->PinMatchCount();
    typeChangeCount_ += port->TypeChangeCount();
    for (int32_t i = 1; i <= port->PinAliasCount(); ++i) aliases_.push_back(port->PinAlias(i));
  }
  // The pin types alone are not enough: clsBSNets::FillNetPinsArray reads only parts that have a
  // boundary-scan test.
  gfGetOrAddPartTest(&part, static_cast<int32_t>(qsb::qviPartTestType::qvPTTBoundaryScan));
}

void clsBSPart::ClearFromPart(qsb::Part* part) {
  if (!part) return;
  // The current tester's test; another tester's boundary-scan test stays.
  const std::string key =
      Program().tables.currentTesterKey + std::to_string(static_cast<int32_t>(qsb::qviPartTestType::qvPTTBoundaryScan));
  // The key is the tester's key followed by the number of the test type. The type is compared
  // again so that a different test found under that key is not removed.
  if (auto test = part->Tests().Item(std::string_view(key));
      test && test->TestType() == qsb::qviPartTestType::qvPTTBoundaryScan)
    part->Tests().Remove(std::string_view(key));
  for (int32_t i = 1; i <= part->PinCount(); ++i) part->SetPinBoundaryScanType(i, BST::qvBSTNone);
}

std::string clsBSPart::PinAlias(int32_t index) const {
  return index >= 1 && index <= PinAliasCount() ? aliases_[static_cast<size_t>(index - 1)] : std::string();
}

// TAP types alone do not count, so a part whose pins carry nothing else is loaded without the
// merge question.
bool clsBSPart::pfPartHasScanTypes(qsb::Part& part) {
  for (int32_t i = 1; i <= part.PinCount(); ++i) {
    const BST t = part.PinBoundaryScanType(i);
    if (t == BST::qvBSTIn || t == BST::qvBSTOut || t == BST::qvBSTInOut || t == BST::qvBSTBuffer ||
        t == BST::qvBSTLinkage)
      return true;
  }
  return false;
}

void clsBSPart::psShowPinMatchReport(const std::string& partName) {
  GeneralReportWindow& report = frmGeneralPrint();
  report.NewReport();
  char date[32] = "";
  const std::time_t now = std::time(nullptr);
  // If the local time cannot be had, the date stays empty and the heading is printed without it.
  if (const std::tm* tm = std::localtime(&now)) std::strftime(date, sizeof date, "%m/%d/%Y", tm);
  report.AddReportLine(std::string("Quorvex BSDL Pin Name Character Match Report: ") + date);
  report.AddReportLine("BSDL File: " + gfGetFileTitleBeforeDot(bsdlFile_) + ", Part: " + partName);
  report.AddReportLine("Character Match Count: " + std::to_string(PinAliasCount()));
  report.AddReportLine("");
  report.AddReportLine("Pin\tBSDL Pin");
  report.AddReportLine("------------------");
  for (const std::string& alias : aliases_) {
    const size_t bar = alias.find('|');
    // Turns the stored order round: A1|A01 is printed as A01, a tab and A1, to suit the column
    // headings.
    report.AddReportLine(alias.substr(bar + 1) + "\t" + alias.substr(0, bar));
  }
  report.SetCaption("Quorvex BSDL Pin Match Report");
  report.ShowReport("");
  reportShown_ = true;
}

void clsBSPart::ShowEntries() {
  GeneralReportWindow& report = frmGeneralPrint();
  report.NewReport();
  report.AddReportLine("BSDL File: " + bsdlFile_);
  for (const BSDLEntry& entry : entries_) report.AddReportLine(entry.Text());
  report.SetCaption("Quorvex BSDL File Problems");
  report.ShowReport("");
  reportShown_ = true;
}

// True means that parts were cleared or written; false means that the user declined, no file was
// chosen, the file was refused or the key is not handled here. DBS and LBSF concern the chosen
// part, while DBSACPN and LBSFTAPN extend to the parts with the same device name.
bool clsBSPart::RunLoadBSDLMenu(const std::string& key, qsb::Part* part, CommonDialog& dialog,
                                qsb::CircuitBoard* board) {
  if (!board) return false;
  if (!part) {
    BsPartMsg("No part selected!");
    return false;
  }
  if (key == "DBS" || key == "DBSACPN") {
    if (BsPartMsg("This will remove all scan settings from the part(s) pins.  Continue?",
                  platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
      return false;
    ClearFromPart(part);
    int32_t count = 1;
    if (key == "DBSACPN")
      for (qsb::Part* other : BsPartSameDevice(*part, board)) {
        ClearFromPart(other);
        ++count;
      }
    BsPartMsg("Cleared the scan settings from " + std::to_string(count) + " parts.");
    return true;
  }
  if (key != "LBSF" && key != "LBSFTAPN") return false;
  std::string title;
  const std::string path = gfShowFileDialog(dialog, "Open BSDL Part file", "bsdl|bsd", title, "", dialog.initialDir,
                                            false, false);
  if (path.empty()) return false;
  // Tested ahead of Load, so that a file of another kind gets one plain message instead of a list
  // of problems.
  if (!gfFileContainsText(path, "PHYSICAL_PIN_MAP", 0)) {
    BsPartMsg(path + " is not a BSDL file!");
    return false;
  }
  bool merge = false;
  // Declining the merge ends the load, and existing types are not overwritten. The choice made for
  // this part is also used for the same-device parts further down.
  if (pfPartHasScanTypes(*part)) {
    if (BsPartMsg("The part has a BSDL file already loaded.  Merge File?", platform::MsgBoxStyle::YesNo) !=
        platform::MsgBoxResult::Yes) {
      BsPartMsg("Delete the existing file before loading.");
      return false;
    }
    merge = true;
  }
  // A file with errors is shown, not written: a half-read pin map would mark the wrong pins.
  if (!Load(path)) {
    ShowEntries();
    BsPartMsg(path + " could not be loaded: " + std::to_string(entries_.size()) + " problem(s) are listed.");
    return false;
  }
  // Load has succeeded, so only warnings can be left to show.
  if (!entries_.empty()) ShowEntries();
  AddToPart(*part, merge);
  // The chosen part serves as the trial: the others receive the file only when all its pins were
  // found here. With 98 of 100 pins matched, only this one part is written, even for LBSFTAPN.
  if (PinCount() != PinMatchCount()) {
    BsPartMsg("Loaded " + std::to_string(PinCount()) + " Boundary Scan pins to 1 part.  Matched " +
              std::to_string(PinMatchCount()) + " pins to the part.");
  } else {
    int32_t count = 1;
    if (key == "LBSFTAPN")
      for (qsb::Part* other : BsPartSameDevice(*part, board)) {
        AddToPart(*other, merge);
        ++count;
      }
    // Matches made through an added zero rest on a changed name, so the user is offered the list
    // of them for checking.
    if (PinAliasCount() != 0) {
      if (BsPartMsg("Loaded all " + std::to_string(PinCount()) + " Boundary Scan pins to " + std::to_string(count) +
                        " part(s). " + std::to_string(PinAliasCount()) +
                        " pin name '0' character matches were made.  View matches?",
                    platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes) {
        psShowPinMatchReport(part->Name());
        return true;
      }
    } else {
      BsPartMsg("Loaded and matched all " + std::to_string(PinCount()) + " Boundary Scan pins to " +
                std::to_string(count) + " part(s).");
    }
  }
  if (merge) BsPartMsg("Merged and changed type on " + std::to_string(TypeChangeCount()) + " pins.");
  return true;
}

}  // namespace qx
