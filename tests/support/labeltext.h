// What a label shows the teacher: a label that takes its text for markup (as Qt guesses it may
// when the text starts like a tag, "<b>Bold.TLK") shows the markup's plain text, tags gone.
#pragma once

#include <QLabel>
#include <QTextDocument>

namespace twtest {

inline QString labelshows(const QLabel* l)
{
    const QString t = l->text();
    const bool markup = l->textFormat() == Qt::RichText ||
                        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    if (!markup) {
        return t;
    }
    QTextDocument d;
    d.setHtml(t);
    return d.toPlainText();
}

}  // namespace twtest
