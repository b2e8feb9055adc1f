/*
 * Turns a BoxRequest into a readable text, with the enumerators spelled out as words and the flags
 * added only when set.
 */
#include "common/boxrequest.h"

namespace {
const char* iconName(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None:
        return "none";
    case BoxIcon::Information:
        return "information";
    case BoxIcon::Warning:
        return "warning";
    case BoxIcon::Error:
        return "error";
    case BoxIcon::Question:
        return "question";
    }
    // Reached only by a value outside the enumerators; without a default label the compiler can
    // warn when a new one lacks its case.
    return "?";
}

const char* buttonsName(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::Ok:
        return "OK";
    case BoxButtons::OkCancel:
        return "OK/Cancel";
    case BoxButtons::YesNo:
        return "Yes/No";
    }
    return "?";
}
} // namespace

QString describe(const BoxRequest& request)
{
    QString text = request.text;
    text.replace(QLatin1String("\r"), QLatin1String("\\r")).replace(QLatin1String("\n"), QLatin1String("\\n"));
    // %5, %6 and %7 touch: a set flag brings its own leading space, an unset one leaves nothing.
    return QStringLiteral("[%1] \"%2\" icon=%3 buttons=%4 default=%5%6%7")
        .arg(request.title, text, QLatin1String(iconName(request.icon)), QLatin1String(buttonsName(request.buttons)))
        .arg(request.defaultButton)
        .arg(request.setForeground ? QStringLiteral(" foreground") : QString())
        .arg(request.rightToLeftReading ? QStringLiteral(" rtl") : QString());
}
