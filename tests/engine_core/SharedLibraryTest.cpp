/*
 * Checks loading a shared library from a list of candidate names and looking up its symbols, once
 * against the real math library and once where no name exists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SharedLibrary.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

TEST(EngineSharedLibrary, TheFirstFileThatLoadsIsUsedAndItsFunctionsWork) {
    TestHarness h;
    SharedLibrary math("libm", {"libno-such-library.so.9", "libm.so.6"});
    EXPECT_TRUE(math.Open());
    auto* cosine = math.Function<double(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
    EXPECT_EQ(math.Symbol("no_such_symbol_here"), nullptr);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "libm has no no_such_symbol_here"));
}

TEST(EngineSharedLibrary, AMissingLibraryIsReportedOnceAndEverySymbolReadsNull) {
    TestHarness h;
    SharedLibrary missing("the test library", {"libno-such-library.so.9", "libno-such-library.so"});
    // No Open comes first: Symbol attempts the load itself, and the three failing calls together
    // leave a single log line.
    EXPECT_EQ(missing.Symbol("anything"), nullptr);
    EXPECT_EQ(missing.Function<int()>("other"), nullptr);
    EXPECT_FALSE(missing.Open());
    int lines = 0;
    for (const auto& line : h.logs())
        if (line.text.find("cannot load the test library") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}
