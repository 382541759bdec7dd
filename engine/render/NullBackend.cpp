/*
 * Accepts frames without drawing them, keeping only counts, and answers both pixel requests with
 * null and an error.
 */
#include "engine/render/NullBackend.h"

namespace eng::render {

const char* BackendKindName(BackendKind kind) {
    switch (kind) {
        case BackendKind::None:
            return "none";
        case BackendKind::Software:
            return "software";
        case BackendKind::Window:
            return "window";
    }
    return "?";
}

void NullBackend::Present(const DrawList& list) {
    // These two describe just the latest list, replacing the previous counts, while the frame
    // counter keeps growing.
    batches_ = list.batches.size();
    triangles_ = list.TriangleCount();
    ++frames_;
}

std::shared_ptr<Texture> NullBackend::ReadPixels(PixelRect, std::string& error) {
    error = "the null renderer keeps no pixels";
    return nullptr;
}

std::shared_ptr<Texture> NullBackend::Screenshot(std::string& error) {
    error = "the null renderer keeps no pixels";
    return nullptr;
}

}  // namespace eng::render
