/*
 * Supplies the skeleton tests with one JSON doll, a loader for it and a fake source of pictures.
 * Loading without options gives a doll without pictures, which is enough for pose and playback
 * tests. Tests that care about paths or texture coordinates first add pictures to the fake source
 * and then hand its resolver to the reader, which calls back into it for the skin's attachments.
 */
#pragma once
// A small skeleton shared by the skeleton tests: a chain root -> hip -> arm -> hand, three
// slots and three animations whose values are easy to check by hand.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/skeleton/SkeletonData.h"

namespace skeltest {

// Expected numbers in the tests are worked out from these values, so a change here has to be
// carried over there. The hand's scaleX of 2 makes a scale key that multiplies differ from one
// that replaces: a key of 1.25 gives 2.5.
inline const char* kDollJson = R"({
  "skeleton": {"width": 200, "height": 400},
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 100},
    {"name": "arm", "parent": "hip", "x": 50, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 20, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "body"},
    {"name": "sleeve", "bone": "arm", "color": "ff000080", "attachment": "sleeve"},
    {"name": "hand", "bone": "hand", "attachment": "hand"},
    {"name": "dress_body", "bone": "hip"}
  ],
  "skin": {
    "body": {"body": {"texture": "body.png", "width": 40, "height": 80}},
    "sleeve": {"sleeve": {"texture": "body.png", "x": 10, "width": 20, "height": 10}},
    "hand": {
      "hand": {"sprite": "hand_closed", "width": 10, "height": 10},
      "hand_open": {"sprite": "hand_open", "width": 12, "height": 12}
    }
  },
  "events": {
    "footstep": {"int": 7, "string": "left"},
    "land": {},
    "blink": {"float": 0.5}
  },
  "animations": {
    "wave": {
      "bones": {
        "arm": {"rotate": [
          {"time": 0, "angle": 0},
          {"time": 1, "angle": 90},
          {"time": 2, "angle": 90, "curve": "stepped"},
          {"time": 3, "angle": 0}
        ]},
        "hip": {"translate": [
          {"time": 0, "x": 0, "y": 0, "curve": "stepped"},
          {"time": 1, "x": 10, "y": 20}
        ]},
        "hand": {"scale": [
          {"time": 0, "x": 1, "y": 1},
          {"time": 2, "x": 2, "y": 0.5}
        ]}
      },
      "slots": {
        "body": {"color": [
          {"time": 0, "color": "ffffffff"},
          {"time": 2, "color": "ff000000"}
        ]},
        "hand": {"attachment": [
          {"time": 1, "name": "hand_open"},
          {"time": 2, "name": null}
        ]}
      },
      "events": [
        {"time": 0.5, "name": "footstep"},
        {"time": 1.5, "name": "footstep", "int": 8, "string": "right"}
      ]
    },
    "jump": {
      "bones": {"hip": {"translate": [{"time": 0, "y": 0}, {"time": 1, "y": 50}]}},
      "events": [{"time": 1, "name": "land"}]
    },
    "idle": {
      "bones": {"arm": {"rotate": [
        {"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}, {"time": 1, "angle": 0}
      ]}},
      "events": [{"time": 0.25, "name": "blink"}]
    }
  }
})";

// Pictures by request path, made on demand; remembers what was asked for.
struct FakeTextures {
    // Textures and sprites share this map, and the path alone is the key.
    std::map<std::string, std::shared_ptr<eng::Sprite>> sprites;
    std::vector<std::string> requests;

    // The returned function points back to this object, which must outlive it and stay in place.
    eng::skel::TextureResolver Resolver() {
        return [this](const eng::skel::TextureRequest& r) -> std::shared_ptr<eng::Sprite> {
            // Noted before the lookup, so requests that find nothing are recorded too.
            requests.push_back((r.isSprite ? "sprite:" : "texture:") + r.path);
            auto it = sprites.find(r.path);
            return it == sprites.end() ? nullptr : it->second;
        };
    }
    std::shared_ptr<eng::Sprite> Add(const std::string& path, int w, int h, eng::Rect rect = {}) {
        auto tex = eng::Texture::Create(w, h, eng::PixelFormat::RGBA32);
        // A rect of zero width means that none was given, and the sprite then covers the whole
        // texture.
        if (rect.width == 0) rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        auto s = eng::Sprite::Create(tex, rect);
        // Adding the same path again replaces the earlier picture.
        sprites[path] = s;
        return s;
    }
};

// The doll skeleton, read without pictures.
inline std::shared_ptr<const eng::skel::SkeletonData> LoadDoll() {
    std::string error;
    auto data = eng::skel::SkeletonData::FromJson(kDollJson, "doll.json", {}, error);
    // ASSERT_TRUE can't be used in a function that returns a value, so after a failure the caller
    // still receives the null pointer.
    EXPECT_TRUE(data) << error;
    return data;
}

}  // namespace skeltest
