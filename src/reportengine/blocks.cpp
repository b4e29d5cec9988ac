#include "reportengine/blocks.h"

#include "core/text.h"
#include "platform/textcodec.h"

namespace tw {

Text studentname(const StudentRec& s, Integer nameid)
{
    Text name = Text(rtrim(s.lastname)) + ", " + Text(rtrim(s.firstname));
    switch (nameid) {
    case 57: return name;
    case 68: return name + " " + s.id;
    case 73: return s.id;
    default: return s.id + " " + name;
    }
}

Text firstword(Text& text)
{
    std::size_t k = text.find(' ');
    if (k == Text::npos) {
        return Text();
    }
    Text word = text.substr(0, k + 1);
    text.erase(0, k + 1);
    return word;
}

namespace {

// A comment's line as printed: a line break the teacher typed inside it stands as one blank, so
// that the words keep apart on the page and the line is measured as it is drawn.
QString shownline(const Text& line)
{
    QString s = fromclass(line);
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

}  // namespace

void printcomments(Pass& p, Text& text, CommentSource source)
{
    // An empty class-wide comment prints the heading alone: the student's own comment, which
    // may be private, is printed only where the teacher ticked "Comments".
    if (text.empty() && source == CommentSource::Student) {
        if (p.curindex >= 1 && p.curindex <= p.cls().nstudents) {
            text = Text(rtrim(p.student(p.curindex).comment));
        }
    }
    PrintTarget& t = p.t;
    Text line = "COMMENTS: ";
    Text word = firstword(text);
    while (!word.empty()) {
        if (t.TextWidth(shownline(line + word)) > p.snap.pagewidth) {
            t.Print(shownline(line));
            line = word;
        } else {
            line += word;
        }
        word = firstword(text);
    }
    if (t.TextWidth(shownline(line + text)) >= p.snap.pagewidth) {
        t.Print(shownline(line));
        t.Print(shownline(text));
    } else {
        t.Print(shownline(line + text));
    }
}

void parentsigblock(Pass& p, std::int32_t position)
{
    PrintTarget& t = p.t;
    t.EndLine();
    t.EndLine();
    t.EndLine();
    t.Line(0, t.CurrentY(), p.snap.pagewidth / 2.0, t.CurrentY());
    t.setCurrentX(0);
    t.EndLine();
    t.setCurrentX(position / 2.0);
    t.Print("Parent's Signature");
}

void parentsigfile(TextWriter& w)
{
    w.endline();
    w.endline();
    w.line(std::string(48, '_'));
    w.endline();
    w.line("           Parent's Signature");
    w.endline();
}

}  // namespace tw
