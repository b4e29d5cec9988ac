#include "tools/letters.h"

#include <QDate>

#include "core/dates.h"
#include "platform/clock.h"
#include "platform/printtarget.h"
#include "platform/richtext.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

QString field(const Text& t) { return fromclass(t).trimmed(); }

}  // namespace

QString mergedate()
{
    return shortdate(currentdatetime().date());
}

std::array<QString, 9> mergevalues(const StudentRec& s, const QString& date)
{
    return {field(s.firstname), field(s.lastname), field(s.parent), field(s.id), field(s.address),
            field(s.city),      field(s.state),    field(s.zip),    date};
}

void mergeletter(RichTextBox& box, const StudentRec& s, const QString& date)
{
    std::array<QString, 9> values = mergevalues(s, date);
    for (std::size_t t = 0; t < mergetags.size(); ++t) {
        QString tag = QString::fromLatin1(mergetags[t].searched);
        int pos = 0;
        for (;;) {
            int at = box.Find(tag, pos, 0);
            if (at < 0) {
                break;
            }
            box.setSelText(values[t]);
            pos = at + static_cast<int>(values[t].size());
        }
    }
}

QString letternamepart(const StudentRec& s, int nameid)
{
    QString name = field(nameid >= 73 ? s.id : s.lastname);
    QString out;
    for (QChar c : name) {
        if (c == '/' || c == '\\' || c == ':' || c.category() == QChar::Other_Control) {
            continue;
        }
        out += c;
    }
    while (out.contains(QStringLiteral(".."))) {
        out.replace(QStringLiteral(".."), QStringLiteral("."));
    }
    // A name of only dots or blanks would leave no name at all.
    if (QString(out).remove('.').trimmed().isEmpty()) {
        out = QStringLiteral("student");
    }
    return out;
}

QString letterpath(const QString& base, const QString& namepart, const QString& ext, std::set<QString>& used)
{
    QString path = base + "_" + namepart + ext;
    for (int n = 2; used.count(path.toUpper()) > 0; ++n) {
        path = base + "_" + namepart + "_" + QString::number(n) + ext;
    }
    used.insert(path.toUpper());
    return path;
}

LabelLines labellines(const StudentRec& s, bool toparent)
{
    LabelLines l;
    l.line1 = toparent ? field(s.parent) : field(s.firstname) + " " + field(s.lastname);
    l.line2 = field(s.address);
    l.line3 = field(s.city) + " " + field(s.state) + " " + field(s.zip);
    return l;
}

bool printlabels(const std::vector<StudentRec>& students, bool toparent, PrintTarget& target,
                 const std::function<bool()>& cancelled)
{
    static constexpr int columns[3] = {5, 49, 93};
    auto labelof = [&](std::size_t entry) { return labellines(students[entry], toparent); };
    const double lastright = std::min(target.tabx(columns[2]) + target.tabx(columns[1]) - target.tabx(columns[0]),
                                      target.ScaleWidth() - target.tabx(columns[0]));
    auto printrow = [&](std::size_t first, std::size_t count, int row) {
        target.setCurrentX(0);
        target.setCurrentY(720 + 1440 * row);
        std::vector<LabelLines> labels;
        for (std::size_t k = 0; k < count; ++k) labels.push_back(labelof(first + k));
        for (int line = 0; line < 3; ++line) {
            for (std::size_t k = 0; k < count; ++k) {
                target.TabOnLine(columns[k]);
                const LabelLines& l = labels[k];
                // A line longer than its label is cut before the next label; the last label is
                // as wide as the others and keeps from the sheet's edge what the first keeps from
                // the other edge, so that every line stays on its own label.
                const double right = k + 1 < 3 ? target.tabx(columns[k + 1]) : lastright;
                target.PrintCut(line == 0 ? l.line1 : line == 1 ? l.line2 : l.line3, right, false);
            }
            target.EndLine();
        }
    };
    // Label places count from the printable area's corner, whatever origin a report left.
    const PageGeometry callers = target.geometry();
    target.setScaleOrigin(0, 0);
    struct Restore {
        PrintTarget& t;
        PageGeometry g;
        ~Restore() { t.setScaleOrigin(g.scaleleft, g.scaletop); }
    } restore{target, callers};
    // No printer and no file: the job is ended at once and nothing more is drawn or asked.
    auto refused = [&] {
        if (!target.failed()) {
            return false;
        }
        target.KillDoc();
        return true;
    };
    std::size_t remaining = students.size();
    std::size_t position = 0;
    int row = 0;
    while (remaining >= 3) {
        if (cancelled && cancelled()) {
            return false;
        }
        printrow(position, 3, row);
        if (refused()) {
            return false;
        }
        position += 3;
        remaining -= 3;
        ++row;
        if (position % 30 == 0) {
            row = 0;
            if (remaining > 0) {
                target.NewPage();  // a full last sheet ends the job without an empty page
            }
        }
    }
    if (remaining > 0) {
        if (cancelled && cancelled()) {
            return false;
        }
        printrow(position, remaining, row);
        if (refused()) {
            return false;
        }
    }
    if (!students.empty()) {
        target.EndDoc();
    }
    return true;
}

}  // namespace tw
