// A layer's features: pads, lines and arcs as primitive references of the layer, pad surfaces as
// polygon pads, other surfaces as thin outlines; each with the net its feature number has.
#include <string>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/import_context.h"
#include "cadreader/odb/odb_files.h"
#include "cadreader/odb/odb_reader.h"
#include "cadreader/odb/odb_state.h"
#include "cadreader/odb/odb_words.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::odb {

namespace {

// A feature without an entry gets 0, so a missing net does not stop a pad, line or arc from being
// placed.
int32_t NetOf(const ODBMatrixRow& row, int32_t feature) {
  auto it = row.FeatureNets.find(feature);
  return it == row.FeatureNets.end() ? 0 : it->second;
}

// A symbol of the file's table; a number the table lacks is a malformed record.
std::string Symbol(const NameTable& table, const std::string& field) {
  const int32_t number = IndexField(field);
  auto it = table.find(number);
  // Lands in the catch of the loader's loop, which logs the line and goes on. The record branches
  // take the feature number before they ask for the symbol, so the numbering stays in step.
  if (it == table.end()) throw RecordError("Symbol Not Defined");
  return it->second;
}

// Fields first .. first + count - 1 as inch numbers; false when one would not keep its text's value.
bool InchNumbers(const std::vector<std::string>& f, size_t first, size_t count, double* out) {
  // Stops at the first field that fails, with the earlier ones already written to out. The callers
  // use out only after true and otherwise take the text form for the whole record.
  for (size_t i = 0; i < count; ++i)
    if (!InchNumber(f[first + i], out[i])) return false;
  return true;
}

// "(X,Y)" of two inch numbers, the very text InchPosition gave for them.
std::string NumberPosition(double x, double y) { return "(" + NumberText(x) + "," + NumberText(y) + ")"; }

float Sng(double value) { return SingleField(value); }
// A dimension as the model reads it from the number's text.
float Dim(double value) { return qsb::gfScaleGCDim(SingleField(value)); }

// What the contour records OB, OS, OC and OE do inside the current surface: Pad builds a polygon,
// Outline draws each segment with r1, and None (before the first S and after SE) draws nothing.
enum class SurfaceMode { None, Pad, Outline };

}  // namespace

