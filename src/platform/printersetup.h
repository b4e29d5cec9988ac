// Choosing the printer: the system's printers, the printer set-up dialog and the printer-font
// chooser, each scriptable by tests so that no test needs a printer or shows a dialog.
#pragma once

#include <QDialog>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "platform/portal.h"

class QListWidget;
class QLabel;

namespace tw {

// What the printer set-up dialog is handed and reports back. Orientation and paper size use
// the printer's codes (orientportrait, paperletter, ...); duplex 1 simplex, 2 long edge,
// 3 short edge; colour mode 1 monochrome, 2 colour; quality in dots per inch (0 = the
// printer's own); paper bin is the system's number of the paper source (0 = the only one).
struct PrinterSettings {
    QString devicename;  // empty: no printer installed, reports go to a PDF file
    int copies = 1;
    int duplex = 1;
    int orientation = 1;
    int papersize = 1;
    int quality = 0;
    int colormode = 2;
    int paperbin = 0;
    bool operator==(const PrinterSettings&) const = default;
};

// The names of the installed printers, and the system's default one (empty when none).
std::vector<QString> installedprinters();
QString defaultprinter();

// The note shown when the set-up finds no printer to choose.
inline constexpr const char* msgpdfprinter =
    "No printer is installed on this computer. Reports will be printed to a PDF file; "
    "you will be asked for its name when you print.";

// Shows the printer set-up dialog on the given settings (with no printer installed, first the
// note above, then the dialog on the PDF printer). Nothing when the teacher cancelled.
std::optional<PrinterSettings> ShowPrinterSetup(const PrinterSettings& given,
                                                QWidget* owner = nullptr);

// The printer-font chooser: the families the printer can print (the installed scalable fonts,
// with the metric substitutes shown under the names the reports ask for) in sizes
// minsize..maxsize whole points. Reports no cancel: it returns the font it was given.
std::vector<QString> printerfontfamilies();

class FontChooser : public PortalDialog {
    Q_OBJECT
public:
    FontChooser(const QString& name, double size, int minsize, int maxsize,
                QWidget* parent = nullptr);

    QString fontname() const;
    double fontsize() const;

private:
    void showsample();

    QListWidget* families_;
    QListWidget* sizes_;
    QLabel* sample_;
    QString givenname_;
    double givensize_;
};

struct ChosenFont {
    QString name;
    double size = 10;
};
ChosenFont ShowPrinterFont(const ChosenFont& given, int minsize, int maxsize,
                           QWidget* owner = nullptr);

// While installed, the printer list and both dialogs are answered from here. A dialog its queue
// holds no answer for is handed to the unanswered hook (platform/msgbox.h) and cancelled (the
// set-up) or answered with the given font.
class ScriptedPrinterSetup {
public:
    ScriptedPrinterSetup();
    ~ScriptedPrinterSetup();
    ScriptedPrinterSetup(const ScriptedPrinterSetup&) = delete;
    ScriptedPrinterSetup& operator=(const ScriptedPrinterSetup&) = delete;

    std::vector<QString> printers;                          // the "installed" printers
    QString defaultname;                                    // the "system default"
    std::deque<std::optional<PrinterSettings>> answers;    // answers of the set-up dialog
    std::vector<PrinterSettings> given;                     // what each set-up was handed
    std::deque<std::optional<ChosenFont>> fonts;            // answers of the font chooser (nothing: cancelled)
    struct FontRequest {
        ChosenFont given;
        int minsize = 0;
        int maxsize = 0;
    };
    std::vector<FontRequest> fontrequests;

private:
    ScriptedPrinterSetup* previous_;
};

}  // namespace tw
