// Base64 and uuencode against Python's base64 and binascii modules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>
#include <string>

#include "python.h"
#include "support/tempdir.h"
#include "tools/encoders.h"

using namespace tw;
using twtest::runpython;

namespace {

std::string nocrlf(std::string s)
{
    std::string out;
    for (char c : s) {
        if (c != '\r' && c != '\n') out.push_back(c);
    }
    return out;
}

std::string counting(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(i));
    return s;
}

}  // namespace

// Expected texts were produced by Python's base64.b64encode.
TEST(Base64, EncodesLikePythonWithMailLines)
{
    struct Case {
        std::string input;
        std::string expected;
    } cases[] = {
        {"a", "YQ==\r\n"},
        {"ab", "YWI=\r\n"},
        {"abc", "YWJj\r\n"},
        {"Man", "TWFu\r\n"},
        {std::string("\xff\x00\x80", 3), "/wCA\r\n"},
        {counting(57), "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\r\n"},
        {counting(58), "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\r\nOQ==\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.size());
        EXPECT_EQ(EncodeBase64String(c.input), c.expected);
        std::string bytes = c.input;
        EXPECT_EQ(EncodeBase64(bytes), c.expected);
        EXPECT_EQ(bytes.size() % 3, 0u);  // the argument is padded with zero bytes
        EXPECT_EQ(bytes.substr(0, c.input.size()), c.input);
        EXPECT_EQ(bytes.find_first_not_of('\0', c.input.size()), std::string::npos);
    }
    EXPECT_EQ(EncodeBase64String(""), "");
}

TEST(Base64, BinaryFileMatchesPython)
{
    twtest::TempDir dir;
    std::string data;
    for (int i = 0; i < 1000; ++i) data.push_back(static_cast<char>((i * 37 + i / 7) & 255));
    twtest::spit(dir.file("bin"), data);
    const std::string py = runpython(
        "import base64,sys; sys.stdout.write(base64.b64encode(open(sys.argv[1],'rb').read()).decode())",
        {QString::fromStdString(dir.file("bin"))});
    std::string bytes = data;
    const std::string ours = EncodeBase64(bytes);
    EXPECT_EQ(nocrlf(ours), py);
    // Lines of 76 characters, the last shorter, each ended by CR LF.
    std::size_t pos = 0;
    while (pos < ours.size()) {
        const std::size_t end = ours.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - pos, 76u);
        if (end + 2 < ours.size()) {
            EXPECT_EQ(end - pos, 76u);
        }
        pos = end + 2;
    }
    EXPECT_EQ(DecodeBase64String(nocrlf(ours)), data);
}

TEST(Base64, DecodesAndStopsWhereTheAlphabetEnds)
{
    struct Case {
        std::string input;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"YWJj", "abc"},
        {"YWI=", "ab"},
        {"YQ==", "a"},
        {"VXNlcm5hbWU6", "Username:"},
        {"UGFzc3dvcmQ6", "Password:"},
        {"YWJjYWJj", "abcabc"},
        {"YWJj\r\nYWJj", "abc"},   // CR ends the decoding
        {"YWJj YWJj", "abc"},      // so does a blank
        {"YWJjYW Jj", "abc"},      // the incomplete group is dropped
        {"YQ", std::string("a\0\0", 3)},  // completed with "A": three bytes, two zero
        {"=AAA", ""},
        {"Y=AA", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(DecodeBase64String(c.input), c.expected);
    }
}

TEST(Uuencode, LinesMatchPythonBinascii)
{
    twtest::TempDir dir;
    for (int size : {0, 1, 2, 3, 44, 45, 46, 90, 100, 1000}) {
        SCOPED_TRACE(size);
        std::string data;
        for (int i = 0; i < size; ++i) data.push_back(static_cast<char>((i * 91 + 3) & 255));
        const std::string path = dir.file("data" + std::to_string(size) + ".bin");
        twtest::spit(path, data);
        const std::string ours = uuencode(path);
        // Python's lines with grave accents for zeros; Python pads the last line with zeros
        // where we pad with blanks, so that line is compared with Python's of the blank-padded bytes.
        twtest::spit(dir.file("out"), ours);
        EXPECT_EQ(runpython(
                      "import binascii,sys\n"
                      "d=open(sys.argv[1],'rb').read()\n"
                      "enc=open(sys.argv[2],'rb').read().split(b'\\r\\n')\n"
                      "out=[binascii.b2a_uu(d[i:i+45],backtick=True).rstrip(b'\\n') for i in range(0,len(d),45)]\n"
                      "full=len(d)//45\n"
                      "assert enc[0]==b'begin 664 '+sys.argv[1].rsplit('/',1)[1].encode(), enc[0]\n"
                      "assert enc[1:1+full]==out[:full], 'full lines differ'\n"
                      "last=enc[1+full]; tail=d[full*45:]; pad=(-len(tail))%3\n"
                      "exp=bytes([32+len(tail) if tail else 96])+binascii.b2a_uu(tail+b' '*pad,backtick=True)[1:].rstrip(b'\\n')\n"
                      "assert last==exp, (last, exp)\n"
                      "assert enc[2+full:]==[b'`',b'end',b''], enc[2+full:]\n"
                      "print('ok')\n",
                      {QString::fromStdString(path), QString::fromStdString(dir.file("out"))}),
                  "ok\n");
    }
}

TEST(Uuencode, EdgeFilesAndNames)
{
    twtest::TempDir dir;
    twtest::spit(dir.file("empty.txt"), "");
    EXPECT_EQ(uuencode(dir.file("empty.txt")), "begin 664 empty.txt\r\n`\r\n`\r\nend\r\n");
    twtest::spit(dir.file("m45"), std::string(45, 'x'));
    const std::string m = uuencode(dir.file("m45"));
    EXPECT_EQ(m.substr(0, 16), "begin 664 m45\r\nM");
    EXPECT_EQ(m.substr(m.size() - 13), "\r\n`\r\n`\r\nend\r\n");
    // The last line's fill is blanks, not zeros: "a" gives "!82`@" where Python gives "!80``".
    twtest::spit(dir.file("one"), "a");
    EXPECT_EQ(uuencode(dir.file("one")), "begin 664 one\r\n!82`@\r\n`\r\nend\r\n");

    EXPECT_EQ(attachmentname("C:\\Reports\\term1.txt"), "term1.txt");
    EXPECT_EQ(attachmentname("/home/t/reports/term1.txt"), "term1.txt");
    EXPECT_EQ(attachmentname("mixed/dir\\name.txt"), "name.txt");
    EXPECT_EQ(attachmentname("plain.txt"), "plain.txt");
    EXPECT_THROW(uuencode(dir.file("missing")), std::runtime_error);
}

TEST(Uuencode, FileOpenedByItsOwnNameAndNamedInTheMessageCodePage)
{
    twtest::TempDir dir;
    // "notes_é.txt" as the file system holds it (UTF-8); the message text is windows-1252.
    twtest::spit(dir.file("notes_\xc3\xa9.txt"), "abc");
    EXPECT_EQ(uuencode(dir.file("notes_\xc3\xa9.txt")), "begin 664 notes_\xe9.txt\r\n#86)C\r\n`\r\nend\r\n");
    // What cannot be read says why; a pipe is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    struct Case {
        std::string name, why;
    } cases[] = {{"missing", "File not found"}, {"pipe", "Not a regular file"}, {"", "Path/File access error"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        try {
            uuencode(dir.file(k.name));
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), k.why);
        }
    }
}
