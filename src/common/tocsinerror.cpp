/*
 * Builds the UTF-8 what() text from the members, as description is moved away.
 */
#include "common/tocsinerror.h"

TocsinError::TocsinError(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QStringLiteral("Error %1: %2").arg(m_number).arg(m_description).toUtf8())
{
}
