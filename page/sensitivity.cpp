#include "page/sensitivity.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ahp.hpp"
#include "page/format.hpp"

namespace {

constexpr std::size_t kSweepSteps = 50;  // the curves: x = i/50, i = 0…50
constexpr int kSearchSteps = 200;        // the flip search: x = i/200, i = 1…200

// Plot box inside the 660 × 340 view box.
double px(double v) {
  return 70 + v * 490;
}
double py(double s, double top) {
  return 290 - (s / top) * 250;
}

// One decimal with a point. Weights that could not be computed (NaN from a
// wild model file) are written as the browser writes them, not as "nan".
void appendCoord(std::string& out, double x) {
  if (std::isfinite(x))
    appendFixedDecimals(out, x, 1);
  else
    appendPlainNumber(out, x);
}

// Scores of every alternative while the chosen criterion's weight moves,
// for the curves and the flip search (about 250 weightings per render). The
// local priorities do not depend on the weights, so they are laid out once,
// each alternative's in a row, with scoresFrom's rule already applied (a
// missing or NaN factor counts as 0). The products are added in scoresFrom's
// order, so the numbers are those of scores() with the weights at x as override.
class Sweep {
 public:
  Sweep(const std::vector<std::vector<double>>& local, const std::vector<double>& w,
        std::size_t k, std::size_t nAlts)
      : w(w), k(k), nAlts(nAlts), nCrits(local.size()), rows(nAlts * nCrits), cw(nCrits), s(nAlts) {
    for (std::size_t i = 0; i < nAlts; ++i)
      for (std::size_t c = 0; c < nCrits; ++c)
        rows[i * nCrits + c] = i < local[c].size() ? orZero(local[c][i]) : 0;
  }

  const std::vector<double>& w;  // base weights
  const std::size_t k;           // chosen criterion
  const std::size_t nAlts;

  const std::vector<double>& scoresAt(double x) {
    weightsAt(x);
    for (std::size_t i = 0; i < nAlts; ++i) {
      const double* row = &rows[i * nCrits];
      double sum = 0;
      for (std::size_t c = 0; c < nCrits; ++c) sum += cw[c] * row[c];
      s[i] = sum;
    }
    return s;
  }
  // The first alternative in list order with the largest score.
  std::size_t leaderAt(double x) {
    scoresAt(x);
    std::size_t best = 0;
    for (std::size_t i = 1; i < nAlts; ++i)
      if (s[i] > s[best]) best = i;
    return best;
  }

 private:
  static double orZero(double x) { return std::isnan(x) ? 0 : x; }

  // The others keep their ratios. A chosen weight of 1 leaves no ratios to
  // keep, so the rest is then shared equally.
  void weightsAt(double x) {
    const double w0 = w[k];
    const double n = static_cast<double>(w.size());
    // A criterion without a weight keeps the 0 it started with.
    for (std::size_t j = 0; j < nCrits && j < w.size(); ++j) {
      const double v = j == k ? x : w0 >= 1 ? (1 - x) / (n - 1) : (w[j] * (1 - x)) / (1 - w0);
      cw[j] = orZero(v);
    }
  }

