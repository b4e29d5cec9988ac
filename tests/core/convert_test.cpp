// Older class files ("tk7", "tk5"): the conversion field by field, the notice, the password
// gate, the older settings and side files, damaged files, the first save and a round trip.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <functional>

#include "core/classfile.h"
#include "core/convert.h"
#include "core/sorting.h"
#include "coretest.h"
#include "platform/files.h"
#include "platform/settingsstore.h"
#include "support/fixturewriter.h"
#include "support/oldfixturewriter.h"

using namespace tw;
using twtest::OldClass;
using twtest::slurp;
using twtest::spit;

namespace {

// Fixture for opening older class files. Each test writes an older file, opens it through
// readclass while the message boxes are recorded, and then checks the current class slot, the
// boxes shown and the bytes left on disk.
class Convert : public twtest::CoreTest {
protected:
    // The base SetUp runs first. The settings folder is then emptied so that LETTER or ROUND
    // values stored by an earlier test cannot decide whether this test reads side files.
    void SetUp() override
    {
        CoreTest::SetUp();
        QDir(settingsfolder()).removeRecursively();
        // The password portal of these tests accepts or refuses without a window.
        hooks.passwordportal = [this] {
            // Counts the questions asked and records the password as the current class holds it at
            // that moment. That is the converted, padded value, not the raw bytes of the file.
            ++asked;
            askedpassword = cur().password;
            // Accepting leaves opcode 15 and refusing leaves 20. The gate tests compare against
            // exactly these values.
            opcode = accept ? 15 : 20;
        };
    }
    // The settings written by this test are removed before the base TearDown, so they do not
    // outlive it.
    void TearDown() override
    {
        QDir(settingsfolder()).removeRecursively();
        CoreTest::TearDown();
    }

    // Writes the bytes under the given name in the fixture's temporary folder and returns the full
    // path, which is ready for open.
    std::string put(const std::string& name, const std::string& bytes)
    {
        std::string path = dir.file(name);
        spit(path, bytes);
        return path;
    }
    // Boxes are cleared first so that each open's boxes are counted alone. The slot is cleared
    // before the path is set, so readclass starts from an empty class and finds the file to read
    // in cur().filepath.
    void open(const std::string& path)
    {
        boxes.shown.clear();
        clearclass();
        cur().filepath = path;
        readclass();
    }
    // Turns the recorded box texts into std::string so a whole sequence of boxes can be compared
    // with one EXPECT_EQ.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const ShownBox& b : boxes.shown) {
            out.push_back(b.text.toStdString());
        }
        return out;
    }
    // The state a refused or failed open must leave behind: no path, no students, titles or
    // password, and the tag back at "tk8" even though an older file was being read.
    void expectfreed()
    {
        EXPECT_TRUE(cur().filepath.empty());
        EXPECT_EQ(cur().nstudents, 0);
        EXPECT_EQ(cur().ntitles, 0);
        EXPECT_TRUE(cur().students.empty());
        EXPECT_TRUE(cur().titles.empty());
        EXPECT_TRUE(cur().password.empty());
        EXPECT_EQ(cur().formattag, "tk8");
    }
    // The class straight after the conversion compares with the expectation part by part, so
    // a failure says where.
    void expectclass(const ClassRec& want)
    {
        // The header slice comes first, so a header mismatch is reported apart from the students.
        const ClassRec& got = cur();
        EXPECT_TRUE(static_cast<const ClassHeaderRec&>(got) == static_cast<const ClassHeaderRec&>(want));
        EXPECT_EQ(got.password, want.password);
        EXPECT_EQ(got.teacher, want.teacher);
        // This is an assertion rather than an expectation because the loop below indexes both
        // vectors by the wanted size.
        ASSERT_EQ(got.students.size(), want.students.size());
        for (std::size_t k = 0; k < want.students.size(); ++k) {
            SCOPED_TRACE("student " + std::to_string(k));
            EXPECT_EQ(got.students[k].lastname, want.students[k].lastname);
            EXPECT_EQ(got.students[k].grades, want.students[k].grades);
            EXPECT_EQ(got.students[k].dailycodes, want.students[k].dailycodes);
            EXPECT_EQ(got.students[k].absences, want.students[k].absences);
            EXPECT_EQ(got.students[k].lates, want.students[k].lates);
            EXPECT_EQ(got.students[k].periodcounts, want.students[k].periodcounts);
            EXPECT_EQ(got.students[k].seatrow, want.students[k].seatrow);
            // Full equality last, catching any student field not compared one by one above.
            EXPECT_TRUE(got.students[k] == want.students[k]);
        }
        EXPECT_TRUE(got.titles == want.titles);
        EXPECT_TRUE(got.days == want.days);
        EXPECT_TRUE(got.periods == want.periods);
        // The whole record, catching fields outside the header, students, titles, days and
        // periods, such as the path and inuse.
        EXPECT_TRUE(got == want);
    }

    // What the password portal answers on the next open. It is true unless a test sets it.
    bool accept = true;
    // Number of portal calls. Tests reset it before each open whose count they check.
    int asked = 0;
    std::string askedpassword;
};

