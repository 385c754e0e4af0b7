#pragma once

// What the review page shows (frmRecoverReview::reviewMode).
namespace ReviewMode {
enum : int { PhoneScan = 0, BrokenPhoneScan = 1, Backup = 2 };
} // namespace ReviewMode
