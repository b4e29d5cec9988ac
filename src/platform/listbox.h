// A list box in the familiar sense: entries of text with a number each, tab characters drawn
// at tab stops given in dialog units, an optional sorted order, and the selected entry as an
// index (-1 none).
#pragma once

#include <QListWidget>
#include <vector>

namespace tw {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Tab stops in dialog units (a quarter of the font's average character width); with none
    // set, a tab moves to the next multiple of 32 units.
    void setTabStops(std::vector<int> units);
    const std::vector<int>& TabStops() const { return stops_; }
    int unitpixels(int units) const;

    // A sorted list keeps its entries in text order (upper and lower case alike); AddItem then
    // inserts at the entry's place.
    void setSorted(bool on) { sorted_ = on; }
    bool Sorted() const { return sorted_; }

    // Adds an entry (at the end, or at its place in a sorted list) and returns its position.
    int AddItem(const QString& text, int data = 0);
    void RemoveItem(int index);
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ItemData(int index) const;
    void setItemData(int index, int data);
    bool Selected(int index) const;

    // The selected entry (-1 none); setting it selects that entry as a click would.
    int ListIndex() const;
    void setListIndex(int index);

    // The pixel position of the tab stop after x (measured from the text's left edge).
    int nexttab(int x) const;

    // The width at which every entry shows whole: the widest entry at its tab stops, the frame
    // and room for a vertical scroll bar.
    int wholewidth() const;
    // Makes the list at least that wide; it never narrows, so a list refilled while its window
    // is open does not make the window jump.
    void widentoentries();

    void keyboardSearch(const QString& search) override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

signals:
    // The selection changed (a click, a key, or the program). Moving the focus into the list
    // does not choose an entry by itself (in a list of check boxes, or one in which several
    // entries can be chosen, it makes the first entry the one Space ticks or chooses, without
    // choosing it).
    void Click();

private:
    // Space ticks or chooses the current entry here, rather than the arrows choosing.
    bool spacechooses() const;

    std::vector<int> stops_;
    bool sorted_ = false;
};

}  // namespace tw
