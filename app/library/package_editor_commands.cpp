// The package editor's menu commands: library-wide renames, heights, tolerances and outline
// resets, and the package type, pin type, technology, solder process, drill and snap items.
#include <algorithm>
#include <unordered_map>

#include "app/base/busy_pointer.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/edge_connectors.h"
#include "app/library/package_editor_state.h"
#include "app/library/package_library.h"
#include "app/library/package_value_prompts.h"
#include "app/probes/probe_keepout.h"
#include "boardlib/enums/packages.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/views/package_viewer.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using qsb::qviAxes;
using qsb::qviToleranceType;

// Any answer other than Yes counts as a refusal, so the callers can leave before they touch a
// package.
bool PkgCmdYes(const std::string& text, const std::string& title) {
  return platform::MsgBox(text, platform::MsgBoxStyle::YesNo, title) == platform::MsgBoxResult::Yes;
}

// A package a command changed: counted by the close's question and written by its Yes (the save
// of edited packages takes the packages marked "Changed").
void PkgCmdMarkEdited(qsb::GCPackage& package) {
  package.SetChanged(true);
  package.SetTag("Changed");
}

// Every occurrence of find taken out of text, matched with regard to case.
std::string PkgCmdRemoveExact(const std::string& text, const std::string& find) {
  // An empty search text is found at every position without moving the search forward, so the loop
  // below would never end.
  if (find.empty()) return text;
  std::string out;
  size_t from = 0;
  // The search runs over the original text and resumes behind the piece just removed, so an
  // occurrence that only arises from the removal stays: "AABB" without "AB" gives "AB". Two
  // adjoining ones both go: "A-SMD-SMD" without "-SMD" gives "A".
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
    out += text.substr(from, at - from);
    from = at + find.size();
  }
  return out + text.substr(from);
}

}  // namespace

// The edited board's own product comes first; the session's product serves only while no board
// with a container is set. The pointer is not owned and can be null, which the callers test.
qsb::Product* PackageEditorState::Product() const {
  if (cb_ && cb_->Container()) return cb_->Container();
  return CurrentSession().CurrentProduct().get();
}

// Files each package under its new name and relinks the parts that referred to it, on all boards
// of the product. A rename that cannot be made is skipped without a message, so a caller that
// wants to tell the user has to test the name beforehand. The shared pointers in the list keep a
// package alive between its removal and its return to the library.
void PackageEditorState::RenamePackages(const std::vector<std::pair<std::shared_ptr<qsb::GCPackage>, std::string>>& renames) {
  qsb::Product* product = Product();
  if (!product || renames.empty()) return;
  qsb::GCPackages& library = product->Packages();
  // One package after the other, each with its own pass over the parts: a part that an earlier
  // rename relinked carries that package's new name, which a later rename's old name or alias
  // may then take over.
  for (const auto& [package, name] : renames) {
    // A name another package holds would drop this one from the library: such a rename is left.
    if (name.empty() || (library.pfPackageKeyExists(name) && library.Item(std::string_view(name)) != package)) continue;
    // Copied before SetName overwrites it, since the parts still carry this text in their package
    // reference and are matched against it below.
    const std::string old = package->Name();
    std::vector<std::string> aliases;
    for (int32_t a = 1; a <= package->AliasCount(); ++a) aliases.push_back(package->Alias(a));
    // The entry has to leave under its old key, before SetKey: afterwards the package no longer
    // knows the key it is filed under.
    if (library.pfPackageKeyExists(package->Key())) library.Remove(std::string_view(package->Key()));
    package->SetKey(name);
    package->SetName(name);
    // The opening copy takes the new name too, or a declined edit or Undo would bring back a
    // name the library no longer files the package under.
    if (package == current_ && backup_) backup_->SetName(name);
    // The package comes back at the end of the library, so positions in the library that were
    // noted earlier, such as those in the source lists, no longer fit.
    library.AddExisting(package);
    PkgCmdMarkEdited(*package);
    for (int32_t b = 1; b <= product->CircuitBoards().Count(); ++b) {
      auto parts = product->CircuitBoards().Item(b)->Parts();
      for (int32_t k = 1; parts && k <= parts->Count(); ++k) {
        auto part = parts->Item(k);
        // The old name first, then the aliases in their order: the part is linked to the
        // renamed package and takes its new name.
        const std::string& ref = part->PackageRef();
        if (ref == old || std::find(aliases.begin(), aliases.end(), ref) != aliases.end()) part->SetPackage(package);
      }
    }
  }
  // Reached whenever the list was not empty, so the project counts as changed even if each single
  // rename was skipped.
  CurrentSession().SetProjectChanged(true);
}

