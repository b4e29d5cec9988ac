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

TEST(Uuencode, LinesAreUuencodesOwnAndDecodeStrictly)
{
    // Every remainder of three and the sizes around each 45-byte line: each line as Python's
    // binascii writes it (the last group filled with zero bytes), a line with no bytes when the
    // length is a multiple of 45, the closing grave accent and "end"; read back line by line up
    // to "end" by binascii.a2b_uu, which refuses a line that holds anything but fill after its
    // bytes.
    twtest::TempDir dir;
    QStringList args;
    for (int size : {0, 1, 2, 3, 4, 5, 6, 43, 44, 45, 46, 47, 48, 89, 90, 91, 92, 134, 135, 136, 1000, 4096}) {
        std::string data;
        for (int i = 0; i < size; ++i) data.push_back(static_cast<char>((i * 91 + 3) & 255));
        const std::string path = dir.file("data" + std::to_string(size) + ".bin");
        twtest::spit(path, data);
        twtest::spit(path + ".uu", uuencode(path));
        args << QString::fromStdString(path);
    }
    EXPECT_EQ(runpython("import binascii,sys\n"
                        "for path in sys.argv[1:]:\n"
                        "    d=open(path,'rb').read()\n"
                        "    enc=open(path+'.uu','rb').read().split(b'\\r\\n')\n"
                        "    assert enc[0]==b'begin 664 '+path.rsplit('/',1)[1].encode(), (path, enc[0])\n"
                        "    full=len(d)//45\n"
                        "    lines=[binascii.b2a_uu(d[i:i+45],backtick=True).rstrip(b'\\n') for i in range(0,full*45+1,45)]\n"
                        "    assert enc[1:1+len(lines)]==lines, (path, enc[1:1+len(lines)], lines)\n"
                        "    assert enc[1+len(lines):]==[b'`',b'end',b''], (path, enc[1+len(lines):])\n"
                        "    got=b''\n"
                        "    for line in enc[1:enc.index(b'end')]: got+=binascii.a2b_uu(line)\n"
                        "    assert got==d, path\n"
                        "print('ok')\n",
                        args),
              "ok\n");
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
    // The last line's fill is zero bytes: "a" gives "!80``", never "!82`@" (filled with blanks).
    twtest::spit(dir.file("one"), "a");
    EXPECT_EQ(uuencode(dir.file("one")), "begin 664 one\r\n!80``\r\n`\r\nend\r\n");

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
