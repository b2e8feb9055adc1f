#pragma once

#include <QString>

/**
 * Reads the items of Tocsin's text files one after another: "quoted" items (a doubled quote inside stands for
 * one quote), #date or time# items and bare items, each ending at a comma or a line end.
 */
class ItemReader final
{
public:
    explicit ItemReader(QString text);

    /** True once everything up to and including the last line end has been read. */
    bool atEnd() const { return m_pos >= m_text.size(); }
    /** The next item's text; reading past the end is error 62. */
    QString next();

    /** The text of one field as it stands between the quotes of a written item. */
    static QString quote(const QString& field);

private:
    void skipSpaces();
    void consumeSeparator();
    QString readQuoted();
    QString readUntil(QChar close);
    QString readBare();

    QString m_text;
    qsizetype m_pos = 0;
};
