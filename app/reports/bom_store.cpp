// The import wizard's BOM store: the version and non-populated choices, the version name
// prompt, the not-installed marks and the hide commands, and the store of the merged board
// records into the parts of the board (names, values, types, texts, packages, devices).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis/dft_panel.h"
#include "app/base/busy_pointer.h"
#include "app/base/device_types.h"
#include "app/base/eng_values.h"
#include "app/base/file_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/device_assignment.h"
#include "app/library/device_library_state.h"
#include "app/library/value_finder.h"
#include "app/library/value_texts.h"
#include "app/model/device_completion.h"
#include "app/model/tester_setup.h"
#include "app/reports/bom_store.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr const char* kBstNonPop[] = {"No Changes To Non-Pop Parts", "Set Parts NOT In BOM As Non-Pop",
                                      "Set Parts IN BOM As Non-Pop", "Set NO-STUFF Part Numbers As Non-Pop"};

int32_t BstSettingIndex(const char* key) {
  const std::string text = GetTarnwickSetting(key, "0");
  return gfIsSng(text) ? static_cast<int32_t>(gfConvToSng(text)) : 0;
}

qsb::Devices* BstDevices(qsb::CircuitBoard& board) {
  if (qsb::Devices* devices = CurrentDevices()) return devices;
  return board.Container() ? &board.Container()->Devices() : nullptr;
}

qsb::Product* BstProduct(qsb::CircuitBoard& board) {
  auto current = CurrentSession().CurrentProduct();
  return current ? current.get() : board.Container();
}

// The library's device of that name, else a new one of the record's type given the record's
// value and tolerance and the part's pins; the part then carries it.
std::shared_ptr<qsb::Device> BstCreateDevice(qsb::Devices& devices, qsb::Part& part, const PartRecord& r,
                                             const std::string& name, const std::string& package) {
  auto device = devices.Device(name, r.PartType, package, "");
  gsSetDeviceValueFromText(part, device.get(), r.Value, r.Tol);
  part.SetDevice(device);
  gsAddDevicePinsFromPart(device.get());
  return device;
}

// The word after a store that kept value texts no tester reads: the count and the first parts.
std::string pfUnreadableValuesText(const std::vector<std::string>& parts) {
  constexpr size_t kShown = 10;
  std::string text = "Values the testers cannot read as numbers: " + std::to_string(parts.size()) +
                     ". They are kept as texts, and no tester file measures these parts:";
  for (size_t i = 0; i < parts.size() && i < kShown; ++i) text += (i ? ", " : " ") + parts[i];
  if (parts.size() > kShown) text += ", ...";
  return text;
}

}  // namespace

void gsBomTellBoardChanged(int32_t what) {
  if (what & kBomProbeCounts) MainWindow().ListCBProbeCounts();
  if (what & kBomScanNets) gsRefreshBScanNets();
  MainWindow().RedrawViewPorts();
}

std::string pfMakeDeviceName(const PartRecord& r, float value, float plusTol, float minusTol) {
  if (value == 0) return "DEV_" + r.Part;
  std::string name =
      r.PartType + "_" + std::to_string(r.PinCount) + "P_" + gfConvSngToEngFormat(value);
  const std::string tol = gfFormatBOMTolerance(plusTol, minusTol);
  if (!tol.empty()) name += "_" + tol;
  return name;
}

void psRenamePackage(qsb::Product* product, const std::string& oldName, const std::string& newName) {
  if (!product || newName.empty() || platform::EqualsNoCase(oldName, newName)) return;
  qsb::GCPackages& library = product->Packages();
  auto package = library.Item(std::string_view(oldName));
  if (!package) return;
  const std::string former = package->Name();
  library.Remove(std::string_view(oldName));
  package->SetKey(newName);
  package->SetName(newName);
  library.AddExisting(package);
  for (const auto& board : product->CircuitBoards()) {
    auto parts = board ? board->Parts() : nullptr;
    if (!parts) continue;
    for (int32_t i = 1; i <= parts->Count(); ++i) {
      auto part = parts->Item(i);
      // A part that holds the package object follows it already; its name follows here.
      if (part && platform::EqualsNoCase(part->PackageRef(), former)) part->SetPackageRef(newName);
    }
  }
}

// ---- Choices ----

