#include "engine/model.hpp"

#include <gtest/gtest.h>

TEST(model_test, placeholder_builds) { EXPECT_EQ(key("a", "b"), "a|b"); }
