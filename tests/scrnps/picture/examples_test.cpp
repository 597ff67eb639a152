// The sample pictures run through the program on every adapter to a normal
// end: exit status 0 and nothing on the error stream.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"

namespace {

TEST(Examples, EveryPictureRunsOnEveryDevice) {
    const char* pictures[] = {"plot2d.ps", "surface3d.ps", "density.ps", "text_alignment.ps"};
    const char* devices[] = {"cga",   "mcga",     "ega",  "egalow", "egamono", "vga",
                             "vgahi", "hercules", "8514", "ATT",    "detect"};
    for (const char* picture : pictures) {
        std::string path = std::string(SOURCE_DIR) + "/examples/" + picture;
        ASSERT_TRUE(test_support::file_exists(path)) << path;
        for (const char* device : devices) {
            SCOPED_TRACE(std::string(picture) + " on " + device);
            test_support::RunResult r =
                test_support::run_program(test_support::scrnps_path(), {"-device", device, path});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
        }
    }
    // Without the equal-scale rule, reversed, and with an icon-size picture.
    for (const char* extra : {"-d", "-reverse", "-iconize"}) {
        SCOPED_TRACE(extra);
        test_support::RunResult r = test_support::run_program(
            test_support::scrnps_path(),
            {extra, "-device", "vgahi", std::string(SOURCE_DIR) + "/examples/plot2d.ps"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
    }
}

} // namespace
