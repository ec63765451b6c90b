#pragma once

#include "RunDirectory.h"
#include "app/Gui.h"

#include <QSettings>

#include <filesystem>
#include <functional>
#include <string>

namespace curvista::test {

// Runs the test body inside a run directory, the working directory of the program, with no
// settings remembered from an earlier test.
class InRunDirectory {
public:
    // A run directory of the given figures (WriteRunDirectory).
    explicit InRunDirectory(const std::string& figures)
        : InRunDirectory([&](const TempDir& dir) { WriteRunDirectory(dir, figures); }) {}
    // A run directory that fill makes.
    explicit InRunDirectory(const std::function<void(const TempDir&)>& fill)
        : previous_(std::filesystem::current_path()) {
        EnsureGui();
        QSettings().clear();
        fill(dir_);
        std::filesystem::current_path(dir_.path());
    }
    ~InRunDirectory() { std::filesystem::current_path(previous_); }
    InRunDirectory(const InRunDirectory&) = delete;
    InRunDirectory& operator=(const InRunDirectory&) = delete;
    const TempDir& dir() const { return dir_; }

private:
    std::filesystem::path previous_;
    TempDir dir_;
};

} // namespace curvista::test
