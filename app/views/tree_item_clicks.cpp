// The item click of the project trees: what a node of each kind does on the left and the right
// mouse button, the part, pad and net family clicks, and the small jumps and prompts they use.
#include "app/views/tree_item_clicks.h"
#include "app/views/probe_view_menu.h"

#include "app/views/fixture_tree_clicks.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/base/captions.h"
#include "app/base/input_prompts.h"
#include "app/base/layer_regions.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/part_filters.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/base/units.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/library/device_library_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_test_operations.h"
#include "app/model/net_clicks.h"
#include "app/model/net_pairs.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_number_commands.h"
#include "app/testers/families.h"
#include "app/tree/fixture_pin_nodes.h"
#include "app/tree/outline_layer_nodes.h"
#include "app/tree/part_test_nodes.h"
#include "app/base/net_part_tests.h"
#include "platform/core/keyed_collection.h"
#include "boardlib/devices/part_test.h"
#include "app/tree/part_nodes.h"
#include "app/tree/tree_branches.h"
#include "app/tree/tree_expand.h"
#include "app/views/net_pair_clicks.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/power_supply_clicks.h"
#include "app/tree/tooling_hole_nodes.h"
#include "app/views/tooling_hole_clicks.h"
#include "app/views/probe_view_menu.h"
#include "app/views/test_head_overlays.h"
#include "app/views/tree_click_calls.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/family.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

bool ItemTagBegins(const std::string& tag, std::string_view what) {
  // The bar belongs to the match: "CBD|" does not begin with "CB|", because its third character is
  // D, so the datum node is not taken for a board node.
  return tag.size() >= what.size() && platform::EqualsNoCase(std::string_view(tag).substr(0, what.size()), what);
}
bool ItemTagHolds(const std::string& tag, const char* what) { return platform::ContainsNoCase(tag, what); }
bool ItemTagIsOneOf(const std::string& tag, std::initializer_list<const char*> kinds) {
  // Compares whole tags and minds the case, unlike the two helpers above.
  for (const char* k : kinds)
    if (tag == k) return true;
  return false;
}

// A number read with "." as the decimal point; text that is no number gives 0.
float ItemLeadingNumber(const std::string& text) {
  double value = 0;
  size_t end = 0;
  // A sign counts only as the first character, and the scan stops at the first character that
  // cannot belong to the number: "-2.5 mm" gives -2.5, "3,5" gives 3 and "1e3" gives 1.
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                               ((text[end] == '-' || text[end] == '+') && end == 0)))
    ++end;
  return platform::TryParseDouble(text.substr(0, end), value) ? static_cast<float>(value) : 0.0f;
}

void ItemPointArrow(float x, float y) {
  MainWindow().SetViewArrow(x, y, static_cast<int32_t>(MainView().Side()), true);
}

// Centres the main view on the point without turning it.
void ItemCentreView(float x, float y) {
  qsb::Quorvex& view = MainView();
  // SetSide is given the side the view already shows, so only the centre changes.
  view.SetSide(view.Side(), x, y);
}

// "MovedFrom|" X "|" Y: the view centred on the place and arrow 1 pointed at it.
void MovedFromJump(const std::string& tag) {
  const size_t at = tag.find("MovedFrom|");
  // The 10 is the length of "MovedFrom|". From "MovedFrom|1.5|-2" the rest is "1.5|-2", the bar is
  // at 3, and the place is x 1.5, y -2. A tag without the second bar is ignored.
  const std::string rest = tag.substr(at == std::string::npos ? 0 : at + 10);
  const size_t bar = rest.find('|');
  if (bar == std::string::npos) return;
  const float x = ItemLeadingNumber(rest.substr(0, bar));
  const float y = ItemLeadingNumber(rest.substr(bar + 1));
  ItemCentreView(x, y);
  ItemPointArrow(x, y);
}

