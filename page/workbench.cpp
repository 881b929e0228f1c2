#include "page/workbench.hpp"

#include <utility>

#include "files/load.hpp"
#include "files/sample.hpp"
#include "engine/number_text.hpp"
#include "files/write.hpp"
#include "page/compare.hpp"
#include "page/contribution.hpp"
#include "page/frame.hpp"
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
  const std::optional<Renders> r = std::visit([&](const auto& x) { return change(x, out); }, e);
  if (!r) return out;
  const Prepared p = prepare(*r);
  render(*r, p, out);
  return out;
}

// After a structural change: the lists, both selects and every step.
Workbench::Renders Workbench::refresh() {
  Renders r;
  r.lists = r.critCmp = r.altCmp = r.results = r.sens = r.contrib = true;
  return r;
}

// ---- Stages 1 and 2: check, then change ------------------------------------

std::optional<Workbench::Renders> Workbench::change(const ev::Start&, Patches& out) {
  m_ = M{};
  v_ = View{};
  html(out, "nav", navMarkup());
  return refresh();
}

std::optional<Workbench::Renders> Workbench::change(const ev::Go& e, Patches&) {
  if (!checked(e.step, STEPS.size())) return std::nullopt;
  v_.step = e.step;
  Renders r;
  r.go = e.step;
  return r;
}

// Typing the goal re-renders nothing; the next render of the diagram and the
// next save see it.
std::optional<Workbench::Renders> Workbench::change(const ev::Goal& e, Patches&) {
  m_.goal = e.text;
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::NewName& e, Patches&) {
  (e.crit ? v_.newCrit : v_.newAlt) = e.text;
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Enter& e, Patches& out) {
  if (e.id == "newCrit") return change(ev::Add{true}, out);
  if (e.id == "newAlt") return change(ev::Add{false}, out);
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Add& e, Patches& out) {
  std::string& field = e.crit ? v_.newCrit : v_.newAlt;
  const bool added = e.crit ? addCrit(m_, field) : addAlt(m_, field);
  if (!added) return std::nullopt;  // blanks only: the field keeps them
  field.clear();
  out.push_back({Patch::Kind::Value, e.crit ? "newCrit" : "newAlt", "", 0});
  return refresh();
}

// Every keystroke reaches the model; the page catches up on the change event,
// so the field keeps its focus and caret while the user types.
std::optional<Workbench::Renders> Workbench::change(const ev::Rename& e, Patches&) {
  const auto i = checked(e.i, (e.crit ? m_.crits : m_.alts).size());
  if (!i) return std::nullopt;
  if (e.crit)
    renameCrit(m_, *i, e.text);
  else
    renameAlt(m_, *i, e.text);
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::CommitRename&, Patches&) {
  return refresh();
}

std::optional<Workbench::Renders> Workbench::change(const ev::Remove& e, Patches&) {
  const auto i = checked(e.i, (e.crit ? m_.crits : m_.alts).size());
  if (!i) return std::nullopt;
  if (e.crit)
    delCrit(m_, *i);
  else
    delAlt(m_, *i);
  return refresh();
}

// setCmp: store half, the row's readout, the step's table, then the analyses.
// The rows stay in place so a drag is not disturbed.
std::optional<Workbench::Renders> Workbench::change(const ev::Slider& e, Patches&) {
  const std::vector<Row>& rows = e.crit ? v_.critRows : v_.altRows;
  const auto i = checked(e.row, rows.size());
  if (!i) return std::nullopt;
  const Row& row = rows[*i];
  setJudgement(m_, row.target, row.a, row.b, e.value);
  Renders r;
  r.readout = Renders::Readout{e.crit, *i, e.value, false};
  (row.target.kind == Target::Kind::Criteria ? r.critRes : r.altRes) = true;
  r.results = r.sens = r.contrib = true;
  return r;
}

// A suggestion applies as a slider move would, and the row's slider, which
// did not move itself, is set to the position too.
std::optional<Workbench::Renders> Workbench::change(const ev::Apply& e, Patches& out) {
  std::optional<Renders> r = change(ev::Slider{e.crit, e.row, e.value}, out);
  if (r) r->readout->thumb = true;
  return r;
}

