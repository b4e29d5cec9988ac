/*
 * Tests how class files in the "tk8" layout are read and saved. The reading tests cover fixtures
 * that round-trip byte for byte, agreement with an independent test writer, the padding and
 * normalisation done after a read, and the message box shown for each damaged, missing or
 * unreadable file. The saving tests cover the password gate, older layouts handed to the
 * converter, backup names, save failures and texts too long to keep. Each test works on the
 * fixture's cur() slot: open() clears it, sets the path and reads. Files are built with
 * twtest::writetk8 and moved with spit and slurp, and every message the code puts up is checked in
 * boxes.shown.
 */
#include <QDir>
#include <functional>
#include <QFileInfo>
#include <QString>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/classfile.h"
#include "core/convert.h"
#include "platform/files.h"
#include "core/scheme.h"
#include "core/sorting.h"
#include "coretest.h"
#include "support/fixturewriter.h"

using namespace tw;
using twtest::slurp;
using twtest::spit;

namespace {

// Fixture that opens and checks class files in the current slot. It also checks the boxes the
// reader or writer showed.
class ClassFile : public twtest::CoreTest {
protected:
    // Opens a file into slot 1 the way the class window does.
    void open(const std::string& path)
    {
        // The slot is cleared first, so anything left from an earlier open in a loop cannot hide a
        // field the read failed to set. readclass takes its path from cur().filepath, which is why
        // the path is stored before the call.
        clearclass();
        cur().filepath = path;
        readclass();
    }
    // Checks that exactly one box was shown and that it is the file-error box. Its text is the
    // description after a "File Error: " prefix, with the exclamation flag and the teacher title.
    void expectfileerror(const std::string& description)
    {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.toStdString(), "File Error: " + description);
        EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
        EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    }
    // The slot is given up: nothing of the file is left in it.
    void expectfreed()
    {
        // Only the file's data is checked, not inuse: the reader leaves the slot marked in use
        // (see the end of ReaderFailures).
        EXPECT_TRUE(cur().filepath.empty());
        EXPECT_EQ(cur().nstudents, 0);
        EXPECT_TRUE(cur().students.empty());
        EXPECT_TRUE(cur().titles.empty());
    }
};

// Every normalized class in the fixtures folder saves back to the very same bytes.
TEST_F(ClassFile, FixturesSaveBackByteForByte)
{
    // TW_FIXTURES is a string literal, so the folder name is joined to it at compile time.
    QDir fixtures(TW_FIXTURES "/classes");
    QStringList names = fixtures.entryList({"*.TLK", "*.tlk"}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        std::string original = slurp(fixtures.filePath(name).toStdString());
        // Each fixture is copied first, because the save writes to the class's own path and must
        // not touch the fixture.
        std::string copy = dir.file("copy.TLK");
        spit(copy, original);
        // Cleared on each pass, so a box left over from an earlier fixture cannot satisfy or fail
        // this one.
        boxes.shown.clear();
        open(copy);
        ASSERT_EQ(cur().filepath, copy);
        EXPECT_TRUE(boxes.shown.empty());
        // A fresh read must leave the class marked unchanged.
        EXPECT_EQ(cur().changed, 0);
        spit(copy, "");  // the save must write everything itself
        saveclass();
        EXPECT_EQ(slurp(copy), original);
    }
}

// A class with no data encodes to 485 bytes, and the encoder must match the test writer exactly.
// The layout tag takes the first three bytes.
TEST_F(ClassFile, EmptiedClassIs485BytesAndMatchesTheLayout)
{
    ClassRec& c = cur();
    classcutoffs();
    std::string bytes = encodeclass(c);
    EXPECT_EQ(bytes.size(), 485u);
    EXPECT_EQ(bytes, twtest::writetk8(c));
    EXPECT_EQ(bytes.substr(0, 3), "tk8");
}

TEST_F(ClassFile, WriterFollowsTheLayoutFieldByField)
{
    // Unusual values are set below so that the comparison covers reserved fields, a reserved text
    // of a single student and an undimensioned array of another.
    ClassRec c = twtest::makeclass(7, 9, 5, 3, 2, 11);
    c.reserved2h = {Raw8{9, 8, 7, 6, 5, 4, 3, 2}};
    c.students[3].reserved3[0] = "r";
    c.students[2].dailycodes.clear();
    EXPECT_EQ(encodeclass(c), twtest::writetk8(c));
}

