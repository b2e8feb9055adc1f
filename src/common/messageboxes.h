#pragma once

#include "common/boxrequest.h"

/** The one way Tocsin asks or tells the user something: a modal message box. */
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    /** Shows the box, waits for the user and returns the button pressed. */
    virtual BoxAnswer show(const BoxRequest& request) = 0;
};
