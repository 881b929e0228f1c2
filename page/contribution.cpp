// [Contents] helpers for attributes and cells · contributionData · contribution
// table · stacked and percent bars (shared geometry) · radar · heatmap · renderContrib
#include "page/contribution.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ahp.hpp"
#include "engine/number_text.hpp"
#include "page/format.hpp"

namespace {

// ` name="x"`: whole numbers plain, other coordinates with one or two decimals.
void attr(std::string& o, const char* name, double x) {
  o += ' ';
  o += name;
  o += "=\"";
  appendPlainNumber(o, x);
  o += '"';
}
void attr1(std::string& o, const char* name, double x) {
  o += ' ';
  o += name;
  o += "=\"";
  appendFixedDecimals(o, x, 1);
  o += '"';
}

// JavaScript's Math.round: the nearest whole number, halves upward.
double roundHalfUp(double x) {
  const double f = std::floor(x);
  return x - f >= 0.5 ? f + 1 : f;
}

}  // namespace

ContributionData contributionData(const Analysis& a) {
  return {a.crit.w, a.local, contributions(a.basis, a.crit.w), a.scores};
}

std::string contribTableHtml(const M& m, const Grid& part, const std::vector<double>& tot) {
  std::string o;
  o.reserve(256 + 64 * m.crits.size() * (m.alts.size() + 1));
  o += "<h3>Doprinos po kriterijumu</h3><table><tr><th>Alternativa</th>";
  for (const std::string& c : m.crits) {
    o += "<th class=\"num\">";
    appendEsc(o, c);
    o += "</th>";
  }
  o += "<th class=\"num\">Ukupno</th></tr>";
  for (std::size_t a = 0; a < m.alts.size(); ++a) {
    o += "<tr><td>";
    appendEsc(o, m.alts[a]);
    o += "</td>";
    for (std::size_t c = 0; c < m.crits.size(); ++c) {
      o += "<td class=\"num\">";
      o += fmt(part[a][c]);
      o += "</td>";
    }
    o += "<td class=\"num\" style=\"font-weight:600\">";
    o += fmt(tot[a]);
    o += "</td></tr>";
  }
  o += "</table><p class=\"hint\" style=\"margin-top:10px\">Doprinos = težina kriterijuma × "
       "lokalni prioritet alternative po tom kriterijumu.</p>";
  return o;
}

// ---- Stacked and percent bars: rows of 50 from y 20, bars from x 160 to 560.

namespace {

constexpr double kX0 = 160, kSpan = 400, kPitch = 50;

void openBars(std::string& o, const M& m, const char* ariaLabel) {
  o.reserve(512 + 200 * m.alts.size() * (m.crits.size() + 2) + 180 * m.crits.size());
  o += "<svg viewBox=\"0 0 660 ";
  appendPlainNumber(o, kPitch * static_cast<double>(m.alts.size()) + 78);
  o += "\" width=\"100%\" role=\"img\" aria-label=\"";
  o += ariaLabel;
  o += "\">";
}

void nameLabel(std::string& o, double y, const std::string& name) {
  o += "<text x=\"148\"";
  attr(o, "y", y + 17);
  o += " text-anchor=\"end\" dominant-baseline=\"central\" font-size=\"13\" fill=\"#1F2430\" "
       "font-weight=\"600\">";
  appendEsc(o, name);
  o += "</text>";
}

// A segment starts at the running position; a negative width draws nothing
// but still moves the position back, as the sum of the row does.
void segment(std::string& o, double x, double y, double s, std::size_t c) {
  o += "<rect";
  attr1(o, "x", x);
  attr(o, "y", y);
  attr1(o, "width", std::max(0.0, s));
  o += " height=\"34\" fill=\"";
  o += palette(c);
  o += "\"/>";
}

void sideLabel(std::string& o, double x, double y, const std::string& label) {
  o += "<text";
  attr1(o, "x", x);
  attr(o, "y", y + 17);
  o += " dominant-baseline=\"central\" font-size=\"12.5\" fill=\"#5A6072\">";
  o += label;
  o += "</text>";
}

// Three entries to a row under the bars; with many criteria the later rows
// run past the view box, which is left as it is.
void legendAndClose(std::string& o, const M& m) {
  const double ly = kPitch * static_cast<double>(m.alts.size()) + 34;
  for (std::size_t c = 0; c < m.crits.size(); ++c) {
    const double cx = kX0 + 145 * static_cast<double>(c % 3);
    const double cy = ly + 20 * static_cast<double>(c / 3);
    o += "<rect";
    attr(o, "x", cx);
    attr(o, "y", cy - 7);
    o += " width=\"12\" height=\"12\" rx=\"3\" fill=\"";
    o += palette(c);
    o += "\"/><text";
    attr(o, "x", cx + 18);
    attr(o, "y", cy);
    o += " dominant-baseline=\"central\" font-size=\"12\" fill=\"#1F2430\">";
    appendEsc(o, m.crits[c]);
    o += "</text>";
  }
  o += "</svg>";
}

}  // namespace

