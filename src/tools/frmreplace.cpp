/*
 * Runs a find-and-replace dialog over a RichTextBox that it holds by reference. The constructor
 * lays out the fields, checks and buttons and wires each button to a handler. Find Next walks
 * forward through the editor's text from one past the last match, and searchpos_ carries that
 * position from click to click. Replace writes the replacement over the editor's selection.
 * Replace All first replaces the current selection, then replaces every further match from the
 * start of the text.
 */
#include "tools/frmreplace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/msgbox.h"
#include "platform/richtext.h"

namespace tw {

frmreplace::frmreplace(RichTextBox& editor, QWidget* parent) : PortalDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("frmreplace"));
    setWindowTitle(QStringLiteral("Find and Replace Portal"));
    auto* grid = new QGridLayout(this);
    auto* find = new QLabel(QStringLiteral("&Find what"));
    find->setObjectName(QStringLiteral("find"));
    auto* replace = new QLabel(QStringLiteral("&Replace with"));
    replace->setObjectName(QStringLiteral("replace"));
    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    find->setBuddy(Text1);
    replace->setBuddy(Text2);
    Check1 = new QCheckBox(QStringLiteral("Case sensitive"));
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Whole word only"));
    Check2->setObjectName(QStringLiteral("Check2"));
    FindNext = new QPushButton(QStringLiteral("Find &Next"));
    FindNext->setObjectName(QStringLiteral("FindNext"));
    FindNext->setDefault(true);
    ReplaceWord = new QPushButton(QStringLiteral("R&eplace"));
    ReplaceWord->setObjectName(QStringLiteral("ReplaceWord"));
    auto* Label1 = new QLabel(QStringLiteral("(after word[s] found)"));
    Label1->setObjectName(QStringLiteral("Label1"));
    ReplaceAll = new QPushButton(QStringLiteral("Replace &All"));
    ReplaceAll->setObjectName(QStringLiteral("ReplaceAll"));
    cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    grid->addWidget(find, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(FindNext, 0, 2);
    grid->addWidget(replace, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(ReplaceWord, 1, 2);
    grid->addWidget(Label1, 2, 2);
    grid->addWidget(Check1, 2, 1);
    grid->addWidget(Check2, 3, 1);
    grid->addWidget(ReplaceAll, 3, 2);
    grid->addWidget(cancel, 4, 2);
    // Tab goes as the window is filled in: what to find, what to put, the two checks, then the
    // buttons (the grid would give each text box's row button first).
    taborder({Text1, Text2, Check1, Check2, FindNext, ReplaceWord, ReplaceAll, cancel});
    // Both replace buttons start off; after that each Find Next turns them on or off from its own
    // result.
    ReplaceWord->setEnabled(false);
    ReplaceAll->setEnabled(false);
    connect(FindNext, &QPushButton::clicked, this, &frmreplace::FindNext_Click);
    connect(ReplaceWord, &QPushButton::clicked, this, &frmreplace::ReplaceWord_Click);
    connect(ReplaceAll, &QPushButton::clicked, this, &frmreplace::ReplaceAll_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int frmreplace::options() const
{
    // The checks add their flags together, so both checked passes WholeWord + MatchCase and
    // neither checked passes 0.
    return (Check2->isChecked() ? rtf::WholeWord : 0) + (Check1->isChecked() ? rtf::MatchCase : 0);
}

void frmreplace::FindNext_Click()
{
    // Only the first click forces a start from position 0 (searchpos_ -1 plus one), whatever
    // searchposition() showed before.
    if (firstsearch_) {
        searchpos_ = -1;
        firstsearch_ = false;
    }
    // An empty search text finds nothing.
    searchpos_ = editor_.Find(Text1->text(), searchpos_ + 1, options());
    bool found = searchpos_ >= 0;
    if (!found) {
        MsgBox(QStringLiteral("String not found"), mb::OKOnly);
    }
    ReplaceWord->setEnabled(found);
    ReplaceAll->setEnabled(found);
}

void frmreplace::ReplaceWord_Click() { editor_.setSelText(Text2->text()); }

void frmreplace::ReplaceAll_Click()
{
    const QString what = Text1->text();
    const QString with = Text2->text();
    const int opts = options();
    // The change in length that each replacement makes, for example "cat" by "dog!" gives 1; it is
    // negative when the replacement is shorter.
    const int grow = static_cast<int>(with.size() - what.size());
    // The text put in never becomes a match itself: each search goes on after the text just
    // inserted, and the first insertion (at the selection) is stepped over when reached.
    int keepfrom = editor_.SelStart();
    editor_.setSelText(with);
    // keepfrom..keepto is the span of the text that replaced the selection; with an empty
    // replacement the span is empty.
    int keepto = keepfrom + static_cast<int>(with.size());
    int start = 0;
    for (;;) {
        int at = editor_.Find(what, start, opts);
        // A match that overlaps the inserted span is passed over by restarting the search at its
        // end. For example, with the span at 10..14 and "cat" found at 12, the search resumes at
        // 14. With an empty replacement the test is off, since nothing was inserted to match.
        if (at >= 0 && at < keepto && at + what.size() > keepfrom && !with.isEmpty()) {
            start = keepto;
            continue;
        }
        // After the loop, searchpos_ is always negative.
        searchpos_ = at;
        if (at < 0) {
            break;
        }
        editor_.setSelText(with);
        // Only a replacement before the kept span moves it. With "cat" by "dog!" at 2 and a span
        // of 10..14, the span becomes 11..15.
        if (at < keepfrom) {
            keepfrom += grow;
            keepto += grow;
        }
        // The next search begins just past the text put in, so a replacement that contains the
        // search text is not searched again.
        start = at + static_cast<int>(with.size());
    }
    MsgBox(QStringLiteral("          Replacing Completed"), mb::OKOnly);
}

}  // namespace tw
