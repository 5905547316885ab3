#pragma once
// The 3070 / I5000 test programmer window (frm3070Reports): the pad access options, the board
// file's preview with its section list, find and print, and the format options. It holds one
// board at a time and follows the main window's current board; it changes nothing in the board
// but the names of unnamed bead pads.
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/grid_find.h"
#include "app/testers/blocked_pins.h"
#include "app/testers/board_file_writer.h"
#include "app/testers/board_xy_writer.h"
#include "app/testers/test_programmer_options.h"
#include "app/testers/tester_tables.h"

class QAction;
class QBoxLayout;
class QMenuBar;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace platform {
class SettingsStore;
}  // namespace platform

namespace qx {

class FindWindow;

class TestProgrammerWindow : public QWidget, public FindTarget {
 public:
  // Reads the options from the store (the program's store when null); they go back at close.
  explicit TestProgrammerWindow(QWidget* owner, platform::SettingsStore* store = nullptr);
  ~TestProgrammerWindow() override;

  void SetType(int32_t type);
  // Loads a board (nothing for null or the board already held).
  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& board);
  // Rebuilds the board file into the preview.
  void PrintBoardReport();
  // Writes the board file; false (nothing written) when the file cannot be written.
  bool PrintBoardFile(const std::string& path);
  // The lines the printer gets: the board file, then the board_xy file; or only one of them.
  std::vector<std::string> PrinterLines(bool boardFile = true, bool boardXYFile = true);
  // Prints them on the program's current printer, with no printer dialog (the tester windows'
  // print); false when nothing was printed.
  bool PrintToPrinter(bool boardFile = true, bool boardXYFile = true);
  // The "Print" button: a file name asked for (the hook in tests) when "Print To File" is ticked,
  // else the printer after the program's Yes/No question.
  void Print();
  // "Print Selected": the file of the shown tab alone ("board" or "board_xy" proposed); nothing on
  // the other tabs.
  void PrintSelected();
  // Selects the preview line of a part / of a location; false without a match or while the user
  // works in the preview.
  bool FindPart(const std::string& partName);
  bool FindPad(float x, float y, int32_t side);
  bool Find(const std::string& text, bool allRows, bool wholeWord) override;
  // Shows record n of the shown list's records in the main window (the hook).
  void DisplayObject(int32_t itemIndex);
  // The "CB Nudge" caption and the nudge step in the current display units.
  void RefreshDisplay();
  // The preview list searched, panned and followed: the board list or the board_xy list, the one
  // of the preview tab shown last.
  QListWidget& CurrentList() { return *currentList_; }
  // Prepares the progress bar (maximum count, 1 for 0, at most 32766); the title is not shown.
  void ShowProgress(int32_t count, const std::string& title);
  // 0 empties both previews and scrolls them back to the left; any other value does nothing.
  void ClearPreviews(int32_t value);
  // Rebuilds the board_xy file into its preview (relative to the origin chosen).
  void PrintBoardXYReport();
  // Writes the board_xy file; false (the old file kept) when it cannot be written.
  bool PrintBoardXYFile(const std::string& path);
  // The built-in profiles (0..2) and the pad access resets (0 "Set All No Change", 1 "Set To
  // Profile 1"); a profile file saved or loaded (paths asked through the message service).
  void ApplyBuiltInProfile(int32_t index);
  void ResetPadAccess(int32_t index);
  void SaveProfile();
  void LoadProfile();
  // Counts, marks and shows the blocked tester pins of the board's product; the count.
  int32_t CountBlockedPins();
  // The nudge box's step; false (box reset, no move) outside 0.001 to 0.1 inch.
  bool ReadNudgeValue();
  // A nudge toolbar key ("Left", "Right", "Up", "Down", "Undo") or menu key ("RTS", "STM").
  void NudgeBoards(const std::string& key);
  BlockedPins& Blocked() { return blocked_; }
  QListWidget& BoardXYList() { return *lstBoardXY_; }
  QComboBox& BoardXYSectionList() { return *cmbBoardXY_; }
  const ReportOutput& PreviewXY() const { return previewXY_; }
  QComboBox& OriginList() { return *cmbOrigin_; }
  // Selects the tab of the key ("Access", "Board", "Format", "BoardXY").
  void ShowTab(const std::string& key);
  std::string SelectedTabKey() const;
  // A section of the list chosen by the user.
  void JumpToSection(int32_t entry);

