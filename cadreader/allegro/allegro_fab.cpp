// The single-file extract: the driver that hands each table to its section reader, and the pin
// locations, pins and vias sections.
#include <memory>
#include <string>

#include "boardlib/enums/layers.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/allegro/allegro_frame.h"
#include "cadreader/allegro/allegro_reader.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr::allegro {

using platform::EqualsNoCase;

namespace {

// The enumerators are indexes into kPinLocNames, so a new column goes at the same place in both
// lists, before the closing count that sizes the ColumnTable.
enum PinLocColumn {
  kLocRefDes,
  kLocPinNumber,
  kLocPinX,
  kLocPinY,
  kLocPadStack,
  kLocPinRotation,
  kLocSymMirror,
  kLocTestPoint,
  kPinLocColumns
};
const char* const kPinLocNames[] = {"REFDES",         "PIN_NUMBER",   "PIN_X",      "PIN_Y",
                                    "PAD_STACK_NAME", "PIN_ROTATION", "SYM_MIRROR", "TEST_POINT"};

enum PinColumn { kPinNetName, kPinRefDes, kPinPinNumber, kPinColumns };
const char* const kPinNames[] = {"NET_NAME", "REFDES", "PIN_NUMBER"};

enum ViaColumn { kViaNetName, kViaX, kViaY, kViaPadStack, kViaTestPoint, kViaColumns };
const char* const kViaNames[] = {"NET_NAME", "VIA_X", "VIA_Y", "PAD_STACK_NAME", "TEST_POINT"};

// The net that the lines of a section currently refer to. The name is kept even when the lookup
// gives a null net, so a run of lines with the same name asks BoardNames only once; callers test
// the pointer before use.
struct SectionNet {
  std::string name;
  std::shared_ptr<qsb::Net> net;
};

// Selects the net of a line; an empty name selects "$NONE$", whose ID becomes the import's
// no-net ID.
void SelectFabNet(SectionNet& current, std::string_view name, BoardNames& names, bool emptyIsNone) {
  // With emptyIsNone false an empty name leaves the current net selected. With it true, the names
  // "GND", "", "" select GND, then "$NONE$", and the third line returns early because "$NONE$" is
  // already current.
  if (name.empty()) {
    if (!emptyIsNone || EqualsNoCase(current.name, "$NONE$")) return;
    current.name = "$NONE$";
    current.net = names.Net(current.name);
    if (current.net) ImportContext().glvCADNoConnectNetID = current.net->ID();
    return;
  }
  if (EqualsNoCase(name, current.name)) return;
  current.name = std::string(name);
  current.net = names.Net(current.name);
}

}  // namespace

// Each line ends as a pad stack placed on its part or, without a usable designator or pin number,
// as a board hole. Part, rotation and mirror live outside the line handler and carry over from
// line to line.
void psLoadAllegroPinLocs(LineCursor& cursor, std::string_view header) {
  auto board = CurrentBoard();
  if (board) psEnsureTestPointSet(*board);
  ColumnTable columns(kPinLocNames, kPinLocColumns);
  BoardNames names;
  std::string current, rotation, mirror;
  std::shared_ptr<qsb::Part> part;
  // Uses the board pointer unchecked, so it may be called only after the line handler's null test.
  // Holes are placed with rotation "0", whatever rotation the line carries.
  auto hole = [&](const Fields& f) {
    const std::string_view padStack = columns.Field(f, kLocPadStack);
    // A line without a pad stack name holds no hole.
    if (padStack.empty()) return;
    board->HoleRef("", padStack,
                   gfDRBuildPositionString(columns.Field(f, kLocPinX), columns.Field(f, kLocPinY), "0"));
  };
  ReadSection(cursor, header, columns, [&](const Fields& f) {
    if (!board) return;
    const std::string_view refDes = columns.Field(f, kLocRefDes);
    if (refDes.empty() || IsSpecialDesignator(refDes, true)) {
      hole(f);
      return;
    }
    // Consecutive lines of one designator share a single lookup. While the lookup gives no part,
    // it is repeated on each line.
    if (!EqualsNoCase(refDes, current) || !part) {
      current = std::string(refDes);
      part = names.Part(current);
    }
    const std::string_view testPoint = columns.Field(f, kLocTestPoint);
    // An empty field, like any text other than the two sides, counts as merely accessible.
    const auto access = EqualsNoCase(testPoint, "TOP") || EqualsNoCase(testPoint, "BOTTOM")
                            ? qsb::qviAccessType::qvATPreferred
                            : qsb::qviAccessType::qvATAccessible;
    // An empty rotation field overwrites the previous value, whereas an empty mirror field keeps
    // it: mirror fields "YES", "", "NO" give "MIRROR", "MIRROR", "".
    if (columns.Named(kLocPinRotation)) rotation = std::string(columns.Field(f, kLocPinRotation));
    if (columns.Named(kLocSymMirror)) {
      const std::string_view m = columns.Field(f, kLocSymMirror);
      if (!m.empty()) mirror = EqualsNoCase(m, "YES") ? "MIRROR" : "";
    }
    const std::string pin(columns.Field(f, kLocPinNumber));
    if (pin.empty()) {
      hole(f);
      return;
    }
    if (part)
      part->PadStackRefAccess(
          std::string(columns.Field(f, kLocPadStack)), pin,
          gfDRBuildPlaceString(columns.Field(f, kLocPinX), columns.Field(f, kLocPinY), rotation, mirror), 0,
          access);
  });
}

