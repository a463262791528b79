/*
 * Defines the global DeviceInfo that the rest of the model reads.
 */
#include "device_info.h"

TDeviceInfo DeviceInfo;