// Which older files must ask for the password: a passflag of 1, or a password that is not empty
// and does not start with a blank. For example, an empty password with the flag 0 is not
// protected, "          " and " \xEE\xD6" are not, and a password with a non-blank first character
// and flag 0 is.
bool isprotected(const OldClass& o)
{
    return o.passflag == 1 || (!o.password.empty() && o.password[0] != ' ');
}

// ---- the conversion ---------------------------------------------------------------------------

TEST_F(Convert, EveryFieldIsCarriedOverWithItsPadding)
{
    for (const twtest::OldFixture& f : twtest::oldfixtures()) {
        SCOPED_TRACE(f.name);
        // Each fixture is written under its own name with the .TLK extension, so a failure names
        // the file.
        std::string path = put(f.name + ".TLK", twtest::writeold(f.old));
        asked = 0;
        open(path);
        ASSERT_EQ(cur().filepath, path);
        // With accept left true, a protected fixture is asked about once and ends with opcode 15.
        // Every other fixture is never asked and ends with 10.
        EXPECT_EQ(asked, isprotected(f.old) ? 1 : 0);
        EXPECT_EQ(opcode, isprotected(f.old) ? 15 : 10);
        ClassRec want = twtest::expectedconversion(f.old);
        // expectedconversion starts from the older record alone, so the path and the inuse value
        // the open leaves are filled in here.
        want.filepath = path;
        want.inuse = 10;
        expectclass(want);
        // A clean conversion shows only the converting notice.
        EXPECT_EQ(texts(), std::vector<std::string>{msgconverting});
    }
}

// A few values spelled out, so the expectation above cannot drift with the converter.
TEST_F(Convert, FixedTextsKeepTheirTrailingBlanks)
{
    // A version 7 class with one student. Its names, marks and password are set to short values so
    // that the padding added by the conversion can be counted.
    OldClass o = twtest::makeoldclass(7, 1, 2, 0, 0, 0);
    o.students[0].lastname = "Li";
    o.students[0].firstname = "Amy";
    o.students[0].marks.entries = {"", "85", "ABS"};
    o.password = "\xEE\xD6\xCD";
    o.passflag = 0;
    open(put("C.TLK", twtest::writeold(o)));
    ASSERT_FALSE(cur().filepath.empty());
    // The converted class is indexed from 1, so the older file's first student lands at index 1.
    const StudentRec& s = cur().students[1];
    // Fixed widths traced: "Li" gets 10 blanks to make 12 and "Amy" gets 7 to make 10, matching
    // maxlastlen and maxfirstlen below. tk7 marks are padded to 5, while the empty mark at index 0
    // stays empty.
    EXPECT_EQ(s.lastname, "Li          ");
    EXPECT_EQ(s.firstname, "Amy       ");
    EXPECT_EQ(s.grades, (std::vector<Text>{"", "85   ", "ABS  "}));
    // The 3-character password gets 7 blanks to make 10.
    EXPECT_EQ(cur().password, "\xEE\xD6\xCD       ");
    // The 13-character teacher name gets 7 blanks to make 20. Titles are 50 characters long, and
    // countin is "Y" plus 7 blanks.
    EXPECT_EQ(cur().teacher, "Mr. Halvorsen       ");
    EXPECT_EQ(cur().titles[1].title.size(), 50u);
    EXPECT_EQ(cur().titles[1].countin, "Y       ");
    EXPECT_EQ(cur().maxlastlen, 12);
    EXPECT_EQ(cur().maxfirstlen, 10);

    // The same check for a version 5 file.
    OldClass five = twtest::makeoldclass(5, 1, 1, 0, 0, 0);
    five.students[0].marks.entries = {"", "9"};
    open(put("F.TLK", twtest::writeold(five)));
    ASSERT_FALSE(cur().filepath.empty());
    // tk5 marks are padded to 3 characters ("9" plus two blanks) rather than the 5 of tk7.
    EXPECT_EQ(cur().students[1].grades, (std::vector<Text>{"", "9  "}));
    // Opening leaves the older tag in place; it only becomes "tk8" when the class is saved.
    EXPECT_EQ(cur().formattag, "tk5");
    // A tk5 file supplies neither weightsnapshot nor reserved2h, and both stay empty after
    // conversion.
    EXPECT_TRUE(cur().weightsnapshot.empty());
    EXPECT_TRUE(cur().reserved2h.empty());
}

