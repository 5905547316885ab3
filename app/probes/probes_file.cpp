/*
 * Builds the default probe library in the shared ProbeLib().tables and moves its pad assignments,
 * tips, springs and vendors to and from XML text lines. A tip's part number ties the tables
 * together: an assignment stores only that key in the file, and its shape and diameter are filled
 * in again from the matching tip. So the readers run first and gsUpdatePadAssignmentsFromTips
 * after them. The readers share one cursor, index, which enters on a section's start line and is
 * left on its end line, so the caller's loop can step on from there. Saving clears ProbesChanged
 * only after the file is committed.
 */
#include "app/probes/probes_file.h"

#include <algorithm>

#include "app/probes/probe_parameters.h"
#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

using platform::ContainsNoCase;

// The tables are indexed directly by family and by pad type, so each size is the last value plus
// one and slot 0 exists too.
constexpr size_t kFamilies = static_cast<size_t>(kLastProbeFamily) + 1;
constexpr size_t kPadTypes = static_cast<size_t>(kLastAssignedPadType) + 1;

[[noreturn]] void BadValue(const std::string& line, size_t index) {
  platform::Error e(platform::err::kTypeMismatch, "Probes file");
  e.SetLineIfUnknown(static_cast<int64_t>(index) + 1, line);
  throw e;
}

float ReadSingle(const std::string& line, std::string_view tag, size_t index) {
  float v = 0;
  if (!gfParseFileSingle(gfXMLGetValue(line, tag), v)) BadValue(line, index);
  return v;
}

int32_t ReadLong(const std::string& line, std::string_view tag, size_t index) {
  int32_t v = 0;
  if (!platform::TryParseInt32(gfXMLGetValue(line, tag), v)) BadValue(line, index);
  return v;
}

// Parses as 32 bits first so that a number such as 40000 raises the type mismatch instead of
// wrapping when it is narrowed.
int16_t ReadInteger(const std::string& line, std::string_view tag, size_t index) {
  const int32_t v = ReadLong(line, tag, index);
  if (v < -32768 || v > 32767) BadValue(line, index);
  return static_cast<int16_t>(v);
}

bool ReadBoolean(const std::string& line, std::string_view tag, size_t index) {
  bool v = false;
  if (!platform::TryParseBool(gfXMLGetValue(line, tag), v)) BadValue(line, index);
  return v;
}

// A section without its end tag runs its reader to lines.size(). Pulling index back to the last
// line keeps it valid for a caller that indexes lines with it, and the caller's own ++index then
// ends its loop.
void EndAt(const std::vector<std::string>& lines, size_t& index) {
  if (index >= lines.size()) index = lines.empty() ? 0 : lines.size() - 1;
}

// Needs SpringDefs filled beforehand, because the tip copies its spring's name and force from
// there. With no spring for the family both keep their previous values.
void AddDefaultProbePointDef(ProbeLibraryTables& t, size_t index, const std::string& vendor, int16_t family,
                             int32_t shape, int32_t padType) {
  if (index >= t.ProbePointDefs.size()) t.ProbePointDefs.resize(index + 1);
  ProbePointDef& tip = t.ProbePointDefs[index];
  tip.PartNumber = gfGetDefaultTipPartNumber(family, padType);
  tip.TipDiam = gfGetDefaultProbeDrill(family);
  tip.ProbeSize = family;
  tip.THShape = shape;
  tip.Desc = gfGetTipShapeName(shape) + " Tip";
  tip.Vendor = vendor;
  tip.Show = true;
  // Slot 0 is the blank one, so the search starts at 1. The first spring of the family wins, which
  // after gsInitSpringDefs is "Standard": family 1 gets 5.5.
  for (size_t s = 1; s < t.SpringDefs.size(); ++s) {
    if (t.SpringDefs[s].Probe == family) {
      tip.SpringName = t.SpringDefs[s].Name;
      tip.Spring = t.SpringDefs[s].Force;
      break;
    }
  }
}

}  // namespace

std::string gfGetPadTypeWord(int32_t padType) {
  static const char* const kWords[] = {"None",   "Test Pad", "Via",       "TH Leg", "Finger",
                                       "SM Pin", "TH Pin",   "Blind Via", "Bead"};
  return padType >= 0 && padType <= 8 ? kWords[padType] : std::string();
}

