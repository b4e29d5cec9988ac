// The rich text box: an editor over QTextEdit with the operations letters need, in character
// positions from 0 over the text with every paragraph break counted as one character.
#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>
#include <optional>
#include <utility>
#include <vector>

#include "platform/printtarget.h"

class QTextBlock;

namespace tw {

// One line of a paragraph as the printer lays it out: its pieces at their x (twips) from the
// line's left edge, its height and ascent, and the characters of the paragraph it holds
// (start and length in the paragraph; trailing blanks, a tab that moved on and a line break
// belong to the line they end).
struct RichPiece {
    double x = 0;
    QString text;
    FontSpec font;
    unsigned color = 0;
};
struct RichLine {
    std::vector<RichPiece> pieces;
    double height = 0;
    double ascent = 0;
    int start = 0;
    int length = 0;
    double used = 0;  // twips from the left edge to the end of the last visible character
};

// Breaks one paragraph into lines no wider than `width` twips, measured by the printer's
// measurer; the letter box lays its lines out with the same breaks, so a line breaks at the
// same word on screen and on paper.
std::vector<RichLine> breakparagraph(const QTextBlock& block, double width);

// Find options (summed): whole words only, letter case must match.
namespace rtf {
inline constexpr int WholeWord = 2;
inline constexpr int MatchCase = 4;
}  // namespace rtf

// Search of `needle` in `text` from `start`: the position of the first match or -1. An empty
// needle finds nothing.
int findintext(const QString& text, const QString& needle, int start, int options);

// The stretch around [selstart, selstart + sellength) that reaches back and forward up to, not
// onto, the nearest of `stops`: (start, length).
std::pair<int, int> stretchbetween(const QString& text, int selstart, int sellength, const QString& stops);
// Where the caret goes when it moves forward up to (not onto) the next of `stops`.
int forwardto(const QString& text, int caret, const QString& stops);

inline constexpr const char* sentencestops = ".?!";
inline constexpr const char* wordstops = " ,;:.?!";

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& text);
    int length() const { return static_cast<int>(Text().size()); }
    QByteArray TextRTF() const;
    void setTextRTF(const QByteArray& rtf);

    int SelStart() const;
    int SelLength() const;
    void setSel(int start, int length);
    void setSelStart(int start) { setSel(start, 0); }
    void setSelLength(int length) { setSel(SelStart(), length); }
    QString SelText() const;
    // Replaces the selection by plain text in the selection's own format; the caret ends after it.
    void setSelText(const QString& text);
    QByteArray SelRTF() const;
    void setSelRTF(const QByteArray& rtf);

    // Searches from `start` to the end; a match becomes the selection. The match's position or -1.
    int Find(const QString& text, int start, int options);

    // The selection's character attributes; a mixed state reads as unknown (nullopt).
    struct Look {
        std::optional<bool> bold, italic, underline;
    };
    // All three, read in one pass over the selection.
    Look SelLook() const;
    std::optional<bool> SelBold() const { return SelLook().bold; }
    std::optional<bool> SelItalic() const { return SelLook().italic; }
    std::optional<bool> SelUnderline() const { return SelLook().underline; }
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelFontName(const QString& name);
    void setSelFontSize(double points);
    // The font of the selection's first letter, or of the caret.
    QString SelFontName() const;
    double SelFontSize() const;
    // The font and size of text that names none, as new text in an empty box has. They are the
    // box's own font, so a change of the application's font leaves the letter alone.
    void setFontName(const QString& name);
    void setFontSize(double points);

    // Loads a file as RTF or plain text, or saves the whole text so; false with an error
    // description on failure.
    bool LoadFile(const QString& path, bool asrtf, QString* error = nullptr);
    bool SaveFile(const QString& path, bool asrtf, QString* error = nullptr);

    // Clipboard: the selection as rich text and plain text; Paste puts rich text in when the
    // clipboard holds it, plain text otherwise, and leaves the selection alone when it is empty.
    void copyselection();
    void pasteclipboard();

    // Lays the text out at a line width in twips, with the printer's line breaks, shown at the
    // screen's scale.
    void setlinewidth(int twips);
    int linewidth() const { return linewidth_; }

signals:
    void Change();
    // Once for each key, click or command that moves the selection or changes the look under it,
    // however many of the editor's own signals it sends.
    void SelChange();
    void KeyPress(int key);
    void KeyUp(int key, int shift);
    void MouseUp();

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Holds SelChange back while it lives and sends it once, if at all, when the outermost ends.
    class OneSelChange {
    public:
        explicit OneSelChange(RichTextBox& box) : box_(box) { ++box_.holding_; }
        ~OneSelChange();
        OneSelChange(const OneSelChange&) = delete;
        OneSelChange& operator=(const OneSelChange&) = delete;

    private:
        RichTextBox& box_;
    };
    void selectionmoved();
    void sendselchange();
    void mergeformat(const QTextCharFormat& f);
    QTextCharFormat selformat() const;
    int linewidth_ = 0;
    int holding_ = 0;
    bool selmoved_ = false;
    int shownanchor_ = 0, shownposition_ = 0;  // the selection SelChange last reported
};

}  // namespace tw
