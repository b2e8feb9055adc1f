#pragma once

#include "engine/module1.h"
#include "store/messagestore.h"
#include "support/fakemainwindow.h"
#include "support/programfolderfixture.h"
#include "support/testservices.h"

#include <QDate>
#include <QTime>

/** A program folder, every service's double, the store, a widgetless main window and a fresh engine. */
struct EngineFixture
{
    EngineFixture();

    /** Writes a message file as Tocsin would; a window of 00:00 to 00:00 is no window. */
    void writeMessage(const QString& description, QDate date, const QString& text, int daysPrior = 0,
                      QTime start = QTime(0, 0), QTime end = QTime(0, 0)) const;
    /** The message that writeMessage saves, as the editor hands it over. */
    static MessageValues values(QDate date, const QString& text, int daysPrior = 0, QTime start = QTime(0, 0),
                                QTime end = QTime(0, 0));
    /** Its record, as shown. */
    static MessageRecord message(QDate date, const QString& text, int daysPrior = 0, QTime start = QTime(0, 0),
                                 QTime end = QTime(0, 0));
    QByteArray scheduleBytes() const { return dir.read(QStringLiteral("Timerfile")); }
    /** Creates the main window at the start of the day, which is then the day last seen. */
    void createWindowOn(QDate day);
    /** A tick of the message timer as the real timer gives it: only while the timer runs. */
    void tickMessageTimer();

    ProgramFolderFixture dir;
    TestServices test;
    MessageStore store;
    FakeMainWindow main;
    Module1 module;
};

/** One line of "Timerfile" as the engine writes it. */
QByteArray scheduleLine(QTime start, const QString& text);
QString dateText(QDate date);
