#include "page/compare.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/ahp.hpp"
#include "engine/consistency.hpp"
#include "engine/number_text.hpp"
#include "page/desk.hpp"
#include "page/format.hpp"
#include "page/frame.hpp"

// In order: rows and readouts; the guide (marks and suggestions); the tables
// with their CR lines and suggestions; the step renders; the results warning.

namespace {

const char* const kUnjudged = "nije ocenjeno";

std::string rowReadout(std::string_view a, std::string_view b, const std::optional<double>& p, bool alts) {
  return p ? readoutText(a, b, *p, alts) : kUnjudged;
}

// ---------------------------------------------------------------------------
// Rows

// The marks as the track's background: one cell per position, left to right
// as the mirrored slider runs (position 8 at the left end), the consistent
// ones painted. The style sheet fits the 17 cells under the thumb's centres.
void appendMarks(std::string& s, std::uint32_t marks) {
  if (marks == 0) return void(s += "none");
  s += "linear-gradient(90deg";
  for (int c = 0; c < kPositions;) {
    const auto on = [marks](int cell) { return (marks >> (kPositions - 1 - cell)) & 1u; };
    if (!on(c)) {
      ++c;
      continue;
    }
    int end = c;
    while (end < kPositions && on(end)) ++end;
    const auto stop = [&s](int cell) { appendFixedDecimals(s, 100.0 * cell / kPositions, 2); };
    s += ",transparent ";
    stop(c);
    s += "%,var(--band) ";
    stop(c);
    s += "% ";
    stop(end);
    s += "%,transparent ";
    stop(end);
    s += '%';
    c = end;
  }
  s += ')';
}

// The rest of a side's opening tag and its name as shown: a clipped name
// carries the whole one as its title.
void appendShownName(std::string& s, std::string_view name) {
  const std::string_view part = shownPart(name);
  if (part.size() < name.size()) {
    s += " title=\"";
    appendName(s, name);
    s += "\">";
    appendName(s, part);
    s += "…";
    return;
  }
  s += '>';
  appendName(s, name);
}

// Long names are clipped in the row, its readout and its accessible name;
// the side's title gives the whole name.
void appendCmpRow(std::string& s, std::string_view a, std::string_view b, const std::optional<double>& p,
                  std::string_view act, std::size_t row, const std::uint32_t* marks, bool alts) {
  const std::string shownA = shownName(a), shownB = shownName(b);
  const std::string read = rowReadout(shownA, shownB, p, alts);
  s += p ? "<div class=\"cmp\"" : "<div class=\"cmp unset\"";
  if (marks) {
    s += " style=\"--ok:";
    appendMarks(s, *marks);
    s += '"';
  }
  s += "><div class=\"side\"";
  appendShownName(s, a);
  // The slider is mirrored: its value is the negated position, so the thumb
  // moves toward the name it favours. The thumb's place is decided here, not
  // by the browser, which would put a stored 1.5 (value -1.5) on 1 or 2.
  // A group's value lies between the whole positions: its thumb stands there
  // too, which only a slider of any step allows.
  const double place = thumbPlace(p.value_or(0));
  s += "</div><div class=\"ctl\"><input type=\"range\" min=\"-8\" max=\"8\" step=\"";
  s += place == std::round(place) ? "1" : "any";
  s += "\" value=\"";
  appendPlainNumber(s, 0.0 - place);
  s += "\" data-act=\"";
  s += act;
  s += "\" data-i=\"";
  s += std::to_string(row);
  s += "\" aria-label=\"";
  appendName(s, shownA);
  s += " naspram ";
  appendName(s, shownB);
  s += "\" aria-valuetext=\"";
  appendEsc(s, read);  // its names set apart already
  s += "\"><div class=\"read\">";
  appendEsc(s, read);
  s += "</div></div><div class=\"side r\"";
  appendShownName(s, b);
  s += "</div></div>";
}

// The markup of a step's rows, bound in DOM order, in sets of kSetRows. A
// large model's step has thousands of rows: the browser skips a set out of
// view whole (its style, layout, paint and hit tests), and tracks whether
// each set is in view, not each row, so what a frame costs follows the rows
// on screen. The page finds row n as child n % kSetRows of set n / kSetRows.
// A last set of fewer rows says how many, for the height it stands for
// while out of view.
std::string rowsMarkup(const std::vector<Row>& rows, const std::vector<Node>& members, const Judgements& j,
                       std::string_view act, const Guide* g, bool alts) {
  std::string s;
  s.reserve(rows.size() * (g ? 560 : 400) + (rows.size() / kSetRows + 1) * 40);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i % kSetRows == 0) {
      const std::size_t left = rows.size() - i;
      s += left < kSetRows ? "<div class=\"rowset\" style=\"--rows:" + std::to_string(left) + "\">"
                           : std::string("<div class=\"rowset\">");
    }
    const Row& r = rows[i];
    appendCmpRow(s, members[r.i].name, members[r.j].name, position(j, r.a, r.b), act, i,
                 g ? &g->marks[i] : nullptr, alts);
    if (i % kSetRows == kSetRows - 1 || i + 1 == rows.size()) s += "</div>";
  }
  return s;
}

// ---------------------------------------------------------------------------
// The guide

// The list positions (i, j) of row r of pairs() over n names.
std::pair<std::size_t, std::size_t> pairAt(std::size_t r, std::size_t n) {
  std::size_t i = 0;
  for (; r >= n - 1 - i; ++i) r -= n - 1 - i;
  return {i, i + 1 + r};
}

