#include "boardlib/drawings/drawings.h"

namespace qsb {

void psWriteDrawingsXML(const Drawings& drawings, platform::TextWriter& file, std::string_view indent) {
  drawings.pfBlock().Write(file, indent);
}

void psReadDrawingsXML(Drawings& drawings, platform::TextReader& file) {
  drawings.pfBlock().Clear();
  drawings.pfBlock().Read(file, "<Drawings>", "</Drawings>");
}

void psSwapTextObjectsXY(TextObjects& texts, float aMinusB, float bMinusA) {
  for (const auto& t : texts) {
    const float x = t->X();
    t->SetX(aMinusB + t->Y());
    t->SetY(bMinusA + x);
  }
}

void psMirrorTextObjectsTopToBottom(TextObjects& texts, float sum) {
  for (const auto& t : texts) t->SetY(sum - t->Y());
}

void psMirrorTextObjectsLeftToRight(TextObjects& texts, float sum) {
  for (const auto& t : texts) t->SetX(sum - t->X());
}

}  // namespace qsb
