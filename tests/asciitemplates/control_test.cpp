#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>

#include "asciitemplates/control/rowlex.h"
#include "asciitemplates/core/rowlex_state.h"
#include "asciitemplates/core/field_record.h"
#include "asciitemplates/core/source_reader.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "platform/ui/property_store.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace rowlex {
namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Control : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
  }
  // The controls of a process share their templates, mode and views: the next test's controls
  // start from a fresh share (made before SetUp, so it is reset after each test).
  void TearDown() override { ResetState(); }
  std::string Temp(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    platform::WriteWholeFile(Temp(name), text);
    return Temp(name);
  }
  quorvex::test::TempFolder folder_{"qvx_rowlex"};
  std::filesystem::path dir_;
};

TEST_F(Control, TemplateBlocksRoundTripWithLevelsFormatAndTranslation) {
  Rowlex r;
  auto t = r.AddNewTemplate("Parts", false);
  t->AddLine("Format: RefDes(Text,8),Side(Translate)", 1);
  t->AddLine("Translation: Side|T=Top, B=Bottom|", 1);
  t->AddLine("\"[#]\"", 1);
  t->AddLine("\"End Template\" is only a mention", 2);
  t->AddLine("RefDes Side Save", 3);
  t->AddLine("Outdented", 0);
  t->Changed = true;
  const std::string path = Temp("parts.txt");
  ASSERT_EQ(r.SaveTemplate("parts", path), 0);
  EXPECT_FALSE(t->Changed);
  EXPECT_EQ(Bytes(path),
            "\r\nStart Template Parts\r\n\r\nFormat: RefDes(Text,8),Side(Translate)\r\n"
            "Translation: Side|T=Top, B=Bottom|\r\n\"[#]\"\r\n->\"End Template\" is only a mention\r\n"
            "->->RefDes Side Save\r\nOutdented\r\n\r\nEnd Template\r\n");
  EXPECT_EQ(r.SaveTemplate("Nobody", path), 32767);

  Rowlex back;
  std::string name;
  int32_t count = 0;
  ASSERT_TRUE(back.LoadTemplates(path, name, count));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(name, "Parts");
  auto u = back.GetTemplate("Parts");
  ASSERT_TRUE(u);
  ASSERT_EQ(u->LineCount(), 4);
  EXPECT_EQ(u->Line(2), "\"End Template\" is only a mention");
  const int16_t levels[] = {1, 2, 3, 1};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(u->LineIndent(i), levels[i - 1]) << i;
  EXPECT_EQ(u->FormatStr, t->FormatStr);
  EXPECT_EQ(u->TranslationString, t->TranslationString);
  EXPECT_FALSE(back.Changed());

  // Saved twice: two blocks; a load-all takes the first and skips the second.
  ASSERT_EQ(r.SaveTemplate("Parts", path), 0);
  Rowlex twice;
  name.clear();
  count = 0;
  ASSERT_TRUE(twice.LoadTemplates(path, name, count));
  EXPECT_EQ(twice.TemplatesCount(), 1);
  EXPECT_EQ(count, 1);
}

TEST_F(Control, ReadingRules) {
  const std::string path = Write("job.gmj",
                                 "Header line\r\n"
                                 "Start TemplateRules RT1\r\n   StepName PADS\r\nEnd TemplateRules\r\n"
                                 "\r\nStart Template PADS\r\n\r\nName X Y Save\r\n->\r\n\r\nEnd Template\r\n"
                                 "Start Template Empty\r\n\r\nEnd Template\r\n"
                                 "Start Template Last\nOne\nTwo");  // no end marker, no line end
  Rowlex r;
  std::string name = "pads";
  int32_t count = 0;
  EXPECT_TRUE(r.LoadTemplates(path, name, count));
  EXPECT_EQ(count, 1);
  ASSERT_EQ(r.TemplatesCount(), 1);
  EXPECT_EQ(r.TemplateName(1), "pads");  // filed under the name as the caller wrote it
  EXPECT_EQ(r.GetTemplate("PADS")->LineCount(), 1);

  name = "Nowhere";
  EXPECT_TRUE(r.LoadTemplates(path, name, count));
  EXPECT_EQ(r.SelectedTemplate(), "");

  Rowlex all;
  name.clear();
  count = 0;
  ASSERT_TRUE(all.LoadTemplates(path, name, count));
  EXPECT_EQ(name, "Last");
  EXPECT_EQ(count, 2);
  auto empty = all.GetTemplate("Empty");
  ASSERT_TRUE(empty);
  ASSERT_EQ(empty->LineCount(), 1);
  EXPECT_EQ(empty->Line(1), "\"NewLine\"");
  EXPECT_EQ(empty->LineIndent(1), 1);
  EXPECT_EQ(all.SelectedTemplate(), "PADS");  // the first taken name

  EXPECT_FALSE(all.LoadTemplates(Temp("missing.txt"), name, count));
}

// An indented start line names its template by the words after "Start Template", like one
// that stands at the start of its line.
TEST_F(Control, AnIndentedStartLineNamesTheTemplateAfterItsWords) {
  const std::string path = Write("indented.txt", "  Start Template A\r\n\"a\" Save\r\n  End Template\r\n"
                                                 "    Start Template  B \r\n\"b\" Save\r\nEnd Template\r\n");
  Rowlex r;
  std::string name;
  int32_t count = 0;
  ASSERT_TRUE(r.LoadTemplates(path, name, count));
  EXPECT_EQ(count, 2);
  ASSERT_EQ(r.TemplatesCount(), 2);
  EXPECT_EQ(r.TemplateName(1), "A");
  EXPECT_EQ(r.TemplateName(2), "B");
  EXPECT_EQ(name, "B");
}

