// AHP Workbench on the Linux desktop. It takes no arguments and reads no
// files; the page and every setting are part of the executable.
#include "shell/app.hpp"

int main() {
  return ahp::shell::runApplication();
}
