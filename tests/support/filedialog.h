// The real Open and Save dialog (ScriptedDialogs::drive) used as the teacher uses it: a type
// chosen in its "Files of type" list, a name typed into its name box and confirmed with Enter,
// its Save or Open button, or its completion list.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "support/keyboard.h"

namespace twtest {

inline QLineEdit* namebox(QFileDialog& d)
{
    return d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// The entries of the folder a dialog shows, in its file list's order.
inline QStringList listednames(QFileDialog& d)
{
    QStringList names;
    auto* list = d.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!list) {
        return names;
    }
    const QModelIndex root = list->rootIndex();
    for (int r = 0; r < list->model()->rowCount(root); ++r) {
        names << list->model()->index(r, 0, root).data().toString();
    }
    return names;
}

// What a name typed or an entry clicked in a dialog needs: the dialog has listed its folder (from
// a thread of its own) whole, every folder and every file of the chosen type there, and sorted it
// as it keeps it, folders first, each by name. Until then its completion offers only part of the
// folder, and an entry may still move.
inline bool listedwhole(QFileDialog& d)
{
    const QDir here = d.directory();
    QStringList types;
    const QRegularExpression within(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch m = within.match(d.selectedNameFilter());
    types = m.hasMatch() ? m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{QStringLiteral("*")};
    // By name as the dialog compares names: numbers by their value, letters in either case.
    QCollator byname;
    byname.setNumericMode(true);
    byname.setCaseSensitivity(Qt::CaseInsensitive);
    auto sorted = [&byname](QStringList names) {
        std::sort(names.begin(), names.end(), byname);
        return names;
    };
    const QStringList want = sorted(here.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) +
                             sorted(here.entryList(types, QDir::Files));
    return QTest::qWaitFor([&] { return listednames(d) == want; }, 5000);
}

// Chooses the type at `position` (from 1): a click opens the list, Down and Up move in it, Enter
// takes the entry; a click puts the keyboard back into the name box.
inline void choosetype(QFileDialog& d, int position)
{
    auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(types);
    ASSERT_TRUE(activate(&d));
    QTest::mouseClick(types, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000))
        << "the list of types did not open";
    // Each key to the list in the pop-up, where the window system hands it.
    const auto key = [](Qt::Key k) {
        keydown(k);
        keyup(k);
    };
    for (int guard = 0; types->view()->currentIndex().row() != position - 1 && guard < 20; ++guard) {
        key(types->view()->currentIndex().row() < position - 1 ? Qt::Key_Down : Qt::Key_Up);
    }
    key(Qt::Key_Return);
    ASSERT_EQ(types->currentIndex(), position - 1) << "the type was not chosen";
    QTest::mouseClick(namebox(d), Qt::LeftButton);
    ASSERT_TRUE(namebox(d)->hasFocus());
}

enum class Confirm {
    Enter,       // typed whole, then Enter
    KeypadEnter, // typed whole, then the keypad's Enter
    Button,      // typed whole, then a click on Save or Open
    Completion,  // its first letters typed, the name chosen in the completion list with Enter
};

// Types `name` in place of the name box's text and confirms it.
inline void confirmname(QFileDialog& d, const QString& name, Confirm how)
{
    QLineEdit* box = namebox(d);
    ASSERT_TRUE(box);
    ASSERT_TRUE(activate(&d));
    ASSERT_TRUE(listedwhole(d)) << "the dialog never listed its folder whole: " << listednames(d).join(' ').toStdString();
    if (!box->hasFocus()) {
        QTest::mouseClick(box, Qt::LeftButton);
    }
    press(QKeySequence::SelectAll);
    if (how != Confirm::Completion) {
        typekeys(name);
        if (how == Confirm::Enter) {
            press(Qt::Key_Return);
        } else if (how == Confirm::KeypadEnter) {
            press(Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            auto* buttons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_TRUE(buttons);
            QPushButton* ok = buttons->button(d.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                       : QDialogButtonBox::Open);
            ASSERT_TRUE(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        return;
    }
    typekeys(name.left(2));
    QCompleter* c = box->completer();
    ASSERT_TRUE(c);
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->popup()->isVisible(); }, 5000)) << "no completion list";
    for (int guard = 0; box->text() != name && guard < 20; ++guard) {
        press(Qt::Key_Down);
    }
    ASSERT_EQ(box->text(), name) << "the completion list does not offer it";
    press(Qt::Key_Return);
}

// The file chosen as a teacher chooses it: the type at `type` (from 1; the first stands chosen
// when the dialog opens), then the name confirmed; the dialog has gone then.
inline void choosefile(QFileDialog& d, int type, const QString& name, Confirm how)
{
    if (type != 1) {
        ASSERT_NO_FATAL_FAILURE(choosetype(d, type));
    }
    ASSERT_NO_FATAL_FAILURE(confirmname(d, name, how));
    EXPECT_FALSE(d.isVisible()) << "the dialog stayed open";
}

}  // namespace twtest
