// COMP, C_PIN and C_PROP records (components), NET, N_PIN, N_VIA and N_TEST records (nets) and
// T_TEST records (test points).
#include <cmath>
#include <memory>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/neutral/neutral_load.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::neutral {

// Turns the component, net and test-point records of a Neutral file into parts, nets and test
// points on the current board. Three entry procedures choose the work by keyword, or by kind for
// test points. File order matters: COMP and NET leave their part or net current in NeutralLoad,
// and the pin, property and via records after them attach to it. Both clear the old one first,
// because Unreadable leaves a record midway and later records must not land on the wrong owner.
// Component pins join only nets that the lookup finds, while NET records supply the nets
// themselves.
void psSplitPartPin(const std::string& text, std::string& part, std::string& pin) {
  const size_t dash = text.find('-');
  // Without a dash, find gives npos, so the whole text becomes the part and the pin stays empty.
  part = text.substr(0, dash);
  pin = dash == std::string::npos ? std::string() : text.substr(dash + 1);
}

// Drops every ")" and then cuts the key and one separator by length: "VALUE,10K)" with key "VALUE"
// loses six characters and gives "10K". The cut counts from the start of the piece, so the key
// must stand there. A piece with nothing after the separator gives an empty value.
std::string pfParseCProp(std::string_view piece, std::string_view key) {
  std::string text;
  for (char ch : piece)
    if (ch != ')') text.push_back(ch);
  text = text.size() > key.size() + 1 ? text.substr(key.size() + 1) : std::string();
  return gfDRTrimQuotes(platform::TrimBlanks(text));
}

