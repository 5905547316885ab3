#pragma once
// GenCAM keywords and names: the enumeration parsers, the name-splitting helpers and the header
// list lookup. The parsers never fail: a word outside their table gives the stated default.
//
// Compare kinds: "exact" is case-sensitive on the unchanged text; "upper" compares exactly after
// upper-casing; "contains" tests, in table order, whether the text holds the keyword anywhere,
// without regard to case. The first match wins.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/drills.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/gencam/gencam_tables.h"

namespace qsb {

// Units (upper): "INCH" 0, "MM" 3, "CM" 1, "UM" 4, "MM100" 3, "THOU" 2, "THOU10" 5, "USERCM" 6,
// "USERMM" 7, "USERUM" 8, "USERINCH" 9, "USER" 9, "USERTHOU" 10, "USERM" 6; else inches.
qviUnits gfGetGCUnits(std::string_view keyword);
// 0 "Inches" .. 5 "10Thousanths"; empty for the user units and other codes.
std::string gfGetUnitsName(qviUnits unit);
// "RADIANS" (exact) is true; everything else, "DEGREES" included, false.
bool gfIsGCAngleRadians(std::string_view text);
// Mirror code (upper): "MIRROR" 1, "MIRRORX" 2, "MIRRORY" 1; else 0.
int32_t gfGetGCMirror(std::string_view text);
// Side (upper, then contains): "TOP" 1, "BOTTOM" 2, "ALL" 6, "INTERNAL" 5, "BOTH" 3,
// "NOTAPPLICABLE" 0; then "MID" or "INNER" 5, "TOP" 1, "BOTTOM" 2; else 0.
qviSides gfGetGCSide(std::string_view text);
// Access (contains): "ACCESSIBLE" 0, "NOACCESS" 1, "NOPROBE" 2, "PREFERRED" 3, "MANDATORY" 4,
// "CRITICAL" 6; else (and for an empty text) 0.
qviAccessType gfGetGCAccess(std::string_view text);
// 0 "Accessible" .. 7 "Extra"; empty for other codes.
std::string gfGetAccessName(qviAccessType access);
// Hole type (exact): "ELECTRICAL" 2, "MECHANICAL" 1, "TOOLING" 3; else electrical.
qviGCHoleType gfGetGCHoleType(std::string_view text);
// Pin exit (exact): "EDGE" 1, "BOTTOM" 2, "TOP" 3; else 0.
qviPinExit gfGetGCPinExit(std::string_view text);
// Tip type (upper): "CASTLE" 6, "CHISEL" 2, "CROWN" 3, "OTHER" 8, "RADIUS" 7, "SPEAR" 1,
// "TULIP4" 4, "TULIP3" 5; else 0.
qviTipType gfGetGCTipType(std::string_view text);
// Net class (contains, keyword table order): "SIGNAL" 1, "CLK" 2, "FIXED" 3, "GROUND" 4,
// "UNUSED" 5; else 0.
qviGCNetClass gfGetGCNetClass(std::string_view text);
// Value type (trimmed, upper): the word's position 1..12 in the value type table; else 0.
qviValueType gfGetGCValueType(std::string_view text);
// Value type of a device type name (contains): "Res"/"RPck" 1, "CPck"/"Cap" 2, "Ind" 3,
// "Dio"/"Led"/"Zen" 4, "Xt" 7, "Fuse" 5; else 0.
qviValueType gfGetValueTypeForDeviceType(std::string_view text);
// Line end (contains): "NONE" 0, "ROUND" 1, "SQUARE" 2; else 0.
int32_t gfGetGCLineEnd(std::string_view text);
// Line type (exact): "SOLID" 1, "DOTTED" 2, "DASHED" 3, "CENTER" 4, "PHANTOM" 5, "ERASE" 6; else 0.
int32_t gfGetGCLineType(std::string_view text);
// Paint type (exact): "HOLLOW" 0, "HATCH" 1, "MESH" 2, "FILL" 3, "VOID" 4; else 0.
int32_t gfGetGCPaintType(std::string_view text);
// Corner style (exact): "ROUND" 0, "CHAMFER" 1, "FILLET" 2; else 0.
int32_t gfGetGCCornerStyle(std::string_view text);
// Donut shape (exact): "ROUND" 0, "SQUARE" 1, "HEXAGON" 2, "OCTAGON" 3; else 0.
int32_t gfGetGCDonutShape(std::string_view text);
// Thermal shape (exact): "ROUND" 0, "SQUARE" 1, "OCTAGON" 2; else 0.
int32_t gfGetGCThermalShape(std::string_view text);
// 1 (counter-clockwise) when the text is empty, holds "CCLKW" or does not hold "CLKW"; else 0.
int32_t gfIsCounterClockwise(std::string_view text);

// --- Names ---
// prefix + "." + name; the name alone without a prefix; empty without a name.
std::string gfJoinGCName(std::string_view prefix, std::string_view name);
// The text before the last "."; the last part goes out. Without a "." the whole text goes out
// and the result is empty.
std::string gfSplitGCNameLast(std::string_view dotted, std::string& last);
// The same split with both parts out; nothing for an empty text; the prefix is left untouched
// when there is no ".".
void gsSplitGCNameAtLastDot(std::string_view dotted, std::string& prefix, std::string& last);
// Splits "component.pin" at the dots outside double quotes (quotes dropped): the pin after the
// last such dot, the component between the last two (untouched when there is no such dot).
void gsSplitGCPinRef(std::string_view reference, std::string& component, std::string& pin);

// A table of named text lists; its owner creates it with one record of empty name.
struct GCNamedTextList {
  std::string Name;
  std::vector<std::string> Items;
  int32_t Companion = 0;  // kept by the owner
};
// Stores the value at the position of the list of that name (record 0 for an empty name; a new
// record with room for 501 items when no record has the name); the list grows to position + 500
// when needed. A negative position stores nothing.
void gsSetNamedListItem(std::vector<GCNamedTextList>& table, std::string_view name, std::string_view value,
                        int32_t position);
// The second parameter of the last record named `name` (exact) and its third out; empty (and
// `third` untouched) when no record matches.
std::string gfLookUpGCHeaderEntry(const GCHeaderList& list, std::string_view name, std::string& third);

}  // namespace qsb
