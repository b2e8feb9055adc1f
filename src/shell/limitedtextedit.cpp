#include "shell/limitedtextedit.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {
/** What one character of the plain text counts: a line break stands for CR LF; the second half of a pair
    that encodes one character beyond the 16-bit range counts nothing. */
int weight(QChar c)
{
    if (c == QLatin1Char('\n'))
        return 2;
    return c.isLowSurrogate() ? 0 : 1;
}
} // namespace

LimitedTextEdit::LimitedTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, &LimitedTextEdit::noteChange);
}

qsizetype LimitedTextEdit::storedLength(const QString& text)
{
    qsizetype length = 0;
    for (const QChar c : text)
        length += weight(c);
    return length;
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event)
{
    limited([&] { QPlainTextEdit::keyPressEvent(event); });
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    limited([&] { QPlainTextEdit::inputMethodEvent(event); });
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    limited([&] { QPlainTextEdit::insertFromMimeData(source); });
}

void LimitedTextEdit::noteChange(int position, int, int added)
{
    if (!m_userEdit || added == 0)
        return;
    m_insertedFrom = position;
    m_insertedTo = position + added;
}

template <typename Edit> void LimitedTextEdit::limited(Edit edit)
{
    // Nested edits (a paste from a key press) are taken back by the outermost.
    if (m_userEdit) {
        edit();
        return;
    }
    m_userEdit = true;
    m_insertedFrom = m_insertedTo = -1;
    edit();
    m_userEdit = false;
    const QString text = toPlainText();
    qsizetype excess = storedLength(text) - m_maxLength;
    if (excess <= 0 || m_insertedFrom < 0)
        return;
    // What the edit put in is cut from its end, whole characters at a time, until the text fits.
    int cut = qMin(m_insertedTo, int(text.size()));
    while (excess > 0 && cut > m_insertedFrom) {
        --cut;
        if (text.at(cut).isLowSurrogate() && cut > m_insertedFrom && text.at(cut - 1).isHighSurrogate())
            --cut;
        excess -= qMax(1, weight(text.at(cut)));
    }
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    cursor.setPosition(cut);
    cursor.setPosition(qMin(m_insertedTo, int(text.size())), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}
