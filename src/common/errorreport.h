#pragma once

#include "common/boxrequest.h"

#include <QString>

class MessageBoxes;
class TocsinError;

inline const QString defaultErrorAdvice = QStringLiteral("Please inform the author with the error description above.");

/** The error report box for a failure, with its advice line. */
BoxRequest errorReportRequest(const TocsinError& error, const QString& advice = defaultErrorAdvice);
void ShowErrorReport(MessageBoxes& boxes, const TocsinError& error, const QString& advice = defaultErrorAdvice);