// "Short|" n1 "|" n2: both nets current and the view on them.
void ShortNetPairZoom(const std::string& tag) {
  std::vector<std::string> fields;
  // Splits the tag at each bar and keeps empty fields: "Short|12|7" gives "Short", "12" and "7".
  // The nets are taken by position, fields 1 and 2, so the tag has to start with "Short|"; further
  // fields are ignored.
  for (size_t start = 0;;) {
    const size_t bar = tag.find('|', start);
    fields.push_back(tag.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (fields.size() < 3 || fields[2].empty()) return;
  int32_t n1 = 0, n2 = 0;
  if (!platform::TryParseInt32(fields[1], n1) || !platform::TryParseInt32(fields[2], n2)) return;
  auto board = CurrentSession().CurrentBoard();
  if (!board) return;
  const SettingsData* settings = ProgramSettingsData();
  // Without program settings the largest short separation is passed as 0.
  gsShowNetPair({board.get(), n1, n2, settings ? settings->maxShortSep : 0.0f});
}

// The test point node's menu (right button only), then the board's test point click, whose index
// is kept as the last test point clicked.
int32_t TreeTestPointClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board,
                           int32_t button) {
  RunTPOnNodeMenu(node, static_cast<int16_t>(button));
  TreeClickState().glLastTPIndex = board.NodeClickTestPoint(tree, node, button);
  // Read after the board's click and not straight after the menu, so a command the click itself
  // sets is the one returned.
  return Program().flags.treeTPMenuCommand;
}

void ProbesGroupMenu(const platform::TreeNode& node, clsMyCircuitBoard* board) {
  MenuChoices().gProbesNodeGroupChoice = -1;
  MenuForm().Popup("ProbesNodeGroupMenu");
  // Any answer from 0 up selects the probes of the group; the menu's individual items are not told
  // apart here.
  if (MenuChoices().gProbesNodeGroupChoice < 0 || !board) return;
  const int32_t n = gfSelectFamilyGroupProbes(*board, node);
  platform::MsgBox("Selected " + std::to_string(n) + " probes.", platform::MsgBoxStyle::OK, "");
  // The state holds the board weakly, so remembering it does not keep a closed board alive.
  TreeClickState().goSelectedCB = board->CB;
  MainWindow().RedrawViewPorts();
}

void FixturePinJump(const platform::TreeNode& node) {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  std::shared_ptr<qsb::DrawingObject> list;
  const int32_t n = gfGetProductPinFromNode(node, *product, list);
  // gfGetProductPinFromNode fills `list` with the drawing object that holds the pin and returns
  // the pin's element number in it. Both are needed: the number means nothing without its list.
  if (n <= 0 || !list) return;
  gsPointArrowAtElement(list.get(), n);
  ItemCentreView(list->XStart(n), list->YStart(n));
}

void PartsFilterMenu(platform::TreeView& tree, const platform::TreeNode& node) {
  MenuChoices().gPartsProbeFilterChoice = -1;
  MenuForm().Popup("PartsFilterMenu");
  const int32_t choice = MenuChoices().gPartsProbeFilterChoice;
  if (choice < 0) return;
  // The first of the filter keys 0 to 9 found in the tag decides which filter the node stands for.
  // With filter 3 and menu answer 1 the caption becomes the name of filter 3 followed by suffix 1.
  // A tag with none of the keys keeps its caption.
  for (int32_t i = 0; i <= 9; ++i)
    if (node.Tag().find(gfGetPartFilterKey(i)) != std::string::npos) {
      tree.SetText(node.Key(), gfGetPartFilterName(i) + gfGetProbedFilterSuffix(choice));
      return;
    }
}

void KeepOutsMenu(qsb::CircuitBoard& cb) {
  bool visible = false;
  auto& keepOuts = cb.KeepOuts();
  // The first probe keepout alone decides what counts as the present state. If the board has none,
  // the state is hidden, and choosing the item shows the keepouts.
  for (int32_t i = 1; i <= keepOuts.Count(); ++i)
    if (auto k = keepOuts.Item(i); k && k->KeepOutType() == qsb::qviKeepoutType::qvKOProbes) {
      visible = k->Visible();
      break;
    }
  MenuChoices().gMenuChoice = -1;
  // The check mark has to be set before the popup, as the row otherwise still shows the state of
  // the board clicked last.
  if (platform::Command* row = MenuForm().Row("mnuKeepoutsCB", 0)) row->checked = visible;
  MenuForm().Popup("KeepoutsCBMenu");
  if (MenuChoices().gMenuChoice != 0) return;
  // All keepouts, of whatever type, get the same new state and are not flipped one by one. If the
  // first probe keepout is visible and two others are hidden, all three are hidden afterwards.
  for (int32_t i = 1; i <= keepOuts.Count(); ++i)
    if (auto k = keepOuts.Item(i)) k->SetVisible(!visible);
  MainWindow().RedrawViewPorts();
}

// The node is collapsed and expanded again, so that its list is made anew.
void ItemReExpand(platform::TreeView& tree, const std::string& key) {
  // The node may have gone in the meantime, for instance through a menu command, and Find would
  // then have nothing to give for the dereference below.
  if (!tree.Exists(key)) return;
  gsRemoveChildNodes(tree, *tree.Find(key));
  gsReExpandNodeByKey(tree, key);
}

void PackageHeightPrompt(platform::TreeView& tree, const platform::TreeNode& node) {
  // A reference into the device library's state: the assignment below changes the threshold for
  // the whole program. The value is held in inches and converted to display units only for the
  // prompt.
  float& threshold = DeviceLib().PackageHeightThreshold;
  const std::string answer = platform::InputBox("Enter the new package height threshold.", "",
                                                platform::FormatSingle(gfConvInchesToDisplayUnits(threshold, 4)));
  // Cancelling or a refused number leaves here, before anything is written, so the old threshold,
  // caption and list stay as they belong together.
  if (answer.empty() || !gfCheckSngInRange(answer, 0.05f, 2.0f, true, false)) return;
  threshold = gfConvDisplayUnitsToInches(ItemLeadingNumber(answer), 6);
  // The caption and the list come after the assignment, because both have to show the new
  // threshold; the caption function is passed no value and the list under the node is made anew.
  tree.SetText(node.Key(), gfGetPackageHeightsCaption());
  ItemReExpand(tree, node.Key());
}

void LayerThicknessPrompt(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard& cb) {
  auto layers = cb.Layers();
  auto layer = layers ? gfGetLayerFromNode(*layers, node) : nullptr;
  if (!layer) return;
  const std::string answer = platform::InputBox(
      "Enter the layer thickness", "Edit Layer", platform::FormatSingle(gfConvInchesToDisplayUnits(layer->Thickness(), 4)));
  // The range check precedes the conversion, so a refused answer leaves the layer, the mask layers
  // and the caption untouched.
  if (answer.empty() || !gfCheckSngInRange(answer, 0.0f, 0.1f, true, false)) return;
  layer->SetThickness(gfConvDisplayUnitsToInches(ItemLeadingNumber(answer), 6));
  Program().maskLayersOutOfDate = true;  // a stencil's thickness sizes the bead openings
  // The caption is made from the thickness the layer now holds, not from the typed text, so it
  // shows the value after conversion and rounding.
  tree.SetText(node.Key(), "Thickness: " + platform::FormatSingle(gfConvInchesToDisplayUnits(layer->Thickness(), 4)));
}

std::shared_ptr<qsb::GCPolyGon> LayerRegionOfNode(qsb::Layer& layer, const platform::TreeNode& node) {
  const std::string key = gfGetKeyPart("CBLTRK|", node.Key(), false);
  // Only a collection the layer already holds: asking for one would mark a layer whose artwork
  // is not read yet as read, and its traces would then be neither loaded nor saved.
  auto regions = layer.pfExistingRegions();
  return regions && !key.empty() ? regions->Item(key) : nullptr;
}

void LayerRegionClick(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard& cb,
                      int32_t button) {
  auto layers = cb.Layers();
  if (!layers || !node.Parent()) return;
  // The layer is found from the parent node, the region from this node's own key.
  // CutDownAreaDrawing differs: there the clicked node itself leads to the layer.
  auto layer = gfGetLayerFromNode(*layers, *node.Parent());
  auto region = layer ? LayerRegionOfNode(*layer, node) : nullptr;
  if (!region) return;
  if (button == 2) {
    // Copied before the menu runs, because the menu can delete the area and the parent's list is
    // then made anew. `node` is removed in that step and must not be used after ItemReExpand.
    const std::string parentKey = node.Parent()->Key();
    TreeClicks().RunLayerRegionEditMenu(*layer, region);
    ItemReExpand(tree, parentKey);
    return;
  }
  // The regions of the whole board are deselected first, so that the clicked one ends up as the
  // only selected region.
  gsUnselectLayerRegions(&cb);
  gsSelectPolyGonVertices(region.get(), true);
  MainWindow().RedrawViewPorts();
}

void CutDownAreaDrawing(const platform::TreeNode& node, qsb::CircuitBoard& cb, int32_t button) {
  if (button != 2) return;
  auto layers = cb.Layers();
  auto layer = layers ? gfGetLayerFromNode(*layers, node) : nullptr;
  if (!layer) return;
  const auto type = layer->LayerType();
  // Cut down areas exist only on paste mask and solder mask layers; on another layer the menu does
  // not even open.
  if (type != qsb::qviLayerTypes::qvLTPasteMask && type != qsb::qviLayerTypes::qvLTSolderMask) return;
  MenuChoices().gMenuChoice = -1;
  MenuForm().Popup("LayerRegionMenu");
  if (MenuChoices().gMenuChoice != 0) return;
  // The cut-down drawing (mouse mode 63) adds its rectangle to this layer.
  gCutDownLayer() = layer;
  TreeClicks().SetCursor(63, 2);
}

std::shared_ptr<qsb::Part> PartOfItemNode(qsb::CircuitBoard* cb, const platform::TreeNode& node) {
  // A missing board, a board without parts and a node that names no part all give null, so callers
  // need a single test.
  auto parts = cb ? cb->Parts() : nullptr;
  return parts ? gfGetPartFromNode(*parts, node) : nullptr;
}

// "Copy Test": the part's test of the kind copied into the current tester's tests of every other
// part of the open product with the same device object; the count is shown.
void CopyPartTestToDeviceParts(qsb::Part& part, const qsb::PartTest& test, int32_t kind) {
  const auto& device = part.Device();
  if (!device) {
    platform::MsgBox("The part has no device.", platform::MsgBoxStyle::OK, "Copy Test");
    return;
  }
  int32_t count = 0;
  // The visitor runs within this call, which is why it may capture the count by reference. Only
  // copies reported as made are counted: of five parts visited with two refusals the message says
  // 3.
  gfForEachPartOfSameDevice(part, [&](qsb::Part& other) {
    if (gfCopyPartTestToPart(&other, &test, kind)) ++count;
  });
  platform::MsgBox("Copied the test to " + std::to_string(count) + " parts on device " + device->PartName() + ".",
                   platform::MsgBoxStyle::OK, "Copy Test");
  // The project counts as changed only if at least one part received the test.
  if (count > 0) Program().flags.gbDataChanged = true;
}

}  // namespace

