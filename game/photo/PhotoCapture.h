#pragma once
// Taking the photo: the composition becomes a layout record; then either the screen under
// the frame is read at the end of the frame and shown on the finished-photo screen, or, for
// an OOTD entry in the OOTD look, the record is submitted at once and the feed opens.
#include <memory>

#include "game/photo/PhotoLayout.h"

class PhotoStudio;

namespace PhotoCapture {

// The achievement role unlocked by every photo (content/settings/achievements.json).
inline constexpr const char* kPhotoAchievementRole = "photoTaken";
inline constexpr int kOOTDMode = 6;

// The studio's take-photo buttons.
void CapturePhoto(PhotoStudio& studio);

// The OOTD submit of a built record (no picture).
void SubmitOOTD(PhotoStudio& studio, const std::shared_ptr<PhotoLayout::Record>& record);

}  // namespace PhotoCapture