// The scores of the results step's ranking with the step's new priorities w
// (into s), and the leading alternative they give: the weights of c's criteria (the leaves' global weights
// follow), or the local priorities under c's leaf (every position of the
// criteria holding that node reads its store).
void scoresWith(const M& m, const Analysis& a, CmpId c, const std::vector<double>& w, std::vector<double>& s) {
  if (!c.alts) {
    std::vector<double> local = a.localW;
    std::size_t k = 0;
    for (std::size_t i = 0; i < m.crits.size(); ++i)
      if (m.crits[i].parent == c.parent) local[i] = k < w.size() ? w[k++] : 0.0;
    const std::vector<double> global = globalWeights(m, local);
    std::vector<double> leafW;
    for (const std::size_t i : a.leaves) leafW.push_back(global[i]);
    scoresInto(a.basis, leafW, s);
  } else {
    ScoreBasis b = a.basis;
    for (std::size_t k = 0; k < b.crits; ++k)
      if (m.crits[a.leaves[k]].id == c.parent) setBasisRow(b, k, w);
    scoresInto(b, a.leafW, s);
  }
}

std::size_t leaderWith(const M& m, const Analysis& a, CmpId c, const std::vector<double>& w) {
  std::vector<double> s;
  scoresWith(m, a, c, w, s);
  return ranking(s)[0];
}

}  // namespace

namespace {

// A judgement moved on a comparison with pairs missing changes the estimate
// of every missing cell: each trial is a new estimate, kept to a few columns
// of one inverse and the judged cells (estimatedTrials), O(n²) per position.
// Past this many names the marks are left out rather than slow a slider down.
constexpr std::size_t kMostEstimatedMarks = 20;

// The next pair to judge of a comparison with pairs missing (A and judged as
// matrix gives them), as cheap as the event needs it: the parts the judged
// pairs form and each name's count of judged pairs; then, once every name is
// joined and the results step ranks, two trials per missing pair, each a
// geometric mean or an estimate (of at most kMostEstimatedMarks names, by the
// marks' incremental form).
//
// 1. Names apart: the pair joining the smallest part to another, of the names
//    with the fewest judgements.
// 2. All joined: each missing pair judged at 1/9 and at 9, the others as the
//    model takes them; the pair whose end takes the lead from the leading
//    alternative by the widest margin. None doing so, the guide says so
//    (settled) and goes on to 3.
// 3. The pair of the names with the fewest judgements (the counts stay
//    balanced), among those the two farthest apart along judged pairs (the
//    paths of the estimate get shorter).
// Ties go to the first row.
void findNext(Guide& g, const M& m, CmpId c, const Analysis* a, const Matrix& A, const std::vector<char>& judged,
              const EstimatedTrials& trial) {
  const std::size_t n = A.n;
  std::vector<std::size_t> count(n, 0), up(n);
  for (std::size_t i = 0; i < n; ++i) up[i] = i;
  const auto root = [&up](std::size_t i) {
    while (up[i] != i) i = up[i] = up[up[i]];
    return i;
  };
  struct Open {
    std::size_t row, i, k;
  };
  std::vector<Open> open;
  std::size_t row = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = i + 1; k < n; ++k, ++row) {
      if (!judged[i * n + k]) {
        open.push_back({row, i, k});
        continue;
      }
      ++count[i];
      ++count[k];
      up[root(i)] = root(k);
    }
  if (open.empty()) return;
  std::vector<std::size_t> size(n, 0);
  for (std::size_t i = 0; i < n; ++i) ++size[root(i)];
  const bool joined = size[root(0)] == n;

  if (!joined) {
    const Open* best = nullptr;
    std::size_t bestPart = 0, bestCount = 0;
    for (const Open& o : open) {
      const std::size_t ri = root(o.i), rk = root(o.k);
      if (ri == rk) continue;
      const std::size_t part = std::min(size[ri], size[rk]), sum = count[o.i] + count[o.k];
      if (!best || part < bestPart || (part == bestPart && sum < bestCount)) {
        best = &o;
        bestPart = part;
        bestCount = sum;
      }
    }
    g.next = Guide::Next{best->row, Guide::Why::Connect};
    return;
  }

  if (a && analysable(m) && n <= kMostEstimatedMarks && !a->scores.empty()) {
    const std::size_t leader = ranking(a->scores)[0];
    const Open* best = nullptr;
    double widest = 0;
    std::vector<double> s;
    for (const Open& o : open)
      for (const double x : {-8.0, 8.0}) {
        std::vector<double> w;
        if (m.missing == Missing::Estimate) {
          w = trial.incremental ? estimatedTrialWeights(trial, o.i, o.k, x)
                                : estimatedTrialPriority(A, judged, o.i, o.k, x).w;
        } else {
          Matrix t = A;
          t.a[o.i * n + o.k] = sVal(x);
          t.a[o.k * n + o.i] = 1 / sVal(x);
          w = weights(t).w;
        }
        scoresWith(m, *a, c, w, s);
        const std::size_t top = ranking(s)[0];
        if (top == leader) continue;
        const double margin = s[top] - s[leader];
        if (!best || margin > widest) {
          best = &o;
          widest = margin;
        }
      }
    if (best) {
      g.next = Guide::Next{best->row, Guide::Why::Leader};
      return;
    }
    g.settled = true;
  }

  std::size_t fewest = 2 * n;
  for (const Open& o : open) fewest = std::min(fewest, count[o.i] + count[o.k]);
  // Distances along judged pairs from one name, by breadth first.
  std::vector<std::size_t> dist(n);
  std::size_t from = n;
  const auto distances = [&](std::size_t start) {
    if (from == start) return;
    from = start;
    dist.assign(n, n);
    std::vector<std::size_t> queue{start};
    dist[start] = 0;
    for (std::size_t q = 0; q < queue.size(); ++q)
      for (std::size_t v = 0; v < n; ++v)
        if (v != queue[q] && judged[queue[q] * n + v] && dist[v] == n) {
          dist[v] = dist[queue[q]] + 1;
          queue.push_back(v);
        }
  };
  const Open* best = nullptr;
  std::size_t farthest = 0;
  for (const Open& o : open) {
    if (count[o.i] + count[o.k] != fewest) continue;
    distances(o.i);
    if (!best || dist[o.k] > farthest) {
      best = &o;
      farthest = dist[o.k];
    }
  }
  g.next = Guide::Next{best->row, Guide::Why::Balance};
}

