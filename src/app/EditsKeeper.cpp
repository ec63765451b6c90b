/*
 * Lays a plot file's stored edits over the program's defaults and writes later changes back to the
 * store after a short delay. Open loads and applies the edits, Keep and Revert change them, and
 * Close writes them and forgets the file. asRead_ holds the defaults without edits, the base for
 * telling which blocks were changed. saved_ mirrors the store, so comparing it with edits_ tells
 * whether a write is due. While plotFile_ is empty no file is current and nothing is saved.
 */
#include "app/EditsKeeper.h"

#include "render/OutputFile.h"

#include <filesystem>
#include <utility>

namespace curvista {

namespace {

// The plot file's name as the store knows it: absolute, links resolved, so that every way of
// naming one file finds its edits.
QString StoreName(const std::string& plotFile) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::absolute(plotFile, error);
    // If the links cannot be resolved, path stays the plain absolute name.
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (!error) path = resolved;
    return QString::fromStdString(path.lexically_normal().string());
}

} // namespace

EditsKeeper::EditsKeeper(Program& program, EditsStore store,
                         std::function<void(const std::string&)> warn)
    : program_(program), store_(std::move(store)), warn_(std::move(warn)) {
    save_.setSingleShot(true);
    save_.setInterval(kSaveDelayMs);
    QObject::connect(&save_, &QTimer::timeout, &save_, [this] { SaveNow(); });
}

EditsKeeper::~EditsKeeper() {
    // Nothing is left to show a failure in.
    warn_ = nullptr;
    SaveNow();
}

std::vector<std::string> EditsKeeper::Open(const std::string& plotFile) {
    Close();
    plotFile_ = StoreName(plotFile);
    asRead_ = program_.data.defaults;
    EditsStore::Loaded loaded = store_.Load(plotFile_);
    writable_ = loaded.writable;
    std::vector<std::string> notes;
    if (!loaded.problem.empty()) notes.push_back(loaded.problem);
    AppliedEdits applied = ApplyEdits(loaded.edits, program_.data.directory, asRead_, plotFile);
    program_.data.defaults = std::move(applied.defaults);
    edits_ = std::move(applied.edits);
    // saved_ takes the edits as loaded, not as applied: if ApplyEdits altered a record, the two
    // differ and Changed schedules a write.
    saved_ = std::move(loaded.edits);
    notes.insert(notes.end(), applied.notes.begin(), applied.notes.end());
    Changed();
    return notes;
}

void EditsKeeper::Close() {
    if (plotFile_.isEmpty()) return;
    // Gathers the blocks changed in the program's defaults into edits_. This has to come before
    // SaveNow, which in turn needs plotFile_ still set.
    KeepModifiedBlocks(edits_, program_.data.defaults, asRead_, program_.data.directory);
    SaveNow();
    plotFile_.clear();
    edits_.clear();
    saved_.clear();
    asRead_ = {};
}

AppliedEdits EditsKeeper::Reread(const PlotDirectory& directory, const GraphicsDefaults& asRead) {
    KeepModifiedBlocks(edits_, program_.data.defaults, asRead_, program_.data.directory);
    Changed();
    // Only computes a result: asRead_ and the program's defaults stay as they are until the caller
    // takes the new reading.
    return ApplyEdits(edits_, directory, asRead, program_.data.paths.plotFileName);
}

void EditsKeeper::Take(GraphicsDefaults asRead, AppliedEdits applied) {
    asRead_ = std::move(asRead);
    Take(std::move(applied));
}

void EditsKeeper::Take(AppliedEdits applied) {
    // Only the edits are taken here; putting applied.defaults into the program is left to the
    // caller.
    edits_ = std::move(applied.edits);
    Changed();
}

TextEdits EditsKeeper::TextsOf(int figure) const {
    const auto record = edits_.find(figure);
    return record == edits_.end() ? TextEdits{} : record->second.texts;
}

void EditsKeeper::Keep(int figure, const TextEdits& texts) {
    if (plotFile_.isEmpty()) return;
    KeepModifiedBlocks(edits_, program_.data.defaults, asRead_, program_.data.directory);
    FigureRecord& record = edits_[figure];
    record.texts = texts;
    const PlotDirectory& d = program_.data.directory;
    if (d.figLineCount.contains(figure)) record.lines = d.figLineCount[figure];
    if (record.empty()) edits_.erase(figure);
    Changed();
}

bool EditsKeeper::Modified(int figure) const {
    const GraphicsDefaults& inUse = program_.data.defaults;
    return inUse.HasFigure(figure) && asRead_.HasFigure(figure) &&
           !(inUse.figures[figure] == asRead_.figures[figure]);
}

void EditsKeeper::Revert(int figure) {
    if (plotFile_.isEmpty()) return;
    GraphicsDefaults& inUse = program_.data.defaults;
    // The block goes back too, or Modified would still report the figure after its record is
    // erased.
    if (inUse.HasFigure(figure) && asRead_.HasFigure(figure))
        inUse.figures[figure] = asRead_.figures[figure];
    edits_.erase(figure);
    Changed();
}

void EditsKeeper::Changed() {
    // Starting a running timer restarts it, so a burst of changes gives one write, kSaveDelayMs
    // after the last.
    if (!plotFile_.isEmpty() && writable_ && edits_ != saved_) save_.start();
}

void EditsKeeper::SaveNow() {
    save_.stop();
    if (plotFile_.isEmpty() || !writable_ || edits_ == saved_) return;
    try {
        store_.Save(plotFile_, edits_);
        // Reached only when Save did not throw. After a failure the two still differ, so the next
        // change or SaveNow tries again.
        saved_ = edits_;
    } catch (const OutputError& failure) {
        if (warn_)
            warn_("The edits of " + program_.data.paths.plotFileName +
                  " could not be kept for the next run: " + failure.what() +
                  " They stay for this run.");
    }
}

} // namespace curvista
