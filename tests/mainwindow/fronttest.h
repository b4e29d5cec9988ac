// The one rule of the class in front, checked from the teacher's side: the class window in front
// is the current class, and a grid double-click, Add Student and Ctrl+S act on it. The portals
// those open are recorded with the class they were opened on, not shown.
#pragma once

#include <string>
#include <vector>

#include "windowtest.h"

namespace twtest {

// A portal the class window opened: on which class it was opened, and which class was current.
struct Opened {
    std::string portal;
    int slot = 0;
    int current = 0;
};

class OneFrontTest : public WindowTest {
protected:
    std::vector<Opened> opened;
    int marks = 0;  // the rooms written by Ctrl+S, one a check

    void SetUp() override
    {
        WindowTest::SetUp();
        record();
    }
    // The portals a grid double-click and Add Student open are recorded, not shown (again after
    // the real openers were installed).
    void record()
    {
        for (const char* n : {"frmAdd", "frmEdit"}) {
            opener(n, [this, n] { opened.push_back({n, tw::workslot(), tw::curclass}); });
        }
        tw::setportalopenerat("frmEmarks", [this](int) { opened.push_back({"frmEmarks", tw::workslot(), tw::curclass}); });
    }
    void TearDown() override
    {
        tw::setportalopenerat("frmEmarks", {});
        WindowTest::TearDown();
    }

    // The one portal a step opened, on the class `slot` with that class current.
    void openedon(const std::string& portal, int slot)
    {
        ASSERT_EQ(opened.size(), 1u) << "opened " << opened.size() << " portals for " << portal;
        EXPECT_EQ(opened[0].portal, portal);
        EXPECT_EQ(opened[0].slot, slot) << portal << " opened on another class";
        EXPECT_EQ(opened[0].current, slot) << portal << " opened while another class was current";
        opened.clear();
    }

    // The class in front is the current class, and the grid, Add Student and Ctrl+S act on it.
    void actsonfront(const std::string& step)
    {
        using namespace tw;
        SCOPED_TRACE(step);
        // A portal or dialog closed: the window system gives the keyboard back to the frame.
        ASSERT_TRUE(activate(frame.get()));
        Form1* f = frame->front();
        ASSERT_TRUE(f) << "no class in front";
        const int s = f->slot();
        EXPECT_EQ(frame->mdiarea()->activeSubWindow(), f->subwindow()) << "the active window is another";
        EXPECT_FALSE(f->subwindow()->isMinimized()) << "an icon in front while a class window shows";
        EXPECT_EQ(curclass, s);
        EXPECT_EQ(frame->shownmenus(), f->menus());

        // A double-click on a mark (on a name where the class has no titles).
        opened.clear();
        const bool titles = classes[s].ntitles >= 1;
        auto [target, pos] = f->Grid1->cellpoint(2, titles ? 2 : 0);
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(target, Qt::LeftButton, {}, pos);
        openedon(titles ? "frmEmarks" : "frmEdit", s);
        EXPECT_EQ(curclass, s);

        // Roster > Add Student by keys.
        menukeys(Qt::Key_R, {Qt::Key_A});
        openedon("frmAdd", s);

        // Ctrl+S writes the class in front.
        const std::string room = "S" + std::to_string(++marks);
        classes[s].room = room;
        classes[s].changed = -1;
        if (classes[s].filepath.empty()) {
            dialogs.files.push_back(QString::fromStdString(data.file("saved" + std::to_string(marks) + ".TLK")));
        }
        press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(classes[s].changed, 0) << "Ctrl+S saved another class";
        ASSERT_FALSE(classes[s].filepath.empty());
        EXPECT_EQ(readback(classes[s].filepath).room, room);
        EXPECT_EQ(frame->front(), f);
        EXPECT_EQ(curclass, s);
    }

    // Classes opened from their files through the frame's Open, in order (the last in front),
    // named A.TLK, B.TLK, ...; their class windows, each found by its caption.
    std::vector<tw::Form1*> openclasses(const std::vector<tw::ClassRec>& records)
    {
        start();
        EXPECT_TRUE(activate(frame.get()));
        std::vector<tw::Form1*> out;
        for (std::size_t k = 0; k < records.size(); ++k) {
            const std::string name = std::string(1, static_cast<char>('A' + k)) + ".TLK";
            EXPECT_TRUE(openfile(writeclass(name, records[k])));
            out.push_back(windowof(QString::fromStdString(name)));
        }
        return out;
    }

    tw::Form1* windowof(const QString& caption)
    {
        using namespace tw;
        for (int s = 1; s <= maxopen; ++s) {
            if (classwin[s - 1] && classes[s].inuse == 10 && classwin[s - 1]->caption() == caption) {
                return classwin[s - 1];
            }
        }
        ADD_FAILURE() << "no class window " << caption.toStdString();
        return nullptr;
    }
};

}  // namespace twtest
