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
// After them, status tells the page what it shows beside the steps: whether
// undo and redo can act and whether the work is unsaved, and it keeps the
// recovery copy in the page's storage.
#pragma once

#include <optional>
#include <string>

#include "engine/ahp.hpp"
#include "engine/model.hpp"
#include "page/analysis.hpp"
#include "page/compare.hpp"
#include "page/event.hpp"
#include "page/group.hpp"
#include "page/history.hpp"
#include "page/patch.hpp"
#include "page/recovery.hpp"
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
    bool group = false;     // the group step: its members and what they say
    bool recover = false;   // the recovery card
    std::optional<int> report;  // the printed report, dated (yyyymmdd)
    bool csv = false;           // the results as a spreadsheet download
    std::optional<int> go;  // last: show that step, render it again, scroll to the top

    bool critStep() const { return critCmp || go == 1; }
    bool altStep() const { return altCmp || go == 2; }
    bool analyses() const { return results || sens || contrib || report || csv || (go >= 3 && go <= 5); }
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
    std::optional<GroupAnalysis> group;  // when the group step renders
  };
  static Renders refresh();
  // A refresh that shows step `section`, unless it is shown already.
  Renders refreshOn(int section);

  // The four stages for one event.
  void run(const Event& e, Patches& out);
  // Stages 1 and 2, one per event; nothing to render gives nullopt.
  std::optional<Renders> change(const ev::Start& e, Patches& out);
  std::optional<Renders> change(const ev::Go& e, Patches& out);
  std::optional<Renders> change(const ev::Goal& e, Patches& out);
  std::optional<Renders> change(const ev::GoalDone&, Patches& out);
  std::optional<Renders> change(const ev::NewName& e, Patches& out);
  std::optional<Renders> change(const ev::Enter& e, Patches& out);
  std::optional<Renders> change(const ev::Add& e, Patches& out);
  std::optional<Renders> change(const ev::Rename& e, Patches& out);
  std::optional<Renders> change(const ev::CommitRename& e, Patches& out);
  std::optional<Renders> change(const ev::Remove& e, Patches& out);
  std::optional<Renders> change(const ev::Slider& e, Patches& out);
  std::optional<Renders> change(const ev::SliderDone& e, Patches& out);
  std::optional<Renders> change(const ev::Apply& e, Patches& out);
  std::optional<Renders> change(const ev::ShowCrit& e, Patches& out);
  std::optional<Renders> change(const ev::Select& e, Patches& out);
  std::optional<Renders> change(const ev::ContribView& e, Patches& out);
  std::optional<Renders> change(const ev::Save&, Patches& out);
  std::optional<Renders> change(const ev::Open&, Patches& out);
  std::optional<Renders> change(const ev::Demo&, Patches& out);
  std::optional<Renders> change(const ev::Print&, Patches& out);
  std::optional<Renders> change(const ev::Chosen& e, Patches& out);
  std::optional<Renders> change(const ev::Load& e, Patches& out);
  std::optional<Renders> change(const ev::Failed& e, Patches& out);
  std::optional<Renders> change(const ev::Undo&, Patches& out);
  std::optional<Renders> change(const ev::Redo&, Patches& out);
  std::optional<Renders> change(const ev::FieldUndo& e, Patches& out);
  std::optional<Renders> change(const ev::DownloadFailed& e, Patches& out);
  std::optional<Renders> change(const ev::Tick& e, Patches& out);
  std::optional<Renders> change(const ev::Stored& e, Patches& out);
  std::optional<Renders> change(const ev::Hide& e, Patches& out);
  std::optional<Renders> change(const ev::Show&, Patches& out);
  std::optional<Renders> change(const ev::Restore&, Patches& out);
  std::optional<Renders> change(const ev::Discard&, Patches& out);
  std::optional<Renders> change(const ev::Report& e, Patches& out);
  std::optional<Renders> change(const ev::Export&, Patches& out);
  std::optional<Renders> change(const ev::PickMembers&, Patches& out);
  std::optional<Renders> change(const ev::MemberChosen& e, Patches& out);
  std::optional<Renders> change(const ev::AddMember& e, Patches& out);
  std::optional<Renders> change(const ev::MemberName& e, Patches& out);
  std::optional<Renders> change(const ev::MemberWeight& e, Patches& out);
  std::optional<Renders> change(const ev::RemoveMember& e, Patches& out);
  std::optional<Renders> change(const ev::BuildGroup&, Patches& out);
  // Stage 3: the only place besides setting a judgement where stores are made.
  Prepared prepare(const Renders& r);
  Renders shownNow(const Renders& r);
  void prepareGuides(Prepared& p);
  // Stage 4.
  void render(const Prepared& p, Patches& out) const;
  void noteMarks(const Prepared& p);
  void keepCopy(Patches& out);
  // After the stages.
  void status(Patches& out);

  // One step of the history: what a change is about to change. A change that
  // continues the open group (the same drag, the same edit of the goal) is
  // part of the step already recorded.
  struct Group {
    bool goal = false;  // else a slider, of this row
    Row row;
    friend bool operator==(const Group&, const Group&) = default;
  };
  void remember(std::optional<Group> group = std::nullopt);
  void closeGroup();
  // A rename typed but not committed, whose name could be committed.
  bool draftPending() const;
  bool unsaved() const;
  // Offers a stored copy back; a first look asks for a second one when copies
  // of running pages were seen. Returns whether the card changes.
  bool lookForCopy(std::string_view stored, double now, bool first, Patches& out);

  M m_;
  View v_;
  PriorityMemo memo_;  // local priorities from earlier events
  History history_;
  std::optional<Group> open_;
  Snapshot baseline_;    // the model as last saved, loaded or started with
  bool rebase_ = false;  // after this event's renders, the model is the baseline
  // The last save, until a newer save or a load: a host that could not write
  // the file takes it back.
  struct Saved {
    std::string name;
    Snapshot before;  // the baseline before it
  };
  std::optional<Saved> lastSave_;
  struct Recovery {
    std::string id;          // of this page's keys
    bool ticking = false;    // a tick is due
    bool stored = false;     // the copy and its heartbeat are in storage
    bool hidden = false;     // the page went away: nothing more is written
    Snapshot written;        // the model the stored copy holds
    std::optional<StoredCopy> offer;  // the copy the card offers back
  } rec_;
  // What the page was last told (-1: nothing yet).
  int shownUndoRedo_ = -1;
  int shownUnsaved_ = -1;
  std::vector<std::uint32_t> shownMarks_[2];  // of the criteria's rows, of the alternatives'
};
