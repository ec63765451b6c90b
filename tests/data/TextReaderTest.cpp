/*
 * Runs TextReader over files written to a temporary directory and compares what comes back, down
 * to error number, line and message text. The parsing rules sit in one table: a case gives its
 * bytes and a string of read letters, RunReads plays the letters against a fresh reader, and the
 * words it returns are matched as one string, so values, order and final position are checked
 * together. Separate tests cover large files, overlong lines, paths that are not regular files,
 * error messages and bit-exact rounding. The path check is repeated through the plot, defaults and
 * settings readers, which must give the same message.
 */
#include "data/TextReader.h"
#include "data/Config.h"
#include "data/DisplaySettings.h"
#include "data/GraphicsDefaults.h"
#include "data/PlotFile.h"

#include "TestFiles.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

namespace curvista {
namespace {

// Runs reads given as letters (L whole line, T text item, N number, I integer, F single,
// S skip one line) and writes what each gave, or the error that stopped them, as words.
std::string RunReads(const std::string& bytes, const std::string& reads) {
    test::TempDir dir;
    const std::string path = dir.WriteRaw("f.txt", bytes);
    std::ostringstream out;
    try {
        TextReader r(path);
        for (char op : reads) {
            std::string text;
            char number[32];
            switch (op) {
            case 'L':
                r.ReadLine(text);
                out << '[' << text << ']';
                break;
            case 'T':
                r.ReadText(text);
                out << '[' << text << ']';
                break;
            case 'N':
                // Seventeen significant digits identify a double exactly, so the text shows the
                // value really stored: -2d-1 appears as -0.20000000000000001. Nine digits do the
                // same for the singles below.
                std::snprintf(number, sizeof number, "%.17g", r.ReadDouble());
                out << number;
                break;
            case 'F':
                std::snprintf(number, sizeof number, "%.9g", r.ReadSingle());
                out << number;
                break;
            case 'I':
                out << r.ReadInteger();
                break;
            case 'S':
                r.SkipLines(1);
                out << '-';
                break;
            }
            out << ' ';
        }
        out << (r.AtEnd() ? "end" : "more");
    } catch (const ReadError& e) {
        out << "error " << static_cast<int>(e.code) << " line " << e.line;
    }
    return out.str();
}

// One row of the table. The name becomes part of the GoogleTest test name, so it must be unique
// and hold only letters, digits and underscores; reads uses the letters of RunReads, and expected
// is its whole output, final word included.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::string reads;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase. Without it a failing case would be printed as raw bytes instead of by name.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ListReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ListReadTest, GivesItemsAndPosition) {
    EXPECT_EQ(RunReads(GetParam().bytes, GetParam().reads), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ListReadTest,
    testing::Values(
        ReadCase{"text_then_count", "  Speed line, 12\r\nnext\r\n", "TIL",
                 "[Speed line] 12 [next] end"},
        ReadCase{"quoted_text_holds_commas", "\"a, b\" , 3\r\n", "TI", "[a, b] 3 end"},
        ReadCase{"unquoted_text_stops_at_comma", "C:\\data,more.plt\r\n", "TL",
                 "[C:\\data] [more.plt] end"},
        ReadCase{"text_keeps_inner_and_trailing_blanks", "  a b  ,1\r\n", "TI", "[a b  ] 1 end"},
        ReadCase{"number_ends_at_blank", "1.5   2.5\r\n", "FF", "1.5 2.5 end"},
        ReadCase{"blank_then_comma_is_one_delimiter", "1.5 , 2.5\r\n", "FF", "1.5 2.5 end"},
        ReadCase{"tab_separates_numbers", "1.5\t2.5\r\n", "FF", "1.5 2.5 end"},
        ReadCase{"line_end_separates_like_comma", "1\r\n2\r\n", "II", "1 2 end"},
        ReadCase{"lf_line_ends", "a,1\nb,2\n", "TITI", "[a] 1 [b] 2 end"},
        ReadCase{"no_final_newline", "a,1\r\n7,8", "TIFF", "[a] 1 7 8 end"},
        ReadCase{"fortran_exponent", "1.5D+03,-2d-1,3E2\r\n", "NNN",
                 "1500 -0.20000000000000001 300 end"},
        ReadCase{"plus_sign_and_bare_point", "+4,.5,5.\r\n", "NNN", "4 0.5 5 end"},
        ReadCase{"empty_items_are_zero_and_empty", "a,,\r\n", "TIT", "[a] 0 [] end"},
        ReadCase{"count_alone_is_taken_as_text", "3\r\nPOINTS, 5\r\n", "TI", "[3] error 13 line 2"},
        ReadCase{"text_where_number_belongs", "x, abc\r\n", "TI", "[x] error 13 line 1"},
        ReadCase{"number_with_trailing_letters", "12abc\r\n", "I", "error 13 line 1"},
        ReadCase{"inf_and_nan_are_no_numbers", "inf,nan\r\n", "F", "error 13 line 1"},
        ReadCase{"integer_rounds_half_to_even", "2.5,3.5,-2.5\r\n", "III", "2 4 -2 end"},
        ReadCase{"integer_overflow", "3000000000\r\n", "I", "error 6 line 1"},
        ReadCase{"single_overflow", "1e39\r\n", "F", "error 6 line 1"},
        ReadCase{"single_underflow_is_zero", "1e-60\r\n", "F", "0 end"},
        ReadCase{"read_past_end", "a,1\r\n", "TII", "[a] 1 error 62 line 2"},
        ReadCase{"whole_line_keeps_blanks_and_commas", "  a, b ,c\r\n", "L", "[  a, b ,c] end"},
        ReadCase{"whole_line_takes_rest_after_list_read", "1 2 3\r\nx\r\n", "IL", "1 [2 3] more"},
        ReadCase{"skip_takes_rest_of_line", "1, 2\r\nx\r\ny\r\n", "ISL", "1 - [x] more"},
        ReadCase{"blank_line_is_empty_line", "\r\n\r\n", "LL", "[] [] end"},
        ReadCase{"lone_cr_stays_in_line", "a\rb\r\n", "L", "[a\rb] end"},
        ReadCase{"empty_file_is_at_end", "", "", "end"},
        ReadCase{"empty_file_read", "", "L", "error 62 line 1"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(TextReaderTest, SkipsManyLinesAcrossBufferRefills) {
    // More than one buffer of short lines, ending without a line end.
    std::string bytes;
    // Line i holds the number i twice, so a value read back tells which line the reader is on.
    // There are 299,999 such lines, and "last" makes 300,000.
    const int lines = 300000;
    for (int i = 1; i < lines; ++i)
        bytes += std::to_string(i) + ", " + std::to_string(i) + "\r\n";
    bytes += "last";
    // Keeps the test meaningful: if the chunk size grew beyond this file, the refills would no
    // longer be exercised, and this stops the test instead of letting it pass.
    ASSERT_GT(bytes.size(), TextReader::kChunkBytes);
    test::TempDir dir;
    const std::string path = dir.WriteRaw("big.txt", bytes);

    TextReader r(path);
    r.SkipLines(123456);
    EXPECT_EQ(r.LineNumber(), 123457);
    EXPECT_EQ(r.ReadInteger(), 123457);
    r.SkipLines(lines - 123456); // the rest of line 123457 is the first line skipped
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.LineNumber(), lines + 1);

    TextReader again(path);
    again.SkipLines(lines - 1);
    std::string last;
    again.ReadLine(last);
    EXPECT_EQ(last, "last");
    TextReader past(path);
    try {
        // One line more than the file has, so the skip has to fail rather than stop quietly at the
        // end.
        past.SkipLines(lines + 1);
        FAIL() << "skipping past the end must fail";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code, ErrorCode::InputPastEndOfFile);
    }
}

TEST(TextReaderTest, LineLongerThanTheLimitIsAnErrorWhenRead) {
    test::TempDir dir;
    const std::string path =
        dir.WriteRaw("long.txt", std::string(TextReader::kMaxLineBytes + 10, 'x') + "\r\n1\r\n");
    TextReader skipping(path);
    skipping.SkipLines(1);
    EXPECT_EQ(skipping.ReadInteger(), 1);
    TextReader reading(path);
    std::string text;
    try {
        reading.ReadLine(text);
        FAIL() << "a line beyond the limit must not be read";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code, ErrorCode::OutOfMemory);
    }
}

TEST(TextReaderTest, OpenFailuresCarryTheirNumbers) {
    test::TempDir dir;
    // Gives the run-time error number that opening the path raises, or 0 if it opens, so a wrongly
    // accepted path shows up as a plain mismatch.
    const auto code = [](const std::string& path) {
        try {
            TextReader r(path);
        } catch (const ReadError& e) {
            return static_cast<int>(e.code);
        }
        return 0;
    };
    EXPECT_EQ(code((dir.path() / "missing.txt").string()), 53);
    EXPECT_EQ(code(dir.path().string()), 75);
}

// Kinds of files that are no data files, made in dir; each with what the message calls it.
std::vector<std::pair<std::string, std::string>> NonRegularFiles(const test::TempDir& dir) {
    namespace fs = std::filesystem;
    const fs::path d = dir.path();
    // The pipe gets no writer: opening it for reading in the usual way would wait for ever.
    EXPECT_EQ(mkfifo((d / "pipe").c_str(), 0600), 0);
    // The relative target is resolved from the folder holding the link, so this leads to the pipe
    // made above whatever the working directory is.
    fs::create_symlink("pipe", d / "link_to_pipe");
    fs::create_directory(d / "folder");
    // A link that names itself can never be resolved to a file.
    fs::create_symlink("loop", d / "loop");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (d / "socket").string();
    // The comparison is strict because the path needs a terminating zero in sun_path. The copy
    // below leaves the last byte alone, and the structure was zeroed when declared.
    EXPECT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding is what creates the socket's entry in the file system. Closing the descriptor does
    // not remove that entry, so the path still names a socket when the readers try it.
    EXPECT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(s);
    return {{(d / "pipe").string(), "a named pipe"},
            {(d / "link_to_pipe").string(), "a named pipe"},
            {(d / "folder").string(), "a directory"},
            {(d / "loop").string(), "a loop of symbolic links"},
            {socketPath, "a socket"},
            {"/dev/null", "a character device"}};
}

// Builds the full text expected for a refused path. It has no line part, since the refusal comes
// before any line is read.
std::string NotAFileMessage(const std::string& path, const std::string& kind) {
    return "Run-time error 75: Path/File access error (" + path + "): it is " + kind +
           ", not a regular file.";
}

TEST(TextReaderTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
    test::TempDir dir;
    for (const auto& [path, kind] : NonRegularFiles(dir)) {
        SCOPED_TRACE(path);
        try {
            TextReader r(path);
            ADD_FAILURE() << "opened";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.code, ErrorCode::PathFileAccessError);
            EXPECT_EQ(e.line, 0);
            EXPECT_EQ(std::string(e.what()), NotAFileMessage(path, kind));
        }
    }
    // A symbolic link is judged by what it leads to: the link to a pipe is refused above, while
    // this one to a regular file opens and reads normally.
    const std::string file = dir.WriteRaw("data.txt", "7\r\n");
    std::filesystem::create_symlink(file, dir.path() / "link_to_file");
    TextReader linked((dir.path() / "link_to_file").string());
    EXPECT_EQ(linked.ReadInteger(), 7);
}

TEST(TextReaderTest, EveryReaderNamesTheFileAndWhatItIs) {
    // Each entry wraps one reader behind the same signature, with just enough set up for the call.
    // The results are thrown away, since only the failure on the path matters.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> readers = {
        {"plot file",
         [](const std::string& path) {
             PlotDirectory d;
             ScanPlotFile(path, d);
         }},
        {"figure",
         [](const std::string& path) {
             PlotDirectory d;
             // The figure asked for below is number 1, so the directory has to list at least one.
             d.figCount = 1;
             LoadedFigure figure;
             test::RecordingMessages messages;
             LoadFigure(path, 1, d, GraphicsDefaults{}, figure, messages);
         }},
        {"graphics defaults",
         [](const std::string& path) {
             GraphicsDefaults g;
             test::RecordingMessages messages;
             int count = 0;
             ReadGraphicsDefaults(path, 1, g, messages, count);
         }},
        {"config",
         [](const std::string& path) {
             Paths paths;
             ReadConfig(path, paths);
         }},
        {"plt settings",
         [](const std::string& path) {
             PltSettings s;
             ReadPltSettings(path, s);
         }},
        {"pol settings",
         [](const std::string& path) {
             PolSettings s;
             ReadPolSettings(path, s);
         }},
    };
    test::TempDir dir;
    const auto files = NonRegularFiles(dir);
    // Six readers meet six paths, giving 36 combinations; the trace names the pair that failed.
    // The files are made once and shared, as a refused read leaves them unchanged.
    for (const auto& [name, read] : readers) {
        for (const auto& [path, kind] : files) {
            SCOPED_TRACE(std::string(name) + ": " + path);
            try {
                read(path);
                ADD_FAILURE() << "read";
            } catch (const DataFileError& e) {
                EXPECT_EQ(std::string(e.what()), NotAFileMessage(path, kind));
            }
        }
    }
}