// Uses the same test, in any letter case, as the list built by "Remove String From Package Names",
// so the number in that question equals the number of packages handed to RenamePackages.
int32_t PackageEditorState::CountPackagesContaining(const std::string& text) const {
  qsb::Product* product = Product();
  int32_t n = 0;
  if (product)
    for (const auto& p : product->Packages()) n += platform::ContainsNoCase(p->Name(), text) ? 1 : 0;
  return n;
}

// Works in three passes that must keep their order: the packages are reset, the parts take the new
// outlines, and then the design source of the package outlines is set to 0, the value the packages
// grid shows as "Part". There is no way back through the editor's Undo copy for the packages other
// than the current one.
void PackageEditorState::ResetAllOutlines() {
  qsb::Product* product = Product();
  if (!product) return;
  BusyPointerScope hourglass;
  for (const auto& p : product->Packages()) {
    p->ResetBodyOutline();
    PkgCmdMarkEdited(*p);
  }
  // The parts of each board once, after every package was reset: each part takes the outline
  // of the package of its name, and the board's part search table is built once.
  std::unordered_map<std::string, qsb::GCPackage*> byName;
  // With two packages of one name, emplace keeps the first. The raw pointers hold for this
  // function because no package is added or removed while the map is in use.
  for (const auto& p : product->Packages()) byName.emplace(p->Name(), p.get());
  for (int32_t b = 1; b <= product->CircuitBoards().Count(); ++b) {
    auto board = product->CircuitBoards().Item(b);
    if (auto parts = board->Parts()) {
      for (int32_t k = 1; k <= parts->Count(); ++k) {
        auto part = parts->Item(k);
        // The look-up goes by package name alone; a part whose reference is not found keeps its
        // outline, but its design source is still set to 0 by the next line.
        if (auto it = byName.find(part->PackageRef()); it != byName.end()) it->second->psPlaceOutlineOnPart(*part);
        if (auto body = part->BodyOutline()) body->SetDesignSource(0);
      }
      parts->psBuildPartsSearchTable();
    }
    // The new outlines cover other pads than the old ones: the top layer's pad kinds are
    // worked out again.
    gsClearTopLayerPadTypes(*board);
  }
  // After the parts took them: sizing a part from its pins sets its package outline's source.
  for (const auto& p : product->Packages())
    if (const auto& body = p->pfBodyOutlineIfAny()) body->SetDesignSource(0);
  CurrentSession().SetProjectChanged(true);
}

