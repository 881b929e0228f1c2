// The decision model: goal, criteria, alternatives and the judgement stores,
// with the pair key, the Saaty scale and the rules for changing names and judgements.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ordered_map.hpp"

// Judgement store: pair key -> slider position (any double a file may bring).
using Store = OrderedMap<double>;

// Names and texts are WTF-8: UTF-8 that may also carry lone surrogates, so any
// UTF-16 text from the page survives the trip through C++ unchanged.
struct M {
  std::string goal;
  std::vector<std::string> crits;
  std::vector<std::string> alts;
  Store cc;
  OrderedMap<Store> ac;

  friend bool operator==(const M&, const M&) = default;
};

// Which store a comparison row writes to. The kind travels apart from the
// criterion's name, so every text is a valid criterion name.
struct Target {
  enum class Kind { Criteria, Alternatives };
  Kind kind = Kind::Criteria;
  std::string crit;  // only for Kind::Alternatives

  static Target criteria() { return {}; }
  static Target alternativesUnder(std::string c) { return {Kind::Alternatives, std::move(c)}; }
  friend bool operator==(const Target&, const Target&) = default;
};

std::string key(std::string_view a, std::string_view b);

// Ordered pairs (list[i], list[j]) with i < j, in row order.
std::vector<std::pair<std::string, std::string>> pairs(const std::vector<std::string>& list);

double sVal(double p);
std::string sText(double p);

// Characters (code points) of a WTF-8 text.
std::size_t characterCount(std::string_view s);

// Removes leading and trailing white space as the page's trim does: tab, VT,
// FF, LF, CR, every Unicode space separator, U+2028, U+2029 and U+FEFF.
std::string trimName(std::string_view s);

// Adding trims and ignores a text that is empty after trimming; returns
// whether a name was appended.
bool addCrit(M& m, std::string_view text);
bool addAlt(M& m, std::string_view text);
// Renaming and removing take a list position; an index out of range is ignored.
void renameCrit(M& m, std::size_t i, std::string_view text);
void renameAlt(M& m, std::size_t i, std::string_view text);
void delCrit(M& m, std::size_t i);
void delAlt(M& m, std::size_t i);

// A rename keeps its judgements: the entries that hold the old name are
// copied under the new name wherever the new name has no entry of its own for
// that pair (in either direction). The old entries stay, so renaming back
// shows everything as it was. For a criterion these are the pair keys in cc
// and the entries of its own store in ac; for an alternative, the pair keys in
// every store of ac. A key holds the old name when it begins with the name and
// a bar or ends with a bar and the name (begins is tried first, as names may
// hold bars themselves).
void carryCritJudgements(M& m, std::string_view from, std::string_view to);
void carryAltJudgements(M& m, std::string_view from, std::string_view to);

// The store of criterion c in ac, created empty at the end when missing: the
// store on demand. Only the moments the page creates stores call it.
Store& storeFor(M& m, std::string_view c);
// The store of criterion c for reading, or nullptr while it has none (which
// reads as a store without judgements).
const Store* storeOf(const M& m, std::string_view c);

// The store half of setting a judgement: delete the reverse key, then set the
// forward key (in place when it exists).
void setJudgement(M& m, const Target& t, std::string_view a, std::string_view b, double v);

// The position shown for (a, b): forward key, else the negated reverse key, else 0.
double readBack(const Store& s, std::string_view a, std::string_view b);
