// The PCAD interchange reader. Only the sub-component section is read: "{COMP_DEF" blocks make
// patterns, "{I" blocks placed parts and their connections. A line too short for its step is
// logged with the line and reading goes on.
#include "cadreader/pcad/pcad_reader.h"

#include <memory>
#include <string>
#include <vector>

#include "boardlib/enums/sides_units.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace pcad {

// Only the two end characters count, so braces inside a line are not seen: "{I R.prt U1" gives +1,
// "{Ro 1}" gives 0 and a lone "}" gives -1. CompDef and Instance call this once for each line they
// hold and stop when the depth is back at 0.
void psSetBracketLevel(const std::string& line, int16_t& depth, char open, char close) {
  // The limits are those of int16_t: at either end the depth stays where it is instead of wrapping
  // to the other sign.
  auto step = [&](char c) {
    if (c == open && depth < 32767)
      ++depth;
    else if (c == close && depth > -32768)
      --depth;
  };
  if (line.empty()) return;
  step(line.front());
  if (line.size() > 1) step(line.back());
}

// Codes are compared as text, so an empty code, as when an instance has no "{Ro" line, gives 0
// degrees just like "0".
float pfPartRot(const std::string& code) {
  if (code == "1") return 90;
  if (code == "2") return 180;
  if (code == "3") return 270;
  return 0;
}

std::string pfPartMirror(const std::string& code) {
  return code == "0" || code == "1" || code == "2" || code == "3" ? "MIRRORY" : "";
}

// The circle is defined before the pad stack because the stack's pad refers to it by name. Pins
// made in CompDef name "20MilCAll", so this has to run before the file is read.
void psAddDefaultPadStack() {
  DRImportContext& c = ImportContext();
  if (c.gPrimitives) c.gPrimitives->CircleDef("20MilC", ".02");
  if (c.gPadStacks)
    if (auto stack = c.gPadStacks->PadStack("20MilCAll")) stack->Pad("All", "20MilC", "", "", "", "", "");
}

namespace {

constexpr const char* kSection = "PCAD";

// Thrown by Word and caught around the handling of a single line, so one short line costs only
// that line and not the whole block.
struct ShortLine {};

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  gfDRGetSpaceDelimitedParams(line, words, false);
  return words;
}

// The reference points into the caller's list and is valid only as long as that list; callers that
// need the text longer copy it.
const std::string& Word(const std::vector<std::string>& words, size_t index) {
  if (index >= words.size()) throw ShortLine();
  return words[index];
}

// Needed where the closing brace is written against the last word: "{Pl 10 20}" has "20}" as word
// 2, which becomes "20".
std::string WithoutBrace(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '}') out += c;
  return out;
}

// The search goes on from the cut and not from the start, so text that joins up across a cut
// stays: removing ".prt" from ".p.prtrt" leaves ".prt".
std::string RemoveNoCase(std::string text, std::string_view what) {
  for (size_t at = platform::FindNoCase(text, what); at != std::string::npos;
       at = platform::FindNoCase(text, what, at))
    text.erase(at, what.size());
  return text;
}

// The line cut at every opening brace, closing braces removed.
std::vector<std::string> psSplitBracketLine(const std::string& line) {
  // The first piece holds what stands before the first brace and may be empty: "{P 1 {Ploc 10
  // 20}}" gives "", "P 1 " and "Ploc 10 20".
  std::vector<std::string> pieces(1);
  for (char c : line) {
    if (c == '{')
      pieces.emplace_back();
    else if (c != '}')
      pieces.back() += c;
  }
  return pieces;
}

// Run, SubComp and the block methods all draw lines from the one reader in the import context. A
// block method gets its opening line from the caller and takes the following lines itself, up to
// the one that closes the block.
class PdifReader {
 public:
  bool Run() {
    std::string line;
    while (Next(line)) {
      if (platform::ContainsNoCase(line, "{DBUnit")) {
        if (platform::ContainsNoCase(line, "MIL") && header_) header_->SetUnit(qsb::qviUnits::qvMilliInches);
      } else if (platform::ContainsNoCase(line, "{SUBCOMP")) {
        SubComp();
      }
    }
    return true;
  }

