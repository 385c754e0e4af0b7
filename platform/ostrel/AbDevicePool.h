#pragma once

// A pool of phones of one kind, loaded by the device centre.
class AbDevicePool
{
public:
    virtual ~AbDevicePool();
};
