#pragma once

#include "common/instancecheck.h"
#include "common/services.h"
#include "common/tocsinerror.h"
#include "common/urlopener.h"
#include "support/scriptedmessageboxes.h"
#include "support/testclock.h"
#include "support/testsound.h"

#include <QStringList>
#include <optional>

class TestUrlOpener final : public UrlOpener
{
public:
    void open(const QString& address) override { opened << address; }
    QStringList opened;
};

class TestInstanceCheck final : public InstanceCheck
{
public:
    bool earlierInstanceRunning() override
    {
        if (failure)
            throw *failure;
        return running;
    }
    bool running = false;
    /** Set, the check fails as a lock that cannot be made does. */
    std::optional<TocsinError> failure;
};

/** Every service as a test double, bundled. */
struct TestServices
{
    ScriptedMessageBoxes boxes;
    TestClock clock;
    TestSound sound;
    TestUrlOpener urlOpener;
    TestInstanceCheck instanceCheck;
    Services services{boxes, clock, sound, urlOpener, instanceCheck};
};
