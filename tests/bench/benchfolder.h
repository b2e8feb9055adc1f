#pragma once

#include <QDate>
#include <QString>

/** Writes count message files into a folder: a tenth due today, half of those with a window still ahead, or
    all of them when quiet, so that the start shows no box. */
void writeBenchFolder(const QString& folder, int count, QDate today, bool quiet = false);
