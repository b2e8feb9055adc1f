#include "errorreport.h"

#include "messageboxes.h"
#include "tocsinerror.h"

BoxRequest errorReportRequest(const TocsinError& error, const QString& advice)
{
    BoxRequest request;
    request.text = QStringLiteral("An Error was generated:\r\nDescription: Error%1 - %2\r\n\r\n%3")
                       .arg(error.number())
                       .arg(error.description(), advice);
    request.title = QStringLiteral("Error");
    return request;
}

void ShowErrorReport(MessageBoxes& boxes, const TocsinError& error, const QString& advice)
{
    boxes.show(errorReportRequest(error, advice));
}