TEST(TextReaderTest, BadItemIsShownWholeAndHarmless) {
    using namespace std::string_literals;
    test::TempDir dir;
    struct Case {
        std::string item;
        std::string error;
        std::string shown;
    };
    // Control bytes must appear as \x and two hex digits, because printed raw the first item would
    // clear a terminal and change its title. The second needs the s suffix: it holds a zero byte
    // between 1 and 2, and a plain literal would end there. In the third, 39 letters and the
    // escape byte make up the 40 bytes that are kept, so the escape is written out whole and the
    // four y are replaced by dots.
    const std::vector<Case> cases = {
        {"\033[2J\033]0;owned\a", "13: Type mismatch", "\\x1b[2J\\x1b]0;owned\\x07"},
        {"1\0002"s, "13: Type mismatch", "1\\x002"},
        // Long items are cut before they are escaped, so an escape is never split.
        {std::string(39, 'x') + "\033yyyy", "13: Type mismatch", std::string(39, 'x') + "\\x1b..."},
        {std::string(45, '9'), "6: Overflow", std::string(40, '9') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string path = dir.WriteRaw("bad.txt", "1\r\n" + c.item + "\r\n");
        TextReader r(path);
        r.SkipLines(1);
        try {
            r.ReadInteger();
            ADD_FAILURE() << "read";
        } catch (const ReadError& e) {
            EXPECT_EQ(std::string(e.what()), "Run-time error " + c.error + " (" + path +
                                                 ", line 2): \"" + c.shown +
                                                 "\" read as a number.");
        }
    }
}

TEST(TextReaderTest, RunTimeMessageNamesFileAndLine) {
    const ReadError error(ErrorCode::TypeMismatch, "DEMO.PLT", 57, "\"abc\" read as a number");
    EXPECT_EQ(RuntimeErrorMessage(error),
              "Run-time error 13: Type mismatch (DEMO.PLT, line 57): \"abc\" read as a number.");
    EXPECT_EQ(RuntimeErrorMessage(ReadError(ErrorCode::FileNotFound, "CONFIG.DAT", 0)),
              "Run-time error 53: File not found (CONFIG.DAT).");
}

// A reader's own message stands where it has one for the failure, the run-time message elsewhere.
TEST(TextReaderTest, UserErrorTakesTheReadersOwnMessage) {
    const std::initializer_list<OwnMessage> own = {{ErrorCode::FileNotFound, "not found"},
                                                   {ErrorCode::DeviceIoError, "bad"}};
    EXPECT_STREQ(UserError(ReadError(ErrorCode::DeviceIoError, "A.PLT", 3), own).what(), "bad");
    // Overflow is not in the list, so the run-time message is used; the call further down passes
    // no list at all and falls back in the same way.
    EXPECT_STREQ(UserError(ReadError(ErrorCode::Overflow, "A.PLT", 3), own).what(),
                 "Run-time error 6: Overflow (A.PLT, line 3).");
    EXPECT_STREQ(UserError(ReadError(ErrorCode::FileNotFound, "A.PLT", 0)).what(),
                 "Run-time error 53: File not found (A.PLT).");
}

} // namespace
} // namespace curvista

