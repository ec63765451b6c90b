#pragma once

#include "data/Messages.h"

class QWidget;

namespace curvista {

// Messages of the desktop program: message boxes captioned "CURVISTA".
class GuiMessages : public Messages {
public:
    explicit GuiMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void Warning(const std::string& text) override;
    void DrawingWarning(const std::string& text) override;

private:
    QWidget* parent_;
};

} // namespace curvista
