#include "gradingwin/gradingportal.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "core/classfile.h"
#include "core/numbers.h"
#include "grading/schemeedit.h"
#include "gradingwin/openers.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "mainwindow/mdiform1.h"
#include "platform/clipboard.h"
#include "platform/flexgrid.h"
#include "platform/portal.h"
#include "platform/textcodec.h"

namespace tw {

GradingPortal::GradingPortal(const char* name, const QString& caption, QWidget* parent)
    : PortalDialog(parent), summary_(curmethod == 5), slot_(curclass)
{
    enterpressesnodefault();  // Enter in a box presses no button
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    if (slot_ >= 1 && slot_ <= maxopen) {
        win_ = classwin[static_cast<std::size_t>(slot_ - 1)];
        haswin_ = !win_.isNull();
    }
}

bool GradingPortal::bound() const
{
    if (haswin_) {
        return holdsclass(slot_, win_);
    }
    return slot_ >= 1 && slot_ <= maxopen && classes[slot_].inuse == 10;
}

bool GradingPortal::bind()
{
    if (!bound()) {
        done(Rejected);  // nothing to ask about a class that is gone
        return false;
    }
    curclass = static_cast<Integer>(slot_);
    return true;
}

void GradingPortal::unload()
{
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    guarded([this] {
        if (bind()) {
            Form_QueryUnload();
        }
    });
}

void GradingPortal::done(int r)
{
    const bool back = r == Rejected && back_ != Back::none && wayout();
    unload();
    PortalDialog::done(r);
    if (testAttribute(Qt::WA_DeleteOnClose)) {
        deleteLater();
    }
    // The frame closing down closes every window: none leads anywhere then.
    MDIForm1* frame = MDIForm1::instance();
    if (back && bound() && !(frame && frame->closingdown())) {
        curclass = static_cast<Integer>(slot_);
        const bool modal = back_ == Back::modal;
        guarded([modal] { openoptions(modal); });
    }
}

QPushButton* GradingPortal::button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* GradingPortal::label(const char* name, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);  // names and titles as typed, "<i>" included
    return l;
}

QCheckBox* GradingPortal::checkbox(const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QGroupBox* GradingPortal::frame(const char* name, const QString& caption)
{
    auto* g = new QGroupBox(caption, this);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

int GradingPortal::captionwidth() const
{
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(windowTitle()) + 120;
}

void showmodalportal(GradingPortal* w)
{
    QPointer<GradingPortal> p(w);
    if (w->refused()) {
        delete w;
        return;
    }
    showmodal(*w);
    if (p) {
        if (p->isVisible()) {
            p->close();
        }
        delete p.data();
    }
}

QWidget* findportal(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void redrawclass(int slot)
{
    if (slot >= 1 && slot <= maxopen) {
        if (Form1* w = classwin[static_cast<std::size_t>(slot - 1)]) {
            Integer keep = curclass;
            curclass = static_cast<Integer>(slot);
            w->showform3();
            curclass = keep;
        }
    }
}

void enableaverages(int slot)
{
    if (hooks.enableschememenus) {
        hooks.enableschememenus(slot);
    }
}

bool savecurrent()
{
    ClassRec& c = classes[curclass];
    fileerror = 0;
    if (c.filepath.empty()) {
        Form1* w = classwin[static_cast<std::size_t>(curclass - 1)];
        if (!w) {
            return false;
        }
        w->saveas();
        return fileerror == 0 && !classes[curclass].filepath.empty() && w->saveasfailed == 0;
    }
    saveclass();
    return fileerror == 0;
}

void greycolumn(FlexGridModel& g, int col, int first, int last, bool grey)
{
    for (int r = first; r <= last; ++r) {
        g.setCellForeColor(r, col, grey ? QColor(128, 128, 128) : QColor());
    }
}

void putclip(const Text& block)
{
    Clipboard::Clear();
    Clipboard::SetText(fromclass(block));
}

Text getclip()
{
    return toclass(Clipboard::GetText());
}

QString shown(Currency v)
{
    return QString::fromStdString(shorttext(v));
}

Currency valueof(const QString& text)
{
    return typedvalue(toclass(text));
}

}  // namespace tw
