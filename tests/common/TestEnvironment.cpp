#include "common/TestEnvironment.h"
