#pragma once

#include <QString>
#include <QTime>

/** A time of day as Tocsin's windows and boxes show it: the locale's long time form. Files hold TimeText. */
class ShownTime final
{
public:
    /** The locale's long time form without its time zone. */
    static QString format();
    static QString text(QTime time);
};
