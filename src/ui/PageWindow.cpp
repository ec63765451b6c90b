/*
 * Shows one figure of the loaded program in a window of its own, lets the user edit its titles and
 * key texts in place, and sends it to printer, plotter file, clipboard or export file. Opening
 * loads the figure into prepared_, which keeps the texts as the files have them; edits live in the
 * title boxes and in keyEdits_. Draw merges the two, hands the window itself to DrawFigureOnScreen
 * as the place to lay out, and keeps the result in drawn_, from which the mouse readout and the
 * modify dialog take the axis window. Printing and export build the same view from the edited
 * texts. filling_ and pageReady_ keep the window's own changes to its boxes from counting as
 * edits.
 */
#include "ui/PageWindow.h"

#include "plot/FigureJobs.h"
#include "render/CsvWriter.h"
#include "render/ExportFormat.h"
#include "render/PainterCanvas.h"
#include "render/PlotterFile.h"
#include "render/TextCodec.h"
#include "ui/ControlNames.h"
#include "ui/FigureData.h"
#include "ui/FigurePicture.h"
#include "ui/Hourglass.h"
#include "ui/ModifyDialog.h"
#include "ui/PrintJob.h"
#include "ui/Readout.h"
#include "ui/TextFit.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QSettings>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace curvista {

namespace {

// Converts whole pixels back to twips, the layout's unit. Where a pixel is 15 twips, a rectangle
// 10 pixels wide gives a width of 150.
ControlRect ToTwips(const QRect& r) {
    return {r.x() * TwipsPerPixelX(), r.y() * TwipsPerPixelY(), r.width() * TwipsPerPixelX(),
            r.height() * TwipsPerPixelY()};
}

// The parent owns the button, so nothing here deletes it. The ampersand in a caption makes the
// following letter the button's Alt shortcut.
QPushButton* Button(QWidget* parent, const char* caption, QRect place) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setGeometry(place);
    return button;
}

// What a title box shows. A multi-line box's plain text would have its non-breaking spaces
// turned into blanks; its raw text keeps every character, with paragraph ends as line ends.
QString BoxText(const QWidget* box) {
    // A box that is not a QLineEdit is taken to be a QPlainTextEdit without a further check, so a
    // widget of another kind must not be passed.
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    QString text = static_cast<const QPlainTextEdit*>(box)->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// A text longer than its one-line box shows from its start, as it is read.
void SetLineText(QLineEdit* box, const QString& text) {
    // setText leaves the cursor at the end and the box scrolls to its cursor, so the cursor has to
    // go back after the text is set.
    box->setText(text);
    box->setCursorPosition(0);
}

// Setting a text emits textChanged like typing does. Callers that fill a box after the window has
// opened therefore set filling_ around the call, or the file's own text would be kept as the
// user's edit.
void SetBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        SetLineText(line, text);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
}

// What a file of the figure says about itself: its title as edited.
DocumentInfo InfoOf(const Program& program, int figNo, const FigureTexts& texts) {
    return FiguresInfo(program.data.paths.plotFileName, figNo, figNo, texts.titles[TopTitle]);
}

// The pause after which the exact drawing follows a quick one.
constexpr int kResizeRestMs = 250, kZoomRestMs = 150;

} // namespace

