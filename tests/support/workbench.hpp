// A workbench as the page tests drive it: holding a model as loading its file
// gives it, and the markup a dispatch sent for one element.
#pragma once

#include <string>
#include <string_view>

#include "engine/model.hpp"
#include "files/write.hpp"
#include "page/patch.hpp"
#include "page/workbench.hpp"

// A workbench holding m, as loading its file gives it.
inline Workbench loaded(const M& m) {
  Workbench wb;
  wb.dispatch(ev::Start{});
  wb.dispatch(ev::Load{writeModel(m)});
  return wb;
}

// The markup the last Html patch for id sets, or a text that names the
// missing patch, so a failed comparison says what was not sent.
inline std::string htmlOf(const Patches& out, std::string_view id) {
  const std::string* s = findHtml(out, id);
  return s ? *s : "<no patch for " + std::string(id) + ">";
}
