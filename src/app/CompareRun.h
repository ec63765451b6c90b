#pragma once

#include "data/Messages.h"
#include "plot/Program.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace curvista {

// File > Compare With: the other run every figure is drawn with, a plot file the user picks
// (Plot File...), the figures as they were before the plot file was last read again (Previous
// Version), or none (No Compare). Each change draws the open page window again.
class CompareRun : public QObject {
public:
    // The menu goes into file before the action before; redraw draws the open page windows
    // again.
    CompareRun(Program& program, QMenu* file, QAction* before, QWidget* dialogParent,
               Messages& messages, std::function<void()> redraw);

    // Compares with the plot file at path; one that cannot be read is told and changes nothing.
    bool CompareWith(const std::string& path);
    // Compares with the figures as they are now, and at each reading with those before it.
    bool ComparePrevious();
    void CompareNone();
    // The plot file has been read: again (sameFile), or another one opened. With Previous
    // Version, the figures as they were before become the other run, and the result is true:
    // the page window is to be drawn again.
    bool Read(bool sameFile);

    QMenu* mnuCompare;
    QAction *mnuCompareWith, *mnuComparePrevious, *mnuCompareNone;

private:
    // A copy of the plot file as it is now, in a directory of its own under versions_; "" when
    // it could not be made (told).
    std::string Keep();
    // The run of the plot file at path becomes the other run, called name, held (with
    // Previous Version) as held; false, told, when it cannot be read.
    bool Use(const std::string& path, std::string name, std::string held);
    void Show();

    Program& program_;
    QWidget* dialogParent_;
    Messages& messages_;
    std::function<void()> redraw_;
    QTemporaryDir versions_;
    int version_ = 0;
    std::string held_; // the copy of the plot file as last read, with Previous Version
};

} // namespace curvista
