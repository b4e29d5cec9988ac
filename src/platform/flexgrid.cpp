/*
 * A spreadsheet-like grid. FlexGridModel keeps every cell's text row by row in one flat vector,
 * beside optional per-cell colour layers and per-row and per-column sizes in twips, alignment and
 * merge flags. FlexGrid is a QTableView over that model, with overlay views for the fixed top
 * rows, the fixed left columns and their corner, laid over the body so that they stay put while it
 * scrolls. While redraw is off, setters only mark the model dirty and it reports no rows.
 * Otherwise layoutSettingsChanged makes applylayout copy sizes, hidden sections and merged spans
 * onto every view. fitcell and fitcolumns widen columns to their measured text.
 */
#include "platform/flexgrid.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/keylocks.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"

namespace tw {

// ---- FlexGridModel --------------------------------------------------------------------------

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Negative counts become zero, and an unchanged shape does nothing. With redraw on, the change is
// bracketed by a model reset. With redraw off, the reset setRedraw opened is still pending.
void FlexGridModel::resize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == rows_ && cols == cols_) {
        return;
    }
    if (redraw_) {
        beginResetModel();
    }
    // With the same column count the row-major layout keeps every index, so the vector only grows
    // or shrinks at its end. Otherwise the overlapping top-left block is copied with the new
    // stride: going from 3x4 to 3x2 moves cell (1,1) from index 5 to index 3.
    if (cols == cols_) {
        cells_.resize(static_cast<std::size_t>(rows) * cols);
    } else {
        std::vector<QString> cells(static_cast<std::size_t>(rows) * cols);
        int keeprows = std::min(rows, rows_), keepcols = std::min(cols, cols_);
        for (int r = 0; r < keeprows; ++r) {
            for (int c = 0; c < keepcols; ++c) {
                cells[static_cast<std::size_t>(r) * cols + c] =
                    std::move(cells_[static_cast<std::size_t>(r) * cols_ + c]);
            }
        }
        cells_ = std::move(cells);
    }
    // A colour layer stays empty until a colour is first set. An empty layer is left empty here. A
    // filled one is re-laid out like the text, and its new cells get 0, which means no colour.
    for (std::vector<QRgb>* layer : {&forecolors_, &backcolors_}) {
        if (layer->empty()) {
            continue;
        }
        std::vector<QRgb> colors(static_cast<std::size_t>(rows) * cols, 0);
        int keeprows = std::min(rows, rows_), keepcols = std::min(cols, cols_);
        for (int r = 0; r < keeprows; ++r) {
            for (int c = 0; c < keepcols; ++c) {
                colors[static_cast<std::size_t>(r) * cols + c] =
                    (*layer)[static_cast<std::size_t>(r) * cols_ + c];
            }
        }
        *layer = std::move(colors);
    }
    rows_ = rows;
    cols_ = cols;
    // New rows and columns get -1 (the default size), no merge and left, vertically centred
    // alignment. The fixed counts are cut down to the new shape.
    rowheights_.resize(rows, -1);
    mergerows_.resize(rows, 0);
    colwidths_.resize(cols, -1);
    colalign_.resize(cols, Qt::AlignLeft | Qt::AlignVCenter);
    fixedrows_ = std::min(fixedrows_, rows_);
    fixedcols_ = std::min(fixedcols_, cols_);
    if (redraw_) {
        endResetModel();
        emit layoutSettingsChanged();
    } else {
        dirty_ = true;
    }
}

void FlexGridModel::setRows(int n) { resize(n, cols_); }
void FlexGridModel::setCols(int n) { resize(rows_, n); }

// Every layout setter goes through here: with redraw on the views relayout now, otherwise the
// change waits for setRedraw(true).
void FlexGridModel::settingschanged()
{
    if (redraw_) {
        emit layoutSettingsChanged();
    } else {
        dirty_ = true;
    }
}

// Clamped to 0..Rows(). data() colours fixed cells with the palette's button colour, so changing
// the count can change the background of any cell, and the whole grid is reported.
void FlexGridModel::setFixedRows(int n)
{
    n = std::clamp(n, 0, rows_);
    if (n != fixedrows_) {
        fixedrows_ = n;
        if (redraw_ && rows_ > 0 && cols_ > 0) {
            emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::BackgroundRole});
        }
        settingschanged();
    }
}

