// The workbench: owns the decision model and the view state, and turns each
// page event into the patches that bring the document up to date.
#pragma once

#include "engine/model.hpp"
#include "page/analysis.hpp"
#include "page/event.hpp"
#include "page/patch.hpp"
#include "page/results.hpp"
#include "page/view.hpp"

class Workbench {
 public:
  Patches dispatch(const Event& e);
  // The connector layer for what adapter.js measured in the hierarchy diagram.
  ConnectorDrawing connectors(const GraphLayout& g) { return drawHierarchyConnections(m_, g); }

  const M& model() const { return m_; }
  const View& view() const { return v_; }

 private:
  void handle(const ev::Start&, Patches& out);
  void handle(const ev::Go& e, Patches& out);
  void handle(const ev::Goal& e, Patches& out);
  void handle(const ev::NewName& e, Patches& out);
  void handle(const ev::Enter& e, Patches& out);
  void handle(const ev::Add& e, Patches& out);
  void handle(const ev::Rename& e, Patches& out);
  void handle(const ev::CommitRename&, Patches& out);
  void handle(const ev::Remove& e, Patches& out);
  void handle(const ev::Slider& e, Patches& out);
  void handle(const ev::Select& e, Patches& out);
  void handle(const ev::ContribView& e, Patches& out);
  void handle(const ev::Save&, Patches& out);
  void handle(const ev::Open&, Patches& out);
  void handle(const ev::Demo&, Patches& out);
  void handle(const ev::Print&, Patches& out);
  void handle(const ev::Load& e, Patches& out);

  M m_;
  View v_;
  PriorityMemo memo_;  // local priorities from earlier slider events
};
