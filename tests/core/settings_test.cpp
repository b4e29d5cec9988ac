// Start-up and shut-down settings: first start, current settings, migration from older
// versions, the shut-down write, the sample class and the small helpers.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

#include "core/classfile.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/scheme.h"
#include "core/settings.h"
#include "core/sorting.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/printtarget.h"
#include "platform/settingsstore.h"
#include "support/tempdir.h"
#include "support/localeguard.h"

using namespace tw;
using twtest::slurp;
using twtest::spit;

namespace {

// Converts std::string for the Qt calls that take QString.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Reads a key straight from the settings store. It gives "<missing>" when the key is absent, so a
// key never written can be told apart from one written empty.
std::string stored(const char* app, const char* section, const char* key)
{
    return GetSetting(app, section, key, "<missing>").toStdString();
}

// A program folder holding a sample, a data folder for first starts, and a settings folder,
// all under one temporary folder; the globals start as at program start.
class Settings : public testing::Test {
protected:
    // Points the settings, program and data folders into the temporary folder before anything
    // reads them, and puts a sample file in the program folder. Globals get "stale" or zero
    // values, so a test can tell a value loadsettings read from one left over.
    void SetUp() override
    {
        // The current folder and the settings folder are saved because loadsettings moves the
        // current folder to the data folder on a first start.
        oldcwd = QDir::currentPath();
        oldsettings = settingsfolder();
        setsettingsfolder(q(tmp.file("settings")));
        makepath(tmp.file("program"));
        setprogramfolder(tmp.file("program"));
        setappdatafolder(tmp.file("home/share/Tallwick"));
        spit(tmp.file("program/Sample8.TLK"), sample);

        dirfile.clear();
        apppath.clear();
        mailfrom = mailserver = mailport = "stale";
        margintop = marginleft = marginbottom = marginright = "stale";
        recentfiles.fill("stale");
        recentfiles[5].clear();
        charwidth = 0;
        firststart = 0;
        nameid = 68;
        opcode = 0;
        // With no shortpath hook, loadsettings calls nothing outside the core unless a test
        // installs one.
        hooks.shortpath = nullptr;
        printer().reset();
        resetuserlocale();
    }
    // Puts the current folder, the settings folder and the folder overrides back and resets the
    // forced system version, so tests that follow see the defaults again.
    void TearDown() override
    {
        QDir::setCurrent(oldcwd);
        setsettingsfolder(oldsettings);
        setprogramfolder("");
        setappdatafolder("");
        setwinversion(-1);
        hooks.shortpath = nullptr;
        printer().reset();
        resetuserlocale();
    }

    std::string program() const { return tmp.file("program"); }
    std::string datafolder() const { return tmp.file("home/share/Tallwick"); }

    // Every key an older or current version keeps, under one application name.
    void writeall(const char* app, const std::string& version, const std::string& folder)
    {
        SaveSetting(app, "startup", "VERSION", q(version));
        SaveSetting(app, "Startup", "DIRFILE", q(folder));
        SaveSetting(app, "startup", "FONT", "Courier New");
        SaveSetting(app, "startup", "SIZE", "12");
        SaveSetting(app, "startup", "EMAIL", "teacher@example.org");
        SaveSetting(app, "Startup", "POP", "mail.example.org:2525");
        SaveSetting(app, "Startup", "PORT", "2525");
        SaveSetting(app, "Startup", "NAMEID", "82");
        SaveSetting(app, "Startup", "MARGINTOP", "-700");
        SaveSetting(app, "Startup", "MARGINLEFT", "-600");
        SaveSetting(app, "Startup", "MARGINBOTTOM", "-550");
        SaveSetting(app, "Startup", "MARGINRIGHT", "-450");
        SaveSetting(app, "FileUsed", "File0", "1. C:\\OLD\\A.TLK");
        SaveSetting(app, "FileUsed", "File1", "C.\\X");
        SaveSetting(app, "FileUsed", "File2", "/home/t/b.tlk");
    }

