/*
 * Builds the tree of products, plates and boards and turns a chosen node into a report run. Load
 * gives nodes a key, words inherited from the parent and, where a report needs an object, a tag
 * that indexes objects_. SelectPrintReport picks the report by the words, fetches the object by
 * the tag and writes through `page` to the given destination. The node kept in currentReportNode
 * lets option changes, file output and printing run the same report again. Load has to come before
 * a selection, since it makes the keys, words and tags.
 */
#include "app/reports/reports_form.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include "app/base/busy_pointer.h"
#include "app/base/captions.h"
#include "app/base/tree_helpers.h"
#include "app/reports/board_reports.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {
namespace {

// ObjectAt and WordsOf return references; when there is nothing to return they refer to these two
// lasting empty values, where a local one would dangle.
const ReportObject kNoReportObject{};
const std::vector<std::string> kNoReportWords{};

// The kind words of test-point set keys, in the order they are tried, with their captions.
struct SetKindWord {
  const char* word;
  const char* caption;
};
// The first word found in a key wins, so the order decides for a key that holds several. A key
// with none of them counts as "MFK|" and "Standard", and the two look-ups below must keep that
// pairing.
constexpr SetKindWord kSetKinds[] = {{"MFK|", "Standard"},          {"XFRF|", "Transfer"},
                                     {"ALTF|", "Alternates"},       {"DTF|", "Drilled Transfer"},
                                     {"TRPK|", "Transfer Probes"},  {"FPFK|", "Board Flex Probes"}};

// The kind word of a set key ("MFK|" when none is found).
std::string SetKindWordOf(const std::string& key) {
  for (const SetKindWord& kind : kSetKinds)
    if (platform::ContainsNoCase(key, kind.word)) return kind.word;
  return "MFK|";
}

std::string SetKindCaptionOf(const std::string& key) {
  for (const SetKindWord& kind : kSetKinds)
    if (platform::ContainsNoCase(key, kind.word)) return kind.caption;
  return "Standard";
}

// The plate drawing objects with drill reports, in tree order.
struct PlateDrillKind {
  const char* key;
  const char* caption;
};
constexpr PlateDrillKind kPlateDrillKinds[] = {{"MNDK|", "Standard Plate Drill"},
                                               {"PPRK|", "Pressure Rods Drill"},
                                               {"TJP|", "TestJet Drill"},
                                               {"PGPK|", "Guide Pins Drill"},
                                               {"TODK|", "Tooling Holes Drill"}};

struct TestPointForm {
  const char* word;
  const char* caption;
};
// A row's place, counted from 1, is the form number handed to the test-point reports, so moving a
// row changes which report its node prints. Forms 3 and 4 are also left out under plates by that
// number.
constexpr TestPointForm kTestPointForms[] = {{"NCTestPoints|", "NC Drill Test Point Report"},
                                             {"StandardTestPoints|", "Standard Test Point Report"},
                                             {"CPTReport|", "Everett Charles CPT Test Point Report"},
                                             {"CPTModified|", "Modified CPT Test Point Report"},
                                             {"SWTDrill|", "Drill Report"},
                                             {"SWTCombo|", "Combination Report"}};

// The drill file node's caption: the hole type word and the layer span.
std::string DrillFileCaption(const qsb::Drill& drill) {
  switch (drill.HoleType()) {
    case qsb::qviGCHoleType::qvHTElectrical: return "Electrical, ";
    case qsb::qviGCHoleType::qvHTMechanical: return "Mechanical, ";
    case qsb::qviGCHoleType::qvHTTooling: return "Tooling, ";
    default: return "Electrical, " + drill.FromLayer() + "-" + drill.ToLayer();
  }
}

}  // namespace

std::shared_ptr<qsb::Fixture> pfGetBoardTestPointSet(qsb::CircuitBoard& board) {
  auto sets = board.Fixtures();
  if (!sets || sets->Count() < 1) return nullptr;
  return sets->Current() ? sets->Current() : sets->Item(1);
}

// Slot 0 of objects_ stays empty, because a tag of 0 means that a node has no object.
frmReports::frmReports() {
  page.psSetOriginEntry(0, "System (0,0)", 0, 0);
  objects_.resize(1);
}

// ---------------------------------------------------------------------------------------------
// The tree

