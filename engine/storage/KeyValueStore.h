#pragma once
#include <string>
#include <string_view>

namespace engine {

// The player's saved settings: integers, floats and texts under case-sensitive keys.
// Reading a missing key (or a key saved with another type) gives the caller's default.
//
// What a store that lasts promises while its file can be written:
// - The writes of one frame reach the file together: a killed process leaves
//   all of a frame's writes in the file or none of them, never some. Values
//   set together (coins and what they bought) therefore never disagree
//   after a kill if they are set in one frame. Writes made while no frame
//   runs belong to the frame that comes next.
// - A write is safe from a killed process within a frame: once a frame has
//   begun, anything written before the previous frame began is stored.
// - Neither costs the frame a wait for the disk, unless saving has fallen a
//   whole frame behind.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Called by the engine as each frame begins. A store that saves in the
    // background makes sure here that the writes made before the previous
    // frame began are done, then hands over the frame that just ended as
    // one unit.
    virtual void BeginFrame() {}

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace engine
