/*
 * Shows a plot file's figures as a scrolling grid of captioned pictures and reports the row of the
 * one the user opens. SetFigures hands the cache a copy of the program and fills the model.
 * Showing, resizing and scrolling lead through WantSoon to WantVisible, which tells the cache
 * which figures to draw. When a picture arrives, the cache's Drawn signal repaints its cell, and
 * the delegate takes the picture from the cache. Rows count from 0 and figure numbers from 1,
 * dummies included, so rowOf_ and the model's entries translate between them.
 */
#include "ui/ThumbnailView.h"

#include "render/PageGeometry.h"
#include "render/TextCodec.h"
#include "ui/Twips.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace curvista {

namespace {

// A picture is this wide, whatever the screen.
constexpr double kPictureTwips = 2400;
constexpr int kPad = 6;
constexpr int kTextLines = 2;

} // namespace

// The figures in button order: the k-th row is button k + 1's figure.
class FigureListModel : public QAbstractListModel {
public:
    struct Entry {
        int figNo;
        QString text;
    };

    using QAbstractListModel::QAbstractListModel;

    void Set(std::vector<Entry> entries) {
        // The reset makes the view drop its current index along with the old rows, so SetFigures
        // chooses a current row afterwards.
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
    }
    const std::vector<Entry>& entries() const { return entries_; }

    int rowCount(const QModelIndex& parent) const override {
        // A flat list: no row has children.
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount(QModelIndex())) return {};
        const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return entry.text;
        // The figure number, by which the delegate finds the picture in the cache.
        if (role == Qt::UserRole) return entry.figNo;
        return {};
    }

private:
    std::vector<Entry> entries_;
};

namespace {

// A cell: the picture (an empty page until it is drawn) and the text below it.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    // Both are held by reference: when SetFigures changes the size, the delegate sees it at once.
    // They must therefore stay alive as long as cells are painted or measured.
    ThumbnailDelegate(const ThumbnailCache& cache, const QSize& picture, QObject* parent)
        : QStyledItemDelegate(parent), cache_(cache), picture_(picture) {}

    // The padding counts three times in height: above the picture, between picture and text, and
    // below the text. A picture of 160 x 200 with a line spacing of 15 makes a cell of 172 x 248.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {picture_.width() + 2 * kPad,
                picture_.height() + 3 * kPad + kTextLines * option.fontMetrics.lineSpacing()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        // Fills in the entry's text, which is drawn below as cell.text.
        initStyleOption(&cell, index);
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        // The current picture stands on the selection's colour, its text in the colour of
        // selected text.
        const bool selected = cell.state & QStyle::State_Selected;
        if (selected) painter->fillRect(cell.rect, cell.palette.color(QPalette::Highlight));
        const QRect& r = cell.rect;
        const QRect frame(r.x() + (r.width() - picture_.width()) / 2, r.y() + kPad,
                          picture_.width(), picture_.height());
        // A null pointer means not drawn yet and gives a blank page; a null image means that
        // drawing failed.
        const QImage* picture = cache_.Picture(index.data(Qt::UserRole).toInt());
        painter->setPen(cell.palette.color(QPalette::Mid));
        if (picture && !picture->isNull()) {
            // Drawing into the frame scales the picture, which has device pixels, to its size in
            // the view.
            painter->drawImage(frame, *picture);
        } else {
            painter->fillRect(frame, Qt::white);
            // Crossed out: the figure could not be read; its page window says why.
            if (picture) {
                painter->drawLine(frame.topLeft(), frame.bottomRight());
                painter->drawLine(frame.topRight(), frame.bottomLeft());
            }
        }
        // A one-pixel pen draws the right and bottom edges just outside the given rectangle, hence
        // one less each way.
        painter->drawRect(frame.adjusted(0, 0, -1, -1));
        painter->setPen(cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // A caption that wraps to more than two lines is cut off here; the tool tip gives the same
        // text whole.
        const QRect text(r.x() + kPad, frame.bottom() + kPad, r.width() - 2 * kPad,
                         kTextLines * cell.fontMetrics.lineSpacing());
        painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, cell.text);
        if (style && (cell.state & QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(cell);
            focus.rect = r.adjusted(1, 1, -1, -1);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

private:
    const ThumbnailCache& cache_;
    const QSize& picture_;
};

} // namespace

ThumbnailView::ThumbnailView(QWidget* parent)
    : QListView(parent), model_(new FigureListModel(this)) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setModel(model_);
    setItemDelegate(new ThumbnailDelegate(cache_, picture_, this));
    setAccessibleName(QStringLiteral("Figures"));
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit Open(index.row());
    });
    connect(&cache_, &ThumbnailCache::Drawn, this, [this](int figNo) {
        // A figure that has no row in the list is ignored.
        const auto row = rowOf_.find(figNo);
        if (row != rowOf_.end()) update(model_->index(row->second));
    });
}

ThumbnailView::~ThumbnailView() = default;

