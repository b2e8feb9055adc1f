#pragma once

#include "common/tocsinerror.h"

#include <QString>

class QFileDevice;

/** The error a file's failure is reported by: what went wrong, the path as the system writes it and why. */
TocsinError fileError(const QFileDevice& file, const QString& path);
/** A write that did not go through whole. */
TocsinError diskFullError(const QString& path);
/** A file that could not be reached, for the reason the system gave. */
TocsinError fileAccessError(const QString& path, const QString& why);
/** A file that is not there. */
TocsinError fileNotFoundError(const QString& path);
/** A file larger than any of Tocsin's: it is refused unread. */
TocsinError fileTooLargeError(const QString& path);
