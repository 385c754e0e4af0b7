/*
 * Fixes the zone source once by setting TZ before reading it.
 */
#include "gendra/LocalTimeZone.h"

#include <cstdlib>
#include <ctime>

namespace LocalTimeZone {

void keepSystemZone()
{
    if (getenv("TZ"))
        return;
    setenv("TZ", ":/etc/localtime", 0);
    tzset();
}

} // namespace LocalTimeZone
