#pragma once

#include <QApplication>

#include <exception>
#include <string>

namespace curvista {

// The desktop program's application: a failure that escapes an event handler is shown in a
// message box and the program goes on, instead of leaving Qt's event loop by an exception.
class DesktopApplication : public QApplication {
public:
    DesktopApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The user's text for a failure: a data-file or output error's own message, otherwise the
// failure named as unexpected.
std::string FailureText(const std::exception_ptr& failure);

// Shows FailureText in a message box captioned "CURVISTA". A failure met while such a box is
// up (its own events are dispatched meanwhile) is not shown again on top of it.
void ShowFailure(const std::exception_ptr& failure);

} // namespace curvista
