/*
 * Builds the error box's text from a TocsinError and an advice line, and shows it through
 * MessageBoxes.
 */
#include "common/errorreport.h"

#include "common/messageboxes.h"
#include "common/tocsinerror.h"

BoxRequest errorReportRequest(const TocsinError& error, const QString& advice)
{
    // Description and advice go in together, so a %3 inside the description stays as it is.
    return {.text = QStringLiteral("An Error was generated:\r\nDescription: Error%1 - %2\r\n\r\n%3")
                        .arg(error.number())
                        .arg(error.description(), advice),
            .title = QStringLiteral("Error")};
}

void ShowErrorReport(MessageBoxes& boxes, const TocsinError& error, const QString& advice)
{
    boxes.show(errorReportRequest(error, advice));
}