void FlexGridModel::setFixedCols(int n)
{
    n = std::clamp(n, 0, cols_);
    if (n != fixedcols_) {
        fixedcols_ = n;
        if (redraw_ && rows_ > 0 && cols_ > 0) {
            emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::BackgroundRole});
        }
        settingschanged();
    }
}

// Out-of-range cells read as an empty string rather than failing.
QString FlexGridModel::TextMatrix(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) {
        return QString();
    }
    return cells_[static_cast<std::size_t>(row) * cols_ + col];
}

// Out-of-range writes are ignored.
void FlexGridModel::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) {
        return;
    }
    cells_[static_cast<std::size_t>(row) * cols_ + col] = text;
    if (!redraw_) {
        dirty_ = true;
        return;
    }
    QModelIndex i = index(row, col);
    emit dataChanged(i, i, {Qt::DisplayRole});
    // A merged row's spans come from equal neighbouring texts, so a text change there can change
    // its spans and needs a relayout.
    if (mergerows_[row]) {
        emit layoutSettingsChanged();
    }
}

// 0 means no colour, both for a cell never given one and for a layer not yet allocated.
QRgb FlexGridModel::cellcolor(const std::vector<QRgb>& layer, int row, int col) const
{
    if (layer.empty() || row < 0 || col < 0 || row >= rows_ || col >= cols_) {
        return 0;
    }
    return layer[static_cast<std::size_t>(row) * cols_ + col];
}

// The layer is allocated, sized like the cells, only for the first non-zero colour. Clearing a
// colour in an empty layer allocates nothing.
void FlexGridModel::setcellcolor(std::vector<QRgb>& layer, int role, int row, int col, QRgb color)
{
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) {
        return;
    }
    if (layer.empty()) {
        if (color == 0) {
            return;
        }
        layer.assign(cells_.size(), 0);
    }
    layer[static_cast<std::size_t>(row) * cols_ + col] = color;
    if (!redraw_) {
        dirty_ = true;
        return;
    }
    QModelIndex i = index(row, col);
    emit dataChanged(i, i, {role});
}

namespace {

// 0 becomes an invalid QColor, which the getters return for no colour.
QColor tocolor(QRgb v)
{
    return v ? QColor::fromRgba(v) : QColor();
}

// An invalid colour becomes 0. Forcing the alpha keeps every valid colour non-zero: transparent
// black 0x00000000 becomes 0xff000000, so it is not read back as no colour.
QRgb fromcolor(const QColor& c)
{
    // Fully transparent stands for "none"; a colour asked for is always drawn opaque.
    return c.isValid() ? (c.rgba() | 0xff000000u) : 0;
}

}  // namespace

QColor FlexGridModel::CellForeColor(int row, int col) const
{
    return tocolor(cellcolor(forecolors_, row, col));
}

void FlexGridModel::setCellForeColor(int row, int col, const QColor& color)
{
    setcellcolor(forecolors_, Qt::ForegroundRole, row, col, fromcolor(color));
}

QColor FlexGridModel::CellBackColor(int row, int col) const
{
    return tocolor(cellcolor(backcolors_, row, col));
}

void FlexGridModel::setCellBackColor(int row, int col, const QColor& color)
{
    setcellcolor(backcolors_, Qt::BackgroundRole, row, col, fromcolor(color));
}

// Texts are emptied but the shape, sizes, alignment and merge flags stay. Both colour layers are
// dropped and are allocated again only when a colour is next set.
void FlexGridModel::Clear()
{
    for (QString& s : cells_) {
        s.clear();
    }
    forecolors_.clear();
    backcolors_.clear();
    if (redraw_) {
        if (rows_ > 0 && cols_ > 0) {
            emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole});
        }
        emit layoutSettingsChanged();
    } else {
        dirty_ = true;
    }
}

int FlexGridModel::ColWidth(int col) const
{
    return col >= 0 && col < cols_ ? colwidths_[col] : -1;
}

// -1 means the default width and 0 hides the column in applylayout. Anything below -1 is stored as
// -1.
void FlexGridModel::setColWidth(int col, int twips)
{
    if (col >= 0 && col < cols_ && colwidths_[col] != twips) {
        colwidths_[col] = std::max(twips, -1);
        settingschanged();
    }
}

int FlexGridModel::RowHeight(int row) const
{
    return row >= 0 && row < rows_ ? rowheights_[row] : -1;
}

