/*
 * Tries a description against Windows' naming rules in turn and gives the reason for the first one
 * broken.
 */
#include "system/filenamerules.h"

#include <QStringList>

QString platformFileNameProblem(const QString& description)
{
    if (description.endsWith(QLatin1Char(' ')) || description.endsWith(QLatin1Char('.')))
        return QStringLiteral("it ends in a blank or a dot");
    if (description.contains(QLatin1Char('"')))
        return QStringLiteral("it holds a double quote");
    static const QStringList reserved{"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                      "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                      "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    // Just the part before the first dot counts, trimmed and in any case: "con .v2" gives "con"
    // and is refused, while "console" passes.
    if (reserved.contains(description.section(QLatin1Char('.'), 0, 0).trimmed(), Qt::CaseInsensitive))
        return QStringLiteral("Windows keeps that name for a device");
    return {};
}
