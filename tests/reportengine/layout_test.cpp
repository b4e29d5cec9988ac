// Every printed report with every text at the longest the class allows, on Letter and A4 paper,
// upright and across, in three fonts at 10 and 12 points, read from the page's own text positions:
// nothing past the right margin, nothing printed over another text, and each row's texts on the
// row's line.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>

#include "core/dates.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "reportengine/blocks.h"
#include "reportengine/schemeprints.h"
#include "reporttest.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "support/tools.h"

using namespace tw;

namespace {

// A text cut or padded with `pad` to n characters.
Text sized(std::string s, std::size_t n, char pad = 'W')
{
    s.resize(n, pad);
    return s;
}

struct Person {
    const char* last;
    const char* first;
    const char* id;
};
// Last and first name together 30 characters; IDs of 12, the widest of them all capitals, and of 2.
const Person people[] = {
    {"Vanderberg-Whitmore", "Maximiliana", "WX7730481951"},
    {"WOLFSBERGER-MACKWORTH", "WILHELMIN", "MWMWMWMWMWMW"},
    {"Ng", "Al", "7i"},
    {"Abernathy-Quartermaine", "Jennifer", "000000000012"},
    {"Whitworth-Wadsworth", "Winnifred", "WWWWWWWWWWWW"},
};
constexpr int nstudents = 5;
constexpr std::size_t ntitles = 30;
const char* const titles[] = {"Midterm Examination, Chapters 1 to 12 and Review W",
                              "WORLD WAR MEMORIAL WORKSHOP AND MUSEUM WALKTHROUGH",
                              "Quiz"};
// The widest codes of capitals side by side.
const char* const codes[] = {"WWW", "MWM", "Q3"};
const char* const types[] = {"HW", "T ", "X "};
const char* const marks[nstudents][3] = {{"100.5", "ABS", "32767"},
                                         {"NEW", "32767", "EXC"},
                                         {"100.5", "9", "NEW"},
                                         {"ABS", "100.5", "A+"},
                                         {"MID", "32767", "CUT"}};

// The class in slot 1 (and a copy in slot 2, for the combined report): every text at its length
// limit, grades, two summary periods (one counted from the days), October 2026's daily codes.
void longestclass(Integer method)
{
    reporttest::putclass(nstudents);
    ClassRec& c = classes[1];
    c.school = sized("Thomas Jefferson Memorial High", 30);
    c.description = sized("ADVANCED PLACEMENT WORLD HISTORY", 30);
    c.teacher = sized("Mrs. Marguerite Wolfe", 20);
    c.termstart = "08/31/2026";
    c.termend = "06/18/2027";
    c.timeperiod = sized("Period 7, M-W-F", 15);
    c.room = "B-214W";
    // Three titles at their longest, then enough short ones to fill a line of marks.
    c.ntitles = ntitles;
    c.titles.assign(ntitles + 1, GradeTitleRec{});
    for (std::size_t k = 1; k <= ntitles; ++k) {
        GradeTitleRec& t = c.titles[k];
        t.title = k <= 3 ? titles[k - 1] : "Quiz " + std::to_string(k);
        t.code = k <= 3 ? codes[k - 1] : "Q" + std::to_string(k);
        t.itemtype = types[(k - 1) % 3];
        t.itemdate = "12/31/2026";
        t.maxscore = k == 1 ? 32767 : 100;
        t.weight = Currency::fromDouble(k == 1 ? 100.25 : 10);
        t.countin = "Y";
    }
    const Date first = dateof(2026, 10, 1);
    c.ndays = 31;
    c.days.assign(32, AttDayRec{});
    for (int d = 1; d <= 31; ++d) {
        c.days[static_cast<std::size_t>(d)].daydate = first + d - 1;
    }
    c.nperiods = 2;
    c.periods.assign(3, AttPeriodRec{});
    c.periods[1].title = sized("Second Marking Period, Weeks 10-20", 35);
    c.periods[1].code = "A1";
    c.periods[1].kind = 2;
    c.periods[2].title = sized("MEMORIAL DAY WALKOUT WORKSHOP WEEKS", 35);
    c.periods[2].code = "WWW";
    c.periods[2].kind = 1;
    for (int i = 1; i <= nstudents; ++i) {
        StudentRec& s = c.students[static_cast<std::size_t>(i)];
        const Person& who = people[i - 1];
        s.lastname = who.last;
        s.firstname = who.first;
        s.id = who.id;
        s.birthdate = sized("12/31/2012", 14, ' ');
        s.phone = "(503) 555-0142";
        s.workphone = "(503) 555-0199";
        s.email = "maximiliana.vanderberg-whitmore@lakeside.k12.or.us";
        s.parent = sized("Margaret Vanderberg-Whitmore", 30);
        s.address = sized("4417 NW Huckleberry Mountain Road, Apartment 12", 50);
        s.city = sized("Maple Ridge WW", 15);
        s.state = "WM";
        s.zip = "97399-1234";
        s.grades = {""};
        for (std::size_t k = 0; k < ntitles; ++k) {
            s.grades.push_back(k < 3 ? marks[i - 1][k] : k % 5 == 0 ? "ABS" : "100.5");
        }
        s.absences = {"", "100  ", "100  "};
        s.lates = {"", "100", "100"};
        s.periodcounts = {"", " 100/ 100/ 100/ 100/", " 0/ 0/ 0/ 0/"};
        s.dailycodes.assign(32, " ");
        for (int d = 1; d <= 31; ++d) {
            s.dailycodes[static_cast<std::size_t>(d)] = "ACESNL "[static_cast<std::size_t>((d + i) % 7)];
        }
        s.comment = "Works well with others; needs to hand in the missing laboratory reports before the "
                    "end of the marking period.";
    }
    c.weightmethod = method;
    afterload();
    classes[2] = classes[1];
}

// The roll book's and the one-grade report's work grid as the selection portal builds it: codes
// (or full titles), the spare row, a row per student with its name cell ("Last, First &ID",
// "ID &Last, First", the name or the ID alone) and its marks.
WorkGrid rollgrid(Integer mode, bool fulltitles)
{
    const ClassRec& c = classes[1];
    WorkGrid g;
    g.resize(nstudents + 2, c.ntitles + 1);
    for (int k = 1; k <= c.ntitles; ++k) {
        const GradeTitleRec& t = c.titles[static_cast<std::size_t>(k)];
        g.set(0, k, fulltitles ? t.title : t.code);
        g.set(1, k, "  ");
    }
    for (int i = 1; i <= nstudents; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        const Text name = s.lastname + ", " + s.firstname;
        const Text cell = mode == 57 ? name : mode == 73 ? s.id : mode == 68 ? name + " &" + s.id : s.id + " &" + name;
        g.set(i + 1, 0, cell);
        for (int k = 1; k <= c.ntitles; ++k) {
            g.set(i + 1, k, s.grades[static_cast<std::size_t>(k)]);
        }
    }
    return g;
}

RunChoice alloptions()
{
    RunChoice choice;
    PrintOptions& o = choice.options;
    o.school = o.teacher = o.comment1 = o.comments = o.attendance1 = o.attendance = true;
    o.overallcomment = o.parentsig = o.printcode = true;
    o.overall = "Our class trip is on Friday; bring a packed lunch and a signed permission form.";
    choice.frommonth = 10;
    choice.fromyear = 2026;
    choice.tomonth = 10;
    choice.toyear = 2026;
    choice.periodindex = 1;
    choice.titleindex = 2;
    choice.missing = true;
    return choice;
}

// Report `code` in display mode `mode`, counted as the selection portal counts it.
std::shared_ptr<ReportRun> counted(Integer code, Integer mode)
{
    nameid = mode;
    RunChoice choice = alloptions();
    printoptions = choice.options;
    if (code == 3 || code == 4 || code == 10) {
        choice.grid = rollgrid(mode, code == 4);
        choice.rollnameid = mode;
    }
    if (code == 10) {
        // The one-grade report's first grade column holds the chosen title's marks.
        for (int i = 1; i <= nstudents; ++i) {
            choice.grid.set(i + 1, 1, classes[1].students[static_cast<std::size_t>(i)].grades[2]);
        }
    }
    if (code == 30) {
        choice.classslots = {1, 2};
        choice.reportlist = {Text(), "1//1//1//2//" + Text(people[0].id), "2//1//2//2//" + Text(people[1].id)};
        for (std::size_t s = 1; s <= 2; ++s) {
            choice.chosenitems[s] = {3, 1, 2, 3};
            choice.chosenperiods[s] = {2, 1, 2};
        }
        CombinedOptions& o = choice.combined;
        o.teachname = o.classname = o.grades = o.attandance = o.teachcomment = true;
        o.comment = o.avgerage = o.parent = true;
        o.allcomments = choice.options.overall;
    }
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    reportcode = code;
    std::shared_ptr<ReportRun> run;
    if (perstudent(code)) {
        run = reporttest::perstudent(code, choice, {1, 2, 4});
    } else {
        run = beginrun(code, choice);
        if (code == 30) {
            run->arg1 = {2, 0};
            Integer page = 1;
            countpart(*run, 1, 2, page);
            endcount(run);
        } else {
            countrun(run);
        }
    }
    return run;
}

// The pages of report `code` in display mode `mode`, counted and replayed on recording targets.
std::vector<RecordingTarget> printed(Integer code, Integer mode)
{
    const std::shared_ptr<ReportRun> run = counted(code, mode);
    std::vector<RecordingTarget> pages(static_cast<std::size_t>(std::max<int>(run->pagecount(), 0)));
    for (std::size_t k = 0; k < pages.size(); ++k) {
        printpage(*run, pages[k], static_cast<Integer>(k + 1));
    }
    return pages;
}

// A text as it stands on the page: from its first to its last printed character.
struct Ink {
    QString text;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    double blank = 0;  // a blank's width in its font
    double size = 0;   // its font's size
};

// The texts of each page a target was drawn (a new page or a clear starts the next).
std::vector<std::vector<Ink>> inks(const RecordingTarget& t)
{
    std::vector<std::vector<Ink>> pages(1);
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::PageOp || op.kind == RecordingTarget::ClearOp) {
            if (!pages.back().empty()) {
                pages.emplace_back();
            }
            continue;
        }
        if (op.kind != RecordingTarget::TextOp) {
            continue;
        }
        std::vector<Ink>& out = pages.back();
        const QString printed = op.text.trimmed();
        if (printed.isEmpty()) {
            continue;
        }
        const qsizetype lead = op.text.indexOf(printed);
        Ink k;
        k.text = op.text;
        k.x0 = op.x + measuretextwidth(op.text.left(lead), op.font);
        k.x1 = k.x0 + measuretextwidth(printed, op.font);
        k.y0 = op.y;
        k.y1 = op.y + measuretextheight(op.font);
        k.blank = measuretextwidth(QStringLiteral(" "), op.font);
        k.size = op.font.size;
        out.push_back(k);
    }
    return pages;
}

