#pragma once
// The elements of a placement template below the macro: a series ("Probe"), its groups
// ("Group"), their steps ("PlaceStep", "WiringStep") and the steps' bodies. Writers take a
// snapshot of what they write; readers store values directly (nothing marked changed), find an
// element by the tag that begins its line and read lengths with "." or ",". A value that does
// not convert ends the reading with the failure, the field keeping its value: a type mismatch
// for one that is no number or Boolean, an overflow for a number outside its field's type or a
// length beyond the single range, an index failure for a probe type outside the probe type
// table. `problems` is no longer filled; the readers keep it for their callers.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextWriter;
}

namespace qx {

class clsPlaceProbes;
class colPlaceProbes;
class clsGroups;
class colGroups;
class clsProbeSeries;

void psWriteStepXML(clsPlaceProbes& step, platform::TextWriter& file, std::string_view indent);
// From the line at index up to the line holding endTag (e.g. "</PLACESTEP>"), where the index
// stays; the last line when it never comes.
void psReadStepXML(clsPlaceProbes& step, const std::vector<std::string>& lines, size_t& index,
                   std::string_view endTag, std::vector<std::string>* problems = nullptr);
void psWriteStepsXML(const colPlaceProbes& steps, platform::TextWriter& file, std::string_view indent);

void psWriteGroupXML(clsGroups& group, platform::TextWriter& file, std::string_view parentIndent);
void psReadGroupXML(clsGroups& group, const std::vector<std::string>& lines, size_t& index,
                    std::vector<std::string>* problems = nullptr);
// Groups up to "</GROUPS>" (or the last line), each added to the collection.
void psReadGroupsXML(colGroups& groups, const std::vector<std::string>& lines, size_t& index,
                     std::vector<std::string>* problems = nullptr);

void psWriteProbeSeriesXML(clsProbeSeries& series, platform::TextWriter& file, std::string_view parentIndent);
void psReadProbeSeriesXML(clsProbeSeries& series, const std::vector<std::string>& lines, size_t& index,
                          std::vector<std::string>* problems = nullptr);

}  // namespace qx
