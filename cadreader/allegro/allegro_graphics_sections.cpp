// The symbol file (file 4 of the set) and the single file's parts, part shapes and net traces
// sections: each routes its lines to the shared part switch, body outline, etch and board
// graphics handlers.
#include <string>

#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "cadreader/allegro/allegro_frame.h"
#include "cadreader/allegro/allegro_graphics.h"
#include "cadreader/allegro/allegro_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "platform/core/text_compare.h"

namespace qdr::allegro {

using platform::EqualsNoCase;

namespace {

// Columns of the graphics tables; GRAPHIC_DATA_n is at kGd0 + n.
enum GraphicsColumn {
  kRefDes,
  kSymType,
  kSymMirror,
  kSymRotate,
  kDeviceType,
  kPartNumber,
  kValue,
  kTolerance,
  kPackage,
  kNetName,
  kClass,
  kSubclass,
  kRecordTag,
  kGraphicName,
  kGd0,
  kGraphicsColumns = kGd0 + 11,
  kSymName = kGraphicsColumns,
  kCompClass,
  kAllColumns
};
const char* const kGraphicsNames[] = {"REFDES",
                                      "SYM_TYPE",
                                      "SYM_MIRROR",
                                      "SYM_ROTATE",
                                      "COMP_DEVICE_TYPE",
                                      "COMP_PART_NUMBER",
                                      "COMP_VALUE",
                                      "COMP_TOL",
                                      "COMP_PACKAGE",
                                      "NET_NAME",
                                      "CLASS",
                                      "SUBCLASS",
                                      "RECORD_TAG",
                                      "GRAPHIC_DATA_NAME",
                                      "",
                                      "GRAPHIC_DATA_1",
                                      "GRAPHIC_DATA_2",
                                      "GRAPHIC_DATA_3",
                                      "GRAPHIC_DATA_4",
                                      "GRAPHIC_DATA_5",
                                      "GRAPHIC_DATA_6",
                                      "GRAPHIC_DATA_7",
                                      "GRAPHIC_DATA_8",
                                      "GRAPHIC_DATA_9",
                                      "GRAPHIC_DATA_10",
                                      "SYM_NAME",
                                      "COMP_CLASS"};
static_assert(sizeof(kGraphicsNames) / sizeof(kGraphicsNames[0]) == kAllColumns);

// The line's graphics fields. A missing net name, class, subclass, kind or record tag reads empty,
// which gives every handler nothing to do; a missing GRAPHIC_DATA field is marked absent.
GraphicLine Graphic(const ColumnTable& c, const Fields& f) {
  auto given = [&](int32_t name) { return c.Reaches(f, name) ? c.Field(f, name) : std::string_view(); };
  GraphicLine l;
  l.netName = given(kNetName);
  l.klass = given(kClass);
  l.subclass = given(kSubclass);
  l.kind = given(kGraphicName);
  l.recordTag = given(kRecordTag);
  for (int32_t i = 1; i <= 10; ++i) {
    if (c.Reaches(f, kGd0 + i))
      l.gd[i] = c.Field(f, kGd0 + i);
    else
      l.absent |= 1u << i;
  }
  l.role = l.gd[10];
  return l;
}

// The part switch's fields in the columns given for them; one beyond the end of the line is
// marked absent.
PartLine PartFields(const ColumnTable& c, const Fields& f, std::string_view refDes,
                    const int32_t (&columns)[PartLine::kNames]) {
  PartLine l;
  l.refDes = refDes;
  for (int32_t n = 0; n < PartLine::kNames; ++n) {
    if (c.Reaches(f, columns[n]))
      l.field[n] = c.Field(f, columns[n]);
    else
      l.absent |= 1u << n;
  }
  return l;
}
const int32_t kSymbolPartColumns[PartLine::kNames] = {kPackage,   kSymMirror, kSymRotate, kDeviceType,
                                                      kPartNumber, kValue,     kTolerance};
const int32_t kSectionPartColumns[PartLine::kNames] = {kSymName,   kSymMirror, kSymRotate, kCompClass,
                                                       kPartNumber, kValue,     kTolerance};

// The empty name of column kGd0 never matches a header field.
ColumnTable GraphicsColumns() { return ColumnTable(kGraphicsNames, kAllColumns); }

// True when a header line ended the section just read (the cursor still hands it out next);
// false when the file ended it.
bool EndedAtHeader(LineCursor& cursor) {
  std::string_view line;
  if (!cursor.Next(line)) return false;
  cursor.Back();
  return true;
}

}  // namespace

void psLoadAllegroParts(LineCursor& cursor, std::string_view header) {
  GraphicsState state;
  ColumnTable c = GraphicsColumns();
  ReadSection(cursor, header, c, [&](const Fields& f) {
    const std::string_view refDes = c.Field(f, kRefDes);
    // Of consecutive lines of one part only the first counts.
    if (refDes.empty() || EqualsNoCase(refDes, state.currentRef) || IsSpecialDesignator(refDes, false))
      return;
    psSwitchSectionPart(state, PartFields(c, f, refDes, kSectionPartColumns));
  });
}

void psLoadAllegroPartShapes(LineCursor& cursor, std::string_view header) {
  GraphicsState state;
  ColumnTable c = GraphicsColumns();
  ReadSection(cursor, header, c, [&](const Fields& f) {
    const std::string_view refDes = c.Field(f, kRefDes);
    if (refDes.empty()) return;
    if (!EqualsNoCase(refDes, state.currentRef) && !EqualsNoCase(refDes, "REF*")) {
      psFinishPart(state);
      state.currentRef = std::string(refDes);
      state.part = EqualsNoCase(refDes, "O*") ? nullptr : state.names.Part(state.currentRef);
    }
    psAddBodyOutlineElement(state, Graphic(c, f), false);
  });
  // The header line that ends the section finishes its last part; the end of the file does not.
  if (EndedAtHeader(cursor)) psFinishPart(state);
}

void psLoadAllegroNetTraces(LineCursor& cursor, std::string_view header) {
  GraphicsState state;
  ColumnTable c = GraphicsColumns();
  ReadSection(cursor, header, c, [&](const Fields& f) {
    // The net step reads the net name and the class: a line that ends before either is passed
    // over whole, not drawn on the no-net.
    static_cast<void>(c.Field(f, kNetName));
    static_cast<void>(c.Field(f, kClass));
    const GraphicLine l = Graphic(c, f);
    if (!l.netName.empty() || EqualsNoCase(l.klass, "ETCH"))
      psSectionNetEtch(state, l);
    else if (EqualsNoCase(l.klass, "BOARD GEOMETRY"))
      psBoardGraphics(state, l);
  });
}

}  // namespace qdr::allegro

