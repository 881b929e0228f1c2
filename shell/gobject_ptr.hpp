// Owning pointers for GObjects kept beyond one scope; within a scope the
// shell uses g_autoptr. Either way every reference taken is given back.
#pragma once

#include <glib-object.h>

#include <memory>

namespace ahp::shell {

struct GObjectUnref {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Adopts a reference the caller already owns (a "transfer full" result).
template <typename T>
GObjectPtr<T> adopt(T* p) {
  return GObjectPtr<T>(p);
}

}  // namespace ahp::shell