std::string renderContribStacked(const M& m, const Grid& part, const std::vector<double>& tot) {
  double largest = 0.0001;
  for (double t : tot)
    if (t > largest) largest = t;
  const double top = largest * 1.15;
  std::string o;
  openBars(o, m, "Naslagane trake doprinosa");
  for (std::size_t a = 0; a < m.alts.size(); ++a) {
    const double y = 20 + kPitch * static_cast<double>(a);
    nameLabel(o, y, m.alts[a]);
    double x = kX0;
    for (std::size_t c = 0; c < m.crits.size(); ++c) {
      const double s = part[a][c] / top * kSpan;
      segment(o, x, y, s, c);
      x += s;
    }
    sideLabel(o, x + 8, y, fmt(tot[a]));
  }
  legendAndClose(o, m);
  return o;
}

std::string renderContribPercent(const M& m, const Grid& part, const std::vector<double>& tot) {
  std::string o;
  openBars(o, m, "Struktura doprinosa u procentima");
  for (std::size_t a = 0; a < m.alts.size(); ++a) {
    const double y = 20 + kPitch * static_cast<double>(a);
    const double total = tot[a];
    nameLabel(o, y, m.alts[a]);
    double x = kX0;
    for (std::size_t c = 0; c < m.crits.size(); ++c) {
      // An alternative without any score has no structure: all shares 0.
      const double share = total > 0 ? part[a][c] / total : 0;
      const double s = share * kSpan;
      segment(o, x, y, s, c);
      // Narrow segments stay unlabelled, so the shown shares need not add up to 100.
      if (s > 42) {
        o += "<text";
        attr1(o, "x", x + s / 2);
        attr(o, "y", y + 17);
        o += " text-anchor=\"middle\" dominant-baseline=\"central\" font-size=\"11\" "
             "fill=\"#fff\">";
        appendPlainNumber(o, roundHalfUp(share * 100));
        o += "%</text>";
      }
      x += s;
    }
    o += "<text x=\"568\"";
    attr(o, "y", y + 17);
    o += " dominant-baseline=\"central\" font-size=\"12.5\" fill=\"#5A6072\">100%</text>";
  }
  legendAndClose(o, m);
  return o;
}

// ---- Radar: local priorities on one common 0–1 scale for every axis.

namespace {

constexpr double kCx = 300, kCy = 210, kR = 145;

// Axis i points at −π/2 + i·2π/n: the first straight up (y grows downward),
// the others clockwise.
struct Axes {
  std::vector<double> cos, sin;
  explicit Axes(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      const double theta = -std::numbers::pi / 2 +
                           static_cast<double>(i) * (2 * std::numbers::pi) / static_cast<double>(n);
      cos.push_back(std::cos(theta));
      sin.push_back(std::sin(theta));
    }
  }
  double x(double r, std::size_t i) const { return kCx + r * cos[i]; }
  double y(double r, std::size_t i) const { return kCy + r * sin[i]; }
};

