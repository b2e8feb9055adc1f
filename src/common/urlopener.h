#pragma once

#include <QString>

/** Opens an address in the user's browser. */
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    /** Hands the address to the desktop; what becomes of it is not looked at. */
    virtual void open(const QString& address) = 0;
};