// The guide of a comparison with pairs missing: those first, then the
// suggestions for judged pairs with the missing ones estimated.
Guide estimatedGuide(const M& m, CmpId c, const Analysis* a, const std::vector<NodeId>& ids,
                     const Judgements& j) {
  Guide g;
  g.estimated = true;
  std::vector<char> judged;
  const Matrix A = matrix(ids, j, &judged);
  const std::size_t n = ids.size();
  const bool marks = n <= kMostEstimatedMarks;
  const EstimatedTrials trial = marks ? estimatedTrials(A, judged) : EstimatedTrials{};
  std::size_t row = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = i + 1; k < n; ++k, ++row) {
      if (!judged[i * n + k]) g.missing.push_back(row);
      g.marks.push_back(marks ? estimatedConsistentPositions(trial, i, k) : 0);
    }
  findNext(g, m, c, a, A, judged, trial);
  const Priority now = priorityOf(A, judged, Missing::Estimate);
  if (!(now.cr >= 0.1)) return g;  // also when cut apart: no weights to stray from
  // The completed matrix: a missing cell agrees with the weights exactly.
  Matrix C = A;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k < n; ++k)
      if (i != k && !judged[i * n + k]) C.a[i * n + k] = now.w[i] / now.w[k];
  const bool ranked = a && analysable(m);
  for (const std::size_t r : mostInconsistent(C, now.w, n * n)) {
    if (g.worst.size() == 3) break;
    const auto [i, k] = pairAt(r, n);
    if (!judged[i * n + k]) continue;
    const double p = position(j, ids[i], ids[k]).value_or(0);
    const double near = thumbPosition(p);
    // The lowest ratio; among equal ones the position nearest the thumb, then the lower.
    std::optional<Priority> best;
    double at = 0;
    for (int q = 0; q < kPositions; ++q) {
      const double x = positionAt(q);
      Priority t = estimatedTrialPriority(A, judged, i, k, x);
      if (std::isnan(t.cr)) continue;
      if (!best || t.cr < best->cr || (t.cr == best->cr && std::fabs(x - near) < std::fabs(at - near))) {
        best = std::move(t);
        at = x;
      }
    }
    if (!best) continue;
    Guide::Suggestion s{r, at, best->cr, p != at, {}, {}};
    if (ranked) {
      // The ranking as the results step would show it with the suggestion:
      // in the model's own way with the pairs still missing.
      std::vector<double> w = best->w;
      if (m.missing == Missing::Equal) {
        Matrix t = A;
        t.a[i * n + k] = sVal(at);
        t.a[k * n + i] = 1 / sVal(at);
        w = weights(t).w;
      }
      s.leader = ranking(a->scores)[0];
      s.newLeader = leaderWith(m, *a, c, w);
    }
    g.worst.push_back(s);
  }
  return g;
}

}  // namespace

Guide guideFor(const M& m, CmpId c, const Analysis* a) {
  static const Judgements kNoJudgements;
  const Judgements* found = judgementsOf(m, c);
  const Judgements& j = found ? *found : kNoJudgements;
  const std::vector<NodeId> ids = idsOf(membersOf(m, c));
  const std::size_t pairs = ids.size() * (ids.size() - (ids.empty() ? 0 : 1)) / 2;
  std::size_t judged = 0;
  for (std::size_t i = 0; i < ids.size(); ++i)
    for (std::size_t k = i + 1; k < ids.size(); ++k) judged += position(j, ids[i], ids[k]) ? 1 : 0;
  if (judged < pairs) return estimatedGuide(m, c, a, ids, j);
  Guide g;
  const Trials trial = trials(ids, j);
  const std::size_t n = ids.size();
  g.marks.reserve(n * (n - 1) / 2);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = i + 1; k < n; ++k) g.marks.push_back(consistentPositions(trial, i, k));
  const Priority now = weights(trial.a);
  if (!(now.cr >= 0.1)) return g;
  const bool ranked = a && analysable(m);
  for (const std::size_t row : mostInconsistent(trial.a, now.w, 3)) {
    const auto [i, k] = pairAt(row, n);
    const double p = position(j, ids[i], ids[k]).value_or(0);
    const BestPosition best = bestPosition(trial, i, k, thumbPosition(p));
    if (!best.found) continue;
    Guide::Suggestion s{row, best.position, best.result.cr, p != best.position, {}, {}};
    if (ranked) {
      s.leader = ranking(a->scores)[0];
      s.newLeader = leaderWith(m, *a, c, best.result.w);
    }
    g.worst.push_back(s);
  }
  return g;
}

