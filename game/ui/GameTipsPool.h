#pragma once
// Toast tips: a short text that pops up mid-screen on the loading layer, rises, fades and
// goes back to the pool by itself 1.3 s later. Callers never wait for it.
//   GameTipsPool::Instance()->Get(30012);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/BaseGameObjectPool.h"
#include "game/util/SingleTon.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

class GameTips {
public:
    eng::Handle<eng::Transform> transform;
    eng::Handle<eng::Text> text;
    eng::Handle<eng::CanvasGroup> canvasGroup;
    eng::Sequence sequence;

    void Init(eng::Transform* root, int termId);
    void Init(eng::Transform* root, const std::string& literal);
    void Play();
    void Clean();

private:
    void Bind(eng::Transform* root);
};

class GameTipsPool : public SingleTon<GameTipsPool> {
public:
    static constexpr const char* kPrefabPath = "Assets/Marquetta/Prefabs/Tools/GameTips.prefab";

    // Built on first read.
    BaseGameObjectPool& pool();
    GameTips* Get(int termId);
    GameTips* Get(const std::string& literal);
    void Remove(GameTips* tip);

    // Tips made so far that still have their object.
    size_t tipCount() const { return tips_.size(); }

private:
    void SetupPool();

    std::unique_ptr<BaseGameObjectPool> pool_;
    std::vector<std::unique_ptr<GameTips>> tips_;
};
