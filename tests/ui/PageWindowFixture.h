#pragma once

// What the page window's tests share: a run directory of two figures, and the answers to the
// modal windows an action opens.
#include "ui/ModifyDialog.h"
#include "ui/PageWindow.h"

#include "app/RunDirectory.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace curvista::test {

// Runs action while every modal window that opens is answered: message boxes are recorded and
// closed; the modify dialog, a file dialog and any other dialog are given to the answer for
// them, which must close it.
inline std::vector<std::string> Answering(const std::function<void()>& action,
                                          const std::function<void(ModifyDialog&)>& dialog = {},
                                          const std::function<void(QFileDialog&)>& files = {},
                                          const std::function<void(QDialog&)>& other = {}) {
    std::vector<std::string> shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        } else if (auto* mod = dynamic_cast<ModifyDialog*>(modal); mod && dialog) {
            dialog(*mod);
        } else if (auto* chooser = qobject_cast<QFileDialog*>(modal); chooser && files) {
            files(*chooser);
        } else if (auto* any = qobject_cast<QDialog*>(modal); any && other) {
            other(*any);
        }
    });
    poll.start(5);
    action();
    return shown;
}

// The page window's program in a run directory of two x-y figures of one line from (0, 0) to
// (1, 1); figure 1 on the fixed window 0 .. 1 in 5 by 5 divisions.
class PageWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        WriteRunDirectory(dir_, "xx");
        std::filesystem::current_path(dir_.path());
        DataFiles& d = program_.data;
        ReadConfig("CONFIG.DAT", d.paths);
        ReadPltSettings("CONFIGW.PLT", d.plt);
        Rescan();
        program_.data.defaults.figures[1].grfIfAuto = 0;
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    // The plot file and the graphics defaults read again, as a reading of the files does.
    void Rescan() {
        RecordingMessages messages;
        DataFiles& d = program_.data;
        ScanPlotFile(d.paths.plotFileName, d.directory);
        int blocks = 0;
        ReadGraphicsDefaults(GraphicsDefaultsPath(d.paths.runDir), d.directory.figCount, d.defaults,
                             messages, blocks);
    }

    static int Shown(const std::array<QLabel*, PageWindow::kElements>& labels) {
        int n = 0;
        for (const QLabel* label : labels)
            n += label->isHidden() ? 0 : 1;
        return n;
    }

    std::filesystem::path previous_ = std::filesystem::current_path();
    TempDir dir_;
    Program program_;
};

} // namespace curvista::test
