// An entry's check box in a list or tree, where the view's style draws it: a click there is the
// teacher's click on the box, not on the entry's text.
#pragma once

#include <QAbstractItemView>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

namespace twtest {

// The centre of the check box of `index`, in the view's viewport.
inline QPoint checkboxpoint(QAbstractItemView* view, const QModelIndex& index)
{
    // What the delegate draws from: the entry's own data on the view's option.
    struct Entry : QStyledItemDelegate {
        void fill(QStyleOptionViewItem* o, const QModelIndex& i) const { initStyleOption(o, i); }
    };
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    opt.widget = view;
    opt.font = view->font();
    opt.rect = view->visualRect(index);
    opt.showDecorationSelected = view->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, view);
    Entry().fill(&opt, index);
    EXPECT_TRUE(opt.features & QStyleOptionViewItem::HasCheckIndicator) << "the entry has no check box";
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view).center();
}

// A click on that box with the mouse.
inline void clickbox(QAbstractItemView* view, const QModelIndex& index)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, checkboxpoint(view, index));
}

}  // namespace twtest
