/*
 * Makes the text boxes for one student and lays them out on the portal pages. A LimitBox keeps its
 * own typing limit, but the box's working limit never drops below its current text, so text the
 * program puts in stays whole. Editing brings the working limit back down toward the box's own
 * limit. The name boxes update each other's limits before every key. The file also converts class
 * texts to box texts and back, and fills the student list.
 */
#include "records/studentboxes.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.h"
#include "platform/fonts.h"
#include "platform/listbox.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"
#include "records/students.h"

namespace tw {

LimitBox::LimitBox(QWidget* parent) : QLineEdit(parent)
{
    guardtext(this);
    // After an edit shortens the text the box may hold back typing at its own limit again.
    connect(this, &QLineEdit::textEdited, this, [this] { fit(); });
}

void LimitBox::setlimit(int n)
{
    limit_ = n;
    fit();
}

void LimitBox::fit()
{
    // Without a limit of its own the box takes what the class file keeps; a text the program
    // put in stays whole until the teacher shortens it.
    setboxlimit(this, std::max<qsizetype>(limit_ > 0 ? limit_ : storedmax, text().size()));
}

void LimitBox::puttext(const QString& text)
{
    // Opens the box to the stored maximum before setText, so the box's current limit does not
    // shorten the new text. fit() then narrows the limit again.
    setboxlimit(this, storedmax);
    setText(text);
    fit();
}

std::vector<LimitBox*> StudentBoxes::supplementary() const
{
    // Same order as the optional fields of the clipboard block: parent, phone, work phone, e-mail,
    // address, city, state, zip, birth date.
    return {parent, phone, work, email, address, city, state, zip, birth};
}

std::vector<LimitBox*> StudentBoxes::all() const
{
    // The comment box is not included, since it is not a LimitBox.
    std::vector<LimitBox*> v{lastname, firstname, id};
    for (LimitBox* b : supplementary()) {
        v.push_back(b);
    }
    return v;
}

namespace {

LimitBox* makebox(QWidget* owner, const char* name, int limit)
{
    auto* b = new LimitBox(owner);
    b->setObjectName(QString::fromLatin1(name));
    // setlimit applies the limit at once through fit().
    b->setlimit(limit);
    return b;
}

QLabel* note(QWidget* owner)
{
    auto* l = new QLabel(QStringLiteral("These fields are optional."), owner);
    QFont f = l->font();
    f.setItalic(true);
    l->setFont(f);
    return l;
}

void addrow(QFormLayout* form, QWidget* owner, const char* caption, QLineEdit* box, int width)
{
    auto* label = new QLabel(QString::fromLatin1(caption), owner);
    label->setBuddy(box);
    if (width > 0) {
        // Width is counted in average characters plus 12 pixels. A width of 0 keeps the box's
        // default width.
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * width + 12);
    }
    form->addRow(label, box);
}

}  // namespace

void makenameboxes(QWidget* owner, StudentBoxes& b, const QString& commentname)
{
    b.lastname = makebox(owner, "lastname", 29);
    b.firstname = makebox(owner, "firstname", 29);
    b.id = makebox(owner, "id", 12);
    b.comment = new QPlainTextEdit(owner);
    b.comment->setObjectName(commentname);
    // Tab moves to the next control instead of typing a tab into the comment.
    b.comment->setTabChangesFocus(true);
    b.comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    guardtext(b.comment);
}

void buildsupplementary(QWidget* page2, QWidget* page3, StudentBoxes& b)
{
    b.phone = makebox(page2, "phone", 14);
    b.birth = makebox(page2, "birth", 14);
    b.parent = makebox(page2, "parent", 30);
    b.work = makebox(page2, "work", 14);
    // Limit 0 means the box falls back to the stored maximum in fit().
    b.email = makebox(page2, "email", 0);
    auto* f2 = new QFormLayout;
    addrow(f2, page2, "Student's Home Phone Number", b.phone, 16);
    addrow(f2, page2, "Date of Birth", b.birth, 16);
    addrow(f2, page2, "Parent's Full Name", b.parent, 32);
    addrow(f2, page2, "Parent's Work Phone Number", b.work, 16);
    addrow(f2, page2, "E-Mail Address", b.email, 40);
    auto* v2 = new QVBoxLayout(page2);
    v2->addLayout(f2);
    v2->addWidget(note(page2));
    v2->addStretch();

    b.address = makebox(page3, "address", 50);
    b.city = makebox(page3, "city", 15);
    b.state = makebox(page3, "state", 2);
    b.zip = makebox(page3, "zip", 10);
    auto* f3 = new QFormLayout;
    addrow(f3, page3, "Street Address", b.address, 50);
    addrow(f3, page3, "City", b.city, 17);
    addrow(f3, page3, "State", b.state, 4);
    addrow(f3, page3, "Zip Code", b.zip, 12);
    auto* v3 = new QVBoxLayout(page3);
    v3->addLayout(f3);
    v3->addWidget(note(page3));
    v3->addStretch();
}

int namelimit(const QLineEdit& other)
{
    // Example: if the other name is "Smith", this box holds 25 characters. If the other name is 30
    // or more characters, the box still holds 1.
    return std::max(1, 30 - static_cast<int>(trim(classtext(other.text())).size()));
}

void pairnames(const StudentBoxes& b)
{
    LimitBox* last = b.lastname;
    LimitBox* first = b.firstname;
    beforekeys(last, [last, first] { last->setlimit(namelimit(*first)); });
    beforekeys(first, [last, first] { first->setlimit(namelimit(*last)); });
}

QString boxtext(const Text& t)
{
    return fromclass(t);
}

Text classtext(const QString& s)
{
    return toclass(s);
}

QString commenttobox(const Text& t)
{
    QString s = fromclass(t);
    // CRLF pairs are replaced before lone CRs, so that one line break does not become two.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

Text commentfrombox(const QString& s)
{
    QString t = s;
    // Existing CRLF pairs are folded to LF first, so the last replace cannot produce "\r\r\n". For
    // example, "a\r\nb\nc" becomes "a\r\nb\r\nc".
    t.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return toclass(t);
}

QFont studentlistfont()
{
    registerfonts();
    QFont f(fontfamilyfor(QStringLiteral("Courier New")), 9);
    f.setBold(true);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

void fillstudentlist(ListBox& list, const ClassRec& c, Integer mode)
{
    list.setFont(studentlistfont());  // mode 68 asks for 9 points, the size every mode has
    list.clear();
    list.setTabStops({studenttabstop(c, mode)});
    int i = 0;
    for (const Text& e : studententries(c, mode)) {
        // Each item's data is the student's 1-based position in the roster.
        list.AddItem(boxtext(e), ++i);
    }
    list.widentoentries();  // the longest name with its ID shows whole
}

Text trimmed(const QLineEdit& box)
{
    return Text(trim(classtext(box.text())));
}

Text rtrimmed(const QLineEdit& box)
{
    return Text(rtrim(classtext(box.text())));
}

}  // namespace tw
