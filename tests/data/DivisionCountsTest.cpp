/*
 * Checks that six division counts, read from three kinds of settings file, accept just the range
 * of a 16-bit integer. For each field and each value, the test copies a demo file with that one
 * item replaced, reads it through the field's own reader and expects either the rounded number or
 * an overflow error naming the file, line and item.
 */
#include "data/DisplaySettings.h"
#include "data/GraphicsDefaults.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace curvista {
namespace {

// The lines of a demo file, without their line ends.
std::vector<std::string> DemoLines(const std::string& name) {
    // Binary mode leaves a CR in place on every platform, so the loop below is what removes it. A
    // file that does not open gives an empty list, which the test's size check catches.
    std::ifstream in(test::Demo(name), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The line with its item-th comma-separated item (from 0) replaced.
std::string ReplaceItem(const std::string& line, int item, const std::string& value) {
    std::size_t begin = 0;
    // Steps past one comma for each earlier item, so the line must hold at least item commas.
    for (int k = 0; k < item; ++k)
        begin = line.find(',', begin) + 1;
    const std::size_t end = line.find(',', begin);
    // Item 1 of "5, 4" replaced by 32768 gives "5, 32768". The blank is put back because begin
    // lies directly after the comma.
    return line.substr(0, begin) + (item > 0 ? " " : "") + value +
           (end == std::string::npos ? "" : line.substr(end));
}

struct DivisionField {
    const char* name;
    const char* file;
    // Counted from 1, as in the error message, while item is counted from 0.
    int line;
    int item;
    // Reads the file and gives the field.
    std::function<int(const std::string&)> read;
};

// Asks for one figure and returns a count of figure 1. A DataFileError passes through to the test,
// as it does in the two readers below.
int GrfMajor(const std::string& path, bool y) {
    GraphicsDefaults g;
    test::RecordingMessages messages;
    int count = 0;
    ReadGraphicsDefaults(path, 1, g, messages, count);
    return y ? g.figures[1].grfYMajor : g.figures[1].grfXMajor;
}

int PltDivs(const std::string& path, bool y) {
    PltSettings s;
    ReadPltSettings(path, s);
    return y ? s.yMinorDivs : s.xMinorDivs;
}

int PolDivs(const std::string& path, bool angular) {
    PolSettings s;
    ReadPolSettings(path, s);
    return angular ? s.polarAngularDivs : s.polarRadialDivs;
}

TEST(DivisionCountsTest, AreSixteenBitSettings) {
    const DivisionField fields[] = {
        {"grfXMajor", "GRFDEF.PAR", 23, 0, [](const std::string& p) { return GrfMajor(p, false); }},
        {"grfYMajor", "GRFDEF.PAR", 23, 1, [](const std::string& p) { return GrfMajor(p, true); }},
        {"xMinorDivs", "CONFIGW.PLT", 118, 4,
         [](const std::string& p) { return PltDivs(p, false); }},
        {"yMinorDivs", "CONFIGW.PLT", 118, 5,
         [](const std::string& p) { return PltDivs(p, true); }},
        {"polarRadialDivs", "CONFIGW.POL", 3, 0,
         [](const std::string& p) { return PolDivs(p, false); }},
        {"polarAngularDivs", "CONFIGW.POL", 3, 1,
         [](const std::string& p) { return PolDivs(p, true); }},
    };
    struct Value {
        const char* text;
        bool accepted;
        // Compared only when the value is accepted.
        int read;
    };
    // Halves round to even before the range is checked: 32766.5 gives 32766, while 32767.5 becomes
    // 32768 and no longer fits.
    const Value values[] = {{"32767", true, 32767},   {"-32768", true, -32768},
                            {"32766.5", true, 32766}, {"32768", false, 0},
                            {"-32769", false, 0},     {"32767.5", false, 0},
                            {"2147483647", false, 0}};
    for (const DivisionField& field : fields) {
        for (const Value& value : values) {
            SCOPED_TRACE(std::string(field.name) + " = " + value.text);
            test::TempDir dir;
            std::vector<std::string> lines = DemoLines(field.file);
            // Stops before the index below could run past the end of a shorter demo file.
            ASSERT_GE(lines.size(), static_cast<std::size_t>(field.line));
            std::string& line = lines[field.line - 1];
            line = ReplaceItem(line, field.item, value.text);
            const std::string path = dir.Write(field.file, lines);
            try {
                const int read = field.read(path);
                // Reached only when nothing was thrown, so a value that should have been refused
                // fails here and shows what was read.
                EXPECT_TRUE(value.accepted) << "read " << read;
                EXPECT_EQ(read, value.read);
            } catch (const DataFileError& e) {
                EXPECT_FALSE(value.accepted) << e.what();
                // The message quotes the item as written in the file, not the number it was
                // rounded to.
                EXPECT_EQ(std::string(e.what()), "Run-time error 6: Overflow (" + path + ", line " +
                                                     std::to_string(field.line) + "): \"" +
                                                     value.text + "\" read as a number.");
            }
        }
    }
}

} // namespace
} // namespace curvista
