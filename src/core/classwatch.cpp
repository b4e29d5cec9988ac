#include "core/classwatch.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/globals.h"

namespace tw {

namespace {

std::vector<ClassWatcher*>& watchers()
{
    static std::vector<ClassWatcher*> list;
    return list;
}

bool registered(const ClassWatcher* w)
{
    const auto& l = watchers();
    return std::find(l.begin(), l.end(), w) != l.end();
}

// The windows that agreed to close in the closing of several classes under way (none outside one).
std::vector<const ClassWatcher*>& agreedlist()
{
    static std::vector<const ClassWatcher*> list;
    return list;
}
int closings = 0;  // ClosingMany objects alive
std::function<void(int)> classtofront;

bool agreedbefore(const ClassWatcher* w)
{
    const auto& l = agreedlist();
    return std::find(l.begin(), l.end(), w) != l.end();
}

// A window's question, once per closing of several classes.
bool ask(ClassWatcher* w)
{
    if (agreedbefore(w)) {
        return true;
    }
    if (!w->mayclose()) {
        return false;
    }
    if (closings > 0 && registered(w)) {
        agreedlist().push_back(w);
    }
    return true;
}

bool inslot(int slot)
{
    return slot >= 1 && slot <= maxopen && classes[static_cast<std::size_t>(slot)].inuse == 10;
}

// The watchers of one class (slot >= 1) or of none (slot 0), as they stand now: a window that
// closes while the others are asked drops out of the list, not out of this copy.
std::vector<ClassWatcher*> of(int slot)
{
    std::vector<ClassWatcher*> out;
    for (ClassWatcher* w : watchers()) {
        if (slot == 0 ? w->watchedslot() == 0 : w->watchedslot() == slot) {
            out.push_back(w);
        }
    }
    return out;
}

}  // namespace

ClassWatcher::ClassWatcher(int slot)
{
    watch(slot);
    watchers().push_back(this);
}

ClassWatcher::~ClassWatcher()
{
    auto& l = watchers();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    auto& a = agreedlist();
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
}

void ClassWatcher::watch(int slot)
{
    if (inslot(slot)) {
        slot_ = slot;
        class_ = classes[static_cast<std::size_t>(slot)].opened.key();
    } else {
        slot_ = 0;
        class_ = 0;
    }
}

bool ClassWatcher::watching() const
{
    return slot_ != 0 && inslot(slot_) &&
           classes[static_cast<std::size_t>(slot_)].opened.key() == class_;
}

ClassRec& ClassWatcher::watchedclass() const
{
    return classes[static_cast<std::size_t>(slot_)];
}

bool maycloseclass(int slot)
{
    for (ClassWatcher* w : of(slot)) {
        if (registered(w) && !ask(w)) {
            return false;
        }
    }
    return true;
}

void setclasstofront(std::function<void(int slot)> bring)
{
    classtofront = std::move(bring);
}

ClosingMany::ClosingMany(bool free)
{
    ++closings;
    if (free && !maycloseclass(0)) {
        agreed_ = false;
        return;
    }
    for (int s = 1; s <= maxopen; ++s) {
        if (!inslot(s)) {
            continue;
        }
        for (ClassWatcher* w : of(s)) {
            if (!registered(w) || agreedbefore(w)) {
                continue;
            }
            // The question comes with the class it is about in front.
            if (classtofront) {
                classtofront(s);
            }
            if (!registered(w) || !ask(w)) {
                agreed_ = false;
                return;
            }
        }
    }
}

ClosingMany::~ClosingMany()
{
    if (--closings == 0) {
        agreedlist().clear();
    }
}

void announceclasschange(int slot)
{
    // A window's following that changes its own class again is already following it: that class
    // is not announced twice at once. Another class's announcement goes through.
    static std::array<bool, static_cast<std::size_t>(maxopen) + 1> announcing{};
    if (!inslot(slot) || announcing[static_cast<std::size_t>(slot)]) {
        return;
    }
    struct Flag {
        bool& f;
        ~Flag() { f = false; }
    } flag{announcing[static_cast<std::size_t>(slot)] = true};
    for (ClassWatcher* w : of(slot)) {
        if (registered(w) && w->watching()) {
            w->classchanged();
        }
    }
}

void closeclasswindows(int slot)
{
    for (ClassWatcher* w : of(slot)) {
        if (registered(w)) {
            w->closenow();
        }
    }
}

bool mayclosefree()
{
    return maycloseclass(0);
}

void closefreewindows()
{
    closeclasswindows(0);
}

}  // namespace tw