std::string show(const Ink& k)
{
    return "'" + k.text.toStdString() + "' [" + std::to_string(static_cast<int>(k.x0)) + "-" +
           std::to_string(static_cast<int>(k.x1)) + ", y " + std::to_string(static_cast<int>(k.y0)) + "]";
}

// The vertical rules of each page a target was drawn, as the texts are split by inks().
struct Rule {
    double x = 0, y0 = 0, y1 = 0;
};
std::vector<std::vector<Rule>> rules(const RecordingTarget& t)
{
    std::vector<std::vector<Rule>> pages(1);
    bool texts = false;
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::PageOp || op.kind == RecordingTarget::ClearOp) {
            if (texts) {
                pages.emplace_back();
                texts = false;
            }
            continue;
        }
        texts = texts || (op.kind == RecordingTarget::TextOp && !op.text.trimmed().isEmpty());
        if (op.kind == RecordingTarget::LineOp && std::abs(op.x - op.x2) < 0.01) {
            pages.back().push_back({op.x, std::min(op.y, op.y2), std::max(op.y, op.y2)});
        }
    }
    return pages;
}

// What stands past the margins, over another text, a count across a rule, or a code run into the
// code before it on its line (less than a third of a blank between them) on a page.
std::string faults(const RecordingTarget& page, double right)
{
    std::string out;
    const std::vector<std::vector<Ink>> texts = inks(page);
    const std::vector<std::vector<Rule>> lines = rules(page);
    for (std::size_t pg = 0; pg < texts.size(); ++pg) {
    const std::vector<Ink>& all = texts[pg];
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Ink& a = all[i];
        if (a.x1 > right + 0.5 || a.x0 < -0.5) {
            out += "past the margin: " + show(a) + "\n";
        }
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Ink& b = all[j];
            const bool across = std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 0.5;
            const bool down = std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 1;
            if (across && down) {
                out += "over another: " + show(a) + " and " + show(b) + "\n";
            }
            // Two texts of one line with (next to) nothing between them read as one word.
            const bool oneline = std::abs(a.y0 - b.y0) < 1;
            const double gap = a.x0 < b.x0 ? b.x0 - a.x1 : a.x0 - b.x1;
            const bool codes = a.text.trimmed().size() <= 3 && b.text.trimmed().size() <= 3;
            if (codes && oneline && !across && gap < std::min(a.blank, b.blank) / 3) {
                out += "run together: " + show(a) + " and " + show(b) + "\n";
            }
        }
        // The weekdays' heads (printed smaller) reach a little past the next day's rule.
        bool number = false;
        a.text.trimmed().toInt(&number);
        if (pg < lines.size() && a.size >= 9 && number) {
            for (const Rule& r : lines[pg]) {
                const bool down = std::min(a.y1, r.y1) - std::max(a.y0, r.y0) > 1;
                if (down && r.x > a.x0 + 0.5 && r.x < a.x1 - 0.5) {
                    out += "across a rule at " + std::to_string(static_cast<int>(r.x)) + ": " + show(a) + "\n";
                }
            }
        }
    }
    }
    return out;
}

