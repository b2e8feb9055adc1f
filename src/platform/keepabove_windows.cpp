#include "platform/keepabove.h"

void keepAboveOtherPrograms(QWidget&)
{
    // Windows keeps a topmost window above others, and the box asks for the foreground itself.
}
