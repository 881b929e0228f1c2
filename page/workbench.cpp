#include "page/workbench.hpp"

#include <utility>

#include "files/load.hpp"
#include "files/sample.hpp"
#include "files/write.hpp"
#include "page/compare.hpp"
#include "page/contribution.hpp"
#include "page/frame.hpp"
#include "page/results.hpp"
#include "page/sensitivity.hpp"

Patches Workbench::dispatch(const Event& e) {
  Patches out;
  std::visit([&](const auto& x) { handle(x, out); }, e);
  return out;
}

void Workbench::handle(const ev::Start&, Patches& out) {
  m_ = M{};
  v_ = View{};
  html(out, "nav", navMarkup());
  refresh(m_, v_, out, &memo_);
}

void Workbench::handle(const ev::Go& e, Patches& out) { go(e.step, m_, v_, out, &memo_); }

// Typing the goal re-renders nothing; the next render of the diagram and the
// next save see it.
void Workbench::handle(const ev::Goal& e, Patches&) { m_.goal = e.text; }

void Workbench::handle(const ev::NewName& e, Patches&) {
  (e.crit ? v_.newCrit : v_.newAlt) = e.text;
}

void Workbench::handle(const ev::Enter& e, Patches& out) {
  if (e.id == "newCrit") handle(ev::Add{true}, out);
  else if (e.id == "newAlt") handle(ev::Add{false}, out);
}

void Workbench::handle(const ev::Add& e, Patches& out) {
  std::string& field = e.crit ? v_.newCrit : v_.newAlt;
  const bool added = e.crit ? addCrit(m_, field) : addAlt(m_, field);
  if (!added) return;  // blanks only: the field keeps them
  field.clear();
  out.push_back({Patch::Kind::Value, e.crit ? "newCrit" : "newAlt", "", 0});
  refresh(m_, v_, out, &memo_);
}

// Every keystroke reaches the model; the page catches up on the change event,
// so the field keeps its focus and caret while the user types.
void Workbench::handle(const ev::Rename& e, Patches&) {
  if (e.i < 0) return;
  if (e.crit) renameCrit(m_, static_cast<std::size_t>(e.i), e.text);
  else renameAlt(m_, static_cast<std::size_t>(e.i), e.text);
}

void Workbench::handle(const ev::CommitRename&, Patches& out) { refresh(m_, v_, out, &memo_); }

void Workbench::handle(const ev::Remove& e, Patches& out) {
  const auto& list = e.crit ? m_.crits : m_.alts;
  if (e.i < 0 || static_cast<std::size_t>(e.i) >= list.size()) return;
  if (e.crit) delCrit(m_, static_cast<std::size_t>(e.i));
  else delAlt(m_, static_cast<std::size_t>(e.i));
  refresh(m_, v_, out, &memo_);
}

// setCmp: store half, the row's readout, the step's table, then the analyses.
// The rows stay in place so a drag is not disturbed.
void Workbench::handle(const ev::Slider& e, Patches& out) {
  const auto& rows = e.crit ? v_.critRows : v_.altRows;
  if (e.row < 0 || static_cast<std::size_t>(e.row) >= rows.size()) return;
  const Row row = rows[static_cast<std::size_t>(e.row)];
  setJudgement(m_, row.target, row.a, row.b, e.value);
  out.push_back({Patch::Kind::Readout, e.crit ? "critCmp" : "altCmp",
                 readoutText(row.a, row.b, e.value), e.row});
  if (row.target.kind == Target::Kind::Criteria) renderCritRes(m_, out);
  else renderAltRes(m_, v_, out);
  Analysis a(m_, &memo_);  // shared by the three analysis steps
  renderResults(m_, a, out);
  renderSens(m_, v_, a, out);
  renderContrib(m_, v_, a, out);
}

void Workbench::handle(const ev::Select& e, Patches& out) {
  const auto& options = e.sens ? v_.sensSelOptions : v_.critSelOptions;
  if (e.index < 0 || static_cast<std::size_t>(e.index) >= options.size()) return;
  if (e.sens) {
    v_.sensSel = options[static_cast<std::size_t>(e.index)];
    Analysis a(m_, &memo_);
    renderSens(m_, v_, a, out);
  } else {
    v_.critSel = options[static_cast<std::size_t>(e.index)];
    renderAltCmp(m_, v_, out);
  }
}

void Workbench::handle(const ev::ContribView& e, Patches& out) {
  v_.contribView = e.view;
  out.push_back({Patch::Kind::ContribView, "", e.view, 0});
  Analysis a(m_, &memo_);
  renderContrib(m_, v_, a, out);
}

void Workbench::handle(const ev::Save&, Patches& out) {
  out.push_back({Patch::Kind::Download, suggestedFileName(m_.goal), writeModel(m_), 0});
}

void Workbench::handle(const ev::Open&, Patches& out) {
  out.push_back({Patch::Kind::PickFile, "", "", 0});
}

void Workbench::handle(const ev::Demo&, Patches& out) {
  m_ = sampleModel();
  refresh(m_, v_, out, &memo_);
  go(3, m_, v_, out, &memo_);
}

void Workbench::handle(const ev::Print&, Patches& out) {
  out.push_back({Patch::Kind::Print, "", "", 0});
}

// All or nothing: a file that cannot be used leaves the model as it was.
void Workbench::handle(const ev::Load& e, Patches& out) {
  Result<M> r = loadModel(e.bytes);
  if (!r.isOk()) {
    out.push_back({Patch::Kind::Alert, "", kLoadMessage, 0});
    return;
  }
  m_ = std::move(*r.value);
  refresh(m_, v_, out, &memo_);
  go(0, m_, v_, out, &memo_);
}