void FlexGridModel::setRowHeight(int row, int twips)
{
    if (row >= 0 && row < rows_ && rowheights_[row] != twips) {
        rowheights_[row] = std::max(twips, -1);
        settingschanged();
    }
}

// Zero and negative heights are ignored, so the default stays positive.
void FlexGridModel::setDefaultRowHeight(int twips)
{
    if (twips > 0 && twips != defrowheight_) {
        defrowheight_ = twips;
        settingschanged();
    }
}

Qt::Alignment FlexGridModel::ColAlignment(int col) const
{
    return col >= 0 && col < cols_ ? colalign_[col] : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Alignment is only a data role, so a dataChanged for the column is enough and no relayout is
// needed. Fixed cells ignore it (see data()).
void FlexGridModel::setColAlignment(int col, Qt::Alignment a)
{
    if (col < 0 || col >= cols_ || colalign_[col] == a) {
        return;
    }
    colalign_[col] = a;
    if (!redraw_) {
        dirty_ = true;
    } else if (rows_ > 0) {
        emit dataChanged(index(0, col), index(rows_ - 1, col), {Qt::TextAlignmentRole});
    }
}

bool FlexGridModel::MergeRow(int row) const
{
    return row >= 0 && row < rows_ && mergerows_[row];
}

void FlexGridModel::setMergeRow(int row, bool on)
{
    if (row >= 0 && row < rows_ && bool(mergerows_[row]) != on) {
        mergerows_[row] = on;
        settingschanged();
    }
}

// In each merged row, every run of two or more adjacent equal non-empty texts becomes one span.
// For "A","A","","","B" the result is one span at column 0 of count 2; the empty cells and the
// lone "B" stay single.
std::vector<FlexGridModel::Span> FlexGridModel::spans() const
{
    std::vector<Span> out;
    for (int r = 0; r < rows_; ++r) {
        if (!mergerows_[r]) {
            continue;
        }
        const QString* row = &cells_[static_cast<std::size_t>(r) * cols_];
        int c = 0;
        while (c < cols_) {
            int e = c + 1;
            if (!row[c].isEmpty()) {
                while (e < cols_ && row[e] == row[c]) {
                    ++e;
                }
            }
            if (e - c >= 2) {
                out.push_back({r, c, e - c});
            }
            c = e;
        }
    }
    return out;
}

// Turning redraw off opens a model reset that stays open until redraw is turned on again.
// Meanwhile rowCount and columnCount report 0, so the views hold no stale indices. Calls must
// therefore alternate, and repeating the current state does nothing.
void FlexGridModel::setRedraw(bool on)
{
    if (on == redraw_) {
        return;
    }
    if (!on) {
        // Views keep the shape they have until the grid is drawn again.
        beginResetModel();
        redraw_ = false;
        dirty_ = true;
        return;
    }
    redraw_ = true;
    endResetModel();
    dirty_ = false;
    emit layoutSettingsChanged();
}

// Zero while redraw is off, to match the reset still open.
int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !redraw_ ? 0 : rows_;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !redraw_ ? 0 : cols_;
}

// Fixed cells always align left and vertically centred, and they take the palette's button colours
// unless the cell has a colour of its own. A cell's own colour overrides both.
QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    int r = index.row(), c = index.column();
    if (!index.isValid() || r >= rows_ || c >= cols_) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return cells_[static_cast<std::size_t>(r) * cols_ + c];
    case Qt::TextAlignmentRole:
        return (r < fixedrows_ || c < fixedcols_) ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                                                  : QVariant(int(colalign_[c]));
    case Qt::BackgroundRole:
        if (!backcolors_.empty()) {
            if (QRgb color = backcolors_[static_cast<std::size_t>(r) * cols_ + c]) {
                return QColor::fromRgba(color);
            }
        }
        if (r < fixedrows_ || c < fixedcols_) {
            return QGuiApplication::palette().button();
        }
        return {};
    case Qt::ForegroundRole:
        if (!forecolors_.empty()) {
            if (QRgb color = forecolors_[static_cast<std::size_t>(r) * cols_ + c]) {
                return QColor::fromRgba(color);
            }
        }
        if (r < fixedrows_ || c < fixedcols_) {
            return QGuiApplication::palette().buttonText();
        }
        return {};
    default:
        return {};
    }
}

// ---- FlexGrid -------------------------------------------------------------------------------

