#pragma once

#include "engine/module1.h"

#include <QString>
#include <QStringList>
#include <optional>

class EngineWindowHost;
class MessageStore;
class TocsinError;
struct Platform;

/** What happens from the start of the process until Tocsin sits in the tray. */
class Startup final
{
public:
    Startup(MessageStore& store, Module1& module, EngineWindowHost& host, const Platform& platform);

    /** Runs the start: returns true when the main window exists and the program goes on in the tray. */
    bool Main();

private:
    /** Whether an earlier instance runs; nothing where the check cannot tell. */
    std::optional<bool> earlierInstanceRunning();
    void startupStep(const QString& description, const MessageRecord& message);
    /** The descriptions and stale lines of the files scanned so far go to the list and the stale list, each in
        one step: before a box, and at the end. */
    void writeScanned();
    /** Before a box of the start-up's own: what the scan has done so far is in the window and the files. */
    void beforeBox();
    void reportFailedFile(const QString& description, const TocsinError& error);
    void noteUnconverted(const QString& description, const QString& what);
    /** The files whose dates or times do not convert, in one box. */
    void reportUnconverted();
    void reportError(const TocsinError& error);

    MessageStore& m_store;
    Module1& m_module;
    EngineWindowHost& m_host;
    const Platform& m_platform;
    bool m_oldVersionReported = false;
    bool m_staleListReported = false;
    QStringList m_unconverted;
    QStringList m_unlisted;
    QStringList m_staleLines;
    Module1::ScanScope* m_scan = nullptr;
};
