#include "mainwindow/printerwin.h"

#include <exception>

#include "core/globals.h"
#include "core/settings.h"
#include "platform/printersetup.h"
#include "platform/printtarget.h"

namespace tw {

void printerfont(QWidget* owner)
{
    try {
        Printer& p = printer();
        ChosenFont f = ShowPrinterFont({p.FontName(), p.FontSize()}, printfontmin, printfontmax, owner);
        // The chooser offers nothing else; a size outside the range is never taken.
        if (f.size >= printfontmin && f.size <= printfontmax && !f.name.trimmed().isEmpty()) {
            p.setFontName(f.name);
            p.setFontSize(f.size);
        }
        charwidth = Currency::fromDouble(p.TextWidth(QStringLiteral("N")));
    } catch (const std::exception&) {
        // The command shows no message; the printer and charwidth stay as they are.
    }
}

void printersetup(QWidget* owner, int flags)
{
    Q_UNUSED(flags);  // always the set-up form here
    Printer& p = printer();
    p.setPaperSize(printpaper);
    p.setOrientation(printorient);
    PrinterSettings given;
    given.devicename = p.DeviceName();
    given.orientation = p.Orientation();
    given.papersize = p.PaperSize();
    given.copies = p.setup.copies;
    given.duplex = p.setup.duplex;
    given.quality = p.setup.quality;
    given.colormode = p.setup.colormode;
    given.paperbin = p.setup.paperbin;
    try {
        std::optional<PrinterSettings> chosen = ShowPrinterSetup(given, owner);
        if (!chosen) {
            return;
        }
        // The chosen printer becomes current as the system lists it: names compare in any
        // case, and of equal names the last one listed wins.
        if (chosen->devicename.isEmpty()) {
            p.setDeviceName(QString());
        } else {
            for (const QString& name : installedprinters()) {
                if (name.compare(chosen->devicename, Qt::CaseInsensitive) == 0) {
                    p.setDeviceName(name);
                }
            }
        }
        // Each value on its own: one the printer refuses is skipped.
        if (chosen->copies > 0) {
            p.setup.copies = chosen->copies;
        }
        if (chosen->duplex >= 1 && chosen->duplex <= 3) {
            p.setup.duplex = chosen->duplex;
        }
        p.setOrientation(chosen->orientation);
        p.setPaperSize(chosen->papersize);
        if (chosen->quality >= 0) {
            p.setup.quality = chosen->quality;
        }
        if (chosen->colormode == 1 || chosen->colormode == 2) {
            p.setup.colormode = chosen->colormode;
        }
        if (chosen->paperbin >= 0) {
            p.setup.paperbin = chosen->paperbin;
        }
        printpaper = static_cast<Integer>(p.PaperSize());
        printorient = static_cast<Integer>(p.Orientation());
    } catch (const std::exception&) {
        // No message: the printer keeps what it had.
    }
}

}  // namespace tw