TEST_F(Convert, NoticeComesFirstWithItsExactText)
{
    open(put("C.TLK", twtest::writeold(twtest::makeoldclass(7, 1, 1, 0, 0, 0))));
    // The notice is the first box, and for a clean unprotected open it is the only one.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdString(),
              "This file is being CONVERTED to the new Tallwick format. When you save, the file "
              "will be written in the new format, which CAN NOT be read by versions of Tallwick "
              "prior to version 8. (Upon saving of the converted file, a backup of the "
              "pre-converted file will be saved with the extension of '.OLD'.)");
    EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly | mb::Information);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
}

TEST_F(Convert, ConvertedClassIsSortedUnchangedAndWithoutScheme)
{
    OldClass o = twtest::makeoldclass(7, 3, 2, 4, 2, 0);
    std::swap(o.students[0], o.students[2]);  // Castillo, Baker, Abbott
    std::vector<bool> menus;
    int summaries = 0;
    // Records each menu switch and runs checks inside the period summary, so the test can see when
    // and how often the open calls them.
    hooks.setmenus = [&](bool on) { menus.push_back(on); };
    hooks.periodsummary = [&] {
        ++summaries;
        // The per-period arrays exist when the calculated periods are rebuilt.
        for (int k = 1; k <= cur().nstudents; ++k) {
            EXPECT_EQ(cur().students[k].lates.size(), 3u);
            EXPECT_EQ(cur().students[k].periodcounts[2], " 0/ 0/ 0/ 0/");
        }
    };
    cur().roundvalues[0][3] = 1.f;  // left over from nothing: the conversion sets set 0 afresh
    open(put("C.TLK", twtest::writeold(o)));
    ASSERT_FALSE(cur().filepath.empty());
    // The calculated periods are rebuilt exactly once per open.
    EXPECT_EQ(summaries, 1);
    EXPECT_EQ(menus, std::vector<bool>{true});
    // Neither the conversion nor the sort marks the class as changed.
    EXPECT_EQ(cur().changed, 0);
    EXPECT_EQ(cur().itemstate, 1);
    EXPECT_EQ(cur().typestate, 1);
    EXPECT_EQ(cur().weightmethod, 5);
    // The weight snapshot is carried over byte for byte.
    EXPECT_EQ(cur().weightsnapshot, o.weightsnapshot);  // kept, not interpreted
    // The converted students are sorted by last name. Abbott, at the older file's index 2, becomes
    // student 1.
    EXPECT_EQ(cur().students[1].lastname, "Abbott      ");
    EXPECT_EQ(cur().students[3].lastname, "Castillo    ");
    // The marks move with their student. Abbott's grades equal those the unsorted conversion puts
    // at index 3, which is older index 2 counted from 1.
    EXPECT_EQ(cur().students[1].grades, twtest::expectedconversion(o).students[3].grades);
    // Round set 0 takes its defaults: entry 3 ends at 89 in place of the 1 stored before the open.
    EXPECT_EQ(cur().roundvalues[0][0], 99.5f);
    EXPECT_EQ(cur().roundvalues[0][3], 89.f);
    EXPECT_EQ(cur().roundset, 0);
    // Letter value 0 is 100, and entry 13 is 55 from the defaults, because no settings ask for
    // side files.
    EXPECT_EQ(cur().lettervalues[0], Currency(100));
    EXPECT_EQ(cur().lettervalues[13], Currency(55));
}

// ---- the password gate --------------------------------------------------------------------------

