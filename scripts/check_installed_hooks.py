#!/usr/bin/env python3
"""Lists the hooks, calls and services the running program reaches but never installs.

A hook the program calls must be set by the program (its start-up, the windows), not only by a
test; the host a calls interface reaches must be the program's own; a value the program keeps
must be read by it. Four rules, read from the code outside tests/ (app/ and platform/, and the
board view controls' events of boardlib/views):

  hook      a `std::function` member of a class or struct (or a `std::function<...>& NameHook()`
            accessor) that the program never sets: `x.name =` or `x->name =` where x's declared
            type is the struct or a class derived from it (where x's type is not written, in a
            file that includes the struct's header), a designated initialiser `{.name = ...}`,
            `name =` or a constructor's `name(...)` in the class's own code, a function as the
            member's initial value, `Struct{a, b, c}` reaching the member, `NameHook() =`. A
            setting that gives no function does not count: `nullptr`, `{}`, an empty
            `std::function<...>{}`, a lambda whose body does nothing or only returns a constant;
  virtual   a virtual of a calls or host interface (a class named ...Calls, ...Host, ...Hooks,
            ...Services, ...Targets) whose own body does nothing (`{}`, only a default return,
            or only noting the reached default) that no class the program derives from the
            interface overrides, or that no class of the program derives at all; and an
            override of such a virtual that does nothing either (empty, or the base's default);
  service   an installer of a service or calls (`SetX(std::shared_ptr<X>)`, `InstallX()`) the
            program's own code (app/, platform/qt/) never calls with something to install, and a
            member of the platform's services it never sets;
  state     a data member of a class or struct of app/ or platform/ that the program never reads
            (written only, or not used at all): a read is `x.name` or `x->name` in a file that
            sees the header, or the bare name in the class's own code, that does not change it.

A state member in PENDING waits for its reader or its removal: it is counted, not failed.
Names are matched as the code writes them, so a member set only through a pointer to member or
a helper's parameter is not seen as set. The names in EXCEPTIONS are left out, each for its
reason.

Usage: check_installed_hooks.py [folder]   (default: the project; a folder is read as a project)
Exit status 1 when a rule finds a name. Needs Universal Ctags.
"""
import collections
import json
import os
import re
import shutil
import subprocess
import sys

# Where hooks and interfaces are declared, and where the program (not its tests) may set them.
DECLARING = ["app", "platform", "boardlib/views"]  # with the board view controls' events
PROGRAM = ["platform", "boardlib", "cadreader", "asciitemplates", "translator", "app"]
# The platform's services: the program installs each (the headless ones are the tests' and the
# libraries' defaults), through its members or an installer function.
SERVICE_STRUCTS = {"platform/services.h": "PlatformServices"}
# Where the program keeps what it reads again: every header of these folders.
STATE_TOPS = ["app", "platform"]
# Members held for what they do while they live, never read: a signal connection (its slot runs
# until the member goes), the busy pointer shown while it lives, an owner of menus that act
# themselves.
HELD = re.compile(r"\b(ScopedConnection|BusyPointerScope)\b|unique_ptr<\s*platform::QtCommandBars\s*>")

