// Reading a model file: bytes -> text -> JSON -> model, all or nothing.
#pragma once

#include <string_view>

#include "engine/model.hpp"
#include "files/result.hpp"

// The page's one message for a file it cannot use.
inline constexpr const char* kLoadMessage =
    "Datoteka nije ispravan model. Izaberite JSON sačuvan ovom alatkom.";

// The whole model a file describes, or the first problem found. The caller
// replaces its model only on success.
Result<M> loadModel(std::string_view bytes);