void gsNodeClickPartTests(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t button,
                          qsb::Part* part) {
  if (button != 2 || node.Tag() != "PE|") return;
  MenuChoices().gPartTestChoice = -1;
  MenuForm().Popup("PartTestMenu");
  // The answer is handed on as the test kind, so the order of the menu's items has to follow the
  // kinds; answer 0 opens the window on no kind. The part may be null and is passed on as it is.
  if (MenuChoices().gPartTestChoice >= 0) TreeClicks().ShowPartTestForm(MenuChoices().gPartTestChoice, part);
}

void gsNodeClickPartTest(platform::TreeView& /*tree*/, const platform::TreeNode& /*node*/, int32_t button,
                         qsb::Part* part, int32_t kind) {
  // A part's tests are keyed by tester and kind. With a tester key of "T|" and kind 3 the key is
  // "T|3", so copying or cutting here touches the current tester's test and leaves those of other
  // testers alone.
  const std::string key = Program().tables.currentTesterKey + std::to_string(kind);
  if (button == 2) {
    MenuChoices().gMenuChoice = -1;
    MenuForm().Popup("EditPartTestMenu");
    // Answer 0 edits, 1 copies to the parts on the same device and 3 cuts; other answers do
    // nothing. Editing is open even to a part without such a test, while copying and cutting need
    // the test to exist.
    const int32_t choice = MenuChoices().gMenuChoice;
    if (choice == 0) {
      TreeClicks().ShowPartTestForm(kind, part);
    } else if (choice == 1 && part) {
      if (auto test = gfGetPartTest(part, key)) CopyPartTestToDeviceParts(*part, *test, kind);
    } else if (choice == 3 && part && gfGetPartTest(part, key)) {
      // The node stays until its parent is expanded again.
      if (platform::MsgBox("Cut the test from the part?", platform::MsgBoxStyle::YesNo, "Edit Test") ==
          platform::MsgBoxResult::Yes)
        part->Tests().Remove(key);
    }
    return;
  }
  // A plain click never opens the window; it only moves an open one to this part, and only if the
  // part has the test.
  if (part && gfGetPartTest(part, key) && TreeClicks().FormVisible("frmPartTests"))
    TreeClicks().SetPartTestEditorPart(*part, kind);
}