TEST_F(ClassFile, ReadGivesBackEveryField)
{
    ClassRec c = twtest::makeclass(5, 4, 3, 2, 2, 5);
    c.reserved5h = {"x", "y"};
    // The email holds bytes above 127; they must come back unchanged, with no conversion of
    // character sets.
    c.students[1].email = "\xE9t\xE9@example.org";
    std::string path = dir.file("c.TLK");
    spit(path, twtest::writetk8(c));
    open(path);
    ClassRec& r = cur();
    ASSERT_EQ(r.filepath, path);
    // The cast compares the teacher field of the header base.
    EXPECT_EQ(static_cast<const ClassHeaderRec&>(r).teacher, c.teacher);
    EXPECT_EQ(r.roundvalues[1], c.roundvalues[1]);
    EXPECT_EQ(r.reserved5h, c.reserved5h);
    ASSERT_EQ(r.titles.size(), c.titles.size());
    // Index 0 of these arrays is not used, so the loops run from 1 to the count.
    for (int i = 1; i <= c.ntitles; ++i) {
        EXPECT_EQ(r.titles[i], c.titles[i]);
    }
    for (int d = 1; d <= c.ndays; ++d) {
        EXPECT_EQ(r.days[d], c.days[d]);
    }
    for (int p = 1; p <= c.nperiods; ++p) {
        EXPECT_EQ(r.periods[p], c.periods[p]);
    }
    ASSERT_EQ(r.students.size(), c.students.size());
    for (int k = 1; k <= c.nstudents; ++k) {
        EXPECT_EQ(r.students[k], c.students[k]);
    }
}

TEST_F(ClassFile, NormalisationAfterRead)
{
    // Round set 0 read from a file is replaced with its built-in values: 99.5 in row 0 and 58.5 in
    // row 12. Row 13 keeps the 1 that was filled in, and a round set of 4 comes back as 0. Letter
    // values pass through as Currency.
    ClassRec c = twtest::makeclass(3, 2, 0, 0, 0);
    c.roundvalues[0].fill(1.f);  // set 0 in a file is ignored
    c.roundset = 4;
    c.lettervalues[0] = 243;
    std::string path = dir.file("n.TLK");
    spit(path, twtest::writetk8(c));
    open(path);
    EXPECT_EQ(cur().roundvalues[0][0], 99.5f);
    EXPECT_EQ(cur().roundvalues[0][12], 58.5f);
    EXPECT_EQ(cur().roundvalues[0][13], 1.f);  // row 13 is never reset
    EXPECT_EQ(cur().roundset, 0);
    EXPECT_EQ(cur().lettervalues[0], Currency(243));
    // After a read that asked for no password, the operation code is 10; PasswordGate shows 15
    // when the portal accepts instead.
    EXPECT_EQ(opcode, 10);
}

TEST_F(ClassFile, RosterIsSortedAndMenusFollow)
{
    // The first student is renamed so that sorting on read must move him, together with his marks,
    // to the last place.
    ClassRec c = twtest::makeclass(3, 1, 0, 0, 0);
    c.students[1].lastname = "Zane";
    c.students[1].grades[1] = "77";
    c.weightsnapshot = " 2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    std::string path = dir.file("s.TLK");
    spit(path, twtest::writetk8(c));
    std::vector<bool> menus;
    std::vector<int> scheme;
    // The hooks record each call, so the test checks that menus are switched on exactly once and
    // scheme menus are enabled once for slot 1.
    hooks.setmenus = [&](bool on) { menus.push_back(on); };
    hooks.enableschememenus = [&](int slot) { scheme.push_back(slot); };
    open(path);
    EXPECT_EQ(cur().students[3].lastname, "Zane");
    EXPECT_EQ(cur().students[3].grades[1], "77");
    EXPECT_EQ(menus, std::vector<bool>{true});
    EXPECT_EQ(scheme, std::vector<int>{1});
    // The leading " 2" of the weight snapshot selects weight method 2, both in the class and in
    // curmethod.
    EXPECT_EQ(cur().weightmethod, 2);
    EXPECT_EQ(curmethod, 2);
}

TEST_F(ClassFile, DamagedSnapshotOpensWithoutScheme)
{
    ClassRec c = twtest::makeclass(2, 1, 0, 0, 0);
    // The third field "x" is not a number. The class still opens, with no box, weight method 5 and
    // dropabs 0, and the scheme menus stay off.
    c.weightsnapshot = " 1, 1, x, 0";
    std::string path = dir.file("d.TLK");
    spit(path, twtest::writetk8(c));
    int scheme = 0;
    hooks.enableschememenus = [&](int) { ++scheme; };
    open(path);
    EXPECT_EQ(cur().filepath, path);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(cur().weightmethod, 5);
    EXPECT_EQ(cur().dropabs, 0);
    EXPECT_EQ(curmethod, 5);
    EXPECT_EQ(scheme, 0);
    EXPECT_EQ(cur().weightsnapshot, c.weightsnapshot);  // kept as it was for the next save
}