# "Class::name" (or "Class::*", every member): why the program leaves it unset, unoverridden or
# unread. Keep it short: a stand-in gets mended, not listed.
_DIALOG = "a test's answer to the file dialog; unset, the window asks with the dialog"
_DATE = "a test's fixed date; unset, the local date"
_POSITIONAL = "set in order in braces ({a, b, c}) where the program makes one"
_UNHANDLED_VIEW_EVENT = "an event of the board view the main window does not handle"
_RECORDED = "a headless surface's record of what it was asked, read by whoever installed it"
_COLUMN_LAYOUT = "a column's layout, defined with the column; the coordinate line writes its columns in a row"
EXCEPTIONS = {
    "ClickRecord::gClickedPin": "the pin a click found, kept with the other click objects; no click's end acts on a pin",
    "ClickRecord::gClickedCBTextIndex": "the index of the board text a click found, kept with the text; no click's end acts on it",
    # Test injections with a real fallback.
    "qx::CompareReportDateHook": _DATE,
    "PlateReportsModel::now": _DATE,
    "TestabilityReport::nowText": _DATE,
    "clsBeadEdit::ReportDate": _DATE,
    "clsNetDisplay::ReportDate": _DATE,
    "BeadDesignPage::ReportDate": _DATE,
    "frmParallelParts::today": _DATE,
    "NotesPane::clock": "a test's fixed clock; unset, the local clock",
    "TipWindow::random": "a test's fixed draw; unset, the seeded engine",
    "MacroTreeExpanders::*": "a test's stand-in for a step's branch; unset, the step's own expander",
    "ProbesEditor::numberingBoard": "a test's board; unset, the current board's per-board object",
    "frmLayer::mainView": "a test's view; unset, MainView()",
    "TestabilityWindow::askFileName": _DIALOG,
    "ReportsWindow::askFileName": _DIALOG,
    "Corvane5DXWindow::askSavePath": _DIALOG,
    "Corvane5DXWindow::askOpenPath": _DIALOG,
    "FlyingProbesWindow::askFileName": _DIALOG,
    "TestProgrammerWindow::askFileName": _DIALOG,
    "TesterProgrammerFrame::askFileName": _DIALOG,
    "VisionWindow::askSavePath": _DIALOG,
    "FlyingProbesWindow::onLine": "where a test presses keys during a run; the program has nothing to do there",
    "TeradyneWindow::onProgress": "where a test presses Esc during a run; the program has nothing to do there",
    # Set, but not by name.
    "GridCellPrompt::*": _POSITIONAL + " (the rule windows' gsEditGridCellsByPrompt)",
    "SettingsSectionOwner::*": _POSITIONAL + " (SettingsSectionOwners()[section] = {write, read})",
    "LoadedWindow::refreshDisplay": _POSITIONAL + " (QtDisplayRefreshTargets::LoadedWindows)",
    # Events nobody needs: the owner acts itself, or the host does not handle them.
    "clsCircuitEdit::RemovedNode": "the circuit design window refreshes its grid itself after RemoveNet",
    "clsCircuitEdit::ChangedCircuit": "the circuit design window binds the circuit itself and refreshes",
    "QuorvexEvents::Paint": _UNHANDLED_VIEW_EVENT,
    "QuorvexEvents::BottomViewFlipped": _UNHANDLED_VIEW_EVENT,
    "QuorvexEvents::ViewFlipped": _UNHANDLED_VIEW_EVENT,
    "QuorvexEvents::SaveProgress": _UNHANDLED_VIEW_EVENT,
    "QuorvexEvents::MouseDownOnLayerType": _UNHANDLED_VIEW_EVENT,
    "QuorvexEvents::MouseUpLoc": _UNHANDLED_VIEW_EVENT,
    "QuorvexEvents::ClickedOnProduct": _UNHANDLED_VIEW_EVENT,
    "QuorvexEvents::DblClickedOnPart": _UNHANDLED_VIEW_EVENT,
    "ThumbNailEvents::*": "the main window handles only the thumbnails' board click, double click and outline resize",
    "GridViewEvents::*": "a grid's events: each window sets those it handles",
    "ListViewEvents::*": "a list's events: each window sets those it handles",
    "TreeViewEvents::Populate": "no tree of the program adds lazy nodes: the trees fill a node on Expand",
    # Records of the headless surfaces: what the program asked of them, for whoever installed
    # one (a test) to read; the desktop's own surfaces act instead of recording.
    "ShownPrompt::*": _RECORDED,
    "PrintedDocument::pages": _RECORDED,
    "RecordingUrlOpener::opened": _RECORDED,
    "RecordingHelpViewer::*": _RECORDED,
    "ConfirmingPrinterPrompt::*": _RECORDED,
    # A result handed back: the caller reads what it needs.
    "ExtractResult::*": "the extractor's answer to its caller, which reads what it needs",
    "ElementExtents::*": "a helper's answer the plates window provides for its callers (no report of the window uses it)",
    "DrillSizeInUse::*": "a helper's answer the plates window provides for its callers (no report of the window uses it)",
    # Counts of work done, read by the tests to see that a repeated or unrelated change rebuilds
    # nothing; the user sees only the rebuilt result.
    "PlateReportsModel::rebuilds": "how often the plate report preview was rebuilt",
    "CompareShownPairs::NetBuilds": "how often the shown net pair's grids were rebuilt",
    "CompareShownPairs::PartBuilds": "how often the shown part pair's grids were rebuilt",
    "DeviceEditorState::MenuResult::ran":
        "the menu command's answer to its caller, which opens the window it names and needs no more",
    # A table no window opens: the nets display stands ready for a net view of the main window.
    "NetDisplayRecord::*": "the nets display's per-net table, which no window shows yet; its test reads it",
    # Counts kept for the tests to see work deferred or merged.
    "MainLayout::layoutPasses": "the layout passes run, for the tests that see a resize deferred or merged",
    "ProjectFlags::gKitBank": "the tester bank of the last kit from a Corvane path; no window of the program reads it",
    # Public fields of the per-board object: its interface, kept as the class gives them.
    "clsMyCircuitBoard::mlvTotalNets": "public field of the board object (nets that count, set by LoadArrays); no caller reads it yet",
    "clsMyCircuitBoard::LoImpNetPairsThreshold": "public field of the board object; no caller reads it yet",
    "clsMyCircuitBoard::fsvStatusBarText": "public field of the board object (emptied by a recount); no caller reads it yet",
    # Public properties of the bead design: plain stored values kept as the class gives them.
    "clsBeadEdit::UnprobedNetsOnly": "public net filter of the bead design, cleared by each binding; no list reads it yet",
    "clsBeadEdit::SingleSideNetsOnly": "public net filter of the bead design, cleared by each binding; no list reads it yet",
    "clsBeadEdit::LimitedAccessNetsOnly": "public net filter of the bead design, cleared by each binding; no list reads it yet",
    "clsBeadEdit::ClockNetsOnly": "public net filter of the bead design, kept across bindings; no list reads it yet",
    "clsBeadEdit::NetName": "the bound board's net names by ID, filled by each binding; no caller reads them yet",
    "clsBeadEdit::DefaultAreaRatio": "kept with the bead design (0.25 when made); no estimate reads it",
    "BeadPanel::Rotation": "the panel record's rotation, kept by AddPanel; the mask builder repeats pads at the offset only",
    # Public fields of a placement result record: its interface, kept as the class gives them.
    "clsResults::Sized": "public field of the result record (set by SizeResults); no caller reads it",
    # Public fields of the bead record: its interface, kept as the class gives them.
    "clsBead::DrillDiam": "public field of the bead record: the via's drill, carried with the record; no calculation reads it",
    # Fields of the compare report catalogue, carried with the record as the catalogue gives them.
    "CompareReportGroup::Category": "the report group's category, carried with the group and never shown; nothing picks by it",
    # Fields of the rule status record, filled by the checks for whoever shows the record.
    "PlaceRuleStatus::ProbeAreaText": "the probeable area's text of the rule status record (\"NA\", \"Yes\", \"No\"); the pad rules display words its keep-in row itself",
    # Fields of a program column's definition that the coordinate columns define and that no
    # line of a plate program is laid out by (the coordinates are written one after the other).
    "ColumnDefinition::Column": _COLUMN_LAYOUT,
    "ColumnDefinition::Title": _COLUMN_LAYOUT,
    "ColumnDefinition::ValueFormat": _COLUMN_LAYOUT,
    "ColumnDefinition::Alignment": _COLUMN_LAYOUT,
    # Services whose default is the program's own.
    "PlatformServices::settings": "the default store is the user's settings file (FileSettingsStore)",
    "PlatformServices::screen": "the headless desktop's screen; the program's QtDesktop measures the real one",
}