  const std::size_t nCrits;
  std::vector<double> rows;  // [alternative][criterion]
  std::vector<double> cw;    // the weights of the last scoresAt, NaN as 0
  std::vector<double> s;     // the scores of the last scoresAt
};

std::size_t chosenCriterion(const M& m, const View& v) {
  for (std::size_t i = 0; i < m.crits.size(); ++i)
    if (m.crits[i] == v.sensSel) return i;
  return 0;
}

// The 51 samples of every curve, curves[i][t] at x = t/50, and the top of the
// score axis: the next tenth above 1.1 times the largest score, at least 0.1.
struct Curves {
  std::vector<std::vector<double>> at;
  double top;
};

Curves sampleCurves(Sweep& sw) {
  Curves c{std::vector<std::vector<double>>(sw.nAlts, std::vector<double>(kSweepSteps + 1)), 0};
  double maxS = 0;
  for (std::size_t t = 0; t <= kSweepSteps; ++t) {
    const std::vector<double>& s = sw.scoresAt(static_cast<double>(t) / kSweepSteps);
    for (std::size_t i = 0; i < sw.nAlts; ++i) {
      c.at[i][t] = s[i];
      if (s[i] > maxS) maxS = s[i];
    }
  }
  c.top = std::max(0.1, std::ceil(11 * maxS) / 10);
  return c;
}

// Grid lines with their score labels, weight labels, both axes and their titles.
void appendFrame(std::string& s, double top, std::string_view critName) {
  for (int t = 0; t <= 5; ++t) {
    const double v = top * t / 5;
    std::string y;
    appendCoord(y, py(v, top));
    s += "<line x1=\"70\" x2=\"560\" y1=\"" + y + "\" y2=\"" + y + "\" stroke=\"#E8E9EE\"/>";
    s += "<text x=\"60\" y=\"" + y +
         "\" text-anchor=\"end\" dominant-baseline=\"central\" font-size=\"12\" fill=\"#5A6072\">";
    s += fmt(v, 2) + "</text>";
  }
  for (int t = 0; t <= 5; ++t) {
    s += "<text x=\"";
    appendCoord(s, px(t / 5.0));
    s += "\" y=\"310\" text-anchor=\"middle\" font-size=\"12\" fill=\"#5A6072\">";
    s += fmt(t / 5.0, 1) + "</text>";
  }
  s += "<line x1=\"70\" y1=\"290\" x2=\"560\" y2=\"290\" stroke=\"#8A8F9C\"/>";
  s += "<line x1=\"70\" y1=\"290\" x2=\"70\" y2=\"40\" stroke=\"#8A8F9C\"/>";
  s += "<text x=\"70\" y=\"26\" font-size=\"12\" fill=\"#5A6072\">ukupna ocena</text>";
  s += "<text x=\"315\" y=\"334\" text-anchor=\"middle\" font-size=\"12\" fill=\"#5A6072\">"
       "težina kriterijuma „";
  appendEsc(s, critName);
  s += "\"</text>";
}

std::string chartMarkup(const M& m, Sweep& sw) {
  const Curves curves = sampleCurves(sw);
  std::string s;
  s.reserve(2400 + sw.nAlts * (kSweepSteps * 12 + 300) + m.crits[sw.k].size());
  s += "<svg viewBox=\"0 0 660 340\" width=\"100%\" role=\"img\" aria-label=\"Grafikon "
       "osetljivosti\">";
  appendFrame(s, curves.top, m.crits[sw.k]);
  for (std::size_t i = 0; i < sw.nAlts; ++i) {
    s += "<polyline fill=\"none\" stroke=\"";
    s += palette(i);
    s += "\" stroke-width=\"2\" points=\"";
    for (std::size_t t = 0; t <= kSweepSteps; ++t) {
      if (t > 0) s += ' ';
      appendCoord(s, px(static_cast<double>(t) / kSweepSteps));
      s += ',';
      appendCoord(s, py(curves.at[i][t], curves.top));
    }
    s += "\"/>";
  }
  std::string x0;
  appendCoord(x0, px(sw.w[sw.k]));
  s += "<line x1=\"" + x0 + "\" x2=\"" + x0 +
       "\" y1=\"40\" y2=\"290\" stroke=\"#C0392B\" stroke-width=\"2.6\"/>";
  s += "<circle cx=\"" + x0 + "\" cy=\"290\" r=\"5\" fill=\"#C0392B\"/>";
  for (std::size_t i = 0; i < sw.nAlts; ++i) {
    std::string y;
    appendPlainNumber(y, 58 + 20 * static_cast<double>(i));
    s += "<line x1=\"578\" y1=\"" + y + "\" x2=\"602\" y2=\"" + y + "\" stroke=\"";
    s += palette(i);
    s += "\" stroke-width=\"3\"/><text x=\"608\" y=\"" + y +
         "\" dominant-baseline=\"central\" font-size=\"12.5\" fill=\"#1F2430\">";
    appendEsc(s, m.alts[i]);
    s += "</text>";
  }
  s += "</svg>";
  return s;
}

struct Flip {
  double x;
  std::size_t leader;
};

// The weights nearest to the current one, on either side, at which another
// alternative leads. Scanning outward from the current weight keeps the note
// true: a flip below the current weight is one the weight must fall under.
// An uncomputable current weight (NaN) leaves no side, so the whole grid then
// counts as lying above it.
std::string noteMarkup(const M& m, Sweep& sw) {
  const double w0 = sw.w[sw.k];
  const std::size_t current = sw.leaderAt(w0);
  const auto gridX = [](int i) { return static_cast<double>(i) / kSearchSteps; };
  std::optional<Flip> above;
  for (int i = 1; i <= kSearchSteps && !above; ++i) {
    const double x = gridX(i);
    if (x <= w0) continue;
    if (const std::size_t l = sw.leaderAt(x); l != current) above = Flip{x, l};
  }
  std::optional<Flip> below;
  for (int i = kSearchSteps; i >= 1 && !below; --i) {
    const double x = gridX(i);
    if (!(x < w0)) continue;
    if (const std::size_t l = sw.leaderAt(x); l != current) below = Flip{x, l};
  }

  std::string s = "<p>";
  if (!above && !below) {
    s += "Pobednik se ne menja ni pri jednoj vrednosti težine ovog kriterijuma — odluka je na "
         "njega neosetljiva.</p>";
    return s;
  }
  const auto sentence = [&](const Flip& f, const char* verb) {
    s += "Poredak se menja kada težina ovog kriterijuma ";
    s += verb;
    s += " <strong>" + fmt(f.x, 2) + "</strong> (sada je " + fmt(w0, 2) +
         "); tada vodeća postaje alternativa <strong>";
    appendEsc(s, m.alts[f.leader]);
    s += "</strong>.";
  };
  if (above) sentence(*above, "pređe");
  if (above && below) s += ' ';
  if (below) sentence(*below, "padne ispod");
  s += "</p>";
  return s;
}

}  // namespace

void renderSens(M& m, const View& v, Patches& out) {
  Analysis a(m);
  renderSens(m, v, a, out);
}

void renderSens(M& m, const View& v, Analysis& a, Patches& out) {
  if (!analysable(m)) {
    // sensNow keeps the text of the last full render.
    html(out, "sensChart", kAnalysisGuardNote);
    html(out, "sensNote", "");
    return;
  }
  const std::size_t k = chosenCriterion(m, v);
  const std::vector<std::vector<double>>& local = a.local();  // before the weights, as scores() asks
  Sweep sw(local, a.weights(), k, m.alts.size());
  text(out, "sensNow", "trenutna težina: " + fmt(sw.w[k]));
  html(out, "sensChart", chartMarkup(m, sw));
  html(out, "sensNote", noteMarkup(m, sw));
}