namespace {

// One suggestion: the pair, where it stands, the best position with its CR
// and what it does to the leader, and a button that applies it.
void appendSuggestion(std::string& s, const Guide::Suggestion& x, std::string_view a, std::string_view b,
                      const std::optional<double>& stored, const M& m, std::string_view applyAct, bool alts) {
  const std::string now = rowReadout(a, b, stored, alts);
  std::string pair;
  appendName(pair, a);
  pair += " naspram ";
  appendName(pair, b);
  // The readouts quote the favoured name themselves.
  s += "<li><span class=\"pair\">" + pair + "</span>: sada ";
  appendEsc(s, now);
  if (!x.helps) {
    s += "; nijedan drugi položaj ovog klizača ne smanjuje CR.</li>";
    return;
  }
  const std::string best = readoutText(a, b, x.position, alts);
  s += ", predlog ";
  appendEsc(s, best);
  s += " (CR bi bio " + fmt(x.cr) + ")";
  if (x.leader && x.newLeader) {
    if (*x.leader == *x.newLeader) {
      s += "; vodeća alternativa ostaje ";
      appendName(s, m.alts[*x.leader].name);
    } else {
      s += "; vodeća alternativa bi postala ";
      appendName(s, m.alts[*x.newLeader].name);
      s += " umesto ";
      appendName(s, m.alts[*x.leader].name);
    }
  }
  s += ". <button type=\"button\" class=\"btn ghost apply\" data-act=\"";
  s += applyAct;
  s += "\" data-i=\"" + std::to_string(x.row) + "\" data-n=\"";
  appendPlainNumber(s, x.position);
  s += "\" aria-label=\"Primeni predlog za " + pair + ": ";
  appendName(s, best);
  s += "\">Primeni</button></li>";
}

// The rows named as missing before the rest are cut short.
constexpr std::size_t kMissingListed = 3;

// "Sledeće poređenje": the pair as a link that takes the focus to its row,
// and why it comes next.
void appendNext(std::string& s, const Guide& g, const std::vector<Row>& rows, const std::vector<Node>& members,
                const M& m, std::string_view nextAct) {
  if (g.settled) {
    s += "<p class=\"next\">Preostala poređenja ne mogu da promene prvo mesto: svako je isprobano na oba kraja "
         "skale (1/9 i 9), uz ostala nedostajuća ";
    s += m.missing == Missing::Estimate ? "procenjena iz ocenjenih" : "računata kao jednaka";
    s += ", i vodeća alternativa ostaje ista.</p>";
  }
  if (!g.next || g.next->row >= rows.size()) return;
  const Row& r = rows[g.next->row];
  std::string pair;
  appendName(pair, members[r.i].name);
  pair += " naspram ";
  appendName(pair, members[r.j].name);
  s += "<p class=\"next\">Sledeće poređenje: <button type=\"button\" class=\"link\" data-act=\"";
  s += nextAct;
  s += "\" data-i=\"" + std::to_string(g.next->row) + "\" aria-label=\"Sledeće poređenje: " + pair + "\">" + pair +
       "</button> – ";
  switch (g.next->why) {
    case Guide::Why::Connect: s += "povezuje nazive koji još nisu povezani sa ostalima."; break;
    case Guide::Why::Leader:
      s += "ocenjeno na jednom kraju skale (1/9 ili 9), promenilo bi vodeću alternativu.";
      break;
    case Guide::Why::Balance:
      s += "njegovi nazivi imaju najmanje ocenjenih poređenja, a između njih je najduži put preko ocenjenih.";
      break;
  }
  s += "</p>";
}

void appendGuide(std::string& s, const Guide& g, const std::vector<Row>& rows, const std::vector<Node>& members,
                 const Judgements& j, const M& m, std::string_view applyAct, std::string_view nextAct, bool alts) {
  // Missing pairs are named once some pair is judged: before that every row says so.
  const bool started = g.missing.size() < rows.size();
  const bool missing = !g.missing.empty() && started;
  if (g.worst.empty() && !missing) return;
  s += "<div class=\"guide\">";
  if (missing) appendNext(s, g, rows, members, m, nextAct);
  if (missing) {
    s += "<p>Prvo procenite poređenja koja nedostaju:</p><ol>";
    for (std::size_t k = 0; k < g.missing.size() && k < kMissingListed; ++k) {
      if (g.missing[k] >= rows.size()) continue;
      const Row& r = rows[g.missing[k]];
      s += "<li><span class=\"pair\">";
      appendName(s, members[r.i].name);
      s += " naspram ";
      appendName(s, members[r.j].name);
      s += "</span>: nije ocenjeno.</li>";
    }
    if (g.missing.size() > kMissingListed)
      s += "<li>i još " + std::to_string(g.missing.size() - kMissingListed) + " poređenja koja nisu ocenjena.</li>";
    s += "</ol>";
  }
  if (!g.worst.empty()) {
    s += g.estimated ? "<p>Najviše doprinose nedoslednosti (nedostajuća poređenja procenjena iz ostalih):</p><ol>"
                     : "<p>Najviše doprinose nedoslednosti:</p><ol>";
    for (const Guide::Suggestion& x : g.worst) {
      if (x.row >= rows.size()) continue;
      const Row& r = rows[x.row];
      appendSuggestion(s, x, members[r.i].name, members[r.j].name, position(j, r.a, r.b), m, applyAct, alts);
    }
    s += "</ol>";
  }
  s += "</div>";
}

// One table row per name: name, fmt of its priority and a bar of 100 × w.
void appendPriorityRows(std::string& s, const std::vector<std::string>& names,
                        const std::vector<double>& w) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const double x = i < w.size() ? w[i] : kMissing;
    s += "<tr><td>";
    appendName(s, names[i]);
    s += "</td><td class=\"num\">";
    s += fmt(x);
    s += "</td><td><div class=\"bar\"><span style=\"width:";
    // A priority that could not be computed leaves the track empty.
    if (std::isfinite(x))
      appendFixedDecimals(s, 100 * x, 1);
    else
      s += "0.0";
    s += "%\"></span></div></td></tr>";
  }
}

// The CR line; a NaN ratio fails the test and reads "CR = –". A comparison
// with pairs not judged shows how many are, in a badge that is never green:
// its ratio says little while pairs are missing (read as equal, they pull it
// toward placeholders; estimated, it is of the pairs judged so far).
void appendCrLine(std::string& s, const Priority& r, bool advice, bool gci) {
  const bool ok = r.cr < 0.1;
  const bool partial = !r.complete();
  s += "<p style=\"margin-top:12px\">Odnos doslednosti: <span class=\"badge ";
  s += partial ? "part" : ok ? "ok" : "warn";
  s += "\">CR = ";
  s += fmt(r.cr);
  if (partial) s += " · " + std::to_string(r.judged) + " od " + std::to_string(r.pairs) + " procenjeno";
  s += "</span>";
  if (gci) s += " " + gciBadge(r) + " (granica " + fmt(gciThreshold(r.w.size()), 2) + ")";
  if (advice && partial) {
    s += r.estimated ? " – nedostajuća poređenja procenjuju se iz ostalih."
                     : " – nedostajuća poređenja računaju se kao jednaka; odnos doslednosti važi tek kada su sva "
                       "procenjena.";
  } else if (advice) {
    s += ok ? " – poređenja su dovoljno dosledna."
            : " – preispitajte poređenja, vrednost bi trebalo da bude ispod 0,10.";
  }
  s += "</p>";
}

