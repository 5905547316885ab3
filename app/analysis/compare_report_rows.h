#pragma once
// The rows of a compare report: every compared probe, part pair or net pair is one row whose
// cells hold the board-1 text above the board-2 text. A formatter writes a row into the grid's
// buffer, as two text lines (column-aligned or delimited), or searches it for a text.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/model/compare_layer.h"
#include "app/model/compare_records.h"

namespace platform {
class GridRowBuffer;
}

namespace qx {

class clsNet;
class clsPart;
class clsProbe;

enum CompareRowMode : int32_t { kCompareRowGrid = 0, kCompareRowText = 1, kCompareRowFind = 2 };

struct CompareRowArgs {
  platform::GridRowBuffer* buffer = nullptr;  // grid mode
  int32_t row = 0;
  int32_t mode = kCompareRowGrid;
  std::string line1, line2;  // text mode, emptied by each formatter (the net list row adds to them)
  const std::vector<bool>* shown = nullptr;
  const std::vector<int16_t>* widths = nullptr;
  std::string separator = "|";  // "|" column-aligned, else the delimiter
  int32_t position = 1;         // column-aligned text: where the next shown column starts
  std::string findText;
  bool wholeWord = false;
  bool found = false;
};

// The probe list mode of the main window (1 names, 3 indexes, else numbers): the program-wide
// mode its "List Probes By" choices and the probe view menu set.
int32_t CompareProbeListMode();

// text 1, CR, text 2; a leading CR keeps a lone board-2 text on the second line.
std::string gfJoinWithCR(const std::string& text1, const std::string& text2);
// The text at the 1-based column; a line already reaching it gets one blank and the text, so no
// field is lost.
std::string gfAddCompareTextAtColumn(const std::string& line, const std::string& text, int32_t column);
// A field of delimited text: quoted (inner quotes doubled) when it holds the delimiter, a quote
// or a line break.
std::string gfQuoteDelimitedField(const std::string& text, const std::string& separator);
// Delivers column n by the mode; true when the find text was found (the formatter stops).
bool gfDeliverCompareColumn(CompareRowArgs& args, int32_t column, const std::string& text1,
                            const std::string& text2);

void gsFormatProbeRow(const clsProbe& probe, CompareRowArgs& args);
void gsFormatPartRow(const std::shared_ptr<clsPart>& part, CompareRowArgs& args);
void gsFormatNetRow(const std::shared_ptr<clsNet>& net, CompareRowArgs& args);
// A net list row: CB, the nets, the parts and the pins of both boards.
struct NetListRow;
void gsFormatNetListRow(const NetListRow& row, CompareRowArgs& args);
// A pin pair of a compared part pair: CB, Pin, Net, Probes, and with XY the pins' X and Y.
struct ComparePinRow;
// Those columns' texts of board 1 and board 2, from CB on.
std::vector<std::pair<std::string, std::string>> gfComparePinRowTexts(const ComparePinRow& row, bool withXY);
void gsFormatComparePinRow(const ComparePinRow& row, CompareRowArgs& args, bool withXY);
// A probe pair of the shown net pair: the probe labels, then the row kind ("Probe", "Alternate").
struct NetProbeRow;
void gsFormatNetProbeRow(const NetProbeRow& row, CompareRowArgs& args);
// The net probe grids' columns of a probe pair, board 1's and board 2's texts: CB, Probe (with the
// board-2 pad's finding), the probe type, Side, Pad and DFT Status. Side, Pad and DFT Status come
// from the board-1 probe, which carries both boards' pads; a board-2 probe alone fills line 2.
std::vector<std::pair<std::string, std::string>> gfProbePairRowTexts(const NetProbeRow& row);
// An ICT access pad or bead entry of a compare layer: CB, Type, Size, X, Y and the entry's net.
void gsFormatLayerEntryRow(const clsLayer::EntryTexts& texts, CompareRowArgs& args);
// The row text split at "|"; field n is column n for each column of the buffer (text and find
// modes: of the shown columns).
void gsFormatTextRow(const std::string& rowText, CompareRowArgs& args);

// Net names with their pair suffixes: " (Subset)" on the subset side, else the pair's class
// ("Renamed", ...) on the board-2 name; a missing net reads "Missing" (Annotate) or keeps its
// text (NetPairNames).
void gsAnnotateNetPairNames(const clsNet* net1, const clsNet* net2, std::string& text1, std::string& text2);
void gfNetPairNames(const clsNet* net1, const clsNet* net2, std::string& text1, std::string& text2);
void gsProbePadSizeTexts(const clsProbe& probe, std::string& text1, std::string& text2);
void gsNetPairProbeLists(const clsNet* net1, const clsNet* net2, int32_t list, std::string& text1,
                         std::string& text2);
void gsProbePairPadTexts(const clsProbe* probe1, const clsProbe* probe2, std::string& text1,
                         std::string& text2);
std::string gfProbeRowKind(bool alternate);

// Put a pair in board order (the first on compare board 1).
void gsOrderComparePartPair(std::shared_ptr<clsPart>& part1, std::shared_ptr<clsPart>& part2);
void gsOrderCompareNetPair(std::shared_ptr<clsNet>& net1, std::shared_ptr<clsNet>& net2);

// The report text's header: title line with date and time, the boards with their counts.
void gsWriteCompareReportHeader(std::vector<std::string>& lines, const std::string& title,
                                const std::string& dateTime);
void gsWriteReportColumnHeader(std::vector<std::string>& lines, const std::vector<std::string>& captions,
                               const std::vector<bool>& shown, const std::vector<int16_t>& widths,
                               int32_t rowCount, const std::string& separator);

}  // namespace qx
