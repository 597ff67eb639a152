// Streams over DOS handles: text and binary modes, mixed reading and
// writing, temporary files, the standard streams.
#include <gtest/gtest.h>

#include <string>

#include "dos_test_support.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_stream.h"
#include "pc/text/bios_video.h"

namespace {

using DosStreams = DosDrives;

// Exercises streams over DOS handles by writing through a stream and reading the host file, or by
// placing a host file and reading it through a stream. Text mode translates line ends and stops at
// Ctrl-Z, while binary mode passes bytes unchanged. Output may wait in a stream's buffer, so the
// tests close or flush a stream before they look at the file or move a standard handle back.
std::string read_all(pc::DosStream* s) {
    std::string out;
    char buf[700];
    // A count of 0 ends the loop, which in text mode also happens at a Ctrl-Z.
    for (size_t n; (n = pc::dos_fread(buf, 1, sizeof buf, s)) > 0;) out.append(buf, n);
    return out;
}

std::string repeat(const char* text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Here text is what the program writes and stored is what the host file must then hold.
struct WriteCase {
    const char* label;
    const char* mode;
    std::string text, stored;
};

TEST_F(DosStreams, TextModeWritesLineFeedsAsCrLf) {
    // In the last case 5000 line feeds grow to 10000 bytes, so the expansion has to hold up when
    // the buffer fills in the middle.
    const WriteCase cases[] = {
        {"line feed", "w", "a\nb", "a\r\nb"},
        {"carriage return kept", "w", "x\r\n", "x\r\r\n"},
        {"binary unchanged", "wb", "a\nb\r\n", "a\nb\r\n"},
        {"across the buffer", "w", std::string(5000, '\n'), repeat("\r\n", 5000)},
    };
    for (const WriteCase& c : cases) {
        pc::DosStream* s = pc::dos_fopen("out.txt", c.mode);
        ASSERT_NE(s, nullptr) << c.label;
        EXPECT_EQ(pc::dos_fwrite(c.text.data(), 1, c.text.size(), s), c.text.size()) << c.label;
        EXPECT_EQ(pc::dos_fclose(s), 0) << c.label;
        EXPECT_EQ(contents("c/out.txt"), c.stored) << c.label;
    }
}

struct ReadCase {
    const char* label;
    const char* mode;
    std::string stored, text;
};

TEST_F(DosStreams, TextModeReadingDropsCrAndEndsAtCtrlZ) {
    // The literals are split after \x1a because a hex escape takes in every hex digit that
    // follows, and b, c and d are hex digits.
    const ReadCase cases[] = {
        {"CR LF", "r", "a\r\nb\r\n", "a\nb\n"},
        {"lone CR", "r", "a\rb", "ab"},
        {"Ctrl-Z ends", "r",
         std::string("ab\x1a"
                     "cd"),
         "ab"},
        {"binary keeps all", "rb",
         std::string("a\r\n\x1a"
                     "b"),
         std::string("a\r\n\x1a"
                     "b")},
    };
    for (const ReadCase& c : cases) {
        make_file("c/in.txt", c.stored);
        // Opened in upper case although the host file is in lower case, so the lookup must ignore
        // case.
        pc::DosStream* s = pc::dos_fopen("IN.TXT", c.mode);
        ASSERT_NE(s, nullptr) << c.label;
        EXPECT_EQ(read_all(s), c.text) << c.label;
        EXPECT_EQ(pc::dos_getc(s), -1) << c.label;
        EXPECT_TRUE(pc::dos_feof(s)) << c.label;
        pc::dos_fclose(s);
    }
    make_file("c/in.txt", "ab\x1a"
                          "cd");
    pc::DosStream* s = pc::dos_fopen("in.txt", "r");
    read_all(s);
    // Offset 3 is the c, just after the Ctrl-Z at offset 2.
    ASSERT_EQ(pc::dos_fseek(s, 3, 0), 0);
    EXPECT_EQ(read_all(s), "cd") << "a seek goes on past the Ctrl-Z";
    pc::dos_fclose(s);
}

TEST_F(DosStreams, ReadAndUpdate) {
    make_file("c/data.bin", "0123456789");
    pc::DosStream* s = pc::dos_fopen("data.bin", "rb+");
    ASSERT_NE(s, nullptr);
    char buf[3];
    ASSERT_EQ(pc::dos_fread(buf, 3, 1, s), 1u);
    // The position counts what the caller has taken, not how far the stream has read ahead.
    EXPECT_EQ(pc::dos_ftell(s), 3);
    ASSERT_EQ(pc::dos_fwrite("XY", 2, 1, s), 1u); // the read-ahead is given back first
    EXPECT_EQ(pc::dos_ftell(s), 5);
    // Origin 2 counts from the end, so -1 lands on the last of the ten bytes.
    ASSERT_EQ(pc::dos_fseek(s, -1, 2), 0);
    EXPECT_EQ(pc::dos_getc(s), '9');
    ASSERT_EQ(pc::dos_fclose(s), 0);
    EXPECT_EQ(contents("c/data.bin"), "012XY56789");
}

TEST_F(DosStreams, BlocksGoStraightThrough) {
    std::string block(16384 * 2 + 7, '\0');
    // The pattern runs through all 256 byte values, including line feed, carriage return and
    // Ctrl-Z, so any translation in binary mode would show.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);
    pc::DosStream* out = pc::dos_fopen("big.bin", "wb");
    // One byte goes first, so the large block arrives behind it and must not overtake it.
    EXPECT_EQ(pc::dos_fwrite("!", 1, 1, out), 1u);
    // The result counts whole items, here 2 of 16384 bytes, not bytes.
    EXPECT_EQ(pc::dos_fwrite(block.data(), 16384, 2, out), 2u);
    EXPECT_EQ(pc::dos_fwrite(block.data() + 32768, 1, 7, out), 7u);
    pc::dos_fclose(out);
    EXPECT_EQ(contents("c/big.bin"), "!" + block);
    pc::DosStream* in = pc::dos_fopen("big.bin", "rb");
    // Takes one byte first, so the large read starts at offset 1 and not at the start of the file.
    EXPECT_EQ(pc::dos_getc(in), '!');
    std::string back(block.size(), '\0');
    EXPECT_EQ(pc::dos_fread(back.data(), 1, back.size(), in), back.size());
    EXPECT_EQ(back, block);
    pc::dos_fclose(in);
}

TEST_F(DosStreams, OpenFailures) {
    // Error 2 is a missing file and 3 a missing directory. Mode strings the streams do not take
    // give 12, and that includes w+, so update access here goes through rb+.
    struct {
        const char* name;
        const char* mode;
        int error;
    } cases[] = {
        {"none.txt", "r", 2}, {"\\no\\x.txt", "w", 3}, {"x.txt", "rw", 12}, {"x.txt", "w+", 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(pc::dos_fopen(c.name, c.mode), nullptr) << c.name << " " << c.mode;
        EXPECT_EQ(pc::dos_last_error(), c.error) << c.name << " " << c.mode;
    }
    EXPECT_EQ(pc::dos_fopen("x.txt", nullptr), nullptr);
}

TEST_F(DosStreams, AppendLinesAndPushBack) {
    make_file("c/log.txt", "one\r\n");
    pc::DosStream* a = pc::dos_fopen("log.txt", "a");
    pc::dos_fputs("two\n", a);
    pc::dos_fclose(a);
    pc::DosStream* r = pc::dos_fopen("log.txt", "r");
    char line[8];
    ASSERT_NE(pc::dos_fgets(line, sizeof line, r), nullptr);
    EXPECT_STREQ(line, "one\n");
    int c = pc::dos_getc(r);
    // The pushed-back t must be the first character of the next line read.
    EXPECT_EQ(pc::dos_ungetc(c, r), 't');
    // A size of 3 leaves room for two characters and the terminator; the rest of the line waits
    // for the next call.
    ASSERT_NE(pc::dos_fgets(line, 3, r), nullptr);
    EXPECT_STREQ(line, "tw");
    ASSERT_NE(pc::dos_fgets(line, sizeof line, r), nullptr);
    EXPECT_STREQ(line, "o\n");
    EXPECT_EQ(pc::dos_fgets(line, sizeof line, r), nullptr);
    pc::dos_fclose(r);
}

TEST_F(DosStreams, TemporaryFilesAreNewAndUnique) {
    // Arrays and not literals, because the chosen name is written over the X characters. The last
    // one has five instead of six and is refused.
    char first[] = "lfXXXXXX", second[] = "lfXXXXXX", bad[] = "lfXXXXX";
    pc::DosStream* a = pc::dos_create_temp(first, "wb");
    pc::DosStream* b = pc::dos_create_temp(second, "wb");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_STRNE(first, second);
    EXPECT_EQ(std::string(first).find('X'), std::string::npos);
    EXPECT_TRUE(exists(std::string("c/") + first));
    pc::dos_fputs("frame", a);
    ASSERT_EQ(pc::dos_fseek(a, 0, 0), 0);
    char buf[6] = {};
    EXPECT_EQ(pc::dos_fread(buf, 1, 5, a), 5u) << "a temporary file reads back";
    pc::dos_fclose(a);
    pc::dos_fclose(b);
    EXPECT_EQ(pc::dos_create_temp(bad, "wb"), nullptr);
}

TEST_F(DosStreams, StandardOutputIsTextOnHandleOne) {
    int file = pc::dos_create("std.txt", 0);
    // Keeps the old handle 1, so that it can be put back after the redirection.
    int saved = pc::dos_dup(1);
    pc::dos_force_dup(file, 1);
    pc::dos_fprintf(pc::dos_stdout(), "%s %d\n", "line", 1);
    // Must come before handle 1 is put back, or the buffered text would go to the old output
    // instead of the file.
    pc::dos_fflush(pc::dos_stdout());
    pc::dos_force_dup(saved, 1);
    pc::dos_close(saved);
    pc::dos_close(file);
    EXPECT_EQ(contents("c/std.txt"), "line 1\r\n");
}

// On the console a line feed still goes out as CR LF, so teletype output
// starts each line at column 0.
TEST_F(DosStreams, StandardOutputOnConStartsEachLineAtColumnZero) {
    int con = pc::dos_open("CON", 1);
    ASSERT_GE(con, 0);
    int saved = pc::dos_dup(1);
    pc::dos_force_dup(con, 1);
    pc::video_set_cursor(0, 0, 0);
    pc::dos_fputs("ab\ncd", pc::dos_stdout());
    pc::dos_fflush(pc::dos_stdout());
    pc::dos_force_dup(saved, 1);
    pc::dos_close(saved);
    pc::dos_close(con);
    int row = -1, col = -1;
    uint8_t start, end;
    pc::video_get_cursor(0, &row, &col, &start, &end);
    // The d ends at column 2 of the second row. A bare line feed would only move down from column
    // 2, and the cursor would end at column 4.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 2);
}

} // namespace
