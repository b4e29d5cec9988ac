// The walk between windows (betweenwindows.h): what prints and sends: the Printer Portal, the
// preview, the E-mail Portal, the word processor's letters.
#include "betweenwindows.h"

namespace twtest::between {

// Print Full Class, Roll Book by type, A's own type LR chosen: the roll book of the lab alone.
TEST_F(BetweenWindows, PrinterPortalTypes)
{
    walk({"the Printer Portal (Roll Book of type LR)", "printall",
          [this] {
              menu("mnuView");
              auto* p = shownon<frmprintall>(aslot);
              under = p;
              ASSERT_TRUE(p);
              p->rollbook->click();
              p->some_type->click();
              QList<QListWidgetItem*> lr = p->List4->findItems("LR", Qt::MatchStartsWith);
              ASSERT_EQ(lr.size(), 1) << "A's own type not listed";
              lr[0]->setSelected(true);
          },
          [this] {
              if (auto* p = walked<frmprintall>()) {
                  ASSERT_TRUE(activate(p));  // the teacher clicks the portal
                  p->prints->click();
                  QApplication::processEvents();
                  p->cancel->click();
              }
          },
          [](const Outcome& o) {
              // The lab's column alone: Baker's 95, not his test's 88 nor his quiz's 70.
              EXPECT_TRUE(o.printed.contains("LR")) << o.printed.toStdString();
              EXPECT_TRUE(o.printed.contains("Baker, Ann   300    95")) << o.printed.toStdString();
              EXPECT_FALSE(o.printed.contains("88")) << o.printed.toStdString();
              EXPECT_FALSE(o.printed.contains("70")) << o.printed.toStdString();
          },
          true,
          true});
}

// Print Roster, Student Roster: names as the display mode shows them.
TEST_F(BetweenWindows, PrinterPortalRoster)
{
    walk({"the Printer Portal (Student Roster)", "printall",
          [this] {
              menu("mnuroster");
              under = shownon<frmprintall>(aslot);
              ASSERT_TRUE(under);
          },
          [this] {
              if (auto* p = walked<frmprintall>()) {
                  ASSERT_TRUE(activate(p));
                  p->prints->click();
                  QApplication::processEvents();
                  p->cancel->click();
              }
          },
          [](const Outcome& o) {
              EXPECT_TRUE(o.printed.contains("Baker")) << o.printed.toStdString();
              EXPECT_FALSE(o.printed.contains("Dunn")) << o.printed.toStdString();
          },
          true,
          true});
}

// Print Student Records, All Grades of every student, Preview: the preview's Print.
TEST_F(BetweenWindows, Preview)
{
    walk({"the print preview", "preview",
          [this] {
              menu("mnuVPrinter");
              auto* p = shownon<frmprintall>(aslot);
              ASSERT_TRUE(p);
              p->allgrades1->click();
              p->choose->click();
              {
                  ScriptedModal go([](QDialog& d) { onward(d); });
                  p->preview->click();
              }
              under = openpreview();
              ASSERT_TRUE(under);
              p->cancel->click();
          },
          [this] {
              if (auto* v = walked<frmprintpre>()) {
                  ASSERT_TRUE(activate(v));
                  v->findChild<QAction*>("seven")->trigger();
              }
          },
          [](const Outcome& o) {
              for (const char* name : {"Baker", "Adams", "Cole"}) {
                  EXPECT_TRUE(o.printed.contains(name)) << name << "\n" << o.printed.toStdString();
              }
              EXPECT_FALSE(o.printed.contains("Dunn")) << o.printed.toStdString();
          },
          true});
}

// Print Student Records, All Grades of every student, Preview, E-Mail on page 2: the E-mail
// Portal with Baker's report (the preview closed), Send to a mail server on 127.0.0.1.
TEST_F(BetweenWindows, EmailPortal)
{
    MailServer server;
    ASSERT_TRUE(server.up());
    walk({"the E-mail Portal", "mail",
          [this, &server] {
              mailfrom = "teacher@school.example";
              mailserver = "127.0.0.1";
              mailport = server.portname();
              menu("mnuVPrinter");
              auto* p = shownon<frmprintall>(aslot);
              ASSERT_TRUE(p);
              p->allgrades1->click();
              p->choose->click();
              {
                  ScriptedModal go([](QDialog& d) { onward(d); });
                  p->preview->click();
              }
              frmprintpre* v = openpreview();
              ASSERT_TRUE(v);
              p->cancel->click();
              v->findChild<QAction*>("five")->trigger();  // page 2: Baker
              v->findChild<QAction*>("eight")->trigger();
              under = openfrmsendmail();
              ASSERT_TRUE(under);
              v->close();  // the portal holds its message: the preview is no longer needed
              QApplication::processEvents();
          },
          [this, &server] {
              if (auto* f = walked<frmSendMail>()) {
                  const std::size_t before = server.messages().size();
                  ASSERT_TRUE(activate(f));
                  f->findChild<QPushButton*>("cmdSend")->click();
                  // Until the portal tells the teacher how it went.
                  EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }, 15000)) << "no word of the sending";
                  if (server.messages().size() > before) {
                      sent = received(server);
                  }
              }
          },
          [](const Outcome& o) {
              EXPECT_TRUE(o.sent.startsWith("to: Baker@home.example\n")) << o.sent.toStdString();
              EXPECT_TRUE(o.sent.contains("Baker")) << o.sent.toStdString();
              EXPECT_FALSE(o.sent.contains("Adams")) << o.sent.toStdString();
          }});
}

