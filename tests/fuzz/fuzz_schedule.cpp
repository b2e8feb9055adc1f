// Any bytes as today's schedule file: loaded or refused, and the status report shown, never a crash or hang.
#include "engine/module1.h"
#include "store/messagestore.h"
#include "support/fakemainwindow.h"
#include "support/testservices.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static TestServices test;
    static MessageStore store{ProgramFolder(dir.path())};
    static FakeMainWindow main;
    // Created today, the window's day check finds nothing to do.
    main.clock = &test.clock;
    Module1 module(store, test.services, main);
    {
        QFile file(module.schedulePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    module.LoadSchedule();
    module.ShowStatus();
    module.CheckSchedule();
    test.boxes.clear();
    return 0;
}
