#pragma once

#include "common/clock.h"

/** A clock that stands wherever the test puts it. */
class TestClock final : public Clock
{
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& moment) { m_now = moment; }
    void set(QDate date, QTime time) { m_now = QDateTime(date, time); }
    void advance(int seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now = QDateTime(QDate(2026, 12, 22), QTime(10, 0));
};
