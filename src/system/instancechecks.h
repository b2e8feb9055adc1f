#pragma once

#include "common/instancecheck.h"

#include <QString>
#include <memory>

/** The check the operating system keeps best for one Tocsin per user and program folder. */
std::unique_ptr<InstanceCheck> systemInstanceCheck(const QString& programFolder);
