#pragma once

#include "version.h"

#include <QString>

enum class BoxIcon
{
    None,
    Information,
    Warning,
    Error,
    Question
};

enum class BoxButtons
{
    Ok,
    OkCancel,
    YesNo
};

enum class BoxAnswer
{
    Ok,
    Cancel,
    Yes,
    No
};

/** Everything that makes one modal message box: what it says, how it looks, which button Enter presses. */
struct BoxRequest
{
    QString text;
    /** A box that gives no title of its own shows the program's title. */
    QString title = QString::fromLatin1(tocsin::programTitle);
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    int defaultButton = 1;
    bool setForeground = false;
    bool rightToLeftReading = false;

    bool operator==(const BoxRequest&) const = default;
};

/** A readable line for test failures and logs. */
QString describe(const BoxRequest& request);