namespace {

// Shared by the body and the overlays. Without headers, with sections that may shrink to 0 and
// with per-pixel scrolling, the overlays can follow the body's scroll value exactly. Text is never
// edited through an editor; typing is handled in keyPressEvent.
void plainview(QTableView* v)
{
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
    v->setTabKeyNavigation(false);
}

}  // namespace

// The overlays share the model but never select or take focus. Their viewport mouse, wheel and
// tooltip events come to eventFilter, which handles them as the grid's own.
FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this))
{
    plainview(this);
    setModel(model_);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setMouseTracking(true);
    for (QTableView*& v : overlays_) {
        v = new QTableView(this);
        plainview(v);
        v->setModel(model_);
        v->setSelectionMode(QAbstractItemView::NoSelection);
        v->setFocusPolicy(Qt::NoFocus);
        v->setFrameShape(QFrame::NoFrame);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setMouseTracking(true);
        v->viewport()->setMouseTracking(true);
        v->viewport()->installEventFilter(this);
        v->hide();
    }
    // The top overlay follows horizontal scrolling and the left overlay follows vertical
    // scrolling. The corner never scrolls.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { overlays_[0]->horizontalScrollBar()->setValue(v); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { overlays_[1]->verticalScrollBar()->setValue(v); });
    connect(model_, &FlexGridModel::layoutSettingsChanged, this, &FlexGrid::applylayout);
    applylayout();
}

FlexGrid::~FlexGrid() = default;

// 1440 twips make an inch, and the +720 rounds to the nearest pixel: 1000 twips at 96 dpi gives
// (96000+720)/1440 = 67. A DPI of 0 or less falls back to 96.
int FlexGrid::pixels(int twips) const
{
    int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return (twips * dpi + 720) / 1440;
}

// The same sizes, hidden sections and spans go onto the body and each overlay, so their rows and
// columns line up. The loops stop at the header's count, which can be smaller than the model's
// shape, for example while redraw is off.
void FlexGrid::applylayout()
{
    const FlexGridModel& g = *model_;
    const auto spans = g.spans();
    QTableView* views[] = {this, overlays_[0], overlays_[1], overlays_[2]};
    for (QTableView* v : views) {
        QHeaderView* hh = v->horizontalHeader();
        QHeaderView* vh = v->verticalHeader();
        hh->setDefaultSectionSize(pixels(g.DefaultColWidth()));
        vh->setDefaultSectionSize(pixels(g.DefaultRowHeight()));
        for (int c = 0; c < g.Cols() && c < hh->count(); ++c) {
            int w = g.ColWidth(c);
            // Width 0 hides the column, a positive width is converted to pixels, and -1 puts the
            // section back to the default size.
            if (w == 0) {
                v->setColumnHidden(c, true);
            } else {
                if (hh->isSectionHidden(c)) {
                    v->setColumnHidden(c, false);
                }
                if (w > 0) {
                    v->setColumnWidth(c, pixels(w));
                } else if (hh->sectionSize(c) != hh->defaultSectionSize()) {
                    hh->resizeSection(c, hh->defaultSectionSize());
                }
            }
        }
        for (int r = 0; r < g.Rows() && r < vh->count(); ++r) {
            int h = g.RowHeight(r);
            // A row of no height is hidden, as a column of no width is: the keys pass it by.
            if (h == 0) {
                if (!vh->isSectionHidden(r)) {
                    v->setRowHidden(r, true);
                }
                continue;
            }
            if (vh->isSectionHidden(r)) {
                v->setRowHidden(r, false);
            }
            // -1 stands for the default row height.
            int px = h > 0 ? pixels(h) : vh->defaultSectionSize();
            if (vh->sectionSize(r) != px) {
                v->setRowHeight(r, px);
            }
        }
        v->clearSpans();
        for (const FlexGridModel::Span& s : spans) {
            v->setSpan(s.row, s.col, 1, s.count);
        }
    }
    // A grid with no current cell, unless clearcurrent made it so on purpose, or one whose current
    // cell lies in a fixed row or column, gets the first non-fixed cell. The selection is left
    // unchanged.
    QModelIndex cur = currentIndex();
    const bool fixedcell = cur.isValid() && (cur.row() < g.FixedRows() || cur.column() < g.FixedCols());
    if (((!cur.isValid() && !nocurrent_) || fixedcell) && g.Rows() > g.FixedRows() && g.Cols() > g.FixedCols()) {
        selectionModel()->setCurrentIndex(model_->index(g.FixedRows(), g.FixedCols()),
                                          QItemSelectionModel::NoUpdate);
    }
    // The overlays' sizes depend on the fixed sizes just set.
    placeoverlays();
}

