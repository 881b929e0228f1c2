// The workbench's parts, in this order: dispatch and the history of steps;
// stages 1 and 2, one function per event; the recovery copy's events; stage
// 3; stage 4; the status after the stages; the hierarchy connectors.
#include "page/workbench.hpp"

#include <cmath>
#include <utility>

#include "engine/number_text.hpp"
#include "files/load.hpp"
#include "files/results_csv.hpp"
#include "files/sample.hpp"
#include "files/write.hpp"
#include "page/compare.hpp"
#include "page/contribution.hpp"
#include "page/frame.hpp"
#include "page/group.hpp"
#include "page/report.hpp"
#include "page/results.hpp"
#include "page/sensitivity.hpp"
#include "page/setup.hpp"

namespace {

// An index from the page, checked against the size of what it indexes.
std::optional<std::size_t> checked(int i, std::size_t size) {
  if (i < 0 || static_cast<std::size_t>(i) >= size) return std::nullopt;
  return static_cast<std::size_t>(i);
}

}  // namespace

Patches Workbench::dispatch(const Event& e) {
  Patches out;
  // The host saves before it closes the window, where a rename typed in a
  // field was not committed by leaving the field: commit it first.
  if (std::holds_alternative<ev::Save>(e) && draftPending())
    run(ev::CommitRename{v_.draft->crit, static_cast<int>(v_.draft->i), v_.draft->text}, out);
  run(e, out);
  status(out);
  return out;
}

void Workbench::run(const Event& e, Patches& out) {
  const std::optional<Renders> r = std::visit([&](const auto& x) { return change(x, out); }, e);
  if (!r) return;
  const Prepared p = prepare(*r);
  render(p, out);
  noteMarks(p);
}

// The marks the rows of each comparison step show, as render left them: a
// slider event sends only the rows whose marks changed. Rows rendered without
// a guide show none, and their next marks all go.
void Workbench::noteMarks(const Prepared& p) {
  const Renders& r = p.now;
  if (r.critCmp || r.go == 1 || (r.readout && r.readout->crit && p.critGuide))
    shownMarks_[0] = p.critGuide ? p.critGuide->marks : std::vector<std::uint32_t>{};
  if (r.altCmp || r.go == 2 || (r.readout && !r.readout->crit && p.altGuide))
    shownMarks_[1] = p.altGuide ? p.altGuide->marks : std::vector<std::uint32_t>{};
}

// After a structural change: the lists, both selects and every step.
Workbench::Renders Workbench::refresh() {
  Renders r;
  r.lists = r.critSel = r.sensSel = true;
  r.critCmp = r.altCmp = r.results = r.sens = r.contrib = r.group = true;
  return r;
}

Workbench::Renders Workbench::refreshOn(int section) {
  Renders r = refresh();
  if (section != v_.step) {
    v_.step = section;
    r.go = section;
  }
  return r;
}

// ---- History -------------------------------------------------------------------

void Workbench::remember(std::optional<Group> group) {
  if (group && group == open_) return;
  closeGroup();
  history_.record(m_, v_.step);
  open_ = std::move(group);
}

// A drag that came back to its start, or a goal typed back to what it was,
// leaves no step.
void Workbench::closeGroup() {
  if (open_) history_.dropIfUnchanged(m_);
  open_.reset();
}

bool Workbench::draftPending() const {
  if (!v_.draft) return false;
  const std::vector<std::string>& list = v_.draft->crit ? m_.crits : m_.alts;
  return v_.draft->i < list.size() && v_.draft->text != list[v_.draft->i] &&
         nameProblem(list, v_.draft->text, v_.draft->crit, v_.draft->i).empty();
}

bool Workbench::unsaved() const { return draftPending() || !same(baseline_, m_); }

// ---- Stages 1 and 2: check, then change ------------------------------------