TEST_F(Convert, PasswordGate)
{
    // One gate case: the file's password and passflag, the portal's answer, whether the portal
    // must be asked, and whether the open must succeed.
    struct Case {
        const char* name;
        std::string password;
        Integer passflag;
        bool accepted;
        bool asks;
        bool opens;
    };
    // The portal is asked whenever the flag is 1 or the password begins with a non-blank
    // character, even with an empty password or no flag. A blank-only password, or one whose first
    // character is blank, opens without a question.
    const Case cases[] = {
        {"flag and password, right", "\xEE\xD6\xCD", 1, true, true, true},
        {"flag and password, refused", "\xEE\xD6\xCD", 1, false, true, false},
        {"password without the flag", "\xE2\xC0\xD3\xC0", 0, false, true, false},
        {"flag without a password", "", 1, false, true, false},
        {"all blanks, no flag", "          ", 0, false, false, true},
        {"first character blank, no flag", " \xEE\xD6", 0, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OldClass o = twtest::makeoldclass(5, 2, 1, 0, 0, 0);
        o.password = k.password;
        o.passflag = k.passflag;
        std::string bytes = twtest::writeold(o);
        std::string path = put("P.TLK", bytes);
        // The portal's answer for this case. The file name is reused each time, and put writes it
        // again with this case's bytes.
        accept = k.accepted;
        asked = 0;
        open(path);
        EXPECT_EQ(asked, k.asks ? 1 : 0);
        if (k.asks) {
            EXPECT_EQ(askedpassword, twtest::expectedconversion(o).password);  // compared as stored
        }
        if (k.opens) {
            EXPECT_EQ(cur().filepath, path);
            EXPECT_EQ(cur().nstudents, 2);
            // An accepted protected file leaves 15 from the portal, and an unasked one leaves 10.
            EXPECT_EQ(opcode, k.asks ? 15 : 10);
        } else {
            expectfreed();
            EXPECT_EQ(opcode, 20);
            // A refusal shows no box beyond the converting notice.
            EXPECT_EQ(texts(), std::vector<std::string>{msgconverting});  // no further message
        }
        // Neither an accepted nor a refused open writes to the older file.
        EXPECT_EQ(slurp(path), bytes);
    }
}

// A refused password ends the open before the damaged rest of the file is read.
TEST_F(Convert, RefusedPasswordReadsNoFurther)
{
    // The flag forces the question, and the last 40 bytes are cut so the file cannot be read
    // whole.
    OldClass o = twtest::makeoldclass(7, 2, 2, 0, 0, 0);
    o.passflag = 1;
    std::string bytes = twtest::writeold(o);
    bytes.resize(bytes.size() - 40);
    accept = false;
    open(put("P.TLK", bytes));
    expectfreed();
    // Only the notice appears, with no file error box, so the refusal came before the cut part was
    // reached.
    EXPECT_EQ(texts(), std::vector<std::string>{msgconverting});
}

// ---- damaged files ------------------------------------------------------------------------------

TEST_F(Convert, DamagedFilesFailWholeAndLeaveTheFileAlone)
{
    // The two messages a damaged older file can produce.
    const std::string pastend = "File Error: Input past end of file";
    const std::string subscript = "File Error: Subscript out of range";
    // change edits the older record before it is written, and damage edits the written bytes;
    // either may be empty.
    struct Case {
        const char* name;
        std::function<void(OldClass&)> change;
        std::function<void(std::string&)> damage;
        std::string message;
    };
    // In the "cut inside the last student" case, titles, days and periods are dropped and the
    // counts updated so the student records end the file. Cutting 3 bytes then lands inside the
    // last student. A negative or excess count fails as a subscript error, while a student count
    // of 32767 runs past the end.
    const Case cases[] = {
        {"cut inside the header", {}, [](std::string& b) { b.resize(40); }, pastend},
        {"cut inside the last student", [](OldClass& o) { o.titles.clear(); o.days.clear(); o.periods.clear(); o.setcounts(); },
         [](std::string& b) { b.resize(b.size() - 3); }, pastend},
        {"cut inside the last period", {}, [](std::string& b) { b.resize(b.size() - 1); }, pastend},
        {"marks array one short", [](OldClass& o) { o.students[1].marks.entries.pop_back(); }, {}, subscript},
        {"marks array empty", [](OldClass& o) { o.students[0].marks.dimensioned = false; }, {}, subscript},
        {"marks from index 2", [](OldClass& o) { o.students[0].marks.lower = 2; }, {}, subscript},
        {"negative count", [](OldClass& o) { o.ndays = -1; }, {}, subscript},
        {"more students than bytes", [](OldClass& o) { o.nstudents = 32767; }, {}, pastend},
        {"more titles than written", [](OldClass& o) { o.ntitles += 1; }, {}, subscript},
        {"two-dimensional array", {}, [](std::string& b) { b[23] = 2; }, subscript},
        {"array count beyond the file", {},
         [](std::string& b) { b[25] = b[26] = b[27] = b[28] = '\xFF'; }, pastend},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from a version 7 class with three students, so every kind of record is
        // present before the change or damage.
        OldClass o = twtest::makeoldclass(7, 3, 3, 2, 1, 1);
        if (k.change) {
            k.change(o);
        }
        std::string bytes = twtest::writeold(o);
        if (k.damage) {
            k.damage(bytes);
        }
        std::string path = put("D.TLK", bytes);
        open(path);
        // The notice is shown before decoding fails, so the error is always the second box.
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].text.toStdString(), k.message);
        EXPECT_EQ(boxes.shown[1].flags, mb::Exclamation);
        EXPECT_EQ(boxes.shown[1].title, "Note to the Teacher");
        // A failed conversion frees the slot completely and leaves the damaged file exactly as it
        // was on disk.
        expectfreed();
        EXPECT_EQ(slurp(path), bytes);
    }
}

