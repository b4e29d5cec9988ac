// A report mailed from the preview goes only to the student it is about: through the frame, the
// combined-classes portal, the preview and the E-mail Portal, to a real mail server on this
// machine, each address receives that student's report and no other's.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <algorithm>
#include <map>

#include "analysis/frmmulti.h"
#include "app/programstart.h"
#include "mainwindow/windowtest.h"
#include "programtest.h"
#include "platform/listbox.h"
#include "records/frmstudents.h"
#include "reportui/frmprintpre.h"
#include "support/mailserver.h"
#include "support/tempdir.h"
#include "tools/frmsendmail.h"
#include "tools/python.h"

namespace {

using namespace tw;
using namespace twtest;

const QString dropquestion = QStringLiteral("Data has been changed. Are you sure you want to CANCEL?");
const QString sent = QStringLiteral("Message sent successfuly.");

// Every message the server took, in order: its recipients and its text as a mail reader decodes it.
std::vector<std::pair<std::string, std::string>> messages(const MailServer& server)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const MailServer::Message& m : server.messages()) {
        out.emplace_back(m.to.join(' ').toStdString(), readmail(m.file)["text"].toString().toStdString());
    }
    return out;
}

class PreviewMail : public ProgramTest {
protected:
    // One class of the three students (the same IDs and addresses in each class), its titles
    // named `title` 1 and 2 and its marks starting at `mark`.
    std::string classfile(const std::string& name, const std::string& title, int mark)
    {
        ClassRec c = makeclass(3, 2, 0, 0, 0);
        const char* last[] = {"", "Castellanos", "Moreau", "Okafor"};
        const char* first[] = {"", "Lucia", "Talia", "Ben"};
        const char* ids[] = {"", "70133", "70200", "70300"};
        const char* mail[] = {"", "castellanos@home.example", "moreau@home.example", "okafor@home.example"};
        for (int i = 1; i <= 3; ++i) {
            StudentRec& s = c.students[static_cast<std::size_t>(i)];
            s.lastname = last[i];
            s.firstname = first[i];
            s.id = ids[i];
            s.email = mail[i];
            for (int t = 1; t <= 2; ++t) {
                s.grades[static_cast<std::size_t>(t)] = " " + std::to_string(mark + 10 * i + t) + " ";
            }
        }
        for (int t = 1; t <= 2; ++t) {
            c.titles[static_cast<std::size_t>(t)].title = title + " " + std::to_string(t);
        }
        return writeclass(name, c);
    }

    // A and B open; Combined Classes from A, both classes and all their titles ticked, Select
    // Some Students: Castellanos and Moreau; Print Preview. The preview shown.
    frmprintpre* combinedpreview()
    {
        start();
        EXPECT_TRUE(openfile(classfile("A.TLK", "Essay", 40)));
        EXPECT_TRUE(openfile(classfile("B.TLK", "Quiz", 50)));
        windowbykeys("A.TLK");
        frontmenu("mnumulti");
        frmmulti* w = openedfrmmulti();
        EXPECT_TRUE(w);
        if (!w) {
            return nullptr;
        }
        frmmulti::tick(w->Listfiles, 0, true);
        frmmulti::tick(w->Listfiles, 1, true);
        w->grades->click();
        for (int k = 1; k <= 2; ++k) {
            for (int i = 0; i < w->List1[k]->ListCount(); ++i) {
                frmmulti::tick(w->List1[k], i, true);
            }
        }
        w->somestud->click();
        ScriptedModal answers([](QDialog& d) {
            if (d.objectName() == "frmstudents") {
                auto* org = d.findChild<ListBox*>("orglist");
                for (int i = 0; org && i < org->ListCount(); ++i) {
                    org->item(i)->setSelected(org->List(i).startsWith("Castellanos") ||
                                              org->List(i).startsWith("Moreau"));
                }
                click(d, "enter");
                click(d, "finished");
            } else if (d.objectName() == "printmsg") {
                click(d, "continue");
            }
        });
        QTest::mouseClick(w->preview, Qt::LeftButton);
        frmprintpre* p = shownwindow<frmprintpre>();
        EXPECT_TRUE(p) << "no preview";
        if (p) {
            EXPECT_EQ(p->pages(), 2);
        }
        return p;
    }

    static void tool(frmprintpre* p, const char* key)
    {
        auto* a = p->Toolbar2->findChild<QAction*>(QString::fromLatin1(key));
        ASSERT_TRUE(a) << key;
        QWidget* b = p->Toolbar2->widgetForAction(a);
        ASSERT_TRUE(b) << key;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The name list's entry `index` chosen from its list, with the keys.
    static void choose(QComboBox* combo, int index)
    {
        combo->showPopup();
        QAbstractItemView* v = combo->view();
        v->setCurrentIndex(combo->model()->index(index, 0));
        QTest::keyClick(v, Qt::Key_Return);
    }

    // Send, then the server's answer.
    void send(frmSendMail* f)
    {
        const std::size_t before = boxes.shown.size();
        QTest::mouseClick(f->findChild<QPushButton*>("cmdSend"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.shown.size() > before; }, 20000)) << "no answer";
        EXPECT_EQ(boxes.shown.back().text, sent);
    }

    static QStringList names(frmSendMail* f)
    {
        QStringList out;
        auto* combo = f->findChild<QComboBox*>("Combo1");
        for (int i = 0; combo && i < combo->count(); ++i) {
            out << combo->itemText(i);
        }
        return out;
    }
    static QString to(frmSendMail* f) { return f->findChild<QLineEdit*>("txtRecipient")->text(); }
    static QString message(frmSendMail* f) { return f->findChild<QTextEdit*>("txtMessage")->toPlainText(); }
};

