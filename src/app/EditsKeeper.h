#pragma once

#include "app/EditsStore.h"
#include "app/PlotFileEdits.h"
#include "plot/Program.h"
#include "ui/TextEdits.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace curvista {

// The edits of the current plot file's figures in the desktop program: laid over what the
// files say at every reading, handed to the page window that opens a figure, and kept in the
// store between runs (written a moment after the last change, and when the file stops being
// current).
class EditsKeeper : public FigureEditKeeper {
public:
    static constexpr int kSaveDelayMs = 500;

    // warn shows a message about keeping the edits (a store that cannot be written).
    EditsKeeper(Program& program, EditsStore store, std::function<void(const std::string&)> warn);
    ~EditsKeeper() override;

    // The plot file has just become current, its files read into the program: the edits kept
    // for it are laid over its defaults. Returns what the user is to be told: a store file that
    // cannot be taken, what does not apply.
    std::vector<std::string> Open(const std::string& plotFile);
    // Keeps what is pending and forgets the plot file.
    void Close();
    // The files read again: directory and asRead as they are now. The blocks changed in
    // memory are kept first; returns the defaults to use and what to tell, to be taken with
    // Take once the reading is taken.
    AppliedEdits Reread(const PlotDirectory& directory, const GraphicsDefaults& asRead);
    void Take(GraphicsDefaults asRead, AppliedEdits applied);
    // The same when the defaults as read are those taken before.
    void Take(AppliedEdits applied);
    const GraphicsDefaults& asRead() const { return asRead_; }
    // Writes the store file now when something is pending.
    void SaveNow();

    TextEdits TextsOf(int figure) const override;
    void Keep(int figure, const TextEdits& texts) override;
    bool Modified(int figure) const override;
    void Revert(int figure) override;

private:
    void Changed();

    Program& program_;
    EditsStore store_;
    std::function<void(const std::string&)> warn_;
    QString plotFile_; // absolute; empty while no file is current
    bool writable_ = true;
    GraphicsDefaults asRead_; // the defaults as the file gave them
    PlotFileEdits edits_;
    PlotFileEdits saved_; // as the store file has them
    QTimer save_;
};

} // namespace curvista
