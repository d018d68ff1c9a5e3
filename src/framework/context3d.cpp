/*
 * Keeps one process-wide manager pointer, null until SetDefault stores one, without owning it.
 */
#include "framework/context3d.h"

static TContextManager* g_defaultManager = nullptr;

void TContextManager::SetDefault(TContextManager* m) { g_defaultManager = m; }
TContextManager* TContextManager::Default() { return g_defaultManager; }