// Every shorter piece of a good file fails as a file error, with the slot freed.
TEST_F(Convert, EveryTruncationIsAFileError)
{
    for (int version : {7, 5}) {
        const std::string whole = twtest::writeold(twtest::makeoldclass(version, 2, 2, 2, 2, 1));
        std::string path = dir.file("T.TLK");
        // Every prefix from 3 bytes up to one byte short of the whole file must be rejected by the
        // decoder alone.
        for (std::size_t n = 3; n < whole.size(); ++n) {
            ClassRec c;
            ASSERT_THROW(decodeold(whole.substr(0, n), c), FileFailure) << n;
            // The whole open path for a spread of lengths, the last bytes included.
            if (n % 17 != 0 && n + 4 < whole.size()) {
                continue;
            }
            spit(path, whole.substr(0, n));
            open(path);
            ASSERT_EQ(boxes.shown.size(), 2u) << version << " " << n;
            // The first 11 characters match both "past end" and "subscript" messages.
            ASSERT_EQ(boxes.shown[1].text.left(11), "File Error:") << n;
            ASSERT_TRUE(cur().filepath.empty()) << n;
            ASSERT_TRUE(cur().students.empty()) << n;
        }
    }
}

// The decoder alone, as the fuzz target calls it: bounded and only ever FileFailure.
TEST_F(Convert, DecoderThrowsOnlyFileFailures)
{
    const std::string good = twtest::writeold(twtest::makeoldclass(7, 3, 3, 3, 2, 1));
    ClassRec c;
    // The unchanged bytes must decode, so any failure below comes from the changed byte.
    decodeold(good, c);
    EXPECT_EQ(c.nstudents, 3);
    int failures = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        // Each byte in turn is set to three different values, giving three decodes per byte. A
        // change that still decodes is allowed.
        for (char v : {'\xFF', '\x7F', '\0'}) {
            std::string bad = good;
            bad[i] = v;
            ClassRec d;
            try {
                decodeold(bad, d);
            } catch (const FileFailure&) {
                ++failures;
            } catch (...) {
                // Any exception other than FileFailure fails the test and names the byte.
                ADD_FAILURE() << "byte " << i;
            }
        }
    }
    // At least one change must be rejected, so the loop cannot pass without testing anything.
    EXPECT_GT(failures, 0);
    // A bare "tk8" tag and empty input are both rejected.
    EXPECT_THROW(decodeold("tk8", c), FileFailure);
    EXPECT_THROW(decodeold("", c), FileFailure);
}

// ---- the older settings and the side files -----------------------------------------------

