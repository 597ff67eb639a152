// The extender configuration program of the test diskettes, run as a binary
// on generated executables: the switches it stores (replaced in place, new
// ones in the editor's order, -clear), every kind of executable the sample
// maker makes, the switches and values it refuses, and what it leaves of a
// file it refuses: the same bytes and the same modification time.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exe_fixture.h"
#include "tests/story/story_files.h"
#include "tests/support/run_program.h"

using exe_fixture::ExePlan;
using story_test::ExeFile;

namespace {

class Cfig386Run : public ::testing::Test {
  protected:
    std::string root; // drive C:, the current directory
    test_support::RunResult result;

    void SetUp() override { root = test_support::make_temp_dir(); }
    void TearDown() override {
        std::filesystem::permissions(root, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(root);
    }

    void run(const std::vector<std::string>& args, const std::vector<std::string>& settings = {}) {
        std::vector<std::string> all = {"DOSPC_DRIVE_C=" + root, "DOSPC_CWD=C:\\"};
        all.insert(all.end(), settings.begin(), settings.end());
        test_support::RunOptions options;
        options.env = test_support::settings_env(all);
        result = test_support::run_program(std::string(BIN_DIR) + "/cfig386", args, options);
        test_support::expect_no_sanitizer_report(result);
    }
    // cfig386 C:\k.exe ARGS... on a sample executable made as described.
    ExeFile configure(const ExePlan& plan, const std::vector<std::string>& args,
                      const std::vector<std::string>& settings = {}) {
        ExeFile file = ExeFile::make(root + "/k.exe", plan);
        std::vector<std::string> all = {"C:\\k.exe"};
        all.insert(all.end(), args.begin(), args.end());
        run(all, settings);
        return file;
    }
};

ExePlan with_text(const std::string& text) {
    ExePlan plan;
    plan.text = text;
    return plan;
}

ExePlan variant(const char* name) {
    const exe_fixture::ExeVariant* v = exe_fixture::find_variant(name);
    EXPECT_NE(v, nullptr) << name;
    return v ? v->plan : ExePlan{};
}

struct StoreCase {
    const char* name;
    ExePlan plan;
    std::vector<std::string> args;
    const char* stored; // the text area afterwards, up to its NUL
};

TEST_F(Cfig386Run, StoresTheSwitchesInTheEditorsOrder) {
    const StoreCase cases[] = {
        {"the installer's switches on an empty text",
         with_text(""),
         {"-extlow", "23083CH", "-swd", "C:"},
         "-EXTLOW 23083CH -SWD C: "},
        {"stored switches replaced, the others kept",
         with_text("-A20 -EXTLOW 100000H -SWD E: -VDISK "),
         {"-extlow", "23083CH", "-swd", "C:"},
         "-A20 -EXTLOW 23083CH -SWD C: -VDISK "},
        {"new switches take their places in the editor's order",
         with_text("-VDISK "),
         {"-nopage", "-swd", "D:", "-a20", "-1167", "ON", "-ni", "8"},
         "-1167 ON -A20 -NI 8 -NOPAGE -SWD D: -VDISK "},
        {"-clear forgets what was stored",
         with_text("-A20 -NI 8 -SWD E: "),
         {"-clear", "-extlow", "23083CH", "-swd", "C:"},
         "-EXTLOW 23083CH -SWD C: "},
        {"-clear after a switch forgets that one too",
         with_text(""),
         {"-a20", "-clear", "-b0"},
         "-B0 "},
        {"-1167 OFF takes the coprocessor switch away",
         with_text("-1167 ON -A20 "),
         {"-1167", "off"},
         "-A20 "},
        {"every value switch at a bound of its check",
         with_text(""),
         {"-extlow", "100000", "-exthigh", "FFFFFFh", "-istk", "64", "-minreal", "1F400H",
          "-maxreal", "640000", "-ni", "4", "-swd", "z:"},
         "-EXTLOW 100000 -EXTHIGH FFFFFFh -ISTK 64 -MINREAL 1F400H -MAXREAL 640000 -NI 4 "
         "-SWD z: "},
        {"switch names in any case, values as given",
         with_text(""),
         {"-ExtLow", "23083ch", "-SWD", "d:"},
         "-EXTLOW 23083ch -SWD d: "},
        {"values as long as the editor keeps them",
         with_text(""),
         {"-extlow", "1234567890", "-istk", "00000000064", "-swd", "C:AB"},
         "-EXTLOW 1234567890 -ISTK 00000000064 -SWD C:AB "},
        {"no switches: the stored text rebuilt", variant("stale-tail"), {}, "-NOPAGE -SWD D: "},
        {"a stored value the checks refuse, forgotten by -clear",
         variant("overlong-tokens"),
         {"-clear", "-swd", "C:"},
         "-SWD C: "},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExeFile before = configure(c.plan, c.args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        before.expect_only_text_changed(c.stored);
    }
}

// Each executable the sample maker makes, given the swap drive alone: the
// ones the editor reads take it, the others are refused untouched.
struct VariantCase {
    const char* variant;
    const char* stored; // null: refused
    const char* reason;
};

TEST_F(Cfig386Run, EachSampleExecutableIsStoredOrRefusedWhole) {
    const VariantCase cases[] = {
        {"canonical", "-A20 -EXTLOW 2000 -SWD C: -VDISK ", nullptr},
        {"stale-tail", "-NOPAGE -SWD C: ", nullptr},
        {"empty", "-SWD C: ", nullptr},
        {"esig-31", "-A20 -SWD C: ", nullptr},
        {"esig-39", "-A20 -SWD C: ", nullptr},
        {"esig-40", "-A20 -SWD C: ", nullptr},
        {"big-header", "-A20 -SWD C: ", nullptr},
        {"no-nul", "-SWD C: ", nullptr},
        {"control-bytes", "-A20 -B0 -SWD C: ", nullptr},
        {"unknown-tokens", "-SWD C: -VDISK ", nullptr},
        {"short", nullptr, "C:\\k.exe: no executable header"},
        {"bad-type", nullptr, "C:\\k.exe: a configuration block of another kind"},
        {"esig-30", nullptr, "C:\\k.exe: a configuration block of another kind"},
        {"esig-41", nullptr, "C:\\k.exe: a configuration block of another kind"},
        {"esig-low", nullptr, "C:\\k.exe: a configuration block of another kind"},
        {"both-bad", nullptr, "C:\\k.exe: a configuration block of another kind"},
        {"cut-cfgblk", nullptr, "C:\\k.exe: the file ends inside the configuration block"},
        {"cut-swblk", nullptr, "C:\\k.exe: the file ends inside the switch block"},
        {"past-end", nullptr, "C:\\k.exe: the file ends inside the switch block"},
        {"offset-2g", nullptr, "C:\\k.exe: the switch block cannot be reached"},
        {"offset-wrap", nullptr, "C:\\k.exe: the switch block cannot be reached"},
        {"offset-low", nullptr, "C:\\k.exe: the switch block cannot be reached"},
        {"overlong-tokens", nullptr, "-ISTK \"12345678901\": must be from 1 to 64"},
    };
    for (const exe_fixture::ExeVariant& v : exe_fixture::variants()) {
        bool listed = false;
        for (const VariantCase& c : cases) listed = listed || v.name == std::string(c.variant);
        EXPECT_TRUE(listed) << v.name << " has no row";
    }
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.variant);
        ExeFile before = configure(variant(c.variant), {"-swd", "C:"});
        if (c.stored) {
            EXPECT_EQ(result.status, 0) << result.err;
            before.expect_only_text_changed(c.stored);
        } else {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, std::string("cfig386: ") + c.reason + "\n");
            before.expect_untouched();
        }
    }
}