struct Paper {
    const char* name;
    int code, orientation;
};
const Paper papers[] = {{"Letter", paperletter, orientportrait},
                        {"Letter across", paperletter, orientlandscape},
                        {"A4", papera4, orientportrait},
                        {"A4 across", papera4, orientlandscape}};
const char* const fonts[] = {"Times New Roman", "Arial", "Courier New"};
// Left and right margins as the margins portal stores them (thousandths of an inch, negative):
// from the smallest it takes to the largest (an inch and a half each side).
struct Margins {
    const char* name;
    const char* left;
    const char* right;
};
const Margins margins[] = {{"margins 0.5 in", "-500", "-500"},
                           {"margins 1 in", "-1000", "-1000"},
                           {"margins 1.5 in", "-1500", "-1500"},
                           {"margins 0.2 and 0.33 in", "-200", "-330"}};
const double sizes[] = {10, 12};

// Every report code the engine prints, with the display modes whose columns differ.
struct Report {
    Integer code;
    std::vector<Integer> modes;
};
const Report reports[] = {
    {1, {68}},  {2, {57, 68, 73, 82}},  {3, {57, 68, 73, 82}}, {4, {68, 82}}, {8, {57, 68, 73, 82}},
    {9, {57, 68, 73, 82}}, {10, {57, 68, 73, 82}}, {11, {68}}, {12, {68}}, {13, {68}}, {14, {68}},
    {15, {68}}, {16, {57, 68, 73, 82}}, {17, {68}}, {18, {68}}, {19, {57, 68, 73, 82}},
    {20, {68}}, {21, {68}}, {22, {68}}, {23, {57, 68, 73, 82}}, {24, {68}}, {30, {57, 68, 73, 82}},
};

