#include "app/probes/tip_editor.h"

#include "app/probes/grid_rows.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_tips.h"
#include "app/probes/probes_file.h"
#include "app/probes/probes_file_load.h"
#include "app/base/file_prompts.h"
#include "app/base/grid_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
#include "app/base/saved_file.h"
#include "app/base/settings_file.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

namespace {

constexpr int32_t kDeleteKey = 46;

std::string FileNameOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

ProbePointDef* frmProbeDef::Tip(int32_t position) {
  return position >= 0 && position < static_cast<int32_t>(tips_.size())
             ? &tips_[static_cast<size_t>(position)]
             : nullptr;
}

int32_t frmProbeDef::RowTip(int32_t row) const {
  return row >= 0 && row < static_cast<int32_t>(rows_.size()) ? rows_[static_cast<size_t>(row)] : -1;
}

void frmProbeDef::Changed() {
  ProbeLib().ProbesChanged = true;
  edited_ = true;
}

void frmProbeDef::Load() {
  tips_ = ProbeLib().tables.ProbePointDefs;
  vendors_ = ProbeLib().tables.Vendors;
  edited_ = false;
  InitAll();
}

void frmProbeDef::InitAll() {
  Caption = "Probe Tip Definitions: " + ProbeLib().ProbesFilePath;
  cmbSprings.Clear();
  cmbProbeSize.Clear();
  choosersActive_ = false;
  gsFillProbeFamilyCombo(cmbProbeSize);
  family_ = 1;
  gsFillSpringCombo(cmbSprings, static_cast<int16_t>(family_));
  SetSpringMenu(std::to_string(family_));
  LoadVendors(vendors_);
  choosersActive_ = true;
  defaultSpring_ = 1;
  RefreshRows();
  cmbProbeSize.SetListIndex(0);
  cmbProbeSize_Click();
}

void frmProbeDef::SetSpringMenu(const std::string& /*family*/) {
  for (int32_t i = 0; i < kSpringEntries; ++i) {
    SpringMenuVisible[static_cast<size_t>(i)] = i < cmbSprings.ListCount();
    SpringMenuCaption[static_cast<size_t>(i)] = cmbSprings.List(i);
  }
}

void frmProbeDef::LoadVendors(const std::vector<std::string>& vendors) {
  cmbVendors.Clear();
  for (const std::string& v : vendors) cmbVendors.AddItem(v);
  cmbVendors.SetListIndex(cmbVendors.ListCount() > 0 ? 0 : -1);
  vendor_ = cmbVendors.List(0);
}

void frmProbeDef::RefreshRows() {
  std::vector<int32_t> found;
  gsGetTipIndicesByVendor(found, tips_, static_cast<int16_t>(family_), vendor_);
  const bool firstMatches =
      !tips_.empty() && !vendor_.empty() && tips_[0].ProbeSize == family_ && tips_[0].Vendor == vendor_;
  rows_ = found;
  if (found.size() == 1 && found[0] == 0 && !firstMatches) rows_ = {-1};  // the entry row
  currentTip_ = -1;
  if (!DBGrid1) return;
  DBGrid1->Refresh();
  RowColChange(gfGetGridRow(DBGrid1));  // the grid's current row after the refresh
}

std::array<std::string, 8> frmProbeDef::RowTexts(int32_t row) const {
  std::array<std::string, 8> texts{};
  const int32_t k = RowTip(row);
  if (k < 0 || k >= static_cast<int32_t>(tips_.size())) return texts;
  const ProbePointDef& t = tips_[static_cast<size_t>(k)];
  texts[0] = t.PartNumber;
  texts[1] = t.Desc;
  texts[2] = t.SpringName + ", " + platform::FormatSingle(t.Spring);
  texts[3] = t.LoSpringName + ", " + platform::FormatSingle(t.LoSpring);
  texts[4] = t.Show ? "True" : "False";
  texts[5] = gfGetTipShapeName(t.THShape);
  texts[6] = FileNameOf(t.Picture);
  texts[7] = platform::FormatSingle(t.TipDiam);
  return texts;
}

void frmProbeDef::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                  bool readPriorRows) {
  gsServeGridRows(buffer, startBookmark, readPriorRows, static_cast<int32_t>(rows_.size()),
                  [&](int32_t row, int32_t at, platform::GridRowBuffer& b) {
                    const auto texts = RowTexts(row);
                    for (int32_t c = 0; c < b.ColumnCount() && c < 8; ++c)
                      b.SetValue(at, c, platform::GridCell::Text(texts[static_cast<size_t>(c)]));
                  });
}

