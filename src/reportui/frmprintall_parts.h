// The Printer Portal's parts that the files of its tabs share: the makers of its controls, and the
// lists that hold things of the class by identity.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/records.h"

class QCheckBox;
class QGroupBox;
class QLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tw::printparts {

QRadioButton* option(QWidget* parent, QLayout* lay, const char* name, const char* caption);
QCheckBox* check(QWidget* parent, QLayout* lay, const char* name, const char* caption);
QGroupBox* frame(QWidget* parent, const char* name, const char* caption);
QListWidget* list(QWidget* parent, const char* name, bool multi);
QPushButton* button(QWidget* parent, QLayout* lay, const char* name, const char* caption);

QString nameof(const StudentRec& s);

// An entry of a list that holds things of the class by identity: its key and the text shown.
struct Row {
    qulonglong key;
    QString text;
};

qulonglong keyof(const QListWidgetItem* it);

// The list holds `rows`, in their order; the entries chosen before stay chosen by their key (one
// gone is chosen no more). A list that holds them already is left as it is.
void relist(QListWidget* l, const std::vector<Row>& rows);

// The place in its class (1..) of the entry chosen in a list of titles or periods: 0 when none is
// chosen or it is no longer in the class.
Integer chosenplace(const QListWidget* l, const std::function<int(RowKey)>& find);

}  // namespace tw::printparts