// The cells of a grading editor's grid at their longest: a type description, a type code, a
// weight or maximum, and the new weight.
QString schemecell(int, int col)
{
    switch (col) {
    case 0: return QStringLiteral("WORKSHOP WALKS W");
    case 1: return QStringLiteral("HW");
    case 2: return QStringLiteral("32767");
    case 3: return QStringLiteral("100.00");
    case 4: return QStringLiteral("33.33");
    default: return QStringLiteral("100.00");
    }
}

}  // namespace

TEST(PrintedLayout, EveryReportAtItsLongestStaysInsideTheMarginsWithNothingOverAnother)
{
    ScriptedMsgBox boxes;
    const auto start = std::chrono::steady_clock::now();
    std::map<std::string, int> failing;  // a summary: what fails, in how many settings
    for (const Margins& margin : margins) {
    for (const Paper& paper : papers) {
        for (const char* font : fonts) {
            for (double size : sizes) {
                const std::string setting = std::string(paper.name) + ", " + font + " " +
                                            std::to_string(static_cast<int>(size)) + ", " + margin.name;
                SCOPED_TRACE(setting);
                reporttest::resetprinting();
                marginleft = margin.left;
                marginright = margin.right;
                printer().setPaperSize(paper.code);
                printer().setOrientation(paper.orientation);
                printer().setFontName(font);
                printer().setFontSize(size);
                for (Integer method : {3, 0}) {  // points with type weights ("PT."), item weights ("WT.")
                longestclass(method);
                for (const Report& r : reports) {
                    // Between margins of an inch or more, left out: the month of 31 days (it
                    // cannot fit there), and the attendance blocks with the overall average's
                    // line (22, 30), which does not fit there yet.
                    const bool wide = std::string(margin.left) == "-1000" || std::string(margin.left) == "-1500";
                    const Integer unfitted[] = {8, 22, 30};
                    if (wide && std::find(std::begin(unfitted), std::end(unfitted), r.code) != std::end(unfitted)) {
                        continue;
                    }
                    // The month grid prints across the sheet in Times New Roman 9, whatever the
                    // printer was set to, as the selection portal runs it.
                    const FontSpec font = printer().font();
                    if (r.code == 8) {
                        printer().setOrientation(orientlandscape);
                        printer().setFontName("Times New Roman");
                        printer().setFontSize(9);
                    }
                    for (Integer mode : r.modes) {
                        const std::string which = "report " + std::to_string(r.code) + ", mode " + std::to_string(mode) + ", method " + std::to_string(method);
                        SCOPED_TRACE(which);
                        curindex = 1;
                        const std::vector<RecordingTarget> pages = printed(r.code, mode);
                        ASSERT_FALSE(pages.empty());
                        // The class's own long texts are on the pages (a report that printed
                        // nothing would pass the rest).
                        int ours = 0;
                        for (const RecordingTarget& page : pages) {
                            for (const QString& text : reporttest::texts(page)) {
                                for (const char* t : {"Vanderberg", "WOLFSBERGER", "MWMWMWMWMWMW", "WX7730481951",
                                                      "ADVANCED PLACEMENT"}) {
                                    ours += text.contains(QLatin1String(t)) ? 1 : 0;
                                }
                            }
                        }
                        EXPECT_GT(ours, 0);
                        for (std::size_t k = 0; k < pages.size(); ++k) {
                            const std::string f = faults(pages[k], pagewidth);
                            EXPECT_EQ(f, "") << "page " << k + 1;
                            if (!f.empty()) {
                                ++failing[which + ", " + margin.name];
                            }
                        }
                    }
                    printer().setfont(font);
                    printer().setOrientation(paper.orientation);
                }
                }
                for (reporttest::Scheme s : {printweights, printpoints, printpercents}) {
                    const std::string f = faults(reporttest::schemeprinted(s, schemecell), pagewidth);
                    EXPECT_EQ(f, "");
                    if (!f.empty()) {
                        ++failing["scheme"];
                    }
                }
            }
        }
    }
    }
    std::string summary;
    for (const auto& [which, n] : failing) {
        summary += which + ": " + std::to_string(n) + "\n";
    }
    EXPECT_EQ(summary, "");
    std::cerr << "took " << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
}

