#pragma once

#include "common/dateform.h"

#include <QDate>
#include <QString>
#include <optional>

/** The date text of Tocsin's labels, as the present locale writes dates: its short date form, always with a
    four-digit year. Files hold the folder's own form (DateForm), which is this one only where the folder says so. */
class DateText final
{
public:
    /** The format string, taken from QLocale() so that tests can pin it with QLocale::setDefault. */
    static QString format();
    static QString fromDate(QDate date);
    /** The date a text names, or nothing when it does not read back under the present locale. */
    static std::optional<QDate> toDate(const QString& text);
    /** What is wrong with a text that does not convert. */
    static QString notADate(const QString& text);
    /** As toDate, but a text that does not convert is a type mismatch. */
    static QDate toDateOrThrow(const QString& text);
    /** The present locale's form, for files written in another. */
    static const DateForm& currentForm();
    /** A date in a form that cannot be misread whatever the locale that wrote it: ISO (yyyy-MM-dd), the present
        locale's long form, or with a month name in English or the present locale's language. */
    static std::optional<QDate> fromUnambiguousText(const QString& text);

private:
    static std::optional<QDate> readUnambiguous(const QString& text);
};
