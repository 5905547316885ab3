#pragma once
// The board reports that the board route hands a node to: parts, nets, tester, IPC-D-356A and
// outline reports, and the tree levels under their group nodes. Each writer answers whether it
// wrote a report (the node then becomes the current report node).
#include <cstdint>
#include <string>

#include "app/reports/report_page.h"

namespace qsb {
class CircuitBoard;
class Nets;
class Parts;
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

// The parts reports (kind 1 descriptions, 2 locations).
int32_t BuildPartsRecordset(frmReports& form, qsb::Parts& parts, float originX, float originY, int32_t& longestName);
void psSetPartsReportFields(int32_t kind, int32_t decimals, int32_t longestName, ReportLayout& layout);
// The nets reports (kind 1 netlist, 2 pin locations, 3 Mentor; selection 1 all nets, 2 nets
// without probes, 3 by probe number, 4 nets on selected parts).
void PrintNetsReport(frmReports& form, qsb::CircuitBoard& board, int32_t kind, int16_t where, int32_t selection);
int32_t pfGetNetsSortType(const frmReports& form, const std::string& key);
// The window's no-connect table from the nets, and the nets counted by "Include No Connect".
void psFillNoConnectTable(frmReports& form, qsb::Nets& nets);
int32_t pfCountNets(const frmReports& form, qsb::CircuitBoard& board);
// The tester reports: the KZ trace (pad stack) report and the Testronics IPL.
void PrintKZTraceReport(frmReports& form, qsb::CircuitBoard& board, int16_t where);
void PrintTestronicsIPLReport(frmReports& form, qsb::CircuitBoard& board, int16_t where);
std::string pfGetTestronicsPartType(const std::string& partType);
// The IPC-D-356A netlist report.
void PrintIPC356Report(frmReports& form, qsb::CircuitBoard& board, int16_t where);
// The standard outline report and its point line.
void PrintStandardOutlineReport(frmReports& form, qsb::CircuitBoard& board, int16_t where);
std::string GetXYLine(const frmReports& form, float x, float y);
void PrintPartsReport(frmReports& form, qsb::CircuitBoard& board, int32_t kind, int16_t where);
bool psSelectNetsReport(const BoardReportCall& call);
bool psSelectTesterReport(const BoardReportCall& call);
bool psSelectIPCReport(const BoardReportCall& call);
bool psSelectOutlineReport(const BoardReportCall& call);

}  // namespace qx
