// The workbench: owns the decision model and the view state, and turns each
// page event into the patches that bring the document up to date.
//
// Every event passes four stages (dispatch, in workbench.cpp):
//   1. check   the event's indices against what they index (decoding from the
//              page's text happened in decodeEvent);
//   2. change  the model, through the engine, and the view state; effects
//              such as a download are patches;
//   3. prepare the stores on demand, the rows of the rebuilt comparison steps
//              and the numbers the renders show;
//   4. render  markup from the model, the view and the prepared numbers, all
//              read only.
#pragma once

#include <optional>

#include "engine/ahp.hpp"
#include "engine/model.hpp"
#include "page/analysis.hpp"
#include "page/compare.hpp"
#include "page/event.hpp"
#include "page/patch.hpp"
#include "page/results.hpp"
#include "page/view.hpp"

class Workbench {
 public:
  Patches dispatch(const Event& e);
  // The connector layer for what adapter.js measured in the hierarchy diagram.
  ConnectorDrawing connectors(const GraphLayout& g);

  const M& model() const { return m_; }
  const View& view() const { return v_; }

 private:
  // What one event changes on the page, region by region, in the order the
  // page renders them. A region is rendered when its step is shown; a hidden
  // step is marked stale instead and rendered when it is shown.
  struct Renders {
    struct Readout {
      bool crit;        // critCmp, else altCmp
      std::size_t row;  // its row
      double value;     // the position just set
      bool thumb;       // the slider shows it too (it did not move itself)
    };
    std::optional<Readout> readout;  // first: the moved slider's readout
    bool lists = false;              // both lists and the goal field (step 0)
    bool critSel = false;            // the options of the alternatives step's select
    bool sensSel = false;            // the options of the sensitivity step's select
    bool critCmp = false;            // the criteria step's rows and table
    bool critRes = false;            // its table alone
    bool altCmp = false;             // the alternatives step's rows and table
    bool altRes = false;             // its table alone
    bool results = false;
    bool sens = false;
    bool contrib = false;
    std::optional<int> report;  // the printed report, dated (yyyymmdd)
    bool csv = false;           // the results as a spreadsheet download
    std::optional<int> go;  // last: show that step, render it again, scroll to the top

    bool critStep() const { return critCmp || go == 1; }
    bool altStep() const { return altCmp || go == 2; }
    bool analyses() const { return results || sens || contrib || report || csv || go >= 3; }
    bool sensStep() const { return sens || go == 4; }
  };
  // What the renders show, computed in stage 3.
  struct Prepared {
    Renders now;                  // the regions rendered now: those of the shown step
    Priority crit;                // critW, for the criteria table
    std::optional<Priority> alt;  // altW of critSel, for the alternatives table
    Analysis analysis;            // for the three analysis steps, when analysable
    // The sensitivity step's current weight, kept current while the step is
    // hidden: it keeps the last text it had whenever the step cannot be drawn.
    std::optional<std::string> sensNow;
    // What the shown comparison step says about its consistency, when it or
    // its table renders.
    std::optional<Guide> critGuide, altGuide;
  };
  static Renders refresh();

  // Stages 1 and 2, one per event; nothing to render gives nullopt.
  std::optional<Renders> change(const ev::Start&, Patches& out);
  std::optional<Renders> change(const ev::Go& e, Patches& out);
  std::optional<Renders> change(const ev::Goal& e, Patches& out);
  std::optional<Renders> change(const ev::NewName& e, Patches& out);
  std::optional<Renders> change(const ev::Enter& e, Patches& out);
  std::optional<Renders> change(const ev::Add& e, Patches& out);
  std::optional<Renders> change(const ev::Rename& e, Patches& out);
  std::optional<Renders> change(const ev::CommitRename&, Patches& out);
  std::optional<Renders> change(const ev::Remove& e, Patches& out);
  std::optional<Renders> change(const ev::Slider& e, Patches& out);
  std::optional<Renders> change(const ev::Apply& e, Patches& out);
  std::optional<Renders> change(const ev::ShowCrit& e, Patches& out);
  std::optional<Renders> change(const ev::Select& e, Patches& out);
  std::optional<Renders> change(const ev::ContribView& e, Patches& out);
  std::optional<Renders> change(const ev::Save&, Patches& out);
  std::optional<Renders> change(const ev::Open&, Patches& out);
  std::optional<Renders> change(const ev::Demo&, Patches& out);
  std::optional<Renders> change(const ev::Print&, Patches& out);
  std::optional<Renders> change(const ev::Load& e, Patches& out);
  std::optional<Renders> change(const ev::Report& e, Patches& out);
  std::optional<Renders> change(const ev::Export&, Patches& out);
  // Stage 3: the only place besides setting a judgement where stores are made.
  Prepared prepare(const Renders& r);
  Renders shownNow(const Renders& r);
  void prepareGuides(Prepared& p);
  // Stage 4.
  void render(const Prepared& p, Patches& out) const;

  M m_;
  View v_;
  PriorityMemo memo_;  // local priorities from earlier events
};