// This text is also the key that lookups compare, so assignments and tips must both take it from
// here to match. Family 2 with pad type 3 gives "Tip2: TH Leg"; a pad type outside 0 to 8 leaves
// nothing after the colon and space.
std::string gfGetDefaultTipPartNumber(int16_t family, int32_t padType) {
  return "Tip" + platform::FormatInt(family) + ": " + gfGetPadTypeWord(padType);
}

float gfGetDefaultSpringForce(int16_t family, std::string_view rangeName) {
  static constexpr float kForces[5][3] = {
      {3.5f, 5.5f, 6.5f}, {3.1f, 5.6f, 7.0f}, {3.0f, 4.3f, 5.6f}, {3.0f, 4.3f, 5.6f}};
  // Only families 1 to 4 have forces, so family 5 gets 0 for each range. For family 2, "High"
  // reads row 1, column 2: 7.0. The range names are matched with exact case.
  if (family < 1 || family > 4) return 0.0f;
  const float* row = kForces[family - 1];
  if (rangeName == "Low") return row[0];
  if (rangeName == "Standard") return row[1];
  if (rangeName == "High") return row[2];
  return 0.0f;
}

std::string gfGetTipShapeName(int32_t shape) {
  static const char* const kNames[] = {"None",   "Spear",  "Chisel", "Crown", "Tulip4",
                                       "Tulip3", "Castle", "Radius", "Other"};
  return shape >= 0 && shape <= 8 ? kNames[shape] : std::string();
}

// A miss and a match on the first entry both give 0, so a caller cannot tell them apart. The
// comparison is exact, case included, and among duplicates the lowest index wins.
int32_t gfFindProbePointDef(const std::string& partNumber, const std::vector<ProbePointDef>& tips) {
  for (size_t i = 0; i < tips.size(); ++i)
    if (tips[i].PartNumber == partNumber) return static_cast<int32_t>(i);
  return 0;
}

int32_t gfFindProbePointDef(const std::string& partNumber) {
  return gfFindProbePointDef(partNumber, ProbeLib().tables.ProbePointDefs);
}

void gsInitProbePadAssignments() {
  ProbeLibraryTables& t = ProbeLib().tables;
  t.ProbePadAssignments.assign(kFamilies, std::vector<ProbePadAssignment>(kPadTypes));
  struct Default {
    int32_t padType, tipType;
  };
  // Pad type 6 has no default here and its cells stay as constructed. When a file is read,
  // families 1 to 3 take the part number of pad type 2 for it.
  static constexpr Default kCells[] = {{0, 6}, {1, 6}, {2, 2}, {3, 3}, {4, 6}, {5, 6}, {7, 7}, {8, 9}};
  for (size_t f = 0; f < kFamilies; ++f) {
    const auto family = static_cast<int16_t>(f);
    for (const Default& d : kCells) {
      ProbePadAssignment& cell = t.ProbePadAssignments[f][static_cast<size_t>(d.padType)];
      cell.PartNumber = gfGetDefaultTipPartNumber(family, d.padType);
      cell.TipType = d.tipType;
      // Pad type 8 has one fixed diameter for all families; the others follow the family's default
      // drill.
      cell.TipDiam = d.padType == 8 ? 0.046f : gfGetDefaultProbeDrill(family);
    }
  }
}

void gsInitSpringDefs() {
  ProbeLibraryTables& t = ProbeLib().tables;
  // Slot 0 stays blank and the springs start at 1, three per family in the order of kRanges.
  // Family 2 "High" lands in 3 * 1 + 1 + 2 = 6. The fifteen springs end at slot 15.
  t.SpringDefs.assign(17, SpringDef{});
  static const char* const kRanges[] = {"Standard", "Low", "High"};
  for (int16_t f = 1; f <= 5; ++f) {
    for (size_t r = 0; r < 3; ++r) {
      SpringDef& s = t.SpringDefs[static_cast<size_t>(3 * (f - 1)) + 1 + r];
      s.Probe = f;
      s.Name = kRanges[r];
      s.Force = gfGetDefaultSpringForce(f, kRanges[r]);
    }
  }
  // These two are indexed by the family itself, hence six entries for families 1 to 5 with entry 0
  // left at zero.
  t.DefaultSpringForce.assign(6, 0.0f);
  t.DefaultLoSpringForce.assign(6, 0.0f);
  for (int16_t f = 1; f <= 5; ++f) {
    t.DefaultSpringForce[static_cast<size_t>(f)] = gfGetDefaultSpringForce(f, "Standard");
    t.DefaultLoSpringForce[static_cast<size_t>(f)] = gfGetDefaultSpringForce(f, "Low");
  }
}