// A save that cannot put the file in place returns the failure's number and leaves the template
// marked changed; a save that succeeds clears the mark.
TEST_F(Control, AFailedSaveLeavesTheTemplateChanged) {
  Rowlex r;
  auto t = r.AddNewTemplate("T", true);
  t->Changed = true;
  std::filesystem::create_directory(Temp("in-the-way"));  // the target's name is a folder's
  EXPECT_NE(r.SaveTemplate("T", Temp("in-the-way")), 0);
  EXPECT_TRUE(r.Changed());
  EXPECT_TRUE(std::filesystem::is_directory(Temp("in-the-way")));
  EXPECT_EQ(r.SaveTemplate("T", Temp("saved.txt")), 0);
  EXPECT_FALSE(r.Changed());
}

// The container keeps the mode, the line source and the template view: a control made again
// from the same store comes up as the last one was left, a stored line source of 0 reads as an
// ASCII file, and a missing value keeps its default.
TEST_F(Control, AControlMadeAgainFromItsStoreComesUpAsLeft) {
  platform::PropertyStore store;
  {
    Rowlex fresh(&store);
    EXPECT_EQ(fresh.Mode(), Modes::MODE_EDIT);
    EXPECT_EQ(fresh.LineSource(), LineSources::lsASCIIFile);
    fresh.SetMode(Modes::MODE_RUNONLY);
  }
  {
    Rowlex again(&store);
    EXPECT_EQ(again.Mode(), Modes::MODE_RUNONLY);
    EXPECT_EQ(again.ViewTemplatesMode(), ViewTemplatesModes::ViewNone);
    again.SetViewTemplatesMode(ViewTemplatesModes::ViewAll);
    again.SetMode(Modes::MODE_EDIT);
  }
  Rowlex edit(&store);
  EXPECT_EQ(edit.Mode(), Modes::MODE_EDIT);
  EXPECT_EQ(edit.ViewTemplatesMode(), ViewTemplatesModes::ViewSelectedOnly);
  store.Put("LineSource", int32_t{0});
  EXPECT_EQ(Rowlex(&store).LineSource(), LineSources::lsASCIIFile);
}

TEST_F(Control, CollectionMembers) {
  Rowlex a;
  a.AddTemplate("One");
  a.AddTemplate("Two");
  EXPECT_EQ(a.TemplatesCount(), 2);
  std::string name = "  two ";
  EXPECT_EQ(a.TemplateIndex(name), 2);
  EXPECT_EQ(name, "two");
  EXPECT_EQ(a.TemplateName(0), "");
  EXPECT_EQ(a.TemplateName(3), "");
  a.GetTemplate("One")->AddLine("x", 1);
  a.AddTemplate("ONE");  // replaces One, at the end, with the NewLine line only
  EXPECT_EQ(a.TemplateName(2), "ONE");
  EXPECT_EQ(a.GetTemplate("one")->Line(1), "\"NewLine\"");
  EXPECT_TRUE(a.DeleteTemplate("two"));
  EXPECT_FALSE(a.DeleteTemplate("two"));
  EXPECT_EQ(a.TemplatesCount(), 1);
  a.ClearTemplates();
  EXPECT_EQ(a.TemplatesCount(), 0);
}

// The controls of a process share one collection and every value but the selected template and
// the template view; a control created later starts a new, empty collection for all of them.
TEST_F(Control, ControlsShareOneCollectionAndTheirState) {
  auto first = std::make_unique<Rowlex>();
  Rowlex& a = *first;
  a.AddTemplate("One");
  a.AddTemplate("Two");
  auto held = a.GetTemplate("One");
  Rowlex b;
  EXPECT_EQ(a.TemplatesCount(), 0);  // the second control's initialisation emptied it
  EXPECT_EQ(held->Name, "One");      // a template still held lives on
  b.AddTemplate("Other");
  EXPECT_EQ(a.TemplatesCount(), 1);
  EXPECT_EQ(a.TemplateName(1), "Other");
  a.SetSourceFileName("src.txt");
  a.SetFormats("F");
  a.SetMode(Modes::MODE_RUNONLY);
  a.SetSelectedTemplate("other");
  EXPECT_EQ(b.SourceFileName(), "src.txt");
  EXPECT_EQ(b.Formats(), "F");
  EXPECT_EQ(b.Mode(), Modes::MODE_RUNONLY);
  EXPECT_EQ(b.SelectedTemplate(), "other");  // the current template name is shared
  EXPECT_TRUE(a.Selected());                 // the selected template is each control's own
  EXPECT_FALSE(b.Selected());
  EXPECT_EQ(a.ViewTemplatesMode(), ViewTemplatesModes::ViewNone);  // and so is the template view
  EXPECT_EQ(b.ViewTemplatesMode(), ViewTemplatesModes::ViewAll);
  b.SetShowDebugger(true);
  EXPECT_TRUE(a.ShowDebugger());
  // The run code reaches the control created last, also after an earlier one went.
  first.reset();
  EXPECT_EQ(b.Run().templateTree, &b.Tree());
  EXPECT_EQ(b.TemplatesCount(), 1);
}

// A template line that mentions the end marker, even at its start, is no end of its block.
TEST_F(Control, LinesBeginningWithTheEndMarkerSurviveARoundTrip) {
  Rowlex r;
  auto t = r.AddNewTemplate("Ends", false);
  const std::vector<std::pair<std::string, int16_t>> lines = {
      {"End Template here", 1}, {"end template: \"x\" Save", 1}, {"End Templates", 2}, {"after", 1}};
  for (const auto& [text, level] : lines) t->AddLine(text, level);
  const std::string path = Temp("ends.txt");
  ASSERT_EQ(r.SaveTemplate("Ends", path), 0);
  Rowlex back;
  std::string name;
  int32_t count = 0;
  ASSERT_TRUE(back.LoadTemplates(path, name, count));
  EXPECT_EQ(count, 1);
  auto u = back.GetTemplate("Ends");
  ASSERT_TRUE(u);
  ASSERT_EQ(u->LineCount(), static_cast<int32_t>(lines.size()));
  for (int32_t i = 1; i <= u->LineCount(); ++i) {
    EXPECT_EQ(u->Line(i), lines[i - 1].first) << i;
    EXPECT_EQ(u->LineIndent(i), lines[i - 1].second) << i;
  }
}

