#pragma once

#include <QDate>
#include <QTime>
#include <optional>

class QString;

/**
 * Writes count message files as a user's folder holds them: three quarters in the future (a third of those with
 * a window, some with days prior), a twentieth due today with its window starting at windowsToday, a tenth
 * recently past and a tenth stale. Without windowsToday those due today come tomorrow instead, so that the start
 * never shows a box.
 */
void writeBenchFolder(const QString& folder, int count, QDate today, std::optional<QTime> windowsToday);
