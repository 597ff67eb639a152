// An animation file's frames as one looping GIF animation.
#pragma once

#include <string>

#include "tools/animframes/animation_file.h"

// Writes every frame of a checked animation at the adapter's native size in
// the colours it showed, one global colour map, each frame shown for
// delay_cs hundredths of a second, looping for ever. The GIF is written to a
// new file beside path that replaces path only once it is complete; on
// failure nothing is left and error says why.
bool gif_write_animation(const char* path, const AnimationFile& anim, int delay_cs,
                         std::string& error);