namespace curvista {
namespace {

TEST(TextReaderTest, PointValuesAreCorrectlyRounded) {
    // Short decimals take a fast path of their own; every value must equal the correctly
    // rounded parse of its text.
    std::vector<std::string> texts = {"0",        "-0",      ".5",        "5.",       "1234567",
                                      "12345678", "0.1",     "-999.9999", "16777215", "16777217",
                                      "0.000001", "9999999", "3.4028235", "7.000001", "1.1e3"};
    // A fixed seed gives the same texts on every run, so a failure can be repeated. The unsigned
    // arithmetic wraps modulo 2^32 by definition.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int digits = 1 + static_cast<int>(seed % 9);
        std::string text = std::to_string((seed >> 4) % 1000000000u);
        text = text.substr(0, static_cast<std::size_t>(digits));
        // The remainder keeps the decimals within the text's length, so the insert position cannot
        // go below zero. For "1234" and a raw value of 8, 8 % 5 is 3 and the text becomes "1.234";
        // four decimals would give ".1234".
        const std::size_t decimals = ((seed >> 8) % 9) % (text.size() + 1);
        if (decimals > 0) text.insert(text.size() - decimals, ".");
        // Multiplier and increment are both odd, so the lowest bit flips on each round and every
        // second text is negative.
        if (seed & 1) text = "-" + text;
        texts.push_back(text);
    }
    std::string bytes;
    // Writing each value twice tests both endings, the first copy being closed by a comma and the
    // second by the line end.
    for (const std::string& text : texts)
        bytes += text + ", " + text + "\r\n";
    test::TempDir dir;
    TextReader r(dir.WriteRaw("points.txt", bytes));
    for (const std::string& text : texts) {
        float expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const float first = r.ReadSingle(), second = r.ReadSingle();
        // Comparing bits tells -0 from 0, which == on floats would treat as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(first), std::bit_cast<std::uint32_t>(expected))
            << text;
        ASSERT_EQ(first, second) << text;
    }
}

} // namespace
} // namespace curvista