    // Checks every key writeall stores except the recent files, since those are read differently
    // by version.
    void expectkeysof(const std::string& folder)
    {
        EXPECT_EQ(dirfile, folder);
        EXPECT_EQ(printer().FontName(), "Courier New");
        EXPECT_EQ(printer().FontSize(), 12);
        EXPECT_EQ(mailfrom, "teacher@example.org");
        EXPECT_EQ(mailserver, "mail.example.org:2525");
        EXPECT_EQ(mailport, "2525");
        EXPECT_EQ(nameid, 82);
        EXPECT_EQ(margintop, "-700");
        EXPECT_EQ(marginleft, "-600");
        EXPECT_EQ(marginbottom, "-550");
        EXPECT_EQ(marginright, "-450");
    }

    twtest::TempDir tmp;
    std::string sample = "sample class bytes";
    QString oldcwd;
    QString oldsettings;
};

TEST_F(Settings, EmptyStoreIsAFirstStart)
{
    // Nothing is stored under any name, so this run counts as a first start: firststart becomes 10
    // and every key takes its default.
    loadsettings();

    EXPECT_EQ(firststart, 10);
    EXPECT_EQ(apppath, program());
    EXPECT_EQ(helpfile, program() + "/tallwkrq.chm");
    // Defaults of every key.
    EXPECT_EQ(printer().FontName(), "Times New Roman");
    EXPECT_EQ(printer().FontSize(), 10);
    EXPECT_EQ(mailfrom, "");
    EXPECT_EQ(mailserver, "");
    EXPECT_EQ(mailport, "");
    EXPECT_EQ(nameid, 68);
    for (const std::string* m : {&margintop, &marginleft, &marginbottom, &marginright}) {
        EXPECT_EQ(*m, "-500");
    }
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(recentfiles[i], "") << i;
    }
    // charwidth is the printer font's measured width of "N", so it is nonzero once a font is set.
    EXPECT_GT(charwidth, Currency(0));
    EXPECT_EQ(charwidth, Currency::fromDouble(printer().TextWidth("N")));

    // The data folder is made, the sample copied and the folder written at once.
    EXPECT_EQ(dirfile, datafolder());
    EXPECT_TRUE(direxists(datafolder()));
    EXPECT_EQ(slurp(datafolder() + "/Sample8.TLK"), sample);
    EXPECT_EQ(stored(appname, "startup", "DIRFILE"), datafolder());
    EXPECT_EQ(stored(appname, "startup", "VERSION"), "<missing>");  // only the exit writes it
    // Canonical forms are compared so that two spellings of the same folder count as equal.
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
              QFileInfo(q(datafolder())).canonicalFilePath());
}

TEST_F(Settings, DefaultDataFolderIsTheUsersAndEndsInTallwick)
{
    // With the override cleared, appdatafolder falls back to a folder under the user's home.
    setappdatafolder("");
    std::string folder = appdatafolder();
    EXPECT_EQ(QFileInfo(q(folder)).fileName(), "Tallwick");
    // The test main points HOME at a temporary folder: never the real one.
    EXPECT_TRUE(QDir::homePath().startsWith(QDir::tempPath() + "/")) << folder;
    EXPECT_TRUE(q(folder).startsWith(QDir::homePath() + "/")) << folder;

    loadsettings();
    EXPECT_EQ(dirfile, folder);
    EXPECT_TRUE(direxists(folder));
    EXPECT_TRUE(fileexists(folder + "/Sample8.TLK"));
}

TEST_F(Settings, SampleTheTeacherAlreadyHasIsKept)
{
    makepath(datafolder());
    // A sample already in the data folder is left alone on a first start, and the folder is still
    // written to the store.
    spit(datafolder() + "/Sample8.TLK", "the teacher's own edits");

    loadsettings();

    EXPECT_EQ(firststart, 10);
    EXPECT_EQ(slurp(datafolder() + "/Sample8.TLK"), "the teacher's own edits");
    EXPECT_EQ(stored(appname, "startup", "DIRFILE"), datafolder());
}

