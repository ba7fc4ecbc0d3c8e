#pragma once

namespace shell {

// The frame with the title and the key legend over rows 1-5; the rest of
// the screen is cleared in whatever colours are current.
void DrawMainScreen();

}  // namespace shell
