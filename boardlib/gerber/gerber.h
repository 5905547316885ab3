#pragma once
// The Gerber RS-274X artwork reader and writer of one layer, bound to the layer and its board.
// Reading turns apertures into shapes of the board's shape tables and the file's draws, moves,
// arcs, flashes and regions into records and pads of the layer; writing turns a layer's line
// array and the board's shapes back into an RS-274X file.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "boardlib/enums/model.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/gerber/numeric_format.h"
#include "boardlib/gerber/rs274x.h"

namespace platform {
class TextWriter;
}

namespace qsb {

class Layer;
class CircuitBoard;
class Product;
struct ShapeTables;
struct Primitive2Entry;

class Gerber {
 public:
  // Binds the object to the layer and board (either may be null). A parse makes the layer's data
  // source Gerber; writing leaves the layer as it is.
  Gerber(Layer* layer, CircuitBoard* board);
  Layer* pfLayer() const { return layer_; }
  CircuitBoard* pfCircuitBoard() const { return board_; }

  // ---- Reader ----
  NumericFormat& Format() { return format_; }
  // Reads the first 300 blocks of a file for its format, units and extents; True when the file
  // stated a parameter or a G70 .. G72 units code. False for a missing or unreadable file.
  bool ScanFile(const std::string& filePath);
  // The scan of ScanFile over a file already open; False also when a read fails part-way.
  bool ScanBlocks(rs274x::FileBlockReader& reader);
  // The scanned minimum or maximum of an axis in inches; 0 before any coordinate was seen and
  // for every other metric.
  float Metric(qviMetric whichMetric, qviAxes axis) const;
  bool AutoFlashMacros() const { return autoFlashMacros_; }
  void SetAutoFlashMacros(bool v) { autoFlashMacros_ = v; }
  // "$n" gives the n-th parameter (from 1), "" when out of range; any other text is returned.
  static std::string MacroValue(std::string_view mDef, const std::vector<std::string>& params);
  // The macro definitions of the current parse, in the order read (a name defined twice twice).
  const std::vector<rs274x::MacroDefinition>& Macros() const { return macros_; }

