#pragma once
// Typing into the host drawing window, as if the user did: the host runs
// what is typed before the call returns.
namespace zentrix {

// WM_CHAR key data: repeat count 1, scan code 0x1E.
inline constexpr long kTypedKeyData = 0x001E0001;

// One WM_CHAR per character, sent (not posted) to the host drawing window;
// nothing without one.
void typeIntoHost(const char* text);

}  // namespace zentrix
