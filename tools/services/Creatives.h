// The creatives the services server makes for itself at start, so that no binary file is kept in the
// tree: a PNG image and a short looping MP4 video per promoted game, each in its own colours.
#pragma once

#include <cstdint>
#include <string>

namespace services {

// A width x height PNG: diagonal stripes of the hue (0 to 360) on a lighter ground.
std::string MakePng(int width, int height, float hue);
// An MP4 (MPEG-4 part 2 in YUV 4:2:0) of `frames` frames at `fps`: a bar of the hue sweeping across.
// Empty (and `error` set) when the encoder fails.
std::string MakeMp4(int width, int height, int frames, int fps, float hue, std::string& error);

}  // namespace services
