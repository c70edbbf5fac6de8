/*
 * Defines the per-thread scope depth, zero until a scope opens.
 */
#include "platform_call_scope.h"

thread_local int PlatformCallScope::depth_ = 0;
