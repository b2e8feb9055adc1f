#pragma once

#include "common/quickdatereader.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <memory>
#include <optional>

/** A short date form as a locale writes it: the locale's digits and month names with a format. */
class DateForm final
{
public:
    /** The present locale's short date form, always with a four-digit year. */
    static DateForm current();
    /** A locale's short date form, always with a four-digit year. */
    static DateForm ofLocale(const QLocale& locale);
    /** A form by its locale's code ("en_Latn_US") and its format; as the folder remembers it. */
    DateForm(const QString& localeCode, const QString& format);

    QString localeCode() const;
    const QString& format() const { return m_format; }
    QString text(QDate date) const;
    /** The date a text in this form names, or nothing. */
    std::optional<QDate> read(const QString& text) const;
    /** Whether dates written in this form read back as themselves: dates of every month, days on both sides of
        12, years of four digits. A form that fails would put saved messages on other days, or on none. */
    bool readsBack() const;

    /** By the locale's code: QLocale::system() never equals a QLocale made from its name, yet writes the same. */
    bool operator==(const DateForm& other) const { return m_code == other.m_code && m_format == other.m_format; }

private:
    DateForm(const QLocale& locale, const QString& format);

    QLocale m_locale;
    QString m_format;
    QString m_code;
    QuickDateReader m_quick;
    /** What QLocale read, by text: a folder's dates repeat, and its parser is slow. Shared by the copies. */
    std::shared_ptr<QHash<QString, std::optional<QDate>>> m_slowReadings;
};