std::optional<Workbench::Renders> Workbench::change(const ev::Start& e, Patches& out) {
  m_ = M{};
  v_ = View{};
  history_.clear();
  open_.reset();
  lastSave_.reset();
  rebase_ = true;
  rec_ = Recovery{};
  rec_.id = pageId(e.now, e.nonce);
  shownUndoRedo_ = shownUnsaved_ = -1;
  html(out, "nav", navMarkup());
  Renders r = refresh();
  r.recover = lookForCopy(e.stored, e.now, true, out);
  return r;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Go& e, Patches&) {
  if (!checked(e.step, STEPS.size())) return std::nullopt;
  v_.step = e.step;
  Renders r;
  r.go = e.step;
  return r;
}

// Typing the goal re-renders nothing; the next render of the diagram and the
// next save see it. One edit of the field is one step.
std::optional<Workbench::Renders> Workbench::change(const ev::Goal& e, Patches&) {
  if (e.text == m_.goal) return std::nullopt;
  remember(Group{true, {}});
  m_.goal = e.text;
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::GoalDone&, Patches&) {
  closeGroup();
  return std::nullopt;
}

// Typing clears a refusal shown at the field.
std::optional<Workbench::Renders> Workbench::change(const ev::NewName& e, Patches& out) {
  (e.crit ? v_.newCrit : v_.newAlt) = e.text;
  out.push_back({Patch::Kind::Flag, e.crit ? "newCrit" : "newAlt", "", -1});
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Enter& e, Patches& out) {
  if (e.id == "newCrit") return change(ev::Add{true}, out);
  if (e.id == "newAlt") return change(ev::Add{false}, out);
  return std::nullopt;
}

// Blanks only are refused silently and stay in the field; a name already in
// the list is refused with a message at the field, which keeps its text.
std::optional<Workbench::Renders> Workbench::change(const ev::Add& e, Patches& out) {
  std::string& field = e.crit ? v_.newCrit : v_.newAlt;
  const std::string name = trimName(field);
  if (name.empty()) return std::nullopt;
  const std::string problem = nameProblem(e.crit ? m_.crits : m_.alts, name, e.crit, std::nullopt);
  if (!problem.empty()) {
    out.push_back({Patch::Kind::Flag, e.crit ? "newCrit" : "newAlt", problem, -1});
    return std::nullopt;
  }
  remember();
  if (e.crit)
    addCrit(m_, name);
  else
    addAlt(m_, name);
  field.clear();
  out.push_back({Patch::Kind::Value, e.crit ? "newCrit" : "newAlt", "", 0});
  return refresh();
}

// While the user types, the model keeps the name and nothing is re-rendered,
// so the field keeps its focus and caret; a name that could not be committed
// is flagged at once.
std::optional<Workbench::Renders> Workbench::change(const ev::Rename& e, Patches& out) {
  const std::vector<std::string>& list = e.crit ? m_.crits : m_.alts;
  const auto i = checked(e.i, list.size());
  if (!i || v_.step != 0) return std::nullopt;  // the lists' rows are bound while shown
  v_.draft = Draft{e.crit, *i, e.text};
  const std::string problem = e.text == list[*i] ? "" : nameProblem(list, e.text, e.crit, *i);
  out.push_back({Patch::Kind::Flag, e.crit ? "critList" : "altList", problem, static_cast<int>(*i)});
  return std::nullopt;
}

// The committed name takes over the judgements of the name the field had when
// the edit began, which the model still holds. A name that cannot stand is not
// committed: the refresh puts the last good name back into the field.
std::optional<Workbench::Renders> Workbench::change(const ev::CommitRename& e, Patches&) {
  std::vector<std::string>& list = e.crit ? m_.crits : m_.alts;
  const auto i = checked(e.i, list.size());
  if (!i) return std::nullopt;
  v_.draft.reset();
  if (e.text == list[*i]) return std::nullopt;
  if (!nameProblem(list, e.text, e.crit, *i).empty()) return refresh();
  remember();
  const std::string from = list[*i];
  if (e.crit) {
    renameCrit(m_, *i, e.text);
    carryCritJudgements(m_, from, e.text);
  } else {
    renameAlt(m_, *i, e.text);
    carryAltJudgements(m_, from, e.text);
  }
  return refresh();
}

