/*
 * Turns exceptions that escape Qt event handlers into a warning, so that a failed action leaves
 * the program running: notify catches them, FailureText words them and ShowFailure displays them.
 */
#include "app/DesktopApplication.h"

#include "data/Errors.h"
#include "render/OutputFile.h"
#include "ui/GuiMessages.h"

namespace curvista {

DesktopApplication::DesktopApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool DesktopApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowFailure(std::current_exception());
        return false;
    }
}

// Data file and output errors keep their own text; other exceptions get the prefix that marks them
// as unexpected.
std::string FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const DataFileError& error) {
        return error.what();
    } catch (const OutputError& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("Unexpected failure: ") + error.what();
    } catch (...) {
        return "Unexpected failure.";
    }
}

void ShowFailure(const std::exception_ptr& failure) {
    // A failure that arrives while a warning is still up is dropped, so repeated failing events
    // cannot stack warnings.
    static bool showing = false;
    if (showing) return;
    showing = true;
    GuiMessages(QApplication::activeWindow()).Warning(FailureText(failure));
    showing = false;
}

} // namespace curvista
