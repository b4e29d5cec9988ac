// The windows that stay open beside a class (the register, a seating chart, a grading editor, a
// statistics window, ...). Each works on the class it was opened for and closes with it; before
// a class closes, each that holds entries the teacher typed and that are not yet in the class
// asks its own question first, so nothing typed is lost without a word.
#pragma once

#include <functional>
#include <utility>

#include "core/records.h"

namespace tw {

class ClassWatcher {
public:
    // Watches the class now in `slot`; 0 (or a free slot) for a window of no class, which is
    // asked only when the program closes.
    explicit ClassWatcher(int slot);
    virtual ~ClassWatcher();
    ClassWatcher(const ClassWatcher&) = delete;
    ClassWatcher& operator=(const ClassWatcher&) = delete;

    // The slot watched (0: none), and whether that slot still holds the class of the opening.
    int watchedslot() const { return slot_; }
    bool watching() const;
    // The class in the watched slot (entry 0, empty, for a window of no class).
    ClassRec& watchedclass() const;

    // The window's question when it holds typed entries not yet in its class: false keeps the
    // window with what was typed, and stops the closing. Asked once per closing.
    virtual bool mayclose() { return true; }
    // Goes without a question: its class closes (or closed), or the program ends.
    virtual void closenow() = 0;
    // Its class changed while it was open (a command of the class window ended): it shows the
    // class as it is now, keeping what is chosen and what was typed by identity, so that the
    // click that brings it forward acts on what it showed.
    virtual void classchanged() {}

protected:
    // Watches another class (a window that moved to the class it now serves).
    void watch(int slot);

private:
    int slot_ = 0;
    RowKey class_ = 0;
};

// A watch on one class for a window that holds several (a preview of merged classes, the combined
// portal's list): runs `onclose` with itself when its class closes.
class ClassWatch : public ClassWatcher {
public:
    ClassWatch(int slot, std::function<void(ClassWatch&)> onclose)
        : ClassWatcher(slot), onclose_(std::move(onclose))
    {
    }
    void closenow() override
    {
        if (onclose_) {
            onclose_(*this);
        }
    }

private:
    std::function<void(ClassWatch&)> onclose_;
};

// Before the class in `slot` closes: every window watching it asks its question, in the order
// they were opened; false as soon as one keeps its entries (the rest are not asked).
bool maycloseclass(int slot);

// How a class comes to the front for its windows' questions (the frame sets it).
void setclasstofront(std::function<void(int slot)> bring);

// One closing of several classes at once (Close All, the program's end). Every window of every
// open class, and with `free` every window of no class, asks its question before the first class
// closes: the windows of no class first, then the classes in slot order, each class brought to
// the front for its windows' questions. While one lives, a window that agreed is not asked again
// as its class then closes.
class ClosingMany {
public:
    explicit ClosingMany(bool free);
    ~ClosingMany();
    ClosingMany(const ClosingMany&) = delete;
    ClosingMany& operator=(const ClosingMany&) = delete;

    // False when a window kept its typed entries: nothing may close, every class and window stays.
    bool agreed() const { return agreed_; }

private:
    bool agreed_ = true;
};

// A command of the class window in `slot` ended: every window watching that class follows it
// now, in the order they were opened (a window closed by another's following is not asked).
void announceclasschange(int slot);

// The windows watching the class in `slot` close with it.
void closeclasswindows(int slot);
// Before the program ends: every window of no class asks its question; false when one stays.
bool mayclosefree();
// Every window of no class closes.
void closefreewindows();

}  // namespace tw