void frmReports::AddNode(const std::string& parentKey, const std::string& key, const std::string& text,
                         const std::string& word, int32_t tag) {
  platform::TreeNodeFields format;
  format.key = key;
  format.text = text;
  if (tag > 0) format.tag = std::to_string(tag);
  tvReports.Add(parentKey, parentKey.empty() ? platform::TreeRelation::Last : platform::TreeRelation::Child,
                std::move(format));
  // A node takes its parent's words and adds its own, so a drill report under a board carries
  // "CBReport|", "Drill|", "DrillFile" and "NCDrill|", and the dispatch can test for each level.
  // The parent has to be added first, or the child inherits nothing.
  std::vector<std::string> words = parentKey.empty() ? std::vector<std::string>{} : WordsOf(parentKey);
  if (!word.empty()) words.push_back(word);
  words_[key] = std::move(words);
}

void frmReports::AddPlaceholder(const std::string& parentKey, const std::string& text) {
  gsAddPlaceholderNode(tvReports, tvReports.Find(parentKey), text);
  const std::string key = parentKey + "None";
  if (!tvReports.Find(key)) return;
  std::vector<std::string> words = WordsOf(parentKey);
  words.push_back("None");
  words_[key] = std::move(words);
}

// An empty last slot is filled instead of growing the list; the size test keeps slot 0 out of
// this. The result is the index to use as a tag. The order of the calls matters, because GetCB
// searches the list backwards.
int32_t frmReports::AddObjectToReportArray(ReportObject object) {
  if (objects_.size() > 1 && std::holds_alternative<std::monostate>(objects_.back())) {
    objects_.back() = std::move(object);
  } else {
    objects_.push_back(std::move(object));
  }
  return static_cast<int32_t>(objects_.size()) - 1;
}

// Finds the board a node belongs to when the node's own object is something else. Load stores a
// board before the objects of its subtree, so the nearest board at or below the index is the right
// one: with a board at 12 and its parts at 13, index 13 gives the board at 12. An index past the
// end is cut to the last slot, and without a board on the way down the result is null.
std::shared_ptr<qsb::CircuitBoard> frmReports::GetCB(int32_t index) const {
  if (index >= static_cast<int32_t>(objects_.size())) index = static_cast<int32_t>(objects_.size()) - 1;
  for (int32_t i = index; i >= 1; --i)
    if (const auto* board = std::get_if<std::shared_ptr<qsb::CircuitBoard>>(&objects_[static_cast<size_t>(i)]))
      return *board;
  return nullptr;
}

// The reference may point into objects_, so it must not be held across AddObjectToReportArray,
// which can reallocate the list.
const ReportObject& frmReports::ObjectAt(int32_t index) const {
  if (index < 1 || index >= static_cast<int32_t>(objects_.size())) return kNoReportObject;
  return objects_[static_cast<size_t>(index)];
}

// A missing node, an empty tag and a text that stoi rejects all read as 0, no object.
int32_t frmReports::TagOf(const std::string& key) const {
  const platform::TreeNode* node = tvReports.Find(key);
  if (!node || node->Tag().empty()) return 0;
  try {
    return std::stoi(node->Tag());
  } catch (const std::exception&) {
    return 0;
  }
}

const std::vector<std::string>& frmReports::WordsOf(const std::string& key) const {
  const auto it = words_.find(key);
  return it == words_.end() ? kNoReportWords : it->second;
}

// Compares whole words, ignoring case. Searching the key text would not do: "NCDrill|" contains
// "Drill|", yet a plate's drill nodes do not have the word "Drill|".
bool frmReports::HasWord(const std::string& key, const char* word) const {
  for (const std::string& w : WordsOf(key))
    if (platform::EqualsNoCase(w, word)) return true;
  return false;
}

// Tree, words and objects are emptied together, since the tags in the tree are indexes into
// objects_. Emptying the list also gives up the form's share in the boards, plates and sets it
// held. The preview lines stay.
void frmReports::Unload() {
  tvReports.Clear();
  words_.clear();
  objects_.assign(1, std::monostate{});
  currentReportNode.clear();
  currentProduct.reset();
  probeListProducts_.clear();
  page.records.clear();
  toolTable.clear();
  recordDiameters.clear();
  probedNets.clear();
}