void gsInitVendors() { ProbeLib().tables.Vendors.assign(1, "Custom"); }

// Reads the first vendor and the springs, so gsInitVendors and gsInitSpringDefs must have run
// before.
void gsInitProbePointDefs() {
  ProbeLibraryTables& t = ProbeLib().tables;
  // Twelve entries are three families of four tips, placed at 4 * (f - 1) + k: family 2 with k = 3
  // becomes entry 7, "Tip2: SM Pin". Unlike the table a file gives, this one has a real tip at
  // index 0.
  t.ProbePointDefs.assign(12, ProbePointDef{});
  const std::string vendor = t.Vendors.empty() ? std::string() : t.Vendors[0];
  struct Default {
    int32_t padType, shape;
  };
  static constexpr Default kTips[] = {{1, 3}, {3, 3}, {2, 2}, {5, 6}};
  for (int16_t f = 1; f <= 3; ++f)
    for (size_t k = 0; k < 4; ++k)
      AddDefaultProbePointDef(t, static_cast<size_t>(4 * (f - 1)) + k, vendor, f, kTips[k].shape,
                              kTips[k].padType);
}

// Springs and vendors come before the tips, which copy values from both. The pad assignments
// depend on none of the other tables.
void gsInitProbeLibraryTables() {
  gsInitProbePadAssignments();
  gsInitSpringDefs();
  gsInitVendors();
  gsInitProbePointDefs();
}

// Only the part number of a cell is stored. Tip type and diameter are left out because they are
// derived from the tips after reading.
void gsWriteProbePadAssignments(platform::TextWriter& file, std::string_view indent,
                                const ProbeLibraryTables& t) {
  const std::string block = std::string(indent) + "  ";
  gsXMLWriteTag(file, "ProbePadAssignments", true, indent);
  for (size_t f = 1; f < kFamilies; ++f) {
    for (size_t p = 1; p < kPadTypes; ++p) {
      // A cell outside a short table is still written, with an empty part number, so the file
      // holds the same set of blocks whatever the table's size.
      const bool inTable = f < t.ProbePadAssignments.size() && p < t.ProbePadAssignments[f].size();
      gsXMLWriteTag(file, "ProbePadAssignment", true, block);
      // The two numbers are joined without a separator: family 2, pad type 3 gives "23", and pad
      // type 10 of family 1 would give "110". gfSplitPadAssignmentPointers must undo exactly this
      // form.
      gsXMLWriteElement(file, "Pointers", std::to_string(f) + std::to_string(p), block);
      gsXMLWriteElement(file, "PartNumber", inTable ? t.ProbePadAssignments[f][p].PartNumber : std::string(),
                        block);
      gsXMLWriteTag(file, "ProbePadAssignment", false, block);
    }
  }
  gsXMLWriteTag(file, "ProbePadAssignments", false, indent);
}

void gsWriteProbePointDefs(platform::TextWriter& file, std::string_view indent, const ProbeLibraryTables& t) {
  const std::string block = std::string(indent) + "  ";
  gsXMLWriteTag(file, "ProbePointDefs", true, indent);
  for (const ProbePointDef& tip : t.ProbePointDefs) {
    // A tip without a part number is no tip: writing it as an empty block would read back as one
    // more empty entry in front of the tips on every save and load.
    if (tip.PartNumber.empty()) continue;
    gsXMLWriteTag(file, "ProbePointDef", true, block);
    gsXMLWriteElement(file, "PartNumber", tip.PartNumber, block);
    gsXMLWriteElement(file, "TipDiam", platform::FormatSingle(tip.TipDiam), block);
    gsXMLWriteElement(file, "Desc", tip.Desc, block);
    gsXMLWriteElement(file, "ProbeSize", platform::FormatInt(tip.ProbeSize), block);
    gsXMLWriteElement(file, "THShape", platform::FormatInt(tip.THShape), block);
    gsXMLWriteElement(file, "SpringName", tip.SpringName, block);
    gsXMLWriteElement(file, "Spring", platform::FormatSingle(tip.Spring), block);
    gsXMLWriteElement(file, "LoSpringName", tip.LoSpringName, block);
    gsXMLWriteElement(file, "LoSpring", platform::FormatSingle(tip.LoSpring), block);
    gsXMLWriteElement(file, "Show", platform::BoolText(tip.Show), block);
    gsXMLWriteElement(file, "Vendor", tip.Vendor, block);
    gsXMLWriteElement(file, "Picture", tip.Picture, block);
    gsXMLWriteTag(file, "ProbePointDef", false, block);
  }
  gsXMLWriteTag(file, "ProbePointDefs", false, indent);
}