// A reader that hands out its text and then fails, as a file whose read breaks off.
class BreakingReader final : public platform::TextReader {
 public:
  explicit BreakingReader(std::string text) : text_(std::move(text)) {}

 protected:
  size_t Fill(char* buffer, size_t capacity) override {
    if (given_) platform::Raise(platform::err::kDeviceIO, "BreakingReader");
    given_ = true;
    const size_t n = std::min(capacity, text_.size());
    std::memcpy(buffer, text_.data(), n);
    return n;
  }

 private:
  std::string text_;
  bool given_ = false;
};

TEST_F(Control, AReadFailureKeepsTheTemplatesReadAndTheTreeListsAgain) {
  Rowlex r;
  BreakingReader in("Start Template A\r\n\"a\" Save\r\nEnd Template\r\nStart Template B\r\nb1\r\n");
  std::string name;
  int32_t count = 0;
  EXPECT_FALSE(r.LoadTemplates(in, name, count));
  EXPECT_EQ(count, 1);
  ASSERT_EQ(r.TemplatesCount(), 2);
  EXPECT_EQ(r.GetTemplate("A")->Line(1), "\"a\" Save");
  EXPECT_EQ(r.GetTemplate("B")->Line(1), "b1");
  EXPECT_TRUE(r.ListTemplates());
  EXPECT_NE(r.Tree().Find("StartTemplateA"), nullptr);
}

// With no selected template the line members and Find fail to their caller; so does Find
// before the first row.
TEST_F(Control, LineMembersAndFindFailWithoutASelectedTemplate) {
  Rowlex r;
  r.AddTemplate("T");
  const auto failsNotSet = [](auto call) {
    try {
      call();
      ADD_FAILURE() << "no failure";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::err::kObjectNotSet);
    }
  };
  failsNotSet([&] { r.TemplateLine(1); });
  failsNotSet([&] { r.TemplateLineCount(); });
  failsNotSet([&] { r.Find(0, "x"); });
  r.SetSelectedTemplate("t");
  EXPECT_EQ(r.TemplateLineCount(), 1);
  EXPECT_EQ(r.TemplateLine(1), "\"NewLine\"");
  EXPECT_EQ(r.TemplateLine(2), "");
  EXPECT_EQ(r.Find(0, "x"), 0);
  EXPECT_THROW(r.Find(-1, "x"), platform::Error);
}

TEST_F(Control, TreeNodesKeysClicksAndRenames) {
  Rowlex r;
  auto a = r.AddNewTemplate("A", false);
  a->AddLine("a1", 1);
  a->AddLine("a2", 2);
  a->AddLine("a3", 2);
  a->AddLine("a4", 1);
  r.AddNewTemplate("B", true);
  r.SetViewTemplatesMode(ViewTemplatesModes::ViewAll);
  platform::TreeView& tree = r.Tree();
  ASSERT_EQ(tree.TopNodes().size(), 6u);
  EXPECT_EQ(tree.TopNodes()[0]->Key(), "StartTemplateA");
  EXPECT_EQ(tree.TopNodes()[0]->Text(), "Template A");
  EXPECT_EQ(tree.Find("A:2")->Parent()->Key(), "A:1");
  EXPECT_EQ(tree.Find("A:3")->Parent()->Key(), "A:1");
  EXPECT_EQ(tree.Find("A:4")->Parent()->Key(), "StartTemplateA");
  EXPECT_EQ(tree.TopNodes()[2]->Key(), "Sep1");
  EXPECT_EQ(tree.TopNodes()[2]->Text(), std::string(43, '_'));
  EXPECT_EQ(tree.TopNodes()[5]->Key(), "Sep2");

  const std::pair<const char*, int32_t> keys[] = {
      {"StartTemplateA", 0}, {"EndTemplateA", -1}, {"Sep1", -2}, {"A:3", 3}, {"Other", -2}, {"x:12", 12}};
  for (const auto& [key, index] : keys) EXPECT_EQ(Rowlex::NodeLineIndex(key), index) << key;

  // Clicks as the tree view hands them over.
  std::vector<std::pair<std::string, int32_t>> clicks;
  r.Events.NodeClick = [&](std::string& name, int32_t& line) { clicks.emplace_back(name, line); };
  tree.UserClick("A:3");
  tree.UserClick("EndTemplateA");
  tree.UserClick("Sep1");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0], (std::pair<std::string, int32_t>{"A", 3}));
  EXPECT_EQ(clicks[1], (std::pair<std::string, int32_t>{"A", -1}));

  // A line of B clicked while A's results are shown: B becomes current and its results listed.
  r.SetResultsVisible(true);
  r.SetSelectedTemplate("A");
  tree.UserClick("B:1");
  EXPECT_EQ(clicks.back(), (std::pair<std::string, int32_t>{"B", 1}));
  EXPECT_EQ(r.SelectedTemplate(), "B");
  tree.UserClick("A:1");

  // Selected only: A's nodes and its separator; another case lists nothing.
  r.SetViewTemplatesMode(ViewTemplatesModes::ViewSelectedOnly);
  EXPECT_EQ(tree.TopNodes().size(), 3u);

  // Head renames.
  tree.UserClick("StartTemplateA");
  EXPECT_FALSE(r.TreeAfterLabelEdit("StartTemplateA", "Templet C"));
  EXPECT_FALSE(r.TreeAfterLabelEdit("StartTemplateA", "Template b"));
  EXPECT_FALSE(r.TreeAfterLabelEdit("EndTemplateA", "Template C"));
  EXPECT_TRUE(r.TreeAfterLabelEdit("StartTemplateA", "Template C"));
  EXPECT_EQ(r.TemplateName(1), "C");
  EXPECT_EQ(r.SelectedTemplate(), "C");
  EXPECT_TRUE(r.GetTemplate("c"));
  EXPECT_FALSE(r.GetTemplate("A"));
  // The renamed template's nodes are keyed by its new name, so a click on them makes it current.
  EXPECT_EQ(tree.TopNodes()[0]->Key(), "StartTemplateC");
  EXPECT_EQ(tree.TopNodes()[0]->Text(), "Template C");
  EXPECT_EQ(tree.TopNodes()[1]->Key(), "EndTemplateC");
  EXPECT_FALSE(tree.Find("A:2"));
  tree.UserClick(tree.TopNodes()[0]->Children()[0]->Children()[0]->Key());
  EXPECT_EQ(clicks.back(), (std::pair<std::string, int32_t>{"C", 2}));
  EXPECT_EQ(r.SelectedTemplate(), "C");
  // The label typed stands as it was typed.
  EXPECT_TRUE(r.TreeAfterLabelEdit("StartTemplateC", "template  D"));
  const platform::TreeNode* head = tree.Find("StartTemplateD");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->Text(), "template  D");
}