// Measured on the body view in pixels; hidden fixed columns add nothing.
int FlexGrid::fixedwidth() const
{
    int w = 0;
    for (int c = 0; c < model_->FixedCols(); ++c) {
        if (!isColumnHidden(c)) {
            w += columnWidth(c);
        }
    }
    return w;
}

int FlexGrid::fixedheight() const
{
    int h = 0;
    for (int r = 0; r < model_->FixedRows(); ++r) {
        if (!isRowHidden(r)) {
            h += rowHeight(r);
        }
    }
    return h;
}

// The overlays sit over the body viewport's top-left: a strip as wide as the viewport for the
// fixed rows, a strip as tall as it for the fixed columns, and the corner where they meet, each
// cut to the viewport.
void FlexGrid::placeoverlays()
{
    // resizeEvent and updateGeometries run while the constructor is still creating the overlays.
    if (!overlays_[2]) {
        return;  // still being built
    }
    QRect vp = viewport()->geometry();
    int fw = std::min(fixedwidth(), vp.width());
    int fh = std::min(fixedheight(), vp.height());
    QTableView* top = overlays_[0];
    QTableView* left = overlays_[1];
    QTableView* corner = overlays_[2];
    top->setGeometry(vp.x(), vp.y(), vp.width(), fh);
    left->setGeometry(vp.x(), vp.y(), fw, vp.height());
    corner->setGeometry(vp.x(), vp.y(), fw, fh);
    top->setVisible(fh > 0);
    left->setVisible(fw > 0);
    corner->setVisible(fw > 0 && fh > 0);
    // The range is copied before the value so that setValue is not clamped by a stale range. The
    // strips' other scroll bars are pinned at 0, so they always show the fixed rows and columns.
    top->horizontalScrollBar()->setRange(horizontalScrollBar()->minimum(),
                                         horizontalScrollBar()->maximum());
    top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    top->verticalScrollBar()->setValue(0);
    left->verticalScrollBar()->setRange(verticalScrollBar()->minimum(),
                                        verticalScrollBar()->maximum());
    left->verticalScrollBar()->setValue(verticalScrollBar()->value());
    left->horizontalScrollBar()->setValue(0);
    // The corner is raised last, so it covers both strips.
    top->raise();
    left->raise();
    corner->raise();
}

// The base class recomputes the viewport, so the overlays are placed again.
void FlexGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    placeoverlays();
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeoverlays();
}

// With no current cell this reports the first non-fixed row, not -1.
int FlexGrid::Row() const
{
    QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : model_->FixedRows();
}

int FlexGrid::Col() const
{
    QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : model_->FixedCols();
}

// nocurrent_ stops applylayout and focusInEvent from making a cell current again.
void FlexGrid::clearcurrent()
{
    nocurrent_ = true;
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    rowsel_ = colsel_ = -1;
}

void FlexGrid::setRow(int row)
{
    setSelection(row, Col(), row, Col());
}

void FlexGrid::setCol(int col)
{
    setSelection(Row(), col, Row(), col);
}

// The call is refused when the current cell would be fixed or out of range, or while redraw is
// off. The far corner is clamped to the non-fixed area: with 10 rows, one fixed row and one fixed
// column, setSelection(3,2,20,0) selects rows 3..9 and columns 1..2.
void FlexGrid::setSelection(int row, int col, int rowsel, int colsel)
{
    const FlexGridModel& g = *model_;
    if (row < g.FixedRows() || col < g.FixedCols() || row >= g.Rows() || col >= g.Cols() ||
        !g.Redraw()) {
        return;
    }
    rowsel = std::clamp(rowsel, g.FixedRows(), g.Rows() - 1);
    colsel = std::clamp(colsel, g.FixedCols(), g.Cols() - 1);
    QModelIndex cur = model_->index(row, col);
    // Setting the current cell runs currentChanged, which resets rowsel_ and colsel_ to that cell,
    // so the extent is stored after it.
    selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
    QItemSelection sel(model_->index(std::min(row, rowsel), std::min(col, colsel)),
                       model_->index(std::max(row, rowsel), std::max(col, colsel)));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    rowsel_ = rowsel;
    colsel_ = colsel;
}