  TestProgrammerOptions& Options() { return options_; }
  TesterTables& Tables() { return tables_; }
  const ReportOutput& Preview() const { return preview_; }
  QListWidget& BoardList() { return *lstBoard_; }
  QComboBox& SectionList() { return *cmbBoard_; }
  QCheckBox& NetFormat(int index) { return *chkNetFormat_[static_cast<size_t>(index)]; }
  QCheckBox& PrintToFile() { return *chkPrintToFile_; }
  bool BoardStale() const { return boardStale_; }
  // The board_xy file must be rebuilt (set by the DFT access button).
  bool BoardXYStale() const { return boardXYStale_; }
  float BoardXYScale() const { return boardXYScale_; }
  QScrollBar& HScroll() { return *hScroll_; }
  int32_t BuildCount() const { return buildCount_; }

  // Hooks: where a chosen object is shown, the file name asked for "Print", a printer to print on.
  std::function<void(const ReportLineItem&)> displayObject;
  std::function<std::string(const std::string& suggested)> askFileName;
  // Shows the DFT settings window on its "Pads" tab; gives the focus to the main board view.
  std::function<void()> editDftSettings;
  // "Part Test As Map" of the Defaults menu: the part type map window.
  std::function<void()> showPartTypeMap;
  // "Edit Default Values" of the Defaults menu: the device default values window.
  std::function<void()> showDefaultValues;
  // "Set Tooling Holes" of the Tooling menu: the main program's board tooling menu.
  std::function<void()> popupToolingMenu;
  std::function<void()> focusBoardView;
  // Presses the main toolbar's "BPins" button (the overlay of blocked pins is shown).
  std::function<void()> blockedPinsShown;
  // The header file's date ("" today).
  std::string dateText;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string AskReportFile(const std::string& suggested);
  QMenuBar* BuildMenus();
  void SetPartNumberSource(int32_t source);
  void SetDefaultHeaderFile();
  void BuildAccessPage(QWidget* page);
  void BuildFormatPage(QWidget* page);
  // A group of option buttons: the index of the chosen one, or True for the first.
  void OptionGroup(QWidget* box, QBoxLayout* layout, const char* name, const char* const* captions, int count,
                   int32_t* index, bool* firstIsTrue);
  void ShowOptions();
  // The pad access table in its combos, the override button and the frames it enables.
  void ShowPadAccess();
  void EnablePadAccessFrames();
  void OnTabChanged();
  void OnListClicked();
  // Selects, in the section list of the preview list, the section of the list's line.
  void SyncSectionCombo(QListWidget& list, int32_t line);
  const ReportOutput& PreviewOf(const QListWidget* list) const;
  // True while the user works in a preview list: the main window's calls select nothing.
  bool PreviewHasFocus() const;
  void SetStale();
  // The stale flags of an option change: the board file, the board_xy file or both.
  static constexpr int32_t kStaleBoard = 1, kStaleBoardXY = 2, kStaleBoth = 3;
  void SetStaleFlags(int32_t flags);
  void ShowOptionChoices();
  BoardFileSettings Settings() const;
  // The window's progress bar as the tables and writers move it.
  TesterProgress BarProgress();
  BoardXYSettings XYSettings();
  void BuildBoardXYPage(QWidget* page);
  // What the board page and the board_xy page share: the "Section" row over the preview (its
  // list of sections named comboName), the built file into the list with the first section
  // chosen, a section's first line selected, a record's object shown, the lines written.
  QComboBox* AddSectionRow(QWidget* page, QBoxLayout* layout, const char* comboName,
                           const std::vector<ReportSection>& sections);
  static void ShowPreviewLines(QListWidget& list, QComboBox& sectionList, const ReportOutput& preview);
  static void SelectSectionLine(QListWidget& list, const std::vector<ReportSection>& sections, int32_t entry);
  void ShowRecord(const ReportOutput& preview, int32_t itemIndex);
  static bool WriteReportLines(const std::string& path, const std::vector<std::string>& lines);
  void BuildProfileMenus(QMenuBar* bar, QMenu* defaults);
  void OnXYListClicked();
  void ShowBlockedPins();
  // The tables again for the same board (its pads moved), the origins kept.
  void ReloadTables();
  // Rebuilds the file of the shown tab into its preview.
  void RebuildShownFile();