// Picks the command by the menu's name and the item's index, both as MenuItems lists them;
// separators and unknown menus give false. Viewport and marker items also give false although they
// act, because no package data changes. Both rows count from 0: packagesRow is read only by the
// package rename, pinRow only when the pin type is set for a single pin.
bool PackageEditorState::RunPackageCommand(const std::string& menu, int32_t index, int32_t packagesRow, int32_t pinRow) {
  if (menu == "mnuLibrary") return RunLibraryMenu(index);
  if (menu == "mnuDefaults") return RunKeepoutDefaultsMenu(index);
  if (menu == "mnuSavePackages") return RunSavePackagesMenu(index, {});
  if (menu == "mnuFile") {
    // 0 "Load Pick and Place Package" (with a board); 1 "Load Quorvex Package" does nothing.
    if (index != 0 || !cb_ || !openPickAndPlaceWizard) return false;
    openPickAndPlaceWizard(cb_);
    return false;
  }
  if (menu == "mnuViewPort") {
    // 0 "Fit In View", 1 "Zoom In", 2 "Zoom Out".
    if (!viewer_ || index < 0 || index > 2) return false;
    // Each step multiplies the present zoom, so in and out do not cancel: from 1.0, "Zoom In"
    // gives 1.1 and a following "Zoom Out" gives 0.99. "Fit In View" goes back to exactly 1.0.
    viewer_->SetViewPortZoom(index == 0 ? 1.0f : viewer_->ViewPortZoom() * (index == 1 ? 1.1f : 0.9f));
    return false;
  }
  if (menu == "mnuMarkers") {
    if (!viewer_) return false;
    if (index == 3) {
      viewer_->SetMarker(1, 0, 0, false);
      viewer_->SetMarker(2, 0, 0, false);
      return false;
    }
    // Index 2 is the separator; items 0 and 1 stand for marks 1 and 2.
    if (index != 0 && index != 1) return false;
    const int32_t which = index + 1;
    float x = 0, y = 0;
    // The mark is set only when the prompt was answered; a cancelled prompt leaves an earlier mark
    // where it is.
    if (pfPromptForXYLocation(0, 0, x, y, "Set Mark" + std::to_string(which) + " to X,Y"))
      viewer_->SetMarker(which, x, y, true);
    return false;
  }
  if (menu == "mnuPinName") {
    // "Rename Pin": the pin under the last press in the viewer.
    const int32_t pin = pinIndex_;
    // The remembered pin is used up at once, even if the prompt is then cancelled, so a later
    // command without a new press in the viewer finds 0 and renames nothing.
    pinIndex_ = 0;
    if (index != 0 || !current_ || pin < 1 || pin > current_->PinCount()) return false;
    const std::string name = platform::InputBox("Enter the pin name.", "Edit Pin Name", current_->PinName(pin));
    if (name.empty()) return false;
    current_->SetPinName(pin, name);
    current_->SetChanged(true);
    // This flag makes the commit copy the pin names to the parts of the edited board; until then
    // only the package has the new name.
    pinsChanged_ = true;
    saveOutlineEnabled_ = true;
    return true;
  }
  qsb::Product* product = Product();
  // Does nothing without a product. It walks the live library, so the function passed in may
  // change a package but must not add, remove or refile one.
  auto forEachPackage = [&](auto&& f) {
    if (product)
      for (const auto& p : product->Packages()) f(*p);
  };
  if (menu == "mnuEdit") {
    switch (index) {
      case 0: {
        auto package = PackageAtRow(packagesRow);
        if (!package) return false;
        const std::string name = platform::InputBox("Enter the new package name.", "Edit Package", package->Name());
        // An empty text, typed or left by a cancelled prompt, ends the command without a change.
        if (name.empty()) return false;
        // Its own name (in any case) is no new name.
        if ((packages_ && packages_->Item(std::string_view(name))) || platform::EqualsNoCase(name, package->Name())) {
          platform::MsgBox("Package " + name + " already exists!");
          return false;
        }
        RenamePackages({{package, name}});
        return true;
      }
      case 1: {
        const std::string text = platform::InputBox("Remove String From Package Names", "Edit Packages", "");
        if (text.empty()) return false;
        const int32_t n = CountPackagesContaining(text);
        if (!PkgCmdYes("About to rename " + std::to_string(n) + " packages. Continue?", "")) return false;
        // Every counted package is renamed (re-added at the end, under its old name when only
        // another letter case holds the text); the occurrences go with their exact case.
        std::vector<std::pair<std::shared_ptr<qsb::GCPackage>, std::string>> renames;
        // The renames are gathered first and carried out after the loop, because RenamePackages
        // removes and re-adds entries of the very library this loop walks.
        if (product)
          for (const auto& p : product->Packages())
            if (platform::ContainsNoCase(p->Name(), text)) renames.emplace_back(p, PkgCmdRemoveExact(p->Name(), text));
        // A name left empty by the removal, or one that another package already holds, is passed
        // over there: with packages "R1" and "R1X", removing "X" leaves "R1X" as it is.
        RenamePackages(renames);
        return true;
      }
      case 3:
      case 4: {
        // Only item 4 overwrites heights that were already set, so only it asks first; item 3
        // fills in those that are exactly 0.
        if (index == 4 && !PkgCmdYes("This will reset all package heights! Continue?", "Reset Package Heights"))
          return false;
        float height = 0;
        if (!pfPromptForSingleValue(0.1f, height, "Set All Default Package Heights", 0, 1)) return false;
        forEachPackage([&](qsb::GCPackage& p) {
          if (index == 4 || p.PackageHeight() == 0) {
            p.SetPackageHeight(height);
            PkgCmdMarkEdited(p);
          }
        });
        // Marks the project once the value was given, even if no package had a zero height to
        // fill.
        CurrentSession().SetProjectChanged(true);
        return true;
      }
      case 6:
      case 7: {
        const bool all = index == 7;
        if (!PkgCmdYes(all ? "This will reset all package height keepouts! Continue?"
                           : "Set All Zero Value Package Height Keepouts?",
                       all ? "Reset Package Height Keepouts" : "Set Package Height Keepouts"))
          return false;
        forEachPackage([&](qsb::GCPackage& p) {
          // Item 6 looks at packages whose X keepout is exactly 0, item 7 at each one with an
          // outline. A package is marked as edited only if the height table really gave it a
          // keepout, so those without a fitting entry are not offered for saving.
          const auto& body = p.BodyOutline();
          if (body && (all || body->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout) == 0))
            if (keepoutTable && keepoutTable->SetPkgKeepoutFromHeight(&p, highlightTolerance)) PkgCmdMarkEdited(p);
        });
        CurrentSession().SetProjectChanged(true);
        return true;
      }
      case 9:
      case 10: {
        if (index == 10 &&
            !PkgCmdYes("This Will Reset All Pick And Place Tolerances! Continue?", "Reset Pick And Place Tolerances"))
          return false;
        float value = 0;
        const char* prompt =
            index == 9 ? "Set All Zero Value Pick And Place Tolerances" : "Enter the Pick And Place Tolerance";
        const bool given = pfPromptForSingleValue(0, value, prompt, 0, 1);
        // A cancelled value ends "Set All Non-Zero" without a change; the reset is marked once
        // its confirmation was given.
        if (!given && index == 9) return false;
        if (given)
          forEachPackage([&](qsb::GCPackage& p) {
            const auto& body = p.BodyOutline();
            if (!body || (index == 9 && body->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPickAndPlace) != 0))
              return;
            // Both axes take the same value; the zero test above and the property grid read the X
            // axis alone.
            body->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPickAndPlace, value);
            body->SetTolerance(qviAxes::qvYAxis, qviToleranceType::qvTTPickAndPlace, value);
            PkgCmdMarkEdited(p);
          });
        CurrentSession().SetProjectChanged(true);
        return true;
      }
      case 12:
        if (!PkgCmdYes("This will reset all Package Outlines to rectangles sized to the outer edge of the pins! Continue?",
                       "Reset Package Outlines"))
          return false;
        ResetAllOutlines();
        return true;
      default: return false;
    }
  }
  if (menu == "mnuPackageType") {
    if (current_) {
      // Menu items count from 0 and the type names from 1, so item 0 asks for name 1. The same
      // shift by one returns for pin types and solder processes.
      current_->SetPackageType(gfGetPackageTypeName(index + 1));
      if (current_->PackageType() == "Edge Connector") {
        // This type brings more with it than a name: the package's pin type becomes land, and then
        // each matching part of the edited board is gone through, where the user is asked for the
        // texts that place its pins on the two sides.
        current_->SetPkgPinType(qsb::qviPinType::qvPTLand);
        psSetPackagePartsAsEdgeConnectors(cb_, *current_);
      }
      current_->SetChanged(true);
    }
    // Marks the project and reports true even when no package is current.
    CurrentSession().SetProjectChanged(true);
    return true;
  }
  if (menu == "mnuPinType") {
    // Thirteen items, 0 to 12, map to the enum values 1 to 13; the check keeps the cast below
    // within them.
    if (!current_ || index < 0 || index > 12) return false;
    const auto type = static_cast<qsb::qviPinType>(index + 1);
    // For one pin the package's own pin type stays as it was. Otherwise the package type and the
    // type of each pin are overwritten, including pins that were set singly before. Picking a
    // package in the grid or opening the menu from the property grid clears this flag.
    if (pinTypeForOnePin) {
      if (pinRow < 0 || pinRow >= current_->PinCount()) return false;
      current_->SetPinType(pinRow + 1, type);
    } else {
      current_->SetPkgPinType(type);
      for (int32_t i = 1; i <= current_->PinCount(); ++i) current_->SetPinType(i, type);
    }
    current_->SetChanged(true);
    // The first flag keeps the package counting as changed when another is chosen, even after a
    // commit; the second enables saving and falls with the commit.
    propertiesChanged_ = propertiesSinceCommit_ = true;
    CurrentSession().SetProjectChanged(true);
    return true;
  }
  if (menu == "mnuSolder") {
    if (current_) {
      current_->SetSolderProcess(static_cast<qsb::qviSolderProcessType>(index + 1));
      current_->SetChanged(true);
    }
    CurrentSession().SetProjectChanged(true);
    return true;
  }
  if (menu == "mnuTechnology") {
    if (!current_) {
      platform::MsgBox("No package selected!");
      return false;
    }
    // Only a real change between the two technologies is carried out. Choosing the one the package
    // already has, or either one for a package that has neither, ends in the last branch without a
    // change.
    if (index == 0 && current_->Technology() == qsb::qviPackageTechnology::qvPKGTThruHole) {
      current_->SetTechnology(qsb::qviPackageTechnology::qvPKGTSurfaceMount);
    } else if (index == 1 && current_->Technology() == qsb::qviPackageTechnology::qvPKGTSurfaceMount) {
      if (!PkgCmdYes("This package is currently Surface Mount.  Continue?", "")) return false;
      current_->SetTechnology(qsb::qviPackageTechnology::qvPKGTThruHole);
      // The drill sizes come from the first part found on the edited board; without such a part
      // the technology still changes and the drill stays as it was.
      if (auto part = FirstPartOfPackage()) current_->ResetDrillFromPart(*part);
    } else {
      return false;
    }
    current_->SetChanged(true);
    CurrentSession().SetProjectChanged(true);
    return true;
  }
  if (menu == "mnuDrill") {
    if (!current_) return false;
    // Whatever the answer, the grids are refilled and the project marked.
    if (index == 0) {
      if (PkgCmdYes("This will delete all drill from the package! Continue?", "")) {
        // Each pin's drill is set to 0 one by one, as the drill is stored in the pins' footprints.
        for (int32_t i = 1; i <= current_->PinCount(); ++i)
          current_->SetFootPrint(i, qsb::qviPadMetric::qvPMDrill, qsb::qviSides::qvAny, 0);
        current_->SetChanged(true);
      }
    } else if (auto part = FirstPartOfPackage()) {
      // The question names the part because several parts can use the package and just the first
      // in board order supplies the drill.
      if (PkgCmdYes("This will add drill to the package from the part " + part->Name() + "! Continue?", "")) {
        current_->ResetDrillFromPart(*part);
        current_->SetChanged(true);
      }
    }
    CurrentSession().SetProjectChanged(true);
    return true;
  }
  if (menu == "mnuKeepout") {
    if (index == 0) {
      const std::string text = platform::InputBox("Enter the keepout value.", "Add Keepout To Package", "");
      // An empty answer, no current package and a value outside 0 to 1 all end here, before
      // anything is written.
      if (text.empty() || !current_ || !pfValidateRange(text, 0, 1, true, false)) return false;
      const auto& body = current_->BodyOutline();
      body->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout, pfWriteValue(*gfReadPromptNumber(text), 4));
      body->SetDrawTolerance(qviToleranceType::qvTTProbeKeepout, true);
    } else {
      if (!PkgCmdYes("Delete the keepout on the current package?", "") || !current_) return false;
      const auto& body = current_->BodyOutline();
      // Deleting means a tolerance of 0 that is no longer drawn; the outline itself stays.
      body->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout, 0);
      body->SetDrawTolerance(qviToleranceType::qvTTProbeKeepout, false);
    }
    current_->SetChanged(true);
    // The first flag makes the commit copy the tolerances to the parts on every board of the
    // product, the second enables saving.
    keepoutChanged_ = keepoutSinceCommit_ = true;
    saveOutlineEnabled_ = true;
    return true;
  }
  if (menu == "mnuSnap") {
    if (index < 0 || index > 3) return false;
    // The four snap items are independent switches, so several can be on together. The range check
    // above guards this array access.
    snapChecked[index] = !snapChecked[index];
    ApplyMouseSnap();
    return true;
  }
  return false;
}