// Builds the controls at provisional places, connects them, then loads and draws the figure.
// Drawing needs the loaded figure, the page size and the button layout, in that order. pageReady_
// is set last, so resizes and text changes during construction have no effect.
PageWindow::PageWindow(Program& program, int figNo, Paper paper, QWidget* parent,
                       FigureEditKeeper* keeper)
    : QWidget(parent, Qt::Window), program_(program), figNo_(figNo), paper_(paper), keeper_(keeper),
      messages_(this) {
    // close() also deletes the window, so Cancel and Escape end the object's life and a plain
    // pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The timer fires once per start, and starting it again begins the wait anew, so a run of
    // quick drawings ends in one exact drawing.
    exactDrawing_.setSingleShot(true);
    connect(&exactDrawing_, &QTimer::timeout, this, [this] { Draw(); });
    // A provisional place: PlacePageWindow replaces it with the one from the settings once the
    // figure is loaded.
    setGeometry(TwipsToPixels(390, 705, 8775, 6135));
    cmdCancel = Button(this, "&Cancel", TwipsToPixels(480, 5520, 735, 375));
    cmdPrint = Button(this, "&Print", TwipsToPixels(1320, 5520, 735, 375));
    cmdRedraw = Button(this, "&Redraw", TwipsToPixels(2160, 5520, 735, 375));
    cmdCopy = Button(this, "&HPGL", TwipsToPixels(3000, 5520, 735, 375));
    cmdModify = Button(this, "&Modify", TwipsToPixels(3840, 5520, 735, 375));
    lblStatus = new QLabel(this);
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fraGrid = new QFrame(this);
    fraGrid->setFrameStyle(QFrame::Panel | QFrame::Raised);
    fraGrid->setGeometry(TwipsToPixels(360, 120, 8295, 5175));
    fraGrid->hide();
    picDataGrid = new PicturePanel(fraGrid);
    // The pointer's values and a clicked point are read off the plot in the status line.
    picDataGrid->setMouseTracking(true);
    picDataGrid->installEventFilter(this);
    picDataGrid->setGeometry(TwipsToPixels(960, 840, 6255, 3495));
    picDataGrid->hide();
    pointMarker = new PointMarker(picDataGrid);
    // Text boxes start hidden inside the frame and appear when the layout places them, so a title
    // the figure does not show never flashes up at its provisional place.
    auto line = [&](const char* text, QRect place, bool centred) {
        auto* box = new QLineEdit(QString::fromLatin1(text), fraGrid);
        box->setGeometry(place);
        if (centred) box->setAlignment(Qt::AlignCenter);
        box->hide();
        return box;
    };
    auto multi = [&](const char* text, QRect place) {
        auto* box = new QPlainTextEdit(QString::fromLatin1(text), fraGrid);
        // Tab goes on to the next control, as from every other box: a title holds no tab.
        box->setTabChangesFocus(true);
        box->setGeometry(place);
        box->hide();
        return box;
    };
    txtTopTitle = line("Top Title", TwipsToPixels(960, 120, 4455, 360), true);
    txtLegend = line("Legend", TwipsToPixels(960, 480, 4455, 285), true);
    txtYaxisTitle = multi("y title", TwipsToPixels(120, 240, 735, 615));
    txtXaxisTitle = multi("x title", TwipsToPixels(7080, 4440, 615, 615));
    txtBotTitle = line("Bottom Title", TwipsToPixels(2040, 4680, 3015, 285), false);
    // All entries of an array start at one and the same place; a drawing moves and shows those it
    // needs and leaves the others hidden.
    for (int i = 0; i < kElements; ++i) {
        txtKey[i] = line("Key", TwipsToPixels(7440, 840, 735, 285), false);
        picKey[i] = new PicturePanel(fraGrid);
        picKey[i]->setGeometry(TwipsToPixels(7200, 840, 255, 255));
        picKey[i]->hide();
        lblXaxis[i] = new QLabel(QStringLiteral("x label"), fraGrid);
        lblXaxis[i]->setGeometry(TwipsToPixels(1080, 4440, 615, 255));
        lblXaxis[i]->hide();
        lblYaxis[i] = new QLabel(QStringLiteral("y label"), fraGrid);
        lblYaxis[i]->setGeometry(TwipsToPixels(240, 4080, 615, 255));
        lblYaxis[i]->hide();
    }
    NameControls(*this);
    for (QLineEdit* box : {txtTopTitle, txtLegend, txtBotTitle})
        KeepFitting(box);
    for (QLineEdit* box : txtKey)
        KeepFitting(box);
    KeepFitting(txtYaxisTitle);
    KeepFitting(txtXaxisTitle);
    QWidget* order[] = {cmdCancel, cmdPrint,      cmdRedraw, cmdCopy,       cmdModify,  txtTopTitle,
                        txtLegend, txtYaxisTitle, txtKey[0], txtXaxisTitle, txtBotTitle};
    // Each call puts one control right after the one before it, so the pairs have to be set from
    // the front of the list to its end.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(cmdRedraw, &QPushButton::clicked, this, [this] { Redraw(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { WritePlotterFile(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { Modify(); });

    // Commands beyond the buttons: shortcuts in the window and a context menu on the plot.
    auto command = [this](const char* caption, QKeySequence keys, void (PageWindow::*run)()) {
        // The action is added to the window, where its shortcut works and eventFilter finds it
        // through actions(), and to the plot picture, whose context menu is made of its actions.
        // It is one action in two places, so the shortcut stays unambiguous.
        auto* action = new QAction(QString::fromLatin1(caption), this);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        picDataGrid->addAction(action);
        return action;
    };
    mnuCopyFigure = command("&Copy Figure", QKeySequence::Copy, &PageWindow::CopyFigure);
    mnuExportFigure =
        command("&Export Figure...", QKeySequence(Qt::CTRL | Qt::Key_E), &PageWindow::ExportFigure);
    mnuPrintPreview = command("Print Pre&view", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                              &PageWindow::PrintPreview);
    mnuCopyData = command("Copy &Data", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
                          &PageWindow::CopyData);
    mnuCopyData->setObjectName(QStringLiteral("mnuCopyData"));
    mnuRevertFigure = command("&Revert Figure...", QKeySequence(), &PageWindow::RevertFigure);
    mnuPrint = command("&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), &PageWindow::Print);
    mnuReload = command("Re&load", QKeySequence(Qt::Key_F5), &PageWindow::Reload);
    mnuCopyReadout = command("Cop&y Readout", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                             &PageWindow::CopyReadout);
    // The menu lists the picture's actions in the order in which command() added them above.
    picDataGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The boxes are watched for the sake of the shortcuts alone: a box with the focus is asked
    // first whether it wants a key.
    for (QWidget* box : std::initializer_list<QWidget*>{txtTopTitle, txtLegend, txtYaxisTitle,
                                                        txtXaxisTitle, txtBotTitle})
        box->installEventFilter(this);
    for (QLineEdit* box : txtKey)
        box->installEventFilter(this);
    for (QLineEdit* box : {txtTopTitle, txtLegend, txtBotTitle})
        connect(box, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    for (QPlainTextEdit* box : {txtYaxisTitle, txtXaxisTitle})
        connect(box, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
    // k is the position of the box, not the number of a line; KeyChanged looks up which line the
    // position shows at the moment.
    for (int k = 0; k < kElements; ++k)
        connect(txtKey[k], &QLineEdit::textChanged, this, [this, k] { KeyChanged(k); });

    // Opening: load, fill the title boxes, place the window and its buttons, draw.
    {
        Hourglass busy;
        // A failed load leaves figNo_ at -1 as the mark of a window that has nothing to show.
        // zoom_ stays null and pageReady_ false, so later resizes and text changes return at once.
        if (!LoadFigureForDrawing(program_.data, figNo_, prepared_, messages_, true)) {
            figNo_ = -1;
            return;
        }
    }
    // The file's texts go in first and the kept edits over them, so a title without a kept edit
    // shows what the file says.
    const auto& titles = prepared_.texts.titles;
    for (const TitleLine title : kTitleOrder)
        SetBoxText(TitleBox(title), ToQString(titles[title]));
    if (keeper_) {
        const TextEdits kept = keeper_->TextsOf(figNo_);
        // A kept title is optional: no value means not edited, while an empty text is an edit too,
        // a title the user cleared.
        for (const TitleLine title : kTitleOrder)
            if (kept.titles[title]) SetBoxText(TitleBox(title), *kept.titles[title]);
        // A kept text for a line the figure does not have is left out; it would have no key to
        // replace.
        for (const auto& [line, text] : kept.keys)
            if (prepared_.texts.keys.contains(line)) keyEdits_[line] = text;
    }
    // The caption carries the bottom title only when its show setting is 2. It takes the file's
    // text, so typing in the box does not change the caption.
    setWindowTitle(program_.data.plt.pltScreenTitle[BottomTitle].show == 2
                       ? ToQString(titles[BottomTitle])
                       : QString());
    // Zooming redraws through DrawSoon, so a figure of very many points follows the zoom with
    // quick drawings and gets its exact one after the pause.
    zoom_ = std::make_unique<PlotZoom>(picDataGrid, program_, figNo_, drawn_,
                                       [this] { DrawSoon(kZoomRestMs); });
    // The buttons are placed by shares of the window's size and the figure is laid out in the same
    // window, so the size must be settled before both. The resize events this causes are ignored
    // until pageReady_ is set.
    PlacePageWindow();
    LayoutPageButtons();
    Draw();
    pageReady_ = true;
}

// The child boxes are deleted by QWidget's destructor, which runs after keyEdits_, prepared_ and
// the other members are gone. A textChanged signal sent at that time would reach a handler that
// reads them, hence the disconnection while they still exist.
PageWindow::~PageWindow() {
    // The boxes go after this window's members: nothing they do as they go is an edit.
    for (QWidget* box : std::initializer_list<QWidget*>{txtTopTitle, txtLegend, txtYaxisTitle,
                                                        txtXaxisTitle, txtBotTitle})
        box->disconnect(this);
    for (QLineEdit* box : txtKey)
        box->disconnect(this);
}

// Loads into a local figure first, so a failed load returns false with the window, its texts and
// its edits exactly as they were.
bool PageWindow::ReloadFigure(Messages& messages) {
    PreparedFigure loaded;
    {
        Hourglass busy;
        if (!LoadFigureForDrawing(program_.data, figNo_, loaded, messages, true)) return false;
    }
    // A box that still shows the file's text takes the new one; an edited box keeps its text,
    // and so does an edited key of a line the figure still has.
    filling_ = true;
    // The test for an untouched box compares it with the old file text, so it must run before
    // prepared_ is replaced below.
    for (const TitleLine title : kTitleOrder)
        if (BoxText(TitleBox(title)) == ToQString(prepared_.texts.titles[title]))
            SetBoxText(TitleBox(title), ToQString(loaded.texts.titles[title]));
    filling_ = false;
    prepared_ = std::move(loaded);
    // Runs against the newly loaded texts. An edit goes when its line is gone or when the file now
    // says the same: a key edited to "B" stops being an edit once the file itself has "B". The
    // contains test comes first, so a key is looked up only for a line that exists.
    std::erase_if(keyEdits_, [this](const auto& edit) {
        return !prepared_.texts.keys.contains(edit.first) ||
               edit.second == ToQString(prepared_.texts.keys[edit.first]);
    });
    setWindowTitle(program_.data.plt.pltScreenTitle[BottomTitle].show == 2
                       ? ToQString(prepared_.texts.titles[BottomTitle])
                       : QString());
    Draw();
    return true;
}

// Sizes and places are percentages of the screen, and centring overrides the left or top setting.
// On a screen 19200 twips wide, a page width of 80 gives 15360 twips, and centring puts its left
// edge at (19200 - 15360) / 2 = 1920.
void PageWindow::PlacePageWindow() {
    const PltSettings& s = program_.data.plt;
    const double sw = ScreenWidthTwips(), sh = ScreenHeightTwips();
    const double width = sw * s.pageWidthPct / 100, height = sh * s.pageHeightPct / 100;
    const double left = s.pageCenterX == 1 ? (sw - width) / 2 : sw * s.pageLeftPct / 100;
    const double top = s.pageCenterY == 1 ? (sh - height) / 2 : sh * s.pageTopPct / 100;
    setGeometry(TwipsToPixels(left, top, width, height));
}

// btnGapPct is the step from one button's left edge to the next, not the space between them: with
// a width of 10000 twips, a left of 5 and a gap of 10, the third button starts at 500 + 2 * 1000 =
// 2500. btnBottomPct runs from the bottom up to the buttons' top edge, so it has to be at least
// btnHeightPct for the row to lie above the bottom.
void PageWindow::LayoutPageButtons() {
    const PltSettings& s = program_.data.plt;
    const double w = WindowWidth(), h = WindowHeight();
    QPushButton* buttons[] = {cmdCancel, cmdPrint, cmdRedraw, cmdCopy, cmdModify};
    for (int k = 0; k < 5; ++k) {
        buttons[k]->hide();
        buttons[k]->setGeometry(TwipsToPixels(w * s.btnLeftPct / 100 + k * w * s.btnGapPct / 100,
                                              h - h * s.btnBottomPct / 100, w * s.btnWidthPct / 100,
                                              h * s.btnHeightPct / 100));
        buttons[k]->show();
    }
    // The geometry for the status line is read after this call, so that it starts beside the
    // buttons as they finally stand.
    FitButtonRow(buttons);
    // The status line takes the rest of the buttons' row, where the layout leaves room.
    const QRect last = cmdModify->geometry();
    // The status line keeps the distance the last two buttons have, but at least 8 pixels: with
    // the fourth button ending at 425 and the fifth running from 440 to 500, it starts at 500 + 15
    // = 515. A row that fills the window leaves it a width of 0.
    const int left = last.right() + std::max(8, last.left() - cmdCopy->geometry().right());
    lblStatus->setGeometry(left, last.top(), std::max(0, width() - left - 8), last.height());
    // The text is shortened to the label's width, so it has to be set again from the full text
    // whenever that width changes.
    ShowStatus(statusText_);
}

// Serves two kinds of watched widgets: for the text boxes it decides who gets a shortcut key, and
// for the plot picture it turns mouse positions into readouts and selected points. Returning true
// stops the event here; otherwise the widget handles it as usual.
bool PageWindow::eventFilter(QObject* watched, QEvent* event) {
    // The figure's shortcuts work from the title and key boxes too: a box would take them for
    // its own editing (Ctrl+E moves to the line's end), except Ctrl+C with text selected,
    // which copies that text.
    if (event->type() == QEvent::ShortcutOverride && watched != picDataGrid) {
        // A box claims a key by accepting this event. Returning true keeps the event from the box,
        // so it stays unclaimed and the window's action runs. Any key that is not one of the
        // actions' shortcuts goes on to the box.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        const auto* line = qobject_cast<const QLineEdit*>(watched);
        const auto* multi = qobject_cast<const QPlainTextEdit*>(watched);
        const bool selection =
            (line && line->hasSelectedText()) || (multi && multi->textCursor().hasSelection());
        for (const QAction* action : actions())
            if (action->shortcut() == pressed && !(action == mnuCopyFigure && selection))
                return true;
        return QWidget::eventFilter(watched, event);
    }
    // Positions are read back through the axis window of the last drawing, so this is done only
    // when that drawing is whole.
    if (watched != picDataGrid || drawn_.drawn != Drawn::Whole)
        return QWidget::eventFilter(watched, event);
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    const QPointF at = static_cast<QMouseEvent*>(event)->position();
    // At least 1, so that a picture without extent does not lead to a division by zero.
    const double width = std::max(1, picDataGrid->width()),
                 height = std::max(1, picDataGrid->height());
    // Percentages count from the lower left corner, while widget positions count from the top. In
    // a picture of 400 by 200 pixels, the position (100, 50) is 25 percent across and (200 - 50) /
    // 200 = 75 percent up.
    const double xPct = at.x() / width * 100, yPct = (height - at.y()) / height * 100;
    if (event->type() == QEvent::MouseButtonPress) {
        // Each press replaces the selection, also with nothing when no point is near enough. A
        // press that hits a point ends here; one that misses removes the marker and goes on to the
        // picture.
        selected_ = NearestPoint(prepared_.figure, drawn_.window, drawn_.polar, xPct, yPct, width,
                                 height, 8);
        if (selected_) {
            // The marker stands on the point itself, not where the mouse was pressed, so its place
            // is computed from the data and turned back into pixels from the top.
            const PlotPercent at =
                PointPercent(prepared_.figure, drawn_.window, drawn_.polar, *selected_);
            pointMarker->Mark({at.xPct / 100 * width, (100 - at.yPct) / 100 * height});
            ShowReadout(PointText(prepared_.figure, *selected_,
                                  prepared_.texts.Key(selected_->line), drawn_.polar));
            return true;
        }
        pointMarker->hide();
    }
    // While a point is selected its values stay in the status line; the pointer's values return
    // after a press beside the points or once the selection is cleared.
    if (!selected_) ShowReadout(PointerReadout(drawn_.window, drawn_.polar, xPct, yPct));
    return QWidget::eventFilter(watched, event);
}

// Escape clears a clicked point first, then closes the window as its Cancel button does.
void PageWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && selected_) {
        ClearSelection();
        ShowStatus("");
        return;
    }
    // Escape together with a modifier key does not close the window; it goes on to the default
    // handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Marker and selection go together, because the marker's pixel position holds only for the drawing
// it was set in. Draw calls this for the same reason.
void PageWindow::ClearSelection() {
    selected_.reset();
    pointMarker->hide();
}

// The readout is kept apart from the status text, so CopyReadout still has the last values after
// another message has taken the status line.
void PageWindow::ShowReadout(const std::string& text) {
    readout_ = text;
    ShowStatus(text);
}

void PageWindow::CopyReadout() {
    // Without a readout so far, the clipboard keeps what it holds.
    if (readout_.empty()) return;
    QGuiApplication::clipboard()->setText(ToQString(readout_));
}

// Keeps the full text, because LayoutPageButtons shows it again at another width. The label
// shortens it in the middle, which leaves the start of a message and the end of a path readable,
// and the tooltip gives the text unshortened.
void PageWindow::ShowStatus(const std::string& text) {
    statusText_ = text;
    const QString shown = ToQString(text);
    lblStatus->setToolTip(history_ ? history_->Tooltip(shown) : shown);
    lblStatus->setText(
        lblStatus->fontMetrics().elidedText(shown, Qt::ElideMiddle, lblStatus->width()));
}

// Lays out and draws the figure anew from prepared_, the edits, the zoom and the compared run. A
// quick drawing sets quickColumns and leaves the exact one to the timer; an exact drawing stops
// the timer, since what it was waiting to do is done here.
void PageWindow::Draw(bool quick) {
    if (!quick) exactDrawing_.stop();
    // Remembered so that resizeEvent can skip a resize to the size that has been drawn already.
    drawnSize_ = size();
    // A drawing shows exactly its own axis numbers and key entries: those an earlier drawing
    // placed beyond its counts (more divisions, more lines with symbols, a usable window) go.
    for (int i = 0; i < kElements; ++i) {
        lblXaxis[i]->hide();
        lblYaxis[i]->hide();
        picKey[i]->hide();
        txtKey[i]->hide();
    }
    // 0 means that the position shows no line. PlaceKeyText enters the line numbers again as the
    // layout places the key entries.
    keyLine_.fill(0);
    // The edits go into a copy: prepared_ has to keep the file's texts, because Edits, KeyChanged
    // and RevertFigure tell an edit by comparing with them.
    FigureTexts texts = prepared_.texts;
    for (const auto& [line, text] : keyEdits_)
        if (texts.keys.contains(line)) texts.keys[line] = ToBytes(text, texts.keys[line]);
    // Comes before EditedView, which takes the compared run from compared_.
    const bool compareChanged = compared_.Follow(program_, figNo_, drawingMessages_);
    FigureInView view = EditedView(texts);
    // The window's width in device pixels holds the plot picture's whatever the layout makes.
    if (quick) view.quickColumns = static_cast<int>(std::ceil(width() * devicePixelRatioF()));
    // The layout writes texts into the key boxes, and their textChanged signals must not be
    // recorded as typing.
    filling_ = true;
    const DrawResult result = DrawFigureOnScreen(program_, view, *this, drawingMessages_);
    filling_ = false;
    // From here on mouse positions are read against the new drawing, so a point selected in the
    // earlier one is dropped with it.
    drawn_ = result;
    ClearSelection();
    picDataGrid->Finish();
    for (PicturePanel* key : picKey)
        key->Finish();
    // A title the layout placed too small for the window's font grows into the room beside it
    // (its font shrinks where that is not enough); axis numbers that would stand on each other
    // are thinned out.
    for (QLineEdit* box : {txtTopTitle, txtLegend, txtBotTitle})
        if (!box->isHidden()) GrowToText(box);
    for (QPlainTextEdit* box : {txtYaxisTitle, txtXaxisTitle})
        if (!box->isHidden()) GrowToText(box);
    // Labels first grow to their text and are thinned out afterwards, since whether two of them
    // overlap depends on their final widths.
    for (const auto* axis : {&lblXaxis, &lblYaxis}) {
        for (QLabel* label : *axis)
            if (!label->isHidden()) GrowToText(label);
        ThinOut(*axis);
    }
    if (result.drawn != Drawn::Whole) drawingMessages_.Warning(result.message);
    // A note about the other run goes before the comparison's message. When a comparison has ended
    // the line is emptied, and when nothing changed it keeps what it says.
    if (!result.otherRunNote.empty())
        ShowStatus(result.otherRunNote);
    else if (compareChanged)
        ShowStatus(compared_.View() ? "Figure " + std::to_string(figNo_) + " compared with " +
                                          compared_.View()->name + "."
                                    : std::string());
}

void PageWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The first show delivers the size the opening has drawn for already.
    if (!pageReady_ || event->size() == drawnSize_) return;
    LayoutPageButtons();
    // Dragging the window's edge resizes it many times a second.
    DrawSoon(kResizeRestMs);
}

// Up to 500000 points are drawn exactly at once. From 500001 on, each call draws quickly and
// restarts the timer, so the exact drawing comes restMs after the last call and not after every
// one.
void PageWindow::DrawSoon(int restMs) {
    // A figure of many points is drawn through the points each pixel column shows, and exactly
    // once the resizing or zooming has paused.
    constexpr std::size_t kQuickPoints = 500000;
    if (prepared_.figure.x.size() <= kQuickPoints) {
        Draw();
        return;
    }
    Draw(true);
    exactDrawing_.start(restMs);
}

void PageWindow::Cancel() {
    close();
}

void PageWindow::Redraw() {
    Draw();
}

// Without a function set to read the files again, the command only redraws what is loaded.
void PageWindow::Reload() {
    if (readAgain_)
        readAgain_();
    else
        Redraw();
}

// The texts are taken before the print job is opened and used for both the document's title and
// the drawing, so the two agree. No job means that nothing is printed and the status line stays as
// it is.
void PageWindow::Print() {
    const FigureTexts texts = EditedTexts();
    std::unique_ptr<PrinterDocument> job =
        OpenPrintJob(this, paper_, InfoOf(program_, figNo_, texts));
    if (!job) return;
    Hourglass busy;
    try {
        const DrawResult result =
            DrawFigureOnPaper(program_, EditedView(texts), *job, paper_, messages_);
        // Asked before End finishes the job, so the status line can tell a figure that was sent
        // from one for which printing never started.
        const bool sent = job->Started();
        job->End();
        ShowStatus(sent ? "Figure " + std::to_string(figNo_) + " " + job->Destination() + "."
                        : "Figure " + std::to_string(figNo_) + " was not printed.");
        if (result.drawn != Drawn::Whole) messages_.Warning(result.message);
    } catch (const OutputError& failure) {
        ShowStatus("Figure " + std::to_string(figNo_) + " was not printed.");
        messages_.Warning(failure.what());
    }
}

void PageWindow::WritePlotterFile() {
    Hourglass busy;
    try {
        const FigureTexts texts = EditedTexts();
        const DrawResult result =
            WriteFigurePlotterFile(program_, EditedView(texts), "", paper_, messages_);
        // A drawing that is neither whole nor empty still leaves a file, so it is reported as
        // written and the warning below says what is wanting.
        if (result.drawn == Drawn::Nothing) {
            ShowStatus("No plotter file written for figure " + std::to_string(figNo_) + ".");
        } else {
            // With an error code these calls do not throw. The second call sets ec anew, so it
            // tells whether the size is known; if not, the message shows "?" instead of a number
            // and the file still counts as written.
            std::error_code ec;
            const auto path = std::filesystem::absolute(PlotterFileName(figNo_), ec);
            const auto bytes = std::filesystem::file_size(path, ec);
            ShowStatus("Plotter file " + path.string() + " written, " +
                       (ec ? std::string("?") : std::to_string(bytes)) + " bytes.");
        }
        if (result.drawn != Drawn::Whole) messages_.Warning(result.message);
    } catch (const OutputError& failure) {
        ShowStatus("No plotter file written for figure " + std::to_string(figNo_) + ".");
        messages_.Warning(failure.what());
    }
}

void PageWindow::CopyFigure() {
    Hourglass busy;
    const FigureTexts texts = EditedTexts();
    const FigureInView view = EditedView(texts);
    // As wide as the frame on screen, at twice the screen's pixel ratio.
    const int pixels = static_cast<int>(std::lround(fraGrid->width() * devicePixelRatioF() * 2));
    const QImage image = FigureImage(program_, view, paper_, pixels, drawingMessages_);
    auto* data = new QMimeData;
    // The same figure is offered as a plain image, as PNG and as SVG, and the program that pastes
    // takes the form it knows best.
    data->setImageData(image);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    data->setData(QStringLiteral("image/png"), png);
    data->setData(QStringLiteral("image/svg+xml"),
                  FigureSvg(program_, view, paper_, drawingMessages_));
    // The clipboard takes over data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    ShowStatus("Figure " + std::to_string(figNo_) + " copied as a picture (PNG and SVG).");
}

void PageWindow::CopyData() {
    Hourglass busy;
    try {
        // The clipboard becomes the owner of the released object. If building the data throws,
        // setMimeData is not reached and the clipboard keeps its former content.
        QGuiApplication::clipboard()->setMimeData(
            FigureData(prepared_.figure, EditedTexts(), prepared_.polar).release());
        ShowStatus("Figure " + std::to_string(figNo_) + " copied as data (text and CSV).");
    } catch (const DataFileError& failure) {
        messages_.Warning(failure.what());
    }
}

// Asks for the file, settles the format, asks for a resolution if it is PNG, and then writes.
// Leaving either dialog by Cancel ends the command before any file is written.
void PageWindow::ExportFigure() {
    QSettings settings;
    const QString folder = settings.value(QStringLiteral("export/directory")).toString();
    const QString suggested =
        QDir(folder).filePath(QString::fromStdString(ExportFileName(ExportFormat::Pdf, figNo_)));
    QStringList filters;
    for (const ExportFormatInfo& info : kExportFormats)
        filters << QString::fromUtf8(info.filter);
    // Goes into the file dialog as the preselected filter and comes back as the one the user
    // picked.
    QString chosen = QString::fromUtf8(FormatInfo(ExportFormat::Pdf).filter);
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export Figure"), suggested,
                                                filters.join(QStringLiteral(";;")), &chosen);
    if (file.isEmpty()) return;
    // Remembered as soon as a file is chosen, so the next export starts in this folder even if
    // this one is cancelled at the resolution or fails.
    settings.setValue(QStringLiteral("export/directory"), QFileInfo(file).absolutePath());
    // The extension picks the format; without a known one, the chosen filter's is added.
    std::optional<ExportFormat> format =
        ExportFormatByExtension("." + QFileInfo(file).suffix().toStdString());
    if (!format) {
        // The filter's extension is added to the name and replaces nothing: "plot.v2" has the
        // unknown suffix "v2", so the name is kept whole and the extension follows it. PDF remains
        // if the filter text matches no format.
        format = ExportFormat::Pdf;
        for (const ExportFormatInfo& info : kExportFormats)
            if (chosen == QString::fromUtf8(info.filter)) format = info.format;
        file += QString::fromUtf8(FormatInfo(*format).extension);
    }
    int dpi = kDefaultPngDpi;
    if (*format == ExportFormat::Png) {
        bool chosenDpi = false;
        // Offers the resolution used last, or kDefaultPngDpi when none is stored, and accepts
        // values between kLeastPngDpi and kMostPngDpi.
        dpi = QInputDialog::getInt(this, QStringLiteral("Export Figure"),
                                   QStringLiteral("PNG resolution (dots per inch):"),
                                   settings.value(QStringLiteral("export/dpi"), dpi).toInt(),
                                   kLeastPngDpi, kMostPngDpi, 1, &chosenDpi);
        if (!chosenDpi) return;
        settings.setValue(QStringLiteral("export/dpi"), dpi);
    }
    Hourglass busy;
    const FigureTexts texts = EditedTexts();
    const FigureInView view = EditedView(texts);
    const std::string path = file.toStdString();
    try {
        DrawResult result;
        // CSV holds the figure's values and needs no drawing, so result stays as constructed. Of
        // the other formats, those without a page kind are written as plotter files and the rest
        // are drawn as a page document.
        if (*format == ExportFormat::Csv) {
            WriteFigureCsv(prepared_.figure, texts, prepared_.polar, path);
        } else if (const auto page = FormatInfo(*format).page; !page) {
            result = WriteFigurePlotterFileTo(program_, view, path, paper_, messages_);
        } else {
            PrinterDocument document(
                *page, path, paper_,
                {program_.colourOnPaper, dpi, InfoOf(program_, figNo_, texts)});
            result = DrawFigureOnPaper(program_, view, document, paper_, messages_);
            // Finishing the document belongs inside the try block: an error raised here makes the
            // export count as failed, like one raised while drawing.
            document.End();
        }
        ShowStatus(result.drawn == Drawn::Nothing
                       ? "Figure " + std::to_string(figNo_) + " was not exported."
                       : "Figure " + std::to_string(figNo_) + " exported to " + path + ".");
        if (result.drawn != Drawn::Whole) messages_.Warning(result.message);
    } catch (const std::runtime_error& failure) { // OutputError, or DataFileError of the values
        ShowStatus("Figure " + std::to_string(figNo_) + " was not exported.");
        messages_.Warning(failure.what());
    }
}

