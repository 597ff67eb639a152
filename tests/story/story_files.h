// An executable a test made or found, as it was then: its bytes, its
// modification time and where its switch text lies; and what a later look
// at the file may find changed.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "exe_fixture.h"
#include "tests/ksetup/diskette_run.h"
#include "tests/support/run_program.h"

namespace story_test {

// The switch text of an executable's bytes, up to its NUL (all 512 bytes
// without one); "(none)" when the text area is not in the file.
inline std::string text_area(const std::string& exe) {
    const size_t at = diskette_test::switch_text_offset(exe);
    if (at == std::string::npos) return "(none)";
    const std::string area = exe.substr(at, 512);
    return area.substr(0, area.find('\0'));
}

struct ExeFile {
    std::string path; // host path
    std::string bytes;
    struct timespec mtime = {};

    // Takes the file as it is now.
    static ExeFile take(const std::string& path) {
        ExeFile file;
        file.path = path;
        file.bytes = test_support::read_file(path);
        struct stat info = {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        file.mtime = info.st_mtim;
        return file;
    }
    // Makes the sample executable described, then takes it.
    static ExeFile make(const std::string& path, const exe_fixture::ExePlan& plan) {
        EXPECT_TRUE(exe_fixture::write_exe(path, plan, nullptr)) << path;
        return take(path);
    }

    // The file now holds the same bytes and modification time.
    void expect_untouched() const {
        ExeFile now = take(path);
        EXPECT_TRUE(now.bytes == bytes) << path << " changed";
        expect_same_time(now);
    }
    // The file now differs at most in its text area, which holds the text
    // and zeros behind it; its modification time is the same.
    void expect_only_text_changed(const std::string& text) const {
        ExeFile now = take(path);
        const size_t at = diskette_test::switch_text_offset(bytes);
        ASSERT_NE(at, std::string::npos) << path;
        ASSERT_EQ(now.bytes.size(), bytes.size()) << path;
        EXPECT_TRUE(now.bytes.substr(0, at) == bytes.substr(0, at)) << "changed before the text";
        EXPECT_TRUE(now.bytes.substr(at + 512) == bytes.substr(at + 512))
            << "changed after the text";
        std::string area = text;
        area.resize(512, '\0');
        EXPECT_EQ(text_area(now.bytes), text);
        EXPECT_TRUE(now.bytes.substr(at, 512) == area) << "the bytes behind the text are not zero";
        expect_same_time(now);
    }
    void expect_same_time(const ExeFile& now) const {
        EXPECT_EQ(now.mtime.tv_sec, mtime.tv_sec) << path;
        EXPECT_EQ(now.mtime.tv_nsec, mtime.tv_nsec) << path;
    }
};

} // namespace story_test
