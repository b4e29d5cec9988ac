// The text file portal: the layout of a text export or import, and for a roster import into a
// class with students, whether it starts a new class or is appended.
#pragma once

#include <QDialog>
#include <array>
#include <utility>

#include "core/types.h"
#include "platform/portal.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tw {

class frmtxt : public PortalDialog {
    Q_OBJECT
public:
    explicit frmtxt(QWidget* parent = nullptr);

    int helpcontext() const { return helpcontext_; }

    // Event handlers.
    void Form_Load();
    void columns_Click();
    void delimited_Click();
    void continue_Click();
    void cancel_Click();
    void ok_Click();

    // The close box and Esc cancel: nothing is exported or imported.
    void done(int r) override;

    QGroupBox* inport = nullptr;  // the layout page
    QGroupBox* txt = nullptr;     // the question page
    QRadioButton* columns = nullptr;
    QRadioButton* delimited = nullptr;
    QRadioButton* Tabs = nullptr;
    QRadioButton* singles = nullptr;
    QRadioButton* doubles = nullptr;
    QRadioButton* commas = nullptr;
    QRadioButton* cncel = nullptr;
    QRadioButton* newclass = nullptr;
    QRadioButton* append = nullptr;

private:
    void setmethods(bool enabled);
    // The delimiter buttons with the layout each chooses; the one chosen (0: none).
    std::array<std::pair<QRadioButton*, Integer>, 4> delimiters() const;
    Integer chosendelimiter() const;

    bool question_ = false;
    int helpcontext_ = 0;
};

// Shows the portal modally over the frame.
void showfrmtxt();

}  // namespace tw