void ThumbnailView::SetFigures(const Program& program, Paper paper) {
    const DeviceRect page =
        PageOnPaper(paper.width, paper.height, program.data.plt.printerPageLayout);
    const int across = std::max(1, TwipsToPixelsX(kPictureTwips));
    // A page without width counts as square, which avoids dividing by zero.
    const double tall = page.Width > 0 ? page.Height / page.Width : 1;
    // A page 1.4 times as tall as wide gives 160 x 224. The limits keep at least one pixel and
    // stop a very narrow page from making cells more than four times as tall as wide.
    picture_ =
        QSize(across, std::clamp(static_cast<int>(std::lround(across * tall)), 1, 4 * across));
    const double ratio = devicePixelRatioF();
    // The jobs read the plot file by its whole path: opening another file may change the
    // working directory while they draw.
    auto copy = std::make_shared<Program>(program);
    std::error_code ignored;
    copy->data.paths.plotFileName =
        std::filesystem::absolute(copy->data.paths.plotFileName, ignored).string();
    // The cache draws in device pixels: 160 across at a ratio of 1.5 makes 240, and the ratio goes
    // along so that the picture still measures 160 in the view.
    cache_.Reset(std::move(copy), paper, static_cast<int>(std::ceil(across * ratio)), ratio);
    std::vector<FigureListModel::Entry> entries;
    rowOf_.clear();
    const PlotDirectory& d = program.data.directory;
    for (int f = 1; f <= d.figCount; ++f) {
        // Dummies get no row, so the numbers part: if figure 2 is a dummy, figure 3 stands in row
        // 1 and its caption starts with "2:".
        if (d.figIsDummy[f] != 0) continue;
        rowOf_[f] = static_cast<int>(entries.size());
        entries.push_back(
            {f, QStringLiteral("%1: %2").arg(entries.size() + 1).arg(ToQString(d.figCaption[f]))});
    }
    model_->Set(std::move(entries));
    // A new size of the cells is laid out anew.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    setGridSize(itemDelegate()->sizeHint(option, QModelIndex()));
    if (model_->rowCount(QModelIndex()) > 0) setCurrentIndex(model_->index(0));
    WantSoon();
}

// For a row outside the list the index is invalid and the caption empty.
QString ThumbnailView::Caption(int k) const {
    return model_->data(model_->index(k), Qt::DisplayRole).toString();
}

std::vector<int> ThumbnailView::FiguresInView() const {
    std::vector<int> figures;
    const QRect shown = viewport()->rect();
    const auto& entries = model_->entries();
    // Goes through the rows in order, so the result is ascending; WantVisible takes its first and
    // last as the ends of the view.
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (visualRect(model_->index(static_cast<int>(row))).intersects(shown))
            figures.push_back(entries[row].figNo);
    return figures;
}

void ThumbnailView::keyPressEvent(QKeyEvent* event) {
    // Enter opens the current figure as a click does and goes no further; other keys, such as the
    // arrows, are left to the list view.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        emit Open(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void ThumbnailView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    WantSoon();
}

void ThumbnailView::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    WantSoon();
}

void ThumbnailView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    WantSoon();
}

// Asked once the events of a scroll or a resize are handled and the grid is laid out.
void ThumbnailView::WantSoon() {
    // Many scroll steps before the timer fires lead to a single request.
    if (wantPending_) return;
    wantPending_ = true;
    QTimer::singleShot(0, this, [this] { WantVisible(); });
}

void ThumbnailView::WantVisible() {
    // Cleared first, so that a scroll set off by the layout below can ask again.
    wantPending_ = false;
    // Forces any layout still pending; otherwise visualRect would answer with the cells' old
    // places.
    executeDelayedItemsLayout();
    const auto& entries = model_->entries();
    // Hidden, nothing is drawn; shown again, what is in view is.
    if (!isVisible()) return;
    std::vector<int> wanted = FiguresInView();
    // Then a screen below and one above, in the order scrolling reaches them.
    const auto row = [&](int figNo) { return rowOf_.at(figNo); };
    // With rows 20 to 31 of 100 in view, shown is 12: rows 32 to 43 follow, then 19 down to 8.
    // With nothing in view, last is -1 and max(shown, 1) still asks for row 0.
    const int shown = static_cast<int>(wanted.size());
    const int first = wanted.empty() ? 0 : row(wanted.front());
    const int last = wanted.empty() ? -1 : row(wanted.back());
    const int count = static_cast<int>(entries.size());
    for (int r = last + 1; r < std::min(count, last + 1 + std::max(shown, 1)); ++r)
        wanted.push_back(entries[static_cast<std::size_t>(r)].figNo);
    for (int r = first - 1; r >= std::max(0, first - shown); --r)
        wanted.push_back(entries[static_cast<std::size_t>(r)].figNo);
    // The order matters: the cache starts its drawings in the order of this list and, when it
    // holds too many, drops first what is not in it.
    cache_.Want(wanted);
}

} // namespace curvista
