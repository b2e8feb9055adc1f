/*
 * Asks Windows for its message on an error code and falls back to the bare number when there is
 * none.
 */
#include "system/windows/windowserror.h"

#include <windows.h>

QString windowsErrorText(unsigned long code)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString result =
        length ? QString::fromWCharArray(text, int(length)).trimmed() : QStringLiteral("system error %1").arg(code);
    // FormatMessageW allocated this buffer; after a failure it is null, which LocalFree accepts.
    LocalFree(text);
    return result;
}
