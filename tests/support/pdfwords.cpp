#include "pdfwords.h"

#include <QProcess>
#include <algorithm>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

#include "tools.h"

namespace twtest {

namespace {

// What `tool args` writes on its output; nothing, with the caller's test failed, when the tool is
// missing or does not read the file cleanly.
std::optional<QString> poppler(const QString& tool, const QStringList& args, const std::string& path,
                const std::source_location& at)
{
    if (const ::testing::AssertionResult found = installed(tool); !found) {
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << found.message();
        return std::nullopt;
    }
    QProcess p;
    p.start(tool, args);
    const bool finished = p.waitForFinished(30000);
    const QString errors = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // poppler mends a damaged file as far as it can and says so on its error output.
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !errors.isEmpty()) {
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
            << tool.toStdString() << " cannot read " << path << " (exit " << p.exitCode()
            << (finished ? "" : ", not finished") << "): " << errors.toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

void expecttext(bool found, const QString& tool, const std::string& path, const std::source_location& at)
{
    if (!found) {
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
            << tool.toStdString() << " finds no text in " << path;
    }
}

// The `-layout` text, with a failure when there is none.
std::optional<QString> layouttext(const std::string& path, const std::source_location& at)
{
    std::optional<QString> text = poppler("pdftotext", {"-layout", QString::fromStdString(path), "-"}, path, at);
    if (text) {
        expecttext(!text->trimmed().isEmpty(), "pdftotext", path, at);
    }
    return text;
}

}  // namespace

std::vector<PdfWord> pdfwords(const std::string& path, double* width, double* height, std::source_location at)
{
    const std::optional<QString> read = poppler("pdftotext", {"-bbox", QString::fromStdString(path), "-"}, path, at);
    if (!read) {
        return {};
    }
    const QString& html = *read;
    static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    if (auto m = page.match(html); m.hasMatch()) {
        if (width) {
            *width = m.captured(1).toDouble();
        }
        if (height) {
            *height = m.captured(2).toDouble();
        }
    }
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    // Where each page begins in the file, to number the words' pages.
    std::vector<qsizetype> starts;
    for (auto it = page.globalMatch(html); it.hasNext();) {
        starts.push_back(it.next().capturedStart());
    }
    std::vector<PdfWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        const int on = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), m.capturedStart()) - starts.begin());
        out.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                       m.captured(3).toDouble(), m.captured(4).toDouble(), on});
    }
    expecttext(!out.empty(), "pdftotext", path, at);
    return out;
}

std::vector<QString> pdfpages(const std::string& path, std::source_location at)
{
    const std::optional<QString> text = layouttext(path, at);
    if (!text) {
        return {};
    }
    QStringList pages = text->split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return {pages.begin(), pages.end()};
}

QString pdftext(const std::string& path, std::source_location at)
{
    return layouttext(path, at).value_or(QString());
}

QString pdffonts(const std::string& path, std::source_location at)
{
    const std::optional<QString> list = poppler("pdffonts", {QString::fromStdString(path)}, path, at);
    if (!list) {
        return {};
    }
    // A heading of two lines, then one line for each font.
    expecttext(list->trimmed().count('\n') >= 2, "pdffonts", path, at);
    return *list;
}

}  // namespace twtest
