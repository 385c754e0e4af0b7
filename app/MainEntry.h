#pragma once

// Runs the whole life of the application on the calling thread; returns
// the event loop's exit code (0 on the early exits).
int appMain(int argc, char **argv);
