/*
 * Splits a text into items with one cursor, m_pos, that moves only forward. next() skips spaces,
 * lets the item's first character choose a reader, and leaves the cursor behind the separator that
 * follows. Commas and line ends separate alike, so a caller has to count the items of a record
 * itself. quote() is the writing side: readQuoted() turns its doubled quotes back into single
 * ones.
 */
#include "store/itemreader.h"

#include "common/tocsinerror.h"

namespace {
const QChar quoteChar = QLatin1Char('"');
}

ItemReader::ItemReader(QString text) : m_text(std::move(text)) {}

QString ItemReader::quote(const QString& field)
{
    QString text = field;
    text.replace(quoteChar, QStringLiteral("\"\""));
    return quoteChar + text + quoteChar;
}

QString ItemReader::next()
{
    skipSpaces();
    if (atEnd())
        throw TocsinError(TocsinError::inputPastEnd, QStringLiteral("Input past end of file"));
    const QChar first = m_text.at(m_pos);
    QString item;
    if (first == quoteChar)
        item = readQuoted();
    else if (first == QLatin1Char('#'))
        item = readUntil(QLatin1Char('#'));
    else
        return readBare();
    // readBare() has consumed its own separator already; doing it twice would swallow the empty
    // item in 1,,2.
    consumeSeparator();
    return item;
}

void ItemReader::skipSpaces()
{
    while (!atEnd() && m_text.at(m_pos) == QLatin1Char(' '))
        ++m_pos;
}

void ItemReader::consumeSeparator()
{
    skipSpaces();
    if (atEnd())
        return;
    const QChar c = m_text.at(m_pos);
    if (c == QLatin1Char(',')) {
        ++m_pos;
    } else if (c == QLatin1Char('\r')) {
        ++m_pos;
        // CR LF is one line end; an LF left behind would read as an empty bare item.
        if (!atEnd() && m_text.at(m_pos) == QLatin1Char('\n'))
            ++m_pos;
    } else if (c == QLatin1Char('\n')) {
        ++m_pos;
    }
}

QString ItemReader::readQuoted()
{
    ++m_pos;
    // Taken a stretch at a time, up to the next quote: a doubled one stands for one and the item goes on.
    QString item;
    for (;;) {
        const qsizetype close = m_text.indexOf(quoteChar, m_pos);
        if (close < 0) {
            item += QStringView(m_text).sliced(m_pos);
            m_pos = m_text.size();
            return item;
        }
        item += QStringView(m_text).sliced(m_pos, close - m_pos);
        m_pos = close + 1;
        // In "a""b" the quote after a is followed by another, so one quote is added and the loop
        // goes on to b.
        if (atEnd() || m_text.at(m_pos) != quoteChar)
            return item;
        item += quoteChar;
        ++m_pos;
    }
}

QString ItemReader::readUntil(QChar close)
{
    ++m_pos;
    const qsizetype end = m_text.indexOf(close, m_pos);
    const qsizetype stop = end < 0 ? m_text.size() : end;
    const QString item = m_text.mid(m_pos, stop - m_pos);
    // An unclosed item takes the rest of the text, with no mark to step over.
    m_pos = end < 0 ? stop : stop + 1;
    return item;
}

QString ItemReader::readBare()
{
    const qsizetype start = m_pos;
    while (!atEnd()) {
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            break;
        ++m_pos;
    }
    const QString item = m_text.mid(start, m_pos - start).trimmed();
    consumeSeparator();
    return item;
}