// Adds the report levels of one test-point set: the forms (six under a board, four under a plate
// without sides) and under a board's forms the three sides.
static void AddTestPointFormNodes(frmReports& form, const std::string& setKey,
                                  const std::shared_ptr<qsb::Fixture>& set, bool transfer,
                                  const std::function<void(const std::string&, const std::string&,
                                                           const std::string&, const std::string&, int32_t)>& add) {
  // Under a board, six forms with three sides each make 24 nodes for a set; under a plate, forms 3
  // and 4 and the sides are left out, which leaves 4. Each node gets its own slot in objects_,
  // though the slots hold the same set.
  for (int32_t f = 1; f <= 6; ++f) {
    if (transfer && (f == 3 || f == 4)) continue;
    const TestPointForm& kind = kTestPointForms[f - 1];
    const std::string formKey = setKey + kind.word;
    add(setKey, formKey, kind.caption, kind.word, form.AddObjectToReportArray(set));
    if (transfer) continue;
    add(formKey, formKey + "TopSide|", "Top", "TopSide|", form.AddObjectToReportArray(set));
    add(formKey, formKey + "BottomSide|", "Bottom", "BottomSide|", form.AddObjectToReportArray(set));
    add(formKey, formKey + "BothSides|", "Both Sides", "BothSides|", form.AddObjectToReportArray(set));
  }
}

