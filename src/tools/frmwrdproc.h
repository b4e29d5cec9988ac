// The word processor: a modeless window in which the teacher writes form letters in rich text,
// merges the chosen students' data into them, and prints, saves or e-mails the letters.
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

#include "core/classwatch.h"
#include "core/records.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace tw {

class RichTextBox;
struct RosterChoice;

// A window of no class: asked only when the program closes.
class frmwrdproc : public QMainWindow, public ClassWatcher {
    Q_OBJECT
public:
    explicit frmwrdproc(QWidget* parent = nullptr);

    RichTextBox* RichTextBox1 = nullptr;
    RichTextBox* RichTextBox2 = nullptr;  // hidden work copy of one student's letter
    QFrame* Frame1 = nullptr;
    QComboBox* ComboFields = nullptr;
    QPushButton* choosestudent = nullptr;
    QPushButton* labels = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* student = nullptr;
    QRadioButton* parent = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QToolBar* Toolbar2 = nullptr;

    // Toolbar button by position (1..15; separators included).
    QAction* button(int position) const { return toolbuttons_[static_cast<std::size_t>(position)]; }
    QAction* menuitem(const char* name) const;

    // Commands.
    void New();
    void Open();
    bool Save();
    bool SaveAs();
    void PrintFormLetter();
    void PrintStudentLetters();
    void SaveStudentLetters();
    void EmailStudentLetter();
    void PrintLabels();
    void Copy();
    void Cut();
    void Paste();
    void SelectAll();
    void Find();
    void Font();
    void Bold();
    void Italic();
    void Underline();
    void Regular();
    void Help();
    void Exit();
    void toolbarclick(const QString& key);
    void insertfield(int index);
    void asksave();
    void Command1_Click();
    void Command2_Click();

    int letterkind() const { return letterkind_; }
    bool changed() const { return changed_; }
    QString letterpath() const { return letterpath_; }
    int saveanswer() const { return saveanswer_; }

    static constexpr const char* caption = "Tallwick Word Processor";

    // The program closes: a letter changed and not saved is asked about, in front; Cancel, or a
    // save that did not write it, keeps the window and stops the closing.
    bool mayclose() override;
    // Goes without a question (the teacher was asked, or the program ends).
    void closenow() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildmenus();
    void buildtoolbar();
    void enableletter();
    void enableclip(bool on);
    void enablepaste();
    void editorkeyup(int key, int shift);
    void selchange();
    void openingfont();
    // The save question of every way of closing: false when the letter stays.
    bool askleave();
    // The students chosen in the picker, found again in their class as it stands now.
    RosterChoice chosenstudents() const;
    bool writeletter(const QString& path, bool asrtf);

    std::vector<QAction*> toolbuttons_;
    // The groups enabled together, found once: a key never looks a command up by its name.
    std::vector<QAction*> lettercommands_;
    std::vector<QAction*> clipcommands_;
    std::vector<QAction*> pastecommands_;
    // Format's Bold, Italic and Underline: their check marks are the one state the toolbar's
    // B, I and U show.
    std::array<QAction*, 3> marks_{};
    int letterkind_ = 10;
    bool changed_ = false;
    QString letterpath_;
    int saveanswer_ = 0;
    bool savecancelled_ = false;
    bool studentletters_ = false;
    int firstdialog_ = 1;
    QString lastchosen_;  // the name last chosen in the Save As dialog
    bool saved_ = false;  // the last Save or Save As wrote the letter
};

// Opens the word processor, or brings the open one to the front.
void openwordprocessor();
// The open word processor, or null.
frmwrdproc* wordprocessor();

}  // namespace tw