void appendPoint(std::string& o, const Axes& ax, double r, std::size_t i) {
  appendFixedDecimals(o, ax.x(r, i), 1);
  o += ',';
  appendFixedDecimals(o, ax.y(r, i), 1);
}

// The value plotted: a local priority clamped to 0…1, NaN as 0.
double radarValue(const Grid& local, std::size_t c, std::size_t a) {
  return std::clamp(orZero(local[c][a]), 0.0, 1.0);
}

void radarFrame(std::string& o, const M& m, const Axes& ax) {
  const std::size_t n = m.crits.size();
  for (double fr : {0.25, 0.5, 0.75, 1.0}) {
    o += "<polygon points=\"";
    for (std::size_t i = 0; i < n; ++i) {
      if (i) o += ' ';
      appendPoint(o, ax, kR * fr, i);
    }
    o += "\" fill=\"none\" stroke=\"#DCDFE6\" stroke-width=\"1\"/><text";
    attr1(o, "x", ax.x(kR * fr, 0) + 7);
    attr1(o, "y", ax.y(kR * fr, 0) + 3);
    o += " font-size=\"10\" fill=\"#7A8090\">";
    appendPlainNumber(o, roundHalfUp(fr * 100));
    o += "%</text>";
  }
  for (std::size_t i = 0; i < n; ++i) {
    o += "<line x1=\"300\" y1=\"210\"";
    attr1(o, "x2", ax.x(kR, i));
    attr1(o, "y2", ax.y(kR, i));
    o += " stroke=\"#E4E6EC\"/>";
    const double lx = ax.x(175, i);
    const char* anchor = std::abs(lx - kCx) < 12 ? "middle" : lx > kCx ? "start" : "end";
    o += "<text";
    attr1(o, "x", lx);
    attr1(o, "y", ax.y(175, i));
    o += " text-anchor=\"";
    o += anchor;
    o += "\" dominant-baseline=\"central\" font-size=\"12\" fill=\"#1F2430\">";
    appendEsc(o, m.crits[i]);
    o += "</text>";
  }
}

}  // namespace

std::string renderContribRadar(const M& m, const Grid& local) {
  const std::size_t n = m.crits.size();
  if (n < 3)
    return "<p class=\"empty\">Radar dijagram je najkorisniji sa najmanje tri kriterijuma.</p>";
  const Axes ax(n);
  std::string o;
  o.reserve(2048 + 160 * n + m.alts.size() * (200 + n * (140 + 40)));
  o += "<svg viewBox=\"0 0 660 445\" width=\"100%\" role=\"img\" aria-label=\"Radar dijagram "
       "lokalnih prioriteta alternativa sa zajedničkom skalom od 0 do 1\">";
  radarFrame(o, m, ax);
  for (std::size_t a = 0; a < m.alts.size(); ++a) {
    const char* colour = palette(a);
    o += "<polygon points=\"";
    for (std::size_t c = 0; c < n; ++c) {
      if (c) o += ' ';
      appendPoint(o, ax, kR * radarValue(local, c, a), c);
    }
    o += "\" fill=\"";
    o += colour;
    o += "\" fill-opacity=\"0.08\" stroke=\"";
    o += colour;
    o += "\" stroke-width=\"2.2\"/>";
    for (std::size_t c = 0; c < n; ++c) {
      const double v = radarValue(local, c, a);
      o += "<circle";
      attr1(o, "cx", ax.x(kR * v, c));
      attr1(o, "cy", ax.y(kR * v, c));
      o += " r=\"3.2\" fill=\"";
      o += colour;
      o += "\"><title>";
      appendEsc(o, m.alts[a]);
      o += " — ";
      appendEsc(o, m.crits[c]);
      o += ": ";
      o += pct(v);
      o += "</title></circle>";
    }
  }
  // The legend steps down from y 32 and is not fitted to the view box.
  for (std::size_t a = 0; a < m.alts.size(); ++a) {
    const double y = 32 + 23 * static_cast<double>(a);
    o += "<line x1=\"500\"";
    attr(o, "y1", y);
    o += " x2=\"524\"";
    attr(o, "y2", y);
    o += " stroke=\"";
    o += palette(a);
    o += "\" stroke-width=\"3\"/><text x=\"532\"";
    attr(o, "y", y);
    o += " dominant-baseline=\"central\" font-size=\"12.5\" fill=\"#1F2430\">";
    appendEsc(o, m.alts[a]);
    o += "</text>";
  }
  o += "<text x=\"300\" y=\"420\" text-anchor=\"middle\" font-size=\"11.5\" fill=\"#5A6072\">Sve "
       "ose koriste zajedničku skalu 0–1 (0–100%). Prikazane su stvarne lokalne AHP težine "
       "alternativa.</text></svg>";
  return o;
}

