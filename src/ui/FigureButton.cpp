#include "ui/FigureButton.h"

#include <QKeyEvent>
#include <QShortcutEvent>

namespace curvista {

FigureButton::FigureButton(int number, QWidget* parent)
    : QPushButton(QStringLiteral("&") + QString::number(number), parent), number_(number) {}

FigureButton* FigureButton::Numbered(int number) const {
    for (FigureButton* button : window()->findChildren<FigureButton*>())
        if (button->number_ == number && button->isEnabled()) return button;
    return nullptr;
}

bool FigureButton::event(QEvent* event) {
    // An access key that several buttons share (the first digit of their numbers): the button
    // whose number is that digit is pressed, whichever of them Qt handed the key to.
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        if (FigureButton* button = Numbered(QString::number(number_).front().digitValue())) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
            return true;
        }
    }
    return QPushButton::event(event);
}

void FigureButton::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Left) step = -1;
        if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right) step = 1;
    }
    if (step == 0) return QPushButton::keyPressEvent(event);
    if (FigureButton* next = Numbered(number_ + step)) next->setFocus(Qt::TabFocusReason);
}

} // namespace curvista
