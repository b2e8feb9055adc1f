#pragma once

#include "common/dateform.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

/**
 * Which date form a folder's message files are written in, as the files themselves tell: a field above 12, a
 * month name, where the four-digit year stands, and each message's own cross-check (its date less its days prior
 * is its first reminder date). Weighed against every locale's short form, the present one first.
 */
class DateFormInference final
{
public:
    explicit DateFormInference(const DateForm& present);

    /** Weighs the dates of one message: what its file holds. */
    void weigh(const QString& date, const QString& daysPrior, const QString& priorDate);
    /** The form that reads the most messages as their cross-check wants; nothing where the messages weighed
        do not tell any form from another, so that the present one stands. */
    std::optional<DateForm> decided() const;
    /** Whether a form the messages could decide, other than the present one, reads the text: only then can what
        they decide change the day a message is read as. */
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
        int agreeing = 0;
        /** Of the first agreeing messages' dates, those the form writes back byte for byte. */
        int exact = 0;
        /** The days it read the agreeing messages as, in one number. */
        quint64 readings = 0;
    };

    /** A form that reads a text, by its place among the candidates, and the day it reads. */
    struct TextReading
    {
        qsizetype candidate;
        QDate day;
    };
    /** The forms that read the text, in the order of the candidates: a folder's dates repeat, and reading each
        against every form costs more than reading its file. */
    QList<TextReading> readingsOf(const QString& text);

    QList<Candidate> m_candidates;
    QHash<QString, QList<TextReading>> m_textReadings;
    int m_weighed = 0;
};