// The preview asks for its pages whenever it needs them, possibly several times, and each request
// draws the figure again on the given printer. The handler uses local variables by reference,
// which holds because exec() returns only when the preview is closed.
void PageWindow::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(FullPageLayout(paper_));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    const FigureTexts texts = EditedTexts();
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
        QPainter painter(target);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The factor is the resolution divided by 150 but never below 1: 1200 dots per inch give
        // 8, while 96 would give 0.64 and are raised to 1.
        PainterCanvas canvas(painter, std::max(1.0, target->logicalDpiX() / 150.0));
        DrawFigureOnCanvas(program_, EditedView(texts), canvas, paper_, drawingMessages_);
    });
    preview.exec();
}

// The dialog works on a copy of the zoomed scaling, so the zoom changes only when the copy is
// taken after OK. Without a zoom the dialog gets a null pointer and changes the figure's own
// block.
void PageWindow::Modify() {
    // A zoomed view is shown, and changed, as the fixed scaling it is drawn with.
    std::optional<GrfFigure> zoomed;
    if (const GrfFigure* scaling = zoom_->Scaling()) zoomed = *scaling;
    ModifyDialog dialog(
        program_, figNo_, drawn_.window, prepared_.figure.lineCount, this,
        [this](int entry) {
            // A figure may have more key entries than the window has boxes, so higher entries are
            // passed over.
            if (entry < kElements) {
                picKey[entry]->hide();
                txtKey[entry]->hide();
            }
        },
        zoomed ? &*zoomed : nullptr);
    // After Cancel too: the key entries hidden while the dialog was open come back, and the
    // line lists' changes, which take effect at once, are shown.
    dialog.exec();
    if (zoomed && dialog.Accepted()) zoom_->Take(*zoomed);
    Redraw();
    if (keeper_) keeper_->Keep(figNo_, Edits());
}

