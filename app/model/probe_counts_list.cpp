#include "app/model/probe_counts_list.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/ui/list_view.h"

namespace qx {

namespace {

struct ProbeCountsRow {
  const char* key;
  const char* caption;
  int32_t color;
};

constexpr ProbeCountsRow kProbeCountsRows[] = {
    {"Included", "Total Nets", platform::kDefaultTextColor},
    {"Probed", "Probed Nets", kProbedNetsColor},
    {"Unprobed", "Unprobed Nets", kUnprobedNetsColor},
    {"TotalProbes", "Total Probes", platform::kDefaultTextColor},
    {"TopProbes", "Top Probes", platform::kDefaultTextColor},
    {"BottomProbes", "Bottom Probes", platform::kDefaultTextColor},
    {"100Mil", "100 Mil Probes", platform::kDefaultTextColor},
    {"75Mil", "75 Mil Probes", platform::kDefaultTextColor},
    {"50Mil", "50 Mil Probes", platform::kDefaultTextColor},
    {"39Mil", "39 Mil Probes", platform::kDefaultTextColor},
    {"TopSpring", "Top Spring Force", platform::kDefaultTextColor},
    {"BottomSpring", "Bottom Spring Force", platform::kDefaultTextColor},
    {"TopMax", "Top Max Force/Sq In", platform::kDefaultTextColor},
    {"BottomMax", "Bottom Max Force/Sq In", platform::kDefaultTextColor},
    {"Pads", "Probed Pads", platform::kDefaultTextColor},
    {"Vias", "Probed Vias", platform::kDefaultTextColor},
    {"Legs", "Probed Legs", platform::kDefaultTextColor},
    {"Beads", "Probed Beads", platform::kDefaultTextColor},
    {"Standard", "Standard Force Springs", platform::kDefaultTextColor},
    {"Lo", "Lo Force Springs", platform::kDefaultTextColor},
};

}  // namespace

void gsInitProbeCountsList(platform::ListView& list) {
  list.SetColumns({{.caption = "Type", .key = "Type"}, {.caption = "Count", .key = "Count"}, {.caption = "%", .key = "Percent"}});
  for (const auto& row : kProbeCountsRows) {
    platform::ListItem item;
    item.key = row.key;
    item.text = row.caption;
    item.color = row.color;
    list.Add(std::move(item));
  }
}

void gsFillProbeCountsList(platform::ListView& list, const std::string& description,
                           const std::vector<std::string>& counts, const std::vector<std::string>& percents) {
  for (std::size_t index = 1; index <= list.Count(); ++index) {
    const std::string key = list.At(index - 1).key;
    if (key == "Included") {
      const std::string text = description.empty() ? std::string("All Nets") : description;
      list.SetText(key, 0, text);
      list.SetToolTip(key, text);
      if (index < counts.size()) list.SetText(key, 1, counts[index]);
      list.SetText(key, 2, "");
      continue;
    }
    // A missing element leaves its cell as it was.
    if (index < counts.size()) list.SetText(key, 1, counts[index]);
    if (index < percents.size()) list.SetText(key, 2, percents[index]);
  }
}

}  // namespace qx
