// The tests' flavour of the program: the program itself, with the probe on
// its view so the tests can script the page (see probe.hpp).
#include "shell/app.hpp"
#include "tests/shell/probe.hpp"

int main() {
  return ahp::shell::runApplication(ahp::shell::attachProbe);
}
