// A stand-in for the page's document, enough to tell what a user sees: the
// content of every region the patches write, each comparison row's readout,
// the selects, the current step and the contribution view. The parity stream
// hashes it to compare ways of rendering that must show the same page.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "page/patch.hpp"

struct Document {
  std::map<std::string, std::string> regions;       // id -> markup, text or field value
  std::map<std::string, std::vector<std::string>> readouts;  // container -> text per row
  int step = 0;
  std::string view = "stacked";

  void apply(const Patches& patches) {
    for (const Patch& p : patches) {
      switch (p.kind) {
        case Patch::Kind::Html:
          regions[p.id] = p.text;
          readouts.erase(p.id);  // the rows and their readouts come anew
          break;
        case Patch::Kind::Text:
        case Patch::Kind::Value:
          regions[p.id] = p.text;
          break;
        case Patch::Kind::Options:
          regions[p.id] = p.text + "#" + std::to_string(p.n);
          break;
        case Patch::Kind::Readout: {
          auto& rows = readouts[p.id];
          if (rows.size() <= static_cast<std::size_t>(p.n)) rows.resize(p.n + 1);
          rows[p.n] = p.text;
          break;
        }
        case Patch::Kind::Step: step = p.n; break;
        case Patch::Kind::ContribView: view = p.text; break;
        default: break;  // effects and the connector drawing show nothing here
      }
    }
  }

  // The regions of each step, as the sections of the page hold them.
  static const std::vector<std::string>& regionsOf(int k) {
    static const std::vector<std::vector<std::string>> steps = {
        {"recover", "critList", "altList", "goal"},
        {"critCmp", "critRes"},
        {"critSel", "altCmp", "altRes"},
        {"results", "hierarchy"},
        {"sensSel", "sensNow", "sensChart", "sensNote"},
        {"contribHelp", "contribChart", "contribTable"},
        {"groupNote", "memberList", "groupBuild", "groupReport"}};
    return steps[k];
  }

  uint64_t hashOf(int k, uint64_t h) const {
    const auto mix = [&h](const std::string& s) {
      for (const unsigned char c : s) h = (h ^ c) * 1099511628211ull;
      h = (h ^ 0xFF) * 1099511628211ull;
    };
    for (const std::string& id : regionsOf(k)) {
      const auto r = regions.find(id);
      mix(r == regions.end() ? "<none>" : r->second);
      if (const auto rows = readouts.find(id); rows != readouts.end())
        for (const std::string& t : rows->second) mix(t);
    }
    if (k == 5) mix(view);
    return h;
  }
  // What the shown step shows.
  uint64_t visibleHash() const { return hashOf(step, 14695981039346656037ull) ^ step; }
};
