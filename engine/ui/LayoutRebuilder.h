#pragma once
// Layout is marked dirty and solved once a frame, after LateUpdate and before meshes are
// built; ForceRebuildLayoutImmediate solves one subtree now, for code that must read a
// size at once.
namespace eng {

class RectTransform;

namespace LayoutRebuilder {
// Queues the topmost chain of layout groups above rect (or rect itself, when it has a
// layout controller) for this frame's solve. Marks made while a root is being solved are
// solved in the same frame, after it.
void MarkLayoutForRebuild(RectTransform* rect);
// Solves rect and everything below it now.
void ForceRebuildLayoutImmediate(RectTransform* rect);
}  // namespace LayoutRebuilder

}  // namespace eng
