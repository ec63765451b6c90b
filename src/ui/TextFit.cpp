/*
 * Makes texts fit their boxes in two ways: FittingFont picks a smaller font for a box of fixed
 * size, and Grown enlarges a box within the space FreeRoom finds among its siblings. KeepFitting
 * repeats the first on each text change and resize, while the GrowToText functions do the second
 * once. A box grown under KeepFitting gets its font chosen anew through the resize. The last
 * functions thin out axis labels and widen button rows.
 */
#include "ui/TextFit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace curvista {

namespace {

// The largest size, from the parent's font down by steps of a twentieth to kLeastPixels device
// pixels an em, at which fits holds; the least when none does.
QFont FittingFont(const QWidget& box, const std::function<bool(const QFont&)>& fits) {
    // Starting from the parent's font, not the box's own, lets a box shrunk earlier get its larger
    // font back when the text shortens. With 9 points and a least of 6, eight sizes from 9 down to
    // about 6.3 are tried, then 6 is taken untested.
    QFont font = box.parentWidget() ? box.parentWidget()->font() : box.font();
    // A font set in pixels reports -1 points; it has no point size to step down from and is
    // returned as it is.
    if (font.pointSizeF() <= 0) return font;
    const double least = kLeastPixels * 72.0 / (box.logicalDpiY() * box.devicePixelRatioF());
    for (double size = font.pointSizeF(); size > least; size *= 0.95) {
        font.setPointSizeF(size);
        if (fits(font)) return font;
    }
    // When the parent's font is already at or below the least, the loop does not run and min keeps
    // that size instead of raising it.
    font.setPointSizeF(std::min(least, font.pointSizeF()));
    return font;
}

void SetFont(QWidget& box, const QFont& font) {
    if (box.font() != font) box.setFont(font);
}

// The text of a multi-line box, paragraphs separated by line ends.
QString Paragraphs(const QPlainTextEdit& box) {
    // The raw text marks paragraphs and forced line breaks with Unicode separators; both become
    // line ends so that WrappedHeight can split on one character.
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The widest word of text in font.
double WidestWord(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// The height of text broken between words within width, in font.
double WrappedHeight(const QString& text, const QFont& font, double width) {
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    double used = 0;
    // Empty paragraphs are kept, as a blank line takes up height too.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the height is read and the next line is made: it
            // decides how many words this line takes.
            line.setLineWidth(width);
            used += line.height();
        }
        layout.endLayout();
    }
    return used;
}

void FitLine(QLineEdit& box) {
    const QRect area = TextArea(box);
    SetFont(box, FittingFont(box, [&](const QFont& font) {
                const QFontMetricsF metrics(font);
                return metrics.horizontalAdvance(box.text()) <= area.width() &&
                       metrics.height() <= area.height();
            }));
}

void FitParagraphs(QPlainTextEdit& box) {
    const double margin = box.document()->documentMargin();
    // The text cursor stands beside the last letter of a line.
    const double width = box.viewport()->width() - 2 * margin - box.cursorWidth();
    const double height = box.viewport()->height() - 2 * margin;
    const QString text = Paragraphs(box);
    SetFont(box, FittingFont(box, [&](const QFont& font) {
                // Word wrapping leaves an overlong word whole, so the height alone could pass
                // while the word runs out of the box.
                return WidestWord(text, font) <= width &&
                       WrappedHeight(text, font, width) <= height;
            }));
}

// Fits a box again whenever the widget its text is drawn on changes its size.
class Refit : public QObject {
public:
    // The widget drawn on owns the filter, which therefore goes when the widget does.
    Refit(QWidget* drawn, std::function<void()> fit) : QObject(drawn), fit_(std::move(fit)) {
        drawn->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) fit_();
        // The event is only watched; false passes it on to the widget.
        return false;
    }

private:
    std::function<void()> fit_;
};