namespace {

// Never returns null: without a board the record ends here as unreadable, so callers use the
// result unchecked.
std::shared_ptr<qsb::CircuitBoard> Board() {
  auto board = CurrentBoard();
  if (!board) Unreadable("no board");
  return board;
}

bool DigitAt(const std::string& text, size_t index) {
  return text.size() > index && text[index] >= '0' && text[index] <= '9';
}

void CompLine(NeutralLoad& load, const Record& record) {
  // A component record that cannot be read leaves no component current: its pins and properties
  // must not go to the component before it.
  load.part.reset();
  record.Require(8);
  const std::string& refDes = record.At(1);
  const std::string& deviceName = record.At(2);
  const std::string& side = record.At(7);
  // A part on the bottom is mirrored whether or not its rotation is given.
  const std::string mirror = side == "1" ? std::string() : std::string("MIRROR");
  // Word 8 is read with Param, not At, because the rotation is optional: Require(8) only assures
  // words 0 to 7, and a missing rotation is passed as "".
  const std::string place = gfDRBuildPlaceString(record.At(5), record.At(6), record.Param(8), mirror);
  auto board = Board();
  load.part =
      board->Parts()->Component(refDes, side == "1" ? "QX_TOPTRACELAYER" : "QX_BOTTOMTRACELAYER", place);
  if (!load.part) Unreadable("part " + refDes + " cannot be added");
  load.part->SetPackageRef(record.At(4));
  qsb::Devices* devices = ImportContext().gDevices;
  // From here on a failure returns instead of calling Unreadable: the part is already on the board
  // and stays current for its pins, only without a device.
  if (!devices) return;
  auto device = gfGetDevice(devices, deviceName);
  // The type is set only on a device made here, so the first component that names a device decides
  // it and later ones share it.
  if (!device) {
    device = devices->Device(deviceName, "", "", "");
    if (!device) return;
    device->SetDeviceType(record.At(3));
    // For "OTHER" the designator decides, but only a letter followed directly by a digit counts:
    // "C12" becomes "CAP", while "CN3" stays as it is.
    if (platform::EqualsNoCase(device->DeviceType(), "OTHER")) {
      if (refDes[0] == 'U' && DigitAt(refDes, 1))
        device->SetDeviceType("LOGIC");
      else if (refDes[0] == 'C' && DigitAt(refDes, 1))
        device->SetDeviceType("CAP");
      else if (refDes[0] == 'R' && DigitAt(refDes, 1))
        device->SetDeviceType("RES");
    }
  }
  load.part->SetDevice(device);
}

void PinLine(NeutralLoad& load, const Record& record) {
  if (!load.part) return;  // a pin of no component: nothing to add it to
  record.Require(8);  // word 7 is the pad stack; the last word (word 7 or later) the net
  std::string refDes, pin;
  psSplitPartPin(record.At(1), refDes, pin);
  double rotation = 0;
  if (!platform::TryParseDouble(record.At(6), rotation)) rotation = 0;
  // The pin's rotation is stored relative to its part, then brought back by one turn if needed: a
  // pin at 0 on a part at 90 gives -90, stored as 270.
  rotation -= load.part->Rotation();
  if (rotation < 0)
    rotation += 360;
  else if (rotation > 360)
    rotation -= 360;
  const std::string position =
      gfDRBuildPositionString(record.At(2), record.At(3), gfDRNumberText(gfDRSingle(rotation)));
  // The pad stack is placed before the net is looked at, so a pin without a net still gets its
  // pad.
  load.part->PadStackRef(record.At(7), pin, position, 0);
  const std::string& netName = record.Last();
  if (platform::ContainsNoCase(netName, "$None")) return;
  if (auto net = Board()->Nets()->LookUp(netName)) net->CompPin(refDes, pin, "", "");
}

void PropLine(NeutralLoad& load, const Record& record) {
  if (!load.part) return;  // properties of no component
  const std::string& line = record.Line();
  qsb::Device* device = load.part->Device().get();
  size_t open = line.find('(');
  // Each piece runs from one "(" to the next: "(VALUE,10K)(TOL,5)" gives "VALUE,10K)" and
  // "TOL,5)". The closing bracket is left for pfParseCProp to drop.
  while (open != std::string::npos) {
    const size_t next = line.find('(', open + 1);
    const std::string piece =
        line.substr(open + 1, next == std::string::npos ? std::string::npos : next - open - 1);
    open = next;
    // Finds the word anywhere in the piece, so the first match in the chain below wins. The comma
    // in the words keeps "TOL," from matching "TOLER,5".
    auto has = [&](const char* word) { return platform::ContainsNoCase(piece, word); };
    if (platform::StartsWithNoCase(piece, "DESCR")) {
      // The longer key must be tried first: cutting "DESCRIPTION,x" with "DESCR" would leave
      // "PTION,x".
      const std::string value =
          pfParseCProp(piece, platform::StartsWithNoCase(piece, "DESCRIPTION") ? "DESCRIPTION" : "DESCR");
      load.part->SetDescription(value);
      // A description only replaces the type "OTHER", whereas DEV_TYPE below replaces whatever
      // type is set. Both use the pin count the part has when this record is read.
      if (device && platform::EqualsNoCase(device->DeviceType(), "OTHER"))
        device->SetDeviceType(gfDRGetStandardDeviceType(value, load.part->PinCount()));
    } else if (has("DEV_TYPE,")) {
      if (device)
        device->SetDeviceType(
            gfDRGetStandardDeviceType(pfParseCProp(piece, "DEV_TYPE"), load.part->PinCount()));
    } else if (has("SPICEPAR,")) {
      gsSetDeviceValTolRatingFromStrings(device, pfParseCProp(piece, "SPICEPAR"), "", "");
    } else if (has("VALUE,")) {
      gsSetDeviceValTolRatingFromStrings(device, pfParseCProp(piece, "VALUE"), "", "");
    } else if (has("INSTPAR,")) {
    } else if (has("VOLT,")) {
      gsSetDeviceValTolRatingFromStrings(device, pfParseCProp(piece, "VOLT"), "", "");
    } else if (has("TOL,")) {
      gsSetDeviceValTolRatingFromStrings(device, "", pfParseCProp(piece, "TOL"), "");
    } else if (has("TOLER,")) {
      gsSetDeviceValTolRatingFromStrings(device, "", pfParseCProp(piece, "TOLER"), "");
    } else if (has("RATING,")) {
      const std::string value = pfParseCProp(piece, "RATING");
      // The rating goes to the part, not the device, and a text without a positive leading value
      // leaves the present one.
      if (gfDRLeadingValue(value) > 0) load.part->SetRating(value);
    } else if (has("PKG,")) {
      if (device) device->SetPackageRef(pfParseCProp(piece, "PKG"));
    }
  }
}

int16_t LayerNumber(const std::string& word) {
  double value = 0;
  // The range is checked before the cast, since a larger value would not fit int16_t. Halves round
  // to the even number: 2.5 gives 2.
  if (!platform::TryParseDouble(word, value) || std::fabs(value) > 32767) Unreadable("layer number " + word);
  return static_cast<int16_t>(platform::RoundHalfEven(value));
}

std::shared_ptr<qsb::Net> CurrentNet(NeutralLoad& load) {
  if (!load.net) Unreadable("a net record before its NET");
  return load.net;
}

// The board's test-point set of that key, made when missing ("MFK|" falls back to the board's
// only set).
std::shared_ptr<qsb::Fixture> pfGetOrAddFixture(qsb::CircuitBoard& board, const std::string& key) {
  auto sets = board.Fixtures();
  auto set = sets->Item(key);
  if (!set && key == "MFK|" && sets->Count() == 1) set = sets->Item(1);
  if (!set) {
    set = sets->Add(key, key);
    // Only a new set gets this view; one already on the board keeps its own.
    if (set) set->SetView(qsb::qviTestPointsView::qvTPDrawAllOnSide);
  }
  return set;
}

}  // namespace

