// The circuit editor's test connect boards: the tester side of a board's connectors as a board of
// its own, connector copies tied pin by pin to the originals by pairs of test connections, the
// drag that ties two pins, and test points on the copies' pins.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/board_outline_polygon.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/enums/drills.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/parts.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr const char* kTcMainSet = "MFK|";

std::string TcKey(const qsb::Part& part, int32_t pin) { return part.Name() + "-" + std::to_string(pin); }

// The test board's top and bottom layers and its electrical drill table; a board without them is
// no test connect board.
struct TcBoardParts {
  std::shared_ptr<qsb::Layer> top, bottom;
  std::shared_ptr<qsb::Drill> drill;
};

TcBoardParts TcFind(qsb::CircuitBoard& cb) {
  TcBoardParts out;
  out.top = gfFindLayer(&cb, "TOP", static_cast<int32_t>(qsb::qviLayerTypes::qvLTTrace));
  out.bottom = gfFindLayer(&cb, "BOTTOM", static_cast<int32_t>(qsb::qviLayerTypes::qvLTTrace));
  out.drill = gfFindDrill(cb, static_cast<int32_t>(qsb::qviGCHoleType::qvHTElectrical), "Top", "Bottom");
  gfGetOrAddFixture(&cb, kTcMainSet);
  if (!out.top || !out.bottom || !out.drill) throw std::logic_error(cb.Name() + " is no test connect board");
  return out;
}

}  // namespace

std::shared_ptr<qsb::CircuitBoard> clsCircuitEdit::CreateTestBoard(const std::string& Name) {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return nullptr;
  auto board = product->CircuitBoards().Item(std::string_view(Name));
  if (!board) board = product->CircuitBoards().Add(Name, Name);
  if (!board) return nullptr;
  // The mark is added once (a board made again kept gaining marks).
  for (int32_t i = 1; i <= board->ParametersCount(); ++i)
    if (board->Parameters(i) == "TestConnect") return board;
  board->SetParameters(0, "TestConnect");
  return board;
}

void clsCircuitEdit::BuildTestConnectBoard(qsb::CircuitBoard& cb) {
  // The outline rectangle once: building again appends no second loop.
  if (auto polygon = gfGetCBOutlinePolyGon(&cb); polygon && polygon->VertexCount() == 0) {
    polygon->StartAt(0, 0);
    polygon->LineTo(0, 10);
    polygon->LineTo(20, 10);
    polygon->LineTo(20, 0);
    polygon->LineTo(0, 0);
  }
  cb.Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "TOP");
  cb.Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "BOTTOM");
  auto drill = cb.DrillCollection()->Add("Main", "Main");
  if (drill) {
    drill->SetFromLayer("Top");
    drill->SetToLayer("Bottom");
    drill->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  }
  gfGetOrAddFixture(&cb, kTcMainSet);
  cb.Compile();
}

void clsCircuitEdit::psPlaceFromEdge(qsb::Part& part, float& X, float& Y) {
  qsb::CircuitBoard* board = part.CircuitBoard();
  if (!board) throw std::logic_error("the part has no board");
  const float cx = part.Centroid(qsb::qviAxes::qvXAxis), cy = part.Centroid(qsb::qviAxes::qvYAxis);
  if (part.Width() > part.Height()) {
    X = cx;
    Y = cy >= board->YCenter() ? 2 * board->MaxY() - cy + 1 : 2 * board->MinY() - cy - 1;
  } else {
    Y = cy;
    X = cx >= board->XCenter() ? 2 * board->MaxX() - cx + 1 : 2 * board->MinX() - cx - 1;
  }
}

void clsCircuitEdit::psCopyConnectorPins(qsb::Part& connector, qsb::Part& copy, qsb::Layer& top, qsb::Layer& bottom,
                                         qsb::Drill& drill) {
  qsb::CircuitBoard* from = connector.CircuitBoard();
  qsb::CircuitBoard* to = copy.CircuitBoard();
  if (!from || !to) throw std::logic_error("a connector without a board");
  for (int32_t i = 1; i <= connector.PinCount(); ++i) {
    auto net = from->Nets()->LookUpID(connector.PinNetID(i));
    if (!net) continue;
    const float dx = connector.PinX(i) - connector.XCenter(), dy = connector.PinY(i) - connector.YCenter();
    auto target = to->Nets()->LookUp(net->Name());
    if (!target) target = to->Nets()->Add(net->Name());
    const float x = copy.XCenter() + dx, y = copy.YCenter() + dy;
    const int32_t pin = copy.PinAdd1(connector.PinName(i), x, y, qsb::qviSides::qvTop, target->ID(),
                                     qsb::qviAccessType::qvATPreferred, qsb::qviPinConnect::qviPMThruHole);
    for (qsb::Layer* layer : {&top, &bottom})
      layer->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, y, 0.05f, 0.05f, 0.025f, 0, target->ID(),
                     qsb::qviAccessType::qvATPreferred, "Via_" + target->Name());
    drill.DrillAdd(x, y, 0.02f, true, 0);
    psLinkTestConnects(net, connector, i, target, copy, pin);
  }
}

