// Host files replaced through a temporary beside them: the new contents take
// the file's place only when kept, and every other ending leaves the old
// file and no temporary behind.
#include "pc/base/host_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/run_program.h"

namespace {

using test_support::make_temp_dir;
using test_support::names_in;
using test_support::read_file;
using test_support::write_file;

// Writes text to a new temporary beside path and closes it.
std::string write_beside(const std::string& path, const std::string& text) {
    std::string temp;
    int fd = pc::host_file_create_beside(path.c_str(), temp);
    EXPECT_GE(fd, 0) << std::strerror(errno);
    if (fd < 0) return temp;
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    EXPECT_EQ(close(fd), 0);
    return temp;
}

TEST(HostFile, EndingTheTemporary) {
    struct Case {
        const char* name;
        bool keep;
        bool target_is_folder; // a rename over it fails
        bool replaced;
        int error; // errno after a failed rename
    } cases[] = {
        {"kept_replaces_the_file", true, false, true, 0},
        {"discarded_leaves_the_file", false, false, false, 0},
        {"failed_rename_leaves_the_folder", true, true, false, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = make_temp_dir();
        std::string path = dir + "/out";
        if (c.target_is_folder) {
            std::filesystem::create_directory(path);
            write_file(path + "/inside", "old");
        } else {
            write_file(path, "old");
        }
        std::string temp = write_beside(path, "new");
        EXPECT_EQ(temp.rfind(path + ".", 0), 0u) << temp;
        errno = 0;
        EXPECT_EQ(pc::host_file_finish_beside(temp, path.c_str(), c.keep), c.replaced);
        if (c.error) {
            EXPECT_EQ(errno, c.error);
        }
        EXPECT_EQ(names_in(dir), std::set<std::string>{"out"});
        if (c.target_is_folder)
            EXPECT_EQ(read_file(path + "/inside"), "old");
        else
            EXPECT_EQ(read_file(path), c.replaced ? "new" : "old");
        std::filesystem::remove_all(dir);
    }
}

// mkstemp makes a private file; the finished one gets the umask's permissions
// like any other new file.
TEST(HostFile, TakesThePermissionsOfANewFile) {
    std::string dir = make_temp_dir();
    std::string path = dir + "/out";
    mode_t old_mask = umask(027);
    std::string temp = write_beside(path, "new");
    umask(old_mask);
    ASSERT_TRUE(pc::host_file_finish_beside(temp, path.c_str(), true));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    std::filesystem::remove_all(dir);
}

TEST(HostFile, AMissingFolderIsReported) {
    std::string temp;
    errno = 0;
    EXPECT_EQ(pc::host_file_create_beside("/no/such/dir/out", temp), -1);
    EXPECT_EQ(errno, ENOENT);
}

} // namespace