std::optional<Workbench::Renders> Workbench::change(const ev::Remove& e, Patches&) {
  const auto i = checked(e.i, (e.crit ? m_.crits : m_.alts).size());
  if (!i || v_.step != 0) return std::nullopt;
  remember();
  if (e.crit)
    delCrit(m_, *i);
  else
    delAlt(m_, *i);
  return refresh();
}

// setCmp: store half, the row's readout, the step's table, then the analyses.
// The rows stay in place so a drag is not disturbed.
std::optional<Workbench::Renders> Workbench::change(const ev::Slider& e, Patches&) {
  // A step's rows are bound while it is shown; a hidden step's may be stale.
  const std::vector<Row>& rows = e.crit ? v_.critRows : v_.altRows;
  const auto i = checked(e.row, rows.size());
  if (!i || v_.step != (e.crit ? 1 : 2)) return std::nullopt;
  const Row& row = rows[*i];
  remember(Group{false, row});  // one drag, one step
  setJudgement(m_, row.target, row.a, row.b, e.value);
  Renders r;
  r.readout = Renders::Readout{e.crit, *i, e.value, false};
  (row.target.kind == Target::Kind::Criteria ? r.critRes : r.altRes) = true;
  r.results = r.sens = r.contrib = true;
  return r;
}

std::optional<Workbench::Renders> Workbench::change(const ev::SliderDone&, Patches&) {
  closeGroup();
  return std::nullopt;
}

// A suggestion applies as a slider move would, and the row's slider, which
// did not move itself, is set to the position too. It is a step of its own.
std::optional<Workbench::Renders> Workbench::change(const ev::Apply& e, Patches& out) {
  closeGroup();
  std::optional<Renders> r = change(ev::Slider{e.crit, e.row, e.value}, out);
  closeGroup();
  if (r) r->readout->thumb = true;
  return r;
}

// The results step's warning names a criterion: its alternatives step, that
// criterion chosen.
std::optional<Workbench::Renders> Workbench::change(const ev::ShowCrit& e, Patches&) {
  const auto i = checked(e.i, m_.crits.size());
  if (!i || v_.step != 3) return std::nullopt;  // the warning's links are on the results step
  v_.critSel = m_.crits[*i];
  v_.critSelKept = true;  // the select shows it
  v_.critSelStale = true;
  v_.step = 2;
  Renders r;
  r.go = 2;
  return r;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Select& e, Patches&) {
  const std::vector<std::string>& options = e.sens ? v_.sensSelOptions : v_.critSelOptions;
  const auto i = checked(e.index, options.size());
  if (!i || v_.step != (e.sens ? 4 : 2)) return std::nullopt;
  Renders r;
  if (e.sens) {
    v_.sensSel = options[*i];
    r.sens = true;
  } else {
    v_.critSel = options[*i];
    r.altCmp = true;
  }
  return r;
}

std::optional<Workbench::Renders> Workbench::change(const ev::ContribView& e, Patches& out) {
  v_.contribView = e.view;
  out.push_back({Patch::Kind::ContribView, "", e.view, 0});
  Renders r;
  r.contrib = true;
  return r;
}

// The save counts once the download is handed out; a host that could not
// write it takes it back (DownloadFailed).
std::optional<Workbench::Renders> Workbench::change(const ev::Save&, Patches& out) {
  const std::string name = suggestedFileName(m_.goal);
  out.push_back({Patch::Kind::Download, name, writeModel(m_), 0});
  lastSave_ = Saved{name, std::move(baseline_)};
  baseline_ = history_.take(m_);
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Open&, Patches& out) {
  out.push_back({Patch::Kind::PickFile, "loadFile", "", 0});
  return std::nullopt;
}

// Loading over unsaved work asks nothing: undo brings the work back.
std::optional<Workbench::Renders> Workbench::change(const ev::Demo&, Patches&) {
  remember();
  m_ = sampleModel();
  lastSave_.reset();
  rebase_ = true;
  v_.step = 3;
  Renders r = refresh();
  r.go = 3;
  return r;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Print&, Patches& out) {
  out.push_back({Patch::Kind::Print, "", "", 0});
  return std::nullopt;
}