// The results step's warning names a criterion: its alternatives step, that
// criterion chosen.
std::optional<Workbench::Renders> Workbench::change(const ev::ShowCrit& e, Patches&) {
  const auto i = checked(e.i, m_.crits.size());
  if (!i) return std::nullopt;
  v_.critSel = m_.crits[*i];
  v_.step = 2;
  Renders r;
  r.critSel = true;
  r.go = 2;
  return r;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Select& e, Patches&) {
  const std::vector<std::string>& options = e.sens ? v_.sensSelOptions : v_.critSelOptions;
  const auto i = checked(e.index, options.size());
  if (!i) return std::nullopt;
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

std::optional<Workbench::Renders> Workbench::change(const ev::Save&, Patches& out) {
  out.push_back({Patch::Kind::Download, suggestedFileName(m_.goal), writeModel(m_), 0});
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Open&, Patches& out) {
  out.push_back({Patch::Kind::PickFile, "", "", 0});
  return std::nullopt;
}

std::optional<Workbench::Renders> Workbench::change(const ev::Demo&, Patches&) {
  m_ = sampleModel();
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
std::optional<Workbench::Renders> Workbench::change(const ev::Load& e, Patches& out) {
  Result<M> loaded = loadModel(e.bytes);
  if (!loaded.isOk()) {
    out.push_back({Patch::Kind::Alert, "", kLoadMessage, 0});
    return std::nullopt;
  }
  m_ = std::move(*loaded.value);
  v_.step = 0;
  Renders r = refresh();
  r.go = 0;
  return r;
}

// ---- Stage 3: prepare --------------------------------------------------------
// Stores on demand are made here in the order the renders would ask for them:
// the alternatives step's criterion when its rows are built, the chosen
// criterion when its table is computed, and every criterion when the analyses
// compute local priorities.

Workbench::Prepared Workbench::prepare(const Renders& r) {
  Prepared p;
  const bool critStep = r.critCmp || r.go == 1;
  const bool altStep = r.altCmp || r.go == 2;
  const bool analyses = r.results || r.sens || r.contrib || r.go >= 3;

  if (r.lists) {
    p.critSelKept = rebuildSelect(m_, v_.critSel, v_.critSelOptions);
    p.sensSelKept = rebuildSelect(m_, v_.sensSel, v_.sensSelOptions);
  }
  if (critStep)
    v_.critRows =
        m_.crits.size() >= 2 ? comparisonRows(m_.crits, Target::criteria()) : std::vector<Row>{};
  if ((critStep || r.critRes) && m_.crits.size() >= 2) p.crit = critW(m_);

  const bool altRows = !m_.crits.empty() && m_.alts.size() >= 2;
  if (altStep) {
    v_.altRows.clear();
    if (altRows) {
      const std::string c = stepCriterion(m_, v_);
      storeFor(m_, c);
      v_.altRows = comparisonRows(m_.alts, Target::alternativesUnder(c));
    }
  }
  if (((altStep && altRows) || r.altRes) && altResShown(m_, v_)) {
    storeFor(m_, v_.critSel);
    p.alt = altW(m_, v_.critSel);
  }

  if (analyses && analysable(m_)) {
    for (const std::string& c : m_.crits) storeFor(m_, c);
    p.analysis = analyse(m_, &memo_);
  }
  prepareGuides(r, p);
  return p;
}

// Only the shown comparison step has a guide: its 17 trial positions per row
// are the costly part of a slider event. Another step's rows and table get
// theirs when the step is opened, which renders it again. The leaders come
// from the analysis, computed here without making stores when the event did
// not need one (a criterion without a store reads as one without judgements).
void Workbench::prepareGuides(const Renders& r, Prepared& p) {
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

void Workbench::render(const Renders& r, const Prepared& p, Patches& out) const {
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
    if (g) renderMarks(*g, crit, out);
  }
  if (r.critSel) renderSelect(m_, "critSel", v_.critSel, true, out);
  if (r.lists) {
    renderLists(m_, out);
    renderSelect(m_, "critSel", v_.critSel, p.critSelKept, out);
    renderSelect(m_, "sensSel", v_.sensSel, p.sensSelKept, out);
  }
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

  if (!r.go) return;
  out.push_back({Patch::Kind::Step, "", "", *r.go});
  switch (*r.go) {
    case 1:
      renderCritCmp(m_, v_, p.crit, critGuide, out);
      break;
    case 2:
      renderAltCmp(m_, v_, p.alt ? &*p.alt : nullptr, altGuide, out);
      break;
    case 3:
      renderResults(m_, p.analysis, out);
      break;
    case 4:
      renderSens(m_, v_, p.analysis, out);
      break;
    case 5:
      renderContrib(m_, v_, p.analysis, out);
      break;
    default:
      break;  // the setup step's lists are kept current by refresh
  }
  out.push_back({Patch::Kind::ScrollTop, "", "", 0});
}

// The drawing asks for the local priorities of the diagram's criteria, which
// makes their stores on demand; the memo answers for the rest.
ConnectorDrawing Workbench::connectors(const GraphLayout& g) {
  for (std::size_t i = 0; i < g.crits.size() && i < m_.crits.size(); ++i) storeFor(m_, m_.crits[i]);
  return drawHierarchyConnections(m_, memo_.localPriorities(m_), g);
}
