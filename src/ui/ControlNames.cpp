/*
 * Gives the controls of the page window and the modify dialog their object names, and gives some
 * of them spoken names or label buddies. The list overload sets the object names, and the two
 * window overloads feed it their own pointers, so those controls must exist before either runs.
 * Elements of a control array share one object name, so a search by that name can find several
 * controls.
 */
#include "ui/ControlNames.h"

#include "ui/ModifyDialog.h"
#include "ui/PageWindow.h"

namespace curvista {

// Each pointer is dereferenced without a test, so none may be null.
void NameControls(std::initializer_list<std::pair<QWidget*, const char*>> controls) {
    for (const auto& [control, name] : controls)
        control->setObjectName(QString::fromLatin1(name));
}

void NameControls(PageWindow& p) {
    NameControls({{p.cmdCancel, "cmdCancel"},
                  {p.cmdPrint, "cmdPrint"},
                  {p.cmdRedraw, "cmdRedraw"},
                  {p.cmdCopy, "cmdCopy"},
                  {p.cmdModify, "cmdModify"},
                  {p.lblStatus, "lblStatus"},
                  {p.fraGrid, "fraGrid"},
                  {p.picDataGrid, "picDataGrid"},
                  {p.txtTopTitle, "txtTopTitle"},
                  {p.txtLegend, "txtLegend"},
                  {p.txtYaxisTitle, "txtYaxisTitle"},
                  {p.txtXaxisTitle, "txtXaxisTitle"},
                  {p.txtBotTitle, "txtBotTitle"}});
    const std::pair<QWidget*, const char*> spoken[] = {
        {p.picDataGrid, "Plot"},           {p.txtTopTitle, "Top title"},
        {p.txtLegend, "Legend"},           {p.txtYaxisTitle, "Y axis title"},
        {p.txtXaxisTitle, "X axis title"}, {p.txtBotTitle, "Bottom title"}};
    for (const auto& [control, name] : spoken)
        control->setAccessibleName(QString::fromLatin1(name));
    // The axis labels and the key rows are indexed alike up to kElements, so one loop serves all
    // four arrays.
    for (int i = 0; i < PageWindow::kElements; ++i) {
        NameControls({{p.lblXaxis[i], "lblXaxis"},
                      {p.lblYaxis[i], "lblYaxis"},
                      {p.picKey[i], "picKey"},
                      {p.txtKey[i], "txtKey"}});
        // Spoken numbers start at one: index 0 is announced as "Key symbol 1".
        p.picKey[i]->setAccessibleName(QStringLiteral("Key symbol %1").arg(i + 1));
        p.txtKey[i]->setAccessibleName(QStringLiteral("Key text %1").arg(i + 1));
    }
}

void NameControls(ModifyDialog& d) {
    NameControls({{d.cmdSetup, "cmdSetup"},       {d.cmdCancel, "cmdCancel"},
                  {d.txtUpperY, "txtUpperY"},     {d.txtLowerY, "txtLowerY"},
                  {d.txtLowerX, "txtLowerX"},     {d.txtUpperX, "txtUpperX"},
                  {d.chkIfAutoG, "chkIfAutoG"},   {d.txtYmajor, "txtYmajor"},
                  {d.txtYminor, "txtYminor"},     {d.txtXmajor, "txtXmajor"},
                  {d.txtXminor, "txtXminor"},     {d.lblYmajor, "lblYmajor"},
                  {d.lblYminor, "lblYminor"},     {d.lblXmajor, "lblXmajor"},
                  {d.lblXminor, "lblXminor"},     {d.cmbLineNo, "cmbLineNo"},
                  {d.cmbLineType, "cmbLineType"}, {d.cmbLineSym, "cmbLineSym"},
                  {d.cmbLineCol, "cmbLineCol"},   {d.lblLineNo, "lblLineNo"},
                  {d.lblLineType, "lblLineType"}, {d.lblLineSym, "lblLineSym"},
                  {d.lblLineCol, "lblLineCol"},   {d.frmXGrid, "frmXGrid"},
                  {d.frmYGrid, "frmYGrid"},       {d.optXGrid[0], "optXGrid"},
                  {d.optXGrid[1], "optXGrid"},    {d.optYGrid[0], "optYGrid"},
                  {d.optYGrid[1], "optYGrid"},    {d.txtRmax, "txtRmax"},
                  {d.lblRmax, "lblRmax"}});
    // Each label becomes the buddy of the field it describes. The check box and the radio buttons
    // are absent because they carry their own captions.
    const std::pair<QLabel*, QWidget*> labelled[] = {
        {d.lblYmajor, d.txtYmajor},   {d.lblYminor, d.txtYminor},   {d.lblXmajor, d.txtXmajor},
        {d.lblXminor, d.txtXminor},   {d.lblLineNo, d.cmbLineNo},   {d.lblLineType, d.cmbLineType},
        {d.lblLineSym, d.cmbLineSym}, {d.lblLineCol, d.cmbLineCol}, {d.lblRmax, d.txtRmax}};
    for (const auto& [label, control] : labelled)
        label->setBuddy(control);
    // The boundaries stand around the sketch of the plot box, without labels; the dialog's
    // messages name the boundary fields so too.
    const std::pair<QWidget*, const char*> spoken[] = {{d.txtUpperY, "Upper Y boundary"},
                                                       {d.txtLowerY, "Lower Y boundary"},
                                                       {d.txtLowerX, "Lower X boundary"},
                                                       {d.txtUpperX, "Upper X boundary"}};
    for (const auto& [control, name] : spoken)
        control->setAccessibleName(QString::fromLatin1(name));
    // This field has a buddy label, yet it needs an accessible name as well: the dialog builds its
    // range message for real fields from accessibleName(), not from the label. The text is copied
    // once, so lblRmax must have its caption by now, and a caption changed later would not carry
    // over.
    d.txtRmax->setAccessibleName(d.lblRmax->text());
}

} // namespace curvista