void BomWizard::ResetActionChoices() {
  versionChoices_ = {"Save To Base Version", "Create New Version"};
  versionChoice_ = 0;
  nonPopChoices_.assign(std::begin(kBstNonPop), std::end(kBstNonPop));
  nonPopChoice_ = 0;
  noStuffText_ = GetTarnwickSetting("NoStuffPartNumber", "NO-STUFF");
}

void BomWizard::FillVersionChoices(const std::shared_ptr<qsb::CircuitBoard>& board) {
  if (!board) return;
  ResetActionChoices();
  for (int32_t i = 1; i <= board->VersionCount(); ++i)
    versionChoices_.push_back("Save To Version: " + board->Version(i));
  const int32_t n = BstSettingIndex("BOMNonPop");
  if (n >= 0 && n < static_cast<int32_t>(nonPopChoices_.size())) nonPopChoice_ = n;
  const int32_t v = BstSettingIndex("BOMVersions");
  if (v >= 0 && v < static_cast<int32_t>(versionChoices_.size())) versionChoice_ = v;
}

void BomWizard::SelectVersionChoice(int32_t index, bool byUser) {
  if (index < 0 || index >= static_cast<int32_t>(versionChoices_.size())) return;
  versionChoice_ = index;
  if (byUser) SaveTarnwickSetting("BOMVersions", std::to_string(index));
}

void BomWizard::SelectNonPopChoice(int32_t index, bool byUser) {
  if (index < 0 || index >= static_cast<int32_t>(nonPopChoices_.size())) return;
  nonPopChoice_ = index;
  if (byUser) SaveTarnwickSetting("BOMNonPop", std::to_string(index));
}

void BomWizard::SetNoStuffText(const std::string& text) {
  noStuffText_ = text;
  SaveTarnwickSetting("NoStuffPartNumber", text);
}

std::string BomWizard::PromptVersionName() {
  const std::string answer =
      platform::InputBox("Enter the Version name.", "Create Version", gfGetFileTitleNoExt(msSourceFile[Src(miSource)]));
  if (answer.empty()) return {};
  const auto& board = mCB[0];
  if (board) {
    for (int32_t i = 1; i <= board->VersionCount(); ++i) {
      if (!platform::EqualsNoCase(board->Version(i), answer)) continue;
      if (platform::MsgBox("Version " + answer + " already exists! Overwrite?", platform::MsgBoxStyle::YesNo) !=
          platform::MsgBoxResult::Yes)
        return {};
      board->SetVersion(i, "");
      break;
    }
  }
  return answer;
}

int32_t pfMarkNotInstalled(qsb::CircuitBoard* board, const std::vector<PartRecord>& records,
                           const std::string& version, bool inBOMOnly) {
  if (!board || !board->Parts()) return 0;
  int32_t count = 0;
  for (const PartRecord& r : records) {
    if (inBOMOnly && !r.InBOM) continue;
    auto part = r.PartID > 0 ? board->Parts()->LookUpID(r.PartID) : nullptr;
    if (!part || !platform::EqualsNoCase(part->Name(), r.Part)) part = board->Parts()->LookUp(r.Part);
    if (!part || part->PinCount() < 1) continue;
    part->SetNotInstalled(version, true);
    ++count;
  }
  return count;
}

int32_t pfCountInBOM(const std::vector<PartRecord>& records) {
  int32_t n = 0;
  for (const PartRecord& r : records) n += r.InBOM ? 1 : 0;
  return n;
}

bool pfIsNoStuffItem(int32_t action, const std::string& noStuff, const PartRecord& r) {
  return action >= 3 && platform::EqualsNoCase(r.Device, noStuff);
}

