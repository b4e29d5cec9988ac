// The Find and Replace Portal: finds text in the word processor's editor and replaces it.
#pragma once

#include <QDialog>

#include "platform/portal.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tw {

class RichTextBox;

class frmreplace : public PortalDialog {
    Q_OBJECT
public:
    explicit frmreplace(RichTextBox& editor, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check1 = nullptr;  // Case sensitive
    QCheckBox* Check2 = nullptr;  // Whole word only
    QPushButton* FindNext = nullptr;
    QPushButton* ReplaceWord = nullptr;
    QPushButton* ReplaceAll = nullptr;
    QPushButton* cancel = nullptr;

    void FindNext_Click();
    void ReplaceWord_Click();
    void ReplaceAll_Click();
    int searchposition() const { return searchpos_; }

private:
    int options() const;
    RichTextBox& editor_;
    int searchpos_ = -1;
    bool firstsearch_ = true;
};

}  // namespace tw