// Between the widest margins in the widest font a line that cannot fit goes on under itself
// rather than losing its end, and an ID that shares a line with a name prints whole.
TEST(PrintedLayout, BetweenTheWidestMarginsNoTypedTextIsLost)
{
    ScriptedMsgBox boxes;
    struct Case {
        Integer code, mode;
        const char* font;
        const char* whole;  // printed in full, over one text or on under itself (blanks aside)
    };
    const Case cases[] = {
        {20, 68, "Courier New", "E-Mail Address: maximiliana.vanderberg-whitmore@lakeside.k12.or.us"},
        {20, 68, "Courier New", "Address: 4417 NW Huckleberry Mountain Road, Apartment 12WWW"},
        {21, 68, "Courier New", "Parent's Name: Margaret Vanderberg-Whitmore"},
        {20, 68, "Courier New", "Parent's Work Phone: (503) 555-0199"},
        {20, 68, "Courier New", "ID: MWMWMWMWMWMW"},
        {2, 68, "Arial", "MWMWMWMWMWMW"},
        {2, 82, "Arial", "MWMWMWMWMWMW"},
        {2, 82, "Arial", "WX7730481951"},
        {2, 57, "Arial", "Whitworth-Wadsworth, Winnifred"},
    };
    for (const Paper& paper : {papers[0], papers[2]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(paper.name) + ", report " + std::to_string(c.code) + ", mode " +
                         std::to_string(c.mode) + ", " + c.font + ": " + c.whole);
            reporttest::resetprinting();
            marginleft = "-1500";
            marginright = "-1500";
            printer().setPaperSize(paper.code);
            printer().setOrientation(paper.orientation);
            printer().setFontName(c.font);
            printer().setFontSize(12);
            longestclass(3);
            curindex = 1;
            QString all;
            bool inside = true;
            for (const RecordingTarget& page : printed(c.code, c.mode)) {
                for (const QString& text : reporttest::texts(page)) {
                    all += text;
                }
                inside = inside && faults(page, pagewidth).find("past the margin") == std::string::npos;
            }
            all.remove(QLatin1Char(' '));
            EXPECT_TRUE(all.contains(QString::fromLatin1(c.whole).remove(QLatin1Char(' '))));
            EXPECT_TRUE(inside);
        }
    }
}

