// The grading editors' class changed from its class window (support/classcommands.h): the
// fixture, its class and what the tests read back.
#pragma once

#include <QAction>
#include <QComboBox>
#include <functional>

#include "core/text.h"
#include "gradingwintest.h"
#include "platform/listbox.h"
#include "records/frmdgrade.h"
#include "records/frmemarks.h"
#include "records/install.h"
#include "support/classcommands.h"
#include "support/keyboard.h"

namespace twtest {

using namespace tw;

class TitleChangeTest : public GradingWinTest {
protected:
    void SetUp() override
    {
        GradingWinTest::SetUp();
        installrecordsportals();
        openers.insert("frmdGrade");
        openers.insert("frmEmarks");
    }

    // A command of the class window's menus, as the teacher chooses it there.
    static void menu(Form1* w, const char* item)
    {
        QAction* a = w->item(QString::fromLatin1(item));
        ASSERT_TRUE(a) << item;
        ASSERT_TRUE(a->isEnabled()) << item << " is greyed";
        a->trigger();
    }

    // The teacher goes to the class window and then back to the editor.
    void backto(QWidget* editor)
    {
        ASSERT_TRUE(activate(frame.get()));
        ASSERT_TRUE(activate(editor));
    }

    // RMQ 20.5, WL 19.5, PTT 30, VP 20, WCQ 10 and MV (extra credit) 2.25, under item weights.
    static ClassRec six()
    {
        ClassRec c = gradedclass({{"Q ", 100, "20.5"},
                                  {"L ", 100, "19.5"},
                                  {"T ", 100, "30"},
                                  {"P ", 100, "20"},
                                  {"Q ", 100, "10"},
                                  {"X ", 100, "2.25"}},
                                 {{"80", "90", "70", "60", "50", "100"}, {"70", "60", "50", "40", "30", "20"}},
                                 snap(0));
        const char* names[] = {"RMQ", "WL", "PTT", "VP", "WCQ", "MV"};
        for (int t = 1; t <= 6; ++t) {
            c.titles[static_cast<std::size_t>(t)].title = names[t - 1];
        }
        c.weightmethod = 0;
        return c;
    }

    // The words on values typed for a title that was deleted under the editor, among the boxes shown.
    std::vector<ShownBox> droppednotes() const
    {
        std::vector<ShownBox> out;
        for (const ShownBox& b : boxes.shown) {
            if (b.text.startsWith("A grade title was deleted while this portal was open.")) {
                out.push_back(b);
            }
        }
        return out;
    }

    static std::vector<std::string> titles(const ClassRec& c)
    {
        std::vector<std::string> out;
        for (int t = 1; t <= c.ntitles; ++t) {
            out.push_back(std::string(trim(c.titles[static_cast<std::size_t>(t)].title)));
        }
        return out;
    }
    static std::vector<QString> weightsof(const ClassRec& c)
    {
        std::vector<QString> out;
        for (int t = 1; t <= c.ntitles; ++t) {
            out.push_back(shown(c.titles[static_cast<std::size_t>(t)].weight));
        }
        return out;
    }
};

}  // namespace twtest