void psComponentLine(NeutralLoad& load, const Record& record) {
  const std::string& k = record.Keyword();
  if (k == "COMP")
    CompLine(load, record);
  else if (k == "C_PIN")
    PinLine(load, record);
  else if (k == "C_PROP")
    PropLine(load, record);
}

void psRoutesLine(NeutralLoad& load, const Record& record) {
  const std::string& k = record.Keyword();
  if (k == "NET") {
    load.net.reset();  // a net record that cannot be read: the pins after it join no other net
    const std::string& name = record.At(1);
    load.net = Board()->Nets()->Route(name, "SIGNAL");
    if (!load.net) Unreadable("net " + name + " cannot be added");
  } else if (k == "N_PIN") {
    record.Require(2);
    // A pin word without "-" names no pin: the record adds nothing, net or no net.
    if (record.At(1) != "TEST" && record.At(1).find('-') == std::string::npos) return;
    // A test pad needs its name, place and pad stack; a shorter record is passed over, net or no net.
    if (record.At(1) == "TEST" && record.Count() < 6) return;
    auto net = CurrentNet(load);
    if (record.At(1) == "TEST") {
      net->TestPad(record.At(2), record.At(5), "", "PREFERRED",
                   gfDRBuildPositionString(record.At(3), record.At(4), ""));
      return;
    }
    std::string refDes, pin;
    psSplitPartPin(record.At(1), refDes, pin);
    net->CompPin(refDes, pin, "", "");
  } else if (k == "N_VIA") {
    record.Require(6);
    auto net = CurrentNet(load);
    const int16_t from = LayerNumber(record.At(4));
    const int16_t to = LayerNumber(record.At(5));
    // Both layer words are converted before this call, so an unreadable one adds no pad stack. The
    // name returned is what ties the via to its pad stack for that layer span.
    const std::string name = pfAddViaPadStack(load, record.At(3), from, to);
    net->Via("", name, "", "ACCESSIBLE", gfDRBuildPositionString(record.At(1), record.At(2), ""));
  } else if (k == "N_TEST") {
    // Needs no current net, as the access is recorded by the record's own words; a side other than
    // "BOT" or "TOP" is ignored.
    record.Require(5);
    const std::string& side = record.At(4);
    if (side == "BOT")
      gsAddSetPadAccessToArray(record.At(2), record.At(3), 2, 3);
    else if (side == "TOP")
      gsAddSetPadAccessToArray(record.At(2), record.At(3), 1, 3);
  }
}

void psTestPointLine(NeutralLoad& load, const Record& record) {
  auto board = Board();
  const std::string& kind = record.At(1);
  // A PIN record carries its test point's name in word 7 and so needs eight words; the others end
  // at the side in word 5.
  record.Require(kind == "PIN" ? 8 : 6);
  // The sets are looked up once per board and again when the current board changes, so points
  // never go to another board's set.
  if (load.setsBoard != board.get()) {
    load.mainSet = pfGetOrAddFixture(*board, "MFK|");
    load.alternateSet = pfGetOrAddFixture(*board, "ALTF|");
    load.setsBoard = board.get();
  }
  // The value is rounded to single precision before and after scaling: with a unitFactor of 0.001,
  // "1500" becomes 1.5.
  const float x = gfDRSingle(static_cast<double>(gfDRSingle(gfDRLeadingValue(record.At(3)))) * load.unitFactor);
  const float y = gfDRSingle(static_cast<double>(gfDRSingle(gfDRLeadingValue(record.At(4)))) * load.unitFactor);
  const auto side =
      platform::ContainsNoCase(record.At(5), "BOT") ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
  auto net = board->Nets()->LookUp(record.At(2));
  const int32_t netID = net ? net->ID() : 0;
  std::string name;
  if (kind == "VIA") {
    // Vias and pins share one counter: a via, a pin and a via get numbers 1, 2 and 3, and the vias
    // are named "P1" and "P3".
    name = "P" + platform::FormatInt(++load.testPointCount);
  } else if (kind == "PIN") {
    ++load.testPointCount;
    name = record.At(7);
  } else {
    return;
  }
  if (!load.mainSet) return;
  // An ID of 0 stands for a net name that was not found; the point is still added, without a net.
  if (netID < 1)
    load.mainSet->TPAdd(load.testPointCount, name, x, y, side, 0.068f);
  else
    load.mainSet->TPAddWithNet(load.testPointCount, name, x, y, side, 0.068f, netID);
}

}  // namespace qdr::neutral
