#pragma once

#include "messageboxes.h"

/** Message boxes as QMessageBox; a box asked to come to the front stays above other programs' windows. */
class QtMessageBoxes final : public MessageBoxes
{
public:
    BoxAnswer show(const BoxRequest& request) override;
};
