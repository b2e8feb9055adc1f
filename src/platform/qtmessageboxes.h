#pragma once

#include "common/messageboxes.h"

#include <chrono>

/**
 * Message boxes as QMessageBox; a box asked to come to the front stays above other programs' windows. A box
 * that comes unbidden (a reminder, or any box while no window of Tocsin's is in use) takes no key until the
 * keyboard has been quiet for a moment after it appeared, and no box takes a key pressed before it came.
 */
class QtMessageBoxes final : public MessageBoxes
{
public:
    /** How long the keyboard must have been quiet, once such a box is seen, before the box takes a key. */
    static constexpr std::chrono::milliseconds defaultSettling{1000};

    explicit QtMessageBoxes(std::chrono::milliseconds settling = defaultSettling);
    BoxAnswer show(const BoxRequest& request) override;

private:
    const std::chrono::milliseconds m_settling;
};