// The names of positions as "X", "X i Y", "X, Y i Z".
std::string joinedNames(const std::vector<std::string>& names, const std::vector<std::size_t>& at) {
  std::string s;
  for (std::size_t k = 0; k < at.size(); ++k) {
    if (k > 0) s += k + 1 == at.size() ? " i " : ", ";
    appendName(s, at[k] < names.size() ? names[at[k]] : std::string());
  }
  return s;
}

}  // namespace

std::string gciBadge(const Priority& r) {
  std::string s = "<span class=\"badge ";
  s += !r.complete() ? "part" : r.gci < gciThreshold(r.w.size()) ? "ok" : "warn";
  s += "\">GCI = " + fmt(r.gci) + "</span>";
  return s;
}

std::string cutOffText(const std::vector<std::string>& names, const Priority& r, Members kind) {
  // Singular and plural, by what is compared: Kriterijum/Potkriterijum
  // (masculine), Alternativa (feminine).
  static const char* const kOne[] = {"Kriterijum ", "Potkriterijum ", "Alternativa "};
  static const char* const kMany[] = {"Kriterijumi ", "Potkriterijumi ", "Alternative "};
  const bool feminine = kind == Members::Alts;
  const int k = static_cast<int>(kind);
  std::string s;
  for (const std::vector<std::size_t>& part : r.cutOff) {
    if (!s.empty()) s += ' ';
    if (part.size() == 1) {
      s += kOne[k] + joinedNames(names, part);
      s += feminine ? " nije povezana sa ostalima: uporedite je bar sa jednom od njih."
                    : " nije povezan sa ostalima: uporedite ga bar sa jednim od njih.";
    } else {
      s += kMany[k] + joinedNames(names, part);
      s += feminine ? " nisu povezane sa ostalima: uporedite bar jedan par između njih."
                    : " nisu povezani sa ostalima: uporedite bar jedan par između njih.";
    }
  }
  return s;
}

std::string priorityTable(std::string_view heading, const char* nameHead, const char* valueHead,
                          const std::vector<std::string>& names, const Priority& r, bool advice,
                          Members kind, bool gci) {
  std::string s;
  s.reserve(400 + names.size() * 160);
  s += "<h3>";
  s += heading;
  s += "</h3><table><tr><th>";
  s += nameHead;
  s += "</th><th class=\"num\">";
  s += valueHead;
  s += "</th><th style=\"width:38%\">&nbsp;</th></tr>";
  appendPriorityRows(s, names, r.w);
  s += "</table>";
  appendCrLine(s, r, advice, gci);
  if (!r.cutOff.empty()) s += "<p class=\"cut\" role=\"note\">" + cutOffText(names, r, kind) + "</p>";
  return s;
}

std::string readoutText(std::string_view a, std::string_view b, double p, bool alts) {
  if (p == 0) return alts ? "jednako dobre" : sText(p);
  // Only a file brings these; its number would read "NaN" or "Infinity".
  if (std::isnan(p)) return "nevažeća vrednost";
  // The name in quotes: a name holding " – " cannot be read as the words.
  std::string s = "„";
  s += isolated(p > 0 ? a : b);
  s += "“ – ";
  const std::string_view better = alts ? "bolja" : "važniji";
  const double n = std::fabs(p) + 1;
  if (std::isinf(p)) {
    s += "beskonačno ";
    s += better;
  } else if (n == std::round(n) && n <= 9) {
    std::string words = sText(p);  // "{label} važniji ({n})"
    if (alts) words.replace(words.find("važniji"), std::string_view("važniji").size(), better);
    s += words;
  } else {
    s += better;
    s += " (" + saatyText(n) + ")";
  }
  return s;
}

double thumbPosition(double p) {
  if (std::isnan(p)) return 0;
  const double c = std::clamp(p, -8.0, 8.0);
  const double f = std::floor(c);
  // c - f is exact here, where c + 0.5 could round up a value just below a half.
  return (c - f >= 0.5 ? f + 1 : f) + 0.0;
}

double thumbPlace(double p) { return std::isnan(p) ? 0 : std::clamp(p, -8.0, 8.0) + 0.0; }

double movedPosition(double value, std::optional<double> stored) {
  if (value == std::round(value)) return value;
  const double p = thumbPlace(stored.value_or(0));
  if (p != std::round(p) && std::fabs(value - p) < 1) return (value > p ? std::ceil(p) : std::floor(p)) + 0.0;
  return thumbPosition(value);
}

// ---------------------------------------------------------------------------
// The comparison steps

namespace {

// What tells the two comparison steps apart on the page.
struct CmpPage {
  const char* prog;   // the progress line's id
  const char* rows;   // the rows' container, also their sliders' act
  const char* table;  // the table's container
  const char* card;
  const char* applyAct;
  const char* nextAct;  // the link of "Sledeće poređenje"
  const char* empty;  // the note in place of the rows
  const char* missing;  // the select of the way with missing pairs
};
constexpr CmpPage kCmpPages[2] = {
    {"critProg", "critCmp", "critRes", "critCard", "applyCrit", "nextCrit",
     "<p class=\"empty\">Dodajte bar dva kriterijuma u koraku „Postavka“.</p>", "missingCrit"},
    {"altProg", "altCmp", "altRes", "altCard", "applyAlt", "nextAlt",
     "<p class=\"empty\">Potrebni su bar jedan kriterijum i dve alternative.</p>", "missingAlt"},
};

const Judgements& judgementsShown(const M& m, const View& v, int slot) {
  static const Judgements kNoJudgements;
  const Judgements* j = judgementsOf(m, stepCmp(m, v, slot));
  return j ? *j : kNoJudgements;
}

// A step with more rows than fit the window keeps its summary in view (the
// style sheet's `many`).
void markCard(Patches& out, std::string_view card, std::size_t rows) {
  setClass(out, card, rows >= 7 ? "card many" : "card");
}

}  // namespace

