#pragma once

#include "editor/messageeditor.h"
#include "engine/module1.h"
#include "shell/frmmain.h"
#include "shell/frmmainloader.h"
#include "store/messagestore.h"
#include "support/programfolderfixture.h"
#include "support/testservices.h"

#include <QComboBox>

/** The descriptions in the list of saved messages, in its order. */
inline QStringList listed(const frmmain& form)
{
    QStringList items;
    for (int i = 0; i < form.cboSavedmessages()->count(); ++i)
        items << form.cboSavedmessages()->itemText(i);
    return items;
}

/** The editor of the main window's fields. */
inline MessageEditor& editorOf(const frmmain& form)
{
    return *form.findChild<MessageEditor*>();
}

/** The message date and days prior as the date picker and the spinner give them, the first reminder date following. */
inline void setDates(const frmmain& form, QDate date, int daysPrior = 0)
{
    editorOf(form).setDate(date);
    editorOf(form).stepDaysPrior(daysPrior);
}

/** The real main window on the offscreen platform, with every service's double and a tray. */
struct WindowFixture
{
    WindowFixture() : store(dir.folder(), &test.boxes), host(store, test.services), module(store, test.services, host)
    {
        host.attach(module);
        host.setTrayAvailable([this] { return trayAvailable; });
        test.clock.set(QDate(2026, 12, 22), QTime(10, 0));
    }
    frmmain& form() { return host.form(); }

    ProgramFolderFixture dir;
    TestServices test;
    MessageStore store;
    FrmMainLoader host;
    Module1 module;
    bool trayAvailable = true;
};
