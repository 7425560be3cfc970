#pragma once
// What tests use to start the host's subsystems afresh between cases; the
// host program itself never calls these.

// Back to a fresh command line: queued input, functions, feeder, text screen
// and state cleared (host command tables and windows stay).
void hxcmdResetForTests();
// Forgets every selection set.
void hxssResetForTests();
// Back to the default views of a fresh drawing.
void hxviewResetForTests();
