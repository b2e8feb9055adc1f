/*
 * Sets up an engine over a temporary folder and test services, and builds the messages and texts
 * that tests compare. Creating the window runs through the fake main window, which calls back into
 * the engine. Message files are written by a separate store on the same folder.
 */
#include "support/enginefixture.h"

#include "common/datetext.h"
#include "common/timetext.h"

EngineFixture::EngineFixture() : store(dir.folder(), &test.boxes), module(store, test.services, main)
{
    main.clock = &test.clock;
    main.module = &module;
}

void EngineFixture::createWindowOn(QDate day)
{
    // The clock comes first, because creating the window reads today from it.
    test.clock.set(day, QTime(0, 0));
    main.makeWindow();
}

void EngineFixture::tickMessageTimer()
{
    if (main.timerEnabled)
        module.CheckSchedule();
}

MessageValues EngineFixture::values(QDate date, const QString& text, int daysPrior, QTime start, QTime end)
{
    // The fourth value is the date less daysPrior: 10 May with 3 gives 7 May.
    return MessageValues{date, text, daysPrior, date.addDays(-daysPrior), start, end};
}

MessageRecord EngineFixture::message(QDate date, const QString& text, int daysPrior, QTime start, QTime end)
{
    return values(date, text, daysPrior, start, end).shown();
}

void EngineFixture::writeMessage(const QString& description, QDate date, const QString& text, int daysPrior,
                                 QTime start, QTime end) const
{
    MessageStore writer(dir.folder());
    writer.WriteMessageFile(description, values(date, text, daysPrior, start, end));
}

QByteArray scheduleLine(QTime start, const QString& text)
{
    return ("#" + TimeText::fromTime(start) + "#, \"" + text + "\"\r\n").toLocal8Bit();
}

QString dateText(QDate date)
{
    return DateText::fromDate(date);
}