// All or nothing: a file that cannot be used leaves the model as it was.
// The size comes before the bytes: a file beyond the limit is refused
// without reading it, and a large one shows that the page is working.
std::optional<Workbench::Renders> Workbench::change(const ev::Chosen& e, Patches& out) {
  if (!(e.size >= 0 && e.size <= static_cast<double>(kMaxFileBytes))) {
    out.push_back({Patch::Kind::Alert, "", kLoadMessage, 0});
    return std::nullopt;
  }
  const bool large = e.size > kBusyFileBytes;
  if (large) out.push_back({Patch::Kind::Busy, "", "Učitavam model…", 0});
  out.push_back({Patch::Kind::ReadFile, "", "", large ? 1 : 0});
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Load& e, Patches& out) {
  out.push_back({Patch::Kind::Busy, "", "", 0});
  Result<M> loaded = loadModel(e.bytes);
  if (!loaded.isOk()) {
    out.push_back({Patch::Kind::Alert, "", kLoadMessage, 0});
    return std::nullopt;
  }
  remember();
  m_ = std::move(*loaded.value);
  lastSave_.reset();
  rebase_ = true;
  v_.step = 0;
  Renders r = refresh();
  r.go = 0;
  return r;
}

// The module stopped in the middle of an event (memory ran out, or its
// answer was too large for the page) and was put back as it was before it.
// A load tells that the file was not loaded; anything else is simply undone
// on the page by rendering the model as it is again.
std::optional<Workbench::Renders> Workbench::change(const ev::Failed& e, Patches& out) {
  out.push_back({Patch::Kind::Busy, "", "", 0});
  if (e.load) out.push_back({Patch::Kind::Alert, "", kLoadMessage, 0});
  return refresh();
}

// In a text field undo and redo are the field's own: the page runs the
// editing command, as some engines do not bind the keys to it themselves.
std::optional<Workbench::Renders> Workbench::change(const ev::FieldUndo& e, Patches& out) {
  out.push_back({Patch::Kind::FieldEdit, "", e.redo ? "redo" : "undo", 0});
  return std::nullopt;
}

// Undo and redo show the step the change was made on.
std::optional<Workbench::Renders> Workbench::change(const ev::Undo&, Patches&) {
  closeGroup();
  const std::optional<int> section = history_.undo(m_);
  if (!section) return std::nullopt;
  return refreshOn(*section);
}

std::optional<Workbench::Renders> Workbench::change(const ev::Redo&, Patches&) {
  closeGroup();
  const std::optional<int> section = history_.redo(m_);
  if (!section) return std::nullopt;
  return refreshOn(*section);
}

std::optional<Workbench::Renders> Workbench::change(const ev::DownloadFailed& e, Patches&) {
  if (!lastSave_ || lastSave_->name != e.name) return std::nullopt;
  baseline_ = std::move(lastSave_->before);
  lastSave_.reset();
  return std::nullopt;
}

// ---- The group step --------------------------------------------------------------

// A pick starts anew: the notes of the last one go.
std::optional<Workbench::Renders> Workbench::change(const ev::PickMembers&, Patches& out) {
  out.push_back({Patch::Kind::PickFile, "memberFiles", "", 0});
  if (v_.memberNotes.empty()) return std::nullopt;
  v_.memberNotes.clear();
  Renders r;
  r.group = true;
  return r;
}

// A picked file's size comes before its bytes: one beyond the limit is not
// read, and says so as any file that is no model does.
std::optional<Workbench::Renders> Workbench::change(const ev::MemberChosen& e, Patches& out) {
  if (e.size >= 0 && e.size <= static_cast<double>(kMaxFileBytes)) {
    out.push_back({Patch::Kind::ReadMember, "", "", e.i});
    return std::nullopt;
  }
  v_.memberNotes.push_back(notAModelNote(e.file));
  Renders r;
  r.group = true;
  return r;
}

// A picked file joins the members, or says why not; the model stays as it is.
// Files arrive while any step is shown (reading them takes a moment).
std::optional<Workbench::Renders> Workbench::change(const ev::AddMember& e, Patches&) {
  MemberFile f = readMember(m_, e.file, e.bytes);
  if (f.member)
    v_.members.push_back(std::move(*f.member));
  else
    v_.memberNotes.push_back(std::move(f.note));
  Renders r;
  r.group = true;
  return r;
}

