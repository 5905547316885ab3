// Integra pad shapes ("pad_parameter") as primitives and pad stacks ("padstack_list").
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/integra/integra_frame.h"
#include "platform/core/text_compare.h"

namespace qdr::integra {

namespace {

qsb::Primitives* Primitives() { return ImportContext().gPrimitives; }
qsb::PadStacks* PadStacks() { return ImportContext().gPadStacks; }

// The coordinate text is passed on without conversion to a number: "10" and "5" give "(10,5)".
std::string Point(const std::vector<std::string>& words) {
  std::string x, y;
  psGetCoor(words, x, y);
  return "(" + x + "," + y + ")";
}

// The circle is defined after the loop, so diameter and typ may come in either order. Any typ
// other than "1" or "2" defines no primitive.
void ParseStdPad(Cursor& c, const std::string& name) {
  Section s(c);
  std::string diameter, typ;
  while (!s.Done()) {
    if (s.first == "diameter") diameter = pfGetBracketedValue(s.words);
    if (s.first == "typ") typ = pfGetBracketedValue(s.words);
  }
  if ((typ == "1" || typ == "2") && Primitives()) Primitives()->CircleDef(name, diameter);
}

void ParseSmdPad(Cursor& c, const std::string& name) {
  Section s(c);
  std::string start, end;
  while (!s.Done()) {
    if (s.first == "start") start = Point(s.words);
    if (s.first == "end") end = Point(s.words);
  }
  if (Primitives()) Primitives()->RectCornerDef(name, start, end);
}

// The shape is first built as a polygon, because the rectangle test works on the finished polygon.
// The points are kept beside it for the corners: (0,0), (10,0), (10,5), (0,5) becomes a rectangle
// from (0,0) to (10,5).
void ParsePolyPad(Cursor& c, const std::string& name) {
  std::shared_ptr<qsb::GCPolyGon> polygon = Primitives() ? Primitives()->PolyGonDef(name) : nullptr;
  std::vector<std::string> points;
  Section s(c);
  while (!s.Done()) {
    if (s.first != "coor") continue;
    points.push_back(Point(s.words));
    if (!polygon) continue;
    if (points.size() == 1)
      polygon->StartAt(points.back());
    else
      polygon->LineTo(points.back());
  }
  if (!polygon) return;
  polygon->EndLine();
  if (points.size() >= 3 && gfDRPolyGonIsRectangle(*polygon)) {
    // The polygon goes first because the rectangle takes over its name, which pad stacks refer to.
    Primitives()->Remove(name);
    Primitives()->RectCornerDef(name, points[0], points[2]);
  }
}

// A place entry sets the primitive name for the shape entries after it, so it must come before
// them, and the pad name before both. One pad can define several primitives, one for each place.
void ParsePad(Cursor& c) {
  Section s(c);
  std::string padName, primitive;
  while (!s.Done()) {
    if (s.first == "name") {
      padName = pfGetName(s.words);
    } else if (platform::ContainsNoCase(s.first, "place")) {
      // The place word stands between the first and the second "_"; "comp" gives the name alone.
      const size_t a = s.first.find('_');
      std::string place;
      if (a != std::string::npos) {
        const size_t b = s.first.find('_', a + 1);
        // For "place_top_x" the underscores are at 5 and 9, which cuts out "top", and pad "P1"
        // gives "P1_top". Without a second underscore the place runs to the end of the word.
        place = s.first.substr(a + 1, b == std::string::npos ? b : b - a - 1);
      }
      primitive = (a == std::string::npos || place == "comp") ? padName : padName + "_" + place;
    } else if (s.first == "std_pad") {
      ParseStdPad(c, primitive);
    } else if (s.first == "smd_pad") {
      ParseSmdPad(c, primitive);
    } else if (s.first == "poly_pad") {
      ParsePolyPad(c, primitive);
    }
  }
}

// The keys are kind followed by id, the same form pfGetLayer uses. Equal keys mean a pad on a
// single layer.
struct PadRow {
  std::string pad, firstKey, lastKey;
  bool Single() const { return firstKey == lastKey; }
};

struct StackPad {
  std::string name, firstId, firstKind, lastId, lastKind;
};

// The caller reuses one StackPad for the whole pad stack, so an entry missing from this section
// keeps the value of the pad before it.
void ParseStackPad(Cursor& c, StackPad& p) {
  Section s(c);
  while (!s.Done()) {
    if (!s.Inside()) continue;
    if (s.first == "name")
      p.name = pfGetName(s.words);
    else if (s.first == "first_layer")
      psParseLayerTypeID(c, p.firstId, p.firstKind);
    else if (s.first == "last_layer")
      psParseLayerTypeID(c, p.lastId, p.lastKind);
  }
}

void AddSpan(const std::string& name) { AddUniqueStringToStringArray(name, State().layerSets, false); }

// All rows are collected before any pad is added, since the choice of layers depends on whether
// the stack is drilled. Masks come first, then copper, then paste. The hole comes last because it
// needs the span that the masks or the copper settled on.
void ParsePadStack(Cursor& c) {
  qsb::PadStacks* stacks = PadStacks();
  Section s(c);
  std::shared_ptr<qsb::PadStack> stack;
  std::string diameter;
  bool drilled = false;
  std::vector<PadRow> copper, masks;
  PadRow paste;
  bool hasPaste = false;
  StackPad pad;
  while (!s.Done()) {
    if (!s.Inside()) continue;
    if (s.first == "name") {
      std::string name = pfGetName(s.words);
      try {
        // A name already found gets "_Alt"; pfGetPadStackKey relies on this same suffix.
        if (stacks && stacks->Item(name)) name += "_Alt";
        if (stacks) stack = stacks->PadStack(name);
      } catch (...) {
        // With no stack the section is still read to its end; addPad then does nothing.
        stack = nullptr;
      }
    } else if (s.first == "typ") {
      if (pfGetBracketedValue(s.words) == "via") drilled = true;
    } else if (s.first == "diameter") {
      diameter = pfGetBracketedValue(s.words);
      if (Primitives()) Primitives()->CircleDef("HD" + diameter, diameter);
      // Either a diameter or the typ "via" makes the stack drilled.
      drilled = true;
    } else if (s.first == "pad") {
      ParseStackPad(c, pad);
      const PadRow row{pad.name, pad.firstKind + pad.firstId, pad.lastKind + pad.lastId};
      if (pad.firstKind == "track" || pad.firstKind == "supply") {
        copper.push_back(row);
      } else if (pad.firstKind == "soldermask") {
        masks.push_back(row);
      } else if (pad.firstKind == "solderpast") {
        paste = row;
        hasPaste = true;
      }
    }
  }
  // A pad the library refuses is dropped by itself, and the remaining pads are still added.
  auto addPad = [&](const std::string& layers, const std::string& primitive) {
    if (!stack) return;
    try {
      stack->Pad(layers, primitive, "", "", "", "", "(0,0)");
    } catch (...) {
    }
  };
  std::string span;
  std::string firstMask;
  for (const PadRow& r : masks) {
    if (r.Single()) {
      if (firstMask.empty()) {
        firstMask = r.firstKey;
      } else if (r.firstKey != firstMask && drilled) {
        span = "ALL";
        AddSpan(span);
        addPad("ALL", r.pad);
      }
      addPad(r.firstKey, r.pad);
    } else {
      addPad(r.firstKey, r.pad);
      addPad(r.lastKey, r.pad);
    }
  }
  if (!drilled) {
    for (const PadRow& r : copper) {
      if (r.Single()) {
        addPad(r.firstKey, r.pad);
      } else {
        span = r.firstKey + "|" + r.lastKey;
        AddSpan(span);
        addPad(span, r.pad);
      }
    }
  } else if (span.empty()) {
    // In a drilled stack the first single row only marks where the span starts. Rows on "track1"
    // and "track4" give "track1|track4" with the pad of the second row. A row that is itself a
    // range counts only while no single row came before it.
    std::string firstCopper;
    for (const PadRow& r : copper) {
      if (r.Single()) {
        if (firstCopper.empty()) {
          firstCopper = r.firstKey;
        } else {
          span = firstCopper + "|" + r.firstKey;
          AddSpan(span);
          addPad(span, r.pad);
        }
      } else if (firstCopper.empty()) {
        span = r.firstKey + "|" + r.lastKey;
        AddSpan(span);
        addPad(span, r.pad);
      }
    }
  }
  if (hasPaste) {
    if (paste.Single()) {
      addPad(paste.firstKey, paste.pad);
    } else {
      // A paste range puts pads on its two end layers only, unlike copper, where a range becomes a
      // span.
      addPad(paste.firstKey, paste.pad);
      addPad(paste.lastKey, paste.pad);
    }
  }
  if (drilled && stacks) {
    // The span is part of the hole name, so equal diameters through different layers stay
    // separate: "HDALL0.8" and "HDtrack1|track40.8" both use the circle "HD0.8".
    const std::string hole = "HD" + span + diameter;
    try {
      stacks->HoleDef(hole, "ELECTRICAL", "HD" + diameter, "", "", span, "");
      if (stack) stack->HoleRef(hole, "(0,0)");
    } catch (...) {
    }
  }
}

}  // namespace

void psParsePadParameters(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.first == "pad") ParsePad(c);
}

void psParsePadStackList(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.Inside() && s.first == "padstack") ParsePadStack(c);
}

// An empty result means no such stack. When the stack found has a key that differs from the name
// asked for, the name was already taken when its own stack was read, so that one was stored with
// "_Alt".
std::string pfGetPadStackKey(const std::string& name) {
  qsb::PadStacks* stacks = PadStacks();
  if (!stacks || name.empty()) return {};
  auto found = stacks->Item(name);
  if (!found) return {};
  if (found->Key() == name) return name;
  return name + "_Alt";
}

}  // namespace qdr::integra
