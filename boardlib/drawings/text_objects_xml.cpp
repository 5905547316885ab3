#include "boardlib/drawings/drawings.h"

namespace qsb {

void psWriteTextObjectsXML(const TextObjects& texts, platform::TextWriter& file, std::string_view indent) {
  texts.pfBlock().Write(file, indent);
}

void psReadTextObjectsXML(TextObjects& texts, platform::TextReader& file) {
  texts.pfBlock().Clear();
  texts.pfBlock().Read(file, "<TEXTOBJECTS>", "</TEXTOBJECTS>");
}

}  // namespace qsb
