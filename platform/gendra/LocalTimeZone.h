#pragma once

// Local-time conversions while TZ is not set (the usual desktop) make the C
// library look at /etc/localtime again on every conversion; filling a large
// scan spends most of its time there. Naming the system's zone file in TZ
// lets the library keep the zone it read.
namespace LocalTimeZone {

// Sets TZ to ":/etc/localtime" when it is not set (a set TZ, even an empty
// one, is kept). Call once at start-up, before any other thread runs.
void keepSystemZone();

} // namespace LocalTimeZone
