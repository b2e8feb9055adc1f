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

/**
 * Everything that makes one modal message box: what it says, how it looks, which button Enter presses. Made in
 * one line with designated initialisers: {.text = ..., .icon = BoxIcon::Warning}.
 */
struct BoxRequest
{
    /** The title of a box that gives none of its own. */
    static inline const QString programTitle = QString::fromLatin1(tocsin::programTitle);

    QString text;
    QString title = programTitle;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    int defaultButton = 1;
    bool setForeground = false;
    bool rightToLeftReading = false;

    /** A reminder's box: in front of every other window, read from right to left, with OK only. */
    static BoxRequest reminder(const QString& text, const QString& title = programTitle)
    {
        return {.text = text, .title = title, .setForeground = true, .rightToLeftReading = true};
    }

    bool operator==(const BoxRequest&) const = default;
};

/** A readable line for test failures and logs. */
QString describe(const BoxRequest& request);