struct RefuseCase {
    const char* name;
    std::vector<std::string> args;
    const char* reason;
};

TEST_F(Cfig386Run, SwitchesAndValuesTheEditorRefusesWriteNothing) {
    const RefuseCase cases[] = {
        {"an unknown switch", {"-extlow", "23083CH", "-foo"}, "unknown switch -foo"},
        {"the form's question is no switch", {"-confirm"}, "unknown switch -confirm"},
        {"a value missing at the end", {"-extlow", "23083CH", "-swd"}, "-SWD needs a value"},
        {"a switch taken as the value before it", {"-extlow", "-swd", "C:"}, "unknown switch C:"},
        {"longer than the editor's field",
         {"-extlow", "12345678901"},
         "-EXTLOW \"12345678901\": longer than 10 characters"},
        {"a drive longer than the editor keeps",
         {"-swd", "C:\\SWAP"},
         "-SWD \"C:\\SWAP\": longer than 4 characters"},
        {"a value with a blank",
         {"-swd", "C: D:"},
         "-SWD: the value holds a blank or a control character"},
        {"-1167 without ON or OFF", {"-1167", "yes"}, "-1167 \"yes\": takes ON or OFF"},
        {"hexadecimal digits without H",
         {"-extlow", "23083C"},
         "-EXTLOW \"23083C\": decimal digits, or hexadecimal digits ending in H"},
        {"not a digit",
         {"-exthigh", "4G"},
         "-EXTHIGH \"4G\": decimal digits, or hexadecimal digits ending in H"},
        {"stack size 0", {"-istk", "0"}, "-ISTK \"0\": must be from 1 to 64"},
        {"stack size 65", {"-istk", "65"}, "-ISTK \"65\": must be from 1 to 64"},
        {"stack size that a 16-bit reading would wrap to 1",
         {"-istk", "65537"},
         "-ISTK \"65537\": must be from 1 to 64"},
        {"buffer count 3", {"-ni", "3"}, "-NI \"3\": must be 4 or more"},
        {"real memory below 128000",
         {"-minreal", "127984"},
         "-MINREAL \"127984\": must be from 128000 to 640000, a multiple of 16"},
        {"real memory not a multiple of 16",
         {"-maxreal", "128008"},
         "-MAXREAL \"128008\": must be from 128000 to 640000, a multiple of 16"},
        {"a swap drive without its letter",
         {"-swd", ":"},
         "-SWD \":\": must be a drive letter and a colon"},
        {"a swap drive that is a digit",
         {"-swd", "1:"},
         "-SWD \"1:\": must be a drive letter and a colon"},
    };
    for (const RefuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExeFile before = configure(with_text("-A20 -SWD E: "), c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, std::string("cfig386: ") + c.reason + "\n");
        before.expect_untouched();
    }
}

