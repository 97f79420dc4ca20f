#pragma once
#include "game/Prelude.h"

#include "engine/json/JSONNode.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Grimward {

// The save file and the developer permissions. Holds no state.
class GrimwardIO {
public:
    static constexpr const char* kPlainFileName = "profile";
    static constexpr const char* kScrambledFileName = "profile.bin";
    static constexpr const char* kBadSuffix = ".bad";
    static constexpr const char* kPermissionsAsset = "Configs/DevPermissions";
    static constexpr const char* kEditorDeviceKey = "EDITOR";

    // This device's flags; an empty object when the asset is missing or lists no such device.
    JSONNode LoadDevPermissionsForCurrentDevice() const;

    // Replaces "profile" (plain) or "profile.bin" (scrambled) atomically; a failure throws.
    void SaveGameToPersistentDataPath(const JSONNode& document, bool plainText) const;

    // The same file written on the background writer: the text is made here, the disk is not waited
    // for. A newer save replaces one still waiting; every save asked for is written before exit.
    void QueueSaveToPersistentDataPath(const JSONNode& document, bool plainText) const;
    // Whether the latest queued save finished since the last call succeeded; none when none finished.
    static std::optional<bool> TakeQueuedSaveOutcome(bool plainText, std::string* error = nullptr);
    // Returns once every queued save is on disk (or failed). Reading, clearing and keeping a save
    // aside do this first, so a queued write never lands after them.
    static void FinishQueuedSaves();

    // The parsed document, or none. In plain mode a "profile.bin" is first converted to "profile".
    std::optional<JSONNode> TryLoadGameFromPersistentDataPath(bool plainText) const;

    // Keeps a save file that exists but could not be loaded as "<name>.bad", replacing an older one.
    // False when something is in the save's place and no copy of it could be made (it cannot be read,
    // the folder cannot be written): then it must not be written over. error says why; the caller logs it.
    bool KeepUnreadableSaveAside(bool plainText, std::string* error = nullptr) const;

    void ClearSaveFiles() const;

    static std::filesystem::path SaveFilePath(bool plainText);
    // The file's whole content for a document: indented one space, scrambled unless plain.
    static std::string DocumentText(const JSONNode& document, bool plainText);
    static JSONNode ParseDocumentText(const std::string& content, bool plainText);
};

} // namespace Grimward
