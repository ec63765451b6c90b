#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <string>
#include <vector>

namespace curvista::test {

// Answers the modal windows that open while it lives, as a user would: a message box is read
// and closed with OK (which declines a question), a file dialog is given file (or cancelled
// when there is none), any other modal dialog is cancelled and its class kept in others.
class ModalAnswers {
public:
    explicit ModalAnswers(QString file = {}) : file_(std::move(file)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start(10);
    }

    std::vector<std::string> messages, titles, others;

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text().toStdString());
            titles.push_back(box->windowTitle().toStdString());
            box->done(QMessageBox::Ok);
        } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && !file_.isEmpty()) {
            // Typed, as selectFile waits for the dialog's view of the directory.
            files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file_);
            static_cast<QDialog*>(files)->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            others.push_back(dialog->metaObject()->className());
            dialog->reject();
        }
    }

    QString file_;
    QTimer poll_;
};

} // namespace curvista::test