void clsCircuitEdit::BuildTestConnectors(qsb::CircuitBoard& FromCB, qsb::CircuitBoard& ToCB) {
  const TcBoardParts parts = TcFind(ToCB);
  for (const auto& connector : *FromCB.Parts()) {
    if (!connector || connector->PartType() != "CONN" || ToCB.Parts()->LookUp(connector->Name())) continue;
    float x = 0, y = 0;
    psPlaceFromEdge(*connector, x, y);
    auto copy = ToCB.Parts()->Add(connector->Name(), qsb::qviSides::qvTop, x, y, 0, 0, 0);
    psCopyConnectorPins(*connector, *copy, *parts.top, *parts.bottom, *parts.drill);
  }
  ToCB.ResetOutline();
  ToCB.Compile();
}

void clsCircuitEdit::AddTestConnector(qsb::Part& FromPart, qsb::CircuitBoard& ToCB, float XCenter, float YCenter) {
  const TcBoardParts parts = TcFind(ToCB);
  if (XCenter == 0 && YCenter == 0) psPlaceFromEdge(FromPart, XCenter, YCenter);
  if (ToCB.Parts()->LookUp(FromPart.Name())) {
    platform::MsgBox("Part " + FromPart.Name() + " already has a connector!", platform::MsgBoxStyle::OK);
    return;
  }
  auto copy = ToCB.Parts()->Add(FromPart.Name(), qsb::qviSides::qvTop, XCenter, YCenter, 0, 0, 0);
  psCopyConnectorPins(FromPart, *copy, *parts.top, *parts.bottom, *parts.drill);
  ToCB.Compile();
}

void clsCircuitEdit::psLinkTestConnects(const std::shared_ptr<qsb::Net>& netA, const qsb::Part& partA, int32_t pinA,
                                        const std::shared_ptr<qsb::Net>& netB, const qsb::Part& partB, int32_t pinB) {
  if (!netA || !netB) return;
  qsb::CircuitBoard* boardA = netA->CircuitBoard();
  qsb::CircuitBoard* boardB = netB->CircuitBoard();
  const std::string keyA = boardA ? boardA->Key() : std::string(), keyB = boardB ? boardB->Key() : std::string();
  auto point = [](qsb::TestConnect& c, const std::string& board, const std::string& part, int32_t pin, int32_t net) {
    c.SetToCircuitBoard(board);
    c.SetToPart(part);
    c.SetToPin(pin);
    c.SetToNetID(net);
  };
  try {
    if (auto c = netA->Connect()) point(*c, keyB, partB.Name(), pinB, netB->ID());
  } catch (...) {
  }
  try {
    if (auto c = netB->Connect()) point(*c, keyA, partA.Name(), pinA, netA->ID());
  } catch (...) {
  }
  auto record = [&](qsb::CircuitBoard* board, const std::string& key, const std::string& toBoard,
                    const std::string& toPart, int32_t toPin, int32_t toNet) {
    try {
      if (!board || board->TestConnections().Contains(key)) return;  // an existing item stays
      auto c = std::make_shared<qsb::TestConnect>();
      c->SetKey(key);
      point(*c, toBoard, toPart, toPin, toNet);
      board->TestConnections().Add(c, key);
    } catch (...) {
    }
  };
  record(boardA, TcKey(partA, pinA), keyB, partB.Name(), pinB, netB->ID());
  record(boardB, TcKey(partB, pinB), keyA, partA.Name(), pinA, netA->ID());
}

void clsCircuitEdit::psSetFromPart(const std::shared_ptr<qsb::Part>& part, int32_t pin) {
  mFromPart = part;
  mFromPinIndex = pin;
}

void clsCircuitEdit::TestConnectMouseDown(qsb::Quorvex& view, float X, float Y) {
  if (mCircuit && mCircuit->CircuitBoard()) {
    for (const auto& part : *mCircuit->CircuitBoard()->Parts()) {
      const int32_t pin = part ? part->FindPin(X, Y, qsb::qviSides::qvNone) : 0;
      if (pin <= 0) continue;
      psSetFromPart(part, pin);
      view.SetMouseDraw(X, Y, qsb::qviMouseDrawShapes::qvMDLine);
      return;
    }
  }
  // A press that finds no pin clears the start (a later release linked a stale pin).
  psSetFromPart(nullptr, 0);
  platform::MsgBox("No pin found.", platform::MsgBoxStyle::OK);
  view.SetMouseDraw(X, Y, qsb::qviMouseDrawShapes::qvMDDrawNone);
}

