// The About box.
#pragma once

#include <QDialog>

#include "platform/portal.h"

namespace tw {

class frmAbout : public PortalDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
};

// Shows the About box modally.
void showabout(QWidget* owner);

inline constexpr const char* versiontext = "Version 8.2.1";

}  // namespace tw
