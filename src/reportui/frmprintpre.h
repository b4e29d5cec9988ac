// The print preview "Print Preview Portal": one page of the last run at a time, redrawn from the
// page map at the chosen zoom; pages, zoom, scrolling, printing a range in copies.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/types.h"

class QComboBox;
class QLabel;
class QScrollBar;
class QToolBar;

namespace tw {

class RunEngine;

// The page picture: shows the page image drawn last.
class PagePicture : public QWidget {
public:
    using QWidget::QWidget;
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override;
};

class frmprintpre : public QWidget {
    Q_OBJECT
public:
    // The preview of `run`, counted for the class in `slot` as report `code`.
    frmprintpre(std::shared_ptr<RunEngine> run, int slot, Integer code);

    // A new run replaces the one shown, lists and page count included.
    void setrun(std::shared_ptr<RunEngine> run, int slot, Integer code);

    void showscreen();
    void makesize();
    void makepage();
    void startup();
    void ShowPrint();
    void toolclick(const QString& key);

    double zoom() const;     // the factor of the chosen zoom entry
    int shownpage() const;   // 1..pagecount
    int pages() const;

    QToolBar* Toolbar2 = nullptr;
    QComboBox* size = nullptr;
    QComboBox* pagenum = nullptr;
    QWidget* viewport = nullptr;
    PagePicture* picture1 = nullptr;
    QScrollBar* vBar = nullptr;
    QScrollBar* hbar = nullptr;
    QWidget* sBar = nullptr;
    QLabel *Label1 = nullptr, *Pagen = nullptr, *Label3 = nullptr, *Pagel = nullptr;

    bool loading = true;
    int datafolderflag = 0;
    int baseheight = 0, basewidth = 0;  // the page picture at 100 %, twips
    int basevmax = 0, basehmax = 0;
    // Twips of the picture as drawn now (zoomed).
    double pictwidth = 0, pictheight = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void load();
    void showpage();
    void vscroll();
    void hscroll();
    bool key(int k, Qt::KeyboardModifiers m);
    void saveavg();
    void filter(QWidget* w);

    std::shared_ptr<RunEngine> run_;
    int slot_ = 0;
    Integer code_ = 0;
};

// Shows the preview of a run (a second Preview replaces the run of the open one).
frmprintpre* showpreview(std::shared_ptr<RunEngine> run, int slot);
frmprintpre* openpreview();  // the preview window, when one is open

}  // namespace tw