std::string gfGetNodeKind(const platform::TreeNode& node) {
  // Nodes made without a tag are told apart by the tail of their key.
  return node.Tag().empty() ? gfGetNodeKeyTail(node.Key()) : node.Tag();
}

void gsPartNodeClick(clsMyCircuitBoard* board, const platform::TreeNode& node, int32_t button) {
  if (!board || !board->CB) return;
  auto parts = board->CB->Parts();
  auto part = parts ? gfGetPartFromNode(*parts, node) : nullptr;
  if (!part) return;
  if (button == 2) {
    TreeClicks().RunPartMenu(*part);
    return;
  }
  // Nodes with "CP|" in their key still get the part menu, but a left click on them does not
  // change the current part.
  if (button == 1 && node.Key().find("CP|") == std::string::npos) TreeClicks().SetCurrentPart(part, true);
}

void gsPadNodeClick(int32_t button, int32_t side, platform::TreeView& tree, const platform::TreeNode& node,
                    clsMyCircuitBoard& board) {
  if (button == 1) {
    board.CenterOnPad(node);  // shows the pad's side too
    const PadOfNode pad = gfGetPadFromNode(board.CB.get(), node);
    // The rules shown are those of the pad that the node's key names, so this does not depend on
    // the view having found it.
    gsShowPadRules(pad.index, pad.netID, &board, side);
    return;
  }
  TreeClickState().gnPadMenuSide = side;
  // Side 2 means the bottom layer, any other value the top one. The key read below follows the
  // same test, so layer and pad number belong to the same side: on side 1, "TPAD|57" in the key
  // gives pad 57.
  auto layer = side == 2 ? gfGetBottomLayer(board.CB.get()) : gfGetTopLayer(board.CB.get());
  if (!layer) return;
  int32_t pad = 0;
  if (!platform::TryParseInt32(gfGetKeyPart(side == 2 ? "BPAD|" : "TPAD|", node.Key(), false), pad)) return;
  // The probe is looked for on the pad's own board, in its current set.
  auto fixtures = board.CB->Fixtures();
  auto set = fixtures ? fixtures->Current() : nullptr;
  // A board whose fixtures have no current set falls back on its own test points. If those are
  // missing too, `tp` stays 0 and the menu opens as for a pad without a probe.
  if (!set) set = board.movCBTestPoints;
  int32_t tp = 0;
  std::shared_ptr<clsNet> net;
  if (set) {
    // Nothing on the pad names its probe, so it is looked for by the pad's position and side; 0
    // means none is there.
    tp = set->FindTestPoint(layer->PadX(pad), layer->PadY(pad),
                            static_cast<qsb::qviSides>(TreeClickState().gnPadMenuSide));
    // The net has to be fetched before the menu: it is reached through the probe's ID, which leads
    // nowhere once the menu has deleted the probe. The colouring below still needs the net.
    if (tp > 0) net = board.GetMyNetFromTPID(set.get(), set->TPID(tp));
  }
  // The set the probe was found in, not that of an earlier right click in a board view.
  PopupMenus().gAlternateTPSet = tp > 0 && set && set == board.movAltTestPoints;
  const int32_t result = TreeClicks().RunPlaceOnPadMenu(board, side, pad, tp);
  // Only 2, a deleted probe, changes the look of the tree; after any other answer the colours
  // stay.
  if (result != 2) return;
  tree.SetColor(node.Key(), 255);
  // The node two levels up is marked only once the net's ProbeCount(4) is down to 0. A net that
  // had two and lost one keeps its colour, while the pad's own node has changed already.
  if (net && net->ProbeCount(4) == 0 && node.Parent() && node.Parent()->Parent())
    tree.SetColor(node.Parent()->Parent()->Key(), 255);
}

void gsNetFamilyNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board) {
  PopupChoices& choices = MenuChoices();
  // The menu answers through one of two values, a family or a logic level. Both are cleared,
  // because a level left over from the last time would be applied when this menu is closed without
  // a choice.
  choices.gNetFamilyChoice = -1;
  choices.gLogicLevelChoice = -1;
  auto net = board.GetMyNetFromNode(node);
  // Null when the node leads to no net. The menu is shown all the same; every change below tests
  // the pointer, and the rules display at the end is called with null.
  qsb::Net* model = net ? net->mhrNet.get() : nullptr;
  // The menu shows "Clear Family", "ALL" and the product's families from item 3 on: the shared
  // table (which the Logic Families OK fills too), brought up to the product's families now.
  NetFamilyMenu& items = NetFamilyMenuItems();
  gsFillNetFamilyMenu(items);
  // Row 1 is passed over and keeps its own caption and visibility. The others take theirs from the
  // table, whose index is also the answer the menu gives.
  for (int16_t i = 0; i < static_cast<int16_t>(items.size()); ++i)
    if (platform::Command* row = MenuForm().Row("mnuSetNetFamily", i); row && i != 1) {
      row->caption = items[static_cast<size_t>(i)].caption;
      row->visible = items[static_cast<size_t>(i)].visible;
    }
  MenuForm().Popup("EditNetFamily");
  const int32_t family = choices.gNetFamilyChoice;
  if (model && family == 0) {
    // The clicked node's net loses its family, and the node says so.
    model->SetFamilyRef("");
    tree.SetText(node.Key(), gfGetNetFamilyCaption(*model));
  } else if (model && family == 2) {
    // "ALL": the net's level holds for every family, as the tester's "Family ALL" says.
    model->SetFamilyRef(items[2].caption);
    tree.SetText(node.Key(), gfGetNetFamilyCaption(*model));
  } else if (model && family >= 3) {
    // Item 3 is the product's first family.
    auto product = CurrentSession().CurrentProduct();
    const size_t index = static_cast<size_t>(family - 3);
    // The collection counts from 1: answer 5 gives index 2 and so Item(3), the third family. The
    // bounds test covers an answer beyond the product's families, in which case the net keeps the
    // family it had.
    auto chosen = product && index < static_cast<size_t>(product->Families().Count())
                      ? product->Families().Item(static_cast<int32_t>(index) + 1)
                      : nullptr;
    if (chosen) {
      model->SetFamilyRef(chosen->Name());
      tree.SetText(node.Key(), gfGetNetFamilyCaption(*model));
    }
  } else if (model && family < 0 && choices.gLogicLevelChoice >= 0) {
    // Reached only when no family was chosen. Answers 0 and 1 set the levels "0" and "1", anything
    // higher sets "X".
    const int32_t level = choices.gLogicLevelChoice;
    model->SetLevel(level == 0 ? "0" : level == 1 ? "1" : "X");
    tree.SetText(node.Key(), gfGetNetFamilyCaption(*model));
  }
  // Runs after every click, also when nothing was chosen, so the rules display follows the clicked
  // net.
  MainWindow().ShowNetGroupRules(model);
}

