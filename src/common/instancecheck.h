#pragma once

/** Whether Tocsin already runs for this user and program folder. */
class InstanceCheck
{
public:
    virtual ~InstanceCheck() = default;
    /** True when an earlier instance runs; otherwise this instance is the one from now on. */
    virtual bool earlierInstanceRunning() = 0;
};
