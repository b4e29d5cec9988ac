/*
 * Registers opener functions under portal names; the find portal acts only when a word processor
 * is already open, and otherwise does nothing.
 */
#include "tools/install.h"

#include "mainwindow/portals.h"
#include "tools/frmwrdproc.h"
#include "tools/frmseating.h"
#include "tools/frmsendmail.h"

namespace tw {

void installtoolsportals()
{
    setportalopener("frmwrdproc", openwordprocessor);
    setportalopener("frmreplace", [] {
        if (frmwrdproc* w = wordprocessor()) w->Find();
    });
    setportalopener("frmseating", showseating);
    setportalopener("frmSendMail", showfrmsendmail);
}

}  // namespace tw
