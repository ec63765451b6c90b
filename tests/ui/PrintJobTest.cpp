#include "ui/PrintJob.h"

#include "TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace curvista {
namespace {

// What a choice gave and what its question box and file dialog showed.
struct Choice {
    QString file, question, caption, suggested;
};

// Runs choose while the question box is answered with button and the file dialog by choosing
// file.
Choice Answered(QMessageBox::StandardButton button, const QString& file,
                const std::function<QString()>& choose) {
    Choice shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown.question = box->text();
            box->button(button)->click(); // the answer is the button clicked
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            shown.caption = files->windowTitle();
            shown.suggested = files->selectedFiles().value(0);
            files->selectFile(file);
            static_cast<QDialog*>(files)->accept(); // the file dialog's own is protected
        }
    });
    poll.start(5);
    shown.file = choose();
    return shown;
}

TEST(PrintJobTest, APdfInsteadIsAskedForThenItsFileChosen) {
    test::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "pages.pdf").string());
    const auto choose = [&] {
        return ChoosePdfInstead(nullptr, QStringLiteral("Save as PDF instead?"),
                                QStringLiteral("Save the pages"),
                                QString::fromStdString((dir.path() / "PAGE.pdf").string()));
    };

    const Choice declined = Answered(QMessageBox::No, path, choose);
    EXPECT_TRUE(declined.file.isEmpty());
    EXPECT_EQ(declined.question, "Save as PDF instead?");
    EXPECT_TRUE(declined.caption.isEmpty()); // no file dialog

    const Choice accepted = Answered(QMessageBox::Yes, path, choose);
    EXPECT_EQ(accepted.file, path);
    EXPECT_EQ(accepted.caption, "Save the pages");
    EXPECT_TRUE(accepted.suggested.endsWith("PAGE.pdf"));
}

} // namespace
} // namespace curvista