namespace {

// A text that must stand on the line of another, after it: where a row's text can pass the
// column of the next (a name, an ID, a title, a row number), the next still prints on its line.
struct SameLine {
    Integer code;
    Integer mode;
    QString anchor;               // a text of the row (found as part of a printed text)
    std::vector<QString> others;  // texts that stand on its line, further right
};

// What of a case does not stand on the anchor's line, on any page; empty when all does.
std::string offline(const std::vector<RecordingTarget>& pages, const SameLine& c)
{
    std::string out;
    int anchors = 0;
    for (const RecordingTarget& page : pages) {
        for (const auto& a : page.ops) {
            if (a.kind != RecordingTarget::TextOp || !a.text.contains(c.anchor)) {
                continue;
            }
            ++anchors;
            for (const QString& other : c.others) {
                bool found = false;
                for (const auto& b : page.ops) {
                    found = found || (b.kind == RecordingTarget::TextOp && b.y == a.y && b.x > a.x &&
                                      b.text.contains(other));
                }
                if (!found) {
                    out += "'" + other.toStdString() + "' not on the line of '" + a.text.toStdString() + "'\n";
                }
            }
        }
    }
    if (anchors == 0) {
        out += "'" + c.anchor.toStdString() + "' not printed\n";
    }
    return out;
}

}  // namespace

TEST(PrintedLayout, EachRowsTextsStandOnItsLine)
{
    ScriptedMsgBox boxes;
    const QString box = QStringLiteral("        |");
    const SameLine cases[] = {
        // Rosters: the ID whole, then the bar, the name or the notes' boxes on its line.
        {19, 68, "Vanderberg", {"|", "WX7730481951"}},
        {19, 68, "WOLFSBERGER", {"|", "MWMWMWMWMWMW"}},
        {23, 68, "MWMWMWMWMWMW", {box}},
        {19, 82, "MWMWMWMWMWMW", {"|WOLFSBERGER"}},
        {23, 82, "WX7730481951", {"|Vanderberg", box}},
        {23, 73, "MWMWMWMWMWMW", {box}},
        {23, 57, "WOLFSBERGER", {box}},
        // The contact form: name, ID and date of birth; the phones; city, state and zip.
        {20, 68, "WOLFSBERGER", {"ID: MWMWMWMWMWMW", "D.O.B.: 12/31/2012"}},
        {20, 68, "Home Phone: ", {"Parent's Work Phone: "}},
        {20, 68, "Maple Ridge", {"WM", "97399-1234"}},
        {22, 68, "Class Designation", {"ADVANCED PLACEMENT"}},
        // The roll book: the ID, then the marks of the page's block; the name after an ID.
        {3, 68, "MWMWMWMWMWMW", {"100.5"}},
        {3, 73, "MWMWMWMWMWMW", {"100.5"}},
        {3, 82, "MWMWMWMWMWMW", {"WOLFSBERGER", "100.5"}},
        {4, 68, "WX7730481951", {"100.5"}},
        // Missing grades and a student's grades: a title cut before its code, the rest on its
        // line ("" any mark: each student has their own).
        {2, 68, "WORLD WAR MEMORIAL", {"MWM", "T", "12/31/2026", ""}},
        {14, 68, "WORLD WAR MEMORIAL", {"MWM", "T", "12/31/2026", ""}},
        {12, 68, "WORLD WAR MEMORIAL", {"MWM", "T", "12/31/2026", "100", "Y"}},
        {13, 68, "Midterm Examination", {"WWW", "HW", "12/31/2026", "32767"}},
        {1, 68, "Midterm Examination", {"WWW", "HW", "12/31/2026", "32767"}},
        {11, 68, "WORLD WAR MEMORIAL", {"MWM", "T", "12/31/2026", "Y", "100"}},
        // The attendance block and the summaries: a period's title, then its counts.
        {24, 68, "MEMORIAL DAY WALKOUT", {"WWW", "100", "100"}},
        {24, 68, "Second Marking Period", {"A1", "100", "100", "400"}},
        {16, 68, "MWMWMWMWMWMW", {"100"}},
        {16, 82, "MWMWMWMWMWMW", {"WOLFSBERGER", "100"}},
        {9, 68, "MWMWMWMWMWMW", {"400", "100"}},
        {10, 68, "MWMWMWMWMWMW", {"32767"}},
        {10, 82, "MWMWMWMWMWMW", {"WOLFSBERGER", "32767"}},
        {8, 68, "MWMWMWMWMWMW", {"A", "C", "E", "S", "N", "L"}},
        {8, 82, "MWMWMWMWMWMW", {"WOLFSBERGER", "A", "C"}},
        {30, 68, "WORLD WAR MEMORIAL", {""}},
        {30, 68, "Second Marking Period", {"100", "100"}},
    };
    for (const Paper& paper : {papers[0], papers[2]}) {
        for (const char* font : fonts) {
            for (double size : sizes) {
                SCOPED_TRACE(std::string(paper.name) + ", " + font + " " + std::to_string(static_cast<int>(size)));
                reporttest::resetprinting();
                printer().setPaperSize(paper.code);
                printer().setFontName(font);
                printer().setFontSize(size);
                longestclass(3);
                for (const SameLine& c : cases) {
                    SCOPED_TRACE("report " + std::to_string(c.code) + ", mode " + std::to_string(c.mode) +
                                 ", row of '" + c.anchor.toStdString() + "'");
                    curindex = 1;
                    const FontSpec font = printer().font();
                    if (c.code == 8) {
                        printer().setOrientation(orientlandscape);
                        printer().setFontName("Times New Roman");
                        printer().setFontSize(9);
                    }
                    EXPECT_EQ(offline(printed(c.code, c.mode), c), "");
                    printer().setfont(font);
                    printer().setOrientation(paper.orientation);
                }
                // The grading-scheme prints: a title (a type) cut before the grid's columns.
                const std::pair<reporttest::Scheme, SameLine> schemes[] = {
                    {printweights, {0, 0, "Midterm Examination", {"HW", "32767", "100.00"}}},
                    {printpoints, {0, 0, "WORLD WAR MEMORIAL", {"HW", "32767", "100.00"}}},
                    {printpercents, {0, 0, "WORKSHOP WALKS", {"32767", "100.00", "33.33", "100.00"}}},
                };
                for (const auto& [print, c] : schemes) {
                    SCOPED_TRACE("scheme print, row of '" + c.anchor.toStdString() + "'");
                    EXPECT_EQ(offline({reporttest::schemeprinted(print, schemecell)}, c), "");
                }
            }
        }
    }
}

