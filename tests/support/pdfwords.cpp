#include "pdfwords.h"

#include <QProcess>
#include <QRegularExpression>

namespace twtest {

std::vector<PdfWord> pdfwords(const std::string& path, double* width, double* height)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(path), "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return {};
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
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
    std::vector<PdfWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        out.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                       m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return out;
}

std::vector<QString> pdfpages(const std::string& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return {};
    }
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return {pages.begin(), pages.end()};
}

}  // namespace twtest