void clsCircuitEdit::TestConnectMouseUp(qsb::Quorvex& view, float X, float Y) {
  auto product = CurrentSession().CurrentProduct();
  if (mFromPart && product) {
    if (auto board = product->CircuitBoards().Find(X, Y, 0, 0)) {
      const std::shared_ptr<clsCircuitEdit>& editor = gCircuitEdit();
      qsb::Circuit* bound = editor ? editor->Circuit().get() : mCircuit.get();
      if (bound && bound->CircuitBoard() == board.get()) {
        platform::MsgBox("End the interconnection on another circuit board!", platform::MsgBoxStyle::OK);
      } else {
        bool found = false;
        for (const auto& part : *board->Parts()) {
          const int32_t pin = part ? part->FindPin(X, Y, qsb::qviSides::qvNone) : 0;
          if (pin <= 0) continue;
          AddTestConnect(board.get(), part, pin);
          found = true;
          break;
        }
        if (!found) platform::MsgBox("No pin found.", platform::MsgBoxStyle::OK);
      }
    }
  }
  view.SetMouseDraw(X, Y, qsb::qviMouseDrawShapes::qvMDDrawNone);
}

void clsCircuitEdit::AddTestConnect(qsb::CircuitBoard* /*ToCB*/, const std::shared_ptr<qsb::Part>& ToPart,
                                    int32_t ToPinIndex) {
  if (!mFromPart || !ToPart || !mFromPart->CircuitBoard() || !ToPart->CircuitBoard()) return;
  auto from = mFromPart->CircuitBoard()->Nets()->LookUpID(mFromPart->PinNetID(mFromPinIndex));
  if (!from) return;
  auto to = ToPart->CircuitBoard()->Nets()->LookUpID(ToPart->PinNetID(ToPinIndex));
  if (!to) return;
  psLinkTestConnects(from, *mFromPart, mFromPinIndex, to, *ToPart, ToPinIndex);
}

int32_t clsCircuitEdit::CountConnectorsOnCircuit(std::vector<std::string>& Parts) const {
  Parts.assign(1, std::string());
  if (!mCircuit) throw std::logic_error("no circuit is bound");
  qsb::CircuitBoard* board = mCircuit->CircuitBoard();
  int32_t count = 0;
  if (!board) return 0;
  for (const auto& part : *board->Parts()) {
    if (!part || part->PartType() != "CONN") continue;
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      auto net = board->Nets()->LookUpID(part->PinNetID(i));
      if (!net || !HasNode(net->Name()) || HasPart(part->Name())) continue;
      if (std::find(Parts.begin(), Parts.end(), part->Name()) != Parts.end()) break;
      if (count == 0)
        Parts[0] = part->Name();
      else
        Parts.push_back(part->Name());
      ++count;
      break;
    }
  }
  return count;
}

int32_t clsCircuitEdit::AddProbeToTestConnectPartPin(qsb::Part* TCPart, int32_t TCPin) {
  if (!TCPart || !TCPart->CircuitBoard()) return 0;
  const float x = TCPart->PinX(TCPin), y = TCPart->PinY(TCPin);
  auto set = gfGetOrAddFixture(TCPart->CircuitBoard(), kTcMainSet);
  if (!set) return 0;
  int32_t highest = 0;
  for (int32_t t = 1; t <= set->TPCount(); ++t) {
    if (std::fabs(set->TPX(t) - x) < 0.0001f && std::fabs(set->TPY(t) - y) < 0.0001f) return 0;
    highest = std::max(highest, set->TPNumber(t));
  }
  return set->TPAdd(highest + 1, TCPart->Name() + "-" + TCPart->PinName(TCPin), x, y, qsb::qviSides::qvBottom, 0.064f);
}

int32_t clsCircuitEdit::AddProbesToCircuitConnectors(qsb::Circuit& lCircuit, qsb::CircuitBoard* ToCB) {
  if (!ToCB) return 0;
  gfGetOrAddFixture(ToCB, kTcMainSet);
  qsb::CircuitBoard* board = lCircuit.CircuitBoard();
  if (!board) throw std::logic_error("the circuit has no board");
  auto product = CurrentSession().CurrentProduct();
  int32_t count = 0;
  for (const auto& node : lCircuit.Nodes()) {
    if (!node) continue;
    auto net = board->Nets()->LookUpID(node->ID());
    if (!net || net->IsProbed(qsb::qviSides::qvAny) == -1) continue;
    std::shared_ptr<qsb::Net> leadsTo = net->pfHasConnect() ? net->Connect()->ToNet(product.get()) : nullptr;
    if (!leadsTo) continue;
    bool done = false;
    for (const auto& connection : node->Connections()) {
      if (done || !connection) break;
      auto element = lCircuit.Elements().Item(std::string_view(connection->ObjectRef()));
      auto part = element ? ToCB->Parts()->LookUp(element->Name()) : nullptr;
      if (!part) continue;
      for (int32_t p = 1; p <= part->PinCount(); ++p) {
        if (ToCB->Nets()->LookUpID(part->PinNetID(p)) != leadsTo) continue;
        if (AddProbeToTestConnectPartPin(part.get(), p) > 0) ++count;
        done = true;
        break;
      }
    }
  }
  return count;
}

}  // namespace qx
