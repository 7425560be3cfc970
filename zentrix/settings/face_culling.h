#pragma once
// Back-face culling and two-sided lighting, always opposite: with culling the
// faces turned away are not drawn, without it both sides of every face are lit.
namespace zentrix {

// Sets both switches in the current rendering context (if there is one) and
// remembers the choice.
void setBackFaceCulling(bool on);
// The culling switch of the current rendering context; without one, the
// last choice.
bool backFaceCullingOn();
// Forgets the choice: culling off.
void resetBackFaceCulling();

}  // namespace zentrix