void gsTreeItemNodeDoubleClick(platform::TreeView& tree, const platform::TreeNode& node) {
  if (node.Tag() != "CTK|") return;
  // The board comes from the node itself, since a double click is not told which board it belongs
  // to.
  const std::shared_ptr<clsMyCircuitBoard> board = gfGetNodeBoardObject(node);
  const std::shared_ptr<clsNet> net = board ? board->GetMyNetFromNode(node) : nullptr;
  // The window is modeless and stays open after this call, so it is given the shared pointer to
  // the net and the node's key instead of a reference to the node.
  if (net && net->mhrNet) TreeClicks().ShowClockTypeWindow(net->mhrNet, tree, node.Key());
}

void gsTreeItemNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                         int32_t button) {
  // The first branch that matches wins, so the order matters. Some tests want the whole tag, some
  // its beginning, and others look for a piece anywhere in the tag or key. A new kind whose tag
  // contains a piece tested earlier, such as "PO|" or "Tip", has to be placed above that test.
  const std::string tag = node.Tag();
  const std::string& key = node.Key();
  // Null when there is no board. Each branch that needs the board tests for it, as a node can be
  // clicked without one.
  qsb::CircuitBoard* cb = board ? board->CB.get() : nullptr;
  const bool right = button == 2;
  if (ItemTagBegins(tag, "CB|")) {
    if (cb) gsCBNodeClick(tree, node, *cb, button);
  } else if (tag == "CTK|") {
    if (right && board) TreeClicks().RunClockTypeMenu(*board, tree, node);
  } else if (ItemTagBegins(tag, "NT|")) {
    gsNodeClickNet(tree, node, button, board);
  } else if (tag == "DV|") {
    if (right) {
      // Opened for this device: shown even with "Track Parts" off.
      TreeClicks().ShowForm("frmDevice");
      TreeClicks().ShowDeviceOfNode(node, true);
    } else if (TreeClicks().FormVisible("frmDevice")) {
      // A left click only updates a window that is already open and does not force the device, so
      // "Track Parts" still has its say.
      TreeClicks().ShowDeviceOfNode(node, false);
    }
  } else if (tag == "PE|") {
    // The shared pointer is a temporary that lives until the call has returned, so the raw part
    // pointer is good for as long as the menu and its command run.
    if (right) gsNodeClickPartTests(tree, node, button, PartOfItemNode(cb, node).get());
  } else if (tag == "PTS|") {
    if (right) TreeClicks().ShowPartTestForm(0, nullptr);
  } else if (tag == "BO|") {
    if (cb) gsOutlineNodeClick(tree, node, button, *cb);
  } else if (tag == "BOV|") {
    if (cb) gsOutlineVertexNodeClick(tree, node, button, *cb);
  } else if (ItemTagIsOneOf(tag, {"NNP|", "NNA|", "NNM|", "NCR|", "NDSG|"})) {
    // A net probe attribute's node shows no menu: no answer stands, and neither the net nor the
    // node changes.
    MenuChoices().gMenuChoice = -1;
  } else if (tag == "TPXS|" || tag == "NCL|") {
    gsNodeClickNet(tree, node, button, board);
  } else if (ItemTagHolds(tag, "FMN|")) {
    if (right && board) gsNetFamilyNodeClick(tree, node, *board);
  } else if (ItemTagHolds(tag, "NPTK|")) {
    if (board) gfNetPairNodeClick(tree, node, *board, button);
  } else if (ItemTagHolds(tag, "FID|")) {
    if (right) gsRunFiducialsNodeMenu(tree, node);
  } else if (key.find("PWRSUP|") != std::string::npos) {
    if (right && board) gsPowerSupplyNodeClick(tree, node, *board);
  } else if (ItemTagHolds(tag, "TPAD|") || ItemTagHolds(tag, "BPAD|")) {
    gsNodeClickPad(tree, node, button);
  } else if (ItemTagHolds(tag, "PART|")) {
    gsPartNodeClick(board, node, button);
  } else if (ItemTagIsOneOf(tag, {"PTJ|", "LB|", "CC|", "BN|", "INC|"})) {
    // The kind of test comes from the node's tag, the part from its key; the part may be null,
    // which gsNodeClickPartTest checks before it touches the tests.
    gsNodeClickPartTest(tree, node, button, PartOfItemNode(cb, node).get(), gfGetPartTestNodeKind(tag));
  } else if (ItemTagHolds(tag, "PO|")) {
    if (board) TreeTestPointClick(tree, node, *board, button);
  } else if (ItemTagHolds(tag, "PI|")) {
    if (board) board->NodeClickPin(node, node.Text(), button, MainView());
  } else if (ItemTagHolds(tag, "PadInCol|")) {
    if (board) board->NodeClickPadInCol(key, button);
  } else if (ItemTagHolds(tag, "Tip")) {
    if (right && board) {
      // The tips window is modeless, so it gets shared ownership of the board rather than the
      // plain pointer passed to this click.
      auto held = gfGetNodeBoardObject(node);
      TreeClicks().ListProbeTips(board->GetTPIndexFromNode(node), held);
    }
  } else if (ItemTagHolds(tag, "MovedFrom|")) {
    MovedFromJump(tag);
  } else if (ItemTagHolds(tag, "Short|")) {
    ShortNetPairZoom(tag);
  } else if (ItemTagHolds(tag, "Nail|")) {
    MainWindow().SetCurrentTP(nullptr, gfGetKeyNumber(tag), true);
  } else if (tag.find("NCLS|") != std::string::npos) {
    if (right) TreeClicks().ShowForm("frmNetClass");
  } else if (tag.find("N2NPP|") != std::string::npos) {
    if (board) gfNetPairNodeClick(tree, node, *board, button);
  } else if (ItemTagIsOneOf(tag, {"P1|", "P2|", "P3|", "P4|", "P5|"})) {
    if (right) ProbesGroupMenu(node, board);
  } else if (tag == "BRC|") {
    gfShowBRCOnView(node, MainView());
  } else if (ItemTagIsOneOf(tag, {"PPN|", "TI|", "BP|", "DN|"})) {
    FixturePinJump(node);
  } else if (tag == "LINPS|") {
    if (board) gfNetPairNodeClick(tree, node, *board, button);
  } else if (platform::ContainsNoCase(key, "PY|")) {
    // This test and the next look at the key, not the tag. A child's key can carry its parent's,
    // as the schematic node's key is the board's plus "SKM|", so nodes further down match as well.
    // Kinds that need their own handling therefore have to be caught by tag above.
    if (right) PartsFilterMenu(tree, node);
  } else if (platform::ContainsNoCase(key, "SKM|")) {
    if (cb) gsSheetNodeClick(tree, node, button, *cb);
  } else if (tag == "KOSC|") {
    if (cb) KeepOutsMenu(*cb);
  } else if (tag == "TLHS|") {
    if (right) MenuForm().Popup("EditCBToolingMenu");
  } else if (tag == "TLH|") {
    gsToolingHoleNodeClick(tree, node, button);
    gsColorCBToolingNodes();  // also when the hole does not resolve
  } else if (tag == "PHS|") {
    if (right) PackageHeightPrompt(tree, node);
  } else if (tag == "CBD|") {
    if (cb) ItemPointArrow(cb->XDatum(), cb->YDatum());
  } else if (tag == "HPSK|") {
    // The menu opens on either button, unlike most of the neighbouring menus, which wait for the
    // right one.
    if (cb) TreeClicks().RunHiddenPartsMenu(*cb);
  } else if (tag == "CBLTHK|") {
    if (right && cb) LayerThicknessPrompt(tree, node, *cb);
  } else if (tag == "CBLTRK|") {
    if (cb) LayerRegionClick(tree, node, *cb, button);
  } else if (tag == "CBLRSK|") {
    if (cb) CutDownAreaDrawing(node, *cb, button);
  } else if (ItemTagHolds(tag, "PadsCol|")) {
    // The button, the missing board and the tag are checked again by the called function, so they
    // are passed on untested.
    gsPadsCollectionNodeClick(node, board, button);
  }
}

}  // namespace qx
