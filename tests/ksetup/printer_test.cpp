// The printer step through the binary on reinstallations: hardcopy.bat's
// bytes for each printer, resolution and destination, the invalid answers,
// the Hardcopy Command screen and the length limit.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/ksetup/diskette_run.h"

using namespace diskette_test;
namespace fs = std::filesystem;

namespace {

// The end of the command line in the expected hardcopy.bat texts. It names the default main
// directory, so it fits runs that keep that answer, and the two blanks before %1 are part of the
// bytes compared.
const std::string FONTS = "-fonts C:\\KELV\\fonts  %1";

void run_printer(DisketteRun& run, const std::string& printer_keys,
                 const std::string& version = "<Enter>") {
    // Starts from a reinstallation with default answers and replaces two of them, so a difference
    // in hardcopy.bat comes from the version or the printer keys.
    Keys keys = Keys::reinstall();
    keys.version = version;
    keys.printer = printer_keys;
    reinstall_with(run, keys);
}

} // namespace

TEST(SelectPrinter, HardcopyBatchForEachChoice) {
    // The file is compared byte for byte, with two CRs before the line feed: the text brings its
    // own CR LF and the translation on writing adds another CR.
    const std::string at = "@echo off\r\r\nlptps ";
    struct Case {
        const char* name;
        // The answers come in the order printer, resolution (for the HP), destination, port. In
        // "2<Enter>4<Enter>F<Enter>" 2 is the HP, 4 is 300 dpi and F is a file, which needs no
        // port. An empty destination selects the printer and an empty port means LPT1.
        std::string keys;
        // "(none)" is what the run's file() gives for a file that does not exist, so printer 0
        // must leave no hardcopy.bat at all.
        std::string hardcopy;
        const char* definition; // the first word of init.k
    } cases[] = {
        {"0 no printer", "0<Enter>", "(none)", "Hardcopy::"},
        {"1 PostScript to LPT1", "1<Enter><Enter><Enter>", at + "-printer ps -dev LPT1 " + FONTS,
         "Hardcopy::"},
        {"2 HP 75 dpi", "2<Enter>1<Enter><Enter><Enter>",
         at + "-printer hplj.75 -dev LPT1 " + FONTS, "Hardcopy::"},
        {"2 HP 100 dpi", "2<Enter>2<Enter><Enter><Enter>",
         at + "-printer hplj.100 -dev LPT1 " + FONTS, "Hardcopy::"},
        {"2 HP default 150 dpi", "2<Enter><Enter><Enter><Enter>",
         at + "-printer hplj.150 -dev LPT1 " + FONTS, "Hardcopy::"},
        {"2 HP 300 dpi to a file", "2<Enter>4<Enter>F<Enter>",
         at + "-printer hplj.300 -file %2 " + FONTS, "HardcopyF::"},
        {"3 Toshiba on PRN:", "3<Enter><Enter>PRN:<Enter>",
         at + "-printer toshp3 -dev PRN " + FONTS, "Hardcopy::"},
        {"4 Epson FX to a file, lower case f", "4<Enter>f<Enter>",
         at + "-printer fx -file %2 " + FONTS, "HardcopyF::"},
        {"5 Proprinter on COM1", "5<Enter><Enter>COM1<Enter>",
         at + "-printer ibmpro -dev COM1 " + FONTS, "Hardcopy::"},
        {"6 Proprinter24", "6<Enter><Enter><Enter>", at + "-printer ibmpro24 -dev LPT1 " + FONTS,
         "Hardcopy::"},
        {"7 Quickwriter, one colon of two off", "7<Enter><Enter>L::<Enter>",
         at + "-printer ibmq5204 -dev L: " + FONTS, "Hardcopy::"},
        {"8 Epson LQ, any other answer is a port", "8<Enter>x<Enter><Enter>",
         at + "-printer epsonlq -dev LPT1 " + FONTS, "Hardcopy::"},
        {"9 EPS: always a file, no question", "9<Enter>", at + "-printer eps -file %2 " + FONTS,
         "HardcopyF::"},
        {"an invalid printer, then 1", "x<Enter><Enter>1<Enter><Enter><Enter>",
         at + "-printer ps -dev LPT1 " + FONTS, "Hardcopy::"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisketteRun run;
        run_printer(run, c.keys);
        EXPECT_EQ(run.result.status, 0) << run.last_text();
        EXPECT_EQ(run.file("kelv/hardcopy.bat"), c.hardcopy);
        // rfind with position 0 tests for a prefix. Hardcopy:: is no prefix of HardcopyF::, so the
        // two definitions cannot be taken for each other.
        EXPECT_EQ(run.file("kelv/packages/init.k").rfind(c.definition, 0), 0u);
        // Derived from the expected text, so the usage screen must appear exactly when the batch
        // file takes its output file as %2.
        const bool to_file = c.hardcopy.find("-file %2") != std::string::npos;
        EXPECT_EQ(run.find("Hardcopy Command.") != nullptr, to_file);
    }
}

TEST(SelectPrinter, InvalidAnswersRepeatTheirOwnScreen) {
    DisketteRun run;
    // Printer "/" and HP resolution "5" refused, each followed by its pause.
    run_printer(run, "/<Enter><Enter>2<Enter>5<Enter><Enter>3<Enter><Enter><Enter>");
    EXPECT_EQ(run.result.status, 0) << run.last_text();
    // find gives the first match, which is the printer's refusal since that answer is typed first.
    const Screen* printer = run.find("Invalid choice");
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->shows("Printer Selection."));
    EXPECT_TRUE(printer->shows("\nInvalid choice")) << "no blank before it";
    // The leading blank picks out the resolution's message: the printer's starts at the edge of
    // its row and does not match.
    const Screen* resolution = run.find(" Invalid choice");
    ASSERT_NE(resolution, nullptr);
    EXPECT_TRUE(resolution->shows(" Pick your HP resolution:"));
    // The question that follows is the resolution screen alone again.
    const Screen* again = resolution + 1;
    while (again <= &run.last() && again->reason != "line-input") ++again;
    // The search stops one past the last screen when no later question exists, so this must hold
    // before the pointer is read. The pointer arithmetic relies on the screens lying in one
    // vector.
    ASSERT_LE(again, &run.last());
    EXPECT_TRUE(again->shows(" Pick your HP resolution:"));
    // The printer list must be gone, which shows that a refused resolution goes back to its own
    // question and not to the printer's.
    EXPECT_FALSE(again->shows("Printers supported:"));
    EXPECT_EQ(run.file("kelv/hardcopy.bat"),
              "@echo off\r\r\nlptps -printer hplj.150 -dev LPT1 " + FONTS);
}

