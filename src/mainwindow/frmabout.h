// The About box.
#pragma once

#include <QDialog>

namespace tw {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
};

// Shows the About box modally.
void showabout(QWidget* owner);

inline constexpr const char* versiontext = "Version 8.2.1";

}  // namespace tw