TEST_F(Cfig386Run, FilesItCannotUseAreSaidSo) {
    ExeFile readonly = ExeFile::make(root + "/ro.exe", with_text("-A20 "));
    chmod((root + "/ro.exe").c_str(), 0444);
    ExeFile good = ExeFile::make(root + "/k.exe", with_text("-A20 "));
    const std::string long_name = "C:\\" + std::string(78, 'a');
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> settings;
        const char* reason;
    } cases[] = {
        {"no file named", {}, {}, "usage: cfig386 FILE [SWITCH [VALUE]]..."},
        {"a missing file",
         {"C:\\none.exe", "-swd", "C:"},
         {},
         "C:\\none.exe: cannot open for "
         "reading and writing"},
        {"a read-only file",
         {"C:\\ro.exe", "-swd", "C:"},
         {},
         "C:\\ro.exe: cannot open for "
         "reading and writing"},
        {"a name over 80 characters", {long_name, "-swd", "C:"}, {}, ""},
        {"a write that fails",
         {"C:\\k.exe", "-swd", "C:"},
         {"DOSPC_FAULT=dos:40"},
         "C:\\k.exe: the switch block could not be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.args, c.settings);
        EXPECT_EQ(result.status, 1);
        const std::string reason = c.reason[0] ? c.reason : long_name + ": name too long";
        EXPECT_EQ(result.err, "cfig386: " + reason + "\n");
    }
    readonly.expect_untouched();
    good.expect_untouched();
}

// Run by the installer, it notes how it was started; and the machine
// settings it finds are the installer's: its screen dump, its planned
// failures and its start directory are none of this program's business.
TEST_F(Cfig386Run, StartedByAnotherProgramItRecordsAndLeavesThatProgramsSettings) {
    const std::string record = root + "/cfig.rec", dump = root + "/installer.dump";
    test_support::write_file(dump, "the installer's screens\n");
    std::filesystem::create_directories(root + "/kelv");
    ExeFile before = ExeFile::make(root + "/kelv/kelvexe.exe", with_text(""));
    run({"C:\\KELV\\kelvexe.exe", "-extlow", "23083CH", "-swd", "C:"},
        {"DOSPC_COMMAND_TAIL= C:\\KELV\\kelvexe.exe -extlow 23083CH -swd C:",
         "RECORD_CHILD_FILE=" + record, "DOSPC_TEXT=dump:" + dump, "DOSPC_FAULT=dos:40",
         "DOSPC_CWD=A:\\", "DOSPC_KEYS=<Esc>"});
    EXPECT_EQ(result.status, 0) << result.err;
    before.expect_only_text_changed("-EXTLOW 23083CH -SWD C: ");
    EXPECT_EQ(test_support::read_file(record),
              "name " + std::string(BIN_DIR) +
                  "/cfig386\ntail  C:\\KELV\\kelvexe.exe -extlow 23083CH -swd C:\n");
    EXPECT_EQ(test_support::read_file(dump), "the installer's screens\n");
}

} // namespace