// Keyboard moves are pushed out of the fixed rows and columns. A move that would then leave the
// grid keeps the current cell.
QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers mods)
{
    QModelIndex i = QTableView::moveCursor(action, mods);
    if (!i.isValid()) {
        return i;
    }
    int r = std::max(i.row(), model_->FixedRows());
    int c = std::max(i.column(), model_->FixedCols());
    if (r >= model_->Rows() || c >= model_->Cols()) {
        return currentIndex();
    }
    return model_->index(r, c);
}

// The base class scrolls the cell into the whole viewport, but the overlays cover its top and
// left. A cell left underneath is scrolled back by the overlap: with fixed height 20 and the
// cell's top at 5, the view scrolls up by 15.
void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid()) {
        return;
    }
    QRect r = visualRect(index);
    int fh = fixedheight(), fw = fixedwidth();
    if (index.row() >= model_->FixedRows() && r.top() < fh) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (fh - r.top()));
    }
    if (index.column() >= model_->FixedCols() && r.left() < fw) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fw - r.left()));
    }
}

// The viewport positions are relative to what is shown now, so adding them to the scroll values
// puts toprow and leftcol just after the fixed rows and columns.
void FlexGrid::showfrom(int toprow, int leftcol)
{
    doItemsLayout();  // the scroll range takes in the rows and columns just shown
    QScrollBar* across = horizontalScrollBar();
    across->setValue(across->value() + columnViewportPosition(leftcol) - fixedwidth());
    QScrollBar* down = verticalScrollBar();
    down->setValue(down->value() + rowViewportPosition(toprow) - fixedheight());
}

// Every change of cell makes the next typed key replace the text. EnterCell fires only for a real
// cell.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    newcell_ = true;
    if (current.isValid()) {
        nocurrent_ = false;
        rowsel_ = current.row();
        colsel_ = current.column();
        emit EnterCell();
    }
}

// keyhook sees each key first and may consume it. In an editable grid the first key typed in a
// newly entered cell replaces its text, and later keys append. Backspace drops the last character;
// in a newly entered cell it starts from empty, so it clears the cell.
void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    if (keyhook && keyhook(e)) {
        return;
    }
    if (editable_ && currentIndex().isValid()) {
        int r = currentIndex().row(), c = currentIndex().column();
        const QString was = model_->TextMatrix(r, c);
        QString t = newcell_ ? QString() : was;
        if (e->key() == Qt::Key_Backspace) {
            t.chop(1);
        } else if (typedkey(*e)) {
            // An empty result from admittyped means the key is refused.
            const QString s = admittyped(uppercase_ ? classupper(e->text()) : e->text(), t.size(), ColMaxLength(c), this);
            if (s.isEmpty()) {
                return;  // refused: the cell keeps its text
            }
            t += s;
        } else {
            // Up and Down mark the cell as new even when the current cell does not change.
            if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
                newcell_ = true;
            }
            QTableView::keyPressEvent(e);
            return;
        }
        newcell_ = false;
        if (t != was) {  // Backspace in an empty cell, or the same text typed again, is no edit
            model_->setTextMatrix(r, c, t);
            emit CellEdited(r, c);
        }
        return;
    }
    QTableView::keyPressEvent(e);
}