void gsWriteSpringDefs(platform::TextWriter& file, std::string_view indent, const ProbeLibraryTables& t) {
  const std::string block = std::string(indent) + "  ";
  gsXMLWriteTag(file, "SpringDefs", true, indent);
  // Blank entries are written as well, unlike blank tips. The reader fills from slot 0, so leaving
  // out the blank first spring would move the others down by one.
  for (const SpringDef& s : t.SpringDefs) {
    gsXMLWriteTag(file, "SpringDef", true, block);
    gsXMLWriteElement(file, "Name", s.Name, block);
    gsXMLWriteElement(file, "Force", platform::FormatSingle(s.Force), block);
    gsXMLWriteElement(file, "Probe", platform::FormatInt(s.Probe), block);
    gsXMLWriteTag(file, "SpringDef", false, block);
  }
  gsXMLWriteTag(file, "SpringDefs", false, indent);
}

void gsWriteVendors(platform::TextWriter& file, std::string_view indent, const ProbeLibraryTables& t) {
  gsXMLWriteTag(file, "Vendors", true, indent);
  for (const std::string& v : t.Vendors) gsXMLWriteElement(file, "Vendor", v, indent);
  gsXMLWriteTag(file, "Vendors", false, indent);
}

// The reading side picks sections by their tags and updates the assignments after the whole root,
// so it does not depend on the order used here.
void gsWriteProbesFile(platform::TextWriter& file, const ProbeLibraryTables& t) {
  gsXMLWriteTag(file, "TarnwickProbes", true, "");
  gsXMLWriteElement(file, "Version",
                    std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor), "  ");
  gsWriteProbePadAssignments(file, "  ", t);
  gsWriteProbePointDefs(file, "  ", t);
  gsWriteSpringDefs(file, "  ", t);
  gsWriteVendors(file, "  ", t);
  gsXMLWriteTag(file, "TarnwickProbes", false, "");
}

bool gsSaveProbesFile(const std::string& path) {
  // The target can differ from the requested path, and only then is its folder created. That
  // happens inside the try, so a folder that cannot be made is reported like a failed write.
  const std::string target = gfWritablePath(path);
  try {
    if (target != path) MakeFolderFor(target);
    platform::FileTextWriter file(target);
    gsWriteProbesFile(file, ProbeLib().tables);
    file.Commit();
  } catch (const std::exception& e) {
    ReportSaveFailure(target, e);
    return false;
  }
  // Reached only after Commit returned, so a failed save keeps the library marked as changed.
  ProbeLib().ProbesChanged = false;
  return true;
}

// Splits off the pad type from the right: "23" is family 2, pad type 3, and "110" is family 1, pad
// type 10. The two-character "10" is family 1, pad type 0, since a family digit must remain. At
// most four digits are accepted, so the family cannot overflow. On false the outputs may already
// have been changed.
bool gfSplitPadAssignmentPointers(std::string_view value, int32_t& family, int32_t& padType) {
  if (value.size() < 2 || value.size() > 4) return false;
  for (char c : value)
    if (c < '0' || c > '9') return false;
  std::string_view familyText;
  if (value.size() > 2 && value.substr(value.size() - 2) == "10") {
    padType = 10;
    familyText = value.substr(0, value.size() - 2);
  } else {
    padType = value.back() - '0';
    familyText = value.substr(0, value.size() - 1);
  }
  family = 0;
  for (char c : familyText) family = family * 10 + (c - '0');
  return family <= kLastProbeFamily && padType <= kLastAssignedPadType;
}

