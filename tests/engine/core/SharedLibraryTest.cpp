#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

using eng::LogLevel;

// A library that cannot be had, or lacks a function, reads as not loaded (one error line
// naming it) rather than as a table with holes in it.
TEST(SharedLibrary, ReportsAMissingLibraryOrFunctionOnce) {
    struct Case {
        const char* name;
        const char* soname;
        const char* function;
        bool loaded;
    };
    const Case cases[] = {
        {"present", "libm.so.6", "cos", true},
        {"missing library", "libno-such-library.so.0", "cos", false},
        {"missing function", "libm.so.6", "no_such_function", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        eng::SharedLibrary lib(c.soname);
        double (*fn)(double) = nullptr;
        lib.Bind(fn, c.function);
        EXPECT_EQ(lib.Loaded(), c.loaded);
        EXPECT_EQ(lib.Loaded(), c.loaded);
        if (c.loaded) {
            ASSERT_NE(fn, nullptr);
            EXPECT_DOUBLE_EQ(fn(0.0), 1.0);
            EXPECT_TRUE(lib.error().empty());
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        } else {
            EXPECT_NE(lib.error().find(c.soname), std::string::npos) << lib.error();
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.soname));
        }
    }
}

}  // namespace