  // Parses the file into the bound layer (appending to it) and finishes the layer off; the
  // error number, 0 on success.
  int16_t Load(const std::string& filePath);
  // The same without finishing off the layer.
  int16_t LoadSave(const std::string& filePath);
  // Parses the file last given to ScanFile, Load or LoadSave into the layer, as LoadSave does
  // (the layer is not finished off). A failed parse asks whether to keep the layer ("Load Gerber
  // Layer", naming the path and the text of the error number); No takes what the parse added off
  // again. `runError` receives the error number; the result is always False.
  bool RunParse(int16_t& runError);
  // The path last given to ScanFile, Load or LoadSave.
  const std::string& FilePath() const { return filePath_; }
  // Blocks read by the last scan or parse.
  int32_t LineCount() const { return static_cast<int32_t>(blockNumber_); }
  // The current aperture's D code and the bound layer's ID (0 without a layer); the result is 0.
  int32_t AddAperature(int32_t& d, int32_t& lid) const;
  // One aperture macro statement as a parameter block gives it ("AM" and a name opens a
  // definition, the lines after it add primitives to it; `lineNumber` is where it was read, for
  // messages). A parse starts its own macro table afresh.
  void ProcessAM(std::string_view line, int64_t lineNumber);
  // Defines aperture `dCode` from the macro named `name` with the parameters ("X"-separated), as a
  // parse's "AD" statement does (its named primitive, use mark and hook); the shape code, 0 when
  // no macro of that name is known or no board is bound.
  int32_t AddMacro(const std::string& name, int32_t dCode, const std::string& parameters);
  // Adds a layer of type "other" on the top to the board and binds this object to it.
  void AddQuorvexLayer(CircuitBoard& cb, const std::string& name);
  const std::string& LayerType() const { return layerTypeText_; }
  void SetLayerType(const std::string& text);
  const std::string& LayerSort() const { return layerSortText_; }
  void SetLayerSort(const std::string& text);
  const std::string& LayerPolarity() const { return layerPolarityText_; }
  void SetLayerPolarity(const std::string& text);
  // Records all the step and repeat blocks of one parse may add: a block whose copies times its
  // records would pass it is kept once, with a message; a step and repeat of more copies (X times
  // Y) than this fails the parse with the overflow error, whatever its block holds.
  static constexpr int64_t kMaxSteppedRecords = 1'000'000;
  // One drawing object of a parse as a host that keeps its own output takes it (ParseHooks::
  // Objects): points in inches after the parse's own coordinate handling (units, modes,
  // incremental sums, scale codes, step and repeat offsets).
  struct ParseObject {
    enum class Kind { Select, Move, Draw, Arc, Flash };
    Kind What = Kind::Select;
    int32_t DCode = 0;        // the aperture in force (the one selected for a Select)
    float X = 0, Y = 0;       // the end point, the flash point; 0 for a Select
    float CentreX = 0, CentreY = 0;  // an arc's centre (single-quadrant arcs resolved)
    bool Clockwise = false;   // an arc's direction
    // The parse's current point before the object, where a draw or an arc starts: it follows
    // every coordinate operation, also those the host is not given (regions, objects under clear
    // polarity, words with no operation), so the host never bridges them.
    float FromX = 0, FromY = 0;
    // A move, draw, flash or arc came before this object (also one the host was not given).
    bool AfterOperation = false;
  };
  // What a host of the parse may watch and bound (the translation engine's layer load). Every
  // slot is optional; with none set the parse behaves as without hooks.
  struct ParseHooks {
    // Called every `PumpEvery` blocks; false stops the parse (a cancel: the content read stays).
    std::function<bool()> Pump;
    int32_t PumpEvery = 20;
    // Above 0: the load progress is raised once more than this many non-empty blocks were read
    // since it was raised last (empty blocks do not count). 0: every tenth block read.
    int32_t ProgressAfterNonEmpty = 0;
    // Called after each word read (whether or not it had X or Y), with the coordinate values in
    // inches as they stand and the block; false stops the parse.
    std::function<bool(float x, float y, std::string_view block)> Coordinate;
    // Called for each aperture definition read: D code, statement, sizes in inches of the
    // modifiers of a standard template (empty for a macro) and whether a macro made it.
    std::function<void(const rs274x::ApertureStatement& statement, const std::vector<float>& inches,
                       bool macro)>
        Aperture;
    // An aperture used but never defined is made a circle: at its first use (so that what is
    // flashed and drawn with it has a shape), sized at the end of the file, 0.01 in when it was
    // ever drawn with and 0.04 in otherwise. Every other number from 10 to the highest one used
    // and never defined is named a 0.04 in circle then too.
    bool DefaultApertures = false;
    // The translation engine's reading of a format statement: its "X" turns packing 1 (decimal
    // point) into 2 (leading zeros omitted) and leaves an unset packing unset. Without it an
    // unset packing becomes 3 (trailing zeros omitted).
    bool FormatXSetsLeadingZeros = false;
    // Macro statements with fewer items than their code needs are kept (in `Macros()` marked
    // short) and make their part of the macro's shape with each missing item 0 (the translation
    // engine's reading). Without it they are left out.
    bool KeepShortMacroStatements = false;
    // Only the last macro of the aperture's name is made: a name defined again draws its later
    // definition alone (the translation engine's reading). Off: every macro of the name is made.
    bool LastMacroOnly = false;
    // The format statement's last character is read too (the engine reads the statement with its
    // closing "*"); the board library's own load leaves it unread.
    bool FormatReadsLastCharacter = false;
    // An aperture modifier that is not wholly a number is the number it starts with ("0.02abc" is
    // 0.02, the translation engine's reading). Off: it is 0.
    bool LeadingNumberModifiers = false;
    // Set, the host takes the drawing objects and builds its own output from them: the parse
    // adds no pads, moves, draws or arcs of its own to the layer but hands each to this slot, in
    // the file's order, step-and-repeat copies included, objects under clear polarity left out.
    // Regions (G36 .. G37) stay the parse's own filled records on the layer, their arcs written
    // with the centre found (no quadrant-mode records are written).
    std::function<void(const ParseObject& object)> Objects;
    // The translation engine's reading rules; each off, the parse reads as the board library does.
    // "G00" selects straight lines, as "G01" does (off: it leaves the interpolation as it is).
    bool ZeroGDrawsStraight = false;
    // An image polarity statement ("%IP...*%") leaves the layer's polarity as the host set it.
    bool KeepLayerPolarity = false;
    // Data blocks are scanned character by character: only upper-case X, Y, I, J, D and G open a
    // text (each their own, emptied); any other character but "*", a blank and "$" is appended to
    // the open text or dropped when none is open; "*", a blank or "$" ends the word, or skips the
    // rest of the block when no text is open (a load message when more than ends is left). An
    // empty X or Y text leaves its value; a D or G text is its leading number, rounded half to
    // even (an empty one changes nothing).
    bool EngineWords = false;
    // A lone "D02*" ("D2*") moves at once to the coordinate values as they stand.
    bool LoneMoveMoves = false;
    // Only a standard aperture whose primitive the parse makes marks its number used for the
    // default apertures; a macro or an angled VB_RECTANGLE is defined only (off: every
    // definition marks its number used).
    bool OnlyStandardMarksUsed = false;
    // Called for every aperture definition statement ("ADD"), also one refused, before it is read.
    std::function<void()> ApertureStatement;
    // A parse stopped by a hook (a cancel, a refused warning) or by a run error leaves no default
    // apertures: those made at a first use are taken out of the product and the aperture list
    // again; the pads read with them keep their references.
    bool StopMakesNoDefaults = false;
    // The lone "D02*" ("D2*") is upper-case only (off: either case, as the data blocks read
    // lower-case letters).
    bool UpperCaseOnly = false;
    // A D code 0 takes the operation of the word before (a draw or a move) when that was 1 or 2.
    bool ZeroDTakesPrevious = false;
    // A word with X or Y and an aperture number (10 or above) selects and moves the current
    // point, drawing nothing; the operation in force stays for the words after it (off: the word
    // draws with the operation in force).
    bool SelectionIsOperation = false;
    // I and J texts are kept from word to word until an arc uses them; a D01 in circular mode
    // without them draws straight (off: each word's own I and J, 0 when absent, make an arc).
    bool ArcNeedsOffsets = false;
    // Called before the number format is first used (the first coordinate text, the first FS, MO
    // or AD statement); it may raise a platform::Error, which ends the parse with its number.
    std::function<void()> FormatNeeded;
  };
  void SetParseHooks(ParseHooks hooks) { hooks_ = std::move(hooks); }
  // Where a parse names its apertures: each definition becomes the primitive "<layer ID>:<D
  // code>" of the product's `Primitives` (a primitive of that name is replaced). By default the
  // bound board's product and the bound layer's ID; a host that keeps its own product and layer
  // numbers (the translation engine) gives them here. Without a product nothing is named.
  void SetAperturePrimitives(Product* product, int32_t layerID) {
    primitivesProduct_ = product;
    primitivesLayerID_ = layerID;
    primitivesGiven_ = true;
  }
  // Whether a format statement (FS) was read since the object was made.
  bool FormatStated() const { return formatStated_; }
  // Whether the last parse was stopped by a hook.
  bool Stopped() const { return stopped_; }
  // The coordinate mode a parse starts in (G90/G91 and the format statement change it).
  bool AbsoluteData() const { return absolute_; }
  void SetAbsoluteData(bool v) { absolute_ = v; }
  // Apertures made a default circle by the last parse, with the size given.
  const std::vector<std::pair<int32_t, float>>& pfDefaultApertures() const { return defaulted_; }

