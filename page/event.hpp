// Page events as adapter.js reports them, decoded into typed values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ev {
// The page starts: a random number and the time (ms) make its id; stored is
// its storage as [[area, key, text], ...], where recovery copies may wait.
struct Start { int nonce = 0; double now = 0; std::string stored; };
struct Go { int step; };
struct Goal { std::string text; };                      // input in the goal field
struct GoalDone {};                                    // change of the goal field: an edit ends
struct NewName { bool crit; std::string text; };       // input in newCrit / newAlt
struct Enter { std::string id; };                      // Enter pressed in element id
struct Add { bool crit; };                             // "Dodaj"
struct Rename { bool crit; int i; std::string text; };  // input in a list row's field
struct CommitRename { bool crit; int i; std::string text; };  // change of a list row's field
struct Remove { bool crit; int i; };
struct Slider { bool crit; int row; double value; };   // input of a comparison slider: the position
struct Apply { bool crit; int row; double value; };    // a suggested position's button
struct ShowCrit { int i; };                            // the alternatives step for criterion i
struct SliderDone { bool crit; int row; };             // change of a slider: a drag or key step ends
struct Select { bool sens; int index; };               // change of critSel / sensSel
struct ContribView { std::string view; };
struct Save {};
struct Open {};
struct Demo {};
struct Print {};
struct Report { int date; };                           // "Odštampaj izveštaj", the day as yyyymmdd
struct Export {};                                      // "Izvezi rezultate (CSV)"
struct Chosen { double size; };                        // a file picked in loadFile: its size in bytes
struct Load { std::string bytes; };                    // a chosen file's bytes
struct Failed { bool load; };                          // the module stopped in an event and was put
                                                       // back as it was before; load: a load event
struct Undo {};                                        // "Poništi", Ctrl+Z
struct FieldUndo { bool redo; };                       // Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y in a text field
struct Redo {};                                        // "Ponovi", Ctrl+Shift+Z, Ctrl+Y
struct DownloadFailed { std::string name; };           // the host did not save that download
struct Tick { double now; };                           // the timer a Tick patch asked for
struct Stored { double now; std::string stored; };     // the storage read again, as at start
// pagehide: the page goes away; closing when a close was asked for first
// (beforeunload), not when the page is torn down without one.
struct Hide { double now; bool closing; };
struct Show {};                                        // pageshow of a page kept in the back-forward cache
struct Restore {};                                     // "Vrati" on the recovery card
struct Discard {};                                     // "Odbaci" on the recovery card
struct PickMembers {};                                 // "Dodaj članove"
// A picked member file, before its bytes: its place among the picked files,
// its size in bytes and its name.
struct MemberChosen { int i; double size; std::string file; };
struct AddMember { std::string file; std::string bytes; };  // one picked member file
struct MemberName { int i; std::string text; };        // change of a member's name field
struct MemberWeight { int i; double value; };          // change of a member's weight field
struct RemoveMember { int i; };
struct BuildGroup {};                                  // "Sastavi grupne procene"
}  // namespace ev

using Event = std::variant<ev::Start, ev::Go, ev::Goal, ev::GoalDone, ev::NewName, ev::Enter, ev::Add,
                           ev::Rename, ev::CommitRename, ev::Remove, ev::Slider, ev::SliderDone, ev::Apply,
                           ev::ShowCrit, ev::Select, ev::ContribView, ev::Save, ev::Open, ev::Demo,
                           ev::Print, ev::Chosen, ev::Load, ev::Failed, ev::Undo, ev::Redo, ev::FieldUndo, ev::DownloadFailed, ev::Tick,
                           ev::Stored, ev::Hide, ev::Show, ev::Restore, ev::Discard, ev::Report,
                           ev::Export, ev::PickMembers, ev::MemberChosen, ev::AddMember, ev::MemberName,
                           ev::MemberWeight, ev::RemoveMember, ev::BuildGroup>;

// name is what adapter.js sends ("click:addCrit", "input:goal", ...); index,
// number and text are its arguments. Unknown names give nothing.
std::optional<Event> decodeEvent(std::string_view name, int index, double number, std::string text);
