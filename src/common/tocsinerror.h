#pragma once

#include <QString>
#include <exception>

/** A failure that Tocsin reports to the user: a number and a description, as its boxes show them. */
class TocsinError final : public std::exception
{
public:
    static constexpr int overflow = 6;
    static constexpr int typeMismatch = 13;
    static constexpr int badFileName = 52;
    static constexpr int fileNotFound = 53;
    static constexpr int diskFull = 61;
    static constexpr int inputPastEnd = 62;
    static constexpr int permissionDenied = 70;
    static constexpr int pathFileAccess = 75;
    static constexpr int invalidFileFormat = 321;

    TocsinError(int number, QString description);

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};
