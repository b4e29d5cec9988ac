// The print options portal `printmsg` in its three forms: the title prompt (modal), the
// progress form (modeless) and the print dialog (modal, when curindex is -89).
#pragma once

#include <QDialog>

#include "platform/portal.h"
#include "platform/textguard.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tw {

// The print dialog refuses a page or a number of copies that is not a whole number (OK keeps the
// dialog open with the teacher's text); a whole page out of range is corrected by the preview.
inline const char* const msgpagewhole = "Page must be a whole number";
inline const char* const msgcopieswhole = "Number of copies must be a whole number up to 32767";
inline constexpr int maxcopies = 32767;

class printmsg : public PortalDialog {
    Q_OBJECT
public:
    // `pages` and `current` are the preview's page count and shown page (print dialog only).
    explicit printmsg(QWidget* parent = nullptr, int pages = 0, int current = 1);

    QGroupBox* message = nullptr;         // the title prompt
    QLineEdit* Text1 = nullptr;
    QPushButton* continue_ = nullptr;     // "continue"
    QPushButton* exit = nullptr;
    QGroupBox* Frame1 = nullptr;          // the progress form
    QPushButton* cancel = nullptr;
    QGroupBox* PrintPageSetUp = nullptr;  // the print dialog
    QLabel* PrinterName = nullptr;
    QLabel* FontNameV = nullptr;
    QLabel* FontSizeV = nullptr;
    QLabel* Orient = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* PaperSize = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLineEdit* Singlepage = nullptr;
    QLineEdit* Fpage = nullptr;
    QLineEdit* Topage = nullptr;
    QLineEdit* numcopy = nullptr;
    QPushButton* PrintOK = nullptr;
    QPushButton* printcancel = nullptr;

    // What the default title (the class file's name) lost of letters a report cannot print.
    LeftOut titleleftout;

    bool printdialog() const { return printdialog_; }
    bool continued() const { return continued_; }
    void done(int r) override;

protected:
    bool event(QEvent* e) override;

private:
    bool wholeboxes();  // false, after saying so, when a box read for the answer holds no whole number
    void oncontinue();
    void onexit();
    void oncancelprinting();
    bool printdialog_ = false;
    bool continued_ = false;
    bool okpressed_ = false;
};

}  // namespace tw
