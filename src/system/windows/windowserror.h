#pragma once

#include <QString>

/** The system's own words for a failure of a Windows call, in the user's language. */
QString windowsErrorText(unsigned long code);