// An edit is a difference from the file's text, not a record of typing: a title changed and then
// typed back to what the file says is no edit and leaves its entry without a value.
TextEdits PageWindow::Edits() const {
    TextEdits edits;
    for (const TitleLine title : kTitleOrder) {
        const QString text = BoxText(TitleBox(title));
        if (text != ToQString(prepared_.texts.titles[title])) edits.titles[title] = text;
    }
    edits.keys = keyEdits_;
    return edits;
}

void PageWindow::TextChanged() {
    if (pageReady_ && !filling_ && keeper_) keeper_->Keep(figNo_, Edits());
}

void PageWindow::KeyChanged(int index) {
    const int line = keyLine_[index];
    if (!pageReady_ || filling_ || line == 0) return;
    const QString text = txtKey[index]->text();
    if (text == ToQString(prepared_.texts.Key(line)))
        keyEdits_.erase(line);
    else
        keyEdits_[line] = text;
    if (keeper_) keeper_->Keep(figNo_, Edits());
}

void PageWindow::RevertFigure() {
    const std::string figure = "Figure " + std::to_string(figNo_);
    // Described before anything is reset, since the same words are needed in the question and in
    // the closing message. The keeper is asked as well, because a figure can be modified without
    // any text having been edited.
    const QString discarded = DescribeEdits(Edits(), keeper_ && keeper_->Modified(figNo_));
    if (discarded.isEmpty()) {
        ShowStatus(figure + " has no edits: it shows what the files say.");
        return;
    }
    QMessageBox question(QMessageBox::Question, QStringLiteral("CURVISTA"),
                         QString::fromStdString(figure) +
                             QStringLiteral(" is to show what the files say again. This "
                                            "discards ") +
                             discarded + '.',
                         QMessageBox::Ok | QMessageBox::Cancel, this);
    question.button(QMessageBox::Ok)->setText(QStringLiteral("&Revert"));
    // Enter pressed without reading keeps the edits.
    question.setDefaultButton(QMessageBox::Cancel);
    if (question.exec() != QMessageBox::Ok) return;
    // Putting the file's texts back is not an edit, so the keeper is not told of each box; its own
    // Revert follows below. That comes before Draw, so the drawing already shows the reverted
    // figure.
    filling_ = true;
    for (const TitleLine title : kTitleOrder)
        SetBoxText(TitleBox(title), ToQString(prepared_.texts.titles[title]));
    filling_ = false;
    keyEdits_.clear();
    if (keeper_) keeper_->Revert(figNo_);
    Draw();
    ShowStatus(figure + " reverted: " + discarded.toStdString() + " discarded.");
}