// The sample is copied with its term and title dates in the user's own short form, so that each
// reads as the day it was written for (8 September 2025, never 9 August, nor raw text); the
// rest of the class is the sample's.
TEST_F(Settings, SampleDatesAreWrittenInTheUsersOwnForm)
{
    struct Case {
        QLocale locale;
        const char* start;
        const char* end;
        const char* firsttitle;
    };
    // The same three days in each locale's short form: month first in the US, day first with zeros
    // in the UK, and day first with dots in Germany.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "9/8/2025", "1/23/2026", "9/19/2025"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "08/09/2025", "23/01/2026", "19/09/2025"},
        {QLocale(QLocale::German, QLocale::Germany), "08.09.2025", "23.01.2026", "19.09.2025"},
    };
    const ClassRec sample = sampleclass();
    // The real sample is encoded into the program folder, so the copy can be decoded and compared
    // with it field by field.
    spit(program() + "/Sample8.TLK", encodeclass(sample));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString());
        setuserlocale(k.locale);
        // The copy from the previous case is removed, because an existing sample is kept rather
        // than copied again.
        QFile::remove(q(datafolder() + "/Sample8.TLK"));
        loadsettings();
        ClassRec copied;
        ASSERT_NO_THROW(decodeclass(slurp(datafolder() + "/Sample8.TLK"), copied));
        EXPECT_EQ(copied.termstart, k.start);
        EXPECT_EQ(copied.termend, k.end);
        EXPECT_EQ(copied.titles[1].itemdate, k.firsttitle);
        EXPECT_EQ(readdate(copied.termstart), QDate(2025, 9, 8));
        EXPECT_EQ(readdate(copied.termend), QDate(2026, 1, 23));
        ASSERT_EQ(copied.ntitles, sample.ntitles);
        for (int t = 1; t <= sample.ntitles; ++t) {
            EXPECT_TRUE(readdate(sample.titles[t].itemdate).isValid()) << t;
            EXPECT_EQ(readdate(copied.titles[t].itemdate), readdate(sample.titles[t].itemdate)) << t;
            // Once the dates are checked, the sample's own date texts are put back, so the full
            // comparison shows that every other field is unchanged.
            copied.titles[t].itemdate = sample.titles[t].itemdate;
        }
        copied.termstart = sample.termstart;
        copied.termend = sample.termend;
        EXPECT_EQ(copied, sample);
    }
}

TEST_F(Settings, MissingSampleIsSkipped)
{
    QFile::remove(q(program() + "/Sample8.TLK"));
    loadsettings();
    EXPECT_EQ(dirfile, datafolder());
    EXPECT_TRUE(direxists(datafolder()));
    EXPECT_FALSE(fileexists(datafolder() + "/Sample8.TLK"));
    EXPECT_EQ(stored(appname, "startup", "DIRFILE"), datafolder());
}

// The old single-user family keeps its data beside the program: a program folder ending in
// "S/ZV8" (any case) gives the folder above it; any other keeps the folder read.
TEST_F(Settings, FirstStartOnTheOldFamily)
{
    struct Case {
        const char* program;  // under the temporary folder
        bool stored;          // a DIRFILE without a VERSION (a first start cut short)
        const char* expected; // "" = the program folder
    };
    const Case cases[] = {
        {"apps/TallwickS/ZV8", false, "apps/TallwickS"},
        {"apps/tallwicks/zv8", false, "apps/tallwicks"},
        {"apps/Tallwick/ZV8", false, ""},
        {"apps/TallwickS/ZV9", false, ""},
        {"apps/Tallwick/ZV8", true, "classes"},
    };
    // The old-family rule is tested with the system version forced to 1.
    setwinversion(1);
    for (const Case& c : cases) {
        // Each case gets its own temporary folder and settings folder, so nothing stored by an
        // earlier case is read.
        twtest::TempDir t;
        std::string prog = t.file(c.program);
        makepath(prog);
        spit(prog + "/Sample8.TLK", sample);
        setprogramfolder(prog);
        setsettingsfolder(q(t.file("settings")));
        // A DIRFILE stored without a VERSION still counts as a first start, but its folder is the
        // one used.
        if (c.stored) {
            makepath(t.file("classes"));
            SaveSetting(appname, "Startup", "DIRFILE", q(t.file("classes")));
        }
        std::string want = *c.expected ? t.file(c.expected) : prog;

        loadsettings();

        EXPECT_EQ(firststart, 10) << c.program;
        EXPECT_EQ(dirfile, want) << c.program;
        EXPECT_EQ(slurp(want + "/Sample8.TLK"), sample) << c.program;
        EXPECT_EQ(stored(appname, "startup", "DIRFILE"), want) << c.program;
        EXPECT_FALSE(direxists(datafolder())) << c.program;  // the other family's folder
    }
    // Too short to hold a folder above "/ZV8": the program folder stays the data folder.
    setprogramfolder("/S/ZV8");
    // A fresh settings folder is used, so the DIRFILE written in the loop is not read here.
    setsettingsfolder(q(tmp.file("settings2")));
    loadsettings();
    EXPECT_EQ(dirfile, "/S/ZV8");
}

