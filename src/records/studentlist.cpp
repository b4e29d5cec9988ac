/*
 * Fills a list box with the student entries of one display mode and sets its single tab stop; mode
 * 68 also takes a 9-point font and its own offset, and trims the ID after the tab unless rawid68
 * is set.
 */
#include "records/studentlist.h"

#include "core/text.h"
#include "platform/listbox.h"
#include "platform/textcodec.h"
#include "records/students.h"

namespace tw {

void fillstudentlist(ListBox& list, const ClassRec& c, Integer mode, int offset, int offset68,
                     bool rawid68)
{
    if (mode == 68) {
        QFont f = list.font();
        f.setPointSize(9);
        list.setFont(f);
        offset = offset68;
    }
    list.setTabStops({mode == 82 ? 56 : c.maxlastlen + c.maxfirstlen + offset});
    list.clear();
    QStringList entries;
    for (Text e : studententries(c, mode)) {
        if (mode == 68 && !rawid68) {
            const std::size_t tab = e.find('\t');
            // Keeps the name and the tab as they are and trims only the ID after it.
            e = e.substr(0, tab + 1) + Text(trim(std::string_view(e).substr(tab + 1)));
        }
        entries << fromclass(e);
    }
    list.addItems(entries);
    list.widentoentries();  // the longest name with its ID shows whole
}

}  // namespace tw
