#pragma once

// What the download and installer workers finish with (sgFinished(int)),
// the codes downloadToFile returns among them. Any other value is a libcurl
// error code, an HTTP status that is not 2xx or an installer's exit code.
namespace WorkerResult {
enum : int {
    Success = 0,
    Cancelled = -1,
    NotOpened = -2,   // the target file could not be opened, or the installer did not start
    NotStarted = -3,  // no transfer could be started, or the installer was killed at its time limit
    CheckFailed = -4, // the checksum differs, or the result file is missing
};
} // namespace WorkerResult