TEST_F(Settings, CurrentSettingsAreReadAsStored)
{
    twtest::TempDir classes;
    // VERSION 8 marks the settings as current, so there is no migration and no first start.
    writeall(appname, "8", classes.path());

    loadsettings();

    expectkeysof(classes.path());
    EXPECT_EQ(firststart, 0);
    // Version 8 entries are paths already: nothing is cut off.
    EXPECT_EQ(recentfiles[0], "1. C:\\OLD\\A.TLK");
    EXPECT_EQ(recentfiles[1], "C.\\X");
    EXPECT_EQ(recentfiles[2], "/home/t/b.tlk");
    EXPECT_EQ(recentfiles[3], "");
    // No first-start work: no data folder, no sample.
    EXPECT_FALSE(direxists(datafolder()));
    EXPECT_FALSE(fileexists(classes.file("Sample8.TLK")));
    EXPECT_EQ(charwidth, Currency::fromDouble(printer().TextWidth("N")));
}

TEST_F(Settings, UnreadableNumbersKeepTheirDefaults)
{
    twtest::TempDir classes;
    writeall(appname, "8", classes.path());
    // Each unreadable or empty value falls back to its own default without stopping the other keys
    // from being read.
    SaveSetting(appname, "startup", "SIZE", "big");
    SaveSetting(appname, "startup", "NAMEID", "names");
    SaveSetting(appname, "startup", "FONT", "");

    loadsettings();

    EXPECT_EQ(printer().FontSize(), 10);
    EXPECT_EQ(printer().FontName(), "Times New Roman");
    EXPECT_EQ(nameid, 68);
    EXPECT_EQ(mailfrom, "teacher@example.org");  // the other keys are still read
}

// The application name an older version kept its settings under, and the VERSION that name must
// hold.
struct OldVersion {
    const char* app;
    int version;
};

// Reuses the Settings fixture and runs once for each older application name.
class Migration : public Settings, public testing::WithParamInterface<OldVersion> {};

TEST_P(Migration, OlderSettingsAreTakenAndTheCaptionsStripped)
{
    const OldVersion& old = GetParam();
    twtest::TempDir classes;
    writeall(old.app, std::to_string(old.version), classes.path());
    // The older file's bytes are kept to show that loadsettings never writes to it.
    QString oldfile = settingsfolder() + "/" + old.app + ".ini";
    std::string before = slurp(oldfile.toStdString());

    loadsettings();

    expectkeysof(classes.path());
    // Older entries lose their menu caption: "1. C:\OLD\A.TLK" becomes "C:\OLD\A.TLK" and "C.\X"
    // becomes "X". The plain path is left as it is.
    EXPECT_EQ(recentfiles[0], "C:\\OLD\\A.TLK");
    EXPECT_EQ(recentfiles[1], "X");
    EXPECT_EQ(recentfiles[2], "/home/t/b.tlk");
    EXPECT_EQ(firststart, 0);                  // no wizard offer
    EXPECT_FALSE(direxists(datafolder()));     // the old data folder is kept
    // Even though firststart stays 0, the sample is copied into the migrated data folder.
    EXPECT_EQ(slurp(classes.file("Sample8.TLK")), sample);
    // The migrated folder is written under the current application name.
    EXPECT_EQ(stored(appname, "startup", "DIRFILE"), classes.path());
    EXPECT_EQ(slurp(oldfile.toStdString()), before);  // older names are only read
}

// Each instance is named after its older application name.
INSTANTIATE_TEST_SUITE_P(Settings, Migration,
                         testing::Values(OldVersion{"TALLWKRV7", 7}, OldVersion{"TALLWKRJ6", 6},
                                         OldVersion{"TALLWKRJ", 5}),
                         [](const testing::TestParamInfo<OldVersion>& i) {
                             return std::string(i.param.app);
                         });

TEST_F(Settings, NewestOlderVersionWins)
{
    twtest::TempDir seven, six;
    writeall("TALLWKRJ6", "6", six.path());
    // Both older names hold settings, and version 7's folder is the one taken even though it was
    // written last.
    writeall("TALLWKRV7", "7", seven.path());
    loadsettings();
    EXPECT_EQ(dirfile, seven.path());
}

