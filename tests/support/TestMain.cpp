#include <gtest/gtest.h>

#include "engine/core/Log.h"

// Test programs keep the log quiet unless a test captures it.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
