#pragma once
// The two readers behind ReadPicture, each taking its format from a source whose first
// bytes show that format. Every pixel of the picture they return is one they wrote.
#include <cstdint>
#include <string>

#include "picture/PictureFile.h"
#include "picture/PictureSource.h"

namespace tessarin {

struct PictureLimits {
  int maxWidth, maxHeight;
};

PictureRead ReadPng(PictureSource& source, const PictureLimits& limits);
PictureRead ReadBmp(PictureSource& source, const PictureLimits& limits);

// The refusals both readers share, in the same words.
PictureRead Refused(std::string error);
// Empty when the size is one a reader may decode, else why not.
std::string SizeProblem(std::uint64_t width, std::uint64_t height, const PictureLimits& limits);

}  // namespace tessarin