// A line node with no children gets the source's and the destination's children as its text
// names them, as the listing expands it: "Source:" in any case, "Destination:" as written.
TEST_F(Control, ExpandingALineNodeAddsSourceAndDestinationChildren) {
  const struct {
    const char* text;
    std::vector<std::string> children;
  } cases[] = {
      {"Source: a Destination: b", {"SrcASC", "SrcPrompt", "DestASC", "DestReport"}},
      {"source: a", {"SrcASC", "SrcPrompt"}},
      {"Destination: b", {"DestASC", "DestReport"}},
      {"destination: b", {}},
      {"plain", {}},
  };
  Rowlex r;
  for (const auto& c : cases) {
    r.AddNewTemplate("T", false)->AddLine(c.text, 1);
    ASSERT_TRUE(r.ListTemplates());
    const platform::TreeNode* line = r.Tree().Find("T:1");
    ASSERT_TRUE(line) << c.text;
    std::vector<std::string> keys;
    for (const auto& child : line->Children()) keys.push_back(child->Key());
    EXPECT_EQ(keys, c.children) << c.text;
  }
}

TEST_F(Control, EditLineThroughTheTree) {
  Rowlex r;
  auto t = r.AddNewTemplate("T", false);
  t->AddLine("one", 1);
  t->AddLine("two", 1);
  r.ListTemplates();
  int16_t insert = 0;
  r.Tree().Select("StartTemplateT");
  EXPECT_TRUE(r.EditLine(4, &insert, "\"NewLine\""));
  EXPECT_EQ(insert, 1);
  EXPECT_EQ(t->Line(1), "\"NewLine\"");
  r.Tree().Select("T:3");
  EXPECT_TRUE(r.EditLine(0));  // indent "two"
  EXPECT_EQ(t->LineIndent(3), 2);
  r.Tree().Select("EndTemplateT");
  insert = 0;
  EXPECT_FALSE(r.EditLine(4, &insert, "last"));  // appended, not inserted
  EXPECT_EQ(insert, 2);
  EXPECT_EQ(t->Line(t->LineCount()), "last");
  r.Tree().Select({});  // no node counts as the end
  insert = 0;
  EXPECT_FALSE(r.EditLine(4, &insert, "after last"));
  EXPECT_EQ(insert, 2);
  EXPECT_EQ(t->Line(t->LineCount()), "after last");
  EXPECT_FALSE(r.EditLine(5));  // delete needs a line node
  r.Tree().Select("Sep1");
  EXPECT_FALSE(r.EditLine(0));
  r.Tree().Select("T:1");
  EXPECT_TRUE(r.EditLine(5));
  EXPECT_EQ(t->Line(1), "one");
  EXPECT_TRUE(t->Changed);
  EXPECT_EQ(r.ViewResultsMode(), ViewResultsType::ViewFields);
}

class ControlRun : public Control {
 protected:
  void SetUp() override {
    Control::SetUp();
    auto t = r_.AddNewTemplate("Pos", false);
    t->AddLine("(1)\"[#]\"", 1);
    t->AddLine("Ref[11] Val[25] Package[117] PosX[128] PosY[139] Rot[149] Side[EOL] Save", 1);
  }
  Rowlex r_;
};

TEST_F(ControlRun, RunOverAPickAndPlaceFile) {
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  const std::string path = quorvex::test::SharedDataDir() + "/pnp/video.pos";
  r_.SetSourceFileName(path);
  int32_t reads = 0, percents = 0;
  r_.Events.NewSourceLine = [&](bool&) { ++reads; };
  r_.Events.PercentDone = [&](float, bool&) { ++percents; };
  ASSERT_TRUE(r_.RunTemplate("pos"));
  EXPECT_EQ(r_.Error(), 0);
  EXPECT_EQ(r_.ResultsCount(), 186);
  EXPECT_EQ(r_.ResultsFieldsCount(), 7);
  EXPECT_EQ(r_.ResultsFieldName(1), "Ref");
  EXPECT_FALSE(r_.Result(1, 1).empty());
  // One event per read, the end of the file included; a percentage every estimate / 20 lines.
  std::ifstream in(path, std::ios::binary);
  int32_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(reads, lines + 1);
  const int32_t interval = static_cast<int32_t>(platform::RoundHalfEven(EstimateLineCount(path) / 20.0));
  ASSERT_GT(interval, 0);
  EXPECT_EQ(percents, lines / interval);

  // Cancel from the event: 31004 and the rows so far.
  int32_t seen = 0;
  r_.Events.NewSourceLine = [&](bool& cancel) {
    if (++seen == 30) cancel = true;
  };
  EXPECT_FALSE(r_.RunTemplate("Pos"));
  EXPECT_EQ(r_.Error(), 31004);
  EXPECT_GT(r_.ResultsCount(), 0);
  EXPECT_LT(r_.ResultsCount(), 30);
}

