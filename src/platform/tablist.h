// A list box whose entries may hold Tab characters, drawn at one tab stop given in dialog units
// (a quarter of the font's average character width), as the portals' student and title lists
// line up their second column.
#pragma once

#include <QListWidget>

namespace tw {

class TabList : public QListWidget {
    Q_OBJECT
public:
    explicit TabList(QWidget* parent = nullptr);

    int tabstop() const { return tabstop_; }  // dialog units; 0 = the default of 32
    void settabstop(int dialogunits);
    int tabpixels() const;

    // The index of the chosen entry, -1 when none (the list's ListIndex).
    int listindex() const { return currentRow(); }
    void setlistindex(int i);

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    int tabstop_ = 0;
};

}  // namespace tw
