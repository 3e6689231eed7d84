// Version texts: two to four dotted integers compared part by part (a missing part below 0),
// and any other text never asking for an update.
#include <gtest/gtest.h>

#include "flow/VersionNumber.h"

namespace {

TEST(VersionNumber, ComparesTwoToFourParts) {
    struct Case {
        const char* version;
        const char* target;
        bool below;
    };
    const Case cases[] = {
        {"1.0.9", "1.1.0", true},
        {"1.1.0", "1.2", true},
        {"1.1", "1.1.0", true},
        {"1.1.0", "1.1", false},
        {"1.1.0", "1.1.0", false},
        {"1.10", "1.9", false},
        {"0.1.0", "0.1.0", false},
        {"2.0.0.1", "2.0.0.2", true},
        {"3.0", "2.99.99.99", false},
        {"1.2.3.4", "1.2.3", false},
        {"0.9", "1.0", true},
        // Not version numbers: no update asked, whichever side is bad.
        {"1", "2.0", false},
        {"1.0", "2", false},
        {"1.2.3.4.5", "9.9", false},
        {"1..2", "9.9", false},
        {"1.2.", "9.9", false},
        {".1.2", "9.9", false},
        {"v1.0", "9.9", false},
        {"1.0", "1.0-beta", false},
        {"", "1.0", false},
        {"1.-1", "1.0", false},
        {"1. 2", "9.9", false},
        {"1.0", "99999999999.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionNumber::IsBelow(c.version, c.target), c.below) << c.version << " < " << c.target;
}

}  // namespace