TEST_F(ClassFile, TrailingBytesAreIgnored)
{
    ClassRec c = twtest::makeclass(2, 2, 0, 0, 0);
    std::string path = dir.file("t.TLK");
    std::string bytes = twtest::writetk8(c);
    // 100 extra bytes after the last student do not stop the read, and the save that follows
    // writes only the class itself.
    spit(path, bytes + std::string(100, '\x7F'));
    open(path);
    ASSERT_EQ(cur().filepath, path);
    saveclass();
    EXPECT_EQ(slurp(path), bytes);  // nothing after the last student
}

TEST_F(ClassFile, ShortArraysArePaddedWithNoData)
{
    // Arrays that are shorter than their counts, or never dimensioned, are filled out on read.
    // Each one gets its count plus the unused index 0, so three titles give four grade entries.
    // Missing marks become "NEW", daily codes " ", seat rows -1, absences "0    " and period
    // counts " 0/ 0/ 0/ 0/".
    ClassRec c = twtest::makeclass(2, 3, 2, 1, 1);
    c.students[1].grades.resize(2);      // marks of titles 2 and 3 missing
    c.students[1].dailycodes.clear();    // never dimensioned
    c.students[2].seatrow.resize(1);
    c.students[2].absences.clear();
    c.students[2].periodcounts.resize(1);
    std::string path = dir.file("p.TLK");
    spit(path, twtest::writetk8(c));
    open(path);
    ASSERT_EQ(cur().filepath, path);
    const StudentRec& a = cur().students[1];
    ASSERT_EQ(a.grades.size(), 4u);
    EXPECT_EQ(a.grades[1], c.students[1].grades[1]);
    EXPECT_EQ(a.grades[2], "NEW");
    EXPECT_EQ(a.grades[3], "NEW");
    ASSERT_EQ(a.dailycodes.size(), 3u);
    EXPECT_EQ(a.dailycodes[2], " ");
    const StudentRec& b = cur().students[2];
    ASSERT_EQ(b.seatrow.size(), 2u);
    EXPECT_EQ(b.seatrow[1], -1);
    ASSERT_EQ(b.absences.size(), 2u);
    EXPECT_EQ(b.absences[1], "0    ");
    EXPECT_EQ(b.periodcounts[1], " 0/ 0/ 0/ 0/");
}

// Arrays for a count of 0 read back as they were written, dimensioned or not, so that such a
// class saves to the same bytes again and again.
TEST_F(ClassFile, ArraysOfACountOfZeroStayAsRead)
{
    ClassRec c = twtest::makeclass(2, 0, 0, 0, 0);
    // Student 1 has no arrays at all; student 2 has arrays although every count is 0. Both forms
    // must survive the read.
    twtest::noarrays(c.students[1]);
    c.students[2].grades = {" 91"};
    c.students[2].seatrow = {0, 0};
    std::string path = dir.file("z.TLK");
    const std::string bytes = twtest::writetk8(c);
    spit(path, bytes);
    open(path);
    ASSERT_EQ(cur().filepath, path);
    EXPECT_TRUE(cur().students[1] == c.students[1]);
    EXPECT_TRUE(cur().students[2] == c.students[2]);
    // Two rounds of saving and reopening show that the bytes stay stable, not only after the first
    // save.
    for (int save = 0; save < 2; ++save) {
        saveclass();
        EXPECT_TRUE(slurp(path) == bytes) << save;
        open(path);
    }
}

// A class of exactly one section and no records reads back with empty sections.
TEST_F(ClassFile, EmptyClassReadsBack)
{
    std::string path = dir.file("e.TLK");
    spit(path, slurp(TW_FIXTURES "/classes/emptied.TLK"));
    open(path);
    ASSERT_EQ(cur().filepath, path);
    EXPECT_TRUE(cur().titles.empty());
    EXPECT_TRUE(cur().days.empty());
    EXPECT_TRUE(cur().periods.empty());
    EXPECT_EQ(cur().students.size(), 1u);
    EXPECT_EQ(cur().reserved3h, "12");
    EXPECT_EQ(cur().reserved4h, "21");
}

