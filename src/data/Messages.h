#pragma once

#include <string>

namespace curvista {

// Where warnings go that do not end the program: message boxes in the desktop program, stderr
// on the command line, a recorder in tests.
class Messages {
public:
    virtual ~Messages() = default;
    // A message with only an OK button.
    virtual void Warning(const std::string& text) = 0;
    // A drawing warning: a message with OK and Cancel whose answer is not used. Where the two
    // kinds look alike (stderr, recorders) it is an ordinary warning.
    virtual void DrawingWarning(const std::string& text) { Warning(text); }
};

// Where warnings go that no one is to see: of work that is only tried, or shown elsewhere.
class Unheard final : public Messages {
public:
    void Warning(const std::string&) override {}
};

} // namespace curvista