_UNREAD = "never read"
# Values the program writes and never reads that still wait for their reader or their removal:
# each is to be read where its owner reads it, or removed. Listed apart from EXCEPTIONS so the
# count stays in sight; the check names how many wait, and an entry no longer found must go.
PENDING = {
    "TreeClickValues::glLastTPIndex": "the last test point node click's index; its reader is the main window's",
    "TreeClickValues::goSelectedCB": "the main window's selected board, to be read when it makes a board current",
}

# The interfaces whose virtuals call out of a subsystem into its host: by class name.
INTERFACE = re.compile(r"(Calls|Host|Hooks|Services|Targets)$")
# A receiver expression at the end of a text: names joined by `.` or `->`, each maybe called or
# indexed.
RECEIVER = re.compile(r"(?:\w+\s*(?:\([^()]*\)|\[[^\[\]]*\])?\s*(?:\.|->)\s*)*\w+\s*(?:\([^()]*\)|\[[^\[\]]*\])?\s*$")
DEFAULT_RETURN = re.compile(
    r"^\s*(return\s*(\{\s*\}|0|0\.0f?|0\.0|-1|false|true|nullptr|\"\"|std::string\(\)|"
    r"[\w:]+\(\)|[\w:]+\{\}|[\w:]+::k?None|[\w:]+::k?Empty)?\s*;)?\s*$")


def strip_code(text):
    """The text with comments and the insides of string and character literals blanked: every
    character kept in its place (a blank for each blanked one), so offsets and lines stay."""
    out = []
    i, n = 0, len(text)

    def blank(j):
        out.append(re.sub(r"[^\n]", " ", text[i:j]))

    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(j)
            i = j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(j)
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            if end < 0:
                out.append(c)
                i += 1
                continue
            j = end + len(m.group(1)) + 2
            out.append('R"')
            i += 2
            blank(j - 1)
            out.append('"')
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c)
            i += 1
            blank(min(j, n))
            i = min(j, n)
            if i < n and text[i] == c:
                out.append(c)
                i += 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def balanced_body(text, start, opening="{"):
    """The text between the bracket (`{` or `(`) at or after `start` and its match, or None."""
    closing = {"{": "}", "(": ")"}[opening]
    open_at = text.find(opening, start)
    if open_at < 0:
        return None
    depth = 0
    for j in range(open_at, len(text)):
        if text[j] == opening:
            depth += 1
        elif text[j] == closing:
            depth -= 1
            if depth == 0:
                return text[open_at + 1:j]
    return None


def assigned_value(text, start):
    """The value an assignment gives, from just after its `=` to the `;` or `,` (or the closing
    bracket) that ends it at its own depth."""
    depth = 0
    for j in range(start, min(len(text), start + 4000)):
        c = text[j]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth < 0:
                return text[start:j]
        elif c in ";," and depth == 0:
            return text[start:j]
    return text[start:start + 4000]