void frmProbeDef::PaintProbeShapes() {
  constexpr int32_t kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0;
  for (int32_t i = 0; i < kShapes; ++i) {
    platform::DrawingSurface* box = picProbeShapes[static_cast<size_t>(i)];
    if (!box) continue;
    const bool current = i == currentShape_;
    box->Scale(0, 0, 1, 1);
    box->SetBackColor(current ? kBlue : kWhite);
    box->SetForeColor(current ? kWhite : kBlack);
    box->Cls();
    gsDrawTipShape(*box, static_cast<int16_t>(i), 0.5f, 0.5f, 0.25f);
  }
}

void frmProbeDef::LoadTipImage() {
  const ProbePointDef* tip = Tip(currentTip_);
  const std::string file = tip && !tip->Picture.empty() ? gfFindTipPicture(tip->Picture) : std::string();
  TipPicture = gfFileExistsNotEmpty(file) ? file : std::string();
}

void frmProbeDef::RowColChange(int32_t row) {
  const int32_t k = RowTip(row);
  const ProbePointDef* tip = Tip(k);
  if (!tip) return;
  currentTip_ = k;
  LoadTipImage();
  currentShape_ = tip->THShape;
  PaintProbeShapes();
  ShowMenuChecked = {tip->Show, !tip->Show};
}

bool frmProbeDef::PictureDialog() {
  const std::string path = gfGetFileNameByKind(CommonDialog1, "ProbePictures", true, "");
  ProbePointDef* tip = Tip(currentTip_);
  if (path.empty() || !tip) return false;
  tip->Picture = path;
  Changed();
  LoadTipImage();
  return true;
}

bool frmProbeDef::BeforeColEdit(int32_t row, int32_t column) {
  LastPopup.clear();
  if (EditedAsText(column)) return true;
  switch (column) {
    case 2:
    case 3:
      springSlot_ = column == 2 ? 0 : 1;
      LastPopup = "Springs";
      return false;
    case 4: LastPopup = "Show"; return false;
    case 5: LastPopup = "Shapes"; return false;
    case 6:
      if (lastKey_ == kDeleteKey) {
        if (ProbePointDef* tip = Tip(RowTip(row))) {
          tip->Picture.clear();
          Changed();
        }
        return true;
      }
      LastPopup = "Picture";
      PictureDialog();
      return false;
    default: return false;
  }
}

bool frmProbeDef::BeforeColUpdate(int32_t /*row*/, int32_t column, const std::string& text) {
  if (column != 7) return true;
  // The limits are inches whatever the display units: the text is compared with them as it is.
  return gfCheckSngInRange(text, 0.01f, 0.2f, true, true);
}

void frmProbeDef::AfterColEdit(int32_t row, int32_t column, const std::string& text) {
  if (row < 0 || row >= static_cast<int32_t>(rows_.size())) return;
  if (rows_[static_cast<size_t>(row)] < 0) {
    gsAddProbePointDef(tips_, "", static_cast<int16_t>(family_), "", 0, static_cast<int16_t>(defaultSpring_),
                       vendor_, gfGetDefaultProbeDrill(static_cast<int16_t>(family_)));
    rows_[static_cast<size_t>(row)] = static_cast<int32_t>(tips_.size()) - 1;
    currentTip_ = rows_[static_cast<size_t>(row)];
  }
  ProbePointDef* tip = Tip(rows_[static_cast<size_t>(row)]);
  if (!tip) return;
  switch (column) {
    case 0: tip->PartNumber = text; break;
    case 1: tip->Desc = text; break;
    case 7: {
      float value = 0;
      if (gfParseFileSingle(text, value)) tip->TipDiam = value;
      break;
    }
    case 6:
      tip->Picture = text;
      if (!text.empty()) {
        LoadTipImage();
      } else {
        ProbeLib().tipPicture.ClearPicture();
        TipPicture.clear();
      }
      break;
    default: break;
  }
  Changed();
}

void frmProbeDef::MouseDown(int32_t row, int32_t column, int32_t button) {
  pressRow_ = row;
  pressColumn_ = column;
  LastPopup.clear();
  if (button != 2) return;
  // A right press acts only on the grid's current row, and only when it has a tip.
  const int32_t k = RowTip(row);
  if (!Tip(k) || k != currentTip_) return;
  switch (column) {
    case 2:
    case 3:
      springSlot_ = column == 2 ? 0 : 1;
      LastPopup = "Springs";
      break;
    case 4: LastPopup = "Show"; break;
    case 5: LastPopup = "Shapes"; break;
    case 6:
      LastPopup = "Picture";
      PictureDialog();
      break;
    default: break;
  }
}