TEST_F(Settings, UnexpectedVersionEndsTheSearch)
{
    twtest::TempDir six;
    writeall("TALLWKRJ6", "6", six.path());
    // A name holding a VERSION other than the one it must hold stops the search, so the version 6
    // settings further down are never reached.
    SaveSetting("TALLWKRV7", "startup", "VERSION", "6");  // not the 7 this name must hold

    loadsettings();

    // The source stays the current name, which holds nothing: every key takes its default.
    EXPECT_EQ(dirfile, program());
    EXPECT_EQ(printer().FontName(), "Times New Roman");
    EXPECT_EQ(mailfrom, "");
    EXPECT_EQ(nameid, 68);
    EXPECT_EQ(recentfiles[0], "");
    EXPECT_EQ(firststart, 0);  // a version was found, so this is no first start
    EXPECT_FALSE(direxists(datafolder()));
    EXPECT_FALSE(fileexists(six.file("Sample8.TLK")));
    EXPECT_EQ(slurp(program() + "/Sample8.TLK"), sample);  // never copied onto itself
    EXPECT_EQ(stored(appname, "startup", "DIRFILE"), program());
}

TEST_F(Settings, EmptyDataFolderFallsBackToTheProgramFolder)
{
    // A DIRFILE of blanks counts as empty, so the program folder is used and written back.
    SaveSetting("TALLWKRV7", "startup", "VERSION", "7");
    SaveSetting("TALLWKRV7", "Startup", "DIRFILE", "   ");
    loadsettings();
    EXPECT_EQ(dirfile, program());
    EXPECT_EQ(stored(appname, "startup", "DIRFILE"), program());
}

TEST_F(Settings, RecentMenuIsCaptionedDuringTheRead)
{
    SaveSetting(appname, "startup", "VERSION", "8");
    SaveSetting(appname, "FileUsed", "File0", "/classes/A.TLK");
    int calls = 0;
    // The hook has to run exactly once, while the recent files are already filled and opcode is 5.
    hooks.shortpath = [&] {
        ++calls;
        EXPECT_EQ(opcode, 5);
        EXPECT_EQ(recentfiles[0], "/classes/A.TLK");
    };
    // Setting opcode to 77 shows that loadsettings sets opcode itself during the read and clears
    // it to 0 afterwards.
    opcode = 77;
    loadsettings();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(opcode, 0);
}

TEST_F(Settings, ShutDownWritesEverythingAndTheNextStartIsNoFirstStart)
{
    // The test starts from a first start, so the second load shows that the VERSION written by
    // savesettings ends first-start handling.
    loadsettings();
    ASSERT_EQ(firststart, 10);

    twtest::TempDir classes;
    dirfile = classes.path();
    printer().setFontName("Arial");
    // A fractional size is written as "10.5" and read back the same.
    printer().setFontSize(10.5);
    mailfrom = "me@example.org";
    mailserver = "smtp.example.org";
    mailport = "587";
    nameid = 82;
    margintop = "-100";
    marginleft = "-200";
    marginbottom = "-300";
    marginright = "-400";
    // There are six entries, but only File0 to File4 are written. The empty third entry is written
    // as empty text rather than skipped.
    recentfiles = {"/c/A.TLK", "/c/B.TLK", "", "/c/D.TLK", "/c/E.TLK", "never"};
    savesettings();

    const std::map<std::string, std::string> startup = {
        {"DIRFILE", classes.path()}, {"FONT", "Arial"},        {"SIZE", "10.5"},
        {"VERSION", "8"},            {"MARGINTOP", "-100"},    {"MARGINLEFT", "-200"},
        {"MARGINBOTTOM", "-300"},    {"MARGINRIGHT", "-400"},  {"EMAIL", "me@example.org"},
        {"POP", "smtp.example.org"}, {"PORT", "587"},          {"NAMEID", "82"},
    };
    for (const auto& [key, value] : startup) {
        EXPECT_EQ(stored(appname, "startup", key.c_str()), value) << key;
    }
    for (int i = 0; i <= 4; ++i) {
        std::string key = "File" + std::to_string(i);
        EXPECT_EQ(stored(appname, "FileUsed", key.c_str()), recentfiles[i]) << key;
    }
    EXPECT_EQ(stored(appname, "FileUsed", "File5"), "<missing>");

    // The next run.
    firststart = 0;
    printer().reset();
    mailfrom.clear();
    recentfiles.fill("");
    QFile::remove(q(datafolder() + "/Sample8.TLK"));
    loadsettings();
    EXPECT_EQ(firststart, 0);
    EXPECT_EQ(dirfile, classes.path());
    EXPECT_EQ(printer().FontName(), "Arial");
    EXPECT_EQ(printer().FontSize(), 10.5);
    EXPECT_EQ(mailfrom, "me@example.org");
    EXPECT_EQ(nameid, 82);
    EXPECT_EQ(recentfiles[1], "/c/B.TLK");
    EXPECT_EQ(recentfiles[2], "");
    EXPECT_FALSE(fileexists(datafolder() + "/Sample8.TLK"));
    EXPECT_FALSE(fileexists(classes.file("Sample8.TLK")));
}

