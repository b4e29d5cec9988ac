#include "records/studentlist.h"

#include <algorithm>

#include "core/text.h"
#include "platform/listbox.h"
#include "platform/textcodec.h"

namespace tw {

Text studententry(const StudentRec& s, Integer mode, bool rawid68)
{
    Text name = Text(trim(s.lastname)) + ", " + Text(trim(s.firstname));
    switch (mode) {
    case 68: return name + "\t" + (rawid68 ? s.id : Text(trim(s.id)));
    case 73: return " " + s.id;
    case 82: return " " + Text(trim(s.id)) + "\t" + name;
    default: return name;
    }
}

void fillstudentlist(ListBox& list, const ClassRec& c, Integer mode, int offset, int offset68,
                     bool rawid68)
{
    if (mode == 68) {
        QFont f = list.font();
        f.setPointSize(9);
        list.setFont(f);
        offset = offset68;
    }
    list.setTabStop(mode == 82 ? 56 : c.maxlastlen + c.maxfirstlen + offset);
    list.clear();
    const int n = std::max(0, std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1));
    QStringList entries;
    entries.reserve(n);
    for (int i = 1; i <= n; ++i) {
        entries << fromclass(studententry(c.students[i], mode, rawid68));
    }
    list.addItems(entries);
}

}  // namespace tw
