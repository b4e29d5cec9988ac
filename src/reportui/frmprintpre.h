// The print preview "Print Preview Portal": one page of the last run at a time, redrawn from the
// page map at the chosen zoom; pages, zoom, scrolling, printing a range in copies.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/types.h"
#include "reportui/dispatch.h"

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolBar;

namespace tw {

class ClassWatch;
struct ReportRun;

// The page picture: shows the page image drawn last.
class PagePicture : public QWidget {
public:
    using QWidget::QWidget;
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Goes with the class of its run (with any of the classes of a combined-classes run): it shows,
// prints, saves and mails the pages of open classes only.
class frmprintpre : public QWidget {
    Q_OBJECT
public:
    // The preview of a counted run; it shows and prints that run's pages whatever changes after.
    explicit frmprintpre(std::shared_ptr<const ReportRun> run);
    ~frmprintpre() override;

    // A new run replaces the one shown, lists and page count included.
    void setrun(std::shared_ptr<const ReportRun> run);
    // The run shown (its text writer is called through it).
    const std::shared_ptr<const ReportRun>& run() const { return run_; }

    void showscreen();
    void makesize();
    void makepage();
    void startup();
    void ShowPrint();
    void toolclick(const QString& key);
    // The export: the students question and its two buttons.
    void askstudents();
    void Command5_Click();
    void Command7_Click();

    double zoom() const;     // the factor of the chosen zoom entry
    int shownpage() const;   // 1..pagecount
    int pages() const;
    // Whether every class the run shows is still the one open in its slot.
    bool watching() const;
    // Its class closes: it goes without the save-averages question (the class is not kept).
    void closenow();

    QToolBar* Toolbar2 = nullptr;
    QComboBox* size = nullptr;
    QComboBox* pagenum = nullptr;
    QWidget* viewport = nullptr;
    PagePicture* picture1 = nullptr;
    QScrollBar* vBar = nullptr;
    QScrollBar* hbar = nullptr;
    QWidget* sBar = nullptr;
    QLabel *Label1 = nullptr, *Pagen = nullptr, *Label3 = nullptr, *Pagel = nullptr;
    // The Save frame: "All selected students" or "Current student only".
    QGroupBox* Frame1 = nullptr;
    QRadioButton* all = nullptr;
    QRadioButton* current = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command7 = nullptr;

    bool loading = true;
    int datafolderflag = 0;
    int pendingsave = 9;  // the save waiting for the Save frame: 9 text, 10 HTML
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
    bool key(QObject* o, QKeyEvent* e);
    void chosen();  // a page or zoom chosen: redraw
    void saveavg();
    void savetext();
    void savehtml();
    void emailreport();
    void placeframe();
    // The toolbar and both lists, off while a save is asked or built.
    void controls(bool on);
    void filter(QWidget* w);
    void watchclasses();

    bool boxstep_ = false;  // a page or zoom box is stepping itself by its Up or Down key
    bool held_ = false;  // the toolbar and both lists are off: a save is asked or built
    std::shared_ptr<const ReportRun> run_;
    int slot_ = 0;       // the class of the run
    Integer code_ = 0;   // its report code
    std::vector<std::unique_ptr<ClassWatch>> watches_;  // one per class the run shows
    bool closing_ = false;  // its class is closing: nothing of it is asked
    // The printer's font and orientation from before its run, and as its run left them: as it
    // closes, only what the run changed goes back, and only where the teacher did not choose
    // another since (File > Printer Font while it was open).
    PrinterState before_, left_;
    double topmargin_ = 0;  // the top margin its run was laid out with, twips
    void keepprinter();
};

// Shows the preview of a run (a second Preview replaces the run of the open one).
frmprintpre* showpreview(std::shared_ptr<const ReportRun> run);
frmprintpre* openpreview();  // the preview window, when one is open

}  // namespace tw
