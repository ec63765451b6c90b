#pragma once

#include <QPushButton>

namespace curvista {

// A figure button of the main window, captioned "&1", "&2", ... "&10", ... From the tenth
// button on the access key is the first digit, so Alt+1 belongs to &1, &10, &11, ... at once
// and Qt would only move the focus among them; here it presses the button whose number is that
// digit, as it does with nine figures or fewer. The buttons from 10 on are reached by Tab and
// the arrow keys: up and left go to the figure before, down and right to the next.
class FigureButton : public QPushButton {
    Q_OBJECT

public:
    FigureButton(int number, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FigureButton* Numbered(int number) const;

    int number_;
};

} // namespace curvista