namespace {

bool isLeaf(const M& m, NodeId c) { return positionOf(m.crits, c) && !hasChildren(m, c); }

}  // namespace

NodeId stepGroup(const M& m, const View& v) {
  const NodeId g = v.groupSel.chosen;
  return g != kGoal && positionOf(m.crits, g) && hasChildren(m, g) ? g : kGoal;
}

NodeId stepCriterion(const M& m, const View& v) {
  if (isLeaf(m, v.critSel.chosen)) return v.critSel.chosen;
  const std::vector<std::size_t> leaves = leafPositions(m);
  return leaves.empty() ? kNoNode : m.crits[leaves[0]].id;
}

CmpId stepCmp(const M& m, const View& v, int slot) {
  return slot == 0 ? CmpId{stepGroup(m, v), false} : CmpId::alternativesUnder(stepCriterion(m, v));
}

bool hasRows(const M& m, const View& v, int slot) {
  if (slot == 0) return membersOf(m, stepCmp(m, v, 0)).size() >= 2;
  return !m.crits.empty() && m.alts.size() >= 2;
}

bool tableShown(const M& m, const View& v, int slot) {
  if (slot == 0) return hasRows(m, v, 0);
  return isLeaf(m, v.critSel.chosen);
}

void renderGroupSelect(const M& m, const View& v, Patches& out) {
  setClass(out, "groupRow", hasSubcriteria(m) ? "row" : "row off");
  renderSelect(m, "groupSel", v.groupSel, out);
}

std::vector<Row> comparisonRows(const M& m, CmpId c) {
  const std::vector<Node>& members = membersOf(m, c);
  std::vector<Row> rows;
  rows.reserve(members.size() * (members.size() - (members.empty() ? 0 : 1)) / 2);
  for (std::size_t i = 0; i < members.size(); ++i)
    for (std::size_t j = i + 1; j < members.size(); ++j) rows.push_back({i, j, members[i].id, members[j].id});
  return rows;
}

void renderCmpRows(const M& m, const View& v, int slot, const std::optional<Priority>& table,
                   const Guide* g, Patches& out) {
  const CmpPage& page = kCmpPages[slot];
  out.push_back({Patch::Kind::Options, page.missing,
                 "<option value=\"0\">računaju se kao jednaka</option><option value=\"1\">procenjuju se iz ostalih</option>",
                 m.missing == Missing::Estimate ? 1 : 0});
  const bool rows = hasRows(m, v, slot);
  renderProgress(m, v, slot, out);
  markCard(out, page.card, rows ? v.cmps[slot].rows.size() : 0);
  if (!rows) {
    const NodeId group = stepGroup(m, v);
    if (slot == 0 && group != kGoal) {
      std::string note = "<p class=\"empty\">Kriterijum „";
      appendName(note, pathOf(m, group, true));
      note += "“ ima samo jedan potkriterijum: njegova težina u grupi je 1. Dodajte još potkriterijuma u "
              "koraku „Postavka“ da biste ih poredili.</p>";
      html(out, page.rows, std::move(note));
    } else {
      html(out, page.rows, page.empty);
    }
    html(out, page.table, "");
    return;
  }
  const CmpId c = stepCmp(m, v, slot);
  // Into the rows shown before, node by node: a step shown again keeps its
  // rows' nodes (a web view that replaced them kept megabytes of the old ones
  // at every showing).
  update(out, page.rows, rowsMarkup(v.cmps[slot].rows, membersOf(m, c), judgementsShown(m, v, slot), page.rows, g, slot == 1));
  if (table) renderCmpTable(m, v, slot, *table, g, out);
}

void renderCmpTable(const M& m, const View& v, int slot, const Priority& table, const Guide* g,
                    Patches& out) {
  if (!tableShown(m, v, slot)) return;
  const CmpPage& page = kCmpPages[slot];
  std::string s;
  const CmpId c = stepCmp(m, v, slot);
  const bool gci = m.missing == Missing::Estimate;
  if (slot == 0 && c.parent == kGoal) {
    s = priorityTable("Težine kriterijuma", "Kriterijum", "Težina", namesOf(membersOf(m, c)), table, true,
                      Members::Crits, gci);
  } else if (slot == 0) {
    std::string heading = "Težine potkriterijuma kriterijuma „";
    appendName(heading, pathOf(m, c.parent, true));
    heading += "“";
    s = priorityTable(heading, "Potkriterijum", "Težina", namesOf(membersOf(m, c)), table, true, Members::Subs,
                      gci);
  } else {
    std::string heading = "Ocene po kriterijumu „";
    appendName(heading, optionLabel(m, v.critSel.chosen));
    heading += "“";
    s = priorityTable(heading, "Alternativa", "Ocena", namesOf(m.alts), table, false, Members::Alts, gci);
  }
  if (g) appendGuide(s, *g, v.cmps[slot].rows, membersOf(m, c), judgementsShown(m, v, slot), m, page.applyAct,
                     page.nextAct, slot == 1);
  update(out, page.table, std::move(s));
}

void renderProgress(const M& m, const View& v, int slot, Patches& out) {
  const std::vector<Row>& rows = v.cmps[slot].rows;
  const char* id = kCmpPages[slot].prog;
  if (rows.empty()) return text(out, id, "");
  const Judgements& j = judgementsShown(m, v, slot);
  std::size_t judged = 0;
  for (const Row& r : rows) judged += position(j, r.a, r.b) ? 1 : 0;
  text(out, id,
       "Ocenjeno " + std::to_string(judged) + " od " + std::to_string(rows.size()) + " poređenja.");
}

