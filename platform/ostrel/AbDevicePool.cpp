/*
 * Defines the virtual destructor through which pools are deleted.
 */
#include "ostrel/AbDevicePool.h"

AbDevicePool::~AbDevicePool() = default;