TEST(SelectPrinter, BeforeDos33AndTheUsageScreen) {
    DisketteRun run;
    run_printer(run, "1<Enter>F<Enter>", "n<Enter>");
    EXPECT_EQ(run.result.status, 0) << run.last_text();
    // The @ prefix needs DOS 3.3, so answering "n" to the version question drops it. No blank
    // takes its place here, unlike in kelv.bat.
    EXPECT_EQ(run.file("kelv/hardcopy.bat"), "echo off\r\r\nlptps -printer ps -file %2 " + FONTS);
    const Screen* usage = run.find("Hardcopy Command.");
    ASSERT_NE(usage, nullptr);
    EXPECT_TRUE(usage->shows(" usage: HARDCOPY <inputfile> <outputfile>"));
    EXPECT_TRUE(usage->shows(" COPY <outputfile> <printerport>/B."));
    // init.k's message and pause follow on the same screen.
    const Screen* init = run.find(" Now writing file: C:\\KELV\\packages\\init.k");
    ASSERT_NE(init, nullptr);
    // Finding both texts in one snapshot shows that the init.k step does not clear the usage
    // screen first.
    EXPECT_TRUE(init->shows("Hardcopy Command."));
}

TEST(SelectPrinter, WholeTextOver128IsNeverWritten) {
    // hardcopy.bat is 62 characters plus the main directory for this
    // printer on LPT1; kelv.bat stays under its own limit.
    struct Case {
        const char* name;
        // The main directory C:\<30 A>\<b> has 3 + 30 + 1 + b = 34 + b characters. With b = 32 the
        // text is 62 + 34 + 32 = 128, the longest allowed, and with 33 it is 129.
        int b_count;
        bool written;
    } cases[] = {
        {"128 characters", 62 - 30, true},
        {"129 characters", 63 - 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a(30, 'A'), b(static_cast<size_t>(c.b_count), 'B');
        DisketteRun run;
        prepare_reinstall(run);
        // Made beforehand down to packages, because the reinstallation will not create it and
        // init.k is written there.
        fs::create_directories(run.drive_c + "/" + a + "/" + b + "/packages");
        Keys keys = Keys::reinstall();
        // Only the B part is typed; the current directory C:\<30 A> set below supplies the rest.
        keys.directory = b + "<Enter><Enter>";
        keys.printer = "7<Enter><Enter><Enter>";
        // ESC at the pause of the init.k step ends the run once hardcopy.bat has been dealt with,
        // hence status 1 for the accepted length too.
        keys.init = "<Esc><Enter>";
        start(run, with_keys(keys.all(), {"DOSPC_CWD=C:\\" + a}));
        EXPECT_EQ(run.result.status, 1);
        const std::string hardcopy = run.file(a + "/" + b + "/hardcopy.bat");
        EXPECT_TRUE(run.exists(a + "/" + b + "/kelv.bat"));
        if (c.written) {
            EXPECT_EQ(hardcopy.size(), 129u) << "128 before the CR was added";
        } else {
            // A refused hardcopy.bat is not created at all, whereas a refused kelv.bat is left
            // behind empty.
            EXPECT_EQ(hardcopy, "(none)");
            const Screen* refused = run.find("is to long to be processed by MS-DOS.");
            ASSERT_NE(refused, nullptr) << run.last_text();
            // The refused text is shown from its first line on, as both lines together count
            // towards the 128.
            EXPECT_TRUE(refused->shows(" The command line formed @echo off"));
        }
    }
}
