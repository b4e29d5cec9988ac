// The class reader and writer against hostile and damaged files, interrupted saves and very long
// file names.
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/classfile.h"
#include "core/scheme.h"
#include "coretest.h"
#include "platform/files.h"
#include "support/datelocales.h"
#include "support/fixturewriter.h"
#include "support/oldfixturewriter.h"

using namespace tw;
using twtest::slurp;
using twtest::spit;
using twtest::daynumber;

namespace {

class HostileFiles : public twtest::CoreTest {
protected:
    void open(const std::string& path)
    {
        clearclass();
        cur().filepath = path;
        readclass();
    }
    // The files in the test folder, hidden ones too.
    QStringList files() const
    {
        QStringList l = QDir(QString::fromStdString(dir.path()))
                            .entryList(QDir::Files | QDir::Hidden | QDir::System);
        l.sort();
        return l;
    }
};

// A scheme text of method 2 whose fields are all numbers; `field` (1..30) is replaced.
std::string snapshot(int field, const std::string& value)
{
    std::string s = "2";
    for (int f = 1; f <= 30; ++f) {
        s += ", " + (f == field ? value : std::string(f <= 4 ? "0" : "1.5"));
    }
    return s;
}

TEST_F(HostileFiles, OutOfRangeNumberInTheSchemeOpensWithMethod5)
{
    struct Case {
        const char* name;
        int field;
        const char* value;
    };
    const Case cases[] = {
        {"huge flag", 1, "1E999"},
        {"tiny flag", 4, "1E-999"},
        {"huge drop", 5, "1E999"},
        {"huge negative drop", 30, "-1E999"},
        {"tiny drop", 17, "1e-999"},
    };
    // The same text with an ordinary number is a scheme, so the cases fail for their number.
    {
        ClassRec c = twtest::makeclass(2, 1, 0, 0, 0);
        c.weightsnapshot = snapshot(5, "1E3");
        spit(dir.file("ok.TLK"), twtest::writetk8(c));
        open(dir.file("ok.TLK"));
        ASSERT_EQ(cur().filepath, dir.file("ok.TLK"));
        EXPECT_EQ(cur().weightmethod, 2);
        EXPECT_EQ(cur().dropflags[1], Currency::fromDouble(1000));
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        boxes.shown.clear();
        curmethod = 0;
        ClassRec c = twtest::makeclass(2, 1, 0, 0, 0);
        c.weightsnapshot = snapshot(k.field, k.value);
        std::string path = dir.file("range.TLK");
        spit(path, twtest::writetk8(c));
        open(path);
        EXPECT_EQ(cur().filepath, path);  // opened, not refused
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(cur().weightmethod, 5);
        EXPECT_EQ(curmethod, 5);
        EXPECT_EQ(cur().nstudents, 2);
        EXPECT_EQ(cur().weightsnapshot, c.weightsnapshot);
    }
}

// Each layout that holds day dates: the bytes of a class whose days are three ordinary ones
// with the last one replaced by `d`, so that every day is checked, not only the first.
struct DayLayout {
    const char* name;
    std::function<std::string(double)> write;
    std::size_t notices;  // boxes before any error: an older layout's conversion notice
};
std::vector<DayLayout> daylayouts()
{
    auto old = [](int version) {
        return [version](double d) {
            twtest::OldClass o = twtest::makeoldclass(version, 2, 1, 3, 0, 0);
            o.days.back().daydate = d;
            return twtest::writeold(o);
        };
    };
    return {{"tk8",
             [](double d) {
                 ClassRec c = twtest::makeclass(2, 1, 3, 0, 0);
                 c.days[3].daydate = d;
                 return twtest::writetk8(c);
             },
             0},
            {"tk7", old(7), 1},
            {"tk5", old(5), 1}};
}

// A date that no calendar day of years 100 to 9999 can have is content that cannot be decoded:
// the open fails with a file error, as any damaged file does. The empty date and the first and
// last days of that range open.
TEST_F(HostileFiles, DayDateNoCalendarCanHoldIsAFileError)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> refused[] = {
        {"inf", inf},
        {"-inf", -inf},
        {"NaN", std::numeric_limits<double>::quiet_NaN()},
        {"1e300", 1e300},
        {"-1e300", -1e300},
        {"year 10000", daynumber(10000, 1, 1)},
        {"year 99", daynumber(99, 12, 31)},
    };
    const std::pair<const char*, double> opened[] = {
        {"empty date", 0.0},
        {"first day of year 100", daynumber(100, 1, 1)},
        {"last day of year 9999, evening", daynumber(9999, 12, 31) + 0.75},
    };
    const std::string path = dir.file("dates.TLK");
    for (const DayLayout& layout : daylayouts()) {
        for (const auto& [name, value] : refused) {
            SCOPED_TRACE(std::string(layout.name) + " " + name);
            boxes.shown.clear();
            spit(path, layout.write(value));
            open(path);
            ASSERT_EQ(boxes.shown.size(), layout.notices + 1);
            EXPECT_EQ(boxes.shown.back().text, "File Error: Overflow");
            EXPECT_EQ(boxes.shown.back().flags, mb::Exclamation);
            EXPECT_EQ(boxes.shown.back().title, "Note to the Teacher");
            EXPECT_TRUE(cur().filepath.empty());
            EXPECT_TRUE(cur().days.empty());
        }
        for (const auto& [name, value] : opened) {
            SCOPED_TRACE(std::string(layout.name) + " " + name);
            boxes.shown.clear();
            spit(path, layout.write(value));
            open(path);
            EXPECT_EQ(boxes.shown.size(), layout.notices);
            ASSERT_EQ(cur().filepath, path);
            ASSERT_EQ(cur().ndays, 3);
            EXPECT_EQ(cur().days[3].daydate, value);
        }
    }
}

