#pragma once

#include <QDate>
#include <QString>

/** Writes count message files into a folder: a tenth due today, half of those with a window still ahead. */
void writeBenchFolder(const QString& folder, int count, QDate today);
