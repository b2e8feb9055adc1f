#pragma once

#include <QString>

/** Why the operating system would not keep a message file of the description's name as it stands; empty where
    it would. Only the system's own rules: what every system refuses is the editor's to say. */
QString platformFileNameProblem(const QString& description);