class Project:
    def __init__(self, root):
        self.root = root
        self.files = {}  # relative path -> stripped text
        # The tests set hooks of their own; they do not count, and are not read.
        for top in PROGRAM:
            for dirpath, dirnames, names in os.walk(os.path.join(root, top)):
                for name in names:
                    if name.endswith((".h", ".cpp")):
                        path = os.path.join(dirpath, name)
                        with open(path, encoding="latin-1") as f:
                            self.files[os.path.relpath(path, root)] = strip_code(f.read())
        self.headers = sorted(p for p in self.files if p.endswith(".h") and
                              any(p.startswith(d.replace("/", os.sep) + os.sep) for d in DECLARING))
        self.tags = self.run_ctags(sorted(self.files))
        self.index()

    def run_ctags(self, paths):
        ctags = shutil.which("ctags")
        if not ctags:
            raise SystemExit("check_installed_hooks: Universal Ctags (ctags) not found")
        out = subprocess.run(
            [ctags, "--output-format=json", "--fields=+KZSpteni", "--fields-C++=+{properties}",
             "--kinds-C++=+plz", "--language-force=C++", "-L", "-", "-o", "-"],
            input="\n".join(os.path.join(self.root, p) for p in paths), capture_output=True, text=True,
            check=True).stdout
        tags, relative = [], {}
        for line in out.splitlines():
            tag = json.loads(line)
            if tag.get("_type") == "tag":
                path = tag["path"]
                if path not in relative:
                    relative[path] = os.path.relpath(path, self.root)
                tag["path"] = relative[path]
                tags.append(tag)
        return tags


    def index(self):
        """Per name, the files that set it in each way; per file, the classes it defines members of
        and the headers it includes."""
        self.member_set = collections.defaultdict(list)   # x.name = / x->name = / {.name = }: (file, x)
        self.plain_set = collections.defaultdict(set)     # name = (the class's own code)
        self.listed = collections.defaultdict(set)        # : name(...) / , name{...}
        self.accessor_set = collections.defaultdict(set)  # NameHook() =
        self.defines = collections.defaultdict(set)       # Class:: -> files
        self.includes = {}
        for path, text in self.files.items():
            # Each setting counts only when it gives a function: `= nullptr`, `= {}` or a lambda
            # doing nothing leaves the hook as unset as before.
            for m in re.finditer(r"(?:\.|->)\s*(\w+)\s*=(?!=)", text):
                if empty_value(assigned_value(text, m.end())):
                    continue
                # The receiver: `a.b()->c[i]` before the member, its names in order.
                before = text[max(0, m.start() - 200):m.start()]
                r = RECEIVER.search(before)
                chain = re.findall(r"\w+", re.sub(r"\([^()]*\)|\[[^\[\]]*\]", "", r.group(0))) if r else []
                member = bool(r) and before[:r.start()].rstrip().endswith((".", "->"))
                self.member_set[m.group(1)].append((path, chain, member))
            for m in re.finditer(r"(?:^|[^\w.>])(\w+)\s*=(?!=)", text, re.M):
                if not empty_value(assigned_value(text, m.end())):
                    self.plain_set[m.group(1)].add(path)
            for m in re.finditer(r"[:,]\s*(\w+)\s*[({]", text):
                if not empty_value(balanced_body(text, m.end() - 1, text[m.end() - 1])):
                    self.listed[m.group(1)].add(path)
            for m in re.finditer(r"(\w+)\s*\(\s*\)\s*=(?!=)", text):
                if not empty_value(assigned_value(text, m.end())):
                    self.accessor_set[m.group(1)].add(path)
            if path.endswith(".cpp"):
                for name in set(re.findall(r"\b(\w+)::", text)):
                    self.defines[name].add(path)
        for path in self.files:
            with open(os.path.join(self.root, path), encoding="latin-1") as f:
                raw = f.read()
            found = set()
            for inc in re.findall(r'^\s*#\s*include\s*"([^"]+)"', raw, re.M):
                for cand in (inc, os.path.normpath(os.path.join(os.path.dirname(path), inc))):
                    if cand in self.files:
                        found.add(cand)
                        break
            self.includes[path] = found

    def distance(self, path, header, depth=3):
        """How many include steps lead from the file to the header (0 itself); None beyond
        `depth`: far enough for a window's hooks reached through its owner's header, near enough
        that a member of another struct with the same name does not count."""
        frontier, seen = {path}, {path}
        for steps in range(depth + 1):
            if header in frontier:
                return steps
            frontier = set().union(*(self.includes.get(f, set()) for f in frontier)) - seen
            seen |= frontier
        return None

    def sees(self, path, header):
        return self.distance(path, header) is not None

    def word_files(self):
        """Per word of the code, the files that hold it."""
        if not hasattr(self, "_words"):
            self._words = collections.defaultdict(set)
            for path, text in self.files.items():
                for word in set(re.findall(r"\w+", text)):
                    self._words[word].add(path)
        return self._words

    def typed_tags(self):
        if not hasattr(self, "_typed"):
            self._typed = collections.defaultdict(list)
            self._bases = collections.defaultdict(set)
            for tag in self.tags:
                if tag.get("kind") in ("local", "parameter", "member", "variable", "function", "prototype"):
                    self._typed[tag["name"]].append(tag)
                if tag.get("kind") in ("class", "struct"):
                    self._bases[tag["name"]] |= {b.split("<", 1)[0].strip().rsplit("::", 1)[-1]
                                                 for b in tag.get("inherits", "").split(",") if b.strip()}
        return self._typed

    def words_of(self, tags):
        words = set()
        for tag in tags:
            typeref = tag.get("typeref", "").split(":", 1)[-1]
            if not typeref or re.search(r"\bauto\b|\bdecltype\b", typeref):
                return None
            words |= set(re.findall(r"\w+", typeref))
        return words or None

    def with_bases(self, words):
        out, todo = set(), list(words)
        while todo:
            w = todo.pop()
            if w not in out:
                out.add(w)
                todo += self._bases.get(w, ())
        return out

    def type_words(self, chain, member, path):
        """The class names the type of `a.b.c` may be, following the declarations: the first name
        a local or parameter of the file (unless it is itself a member), else a member, variable
        or function of that name; each next one a member of the types so far. None: unknown."""
        typed = self.typed_tags()
        words = None
        for i, name in enumerate(chain):
            tags = typed.get(name, [])
            if name == "this":
                return None
            if i == 0:
                local = [] if member else [t for t in tags if t["path"] == path and t.get("kind") in ("local", "parameter")]
                others = [t for t in tags if t.get("kind") not in ("local", "parameter")]
                # A member of the file's own class: declared in the file or the headers it includes.
                near = [t for t in others if t["path"] == path or t["path"] in self.includes.get(path, ())]
                found = local or near or others
            else:
                scopes = self.with_bases(words)
                found = [t for t in tags if t.get("kind") not in ("local", "parameter")
                         and t.get("scope", "").rsplit("::", 1)[-1] in scopes]
            words = self.words_of(found) if found else None
            if words is None:
                return None
        return words

    def sets_member(self, name, header, owners):
        """Whether some file sets the member `name` of the struct: `x.name =` where x's declared
        type names the struct or a class derived from it (`owners`), or, where x's type is not
        written (auto, a designated initialiser), in a file that includes the struct's header."""
        for path, chain, member in self.member_set.get(name, ()):
            words = self.type_words(chain, member, path) if chain else None
            if words is None:
                if self.sees(path, header):
                    return True
            elif words & owners:
                return True
        return False