// Runs a toolbar key on the current package; without one nothing happens, not even a zoom. The
// keys that change the outline directly meet at OutlineEdited at the end, while the others return
// earlier with their own result.
bool PackageEditorState::RunToolbarButton(const std::string& key) {
  if (!current_) return false;
  const auto& outline = current_->BodyOutline();
  // Undo and Reset do their own bookkeeping and give their own result, so they do not pass through
  // OutlineEdited below.
  if (key == "Undo") return UndoOutlineEdits();
  if (key == "Reset") return ResetOutlineToPins();
  if (key == "Vertex") {
    RunVertexMenu(0);
    return true;
  }
  if (key == "Snap") {
    snapOff = !snapOff;
    ApplyMouseSnap();
    return true;
  }
  if (key == "ZoomIn" || key == "ZoomOut" || key == "FitInWindow") {
    if (!viewer_) return false;
    // The toolbar steps are larger than those of the menu: from 1.0, "ZoomIn" gives 1.25 and a
    // following "ZoomOut" 0.9375.
    viewer_->SetViewPortZoom(key == "FitInWindow" ? 1.0f : viewer_->ViewPortZoom() * (key == "ZoomIn" ? 1.25f : 0.75f));
    return false;  // the outline is unchanged
  }
  if (key == "HighlightTolerance") {
    highlightTolerance = !highlightTolerance;
    // Sets all three tolerances to the common switch, which overrides what ToggleTolerance chose
    // for a single row.
    if (outline)
      for (auto kind : {qviToleranceType::qvTTPackageDimension, qviToleranceType::qvTTPickAndPlace,
                        qviToleranceType::qvTTProbeKeepout})
        outline->SetDrawTolerance(kind, highlightTolerance);
    return true;
  }
  // Tested only here, because the keys above also work for a package without an outline.
  if (!outline) return false;
  if (key == "WidthPlus" || key == "WidthMinus" || key == "HeightPlus" || key == "HeightMinus") {
    // The key itself carries axis and sign: "WidthMinus" starts with "Width" and lacks "Plus", so
    // it resizes along X by -nudge; "HeightPlus" resizes along Y by +nudge.
    const bool width = key.rfind("Width", 0) == 0;
    const float step = key.find("Plus") != std::string::npos ? nudge : -nudge;
    outline->Resize(step, width ? qviAxes::qvXAxis : qviAxes::qvYAxis);
  } else if (key == "SetWidth" || key == "SetHeight") {
    // A cancelled or refused prompt leaves here, so the outline is not marked as edited.
    if (!(key == "SetWidth" ? PromptOutlineWidth() : PromptOutlineHeight())) return false;
  } else if (key == "Left" || key == "Right") {
    outline->Move(key == "Left" ? -nudge : nudge, 0);
  } else if (key == "Up" || key == "Down") {
    outline->Move(0, key == "Up" ? nudge : -nudge);
  } else {
    return false;
  }
  OutlineEdited();
  return true;
}

