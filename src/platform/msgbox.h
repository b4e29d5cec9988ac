// Message boxes with the familiar button and icon flags, scriptable by tests.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QMessageBox;

namespace tw {

namespace mb {
// Buttons
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
// Icons
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
// Default button
inline constexpr int DefaultButton2 = 256;
// Answers
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace mb

// The title of the system's notes and questions to the teacher.
inline constexpr const char* noteteacher = "Note to the Teacher";

// Shows a message box and returns the answer (mb::OK, mb::Yes, ...).
int MsgBox(const QString& text, int flags = mb::OKOnly, const QString& title = QString());
// A file that could not be read or written: "File Error: " and why, as a note to the teacher
// (the report writers' box has no icon: mb::OKOnly).
void fileerrorbox(const QString& description, int flags = mb::Exclamation);

// The window MsgBox shows, built but not shown (tests look at it without waiting on it): at least
// as wide as its title needs, and a word too wide for the box's lines (a server's reply without
// blanks) broken where a line ends, so that the whole text shows.
std::unique_ptr<QMessageBox> msgboxwindow(const QString& text, int flags, const QString& title);

// What a test sees of each box shown.
struct ShownBox {
    QString text;
    int flags = 0;
    QString title;
};

// A run with nobody at the screen (a test or a benchmark program) installs this hook in its main:
// a note, a dialog or a modal window that nothing answers (no script installed, or its queue
// empty) is handed to it with its words instead of shown, and answered the way that ends the flow
// that asked (a box's Cancel, else No, else OK; a dialog cancelled). The program installs none and
// shows them. Installing an empty hook removes it; the one it replaces is returned.
std::function<void(const QString& what)> setunanswered(std::function<void(const QString& what)> hook);
// True, once the hook is told `what`, in a run that has one: the caller then answers as above.
bool unanswered(const QString& what);

// While installed, boxes are recorded and answered from a queue instead of shown. A note with
// only OK is answered OK when the queue is empty (the test reads it from `shown`); a question the
// queue holds no answer for is handed to the unanswered hook (with none, answered Cancel for a box
// with Cancel, else No).
class ScriptedMsgBox {
public:
    ScriptedMsgBox();
    ~ScriptedMsgBox();
    ScriptedMsgBox(const ScriptedMsgBox&) = delete;
    ScriptedMsgBox& operator=(const ScriptedMsgBox&) = delete;

    void answer(int a) { answers.push_back(a); }
    std::deque<int> answers;
    std::vector<ShownBox> shown;
    // Run as each box is shown, before it is answered: a test looks at the windows behind it.
    std::function<void(const ShownBox&)> asking;

private:
    ScriptedMsgBox* previous_;
};

}  // namespace tw
