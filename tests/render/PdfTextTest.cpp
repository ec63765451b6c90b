// The PDF's texts as a reader of a report takes them: every text in each of a table of font
// names is searchable text (pdftotext gives it back) in a font embedded in the file (pdffonts),
// as wide as the canvas measured it (pdftotext's word boxes), in a file qpdf and Ghostscript's
// strict reading accept. A character no installed font has is the one exception: it is drawn,
// not text.

#include "render/PdfCanvas.h"
#include "render/TextCodec.h"

#include "TestFiles.h"
#include "app/Gui.h"

#include <QFont>
#include <QFontInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::Shell;

constexpr int kResolution = 1200;
constexpr int kWidth = 10200, kHeight = 13200; // Letter at 1200 units an inch
constexpr double kPointsPerUnit = 72.0 / kResolution;

struct Row {
    const char* what;
    const char* bytes;     // as a plot file has them: UTF-8, or else Windows-1252
    const char* needsChar; // a character some installed font must have for the row to be text
};

const Row kRows[] = {
    {"plain", "Pressure ratio P2/P1", nullptr},
    {"Latin-1", "Temperatur 25 \u00b0C, Strom 3 \u00b5A, \u00c4rger \u00df", nullptr},
    {"Windows-1252 bytes", "\x80 5 \x96 \x93quoted\x94 \x89 \x85 \x95 \x99 \x84", nullptr},
    {"Greek and maths", "Widerstand 5 \u03a9, \u0394p \u2248 3 \u03c3 \u03c6 \u03b5 \u2264 1",
     nullptr},
    {"CJK", "\u6e29\u5ea6 T", "6e29"},
    {"emoji", "ok \U0001F600", "1f600"},
};

struct Font {
    const char* name;
    // A symbol font draws its own glyphs for the codes of Latin letters and digits, and only
    // those: Qt falls back on no other font for it.
    bool symbol = false;
};

const Font kFonts[] = {{"Arial"},   {"Arial Narrow"},   {"Times New Roman"},
                       {"Courier"}, {"Courier New"},    {"Helvetica"},
                       {"Georgia"}, {"Lucida Console"}, {"Symbol", true}};

bool SomeFontHas(const char* hex) {
    return Shell(std::string("fc-list ':charset=") + hex + "' | grep -q .") == 0;
}

std::string Unescaped(std::string text) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                   {"&gt;", ">"},
                                   {"&quot;", "\""},
                                   {"&amp;", "&"}}) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

struct Line {
    std::string text;
    double left = 1e9, right = -1e9;
};

// The words pdftotext finds, put together into lines by their baseline's height.
std::vector<Line> LinesOf(const std::string& bboxHtml) {
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    std::vector<std::pair<double, Line>> lines;
    auto matches = word.globalMatch(QString::fromStdString(bboxHtml));
    while (matches.hasNext()) {
        const auto m = matches.next();
        const double yMax = m.captured(4).toDouble();
        auto at = std::find_if(lines.begin(), lines.end(),
                               [&](const auto& l) { return std::abs(l.first - yMax) < 6; });
        if (at == lines.end()) at = lines.insert(lines.end(), {yMax, Line{}});
        Line& line = at->second;
        if (!line.text.empty()) line.text += ' ';
        line.text += Unescaped(m.captured(5).toStdString());
        line.left = std::min(line.left, m.captured(1).toDouble());
        line.right = std::max(line.right, m.captured(3).toDouble());
    }
    std::vector<Line> found;
    for (auto& [y, line] : lines)
        found.push_back(std::move(line));
    return found;
}

TEST(PdfTextTest, EveryTextIsEmbeddedSearchableTextAsWideAsMeasured) {
    for (const char* tool : {"qpdf", "pdftotext", "pdffonts", "gs", "fc-list"})
        ASSERT_EQ(Shell(std::string("command -v ") + tool + " > /dev/null"), 0)
            << tool << " is missing: scripts/setup.sh installs it";
    test::EnsureGui();
    test::TempDir dir;
    for (const Font& font : kFonts) {
        SCOPED_TRACE(font.name);
        const fs::path pdf = dir.path() / "texts.pdf";
        std::vector<double> measured;
        {
            OutputFile file(pdf.string());
            PdfCanvas canvas(file, kWidth, kHeight, kResolution, kResolution / 150.0);
            canvas.SetScale(0, kHeight, kWidth, 0);
            canvas.SetFontName(QString::fromLatin1(font.name));
            canvas.SetFontSize(14);
            double y = kHeight - 600;
            for (const Row& row : kRows) {
                const QString text = ToQString(row.bytes);
                canvas.SetCurrent(600, y);
                canvas.Print(text);
                measured.push_back(canvas.TextWidth(text) * kPointsPerUnit);
                y -= 600;
            }
            canvas.End();
            file.Commit();
        }
        const std::string path = "'" + pdf.string() + "'";
        EXPECT_EQ(Shell("qpdf --check " + path + " > /dev/null"), 0);
        const fs::path gsOut = dir.path() / "gs.txt";
        EXPECT_EQ(Shell("gs -q -dNOPAUSE -dBATCH -dSAFER -dPDFSTOPONERROR -sDEVICE=nullpage " +
                        path + " > '" + gsOut.string() + "' 2>&1"),
                  0);
        EXPECT_EQ(ReadAll(gsOut), "");

        const fs::path fonts = dir.path() / "fonts.txt";
        ASSERT_EQ(Shell("pdffonts " + path + " > '" + fonts.string() + "'"), 0);
        const std::string fontList = ReadAll(fonts);
        // The family Qt draws the name in, as the canvases ask for it, without its foundry.
        QFont asked{QString::fromLatin1(font.name)};
        asked.setStyleHint(QFont::SansSerif);
        QString matched = QFontInfo(asked).family();
        matched = matched.left(matched.indexOf(QStringLiteral(" ["))).remove(QLatin1Char(' '));
        EXPECT_NE(fontList.find(matched.toStdString()), std::string::npos) << fontList;
        // Every font listed is embedded, a subset, with a map to its characters.
        std::size_t listed = 0;
        for (const QString& line : QString::fromStdString(fontList).split(QLatin1Char('\n'))) {
            if (!line.contains(QLatin1Char('+'))) continue;
            ++listed;
            EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral(" yes +yes +yes "))))
                << line.toStdString();
        }
        EXPECT_GT(listed, 0u);

        const fs::path bbox = dir.path() / "bbox.html";
        ASSERT_EQ(Shell("pdftotext -bbox " + path + " '" + bbox.string() + "'"), 0);
        const std::vector<Line> lines = LinesOf(ReadAll(bbox));
        std::size_t next = 0;
        for (std::size_t i = 0; i < std::size(kRows); ++i) {
            const Row& row = kRows[i];
            SCOPED_TRACE(row.what);
            const bool whole = !row.needsChar || SomeFontHas(row.needsChar);
            if (font.symbol && i > 0) {
                ++next;
                continue;
            }
            if (!whole) {
                // What some font has is still text; the rest is drawn.
                ASSERT_LT(next, lines.size());
                EXPECT_NE(ToQString(row.bytes).toStdString().find(lines[next].text),
                          std::string::npos)
                    << lines[next].text;
                ++next;
                continue;
            }
            ASSERT_LT(next, lines.size());
            const Line& line = lines[next++];
            EXPECT_EQ(line.text, ToQString(row.bytes).toStdString());
            EXPECT_NEAR(line.right - line.left, measured[i], 0.01 * measured[i] + 0.3);
        }
    }
}

} // namespace
} // namespace curvista
