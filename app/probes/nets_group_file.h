#pragma once
// Nets group files (".ppg"): one nets group of a placement macro in the macro file's line XML,
// under a "TarnwickTemplate" root with the program's version and a "Groups" element.
#include <memory>
#include <string>

namespace qx {

struct CommonDialog;
class clsGroups;
class clsProbeSeries;

// Writes the group through a new file moved over the target only when complete: on failure
// false, `error` says why and an existing file is kept.
bool gfWriteNetsGroupFile(clsGroups& group, const std::string& path, std::string& error);
// Appends the first group of the file to the series with a key of its own, linked to the series;
// null with `error` for a file that cannot be read, is no Quorvex Ruvavudez file or holds no
// group (the series is left as it was).
std::shared_ptr<clsGroups> gfReadNetsGroupFile(clsProbeSeries& series, const std::string& path,
                                               std::string& error);

// "Save To File" of the nets group menu: the current group to a file asked for (kind
// "PlaceProbesGroup"); a failed write is reported.
void gsSaveNetsGroupToFile(CommonDialog& dialog);
// "Load Nets Group From File" of the probe series menu: a file asked for appended to the current
// series as a new group, made current with its first step; the tree relisted, the macro changed.
void gsLoadNetsGroupFromFile(CommonDialog& dialog);

}  // namespace qx
