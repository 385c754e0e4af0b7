#pragma once

// A second start whose running instance did not answer (it may hang) says
// so in a message box titled with the product name, in the user's language,
// instead of leaving without a word. GUI thread, before the main window.
void reportUnansweredInstance();