// Students of an imported roster can have every array undimensioned and every text empty: the
// smallest records a file can hold still read, also as the last bytes of the file.
TEST_F(ClassFile, SmallestStudentRecordsRead)
{
    // Default students carry empty texts and undimensioned arrays. The last one is given only a
    // one-letter name, so the file ends on a nearly empty record.
    ClassRec c;
    c.nstudents = 3;
    c.students.assign(4, StudentRec{});
    c.students[3].lastname = "Z";
    std::string path = dir.file("m.TLK");
    spit(path, twtest::writetk8(c));
    open(path);
    ASSERT_EQ(cur().filepath, path);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(cur().students.size(), 4u);
    EXPECT_EQ(cur().students[3].lastname, "Z");
}

// ---- failures of the reader --------------------------------------------------------------------

struct BadFile {
    // Label shown by SCOPED_TRACE when a case fails.
    const char* name;
    // Built lazily, so each case makes its bytes only when the loop reaches it.
    std::function<std::string()> bytes;
    const char* message;  // nullptr: the "not recognized" box
};

// The bytes of a class with one student, cut or changed at a known place.
std::string onestudent()
{
    // One student, two titles and one entry of each other count. The "student cut short" case
    // takes 10 bytes off its end.
    return twtest::writetk8(twtest::makeclass(1, 2, 1, 1, 1));
}

// Offset of the five counts in a class whose texts before them are empty.
constexpr std::size_t countsat = 403 + 2 + 2 + 2;

// Writes a 16-bit count in little-endian order over the bytes of an empty class. which is 0 for
// students and 1 for titles. Example: -1 becomes 0xFF 0xFF and 3000 becomes 0xB8 0x0B.
std::string withcount(int which, int value)
{
    std::string b = twtest::writetk8(ClassRec{});
    b[countsat + 2 * which] = static_cast<char>(value & 0xFF);
    b[countsat + 2 * which + 1] = static_cast<char>((value >> 8) & 0xFF);
    return b;
}

// Students with nothing in them (96 bytes each), grades undimensioned, after `ntitles` titles.
ClassRec barestudents(int nstudents, int ntitles)
{
    // Index 0 of students and titles is unused, so each vector gets one entry more than its count.
    ClassRec c;
    c.nstudents = static_cast<Integer>(nstudents);
    c.students.assign(static_cast<std::size_t>(nstudents) + 1, StudentRec{});
    c.ntitles = static_cast<Integer>(ntitles);
    c.titles.assign(static_cast<std::size_t>(ntitles) + 1, GradeTitleRec{});
    return c;
}

// Every student's grades claim one entry at index 32000: the entries below it would be made up.
std::string highlowerbounds()
{
    // Each bare student is 96 bytes, and its grades descriptor sits 16 bytes into the record. An
    // undimensioned descriptor takes 2 bytes, which are replaced below.
    constexpr int n = 200;
    constexpr std::size_t size = 96, gradesat = 16;
    std::string b = twtest::writetk8(barestudents(n, 0));
    // Everything before the 200 student records: 200 × 96 = 19200 bytes are cut off the end.
    std::string out = b.substr(0, b.size() - n * size);
    twtest::Bytes grades;
    // One entry whose lower bound is 32000. Read as is, each of the 200 students would need about
    // 32000 made-up entries below it.
    grades.descriptor(1, 32000).text("x");
    for (int i = 0; i < n; ++i) {
        // The i-th student record, counted from the end of the whole buffer.
        std::string s = b.substr(b.size() - (n - i) * size, size);
        out += s.substr(0, gradesat) + grades.str() + s.substr(gradesat + 2);
    }
    return out;
}