// A blank name is not taken: the render puts the last one back.
std::optional<Workbench::Renders> Workbench::change(const ev::MemberName& e, Patches&) {
  const auto i = checked(e.i, v_.members.size());
  if (!i || v_.step != 6) return std::nullopt;  // the rows are bound while shown
  std::string name = trimName(e.text);
  if (!name.empty()) v_.members[*i].name = std::move(name);
  Renders r;
  r.group = true;
  return r;
}

// A weight that is not a positive number is refused at its row, which keeps
// the text typed; the members keep the last good weight.
std::optional<Workbench::Renders> Workbench::change(const ev::MemberWeight& e, Patches& out) {
  const auto i = checked(e.i, v_.members.size());
  if (!i || v_.step != 6) return std::nullopt;
  if (!(e.value > 0) || !std::isfinite(e.value)) {
    out.push_back({Patch::Kind::Flag, "memberList", "Težina mora biti broj veći od nule.", static_cast<int>(*i)});
    return std::nullopt;
  }
  v_.members[*i].weight = e.value;
  Renders r;
  r.group = true;
  return r;
}

std::optional<Workbench::Renders> Workbench::change(const ev::RemoveMember& e, Patches&) {
  const auto i = checked(e.i, v_.members.size());
  if (!i || v_.step != 6) return std::nullopt;
  v_.members.erase(v_.members.begin() + static_cast<std::ptrdiff_t>(*i));
  Renders r;
  r.group = true;
  return r;
}

// The group's judgements replace the model's as one step; names and goal stay.
std::optional<Workbench::Renders> Workbench::change(const ev::BuildGroup&, Patches&) {
  if (v_.step != 6 || usableMembers(m_, v_.members).empty()) return std::nullopt;
  remember();
  m_ = groupOf(m_, v_.members);
  return refresh();
}

// ---- The recovery copy ---------------------------------------------------------

namespace {

void forget(Patches& out, int area, std::string_view id) {
  out.push_back({Patch::Kind::Forget, copyKey(id), "", area});
  out.push_back({Patch::Kind::Forget, beatKey(id), "", area});
}

}  // namespace

bool Workbench::lookForCopy(std::string_view stored, double now, bool first, Patches& out) {
  Found found = findCopy(stored, now, rec_.id);
  if (found.offer) {
    rec_.offer = std::move(found.offer);
    return true;
  }
  if (found.running && first) out.push_back({Patch::Kind::ReadStore, "", "", kStaleMs});
  return false;
}

// The copy in the lasting storage, when the model changed since it was written.
void Workbench::keepCopy(Patches& out) {
  if (same(rec_.written, m_)) return;
  out.push_back({Patch::Kind::Store, copyKey(rec_.id), writeModel(m_), kLasting});
  rec_.written = history_.take(m_);
  rec_.stored = true;
}

// While the work is unsaved a tick comes every second: the copy is written
// when the model changed since, the heartbeat always. A drag's copy waits for
// its end: storing the copy of a large model holds the page for a good part
// of a second, which a drag would feel every second.
std::optional<Workbench::Renders> Workbench::change(const ev::Tick& e, Patches& out) {
  rec_.ticking = false;
  if (rec_.hidden || !unsaved()) return std::nullopt;
  const bool dragging = open_ && !open_->goal;
  if (!dragging) keepCopy(out);
  if (rec_.stored) out.push_back({Patch::Kind::Store, beatKey(rec_.id), plainNumber(e.now), kLasting});
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Stored& e, Patches& out) {
  if (rec_.offer || !lookForCopy(e.stored, e.now, false, out)) return std::nullopt;
  Renders r;
  r.recover = true;
  return r;
}

