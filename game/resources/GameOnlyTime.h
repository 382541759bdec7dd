#pragma once
// A second root component that nothing in the game scene carries: it drives the resource
// layer's Update every frame (beside GameMain that would be twice) and loads a sprite
// through a waiter for a caller.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameOnlyTime : public eng::Script {
public:
    static inline eng::Handle<GameOnlyTime> _instance;

    int gametypeid = -1;
    int livetypeid = -1;

    void ChangeGameTypeId(int id) { gametypeid = id; }
    void ChangeLiveTypeId(int id) { livetypeid = id; }
    void SetASprite(const std::string& url,
                    std::function<void(std::shared_ptr<eng::Sprite>)> action);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const char* ClassName() const override { return "GameOnlyTime"; }

private:
    eng::Routine IdleRoutine();
    eng::Routine SpriteRoutine(std::string url,
                               std::function<void(std::shared_ptr<eng::Sprite>)> action);
};