TEST_F(ClassFile, ReaderFailures)
{
    // A null message stands for the "not recognized" box. The tag check is case-sensitive ("TK8"
    // is refused), and an empty or two-byte file is unrecognized rather than past its end.
    const std::vector<BadFile> cases = {
        {"wrong tag", [] { return std::string("xyz") + std::string(500, '\0'); }, nullptr},
        {"upper-case tag", [] { std::string b = twtest::writetk8(ClassRec{}); b[0] = 'T'; b[1] = 'K'; return b; }, nullptr},
        {"empty file", [] { return std::string(); }, nullptr},
        {"two bytes", [] { return std::string("tk"); }, nullptr},
        {"header cut short", [] { return twtest::writetk8(ClassRec{}).substr(0, 300); }, "Input past end of file"},
        {"student cut short", [] { std::string b = onestudent(); return b.substr(0, b.size() - 10); }, "Input past end of file"},
        {"more students than bytes", [] { return withcount(0, 3000); }, "Input past end of file"},
        {"negative student count", [] { return withcount(0, -1); }, "Subscript out of range"},
        {"negative title count", [] { return withcount(1, -7); }, "Subscript out of range"},
        {"huge title count", [] { return withcount(1, 32767); }, "Input past end of file"},
        {"text longer than the file", [] {
             // Offset 403 is the 2-byte length of the first text in an empty class.
             std::string b = twtest::writetk8(ClassRec{});
             b[403] = '\xFF'; b[404] = '\xFF';  // oldpercents claims 65535 bytes
             return b; }, "Input past end of file"},
        {"array longer than the file", [] {
             // In an empty class, offsets 405 and 406 hold the 2-byte descriptor of an
             // undimensioned array. These cases splice a different descriptor in its place.
             twtest::Bytes a;
             std::string b = twtest::writetk8(ClassRec{});
             a.descriptor(0x7FFFFFFF);  // reserved2: two billion 8-byte entries
             return b.substr(0, 405) + a.str() + b.substr(407); }, "Input past end of file"},
        {"two-dimensional array", [] {
             twtest::Bytes a;
             // A two-dimensional descriptor gives a count of dimensions, then a count and a lower
             // bound for each dimension, followed by 8 bytes of data. Only one dimension is
             // accepted.
             a.u16(2).u32(1).i32(0).u32(1).i32(0).raw(std::string(8, '\0'));
             std::string b = twtest::writetk8(ClassRec{});
             return b.substr(0, 405) + a.str() + b.substr(407); }, "Subscript out of range"},
        {"array index beyond 16 bits", [] {
             twtest::Bytes a;
             // One entry starting at index 40000, which a signed 16-bit subscript cannot reach.
             a.descriptor(1, 40000).raw(std::string(8, '\0'));
             std::string b = twtest::writetk8(ClassRec{});
             return b.substr(0, 405) + a.str() + b.substr(407); }, "Subscript out of range"},
        {"entries below huge lower bounds", highlowerbounds, "Out of memory"},
        {"padding beyond any real class", [] { return twtest::writetk8(barestudents(1000, 5000)); },
         "Out of memory"},
    };
    // Every case reuses one path, so each write replaces the last case's bytes.
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        boxes.shown.clear();
        std::string path = dir.file("bad.TLK");
        spit(path, bad.bytes());
        open(path);
        expectfreed();
        ASSERT_EQ(boxes.shown.size(), 1u);
        if (bad.message == nullptr) {
            EXPECT_EQ(boxes.shown[0].text, "This file is NOT in a recognized Tallwick format");
            EXPECT_EQ(boxes.shown[0].flags, mb::Critical);
            EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        } else {
            expectfileerror(bad.message);
        }
        // The reader does not release the slot itself; inuse stays 10 even though the data is
        // cleared.
        EXPECT_EQ(classes[1].inuse, 10);  // the owner frees the slot
    }
}

TEST_F(ClassFile, MissingFileIsNotCreated)
{
    std::string path = dir.file("nothing.TLK");
    open(path);
    expectfreed();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "This file is NOT in a recognized Tallwick format");
    // A failed open must not leave an empty file behind at the path.
    EXPECT_FALSE(fileexists(path));
}

TEST_F(ClassFile, MissingFolderResetsDataFolder)
{
    // A missing folder reports "Path not found" and resets dirfile to apppath.
    dirfile = dir.file("elsewhere");
    apppath = dir.file("program");
    open(dir.file("gone/class.TLK"));
    expectfreed();
    expectfileerror("Path not found");
    EXPECT_EQ(dirfile, apppath);
}

TEST_F(ClassFile, UnreadableFile)
{
    std::string path = dir.file("folder.TLK");
    // A folder at the class path fails with an access error, not with "not recognized".
    QDir().mkpath(QString::fromStdString(path));  // a folder cannot be read as a class
    open(path);
    expectfreed();
    expectfileerror("Path/File access error");
}

