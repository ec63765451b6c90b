/*
 * Keeps program_.compared, the run drawn with each figure, in step with the three menu choices. A
 * non-empty held_ marks the choice that follows the plot file: Keep copies that file into a
 * numbered directory, and Read makes the copy from the last reading the compared run while a fresh
 * copy takes its place. Menu picks end in Use or CompareNone, which change the state, then the
 * check mark, then redraw; Read leaves the redrawing to its caller.
 */
#include "app/CompareRun.h"

#include "data/Errors.h"
#include "plot/OtherRun.h"

#include <QActionGroup>
#include <QFileDialog>

#include <filesystem>
#include <memory>
#include <utility>

namespace curvista {

namespace {

// The name the figures before the last reading go by in the key.
constexpr const char* kPreviousRun = "previous";

} // namespace

CompareRun::CompareRun(Program& program, QMenu* file, QAction* before, QWidget* dialogParent,
                       Messages& messages, std::function<void()> redraw)
    : QObject(dialogParent), program_(program), dialogParent_(dialogParent), messages_(messages),
      redraw_(std::move(redraw)) {
    mnuCompare = new QMenu(QStringLiteral("Co&mpare With"), file);
    file->insertMenu(before, mnuCompare);
    mnuCompareWith = mnuCompare->addAction(QStringLiteral("&Plot File..."), this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            dialogParent_, QStringLiteral("Compare With"), QString(),
            QStringLiteral("PLot Files (*.PLT *.plt);;Data Files (*.DAT *.dat);;All Files (*)"));
        // The click has already moved the group's check mark, so after a cancelled dialog or an
        // unreadable file Show puts it back on the comparison in force.
        if (path.isEmpty() || !CompareWith(path.toStdString())) Show();
    });
    mnuComparePrevious = mnuCompare->addAction(QStringLiteral("P&revious Version"), this, [this] {
        if (!ComparePrevious()) Show();
    });
    mnuCompareNone =
        mnuCompare->addAction(QStringLiteral("&No Compare"), this, [this] { CompareNone(); });
    mnuCompareWith->setObjectName(QStringLiteral("mnuCompareWith"));
    mnuComparePrevious->setObjectName(QStringLiteral("mnuComparePrevious"));
    mnuCompareNone->setObjectName(QStringLiteral("mnuCompareNone"));
    auto* group = new QActionGroup(this);
    for (QAction* action : {mnuCompareWith, mnuComparePrevious, mnuCompareNone}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    Show();
}

bool CompareRun::CompareWith(const std::string& path) {
    return Use(path, RunName(program_.data.paths.plotFileName, path), {});
}

bool CompareRun::ComparePrevious() {
    const std::string kept = Keep();
    return !kept.empty() && Use(kept, kPreviousRun, kept);
}

// The run is built before anything is stored: if its constructor throws a DataFileError, the
// earlier comparison and held_ stay. An empty held ends the following of the plot file, which is
// how CompareWith leaves Previous Version.
bool CompareRun::Use(const std::string& path, std::string name, std::string held) {
    try {
        program_.compared = std::make_shared<const ComparedRun>(path, std::move(name));
    } catch (const DataFileError& failure) {
        messages_.Warning(failure.what());
        return false;
    }
    held_ = std::move(held);
    Show();
    redraw_();
    return true;
}

void CompareRun::CompareNone() {
    program_.compared.reset();
    held_.clear();
    Show();
    redraw_();
}

bool CompareRun::Read(bool sameFile) {
    if (held_.empty()) return false;
    // Another plot file has no version before this one: it is compared with itself until it
    // is read again.
    const std::string previous = held_;
    // With v1 held, reading the same file again makes v2, compares with v1 and holds v2; the next
    // reading makes v3, compares with v2, and v1 is deleted below.
    const std::string kept = Keep();
    if (kept.empty()) return false;
    held_ = kept;
    try {
        program_.compared =
            std::make_shared<const ComparedRun>(sameFile ? previous : kept, kPreviousRun);
    } catch (const DataFileError& failure) {
        messages_.Warning(failure.what());
    }
    // Only the copies in use stay.
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(versions_.path().toStdString(), ec)) {
        const fs::path copy = entry.path() / fs::path(held_).filename();
        if (copy != fs::path(held_) &&
            (!program_.compared || copy != fs::path(program_.compared->Path())))
            fs::remove_all(entry.path(), ec);
    }
    return true;
}

std::string CompareRun::Keep() {
    namespace fs = std::filesystem;
    const fs::path plotFile = program_.data.paths.plotFileName;
    // The number goes up on every call, even a failed one, so each copy gets a new directory and
    // create_directories returning false means a failure, not a leftover.
    const fs::path directory =
        fs::path(versions_.path().toStdString()) / ("v" + std::to_string(++version_));
    const fs::path copy = directory / plotFile.filename();
    std::error_code ec;
    if (!versions_.isValid() || !fs::create_directories(directory, ec) ||
        !fs::copy_file(plotFile, copy, ec)) {
        // ec is still clear when versions_ is invalid, because the condition stops at its first
        // test; that case gets the fixed text.
        messages_.Warning("Cannot keep the figures of " + plotFile.string() + " to compare with: " +
                          (ec ? ec.message() : std::string("no temporary directory")) + ".");
        return {};
    }
    return copy.string();
}

void CompareRun::Show() {
    QAction* on = !program_.compared ? mnuCompareNone
                  : held_.empty()    ? mnuCompareWith
                                     : mnuComparePrevious;
    on->setChecked(true);
}

} // namespace curvista