void renderMarks(const Guide& g, const std::vector<std::uint32_t>& shown, int slot, Patches& out) {
  const bool known = shown.size() == g.marks.size();
  for (std::size_t i = 0; i < g.marks.size(); ++i) {
    if (known && shown[i] == g.marks[i]) continue;
    std::string s;
    appendMarks(s, g.marks[i]);
    out.push_back({Patch::Kind::Marks, kCmpPages[slot].rows, std::move(s), static_cast<int>(i)});
  }
}

void renderReadout(const M& m, const View& v, const Renders::Readout& r, const Guide* g, Patches& out) {
  const int slot = STEPS[r.step].cmp;
  const CmpPage& page = kCmpPages[slot];
  const Row& row = v.cmps[slot].rows[r.row];
  const std::vector<Node>& members = membersOf(m, stepCmp(m, v, slot));
  const int n = static_cast<int>(r.row);
  out.push_back({Patch::Kind::Readout, page.rows, readoutText(shownName(members[row.i].name), shownName(members[row.j].name), r.value, slot == 1), n});
  out.push_back({Patch::Kind::RowClass, page.rows, "cmp", n});  // judged now
  if (r.thumb) out.push_back({Patch::Kind::Thumb, page.rows, plainNumber(0.0 - thumbPlace(r.value)), n});
  renderProgress(m, v, slot, out);
  // The rows stay in place; their marks follow the judgement.
  if (g) renderMarks(*g, v.cmps[slot].marks, slot, out);
}

// ---------------------------------------------------------------------------
// The events

namespace {

// The row of a comparison step an event names, bound while the step is shown.
const Row* rowOf(const Desk& d, int step, int row) {
  const int slot = step >= 0 && step < static_cast<int>(STEPS.size()) ? STEPS[step].cmp : -1;
  if (slot < 0 || row < 0) return nullptr;
  const std::vector<Row>& rows = d.v.cmps[slot].rows;
  return static_cast<std::size_t>(row) < rows.size() ? &rows[row] : nullptr;
}

}  // namespace

// setCmp: store half, the row's readout, the step's table, then the analyses.
// The rows stay in place so a drag is not disturbed.
std::optional<Renders> handle(Desk& d, const ev::Slider& e, Patches&) {
  const Row* row = rowOf(d, e.step, e.row);
  if (!row) return std::nullopt;
  const int slot = STEPS[e.step].cmp;
  const CmpId c = d.v.cmps[slot].cmp;
  const Judgements* j = judgementsOf(d.m, c);
  const bool fresh = !j || !position(*j, row->a, row->b);
  const double p = movedPosition(e.value, j ? position(*j, row->a, row->b) : std::nullopt);
  d.remember(HistoryGroup{false, c, *row});  // one drag, one step
  setJudgement(d.m, c, row->a, row->b, p);
  Renders r;
  // A slider that took any value (a group's) steps by whole positions from now on.
  r.readout = Renders::Readout{e.step, static_cast<std::size_t>(e.row), p, p != e.value};
  r.regions = {slot == 0 ? Region::CritTable : Region::AltTable, Region::Results, Region::Sens,
               Region::Contrib};
  // A pair judged for the first time changes the progress its criterion's
  // option names.
  if (fresh && slot == 1) r.regions.add(Region::AltSelect);
  return r;
}

// A drag ends at its release; a run of key presses on one slider goes on
// until the slider is left (or another step begins), so it is one step too.
std::optional<Renders> handle(Desk& d, const ev::SliderDone& e, Patches&) {
  const Row* row = rowOf(d, e.step, e.row);
  const bool sameRow = row && d.open && !d.open->goal && d.open->cmp == d.v.cmps[STEPS[e.step].cmp].cmp &&
                       d.open->row == *row;
  if (e.key && sameRow) {
    d.keyRun = true;
    return std::nullopt;
  }
  d.closeGroup();
  return std::nullopt;
}

// A suggestion applies as a slider move would, and the row's slider, which
// did not move itself, is set to the position too. It is a step of its own.
std::optional<Renders> handle(Desk& d, const ev::Apply& e, Patches& out) {
  d.closeGroup();
  std::optional<Renders> r = handle(d, ev::Slider{e.step, e.row, e.value}, out);
  d.closeGroup();
  if (r) r->readout->thumb = true;
  return r;
}

// "Sledeće poređenje": the focus goes to that pair's row (every pair has one,
// judged or not); nothing changes.
std::optional<Renders> handle(Desk& d, const ev::NextPair& e, Patches&) {
  if (!rowOf(d, e.step, e.row)) return std::nullopt;
  Renders r;
  r.focusRow = std::make_pair(std::string(kCmpPages[STEPS[e.step].cmp].rows), static_cast<std::size_t>(e.row));
  return r;
}

// The model's way with missing pairs: a change of the model, a step of the
// history, and every number follows.
std::optional<Renders> handle(Desk& d, const ev::MissingMode& e, Patches&) {
  if (e.index != 0 && e.index != 1) return std::nullopt;
  const Missing mode = e.index == 1 ? Missing::Estimate : Missing::Equal;
  if (mode == d.m.missing) return std::nullopt;
  d.closeGroup();
  d.remember();
  d.m.missing = mode;
  return refresh();
}

std::optional<Renders> handle(Desk& d, const ev::CmpSelect& e, Patches&) {
  // The criteria step's select of a group, the alternatives step's of a leaf.
  CritSelect& select = e.step == 1 ? d.v.groupSel : d.v.critSel;
  if ((e.step != 1 && e.step != 2) || !choose(d.m, select, e.index)) return std::nullopt;
  Renders r;
  r.regions.add(e.step == 1 ? Region::CritRows : Region::AltRows);
  return r;
}

// ---------------------------------------------------------------------------
// The results warning