void gsReadProbePadAssignments(const std::vector<std::string>& lines, size_t& index, ProbeLibraryTables& t) {
  // Rows and cells only grow here, so a pair accepted by gfSplitPadAssignmentPointers can index
  // the table without a further check. Cells the file does not mention keep their values.
  if (t.ProbePadAssignments.size() < kFamilies) t.ProbePadAssignments.resize(kFamilies);
  for (auto& row : t.ProbePadAssignments)
    if (row.size() < kPadTypes) row.resize(kPadTypes);
  // These carry over from line to line, so Pointers must come before PartNumber within a block, as
  // the writer puts them.
  int32_t family = 0, padType = 0;
  bool cellValid = true;
  bool inBlock = false;  // only the lines of a <ProbePadAssignment> block count
  for (++index; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (ContainsNoCase(line, "</ProbePadAssignments>")) break;
    if (ContainsNoCase(line, "<ProbePadAssignment>")) inBlock = true;
    if (inBlock) {
      if (ContainsNoCase(line, "POINTERS")) {
        // A value that names no cell leaves its block's part number unused.
        cellValid = gfSplitPadAssignmentPointers(gfXMLGetValue(line, "Pointers"), family, padType);
      } else if (ContainsNoCase(line, "PARTNUMBER")) {
        if (cellValid)
          t.ProbePadAssignments[static_cast<size_t>(family)][static_cast<size_t>(padType)].PartNumber =
              gfXMLGetValue(line, "PartNumber");
      }
    }
    // Tested last, so a value on the same line as the end tag is still taken.
    if (ContainsNoCase(line, "</ProbePadAssignment>")) inBlock = false;
  }
  EndAt(lines, index);
  // Pad type 6 takes the part number of pad type 2 for families 1 to 3, replacing what the file
  // gave for it. This has to wait until all blocks are read.
  for (size_t f = 1; f <= 3; ++f)
    t.ProbePadAssignments[f][6].PartNumber = t.ProbePadAssignments[f][2].PartNumber;
}

void gsReadProbePointDefs(const std::vector<std::string>& lines, size_t& index, ProbeLibraryTables& t) {
  // The table restarts with one blank entry, so the tips from the file begin at index 1 and a
  // failed part number lookup, which gives 0, lands on the blank one.
  t.ProbePointDefs.assign(1, ProbePointDef{});
  ProbePointDef* tip = nullptr;
  for (++index; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (ContainsNoCase(line, "</ProbePointDefs>")) break;
    if (ContainsNoCase(line, "</ProbePointDef>")) {
      if (!tip) continue;
      // The fallbacks wait for the end tag because they need the finished tip: ProbeSize is
      // written after TipDiam. A block cut off before its end tag does not get them.
      if (tip->TipDiam == 0.0f) tip->TipDiam = gfGetDefaultProbeDrill(tip->ProbeSize);
      // A low force of 0 takes over the main spring, name included: Spring 5.5 named "Standard"
      // gives LoSpring 5.5 and "Standard", even if the block had its own LoSpringName.
      if (tip->LoSpring == 0.0f) {
        tip->LoSpring = tip->Spring;
        tip->LoSpringName = tip->SpringName;
      }
      tip = nullptr;
    } else if (ContainsNoCase(line, "<ProbePointDef>")) {
      t.ProbePointDefs.emplace_back();
      // Adding an entry can move the whole vector, so the pointer is taken anew for each tip and
      // is null between blocks.
      tip = &t.ProbePointDefs.back();
    } else if (!tip) {
      continue;
    } else if (ContainsNoCase(line, "<PartNumber>")) {
      tip->PartNumber = gfXMLGetValue(line, "PartNumber");
    } else if (ContainsNoCase(line, "<TipDiam>")) {
      tip->TipDiam = ReadSingle(line, "TipDiam", index);
    } else if (ContainsNoCase(line, "<Desc>")) {
      tip->Desc = gfXMLGetValue(line, "Desc");
    } else if (ContainsNoCase(line, "<ProbeSize>")) {
      tip->ProbeSize = ReadInteger(line, "ProbeSize", index);
    } else if (ContainsNoCase(line, "<THSHAPE>")) {
      tip->THShape = ReadLong(line, "THSHAPE", index);
    } else if (ContainsNoCase(line, "<SPRINGNAME>")) {
      // The tests include the angle brackets, so "<SPRING>" matches neither the SpringName nor the
      // LoSpring lines.
      tip->SpringName = gfXMLGetValue(line, "SPRINGNAME");
    } else if (ContainsNoCase(line, "<SPRING>")) {
      tip->Spring = ReadSingle(line, "SPRING", index);
    } else if (ContainsNoCase(line, "<LOSPRINGNAME>")) {
      tip->LoSpringName = gfXMLGetValue(line, "LOSPRINGNAME");
    } else if (ContainsNoCase(line, "<LOSPRING>")) {
      tip->LoSpring = ReadSingle(line, "LOSPRING", index);
    } else if (ContainsNoCase(line, "<SHOW>")) {
      tip->Show = ReadBoolean(line, "SHOW", index);
    } else if (ContainsNoCase(line, "<VENDOR>")) {
      tip->Vendor = gfXMLGetValue(line, "VENDOR");
    } else if (ContainsNoCase(line, "<PICTURE>")) {
      tip->Picture = gfXMLGetValue(line, "PICTURE");
    }
  }
  EndAt(lines, index);
}

