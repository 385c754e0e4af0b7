#pragma once

// The start frame's own codes, ints like every code of the program (members
// and signatures stay int; these convert without a cast).

// What the broken-phone function is doing (m_nBrokenMode).
namespace BrokenKind {
enum : int {
    Unset = 0,
    Broken = 1,  // recover the data: the companion-mode package, then a broken-phone scan
    Bricked = 2, // fix the phone's system: the factory package
};
} // namespace BrokenKind

// The phone state checked on the bricked-type page (m_nBrickedType), one per
// item from left to right; while a mode is being left, the mode (2 or 3).
namespace BrickedType {
enum : int {
    Unset = 0,
    StuckAtStart = 1,
    StuckInDownloadMode = 2,
    StuckInKestro = 3,
    BlackScreen = 4,
    Others = 5,
};
} // namespace BrickedType

// The stage of the flash page (m_nFlashState).
namespace FlashStage {
enum : int {
    Idle = 0,
    Downloading = 1, // the flashing tool or the package
    Flashing = 2,
    DownloadFailed = 3,
    RecoveryFailed = 4,
    PackageReady = 5,
    Flashed = 6, // a broken phone is then awaited in Kestro mode; a bricked one is done
};
} // namespace FlashStage

// How the main window brings the recover function back (setRescanMode).
namespace RescanMode {
enum : int { BackHome = 0, Rescan = 1, RootRescan = 2 };
} // namespace RescanMode

// The three tip movies built from the skin's "labelGIF" (startMovie,
// stopMovie); the second is not started by the frame.
namespace TipMovie {
enum : int { Connecting = 0, Second = 1, Analysing = 2, Count = 3 };
} // namespace TipMovie

// The step icons of setTipState: which skin pattern (kind) and what they show.
namespace TipKind {
enum : int { Step = 0 /* labelRight */, Tips = 1 /* labelTips */ };
} // namespace TipKind
namespace TipState {
enum : int { Before = 0, Running = 1, Ready = 2, Stopped = 3 };
} // namespace TipState

// What androidVersionClass answers.
namespace AndroidVersionClass {
enum : int { NoPhone = 0, UpToSix = 1, SevenOrLater = 2 };
} // namespace AndroidVersionClass