namespace {

// A comparison's CR counts for the warning when every pair is judged, or when
// the missing ones are estimated from pairs that join every name.
bool crCounts(const Priority& p) { return p.complete() || (p.estimated && p.cutOff.empty()); }

// Each comparison of the analysis, in the order of the steps: the criteria,
// the sub-criteria of each criterion in the order of the tree, the
// alternatives under each leaf. visit(act, index, what, priority, kind).
template <typename Visit>
void eachComparison(const M& m, const Analysis& a, Visit visit) {
  visit("go", 1, std::string("Poređenje kriterijuma"), a.crit, Members::Crits);
  for (std::size_t i = 0; i < m.crits.size() && i < a.groups.size(); ++i) {
    if (a.groups[i].w.empty()) continue;
    std::string what = "Poređenje potkriterijuma kriterijuma „";
    appendName(what, pathOf(m, m.crits[i].id, true));
    what += "“";
    visit("goGroup", i, what, a.groups[i], Members::Subs);
  }
  for (std::size_t k = 0; k < a.leaves.size() && k < a.localP.size(); ++k) {
    const Node& leaf = m.crits[a.leaves[k]];
    std::string what = "Poređenje alternativa po kriterijumu „";
    appendName(what, leaf.parent == kGoal ? leaf.name : pathOf(m, leaf.id, true));
    what += "“";
    visit("goCrit", a.leaves[k], what, a.localP[k], Members::Alts);
  }
}

std::string itemOpen(const char* act, std::size_t i, const std::string& what, bool links) {
  if (!links) return "<li>" + what;
  return "<li><button type=\"button\" class=\"link\" data-act=\"" + std::string(act) + "\" data-i=\"" +
         std::to_string(i) + "\">" + what + "</button>";
}

}  // namespace

std::string consistencyWarning(const M& m, const Analysis& a, bool links) {
  // A ratio that could not be computed fails the test, as on the badges.
  std::string items;
  eachComparison(m, a, [&](const char* act, std::size_t i, const std::string& what, const Priority& p, Members) {
    if (p.cr < 0.1 || !crCounts(p)) return;
    items += itemOpen(act, i, what, links) + ": CR = " + fmt(p.cr);
    if (m.missing == Missing::Estimate) items += " · GCI = " + fmt(p.gci);
    items += "</li>";
  });
  if (items.empty()) return items;
  return "<div class=\"cr-warn\" role=\"note\"><p><strong>Rangiranje počiva na nedoslednim "
         "poređenjima.</strong> Odnos doslednosti je 0,10 ili veći u ovim koracima; preispitajte "
         "ih pre nego što se oslonite na rezultat:</p><ul>" +
         items + "</ul></div>";
}

std::string consistencyTable(const M& m, const Analysis& a) {
  std::string s =
      "<h3 style=\"margin-top:18px\">Doslednost poređenja</h3><table class=\"consistency\"><tr>"
      "<th>Poređenje</th><th class=\"num\">Procenjeno</th><th class=\"num\">CR</th>"
      "<th class=\"num\">GCI</th><th class=\"num\">Granica GCI</th></tr>";
  eachComparison(m, a, [&](const char*, std::size_t, const std::string& what, const Priority& p, Members) {
    s += "<tr><td>" + what + "</td><td class=\"num\">" + std::to_string(p.judged) + " od " +
         std::to_string(p.pairs) + "</td><td class=\"num\">" + fmt(p.cr) + "</td><td class=\"num\">" +
         gciBadge(p) + "</td><td class=\"num\">" + fmt(gciThreshold(p.w.size()), 2) + "</td></tr>";
  });
  s += "</table>";
  return s;
}

std::string consistencySummary(const M& m, const Analysis& a) {
  // The compact form names the comparison by what it is over: the criteria,
  // a criterion's sub-criteria, or (by the leaf's name alone, as the heading
  // says) the alternatives under a leaf.
  std::string s;
  std::size_t count = 0;
  eachComparison(m, a, [&](const char*, std::size_t, const std::string& what, const Priority& p, Members kind) {
    const std::size_t quote = what.find("„");
    ++count;
    s += "<li>";
    if (kind == Members::Crits)
      s += "Kriterijumi";
    else
      s += (kind == Members::Subs ? "Potkriterijumi " : "") + what.substr(quote);
    s += ": <span class=\"badge ";
    s += !p.complete() ? "part" : p.cr < 0.1 ? "ok" : "warn";
    s += "\">CR = " + fmt(p.cr);
    if (m.missing == Missing::Estimate) s += " · GCI = " + fmt(p.gci);
    if (!p.complete()) s += " · " + std::to_string(p.judged) + " od " + std::to_string(p.pairs);
    s += "</span></li>";
  });
  // Two columns, the first the longer: the style sheet fills them down.
  return "<ul class=\"report-cr\" style=\"--rows:" + std::to_string((count + 1) / 2) + "\">" + s + "</ul>";
}

std::string missingWarning(const M& m, const Analysis& a, bool links) {
  std::string items;
  eachComparison(m, a, [&](const char* act, std::size_t i, const std::string& what, const Priority& p, Members kind) {
    if (p.complete()) return;
    items += itemOpen(act, i, what, links) + ": procenjeno " + std::to_string(p.judged) + " od " +
             std::to_string(p.pairs) + " poređenja";
    if (!p.cutOff.empty()) {
      const std::vector<std::string> names =
          kind == Members::Alts ? namesOf(m.alts)
                                : namesOf(membersOf(m, CmpId{kind == Members::Crits ? kGoal : m.crits[i].id, false}));
      items += ". " + cutOffText(names, p, kind);
    }
    items += "</li>";
  });
  if (items.empty()) return items;
  const bool estimated = m.missing == Missing::Estimate;
  return std::string("<div class=\"cr-warn\" role=\"note\"><p><strong>Nisu procenjena sva poređenja.</strong> ") +
         (estimated ? "Nedostajuća poređenja procenjuju se iz ostalih; poređenje čiji nazivi nisu povezani nema težine:"
                    : "Nedostajuća poređenja računaju se kao jednaka, pa rezultat još ne odražava vaše procene:") +
         "</p><ul>" + items + "</ul></div>";
}
