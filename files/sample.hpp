// The built-in sample model: choosing an ERP system.
#pragma once

#include "engine/model.hpp"

// A fresh model holding the sample, its eighteen judgements entered in table order.
M sampleModel();
