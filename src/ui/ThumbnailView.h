#pragma once

#include "plot/Program.h"
#include "render/Paper.h"
#include "ui/ThumbnailCache.h"

#include <QListView>

#include <map>

namespace curvista {

class FigureListModel;

// The main window's figures as a scrolling grid of small pictures, each with its number and
// caption ("1: Caption"), in the order and numbering of the figure buttons. The pictures are
// drawn in the background (ui/ThumbnailCache.h), those in view first, then a screen below and
// one above; one not yet drawn shows an empty page, one that could not be read a crossed-out
// page. Arrows move among them, Enter or a click asks for the figure's page window, Tab passes
// on.
class ThumbnailView : public QListView {
    Q_OBJECT

public:
    explicit ThumbnailView(QWidget* parent);
    ~ThumbnailView() override;

    // Shows the non-dummy figures of program, drawn from a copy of it as it is now (a reading
    // of the files sets them again) on paper.
    void SetFigures(const Program& program, Paper paper);
    // The text under the k-th picture (k from 0).
    QString Caption(int k) const;
    const ThumbnailCache& cache() const { return cache_; }
    // The figures in view, top to bottom.
    std::vector<int> FiguresInView() const;

signals:
    // The k-th figure (from 0, as the buttons count) was asked for.
    void Open(int k);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void WantSoon();
    void WantVisible();

    ThumbnailCache cache_;
    FigureListModel* model_;
    std::map<int, int> rowOf_; // figure number to row
    QSize picture_;            // a picture's size in pixels
    bool wantPending_ = false;
};

} // namespace curvista
