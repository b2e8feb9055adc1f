#pragma once

#include "common/urlopener.h"

/** Opens addresses with the desktop's default browser. */
class QtUrlOpener final : public UrlOpener
{
public:
    void open(const QString& address) override;
};
