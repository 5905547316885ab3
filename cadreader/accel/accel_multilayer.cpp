// The multi-layer block of an ACCEL board design: placed patterns become placed parts, free pads
// and vias become vias of their nets. Each element is read from its first line only.
#include <memory>
#include <string>

#include "boardlib/gencam/pattern.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "cadreader/accel/accel_frame.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "platform/core/text_compare.h"

namespace qdr::accel {

namespace {

// A group that fails leaves its own value blank and the others still count, unlike psParsePad,
// where one failure drops the element.
void psParsePattern(const Groups& g) {
  std::string pattern, refDes, x, y, rotation, mirror;
  for (int32_t i = 0; i < g.Count(); ++i) {
    Try([&] {
      if (g.KeyIs(i, "patternRef"))
        pattern = g.At(i).at(1);
      else if (g.KeyIs(i, "refDesRef"))
        refDes = g.At(i).at(1);
      else if (g.KeyIs(i, "pt")) {
        Group tokens = g.At(i);
        pfParsePT(tokens, x, y);
      } else if (g.KeyIs(i, "rotation"))
        rotation = g.At(i).at(1);
      else if (g.KeyIs(i, "isflipped"))
        mirror = platform::EqualsNoCase(g.At(i).at(1), "True") ? "MIRRORY" : "";
    });
  }
  // The part is fetched after the loop because the groups may come in any order, and refDes is
  // known for certain only then.
  std::shared_ptr<qsb::Part> part = pfGetPart(refDes);
  if (!part) return;
  if (qsb::Patterns* patterns = ImportContext().gPatterns) {
    // A pattern tagged MIRRORY forces the mirror, even if the placement itself says isflipped
    // False.
    if (auto p = patterns->Item(pattern); p && platform::EqualsNoCase(p->Tag(), "MIRRORY"))
      mirror = "MIRRORY";
  }
  part->PatternRef(pattern, "");
  part->SetPlace(gfDRBuildPlaceString(x, y, rotation, mirror));
}

void psParsePad(const Groups& g) {
  std::string style, x, y, rotation, mirror;
  std::shared_ptr<qsb::Net> net;
  bool complete = true;
  for (int32_t i = 1; i < g.Count(); ++i) {
    Try([&] {
      complete = false;  // a key whose value is missing leaves the pad out
      if (g.KeyIs(i, "padstyleref"))
        style = g.At(i).at(1);
      else if (g.KeyIs(i, "pt")) {
        Group tokens = g.At(i);
        pfParsePT(tokens, x, y);
      } else if (g.KeyIs(i, "netNameRef"))
        net = NetNamed(g.At(i).at(1));
      else if (g.KeyIs(i, "IsFlipped"))
        mirror = platform::EqualsNoCase(g.At(i).at(1), "True") ? "MIRRORY" : "";
      else if (g.KeyIs(i, "rotation"))
        rotation = g.At(i).at(1);
      // Reached only if the group was read without an error. Try keeps the error from the loop, so
      // this flag is how the loop learns of it.
      complete = true;
    });
    if (!complete) return;
  }
  // A pad without a net is not placed. PadStyleStack turns the style into its stack name, so the
  // library section has to be read before this one.
  if (net) net->Via("", PadStyleStack(style), "", "", gfDRBuildPlaceString(x, y, rotation, mirror));
}

// Works like psParsePad, except that the position is passed as a plain point, without rotation or
// mirror.
void psParseVia(const Groups& g) {
  std::string style, point;
  std::shared_ptr<qsb::Net> net;
  bool complete = true;
  for (int32_t i = 1; i < g.Count(); ++i) {
    Try([&] {
      complete = false;
      if (g.KeyIs(i, "viaStyleRef"))
        style = g.At(i).at(1);
      else if (g.KeyIs(i, "pt"))
        point = pfParsePT(g.At(i));
      else if (g.KeyIs(i, "netNameRef"))
        net = NetNamed(g.At(i).at(1));
      complete = true;
    });
    if (!complete) return;
  }
  if (net) net->Via("", ViaStyleStack(style), "", "", point);
}

}  // namespace

void psLoadMultiLayer(const Groups& groups, int16_t& level) {
  BlockLoop(groups, level, [](const std::string&, const Groups& g) {
    // Each element runs in its own Try, so one that fails does not end the block.
    Try([&] {
      if (g.KeyIs(0, "via"))
        psParseVia(g);
      else if (g.KeyIs(0, "pattern"))
        psParsePattern(g);
      else if (g.KeyIs(0, "pad"))
        psParsePad(g);
    });
  });
}

}  // namespace qdr::accel
