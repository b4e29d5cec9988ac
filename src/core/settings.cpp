/*
 * Loads and saves the program's stored settings, searches older application names for settings to
 * migrate, and prepares the data folder and sample class on first use. loadsettings fills the
 * globals declared here and in globals.h; savesettings writes them back under the current name and
 * marks them as version 8, which makes the next load skip the migration steps. startup fixes the
 * call order: it records the printer orientation, empties the class table and loads settings
 * before the defaults and letter tables are built. The folder and platform-family overrides live
 * in function-local statics so tests can set them. The file also builds the fictional sample class
 * and reads the stored letter values.
 */
#include "core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "core/classfile.h"
#include "core/classscope.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/printtarget.h"
#include "platform/settingsstore.h"
#include "platform/textcodec.h"
#include "platform/username.h"

namespace tw {

std::string mailfrom;
std::string mailserver;
std::string mailport;
std::string margintop = "-500", marginleft = "-500", marginbottom = "-500", marginright = "-500";
std::array<std::string, 6> recentfiles;
Currency charwidth;
Integer startorient = orientportrait;
Integer firststart = 0;
std::string helpfile;

namespace {

// Parallel to oldversions: an old name is accepted only when its stored VERSION equals the number
// at the same index.
const char* const oldnames[] = {"TALLWKRV7", "TALLWKRJ6", "TALLWKRJ"};
const int oldversions[] = {7, 6, 5};

// Copies the sample class with its term and title dates in the user's own short-date form, as
// a class the teacher started would hold them (the sample writes them year first, which reads
// as the same day in every locale). A file that is no class is copied as it is.
void copysample(const std::string& from, const std::string& to)
{
    // An unreadable source returns without copying. A FileFailure from reading or decoding falls
    // back to a plain byte copy.
    std::string bytes;
    ClassRec c;
    try {
        if (readwholefile(from, bytes, maxclassbytes).code != 0) {
            return;
        }
        decodeclass(bytes, c);
    } catch (const FileFailure&) {
        copyfile(from, to);
        return;
    }
    // Each date text that ClassDates reads is rewritten in the user's short-date form. Text that
    // does not read as a date is left unchanged.
    auto local = [dates = ClassDates(c)](Text& t) {
        Date d = 0;
        if (dates.read(t, d)) {
            t = shortdatetext(d);
        }
    };
    local(c.termstart);
    local(c.termend);
    // Bounded by titles.size() as well as ntitles, so a short title list is not overrun.
    for (int k = 1; k <= c.ntitles && k < static_cast<int>(c.titles.size()); ++k) {
        local(c.titles[static_cast<std::size_t>(k)].itemdate);
    }
    // Written atomically, so an interrupted copy does not leave a partial sample at the
    // destination.
    writefileatomic(to, encodeclass(c));
}

std::string& programoverride()
{
    static std::string f;
    return f;
}

std::string& dataoverride()
{
    static std::string f;
    return f;
}

Integer& familyoverride()
{
    // -1 means no override; winversion then reports 2.
    static Integer f = -1;
    return f;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// def is passed to GetSetting as the default and the result is converted back to std::string.
std::string get(const char* app, const char* section, const char* key, const std::string& def)
{
    return GetSetting(app, section, key, q(def)).toStdString();
}

// A stored text taken as a number the way an assignment to a number would: blanks around it
// allowed, anything else makes the read fail (the caller then skips the step).
std::optional<double> asnumber(const std::string& s)
{
    bool ok = false;
    double v = q(s).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<Integer> asinteger(const std::string& s)
{
    std::optional<double> v = asnumber(s);
    // Accepts values that round into the 16-bit range. For example " 7 " gives 7, "12.5" gives 12
    // and "x" gives nothing.
    if (!v || *v < -32768.5 || *v > 32767.5) {
        return std::nullopt;
    }
    return static_cast<Integer>(roundeven(*v));
}

Integer versionof(const char* app)
{
    // A missing or unreadable VERSION counts as 0, which means no settings were found under that
    // name.
    return asinteger(get(app, "startup", "VERSION", "0")).value_or(0);
}

}  // namespace

std::string programfolder()
{
    if (!programoverride().empty()) {
        return programoverride();
    }
    // Without a QCoreApplication object, the executable's path is read from /proc/self/exe and its
    // last component is dropped.
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath().toStdString();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2)
        .toStdString();
}

void setprogramfolder(const std::string& folder) { programoverride() = folder; }

std::string appdatafolder()
{
    if (!dataoverride().empty()) {
        return dataoverride();
    }
    // The generic location, not the application's, so the folder is named "Tallwick"
    // whatever organization and application names are set.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // If Qt reports no writable generic data location, a home-relative folder is used instead.
    if (base.isEmpty()) {
        base = QDir::homePath() + "/.local/share";
    }
    return (base + "/Tallwick").toStdString();
}

void setappdatafolder(const std::string& folder) { dataoverride() = folder; }

void loadsettings()
{
    // 1-2: the source of the settings, migrating an older version's.
    const char* source = appname;
    // The current name is tried first. Old names are searched newest first, and only when the
    // current version is 0. If an old name's VERSION is 0 the search goes on; a match switches the
    // source; any other number stops the search with source still the current name. version keeps
    // the number found, so a match gives 7, 6 or 5.
    Integer version = versionof(appname);
    if (version == 0) {
        for (int k = 0; k < 3; ++k) {
            version = versionof(oldnames[k]);
            if (version == oldversions[k]) {
                source = oldnames[k];
                break;
            }
            if (version != 0) {
                break;  // an unexpected number ends the search
            }
        }
    }

    // 3
    apppath = programfolder();
    // apppath must be set before this, because dirfile and the sample path are built from it.
    helpfile = apppath + "/" + helpname;

    // 4
    dirfile = get(source, "Startup", "DIRFILE", apppath);
    Printer& p = printer();
    p.setFontName(q(get(source, "startup", "FONT", "Times New Roman")));
    // An unreadable size leaves the printer's font size unchanged; the same rule keeps nameid as
    // it was.
    if (std::optional<double> size = asnumber(get(source, "startup", "SIZE", "10"))) {
        p.setFontSize(*size);
    }
    mailfrom = get(source, "startup", "EMAIL", "");
    mailserver = get(source, "Startup", "POP", "");
    mailport = get(source, "Startup", "PORT", "");
    if (std::optional<Integer> n = asinteger(get(source, "Startup", "NAMEID", "68"))) {
        nameid = *n;
    }
    // Margins are kept as text and are not checked here.
    margintop = get(source, "Startup", "MARGINTOP", "-500");
    marginleft = get(source, "Startup", "MARGINLEFT", "-500");
    marginbottom = get(source, "Startup", "MARGINBOTTOM", "-500");
    marginright = get(source, "Startup", "MARGINRIGHT", "-500");

    // 5
    charwidth = Currency::fromDouble(p.TextWidth(QStringLiteral("N")));

    // 6: older versions stored the menu caption ("1. " and the path).
    for (int i = 0; i <= 4; ++i) {
        std::string entry = get(source, "FileUsed", ("File" + std::to_string(i)).c_str(), "");
        // Entries whose second character is a point lose their first three characters, so "1. x"
        // becomes "x". An entry of three characters or fewer becomes empty. Only entries 0..4 are
        // read.
        if (version != 8 && entry.size() >= 2 && entry[1] == '.') {
            entry = entry.size() > 3 ? entry.substr(3) : std::string();
        }
        recentfiles[i] = entry;
    }

    // 7: only the frame's menu exists yet.
    opcode = 5;
    if (hooks.shortpath) {
        hooks.shortpath();
    }
    opcode = 0;

    // Skipped when the settings are already version 8. Otherwise it runs on every start until
    // savesettings writes version 8.
    if (version != 8) {
        // 9
        if (version == 0) {
            // Only when no settings were found under any name.
            firststart = 10;
            if (winversion() == 1) {
                // On family 1, when apppath is longer than six characters and its last five match
                // the text case-insensitively, dirfile becomes apppath without its last four
                // characters.
                if (apppath.size() > 6 &&
                    q(apppath.substr(apppath.size() - 5)).toUpper() == QStringLiteral("S/ZV8")) {
                    dirfile = apppath.substr(0, apppath.size() - 4);
                }
            } else {
                dirfile = appdatafolder();
                makepath(dirfile);
            }
        }
        // 10: a sample the teacher already has (perhaps edited) is kept.
        std::string from = apppath + "/" + samplename;
        std::string to = dirfile + "/" + samplename;
        // Copied only when the program folder has the sample, dirfile exists, and dirfile does not
        // already hold a sample.
        if (fileexists(from) && !fileexists(to) && direxists(dirfile)) {
            copysample(from, to);
        }
        // 11
        if (rtrim(dirfile).empty()) {
            dirfile = apppath;
        }
        SaveSetting(appname, "startup", "DIRFILE", q(dirfile));
    }

    // 12
    QDir::setCurrent(q(dirfile));
}

void savesettings()
{
    // Only entries 0..4 are written, matching the five read by loadsettings.
    for (int i = 0; i <= 4; ++i) {
        SaveSetting(appname, "FileUsed", q("File" + std::to_string(i)), q(recentfiles[i]));
    }
    const Printer& p = printer();
    SaveSetting(appname, "startup", "DIRFILE", q(dirfile));
    SaveSetting(appname, "startup", "FONT", p.FontName());
    // Stored as a float with seven significant digits.
    SaveSetting(appname, "startup", "SIZE", QString::number(static_cast<float>(p.FontSize()), 'g', 7));
    // Version 8 makes the next loadsettings skip its migration and first-start steps.
    SaveSetting(appname, "startup", "VERSION", "8");
    SaveSetting(appname, "startup", "MARGINTOP", q(margintop));
    SaveSetting(appname, "startup", "MARGINLEFT", q(marginleft));
    SaveSetting(appname, "startup", "MARGINBOTTOM", q(marginbottom));
    SaveSetting(appname, "startup", "MARGINRIGHT", q(marginright));
    SaveSetting(appname, "startup", "EMAIL", q(mailfrom));
    SaveSetting(appname, "startup", "POP", q(mailserver));
    SaveSetting(appname, "startup", "PORT", q(mailport));
    SaveSetting(appname, "startup", "NAMEID", QString::number(nameid));
}

std::string firstofmonth(Integer month, Integer year)
{
    // 'D' puts the day first and 'Y' the year first; any other order puts the month first.
    QChar order = shortdateorder();
    if (order == QLatin1Char('D')) {
        return "01/" + numtext(month) + "/" + numtext(year);
    }
    if (order == QLatin1Char('Y')) {
        return numtext(year) + "/" + numtext(month) + "/01";
    }
    return numtext(month) + "/01/" + numtext(year);
}

std::string username()
{
    return loginname();
}

void setwinversion(Integer family) { familyoverride() = family; }

Integer winversion()
{
    // Any negative override counts as unset.
    return familyoverride() >= 0 ? familyoverride() : 2;
}

void startup()
{
    // Recorded before settings load, so shutdownprinter can restore exactly this value.
    startorient = static_cast<Integer>(printer().Orientation());
    emptytable();
    loadsettings();
    defaultvalues();
    letterlegends();
    letternames();
}

void shutdownprinter()
{
    // The orientation is written back only when it has changed.
    if (printer().Orientation() != startorient) {
        printer().setOrientation(startorient);
    }
}

}  // namespace tw

namespace tw {

void getletterstring()
{
    std::string text = toclass(GetSetting(appname, "startup", "LetterString"));
    if (text.empty()) {
        return;
    }
    // Written with a point; texts written in a locale whose separator is a comma read alike.
    std::array<Currency, 14> values{};
    std::string_view rest = text;
    // Each of the fourteen values must end with an apostrophe. Text after the fourteenth is
    // ignored.
    for (Currency& v : values) {
        std::size_t end = rest.find('\'');
        if (end == std::string_view::npos) {
            return;  // fewer than fourteen values: never written by the program; ignored
        }
        v = typedvalue(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    // Assigned only after all fourteen values are read, so an early return leaves the class's
    // values untouched.
    workclass().lettervalues = values;
}

ClassRec sampleclass()
{
    ClassRec c;  // a cleared class
    // Fourteen letter values go to entries 0..13, and thirteen minimums go to row 0 of
    // roundvalues.
    const int standard[14] = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
    const Single minimums[13] = {99.5f, 97, 92.5f, 89, 86.5f, 82.5f, 78.5f,
                                 76.5f, 72.5f, 68.5f, 66.5f, 62.5f, 58.5f};
    for (int i = 0; i < 14; ++i) {
        c.lettervalues[i] = standard[i];
    }
    for (int r = 0; r < 13; ++r) {
        c.roundvalues[0][r] = minimums[r];
    }
    c.skipround = 0;
    c.finalmode = 3;
    c.school = "Maple Ridge Middle School";
    c.teacher = "Mr. Halvorsen";
    // Dates year first: the first start writes them in the user's own form (copysample).
    c.termstart = "2025-09-08";
    c.termend = "2026-01-23";
    c.timeperiod = "Period 2";
    c.description = "Earth Science 7";
    c.room = "B12";

    struct Title {
        const char* title;
        const char* code;
        Integer maxscore;
        const char* type;
        const char* date;
        const char* dropyn;
    };
    const Title titles[] = {
        {"Rocks and Minerals Quiz", "RMQ", 20, "Q ", "2025-09-19", "Y"},
        {"Weathering Lab", "WL", 25, "L ", "2025-09-26", "N"},
        {"Plate Tectonics Test", "PTT", 100, "T ", "2025-10-10", "N"},
        {"Volcano Project", "VP", 50, "P ", "2025-10-24", "N"},
        {"Water Cycle Quiz", "WCQ", 20, "Q ", "2025-11-07", "Y"},
        {"Museum Visit", "MV", 5, "X ", "2025-11-14", "N"},
    };
    const int ntitles = static_cast<int>(std::size(titles));
    c.ntitles = static_cast<Integer>(ntitles);
    // Index 0 stays empty, so titles occupy 1..ntitles as elsewhere in the class.
    c.titles.resize(ntitles + 1);
    for (int i = 1; i <= ntitles; ++i) {
        GradeTitleRec& t = c.titles[i];
        const Title& d = titles[i - 1];
        t.title = d.title;
        t.code = d.code;
        t.maxscore = d.maxscore;
        t.itemtype = d.type;
        t.itemdate = d.date;
        t.dropyn = d.dropyn;
        // Integer division truncates: a maximum of 25 gives 16 and a maximum of 5 gives 3.
        t.lowpass = std::to_string(d.maxscore * 65 / 100);
        t.countin = "Y";
    }
    // Points: the method, four options off, no type dropped.
    c.weightsnapshot = numtext(2LL);
    for (int f = 2; f <= 31; ++f) {
        c.weightsnapshot += ",0";
    }

    // Attendance over September 2025, one day per calendar day; codes on the school days of the
    // two weeks from Monday 8 September.
    const Date first = 45901;  // 2025-09-01
    // A placeholder at index 0 makes days[d] hold first + d - 1, so each number in schooldays is
    // both the day index and the day of the month; ndays becomes 30.
    c.days.resize(1);
    for (int d = 0; d < 30; ++d) {
        AttDayRec day;
        day.daydate = first + d;
        c.days.push_back(day);
    }
    c.ndays = static_cast<Integer>(c.days.size() - 1);
    const int schooldays[10] = {8, 9, 10, 11, 12, 15, 16, 17, 18, 19};
    AttPeriodRec period;
    period.title = "First Quarter";
    period.code = "Q1";
    period.kind = 2;
    period.seq = 1;
    period.startdate = "2025-09-08";
    period.enddate = "2025-09-19";
    // periods[0] is an empty placeholder, matching the 1-based indexing of the other tables.
    c.periods = {AttPeriodRec{}, period};
    c.nperiods = 1;

    struct Student {
        const char* last;
        const char* first;
        const char* id;
        const char* marks[6];
        const char* codes;  // one per attendance day
    };
    // Already in display order: by last name, then first name.
    const Student students[] = {
        {"Abernathy", "Lena", "70114", {"18", "23", "91", "46", "17", "5"}, "          "},
        {"Brightwater", "Owen", "70121", {"15", "20", "78", "40", "ABS", "NEW"}, "  A       "},
        {"Castellanos", "Mira", "70133", {"19", "25", "96", "49", "20", "5"}, "          "},
        {"Delacroix", "Tobias", "70140", {"12", "18", "64", "35", "13", "NEW"}, " L    A   "},
        {"Eberhardt", "Sofia", "70152", {"17", "22", "85", "44", "16", "3"}, "          "},
        {"Fairweather", "Jonah", "70167", {"EXC", "21", "82", "42", "15", "NEW"}, "A A  E    "},
        {"Gallagher", "Priya", "70171", {"20", "24", "88", "47", "19", "5"}, "          "},
        {"Holloway", "Marcus", "70189", {"14", "19", "71", "CUT", "14", "NEW"}, "    C   L "},
        {"Ishikawa", "Ren", "70195", {"16", "23", "90", "45", "18", "4"}, "          "},
        {"Kowalczyk", "Ada", "70203", {"13", "17", "68", "38", "12", "NEW"}, "     N    "},
        {"Lindqvist", "Elias", "70218", {"18", "25", "94", "48", "NEW", "5"}, "          "},
        {"Moreau", "Talia", "70224", {"15", "21", "80", "43", "16", "NEW"}, "        S "},
    };
    const int nstudents = static_cast<int>(std::size(students));
    c.students.resize(nstudents + 1);
    for (int k = 1; k <= nstudents; ++k) {
        const Student& d = students[k - 1];
        StudentRec s = newstudent(c);
        s.lastname = d.last;
        s.firstname = d.first;
        s.id = d.id;
        s.city = "Maple Ridge";
        s.state = "OR";
        s.zip = "97399";
        s.address = std::to_string(100 + 7 * k) + " Cedar Lane";
        s.parent = std::string("Parent of ") + d.first;
        s.phone = "555-01" + std::to_string(10 + k);
        s.email = std::string(d.first) + "@example.org";
        for (int i = 1; i <= ntitles; ++i) {
            s.grades[i] = d.marks[i - 1];
        }
        int absent = 0, late = 0, cut = 0, excused = 0, special = 0, note = 0;
        for (int k = 0; k < 10; ++k) {
            const int day = schooldays[k];
            char code = d.codes[k];
            // Blank codes are stored too, so each of the ten school days gets an entry.
            s.dailycodes[day] = std::string(1, code);
            // Each comparison adds 1 when true. "A A  E    " gives 2 absences and 1 excused.
            absent += code == 'A';
            late += code == 'L';
            cut += code == 'C';
            excused += code == 'E';
            special += code == 'S';
            note += code == 'N';
        }
        s.absences[1] = fixtext(std::to_string(absent), 5);
        s.lates[1] = std::to_string(late);
        // Cut, excused, special and note counts, each followed by a slash.
        s.periodcounts[1] = numtext(static_cast<long long>(cut)) + "/" +
                            numtext(static_cast<long long>(excused)) + "/" +
                            numtext(static_cast<long long>(special)) + "/" +
                            numtext(static_cast<long long>(note)) + "/";
        // The widest last and first names are tracked while the students are added.
        c.maxlastlen = std::max<Integer>(c.maxlastlen, static_cast<Integer>(s.lastname.size()));
        c.maxfirstlen = std::max<Integer>(c.maxfirstlen, static_cast<Integer>(s.firstname.size()));
        c.students[k] = std::move(s);
    }
    c.nstudents = static_cast<Integer>(nstudents);
    return c;
}

}  // namespace tw