void gsReadSpringDefs(const std::vector<std::string>& lines, size_t& index, ProbeLibraryTables& t) {
  size_t k = 0;
  SpringDef* spring = nullptr;
  for (++index; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (ContainsNoCase(line, "</SpringDefs>")) break;
    if (ContainsNoCase(line, "</SpringDef>")) {
      spring = nullptr;
    } else if (ContainsNoCase(line, "<SpringDef>")) {
      // The first block cuts the old table to one entry and later blocks grow it. A section
      // without blocks therefore leaves the previous springs in place. The kept first entry still
      // holds old values, so it is reset before filling.
      t.SpringDefs.resize(k + 1);
      spring = &t.SpringDefs[k++];
      *spring = SpringDef{};
    } else if (!spring) {
      continue;
    } else if (ContainsNoCase(line, "Name")) {
      spring->Name = gfXMLGetValue(line, "Name");
    } else if (ContainsNoCase(line, "Force")) {
      // Force does not go through BadValue, whereas a Probe value that fails to convert ends the
      // read with a type mismatch.
      spring->Force = gfLeadingFileSingle(gfXMLGetValue(line, "Force"));
    } else if (ContainsNoCase(line, "Probe")) {
      spring->Probe = ReadInteger(line, "Probe", index);
    }
  }
  EndAt(lines, index);
}

void gsReadVendors(const std::vector<std::string>& lines, size_t& index, ProbeLibraryTables& t) {
  size_t k = 0;
  for (++index; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (ContainsNoCase(line, "</Vendors>")) break;
    if (!ContainsNoCase(line, "<Vendor>")) continue;
    // As with the springs, the first vendor found drops the old list, and a section without
    // vendors keeps it.
    t.Vendors.resize(k + 1);
    t.Vendors[k++] = gfXMLGetValue(line, "Vendor");
  }
  EndAt(lines, index);
}

// Must run after both tips and assignments are in place. With the default tips, a cell holding
// "Tip2: Via" finds entry 6 and takes shape 2.
void gsUpdatePadAssignmentsFromTips(ProbeLibraryTables& t) {
  // The lookup answers 0 even when nothing matches, so an empty table has to be ruled out before
  // indexing.
  if (t.ProbePointDefs.empty()) return;
  for (auto& row : t.ProbePadAssignments) {
    for (ProbePadAssignment& cell : row) {
      if (cell.PartNumber.empty()) continue;
      const ProbePointDef& tip =
          t.ProbePointDefs[static_cast<size_t>(gfFindProbePointDef(cell.PartNumber, t.ProbePointDefs))];
      // A tip without a positive diameter leaves the cell's own diameter standing, while the shape
      // is copied in either case.
      if (tip.TipDiam > 0) cell.TipDiam = tip.TipDiam;
      cell.TipType = tip.THShape;
    }
  }
}

void gsUpdatePadAssignmentsFromTips() { gsUpdatePadAssignmentsFromTips(ProbeLib().tables); }

}  // namespace qx