TEST_F(ClassFile, PasswordGate)
{
    // asked tells whether the password portal hook must run; portalaccepts makes it accept; opens
    // is whether the class stays loaded.
    struct Case {
        const char* name;
        const char* password;
        Integer passflag;
        bool portalaccepts;
        bool asked;
        bool opens;
    };
    // A password of only blanks counts as none, and the flag alone is enough to ask for a
    // password.
    const Case cases[] = {
        {"no password", "", 0, false, false, true},
        {"only blanks", "   ", 0, false, false, true},
        {"password, accepted", "k3y", 0, true, true, true},
        {"password, refused", "k3y", 0, false, true, false},
        {"flag alone", "", 1, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClassRec c = twtest::makeclass(2, 1, 0, 0, 0);
        c.password = k.password;
        c.passflag = k.passflag;
        std::string path = dir.file("pw.TLK");
        spit(path, twtest::writetk8(c));
        bool asked = false;
        // The portal runs with opcode 20 and the header already read, and it accepts by setting
        // opcode 15. Otherwise the slot is freed without a box.
        hooks.passwordportal = [&] {
            asked = true;
            EXPECT_EQ(opcode, 20);
            EXPECT_EQ(cur().password, k.password);  // the portal compares with the header
            if (k.portalaccepts) {
                opcode = 15;
            }
        };
        open(path);
        EXPECT_EQ(asked, k.asked);
        EXPECT_EQ(!cur().filepath.empty(), k.opens);
        // A refused class keeps no students in memory.
        EXPECT_EQ(cur().nstudents, k.opens ? 2 : 0);
        EXPECT_TRUE(boxes.shown.empty());
        if (k.opens) {
            EXPECT_EQ(opcode, k.asked ? 15 : 10);
        }
    }
}

TEST_F(ClassFile, OlderLayoutsGoToTheConverter)
{
    std::string path = dir.file("old.TLK");
    for (const char* tag : {"tk7", "tk5"}) {
        SCOPED_TRACE(tag);
        boxes.shown.clear();
        // An older tag followed by filler bytes. The reader shows the converting message and keeps
        // the old tag in formattag.
        spit(path, tag + std::string(10, ' ') + std::string(200, '\0'));
        open(path);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].text.toStdString(), msgconverting);
        EXPECT_EQ(cur().formattag, tag);
    }
}

// ---- the writer ---------------------------------------------------------------------------------

TEST_F(ClassFile, SaveReplacesALongerFileCompletely)
{
    std::string path = dir.file("l.TLK");
    // The old file is far longer than the new class, so a save that only overwrote would leave a
    // tail of old bytes.
    spit(path, std::string(100000, 'x'));
    ClassRec c = twtest::makeclass(3, 2, 1, 0, 0);
    c.inuse = 10;
    c.filepath = path;
    cur() = c;
    saveclass();
    EXPECT_EQ(slurp(path), twtest::writetk8(c));
    EXPECT_TRUE(boxes.shown.empty());
    QDir folder(QString::fromStdString(dir.path()));
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 1);  // no temporary file left behind
}

TEST_F(ClassFile, SaveFailureKeepsTheClassAndReports)
{
    struct Case {
        const char* name;
        std::string path;
        const char* message;
        int code;
    };
    std::string folder = dir.file("afolder");
    QDir().mkpath(QString::fromStdString(folder));
    const Case cases[] = {
        {"missing folder", dir.file("no/such/x.TLK"), "File Error: Path not found", 76},
        {"a folder as target", folder, "File Error: Path/File access error", 75},
        {"never named", "", "File Error: Bad file name or number", 52},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        boxes.shown.clear();
        cur().filepath = k.path;
        cur().changed = 0;
        fileerror = 0;
        int enabled = 0;
        hooks.enablesave = [&](int) { ++enabled; };
        saveclass();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.toStdString(), k.message);
        EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
        EXPECT_EQ(cur().changed, -1);
        EXPECT_EQ(fileerror, k.code);
        EXPECT_EQ(enabled, 0);
    }
}

// Saving into a folder the user may not write: as root every folder is writable, so the save
// runs in a child process that has given up root.
TEST_F(ClassFile, SaveIntoReadOnlyFolderKeepsOldFile)
{
    // The parent folder is opened for search and the file made readable, while the folder itself
    // becomes read-only.
    std::string folder = dir.file("ro");
    QDir().mkpath(QString::fromStdString(folder));
    std::string path = folder + "/class.TLK";
    std::string old = twtest::writetk8(twtest::makeclass(2, 1, 0, 0, 0));
    spit(path, old);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(path.c_str(), 0644);
    ::chmod(folder.c_str(), 0555);
    cur() = twtest::makeclass(4, 3, 0, 0, 0);
    cur().inuse = 10;
    cur().filepath = path;
    cur().changed = 0;

    // The child writes "changed|fileerror|first box text" into the pipe, so its state reaches the
    // parent across the fork.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        // The fixed IDs are used only when running as root. Exit code 3 tells the parent that
        // giving up root failed.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        boxes.shown.clear();
        saveclass();
        std::string report = std::to_string(cur().changed) + "|" + std::to_string(fileerror) + "|" +
                             (boxes.shown.empty() ? std::string() : boxes.shown[0].text.toStdString());
        // _exit leaves the child without running the test framework's exit handlers or
        // destructors. Exit code 4 marks a short write.
        ssize_t w = ::write(fds[1], report.data(), report.size());
        ::_exit(w == static_cast<ssize_t>(report.size()) ? 0 : 4);
    }
    ::close(fds[1]);
    // The parent reads until end of file, which comes once the child's write end is closed at
    // exit.
    std::string report;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) {
        report.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    // After the wait, the folder is made writable again before any assertion can return, so the
    // temporary folder can be removed.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // The old file must remain exactly as it was.
    EXPECT_EQ(report, "-1|70|File Error: Permission denied. Disk may be write protected");
    EXPECT_EQ(slurp(path), old);
}

