#include "platform/trayclickrelay.h"

// The shell's notification icon is no window of Qt's: a modal window does not keep its clicks from Tocsin.
class TrayClickRelay::Filter
{
};

TrayClickRelay::TrayClickRelay(const QSystemTrayIcon&) {}

TrayClickRelay::~TrayClickRelay() = default;
