#include "ui/GuiMessages.h"

#include "render/TextCodec.h"

#include <QMessageBox>

namespace curvista {

void GuiMessages::Warning(const std::string& text) {
    QMessageBox::information(parent_, QStringLiteral("CURVISTA"), ToQString(text), QMessageBox::Ok);
}

void GuiMessages::DrawingWarning(const std::string& text) {
    QMessageBox::warning(parent_, QStringLiteral("CURVISTA"), ToQString(text),
                         QMessageBox::Ok | QMessageBox::Cancel);
}

} // namespace curvista
