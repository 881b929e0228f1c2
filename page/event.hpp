// Page events as adapter.js reports them, decoded into typed values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ev {
struct Start {};
struct Go { int step; };
struct Goal { std::string text; };                      // input in the goal field
struct NewName { bool crit; std::string text; };       // input in newCrit / newAlt
struct Enter { std::string id; };                      // Enter pressed in element id
struct Add { bool crit; };                             // "Dodaj"
struct Rename { bool crit; int i; std::string text; };  // input in a list row's field
struct CommitRename {};                                // change of a list row's field
struct Remove { bool crit; int i; };
struct Slider { bool crit; int row; double value; };   // input of a comparison slider: the position
struct Apply { bool crit; int row; double value; };    // a suggested position's button
struct ShowCrit { int i; };                            // the alternatives step for criterion i
struct Select { bool sens; int index; };               // change of critSel / sensSel
struct ContribView { std::string view; };
struct Save {};
struct Open {};
struct Demo {};
struct Print {};
struct Report { int date; };                           // "Odštampaj izveštaj", the day as yyyymmdd
struct Export {};                                      // "Izvezi rezultate (CSV)"
struct Load { std::string bytes; };                    // a chosen file's bytes
}  // namespace ev

using Event = std::variant<ev::Start, ev::Go, ev::Goal, ev::NewName, ev::Enter, ev::Add, ev::Rename,
                           ev::CommitRename, ev::Remove, ev::Slider, ev::Apply, ev::ShowCrit,
                           ev::Select, ev::ContribView, ev::Save, ev::Open, ev::Demo, ev::Print,
                           ev::Load, ev::Report, ev::Export>;

// name is what adapter.js sends ("click:addCrit", "input:goal", ...); index,
// number and text are its arguments. Unknown names give nothing.
std::optional<Event> decodeEvent(std::string_view name, int index, double number, std::string text);