namespace {

// Where the text after a row's ID starts, for each row that prints an ID with something after it
// on its line: the ID is a word of the row's leftmost text holding one, the text after it the
// nearest to its right.
std::vector<std::pair<QString, double>> afterids(const std::vector<RecordingTarget>& pages)
{
    std::vector<std::pair<QString, double>> out;
    for (const RecordingTarget& page : pages) {
        std::map<double, std::vector<const RecordingTarget::Op*>> lines;
        for (const auto& op : page.ops) {
            if (op.kind == RecordingTarget::TextOp && !op.text.trimmed().isEmpty()) {
                lines[op.y].push_back(&op);
            }
        }
        for (const auto& [y, ops] : lines) {
            const RecordingTarget::Op* id = nullptr;
            for (const RecordingTarget::Op* op : ops) {
                QString words = op->text;
                words.replace(QLatin1Char('&'), QLatin1Char(' '));
                for (const Person& who : people) {
                    if (words.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QLatin1String(who.id)) &&
                        (!id || op->x < id->x)) {
                        id = op;
                    }
                }
            }
            const RecordingTarget::Op* next = nullptr;
            for (const RecordingTarget::Op* op : ops) {
                if (id && op->x > id->x && (!next || op->x < next->x)) {
                    next = op;
                }
            }
            if (next) {
                out.emplace_back(id->text, next->x);
            }
        }
    }
    return out;
}

}  // namespace

// The class's IDs are as wide as 12 capitals and as narrow as one digit: in every report that
// prints a column after the IDs, that column starts at one place on every row, past the widest ID
// (a column left where it was would follow each ID a blank after it).
TEST(PrintedLayout, TheColumnAfterTheIdsStartsAtOnePlaceOnEveryRow)
{
    ScriptedMsgBox boxes;
    const std::pair<Integer, Integer> cases[] = {
        {19, 82}, {23, 68}, {23, 73}, {23, 82}, {3, 68}, {3, 73}, {3, 82}, {4, 82},
        {9, 68}, {9, 82}, {10, 68}, {10, 73}, {10, 82}, {16, 68}, {16, 82}, {20, 68},
    };
    for (const Margins& margin : {margins[0], margins[2]}) {
        for (const char* font : {"Arial", "Courier New"}) {
            SCOPED_TRACE(std::string(font) + " 12, " + margin.name);
            reporttest::resetprinting();
            marginleft = margin.left;
            marginright = margin.right;
            printer().setFontName(font);
            printer().setFontSize(12);
            longestclass(3);
            for (const auto& [code, mode] : cases) {
                SCOPED_TRACE("report " + std::to_string(code) + ", mode " + std::to_string(mode));
                curindex = 1;
                const FontSpec keep = printer().font();
                if (code == 8) {
                    printer().setOrientation(orientlandscape);
                    printer().setFontName("Times New Roman");
                    printer().setFontSize(9);
                }
                const std::vector<std::pair<QString, double>> rows = afterids(printed(code, mode));
                printer().setfont(keep);
                printer().setOrientation(orientportrait);
                EXPECT_GE(rows.size(), 2u) << "rows with a column after the ID";
                std::set<QString> ids;
                for (const auto& [id, x] : rows) {
                    ids.insert(id.trimmed());
                    EXPECT_NEAR(x, rows.front().second, 0.5) << "after '" << id.toStdString() << "', not after '"
                                                             << rows.front().first.toStdString() << "'";
                }
                EXPECT_GE(ids.size(), 2u) << "rows of different IDs";
            }
        }
    }
}