TEST_F(Settings, CharWidthFollowsThePrinterFont)
{
    SaveSetting(appname, "startup", "VERSION", "8");
    // Sizes 10 and 20 are loaded one after the other, and the measured width of "N" doubles with
    // the size.
    SaveSetting(appname, "startup", "SIZE", "10");
    loadsettings();
    Currency at10 = charwidth;

    SaveSetting(appname, "startup", "SIZE", "20");
    loadsettings();
    EXPECT_EQ(charwidth, Currency::fromDouble(printer().TextWidth("N")));
    EXPECT_NEAR(charwidth.toDouble(), 2 * at10.toDouble(), 0.001);

    // "N" of Times New Roman (and its substitute) is 0.722 of the em: 144 twips at 10 points.
    EXPECT_NEAR(at10.toDouble(), 144.4, 0.5);
}

TEST_F(Settings, StartUpAndPrinterOrientation)
{
    // Landscape before start-up is what startup has to record in startorient.
    printer().setOrientation(orientlandscape);
    // A leftover class in slot 3 and blanked tables show that startup empties the open-class table
    // and refills the letters, default values and legends.
    classes[3].inuse = 10;
    classes[3].school = "left over";
    curclass = 4;
    letters.fill("");
    defvalues.fill(0);
    legends.fill("");

    startup();

    EXPECT_EQ(startorient, orientlandscape);
    EXPECT_EQ(curclass, 4);  // the frame, not start-up's table, makes slot 1 current
    for (int s = 1; s <= maxopen; ++s) {
        EXPECT_EQ(classes[s].inuse, 0) << s;
    }
    EXPECT_EQ(classes[3].school, "");
    EXPECT_EQ(firststart, 10);
    EXPECT_EQ(dirfile, datafolder());
    EXPECT_EQ(defvalues[0], Currency(100));
    EXPECT_EQ(letters[1], "A+ ");
    EXPECT_EQ(legends[0].size(), 16u);

    // Switched while running: the close puts it back; unchanged: nothing happens.
    printer().setOrientation(orientportrait);
    // shutdownprinter puts back the orientation recorded at start-up, and only when it was
    // changed.
    shutdownprinter();
    EXPECT_EQ(printer().Orientation(), orientlandscape);
    shutdownprinter();
    EXPECT_EQ(printer().Orientation(), orientlandscape);
}

struct MonthCase {
    // An empty format leaves the locale's own short date format in force.
    const char* format;  // empty: the locale's own
    QLocale::Language language;
    QLocale::Territory territory;
    int month;
    int year;
    const char* expected;
};