def short(scope):
    """The class's name as the code writes it: without the project's namespaces."""
    parts = [p for p in scope.split("::") if not p.startswith("__anon")]
    if len(parts) > 1 and parts[0] in ("qx", "platform", "qsb", "qdr"):
        parts = parts[1:]
    return "::".join(parts)


def own_code(project, scope, header):
    """The files that hold the class's own code: its header and the sources defining members of
    it or of the classes it is nested in."""
    if not hasattr(project, "_namespaces"):
        project._namespaces = {t["name"] for t in project.tags if t.get("kind") == "namespace"}
    files = {header}
    for part in scope.split("::"):
        if part not in project._namespaces and not part.startswith("__anon"):
            files |= project.defines.get(part, set())
    return files


def unset_hooks(project):
    aliases = set()
    for path in project.headers:
        aliases.update(re.findall(r"using\s+(\w+)\s*=\s*std::function\s*<", project.files[path]))
    derived = collections.defaultdict(set)  # class name -> the names of classes deriving from it
    for tag in project.tags:
        if tag.get("kind") in ("class", "struct"):
            for base in tag.get("inherits", "").split(","):
                if base.strip():
                    derived[base.split("<", 1)[0].strip().rsplit("::", 1)[-1]].add(tag["name"])

    def owners_of(scope):
        names, todo = set(), [scope.rsplit("::", 1)[-1]]
        while todo:
            name = todo.pop()
            if name not in names:
                names.add(name)
                todo += derived.get(name, ())
        return names

    found = []
    for tag in project.tags:
        if tag["path"] not in project.headers:
            continue
        typeref = tag.get("typeref", "")
        kind = tag.get("kind")
        name = tag["name"]
        header = tag["path"]
        if kind == "member":
            kind_of = typeref.split(":", 1)[-1].strip()
            is_function = kind_of.startswith("std::function<") or kind_of in aliases
            if not is_function or "static" in tag.get("properties", ""):
                continue
            scope = tag.get("scope", "")
            if project.sets_member(name, header, owners_of(scope)):
                continue
            if declared_with_value(project.files[header], name, tag.get("line", 0)):
                continue
            own = own_code(project, scope, header)
            inside = (project.plain_set.get(name, set()) | project.listed.get(name, set())) & own
            if inside - {header} or initialised_in_header(project.files[header], name, tag.get("line", 0)):
                continue
            if set_in_braces(project, scope, name, header):
                continue
            found.append((f"{short(scope)}::{name}", header, tag.get("line", 0)))
        elif kind in ("prototype", "function") and re.search(r"std::function\s*<.*>\s*&", tag.get("pattern", "")) \
                and tag.get("signature", "").replace(" ", "") == "()":
            if any(project.sees(p, header) for p in project.accessor_set.get(name, ())):
                continue
            if accessor_with_value(project, name):
                continue
            scope = tag.get("scope", "")
            found.append((f"{short(scope)}::{name}" if scope else name, header, tag.get("line", 0)))
    return found


def set_in_braces(project, scope, name, header):
    """Whether the program makes the struct in order by its name, `Struct{a, b, c}`, giving the
    member (one of the first values)."""
    if not hasattr(project, "_fields"):
        project._fields = collections.defaultdict(list)
        for tag in project.tags:
            if tag.get("kind") == "member" and tag["path"].endswith(".h"):
                project._fields[tag["scope"]].append((tag.get("line", 0), tag["name"]))
    fields = [n for _, n in sorted(project._fields[scope])]
    if name not in fields:
        return False
    position = fields.index(name)
    rx = re.compile(r"(\w*)\s*\b" + re.escape(scope.rsplit("::", 1)[-1]) + r"\s*\{")
    declaring = {"struct", "class", "union", "namespace", "enum", "public", "protected", "private", "virtual"}
    struct = scope.rsplit("::", 1)[-1]
    for path, text in project.files.items():
        if struct not in text or not project.sees(path, header):
            continue
        for m in rx.finditer(text):
            if m.group(1) in declaring:
                continue  # the struct's own definition, or a class deriving from it
            values = balanced_body(text, m.end() - 1)
            if values is not None and values.strip():
                given = top_level_values(values)
                if len(given) > position and not empty_value(given[position]):
                    return True
    return False


def top_level_values(values):
    """The comma-separated values at the top level of a braced list."""
    depth, out, start = 0, [], 0
    for i, c in enumerate(values):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            out.append(values[start:i])
            start = i + 1
    return out + [values[start:]]


EMPTY_FUNCTION = re.compile(r"^(nullptr|NULL|\{\s*(nullptr)?\s*\}|(std::)?function\s*<.*>\s*(\(\s*(nullptr)?\s*\)|\{\s*(nullptr)?\s*\})|"
                            r"\w+Hook\s*(\(\s*\)|\{\s*\})|decltype\s*\(.*\)\s*(\(\s*\)|\{\s*\}))$", re.S)