void frmProbeDef::Click() {
  if (pressColumn_ != 4) return;
  ProbePointDef* tip = Tip(RowTip(pressRow_));
  if (!tip) return;
  tip->Show = !tip->Show;
  ShowMenuChecked = {tip->Show, !tip->Show};
  Changed();
}

void frmProbeDef::cmbProbeSize_Click() {
  if (!choosersActive_ || cmbProbeSize.ListIndex() < 0) return;
  family_ = cmbProbeSize.ListIndex() + 1;
  gsFillSpringCombo(cmbSprings, static_cast<int16_t>(family_));
  if (cmbSprings.ListCount() > 0) {
    cmbSprings.SetListIndex(0);
    defaultSpring_ = cmbSprings.ItemData(0);
  }
  SetSpringMenu(std::to_string(family_));
  RefreshRows();
}

void frmProbeDef::cmbSprings_Click() {
  if (!choosersActive_ || cmbSprings.ListIndex() < 0) return;
  defaultSpring_ = cmbSprings.ItemData(cmbSprings.ListIndex());
}

void frmProbeDef::cmbVendors_Click() {
  vendor_ = cmbVendors.List(cmbVendors.ListIndex());
  RefreshRows();
}

void frmProbeDef::mnuSprings_Click(int32_t index) {
  ProbePointDef* tip = Tip(currentTip_);
  if (!tip || index < 0 || index >= cmbSprings.ListCount()) return;
  // The chooser's positions may be older than the spring table (the spring editor may have
  // deleted springs since): a position past the table is passed over.
  const std::vector<SpringDef>& springs = ProbeLib().tables.SpringDefs;
  const int32_t k = cmbSprings.ItemData(index);
  if (k < 0 || k >= static_cast<int32_t>(springs.size())) return;
  const SpringDef& spring = springs[static_cast<size_t>(k)];
  if (springSlot_ == 0) {
    tip->SpringName = spring.Name;
    tip->Spring = spring.Force;
  } else {
    tip->LoSpringName = spring.Name;
    tip->LoSpring = spring.Force;
  }
  Changed();
}

void frmProbeDef::mnuShow_Click(int32_t index) {
  ProbePointDef* tip = Tip(currentTip_);
  if (!tip || index < 0 || index > 1) return;
  tip->Show = index == 0;
  ShowMenuChecked = {tip->Show, !tip->Show};
  Changed();
}

void frmProbeDef::mnuShapes_Click(int32_t index) {
  if (index < 0 || index >= kShapes) return;
  currentShape_ = index;
  if (ProbePointDef* tip = Tip(currentTip_)) tip->THShape = index;
  PaintProbeShapes();
  Changed();
}

void frmProbeDef::mnuEdit_Click(int32_t index, int32_t row) {
  if (index == 0) {
    gsAddProbePointDef(tips_, "", static_cast<int16_t>(family_), "", 0, static_cast<int16_t>(defaultSpring_),
                       vendor_, gfGetDefaultProbeDrill(static_cast<int16_t>(family_)));
    RefreshRows();
    const int32_t last = static_cast<int32_t>(rows_.size()) - 1;
    if (DBGrid1) {
      gsSetGridRow(last, *DBGrid1);
      DBGrid1->SetCol(0);
    }
    RowColChange(last);
    Changed();
  } else if (index == 1) {
    const int32_t k = RowTip(row);
    if (!Tip(k)) return;
    gsDeleteProbePointDef(tips_, k);
    RefreshRows();
    Changed();
  }
}