// With ShowProgress set the progress bar shows over the "Errors" panel and moves during a run,
// and hides when the results are shown or the run fails; the host's bar hears each change.
TEST_F(ControlRun, TheProgressBarShowsDuringARunAndHidesAfterIt) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "R" + std::to_string(i) + " x\r\n";
  const std::string path = Write("progress.txt", text);
  const RowlexLayout& l = r_.Layout();
  int32_t changes = 0;
  r_.ProgressChanged = [&] { ++changes; };
  r_.SetShowProgress(true);
  EXPECT_TRUE(l.ProgressBar1.Visible);
  EXPECT_FALSE(r_.RunTemplate("Pos"));  // no source file
  EXPECT_EQ(r_.Error(), 31000);
  EXPECT_FALSE(l.ProgressBar1.Visible);
  r_.SetSourceFileName(path);
  int32_t reads = 0;
  bool shownLate = false;
  int32_t valueLate = 0, changesLate = 0;
  r_.Events.NewSourceLine = [&](bool&) {
    if (++reads != 35) return;
    shownLate = l.ProgressBar1.Visible;
    valueLate = r_.ProgressValuePermille();
    changesLate = changes;
  };
  changes = 0;
  ASSERT_TRUE(r_.RunTemplate("Pos"));
  EXPECT_TRUE(shownLate);
  EXPECT_GT(valueLate, 0);
  EXPECT_GT(changesLate, 2) << "the bar is told as it moves, not only at the start";
  EXPECT_FALSE(l.ProgressBar1.Visible);
  EXPECT_EQ(l.ProgressBar1.Left, l.resultsPanelWidth);
  EXPECT_EQ(l.ProgressBar1.Top, l.sbProgress.Top + 10);
  r_.ProgressChanged = nullptr;
}

// A template that is not compiled is compiled by the run, which goes on to its source file; a
// failed compile stops the run at the first line that would run over the template.
TEST_F(ControlRun, AnUncompiledTemplateIsCompiledInTheRun) {
  auto odd = r_.AddNewTemplate("Odd", false);
  odd->AddLine("\"A Save", 1);
  ASSERT_FALSE(odd->Compiled);
  EXPECT_FALSE(r_.RunTemplate("Odd"));  // no source file
  EXPECT_EQ(r_.Error(), 31000);
  int32_t reads = 0;
  r_.Events.NewSourceLine = [&](bool&) { ++reads; };
  r_.SetSourceFileName(Write("odd.txt", "   \r\nA 1\r\nA 2\r\n"));
  EXPECT_FALSE(r_.RunTemplate("Odd"));
  EXPECT_EQ(r_.Error(), 32760);  // the compile's failure, at the first line that is not blank
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(r_.ResultsCount(), 0);
}

TEST_F(ControlRun, FailuresAndTheEndVerb) {
  EXPECT_FALSE(r_.RunTemplate("Pos"));  // no source file
  EXPECT_EQ(r_.Error(), 31000);
  EXPECT_FALSE(r_.RunTemplate("Nobody"));
  EXPECT_EQ(r_.Error(), 30000);
  const std::string path = Write("src.txt", "V 1\r\nSTOP\r\nV 2\r\n");
  r_.SetSourceFileName(path);
  auto end = r_.AddNewTemplate("Stop", false);
  end->AddLine("\"V\" V Save", 1);
  end->AddLine("\"STOP\" End", 1);
  EXPECT_TRUE(r_.RunTemplate("Stop"));
  EXPECT_EQ(r_.Error(), 0);
  EXPECT_EQ(r_.ResultsCount(), 1);
  r_.CancelTemplateRun();  // before the run: no effect
  EXPECT_TRUE(r_.RunTemplate("Stop"));
}