// history is set first because ShowStatus builds the tooltip from it. The pointer is kept and used
// for later status texts too, so it must stay valid until another call replaces it.
void PageWindow::ShowMessage(const QString& text, const MessageHistory* history) {
    history_ = history;
    // No message about the files leaves what the drawing said of the other run standing.
    ShowStatus(text.isEmpty() ? drawn_.otherRunNote : text.toStdString());
}

// Measures the window with its border and title bar, so the values are larger than those of
// width() and height() where the system draws a frame.
double PageWindow::WindowWidth() const {
    return frameGeometry().width() * TwipsPerPixelX();
}
double PageWindow::WindowHeight() const {
    return frameGeometry().height() * TwipsPerPixelY();
}

// Tells the layout where a control really lands after rounding to whole pixels, which can differ
// by a fraction of a pixel from the place it asked for.
ControlRect PageWindow::Placed(const ControlRect& place) const {
    return ToTwips(InFrame(place));
}

void PageWindow::SetFrame(const ControlRect& place) {
    fraGrid->hide();
    fraGrid->setGeometry(TwipsToPixels(place.Left, place.Top, place.Width, place.Height));
    fraGrid->show();
}

QRect PageWindow::InFrame(const ControlRect& place) const {
    return TwipsToPixels(place.Left, place.Top, place.Width, place.Height);
}

