// The "Printer Margins Portal": the four print margins in inches.
#pragma once

#include <QDialog>
#include <string>

#include "platform/portal.h"

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace tw {

class UpDown;

class frmmargins : public PortalDialog {
    Q_OBJECT
public:
    explicit frmmargins(QWidget* parent = nullptr);

    struct Side {
        QLineEdit* marg = nullptr;    // inches, as the teacher types them
        UpDown* updown = nullptr;     // hundredths of an inch
        QLineEdit* margin = nullptr;  // the spinner's value as text (hidden)
        std::string* setting = nullptr;
        int low = 20;                 // hundredths
    };
    Side top, bottom, left, right;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Tests the box's entry: outside the side's range gives the message and ".5".
    void checkmargin(Side& s);

private:
    void build(Side& s, const char* caption, const char* box, const char* spinner,
               const char* companion, std::string* setting, int low, int row, QGridLayout* g);
    void onok();
    // Shows a margin in the spinner and its companion without stepping the box.
    static void setspinner(Side& s, double inches);
    bool checking_ = false;
};

// Inches as the portal shows them: a leading blank for a positive value, no leading zero, the
// teacher's decimal sign (" ,5" under de_DE).
QString inchestext(double inches);
// The same with a full stop, whatever the locale (" .5").
std::string plaininches(double inches);

}  // namespace tw