// Start columns and the column counts taken from the end of the line are 16-bit: one beyond that
// range fails the run with the overflow error, where the top of the range simply does not match.
TEST_F(ControlRun, AColumnNumberBeyond16BitsFailsTheRun) {
  struct Case {
    const char* line;
    std::string source;
    bool runs;
  };
  const Case cases[] = {
      {"(32767)\"ABC\" V Save", "ABC 1\n", true},
      {"(40000)\"ABC\" V Save", "ABC 1\n", false},
      {"[1]V Save", std::string(40000, 'x') + "\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Rowlex r;
    r.AddNewTemplate("T", false)->AddLine(c.line, 1);
    r.SetSourceFileName(Write("src.txt", c.source));
    EXPECT_EQ(r.RunTemplate("T"), c.runs);
    EXPECT_EQ(r.Error(), c.runs ? 0 : platform::err::kOverflow);
  }
}

// The results grid: the three views' columns, rows read batch by batch with their bookmarks,
// the panels, and the host told of every change of the view (also when a run resets it).
TEST_F(Control, ResultsGridViews) {
  Rowlex r;
  auto t = r.AddNewTemplate("T", false);
  t->AddLine("Format: N(Integer)", 1);
  t->AddLine("\"V\" N Name Save", 1);
  r.SetSourceFileName(Write("src.txt", "V 1 a\r\nV x b\r\nV 3 c\r\n"));
  r.SetResultsVisible(true);
  int32_t changes = 0;
  r.GridChanged = [&] { ++changes; };
  int16_t pointerDuringRun = -1;
  r.Events.NewSourceLine = [&](bool&) { pointerDuringRun = r.MousePointer(); };
  ASSERT_TRUE(r.RunTemplate("T"));
  EXPECT_EQ(pointerDuringRun, Rowlex::kPointerDefault) << "only a pause and Continue change the pointer";
  EXPECT_EQ(r.MousePointer(), Rowlex::kPointerDefault) << "shown results put the pointer back";
  EXPECT_FALSE(r.RunTemplate("Nobody"));
  EXPECT_EQ(r.MousePointer(), Rowlex::kPointerDefault) << "so does a failed run";
  ASSERT_TRUE(r.RunTemplate("T"));
  EXPECT_GT(changes, 0);  // the run's reset set the view up
  EXPECT_EQ(r.ViewResultsMode(), ViewResultsType::ViewResults);
  EXPECT_EQ(r.GridColumns(), (std::vector<ResultsGridColumn>{{"N", 0.5}, {"Name", 0.5}}));
  EXPECT_EQ(r.Panels().Results, "Results Count: 2");
  EXPECT_EQ(r.Panels().Errors, "Translation Errors: 1");
  // Two rows stored and the empty last row.
  ASSERT_EQ(r.GridRowCount(), 3);
  auto read = [&](int32_t wanted, const std::string& start, bool prior) {
    platform::GridRowBuffer buffer(wanted, static_cast<int32_t>(r.GridColumns().size()));
    r.GridSource().UnboundReadData(buffer, start, prior);
    std::vector<std::string> rows;
    for (int32_t i = 0; i < buffer.RowsFilled(); ++i) {
      std::string row = buffer.Bookmark(i) + ":";
      for (int32_t c = 0; c < buffer.ColumnCount(); ++c) row += buffer.Value(i, c).text + "|";
      rows.push_back(row);
    }
    return rows;
  };
  EXPECT_EQ(read(10, "", false), (std::vector<std::string>{"0:1|a|", "1:3|c|", "2:||"}));
  EXPECT_EQ(r.Panels().Row, "3");
  EXPECT_EQ(read(1, "0", false), (std::vector<std::string>{"1:3|c|"}));
  EXPECT_EQ(read(5, "2", true), (std::vector<std::string>{"1:3|c|", "0:1|a|"}));
  EXPECT_EQ(read(2, "bad", false), std::vector<std::string>{});
  r.GridRowChanged(1);
  EXPECT_EQ(r.Panels().Row, "2");

  const int32_t before = changes;
  r.SetViewResultsMode(ViewResultsType::ViewErrors);
  EXPECT_EQ(changes, before + 1);
  ASSERT_EQ(r.GridColumns().size(), 4u);
  EXPECT_EQ(r.GridColumns()[3], (ResultsGridColumn{"Line Number", 0.25}));
  ASSERT_EQ(r.GridRowCount(), 1);
  EXPECT_EQ(read(5, "", false), std::vector<std::string>{"0:Data conversion error!|N|x|2|"});
  // The control's member reads the same cells, columns and rows from 1, of the named or the
  // selected template.
  EXPECT_EQ(r.TranslationError(1, 1), "Data conversion error!");
  EXPECT_EQ(r.TranslationError(4, 1, "T"), "2");
  for (const auto& [col, row] : std::vector<std::pair<int16_t, int32_t>>{{0, 1}, {5, 1}, {1, 0}, {1, 2}})
    EXPECT_EQ(r.TranslationError(col, row), "") << col << "," << row;
  EXPECT_EQ(r.TranslationError(3, 1, "Nobody"), "");

  r.ListFields("T");
  EXPECT_EQ(r.GridColumns().front(), (ResultsGridColumn{"Field", 0.3}));
  ASSERT_EQ(r.GridRowCount(), 2);
  EXPECT_EQ(r.GridCell(0, 1), "Name");
  EXPECT_EQ(r.GridCell(1, 0), FieldTypeName(t->FieldType(0)));
  // A view of no template shows no rows.
  r.ListErrors("Nobody");
  EXPECT_EQ(r.GridRowCount(), 0);
  EXPECT_EQ(r.Panels().Errors, "Translation Errors: -1");
  r.ListFields("");
  EXPECT_EQ(read(5, "", false), std::vector<std::string>{});
}

// The fields view edits the fields: the menus a press pops up and the cells that take typing;
// the other presses go to the host. The results view alone shades alternate rows.
TEST_F(Control, FieldMenusAndCellsOfTheFieldsView) {
  auto prompts = platform::UseScriptedMessages();
  Rowlex r;
  auto t = r.AddNewTemplate("T", false);
  t->AddLine("Format: N(Integer)", 1);
  t->AddLine("\"V\" N Name Save", 1);
  ASSERT_TRUE(r.CompileTemplate("T"));
  int32_t hostPresses = 0;
  r.Events.MouseDownDataGrid = [&](int16_t, int16_t, float, float) { ++hostPresses; };
  int32_t changes = 0;
  r.GridChanged = [&] { ++changes; };
  r.ListResults("T");
  EXPECT_TRUE(r.GridAlternatingRows());
  r.GridMouseDown(1, 0, 1, 0, 10, 10);  // no menus outside the fields view
  EXPECT_EQ(hostPresses, 1);
  r.ListFields("T");
  EXPECT_FALSE(r.GridAlternatingRows());
  // The Fields menu on the type of N, then the Scale and Factor menus that a Double has.
  struct Press {
    int16_t button;
    int32_t column;
    std::vector<std::string> pick;  // empty: no menu may show
    int32_t cell;                   // the column read afterwards
    std::string shown;
  };
  const std::vector<Press> presses = {
      {1, 3, {}, 3, ""},  // an Integer has no Scale menu
      {1, 1, {"Double"}, 1, "Double"},
      {1, 3, {"Suppress Leading Zeros"}, 3, "Suppress Leading Zeros"},
      {1, 4, {}, 4, ""},  // the Factor menu wants the right button
      {2, 4, {"MM to Inches"}, 3, "Absolute"},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(std::to_string(p.column) + (p.pick.empty() ? "" : " " + p.pick.front()));
    prompts->ClearShown();
    const int32_t before = changes;
    t->Compiled = true;
    if (!p.pick.empty()) prompts->QueuePopup(p.pick);
    r.GridMouseDown(p.button, 0, p.column, 0, 10, 10);
    EXPECT_EQ(prompts->Shown().size(), p.pick.empty() ? 0u : 1u);
    EXPECT_EQ(t->Compiled, p.pick.empty()) << "a menu shown marks the template not compiled";
    EXPECT_EQ(changes, before + (p.pick.empty() ? 0 : 1)) << "the grid reads its rows again";
    EXPECT_EQ(r.GridCell(p.cell, 0), p.shown);
    EXPECT_EQ(hostPresses, 1);
  }
  EXPECT_NE(r.GridCell(4, 0), "");
  // A dismissed menu changes nothing but still marks the template not compiled.
  t->Compiled = true;
  prompts->QueueCancel();
  r.GridMouseDown(1, 0, 1, 0, 10, 10);
  EXPECT_EQ(r.GridCell(1, 0), "Double");
  EXPECT_FALSE(t->Compiled);
  for (int32_t column : {0, 2, 5}) r.GridMouseDown(1, 0, column, 0, 10, 10);
  EXPECT_EQ(hostPresses, 4);

  // Typing: Size and Truncate of Text fields (Truncate once a size is set), never Scale; only
  // Size, Factor and Truncate store anything.
  t->Changed = false;
  EXPECT_FALSE(r.GridCellEditable(2, 0));  // the size of a Double
  EXPECT_FALSE(r.GridCellEditable(3, 1));
  EXPECT_FALSE(r.GridCellEditable(5, 1)) << "a Text field of size 0";
  EXPECT_TRUE(r.GridCellEditable(0, 1));
  EXPECT_FALSE(r.GridWriteCell(0, 1, "Other"));
  EXPECT_EQ(r.GridCell(0, 1), "Name");
  EXPECT_TRUE(t->Changed);
  EXPECT_TRUE(r.GridWriteCell(2, 1, "11.6 chars"));
  EXPECT_EQ(r.GridCell(2, 1), "12");
  ASSERT_TRUE(r.GridCellEditable(5, 1));
  const std::string truncate = r.GridCell(5, 1);
  EXPECT_FALSE(r.GridWriteCell(5, 1, "maybe"));
  EXPECT_EQ(r.GridCell(5, 1), truncate);
  EXPECT_TRUE(r.GridWriteCell(5, 1, "yes"));
  EXPECT_EQ(r.GridCell(5, 1), "Yes");
  EXPECT_TRUE(r.GridWriteCell(4, 0, "2.5"));
  EXPECT_EQ(r.GridCell(4, 0), "2.5");
  EXPECT_FALSE(r.GridWriteCell(2, 1, "999"));  // beyond 256
  EXPECT_EQ(r.GridCell(2, 1), "12");
  r.ListErrors("T");
  EXPECT_FALSE(r.GridAlternatingRows());
  EXPECT_FALSE(r.GridCellEditable(0, 0));
}

// The counts and the by-name members of the results: one row whose first cell is empty counts 0
// (also in the "Results" panel); a name no template bears fails ClearResults to its caller and
// leaves the results grid with no rows.
TEST_F(Control, ResultsCountClearAndListByName) {
  Rowlex r;
  auto integer = r.AddNewTemplate("T", false);
  integer->AddLine("Format: N(Integer)", 1);
  integer->AddLine("\"R\" N = \"\" T Save", 1);
  r.AddNewTemplate("U", false)->AddLine("\"R\" N = \"\" T Save", 1);
  r.SetSourceFileName(Write("src.txt", "R x\r\n"));
  r.SetResultsVisible(true);
  ASSERT_TRUE(r.RunTemplate("T"));
  EXPECT_EQ(r.ResultsCount("T"), 0);
  EXPECT_EQ(r.Panels().Results, "Results Count: 0");
  ASSERT_TRUE(r.RunTemplate("U"));
  EXPECT_EQ(r.ResultsCount("U"), 1);
  EXPECT_EQ(r.Panels().Results, "Results Count: 1");

  int32_t failure = 0;
  try {
    r.ClearResults("Nope", true);
  } catch (const platform::Error& e) {
    failure = e.Number();
  }
  EXPECT_EQ(failure, 30000);
  EXPECT_EQ(r.ResultsCount("U"), 1) << "nothing cleared";
  r.ClearResults("U", true);
  EXPECT_EQ(r.ResultsCount("U"), 0);
  EXPECT_EQ(r.GridRowCount(), 2);
  r.ListResults("Nope");
  EXPECT_EQ(r.Selected(), nullptr);
  EXPECT_EQ(r.GridRowCount(), 0);
  EXPECT_TRUE(r.GridColumns().empty());
}

// The control's FieldType reads and sets the type of the selected template's first field whose
// name begins with the text given, in any case.
// An ExternalSingle field starts every compile absolute with the factor "1": one made so from
// the Fields menu (its "Format:" entry then has no parameters), one written with parameters, and
// one whose host format was set before the compile.
TEST_F(Control, AnExternalSingleFieldStartsEveryCompileAbsoluteWithFactorOne) {
  auto prompts = platform::UseScriptedMessages();
  Rowlex r;
  auto t = r.AddNewTemplate("T", false);
  t->AddLine("Format: E(Text,8),S(ExternalSingle,SL,24)", 1);
  t->AddLine("\"V\" E S Save", 1);
  ASSERT_TRUE(r.CompileTemplate("T"));
  r.SetSelectedTemplate("T");
  r.ListFields("T");
  prompts->QueuePopup({"External Single"});
  r.GridMouseDown(1, 0, 1, 0, 10, 10);
  EXPECT_EQ(t->FormatStr, "Format: E(ExternalSingle),S(ExternalSingle)");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(r.CompileTemplate("T"));
    r.ListFields("T");
    for (int32_t row : {0, 1}) {
      EXPECT_EQ(r.GridCell(1, row), "ExternalSingle") << row;
      EXPECT_EQ(r.GridCell(3, row), "Absolute") << row;
      EXPECT_EQ(r.GridCell(4, row), "1") << row;
    }
    // The host's format holds until the next compile.
    r.SetSingleFieldsFormat(enumPacking::pSuppressLeadingZeros, "22");
    EXPECT_EQ(t->FieldFormat(0), "Suppress Leading Zeros");
  }
}

