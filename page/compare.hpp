// Pairwise comparison steps: slider rows, readouts, progress, priority tables,
// CR badges, and what the shown step says about its consistency (the marks of
// the consistent positions, the judgements to revisit); the warning of the
// results step when a step is inconsistent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ahp.hpp"
#include "engine/model.hpp"
#include "page/analysis.hpp"
#include "page/event.hpp"
#include "page/patch.hpp"
#include "page/steps.hpp"
#include "page/view.hpp"

// The comparison rows of a step come in sets of this many (the markup of the
// rows says why); the page finds a row by its index through them.
inline constexpr std::size_t kSetRows = 32;

// "jednako važni" or "„{favoured name}“ – {sText(p)}"; a position between the
// slider's (a group's value) or beyond them gives its value as the group step
// writes it: "„{favoured name}“ – važniji (1,65)". Alternatives (alts) are
// "bolja" where criteria are "važniji", and "jednako dobre". A position that
// is not a number, or is infinite, has words of its own.
std::string readoutText(std::string_view a, std::string_view b, double p, bool alts = false);
// The whole position nearest to a stored one: the nearest end beyond −8 or 8
// (infinities too), else the nearest whole position, the higher one at an
// exact half; the centre for NaN.
double thumbPosition(double p);
// Where the thumb stands for a stored position: at the position itself, a
// group's value between two whole ones too; at the nearest end beyond −8 or
// 8; the centre for NaN.
double thumbPlace(double p);
// The position a slider's move gives. The slider of a stored position
// between two whole ones takes any value (its thumb stands where the value
// is); a move of less than one position from there goes to the whole
// position next to it in the direction moved (a key press), a longer one to
// the nearest whole position (a drag).
double movedPosition(double value, std::optional<double> stored);

// What the shown comparison step says about its consistency, computed in the
// prepare stage for the rows of one comparison.
struct Guide {
  // Per row: bit k set when position k − 8 keeps the step's CR below 0.10,
  // every other judgement unchanged.
  std::vector<std::uint32_t> marks;
  struct Suggestion {
    std::size_t row;
    double position;  // the position with the lowest CR
    double cr;        // that CR
    bool helps;       // the position is not the stored one
    // The alternative leading the ranking now and with the suggestion
    // applied; only for a model the results step ranks.
    std::optional<std::size_t> leader, newLeader;
  };
  // The rows not judged, in row order: the guide names them first.
  std::vector<std::size_t> missing;
  // The suggestions and marks take the missing pairs as estimated from the
  // judged ones (whatever the model's way with them), so that no suggestion
  // bends a judgement toward a pair nobody judged.
  bool estimated = false;
  // When the step's CR is 0.10 or more: up to three judged pairs, the most
  // inconsistent first.
  std::vector<Suggestion> worst;
  // "Sledeće poređenje": the missing pair most worth judging next, and why.
  // Connect: the judged pairs leave names apart, and this one joins two of
  // the parts. Leader: with all joined, of the pairs tried at both ends of the
  // scale this one moves the leading alternative's lead most (flips says it
  // takes the lead away at one end). Balance: the pair of the names with the
  // fewest judgements, the farthest apart among those (no ranking to go by,
  // or none of the pairs can change the leader).
  enum class Why { Connect, Leader, Balance };
  struct Next {
    std::size_t row;
    Why why;
    bool flips = false;
  };
  std::optional<Next> next;
  // Every missing pair was tried at 1/9 and at 9 and none changed the leader.
  bool settled = false;
};
// The guide of comparison c (its rows are the pairs of its members by
// position, in row order); a, the analysis of m, gives the leaders.
Guide guideFor(const M& m, CmpId c, const Analysis* a);

// ---- The comparison steps: slot 0 the criteria (step 1), slot 1 the
// alternatives under the step's criterion (step 2).

