/*
 * Lists the installed printers, shows Qt's print dialog as a printer set-up, and offers a font
 * chooser over the families the printer can print. Settings go into a QPrinter through
 * applysettings, the dialog edits that printer, and readsettings turns it back into
 * PrinterSettings. While a ScriptedPrinterSetup exists, the printer list and both dialogs take
 * queued answers from it and record what each was handed. Nested instances form a stack through
 * the file-scope pointer, so they must be destroyed in reverse order of creation.
 */
#include "platform/printersetup.h"

#include <QCollator>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/printtarget.h"

namespace tw {

namespace {

// The innermost live ScriptedPrinterSetup; while it is null, the real system printers and dialogs
// are used.
ScriptedPrinterSetup* scripted = nullptr;

// The names the reports ask for and the families that stand in for them.
struct Alias {
    const char* name;
    const char* family;
};
// printerfontfamilies compares against family case-insensitively, so "liberation sans" is listed
// as "Arial".
const Alias aliases[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

QPrinter::DuplexMode toqtduplex(int d)
{
    // Only 2 and 3 choose two-sided printing; 1 and every other value give DuplexNone.
    switch (d) {
    case 2: return QPrinter::DuplexLongSide;
    case 3: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
    }
}

int fromqtduplex(QPrinter::DuplexMode d)
{
    // Qt modes other than long and short side, such as DuplexAuto, read back as 1 (simplex).
    switch (d) {
    case QPrinter::DuplexLongSide: return 2;
    case QPrinter::DuplexShortSide: return 3;
    default: return 1;
    }
}

// Each setting on its own: one the printer refuses leaves the others in place.
void applysettings(QPrinter& qp, const PrinterSettings& s)
{
    // A copy count of 0 or below becomes 1.
    qp.setCopyCount(std::max(1, s.copies));
    qp.setDuplex(toqtduplex(s.duplex));
    qp.setPageOrientation(s.orientation == orientlandscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
    // id(int) takes the Windows paper code; an unknown code yields Custom, and the printer keeps
    // its current page size.
    QPageSize::PageSizeId id = QPageSize::id(s.papersize);
    if (id != QPageSize::Custom) {
        qp.setPageSize(QPageSize(id));
    }
    // Quality 0 keeps the HighResolution the printer was made with.
    if (s.quality > 0) {
        qp.setResolution(s.quality);
    }
    // Only colormode 1 gives grayscale; 2 and any other value print in colour.
    qp.setColorMode(s.colormode == 1 ? QPrinter::GrayScale : QPrinter::Color);
    // A bin outside Qt's PaperSource range is ignored rather than cast to an invalid enum.
    if (s.paperbin >= 0 && s.paperbin < QPrinter::LastPaperSource) {
        qp.setPaperSource(static_cast<QPrinter::PaperSource>(s.paperbin));
    }
}

PrinterSettings readsettings(const QPrinter& qp, bool pdf)
{
    PrinterSettings s;
    // PDF output reports an empty device name, the mark that no printer is in use.
    s.devicename = pdf ? QString() : qp.printerName();
    s.copies = qp.copyCount();
    s.duplex = fromqtduplex(qp.duplex());
    s.orientation = qp.pageLayout().orientation() == QPageLayout::Landscape ? orientlandscape
                                                                            : orientportrait;
    int code = qp.pageLayout().pageSize().windowsId();
    // windowsId is 0 for sizes with no Windows code; such a size reads back as paperletter.
    s.papersize = code > 0 ? code : paperletter;
    s.quality = qp.resolution();
    s.colormode = qp.colorMode() == QPrinter::GrayScale ? 1 : 2;
    s.paperbin = static_cast<int>(qp.paperSource());
    return s;
}

}  // namespace

ScriptedPrinterSetup::ScriptedPrinterSetup() : previous_(scripted) { scripted = this; }
ScriptedPrinterSetup::~ScriptedPrinterSetup() { scripted = previous_; }

std::vector<QString> installedprinters()
{
    // The scripted list is used even when it is empty, which makes the set-up take the PDF path.
    if (scripted) {
        return scripted->printers;
    }
    std::vector<QString> out;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) {
        out.push_back(n);
    }
    return out;
}

QString defaultprinter()
{
    if (scripted) {
        return scripted->defaultname;
    }
    return QPrinterInfo::defaultPrinterName();
}

std::optional<PrinterSettings> ShowPrinterSetup(const PrinterSettings& given, QWidget* owner)
{
    // The hook's result is used only on the unscripted path; the scripted path ignores it.
    const auto nobody = [&] {
        return unanswered(QStringLiteral("The Printer Set Up dialog nobody answered (printer \"%1\")").arg(given.devicename));
    };
    if (scripted) {
        // Each call is recorded. Answers are consumed front first, and a queued nullopt counts as
        // a cancel.
        scripted->given.push_back(given);
        if (scripted->answers.empty()) {
            nobody();
            return std::nullopt;
        }
        std::optional<PrinterSettings> a = scripted->answers.front();
        scripted->answers.pop_front();
        return a;
    }
    // When the hook returns true, the dialog is not shown and the set-up counts as cancelled.
    if (nobody()) {
        return std::nullopt;
    }
    // With no printer installed, the dialog runs on Qt's PDF output instead.
    const bool pdf = installedprinters().empty();
    if (pdf) {
        MsgBox(QString::fromLatin1(msgpdfprinter), mb::Information, QString::fromLatin1(noteteacher));
    }
    QPrinter qp(QPrinter::HighResolution);
    if (pdf) {
        qp.setOutputFormat(QPrinter::PdfFormat);
    } else if (!given.devicename.isEmpty()) {
        qp.setPrinterName(given.devicename);
    }
    // Applied after the printer name, so the settings act on the chosen device.
    applysettings(qp, given);
    QPrintDialog dlg(&qp, owner);
    dlg.setObjectName(QStringLiteral("printersetupdialog"));
    dlg.setWindowTitle(QStringLiteral("Printer Set Up"));
    // A set-up, not a print job: no page ranges.
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    // It sets the printer up; it does not print.
    for (QDialogButtonBox* box : dlg.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
            ok->setText(QStringLiteral("OK"));
        }
    }
    if (dlg.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The PDF flag is also set when the user picks PDF output inside the dialog, so devicename
    // stays empty in that case too.
    return readsettings(qp, pdf || qp.outputFormat() == QPrinter::PdfFormat);
}

// ---- the printer font ---------------------------------------------------------------------

std::vector<QString> printerfontfamilies()
{
    // Fonts are registered before the database is read, so they are included in the list.
    registerfonts();
    std::vector<QString> out;
    // Keeps the first spelling of each name; later entries equal to it ignoring case are dropped.
    auto add = [&out](const QString& name) {
        auto same = [&name](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; };
        if (std::none_of(out.begin(), out.end(), same)) {
            out.push_back(name);
        }
    };
    for (const QString& family : QFontDatabase::families()) {
        // Private and non-scalable families are skipped.
        if (QFontDatabase::isPrivateFamily(family) || !QFontDatabase::isSmoothlyScalable(family)) {
            continue;
        }
        // "Family [Foundry]" names one family as several makers ship it: list it once.
        QString shown = family.section(QStringLiteral(" ["), 0, 0);
        for (const Alias& a : aliases) {
            if (shown.compare(QLatin1String(a.family), Qt::CaseInsensitive) == 0) {
                shown = QString::fromLatin1(a.name);
            }
        }
        add(shown);
    }
    // Ordered by the locale's collation, ignoring case.
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(out.begin(), out.end(), [&order](const QString& a, const QString& b) {
        return order.compare(a, b) < 0;
    });
    return out;
}

FontChooser::FontChooser(const QString& name, double size, int minsize, int maxsize,
                         QWidget* parent)
    : PortalDialog(parent), givenname_(name), givensize_(size)
{
    setObjectName(QStringLiteral("FontChooser"));
    setWindowTitle(QStringLiteral("Font"));
    families_ = new QListWidget(this);
    families_->setObjectName(QStringLiteral("fontlist"));
    for (const QString& f : printerfontfamilies()) {
        families_->addItem(f);
    }
    sizes_ = new QListWidget(this);
    sizes_->setObjectName(QStringLiteral("sizelist"));
    // Whole points only; the list is empty when minsize is greater than maxsize.
    for (int s = minsize; s <= maxsize; ++s) {
        sizes_->addItem(QString::number(s));
    }
    sample_ = new QLabel(QStringLiteral("AaBbYyZz"), this);
    sample_->setObjectName(QStringLiteral("sample"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(60);

    // MatchFixedString is a whole-name, case-insensitive match. If no item matches, nothing is
    // selected and fontname() falls back to givenname_.
    auto items = families_->findItems(name, Qt::MatchFixedString);
    if (!items.isEmpty()) {
        families_->setCurrentItem(items.first());
    }
    // Matched as text: size 10 gives "10", which can match, but 10.5 gives "10.5", which matches
    // no item, so fontsize() returns givensize_ until a row is picked.
    items = sizes_->findItems(QString::number(size), Qt::MatchExactly);
    if (!items.isEmpty()) {
        sizes_->setCurrentItem(items.first());
    }
    // The sample is redrawn when either list's row changes.
    connect(families_, &QListWidget::currentRowChanged, this, [this] { showsample(); });
    connect(sizes_, &QListWidget::currentRowChanged, this, [this] { showsample(); });

    auto* fontlabel = new QLabel(QStringLiteral("&Font:"), this);
    fontlabel->setBuddy(families_);
    auto* sizelabel = new QLabel(QStringLiteral("&Size:"), this);
    sizelabel->setBuddy(sizes_);
    auto* samplebox = new QGroupBox(QStringLiteral("Sample"), this);
    auto* samplelayout = new QVBoxLayout(samplebox);
    samplelayout->addWidget(sample_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fontlabel, 0, 0);
    grid->addWidget(sizelabel, 0, 1);
    grid->addWidget(families_, 1, 0);
    grid->addWidget(sizes_, 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->addWidget(samplebox, 2, 0, 1, 2);
    grid->addWidget(buttons, 3, 0, 1, 2);
    resize(420, 360);
    // Draws the sample for the initial selection.
    showsample();
}

QString FontChooser::fontname() const
{
    QListWidgetItem* it = families_->currentItem();
    return it ? it->text() : givenname_;
}

double FontChooser::fontsize() const
{
    QListWidgetItem* it = sizes_->currentItem();
    return it ? it->text().toDouble() : givensize_;
}

void FontChooser::showsample()
{
    QFont f(fontfamilyfor(fontname()));
    // A size of 0 or below draws the sample at 10 points.
    f.setPointSizeF(fontsize() > 0 ? fontsize() : 10);
    sample_->setFont(f);
}

ChosenFont ShowPrinterFont(const ChosenFont& given, int minsize, int maxsize, QWidget* owner)
{
    const auto nobody = [&] {
        return unanswered(QStringLiteral("The printer font dialog nobody answered (font \"%1\" %2)").arg(given.name).arg(given.size));
    };
    if (scripted) {
        // Each request is recorded. An empty queue or a queued nullopt returns the given font, so
        // a cancel looks the same as no change.
        scripted->fontrequests.push_back({given, minsize, maxsize});
        if (scripted->fonts.empty()) {
            nobody();
            return given;
        }
        const std::optional<ChosenFont> f = scripted->fonts.front();
        scripted->fonts.pop_front();
        return f.value_or(given);
    }
    // Shown as every portal is, so that a test may drive it; with nobody to drive it, closed.
    if (!modalsdriven() && nobody()) {
        return given;
    }
    FontChooser dlg(given.name, given.size, minsize, maxsize, owner);
    // A cancel returns the given font unchanged.
    if (showmodal(dlg) != QDialog::Accepted) {
        return given;
    }
    // Each value falls back to the given one when its list has no current item.
    return {dlg.fontname(), dlg.fontsize()};
}

}  // namespace tw