TEST_F(Settings, FirstOfMonthInTheUsersDateOrder)
{
    // The first letter of the short format sets the order: D puts the day first, Y puts the year
    // first, and anything else puts the month first. The day is "01" and the month and year carry
    // a leading blank, so "dd.MM.yyyy" with 12 and 2008 gives "01/ 12/ 2008".
    const MonthCase cases[] = {
        {"dd.MM.yyyy", QLocale::C, QLocale::AnyTerritory, 12, 2008, "01/ 12/ 2008"},
        {"yyyy-MM-dd", QLocale::C, QLocale::AnyTerritory, 12, 2008, " 2008/ 12/01"},
        {"M/d/yyyy", QLocale::C, QLocale::AnyTerritory, 12, 2008, " 12/01/ 2008"},
        {"dd.MM.yyyy", QLocale::C, QLocale::AnyTerritory, 5, 2009, "01/ 5/ 2009"},
        {"yyyy-MM-dd", QLocale::C, QLocale::AnyTerritory, 5, 2009, " 2009/ 5/01"},
        {"M/d/yyyy", QLocale::C, QLocale::AnyTerritory, 5, 2009, " 5/01/ 2009"},
        // Lower-case and other leading letters; anything but D and Y is month first.
        {"d/M/yy", QLocale::C, QLocale::AnyTerritory, 5, 2009, "01/ 5/ 2009"},
        {"y.M.d", QLocale::C, QLocale::AnyTerritory, 5, 2009, " 2009/ 5/01"},
        {"MMM d yyyy", QLocale::C, QLocale::AnyTerritory, 5, 2009, " 5/01/ 2009"},
        // Real locales' own short formats.
        {"", QLocale::German, QLocale::Germany, 5, 2009, "01/ 5/ 2009"},
        {"", QLocale::English, QLocale::UnitedStates, 5, 2009, " 5/01/ 2009"},
        {"", QLocale::Swedish, QLocale::Sweden, 5, 2009, " 2009/ 5/01"},
    };
    for (const MonthCase& c : cases) {
        // The locale is reset first so that the format override from the previous case does not
        // carry over.
        resetuserlocale();
        setuserlocale(QLocale(c.language, c.territory));
        setshortdateformat(c.format);
        EXPECT_EQ(firstofmonth(static_cast<Integer>(c.month), static_cast<Integer>(c.year)),
                  c.expected)
            << c.format << " " << shortdateformat().toStdString();
    }
}

TEST_F(Settings, SystemHelpers)
{
    // With the override cleared, the program folder is the application's own directory.
    setprogramfolder("");
    EXPECT_EQ(programfolder(), QCoreApplication::applicationDirPath().toStdString());

    // LOGNAME is saved so the test can put it back as it found it.
    const char* saved = std::getenv("LOGNAME");
    std::string keep = saved ? saved : "";
    setenv("LOGNAME", "TEACHER", 1);
    EXPECT_EQ(username(), "TEACHER");
    setenv("LOGNAME", std::string(199, 't').c_str(), 1);
    EXPECT_EQ(username(), std::string(199, 't'));
    // A 199-character name is returned whole, and a 250-character one gives empty text.
    setenv("LOGNAME", std::string(250, 't').c_str(), 1);
    EXPECT_EQ(username(), "");
    if (saved) {
        setenv("LOGNAME", keep.c_str(), 1);
    } else {
        unsetenv("LOGNAME");
    }
    EXPECT_EQ(winversion(), 2);
}

TEST(SampleClass, IsANormalizedClassWithAPointsScheme)
{
    ClassRec sample = sampleclass();
    // Every array holds an unused row 0 beyond its count.
    ASSERT_GE(sample.nstudents, 10);
    ASSERT_GE(sample.ntitles, 3);
    EXPECT_EQ(sample.students.size(), static_cast<std::size_t>(sample.nstudents) + 1);
    EXPECT_EQ(sample.titles.size(), static_cast<std::size_t>(sample.ntitles) + 1);
    EXPECT_GT(sample.ndays, 0);
    EXPECT_GT(sample.nperiods, 0);

    // Writes and reads back to the same class.
    std::string bytes = encodeclass(sample);
    ClassRec back;
    decodeclass(bytes, back);
    EXPECT_EQ(encodeclass(back), bytes);

    // Its grading scheme is valid: points.
    Integer slot = curclass;
    classes[slot] = sample;
    ASSERT_TRUE(parsesnapshot());
    EXPECT_EQ(classes[slot].weightmethod, 2);

    // Already in display order.
    nameid = 68;
    sortbyname();
    for (int k = 1; k <= sample.nstudents; ++k) {
        EXPECT_EQ(classes[slot].students[k].lastname, sample.students[k].lastname) << k;
    }
    // Every mark belongs to the vocabulary and fits its title.
    for (int k = 1; k <= sample.nstudents; ++k) {
        for (int i = 1; i <= sample.ntitles; ++i) {
            const std::string& m = sample.students[k].grades[i];
            // The code words are skipped. Every other mark must be a whole number from 0 to the
            // title's maxscore, and std::stoi throws on any other text, which fails the test.
            if (m == "NEW" || m == "ABS" || m == "EXC" || m == "CUT" || m == "NON") {
                continue;
            }
            int v = std::stoi(m);
            EXPECT_GE(v, 0);
            EXPECT_LE(v, sample.titles[i].maxscore) << k << " " << i;
        }
    }
    classes[slot] = ClassRec{};
}

