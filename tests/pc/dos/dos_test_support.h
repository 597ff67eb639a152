// A fixture with real drives on a temporary host tree: C: and D: are
// directories of their own, A: holds two diskettes; C:\ is current.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/dos/dos_drive_table.h"
#include "pc/machine.h"

// Builds a throwaway host tree, mounts it as DOS drives through environment variables and removes
// it after the test. Set-up clears leftover settings, writes its own, resets the machine and only
// then starts the DOS layer, which reads them; a test that changes a setting later must call
// restart(). The file helpers take paths relative to the root and go straight to the host, so
// tests can compare the DOS view with what is on disk.
inline int dos_test_remove_entry(const char* path, const struct stat*, int, struct FTW*) {
    chmod(path, 0700);
    // A failed remove returns non-zero, which makes nftw stop the walk.
    return remove(path);
}

inline void dos_test_clear_settings() {
    for (char l = 'A'; l <= 'Z'; ++l) {
        unsetenv((std::string("DOSPC_DRIVE_") + l).c_str());
        unsetenv((std::string("DOSPC_FREE_") + l).c_str());
    }
    for (const char* name : {"DOSPC_CWD", "DOSPC_PATH", "DOSPC_FAULT", "DOSPC_EXTMEM_KB"})
        unsetenv(name);
}

class DosDrives : public ::testing::Test {
  protected:
    std::string root;

    void SetUp() override {
        // A writable array, because mkdtemp puts the chosen name in place of the X characters.
        char name[] = "/tmp/dos_test_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        for (const char* d : {"c", "d", "a1", "a2"}) mkdir((root + "/" + d).c_str(), 0755);
        dos_test_clear_settings();
        setenv("DOSPC_DRIVE_C", (root + "/c").c_str(), 1);
        setenv("DOSPC_DRIVE_D", (root + "/d").c_str(), 1);
        setenv("DOSPC_DRIVE_A", (root + "/a1;" + root + "/a2").c_str(), 1);
        setenv("DOSPC_CWD", "C:\\", 1);
        pc::pc_reset();
        pc::dos_setup();
    }

    void TearDown() override {
        dos_test_clear_settings();
        pc::pc_reset();
        // FTW_DEPTH visits a directory after its contents, so it is empty when removed. FTW_PHYS
        // keeps the walk from following symbolic links.
        nftw(root.c_str(), dos_test_remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    }

    // Settings changed inside a test take effect here.
    void restart() { pc::dos_setup(); }

    std::string host(const std::string& rel) const { return root + "/" + rel; }

    void make_dir(const std::string& rel) const { mkdir(host(rel).c_str(), 0755); }

    void make_file(const std::string& rel, const std::string& content, mode_t mode = 0644) const {
        // The mode counts only when the file is created, and the umask applies to it; an existing
        // file keeps its mode.
        int fd = open(host(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
        ASSERT_GE(fd, 0) << rel;
        ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
        close(fd);
    }

    // A file that cannot be opened reads as an empty string, so use exists() to tell a missing
    // file from an empty one.
    std::string contents(const std::string& rel) const {
        std::string s;
        int fd = open(host(rel).c_str(), O_RDONLY);
        char buf[4096];
        for (ssize_t n; fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0;)
            s.append(buf, static_cast<size_t>(n));
        if (fd >= 0) close(fd);
        return s;
    }

    bool exists(const std::string& rel) const {
        struct stat info;
        return lstat(host(rel).c_str(), &info) == 0;
    }
};