// The room about place that its parent's visible children other than box leave free, within
// the parent's contents: first across, within place's rows, then up and down, within the
// columns found.
QRect FreeRoom(const QWidget& box, const QRect& place) {
    const QWidget* parent = box.parentWidget();
    QRect room = parent->contentsRect();
    std::vector<QRect> others;
    for (const QObject* child : parent->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        // A child of a window not yet shown is invisible but not hidden, so testing isHidden lets
        // the siblings count before the first show.
        if (widget && widget != &box && !widget->isHidden() && !widget->isWindow())
            others.push_back(widget->geometry());
    }
    for (const QRect& other : others) {
        // Only siblings sharing a row with place limit it sideways. One ending at column 79 moves
        // the room's left edge to 80, since right() is the last column inside a rectangle. A
        // sibling that overlaps place's own columns limits neither side.
        if (other.bottom() < place.top() || other.top() > place.bottom()) continue;
        if (other.right() < place.left()) room.setLeft(std::max(room.left(), other.right() + 1));
        if (other.left() > place.right()) room.setRight(std::min(room.right(), other.left() - 1));
    }
    for (const QRect& other : others) {
        if (other.right() < room.left() || other.left() > room.right()) continue;
        if (other.bottom() < place.top()) room.setTop(std::max(room.top(), other.bottom() + 1));
        if (other.top() > place.bottom()) room.setBottom(std::min(room.bottom(), other.top() - 1));
    }
    // If the room does not hold all of place, place itself is returned, which leaves Grown nothing
    // to grow into.
    return room.united(place) == room ? room : place;
}

// place grown to size about its middle, and moved and cut to lie within room.
QRect Grown(QRect place, QSize size, const QRect& room) {
    const QPoint middle = place.center();
    // The size is never cut below place's own unless the room is smaller. Columns 50 to 149 grown
    // to 160 wide centre on 20 to 179; in a room starting at column 40 they move to 40 to 199. As
    // the size is bounded by the room first, moving one edge inside cannot push the opposite one
    // out.
    place.setSize(place.size().expandedTo(size).boundedTo(room.size()));
    place.moveCenter(middle);
    if (place.left() < room.left()) place.moveLeft(room.left());
    if (place.right() > room.right()) place.moveRight(room.right());
    if (place.top() < room.top()) place.moveTop(room.top());
    if (place.bottom() > room.bottom()) place.moveBottom(room.bottom());
    return place;
}

} // namespace

void GrowToText(QLineEdit* box) {
    // Measured in the parent's font, because the box's own may already have been shrunk to fit.
    const QFont font = box->parentWidget()->font();
    const int margins = box->width() - TextArea(*box).width();
    const int width =
        static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(box->text()))) + margins;
    if (width <= box->width()) return;
    QRect place = box->geometry();
    box->setGeometry(Grown(place, {width, place.height()}, FreeRoom(*box, place)));
}

void GrowToText(QPlainTextEdit* box) {
    const QFont font = box->parentWidget()->font();
    const QString text = Paragraphs(*box);
    // What FitParagraphs takes off the box: the frame, the document margin on both sides and the
    // cursor.
    const int marginX = box->width() - box->viewport()->width() +
                        static_cast<int>(2 * box->document()->documentMargin()) +
                        box->cursorWidth();
    const int marginY = box->height() - box->viewport()->height() +
                        static_cast<int>(2 * box->document()->documentMargin());
    QRect place = box->geometry();
    const QRect room = FreeRoom(*box, place);
    // The width is settled first, growing only as far as the widest word needs; the height then
    // follows from the lines that break at that width. A height beyond the room is cut by Grown.
    const int width = std::min(
        room.width(),
        std::max(place.width(), static_cast<int>(std::ceil(WidestWord(text, font))) + marginX));
    const int height =
        static_cast<int>(std::ceil(WrappedHeight(text, font, width - marginX))) + marginY;
    if (width <= place.width() && height <= place.height()) return;
    box->setGeometry(Grown(place, {width, height}, room));
}