// Every file of the hostile fixtures (the fuzz target's seeds too) is refused with a file error
// and leaves no class behind.
TEST_F(HostileFiles, HostileFixturesAreFileErrors)
{
    const QDir folder(QStringLiteral(TW_FIXTURES "/hostile"));
    const QStringList names = folder.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        boxes.shown.clear();
        open(folder.filePath(name).toStdString());
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_TRUE(boxes.shown.back().text.startsWith("File Error: "))
            << boxes.shown.back().text.toStdString();
        EXPECT_TRUE(cur().filepath.empty());
    }
}

// A pipe, a device and a file larger than any class are refused at once, with a message, and
// the slot is given up.
TEST_F(HostileFiles, WhatIsNoOrdinaryFileOfClassSizeIsRefusedAtOnce)
{
    std::string fifo = dir.file("pipe.TLK");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string big = dir.file("big.TLK");
    spit(big, "tk8");
    ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(maxclassbytes) + 1), 0);  // sparse
    struct Case {
        const char* name;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"pipe", fifo, msgnotregular},
        {"device", "/dev/zero", msgnotregular},
        {"larger than the largest class", big, msgtoolarge},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        boxes.shown.clear();
        QElapsedTimer t;
        t.start();
        auto done = std::async(std::launch::async, [&] { open(k.path); });
        if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let a reader stuck on the pipe go before failing.
            int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            done.wait();
            ::close(w);
            FAIL() << "the reader waited";
        }
        EXPECT_LT(t.elapsed(), 2000);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.toStdString(), k.message);
        EXPECT_EQ(boxes.shown[0].flags, mb::Critical);
        EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        EXPECT_TRUE(cur().filepath.empty());
        EXPECT_EQ(cur().nstudents, 0);
    }
}

// A save killed while it writes (here by the file size limit, the way a kill or a full disk
// stops it half-way) leaves one partial temporary file; the class file itself is untouched.
// Returns false when the child was not stopped in the write.
bool interruptedsave(const std::string& path)
{
    pid_t pid = ::fork();
    if (pid < 0) {
        return false;
    }
    if (pid == 0) {
        rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        rlimit size{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::signal(SIGXFSZ, SIG_DFL);
        saveclass();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

TEST_F(HostileFiles, LeftoverOfAnInterruptedSaveGoesAtTheNextSaveOrOpen)
{
    std::string path = dir.file("Algebra.TLK");
    ClassRec c = twtest::makeclass(60, 40, 30, 2, 1);
    c.inuse = 10;
    c.filepath = path;
    const std::string old = twtest::writetk8(twtest::makeclass(1, 1, 0, 0, 0));
    ASSERT_GT(twtest::writetk8(c).size(), 4096u);
    spit(path, old);
    cur() = c;

    const QString leftover = QString::fromStdString(tempnamefor(path)).section('/', -1);
    EXPECT_TRUE(leftover.startsWith('.'));  // out of the teacher's way in the folder
    for (int kill = 0; kill < 3; ++kill) {
        ASSERT_TRUE(interruptedsave(path));
        // However often a save of the file is killed, one temporary file is left.
        EXPECT_EQ(files(), (QStringList{leftover, "Algebra.TLK"}));
        EXPECT_EQ(slurp(path), old);
    }
    // The next save removes it.
    saveclass();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(files(), QStringList{"Algebra.TLK"});
    EXPECT_EQ(slurp(path), twtest::writetk8(c));
    // So does the next open.
    ASSERT_TRUE(interruptedsave(path));
    EXPECT_EQ(files().size(), 2);
    open(path);
    EXPECT_EQ(cur().filepath, path);
    EXPECT_EQ(files(), QStringList{"Algebra.TLK"});
    // Another class's leftover in the same folder is not this file's.
    std::string other = dir.file("Biology.TLK");
    spit(tempnamefor(other), "partial");
    open(path);
    EXPECT_EQ(files().size(), 2);
    EXPECT_NE(tempnamefor(other), tempnamefor(path));
}

// File names up to the system's limit of 255 bytes save, and the temporary name stays within it.
TEST_F(HostileFiles, LongestFileNamesSave)
{
    for (std::size_t length : {248u, 254u, 255u}) {
        SCOPED_TRACE(length);
        boxes.shown.clear();
        std::string name = std::string(length - 4, 'n') + ".TLK";
        std::string path = dir.file(name);
        ClassRec c = twtest::makeclass(3, 2, 0, 0, 0);
        c.inuse = 10;
        c.filepath = path;
        cur() = c;
        fileerror = 0;
        saveclass();
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(fileerror, 0);
        EXPECT_LE(QString::fromStdString(tempnamefor(path)).section('/', -1).toUtf8().size(), 255);
        open(path);
        EXPECT_EQ(cur().filepath, path);
        EXPECT_EQ(cur().nstudents, 3);
        EXPECT_EQ(files(), QStringList{QString::fromStdString(name)});
        ::unlink(path.c_str());
    }
}

}  // namespace
