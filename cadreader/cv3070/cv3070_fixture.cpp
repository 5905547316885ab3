// The 3070 fixture file: probes, alternates, transfers and TestJet probes into the board's
// test-point sets, node attributes and power supplies, option lines, placements, and the
// personality pins and wires of the tester side. Read after the board and board_xy files, or
// alone into a board already in the project.
#include <cmath>
#include <limits>
#include <string_view>

#include "boardlib/devices/net_test.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/enums/tests.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/core/value_texts.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "cadreader/cv3070/cv3070_text.h"
#include "platform/core/conversions.h"

namespace qdr::cv3070 {

namespace {

using platform::ContainsNoCase;
using platform::StartsWithNoCase;
using text::Trimmed;
using text::Without;

// The section decides how the statements that follow are read. Keyword lines change it, and
// BoardStatement or TopStatement dispatches on it.
enum class FxSection {
  None,
  Holes,
  Include,
  Keepout,
  Options,
  Outline,
  Other,
  Placement,
  Pins,
  Wires,
  Alternates,
  Group,
  Probes,
  Tooling,
  TestJet,
  Transfers,
  Power
};
// The block that owns the current section inside a board. It outlives section changes, so PROBES
// under NODE, OTHER and TESTJET can be told apart by the kind set earlier.
enum class BlockKind { None, Node, Other, TestJet, Keepout, Outline, Tooling };

// 255 * 65536 = 16711680, full blue with no red or green.
constexpr int32_t kBlue = 16711680;  // red + 256 * green + 65536 * blue

// Everything that must survive from one line to the next. A keyword line changes this state and
// the statements after it act on it, so the order of lines in the file matters.
struct FixtureRead {
  bool fixtureOnly = false;
  bool inBoard = false;
  bool inPanel = false;
  bool skipBlock = false;  // a panel board line named a board the product lacks
  FxSection section = FxSection::None;
  FxSection lastNamed = FxSection::None;  // the section the most recent keyword line named, or none
  BlockKind kind = BlockKind::None;
  std::shared_ptr<qsb::Net> nodeNet;
  // Counted from 1 for BoardEntry; 0 matches no entry, and placements are then ignored.
  int32_t boardIndex = 1;
  std::shared_ptr<qsb::CircuitBoard> board;
  // In a panel these are replaced at each board block, so points go to the sets of the board being
  // read. A null main set makes ProbeLine skip its statements.
  std::shared_ptr<qsb::Fixture> main, alternates, transfers, drilled, testJet;
};

// The series is the direct index into the drill table. A negative or too large series gives color
// 0.
int32_t ProbeColor(int32_t series) {
  const auto& table = ImportContext().gProbeDrills;
  return series >= 0 && static_cast<size_t>(series) < table.size() ? table[static_cast<size_t>(series)].Color
                                                                   : 0;
}

qsb::qviSides ProbeSide(const std::string& statement) {
  return ContainsNoCase(statement, "TOP") ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom;
}

// The index counts from 1, so entry 1 is table[0]. The result points into the table and must not
// be kept across a change of its size.
DR3070Board* BoardEntry(int32_t index) {
  auto& table = ImportContext().boards3070;
  if (index < 1 || static_cast<size_t>(index) > table.size()) return nullptr;
  return &table[static_cast<size_t>(index - 1)];
}

std::shared_ptr<qsb::Fixture> TakeSet(qsb::CircuitBoard& board, const std::string& key) {
  return board.Fixtures()->Add(key, key);
}

// Net ID 0 means no net and takes the plain add. The name is noted only for a point that was
// really added; callers must test for an index of 0 or less before they set further attributes.
int32_t AddPoint(qsb::Fixture& set, int32_t number, const std::string& name, float x, float y,
                 qsb::qviSides side, float diameter, int32_t netID) {
  const int32_t index = netID != 0 ? set.TPAddWithNet(number, name, x, y, side, diameter, netID)
                                   : set.TPAdd(number, name, x, y, side, diameter);
  if (index > 0) NoteProbeName(set, index);
  return index;
}

// nodeNet is not cleared when an OTHER or TESTJET block follows a node, so the block kind is
// checked too; otherwise those points would land on the last node's net.
int32_t NodeNetID(const FixtureRead& r) {
  return r.kind == BlockKind::Node && r.nodeNet ? r.nodeNet->ID() : 0;
}

// Words are name, x, y and target. The whole statement is also searched for the side, the probe
// size and lwt, which selects the light spring force; without it the heavy one is used.
void ProbeLine(FixtureRead& r, const std::string& statement) {
  if (!r.main) return;
  const auto words = text::Words(statement);
  if (words.size() < 3) return;
  DRImportContext& c = ImportContext();
  const int32_t netID = NodeNetID(r);
  const qsb::qviSides side = ProbeSide(statement);
  const int16_t series = pfGet3070ProbeSeries(statement);
  const float spring = ContainsNoCase(statement, "lwt") ? c.lightProbeForce3070 : c.heavyProbeForce3070;
  const int32_t index =
      AddPoint(*r.main, pfGetLongPartOfName(words[0]), words[0], pfGetScaledXValue(words[1]),
               pfGetScaledYValue(words[2]), side, GetDefaultTipDiam(series), netID);
  if (index <= 0) return;
  // A dot anywhere in the statement marks a pin target; without one the point counts as a via.
  const bool via = statement.find('.') == std::string::npos;
  if (!via && words.size() < 4) return;  // a pin target without its word: the point alone
  r.main->SetTPPartNumber(index, via ? "Via" : pfGetNameFromExtended(words[3]));
  r.main->SetTPFamily(index, series);
  r.main->SetTPSpring(index, spring);
  r.main->SetTPPNetID(index, netID);
  const bool light = spring == c.lightProbeForce3070;
  // Shape shows target and force together: via light is a square, via heavy a triangle, pin light
  // a cross, pin heavy an octagon.
  const qsb::qviTipType tip = via ? (light ? qsb::qviTipType::qvTTSquare : qsb::qviTipType::qvTTTriangle)
                                  : (light ? qsb::qviTipType::qvTTCross : qsb::qviTipType::qvTTOctagon);
  r.main->SetTPTipType(index, static_cast<int32_t>(tip));
  r.main->SetTPColor(index, ProbeColor(series));
}

// Does two things: makes sure the part named by word 4 has a TestJet test, then adds the probe
// point. An unknown part skips only the first step.
void TestJetLine(FixtureRead& r, const std::string& statement) {
  const auto words = text::Words(statement);
  if (words.size() < 3 || !r.board) return;
  // Outside a panel no TestJet set is prepared in advance, so it is taken at the first statement
  // that needs it.
  if (!r.testJet) r.testJet = TakeSet(*r.board, "TJS|");
  if (words.size() >= 4) {
    auto part = r.board->Parts()->LookUp(pfGetNameFromExtended(words[3]));
    if (part) {
      const std::string key = PartTestKey(qsb::qviPartTestType::qvPTTTestJet);
      auto test = pfGetPartTest(*part, key);
      if (!test) {
        test =
            pfAddTestToPart(*part, qsb::qviPartTestType::qvPTTTestJet, "", qsb::qviTestJetMethod::qvTJNone);
        // Looked at only for a test made here, so a test that already exists keeps its method.
        if (test && ContainsNoCase(statement, "FOAM"))
          test->TestJet().SetMethod(qsb::qviTestJetMethod::qvTJFoamOverride);
      }
      if (test && words.size() >= 6) test->SetParameters(1, words[5]);
    }
  }
  if (!r.testJet) return;
  // These points have no net, hence the 0. Family 9 is used for the color as well, and 0.062 is
  // what GetDefaultTipDiam gives for 9.
  const int32_t index =
      r.testJet->TPAddWithNet(pfGetLongPartOfName(words[0]), words[0], pfGetScaledXValue(words[1]),
                              pfGetScaledYValue(words[2]), ProbeSide(statement), 0.062f, 0);
  if (index <= 0) return;
  r.testJet->SetTPFamily(index, 9);
  r.testJet->SetTPTipType(index, static_cast<int32_t>(qsb::qviTipType::qvTTOctagon));
  r.testJet->SetTPColor(index, ProbeColor(9));
}

// Alternates have no name in the file: words 1 and 2 are already x and y. The number is the count
// plus one, and the spring is the heavy one whatever the statement says.
void AlternateLine(FixtureRead& r, const std::string& statement) {
  if (!r.alternates) return;
  const auto words = text::Words(statement);
  if (words.size() < 2) return;
  const int32_t netID = NodeNetID(r);
  const int16_t series = pfGet3070ProbeSeries(statement);
  const float heavy = ImportContext().heavyProbeForce3070;
  qsb::Fixture& set = *r.alternates;
  const int32_t index =
      AddPoint(set, set.TPCount() + 1, "", pfGetScaledXValue(words[0]), pfGetScaledYValue(words[1]),
               ProbeSide(statement), GetDefaultTipDiam(series), netID);
  if (index <= 0) return;
  // The name is built from the point's ID, so it can be set only after the add. AddPoint noted the
  // probe while its name was still empty, which is why it is noted again below.
  set.SetTPName(index, "A" + platform::FormatInt(set.TPID(index)));
  NoteProbeName(set, index);
  set.SetTPFamily(index, series);
  set.SetTPSpring(index, heavy);
  set.SetTPTipType(index, static_cast<int32_t>(qsb::qviTipType::qvTTCross));
  set.SetTPPNetID(index, netID);
  // A pin target, marked by a dot, gets color 0; other alternates are blue.
  set.SetTPColor(index, statement.find('.') != std::string::npos ? 0 : kBlue);
}

void TransferLine(FixtureRead& r, const std::string& statement) {
  const auto words = text::Words(statement);
  if (words.size() < 3) return;
  const bool drilled = ContainsNoCase(statement, "DRILLED");
  // Only a DRILLED transfer in an OTHER block goes to the drilled set. In a node block it stays
  // with the ordinary transfers, and just its cross tip tells it apart.
  auto set = r.kind == BlockKind::Other && drilled ? r.drilled : r.transfers;
  if (!set) return;
  const int32_t netID = NodeNetID(r);
  // Transfers are placed on the top side whatever the statement says. They are family 7, whose
  // default diameter is the same 0.062.
  const int32_t index = AddPoint(*set, set->TPCount() + 1, words[0], pfGetScaledXValue(words[1]),
                                 pfGetScaledYValue(words[2]), qsb::qviSides::qvTop, 0.062f, netID);
  if (index <= 0) return;
  set->SetTPFamily(index, 7);
  set->SetTPPNetID(index, netID);
  set->SetTPColor(index, ProbeColor(7));
  set->SetTPTipType(
      index, static_cast<int32_t>(drilled ? qsb::qviTipType::qvTTCross : qsb::qviTipType::qvTTOctagon));
}

// The whole line is passed along for the warning text and for the MULTIPLEXED check. On a line
// with several supplies that tag therefore goes to each of them.
void AddSupply(qsb::Net& net, const std::string& line, const std::string& id, const std::string& voltage,
               const std::string& current) {
  int32_t number = 0;
  if (!pfLeadingWhole(id, number)) {
    gsDRLogWarning("Fixture file", "NODE", line);  // a supply number beyond 32 bits
    return;
  }
  auto power = net.PowerSupplyDef(platform::FormatInt(number), voltage, current, net.Name());
  if (!power) return;
  if (ContainsNoCase(line, "MULTIPLEXED")) power->SetTag("Muxed");
  power->SetID(number);
}

// Serves both the NODE line and the statements of a power section. NODE VCC POWER 1 5 2 gives
// supply 1 with voltage 5 and current 2; a statement without POWER has these three as its first
// words.
void psParseNodePowerLine(const std::string& line, qsb::Net* net) {
  if (!net) return;
  const auto words = text::Words(line);
  if (ContainsNoCase(line, "POWER")) {
    // Goes through all words because one line may name several supplies. i + 3 must be a valid
    // index, so a POWER with fewer than three words after it is ignored.
    for (size_t i = 0; i + 3 < words.size(); ++i)
      if (words[i] == "POWER") AddSupply(*net, line, words[i + 1], words[i + 2], words[i + 3]);
  } else if (words.size() >= 3) {
    AddSupply(*net, line, words[0], words[1], words[2]);
  }
}

// Sets both fields together. Code that writes only section does not change what a DEFAULT
// PLACEMENT line goes back to.
void SetSection(FixtureRead& r, FxSection section) {
  r.section = section;
  r.lastNamed = section;
}

void NodeLine(FixtureRead& r, const std::string& line) {
  r.kind = BlockKind::Node;
  const auto words = text::Words(line);
  // Cleared before the lookup so that a node the board does not know does not inherit the net of
  // the node before it.
  r.nodeNet.reset();
  if (words.size() >= 2 && r.board) {
    // Panel files put a board prefix on node names: 1%GND is looked up as GND.
    const std::string name = r.inPanel ? pfGetNameFromExtended(words[1]) : words[1];
    r.nodeNet = r.board->Nets()->LookUp(name);
  }
  if (words.size() < 3) return;
  // psParseFixtureNodeLine: "CRITICAL" marks the node critical, as the board_xy file does.
  if (ContainsNoCase(line, "CRITICAL") && r.nodeNet)
    if (auto test = gfDRGetOrAddNetTest(r.nodeNet.get())) test->SetCritical(true);
  if (ContainsNoCase(line, "POWER")) {
    SetSection(r, FxSection::Power);
    psParseNodePowerLine(line, r.nodeNet.get());
  }
}

void SetBoardPlacement(FixtureRead& r, const std::string& line) {
  if (DR3070Board* e = BoardEntry(r.boardIndex)) psParsePlacement(line, e->XOffset, e->YOffset, e->Rotation);
}

// Outside a panel the board and its sets stay as they are. Inside a panel the board is found by
// instance name, and the import context, the board index and all point sets switch to it together.
void OpenBoardBlock(FixtureRead& r, const std::string& line) {
  r.inBoard = true;
  r.skipBlock = false;
  // Statements before the block's first section keyword then reach the default case of
  // BoardStatement, where a PLACEMENT is accepted.
  if (!r.fixtureOnly) r.section = FxSection::None;
  if (!r.inPanel) {
    r.boardIndex = 1;
    return;
  }
  const auto words = text::Words(line);
  const std::string instance = words.size() >= 2 ? pfGetNameFromExtended(words[1]) : std::string();
  std::shared_ptr<qsb::CircuitBoard> found;
  if (const auto& product = ImportContext().gProduct)
    for (const auto& board : product->CircuitBoards())
      if (board->InstanceName() == instance) {
        found = board;
        break;
      }
  if (!found) {
    r.skipBlock = true;  // its lines belong to no board of the product
    return;
  }
  DRImportContext& c = ImportContext();
  r.board = found;
  // Board, nets and parts in the context must change together, so that code working through the
  // context does not mix two boards.
  c.gCircuitBoard = found;
  c.gNets = found->Nets();
  c.gParts = found->Parts();
  // A board number beyond 32 bits names no board of the panel.
  if (!pfLeadingWhole(instance, r.boardIndex)) r.boardIndex = 0;
  r.main = TakeSet(*found, "MFK|");
  r.alternates = TakeSet(*found, "ALTF|");
  r.testJet = TakeSet(*found, "TJS|");
  r.transfers = TakeSet(*found, "XFRF|");
  r.drilled = TakeSet(*found, "DTF|");
}

// Keyword lines outside a board block; `named` is the section the keyword line before named.
bool DescBlockKeyword(FixtureRead& r, const std::string& line, FxSection named) {
  // Reading the first character needs a line that is not empty; ReadFixture drops empty ones
  // before they get here.
  const char first = line[0];
  if (first == 'B' && ContainsNoCase(line, "BOARD")) {
    OpenBoardBlock(r, line);
    return true;
  }
  if (first == 'D' && ContainsNoCase(line, "DEFAULT PLACEMENT")) {
    // Makes the section of the keyword line before current again, so the statements that follow
    // are read as part of it.
    SetSection(r, named);
    return true;
  }
  static const std::pair<const char*, FxSection> kExact[] = {
      {"HOLES", FxSection::Holes},     {"INCLUDE", FxSection::Include}, {"OPTIONS", FxSection::Options},
      {"OUTLINE", FxSection::Outline}, {"OTHER", FxSection::Other},     {"PINS", FxSection::Pins},
      {"WIRES", FxSection::Wires}};
  // These words must be the whole line. Keywords that carry data, such as KEEPOUT with its side,
  // are matched by their start further down.
  for (const auto& [word, section] : kExact)
    if (line == word) {
      SetSection(r, section);
      return true;
    }
  if (line == "END BOARD") {
    SetSection(r, FxSection::None);
    return true;
  }
  if (line == "END PANEL") {
    r.inPanel = false;
    return true;
  }
  if (StartsWithNoCase(line, "KEEPOUT")) {
    SetSection(r, FxSection::Keepout);
    const auto words = text::Words(line);
    DRImportContext& c = ImportContext();
    c.keepoutSide3070 = words.size() >= 2 ? words[1] : "Both";
    // Starts a new list with one point at 0, 0 and drops the points of the keepout before it.
    c.keepoutPoints3070.assign(1, {0.0f, 0.0f});
    return true;
  }
  if (StartsWithNoCase(line, "PANEL")) {
    r.inPanel = true;
    return true;
  }
  if (StartsWithNoCase(line, "PLACEMENT")) {
    DRImportContext& c = ImportContext();
    psParsePlacement(line, c.placementX3070, c.placementY3070, c.placementRotation3070);
    SetSection(r, FxSection::Placement);
    return true;
  }
  return false;
}

// Keyword lines inside a board block.
bool BoardBlockKeyword(FixtureRead& r, const std::string& line) {
  const char first = line[0];
  // Tested before skipBlock; otherwise a skipped block would swallow its own end and the rest of
  // the file with it.
  if (line == "END BOARD") {
    r.inBoard = false;
    r.skipBlock = false;
    return true;
  }
  if (r.skipBlock) return true;  // every line of a skipped block is taken here
  // The comma form here and below runs the assignments first and then returns true.
  if (line == "ALTERNATES") return SetSection(r, FxSection::Alternates), true;
  if (StartsWithNoCase(line, "GROUP")) return SetSection(r, FxSection::Group), true;
  if (line == "INCLUDE") return SetSection(r, FxSection::Include), true;
  if (line == "KEEPOUT") return r.kind = BlockKind::Keepout, SetSection(r, FxSection::Keepout), true;
  if (first == 'N' && text::FirstWordIs(line, "NODE")) {
    NodeLine(r, line);
    return true;
  }
  if (line == "OUTLINE") return r.kind = BlockKind::Outline, SetSection(r, FxSection::Outline), true;
  if (line == "OTHER") {
    // Sets only the block kind. The section changes with the next keyword, for example PROBES.
    r.kind = BlockKind::Other;
    return true;
  }
  if (first == 'P' && ContainsNoCase(line, "PLACEMENT")) {
    SetBoardPlacement(r, line);
    return SetSection(r, FxSection::Placement), true;
  }
  // The kind is left alone, and BoardStatement uses it to choose between ordinary and TestJet
  // probes.
  if (first == 'P' && ContainsNoCase(line, "PROBES")) return SetSection(r, FxSection::Probes), true;
  if (first == 'P' && ContainsNoCase(line, "PINS")) return SetSection(r, FxSection::Pins), true;
  if (line == "TOOLING") return r.kind = BlockKind::Tooling, SetSection(r, FxSection::Tooling), true;
  if (line == "TESTJET") return r.kind = BlockKind::TestJet, SetSection(r, FxSection::TestJet), true;
  if (line == "TRANSFERS") return SetSection(r, FxSection::Transfers), true;
  // Wires belong to a node or OTHER block. In another block the line counts as unknown and the
  // section stays as it was.
  if (line == "WIRES" && (r.kind == BlockKind::Node || r.kind == BlockKind::Other))
    return SetSection(r, FxSection::Wires), true;
  if (r.kind == BlockKind::TestJet && ContainsNoCase(line, "PROBES"))
    return SetSection(r, FxSection::Probes), true;
  return false;
}

void Wires(FixtureRead& r, const std::string& statement) {
  psParseFixtureWiringLine(statement, r.main.get(), r.transfers.get());
}

// First the section, then the block kind picks the parser. A combination without a parser, such as
// alternates in a TESTJET block, drops the statement.
void BoardStatement(FixtureRead& r, const std::string& statement) {
  if (r.skipBlock) return;
  const bool node = r.kind == BlockKind::Node, other = r.kind == BlockKind::Other;
  switch (r.section) {
    case FxSection::Probes:
      if (node || other)
        ProbeLine(r, statement);
      else if (r.kind == BlockKind::TestJet)
        TestJetLine(r, statement);
      return;
    case FxSection::Alternates:
      if (node || other) AlternateLine(r, statement);
      return;
    case FxSection::Transfers:
      if (node || other) TransferLine(r, statement);
      return;
    case FxSection::Pins:
      // Pins of a node are passed with its net, which may be null when the board does not know the
      // node. Pins of an OTHER block have no net and set the last argument instead.
      if (node)
        pfParsePersonalityPin(r.nodeNet.get(), statement, false);
      else if (other)
        pfParsePersonalityPin(nullptr, statement, true);
      return;
    case FxSection::Wires: Wires(r, statement); return;
    case FxSection::Power: psParseNodePowerLine(statement, r.nodeNet.get()); return;
    // Within a board these sections are read over without storing anything; only keepouts outside
    // a board block are collected.
    case FxSection::Keepout:
    case FxSection::Outline:
    case FxSection::Include:
    case FxSection::Holes:
    case FxSection::Tooling: return;
    default:
      if (!r.fixtureOnly && StartsWithNoCase(statement, "PLACEMENT")) SetBoardPlacement(r, statement);
      return;
  }
}

void TopStatement(FixtureRead& r, const std::string& statement) {
  // Checked ahead of the section because a placement may stand in any section. It changes the
  // placement in the context, not the one of a board entry.
  if (StartsWithNoCase(statement, "PLACEMENT")) {
    DRImportContext& c = ImportContext();
    psParsePlacement(statement, c.placementX3070, c.placementY3070, c.placementRotation3070);
    return;
  }
  switch (r.section) {
    case FxSection::Pins: pfParsePersonalityPin(nullptr, statement, false); return;
    case FxSection::Wires: Wires(r, statement); return;
    case FxSection::Keepout: AddKeepoutLine(statement); return;
    case FxSection::Options:
      if (const auto& product = ImportContext().gProduct) SetGlobalOptions(*product, true, statement);
      return;
    default: return;
  }
}

// A closing semicolon makes the line a statement with data; a line without one is tried as a
// keyword. Callers must not pass an empty line, since its last character is read.
void HandleLine(FixtureRead& r, const std::string& line) {
  if (line.back() == ';') {
    const std::string statement = Trimmed(Without(line, ';'));
    if (r.inBoard)
      BoardStatement(r, statement);
    else
      TopStatement(r, statement);
    return;
  }
  // A keyword line that names no section (END BOARD, OTHER, a NODE line without POWER) leaves
  // none for a later DEFAULT PLACEMENT to go back to.
  const FxSection named = r.lastNamed;
  // Cleared before the keyword functions run, because SetSection fills it again when the line
  // names a section. A line that turns out to be no keyword gets the old value back.
  r.lastNamed = FxSection::None;
  if (r.inBoard) {
    if (!BoardBlockKeyword(r, line)) r.lastNamed = named;
    return;
  }
  if (DescBlockKeyword(r, line, named)) return;
  r.lastNamed = named;
  // Outside a board, keepout points may also stand on lines without a semicolon, so an unknown
  // line in that section is taken as data.
  if (r.section == FxSection::Keepout) AddKeepoutLine(line);
}

// True when the open file was read to its end.
bool ReadFixture(FixtureRead& r) {
  DRImportContext& c = ImportContext();
  auto reader = c.gFileReader;
  // Without a reader or a board it stops before any shared state is reset.
  if (!reader || !r.board) return false;
  gsDRInitProbeDrillArray();
  if (c.gProduct) gfDRGetOrAddProbePlate(*c.gProduct);
  // Placement, pin grids and wiring index live outside FixtureRead, so they are reset here;
  // otherwise values from an earlier fixture would carry over into this one.
  c.placementX3070 = c.placementY3070 = c.placementRotation3070 = 0;
  ClearPinGrids();
  ResetWiringIndex();
  // For a fixture file alone the caller has already supplied the main set, so it is not replaced
  // here.
  if (!r.fixtureOnly) r.main = TakeSet(*r.board, "MFK|");
  r.alternates = TakeSet(*r.board, "ALTF|");
  r.transfers = TakeSet(*r.board, "XFRF|");
  r.drilled = TakeSet(*r.board, "DTF|");
  AddPersonalityPins();
  // The destructor clears the wiring index on every way out, the return in the catch block
  // included.
  struct DropIndex {
    ~DropIndex() { ResetWiringIndex(); }
  } dropIndex;
  std::vector<std::string> lines;
  try {
    while (reader->GetLines(lines)) {
      for (const std::string& raw : lines) {
        const std::string line = text::Cleaned(raw);
        // Lines that start with an exclamation mark are skipped whole, also when they end in a
        // semicolon.
        if (line.empty() || line[0] == '!') continue;
        HandleLine(r, line);
      }
    }
  } catch (const std::exception&) {
    // A fault outside the line parsers ends the reading at that line; what was read stays.
    return false;
  }
  return reader->fn() != 0;
}

}  // namespace

// Finds the number in a probe name: P12 gives 12, A1B2 gives 2 since 1B2 is no number, P-5 gives
// -5, and 12A gives 0 because no tail of it is numeric.
int32_t pfGetLongPartOfName(const std::string& name) {
  // A tail is a number when it is digits, after an optional sign, within the 32-bit range.
  auto whole = [](std::string_view tail, int32_t& out) {
    const size_t digitsFrom = !tail.empty() && (tail[0] == '-' || tail[0] == '+') ? 1 : 0;
    // An empty tail or a sign alone is no number.
    if (tail.size() == digitsFrom) return false;
    int64_t value = 0;
    for (char ch : tail.substr(digitsFrom)) {
      if (ch < '0' || ch > '9') return false;
      value = value * 10 + (ch - '0');
      // The limit is one above the largest 32-bit value so that -2147483648 still passes; the
      // exact range is tested after the sign is applied. Stopping here also keeps long digit
      // strings from overflowing the 64-bit value.
      if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
    }
    if (tail[0] == '-') value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      return false;
    out = static_cast<int32_t>(value);
    return true;
  };
  int32_t number = 0;
  // An all-digit name is its own number; any other name gives the first tail after its first
  // character that is one.
  const bool allDigits = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
  if (allDigits && whole(name, number)) return number;
  const std::string_view view(name);
  // Goes from the longest tail to the shortest. An all-digit name beyond the range ends up here as
  // well: 4294967296 is too large, so its tail 294967296 is returned.
  for (size_t from = 1; from < view.size(); ++from)
    if (whole(view.substr(from), number)) return number;
  return 0;
}

// Takes the text between the first and second separator, or up to the end: 1%U5%3 gives U5 and
// 1:GND gives GND. A percent sign has priority over a colon, and a name with neither comes back
// unchanged.
std::string pfGetNameFromExtended(const std::string& textOf) {
  char separator = 0;
  if (textOf.find('%') != std::string::npos)
    separator = '%';
  else if (textOf.find(':') != std::string::npos)
    separator = ':';
  if (!separator) return textOf;
  const size_t first = textOf.find(separator);
  const size_t second = textOf.find(separator, first + 1);
  return textOf.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// The first match wins, so a statement with both 75Mil and LONG is series 2. Without any of these
// words the series is 1.
int16_t pfGet3070ProbeSeries(const std::string& statement) {
  if (ContainsNoCase(statement, "75Mil")) return 2;
  if (ContainsNoCase(statement, "50Mil")) return 3;
  if (ContainsNoCase(statement, "39Mil")) return 4;
  if (ContainsNoCase(statement, "LONG")) return 8;
  return 1;
}

// The statement parser yields only series 1, 2, 3, 4 and 8; transfers and TestJet probes set 7 and
// 9 themselves. An unknown series gives diameter 0.
float GetDefaultTipDiam(int32_t series) {
  switch (series) {
    case 0:
    case 1:
    case 7:
    case 8:
    case 9: return 0.062f;
    case 2:
    case 6: return 0.047f;
    case 3: return 0.035f;
    case 4: return 0.029f;
    case 5: return 0.02f;
    default: return 0.0f;
  }
}

// fixtureOnly stays false, so ReadFixture takes the main set from the board, and the board entries
// already in the import context stay in use for placements.
bool LoadFixture(int16_t /*fileNumber*/, std::shared_ptr<qsb::CircuitBoard>& board) {
  FixtureRead r;
  r.board = board;
  ReadFixture(r);
  return false;
}

bool RunLoadFixtureOnly(int16_t /*fileNumber*/, std::shared_ptr<qsb::CircuitBoard>& board,
                        const std::shared_ptr<qsb::Fixture>& mainSet) {
  DRImportContext& c = ImportContext();
  // A fixture file alone is read in inches, with nothing left from an earlier import.
  qsb::Product* product = c.gProduct.get();
  // The product of the import context comes first; the board's own container is used only when
  // there is none.
  if (!product && board) product = board->Container();
  Reset3070State(product);
  // One fresh entry is needed because boardIndex starts at 1: with an empty table BoardEntry would
  // return null and the board's placement would be lost.
  c.boards3070.assign(1, DR3070Board{});
  FixtureRead r;
  r.fixtureOnly = true;
  r.board = board;
  // Probes go straight into the caller's set, unless a panel board block replaces it with that
  // board's own.
  r.main = mainSet;
  return ReadFixture(r);
}

}  // namespace qdr::cv3070