// Going away after a close was asked for, the page leaves nothing to recover
// in the lasting storage; an unsaved model moves to the tab's storage, which
// a reload of the tab finds and closing the tab or the window ends.
// Torn down without that question, the page is going the way of a crash (the
// desktop program's window process ending abruptly ends its page so): the
// copy stays where a crashed page's copy stays, brought up to date.
std::optional<Workbench::Renders> Workbench::change(const ev::Hide& e, Patches& out) {
  if (!e.closing) {
    if (unsaved()) keepCopy(out);
    rec_.hidden = true;
    return std::nullopt;
  }
  if (rec_.stored) forget(out, kLasting, rec_.id);
  if (unsaved()) {
    out.push_back({Patch::Kind::Store, copyKey(rec_.id), writeModel(m_), kTab});
    out.push_back({Patch::Kind::Store, beatKey(rec_.id), plainNumber(e.now), kTab});
  }
  rec_.stored = false;
  rec_.written = Snapshot{};
  rec_.hidden = true;
  return std::nullopt;
}

// Back from the back-forward cache: the page runs again and keeps its copy
// where a running page does.
std::optional<Workbench::Renders> Workbench::change(const ev::Show&, Patches& out) {
  forget(out, kTab, rec_.id);
  rec_.hidden = false;
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Restore&, Patches& out) {
  if (!rec_.offer) return std::nullopt;
  StoredCopy copy = std::move(*rec_.offer);
  rec_.offer.reset();
  forget(out, copy.area, copy.id);
  remember();
  m_ = std::move(copy.model);
  Renders r = refreshOn(0);
  r.recover = true;
  return r;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Discard&, Patches& out) {
  if (!rec_.offer) return std::nullopt;
  forget(out, rec_.offer->area, rec_.offer->id);
  rec_.offer.reset();
  Renders r;
  r.recover = true;
  return r;
}

// The report and the spreadsheet need the analyses; without them there is
// nothing to hand out, and the user is told why.
std::optional<Workbench::Renders> Workbench::change(const ev::Report& e, Patches& out) {
  if (!analysable(m_)) {
    out.push_back({Patch::Kind::Alert, "", kNothingToReport, 0});
    return std::nullopt;
  }
  Renders r;
  r.report = e.date;
  return r;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Export&, Patches& out) {
  if (!analysable(m_)) {
    out.push_back({Patch::Kind::Alert, "", kNothingToReport, 0});
    return std::nullopt;
  }
  Renders r;
  r.csv = true;
  return r;
}

// ---- Stage 3: prepare --------------------------------------------------------

// The regions of the shown step render now; those of hidden steps wait until
// their step is shown, which renders it anew (as a step button always does)
// together with its lists or select when those are behind.
Workbench::Renders Workbench::shownNow(const Renders& r) {
  Renders now;
  now.readout = r.readout;
  now.recover = r.recover;  // the card is small: kept current on any step
  // With go, the step render of the shown step covers its own regions.
  const auto take = [&](bool wanted, int step) { return wanted && step == v_.step && !r.go; };
  const auto takeOrKeep = [&](bool wanted, int step, bool& stale) {
    stale = stale || wanted;
    if (step != v_.step || !stale) return false;
    stale = false;
    return true;
  };
  now.lists = takeOrKeep(r.lists, 0, v_.listsStale);
  now.critCmp = take(r.critCmp, 1);
  now.critRes = take(r.critRes, 1);
  now.critSel = takeOrKeep(r.critSel, 2, v_.critSelStale);
  now.altCmp = take(r.altCmp, 2);
  now.altRes = take(r.altRes, 2);
  now.results = take(r.results, 3);
  now.sensSel = takeOrKeep(r.sensSel, 4, v_.sensSelStale);
  now.sens = take(r.sens, 4);
  now.contrib = take(r.contrib, 5);
  now.group = take(r.group, 6);
  now.report = r.report;  // effects, whichever step is shown
  now.csv = r.csv;
  now.go = r.go;
  return now;
}

