// The store of the figures' edits: what is written reads back the same, and a store file that
// cannot be taken is told of and loses nothing.
#include "app/EditsStore.h"

#include "render/OutputFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <limits>

namespace curvista {
namespace {

namespace fs = std::filesystem;

// No test makes this plot file: the path only picks the store's file and is written into it. The
// damaged-file test swaps "case 7" for "case 9" in the JSON text, so a change of this path has to
// be followed there, or that case would hold undamaged edits.
const QString kPlotFile = QStringLiteral("/runs/case 7/DEMO.PLT");

// Two figures, 3 with everything set and 12 with a title and no block, so a round trip also shows
// that what was not set stays so. The damaged-file cases replace pieces of this text as JSON, such
// as the line count 2 and the type 2, and depend on these values.
PlotFileEdits SomeEdits() {
    FigureRecord record;
    record.lines = 2;
    record.texts.titles[YAxisTitle] = QString::fromUtf8("Druck\nin \u201EKessel\u201C \u00B0C");
    // Set to no text, which is an edit of its own and differs from the titles that are not set at
    // all.
    record.texts.titles[BottomTitle] = QString();
    // The comma, the quotes and the backslash come back only if the JSON escapes them properly.
    record.texts.keys = {{2, QStringLiteral("outlet, \"hot\" \\ side")}};
    GrfFigure block;
    block.grfPolar = 1;
    block.grfIfAuto = 0;
    // The limits are hard to keep as text: the lowest float, 0.1 that has no exact binary form,
    // and 1e-30. Written with too few digits they would load as other floats and the comparison of
    // the edits would fail.
    block.grfXMin = -std::numeric_limits<float>::max();
    block.grfXMax = 0.1f;
    block.grfYMin = 1e-30f;
    block.grfYMax = 3.0e7f;
    block.grfXMajor = -32768;
    block.grfYMajor = 32767;
    // Only the second row has type 2, so the type case damages that row alone and its message
    // names rows[1].
    block.lines = {{15, 5, 14, ""}, {-2, 2, 99, ""}};
    record.block = block;
    FigureRecord titleOnly;
    titleOnly.lines = 1;
    titleOnly.texts.titles[TopTitle] = QStringLiteral("Top");
    return {{3, record}, {12, titleOnly}};
}

TEST(EditsStoreTest, WhatIsSavedLoadsTheSameAndNothingKeptRemovesTheFile) {
    test::TempDir dir;
    // The directory "edits" does not exist yet: loading from it has to give no edits, and the
    // first save has to make it.
    const EditsStore store(QString::fromStdString((dir.path() / "edits").string()));
    EXPECT_TRUE(store.Load(kPlotFile).edits.empty());
    store.Save(kPlotFile, SomeEdits());
    const EditsStore::Loaded loaded = store.Load(kPlotFile);
    EXPECT_EQ(loaded.problem, "");
    EXPECT_TRUE(loaded.writable);
    EXPECT_TRUE(loaded.edits == SomeEdits());
    // Each plot file has a file of its own.
    EXPECT_TRUE(store.Load(QStringLiteral("/runs/case 8/DEMO.PLT")).edits.empty());
    store.Save(kPlotFile, {});
    EXPECT_FALSE(fs::exists(store.FileFor(kPlotFile).toStdString()));
}

TEST(EditsStoreTest, ADamagedFileIsToldOfAndMovedAsideWhole) {
    const QByteArray good = EditsToJson(kPlotFile, SomeEdits());
    QByteArray otherFile = good;
    otherFile.replace("case 7", "case 9");
    QByteArray badType = good;
    badType.replace("\"type\": 2", "\"type\": 4");
    QByteArray fraction = good;
    fraction.replace("\"lines\": 2", "\"lines\": 2.5");
    QByteArray missing = good;
    missing.replace("\"xMax\"", "\"xMaximum\"");
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string reason;
    };
    // Each reason is the start of the message only; the first stops at the bracket because the
    // parser's own words follow. The index in figures[0] counts places in the file, so it means
    // figure 3 here.
    const Case cases[] = {
        {"cut short", good.left(good.size() / 2), "it is no JSON ("},
        {"no object", "[1, 2]", "it holds no JSON object"},
        {"another format", R"({"format": "notes", "version": 1})",
         "it is not a file of figure edits"},
        {"another plot file", otherFile, "plotFile names another plot file"},
        {"a line type without a pen style", badType,
         "figures[0].block.rows[1].type is not a pen style (0, 1, 2, 3 or 5)"},
        {"a count that is no whole number", fraction,
         "figures[0].lines is not a whole number from 0 to 2147483647"},
        {"a value missing", missing, "figures[0].block.xMax is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const EditsStore store(QString::fromStdString(dir.path().string()));
        const std::string file = store.FileFor(kPlotFile).toStdString();
        dir.WriteRaw(fs::path(file).filename().string(), c.bytes.toStdString());
        const EditsStore::Loaded loaded = store.Load(kPlotFile);
        EXPECT_TRUE(loaded.edits.empty());
        // With the bad file moved aside, a later save has nothing to overwrite.
        EXPECT_TRUE(loaded.writable);
        const std::string told = "The edits kept for " + kPlotFile.toStdString() +
                                 " could not be read (" + file + ": " + c.reason;
        EXPECT_EQ(loaded.problem.substr(0, told.size()), told) << loaded.problem;
        EXPECT_NE(loaded.problem.find("the file was moved to " + file +
                                      ".damaged, and the "
                                      "figures show what the files say."),
                  std::string::npos)
            << loaded.problem;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(test::ReadAll(file + ".damaged"), c.bytes.toStdString());
        // Damaged again: the first one stays.
        dir.WriteRaw(fs::path(file).filename().string(), "{");
        EXPECT_NE(store.Load(kPlotFile).problem.find(file + ".damaged-2"), std::string::npos);
        EXPECT_EQ(test::ReadAll(file + ".damaged"), c.bytes.toStdString());
    }
}

TEST(EditsStoreTest, ANewerFormatOrAFileThatIsNoRegularOneIsLeftAsItIs) {
    test::TempDir dir;
    const EditsStore store(QString::fromStdString(dir.path().string()));
    const std::string file = store.FileFor(kPlotFile).toStdString();
    QByteArray newer = EditsToJson(kPlotFile, SomeEdits());
    newer.replace("\"version\": 1", "\"version\": 2");
    dir.WriteRaw(fs::path(file).filename().string(), newer.toStdString());
    EditsStore::Loaded loaded = store.Load(kPlotFile);
    EXPECT_TRUE(loaded.edits.empty());
    EXPECT_FALSE(loaded.writable);
    EXPECT_EQ(loaded.problem, "The edits kept for " + kPlotFile.toStdString() + " (" + file +
                                  ") are left as they are and not used: it is of format 2, and "
                                  "this CURVISTA reads format 1. Edits made now are kept for "
                                  "this run only.");
    EXPECT_EQ(test::ReadAll(file), newer.toStdString());
    // A named pipe in its place is not waited on.
    fs::remove(file);
    // A plain open of a pipe for reading blocks until something opens it for writing, so a load
    // that did not look at the file's kind first would hang here.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    loaded = store.Load(kPlotFile);
    EXPECT_NE(loaded.problem.find("it is not a regular file"), std::string::npos);
    EXPECT_TRUE(loaded.edits.empty());
}

TEST(EditsStoreTest, AStoreThatCannotBeWrittenThrowsAndKeepsTheOldFile) {
    test::TempDir dir;
    const EditsStore store(QString::fromStdString(dir.path().string()));
    store.Save(kPlotFile, SomeEdits());
    const std::string file = store.FileFor(kPlotFile).toStdString();
    const std::string before = test::ReadAll(file);
    PlotFileEdits more = SomeEdits();
    // A third figure makes the new text differ from the saved one, so a partly or wholly replaced
    // file would show.
    more[4] = more[3];
    {
        // The disk fills up while the file is written.
        const test::FileSizeLimit full(64);
        EXPECT_THROW(store.Save(kPlotFile, more), OutputError);
    }
    EXPECT_EQ(test::ReadAll(file), before);
    // A directory that cannot be made.
    dir.WriteRaw("plain", "");
    // "plain" is a regular file, so no directory can be made beneath it, whatever rights the user
    // running the test has.
    const EditsStore nowhere(QString::fromStdString((dir.path() / "plain" / "edits").string()));
    EXPECT_THROW(nowhere.Save(kPlotFile, more), OutputError);
}

} // namespace
} // namespace curvista
