/*
 * Reads the computer's local date and time afresh at each call.
 */
#pragma once

#include "common/clock.h"

/** The computer's clock. */
class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