// Rebuilds the whole tree from the system. Objects are stored in walking order, a board ahead of
// its parts, nets, drills and testers, and GetCB relies on that. Null entries in the collections
// are passed over.
void frmReports::Load(qsb::System& system, const float* datumX, const float* datumY) {
  Unload();
  allBoardsEnabled = false;
  appendToolingEnableFlag = false;
  auto add = [this](const std::string& parent, const std::string& key, const std::string& text,
                    const std::string& word, int32_t tag) { AddNode(parent, key, text, word, tag); };
  const std::string root = "System";
  AddNode("", root, "Quorvex Reports", "System", 0);
  for (const auto& product : system.Products()) {
    if (!product) continue;
    const std::string productKey = product->Key() + "PRReport|";
    AddNode(root, productKey, "Product: " + product->Name(), "PRReport|", 0);
    const std::string platesKey = productKey + "Plates|";
    AddNode(productKey, platesKey, "Plates", "Plates|", 0);
    for (const auto& plate : product->Plates()) {
      if (!plate) continue;
      const std::string plateKey = platesKey + plate->Key() + "PltReport|";
      AddNode(platesKey, plateKey, plate->Name(), "PltReport|", AddObjectToReportArray(plate));
      // Each step of a plate's expansion stands alone: a failure in one leaves the next to run.
      try {
        if (!plate->pfHasFixtures() || plate->Fixtures().Count() < 1) {
          AddPlaceholder(plateKey, "No Transfer Probes");
        } else {
          for (const auto& set : plate->Fixtures()) {
            if (!set) continue;
            const std::string setKey = plateKey + set->Key();
            AddNode(plateKey, setKey, SetKindCaptionOf(set->Key()), SetKindWordOf(set->Key()), 0);
            AddTestPointFormNodes(*this, setKey, set, true, add);
          }
        }
      } catch (const std::exception&) {
        // The transfer sets that could not be listed keep the nodes made so far.
      }
      try {
        if (plate->pfHasDrawingObjects()) {
          for (const PlateDrillKind& kind : kPlateDrillKinds) {
            auto object = plate->DrawingObjects().Item(std::string_view(kind.key));
            if (!object) continue;
            const std::string objectKey = plateKey + kind.key;
            AddNode(plateKey, objectKey, kind.caption, kind.key, AddObjectToReportArray(object));
            AddNode(objectKey, objectKey + "NCDrill|", "NC Drill Report", "NCDrill|",
                    AddObjectToReportArray(object));
            AddNode(objectKey, objectKey + "StandardDrill|", "Standard Drill Report", "StandardDrill|",
                    AddObjectToReportArray(object));
            if (std::string_view(kind.key) == "TJP|" && TestJetsInPlate(*object) > 0)
              AddNode(objectKey, objectKey + "TestJet|", "TestJet Plate Report", "TestJet|",
                      AddObjectToReportArray(object));
          }
          // Drawing objects whose elements carry probe tags are test heads: their probe tip list.
          for (const auto& object : plate->DrawingObjects()) {
            if (!object) continue;
            // One element tag with "|PS" is enough, so the loop stops at the first. Elements count
            // from 1.
            bool probeTags = false;
            for (int32_t i = 1; i <= object->ElementCount() && !probeTags; ++i)
              probeTags = object->ElementTag(i).find("|PS") != std::string::npos;
            if (!probeTags) continue;
            AddNode(plateKey, plateKey + object->Key() + "StandardTestHead", "Probe Tip List", "StandardTestHead",
                    AddObjectToReportArray(object));
          }
        }
      } catch (const std::exception&) {
        // The drill objects that could not be listed keep the nodes made so far.
      }
    }
    const std::string boardsKey = productKey + "CircuitBoards|";
    AddNode(productKey, boardsKey, "CircuitBoards", "CircuitBoards|", 0);
    if (product->CircuitBoards().Count() < 1) {
      AddPlaceholder(boardsKey, "None");
    } else {
      currentProduct = product;
      for (const auto& board : product->CircuitBoards()) {
        if (!board) continue;
        const std::string boardKey = product->Key() + "CBReport|" + board->Key() + "|";
        AddNode(boardsKey, boardKey, "Circuit Board: " + gfGetCircuitBoardCaption(board.get(), false), "CBReport|",
                AddObjectToReportArray(board));
        const std::string outlineKey = boardKey + "|Outline";
        AddNode(boardKey, outlineKey, "Outline", "|Outline", 0);
        AddNode(outlineKey, outlineKey + "|Standard", "Standard Report", "|Standard", AddObjectToReportArray(board));
        const std::string partsKey = boardKey + "Parts|";
        AddNode(boardKey, partsKey, "Parts", "Parts|", AddObjectToReportArray(board->Parts()));
        ExpandPartsReports(*this, *board, partsKey);
        const std::string netsKey = boardKey + "Nets|";
        AddNode(boardKey, netsKey, "Nets", "Nets|", AddObjectToReportArray(board));
        ExpandNetsReports(*this, *board, netsKey);
        const std::string probesKey = boardKey + "POS|";
        AddNode(boardKey, probesKey, "Probes", "POS|", 0);
        auto sets = board->Fixtures();
        if (!sets || sets->Count() < 1) {
          AddPlaceholder(probesKey, "None");
        } else {
          for (const auto& set : *sets) {
            if (!set) continue;
            const std::string setKey = probesKey + set->Key();
            AddNode(probesKey, setKey, SetKindCaptionOf(set->Key()), SetKindWordOf(set->Key()), 0);
            AddTestPointFormNodes(*this, setKey, set, false, add);
          }
        }
        const std::string drillKey = boardKey + "Drill|";
        auto drills = board->DrillCollection();
        AddNode(boardKey, drillKey, "Drill", "Drill|", AddObjectToReportArray(drills));
        if (drills) {
          for (const auto& drill : *drills) {
            if (!drill) continue;
            const std::string fileKey = drillKey + std::to_string(drill->ID());
            AddNode(drillKey, fileKey, DrillFileCaption(*drill), "DrillFile", AddObjectToReportArray(drill));
            // A single tooling table on one board is enough to set this flag. The dispatch copies
            // it into appendToolingEnabled for most reports that offer the option.
            if (drill->HoleType() == qsb::qviGCHoleType::qvHTTooling) appendToolingEnableFlag = true;
            AddNode(fileKey, fileKey + "NCDrill|", "NC Drill Report", "NCDrill|", AddObjectToReportArray(drill));
            AddNode(fileKey, fileKey + "StandardDrill|", "Standard Drill Report", "StandardDrill|",
                    AddObjectToReportArray(drill));
            AddNode(fileKey, fileKey + "XYPrefixDrill|", "XY Prefix Drill Report", "XYPrefixDrill|",
                    AddObjectToReportArray(drill));
          }
        }
        const std::string testersKey = boardKey + "Testers|";
        AddNode(boardKey, testersKey, "Testers", "Testers|", AddObjectToReportArray(board));
        ExpandTesterReports(*this, *board, testersKey);
        const std::string ipcKey = boardKey + "IPC|";
        AddNode(boardKey, ipcKey, "IPC", "IPC|", 0);
        AddNode(ipcKey, ipcKey + "I356|", "IPC-D-356A", "I356|", AddObjectToReportArray(board));
        tvReports.SetExpanded(boardKey, true);
      }
      if (product->CircuitBoards().Count() > 1) allBoardsEnabled = true;
    }
    AddNode(productKey, productKey + "ProbePartNums|", "Standard Probes List", "ProbePartNums|", 0);
    // The node has no tag, so its product is found by the key when it is selected.
    probeListProducts_[productKey + "ProbePartNums|"] = product;
    tvReports.SetExpanded(productKey, true);
  }
  tvReports.SetExpanded(root, true);
  // Cutting the list to one entry drops the datum of an earlier load and keeps "System (0,0)", so
  // originIndex 0 is valid.
  page.origins.resize(1);
  page.originIndex = 0;
  if (datumX && datumY) {
    // The label shows display units at 4 decimals, while the entry keeps inches, which GetOrigin
    // converts for its caption.
    auto shown = [this](float v) { return platform::FormatSingle(page.pfInchesToDisplayUnits(v, 4)); };
    page.psSetOriginEntry(1, "Datum (" + shown(*datumX) + ", " + shown(*datumY) + ")", *datumX, *datumY);
  }
}