// Stores on demand are made here for every region the event changes, shown
// or not, in the order the renders would ask for them: the alternatives
// step's criterion when its rows are built, the chosen criterion when its
// table is computed, and every criterion when the analyses compute local
// priorities. The numbers are computed for the regions rendered now only.
Workbench::Prepared Workbench::prepare(const Renders& r) {
  Prepared p;
  if (r.lists) v_.draft.reset();  // its field is rebuilt with the model's name
  if (r.critSel) v_.critSelKept = rebuildSelect(m_, v_.critSel, v_.critSelOptions);
  if (r.sensSel) v_.sensSelKept = rebuildSelect(m_, v_.sensSel, v_.sensSelOptions);

  const bool altRows = !m_.crits.empty() && m_.alts.size() >= 2;
  if (r.altStep() && altRows) storeFor(m_, stepCriterion(m_, v_));
  if (((r.altStep() && altRows) || r.altRes) && altResShown(m_, v_)) storeFor(m_, v_.critSel);
  if (r.analyses() && analysable(m_))
    for (const std::string& c : m_.crits) storeFor(m_, c);

  p.now = shownNow(r);
  const Renders& now = p.now;
  if (now.critStep())
    v_.critRows =
        m_.crits.size() >= 2 ? comparisonRows(m_.crits, Target::criteria()) : std::vector<Row>{};
  if ((now.critStep() || now.critRes) && m_.crits.size() >= 2) p.crit = critW(m_);
  if (now.altStep()) {
    v_.altRows.clear();
    if (altRows)
      v_.altRows =
          comparisonRows(m_.alts, Target::alternativesUnder(stepCriterion(m_, v_)));
  }
  if (((now.altStep() && altRows) || now.altRes) && altResShown(m_, v_))
    p.alt = altW(m_, v_.critSel);
  if (now.analyses() && analysable(m_)) p.analysis = analyse(m_, &memo_);
  if (r.sensStep() && !now.sensStep() && analysable(m_)) {
    const Priority crit = p.crit.w.empty() ? critW(m_) : p.crit;
    p.sensNow = sensNowText(crit.w[chosenCriterion(m_, v_)]);
  }
  prepareGuides(p);
  if (now.group || now.go == 6) p.group = analyseGroup(m_, v_.members);
  return p;
}

// Only the shown comparison step has a guide: its 17 trial positions per row
// are the costly part of a slider event. Another step's rows and table get
// theirs when the step is opened, which renders it again. The leaders come
// from the analysis, computed here without making stores when the event did
// not need one (a criterion without a store reads as one without judgements).
void Workbench::prepareGuides(Prepared& p) {
  const Renders& r = p.now;
  const bool critShown = v_.step == 1 && (r.critCmp || r.critRes || r.go == 1);
  const bool altShown = v_.step == 2 && (r.altCmp || r.altRes || r.go == 2);
  if (!critShown && !altShown) return;
  const std::vector<Row>& rows = critShown ? v_.critRows : v_.altRows;
  const std::vector<std::string>& names = critShown ? m_.crits : m_.alts;
  if (rows.empty() || rows.size() != names.size() * (names.size() - 1) / 2) return;
  const Analysis* a = &p.analysis;
  Analysis own;
  if (analysable(m_) && p.analysis.scores.empty()) {
    own = analyse(m_, &memo_);
    a = &own;
  }
  static const Store kNoJudgements;
  const Target& t = rows[0].target;
  const Store* store = critShown ? &m_.cc : storeOf(m_, t.crit);
  (critShown ? p.critGuide : p.altGuide) =
      guideFor(m_, names, store ? *store : kNoJudgements, t, a);
}

// ---- Stage 4: render ---------------------------------------------------------