// A merge letter, the student picker open with Baker and Cole chosen; Finished, then Print
// Student Letters, each letter to its own file.
TEST_F(BetweenWindows, LetterWithItsStudentPicker)
{
    walk({"the word processor's letter and its student picker", "letter",
          [this] {
              menu("mnuwordproc");
              QApplication::processEvents();
              frmwrdproc* w = wordprocessor();
              ASSERT_TRUE(w);
              w->RichTextBox1->setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 Dear "
                                          "<First Name> <Last Name> (ID <ID Number>),\\par}");
              emit w->ComboFields->activated(1);  // a merge letter now
              w->choosestudent->click();
              frmstudents* p = studentpicker(false);
              under = p;
              ASSERT_TRUE(p && p->isVisible());
              auto* org = p->findChild<ListBox*>(QStringLiteral("orglist"));
              ASSERT_TRUE(org);
              for (const char* name : {"Baker", "Cole"}) {
                  int row = -1;
                  for (int i = 0; i < org->ListCount(); ++i) {
                      if (org->List(i).startsWith(QString::fromLatin1(name))) {
                          row = i;
                      }
                  }
                  ASSERT_GE(row, 0) << name;
                  org->setListIndex(row);
                  p->findChild<QPushButton*>(QStringLiteral("enter"))->click();
              }
          },
          [this] {
              if (auto* p = walked<frmstudents>()) {
                  p->findChild<QPushButton*>(QStringLiteral("finished"))->click();
              }
              frmwrdproc* w = wordprocessor();
              ASSERT_TRUE(w) << "the word processor is gone";
              printer().setoutputfile(QString());
              letters = {data.file("l1.pdf"), data.file("l2.pdf")};
              for (const std::string& f : letters) {
                  QFile::remove(QString::fromStdString(f));
                  dialogs.files.push_back(QString::fromStdString(f));
              }
              w->menuitem("mnuPrint")->trigger();
              QApplication::processEvents();
              dialogs.files.clear();
          },
          [](const Outcome& o) {
              EXPECT_TRUE(o.printed.contains("Dear Ann Baker (ID 300)")) << o.printed.toStdString();
              EXPECT_TRUE(o.printed.contains("Dear Cy Cole (ID 100)")) << o.printed.toStdString();
              EXPECT_FALSE(o.printed.contains("Adams")) << o.printed.toStdString();
          }});
}

}  // namespace twtest::between