TEST(SampleClass, TheBuiltFileIsTheSample)
{
    // The build writes it beside the program before it builds this test.
    const QString built = QStringLiteral(TW_SAMPLECLASS);
    ASSERT_TRUE(QFileInfo::exists(built)) << built.toStdString() << " was not written";
    EXPECT_EQ(slurp(built.toStdString()), encodeclass(sampleclass()));
}

}  // namespace

namespace {

TEST_F(Settings, LetterStringGivesANewClassItsValues)
{
    struct Case {
        const char* name;
        QString text;
        QLocale locale;
        std::array<double, 14> values;  // what the class holds afterwards
    };
    const std::array<double, 14> standard = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
    const std::array<double, 14> saved = {343, 98, 94, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 50};
    std::array<double, 14> decimal = saved;
    decimal[1] = 98.5;
    // Fourteen values, each followed by an apostrophe, replace the whole table. A missing final
    // apostrophe, or too few values, leaves every default in place. A decimal comma is read under
    // a locale that uses one.
    const Case cases[] = {
        {"empty setting keeps the defaults", "", QLocale::c(), standard},
        {"fourteen values", "343'98'94'90'88'85'80'78'75'70'68'65'60'50'", QLocale::c(), saved},
        {"no apostrophe after the last", "343'98'94'90'88'85'80'78'75'70'68'65'60'50", QLocale::c(), standard},
        {"too few values", "343'98'94'", QLocale::c(), standard},
        {"decimal comma of the user's format", "343'98,5'94'90'88'85'80'78'75'70'68'65'60'50'",
         QLocale(QLocale::German, QLocale::Germany), decimal},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case runs under its own locale, and the guard puts the previous one back when the
        // case ends.
        twtest::LocaleGuard keep(k.locale);
        SaveSetting(appname, "startup", "LetterString", k.text);
        // getletterstring writes into slot 1, so that slot is made current, cleared and given the
        // defaults first.
        curclass = 1;
        clearclass();
        classvalues();
        getletterstring();
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(classes[1].lettervalues[i], Currency::fromDouble(k.values[i])) << i;
        }
    }
}

}  // namespace

namespace {

// A settings file written by hand with the spelling the documentation uses is read back, in
// whatever letter case its sections and keys are, and the program writes that spelling itself.
TEST_F(Settings, DocumentedSpellingIsReadAndWritten)
{
    std::string classes = tmp.file("srv/classes");
    makepath(classes);
    makepath(tmp.file("settings"));
    // The file uses other letter cases for the sections and keys: "Startup", "Version", "nameid",
    // "fileused" and "FILE0".
    spit(tmp.file("settings/TALLWKRQ8.ini"), "[Startup]\nDIRFILE=" + classes +
                                                 "\nVersion=8\nnameid=73\n"
                                                 "[fileused]\nFILE0=/srv/classes/A.TLK\n");
    loadsettings();
    EXPECT_EQ(dirfile, classes);
    EXPECT_EQ(nameid, 73);
    EXPECT_EQ(recentfiles[0], "/srv/classes/A.TLK");
    EXPECT_NE(firststart, 10);  // the version was read: no first start

    savesettings();
    const std::string ini = slurp(tmp.file("settings/TALLWKRQ8.ini"));
    // savesettings writes the program's own spellings, including MARGINTOP at its default of -500,
    // which the hand-written file lacked.
    for (const char* line : {"[startup]\n", "\nDIRFILE=", "\nVERSION=8\n", "\nNAMEID=73\n",
                             "[FileUsed]\n", "\nFile0=/srv/classes/A.TLK\n", "\nMARGINTOP=-500\n"}) {
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
    }
    // One entry per key: the hand-written spellings gave way.
    for (const char* gone : {"[Startup]", "Version=", "nameid=", "[fileused]", "FILE0="}) {
        EXPECT_EQ(ini.find(gone), std::string::npos) << gone << " in\n" << ini;
    }
    // And read back.
    dirfile.clear();
    loadsettings();
    EXPECT_EQ(dirfile, classes);
    EXPECT_EQ(recentfiles[0], "/srv/classes/A.TLK");
}

}  // namespace