  // What the last parse skipped or could not read, one text each (also in the load error list).
  const std::vector<std::string>& pfLoadMessages() const { return messages_; }
  // The description of the error that ended the last parse, as raised (without the block number
  // its load message carries); empty when none did.
  const std::string& pfRunErrorDescription() const { return runErrorDescription_; }

  // ---- Writer ----
  // Writes the bound layer; False (nothing written, an existing file kept) without a layer or
  // board or when the file cannot be opened (the open message shown). An error while writing
  // raises platform::Error, an existing file kept.
  bool Save(const std::string& fileName);
  const std::string& LayoutName() const { return layoutName_; }
  void SetLayoutName(std::string v) { layoutName_ = std::move(v); }
  const std::string& LayoutType() const { return layoutType_; }
  void SetLayoutType(std::string v) { layoutType_ = std::move(v); }
  // The index of the last macro group entry of the last save with this identifier; 0 for none.
  int32_t pfMacroPointer(int32_t macroID) const;
  // The writer proper: the line array with the board's shape tables into `out`. The layer name
  // goes into the %LN statement.
  void psWriteGerber(const LineArray& lines, const ShapeTables& tables, platform::TextWriter& out,
                     const std::string& layerName);

  // An aperture of the last parse: its shape code (0 when it made none) and whether a macro made it.
  struct ApertureEntry {
    int32_t ShapeCode = 0;
    bool Macro = false;
    bool Defaulted = false;  // a default circle, never defined by the file
  };
  // The numbers beyond 10 up to which the end of a parse names default apertures for numbers
  // never used; a file whose highest number is larger gets defaults only for those it uses.
  static constexpr int32_t kMaxDefaultedNumbers = 10000;
  const std::unordered_map<int32_t, ApertureEntry>& pfApertures() const { return apertures_; }
  // Whether a shape of the board's tables has a hole (an aperture's hole as the parse kept it).
  bool pfShapeHasHole(int32_t shapeCode) const;