// Ties component pins to their nets. This table has no coordinate columns, so every pin is passed
// with "(0,0)".
void psLoadAllegroPins(LineCursor& cursor, std::string_view header) {
  auto board = CurrentBoard();
  ColumnTable columns(kPinNames, kPinColumns);
  BoardNames names;
  SectionNet net;
  std::string current;
  ReadSection(cursor, header, columns, [&](const Fields& f) {
    if (!board) return;
    // Runs before the designator test, so a line that yields no pin still switches the net and can
    // still set the no-net ID.
    SelectFabNet(net, columns.Field(f, kPinNetName), names, true);
    const std::string_view refDes = columns.Field(f, kPinRefDes);
    if (refDes.empty() || IsSpecialDesignator(refDes, false)) return;
    if (!EqualsNoCase(refDes, current)) {
      current = std::string(refDes);
      names.Part(current);
    }
    const std::string pin(columns.Field(f, kPinPinNumber));
    if (!pin.empty() && net.net) net.net->CompPin(std::string(refDes), pin, "(0,0)", "ACCESSIBLE");
  });
}

// Vias without a net name are skipped before the net is selected, so the "$NONE$" branch of
// SelectFabNet is not reached from here.
void psLoadAllegroVias(LineCursor& cursor, std::string_view header) {
  auto board = CurrentBoard();
  ColumnTable columns(kViaNames, kViaColumns);
  BoardNames names;
  SectionNet net;
  ReadSection(cursor, header, columns, [&](const Fields& f) {
    if (!board) return;
    const std::string_view name = columns.Field(f, kViaNetName);
    if (name.empty()) return;
    SelectFabNet(net, name, names, false);
    if (net.net)
      net.net->Via("", std::string(columns.Field(f, kViaPadStack)), "(0,0)",
                   pfTestPointAccess(columns.Field(f, kViaTestPoint)),
                   gfDRBuildPositionString(columns.Field(f, kViaX), columns.Field(f, kViaY), ""));
  });
}

namespace {

using SectionReader = void (*)(LineCursor&, std::string_view);

// Pairs a header text with the reader for the table below it. The text is matched anywhere in the
// line, ignoring case, so "A!NET_NAME!REFDES!PIN_NUMBER!" goes to psLoadAllegroPins.
struct SectionRow {
  const char* header;
  SectionReader reader;
};

// In the order they are tried: the first text a header line holds decides.
const SectionRow kSections[] = {
    {"A!REFDES!COMP_CLASS!", psLoadAllegroParts},
    {"A!NET_NAME!REFDES!", psLoadAllegroPins},
    {"A!PAD_NAME!REC_NUMBER!", psLoadAllegroPads},
    {"A!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!", psLoadAllegroPartShapes},
    {"A!SYM_NAME!", psLoadAllegroPinLocs},
    {"A!VIA_X!VIA_Y!", psLoadAllegroVias},
    {"A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!", psLoadAllegroNetTraces},
    {"A!SUBCLASS!PAD_SHAPE_NAME!", psLoadAllegroPadShapes},
};

struct FixedLayer {
  const char* name;
  const char* surface;
  const char* type;
};
// These layers are requested before the first section is read, so the section readers can count on
// that step having run.
const FixedLayer kFixedLayers[] = {
    {"TOP", "TOP", "CONDUCTOR"},         {"BOTTOM", "BOTTOM", "CONDUCTOR"},
    {"SILKSCREEN_TOP", "TOP", "LEGEND"}, {"SILKSCREEN_BOTTOM", "BOTTOM", "LEGEND"},
    {"~TSM", "TOP", "SOLDERMASK"},       {"~BSM", "BOTTOM", "SOLDERMASK"},
    {"~TPM", "TOP", "PASTEMASK"},        {"~BPM", "BOTTOM", "PASTEMASK"},
};

}  // namespace

}  // namespace qdr::allegro

namespace qdr {

// The file number is ignored; lines come from the shared reader of the import context. The result
// is true even if no line matched a section header.
bool LoadFabmasterFile(int16_t /*fileNumber*/) {
  using namespace allegro;
  auto reader = ImportContext().gFileReader;
  if (!reader) return false;
  try {
    auto board = CurrentBoard();
    if (board)
      for (const FixedLayer& layer : kFixedLayers)
        psFindOrAddLayer(*board->Layers(), layer.name, layer.surface, layer.type);
    LineCursor cursor(*reader);
    std::string_view line;
    while (cursor.Next(line)) {
      for (const SectionRow& section : kSections) {
        if (platform::ContainsNoCase(line, section.header)) {
          // The reader leaves the cursor before the line that ended its section.
          const std::string header(line);
          // The header is passed as its own string because line is only a view and the section
          // reader advances the same cursor. After the break, the next pass tests the line that
          // ended the section, which may itself be a header.
          section.reader(cursor, header);
          break;
        }
      }
    }
    // Runs after the last section, once the readers have finished with the board's layers.
    if (board) gsDRAddLayerSwaps(*board->Layers());
  } catch (const platform::Cancelled&) {
    // This handler comes first so that a cancel reaches the caller as an exception instead of
    // becoming a plain false below.
    reader->CloseFile();
    throw;
  } catch (const std::exception&) {
    // Other standard exceptions end the import with false; whatever earlier sections added to the
    // board is not removed here.
    reader->CloseFile();
    return false;
  }
  reader->CloseFile();
  return true;
}

}  // namespace qdr
