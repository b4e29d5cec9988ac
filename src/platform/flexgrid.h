// The grid control: rows and columns of texts with fixed (header-like, non-scrolling) rows and
// columns, sizes in twips, column alignment, merged equal cells in chosen rows, a current cell
// and a selection, and the grid's own cell editing (the first key in a newly reached cell
// replaces its text).
//
// The cells live in FlexGridModel, flat arrays and no item objects, so a grid of a thousand
// rows by five hundred columns fills in milliseconds. The model alone is a complete grid for
// hidden work grids; FlexGrid is the view of one.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QKeyEvent;

namespace tw {

class FlexGrid;
void fitcolumns(FlexGrid& grid, bool capped);

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent = nullptr);

    int Rows() const { return rows_; }
    void setRows(int n);  // keeps the texts of the rows that remain
    int Cols() const { return cols_; }
    void setCols(int n);  // keeps the texts of the columns that remain
    int FixedRows() const { return fixedrows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedcols_; }
    void setFixedCols(int n);

    QString TextMatrix(int row, int col) const;  // empty outside the grid
    void setTextMatrix(int row, int col, const QString& text);
    void Clear();  // every text empty; sizes, alignment and merging stay

    // Sizes in twips; -1 = the default size.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int DefaultColWidth() const { return defcolwidth_; }
    int DefaultRowHeight() const { return defrowheight_; }
    void setDefaultRowHeight(int twips);

    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment a);

    // Neighbouring cells of equal, non-empty text in a merge row are shown as one.
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool on);
    // The merged runs: (row, first column, column count), count >= 2.
    struct Span {
        int row, col, count;
        bool operator==(const Span&) const = default;
    };
    std::vector<Span> spans() const;

    // While off, changes notify no view; turning it on again refreshes every view once.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Text and background colour of one cell; an invalid colour (the default) is the view's own.
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // Sizes, fixed counts or merging changed: views lay themselves out again.
    void layoutSettingsChanged();

private:
    // Reads the texts where they are stored: a large grid's fit touches every cell.
    friend void fitcolumns(FlexGrid& grid, bool capped);
    void resize(int rows, int cols);
    void settingschanged();
    QRgb cellcolor(const std::vector<QRgb>& layer, int row, int col) const;
    void setcellcolor(std::vector<QRgb>& layer, int role, int row, int col, QRgb color);

    int rows_ = 0, cols_ = 0;
    int fixedrows_ = 0, fixedcols_ = 0;
    std::vector<QString> cells_;             // row-major, rows_ x cols_
    // As cells_ (0 for the view's own colour), or empty while no cell has a colour.
    std::vector<QRgb> forecolors_;
    std::vector<QRgb> backcolors_;
    std::vector<int> colwidths_, rowheights_;  // twips, -1 default
    std::vector<Qt::Alignment> colalign_;
    std::vector<char> mergerows_;
    int defcolwidth_ = 960;
    int defrowheight_ = 300;
    bool redraw_ = true;
    bool dirty_ = false;
};

// The view: a table view over a FlexGridModel whose fixed rows and columns stay in place while
// the rest scrolls beneath them.
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    FlexGridModel& grid() { return *model_; }
    const FlexGridModel& grid() const { return *model_; }

    // Shorthands for the model's properties.
    int Rows() const { return model_->Rows(); }
    void setRows(int n) { model_->setRows(n); }
    int Cols() const { return model_->Cols(); }
    void setCols(int n) { model_->setCols(n); }
    QString TextMatrix(int r, int c) const { return model_->TextMatrix(r, c); }
    void setTextMatrix(int r, int c, const QString& t) { model_->setTextMatrix(r, c, t); }

    // The current cell; never a fixed cell. While no cell is current they give the first
    // cell past the fixed ones.
    int Row() const;
    int Col() const;
    void setRow(int row);
    void setCol(int col);
    // Leaves no cell current until one is picked: a click on a cell, an arrow key (the first
    // picks the first cell past the fixed ones) or setRow, setCol, setSelection. Meanwhile
    // neither the grid's layout nor the keyboard coming to it makes a cell current.
    void clearcurrent();
    bool hascurrent() const { return currentIndex().isValid(); }
    // The selection: from (Row, Col) to (RowSel, ColSel).
    int RowSel() const { return rowsel_; }
    int ColSel() const { return colsel_; }
    void setSelection(int row, int col, int rowsel, int colsel);

    // The cell under the mouse at the last mouse event (-1 when outside the cells).
    int MouseRow() const { return mouserow_; }
    int MouseCol() const { return mousecol_; }

    QString ToolTipText() const { return tooltip_; }
    void setToolTipText(const QString& t) { tooltip_ = t; }

    // Cell editing by the grid itself: printable keys replace the text of a newly reached cell
    // and are appended afterwards; Backspace removes the last character. A cell is reached anew
    // when the grid takes the keyboard back from another box of its window (not when its window
    // becomes active again). CellEdited tells of a cell whose text the key changed.
    bool Editable() const { return editable_; }
    void setEditable(bool on) { editable_ = on; }
    bool UpperCase() const { return uppercase_; }
    void setUpperCase(bool on) { uppercase_ = on; }
    // The most characters typing puts in a cell of the column: by default as much as a class
    // file keeps of a text. Typing past it, or a character windows-1252 lacks, is refused with
    // a note to the teacher.
    int ColMaxLength(int col) const;
    void setColMaxLength(int col, int chars);
    // Runs first for every key; returning true means the key was handled.
    std::function<bool(QKeyEvent*)> keyhook;

    // Twips <-> pixels on this screen.
    int pixels(int twips) const;

    // Scrolls so that `toprow` and `leftcol` are the first shown past the fixed rows and
    // columns, as far as the grid scrolls.
    void showfrom(int toprow, int leftcol);

    // Where a cell is drawn: the widget that receives its mouse events and the cell's centre in
    // that widget's coordinates (for scripted clicks).
    std::pair<QWidget*, QPoint> cellpoint(int row, int col) const;

signals:
    void Click();
    void DblClick();
    void MouseMove();
    void EnterCell();
    void CellEdited(int row, int col);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers mods) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void updateGeometries() override;

private:
    void applylayout();
    void placeoverlays();
    void trackmouse(QAbstractItemView* view, const QPoint& pos);
    void pressat(int row, int col);
    int fixedwidth() const;
    int fixedheight() const;

    FlexGridModel* model_;
    // Fixed rows (top), fixed columns (left) and their corner, drawn over the scrolling view.
    std::array<QTableView*, 3> overlays_{};
    int mouserow_ = -1, mousecol_ = -1;
    int rowsel_ = -1, colsel_ = -1;
    QString tooltip_;
    bool editable_ = false;
    bool uppercase_ = false;
    bool newcell_ = true;
    bool nocurrent_ = false;  // clearcurrent() holds until a cell is picked
    std::vector<int> colmaxlength_;  // by column; missing or 0 for the class file's own limit
};

// Widens every shown column of a view grid (width above 0) to its widest text, heading included,
// and never narrows one: the widths a window gives are the least a column gets. Hidden and
// merged rows do not count. With `capped`, a column of 100 pixels or more grows by at most half
// (a long title may still be cut) and the grid asks for the width its columns now take.
void fitcolumns(FlexGrid& grid, bool capped = false);
// Widens the cell's column, by the same rule, to the cell's text alone: what one edit needs,
// without measuring the rest of a large grid again.
void fitcell(FlexGrid& grid, int row, int col);

}  // namespace tw
