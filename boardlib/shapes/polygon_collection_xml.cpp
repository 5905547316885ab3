// A block of "PolyGon" elements read into a keyed collection (a layer's regions).
#include <memory>
#include <string>

#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "platform/core/error.h"
#include "platform/core/keyed_collection.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

void gsReadPolyGonCollectionXML(platform::KeyedCollection<GCPolyGon>& collection, platform::TextReader& file,
                                std::string_view endTag) {
  std::string raw;
  for (;;) {
    // A block cut short is a damaged file, not an empty end: the caller reports it.
    if (!file.ReadLine(raw)) platform::Raise(platform::err::kInputPastEndOfFile, "PolyGons");
    const std::string_view line = platform::TrimBlanks(raw);
    if (platform::ContainsNoCase(line, endTag)) return;
    if (!platform::ContainsNoCase(line, "<PolyGon>")) continue;
    auto polygon = std::make_shared<GCPolyGon>();
    polygon->psReadPolyGonXML(file);
    polygon->SetVisible(true);
    // A key already in the collection keeps its first polygon; Add refuses the second.
    const std::string key = polygon->Key();
    collection.Add(std::move(polygon), key);
  }
}

}  // namespace qsb