// The group of the criteria step: its select's choice while it is a
// criterion with sub-criteria, else the goal.
NodeId stepGroup(const M& m, const View& v);
// The criterion of the alternatives step: its select's choice while it is a
// leaf, else the first leaf, else none.
NodeId stepCriterion(const M& m, const View& v);
// The comparison a comparison step shows now.
CmpId stepCmp(const M& m, const View& v, int slot);
// Whether it has rows to show (two members or more, under a criterion).
bool hasRows(const M& m, const View& v, int slot);
// Whether its table has a comparison to show: the alternatives' table keeps
// its content otherwise.
bool tableShown(const M& m, const View& v, int slot);
// The bindings of a comparison's rows: every pair of positions i < j of its
// members, in row order.
std::vector<Row> comparisonRows(const M& m, CmpId c);

// What a comparison compares, for the texts that name its members.
enum class Members { Crits, Subs, Alts };

// A priority table under an h3 heading (already markup): a row per name with
// its priority and bar, then the CR line, with the advice when asked. A
// comparison with pairs not judged says how many are, and its badge is never
// the green one; one estimated from pairs that do not join every name says
// which are cut off, and shows no weights. gci: the geometric consistency
// index beside CR, with its threshold (a model whose missing pairs are
// estimated shows it; the default way shows CR alone, as it always did).
std::string priorityTable(std::string_view heading, const char* nameHead, const char* valueHead,
                          const std::vector<std::string>& names, const Priority& r, bool advice,
                          Members kind = Members::Crits, bool gci = false);
// "GCI = 0,123" in a badge: green below the threshold of the comparison's
// size (gciThreshold), never green while pairs are missing, as CR's.
std::string gciBadge(const Priority& r);
// "Kriterijumi X i Y nisu povezani sa ostalima: uporedite bar jedan par
// između njih." for each part cut off, one sentence each.
std::string cutOffText(const std::vector<std::string>& names, const Priority& r, Members kind);

// groupSel's options and its row, shown only for a model with sub-criteria.
void renderGroupSelect(const M& m, const View& v, Patches& out);  // groupRow, groupSel

// The renders read the rows from the view (prepared with comparisonRows) and
// take the priorities of their tables as computed for them; a guide, when
// given, is that of the step's rows.
void renderCmpRows(const M& m, const View& v, int slot, const std::optional<Priority>& table,
                   const Guide* g, Patches& out);  // critProg, critCmp, critRes (or alt…)
void renderCmpTable(const M& m, const View& v, int slot, const Priority& table, const Guide* g,
                    Patches& out);  // critRes or altRes
void renderProgress(const M& m, const View& v, int slot, Patches& out);  // critProg or altProg
// The marks of every row of a step whose rows stay in place.
void renderMarks(const Guide& g, const std::vector<std::uint32_t>& shown, int slot, Patches& out);
// The moved slider's row: its readout, class, thumb, the step's progress and marks.
void renderReadout(const M& m, const View& v, const Renders::Readout& r, const Guide* g, Patches& out);

// The results step's warning when a CR is 0.10 or more: which steps, with a
// button to each (with links; the printed report names them only); empty
// otherwise. a is the analysis of m. A comparison with pairs missing is left
// to the next warning unless they are estimated and join every name.
std::string consistencyWarning(const M& m, const Analysis& a, bool links);
// The results step's table of every comparison's consistency, for a model
// whose missing pairs are estimated: pairs judged, CR, and GCI with its
// threshold, in the order of the steps. a is the analysis of m.
std::string consistencyTable(const M& m, const Analysis& a);
// The printed report's compact line per comparison, in the order of the
// steps: what it compares (a leaf's name for its alternatives) and its CR (with GCI when estimating, and the pairs
// judged when some are not). a is the analysis of m.
std::string consistencySummary(const M& m, const Analysis& a);
// The results step's warning while comparisons have pairs not judged: each
// one with how many are, and the names cut off when estimated.
std::string missingWarning(const M& m, const Analysis& a, bool links);

// The events of the comparison steps.
struct Desk;
std::optional<Renders> handle(Desk& d, const ev::Slider& e, Patches& out);
std::optional<Renders> handle(Desk& d, const ev::SliderDone& e, Patches& out);
std::optional<Renders> handle(Desk& d, const ev::Apply& e, Patches& out);
std::optional<Renders> handle(Desk& d, const ev::NextPair& e, Patches& out);
std::optional<Renders> handle(Desk& d, const ev::CmpSelect& e, Patches& out);
std::optional<Renders> handle(Desk& d, const ev::MissingMode& e, Patches& out);
