// init.k: its text for the answers in process, and through the binary the
// pause before it exists and its failures.
#include <gtest/gtest.h>

#include "ksetup/dos_text_file.h"
#include "ksetup/host_init.h"
#include "tests/ksetup/diskette_run.h"

namespace {

// Common tail of the three expected texts. The path stands inside a quoted string of init.k, so
// its backslash is doubled there, and C++ escaping doubles it again here.
const std::string DISPLAY_LINE =
    "$DisplayFunction := (Display[\"D:\\\\tempfile\",#]; Run[\"scrnps -monitor 1 -device vgahi "
    "D:\\\\tempfile\"]; Run[\"del D:\\\\tempfile\"]; #)&\n";

} // namespace

TEST(HostInitText, DefinitionsByteForByte) {
    struct Case {
        const char* name;
        // Given with single backslashes and a trailing space: the temporary file's name is
        // appended directly, and C:\KELV\fonts must come out as C:\\KELV\\fonts in the text.
        const char* printer_command;
        // Chooses between Hardcopy[g_] and HardcopyF[g_,f_]; the second ends its command with
        // "-file " and passes f as a further argument of Run.
        bool to_file;
        std::string text;
    } cases[] = {
        {"PostScript on LPT1", "lptps -printer ps -dev LPT1 -fonts C:\\KELV\\fonts ", false,
         "Hardcopy::usage =\n\"Hardcopy[graphics] sends graphics to the default hardcopy "
         "device.\"\n\nHardcopy[g_] := \n\tBlock[{},\n\t\tDisplay[\"D:\\\\tempfile\",g]; "
         "\n\t\tRun[\"lptps -printer ps -dev LPT1 -fonts C:\\\\KELV\\\\fonts "
         "D:\\\\tempfile\"];\n\t\tRun[\"del D:\\\\tempfile\"];\n\t\tg\n\t]\n\n\n" +
             DISPLAY_LINE},
        {"no printer", "lptps ", false,
         "Hardcopy::usage =\n\"Hardcopy[graphics] sends graphics to the default hardcopy "
         "device.\"\n\nHardcopy[g_] := \n\tBlock[{},\n\t\tDisplay[\"D:\\\\tempfile\",g]; "
         "\n\t\tRun[\"lptps D:\\\\tempfile\"];\n\t\tRun[\"del "
         "D:\\\\tempfile\"];\n\t\tg\n\t]\n\n\n" +
             DISPLAY_LINE},
        {"to a file", "lptps -printer eps -fonts C:\\KELV\\fonts ", true,
         "HardcopyF::usage =\n\"HardcopyF[graphics,filename] processes graphics and puts the "
         "output in filename.\"\n\nHardcopyF[g_,f_] := "
         "\n\tBlock[{},\n\t\tDisplay[\"D:\\\\tempfile\","
         "g]; \n\t\tRun[\"lptps -printer eps -fonts C:\\\\KELV\\\\fonts D:\\\\tempfile -file "
         "\",f];\n\t\tRun[\"del D:\\\\tempfile\"];\n\t\tg\n\t]\n\n\n" +
             DISPLAY_LINE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            host_init_text("D:", "scrnps -monitor 1 -device vgahi", c.printer_command, c.to_file),
            c.text);
    }
}

TEST(HostInitText, AnswersAreArgumentsNeverTheFormat) {
    // A drive or command used as a format string would have its %s, %n and %d consumed, so finding
    // them unchanged shows they were inserted as data.
    const std::string text = host_init_text("%s%n:", "scrnps %d", "lptps ", false);
    EXPECT_NE(text.find("Display[\"%s%n:\\\\tempfile\",g]"), std::string::npos);
    EXPECT_NE(text.find("Run[\"scrnps %d %s%n:\\\\tempfile\"]"), std::string::npos);
}

TEST(DosText, LineFeedsGainACarriageReturnOthersStay) {
    // An existing CR LF becomes CR CR LF, because the conversion does not look at the character
    // before a line feed. Text must therefore be converted once, from plain line feeds.
    EXPECT_EQ(dos_text("a\nb\r\nc\r"), "a\r\nb\r\r\nc\r");
    EXPECT_EQ(dos_text(""), "");
}

using namespace diskette_test;

TEST(WriteHostInit, PauseComesBeforeTheFileAndFailuresLeaveNone) {
    // A reinstallation creates kelv.bat, DISPLAY.BAT, hardcopy.bat, then
    // init.k, each with one write.
    struct Case {
        const char* name;
        std::string init_keys;
        // DOS function, then which call of it fails: 3C creates a file and 40 writes. With one
        // create and one write for each file, the fourth of either belongs to init.k.
        const char* fault;
        int status;
        const char* last;
    } cases[] = {
        {"ESC at the pause", "<Esc><Enter>", nullptr, 1, ""},
        {"not created", "<Enter>", "dos:3C:4", 1, " Cannot open file.  Device full?"},
        {"not written", "<Enter>", "dos:40:4", 1, " Cannot open file.  Device full?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        Keys keys = Keys::reinstall();
        keys.init = c.init_keys;
        std::vector<std::string> settings;
        // The null of the ESC case must be skipped, since a std::string cannot be joined with a
        // null pointer.
        if (c.fault) settings.push_back(std::string("DOSPC_FAULT=") + c.fault);
        reinstall_with(run, keys, settings);
        EXPECT_EQ(run.result.status, c.status);
        EXPECT_TRUE(run.last().shows(c.last)) << run.last_text();
        // Shows that the run got past the third file, so the failure struck init.k and not an
        // earlier step.
        EXPECT_TRUE(run.exists("kelv/hardcopy.bat"));
        // In the write case the create has already succeeded, so this also checks that the new
        // file is removed again.
        EXPECT_FALSE(run.exists("kelv/packages/init.k"));
        // Looked for in the failing cases too: the pause has to be on screen before the create is
        // tried.
        const Screen* pause = run.find(" Now writing file: C:\\KELV\\packages\\init.k");
        ASSERT_NE(pause, nullptr);
        EXPECT_TRUE(pause->shows(" Now writing file: C:\\KELV\\hardcopy.bat"))
            << "on the printer step's screen";
    }
}
