#include "files/sample.hpp"

namespace {

struct Judgement {
  const char* a;
  const char* b;
  double p;
};

constexpr const char* kA = "Rešenje A";
constexpr const char* kB = "Rešenje B";
constexpr const char* kC = "Rešenje C";

}  // namespace

M sampleModel() {
  M m;
  m.goal = "Izbor ERP rešenja za srednje preduzeće";
  m.crits = {"Cena", "Funkcionalnost", "Podrška", "Rok uvođenja"};
  m.alts = {kA, kB, kC};
  // The stores are new, so every judgement goes in under its forward key.
  const Judgement cc[] = {{"Cena", "Funkcionalnost", -2},         {"Cena", "Podrška", 1},
                          {"Cena", "Rok uvođenja", 2},            {"Funkcionalnost", "Podrška", 2},
                          {"Funkcionalnost", "Rok uvođenja", 3}, {"Podrška", "Rok uvođenja", 1}};
  for (const Judgement& j : cc) m.cc.set(key(j.a, j.b), j.p);
  // Per criterion: A over B, A over C, B over C.
  const double ac[4][3] = {{3, 1, -2}, {-3, -1, 2}, {-1, 2, 2}, {2, 3, 1}};
  for (std::size_t c = 0; c < m.crits.size(); ++c) {
    Store& s = storeFor(m, m.crits[c]);
    s.set(key(kA, kB), ac[c][0]);
    s.set(key(kA, kC), ac[c][1]);
    s.set(key(kB, kC), ac[c][2]);
  }
  return m;
}