 private:
  struct Emission {
    float X = 0, Y = 0;
    int32_t Pen = 0;
    int32_t Shape = 0;
    int32_t DCode = 0;  // the aperture in force, for a host that takes the objects
    float FromX = 0, FromY = 0;  // the current point before it, for such a host
  };

  // ---- Parse (gerber_parse.cpp) ----
  int16_t pfParseFile(const std::string& filePath);
  void psParameter(std::string_view statement);
  void psParseFormatStatement(std::string_view text);
  void psDataBlock(std::string_view block);
  void psDrawOperation();
  void psArcOperation(int32_t gCode, float i, float j);
  // Converts the kept I and J texts for an arc and empties them.
  void psTakeOffsets(float& i, float& j);
  // Takes the defaults made at a first use out again (a stopped parse).
  void psDropDefaultApertures();
  // After a run error, when the host asks for no defaults of a stopped parse.
  void psDropDefaultsOfFailedParse();
  // The parse's start in the product's library: sizes in inches, "Fill" defined.
  void psStartProductLibrary();
  // The number has no definition from here on (an earlier one and its primitive go).
  void psUndefineAperture(int32_t dCode);
  // The number is no longer among the defaults made at a first use.
  void psForgetDefault(int32_t dCode);
  // The product that receives the aperture primitives and the layer ID that names them.
  Product* pfNamingProduct(int32_t& layerID) const;
  void psStepRepeat(std::string_view statement);
  void psCloseStepRepeat();
  // False, with a load message, for a point that is no number: its operation is left out.
  bool psPointIsNumber(float x, float y);
  void psEmit(float x, float y, int32_t pen, int32_t shape);
  void psEmitNow(float x, float y, int32_t pen, int32_t shape, int32_t dCode, float fromX, float fromY);
  // The host's check that a number format is in force, once per parse.
  void psNeedFormat();
  // The aperture selection, for a host that takes the objects (copied by step and repeat too).
  void psEmitSelect();
  // An emission as the host that takes the objects gets it; regions stay the layer's records.
  void psHandToHost(float x, float y, int32_t pen, int32_t shape, int32_t dCode, float fromX, float fromY);
  void psMessage(const std::string& text);
  // The error that ends a parse: kept as its description and listed as a load message.
  void psRunError(const std::string& description);
  int32_t pfCurrentShape() const;
  // The current aperture's shape; an undefined one made a default circle when the hooks ask.
  int32_t pfShapeForUse(bool flash);
  // The end of a parse: the default circles sized by the whole file, the numbers never used named.
  void psFinishDefaultApertures();
  // A default circle's shape (a table entry of its own) takes the diameter in inches.
  void psSizeDefaultAperture(int32_t shapeCode, float inches);

