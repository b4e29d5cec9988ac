// Fuzz target for the RTF reader: any bytes read as a letter without a crash or a sanitizer
// report, what we write of the letter reads back to the same text, and the same bytes pasted
// into a letter land whole between the characters around the caret.
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/rtfcodec.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);  // fonts and formats as in the program
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    tw::readrtf(doc, rtf);
    const QString text = doc.toPlainText();

    QTextDocument again;
    tw::readrtf(again, tw::writertf(doc));
    if (again.toPlainText() != text) {
        std::abort();  // a letter saved and opened again lost or changed text
    }

    QTextDocument pasted;
    QTextCursor c(&pasted);
    c.insertText(QStringLiteral("ab"));
    c.setPosition(1);
    tw::insertrtf(c, rtf);
    if (pasted.toPlainText() != QStringLiteral("a") + text + QStringLiteral("b")) {
        std::abort();  // a paste put in other text than opening the same bytes shows
    }
    return 0;
}