TEST_F(Control, FieldTypeByTheBeginningOfAName) {
  Rowlex r;
  EXPECT_EQ(r.FieldType("Qty"), 0) << "no template selected";
  r.SetFieldType("Qty", 6);
  auto t = r.AddNewTemplate("T", false);
  t->AddLine("Format: Qty(Integer)", 1);
  t->AddLine("\"V\" Name Qty Quantity Save", 1);
  ASSERT_TRUE(r.CompileTemplate("T"));
  r.SetSelectedTemplate("T");
  for (const auto& [name, type] : std::vector<std::pair<std::string, int16_t>>{
           {"qt", 3}, {"Q", 3}, {"QUAN", 10}, {"n", 10}, {"Nope", 0}, {"Qtys", 0}})
    EXPECT_EQ(r.FieldType(name), type) << name;
  t->Changed = false;
  r.SetFieldType("qTY", 6);
  EXPECT_EQ(t->FieldType(1), 6);
  EXPECT_EQ(t->FieldType(2), 10);
  EXPECT_TRUE(t->Changed);
  EXPECT_EQ(t->FormatStr, "Format: Name(Text,0),Qty(Single),Quantity(Text,0)");
  r.SetFieldType("Nope", 6);  // passed over
  r.SetFieldType("Name", 99);
  EXPECT_EQ(t->FieldType(0), 10);
}

