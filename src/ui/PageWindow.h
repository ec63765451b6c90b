#pragma once

#include "plot/FigureDriver.h"
#include "plot/FigureJobs.h"
#include "plot/Program.h"
#include "render/Paper.h"
#include "render/ScreenPage.h"
#include "ui/ComparedFigure.h"
#include "ui/GuiMessages.h"
#include "ui/MessageHistory.h"
#include "ui/OncePerOpening.h"
#include "ui/PicturePanel.h"
#include "ui/PlotZoom.h"
#include "ui/PointMarker.h"
#include "ui/Readout.h"
#include "ui/TextEdits.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace curvista {

// The plot page window: one figure drawn on screen with editable titles, and the buttons that
// close, print, redraw, write the plotter file and modify it. The window keeps the figure it
// loaded (number, points, texts) for all its actions, whatever the main window opens or
// prints meanwhile.
class PageWindow : public QWidget, public ScreenPage {
public:
    static constexpr int kElements = 21; // axis labels per axis, key entries

    // Loads figure figNo of the current plot file; when that fails (its message has been
    // shown) loaded() is false and the window must not be shown. With a keeper the window
    // shows the texts kept of the figure and hands over its texts at each change.
    PageWindow(Program& program, int figNo, Paper paper, QWidget* parent = nullptr,
               FigureEditKeeper* keeper = nullptr);
    ~PageWindow() override;

    bool loaded() const { return figNo_ != -1; }
    int figure() const { return figNo_; }
    // Loads the figure again from the current plot file, after the main window has read the
    // files anew, and redraws it; a title box whose text the user changed keeps it. The load's
    // messages go to messages, a read failure throws DataFileError; returns false, showing the
    // figure as before, when it cannot be loaded.
    bool ReloadFigure(Messages& messages);
    // The titles and key texts that differ from the files', as the boxes show them.
    TextEdits Edits() const;
    // Gives the figure the files' titles, key texts and block again, once the user agrees to
    // what that discards.
    void RevertFigure();
    // A message about the files in the status line, with history in its tooltip.
    void ShowMessage(const QString& text, const MessageHistory* history);

    void Cancel();
    void Print();
    void Redraw();
    void WritePlotterFile();
    void Modify();
    // The figure as shown on the clipboard (PNG and SVG), into a file of the user's choice (the
    // extension picks PDF, SVG, PNG or HP-GL), and its printed page before it is printed.
    void CopyFigure();
    // The figure's lines on the clipboard as tab-separated text and as CSV.
    void CopyData();
    void ExportFigure();
    void PrintPreview();
    // F5 reads the files again as the main window's File > Reload does, through readAgain;
    // a window without it redraws.
    void SetReadAgain(std::function<void()> readAgain) { readAgain_ = std::move(readAgain); }
    void Reload();
    // The pointer's values or the clicked point, as the status line last read them off the
    // plot, onto the clipboard.
    void CopyReadout();
    // While the window is resized or zoomed, a figure of many points is drawn quickly at once
    // and exactly when the resizing or zooming has paused: true until the exact drawing is
    // shown.
    bool ShowsQuickPicture() const { return exactDrawing_.isActive(); }
    // Zoom and pan of the plot (none when the figure was not loaded).
    PlotZoom* zoom() const { return zoom_.get(); }

    // ScreenPage: the controls the figure drawing places, in twips.
    double WindowWidth() const override;
    double WindowHeight() const override;
    ControlRect Placed(const ControlRect& place) const override;
    void SetFrame(const ControlRect& place) override;
    void SetPlotPicture(const ControlRect& place) override;
    Canvas& PlotCanvas() override { return picDataGrid->canvas(); }
    double TextBoxHeight() const override;
    void HideTitle(TitleLine title) override;
    void ShowTitle(TitleLine title, const ControlRect& place) override;
    int LabelCount() const override { return kElements; }
    double LabelHeight(LabelAxis axis, int index) const override;
    void PlaceLabel(LabelAxis axis, int index, const ControlRect& place,
                    const std::string& caption) override;
    double TextWidth(const std::string& text) const override;
    int KeyCount() const override { return kElements; }
    void PlaceKeyPicture(int index, const ControlRect& place) override;
    Canvas& KeyCanvas(int index) override { return picKey[index]->canvas(); }
    void PlaceKeyText(int index, int line, const ControlRect& place,
                      const std::string& text) override;

    QPushButton *cmdCancel, *cmdPrint, *cmdRedraw, *cmdCopy, *cmdModify;
    QAction *mnuCopyFigure, *mnuExportFigure, *mnuPrintPreview, *mnuCopyData, *mnuRevertFigure,
        *mnuPrint, *mnuReload, *mnuCopyReadout;
    // What the last print or plotter file did, beside the buttons.
    QLabel* lblStatus;
    QFrame* fraGrid;
    PicturePanel* picDataGrid;
    // The clicked point's mark, over the plot picture until Escape, the next click or drawing.
    PointMarker* pointMarker;
    QLineEdit *txtTopTitle, *txtLegend, *txtBotTitle;
    QPlainTextEdit *txtYaxisTitle, *txtXaxisTitle;
    std::array<QLabel*, kElements> lblXaxis{}, lblYaxis{};
    std::array<PicturePanel*, kElements> picKey{};
    std::array<QLineEdit*, kElements> txtKey{};

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlacePageWindow();
    void LayoutPageButtons();
    // Draws the figure, exactly or as a quick picture (the points each pixel column shows).
    void Draw(bool quick = false);
    // A figure of many points quickly, and exactly once restMs have passed without another.
    void DrawSoon(int restMs);
    void ShowStatus(const std::string& text);
    void ShowReadout(const std::string& text);
    void ClearSelection();
    QWidget* TitleBox(TitleLine title) const;
    std::string TitleText(TitleLine title) const;
    // The texts the figure is printed, plotted, copied and exported with: the title boxes' and
    // the key boxes' as the user left them, the figure's own for lines without a key box.
    FigureTexts EditedTexts() const;
    FigureInView EditedView(const FigureTexts& texts) const;
    QRect InFrame(const ControlRect& place) const;
    QRect WithinFrame(QRect place) const;
    void TextChanged();
    void KeyChanged(int index);

    Program& program_;
    int figNo_;
    Paper paper_;
    PreparedFigure prepared_;
    // The line each key box shows (from 1); 0 for a box the last drawing did not place.
    std::array<int, kElements> keyLine_{};
    FigureEditKeeper* keeper_;
    // The key texts the user changed, by line: kept over the figure's at every drawing.
    std::map<int, QString> keyEdits_;
    bool filling_ = false; // the window itself sets the boxes: no edit of the user's
    const MessageHistory* history_ = nullptr;
    bool pageReady_ = false;
    GuiMessages messages_;
    OncePerOpening drawingMessages_{messages_};
    std::string statusText_;
    QSize drawnSize_;  // the window's size at the last drawing
    DrawResult drawn_; // what the last drawing showed, for reading values off it
    std::optional<NearPoint> selected_;
    std::string readout_;
    std::function<void()> readAgain_;
    QTimer exactDrawing_; // the exact drawing after a quick one
    std::unique_ptr<PlotZoom> zoom_;
    ComparedFigure compared_; // the other run drawn beneath the figure
};

} // namespace curvista
