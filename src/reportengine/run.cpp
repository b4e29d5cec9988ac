#include "reportengine/run.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTime>
#include <cmath>

#include "core/classscope.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/flexgrid.h"
#include "platform/textcodec.h"
#include "reportengine/printprogress.h"

namespace tw {

namespace {

// The font size a page continues in: 12 points become 11.99 unless the face is "Courier".
double continuingsize(const PrintTarget& t)
{
    double s = t.FontSize();
    if (s == 12 && t.FontName() != "Courier") {
        s = 11.99;
    }
    return s;
}

QString trimmed(const Text& s) { return fromclass(trim(s)); }

// Margin text in twips: "-500" (half an inch, sign inverted) gives -720; empty is "-500".
double margintwips(std::string& setting)
{
    if (trim(setting).empty()) {
        setting = "-500";
    }
    return leadingnumber(setting) * twipsperinch / 1000.0;
}

// The header's wait on a real printer: until the clock's whole second moves on, or wraps.
void printerwait()
{
    auto seconds = [] {
        return static_cast<int>(std::lround(QTime::currentTime().msecsSinceStartOfDay() / 1000.0));
    };
    int start = seconds();
    QElapsedTimer guard;
    guard.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (waitover(start, seconds()) || guard.elapsed() > 1500) {
            break;
        }
    }
}

}  // namespace

bool waitover(int start, int now) { return now >= start + 1 || now < start; }

QString headerdate() { return QDate::currentDate().toString("MM-dd-yyyy"); }

// ---- the work grid -----------------------------------------------------------------------------

const Text& WorkGrid::cell(int row, int col) const
{
    static const Text none;
    if (row < 0 || col < 0 || row >= rows || col >= cols) {
        return none;
    }
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
                 static_cast<std::size_t>(col)];
}

void WorkGrid::set(int row, int col, Text text)
{
    if (row < 0 || col < 0 || row >= rows || col >= cols) {
        return;
    }
    cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
          static_cast<std::size_t>(col)] = std::move(text);
}

void WorkGrid::resize(int newrows, int newcols)
{
    newrows = std::max(newrows, 0);
    newcols = std::max(newcols, 0);
    std::vector<Text> next(static_cast<std::size_t>(newrows) * static_cast<std::size_t>(newcols));
    for (int r = 0; r < std::min(rows, newrows); ++r) {
        for (int c = 0; c < std::min(cols, newcols); ++c) {
            next[static_cast<std::size_t>(r) * static_cast<std::size_t>(newcols) +
                 static_cast<std::size_t>(c)] = std::move(cells[static_cast<std::size_t>(r) *
                                                                    static_cast<std::size_t>(cols) +
                                                                static_cast<std::size_t>(c)]);
        }
    }
    cells = std::move(next);
    rows = newrows;
    cols = newcols;
}

WorkGrid WorkGrid::of(const FlexGridModel& grid)
{
    WorkGrid g;
    g.resize(grid.Rows(), grid.Cols());
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.cols; ++c) {
            g.set(r, c, toclass(grid.TextMatrix(r, c)));
        }
    }
    return g;
}

// ---- Pass ------------------------------------------------------------------------------------

Pass::Pass(const ReportRun& r, PrintTarget& target, ReportRun* c)
    : t(target), run(r), snap(r.snap), counted(c), counting(c != nullptr)
{
}

const ClassRec& Pass::classat(int slot) const
{
    static const ClassRec none;
    if (slot < 0 || slot > maxopen || !snap.byslot[static_cast<std::size_t>(slot)]) {
        return none;
    }
    return *snap.byslot[static_cast<std::size_t>(slot)];
}

int Pass::pagecount() const
{
    // While counting, the last entry is the page still open.
    const bool open = counting && run.pages.size() > 1 && run.pages.back().first == -1;
    return run.pagecount() - (open ? 1 : 0);
}