// ---------------------------------------------------------------------------------------------
// Options

void frmReports::SetProbeSortOption(int32_t option, int32_t locationIndex) {
  locationEnabled = option == 2;
  if (option == 0) probeSort = 1;
  if (option == 1) probeSort = 2;
  // Location 0 to 7 becomes sort 3 to 10, after the sorts 1 and 2 of the first two options:
  // location 4 gives 7, and 12 is held to 7 and gives 10.
  if (option == 2) probeSort = std::clamp(locationIndex, 0, 7) + 3;
}

// Like the three setters after it, stores the value first and then reruns the current report, so
// that the rerun sees it.
void frmReports::SetAllBoards(bool on) {
  allBoards = on;
  RefreshCurrentReport();
}

void frmReports::SetIncludeNoConnect(bool on) {
  includeNoConnect = on;
  RefreshCurrentReport();
}

void frmReports::SetAppendTooling(bool on) {
  appendTooling = on;
  RefreshCurrentReport();
}

void frmReports::SetOriginIndex(int32_t index) {
  page.originIndex = index;
  RefreshCurrentReport();
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void frmReports::SelectPrintReport(const std::string& key, int16_t where) {
  if (!tvReports.Find(key)) return;
  // The hourglass while the report is written, the default pointer after it however it ends.
  const BusyPointerScope busy;
  appendToolingEnabled = false;
  const int32_t index = TagOf(key);
  // One run over several boards appends to one preview; every run starts a new one.
  page.previewTag.clear();
  page.allBoards = allBoards;
  if (HasWord(key, "StandardTestHead")) {
    appendToolingEnabled = true;
    if (const auto* object = std::get_if<std::shared_ptr<qsb::DrawingObject>>(&ObjectAt(index)); object && *object) {
      psPrintProbeTipList(**object, 1, where);
      currentReportNode = key;
    }
    return;
  }
  if (HasWord(key, "ProbePartNums|")) {
    if (const auto found = probeListProducts_.find(key); found != probeListProducts_.end()) {
      // The list is not a report node of its own: Print and a display refresh keep the last one.
      psPrintProbePartNumbersReport(found->second.get(), where);
    }
    return;
  }
  if (HasWord(key, "CBReport|")) {
    // Tag 0 marks a group node such as "Outline" or "IPC", which has no report of its own.
    if (index == 0) return;
    if (allBoards) {
      psPrintAllBoardsReport(key, where);
    } else {
      psSelectBoardReport(GetCB(index), key, where);
    }
    return;
  }
  const bool ncDrill = HasWord(key, "NCDrill|");
  // Board nodes have already left through "CBReport|", so a drill word here belongs to a plate's
  // drawing object. The node becomes the current one only after the report is written, so a run
  // that throws keeps the node before it.
  if (ncDrill || HasWord(key, "StandardDrill|")) {
    appendToolingEnabled = appendToolingEnableFlag;
    if (const auto* object = std::get_if<std::shared_ptr<qsb::DrawingObject>>(&ObjectAt(index)); object && *object) {
      psPrintDODrillReport(**object, ncDrill ? 1 : 2, where);
      currentReportNode = key;
    }
    return;
  }
  if (HasWord(key, "TestJet|")) {
    appendToolingEnabled = appendToolingEnableFlag;
    if (const auto* object = std::get_if<std::shared_ptr<qsb::DrawingObject>>(&ObjectAt(index)); object && *object)
      PrintTestJetPlateReport(**object, where);
    return;
  }
  // A plate's transfer set has no board above it, hence the null: for this kind
  // psSelectTestPointReport takes the set from the tag and returns before it uses the board.
  if (HasWord(key, "TRPK|")) psSelectTestPointReport(nullptr, key, where);
}

// Runs the same node's report for the boards of currentProduct one after another. With the tag
// empty, psClearPreview clears the preview once and then keeps it, so the boards' lines follow
// each other.
void frmReports::psPrintAllBoardsReport(const std::string& key, int16_t where) {
  appendToolingEnabled = false;
  page.previewTag.clear();
  if (!currentProduct) return;
  for (const auto& board : currentProduct->CircuitBoards())
    if (board) psSelectBoardReport(board, key, where);
}

// Routes by the group word below the board. The parts, testers, nets, IPC and outline reports
// return a flag, and the node becomes current only when it is true; the drill and test-point
// functions set the current node themselves.
void frmReports::psSelectBoardReport(const std::shared_ptr<qsb::CircuitBoard>& board, const std::string& key,
                                     int16_t where) {
  // Emptied per board, so that an all-boards run does not carry one board's records into the next.
  page.records.clear();
  // Set again on each call, or the "ipc" of an earlier report would stay for the next one.
  reportFileExtension = "rpt";
  if (!board) return;
  BoardReportCall call{*this, *board, key, where};
  if (HasWord(key, "Parts|")) {
    if (psSelectPartsReport(call)) currentReportNode = key;
  } else if (HasWord(key, "Testers|")) {
    if (psSelectTesterReport(call)) currentReportNode = key;
  } else if (HasWord(key, "Nets|")) {
    if (psSelectNetsReport(call)) currentReportNode = key;
  } else if (HasWord(key, "Drill|")) {
    psSelectDrillFileReport(board.get(), key, where);
  } else if (HasWord(key, "POS|")) {
    psSelectTestPointReport(board.get(), key, where);
  } else if (HasWord(key, "IPC|")) {
    reportFileExtension = "ipc";
    if (psSelectIPCReport(call)) currentReportNode = key;
  } else if (HasWord(key, "|Outline")) {
    if (HasWord(key, "|Standard")) {
      appendToolingEnabled = true;
      if (psSelectOutlineReport(call)) currentReportNode = key;
    }
  }
}

// The form comes from the report word; the drill file node itself has none of the three words and
// prints nothing.
void frmReports::psSelectDrillFileReport(qsb::CircuitBoard* board, const std::string& key, int16_t where) {
  const int32_t index = TagOf(key);
  if (index == 0) return;
  appendToolingEnabled = false;
  int32_t form = 0;
  if (HasWord(key, "NCDrill|")) form = 1;
  if (HasWord(key, "StandardDrill|")) form = 2;
  if (HasWord(key, "XYPrefixDrill|")) form = 3;
  if (form == 0) return;
  // The node reports the table stored at its Tag; on another board of an all-boards run, that
  // board's table of the same key, else its first table of the same hole type.
  std::shared_ptr<qsb::Drill> drill;
  if (const auto* stored = std::get_if<std::shared_ptr<qsb::Drill>>(&ObjectAt(index))) drill = *stored;
  if (drill && drill->GetCircuitBoard() != board) {
    auto drills = board->DrillCollection();
    std::shared_ptr<qsb::Drill> same = drills ? drills->Item(std::string_view(drill->Key())) : nullptr;
    if (!same && drills)
      for (const auto& d : *drills)
        if (d && d->HoleType() == drill->HoleType()) {
          same = d;
          break;
        }
    drill = same;
  }
  appendToolingEnabled = appendToolingEnableFlag;
  // drill is null here when the other board has neither a table of that key nor one of that hole
  // type.
  psPrintCBDrillReport(board, drill.get(), form, where);
  currentReportNode = key;
}

// Reads the side (1 top, 2 bottom, 3 both) and the form from the node's words. A node with
// "SWTDrill|" and "TopSide|" gives form 5, its place in kTestPointForms, and side 1.
void frmReports::psSelectTestPointReport(qsb::CircuitBoard* board, const std::string& key, int16_t where) {
  const int32_t index = TagOf(key);
  if (index == 0) return;
  appendToolingEnabled = false;
  int32_t side = 0;
  if (HasWord(key, "TopSide|")) side = 1;
  if (HasWord(key, "BottomSide|")) side = 2;
  if (HasWord(key, "BothSides|")) side = 3;
  int32_t form = 0;
  for (int32_t f = 1; f <= 6 && form == 0; ++f)
    if (HasWord(key, kTestPointForms[f - 1].word)) form = f;
  if (form >= 2) appendToolingEnabled = appendToolingEnableFlag;
  std::shared_ptr<qsb::Fixture> set;
  if (const auto* stored = std::get_if<std::shared_ptr<qsb::Fixture>>(&ObjectAt(index))) set = *stored;
  // Transfer sets under a plate have no side nodes, so this comes before the side test, which
  // would end the call.
  if (HasWord(key, "TRPK|")) {
    psPrintTransferProbeReport(set, form, where);
    currentReportNode = key;
    return;
  }
  // A form node without a side word only groups its three side nodes and prints nothing.
  if (side == 0) return;
  // Another board of an all-boards run lists its own set of the same key.
  if (set && board && set->CircuitBoard() != board) {
    auto sets = board->Fixtures();
    set = sets ? sets->Item(std::string_view(set->Key())) : nullptr;
  }
  psPrintTestPointsReport(board, set, form, where, side);
  currentReportNode = key;
}

// ---------------------------------------------------------------------------------------------
// Runs

bool frmReports::RunIntoPreview(const std::string& key) {
  try {
    SelectPrintReport(key, ReportPage::kPreview);
  } catch (const std::exception& e) {
    // The failure text takes the place of the report name in the status bar. A run that throws may
    // leave a comment mark set, and the next report's "!" lines would then be written as comments,
    // so the mark is cleared as well.
    page.SetStatusBarCaptions(std::string("Report failed: ") + e.what(), 0);
    page.commentMark.clear();
    page.commentAll = false;
    return false;
  }
  return true;
}

void frmReports::RefreshCurrentReport() {
  // The member itself is passed by reference, so a run must not change it while the key is still
  // being read; the assignment after a report sets it to itself.
  if (!currentReportNode.empty()) RunIntoPreview(currentReportNode);
}

// Returns an empty text on success and a message otherwise. openFailureShown becomes true only
// when opening failed, so the caller can tell that case from a failed run or write. The file is
// opened before the report runs, so a path that cannot be opened costs no run.
std::string frmReports::PrintToFile(const std::string& path, bool* openFailureShown) {
  if (openFailureShown) *openFailureShown = false;
  if (currentReportNode.empty()) return "No Report Selected!";
  // The report goes to a new file of a unique name beside the target, which replaces the target
  // only when the whole report was written: a failed run or write keeps the old file.
  std::unique_ptr<platform::FileTextWriter> file;
  if (!qsb::gfOpenOutputFile(path, file) || !file) {
    if (openFailureShown) *openFailureShown = true;
    return "Error opening file: " + path;
  }
  page.fileText.clear();
  try {
    SelectPrintReport(currentReportNode, ReportPage::kFile);
  } catch (const std::exception& e) {
    page.fileText.clear();
    page.commentMark.clear();
    page.commentAll = false;
    return std::string("Report failed: ") + e.what();
  }
  try {
    file->Write(page.fileText);
    file->Commit();
  } catch (const platform::Error& e) {
    page.fileText.clear();
    return "Error writing file: " + path + " " + e.Description();
  } catch (const std::exception& e) {
    page.fileText.clear();
    return "Error writing file: " + path + " " + e.what();
  }
  page.fileText.clear();
  return {};
}

// The lines gather on the page and are handed over after the whole run, so a failed report gives
// no partial print. failure has to be empty on entry, since a text in it is how the code after the
// run recognises a failure.
bool frmReports::RunForPrinter(std::vector<std::string>& lines, std::string& failure) {
  lines.clear();
  if (currentReportNode.empty()) {
    failure = "No Report Selected!";
    return false;
  }
  page.printerLines.clear();
  try {
    SelectPrintReport(currentReportNode, ReportPage::kPrinter);
  } catch (const std::exception& e) {
    failure = std::string("Report failed: ") + e.what();
  }
  page.commentMark.clear();
    page.commentAll = false;
  if (!failure.empty()) {
    page.printerLines.clear();
    return false;
  }
  lines = std::move(page.printerLines);
  page.printerLines.clear();
  return true;
}

}  // namespace qx
