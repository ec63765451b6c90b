#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>

namespace curvista {

class ModifyDialog;
class PageWindow;

// The controls' object names, as the system names them (cmdRedraw, txtKey, ...): tests find
// them by these. What assistive technology says of a control is its caption, or the text of
// the label whose buddy it is, or else the accessible name given here.
void NameControls(std::initializer_list<std::pair<QWidget*, const char*>> controls);
void NameControls(PageWindow& page);
void NameControls(ModifyDialog& dialog);

} // namespace curvista