const PageEntry& Pass::entry(int n) const
{
    static const PageEntry none;
    if (n < 1 || n > pagecount()) {
        return none;
    }
    return run.pages[static_cast<std::size_t>(n)];
}

namespace {

Integer argat(const std::vector<Integer>& a, int n)
{
    return n >= 0 && static_cast<std::size_t>(n) < a.size() ? a[static_cast<std::size_t>(n)] : 0;
}

void setargat(std::vector<Integer>& a, int n, Integer v)
{
    if (n < 0) {
        return;
    }
    if (static_cast<std::size_t>(n) >= a.size()) {
        a.resize(static_cast<std::size_t>(n) + 1, 0);
    }
    a[static_cast<std::size_t>(n)] = v;
}

}  // namespace

Integer Pass::pagearg1(int n) const { return argat(run.arg1, n); }
Integer Pass::pagearg2(int n) const { return argat(run.arg2, n); }

void Pass::setpagearg1(int n, Integer v)
{
    if (counting) {
        setargat(counted->arg1, n, v);
    }
}

void Pass::setpagearg2(int n, Integer v)
{
    if (counting) {
        setargat(counted->arg2, n, v);
    }
}

bool Pass::yield()
{
    // Often enough for the progress form to paint and take a Cancel, without costing a long
    // report a pass through the event loop for every row.
    static QElapsedTimer since;
    if (!since.isValid() || since.elapsed() > 20) {
        QCoreApplication::processEvents();
        since.restart();
    }
    return runstate == 2;
}

std::vector<double> Pass::classwidths(std::string_view what,
                                      const std::function<std::vector<double>()>& measure) const
{
    const FontSpec font = t.font();
    for (const ReportRun::ClassWidths& w : run.classwidths) {
        if (w.what == what && w.font == font) {
            return w.widths;
        }
    }
    run.classwidths.push_back({what, font, measure()});
    return run.classwidths.back().widths;
}

namespace {

// True when the text, printed from the left margin, ends at `width` at the latest.
bool fitsline(const PrintTarget& t, const QString& text, double width)
{
    return t.cut(text, 0, width).size() == text.size();
}

// A text in lines no wider than `width`, parted between words; a word wider than a line goes on
// over the next lines, so that every character prints.
std::vector<QString> wrapped(const PrintTarget& t, const QString& text, double width)
{
    std::vector<QString> lines;
    QString line;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fitsline(t, longer, width)) {
            line = longer;
            continue;
        }
        if (!line.isEmpty()) {
            lines.push_back(line);
        }
        while (!fitsline(t, word, width)) {
            QString part = t.cut(word, 0, width);
            if (part.isEmpty()) {
                part = word.left(1);  // a margin narrower than one character
            }
            lines.push_back(part);
            word.remove(0, part.size());
        }
        line = word;
    }
    if (!line.isEmpty()) {
        lines.push_back(line);
    }
    return lines;
}

// A title or message line centred; a line wider than the page is cut at the right margin. Blanks
// before it print nothing: a line that fits without them is printed whole without them.
void centred(PrintTarget& t, const QString& line, double width)
{
    QString shown = t.cut(line, 0, width);
    if (shown.size() != line.size()) {
        qsizetype blanks = 0;
        while (blanks < line.size() && line.at(blanks) == QLatin1Char(' ')) {
            ++blanks;
        }
        if (blanks > 0) {
            shown = t.cut(line.sliced(blanks), 0, width);
        }
    }
    t.setCurrentX(std::max(0.0, (width - t.TextWidth(shown)) / 2));
    t.Print(shown);
}