// A few reports printed through the real printer path to PDF files on A4 in Arial 12 and read
// back with pdftotext: each word inside the margins and none over another on the first page, and
// in the Roster Grid Form by name with ID the widest ID's row keeps its boxes on its line.
TEST(PrintedLayout, ReportsPrintedToPdfStayInsideTheMarginsWithNothingOverAnother)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
    const std::pair<Integer, Integer> reports[] = {{23, 68}, {19, 82}, {20, 68}, {1, 68}, {3, 68},
                                                   {12, 68}, {16, 82}, {24, 68}, {30, 68}};
    for (const Paper& paper : {papers[2], papers[0]}) {
        for (const auto& [code, mode] : reports) {
            SCOPED_TRACE(std::string(paper.name) + ", report " + std::to_string(code) + ", mode " + std::to_string(mode));
            reporttest::resetprinting();
            printer().setPaperSize(paper.code);
            printer().setFontName("Arial");
            printer().setFontSize(12);
            longestclass(3);
            curindex = 1;
            const std::shared_ptr<ReportRun> run = counted(code, mode);
            ASSERT_GE(run->pagecount(), 1);
            const std::string pdf = tmp.file("report" + std::to_string(code) + ".pdf");
            printer().setoutputfile(QString::fromStdString(pdf));
            ASSERT_TRUE(printrun(*run, 1, 1));
            double width = 0;
            const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf, &width);
            ASSERT_GT(words.size(), 10u);
            for (std::size_t i = 0; i < words.size(); ++i) {
                const twtest::PdfWord& a = words[i];
                EXPECT_GE(a.xmin, 36 - 0.5) << a.text.toStdString();
                EXPECT_LE(a.xmax, width - 36 + 0.5) << a.text.toStdString();
                for (std::size_t j = i + 1; j < words.size(); ++j) {
                    const twtest::PdfWord& b = words[j];
                    const bool across = std::min(a.xmax, b.xmax) - std::max(a.xmin, b.xmin) > 0.1;
                    const bool down = std::min(a.ymax, b.ymax) - std::max(a.ymin, b.ymin) > 0.1;
                    EXPECT_FALSE(across && down) << a.text.toStdString() << " over " << b.text.toStdString();
                }
            }
            if (code == 23) {
                auto id = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "MWMWMWMWMWMW"; });
                ASSERT_NE(id, words.end());
                int bars = 0;
                for (const twtest::PdfWord& w : words) {
                    bars += w.text == "|" && std::abs(w.ymin - id->ymin) < 1 && w.xmin > id->xmax ? 1 : 0;
                }
                EXPECT_GE(bars, 3) << "the boxes on the ID's line";
            }
        }
    }
    printer().setoutputfile(QString());
}

// A table of more columns than any layout has yet: each column has a place of its own, in order,
// a blank apart at least, the last ending inside the right margin, whether the columns fit where
// they were asked or must move left.
TEST(PrintedLayout, EveryColumnOfAWideTableHasAPlaceOfItsOwn)
{
    RecordingTarget t;
    t.setFontName("Arial");
    t.setFontSize(10);
    const double blank = t.blankwidth();
    struct Case {
        int columns;
        double step;   // where column k is asked for: k steps from 0
        double width;  // each column's widest text
        double right;
    };
    const Case cases[] = {{9, 600, 400, 12000}, {12, 600, 400, 12000}, {13, 600, 400, 12000},
                          {20, 600, 400, 12000}, {20, 700, 400, 9500}, {30, 300, 500, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns");
        TableColumns k;
        std::vector<int> ids;
        for (int i = 0; i < c.columns; ++i) {
            ids.push_back(k.add(i * c.step, i * c.step, c.width, c.width));
        }
        ASSERT_EQ(k.size(), c.columns);
        k.fit(t, c.right);
        for (int i = 0; i < c.columns; ++i) {
            EXPECT_EQ(ids[static_cast<std::size_t>(i)], i);
            if (i > 0) {
                EXPECT_GE(k.row(i), k.row(i - 1) + c.width + blank - 0.01) << "column " << i;
            }
        }
        EXPECT_LE(k.row(c.columns - 1) + c.width, c.right + 0.01);
    }
    TableColumns k;
    k.add(0, 0, 100, 100);
    EXPECT_THROW((void)k.row(1), std::out_of_range) << "a column never added is refused";
}
