#pragma once
// The player record in the save file.

namespace engine {
class SaveStore;
}

namespace Varnok {

class UserData;

/// The player record's place in the save file, and the format that the file carries.
class PlayerSave {
public:
    static constexpr const char* kKey = "userData";
    /// Raised whenever a stored name or type changes meaning, so that an older game refuses the file.
    static constexpr int kFormatVersion = 1;

    /// Puts the whole record into the store; the store's Save() writes it.
    static void Put(engine::SaveStore& store, const UserData& record);
    /// Reads the stored record into `record`, which keeps its own values for what is not stored.
    /// False, with `record` unchanged, when the store has no record or it is not a JSON object.
    static bool Take(const engine::SaveStore& store, UserData& record);
};

}  // namespace Varnok