void GrowToText(QLabel* label) {
    // Undoes a font shrunk by an earlier call, so the label is measured at full size again.
    SetFont(*label, label->parentWidget()->font());
    const auto fits = [label](const QFont& font) {
        return QFontMetricsF(font).horizontalAdvance(label->text()) <=
               label->contentsRect().width();
    };
    if (fits(label->font())) return;
    const QRect place = label->geometry();
    const int width =
        static_cast<int>(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
    label->setGeometry(
        Grown(place, {width + place.width() - label->contentsRect().width(), place.height()},
              FreeRoom(*label, place)));
    // The lambda reads the label's contents anew, so this tests the grown width and leaves the
    // font alone if that was enough.
    SetFont(*label, FittingFont(*label, fits));
}

void ThinOut(std::span<QLabel* const> labels) {
    std::vector<QLabel*> shown;
    // Labels already hidden are passed over and not shown again here, so to thin out the same
    // labels anew the caller must show them first.
    for (QLabel* label : labels)
        if (!label->isHidden()) shown.push_back(label);
    if (shown.size() < 2) return;
    // The first and the last number stay: they say where the axis starts and ends.
    const QRect last = shown.back()->geometry();
    QRect kept = shown.front()->geometry();
    for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
        const QRect place = shown[i]->geometry();
        // Only a label that stays becomes the new kept one. With labels at 0-20, 15-35 and 40-60
        // before a last one at 70-90, the second is hidden and the third is compared with the
        // first, so it stays.
        if (place.intersects(kept) || place.intersects(last))
            shown[i]->hide();
        else
            kept = place;
    }
    // Where the first and last overlap each other, the first wins.
    if (last.intersects(shown.front()->geometry())) shown.back()->hide();
}

QRect TextArea(const QLineEdit& box) {
    // Rebuilds the option a line edit hands its style, since QLineEdit's own initStyleOption is
    // protected.
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    // Beside the text margins the box keeps two pixels left and right and one above and below.
    return contents.marginsRemoved(box.textMargins()).adjusted(2, 1, -2, -1);
}

int CaptionWidth(const QPushButton& button) {
    QString caption = button.text();
    // Removes each & not followed by another: "&Save" is measured as "Save" and "A && B" as "A &
    // B", as they are drawn.
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    QStyleOptionButton option;
    option.initFrom(&button);
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) +
                       button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    return static_cast<int>(std::ceil(QFontMetricsF(button.font()).horizontalAdvance(caption))) +
           2 * margin;
}

void FitButtonRow(std::span<QPushButton* const> buttons) {
    // The lowest int keeps the first button from being moved.
    int right = std::numeric_limits<int>::min();
    for (QPushButton* button : buttons) {
        QRect place = button->geometry();
        place.setWidth(std::max(place.width(), CaptionWidth(*button)));
        const int height = button->fontMetrics().height() +
                           2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // A height of 20 that must be 25 moves the top up by 2, and the new height then adds 3
        // below.
        if (place.height() < height) place.adjust(0, -(height - place.height()) / 2, 0, 0);
        place.setHeight(std::max(place.height(), height));
        // One pixel stays free between the two: after a button ending at column 99 the next starts
        // at 101. A moved button can push the following ones along in turn.
        if (place.left() <= right) place.moveLeft(right + 2);
        button->setGeometry(place);
        right = place.right();
    }
}

// Nothing is fitted by the call itself; the first fit comes with the next text change or resize.
void KeepFitting(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { FitLine(*box); });
    new Refit(box, [box] { FitLine(*box); });
}

void KeepFitting(QPlainTextEdit* box) {
    // A scroll bar that came and went would change the viewport's width, which the font is chosen
    // by.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setWordWrapMode(QTextOption::WordWrap);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] { FitParagraphs(*box); });
    // Watches the viewport rather than the box, as FitParagraphs measures the viewport.
    new Refit(box->viewport(), [box] { FitParagraphs(*box); });
}

} // namespace curvista
