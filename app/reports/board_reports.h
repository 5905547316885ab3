#pragma once
// The board reports that the board route hands a node to: parts, nets, tester, IPC-D-356A and
// outline reports, and the tree levels under their group nodes. Each writer answers whether it
// wrote a report (the node then becomes the current report node).
#include <cstdint>
#include <string>

namespace qsb {
class CircuitBoard;
}

namespace qx {

class frmReports;

// One run of a board report node.
struct BoardReportCall {
  frmReports& form;
  qsb::CircuitBoard& board;
  const std::string& key;
  int16_t where;
};

// Tree levels under a board's "Parts", "Nets" and "Testers" nodes.
void ExpandPartsReports(frmReports& form, qsb::CircuitBoard& board, const std::string& partsKey);
void ExpandNetsReports(frmReports& form, qsb::CircuitBoard& board, const std::string& netsKey);
void ExpandTesterReports(frmReports& form, qsb::CircuitBoard& board, const std::string& testersKey);

bool psSelectPartsReport(const BoardReportCall& call);
bool psSelectNetsReport(const BoardReportCall& call);
bool psSelectTesterReport(const BoardReportCall& call);
bool psSelectIPCReport(const BoardReportCall& call);
bool psSelectOutlineReport(const BoardReportCall& call);

}  // namespace qx
