#include "ui/GuiMessages.h"

#include "data/DisplayText.h"
#include "render/TextCodec.h"

#include <QMessageBox>

namespace curvista {

// The controls are escaped before the text is decoded, so that a box shows the whole message.
void GuiMessages::Warning(const std::string& text) {
    QMessageBox::information(parent_, QStringLiteral("CURVISTA"), ToQString(DisplayControls(text)),
                             QMessageBox::Ok);
}

void GuiMessages::DrawingWarning(const std::string& text) {
    QMessageBox::warning(parent_, QStringLiteral("CURVISTA"), ToQString(DisplayControls(text)),
                         QMessageBox::Ok | QMessageBox::Cancel);
}

} // namespace curvista