TEST_F(ClassFile, BackupOfOlderLayoutOnFirstSave)
{
    struct Case {
        const char* name;
        std::vector<std::string> existing;  // backup names already taken
        std::string backup;                 // where the old file goes
        bool notice;
        std::string linkto;  // CLASS.old a link to this name instead
    };
    // On the first save of an older layout, the old file is renamed to CLASS.old. If that name is
    // taken it goes to CLASS.ol6, then CLASS.ol7, with a notice. A symbolic link at CLASS.old
    // counts as taken even when it points nowhere.
    const Case cases[] = {
        {"free name", {}, "CLASS.old", false, ""},
        {"old taken", {"CLASS.old"}, "CLASS.ol6", true, ""},
        {"old and ol6 taken", {"CLASS.old", "CLASS.ol6"}, "CLASS.ol7", true, ""},
        // A link is no backup: through it the name would reach the new file.
        {"old a link to the class file", {}, "CLASS.ol6", true, "CLASS.TLK"},
        {"old a link to nowhere", {}, "CLASS.ol6", true, "NONE.TLK"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        twtest::TempDir d;
        std::string path = d.file("CLASS.TLK");
        spit(path, "tk7 the old file");
        for (const std::string& e : k.existing) {
            spit(d.file(e), "taken " + e);
        }
        if (!k.linkto.empty()) {
            // The link's target is relative, so it is resolved inside the temporary folder.
            ASSERT_EQ(::symlink(k.linkto.c_str(), d.file("CLASS.old").c_str()), 0);
        }
        boxes.shown.clear();
        cur() = twtest::makeclass(2, 1, 0, 0, 0);
        cur().inuse = 10;
        cur().formattag = "tk7";
        cur().filepath = path;
        saveclass();
        EXPECT_EQ(slurp(d.file(k.backup)), "tk7 the old file");
        for (const std::string& e : k.existing) {
            EXPECT_EQ(slurp(d.file(e)), "taken " + e);  // no backup is overwritten
        }
        if (!k.linkto.empty()) {
            // readlink does not add a terminating zero, so the buffer starts zeroed and one byte
            // is kept back for it.
            char target[64] = {};
            EXPECT_EQ(::readlink(d.file("CLASS.old").c_str(), target, sizeof target - 1),
                      static_cast<ssize_t>(k.linkto.size()));
            EXPECT_EQ(target, k.linkto) << "the link is left as it was";
        }
        EXPECT_EQ(slurp(path).substr(0, 3), "tk8");
        // After the backup the class is in the current layout, so the next save makes no second
        // backup.
        EXPECT_EQ(cur().formattag, "tk8");
        ASSERT_EQ(boxes.shown.size(), k.notice ? 1u : 0u);
        if (k.notice) {
            EXPECT_EQ(boxes.shown[0].text.toStdString(),
                      "A file with the name " + d.file("CLASS.old") +
                          " exists. The backup of the pre-converted file will therefore be saved as " +
                          d.file(k.backup));
            EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly);
            EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        }
    }
}

// Records missing from memory are written empty, so the counts and the file agree.
TEST_F(ClassFile, SaveKeepsTheFileReadableWhenRecordsAreMissing)
{
    // The counts stay 3 students, 2 titles, 2 days and 1 period, while the vectors keep only index
    // 0 and the first record. The writer must still write three students.
    ClassRec c = twtest::makeclass(3, 2, 2, 1, 0);
    c.inuse = 10;
    c.students.resize(2);  // students 2 and 3 are gone from memory
    c.titles.resize(2);
    c.days.resize(1);
    c.periods.resize(1);
    std::string path = dir.file("m.TLK");
    c.filepath = path;
    cur() = c;
    saveclass();
    open(path);
    ASSERT_EQ(cur().filepath, path);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(cur().nstudents, 3);
    // The two empty students sort before the named one.
    EXPECT_EQ(cur().students[3].id, c.students[1].id);
    EXPECT_EQ(cur().students[1].lastname, "");
    EXPECT_EQ(cur().students[2].grades[2], "NEW");
    EXPECT_EQ(cur().titles[2].title, "");
}