bool about(const QString& text, const char* student)
{
    return text.contains(QStringLiteral("Report for ") + QString::fromLatin1(student));
}

// The case seen: E-Mail on page 1 (Castellanos), Next page (Moreau), E-Mail again. The portal
// comes forward with Moreau's report and Moreau alone; what each address receives is its own
// student's report.
TEST_F(PreviewMail, EachAddressReceivesItsOwnStudentsReport)
{
    MailServer server;
    ASSERT_TRUE(server.up());
    frmprintpre* p = combinedpreview();
    ASSERT_TRUE(p);
    mailfrom = "teacher@school.example";
    mailserver = "127.0.0.1";
    mailport = server.portname();

    tool(p, "eight");
    QPointer<frmSendMail> f = openfrmsendmail();
    ASSERT_TRUE(f);
    EXPECT_EQ(names(f), QStringList{"Castellanos, Lucia 70133"});
    EXPECT_EQ(to(f), "castellanos@home.example");
    EXPECT_TRUE(about(message(f), "Castellanos")) << message(f).toStdString();
    send(f);

    tool(p, "five");  // page 2: Moreau
    tool(p, "eight");
    ASSERT_EQ(openfrmsendmail(), f.data()) << "one portal";
    EXPECT_EQ(names(f), QStringList{"Moreau, Talia 70200"});
    EXPECT_EQ(to(f), "moreau@home.example");
    EXPECT_TRUE(about(message(f), "Moreau")) << message(f).toStdString();
    EXPECT_FALSE(about(message(f), "Castellanos")) << message(f).toStdString();
    choose(f->findChild<QComboBox*>("Combo1"), 0);
    EXPECT_EQ(to(f), "moreau@home.example");
    send(f);
    const std::vector<QString> asked = texts();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), dropquestion), 0) << "nothing was typed";

    const auto got = messages(server);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, "castellanos@home.example");
    EXPECT_TRUE(about(QString::fromStdString(got[0].second), "Castellanos")) << got[0].second;
    EXPECT_FALSE(about(QString::fromStdString(got[0].second), "Moreau")) << got[0].second;
    EXPECT_EQ(got[1].first, "moreau@home.example");
    EXPECT_TRUE(about(QString::fromStdString(got[1].second), "Moreau")) << got[1].second;
    EXPECT_FALSE(about(QString::fromStdString(got[1].second), "Castellanos")) << got[1].second;
}

// A message the teacher typed into is not dropped without a word. Another page mailed: the
// portal asks; No keeps the message with its own student (the name list offers that student
// alone, whatever page the preview shows); Yes takes the new page's report and student.
TEST_F(PreviewMail, AMessageTypedIntoStaysWithItsStudentOrGoesAfterTheQuestion)
{
    MailServer server;
    ASSERT_TRUE(server.up());
    frmprintpre* p = combinedpreview();
    ASSERT_TRUE(p);
    mailfrom = "teacher@school.example";
    mailserver = "127.0.0.1";
    mailport = server.portname();

    tool(p, "eight");
    QPointer<frmSendMail> f = openfrmsendmail();
    ASSERT_TRUE(f);
    auto* box = f->findChild<QTextEdit*>("txtMessage");
    box->setFocus();
    box->moveCursor(QTextCursor::Start);
    QTest::keyClicks(box, "Dear family, ");
    ASSERT_TRUE(message(f).startsWith("Dear family, "));

    tool(p, "five");  // Moreau's page
    boxes.answer(mb::No);
    tool(p, "eight");
    ASSERT_FALSE(boxes.shown.empty()) << "nothing asked";
    ASSERT_EQ(texts().back(), dropquestion);
    EXPECT_EQ(boxes.shown.back().title, "CANCEL");
    ASSERT_EQ(openfrmsendmail(), f.data());
    EXPECT_TRUE(message(f).startsWith("Dear family, "));
    EXPECT_TRUE(about(message(f), "Castellanos")) << message(f).toStdString();
    EXPECT_EQ(names(f), QStringList{"Castellanos, Lucia 70133"});
    EXPECT_EQ(to(f), "castellanos@home.example");
    // Its one name chosen while the preview shows Moreau: still Castellanos's address.
    f->findChild<QLineEdit*>("txtRecipient")->clear();
    choose(f->findChild<QComboBox*>("Combo1"), 0);
    EXPECT_EQ(to(f), "castellanos@home.example");
    send(f);

    // Typed into again, then Yes: Moreau's report, to Moreau, the typing gone.
    QTest::keyClicks(box, "PS ");
    boxes.answer(mb::Yes);
    tool(p, "eight");
    ASSERT_FALSE(boxes.shown.empty()) << "nothing asked";
    ASSERT_EQ(texts().back(), dropquestion);
    EXPECT_EQ(names(f), QStringList{"Moreau, Talia 70200"});
    EXPECT_EQ(to(f), "moreau@home.example");
    EXPECT_TRUE(about(message(f), "Moreau")) << message(f).toStdString();
    EXPECT_FALSE(message(f).contains("Dear family"));
    EXPECT_FALSE(message(f).contains("PS "));
    send(f);

    const auto got = messages(server);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, "castellanos@home.example");
    EXPECT_TRUE(QString::fromStdString(got[0].second).startsWith("Dear family, ")) << got[0].second;
    EXPECT_TRUE(about(QString::fromStdString(got[0].second), "Castellanos")) << got[0].second;
    EXPECT_FALSE(about(QString::fromStdString(got[0].second), "Moreau")) << got[0].second;
    EXPECT_EQ(got[1].first, "moreau@home.example");
    EXPECT_TRUE(about(QString::fromStdString(got[1].second), "Moreau")) << got[1].second;
    EXPECT_FALSE(about(QString::fromStdString(got[1].second), "Castellanos")) << got[1].second;
}

}  // namespace