// Only the right edge moves, so the box gets narrower and keeps its start. A box from 500 to 620
// in a frame whose content ends at 599 shrinks from 121 to 100 pixels.
QRect PageWindow::WithinFrame(QRect place) const {
    // The layout may reach beyond the frame's right edge, which would cut the box's text.
    place.setRight(std::min(place.right(), fraGrid->contentsRect().right()));
    return place;
}

void PageWindow::SetPlotPicture(const ControlRect& place) {
    picDataGrid->Place(InFrame(place));
}

QWidget* PageWindow::TitleBox(TitleLine title) const {
    switch (title) {
    case TopTitle:
        return txtTopTitle;
    case LegendTitle:
        return txtLegend;
    case YAxisTitle:
        return txtYaxisTitle;
    case XAxisTitle:
        return txtXaxisTitle;
    case BottomTitle:
        return txtBotTitle;
    }
    // Reached only for a value outside the enumeration; callers use the result without a null
    // check, so a box is returned here too.
    return txtTopTitle;
}

double PageWindow::TextBoxHeight() const {
    // The one-line boxes share the window's font. A box centres the font's line in its frame
    // and margins; letters that reach beyond the font's ascent or descent (accents on capitals
    // in some faces) need as much again on each side. Measured on the letters of the data
    // files' code pages that reach highest (Å Ä É Ö Ü Ÿ Ž) and lowest (Ç g j p q y).
    // Measured in the window's font: a box's own font may be smaller to fit its text.
    QLineEdit box;
    box.setFont(fraGrid->font());
    const QFontMetrics metrics(box.font());
    const QRect ink = metrics.boundingRect(
        QStringLiteral("\u00C5\u00C4\u00C9\u00D6\u00DC\u0178\u017D\u00C7gjpqy"));
    // ink.top() is negative above the baseline, and a QRect's bottom is its last row, hence the +
    // 1. With an ascent of 12 and ink reaching up to -14, 2 pixels are wanting; with a descent of
    // 4 and ink down to 3, none are. The larger need counts on both sides, here 4 pixels in all.
    const int beyond =
        std::max({0, -ink.top() - metrics.ascent(), ink.bottom() + 1 - metrics.descent()});
    return (box.minimumSizeHint().height() + 2 * beyond) * TwipsPerPixelY();
}