// A text longer than the file keeps is refused, wherever it stands: the old file stays whole
// (an older-layout file is not even renamed to its backup) and the class stays changed.
TEST_F(ClassFile, SaveRefusesATextLongerThanTheFileKeeps)
{
    // Each case puts the overlong text in a different record, and the message must name that
    // record. A last name is cut to 40 characters plus "...", and trailing blanks ("Cole  ") are
    // not shown.
    const std::string huge(maxtextbytes + 1, 'x');
    struct Case {
        const char* name;
        const char* tag;
        std::function<void(ClassRec&)> make;
        std::string where;
    };
    const Case cases[] = {
        {"a comment", "tk8",
         [&](ClassRec& c) {
             c.students[2].lastname = "Cole  ";
             c.students[2].firstname = "Cy";
             c.students[2].comment = huge;
         },
         "the student Cole, Cy"},
        {"a long last name is shown cut", "tk8",
         [&](ClassRec& c) {
             c.students[1].lastname = huge;
             c.students[1].firstname = "Al";
         },
         "the student " + std::string(40, 'x') + "..., Al"},
        {"a mark", "tk8", [&](ClassRec& c) { c.students[1].grades[1] = huge; }, ""},
        {"a grade title", "tk7",
         [&](ClassRec& c) {
             c.titles[1].title = "Quiz";
             c.titles[1].lowpass = huge;
         },
         "the grade title \"Quiz\""},
        {"an attendance period", "tk8",
         [&](ClassRec& c) {
             c.periods[1].title = "Fall";
             c.periods[1].code = huge;
         },
         "the attendance period \"Fall\""},
        {"the class information", "tk5", [&](ClassRec& c) { c.school = huge; }, "the class information"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        twtest::TempDir d;
        const std::string path = d.file("CLASS.TLK");
        const std::string old = std::string(k.tag) + " the file on disk";
        spit(path, old);
        boxes.shown.clear();
        cur() = twtest::makeclass(2, 1, 1, 1, 0);
        cur().inuse = 10;
        cur().formattag = k.tag;
        cur().filepath = path;
        cur().changed = 0;
        k.make(cur());
        fileerror = 0;
        int enabled = 0;
        hooks.enablesave = [&](int) { ++enabled; };
        saveclass();
        ASSERT_EQ(boxes.shown.size(), 1u);
        const std::string text = boxes.shown[0].text.toStdString();
        EXPECT_EQ(text.rfind("File Error: A text of ", 0), 0u) << text;
        EXPECT_NE(text.find(" is longer than 65,535 characters, more than a class file can keep. The "
                            "class was not saved and its file was left as it was"),
                  std::string::npos)
            << text;
        if (!k.where.empty()) {
            EXPECT_NE(text.find("A text of " + k.where + " is longer"), std::string::npos) << text;
        }
        EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
        EXPECT_EQ(cur().changed, -1);
        EXPECT_EQ(fileerror, errlongtext);
        EXPECT_EQ(enabled, 0);
        EXPECT_EQ(slurp(path), old);
        EXPECT_FALSE(fileexists(d.file("CLASS.old")));
        // formattag keeps the older tag, so the next successful save still makes the backup.
        EXPECT_EQ(cur().formattag, k.tag) << "the next save still keeps a backup";
    }
}

// At the limit the text is kept whole.
TEST_F(ClassFile, ATextOfExactlyTheLimitSavesWhole)
{
    const std::string path = dir.file("full.TLK");
    cur() = twtest::makeclass(1, 1, 0, 0, 0);
    cur().inuse = 10;
    cur().filepath = path;
    // A text of exactly maxtextbytes must save without a box and read back unchanged.
    cur().students[1].comment = std::string(maxtextbytes, 'c');
    saveclass();
    EXPECT_TRUE(boxes.shown.empty());
    open(path);
    ASSERT_EQ(cur().filepath, path);
    EXPECT_EQ(cur().students[1].comment, std::string(maxtextbytes, 'c'));
}

TEST_F(ClassFile, SavingACurrentLayoutMakesNoBackup)
{
    std::string path = dir.file("CLASS.TLK");
    // Both saves are of a class that is not in an older layout, so neither may create CLASS.old.
    cur().filepath = path;
    saveclass();
    saveclass();
    EXPECT_FALSE(fileexists(dir.file("CLASS.old")));
}

}  // namespace