// A student's page title in the header's font: whole on its line where it fits (without its
// blanks before it where only they do not), else the words on a line and the student on the next.
std::vector<QString> studenttitle(const PrintTarget& t, const QString& words, const QString& who,
                                  double width)
{
    const QString whole = words + who;
    if (fitsline(t, whole.trimmed(), width)) {
        return {whole};
    }
    std::vector<QString> lines = wrapped(t, words, width);
    for (const QString& line : wrapped(t, who, width)) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

void Pass::makeheader(const QString& title, Integer page) { header(title, nullptr, page); }

void Pass::makeheader(const QString& words, const QString& who, Integer page)
{
    header(words, &who, page);
}

void Pass::header(const QString& title, const QString* who, Integer page)
{
    blocksonpage_ = 0;
    if (t.isprinter() && runstate != 2) {
        Printer& p = printer();
        if (!p.openjob()) {
            runstate = 2;  // no printer and no file: nothing can be printed
        } else {
            showprogress();
            // A printer gets the progress form's second; a PDF file is written at once; a job
            // the teacher has just cancelled waits for nothing.
            if (runstate != 2) {
                if (!p.jobtofile()) {
                    printerwait();
                } else {
                    QCoreApplication::processEvents();
                }
            }
        }
    }
    if (!t.isprinter()) {
        t.Cls();
    }
    t.setCurrentX(0);
    t.setCurrentY(0);
    if (runstate == 2) {
        return;
    }
    if (page != 1) {
        t.EndLine();
        return;
    }
    double s = continuingsize(t);
    t.EndLine();
    t.setFontSize(12);
    bool shown = snap.printmode == 2 || snap.printmode == 4;
    const double datex = snap.pagewidth - t.TextWidth(snap.date);
    if (snap.reportcode > 0 && snap.reportcode < 30 && snap.options.school && shown) {
        // On a narrow page the school gives way to the date: cut a blank before it.
        t.PrintCut(trimmed(cls().school), datex, false);
    }
    t.setCurrentX(datex);
    t.setFontSize(s);
    t.Print(snap.date);
    t.setFontSize(12);
    if (snap.reportcode > 0 && snap.reportcode < 30 && snap.options.teacher && shown) {
        t.Print(trimmed(cls().teacher));
    }
    t.setFontSize(14);
    if (who) {
        for (const QString& line : studenttitle(t, title, *who, snap.pagewidth)) {
            centred(t, line, snap.pagewidth);
        }
    } else {
        centred(t, title, snap.pagewidth);
    }
    centred(t, fromclass(snap.title), snap.pagewidth);
    t.setFontSize(s);
    t.EndLine();
}

void Pass::checkspace(Integer& page)
{
    double y = t.CurrentY();
    double th = t.TextHeight("A");
    double lines = 0;
    if (snap.options.comment1 && curindex >= 1 && curindex <= cls().nstudents) {
        std::string_view c = trim(student(curindex).comment);
        double n = static_cast<double>(c.size()) + 9;
        double breaks = static_cast<double>(std::count(c.begin(), c.end(), '\r'));
        double perline = roundeven(snap.pagewidth / (t.TextWidth("Class") / 5));
        lines = perline > 0 ? roundeven(n / perline + breaks) : 1;
        lines = std::max(lines, 1.0);
    }
    blockheight = static_cast<std::int32_t>(roundeven(blockheight * th));
    double q = roundeven(lines * th / 4);
    // A block taller than a page gets a page of its own: the page is closed before it only when
    // something is already on it, and the next block's test closes the tall page after it.
    if (y + blockheight + q > snap.pagebottom && blocksonpage_ > 0) {
        pagefooter(page, curindex);
        newpage(page);
    }
    ++blocksonpage_;
}

void Pass::pagefooter(Integer& page, Integer row)
{
    double footery = t.CurrentY();
    t.setCurrentX((snap.pagewidth - t.TextWidth("Page  ")) / 2);
    t.Print(QStringLiteral("Page %1").arg(page));
    if (!counting) {
        return;
    }
    std::vector<PageEntry>& pages = counted->pages;
    // pages[n] is the page being closed (opened with its start font), n >= 1.
    int n = static_cast<int>(pages.size()) - 1;
    PageEntry e;
    e.first = n == 1 ? 1 : static_cast<Integer>(pages[n - 1].last + 1);
    if (studentstart) {
        e.first = 1;
    }
    e.last = static_cast<Integer>(row - 1);
    e.student = curindex;
    e.footery = footery;
    e.font = pages[n].font;
    e.step = step;
    pages[n] = e;
    // The next page opens now, in the font in use (the footer does not change it).
    PageEntry next;
    next.font = t.font();
    next.first = -1;  // not closed yet
    pages.push_back(next);
    ++page;
    studentstart = 0;
}

void Pass::newpage(Integer& page)
{
    blocksonpage_ = 0;
    if (t.isprinter()) {
        double s = continuingsize(t);
        t.NewPage();
        t.EndLine();
        t.setFontSize(s);
    } else {
        t.Cls();
    }
    if (counting && pagehead) {
        pagehead(page);
    }
}

bool Pass::continues(int n) const
{
    return step != 0 && n > 1 && entry(n - 1).step == step;
}

void Pass::closepage()
{
    if (!counting || counted->pages.size() < 2) {
        return;
    }
    PageEntry& e = counted->pages.back();
    e.first = 1;
    e.last = 1;
    e.student = curindex;
    e.footery = t.CurrentY();
}

// ---- the run protocol ------------------------------------------------------------------------

void startprint()
{
    pagefirst.clear();
    pagelast.clear();
    pagestudent.clear();
    pagearg1.clear();
    pagearg2.clear();
    pagecount = 0;
    titleprompt();
}

void pagesetup(PrintTarget& target, bool isprinter, double width, double height)
{
    Printer& p = printer();
    if (isprinter) {
        p.openjob();
    } else {
        PageGeometry g = p.geometry();
        g.sheetwidth = width;
        g.sheetheight = height;
        target.setgeometry(g);
        target.setFontName(p.FontName());
        target.setFontSize(p.FontSize());
        target.setForeColor(p.ForeColor());
        target.Cls();
    }
    double top = margintwips(margintop);
    double left = margintwips(marginleft);
    double bottom = margintwips(marginbottom);
    double right = margintwips(marginright);
    p.setScaleOrigin(left, top);
    if (!isprinter) {
        target.setScaleOrigin(left, top);
    }
    double fourlines = std::lround(p.TextHeight("A") * 4);
    pagewidth = static_cast<std::int32_t>(roundeven(p.ScaleWidth() + left + right));
    pagebottom = static_cast<std::int32_t>(
        roundeven(p.ScaleTop() + p.ScaleHeight() + bottom - fourlines));
}

void endprint(PrintTarget& target)
{
    if (!target.isprinter()) {
        return;
    }
    Printer& p = printer();
    p.EndDoc();
    if (printpaper > 0) {
        p.setPaperSize(printpaper);
    }
    if (printorient > 0) {
        p.setOrientation(printorient);
    }
    closeprogress();
}

namespace {

// Whether two classes of equal data are the same class with the same students, titles and
// periods (equal data says nothing of who they are: a class read again gets new identities).
bool sameidentities(const ClassRec& a, const ClassRec& b)
{
    if (a.opened.key() != b.opened.key() || a.students.size() != b.students.size() ||
        a.titles.size() != b.titles.size() || a.periods.size() != b.periods.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.students.size(); ++i) {
        if (a.students[i].row.key() != b.students[i].row.key()) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.titles.size(); ++i) {
        if (a.titles[i].row.key() != b.titles[i].row.key()) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.periods.size(); ++i) {
        if (a.periods[i].row.key() != b.periods[i].row.key()) {
            return false;
        }
    }
    return true;
}

// The class of a slot as the run counts it. A slot unchanged since the last run shares that
// run's copy: comparing costs no allocation, copying a large roster does.
std::shared_ptr<const ClassRec> classcopy(int slot)
{
    const ClassRec& live = classes[static_cast<std::size_t>(slot)];
    if (reportrun) {
        const auto& kept = reportrun->snap.byslot[static_cast<std::size_t>(slot)];
        if (kept && *kept == live && sameidentities(*kept, live)) {
            return kept;
        }
    }
    return std::make_shared<const ClassRec>(live);
}

}  // namespace

std::shared_ptr<ReportRun> beginrun(Integer code, const RunChoice& choice)
{
    auto run = std::make_shared<ReportRun>();
    RunSnapshot& s = run->snap;
    static_cast<RunChoice&>(s) = choice;
    s.reportcode = code;
    s.title = msgtext;
    s.date = headerdate();
    s.printmode = printmode;
    s.nameid = nameid;
    s.student = curindex;
    Printer& p = printer();
    s.geometry = p.geometry();
    s.font = p.font();
    s.forecolor = p.ForeColor();
    s.pagewidth = pagewidth;
    s.pagebottom = pagebottom;
    s.charwidth = measuretextwidth(QStringLiteral("N"), s.font);
    s.slot = static_cast<Integer>(workslot());
    s.cls = classcopy(s.slot);
    s.byslot[static_cast<std::size_t>(s.slot)] = s.cls;
    for (Integer k : s.classslots) {
        if (k >= 1 && k <= maxopen && !s.byslot[static_cast<std::size_t>(k)]) {
            s.byslot[static_cast<std::size_t>(k)] = classcopy(k);
        }
    }
    if (const ReportDef* def = reportdef(code); def && def->prepare) {
        def->prepare(s);
    }
    run->pages.assign(1, PageEntry{});
    run->pages[0].font = s.font;
    return run;
}

std::shared_ptr<ReportRun> beginrun(Integer code)
{
    RunChoice choice;
    choice.options = printoptions;
    return beginrun(code, choice);
}

void countonto(ReportRun& run, PrintTarget& target, const PageRoutine& routine, Integer first,
               Integer last, Integer& page)
{
    if (!routine) {
        return;
    }
    if (run.pages.empty()) {
        run.pages.emplace_back();
    }
    // The page being counted is opened in the font the target starts with.
    PageEntry open;
    open.font = target.font();
    open.first = -1;
    run.pages.push_back(open);
    Pass pass(run, target, &run);
    routine(pass, first, last, page);
    // The page opened after the last footer was never closed.
    if (run.pages.size() > 1 && run.pages.back().first == -1) {
        run.pages.pop_back();
    }
}

void countpart(ReportRun& run, Integer first, Integer last, Integer& page)
{
    const ReportDef* def = reportdef(run.snap.reportcode);
    if (!def || !def->page) {
        return;
    }
    if (def->replay == Replay::Student) {
        run.students.push_back(first);
    }
    MeasureTarget hidden;
    hidden.setgeometry(run.snap.geometry);
    hidden.setfont(run.snap.font);
    hidden.setForeColor(run.snap.forecolor);
    countonto(run, hidden, def->page, first, last, page);
}

void endcount(const std::shared_ptr<ReportRun>& run)
{
    const int n = std::max(run->pagecount(), 0);
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    run->arg1.resize(std::max(run->arg1.size(), size), 0);
    run->arg2.resize(std::max(run->arg2.size(), size), 0);
    // The globals are a copy of the run's page map, written whole, once.
    pagecount = static_cast<Integer>(n);
    pagefirst.assign(size, 0);
    pagelast.assign(size, 0);
    pagestudent.assign(size, 0);
    for (int i = 1; i <= n; ++i) {
        pagefirst[static_cast<std::size_t>(i)] = run->pages[static_cast<std::size_t>(i)].first;
        pagelast[static_cast<std::size_t>(i)] = run->pages[static_cast<std::size_t>(i)].last;
        pagestudent[static_cast<std::size_t>(i)] = run->pages[static_cast<std::size_t>(i)].student;
    }
    pagearg1 = run->arg1;
    pagearg2 = run->arg2;
    setcurrentrun(run);
}

bool countrun(const std::shared_ptr<ReportRun>& run)
{
    const ReportDef* def = reportdef(run->snap.reportcode);
    run->pages.assign(1, PageEntry{});
    run->pages[0].font = run->snap.font;
    run->students.clear();
    run->classwidths.clear();  // a recount measures again
    run->arg1.resize(std::min<std::size_t>(run->arg1.size(), 1));
    run->arg2.resize(std::min<std::size_t>(run->arg2.size(), 1));
    if (!def || !def->page) {
        return false;
    }
    Integer first = 1, last = run->snap.cls->nstudents;
    if (def->replay == Replay::Student) {
        first = last = run->snap.student;
    }
    Integer page = 1;
    countpart(*run, first, last, page);
    endcount(run);
    return true;
}

std::shared_ptr<ReportRun> runreport(Integer code)
{
    reportcode = code;
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    auto run = beginrun(code);
    countrun(run);
    return run;
}

std::shared_ptr<ReportRun> currentrun() { return reportrun; }
void setcurrentrun(std::shared_ptr<ReportRun> run) { reportrun = std::move(run); }

void printpage(const ReportRun& run, PrintTarget& target, Integer page)
{
    const ReportDef* def = reportdef(run.snap.reportcode);
    if (!def || !def->page) {
        return;
    }
    if (run.snap.reportcode != 22 && (page < 1 || page > run.pagecount())) {
        return;
    }
    if (target.isprinter()) {
        target.setScaleOrigin(run.snap.geometry.scaleleft, run.snap.geometry.scaletop);
    } else {
        target.setgeometry(run.snap.geometry);
    }
    const int p = std::clamp<int>(page, 1, std::max(run.pagecount(), 1));
    const bool mapped = static_cast<std::size_t>(p) < run.pages.size();
    const PageEntry e = mapped ? run.pages[static_cast<std::size_t>(p)] : PageEntry{};
    target.setfont(mapped ? e.font : run.snap.font);
    target.setForeColor(run.snap.forecolor);
    Pass pass(run, target);
    const bool bystudent = def->replay == Replay::Student;
    Integer n = page;
    def->page(pass, bystudent ? e.student : e.first, bystudent ? e.student : e.last, n);
}

void printpage(PrintTarget& target, Integer page)
{
    if (reportrun) {
        printpage(*reportrun, target, page);
    }
}

bool printrun(const ReportRun& run, int from, int to)
{
    Printer& p = printer();
    // The pages set the printer's font as they go; the teacher's font is put back after.
    const FontSpec font = p.font();
    struct Restore {
        Printer& p;
        FontSpec f;
        ~Restore() { p.setfont(f); }
    } restore{p, font};
    runstate = 1;
    from = std::max(from, 1);
    to = std::min(to, std::max(run.pagecount(), 1));
    for (int n = from; n <= to; ++n) {
        if (n > from) {
            p.NewPage();
        }
        printpage(run, p, static_cast<Integer>(n));
        if (runstate == 2 || p.failed()) {
            p.KillDoc();
            endprint(p);  // paper and orientation back, progress form closed
            return false;
        }
    }
    endprint(p);
    return true;
}

bool writereport(const ReportRun& run, const std::string& path, Integer page)
{
    const ReportDef* def = reportdef(run.snap.reportcode);
    if (!def || !def->write) {
        return false;
    }
    return def->write(run, path, page);
}

bool writehtml(const ReportRun& run, const std::string& path, Integer page)
{
    const ReportDef* def = reportdef(run.snap.reportcode);
    if (!def || !def->html) {
        return false;
    }
    return def->html(run, path, page);
}

std::vector<Integer> writtenstudents(const ReportRun& run, Integer page)
{
    if (opcode == 15) {
        if (page >= 1 && page <= run.pagecount()) {
            return {run.pages[static_cast<std::size_t>(page)].student};
        }
        return {};
    }
    return run.students;
}

}  // namespace tw