  // ---- Apertures (gerber_apertures.cpp) ----
  void psDefineAperture(std::string_view statement);
  // One aperture statement read: its shape, its named primitive, its use mark and the host's hook
  // (a parse's "AD" statement and AddMacro alike).
  void psDefineAperture(const rs274x::ApertureStatement& a);
  int32_t pfStandardAperture(const rs274x::ApertureStatement& a);
  // The shape of a standard aperture without its hole.
  int32_t pfStandardShape(const rs274x::ApertureStatement& a, ShapeTables& t, const std::vector<double>& v);
  // The definition as the named primitive of SetAperturePrimitives; sizes in inches.
  // `rounded`: a macro taken for a rounded rectangle, `inches` its width, height and corner radius.
  void psNameAperture(const rs274x::ApertureStatement& a, const std::vector<float>& inches, bool macro,
                      bool rounded = false);
  // The rounded rectangle of the second shape table that `shapeCode` names; null for any other.
  const Primitive2Entry* pfRoundedRectangle(int32_t shapeCode) const;
  int32_t pfMacroAperture(const rs274x::MacroDefinition& macro, int32_t dCode,
                          std::vector<double> parameters);
  // A number of the file in inches; 0 for one beyond the single range, as for a modifier that is
  // no number.
  float pfInches(double value) const;

  // ---- Writer (gerber_writer.cpp) ----
  struct WriterAperture;
  struct WriterMacroGroup;

  Layer* layer_ = nullptr;
  CircuitBoard* board_ = nullptr;
  NumericFormat format_;
  bool autoFlashMacros_ = true;
  bool absolute_ = false;
  std::string filePath_;
  float scanMinX_ = 1000000.0f, scanMinY_ = 1000000.0f, scanMaxX_ = -1000000.0f, scanMaxY_ = -1000000.0f;
  std::string layerTypeText_, layerSortText_, layerPolarityText_;

  // Parse state.
  std::vector<rs274x::MacroDefinition> macros_;
  bool inMacro_ = false;
  std::unordered_map<int32_t, ApertureEntry> apertures_;
  // The entry of the D code last looked up, found again for the blocks that follow it (elements
  // of the map stay where they are until it is cleared; a redefinition assigns to the same one).
  // Taken only from this object's own map: a copy looks up again.
  mutable const ApertureEntry* lookedUp_ = nullptr;
  mutable const void* lookedUpIn_ = nullptr;
  mutable int32_t lookedUpCode_ = 0;
  std::vector<std::string> messages_;
  std::string runErrorDescription_;
  float curX_ = 0, curY_ = 0, lastX_ = 0, lastY_ = 0;
  int32_t interpolation_ = 1;  // 1 linear, 2 and 3 circular, 10, 11, 12, 60 scaled linear
  int32_t operation_ = 0;
  // The operation of the last coordinate operation (an arc leaves it).
  int32_t previousOperation_ = 0;
  // I and J texts waiting for an arc (copies: a block's text does not outlive it).
  std::string pendingI_, pendingJ_;
  int32_t aperture_ = 0;
  int32_t lastKind_ = 0;
  bool quadrantStated_ = false;
  bool clearPolarity_ = false;
  bool clearWarned_ = false;
  bool stepOpen_ = false;
  int32_t stepNX_ = 1, stepNY_ = 1;
  float stepDX_ = 0, stepDY_ = 0;
  std::vector<Emission> stepped_;
  int64_t steppedMade_ = 0;  // records the repeats of this parse have added
  // The layer's last record lies elsewhere than the current point (at the end of the last
  // step-and-repeat copy): the next draw or arc starts with a move.
  bool penAway_ = false;
  // What a host that takes the objects has been given: the pen's place, the arc record waiting
  // for its end, the quadrant mode and whether a region is open.
  struct HostPen {
    bool ArcPending = false, Clockwise = false;
    int32_t ArcPen = 0, ArcShape = 0;
    float I = 0, J = 0;
    bool SingleQuadrant = false, Region = false;
  } host_;
  int64_t blockNumber_ = 0;
  ParseHooks hooks_;
  Product* primitivesProduct_ = nullptr;
  int32_t primitivesLayerID_ = 0;
  bool primitivesGiven_ = false;
  bool stopped_ = false;
  bool formatStated_ = false;
  bool formatChecked_ = false;  // the host's FormatNeeded passed in this parse
  std::vector<std::pair<int32_t, float>> defaulted_;
  // The aperture numbers of this parse selected or defined, and those drawn with (lines, arcs).
  std::set<int32_t> usedApertures_, drawnApertures_;

  // Writer state.
  std::string layoutName_, layoutType_;
  std::vector<int32_t> macroGroupIDs_ = std::vector<int32_t>(1);
};

}  // namespace qsb
