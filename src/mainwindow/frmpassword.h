// The password window: sets, changes and deletes a class's password, and asks for it when a
// protected class file is opened. One page per `opcode` 17..21.
#pragma once

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tw {

class frmpassword : public QDialog {
    Q_OBJECT
public:
    explicit frmpassword(QWidget* parent = nullptr);

    // Shows the page of the current `opcode`; run again to change page.
    void Form_Load();
    void ok_Click();
    void cancelbt_Click();

    std::array<QGroupBox*, 5> framecontrol{};
    std::array<QLineEdit*, 5> textcontrol{};
    std::array<QLabel*, 5> labelcontrol{};
    QPushButton* ok = nullptr;
    QPushButton* cancelbt = nullptr;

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