# What a lambda may return and still do nothing: a constant, not a value it works out (`T()` may
# be a call, so only the standard library's own types count as made empty).
CONSTANT_RETURN = re.compile(
    r"^\s*(return\s*(\{\s*\}|-?\d[\w.]*|false|true|nullptr|\"[^\"]*\"|'[^']*'|std::[\w:]+(<[\w:, ]*>)?\(\s*\)|"
    r"[\w:]+(<[\w:, ]*>)?\{\s*\}|[\w:]+::k?[A-Z]\w*|std::nullopt)?\s*;)?\s*$")


def empty_value(value):
    """Whether a value given to a hook sets nothing: none, nullptr, an empty function object, a
    lambda whose body does nothing or only returns a constant."""
    if value is None:
        return True
    value = " ".join(value.split())
    if value == "" or EMPTY_FUNCTION.match(value):
        return True
    lam = re.match(r"\[[^\]]*\]\s*(\([^)]*\))?[^{;]*\{", value)
    if not lam:
        return False
    body = balanced_body(value, lam.end() - 1)
    if body is None or value[lam.end() - 1:].rstrip() != "{" + body + "}":
        return False  # a lambda called at once, or one among other terms
    body = re.sub(r"^\s*(\(\s*void\s*\)\s*\w+\s*;\s*)+", "", body)  # (void)unused;
    return CONSTANT_RETURN.match(" ".join(body.split())) is not None


def declared_with_value(text, name, line):
    """Whether the member's declaration gives it a function (`name = f;`, `name{f}`)."""
    start = line_offset(text, line)
    m = re.compile(r"\b" + re.escape(name) + r"\b").search(text, start)
    if not m:
        return False
    rest = text[m.end():]
    init = re.match(r"\s*(=|\{)", rest)
    if not init:
        return False
    value = rest[init.end() - (1 if init.group(1) == "{" else 0):]
    depth, end = 0, 0
    for end, c in enumerate(value):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        if depth < 0 or (depth == 0 and c in ";,"):
            break
    return not empty_value(value[:end + (1 if value[:1] == "{" and depth == 0 and value[end] == "}" else 0)])


def accessor_with_value(project, name):
    """Whether the accessor's own function object starts as a function (`static ... x = f;`)."""
    for tag in project.tags:
        if tag["name"] == name and tag.get("kind") == "function" and tag["path"].endswith(".cpp"):
            text = project.files[tag["path"]]
            body = balanced_body(text, line_offset(text, tag.get("line", 1))) or ""
            m = re.search(r"static\s+std::function\s*<.*?>\s+(\w+)\s*(=|\{)", body, re.S)
            if m:
                value = body[m.end() - (1 if m.group(2) == "{" else 0):]
                value = value[:value.find(";")] if ";" in value else value
                if not empty_value(value):
                    return True
    return False


def own_setting(name):
    """An assignment in the class's own code, or the member's entry in a constructor's list."""
    n = re.escape(name)
    return r"(^|[^\w.>])" + n + r"\s*=(?!=)|[:,]\s*" + n + r"\s*[({]"


def initialised_in_header(text, name, line):
    """Whether the header's own inline code (not the member's declaration) sets the member."""
    rx = re.compile(own_setting(name), re.M)
    for m in rx.finditer(text):
        if text.count("\n", 0, m.start()) + 1 == line:
            continue
        if m.group(0).endswith("=") and empty_value(assigned_value(text, m.end())):
            continue
        if m.group(0)[-1] in "({" and empty_value(balanced_body(text, m.end() - 1, m.group(0)[-1])):
            continue
        return True
    return False


def does_nothing(body):
    """Whether a function body is empty or only returns a default value."""
    return body is not None and DEFAULT_RETURN.match(default_of(body)) is not None


def default_of(body):
    """A do-nothing body as one line, without the note that the default was reached: an override
    giving the base's own default (or nothing) changes nothing."""
    body = re.sub(r"^\s*(platform::)?NoteReachedDefault\([^;]*\);", "", body)
    return " ".join(body.split())


def unoverridden_virtuals(project):
    classes = collections.defaultdict(set)  # class (scope::name) -> its bases as written
    members = collections.defaultdict(set)  # class -> its member function names
    bodies = collections.defaultdict(list)  # (class, function) -> the bodies written
    for tag in project.tags:
        kind = tag.get("kind")
        if kind in ("class", "struct"):
            key = f"{tag['scope']}::{tag['name']}" if tag.get("scope") else tag["name"]
            classes[key] |= {b.strip() for b in tag.get("inherits", "").split(",") if b.strip()}
        elif kind in ("prototype", "function") and tag.get("scopeKind") in ("class", "struct"):
            members[tag["scope"]].add(tag["name"])
            if kind == "function":
                text = project.files[tag["path"]]
                bodies[(tag["scope"], tag["name"])].append(
                    (tag["path"], tag.get("line", 0), balanced_body(text, line_offset(text, tag.get("line", 1)))))
    by_last = collections.defaultdict(set)
    for key in classes:
        by_last[key.rsplit("::", 1)[-1]].add(key)

    def resolve(base):
        """The classes a base as written names: by its qualified tail, else by its last name."""
        tail = base.split("<", 1)[0].strip()
        exact = {k for k in by_last[tail.rsplit("::", 1)[-1]] if k == tail or k.endswith("::" + tail)}
        return exact or by_last[tail.rsplit("::", 1)[-1]]

    bases = {key: set().union(*(resolve(b) for b in written)) if written else set() for key, written in classes.items()}
    derived = collections.defaultdict(set)
    for key, above in bases.items():
        for base in above:
            derived[base].add(key)
    found = []
    for tag in project.tags:
        if tag["path"] not in project.headers or tag.get("kind") not in ("prototype", "function"):
            continue
        props = tag.get("properties", "").split(",")
        if "virtual" not in props or "pure" in props or "override" in props or "final" in props:
            continue
        if tag.get("scopeKind") not in ("class", "struct") or tag["name"].startswith("~"):
            continue
        owner, name = tag["scope"], tag["name"]
        if not INTERFACE.search(owner.rsplit("::", 1)[-1]):
            continue
        written = bodies.get((owner, name), [])
        if tag.get("kind") == "function":
            body = next((b for p, l, b in written if p == tag["path"] and l == tag.get("line")), None)
        else:
            body = next((b for p, l, b in written if p.endswith(".cpp")), None)
        if not does_nothing(body):
            continue
        label = f"{short(owner)}::{name}"
        for below in sorted(descendants(owner, derived)):
            for path, line, override in bodies.get((below, name), []):
                if does_nothing(override) and default_of(override) in ("", default_of(body)):
                    found.append((f"{short(below)}::{name}", path, line, "overrides " + label + " with nothing"))
        leaves = leaf_classes(owner, derived)
        if not leaves:
            found.append((label, tag["path"], tag.get("line", 0), "no class of the program derives from " + short(owner)))
        elif not any(name in members[c] for leaf in leaves for c in path_up(leaf, owner, bases)):
            found.append((label, tag["path"], tag.get("line", 0),
                          "not overridden by " + ", ".join(sorted(short(l) for l in leaves))))
    return found