// Another type chosen in the Fields menu for a translated field lasts: the field leaves the
// "Translation:" line, which would otherwise make it Translate again at the next compile.
TEST_F(Control, ATranslatedFieldGivenAnotherTypeKeepsIt) {
  auto prompts = platform::UseScriptedMessages();
  Rowlex r;
  auto t = r.AddNewTemplate("T", false);
  t->AddLine("Translation: Side|T=Top|", 1);
  t->AddLine("\"V\" Side Save", 1);
  ASSERT_TRUE(r.CompileTemplate("T"));
  r.ListFields("T");
  ASSERT_EQ(r.GridCell(1, 0), "Translate");
  prompts->QueuePopup({"Text"});
  r.GridMouseDown(1, 0, 1, 0, 10, 10);
  EXPECT_EQ(r.GridCell(1, 0), "Text");
  ASSERT_TRUE(r.CompileTemplate("T"));
  r.ListFields("T");
  EXPECT_EQ(r.GridCell(1, 0), "Text");
  EXPECT_EQ(t->TranslationString, "");
}

TEST_F(Control, LayoutRectangles) {
  Rowlex r;
  r.Resize();
  const RowlexLayout& l = r.Layout();
  EXPECT_EQ(l.imgHorizSplitter.Top, static_cast<int32_t>(0.6 * l.Height));
  EXPECT_TRUE(l.tvTemplates.Visible);
  EXPECT_EQ(l.tvTemplates.Height, l.imgHorizSplitter.Top);
  EXPECT_EQ(l.DBGrid1.Top, l.imgHorizSplitter.Bottom());
  r.SetMode(Modes::MODE_RUNONLY);
  r.SetShowDebugger(true);
  EXPECT_FALSE(l.tvTemplates.Visible);
  EXPECT_EQ(l.DBGrid1.Height, l.Height / 2);
  EXPECT_EQ(l.picDebug.Top, l.Height / 2);
  EXPECT_EQ(l.picDebug.Height, l.Height / 2 - l.sbProgress.Height);
  r.SetMode(Modes::MODE_EDIT);
  EXPECT_EQ(r.ViewTemplatesMode(), ViewTemplatesModes::ViewSelectedOnly);
  r.SplitterMouseDown();
  r.SplitterMouseMove(-100000);
  r.SplitterMouseUp();
  EXPECT_EQ(l.imgHorizSplitter.Top, 500);
  EXPECT_EQ(l.tvTemplates.Height, 500);
}

}  // namespace
}  // namespace rowlex

namespace rowlex {
namespace {

// Calls the control's cancel (as the host's cancel of a run does) once a debugger pause waits;
// gives "Continue" after many calls so that a pause that ignores the cancel fails the test
// instead of waiting for ever.
class CancelAtPause final : public platform::EventPump {
 public:
  explicit CancelAtPause(Rowlex& control) : control_(control) {}
  void DoEvents() override {
    DebuggerState& d = control_.Run().debugger;
    if (!d.waiting) return;
    pointerAtPause = control_.MousePointer();
    if (++calls == 1) control_.CancelTemplateRun();
    if (calls > 1000) control_.Run().Continue();
  }
  int calls = 0;
  int16_t pointerAtPause = -1;

 private:
  Rowlex& control_;
};

TEST_F(Control, TheHostsCancelAnswersAWaitingPause) {
  Rowlex r_;
  auto t = r_.AddNewTemplate("T", false);
  t->AddLine("\"V\" V Save", 1);
  r_.SetSourceFileName(Write("src.txt", "V 1\nV 2\n"));
  r_.SetShowDebugger(true);
  auto pump = std::make_shared<CancelAtPause>(r_);
  platform::SetEventPump(pump);
  EXPECT_FALSE(r_.RunTemplate("T"));
  platform::SetEventPump(nullptr);
  EXPECT_EQ(pump->calls, 1) << "the pause took the cancel as its answer";
  EXPECT_EQ(r_.Error("T"), 31004);
  EXPECT_EQ(pump->pointerAtPause, Rowlex::kPointerQuestionArrow);
  EXPECT_EQ(r_.MousePointer(), Rowlex::kPointerDefault);
}

}  // namespace
}  // namespace rowlex