namespace qdr {

bool LoadAllegroShapesFile(int16_t /*fileNumber*/, const std::string& filePath) {
  using namespace allegro;
  auto reader = ImportContext().gFileReader;
  if (!reader) return false;
  GraphicsState state;
  ColumnTable c = GraphicsColumns();
  auto row = [&](const Fields& f) {
    const std::string_view refDes = c.Field(f, kRefDes);
    if (!refDes.empty()) {
      if (!EqualsNoCase(refDes, state.currentRef) && !IsSpecialDesignator(refDes, false))
        psSwitchSymbolPart(state, PartFields(c, f, refDes, kSymbolPartColumns));
      if (EqualsNoCase(c.Field(f, kClass), "PACKAGE GEOMETRY"))
        psAddBodyOutlineElement(state, Graphic(c, f), true);
      else if (EqualsNoCase(c.Field(f, kSymType), "PACKAGE"))
        psSymbolPartEtch(state, Graphic(c, f));
      return;
    }
    if (!c.Field(f, kNetName).empty() || EqualsNoCase(c.Field(f, kClass), "ETCH"))
      psSymbolNetEtch(state, Graphic(c, f));
    else if (EqualsNoCase(c.Field(f, kClass), "BOARD GEOMETRY"))
      psBoardGraphics(state, Graphic(c, f));
  };
  // Nothing is finished at the end of the file: the last part keeps its outline as built.
  const bool found = ReadTableFile(*reader, c, {kGraphicName}, row);
  if (!found) psWarnNoTable("Symbol", filePath);
  return found;
}

}  // namespace qdr
