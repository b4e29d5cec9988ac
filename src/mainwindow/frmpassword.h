// The password window: sets, changes and deletes a class's password, and asks for it when a
// protected class file is opened. One page per `opcode` 17..21.
#pragma once

#include <QDialog>
#include <array>

#include "platform/portal.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tw {

class frmpassword : public PortalDialog {
    Q_OBJECT
public:
    explicit frmpassword(QWidget* parent = nullptr);

    // Shows the page of the current `opcode`; run again to change page.
    void Form_Load();
    void ok_Click();
    // Cancel, Esc and the close box: an open abandoned frees its slot.
    void done(int r) override;

    std::array<QGroupBox*, 5> framecontrol{};
    std::array<QLineEdit*, 5> textcontrol{};
    std::array<QLabel*, 5> labelcontrol{};
    QPushButton* ok = nullptr;
    QPushButton* cancelbt = nullptr;

protected:
    bool mayleave() override;  // a new password typed: asks before it is dropped

private:
    void enternew();
    void confirmnew();
    void checkold();
    void checkopen();
    void deletepw();
    // The trimmed entry of a box in the class file's code page.
    std::string entry(int index) const;

    int slot_;  // the class the window was opened for
};

// Shows the password window modally for the current class; `opcode` says the page.
void showpassword();

// Refusal of a password that could never be entered again.
inline constexpr const char* msgunusablepassword =
    "This password cannot be used: it holds a character that could never be entered again. "
    "Please choose another password.";

}  // namespace tw