 private:
  // Empty lines are passed over here. Without a reader the answer is false, which ends the loops
  // that depend on it.
  bool Next(std::string& line) {
    const auto& reader = ImportContext().gFileReader;
    while (reader && reader->GetLine(line))
      if (!line.empty()) return true;
    return false;
  }

  void LogShort(const std::string& line) { gsDRLogErrorText("Syntax Error: Line Too Short", kSection, line); }

  // No closing brace is looked for, so this returns only at the end of the input, and "{DBUnit"
  // lines count only before the first "{SUBCOMP".
  void SubComp() {
    std::string line;
    while (Next(line)) {
      const std::vector<std::string> words = Words(line);
      if (words.empty()) continue;
      if (words[0] == "{I")
        Instance(line);
      else if (words[0] == "{COMP_DEF")
        CompDef(line);
    }
  }

  void CompDef(std::string line) {
    // "{COMP_DEF DIP14.PRT" gives "DIP14". Instance strips ".prt" from its pattern word in the
    // same way; the two must agree or the lookup by name fails.
    std::string name(platform::TrimBlanks(RemoveNoCase(RemoveNoCase(line, ".prt"), "{Comp_Def")));
    qsb::Patterns* patterns = ImportContext().gPatterns;
    // With no pattern the pins are skipped, but the lines are still read and counted so that the
    // block is passed as a whole.
    std::shared_ptr<qsb::Pattern> pattern = patterns ? patterns->PatternDef(name) : nullptr;
    int16_t depth = 0;
    // The opening line goes through the loop too: it raises the depth to 1, or leaves it at 0 when
    // the definition opens and closes on one line, which ends the block at once.
    do {
      const std::vector<std::string> words = Words(line);
      if (!words.empty() && platform::EqualsNoCase(words[0], "{P") && pattern) {
        try {
          const std::string pin = Word(words, 1);
          std::string x, y;
          bool located = false;
          for (const std::string& piece : psSplitBracketLine(line)) {
            if (!platform::ContainsNoCase(piece, "Ploc")) continue;
            const std::vector<std::string> p = Words(piece);
            x = Word(p, 1);
            y = Word(p, 2);
            located = true;
            break;
          }
          if (!located) {
            // No location: the pin is kept (the pins are numbered) at the origin.
            gsDRLogWarning("Pin Without Location", kSection, line);
            x = "0";
            y = "0";
          }
          pattern->PadStackRef("20MilCAll", pin, gfDRBuildPlaceString(x, y, "0", ""));
        } catch (const ShortLine&) {
          LogShort(line);
        }
      }
      // Stands outside the try so that the braces of a short line are counted as well; otherwise
      // the end of the block would be missed.
      psSetBracketLevel(line, depth);
      if (depth == 0) return;
    } while (Next(line));
  }

