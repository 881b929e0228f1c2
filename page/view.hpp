// View state of the page: what the page shows besides the model. None of it
// can be derived from M, so Workbench keeps it beside the model.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/model.hpp"

// A comparison row as the last render built it: the pair in the row's own
// orientation and the store it writes to, held as data.
struct Row {
  std::string a;
  std::string b;
  Target target;
  friend bool operator==(const Row&, const Row&) = default;
};

// A rename being typed: the model keeps the name until the edit is committed.
struct Draft {
  bool crit;
  std::size_t i;
  std::string text;
};

// A member of the group: a model file picked on the group step. Members are
// the page's, not the model's: a saved model does not hold them.
struct Member {
  std::string name;   // from the file name, editable
  std::string file;   // the file name as picked
  double weight = 1;  // positive
  M model;            // as the file holds it
};

struct View {
  int step = 0;  // the section and step button that carry `on`
  // Regions behind the model: an event changed what they show while their
  // step was hidden. Showing a step renders it anew (every step but the setup
  // step has a render for that), and these with it.
  bool listsStale = false;    // the lists and the goal field (setup step)
  bool critSelStale = false;  // the options of the alternatives step's select
  bool sensSelStale = false;  // the options of the sensitivity step's select
  // The chosen names of the two criterion selects; only refresh changes them,
  // so a rename in progress does not move the selection.
  std::string critSel;
  std::string sensSel;
  // The names of the options last built, to turn a selected index into a name.
  std::vector<std::string> critSelOptions;
  std::vector<std::string> sensSelOptions;
  // Whether the chosen names survived the last rebuild: the options then mark them.
  bool critSelKept = false;
  bool sensSelKept = false;
  std::string contribView = "stacked";  // CONTRIB_VIEW; survives loads
  std::vector<Row> critRows;            // rows of critCmp, in DOM order
  std::vector<Row> altRows;             // rows of altCmp, in DOM order
  // Texts typed in the new-name fields, mirrored from their input events.
  std::string newCrit;
  std::string newAlt;
  // The rename typed in a list row's field; gone when the lists are rebuilt.
  std::optional<Draft> draft;
  // The group step: its members, and why files of the last pick were not taken.
  std::vector<Member> members;
  std::vector<std::string> memberNotes;
};