// ---- Heatmap: absolute contributions, shaded against the largest one.

std::string renderContribHeatmap(const M& m, const Grid& part) {
  double max = 0;
  for (std::size_t a = 0; a < m.alts.size(); ++a)
    for (std::size_t c = 0; c < m.crits.size(); ++c) max = std::max(max, part[a][c]);
  if (max == 0) max = 1;  // nothing to compare with: every cell gets the palest shade
  std::string o;
  o.reserve(512 + 64 * m.crits.size() + m.alts.size() * (64 + 90 * m.crits.size()));
  o += "<div class=\"heat-wrap\"><table class=\"heat-table\"><tr><th>Alternativa</th>";
  for (const std::string& c : m.crits) {
    o += "<th class=\"num\">";
    appendEsc(o, c);
    o += "</th>";
  }
  o += "</tr>";
  for (std::size_t a = 0; a < m.alts.size(); ++a) {
    o += "<tr><td style=\"font-weight:600\">";
    appendEsc(o, m.alts[a]);
    o += "</td>";
    for (std::size_t c = 0; c < m.crits.size(); ++c) {
      const double v = part[a][c];
      const double t = std::clamp(v / max, 0.0, 1.0);
      o += "<td class=\"heat-cell\" style=\"background:rgba(83,74,183,";
      appendFixedDecimals(o, 0.08 + 0.48 * t, 2);
      o += ");\">";
      o += fmt(v);
      o += "</td>";
    }
    o += "</tr>";
  }
  o += "</table></div><p class=\"hint\" style=\"margin-top:10px\">Tamnija ćelija znači veći "
       "apsolutni doprinos tog kriterijuma ukupnoj oceni alternative.</p>";
  return o;
}

// ---- The step: guard, one computation, the chosen view, the table.

void renderContrib(const M& m, const View& v, const Analysis& a, Patches& out) {
  if (!analysable(m)) {
    text(out, "contribHelp", "");
    html(out, "contribChart", kAnalysisGuardNote);
    html(out, "contribTable", "");
    return;
  }
  const ContributionData d = contributionData(a);
  const std::string& view = v.contribView;
  if (view == "radar") {
    text(out, "contribHelp",
         "Radar poredi stvarne lokalne prioritete alternativa po kriterijumima. Sve ose koriste "
         "istu skalu 0–1, pa je ista radijalna udaljenost direktno uporediva između kriterijuma.");
    html(out, "contribChart", renderContribRadar(m, d.local));
  } else if (view == "heatmap") {
    text(out, "contribHelp",
         "Heatmap pokazuje gde nastaje najveći apsolutni doprinos ukupnoj oceni.");
    html(out, "contribChart", renderContribHeatmap(m, d.part));
  } else if (view == "percent") {
    text(out, "contribHelp",
         "100% struktura zanemaruje razliku u ukupnoj visini ocene i pokazuje od kojih "
         "kriterijuma je sastavljena ocena svake alternative.");
    html(out, "contribChart", renderContribPercent(m, d.part, d.tot));
  } else {  // "stacked", and any value the switch does not know
    text(out, "contribHelp",
         "Naslagane trake istovremeno pokazuju ukupnu ocenu alternative i doprinos svakog "
         "kriterijuma.");
    html(out, "contribChart", renderContribStacked(m, d.part, d.tot));
  }
  html(out, "contribTable", contribTableHtml(m, d.part, d.tot));
}