  void Instance(std::string line) {
    int16_t depth = 0;
    bool listOpen = false;
    std::shared_ptr<qsb::Part> part;
    std::shared_ptr<qsb::Pattern> pattern;
    std::string patternName, refDes, x, y, rotationCode;
    int32_t count = 0;
    const auto& nets = ImportContext().gNets;
    const auto& parts = ImportContext().gParts;

    // Each word is the net of the next pin, and the count runs on over continuation lines. With
    // pins named 1 to 3 on part U1, "{CN A ? B}" puts pin 1 on A, pin 2 on the no-connect net for
    // "U1_2" and pin 3 on B, then closes the list.
    auto connect = [&](std::vector<std::string> list) {
      for (size_t i = 0; i < list.size(); ++i) {
        std::string word = list[i];
        if (word == "}") {
          listOpen = false;
          return;
        }
        ++count;
        std::string pin = platform::FormatInt(count);
        if (pattern)
          pin = count <= pattern->PatternPinCount() ? pattern->PatternPinName(count) : std::string();
        const bool last = i + 1 == list.size();
        if (last && word.size() > 1 && word.back() == '}' && word.find('}') == word.size() - 1) {
          word.pop_back();
          listOpen = false;
        }
        std::string net = word;
        if (word == "?") net = gfDRGetNoConnectNetName(refDes + "_" + pin);
        if (!net.empty() && nets && part)
          if (auto n = gfDRGetOrAddNet(net, *nets)) n->CompPin(refDes, pin, "", "");
      }
    };

    do {
      std::vector<std::string> words = Words(line);
      try {
        if (words.empty()) {
        } else if (words[0] == "{I") {
          patternName = RemoveNoCase(Word(words, 1), ".prt");
          refDes = Word(words, 2);
          if (parts) part = gfDRGetOrAddPart(refDes, *parts);
          // Only a part without a side is put on top; a side it already has stays unless a "{Ps"
          // line says bottom.
          if (part && part->Side() == qsb::qviSides::qvNone) part->SetSide(qsb::qviSides::qvTop);
          // Pins are named from the pattern the instance names, so a file that puts a definition
          // after its instances still names them right; by number when there is no such pattern.
          if (ImportContext().gPatterns) pattern = ImportContext().gPatterns->Item(patternName);
          x.clear();
          y.clear();
          count = 0;
        } else if (words[0] == "{CN") {
          count = 0;
          // Set before the call because connect clears it when the list closes on this same line.
          listOpen = true;
          connect(std::vector<std::string>(words.begin() + 1, words.end()));
        } else if (listOpen) {
          connect(words);
        } else if (words[0] == "}") {
          listOpen = false;
        } else if (words[0] == "{Pl") {
          // Both words are read before either is kept: a line too short leaves the place as it was.
          std::string px = Word(words, 1);
          y = WithoutBrace(Word(words, 2));
          x = std::move(px);
        } else if (words[0] == "{Ps") {
          // "{Ps B}" with the brace on the letter is the bottom side too.
          if (WithoutBrace(Word(words, 1)) == "B" && part) part->SetSide(qsb::qviSides::qvBottom);
        } else if (words[0] == "{Ro") {
          rotationCode = WithoutBrace(Word(words, 1));
        }
      } catch (const ShortLine&) {
        LogShort(line);
      }
      psSetBracketLevel(line, depth);
      if (depth == 0) break;
    } while (Next(line));
    // Also when the file ends inside the instance: the part is on the board already and keeps the
    // pattern and place its lines give.
    if (!part) return;
    // Side, rotation and place are put together only after the block, since their lines may come
    // in any order.
    const float rotation = pfPartRot(rotationCode);
    const std::string rot = platform::FormatInt(static_cast<int64_t>(rotation));
    const std::string place = part->Side() == qsb::qviSides::qvTop
                                  ? gfDRBuildPositionString(x, y, rot)
                                  : gfDRBuildPlaceString(x, y, rot, pfPartMirror(rotationCode));
    // Without a "{Pl" line the empty coordinates place the part at the origin.
    part->SetPlace(place);
    part->PatternRef(patternName, "0,0");
  }

  qsb::Header* header_ = ImportContext().gHeader;
};

}  // namespace
}  // namespace pcad

bool LoadPCADFile(int16_t fileNumber) {
  DRImportContext& c = ImportContext();
  // Closes the file on every way out, including the early return below and an exception.
  struct Closer {
    ~Closer() {
      if (auto& reader = ImportContext().gFileReader) reader->CloseFile();
    }
  } closer;
  if (!c.gFileReader || fileNumber == 0) return false;
  // Must come before the first read: psSetBracketLevel looks at the first and last characters, and
  // a blank there would hide a brace.
  c.gFileReader->SetTrimLines(true);
  pcad::psAddDefaultPadStack();
  if (c.gHeader) c.gHeader->SetUnit(qsb::qviUnits::qvMilliInches);
  return pcad::PdifReader().Run();
}

}  // namespace qdr