void PageWindow::HideTitle(TitleLine title) {
    TitleBox(title)->hide();
}

// Places the box without touching its text, so what the user typed survives every redraw.
void PageWindow::ShowTitle(TitleLine title, const ControlRect& place) {
    QWidget* box = TitleBox(title);
    box->setGeometry(WithinFrame(InFrame(place)));
    box->show();
}

// Reads the box and not prepared_, so the layout works with the title as edited.
std::string PageWindow::TitleText(TitleLine title) const {
    return ToBytes(BoxText(TitleBox(title)), prepared_.texts.titles[title]);
}

double PageWindow::LabelHeight(LabelAxis axis, int index) const {
    const QLabel* label = (axis == LabelAxis::X ? lblXaxis : lblYaxis)[index];
    return label->height() * TwipsPerPixelY();
}

// index counts from 0 and must lie below kElements, the number of labels made for each axis.
void PageWindow::PlaceLabel(LabelAxis axis, int index, const ControlRect& place,
                            const std::string& caption) {
    QLabel* label = (axis == LabelAxis::X ? lblXaxis : lblYaxis)[index];
    label->hide();
    label->setText(ToQString(caption));
    label->setGeometry(InFrame(place));
    label->show();
}

double PageWindow::TextWidth(const std::string& text) const {
    return QFontMetricsF(font()).horizontalAdvance(ToQString(text)) * TwipsPerPixelX();
}

