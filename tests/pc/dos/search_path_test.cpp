// A search path's directories, as the installer's PATH check and the editor's
// PATH search read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/dos/dos_environment.h"

namespace {

TEST(SearchPath, DirectoriesSplitAtSemicolonsWithoutEmptyOnes) {
    using List = std::vector<std::string>;
    struct Case {
        const char* name;
        const char* path;
        List entries;
    } cases[] = {
        {"no PATH", nullptr, {}},
        {"empty", "", {}},
        {"one", "C:\\DOS", {"C:\\DOS"}},
        {"two, trailing backslash kept", "C:\\DOS;c:\\kelv\\", {"C:\\DOS", "c:\\kelv\\"}},
        {"empty entries left out", ";A:\\;;B:\\X;", {"A:\\", "B:\\X"}},
        {"blanks are part of a name", " C:\\A ", {" C:\\A "}},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::search_path_entries(c.path), c.entries) << c.name;
}

} // namespace