void Workbench::render(const Prepared& p, Patches& out) const {
  const Renders& r = p.now;
  if (r.readout) {
    const bool crit = r.readout->crit;
    const Row& row = (crit ? v_.critRows : v_.altRows)[r.readout->row];
    const char* id = crit ? "critCmp" : "altCmp";
    const int n = static_cast<int>(r.readout->row);
    out.push_back({Patch::Kind::Readout, id, readoutText(row.a, row.b, r.readout->value), n});
    out.push_back({Patch::Kind::RowClass, id, "cmp", n});  // judged now
    if (r.readout->thumb)
      out.push_back({Patch::Kind::Thumb, id, plainNumber(0.0 - thumbPosition(r.readout->value)), n});
    renderProgress(m_, v_, crit, out);
    // The rows stay in place; their marks follow the judgement.
    const std::optional<Guide>& g = crit ? p.critGuide : p.altGuide;
    if (g) renderMarks(*g, shownMarks_[crit ? 0 : 1], crit, out);
  }
  if (p.sensNow) text(out, "sensNow", *p.sensNow);
  if (r.recover) html(out, "recover", recoverCard(rec_.offer ? &rec_.offer->model : nullptr));
  if (r.lists) renderLists(m_, out);
  if (r.critSel) renderSelect("critSel", v_.critSelOptions, v_.critSel, v_.critSelKept, out);
  if (r.sensSel) renderSelect("sensSel", v_.sensSelOptions, v_.sensSel, v_.sensSelKept, out);
  const Guide* critGuide = p.critGuide ? &*p.critGuide : nullptr;
  const Guide* altGuide = p.altGuide ? &*p.altGuide : nullptr;
  if (r.critCmp)
    renderCritCmp(m_, v_, p.crit, critGuide, out);
  else if (r.critRes)
    renderCritRes(m_, v_, p.crit, critGuide, out);
  if (r.altCmp)
    renderAltCmp(m_, v_, p.alt ? &*p.alt : nullptr, altGuide, out);
  else if (r.altRes && p.alt)
    renderAltRes(m_, v_, *p.alt, altGuide, out);
  if (r.results) renderResults(m_, p.analysis, out);
  if (r.sens) renderSens(m_, v_, p.analysis, out);
  if (r.contrib) renderContrib(m_, v_, p.analysis, out);
  if (r.group) renderGroup(m_, v_, *p.group, out);
  if (r.report)
    out.push_back({Patch::Kind::Report, "", reportMarkup(m_, p.analysis, *r.report), 0});
  if (r.csv)
    out.push_back({Patch::Kind::Csv, suggestedFileName(m_.goal, ".csv"),
                   resultsCsv(m_, p.analysis.crit, p.analysis.local, p.analysis.localCr,
                              p.analysis.scores), 0});

  if (!r.go) return;
  out.push_back({Patch::Kind::Step, "", "", *r.go});
  switch (*r.go) {
    case 1: renderCritCmp(m_, v_, p.crit, critGuide, out); break;
    case 2: renderAltCmp(m_, v_, p.alt ? &*p.alt : nullptr, altGuide, out); break;
    case 3: renderResults(m_, p.analysis, out); break;
    case 4: renderSens(m_, v_, p.analysis, out); break;
    case 5: renderContrib(m_, v_, p.analysis, out); break;
    case 6: renderGroup(m_, v_, *p.group, out); break;
    default: break;
  }
  out.push_back({Patch::Kind::ScrollTop, "", "", 0});
}

// ---- After the stages: the page's status --------------------------------------

void Workbench::status(Patches& out) {
  if (rebase_) baseline_ = history_.take(m_);  // with the stores its renders made
  rebase_ = false;
  const int undoRedo = (history_.canUndo() ? 1 : 0) | (history_.canRedo() ? 2 : 0);
  if (undoRedo != shownUndoRedo_) out.push_back({Patch::Kind::UndoRedo, "", "", undoRedo});
  shownUndoRedo_ = undoRedo;
  const bool dirty = unsaved();
  if (int(dirty) != shownUnsaved_) out.push_back({Patch::Kind::Unsaved, "", "", int(dirty)});
  shownUnsaved_ = int(dirty);

  if (rec_.hidden) return;
  if (dirty && !rec_.ticking) {
    out.push_back({Patch::Kind::Tick, "", "", kTickMs});
    rec_.ticking = true;
  } else if (!dirty && rec_.stored) {
    forget(out, kLasting, rec_.id);  // saved or back as it was: nothing to recover
    rec_.stored = false;
    rec_.written = Snapshot{};
  }
}

// The drawing asks for the local priorities of the diagram's criteria, which
// makes their stores on demand; the memo answers for the rest.
ConnectorDrawing Workbench::connectors(const GraphLayout& g) {
  for (std::size_t i = 0; i < g.crits.size() && i < m_.crits.size(); ++i) storeFor(m_, m_.crits[i]);
  return drawHierarchyConnections(m_, memo_.localPriorities(m_), g);
}
