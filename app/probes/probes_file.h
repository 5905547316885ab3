#pragma once
// The probe library's four tables and the probes file that stores them ("twp", root
// "TarnwickProbes"): defaults, pad-type words, tip shape names, default spring forces, the
// section writers and readers and the pass that brings the assignments in line with the tips.
// Numbers are written with "." and read with "." or ",".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/probes/probe_library_state.h"

namespace platform {
class TextWriter;
}

namespace qx {

void gsInitProbePadAssignments();
void gsInitSpringDefs();
void gsInitVendors();
void gsInitProbePointDefs();
// All four, in the start-up order.
void gsInitProbeLibraryTables();

// "Tip" & family & ": " & the pad type's word.
std::string gfGetDefaultTipPartNumber(int16_t family, int32_t padType);
// "None", "Test Pad", "Via", ... "Bead" for 0 to 8; empty otherwise.
std::string gfGetPadTypeWord(int32_t padType);
// The default force of a family's "Low", "Standard" or "High" spring; 0 otherwise.
float gfGetDefaultSpringForce(int16_t family, std::string_view rangeName);
std::string gfGetTipShapeName(int32_t shape);
// The first tip with exactly that part number, from index 0; 0 when none has it.
int32_t gfFindProbePointDef(const std::string& partNumber, const std::vector<ProbePointDef>& tips);
int32_t gfFindProbePointDef(const std::string& partNumber);

// The section writers (indent: that of the section's tags) and the whole file.
void gsWriteProbePadAssignments(platform::TextWriter& file, std::string_view indent,
                                const ProbeLibraryTables& tables);
void gsWriteProbePointDefs(platform::TextWriter& file, std::string_view indent,
                           const ProbeLibraryTables& tables);
void gsWriteSpringDefs(platform::TextWriter& file, std::string_view indent, const ProbeLibraryTables& tables);
void gsWriteVendors(platform::TextWriter& file, std::string_view indent, const ProbeLibraryTables& tables);
void gsWriteProbesFile(platform::TextWriter& file, const ProbeLibraryTables& tables);
// Writes the library safely (the previous file stays when it fails) and clears ProbesChanged;
// a failure is reported and gives false with ProbesChanged kept.
bool gsSaveProbesFile(const std::string& path);

// The section readers: from the section's start line, the index left on its end line (or the
// last line). A value that does not convert raises type mismatch with the line's text.
void gsReadProbePadAssignments(const std::vector<std::string>& lines, size_t& index,
                               ProbeLibraryTables& tables);
void gsReadProbePointDefs(const std::vector<std::string>& lines, size_t& index, ProbeLibraryTables& tables);
void gsReadSpringDefs(const std::vector<std::string>& lines, size_t& index, ProbeLibraryTables& tables);
void gsReadVendors(const std::vector<std::string>& lines, size_t& index, ProbeLibraryTables& tables);
// Each assigned cell takes its tip's shape and, when above 0, its diameter.
void gsUpdatePadAssignmentsFromTips(ProbeLibraryTables& tables);
void gsUpdatePadAssignmentsFromTips();

// The family and pad type of a "Pointers" value; false for a value that names no cell.
bool gfSplitPadAssignmentPointers(std::string_view value, int32_t& family, int32_t& padType);

}  // namespace qx
