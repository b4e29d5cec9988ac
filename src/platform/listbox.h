// A list box whose entries may hold one tab: the text after it starts at the list's tab stop,
// given in dialog units (a quarter of the font's average character width), as lists of
// students show the ID in a column of its own.
#pragma once

#include <QListWidget>

namespace tw {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    int TabStop() const { return tabstop_; }
    void setTabStop(int dialogunits);
    // The tab stop in pixels for the list's current font.
    int tabpixels() const;

    // The selected entry (-1 none) and selecting one, as the list's ListIndex.
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);

private:
    int tabstop_ = 32;
};

}  // namespace tw