  platform::SettingsStore* store_;
  TestProgrammerOptions options_;
  TesterTables tables_;
  ReportOutput preview_;
  std::vector<ReportSection> sections_;
  bool isI5000_ = false;
  bool boardStale_ = true;
  bool boardXYStale_ = true;
  bool showing_ = false;  // options being shown: no user change
  float boardXYScale_ = 10000;  // units per inch of the board_xy file, as the units menu shows
  int32_t buildCount_ = 0;
  int32_t lastFoundItem_ = 0;
  int32_t lastFindLine_ = 0;
  QTabWidget* tabSelect_ = nullptr;
  QListWidget* lstBoard_ = nullptr;  // in its panned preview, with hScroll_
  QListWidget* currentList_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QLabel* lblOrigin_ = nullptr;
  QPushButton* cmdFind_ = nullptr;
  QWidget* picPrint_ = nullptr;
  QPushButton* cmdRefresh_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QScrollBar* hScrollXY_ = nullptr;  // the Board_XY list's own pan bar
  QPushButton* cmdEditDFT_ = nullptr;
  QComboBox* cmbBoard_ = nullptr;
  QComboBox* cmbOrigin_ = nullptr;
  QCheckBox* chkReplace_ = nullptr;
  QCheckBox* chkPrintToFile_ = nullptr;
  QPushButton* cmdPrint_[2] = {};
  QProgressBar* progress_ = nullptr;
  QLabel* lblHeader_ = nullptr;
  QLineEdit* txtOhms_ = nullptr;
  QRadioButton* optHeaderFromFile_ = nullptr;
  std::vector<std::pair<QCheckBox*, bool*>> chkOptions_;
  struct OptionGroupEntry {
    QButtonGroup* group;
    int32_t* index;
    bool* firstIsTrue;
  };
  std::vector<OptionGroupEntry> optGroups_;
  std::vector<std::pair<QAction*, bool*>> menuOptions_;
  QAction* mnuListNoConnect_ = nullptr;
  QAction* mnuPartNumberSource_[2] = {};
  QAction* mnuUnits_[4] = {};
  QAction* mnuOutline_[3] = {};
  int32_t listPadSideButton_ = 0;  // button 0, 1, 2 of "List Pads On Side": 3, 1, 2
  std::array<QCheckBox*, 4> chkNetFormat_{};
  std::array<QComboBox*, kPadAccessEntries> cmbPadAccess_{};
  std::array<QRadioButton*, 3> optOverride_{};
  std::array<QGroupBox*, 3> frames_{};
  // The board_xy file's preview and the blocked pins frame.
  QListWidget* lstBoardXY_ = nullptr;
  QComboBox* cmbBoardXY_ = nullptr;
  ReportOutput previewXY_;
  std::vector<ReportSection> sectionsXY_;
  BlockedPins blocked_;
  CommonDialog dialog_;
  CommonDialog printFileDialog_;  // the file a printer that writes files writes
  std::array<QLabel*, 5> lblBlockedPins_{};
  QLineEdit* txtNudgeVal_ = nullptr;
};

}  // namespace qx