// Unless awayandback accepts the focus reason, the next typed key replaces the cell's text.
void FlexGrid::focusInEvent(QFocusEvent* e)
{
    if (!awayandback(e->reason())) {
        newcell_ = true;
    }
    if (!nocurrent_) {
        QTableView::focusInEvent(e);
        return;
    }
    // The view would make its first cell current on the way in; quietly, none stays current.
    {
        // With the selection model's signals blocked, the view's currentChanged does not run, so
        // EnterCell is not emitted and nocurrent_ stays set.
        const QSignalBlocker quiet(selectionModel());
        QTableView::focusInEvent(e);
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
}

// A column with no limit, or a limit of 0 or less, falls back to storedmax.
int FlexGrid::ColMaxLength(int col) const
{
    const int n = col >= 0 && col < static_cast<int>(colmaxlength_.size()) ? colmaxlength_[static_cast<std::size_t>(col)] : 0;
    return n > 0 ? n : static_cast<int>(storedmax);
}

// The list grows as needed, padding with 0 (no limit of its own), independently of Cols().
void FlexGrid::setColMaxLength(int col, int chars)
{
    if (col < 0) {
        return;
    }
    if (col >= static_cast<int>(colmaxlength_.size())) {
        colmaxlength_.resize(static_cast<std::size_t>(col) + 1, 0);
    }
    colmaxlength_[static_cast<std::size_t>(col)] = chars;
}

// Records the cell under the mouse in the given view, or -1 and -1 outside any cell, for Click,
// DblClick and MouseMove listeners.
void FlexGrid::trackmouse(QAbstractItemView* view, const QPoint& pos)
{
    QModelIndex i = view->indexAt(pos);
    mouserow_ = i.isValid() ? i.row() : -1;
    mousecol_ = i.isValid() ? i.column() : -1;
}

// A press in an overlay. A fixed row or column moves only the other coordinate: with one fixed row
// and column, pressing (0,3) keeps the current row and moves to column 3.
void FlexGrid::pressat(int row, int col)
{
    newcell_ = true;
    // A heading or a fixed column names no cell of its own while none is current.
    if (row < 0 || col < 0 || (nocurrent_ && (row < model_->FixedRows() || col < model_->FixedCols()))) {
        return;
    }
    int r = row >= model_->FixedRows() ? row : Row();
    int c = col >= model_->FixedCols() ? col : Col();
    if (r != Row() || c != Col()) {
        setSelection(r, c, r, c);
    }
}

// Presses on fixed cells the body shows are swallowed, so they never select. The position is still
// recorded.
void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    trackmouse(this, e->position().toPoint());
    newcell_ = true;
    if (mouserow_ >= model_->FixedRows() && mousecol_ >= model_->FixedCols()) {
        QTableView::mousePressEvent(e);
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    trackmouse(this, e->position().toPoint());
    emit DblClick();
}

// The view sees moves only while a button is held, to extend a drag selection.
void FlexGrid::mouseMoveEvent(QMouseEvent* e)
{
    trackmouse(this, e->position().toPoint());
    emit MouseMove();
    if (e->buttons() != Qt::NoButton) {
        QTableView::mouseMoveEvent(e);
    }
}

// The grid has one tooltip for all its cells. Returning true keeps any per-item tooltip from
// showing.
bool FlexGrid::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        if (tooltip_.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(he->globalPos(), tooltip_, viewport());
        }
        return true;
    }
    return QTableView::viewportEvent(e);
}

// Mouse events on an overlay never reach that overlay's own handling. A press gives the grid focus
// and moves through pressat, and a wheel is passed on to the grid so scrolling over the fixed area
// scrolls the body. Other events go on as usual.
bool FlexGrid::eventFilter(QObject* watched, QEvent* e)
{
    QTableView* view = nullptr;
    for (QTableView* v : overlays_) {
        if (v && watched == v->viewport()) {
            view = v;
        }
    }
    if (!view) {
        return QTableView::eventFilter(watched, e);
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        trackmouse(view, me->position().toPoint());
        setFocus(Qt::MouseFocusReason);
        pressat(mouserow_, mousecol_);
        return true;
    }
    case QEvent::MouseButtonRelease:
        emit Click();
        return true;
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        trackmouse(view, me->position().toPoint());
        emit DblClick();
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        trackmouse(view, me->position().toPoint());
        emit MouseMove();
        return true;
    }
    case QEvent::ToolTip: {
        auto* he = static_cast<QHelpEvent*>(e);
        if (!tooltip_.isEmpty()) {
            QToolTip::showText(he->globalPos(), tooltip_, view->viewport());
        }
        return true;
    }
    case QEvent::Wheel:
        wheelEvent(static_cast<QWheelEvent*>(e));
        return true;
    default:
        return false;
    }
}

// Picks the view that draws the cell (the corner, top strip, left strip or body) and returns its
// viewport with the cell's centre in that viewport's coordinates.
std::pair<QWidget*, QPoint> FlexGrid::cellpoint(int row, int col) const
{
    const FlexGridModel& g = *model_;
    const QTableView* v = this;
    if (row < g.FixedRows() && col < g.FixedCols()) {
        v = overlays_[2];
    } else if (row < g.FixedRows()) {
        v = overlays_[0];
    } else if (col < g.FixedCols()) {
        v = overlays_[1];
    }
    QRect r = v->visualRect(model_->index(row, col));
    return {v->viewport(), r.center()};
}