// Runs over the file once, so the @ and $ tables must stand before the features that use them.
// Feature records count up k, and the contour records that follow an S share that surface's
// number.
void LoadODB_layer_features_File(OdbFile& file, qsb::Layer& layer, const ODBMatrixRow& row) {
  // Outline surfaces draw with r1 whether or not the file's own symbol table has it.
  psAddStandardPrimitive("r1", "");
  qsb::Primitives* primitives = ImportContext().gPrimitives;
  NameTable symbols, attributes;
  int32_t k = 0, surface = 0;
  // Set by a #Units line and used up by the next U record; a U without that line before it changes
  // nothing.
  bool unitsArmed = false;
  SurfaceMode mode = SurfaceMode::None;
  // The last outline point: as numbers when they read exactly (previousPlain), else as text.
  std::string previous;
  bool previousPlain = false;
  double previousX = 0, previousY = 0;
  auto PreviousText = [&] { return previousPlain ? NumberPosition(previousX, previousY) : previous; };
  std::shared_ptr<qsb::GCPolyGon> polygon;
  std::string line, word;
  std::vector<std::string> f;
  // The try covers one record, while Next runs outside it: a line the reader refuses leaves the
  // loop and ends the file in ReadODBFile.
  while (file.Next(line)) try {
    if (line.empty()) continue;
    if (pfGetSpaceDelimitedParams(line, f, false) == 0) continue;
    if (platform::ContainsNoCase(line, "Feature attribute names") ||
        platform::ContainsNoCase(line, "Feature symbol names") ||
        platform::ContainsNoCase(line, "Layer features"))
      continue;
    if (platform::ContainsNoCase(line, "#Units")) {
      unitsArmed = true;
      continue;
    }
    const std::string& first = f[0];
    if (first[0] == '@') {
      if (f.size() >= 2) attributes[TableNumber(first, '@')] = f[1];
      continue;
    }
    if (first[0] == '$') {
      if (f.size() >= 2) {
        symbols[TableNumber(first, '$')] = f[1];
        // Registered at once, so a later pad, line or arc can name the symbol; a missing third
        // field goes in as empty text.
        psAddStandardPrimitive(f[1], f.size() >= 3 ? f[2] : std::string());
      }
      continue;
    }
    if (platform::StartsWithNoCase(first, "UNITS=")) {  // the file's own unit record
      UnitsRecord(f, word);
      psSetUnits(word);
      continue;
    }
    const std::string key = platform::AsciiUpper(first);
    if (key == "U") {
      if (unitsArmed) psSetUnits(Field(f, 1));
      unitsArmed = false;
    } else if (key == "P") {
      // The record keeps its feature number even when it is skipped as malformed below.
      const int32_t feature = k++;
      if (f.size() >= 7) {
        std::string rotation = "0", mirror;
        const std::string code = BeforeSemicolon(f[6]);
        // Codes 8 and 9 carry their angle in the next field, and 9 also mirrors with MirrorY;
        // other codes are turned into rotation and mirror by psGetPadRotMirror. So 9 followed by
        // 30 gets the rotation pfGetCCWRot makes of 30, and 9 with no further field keeps rotation
        // 0.
        if (code != "8" && code != "9") psGetPadRotMirror(code, rotation, mirror);
        if (code == "9") mirror = "MirrorY";
        if ((code == "8" || code == "9") && f.size() >= 8)
          rotation = pfGetCCWRot(SingleField(NumberField(BeforeSemicolon(f[7]))));
        const std::string place = pfDRBuildPlaceString(InchText(f[1]), InchText(f[2]), rotation, mirror);
        const std::string symbol = Symbol(symbols, f[3]);
        if (pfFindAttribute(line, ".test_point", attributes))
          layer.PadPrimitiveRef_Access(symbol, place, NetOf(row, feature), qsb::qviAccessType::qvATPreferred);
        else
          layer.PadPrimitiveRef(symbol, place, NetOf(row, feature));
      }
    } else if (key == "L") {
      const int32_t feature = k++;
      if (f.size() >= 8) {
        double p[4];
        // One number that does not read exactly sends both points as text, so a line never mixes
        // the two forms.
        if (InchNumbers(f, 1, 4, p))
          layer.LinePrimitiveRef(Symbol(symbols, f[5]), Sng(p[0]), Sng(p[1]), Sng(p[2]), Sng(p[3]),
                                 NetOf(row, feature));
        else
          layer.LinePrimitiveRef(Symbol(symbols, f[5]), InchPosition(f[1], f[2]), InchPosition(f[3], f[4]),
                                 NetOf(row, feature));
      }
    } else if (key == "A") {
      const int32_t feature = k++;
      if (f.size() >= 11) {
        double p[6];
        if (InchNumbers(f, 1, 6, p))
          layer.ArcPrimitiveRef(Symbol(symbols, f[7]), Sng(p[0]), Sng(p[1]), Sng(p[2]), Sng(p[3]), Sng(p[4]),
                                Sng(p[5]), ArcDirection(BeforeSemicolon(f[10])), NetOf(row, feature));
        else
          layer.ArcPrimitiveRef(Symbol(symbols, f[7]), InchPosition(f[1], f[2]), InchPosition(f[3], f[4]),
                                InchPosition(f[5], f[6]), ArcDirection(BeforeSemicolon(f[10])),
                                NetOf(row, feature));
      }
    } else if (key == "T" || key == "B") {
      // Nothing is drawn for these, but they take a feature number. In the sequence P, T, L the
      // line is number 2; without this count it would look up the net of number 1.
      ++k;
    } else if (key == "S") {
      surface = k++;
      mode = pfFindAttribute(line, ".smd", attributes) || pfFindAttribute(line, ".tear_drop", attributes)
                 ? SurfaceMode::Pad
                 : SurfaceMode::Outline;
      polygon.reset();
    } else if (key == "OB") {
      previousPlain = InchNumber(Field(f, 1), previousX) && InchNumber(Field(f, 2), previousY);
      previous = previousPlain ? std::string() : InchPosition(Field(f, 1), Field(f, 2));
      if (mode == SurfaceMode::Pad) {
        polygon.reset();
        if (platform::EqualsNoCase(Field(f, 3), "I") && primitives) {
          // The count survives ResetODBState, so the next import goes on with new names instead of
          // giving out Surface1 again.
          ++ODB().SurfaceCount;
          polygon = primitives->PolyGonDef("Surface" + platform::FormatInt(ODB().SurfaceCount));
          if (polygon) {
            if (previousPlain)
              polygon->StartAt(Dim(previousX), Dim(previousY));
            else
              polygon->StartAt(previous);
          }
        }
      }
    } else if (key == "OS") {
      double x = 0, y = 0;
      const bool plain = InchNumber(Field(f, 1), x) && InchNumber(Field(f, 2), y);
      const std::string end = plain ? std::string() : InchPosition(Field(f, 1), Field(f, 2));
      if (mode == SurfaceMode::Outline) {
        // The number form needs both ends exact; otherwise an exact end is turned into text by
        // NumberPosition to match the other.
        if (previousPlain && plain)
          layer.LinePrimitiveRef("r1", Sng(previousX), Sng(previousY), Sng(x), Sng(y), NetOf(row, surface));
        else
          layer.LinePrimitiveRef("r1", PreviousText(), plain ? NumberPosition(x, y) : end,
                                 NetOf(row, surface));
      } else if (mode == SurfaceMode::Pad && polygon) {
        if (plain)
          polygon->LineTo(Dim(x), Dim(y));
        else
          polygon->LineTo(end);
      }
      // The end becomes the start of the next segment even when nothing was drawn, as in a contour
      // that is no pad.
      previousPlain = plain;
      previousX = x;
      previousY = y;
      previous = end;
    } else if (key == "OC") {
      double p[4] = {};
      // End and centre are judged together: an inexact centre sends an exact end as text too.
      const bool plain = InchNumber(Field(f, 1), p[0]) && InchNumber(Field(f, 2), p[1]) &&
                         InchNumber(Field(f, 3), p[2]) && InchNumber(Field(f, 4), p[3]);
      const std::string end = plain ? std::string() : InchPosition(Field(f, 1), Field(f, 2));
      const std::string centre = plain ? std::string() : InchPosition(Field(f, 3), Field(f, 4));
      const std::string direction = ArcDirection(Field(f, 5));
      if (mode == SurfaceMode::Outline) {
        if (previousPlain && plain)
          layer.ArcPrimitiveRef("r1", Sng(previousX), Sng(previousY), Sng(p[0]), Sng(p[1]), Sng(p[2]),
                                Sng(p[3]), direction, NetOf(row, surface));
        else
          layer.ArcPrimitiveRef("r1", PreviousText(), plain ? NumberPosition(p[0], p[1]) : end,
                                plain ? NumberPosition(p[2], p[3]) : centre, direction, NetOf(row, surface));
      } else if (mode == SurfaceMode::Pad && polygon) {
        if (plain)
          polygon->CircArcTo(Dim(p[0]), Dim(p[1]), Dim(p[2]), Dim(p[3]), direction);
        else
          polygon->CircArcTo(end, centre, direction);
      }
      previousPlain = plain;
      previousX = p[0];
      previousY = p[1];
      previous = end;
    } else if (key == "SE") {
      mode = SurfaceMode::None;
      polygon.reset();
    } else if (key == "OE") {
      if (mode == SurfaceMode::Pad && polygon) {
        if (!polygon->Closed()) polygon->EndLine();
        const float cx = polygon->Metric(qsb::qviMetric::qvMECenter, qsb::qviAxes::qvXAxis);
        const float cy = polygon->Metric(qsb::qviMetric::qvMECenter, qsb::qviAxes::qvYAxis);
        // The polygon is moved so that its centre lies at the origin, and the pad is placed where
        // the centre was: a centre at (2, 1) gives a move by (-2, -1) and a pad at (2, 1). Without
        // the move the offset would count twice.
        polygon->Move(-cx, -cy);
        layer.PadPrimitiveRef(polygon->Key(), pfBuildPositionString(NumberText(cx), NumberText(cy), "0"),
                              NetOf(row, surface));
        polygon.reset();
      }
    }
  } catch (...) {
    file.SkipRecord();
  }
}

}  // namespace qdr::odb