// The size panel's fields use the same prompts as the toolbar's "SetWidth" and "SetHeight" and end
// in the same OutlineEdited; "Nudge" only changes the step of later moves and so marks nothing.
bool PackageEditorState::ClickSizePanel(const std::string& key) {
  if (key == "Nudge") return PromptNudge();
  if (key != "PackageWidth" && key != "PackageHeight") return false;
  if (!current_ || !current_->BodyOutline()) return false;
  if (!(key == "PackageWidth" ? PromptOutlineWidth() : PromptOutlineHeight())) return false;
  OutlineEdited();
  return true;
}

// Built once at the first call and shared by all later ones. The second and third fields are
// exactly what RunPackageCommand compares, so an item's index is part of its meaning: moving an
// item needs the same change there. Separators take an index too, which is why the "mnuEdit" cases
// skip 2, 5, 8 and 11.
const std::vector<PackageEditorMenuItem>& PackageEditorState::MenuItems() {
  static const std::vector<PackageEditorMenuItem> items = [] {
    std::vector<PackageEditorMenuItem> out = {
        // A menu named "A/B" is the submenu B of the menu A.
        {"File", "mnuFile", 0, "Load Pick and Place Package"},
        {"File", "mnuFile", 1, "Load Quorvex Package"},
        {"File", "mnuFile", 2, "-"},
        {"File/Save To Library", "mnuSavePackages", 0, "Current Package"},
        {"File/Save To Library", "mnuSavePackages", 1, "Edited Packages"},
        {"File/Save To Library", "mnuSavePackages", 2, "Selected Packages "},
        {"File/Save To Library", "mnuSavePackages", 3, "All Packages"},
        {"File/Save To Library", "mnuSavePackages", 4, "-"},
        {"File/Save To Library", "mnuSavePackages", 5, "Overwrite Existing Packages"},
        {"File/Defaults", "mnuDefaults", 0, "Load Probe Keepout Defaults"},
        {"File/Defaults", "mnuDefaults", 1, "Save Probe Keepout Defaults"},
        {"File/Defaults", "mnuDefaults", 2, "-"},
        {"File/Defaults", "mnuDefaults", 3, "New Keepout Table"},
        {"Library", "mnuLibrary", 0, "Merge Packages From Library"},
        {"Library", "mnuLibrary", 1, "-"},
        {"Library", "mnuLibrary", 2, "Auto Merge Packages After Board Load"},
        {"Library", "mnuLibrary", 3, "-"},
        {"Library", "mnuLibrary", 4, "Set Quorvex Package Library Directory"},
        {"Edit", "mnuEdit", 0, "Rename Current Package"},
        {"Edit", "mnuEdit", 1, "Remove String From Package Names"},
        {"Edit", "mnuEdit", 2, "-"},
        {"Edit", "mnuEdit", 3, "Set All Non-Zero Package Heights"},
        {"Edit", "mnuEdit", 4, "Reset All Package Heights"},
        {"Edit", "mnuEdit", 5, "-"},
        {"Edit", "mnuEdit", 6, "Set All Non-Zero Package Height Keepouts"},
        {"Edit", "mnuEdit", 7, "Reset All Package Height Keepouts"},
        {"Edit", "mnuEdit", 8, "-"},
        {"Edit", "mnuEdit", 9, "Set All Non-Zero Pick And Place Tolerances"},
        {"Edit", "mnuEdit", 10, "Reset All Pick And Place Tolerances"},
        {"Edit", "mnuEdit", 11, "-"},
        {"Edit", "mnuEdit", 12, "Reset All Package Outlines To Pins Outer Edge"},
    };
    // The name functions count from 1 and the item index from 0, so item k shows name k + 1, the
    // same name the command then stores.
    for (int32_t k = 0; k < 15; ++k) out.push_back({"Package Type", "mnuPackageType", k, gfGetPackageTypeName(k + 1)});
    for (int32_t k = 0; k < 13; ++k) out.push_back({"Pin Type", "mnuPinType", k, gfGetPinTypeName(k + 1)});
    out.push_back({"Technology", "mnuTechnology", 0, "Surface Mount"});
    out.push_back({"Technology", "mnuTechnology", 1, "Thru-Hole"});
    for (int32_t k = 0; k < 3; ++k) out.push_back({"Solder Process", "mnuSolder", k, gfGetSolderProcessName(k + 1)});
    out.push_back({"Drill", "mnuDrill", 0, "Delete All Drill"});
    out.push_back({"Drill", "mnuDrill", 1, "Reset Drill From Part"});
    out.push_back({"ViewPort", "mnuViewPort", 0, "Fit In View"});
    out.push_back({"ViewPort", "mnuViewPort", 1, "Zoom In"});
    out.push_back({"ViewPort", "mnuViewPort", 2, "Zoom Out"});
    out.push_back({"ViewPort", "mnuViewPort", 3, "-"});
    // These items stand in the ViewPort menu but carry their own command name, so their indexes
    // start again at 0 and match the slots of snapChecked.
    for (int32_t k = 0; k < 4; ++k)
      out.push_back({"ViewPort", "mnuSnap", k,
                     std::vector<std::string>{"Snap To Vertex", "Snap To Pin", "Snap To Trace", "Snap To Grid"}[k]});
    out.push_back({"Keepout", "mnuKeepout", 0, "Add Keepout To Package"});
    out.push_back({"Keepout", "mnuKeepout", 1, "Delete Keepout From Package"});
    out.push_back({"Markers", "mnuMarkers", 0, "Set Mark1 To X,Y"});
    out.push_back({"Markers", "mnuMarkers", 1, "Set Mark2 To X,Y"});
    out.push_back({"Markers", "mnuMarkers", 2, "-"});
    out.push_back({"Markers", "mnuMarkers", 3, "Clear Markers"});
    // The pin pop-up, not on the menu bar.
    out.push_back({"Edit Pin", "mnuPinName", 0, "Rename Pin"});
    return out;
  }();
  return items;
}

// Gives the part a click on a row of the parts list should make current. Null while the list was
// filled with suppression on, for a row out of range, and for the blank row that stands in an
// empty list.
std::shared_ptr<qsb::Part> PackageEditorState::PartToMakeCurrent(int32_t row) const {
  if (suppressParts_ || !cb_ || !cb_->Parts() || row < 0 || row >= static_cast<int32_t>(parts_.size())) return nullptr;
  const std::string& name = parts_[static_cast<size_t>(row)].name;
  return name.empty() ? nullptr : cb_->Parts()->LookUp(name);
}

// Takes the first match by name or alias in the order of the edited board's parts; the product's
// other boards are not searched. Callers must expect null.
std::shared_ptr<qsb::Part> PackageEditorState::FirstPartOfPackage() const {
  if (!cb_ || !current_ || !cb_->Parts()) return nullptr;
  auto parts = cb_->Parts();
  for (int32_t k = 1; k <= parts->Count(); ++k)
    if (pfPackageNameMatches(parts->Item(k)->PackageRef(), *current_)) return parts->Item(k);
  return nullptr;
}

}  // namespace qx
