// The IPC-D-356A netlist report of a board: the comment and parameter header, one feature
// record per pad of each net on the outer conductor layers through the program's one record
// writer (pads classed by the kind words before ":" of their description), the aliases of long
// net names, the tooling holes as comments when asked, and the end record.
#include <cmath>
#include <unordered_map>

#include "app/base/captions.h"
#include "app/base/geometry_text.h"
#include "app/base/model_lookups.h"
#include "app/reports/board_reports.h"
#include "app/reports/report_indexes.h"
#include "app/reports/reports_form.h"
#include "boardlib/exports/ipc356_sides.h"
#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/text_compare.h"

namespace qx {
namespace {

constexpr size_t kIpcNetWidth = 14;

// The alias of a long net name: "NNAME" and its number (three digits below 100).
class IpcNetAliases {
 public:
  const std::string& Of(const std::string& name) {
    const auto found = aliases_.find(name);
    if (found != aliases_.end()) return found->second;
    std::string number = std::to_string(order_.size() + 1);
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    order_.emplace_back("NNAME" + number, name);
    return aliases_.emplace(name, order_.back().first).first->second;
  }
  const std::vector<std::pair<std::string, std::string>>& InOrder() const { return order_; }

 private:
  std::unordered_map<std::string, std::string> aliases_;
  std::vector<std::pair<std::string, std::string>> order_;
};

}  // namespace

// The access and mask codes come from the export's side rules, so the report and the export give
// every pad the same codes: a one-sided feature carries its layer's number (the bottom's among the
// copper layers), a through-hole feature (a pin pad on a hole of its own among them) is one record
// of both sides, the mask code tells which sides the mask covers.
void PrintIPC356NetFeatures(frmReports& form, qsb::IPC356Sides& sides, qsb::Layer& layer,
                            const LayerPadsByNet& layerPads, qsb::Layer* other, const LayerPadsByNet& otherPads,
                            qsb::Net& net, int32_t side, const std::string& recordNet, int16_t where,
                            std::vector<std::string>& warnings) {
  for (const int32_t pad : layerPads.Of(net.ID())) {
    if (pad <= 0) continue;
    const std::string description = layer.PadType(pad);
    if (description.empty()) continue;
    // The kind is read from the words before ":"; the part reference and pin follow it.
    const std::string kind = description.substr(0, description.find(':'));
    qsb::IPC356Record r;
    r.Net = recordNet;
    r.BlankAfterOverrun = true;  // placed as every report line is: an overrun field after one blank
    r.Access = sides.Access(side);
    bool through = false;
    bool pin = false;
    if (platform::ContainsNoCase(kind, "Via")) {
      r.Reference = "VIA";
      r.Pin = "NPIN";
      r.MidPoint = true;  // a via is a mid-point of its net, not a lead's end (column 32)
      r.Drill = DrillSizeFromName(description) * 0.001f;
      if (platform::ContainsNoCase(kind, "Blind")) {
        r.Code = "307";
      } else {
        r.Code = "317";
        if (qsb::IPC356Sides::ThroughViaEnd(layer, pad, other, otherPads.Of(net.ID())) > 0) {
          if (side == 2) continue;  // written once, with the top side
          r.Access = 0;
        }
      }
    } else if (platform::ContainsNoCase(kind, "Pad") || platform::ContainsNoCase(kind, "Bead")) {
      r.Code = "327";
    } else if (platform::ContainsNoCase(kind, "SM Pin")) {
      r.Code = "327";
      pin = true;
      // A pin pad on a hole of its own is a through-hole pin whatever its description says.
      if (const float hole = sides.PinHoleOfItsOwn(layer, pad); hole > 0) {
        r.Code = "317";
        r.Drill = hole;
        through = true;
      }
    } else if (platform::ContainsNoCase(kind, "TH Pin")) {
      r.Code = "317";
      pin = true;
      through = true;
      r.Drill = layer.PadDrillDiam(pad);
    } else if (platform::ContainsNoCase(kind, "TH Leg")) {
      r.Code = "317";
      through = true;
      r.Drill = layer.PadDrillDiam(pad);
    } else {
      continue;
    }
    if (pin) {
      std::string reference, name;
      if (gfSplitDescAtLastDash(description, reference, name)) {
        r.Reference = reference;
        r.Pin = name;
      }
    }
    if (through) {
      if (!sides.FirstThroughRecord(layer, pad, net.ID())) continue;
      r.Access = 0;
    }
    r.SolderMask =
        sides.MaskCode(layer, pad, side, other, qsb::IPC356Sides::PadOnOther(layer, pad, other, otherPads.Of(net.ID()), false));
    r.X = layer.PadX(pad);
    r.Y = layer.PadY(pad);
    r.Width = layer.PadWidth(pad);
    if (layer.PadShape(pad) != qsb::qviShapesTypes::qvSTCircle) r.Height = layer.PadHeight(pad);
    const float rotation = layer.PadRotation(pad);
    if (rotation > 0 && std::fabs(rotation - 180.0f) > 0.01f) {
      r.HasRotation = true;
      r.Rotation = rotation;
    }
    form.page.PrintLine(where, qsb::gfIPC356RecordText(r, &warnings));
  }
}

void PrintIPC356Report(frmReports& form, qsb::CircuitBoard& board, int16_t where) {
  ReportPage& page = form.page;
  qsb::IPC356Sides sides(board);
  qsb::Layer* top = sides.Top();
  qsb::Layer* bottom = sides.Bottom();
  page.psClearPreview(where);
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  page.PrintLine(where, "C  Quorvex IPC-D-356A Report");
  page.PrintLine(where, "C  Date Printed:" + page.ReportDate());
  page.PrintLine(where, "C  Circuit Board: " + gfGetCircuitBoardCaption(&board, false));
  auto nets = board.Nets();
  if (nets) psFillNoConnectTable(form, *nets);
  const int32_t counted = pfCountNets(form, board);
  page.PrintLine(where, std::string("C  Total Nets, ") + (form.includeNoConnect ? "Including" : "Excluding") +
                            " No Connect: " + std::to_string(counted));
  if (!originText.empty()) page.PrintLine(where, "C  " + originText);
  page.PrintLine(where, "C  Units of Accuracy:  mils");
  page.PrintLine(where, "C  Units: Inches");
  page.PrintLine(where, "");
  page.PrintLine(where, "P  UNITS CUST 0");
  page.ShowProgress(nets ? nets->Count() : 0);
  const LayerPadsByNet topPads(top), bottomPads(bottom);
  IpcNetAliases aliases;
  std::vector<std::string> warnings;
  if (nets) {
    for (const auto& net : *nets) {
      if (!net) continue;
      const std::string recordNet = net->Name().size() > kIpcNetWidth ? aliases.Of(net->Name()) : net->Name();
      if (top)
        PrintIPC356NetFeatures(form, sides, *top, topPads, bottom, bottomPads, *net, 1, recordNet, where, warnings);
      if (bottom)
        PrintIPC356NetFeatures(form, sides, *bottom, bottomPads, top, topPads, *net, 2, recordNet, where, warnings);
      page.IncrementProgress();
    }
  }
  for (const auto& [alias, full] : aliases.InOrder())
    page.PrintLine(where, ReportPage::pfAppendAtColumn("P  " + alias, full, 15));
  // What the record writer had to cut is said in comments, so nothing is lost in silence.
  for (const std::string& warning : warnings) page.PrintLine(where, "C  " + warning);
  page.SetStatusBarCaptions("Quorvex IPC-D-356A Report", counted);
  if (form.appendTooling) {
    page.commentMark = "C  ";
    page.commentAll = true;
    form.psAppendToolingHoles(&board, where);
    page.commentAll = false;
    page.commentMark.clear();
  }
  page.PrintLine(where, "999");
}

bool psSelectIPCReport(const BoardReportCall& call) {
  if (!call.form.HasWord(call.key, "I356|")) return false;
  PrintIPC356Report(call.form, call.board, call.where);
  return true;
}

}  // namespace qx
