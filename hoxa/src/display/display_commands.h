#pragma once

namespace hoxa::display {

// Makes REGEN give up HIDE's picture; again does nothing.
void watchRegeneration();

}  // namespace hoxa::display