void BomWizard::SetNoPopMenu(int32_t index) {
  const auto& board = mCB[0];
  if (!board || !board->Parts()) return;
  const size_t s = Src(miSource);
  if (index == 3) {
    // The board views' command: its question, the count shown and the redraw.
    if (clearNoPopParts) clearNoPopParts(board.get());
    return;
  }
  if (index != 0 && index != 1) return;
  // Either list is made by the comparing pass when no pass has made it yet.
  if (!(index == 0 ? mCBNotInBOM[s] : mBOMMatches[s]).Built) MatchBOMToParts(miSource, false);
  const std::vector<PartRecord>& list = index == 0 ? mCBNotInBOM[s].Items : mBOMMatches[s].Items;
  const int32_t n = static_cast<int32_t>(list.size());
  if (n < 1) {
    platform::MsgBox("No parts selected!", platform::MsgBoxStyle::OK);
    return;
  }
  if (platform::MsgBox("About to set " + std::to_string(n) + " parts as No-Pop (Hidden).  Continue?",
                       platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes) {
    for (const PartRecord& r : list) {
      // A pair found through the match filter or by device has two names in its row: the
      // board part is found by the ID the row keeps. The ID is one of its own source's board:
      // rows of the other source's board (matches and board parts alike) are looked up on
      // board 0 by name.
      const bool ownBoard = mCB[s] == board;
      std::shared_ptr<qsb::Part> part = ownBoard && r.PartID > 0 ? board->Parts()->LookUpID(r.PartID) : nullptr;
      if (!part && (index == 1 || !ownBoard)) part = board->Parts()->LookUp(r.Part);
      if (part) part->SetVisible(false);
    }
  }
  // Either answer redraws the views and marks the project changed.
  CurrentSession().MarkChanged();
  gsBomTellBoardChanged(kBomBoardViews);
}

// ---- The store ----

void BomWizard::SaveBOMToBoard(int32_t source) {
  const size_t s = Src(source);
  const auto board = mCB[s];
  if (!board || !board->Parts()) return;
  std::vector<PartRecord>& records = mCBParts[s].Items;
  const std::vector<PartRecord>& notInBOM = mCBNotInBOM[s].Items;
  const int32_t e = versionChoice_;
  // The box's text as it stands: a store by its key leaves the caret in the box, unfinished.
  if (noStuffBoxText) noStuffText_ = noStuffBoxText();
  const std::string noStuff = noStuffText_;
  std::string version = "BASE";
  bool toVersion = false;
  if (e == 1) {
    version = PromptVersionName();
    if (version.empty()) return;
    toVersion = true;
  } else if (e > 1) {
    version = board->Version(e - 1);
    toVersion = true;
  }
  // The new version exists and is current from here on, also when a question below stops the store.
  if (e == 1) board->SetVersion(0, version);
  const int32_t a = nonPopChoice_;
  if (a == 1 && notInBOM.size() > 51) {
    if (platform::MsgBox("This will set " + std::to_string(notInBOM.size()) + " parts as non-populated! Continue?",
                         platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
      return;
  } else if (a == 2) {
    if (platform::MsgBox("This will set " + std::to_string(pfCountInBOM(records)) +
                             " parts as non-populated! Continue?",
                         platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
      return;
  }
  std::optional<BusyPointerScope> busy(std::in_place);
  if (a == 1) pfMarkNotInstalled(board.get(), notInBOM, version, false);
  if (a == 2) pfMarkNotInstalled(board.get(), records, version, true);

  qsb::Devices* devices = BstDevices(*board);
  qsb::Product* product = BstProduct(*board);
  std::vector<std::string> connectors, unreadable;
  for (PartRecord& r : records) {
    const bool store = r.InBOM || r.Changed;
    r.Changed = false;
    if (!store) continue;
    auto part = board->Parts()->LookUp(r.Part);
    if (!part) continue;
    bool skip = toVersion && part->NotInstalled(version);
    if (a >= 3) {
      skip = pfIsNoStuffItem(a, noStuff, r);
      if (skip) part->SetNotInstalled(version, true);
    }
    if (skip) continue;
    if (!r.NewName.empty()) {
      part->SetName(r.NewName);
      r.Part = r.NewName;
      r.NewName.clear();
    }
    if (!r.Value.empty()) part->SetValue(r.Value);
    if (!r.PartType.empty()) {
      const std::string k = gfGetDeviceTypeFromDesc(r.PartType, part->PinCount());
      if (!k.empty() && !platform::EqualsNoCase(k, "OTHER")) {
        r.PartType = k;
        if (!platform::EqualsNoCase(part->PartType(), k) &&
            (platform::EqualsNoCase(part->PartType(), "OTHER") || mbOverwrite)) {
          if (part->Device())
            part->Device()->SetDeviceType(k);
          else
            part->SetPartType(k);
        }
      }
    }
    if (!r.Tol.empty()) part->SetTolerance(r.Tol);
    if (!r.Desc.empty()) part->SetDescription(r.Desc);
    if (!r.Rating.empty()) part->SetRating(r.Rating);
    if (!r.Package.empty()) {
      psRenamePackage(product, part->PackageRef(), r.Package);
      part->SetPackageRef(r.Package);
    }
    if (!r.MfgPartNumber.empty()) {
      if (!part->Device()) {
        part->SetBOM(r.Device.empty() ? r.MfgPartNumber : r.Device + ", " + r.MfgPartNumber);
      } else if (part->Device()->AliasCount() > 0) {
        part->Device()->SetEnterprisePartID(1, r.MfgPartNumber);
      } else {
        part->Device()->AliasAdd("", r.MfgPartNumber, "");
      }
    }
    if (devices) {
      const auto& current = part->Device();
      const bool isNoStuff = platform::EqualsNoCase(r.Device, noStuff);
      if (!current) {
        if (!r.Device.empty() && !isNoStuff) {
          auto d = devices->Item(std::string_view(r.Device));
          if (!d) {
            d = BstCreateDevice(*devices, *part, r, r.Device, "");
            gsUpdateDeviceCompletion(d.get());
          }
          part->SetDevice(d);
          if (toVersion && !platform::EqualsNoCase(part->VersionDevice("BASE"), d->PartName()))
            part->SetVersionDevice(version, d->PartName());
        } else if (r.Device.empty() && !isNoStuff) {
          float v = 0, nTol = 0, pTol = 0;
          int32_t valueType = 0;
          gsParseValueText(*part, r.Value, r.Tol, v, valueType, nTol, pTol);
          std::shared_ptr<qsb::Device> d;
          if (board->Container())
            d = gfFindDeviceByValue(board->Container()->Devices(), r.PartType, valueType, v, pTol, nTol);
          if (d) {
            part->SetDevice(d);
          } else {
            std::string name = r.MfgPartNumber;
            if (name.empty() || devices->Item(std::string_view(name))) name = pfMakeDeviceName(r, v, pTol, nTol);
            BstCreateDevice(*devices, *part, r, name, r.Package);
          }
        }
      } else if (!isNoStuff) {
        if (!r.Device.empty() && !platform::EqualsNoCase(r.Device, part->VersionDevice("BASE"))) {
          auto d = devices->Item(std::string_view(r.Device));
          if (!d) {
            d = BstCreateDevice(*devices, *part, r, r.Device, "");
            gsUpdateDeviceCompletion(d.get());
          }
          if (toVersion) part->SetVersionDevice(version, r.Device);
          part->SetDevice(d);
        } else if (auto own = gfGiveOwnValueDevice(*board, *devices, *part, r)) {
          // Other parts share the device at another value: this part's value goes to its own,
          // and the record names it, so that the next merge starts from what the part holds.
          r.Device = own->PartName();
          if (toVersion) part->SetVersionDevice(version, own->PartName());
        } else {
          gsSetDeviceValueFromText(*part, current.get(), r.Value, r.Tol);
          if (!r.Device.empty()) gsAddDevicePinsFromPart(current.get());
          gsUpdateDeviceCompletion(current.get());
        }
      }
    }
    // A device handed to the part gives it the device's value text; the stored row's text stays.
    if (!r.Value.empty()) part->SetValue(r.Value);
    // The text the testers read (a part of more than four pins answers none).
    if (!r.Value.empty() && gfIsUnreadableMeasuredValue(*part, part->Value()))
      unreadable.push_back(part->Name() + " (" + r.Value + ")");
    // Every one-pin connector of the store has its pads re-typed afterwards.
    if (part->PinCount() == 1 && part->Device() && platform::EqualsNoCase(part->Device()->DeviceType(), "CONN")) {
      const std::string& name = part->Device()->PartName();
      bool known = false;
      for (const auto& c : connectors) known = known || platform::EqualsNoCase(c, name);
      if (!known) connectors.push_back(name);
    }
  }
  for (const auto& name : connectors) gsRetypePadsForDeviceType(name, "CONN");
  CurrentSession().MarkChanged();
  mbSaved[s] = true;
  if (s == Src(miSource)) saveEnabled_ = false;
  board->SetVersion(0, version);
  gsUpdateProjectCompletion();
  if (!toVersion) mCBPartsOriginal[s].Items = records;
  if (e == 1) FillVersionChoices(board);
  gsBomTellBoardChanged(kBomBoardViews);
  busy.reset();
  if (!unreadable.empty()) platform::MsgBox(pfUnreadableValuesText(unreadable), platform::MsgBoxStyle::OK);
}

}  // namespace qx
