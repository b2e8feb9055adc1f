#pragma once

#include "common/dateform.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

/**
 * Which date form a folder's message files are written in, as the files themselves tell: a field above 12, a
 * month name, where the four-digit year stands, and each message's own cross-check (its date less its days prior
 * is its first reminder date). Weighed against every locale's short form, the present one first. A message that
 * two forms read as different days tells neither, and a few messages that only another form reads never move
 * the many that the present form reads and writes as their files hold them.
 */
class DateFormInference final
{
public:
    explicit DateFormInference(const DateForm& present);

    /** Weighs the dates of one message: what its file holds. */
    void weigh(const QString& date, const QString& daysPrior, const QString& priorDate);
    /** The form that most messages tell, unless the present one reads and spells at least as many; where they
        tell none apart, the present form, or, where it reads no message at all, the form that reads the most.
        Nothing where the present form stands. */
    std::optional<DateForm> decided() const;
    /** Whether what the messages decide could change the day the text is read as, or the text it is shown as:
        where a form other than the present one reads it, unless the present form writes it as it stands and
        every form reads it as the same day. */
    bool readByAnother(const QString& text);

    /** Where a date of digits alone has its numbers and what stands between them: a form of digits reads no
        text of another shape, and saying so spares the slow reader of the locale. */
    struct Shape
    {
        QString between;
        /** The digits of each number, as the least and the most a form takes. */
        QList<QPair<int, int>> numbers;
    };

private:
    struct Candidate
    {
        DateForm form;
        /** Whether its texts need letters: no text of digits alone can be one of them. */
        bool named = false;
        /** For a form of digits alone, its numbers and what stands between them. */
        Shape shape;
        /** The messages it reads as their days prior want. */
        int agreeing = 0;
        /** Of those, the ones that every form agreeing with them reads as the same days: the messages that tell. */
        int telling = 0;
        /** Of those, the ones the present form does not agree with. */
        int againstPresent = 0;
        /** Of the first agreeing messages' dates, those the form writes back byte for byte. */
        int exact = 0;
        /** The days it read the telling messages as, in one number. */
        quint64 readings = 0;
    };

    /** A form that reads a text, by its place among the candidates, and the day it reads. */
    struct TextReading
    {
        qsizetype candidate;
        QDate day;
        /** Whether the form writes the day as the text stands; known for the present form only. */
        bool spelled = false;
    };
    /** The forms that read the text, in the order of the candidates: a folder's dates repeat, and reading each
        against every form costs more than reading its file. */
    QList<TextReading> readingsOf(const QString& text);
    /** The form that the most messages tell, where one answer leads; nothing where none does. */
    const Candidate* mostTold() const;

    QList<Candidate> m_candidates;
    QHash<QString, QList<TextReading>> m_textReadings;
    /** The candidates that agree with the message being weighed, and the days they read it as. */
    QList<QPair<qsizetype, QPair<QDate, QDate>>> m_agreeingNow;
    int m_weighed = 0;
    /** The messages the present form agrees with and writes as their files hold them, as Tocsin wrote them. */
    int m_presentSpelled = 0;
};