TEST_F(Convert, OlderSettingsAndSideFiles)
{
    const auto letters = twtest::sideletters();
    const auto rounding = twtest::siderounding();
    const std::string letterbytes = twtest::writeletterfile(letters);
    const std::string roundbytes = twtest::writeroundfile(rounding);
    // One settings case. errors counts the "File Error" boxes expected after the converting
    // notice.
    struct Case {
        const char* name;
        int version;
        const char* app;       // settings written under this name
        const char* section;
        const char* letter;    // value of LETTER, or null
        const char* round;     // value of ROUND, or null
        const char* lettername;  // side file names present (null: absent)
        std::string letterfile;
        const char* roundname;
        std::string roundfile;
        bool letterread;
        bool roundread;
        int errors;            // "File Error" boxes
    };
    // Truncated side files of 137 and 264 bytes, built from the valid ones.
    const std::string shortletters = letterbytes.substr(0, 12 * 11 + 5);
    const std::string shortround = roundbytes.substr(0, 11 * 24);
    // A side file is read only when its setting is exactly "1" under the application name of the
    // file's own version. Section names and side-file names match whatever their case. Values such
    // as "yes", "1.0x", "2" and "-1" count as off. Each damaged side file adds one error box but
    // still lets the class open.
    const Case cases[] = {
        {"settings off", 7, oldappname7, "startup", "0", "0", "LetterVl.Let", letterbytes, "Roundoff.rnd", roundbytes, false, false, 0},
        {"no settings at all", 7, nullptr, nullptr, nullptr, nullptr, "LetterVl.Let", letterbytes, "Roundoff.rnd", roundbytes, false, false, 0},
        {"both read", 7, oldappname7, "startup", "1", "1", "LetterVl.Let", letterbytes, "Roundoff.rnd", roundbytes, true, true, 0},
        {"section in other case", 7, oldappname7, "STARTUP", "1", "1", "LetterVl.Let", letterbytes, "Roundoff.rnd", roundbytes, true, true, 0},
        {"names in other case", 7, oldappname7, "Startup", "1", "1", "LETTERVL.LET", letterbytes, "roundoff.RND", roundbytes, true, true, 0},
        {"tk5 reads its own version's settings", 5, oldappname5, "startup", "1", "1", "LetterVl.Let", letterbytes, "Roundoff.rnd", roundbytes, true, true, 0},
        {"tk5 ignores the tk7 settings", 5, oldappname7, "startup", "1", "1", "LetterVl.Let", letterbytes, "Roundoff.rnd", roundbytes, false, false, 0},
        {"files absent", 7, oldappname7, "startup", "1", "1", nullptr, "", nullptr, "", false, false, 0},
        {"files damaged", 7, oldappname7, "startup", "1", "1", "LetterVl.Let", shortletters, "Roundoff.rnd", shortround, false, false, 2},
        {"a folder by that name is no file", 7, oldappname7, "startup", "1", "0", nullptr, "", nullptr, "", false, false, 0},
        {"not a number", 7, oldappname7, "startup", "yes", "1.0x", "LetterVl.Let", letterbytes, "Roundoff.rnd", roundbytes, false, false, 0},
        {"other values", 7, oldappname7, "startup", "2", "-1", "LetterVl.Let", letterbytes, "Roundoff.rnd", roundbytes, false, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Cleared per case, since every case in the loop writes its own settings.
        QDir(settingsfolder()).removeRecursively();
        // A fresh folder per case, so one case's side files never sit beside the next case's
        // class.
        twtest::TempDir d;
        if (k.app) {
            SaveSetting(k.app, k.section, "LETTER", k.letter);
            SaveSetting(k.app, k.section, "ROUND", k.round);
        }
        if (k.lettername) {
            spit(d.file(k.lettername), k.letterfile);
        }
        if (k.roundname) {
            spit(d.file(k.roundname), k.roundfile);
        }
        // For this case only, a folder stands where the letter file would be. The expectations
        // below demand no read and no error box.
        if (std::string(k.name) == "a folder by that name is no file") {
            QDir().mkpath(QString::fromStdString(d.file("LetterVl.Let")));
        }
        std::string path = d.file("S.TLK");
        spit(path, twtest::writeold(twtest::makeoldclass(k.version, 2, 2, 0, 0, 0)));
        open(path);
        ASSERT_EQ(cur().filepath, path);  // a side file never stops the open
        const ClassRec& c = cur();
        // Letter value 0 stays 100 whether or not the side file is read.
        EXPECT_EQ(c.lettervalues[0], Currency(100));
        for (int i = 1; i <= 13; ++i) {
            // Entries 1 to 13 come in order from the side file's 13 values, or else from
            // defvalues.
            EXPECT_EQ(c.lettervalues[i], k.letterread ? letters[i - 1] : defvalues[i]) << i;
        }
        // A read rounding file selects set 1 and gives it a header of 100. Unread, set 1 stays all
        // zero.
        EXPECT_EQ(c.roundset, k.roundread ? 1 : 0);
        EXPECT_EQ(c.roundvalues[1][0], k.roundread ? 100.f : 0.f);
        for (int r = 1; r <= 12; ++r) {
            // Set 1 entries 1 to 12 take the file's 12 values, and entry 13 is left at 0 either
            // way.
            EXPECT_EQ(c.roundvalues[1][r], k.roundread ? static_cast<float>(rounding[r - 1].toDouble()) : 0.f) << r;
        }
        EXPECT_EQ(c.roundvalues[1][13], 0.f);
        EXPECT_EQ(c.roundvalues[0][0], 99.5f);  // set 0 has its defaults in every case
        EXPECT_EQ(c.roundvalues[0][12], 58.5f);
        // One converting notice plus one box per damaged side file.
        ASSERT_EQ(boxes.shown.size(), 1u + k.errors);
        for (int e = 1; e <= k.errors; ++e) {
            // The side-file message is the bare "File Error", not one of the decoder's "File
            // Error: ..." texts.
            EXPECT_EQ(boxes.shown[e].text, "File Error");
            EXPECT_EQ(boxes.shown[e].flags, mb::Exclamation);
            EXPECT_EQ(boxes.shown[e].title, "FILE ERROR Portal");
        }
        // Reading side files does not mark the class as changed.
        EXPECT_EQ(c.changed, 0);
    }
}

TEST_F(Convert, SideFileFoundWithoutRegardToCase)
{
    // Only a lowercase copy exists, yet the search beside A.TLK finds it.
    spit(dir.file("lettervl.let"), "x");
    EXPECT_EQ(sidefile(dir.file("A.TLK"), "LetterVl.Let"), dir.file("lettervl.let"));
    spit(dir.file("LetterVl.Let"), "x");
    // Once both spellings exist, the one that matches exactly is preferred.
    EXPECT_EQ(sidefile(dir.file("A.TLK"), "LetterVl.Let"), dir.file("LetterVl.Let"));  // exact first
    // No file under that name gives an empty string.
    EXPECT_EQ(sidefile(dir.file("A.TLK"), "Roundoff.rnd"), "");
}

// ---- the first save --------------------------------------------------------------------------------

TEST_F(Convert, FirstSaveKeepsTheOldFileAsBackup)
{
    struct Case {
        const char* name;
        std::vector<std::string> taken;
        std::string backup;
        bool notice;
    };
    // The backup takes the .old name when it is free, then ".ol6", then ".ol7" as each name is
    // taken.
    const Case cases[] = {
        {"free", {}, "CLASS.old", false},
        {"old taken", {"CLASS.old"}, "CLASS.ol6", true},
        {"both names taken", {"CLASS.old", "CLASS.ol6"}, "CLASS.ol7", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        twtest::TempDir d;
        const std::string bytes = twtest::writeold(twtest::makeoldclass(7, 3, 2, 2, 1, 0));
        std::string path = d.file("CLASS.TLK");
        spit(path, bytes);
        for (const std::string& t : k.taken) {
            // Taken names hold the text "taken", so the test can see that they are never
            // overwritten.
            spit(d.file(t), "taken");
        }
        open(path);
        ASSERT_EQ(cur().filepath, path);
        EXPECT_EQ(cur().changed, 0);
        // A copy of the converted class is kept before saving, so the saved bytes can be compared
        // with its encoding.
        ClassRec converted = cur();
        // Only boxes shown by the save are counted from here on.
        boxes.shown.clear();
        saveclass();
        // The backup holds the older file's exact bytes.
        EXPECT_EQ(slurp(d.file(k.backup)), bytes);
        for (const std::string& t : k.taken) {
            EXPECT_EQ(slurp(d.file(t)), "taken");
        }
        // The notice appears only when the .old name is taken. It names that path and the backup
        // name chosen instead.
        ASSERT_EQ(boxes.shown.size(), k.notice ? 1u : 0u);
        if (k.notice) {
            EXPECT_EQ(boxes.shown[0].text.toStdString(),
                      "A file with the name " + d.file("CLASS.old") +
                          " exists. The backup of the pre-converted file will therefore be saved as " +
                          d.file(k.backup));
        }
        // The save switches the tag to "tk8" and writes exactly the converted class under that
        // tag, with nothing else altered.
        EXPECT_EQ(cur().formattag, "tk8");
        converted.formattag = "tk8";
        EXPECT_EQ(slurp(path), encodeclass(converted));
        // A second save makes no second backup.
        saveclass();
        // After two saves the folder holds the class file, one backup and the taken files. With
        // both names taken that is 2 + 2 = 4 files.
        EXPECT_EQ(QDir(QString::fromStdString(d.path())).entryList(QDir::Files).size(),
                  2 + static_cast<qsizetype>(k.taken.size()));
    }
}

// ---- a round trip and the fixtures folder ----------------------------------------------------

TEST_F(Convert, OpenSaveCloseReopenGivesTheSameClass)
{
    for (const twtest::OldFixture& f : twtest::oldfixtures()) {
        SCOPED_TRACE(f.name);
        twtest::TempDir d;
        std::string path = d.file("R.TLK");
        spit(path, twtest::writeold(f.old));
        open(path);
        ASSERT_EQ(cur().filepath, path);
        // A copy is taken because cur() is reused by the next open.
        const ClassRec first = cur();
        saveclass();
        clearclass();  // closed
        open(path);
        ASSERT_EQ(cur().filepath, path);
        const ClassRec& again = cur();
        EXPECT_EQ(again.formattag, "tk8");
        EXPECT_TRUE(again.titles == first.titles);
        EXPECT_TRUE(again.days == first.days);
        EXPECT_TRUE(again.periods == first.periods);
        ASSERT_EQ(again.students.size(), first.students.size());
        // Starts at 1; index 0 is not a student.
        for (std::size_t k = 1; k < first.students.size(); ++k) {
            EXPECT_TRUE(first.students[k] == again.students[k]) << k;
        }
        // Each text field of the header is checked through a member pointer, so a failure names
        // the field.
        for (const Text ClassHeaderRec::*t : {&ClassHeaderRec::teacher, &ClassHeaderRec::termstart,
                                              &ClassHeaderRec::termend, &ClassHeaderRec::timeperiod,
                                              &ClassHeaderRec::description, &ClassHeaderRec::room,
                                              &ClassHeaderRec::password, &ClassHeaderRec::oldpercents,
                                              &ClassHeaderRec::weightsnapshot}) {
            EXPECT_EQ(again.*t, first.*t);
        }
        EXPECT_EQ(again.lettervalues, first.lettervalues);
        EXPECT_EQ(again.roundvalues, first.roundvalues);
        EXPECT_EQ(again.chartrows, first.chartrows);
        EXPECT_EQ(again.chartseats, first.chartseats);
        EXPECT_EQ(again.passflag, first.passflag);
        EXPECT_EQ(again.reserved2h, first.reserved2h);
    }
}

// An older class without grade titles gives its students no marks array, even where the
// older file dimensioned one; saved, reopened and saved again it gives the same bytes.
TEST_F(Convert, NoTitlesGiveNoMarksAndTheSameBytesAtEverySave)
{
    // Both older versions, each with three students and no titles. The older file's second student
    // still has a dimensioned marks array.
    for (int version : {5, 7}) {
        SCOPED_TRACE(version);
        OldClass o = twtest::makeoldclass(version, 3, 0, 0, 0, 0);
        o.students[1].marks.dimensioned = true;
        std::string path = put("N" + std::to_string(version) + ".TLK", twtest::writeold(o));
        open(path);
        ASSERT_EQ(cur().filepath, path);
        for (int k = 1; k <= 3; ++k) {
            // With no titles, the conversion gives every student an empty grades vector.
            EXPECT_TRUE(cur().students[k].grades.empty()) << k;
        }
        saveclass();
        const std::string first = slurp(path);
        // The first save writes the current "tk8" layout.
        ASSERT_EQ(first.substr(0, 3), "tk8");
        // Two more open and save cycles must each reproduce the first save's bytes exactly.
        for (int again = 0; again < 2; ++again) {
            open(path);
            ASSERT_EQ(cur().filepath, path);
            EXPECT_TRUE(cur().students[2].grades.empty());
            saveclass();
            EXPECT_TRUE(slurp(path) == first) << again;
        }
    }
}

// Every older file NAME.TLK of the fixtures folder that has NAME.tk8 beside it, opened with
// default settings and no side files, saves as exactly NAME.tk8.
TEST_F(Convert, OlderFixturesSaveAsTheirCurrentLayout)
{
    QDir fixtures(TW_FIXTURES "/old");
    int checked = 0;
    // Both spellings of the extension, in name order.
    for (const QString& name : fixtures.entryList({"*.TLK", "*.tlk"}, QDir::Files, QDir::Name)) {
        const QString base = QFileInfo(name).completeBaseName();
        const QString expected = fixtures.filePath(base + ".tk8");
        // Older files with no ".tk8" beside them are skipped.
        if (!QFileInfo::exists(expected)) {
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        const std::string original = slurp(fixtures.filePath(name).toStdString());
        ASSERT_TRUE(original.substr(0, 3) == "tk7" || original.substr(0, 3) == "tk5");
        twtest::TempDir d;
        // Worked on a copy, since saving rewrites the file and writes a backup beside it.
        std::string path = d.file(name.toStdString());
        spit(path, original);
        open(path);
        ASSERT_EQ(cur().filepath, path);
        saveclass();
        EXPECT_TRUE(slurp(path) == slurp(expected.toStdString()));
        ++checked;
    }
    // At least seven pairs must be checked, so an empty or misplaced folder cannot pass.
    EXPECT_GE(checked, 7);
}

// The committed fixtures are what the older fixture writer makes.
TEST_F(Convert, FixturesAreTheWritersOutput)
{
    for (const twtest::OldFixture& f : twtest::oldfixtures()) {
        SCOPED_TRACE(f.name);
        // The committed older file must equal the writer's current output for the same record.
        EXPECT_TRUE(slurp(TW_FIXTURES "/old/" + f.name + ".TLK") == twtest::writeold(f.old));
        ClassRec saved = twtest::expectedconversion(f.old);
        saved.formattag = "tk8";
        // The committed ".tk8" must equal the expected conversion written with the current tag.
        EXPECT_TRUE(slurp(TW_FIXTURES "/old/" + f.name + ".tk8") == twtest::writetk8(saved));
    }
    // The letter side file is checked against its writer too.
    EXPECT_TRUE(slurp(TW_FIXTURES "/old/sidefiles/LetterVl.Let") ==
                twtest::writeletterfile(twtest::sideletters()));
}

// The side-file fixture: a class beside both side files, read when the settings say so.
TEST_F(Convert, SideFileFixture)
{
    QDir src(TW_FIXTURES "/old/sidefiles");
    // Every file of the side-file fixture is copied into the test folder beside the class.
    for (const QString& n : src.entryList(QDir::Files)) {
        spit(dir.file(n.toStdString()), slurp(src.filePath(n).toStdString()));
    }
    SaveSetting(oldappname7, "startup", "LETTER", "1");
    // The two settings use differently cased section names, and both are honoured.
    SaveSetting(oldappname7, "Startup", "ROUND", "1");
    open(dir.file("sides7.TLK"));
    ASSERT_FALSE(cur().filepath.empty());
    // Letter values count from 1 and the side list from 0, so entry 3 is the list's third value.
    EXPECT_EQ(cur().lettervalues[3], twtest::sideletters()[2]);
    EXPECT_EQ(cur().roundset, 1);
    EXPECT_EQ(cur().roundvalues[1][1], 97.5f);
}

}  // namespace