def descendants(base, derived):
    out, todo = set(), [base]
    while todo:
        below = derived.get(todo.pop(), set()) - out
        out |= below
        todo += below
    return out


def leaf_classes(base, derived):
    leaves, todo, seen = set(), [base], {base}
    while todo:
        cls = todo.pop()
        below = derived.get(cls, set()) - seen
        if not below and cls != base:
            leaves.add(cls)
        seen |= below
        todo += below
    return leaves


def path_up(leaf, base, classes):
    """The classes from the leaf up to (not including) the base."""
    out, todo, seen = [], [leaf], set()
    while todo:
        cls = todo.pop()
        if cls == base or cls in seen or cls not in classes:
            continue
        seen.add(cls)
        out.append(cls)
        todo += classes[cls]
    return out


def line_offset(text, line):
    offset = 0
    for _ in range(line - 1):
        offset = text.find("\n", offset) + 1
    return offset

# How a use of a member changes it rather than reads it: an assignment (compound ones too), an
# increment, a container's filling or emptying.
WRITE_AFTER = re.compile(r"\s*(\[[^\]\n]*\]\s*)?(([-+*/%|&^]|<<|>>)?=(?!=)|\+\+|--|\.\s*(push_back|emplace_back|"
                         r"clear|insert|erase|assign|resize|reset|emplace|pop_back|swap|fill)\s*\()")

def only_changes(text, m):
    """Whether the use of a member at `m` changes it and nothing reads the result: an assignment,
    an increment or a container's filling standing as a statement of its own (`s.n = 1;`,
    `if (x) ++n;`, `a = s.n = 0;`), not a value used further (`if (++n == k)`, `i = n++`,
    `return !set.insert(x).second`)."""
    start = m.start()
    if text[m.start()] in ".-":
        r = RECEIVER.search(text[max(0, start - 200):start])
        start -= len(r.group(0)) if r else 0
    prefix = text[max(0, start - 300):start]
    cut = max(prefix.rfind(c) for c in ";{}")
    prefix = re.sub(r"^(case\b[^;]*?[^:]|default\s*):(?!:)", "", prefix[cut + 1:].strip()).strip()
    increment = prefix.endswith(("++", "--"))
    if increment:
        prefix = prefix[:-2].rstrip()
    after = text[m.end():m.end() + 200]
    if re.match(r"\s*(\+\+|--)", after):
        increment = True
        after = after.lstrip()[2:]
    changes = increment or WRITE_AFTER.match(text, m.end())
    if not changes:
        return False
    if increment and not re.match(r"\s*[;),]", after):
        return False  # the count is compared or used
    chained = prefix.endswith("=") and not prefix.endswith(("==", "!=", "<=", ">=")) and not increment
    statement = prefix == "" or prefix.endswith(")") or re.search(r"\b(else|do)$", prefix)
    if increment and (prefix == "" or prefix.endswith(")")) or statement or chained:
        if WRITE_AFTER.match(text, m.end()) and re.match(r"\s*(\[[^\]\n]*\]\s*)?\.", text[m.end():]):
            # A container's filling: its result read (`if (!set.insert(x).second)`) only past a call.
            call = balanced_body(text, text.find("(", m.end()), "(")
            close = text.find("(", m.end()) + len(call or "") + 2
            return not re.match(r"\s*\.", text[close:close + 20])
        return True
    return False


def in_program_top(path):
    """Whether the file is the program's own (app/, the Qt surfaces), not a library's default."""
    return path.startswith("app" + os.sep) or path.startswith(os.path.join("platform", "qt") + os.sep)


def installer_used(project, name):
    """Whether the program's own code calls (or hands on) the function with something to install:
    a use of its name that is not its declaration, its definition or a call with nullptr."""
    rx = re.compile(r"\b" + re.escape(name) + r"\b(?!\s*\(\s*(nullptr|\{\s*\})\s*\))")
    decl = re.compile(r"^\s*(?:[\w:<>,*&]+\s+)+(?:\w+::)*" + re.escape(name) + r"\s*\(")
    for path, text in project.files.items():
        if name not in text or not in_program_top(path):
            continue
        for line in text.split("\n"):
            if rx.search(line) and not decl.match(line):
                return True
    return False


