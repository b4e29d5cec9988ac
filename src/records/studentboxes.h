// The text boxes of the add and edit portals: boxes whose limit holds back what the teacher
// types or pastes but never cuts text the program puts in, the two supplementary pages both
// portals share, and the conversions of student texts at the window's edge.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <vector>

#include "core/records.h"

class QLabel;

namespace tw {

class ListBox;

class LimitBox : public QLineEdit {
    Q_OBJECT
public:
    explicit LimitBox(QWidget* parent = nullptr);
    // The most characters the teacher can type (0: no limit); text already there stays whole.
    void setlimit(int n);
    int limit() const { return limit_; }
    // Text put in by the program, whole whatever the limit.
    void puttext(const QString& text);

private:
    void fit();
    int limit_ = 0;
};

// The boxes of one student, named as the portals name them.
struct StudentBoxes {
    LimitBox* lastname = nullptr;
    LimitBox* firstname = nullptr;
    LimitBox* id = nullptr;
    QPlainTextEdit* comment = nullptr;
    LimitBox* phone = nullptr;
    LimitBox* birth = nullptr;
    LimitBox* parent = nullptr;
    LimitBox* work = nullptr;
    LimitBox* email = nullptr;
    LimitBox* address = nullptr;
    LimitBox* city = nullptr;
    LimitBox* state = nullptr;
    LimitBox* zip = nullptr;

    std::vector<LimitBox*> supplementary() const;  // parent .. zip, birth
    std::vector<LimitBox*> all() const;            // names, ID and the supplementary boxes
};

// Makes the three name boxes (limits 29, 29, 12) and the comment box.
void makenameboxes(QWidget* owner, StudentBoxes& b, const QString& commentname);
// Fills the supplementary pages: home phone, birth date, parent, work phone and e-mail on
// page 2, the address on page 3, each with its label, limit and the note of optional fields.
void buildsupplementary(QWidget* page2, QWidget* page3, StudentBoxes& b);

// The name rule: a name box holds at most 30 characters minus the other name's trimmed length,
// and never less than 1.
int namelimit(const QLineEdit& other);
// Before a key takes effect in either name box, that box's limit follows the other name.
void pairnames(const StudentBoxes& b);

// Class texts (windows-1252) to box texts and back; comments keep their line breaks as
// carriage return and line feed in the class.
QString boxtext(const Text& t);
Text classtext(const QString& s);
QString commenttobox(const Text& t);
Text commentfrombox(const QString& s);

// The student lists of the edit and delete portals: fixed pitch, bold, 9 points.
QFont studentlistfont();
// Fills a student list from the roster in the display mode, with its one tab stop.
void fillstudentlist(ListBox& list, const ClassRec& c, Integer mode);

// Blanks removed at both ends, or on the right only, of a box's text, as class text.
Text trimmed(const QLineEdit& box);
Text rtrimmed(const QLineEdit& box);

}  // namespace tw