void PageWindow::PlaceKeyPicture(int index, const ControlRect& place) {
    picKey[index]->Place(InFrame(place));
}

void PageWindow::PlaceKeyText(int index, int line, const ControlRect& place,
                              const std::string& text) {
    QLineEdit* box = txtKey[index];
    box->hide();
    box->setGeometry(WithinFrame(InFrame(place)));
    SetLineText(box, ToQString(text));
    box->setReadOnly(line == 0);
    box->show();
    keyLine_[index] = line;
}

// Builds the texts for output from what the boxes show, on a copy of the file's texts. A key box
// counts only if its position shows a line that has a key, so boxes left over from an earlier
// drawing are passed over.
FigureTexts PageWindow::EditedTexts() const {
    FigureTexts texts = prepared_.texts;
    for (const TitleLine title : kTitleOrder)
        texts.titles[title] = TitleText(title);
    for (int k = 0; k < kElements; ++k)
        if (texts.keys.contains(keyLine_[k]))
            texts.keys[keyLine_[k]] = ToBytes(txtKey[k]->text(), texts.keys[keyLine_[k]]);
    return texts;
}

// Joins the figure with the given texts, the zoom's scaling and the compared run. The scaling is
// null when there is no zoom object yet.
FigureInView PageWindow::EditedView(const FigureTexts& texts) const {
    FigureInView view{figNo_, prepared_.figure, texts, prepared_.polar, std::nullopt};
    view.scaling = zoom_ ? zoom_->Scaling() : nullptr;
    view.other = compared_.View();
    return view;
}

} // namespace curvista