def uninstalled_services(project):
    """The installers of services and calls (`SetX(std::shared_ptr<X>)`, `InstallX()`) that the
    program never calls, and the members of the platform's services it never sets (itself, or
    through an installer it calls)."""
    found = []
    for tag in project.tags:
        if tag["path"] not in project.headers or tag.get("kind") != "prototype" or \
                tag.get("scopeKind") in ("class", "struct"):
            continue
        name, signature = tag["name"], tag.get("signature", "")
        if re.match(r"(Set|Use)[A-Z]", name) and "std::shared_ptr" in signature or re.match(r"Install[A-Z]", name):
            if not installer_used(project, name):
                found.append((name, tag["path"], tag.get("line", 0), "never called"))
    functions = [t for t in project.tags if t.get("kind") == "function" and t.get("end")]
    for header, struct in SERVICE_STRUCTS.items():
        if header not in project.files:
            continue
        for tag in project.tags:
            if tag["path"] != header or tag.get("kind") != "member" or not tag.get("scope", "").endswith(struct):
                continue
            name = tag["name"]
            rx = re.compile(r"(?:\.|->)\s*" + re.escape(name) + r"\s*=(?!=)")
            installed = False
            for path, text in project.files.items():
                for m in rx.finditer(text):
                    if not project.sees(path, header):
                        continue
                    if in_program_top(path):
                        installed = True
                    else:
                        line = text.count("\n", 0, m.start()) + 1
                        inside = [f for f in functions if f["path"] == path and f["line"] <= line <= f["end"]]
                        installed = any(f.get("scopeKind") in (None, "namespace") and re.match(r"(Set|Use|Install)[A-Z]", f["name"])
                                        and installer_used(project, f["name"]) for f in inside)
                    if installed:
                        break
                if installed:
                    break
            if not installed:
                found.append((f"{short(tag['scope'])}::{name}", header, tag.get("line", 0),
                              "the program never installs it"))
    return found


def unread_state(project):
    """The members of the program's classes and structs (every header of app/ and platform/) that
    the program writes (or not) but never reads: a use as `x.name` or `x->name` in a file that
    sees the header, or by its bare name in the class's own code, is a read unless it changes the
    member."""
    found = []
    headers = {h for h in project.files if h.endswith(".h") and h.split(os.sep, 1)[0] in STATE_TOPS}
    words = project.word_files()
    for tag in project.tags:
        if tag["path"] not in headers or tag.get("kind") != "member" or "static" in tag.get("properties", ""):
            continue
        if tag.get("scopeKind") not in ("class", "struct") or HELD.search(tag.get("typeref", "")):
            continue
        name, header, scope = tag["name"], tag["path"], tag["scope"]
        if name.startswith("__anon") or not any(project.sees(path, header) for path in words.get(name, ())):
            continue
        dotted = re.compile(r"(?:\.|->)\s*" + re.escape(name) + r"\b")
        bare = re.compile(r"(?<![\w.>:~])" + re.escape(name) + r"\b(?!\s*::)")
        own = own_code(project, scope, header)
        reads = writes = 0
        for path in words.get(name, ()):
            if not project.sees(path, header):
                continue
            text = project.files[path]
            uses = list(dotted.finditer(text))
            if path in own:
                uses += [m for m in bare.finditer(text)
                         if not (path == header and text.count("\n", 0, m.start()) + 1 == tag.get("line"))]
            for m in uses:
                listed = path in own and re.search(r"[:,]\s*$", text[max(0, m.start() - 40):m.start()]) \
                    and re.match(r"\s*[({]", text[m.end():])
                if listed or only_changes(text, m):
                    writes += 1
                else:
                    reads += 1
                    break
            if reads:
                break
        if not reads:
            why = "written, never read" if writes else "neither written nor read"
            found.append((f"{short(scope)}::{name}", header, tag.get("line", 0), why))
    return found


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.dirname(here)
    project = Project(root)
    hits = [("hook", *h, "") for h in unset_hooks(project)]
    hits += [("virtual", *h) for h in unoverridden_virtuals(project)]
    hits += [("service", *h) for h in uninstalled_services(project)]
    unset = {h[1] for h in hits}
    hits += [("state", *h) for h in unread_state(project) if h[0] not in unset]  # a hook once
    shown, excused, waiting = 0, set(), set()
    for rule, name, path, line, why in sorted(hits, key=lambda h: (h[0], h[2], h[3])):
        wildcard = name.rsplit("::", 1)[0] + "::*"
        if name in EXCEPTIONS or wildcard in EXCEPTIONS:
            excused.add(name if name in EXCEPTIONS else wildcard)
            continue
        if rule == "state" and (name in PENDING or wildcard in PENDING):
            waiting.add(name if name in PENDING else wildcard)
            continue
        shown += 1
        print(f"{rule}: {name} ({path}:{line})" + (f": {why}" if why else ""))
    if shown:
        print(f"{shown} hooks, calls or values the program never installs or reads")
    if waiting:
        print(f"{len(waiting)} entries of PENDING still wait for their reader or their removal")
    # On the project itself, an exception or pending entry the code no longer needs leaves its table.
    stale = sorted((set(EXCEPTIONS) - excused) | (set(PENDING) - waiting)) if len(argv) == 1 else []
    for name in stale:
        print(f"exception: {name} is installed or read now: take it off its table")
    return 1 if shown or stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