void frmProbeDef::mnuVendors_Click(int32_t index) {
  if (index == 0) {
    const std::string name = platform::InputBox("Enter the new vendor name", "Edit Vendors", "");
    if (name.empty()) return;
    vendors_.push_back(name);
    cmbVendors.AddItem(name);
    cmbVendors.SetListIndex(cmbVendors.ListCount() - 1);
    cmbVendors_Click();
    Changed();
  } else if (index == 1) {
    const std::string name = platform::InputBox("Edit the vendor name", "Edit Vendor", vendor_);
    const int32_t at = cmbVendors.ListIndex();
    if (name.empty() || at < 0 || at >= static_cast<int32_t>(vendors_.size())) return;
    const std::string old = vendor_;
    vendors_[static_cast<size_t>(at)] = name;
    for (ProbePointDef& tip : tips_)
      if (tip.Vendor == old) tip.Vendor = name;
    LoadVendors(vendors_);
    cmbVendors.SetListIndex(at);
    cmbVendors_Click();
    Changed();
  } else if (index == 2) {
    const std::string old = vendor_;
    if (platform::MsgBox(
            "This will delete '" + old + "' and all probe tips associated with the vendor! Continue?",
            MsgBoxStyle::YesNo, "Edit Vendor") != MsgBoxResult::Yes)
      return;
    std::vector<std::string> kept;
    for (const std::string& v : vendors_)
      if (v != old) kept.push_back(v);
    if (kept.empty()) kept.emplace_back();
    vendors_ = kept;
    // The vendor's tips go with it, as the question says: a tip kept without a vendor would be
    // shown nowhere yet still be saved (the probes file keeps every tip with a part number).
    std::vector<ProbePointDef> keptTips;
    for (ProbePointDef& tip : tips_)
      if (tip.Vendor != old || old.empty()) keptTips.push_back(std::move(tip));
    if (keptTips.empty()) keptTips.emplace_back();
    tips_ = std::move(keptTips);
    InitAll();
    Changed();
  }
}

void frmProbeDef::CommitProbeDefs() {
  ProbeLib().tables.ProbePointDefs = tips_;
  ProbeLib().tables.Vendors = vendors_;
  gsUpdatePadAssignmentsFromTips();
  edited_ = false;
}

void frmProbeDef::mnuFile_Click(int32_t index) {
  switch (index) {
    case 0: {
      if (gfPromptSaveProbes(CommonDialog1) == kAnswerCancel) return;
      gsInitVendors();
      gsInitProbePointDefs();
      tips_ = ProbeLib().tables.ProbePointDefs;
      vendors_ = ProbeLib().tables.Vendors;
      InitAll();
      return;
    }
    case 1: {
      const int answer = gfPromptSaveProbes(CommonDialog1);
      if (answer != kAnswerYes && answer != kAnswerNo) return;
      const std::string path = gfGetFileNameByKind(CommonDialog1, "Probes", true, "");
      if (path.empty()) return;
      if (!gfIsTarnwickFile(path)) {
        platform::MsgBox(path + " is not a Quorvex Ruvavudez File!", MsgBoxStyle::OK, "Load Probes File");
        return;
      }
      std::string reason;
      if (!gfReadProbesFileInto(path, reason)) {
        platform::MsgBox(
            "Error loading XML file " + path + "!\r\n" + reason + ". The probe library is unchanged.",
            MsgBoxStyle::OK, "Load XML");
        return;
      }
      tips_ = ProbeLib().tables.ProbePointDefs;
      vendors_ = ProbeLib().tables.Vendors;
      if (ProbeLib().ProbesFilePath.empty()) SaveTarnwickSetting("DefaultProbesFile", path);
      ProbeLib().ProbesFilePath = path;
      InitAll();
      ProbeLib().ProbesChanged = false;
      MainWindow().RefreshSettingsList();
      return;
    }
    case 2: {
      const std::string path = gfGetFileNameByKind(CommonDialog1, "Probes", false, "");
      if (path.empty()) return;
      CommitProbeDefs();
      gsSaveProbesFile(path);
      return;
    }
    case 3: {
      const std::string path = gfGetFileNameByKind(CommonDialog1, "Probes", true, "");
      if (!path.empty()) SaveTarnwickSetting("DefaultProbesFile", path);
      return;
    }
    default: return;
  }
}

void frmProbeDef::cmdOK_Click() {
  CommitProbeDefs();
  MainWindow().RedrawViewPorts();
  MainWindow().RefreshSettingsList();
  QueryUnload();  // closing: nothing is left to ask about once committed
}

void frmProbeDef::cmdCancel_Click() { QueryUnload(); }

bool frmProbeDef::QueryUnload() {
  // Every request to close, also one the user then cancels, lets the main board view redraw
  // by itself again.
  MainView().SetAutoRedraw(true);
  if (edited_) {
    const MsgBoxResult answer = platform::MsgBox("The Probe Tip settings have changed!  Save Settings?",
                                                 MsgBoxStyle::YesNoCancel, "Save Settings");
    if (answer == MsgBoxResult::Cancel) return false;
    if (answer == MsgBoxResult::Yes) {
      // The text still being typed into a cell is part of what the user asked to keep.
      if (DBGrid1) DBGrid1->FinishEdit();
      CommitProbeDefs();
    }
    edited_ = false;
  }
  return true;
}

}  // namespace qx