namespace {

constexpr int fitmargin = 12;  // the cell's margins and grid line, in pixels

// A column's width now, in pixels; 0 for a hidden column, which stays hidden.
int shownwidth(const FlexGrid& grid, int col)
{
    const FlexGridModel& g = grid.grid();
    // -1 stands for the default width. A width that rounds to 0 pixels counts as hidden, so
    // fitting never widens it.
    const int given = g.ColWidth(col) < 0 ? g.DefaultColWidth() : g.ColWidth(col);
    const int px = grid.pixels(given);
    return given > 0 && px > 0 ? px : 0;
}

// Gives a column `px` pixels, in whole twips that are never fewer; the pixels it now takes.
int setshownwidth(FlexGrid& grid, int col, int px)
{
    // Twips are rounded up so the pixels are never fewer: 67 px at 96 dpi gives 1005 twips, which
    // pixels() turns back into 67.
    const int dpi = std::max(1, grid.logicalDpiX());
    grid.grid().setColWidth(col, (px * 1440 + dpi - 1) / dpi);
    return grid.pixels(grid.grid().ColWidth(col));
}

}  // namespace

// Widens a column to one cell's text and never narrows it. Hidden rows, merged rows, hidden
// columns and empty cells are skipped.
void fitcell(FlexGrid& grid, int row, int col)
{
    const FlexGridModel& g = grid.grid();
    if (row < 0 || row >= g.Rows() || col < 0 || col >= g.Cols() || g.RowHeight(row) == 0 || g.MergeRow(row)) {
        return;
    }
    const int px = shownwidth(grid, col);
    const QString text = g.TextMatrix(row, col);
    if (px == 0 || text.isEmpty()) {
        return;
    }
    const int want = grid.fontMetrics().horizontalAdvance(text) + fitmargin;
    if (want > px) {
        setshownwidth(grid, col, want);
    }
}

// Widens every shown column to its widest text in one pass over the cells and never narrows a
// column. With capped, a column already at least 100 px grows to at most half again: 120 px
// wanting 300 gets 180.
void fitcolumns(FlexGrid& grid, bool capped)
{
    FlexGridModel& g = grid.grid();
    const QFontMetrics fm = grid.fontMetrics();
    const int cols = g.Cols();
    std::vector<int> shown(static_cast<std::size_t>(cols), 0);
    for (int c = 0; c < cols; ++c) {
        shown[static_cast<std::size_t>(c)] = shownwidth(grid, c);
    }
    // A large grid repeats a few texts (marks, codes) thousands of times: each distinct text is
    // measured once, and the cells are read in place, in the order they are stored. (The standard
    // hash: Qt's string hash is many times slower on short texts here.)
    std::vector<int> need(static_cast<std::size_t>(cols), 0);
    // Keys view the cells' own text in place, and the map is used only in this loop, before any
    // width is set.
    std::unordered_map<std::u16string_view, int> widths;
    for (int r = 0; r < g.Rows(); ++r) {
        if (g.RowHeight(r) == 0 || g.MergeRow(r)) {
            continue;
        }
        const QString* row = g.cells_.data() + static_cast<std::size_t>(r) * cols;
        for (int c = 0; c < cols; ++c) {
            if (shown[static_cast<std::size_t>(c)] == 0) {
                continue;
            }
            if (c + 8 < cols) {
                __builtin_prefetch(row[c + 8].constData());  // each text lies apart on the heap
            }
            const QString& t = row[c];
            if (t.isEmpty()) {
                continue;
            }
            const std::u16string_view key(reinterpret_cast<const char16_t*>(t.constData()),
                                          static_cast<std::size_t>(t.size()));
            auto it = widths.find(key);
            if (it == widths.end()) {
                it = widths.emplace(key, fm.horizontalAdvance(t)).first;
            }
            int& n = need[static_cast<std::size_t>(c)];
            n = std::max(n, it->second + fitmargin);
        }
    }
    int total = 0;
    for (int c = 0; c < cols; ++c) {
        int px = shown[static_cast<std::size_t>(c)];
        if (px == 0) {
            continue;
        }
        const int want = need[static_cast<std::size_t>(c)];
        // Only too-narrow columns are changed; the pixels the column really takes go into the
        // total.
        if (want > px) {
            px = setshownwidth(grid, c, capped && px >= 100 ? std::min(want, px * 3 / 2) : want);
        }
        total += px;
    }
    // Room for the fitted columns plus the vertical scroll bar, both frame edges and two more
    // pixels.
    if (capped) {
        grid.setMinimumWidth(total + grid.verticalScrollBar()->sizeHint().width() +
                             2 * grid.frameWidth() + 2);
    }
}

}  // namespace tw
