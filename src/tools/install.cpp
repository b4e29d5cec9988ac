#include "tools/install.h"

#include "mainwindow/portals.h"
#include "tools/frmsendmail.h"

namespace tw {

void installtoolsportals()
{
    setportalopener("frmSendMail", showfrmsendmail);
}

}  // namespace tw
